// The page's program for the flow measurements: once the first paint is done, a long pipe is
// laid from the valve, the interval is set (?interval=MS, 20 by default: the fastest, which
// otherwise needs three speed items) and the countdown is skipped, so the liquid flows a
// second later and goes on flowing.
#include <emscripten.h>

#include "app/web/web_host.h"
#include "bench/flow_path.h"
#include "res/resource.h"

namespace {
// clang-format off
EM_JS(int, benchInterval, (), {
    const text = new URLSearchParams(location.search).get('interval');
    return text === null ? 20 : Number(text);
});
// clang-format on
} // namespace

int main() {
    using namespace quorvel;
    WebHost window;
    return window.run([&window](Program& program) {
        // Hard scores five points a step, so the score counts the steps.
        program.onCommand(window, IDM_HARD);
        bench::layPath(*program.game);
        program.game->tickInterval = benchInterval();
        program.game->countdown = 0;
    });
}
