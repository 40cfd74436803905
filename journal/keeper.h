// Keeper: which of the player's games the journal keeps, and when each is written: the game
// in play written again as it goes, kept when it ends or is left, a game nobody pressed
// anything in never. The same on every front end; each gives it a store of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "journal/entry.h"
#include "program/program.h"
#include "program/pump.h"

namespace quorvel::journal {

// Where the entries go: each a name and its whole text, written over any older one.
class KeeperStore {
  public:
    virtual ~KeeperStore() = default;
    virtual void write(const std::string& name, const std::string& text) = 0;
    virtual void remove(const std::string& name) = 0;
};

// How often, in calendar seconds, the game in play is written again between inputs.
constexpr std::uint32_t REWRITE_SECONDS = 2;

class Keeper {
  public:
    // The game in play is written under `inPlayName`, kept games under entryFileName().
    Keeper(KeeperStore& store, std::string inPlayName)
        : store_(store), inPlayName_(std::move(inPlayName)) {}

    // What a message was, as the keeper sees it.
    enum class Seen {
        Other,  // a tick, a repaint
        Window, // a command, the window hidden, shown or closed: the game is written again
        Press,  // a press on the board or a key: the game is being played
    };
    // After every message and repaint the player's program took.
    void observe(const Program& program, Pump& pump, std::uint32_t now, Seen seen);
    // Before a message that may end the game in play: its record up to now.
    void beforeLeaving(Pump& pump);

    // A game an earlier run left in play, kept as `name`, which can be resumed.
    void setResumable(Entry entry, std::string name);
    const std::optional<Entry>& resumable() const { return resumable_; }
    // It goes on in the program: the game that was in play is kept as left, the kept copy
    // of the resumed one goes, and it is the game in play again, as first played.
    void resumed(const Program& program, Pump& pump, std::uint32_t now);

    // The game in play, as far as it has gone, or the last one.
    std::optional<Entry> lastGame(Pump& pump) const;

  private:
    struct Current {
        Entry entry;
        bool ended = false;
        bool pressed = false;
    };
    void writeInPlay(Pump& pump);
    void keepCurrent();

    KeeperStore& store_;
    std::string inPlayName_;
    std::uint32_t gamesSeen_ = 0;
    std::uint32_t lastWrite_ = 0;
    std::optional<Current> current_;
    std::optional<Entry> resumable_;
    std::string resumableName_;
};

// A front end's keeper, which has none until its store is open (or none at all, where the
// store could not be had): each call does nothing then.
class OpenedKeeper {
  public:
    using Seen = Keeper::Seen;
    bool available() const { return keeper_.has_value(); }
    void beforeLeaving(Pump& pump) {
        if (keeper_)
            keeper_->beforeLeaving(pump);
    }
    void observe(const Program& program, Pump& pump, std::uint32_t now, Seen seen) {
        if (keeper_)
            keeper_->observe(program, pump, now, seen);
    }
    const std::optional<Entry>& resumable() const {
        static const std::optional<Entry> none;
        return keeper_ ? keeper_->resumable() : none;
    }
    void resumed(const Program& program, Pump& pump, std::uint32_t now) {
        if (keeper_)
            keeper_->resumed(program, pump, now);
    }
    std::optional<Entry> lastGame(Pump& pump) const {
        return keeper_ ? keeper_->lastGame(pump) : std::nullopt;
    }

  protected:
    std::optional<Keeper> keeper_;
};

} // namespace quorvel::journal
