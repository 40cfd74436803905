// Benchmarks of the bare core: one flow step, the whole longest finish run, and the least
// work a step must do (copying the five score digits). Each runs five times; the medians'
// ratio of a step to its digits' copy, and the goals, are worked out and printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "bench/longest_board.h"
#include "bench/null_host.h"
#include "view/contrast.h"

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
BENCHMARK(BM_FlowStep)->Repetitions(5)->ReportAggregatesOnly(true);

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
BENCHMARK(BM_DigitCopyReference)->Repetitions(5)->ReportAggregatesOnly(true);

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
BENCHMARK(BM_LongestFinishRun)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// High Contrast's share of a step: the rows a flow step touched, recoloured for the screen;
// and the whole picture, as at a change of look.
void BM_HighContrastStep(benchmark::State& state) {
    Setup s;
    ShownPicture look;
    look.setHighContrast(true);
    look.shown(*s.game.backBuffer);
    for (auto _ : state) {
        state.PauseTiming();
        if (s.game.overState != Playing) {
            s.game.startNewGame(s.host);
            layLongestPath(s.game);
        }
        s.game.backBuffer->clearTouched();
        s.game.flowStep(s.host);
        state.ResumeTiming();
        benchmark::DoNotOptimize(look.shown(*s.game.backBuffer).pixels.data());
    }
}
BENCHMARK(BM_HighContrastStep)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HighContrastWhole(benchmark::State& state) {
    Setup s;
    ShownPicture look;
    for (auto _ : state) {
        look.setHighContrast(false);
        look.setHighContrast(true);
        benchmark::DoNotOptimize(look.shown(*s.game.backBuffer).pixels.data());
    }
}
BENCHMARK(BM_HighContrastWhole)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The console's report, with each benchmark's median real time kept, in nanoseconds.
class MedianKeeper : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * nanosecondsPer(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

  private:
    static double nanosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kSecond:
            return 1e9;
        }
        return 1;
    }
};

void verdict(const char* what, double value, const char* unit, double goal) {
    std::printf("%-48s %8.2f %-3s goal < %.0f: %s\n", what, value, unit, goal,
                value < goal ? "met" : "MISSED");
}

} // namespace
} // namespace quorvel::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    quorvel::bench::MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& m = reporter.medians;
    const auto step = m.find("BM_FlowStep");
    const auto copy = m.find("BM_DigitCopyReference");
    const auto finish = m.find("BM_LongestFinishRun");
    std::printf("\nmedians of 5 repetitions:\n");
    if (step != m.end() && copy != m.end())
        quorvel::bench::verdict("a flow step over the copy of its digits",
                                step->second / copy->second, "x", 2);
    if (finish != m.end())
        quorvel::bench::verdict("the longest Finish run, bare core", finish->second / 1e6, "ms", 5);
    return 0;
}
