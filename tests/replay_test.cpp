// A game played through the pump on a jittery clock, recorded, and replayed by quorvel-sim's
// engine to the same last state and screen; a damaged replay refused at its line, and none
// checked writes a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <unistd.h>

#include "program/game_clock.h"
#include "program/pump.h"
#include "program/recorder.h"
#include "replay/check.h"
#include "replay/playback.h"
#include "replay/screen.h"
#include "replay/walker.h"
#include "tests/support/fake_host.h"

namespace quorvel {
namespace {

using Kind = WindowMessage::Kind;

// A window whose timer fires late by a random few milliseconds, whose paints take real time,
// and whose boxes stay open a while with the ticks going on beneath them.
class JitteryWindow final : public testing::FakeHost {
  public:
    explicit JitteryWindow(std::uint32_t seed) : random(seed) {}

    std::mt19937 random;
    Pump* pump = nullptr;
    std::optional<int> period;
    std::int64_t due = 0; // real time of the next tick

    std::int64_t within(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    }
    void setTimer(int ms) override {
        FakeHost::setTimer(ms);
        period = ms;
        due = clock + ms;
    }
    void killTimer() override {
        FakeHost::killTimer();
        period.reset();
    }
    void present(const Canvas& canvas) override {
        FakeHost::present(canvas);
        clock += within(0, 3);
    }
    // Real time runs to `until`, each tick arriving up to 15 ms late.
    void runUntil(std::int64_t until) {
        while (period) {
            const std::int64_t late = due + within(0, 15);
            if (late > until)
                break;
            clock = std::max(clock, late);
            // A repeating timer keeps to its schedule.
            due += std::max(*period, 1);
            pump->deliver({Kind::Timer});
        }
        clock = std::max(clock, until);
    }
    BoxAnswer messageBox(const std::string& text, const std::string& caption,
                         BoxButtons buttons) override {
        runUntil(clock + within(50, 1500));
        return FakeHost::messageBox(text, caption, buttons);
    }
    std::optional<std::string> askName(const std::string& prefill) override {
        clock += within(500, 3000);
        return FakeHost::askName(prefill);
    }
};

// The Game's record and its picture, as the `state` line holds them, field by field.
std::vector<std::string> lastState(const Program& program) {
    const Game& g = *program.game;
    const auto list = [](const auto& values) {
        std::string out;
        for (const auto value : values)
            out += std::to_string(value) + ",";
        return out;
    };
    std::uint64_t screen = 0xcbf29ce484222325;
    for (const Pixel pixel : g.backBuffer->pixels)
        screen = (screen ^ pixel) * 0x100000001b3;
    return {"cells " + list(g.cells),
            "locked " + list(g.locked),
            "flow " + list(std::vector<int>{g.flowCol, g.flowRow, g.flowDir, g.flowOffset}),
            "queue " + list(g.queue),
            "countdown " + std::to_string(g.countdown),
            "overState " + std::to_string(g.overState),
            "difficulty " + std::to_string(g.difficulty),
            "score " + std::to_string(g.score),
            "spawnClock " + std::to_string(g.spawnClock),
            "finish " + std::to_string(g.finishArmed) + std::to_string(g.finishRequested),
            "soundSetting " + std::to_string(g.soundSetting),
            "tickInterval " + std::to_string(g.tickInterval),
            "random " + std::to_string(program.random.state),
            "options " + std::to_string(program.currentDifficulty()) + " " +
                std::to_string(program.currentSound()),
            "screen " + std::to_string(screen)};
}

// Plays one game by random presses and commands until its scores are entered, or `limit` ms.
std::string playAndRecord(std::uint32_t seed, std::int64_t limit, std::vector<std::string>& state) {
    JitteryWindow window(seed);
    window.calendar = 1'700'000'000;
    window.names = {"Ann"};
    Program program;
    Pump pump(program, window);
    window.pump = &pump;
    pump.create();
    pump.showWindow();
    // An option starts a game as any new game is seeded, so it is chosen first.
    if (seed % 2)
        pump.deliver({Kind::Command, 0, 0, IDM_HARD});
    WindowMessage board{Kind::PlayBoard};
    board.board = 4'000'000'000u + seed;
    pump.deliver(board);
    while (window.clock < limit && program.game->overState != ScoresDone) {
        window.runUntil(window.clock + window.within(1, 700));
        const int roll = static_cast<int>(window.within(0, 99));
        const Game& game = *program.game;
        if (roll < 60) {
            // Near the liquid's head, so that pipes get built and the flow runs a while.
            const Point cell = posBoard(game.flowCol + static_cast<int>(window.within(-1, 1)),
                                        game.flowRow + static_cast<int>(window.within(-1, 1)));
            pump.deliver({Kind::LeftButton, cell.x + 10, cell.y + 10});
        } else if (roll < 80)
            pump.deliver({Kind::LeftButton, static_cast<int>(window.within(0, 483)),
                          static_cast<int>(window.within(0, 195))});
        else if (roll < 85)
            pump.deliver({Kind::LeftButton, 80, 90}); // the next piece thrown away
        else if (roll < 90)
            pump.deliver({Kind::Command, 0, 0, IDM_ABOUT});
        else if (roll < 93)
            pump.deliver({Kind::Command, 0, 0, IDM_HIGHSCORE});
        else if (roll < 95)
            pump.deliver({Kind::LeftButton, POS_FINISH.x + 10, POS_FINISH.y + 5});
        else if (roll < 98) {
            constexpr Key KEYS[] = {Key::Left,   Key::Right,     Key::Up, Key::Down, Key::Space,
                                    Key::Return, Key::BackSpace, Key::F,  Key::P,    Key::Pause};
            WindowMessage press{Kind::Key};
            press.key = KEYS[window.within(0, std::size(KEYS) - 1)];
            pump.deliver(press);
        } else {
            // Minimised a while, or shown again.
            pump.deliver({Kind::WindowHidden, 0, 0, static_cast<int>(window.within(0, 1))});
        }
    }
    EXPECT_EQ(program.chosenBoard(), 4'000'000'000u + seed);
    state = lastState(program);
    return pump.replayScript();
}

TEST(Replay, AGamePlayedOnAJitteryClockReplaysToTheSameStateAndScreen) {
    int paused = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<std::string> played;
        const std::string script = playAndRecord(seed, 400'000, played);
        replay::ScriptRun run;
        ASSERT_EQ(replay::checkReplay(script), std::nullopt) << script;
        replay::forEachLine(script, [&](std::string_view line, int) { return run.runLine(line); });
        ASSERT_FALSE(run.ended());
        EXPECT_EQ(lastState(run.window().program), played) << script;
        EXPECT_NE(script.find("clock " + std::to_string(4'000'000'000u + seed) + "\n"),
                  std::string::npos);
        paused += script.find("key P\n") != std::string::npos;
    }
    // Pauses, by key or by the window hidden, are among what was replayed.
    EXPECT_GT(paused, 0);
}

TEST(Replay, AGameSavedWhileInPlayReplaysToThatMoment) {
    std::vector<std::string> played;
    const std::string script = playAndRecord(7, 9'000, played);
    replay::ScriptRun run;
    replay::forEachLine(script, [&](std::string_view line, int) { return run.runLine(line); });
    ASSERT_EQ(run.error(), std::nullopt) << script;
    EXPECT_EQ(lastState(run.window().program), played) << script;
}

// A window a replay plays back in, whose calls come late by a random few milliseconds; it
// keeps what it was shown.
class JitteryStage final : public replay::Stage {
  public:
    explicit JitteryStage(std::uint32_t seed) : random(seed) {}

    std::mt19937 random;
    std::int64_t clock = 0;
    replay::PlaybackSession* session = nullptr;
    std::optional<Canvas> shown;
    std::vector<std::string> boxes; // each as "caption @game-time for real-ms"
    int sounds = 0;
    // Called with the game time after each call, as a player's controls would come.
    std::function<void()> between;

    // Calls advance() as it asks until it returns nothing.
    void drive() {
        for (std::optional<int> wait = session->advance(clock); wait;
             wait = session->advance(clock)) {
            clock += *wait + std::uniform_int_distribution<int>(0, 15)(random);
            if (between)
                between();
        }
    }
    void present(const Canvas& canvas) override { shown = canvas; }
    void playSound(const SoundClip&, SoundMode) override { ++sounds; }
    void stopSound() override {}
    void hold(const std::optional<replay::ShownBox>& box) override {
        const std::int64_t opened = clock;
        const std::int64_t game = session->gameTime();
        drive();
        if (box)
            boxes.push_back(box->caption + " @" + std::to_string(game) + " for " +
                            std::to_string(clock - opened));
    }
};

std::uint64_t screenOf(const Canvas& canvas) {
    std::uint64_t screen = 0xcbf29ce484222325;
    for (const Pixel pixel : canvas.pixels)
        screen = (screen ^ pixel) * 0x100000001b3;
    return screen;
}

// The script run as quorvel-sim runs it.
struct Checked {
    std::vector<std::string> state;
    std::int64_t time;
};
Checked check(const std::string& script) {
    replay::ScriptRun run;
    replay::forEachLine(script, [&](std::string_view line, int) { return run.runLine(line); });
    EXPECT_EQ(run.error(), std::nullopt) << script;
    return {lastState(run.window().program), run.window().now()};
}

std::unique_ptr<replay::PlaybackSession> openOn(const std::string& script, JitteryStage& stage) {
    auto opened = replay::PlaybackSession::open(script, stage);
    EXPECT_EQ(opened.index(), 0u) << script;
    if (opened.index() != 0)
        return nullptr;
    stage.session = std::get<0>(opened).get();
    return std::move(std::get<0>(opened));
}

TEST(Playback, AReplayPlaysBackInAWindowToTheStateAndScreenItWasCheckedTo) {
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<std::string> played;
        const std::string script = playAndRecord(seed, 400'000, played);
        JitteryStage stage(seed + 1000);
        const auto session = openOn(script, stage);
        ASSERT_TRUE(session);
        stage.drive();
        EXPECT_TRUE(session->ended());
        EXPECT_FALSE(session->running());
        EXPECT_EQ(lastState(session->program()), played) << script;
        EXPECT_EQ(session->gameTime(), check(script).time);
        ASSERT_TRUE(stage.shown);
        EXPECT_EQ(screenOf(*stage.shown), screenOf(*session->program().game->backBuffer));
    }
}

// Games that end while a wait runs: the pause before "Game Over" takes the wait past its
// end, and what follows must come as late as it does in the check, not on the wait's own
// schedule. The flow stops at 12.2 s, and "Game Over" is held 3 s.
std::string gameEndingInsideWaits(int waits) {
    std::string script = "clock 4242\nstart\nanswer ok 3000\n";
    for (int k = 0; k < waits; ++k)
        script += "wait 100\n";
    return script + "menu " + std::to_string(IDM_NEW) + "\nwait 2500\nclick 185 50\ndump\n";
}

TEST(Playback, APauseRunningPastAWaitDelaysWhatFollowsAsInTheCheck) {
    for (const int waits : {122, 125, 130, 139, 150}) {
        SCOPED_TRACE(std::to_string(waits) + " waits");
        const std::string script = gameEndingInsideWaits(waits);
        const Checked checked = check(script);
        JitteryStage stage(static_cast<std::uint32_t>(waits));
        const auto session = openOn(script, stage);
        ASSERT_TRUE(session);
        stage.drive();
        EXPECT_EQ(session->gameTime(), checked.time);
        EXPECT_EQ(lastState(session->program()), checked.state);
        // The boxes were shown, each for about as long as it was held in play.
        ASSERT_FALSE(stage.boxes.empty());
        EXPECT_NE(stage.boxes[0].find("Game Over @"), std::string::npos) << stage.boxes[0];
    }
}

TEST(Playback, BoxesAreShownForAsLongAsTheyWereHeld) {
    const std::string script =
        "clock 9\nstart\nanswer ok 4000\nmenu " + std::to_string(IDM_ABOUT) + "\nwait 1000\ndump\n";
    JitteryStage stage(1);
    const auto session = openOn(script, stage);
    ASSERT_TRUE(session);
    stage.drive();
    ASSERT_EQ(stage.boxes.size(), 1u);
    const std::string& box = stage.boxes[0];
    const std::int64_t real = std::stoll(box.substr(box.rfind(' ') + 1));
    EXPECT_GE(real, 4000) << box;
    EXPECT_LE(real, 4100) << box;
    EXPECT_EQ(session->gameTime(), 5000);
    // What follows the box comes as soon after it as in play: the call that held the box
    // goes on from the real time the box ended at, not the time it began.
    EXPECT_LE(stage.clock, 5200);
}

TEST(Playback, OnlyAWaitInWhichNothingMovesIsSkipped) {
    JitteryStage stage(3);
    const auto session =
        openOn("clock 7\nstart\nclick 185 50\nwait 1500\nkey P\nwait 600000\ndump\n", stage);
    ASSERT_TRUE(session);
    // A tick is due inside the first wait; the second, the game paused, holds none.
    std::optional<int> wait = session->advance(stage.clock);
    EXPECT_FALSE(session->canSkip(stage.clock));
    const std::int64_t start = stage.clock;
    for (; wait; wait = session->advance(stage.clock)) {
        if (session->canSkip(stage.clock))
            session->skip(stage.clock);
        else
            stage.clock += *wait;
    }
    EXPECT_TRUE(session->ended());
    EXPECT_LT(stage.clock - start, 1500);
    const Checked checked = check("clock 7\nstart\nclick 185 50\nwait 1500\nkey P\nwait 600000\n");
    EXPECT_EQ(session->gameTime(), checked.time);
    EXPECT_EQ(lastState(session->program()), checked.state);
}

TEST(Playback, AStopEndsEveryHoldAndShowsNothingMore) {
    // Stopped under the held Game Over box: the box's loop ends, and so does the replay.
    JitteryStage stage(4);
    const auto session = openOn("clock 4242\nstart\nanswer ok 600000\nwait 2147483647\n", stage);
    ASSERT_TRUE(session);
    // Real time 20 s is well inside the box, opened at 12.7 s and held ten minutes.
    stage.between = [&] {
        if (stage.clock > 20'000 && !session->stopped()) {
            session->stop();
            stage.shown.reset();
        }
    };
    stage.drive();
    EXPECT_TRUE(session->stopped());
    EXPECT_FALSE(session->running());
    EXPECT_LT(session->gameTime(), 20'000);
    EXPECT_FALSE(stage.shown);
    ASSERT_EQ(stage.boxes.size(), 1u);
    EXPECT_EQ(stage.boxes[0].substr(0, 11), "Game Over @");
}

// The script's lines without the format line and the options that open it.
std::vector<std::string> inputLines(const std::string& script) {
    std::vector<std::string> lines;
    replay::forEachLine(script, [&](std::string_view line, int number) {
        if (number > 5)
            lines.emplace_back(line);
        return true;
    });
    return lines;
}

TEST(Recorder, ATickBetweenTwoLinesOfOneMillisecondIsAWaitOfNone) {
    // A tick at the very moment of the last input (the finish run's, due at once) comes
    // before the next line in play, so the check must wait for it: "wait 0".
    Recorder recorder;
    recorder.newGame(7, IDM_NORMAL, IDM_SOUND_ON, 0, 0);
    recorder.inputBegins("click 50 137", 11'000, 11);
    recorder.inputEnds(11'000);
    recorder.inputBegins("key P", 11'000, 12);
    recorder.inputEnds(11'000);
    recorder.inputBegins("key P", 11'000, 12);
    recorder.inputEnds(11'000);
    recorder.gameEnds(11'000);
    EXPECT_EQ(inputLines(recorder.script(20'000)),
              (std::vector<std::string>{"wait 11000", "click 50 137", "wait 0", "key P", "key P",
                                        "wait 0", "dump"}));
}

TEST(Recorder, NothingAfterTheGamesEndIsRecorded) {
    Recorder recorder;
    recorder.newGame(7, IDM_NORMAL, IDM_SOUND_ON, 1'000, 0);
    recorder.inputBegins("click 110 15", 2'000, 1);
    recorder.inputEnds(2'000);
    recorder.gameEnds(30'000);
    // Presses on the finished board, and boxes they might open, belong to no game.
    recorder.inputBegins("click 130 15", 31'000, 31);
    EXPECT_EQ(recorder.boxOpens(), SIZE_MAX);
    recorder.inputEnds(31'000);
    EXPECT_FALSE(recorder.recording());
    EXPECT_EQ(inputLines(recorder.script(90'000)),
              (std::vector<std::string>{"wait 1000", "click 110 15", "wait 28000", "dump"}));
}

// A window whose boxes repaint the game while they are open, as a window under a box does.
class RepaintingWindow final : public testing::FakeHost {
  public:
    Pump* pump = nullptr;
    BoxAnswer messageBox(const std::string& text, const std::string& caption,
                         BoxButtons buttons) override {
        pump->deliver({Kind::Paint});
        clock += 700;
        return FakeHost::messageBox(text, caption, buttons);
    }
    std::optional<std::string> askName(const std::string& prefill) override {
        pump->deliver({Kind::Paint});
        return FakeHost::askName(prefill);
    }
};

TEST(Recorder, TheBoxesAfterTheGamesEndAreRecordedThoughRepaintsComeUnderThem) {
    RepaintingWindow window;
    window.calendar = 1'700'000'000;
    window.names = {"Ann"};
    Program program;
    Pump pump(program, window);
    window.pump = &pump;
    pump.create();
    pump.showWindow();
    WindowMessage board{Kind::PlayBoard};
    board.board = 4242;
    pump.deliver(board);
    // The flow leaves the valve into an empty cell: Game Over, a name, the High Score box.
    for (int tick = 0; tick < 40 && program.game->overState != ScoresDone; ++tick) {
        window.clock += 1000;
        pump.deliver({Kind::Timer});
    }
    ASSERT_EQ(program.game->overState, ScoresDone);
    const std::string script = pump.replayScript();
    // The High Score box opens under Game Over here, after the name: each in its place.
    EXPECT_EQ(inputLines(script), (std::vector<std::string>{"answer ok 1400", "name Ann",
                                                            "answer ok 700", "wait 14100", "dump"}))
        << script;
    const Checked checked = check(script);
    EXPECT_EQ(checked.state, lastState(program)) << script;
}

TEST(Replay, AYesNoBoxWithNoAnswerQueuedSaysYes) {
    // Quit asks first; unanswered, the box takes its default and the program ends.
    replay::ScriptRun run;
    EXPECT_TRUE(run.runLine("menu " + std::to_string(IDM_QUIT)));
    EXPECT_TRUE(run.ended());
}

TEST(GameClock, ADialogTakesNoTimeButNeverGoesBackPastATick) {
    GameClock clock;
    clock.pause(0);
    clock.timerSet(100);
    clock.resume(0);
    clock.pause(250); // a dialog opens at game time 99
    clock.tick();     // a tick under it, at 100
    clock.rewind(99);
    EXPECT_EQ(clock.now(0), 100);
    // After a sleep past its due time a late tick takes no time back.
    clock.slept(500);
    clock.tick();
    EXPECT_EQ(clock.now(0), 600);
}

TEST(ScreenHash, IsFnv1aOfEveryPictureWhateverChangedBetween) {
    std::mt19937 random(11);
    replay::ScreenHasher hasher;
    for (const auto& [width, height] : {std::pair{484, 196}, std::pair{165, 70}, std::pair{3, 2}}) {
        Canvas canvas(width, height);
        for (int k = 0; k < 300; ++k) {
            // A few pixels, a row, or nothing changed since the last picture.
            const int changes = std::uniform_int_distribution<int>(0, 3)(random);
            for (int c = 0; c < changes; ++c)
                canvas.pixels[std::uniform_int_distribution<std::size_t>(
                    0, canvas.pixels.size() - 1)(random)] = 0xFF000000u | random();
            if (k % 50 == 7)
                std::fill(canvas.pixels.begin(), canvas.pixels.end(), 0xFF000000u | random());
            std::uint64_t fnv = 0xcbf29ce484222325;
            for (const Pixel pixel : canvas.pixels)
                for (const int shift : {16, 8, 0})
                    fnv = (fnv ^ ((pixel >> shift) & 0xFF)) * 0x100000001b3;
            ASSERT_EQ(hasher.hash(canvas), fnv) << width << "x" << height << " picture " << k;
        }
    }
}

TEST(GameClock, TicksKeepTheirScheduleAndRealTimeStopsShortOfTheNext) {
    GameClock clock;
    clock.pause(5'000);
    clock.timerSet(100);
    clock.resume(5'000);
    EXPECT_EQ(clock.now(5'040), 40);
    // The tick is late: until it comes, the clock waits just before its due time.
    EXPECT_EQ(clock.now(5'250), 99);
    clock.pause(5'260);
    clock.tick();
    EXPECT_EQ(clock.now(0), 100);
    // A handler takes no time; the next tick is due a period after the last was due.
    clock.resume(5'300);
    EXPECT_EQ(clock.now(5'330), 130);
    EXPECT_EQ(clock.now(5'900), 199);
    clock.pause(5'330);
    clock.slept(500);
    clock.timerKilled();
    clock.resume(5'330);
    EXPECT_EQ(clock.now(6'330), 1'630);
}

TEST(Replay, ADamagedReplayIsRefusedAtItsLine) {
    testing::FakeHost window;
    std::vector<std::string> played;
    const std::string script = playAndRecord(3, 60'000, played);
    EXPECT_EQ(replay::checkReplay(script), std::nullopt);
    struct Case {
        std::string line;   // put in place of the fifth line
        std::string reason; // how the message begins
    };
    const Case cases[] = {
        {"wait soon", "not a number: 'soon'"},
        {"clock 5", "'clock' after start"},
        // The next box is an OK box: refused on the line that queued the answer.
        {"answer yes", "answer 'yes' does not fit the OK box '"},
    };
    for (const Case& c : cases) {
        std::istringstream in(script);
        std::string damaged, line;
        for (int number = 1; std::getline(in, line); ++number)
            damaged += (number == 5 ? c.line : line) + "\n";
        const std::optional<replay::ScriptError> error = replay::checkReplay(damaged);
        ASSERT_TRUE(error) << c.line;
        EXPECT_EQ(error->line, 5);
        EXPECT_EQ(error->reason.substr(0, c.reason.size()), c.reason);
        // Nor does the window play it.
        JitteryStage stage(1);
        const auto opened = replay::PlaybackSession::open(damaged, stage);
        ASSERT_EQ(opened.index(), 1u);
        EXPECT_EQ(std::get<1>(opened).line, 5);
    }
}

TEST(Replay, ItsFirstLineNamesTheFormatAndAnUnknownOneIsRefused) {
    std::vector<std::string> played;
    const std::string script = playAndRecord(5, 30'000, played);
    const std::string first = "# quorvel replay " + std::to_string(REPLAY_FORMAT) + ": board ";
    ASSERT_EQ(script.substr(0, first.size()), first) << script;
    const std::string body = script.substr(script.find('\n') + 1);
    struct Case {
        std::string lead;   // the lines in place of the first
        int line;           // refused there, or 0: plays
        std::string reason; // how the refusal begins
    };
    const Case cases[] = {
        {"# quorvel replay 2: board 1\n", 1, "a replay of format 2, which this program cannot"},
        {"# quorvel replay 18446744073709551617\n", 1, "a replay of format 1844674407"},
        {"# quorvel replay one\n", 1, "not a replay format's version: 'one'"},
        {"# a comment\n\n# quorvel replay 9\n", 3, "a replay of format 9,"},
        // Saved before the format had a line, or kept with a line of its own ahead.
        {"# quorvel, board 4000000005: a replay for quorvel-sim\n", 0, ""},
        {"# quorvel game played 12 today\n" + first + "4000000005\n", 0, ""},
        // Past the first command it is a comment like any other.
        {first + "1\nclock 4000000005\n# quorvel replay 7\n", 0, ""},
    };
    for (const Case& c : cases) {
        const std::optional<replay::ScriptError> error = replay::checkReplay(c.lead + body);
        if (c.line == 0) {
            EXPECT_EQ(error, std::nullopt) << c.lead;
            continue;
        }
        ASSERT_TRUE(error) << c.lead;
        EXPECT_EQ(error->line, c.line) << c.lead;
        EXPECT_EQ(error->reason.substr(0, c.reason.size()), c.reason) << error->reason;
    }
}

TEST(Replay, CheckingAReplayWritesNoFile) {
    // A replay from anyone may name any file of the player's as its image.
    const std::filesystem::path image = std::filesystem::temp_directory_path() /
                                        ("quorvel-replay-image-" + std::to_string(::getpid()));
    const std::string script = "clock 7\nstart\nimage " + image.string() + "\ndump\n";
    EXPECT_EQ(replay::checkReplay(script), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(image));
    // Still checked as quorvel-sim checks it.
    const std::optional<replay::ScriptError> error = replay::checkReplay("clock 7\nimage\n");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 2);
}

} // namespace
} // namespace quorvel
