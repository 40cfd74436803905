// Speech: what a screen reader says of the game as it goes, in the player's language, from
// the state the program holds; every front end with a reader shows these same words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "program/keys.h"
#include "program/program.h"
#include "texts/texts.h"

namespace quorvel {

class Speech {
  public:
    explicit Speech(Language language) : language_(language) {}

    // What changed since the last call, as one line to say; empty when nothing did. Called
    // after every message, with the game's clock: the liquid's news comes at most once in
    // LIQUID_GAP_MS, so a fast flow never floods the reader.
    std::string update(const Program& program, std::int64_t nowMs);
    // A key's question, answered from the state as it is.
    std::string answer(const Program& program, Ask ask) const;

    static constexpr std::int64_t LIQUID_GAP_MS = 3000;

  private:
    std::string cellWords(const Game& game, int col, int row) const;
    std::string cellAt(const Game& game, int col, int row) const;
    std::string pieceWords(std::int32_t piece) const;
    std::string liquidWords(const Game& game) const;
    std::string queueWords(const Game& game) const;
    std::string words(TextId id) const { return text(id, language_); }

    Language language_;
    // What was last said, or seen, of the game.
    bool known_ = false;
    std::uint32_t game_ = 0;
    bool paused_ = false;
    bool cursorShown_ = false;
    std::int32_t cursorCol_ = -1, cursorRow_ = -1;
    std::string cursorCell_;
    std::int32_t next_ = -1;
    std::int32_t countdown_ = 0;
    std::int32_t flowCol_ = -1, flowRow_ = -1;
    bool liquidUnsaid_ = false;
    std::int64_t liquidSaidAt_ = 0;
    GameOverState over_ = Playing;
    std::uint32_t entered_ = 0;
    std::vector<CellCode> cells_;
};

// "{0}", "{1}"… of a text replaced by the arguments.
std::string fillIn(std::string_view pattern, const std::vector<std::string>& arguments);

} // namespace quorvel
