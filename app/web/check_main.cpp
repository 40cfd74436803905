// The page's replay check, run in a worker off the page's main thread: the replay's bytes
// are handed in, checked in slices as quorvel-sim runs them, and the worker tells the page
// how far it has come.
#include <emscripten.h>

#include <memory>
#include <string>

#include "replay/check.h"

namespace {

struct Check {
    std::string script;
    std::unique_ptr<quorvel::replay::ReplayCheck> check;
};

// One check at a time: the worker checks one file after another.
std::unique_ptr<Check> current;

} // namespace

extern "C" {

// Room for a replay of `size` bytes, which the worker fills before the first slice.
EMSCRIPTEN_KEEPALIVE char* quorvelCheckBegin(int size) {
    current = std::make_unique<Check>();
    current->script.resize(static_cast<std::size_t>(size));
    return current->script.data();
}

// Checks up to `lines` more lines: 0 while some remain, 1 once it passed, 2 once refused.
EMSCRIPTEN_KEEPALIVE int quorvelCheckSome(int lines) {
    if (!current->check)
        current->check = std::make_unique<quorvel::replay::ReplayCheck>(current->script);
    if (!current->check->checkSome(lines))
        return 0;
    return current->check->error() ? 2 : 1;
}

EMSCRIPTEN_KEEPALIVE double quorvelCheckProgress() {
    return current->check ? current->check->progress() : 0.0;
}

EMSCRIPTEN_KEEPALIVE int quorvelCheckErrorLine() {
    return current->check->error()->line;
}

EMSCRIPTEN_KEEPALIVE const char* quorvelCheckErrorReason() {
    return current->check->error()->reason.c_str();
}

EMSCRIPTEN_KEEPALIVE void quorvelCheckEnd() {
    current.reset();
}
}
