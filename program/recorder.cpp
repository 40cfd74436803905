// Recorder: a game's inputs kept in order, with boxes' outcomes queued ahead of their input.
#include "program/recorder.h"

#include <algorithm>

namespace quorvel {

void Recorder::newGame(std::uint32_t board, std::int32_t difficulty, std::int32_t sound,
                       std::int64_t time, std::uint64_t ticks) {
    game_ = Game{board, difficulty, sound, time, ticks, {}, false, 0};
    insertAt_.reset();
}

void Recorder::inputBegins(std::string line, std::int64_t time, std::uint64_t ticks) {
    if (!recording())
        return;
    insertAt_ = game_->lines.size();
    game_->lines.push_back({std::move(line), true, time - game_->start, 0, ticks});
}

void Recorder::inputEnds(std::int64_t time) {
    if (game_ && insertAt_ && *insertAt_ < game_->lines.size())
        game_->lines[*insertAt_].end = time - game_->start;
    insertAt_.reset();
}

std::size_t Recorder::boxOpens() {
    if (!recording())
        return SIZE_MAX;
    std::vector<Line>& lines = game_->lines;
    // The simulator takes a box's outcome from its queue as the box opens, so it goes ahead
    // of the input that opened it; a box a tick opened goes after the last input.
    if (!insertAt_) {
        lines.push_back({{}, false, 0, 0, 0});
        return lines.size() - 1;
    }
    const std::size_t slot = (*insertAt_)++;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(slot), Line{{}, false, 0, 0, 0});
    return slot;
}

void Recorder::boxCloses(std::size_t slot, std::string line) {
    if (game_ && slot < game_->lines.size() && !game_->lines[slot].input)
        game_->lines[slot].text = std::move(line);
}

void Recorder::gameEnds(std::int64_t time) {
    if (!recording())
        return;
    game_->ended = true;
    game_->end = time - game_->start;
}

std::string Recorder::script(std::int64_t now) const {
    if (!game_)
        return {};
    const std::string board = std::to_string(game_->board);
    std::string out = std::string(REPLAY_MARK) + std::to_string(REPLAY_FORMAT) + ": board " +
                      board + "\nclock " + board + "\nstart\nmenu " +
                      std::to_string(game_->difficulty) + "\nmenu " + std::to_string(game_->sound) +
                      "\n";
    std::int64_t at = 0;
    std::uint64_t ticks = game_->startTicks;
    // A wait, unless no time passed and no tick came since the last line.
    const auto waitUntil = [&](std::int64_t time, std::uint64_t ticksThen) {
        if (time > at || ticksThen != ticks)
            out += "wait " + std::to_string(time > at ? time - at : 0) + "\n";
        at = time > at ? time : at;
        ticks = ticksThen;
    };
    for (const Line& line : game_->lines) {
        if (line.input)
            waitUntil(line.time, line.ticks);
        if (!line.text.empty())
            out += line.text + "\n";
        // The simulator's clock runs on while the input's boxes are held.
        if (line.input)
            at = std::max(at, line.end);
    }
    waitUntil(game_->ended ? game_->end : now - game_->start, ticks + 1);
    return out + "dump\n";
}

} // namespace quorvel
