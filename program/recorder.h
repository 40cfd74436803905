// Recorder: the inputs of the game in play, with the game time of each, and the game written
// as a quorvel-sim script that replays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// A saved replay's first line: REPLAY_MARK, the format's version, then ": board N". To the
// script language it is a comment, so any quorvel-sim plays the replay; the replay layer
// reads the version and refuses one it does not know.
constexpr std::string_view REPLAY_MARK = "# quorvel replay ";
constexpr int REPLAY_FORMAT = 1;

class Recorder {
  public:
    // A new game starts at game time `time`: what was recorded before is let go.
    void newGame(std::uint32_t board, std::int32_t difficulty, std::int32_t sound,
                 std::int64_t time, std::uint64_t ticks);
    // An input's script line ("click 30 40", "menu 40001"), at game time `time`, as its
    // handler starts; a box it opens, or the repaints after it, is queued before it. It ends
    // when they are done, at game time `time` (later by the boxes held). Nothing is recorded
    // once the game has ended.
    void inputBegins(std::string line, std::int64_t time, std::uint64_t ticks);
    void inputEnds(std::int64_t time);
    // A box or the name dialog opens; its script line ("answer ok 1200", "name Ann") is
    // filled in when it closes, but keeps its place in the order the boxes opened.
    std::size_t boxOpens();
    void boxCloses(std::size_t slot, std::string line);
    // The game's end: nothing after it belongs to the game.
    void gameEnds(std::int64_t time);

    bool recording() const { return game_.has_value() && !game_->ended; }
    // The game in play, or the last one, up to `now` if it has not ended; empty before the
    // first game.
    std::string script(std::int64_t now) const;

  private:
    struct Line {
        std::string text;
        bool input;
        std::int64_t time; // inputs: game time since the game's start, at the start and end
        std::int64_t end;
        std::uint64_t ticks;
    };
    struct Game {
        std::uint32_t board;
        std::int32_t difficulty, sound;
        std::int64_t start;
        std::uint64_t startTicks;
        std::vector<Line> lines;
        bool ended = false;
        std::int64_t end = 0;
    };
    std::optional<Game> game_;
    // Where the boxes of the input being handled go: just before it.
    std::optional<std::size_t> insertAt_;
};

} // namespace quorvel
