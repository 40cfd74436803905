// Benchmarks of the bare core: one flow step, the whole longest finish run, and the least
// work a step must do (copying the five score digits).
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/longest_board.h"
#include "bench/null_host.h"

namespace quorvel::bench {
namespace {

struct Setup {
    NullHost host;
    Random random;
    Game game{host, random, IDM_NORMAL, IDM_SOUND_ON};
    Setup() {
        game.startNewGame(host);
        layLongestPath(game);
    }
};

void BM_FlowStep(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        if (s.game.overState != Playing) {
            state.PauseTiming();
            s.game.startNewGame(s.host);
            layLongestPath(s.game);
            state.ResumeTiming();
        }
        s.game.flowStep(s.host);
        benchmark::DoNotOptimize(s.game.backBuffer->pixels.data());
    }
}
BENCHMARK(BM_FlowStep);

// The least a step must do: the five score digits are five 16 x 22 sprite copies.
void BM_DigitCopyReference(benchmark::State& state) {
    Setup s;
    Canvas& dst = *s.game.backBuffer;
    const Canvas& sheet = *s.game.sheetBitmap;
    for (auto _ : state) {
        for (int k = 0; k < 5; ++k) {
            const SpriteRect d = SPR_DIGIT[(k * 3) % 10];
            const Point at = posScoreDigit(k);
            for (int y = 0; y < d.h; ++y)
                std::memcpy(dst.row(at.y + y) + at.x, sheet.row(d.y + y) + d.x,
                            d.w * sizeof(Pixel));
        }
        benchmark::DoNotOptimize(dst.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DigitCopyReference);

// A Finish press on the longest pipe: the paint runs all of its steps in batches.
void BM_LongestFinishRun(benchmark::State& state) {
    Setup s;
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.game.startNewGame(s.host);
        layLongestPath(s.game);
        s.game.finishArmed = 1;
        s.game.finishRequested = 1;
        state.ResumeTiming();
        s.game.paint(s.host);
        state.PauseTiming();
        steps += s.game.score / 2;
        state.ResumeTiming();
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LongestFinishRun)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quorvel::bench

BENCHMARK_MAIN();
