// Pause on the simulator's virtual clock: a paused game reaches exactly the state it would
// have reached without the pause, and shows nothing of itself meanwhile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/engine.h"

namespace quorvel::sim {
namespace {

// The last `state` line a script prints, without its time.
std::string lastState(const std::vector<std::string>& lines) {
    // A score file of its own, as a fresh run has.
    std::string dir = testing::TempDir() + "quorvel-pause-XXXXXX";
    EXPECT_NE(mkdtemp(dir.data()), nullptr);
    std::ostringstream trace;
    Engine traced(dir, &trace);
    for (const std::string& line : lines)
        EXPECT_TRUE(traced.runLine(line)) << line;
    traced.runLine("dump");
    std::string state;
    std::istringstream read(trace.str());
    for (std::string line; std::getline(read, line);)
        if (line.find("\"ev\":\"state\"") != std::string::npos)
            state = line;
    std::filesystem::remove_all(dir);
    const auto time = state.find("\"t\":");
    const auto comma = state.find(',', time);
    return state.erase(time, comma - time + 1);
}

TEST(SimPause, APausedGameGoesOnExactlyAsIfItHadNotPaused) {
    struct Case {
        const char* what;
        std::vector<std::string> paused, straight;
    };
    const Case cases[] = {
        {"in the countdown",
         {"wait 300", "key P", "wait 5000", "key P", "wait 700"},
         {"wait 300", "wait 700"}},
        {"twice before a tick",
         {"wait 300", "key P", "wait 100", "key P", "wait 200", "key P", "wait 900", "key P",
          "wait 500"},
         {"wait 1000"}},
        {"while the liquid flows, with a piece laid",
         {"clock 5", "click 325 50", "wait 11130", "key P", "wait 4000", "key P", "wait 400",
          "wait 930"},
         {"clock 5", "click 325 50", "wait 11130", "wait 1330"}},
        {"after a new game in the pause",
         {"wait 2500", "key P", "menu 32771", "wait 1200"},
         {"wait 2500", "menu 32771", "wait 1200"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lastState(c.paused), lastState(c.straight)) << c.what;
}

TEST(SimPause, ThePanelShowsNothingOfTheGame) {
    // Two games on different boards, at different moments, look the same paused.
    const std::string one = lastState({"clock 1", "wait 300", "key P"});
    const std::string other = lastState({"clock 99", "click 185 50", "wait 12000", "key P"});
    const auto screen = [](const std::string& state) {
        const auto at = state.find("\"screen\":");
        return state.substr(at, 30);
    };
    EXPECT_EQ(screen(one), screen(other));
    EXPECT_NE(screen(one), screen(lastState({"clock 1", "wait 300"})));
}

} // namespace
} // namespace quorvel::sim
