// Keeper: the player's games followed message by message.
#include "journal/keeper.h"

namespace quorvel::journal {

// Follows the player's games by comparing the program's count of games started with the last count
// seen. A change closes the current record and opens a new one; presses and time rewrite its
// in-play copy, and finished scores turn it into a kept entry. A game that is replaced is kept
// with the replay last stored, so beforeLeaving() has to run ahead of any message that may end it.
// A left game waits as resumable, the later one winning, until resumed() makes it current.
void Keeper::setResumable(Entry entry, std::string name) {
    if (resumable_ && entry.played < resumable_->played)
        return;
    resumable_ = std::move(entry);
    resumableName_ = std::move(name);
}

void Keeper::resumed(const Program& program, Pump& pump, std::uint32_t now) {
    if (!resumable_ || !program.game)
        return;
    if (current_ && !current_->ended)
        keepCurrent();
    // Removed before writeInPlay() below: were both names the same, the fresh copy would be
    // deleted.
    store_.remove(resumableName_);
    // Taking over the count keeps the next observe() from seeing a new game. The record starts as
    // pressed, so it is kept even if nothing more is pressed.
    gamesSeen_ = program.game->gamesStarted;
    current_ = Current{std::move(*resumable_), false, true};
    resumable_.reset();
    lastWrite_ = now;
    writeInPlay(pump);
}

void Keeper::beforeLeaving(Pump& pump) {
    if (current_ && !current_->ended)
        current_->entry.replay = pump.replayScript();
}

void Keeper::observe(const Program& program, Pump& pump, std::uint32_t now, Seen seen) {
    const Game* game = program.game.get();
    if (!game || game->gamesStarted == 0)
        return;
    if (game->gamesStarted != gamesSeen_) {
        if (current_ && !current_->ended)
            keepCurrent();
        gamesSeen_ = game->gamesStarted;
        Entry entry{now, BoardKind::Random, {}};
        if (const std::optional<std::uint32_t> chosen = program.chosenBoard())
            entry.kind = *chosen == todaysBoard(now) ? BoardKind::Today : BoardKind::Chosen;
        else
            // A game of its own is seeded with the second it began.
            entry.played = game->boardNumber;
        current_ = Current{std::move(entry), false, false};
        lastWrite_ = now;
        return;
    }
    if (!current_ || current_->ended)
        return;
    if (seen == Seen::Press)
        current_->pressed = true;
    if (!current_->pressed)
        return;
    // Over once its scores are entered, boxes and all.
    if (game->overState == ScoresDone && !pump.handling()) {
        current_->entry.replay = pump.replayScript();
        keepCurrent();
        return;
    }
    // After a write at second 100, ticks and repaints write again from 102 on; presses and window
    // messages write at once.
    if (seen != Seen::Other || now >= lastWrite_ + REWRITE_SECONDS) {
        lastWrite_ = now;
        writeInPlay(pump);
    }
}

void Keeper::writeInPlay(Pump& pump) {
    current_->entry.replay = pump.replayScript();
    store_.write(inPlayName_, entryText(current_->entry));
}

void Keeper::keepCurrent() {
    if (current_->pressed && !current_->entry.replay.empty())
        store_.write(entryFileName(current_->entry), entryText(current_->entry));
    // Only after the kept file is written, so a stop in between leaves two copies rather than
    // none.
    store_.remove(inPlayName_);
    current_->ended = true;
}

std::optional<Entry> Keeper::lastGame(Pump& pump) const {
    if (!current_)
        return std::nullopt;
    Entry entry = current_->entry;
    if (!current_->ended)
        entry.replay = pump.replayScript();
    return entry;
}

} // namespace quorvel::journal
