// Random games through the simulator, with the game's invariants checked after every message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/engine.h"
#include "game/game.h"

namespace quorvel::sim {
namespace {

constexpr int GAMES = 2000;

std::int64_t pointsPerStep(std::int32_t difficulty) {
    switch (difficulty) {
    case IDM_EASY:
        return 1;
    case IDM_NORMAL:
        return 2;
    case IDM_HARD:
        return 5;
    default:
        return 0;
    }
}

// What a message may be judged by afterwards.
struct Snapshot {
    bool hasBoard = false;
    std::vector<CellCode> cells;
    std::vector<std::uint8_t> locked;
    GameOverState overState = ScoresDone;
    std::uint32_t score = 0;
    std::int32_t difficulty = 0;
    std::int32_t soundSetting = 0;

    static Snapshot take(const Game* game) {
        Snapshot s;
        if (game && game->backBuffer) {
            s.hasBoard = true;
            s.cells = game->cells;
            s.locked = game->locked;
            s.overState = game->overState;
            s.score = game->score;
            s.difficulty = game->difficulty;
            s.soundSetting = game->soundSetting;
        }
        return s;
    }
};

// Checks the invariants around every message; the first broken one is kept.
class InvariantChecker final : public MessageObserver {
  public:
    explicit InvariantChecker(ScriptedWindow& host) : host_(host) {}

    std::string failure;
    int messages = 0;
    int flowsJudged = 0;

    void beforeMessage(const WindowMessage& message) override {
        stack_.push_back(Snapshot::take(current()));
        if (isStepping(message))
            ++steppingDepth_;
    }

    void afterMessage(const WindowMessage& message) override {
        ++messages;
        const Snapshot before = std::move(stack_.back());
        stack_.pop_back();
        const bool outermostStepping = isStepping(message) && --steppingDepth_ == 0;
        if (!failure.empty() || !current() || !current()->backBuffer)
            return;
        const Game& game = *current();
        if (startsNewGame(message, before)) {
            steps_ = 0;
            stepsKnown_ = true;
            return;
        }

        const NameField& lastPlayerName = host_.program.lastPlayerName;
        if (std::find(lastPlayerName.begin(), lastPlayerName.end(), '\0') == lastPlayerName.end())
            return fail("lastPlayerName lost its terminator");
        for (std::size_t i = 0; i < game.cells.size(); ++i) {
            const CellCode code = game.cells[i];
            if ((code == CELL_STOP || (code >= CELL_START && code < CELL_START + 4)) &&
                game.locked[i] != 1)
                return fail("valve or obstacle unlocked at cell " + std::to_string(i));
        }
        // Only a new game unlocks a cell or changes a locked one.
        if (before.hasBoard && message.kind != WindowMessage::Kind::Command) {
            for (std::size_t i = 0; i < before.cells.size(); ++i)
                if (before.locked[i] == 1 &&
                    (game.locked[i] != 1 || game.cells[i] != before.cells[i]))
                    return fail("locked cell " + std::to_string(i) + " changed by a " +
                                kindName(message));
        }
        if (outermostStepping && before.hasBoard)
            countSteps(message, before);
        if (before.hasBoard && before.overState == Playing && game.overState != Playing)
            judgeStoppedFlow();
        if (host_.program.paused() && host_.timerPeriod())
            return fail("a timer runs in a pause");
    }

  private:
    static bool isStepping(const WindowMessage& m) {
        return m.kind == WindowMessage::Kind::Timer || m.kind == WindowMessage::Kind::Paint;
    }

    static std::string kindName(const WindowMessage& m) {
        constexpr const char* NAMES[] = {"create",  "paint",   "timer",      "press",
                                         "command", "destroy", "after-loop", "key"};
        return NAMES[static_cast<int>(m.kind)];
    }

    static bool startsNewGame(const WindowMessage& m, const Snapshot& before) {
        if (m.kind == WindowMessage::Kind::Paint)
            return !before.hasBoard;
        if (m.kind != WindowMessage::Kind::Command || !before.hasBoard)
            return false;
        switch (m.id) {
        case IDM_NEW:
            return true;
        case IDM_EASY:
        case IDM_NORMAL:
        case IDM_HARD:
            return m.id != before.difficulty;
        case IDM_SOUND_ON:
        case IDM_SOUND_OFF:
            return m.id != before.soundSetting;
        default:
            return false;
        }
    }

    // Ticks and paints take flow steps (one per tick, all of a finish run), and nothing
    // but steps changes the score in them: each adds the difficulty's points.
    void countSteps(const WindowMessage& message, const Snapshot& before) {
        const Game& game = *current();
        const std::int64_t points = pointsPerStep(game.difficulty);
        const std::int64_t gained = std::int64_t{game.score} - std::int64_t{before.score};
        if (before.score > SCORE_CAP || game.score == SCORE_CAP || points == 0) {
            stepsKnown_ = false; // the cap hides how many steps were taken
            return;
        }
        if (gained < 0 || gained % points != 0)
            return fail("a " + kindName(message) + " changed the score by " +
                        std::to_string(gained));
        if (message.kind == WindowMessage::Kind::Timer && gained > points)
            return fail("one tick took " + std::to_string(gained / points) + " steps");
        steps_ += gained / points;
    }

    void judgeStoppedFlow() {
        const Game& game = *current();
        if (game.score > SCORE_CAP)
            return fail("flow stopped with score " + std::to_string(game.score));
        if (host_.timerPeriod())
            return fail("a timer runs after the flow stopped");
        if (!stepsKnown_)
            return;
        ++flowsJudged;
        const auto pieces = std::count_if(game.cells.begin(), game.cells.end(), isPiece);
        const auto crossings = std::count(game.cells.begin(), game.cells.end(), PIECE_CROSS);
        const std::int64_t bound = 6 + 20 * (pieces + crossings);
        // The valve takes 6 steps and every piece entered 20.
        if (steps_ > bound || steps_ < 6 || (steps_ - 6) % 20 != 0)
            return fail("flow stopped after " + std::to_string(steps_) + " steps; bound " +
                        std::to_string(bound));
    }

    void fail(const std::string& what) {
        if (failure.empty())
            failure = what + " (t=" + std::to_string(host_.now()) + ")";
    }

    Game* current() const { return host_.program.game.get(); }

    ScriptedWindow& host_;
    std::vector<Snapshot> stack_;
    int steppingDepth_ = 0;
    std::int64_t steps_ = 0;
    bool stepsKnown_ = true;
};

// Writes one random game as script lines, choosing each from the state the last one left.
class RandomPlayer {
  public:
    bool builder = false;

    RandomPlayer(std::uint32_t seed, const ScriptedWindow& host) : random_(seed), host_(host) {}

    std::vector<std::string> prelude() {
        std::vector<std::string> lines;
        if (chance(70))
            lines.push_back("client " + std::to_string(between(165, 520)) + " " +
                            std::to_string(between(70, 260)));
        lines.push_back("clock " + std::to_string(random_()));
        for (int id = IDW_TICK; id <= IDW_OVER; ++id)
            if (chance(5))
                lines.push_back("missing-sound " + std::to_string(id));
        return lines;
    }

    std::string next() {
        if (!pending_.empty()) {
            std::string line = pending_.front();
            pending_.erase(pending_.begin());
            return line;
        }
        // A score as high as doubling items could make it, so that the cap comes into
        // play; the script only notes it.
        if (builder && chance(1) && current() && current()->overState == Playing) {
            current()->score =
                static_cast<std::uint32_t>(between(chance(50) ? 32600 : 16000, 32767));
            return "# the test sets the score to " + std::to_string(current()->score);
        }
        // A builder mostly extends the pipe and waits a little: the long flows.
        if (builder && chance(75)) {
            const int pick = between(0, 99);
            if (pick < 60)
                return "click " + helpfulPress();
            if (pick < 70)
                return "click " + itemPress();
            return "wait " + std::to_string(between(100, 3000));
        }
        if (chance(8))
            return "key " + keyName();
        const int roll = between(0, 999);
        if (roll < 180)
            return "click " + boardPress();
        if (roll < 380)
            return "click " + helpfulPress();
        if (roll < 430)
            return "click " + panelPress();
        if (roll < 470)
            return "click " + wildNumber() + " " + wildNumber();
        if (roll < 760)
            return "wait " + std::to_string(waitLength());
        if (roll < 840)
            return "menu " + std::to_string(menuId());
        if (roll < 855 && host_.queuedAnswers() == 0) {
            // The quit question, mostly answered No; unanswered it quits. An OK still
            // queued would reach it first.
            pending_.push_back("menu " + std::to_string(IDM_QUIT));
            return chance(85) ? "answer no" + hold() : next();
        }
        if (roll < 900)
            return "answer ok" + hold();
        if (roll < 960)
            return chance(20) ? "name-cancel" : "name " + name();
        if (roll < 997)
            return "paint";
        return "close";
    }

  private:
    bool chance(int percent) { return between(0, 99) < percent; }
    int between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

    std::string boardPress() {
        if (!current() || current()->columns <= 0 || current()->rows <= 0)
            return at(between(0, 700), between(0, 400));
        // Up to two pixels beyond the board on every side.
        return at(between(BOARD_ORIGIN.x - 2, posBoard(current()->columns, 0).x + 1),
                  between(BOARD_ORIGIN.y - 2, posBoard(0, current()->rows).y + 1));
    }

    // The way a head moving `dir` leaves piece `code` once it has entered it.
    static FlowDir leaving(CellCode code, FlowDir dir) {
        constexpr FlowDir THROUGH[] = {Up, Down, Left, Right}; // by Side
        const int entry = ENTRY_SIDE[dir];
        if (PIECE_OPENINGS[code][entry ^ 1]) // straight on: the side facing the entry
            return dir;
        for (int side = 0; side < 4; ++side)
            if (PIECE_OPENINGS[code][side] && side != entry)
                return THROUGH[side];
        return dir;
    }

    // Extends the pipe the flow is heading along: the next piece goes into the first cell
    // past the laid ones when it fits there, else it is discarded. Long flows, bonus items
    // and capped scores come only from play like this.
    std::string helpfulPress() {
        if (!current() || current()->cells.empty() || current()->overState != Playing)
            return panelPress();
        const Game& g = *current();
        int col = g.flowCol, row = g.flowRow;
        FlowDir dir = g.flowDir;
        const CellCode here = g.cells[static_cast<std::size_t>(g.cellIndex(col, row))];
        // Still open toward the way it came: an elbow that has not turned the head yet.
        if (isPiece(here) && PIECE_OPENINGS[here][ENTRY_SIDE[dir]])
            dir = leaving(here, dir);
        for (int walked = 0; walked <= 2 * g.columns * g.rows; ++walked) {
            col += DIR_STEP[dir].dCol;
            row += DIR_STEP[dir].dRow;
            if (col < 0 || row < 0 || col >= g.columns || row >= g.rows)
                return panelPress();
            const std::size_t i = static_cast<std::size_t>(g.cellIndex(col, row));
            if (acceptsFlow(g.cells[i], dir)) {
                dir = leaving(g.cells[i], dir);
                continue;
            }
            if (g.locked[i] == 1)
                return panelPress();
            if (acceptsFlow(g.queue[0], dir))
                return at(posBoard(col, row).x + between(0, CELL_SIZE - 1),
                          posBoard(col, row).y + between(0, CELL_SIZE - 1));
            return at(between(70, 96), between(77, 103));
        }
        return panelPress();
    }

    // Builds on a bonus item, a doubling one first: scores reach the cap only this way.
    std::string itemPress() {
        if (!current() || current()->cells.empty())
            return panelPress();
        const Game& g = *current();
        std::size_t found = g.cells.size();
        for (std::size_t i = 0; i < g.cells.size(); ++i)
            if (isItem(g.cells[i]) && (found == g.cells.size() || g.cells[i] == ITEM_DOUBLE))
                found = i;
        if (found == g.cells.size())
            return helpfulPress();
        const int col = static_cast<int>(found) % g.columns,
                  row = static_cast<int>(found) / g.columns;
        return at(100 + 20 * col + between(0, 19), 5 + 20 * row + between(0, 19));
    }

    // The finish button, the discard box and their edges.
    std::string panelPress() {
        if (chance(50))
            return at(between(33, 78), between(125, 145));
        return at(between(66, 98), between(75, 105));
    }

    // Negative, huge, and 16-bit-wrapping coordinates.
    std::string wildNumber() {
        switch (between(0, 3)) {
        case 0:
            return std::to_string(-between(1, 40000));
        case 1:
            return std::to_string(between(0, 500) + 65536 * between(-3, 3));
        case 2:
            return std::to_string(static_cast<std::int64_t>(random_()) * 1000003);
        default:
            return std::to_string(between(32000, 70000));
        }
    }

    int waitLength() {
        switch (between(0, 5)) {
        case 0:
            return between(0, 5);
        case 1:
            return between(1, 250);
        case 2:
            return between(200, 2000);
        case 3:
            return between(1000, 12000);
        case 4:
            return between(10000, 40000);
        default:
            return chance(10) ? between(60000, 400000) : 1000;
        }
    }

    int menuId() {
        constexpr int IDS[] = {IDM_NEW,  IDM_HIGHSCORE, IDM_EASY,      IDM_NORMAL,
                               IDM_HARD, IDM_SOUND_ON,  IDM_SOUND_OFF, IDM_ABOUT};
        if (chance(5))
            return between(0, 65535);
        return IDS[between(0, 7)];
    }

    // Arrows most, then the board's actions, the pause least.
    std::string keyName() {
        constexpr const char* KEYS[] = {"Left",      "Right",  "Up",   "Down",  "Left",
                                        "Right",     "Up",     "Down", "Space", "Return",
                                        "BackSpace", "Delete", "F",    "P"};
        return KEYS[between(0, 13)];
    }

    std::string hold() { return chance(50) ? "" : " " + std::to_string(waitLength()); }

    std::string name() {
        constexpr const char* NAMES[] = {
            "",
            "Ann",
            "Christopher",
            "\xc3\x84\xc3\x96\xc3\x9c\xc3\x84\xc3\x96",
            "\xff\xfe#",
            " lead blank",
            "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xa7\xe3\x81\x99"};
        return NAMES[between(0, 6)];
    }

    std::mt19937 random_;
    std::vector<std::string> pending_;
    Game* current() const { return host_.program.game.get(); }

    const ScriptedWindow& host_;
};

class PropertyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvel-property-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scoreDir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(scoreDir_); }
    std::string scoreDir_;
};

std::string asScript(const std::vector<std::string>& lines) {
    std::ostringstream text;
    for (const std::string& line : lines)
        text << line << '\n';
    return text.str();
}

TEST_F(PropertyTest, RandomGamesKeepTheInvariants) {
    int flowsJudged = 0;
    for (int game = 0; game < GAMES; ++game) {
        // Now and then a score file and settings left by the run before, as on a real disk.
        if (game % 4 != 0)
            std::filesystem::remove(scoreDir_ + "/Quorvel.hsc");
        Engine engine(scoreDir_, nullptr);
        RandomPlayer player(static_cast<std::uint32_t>(game), engine.host());
        std::vector<std::string> lines = player.prelude();
        InvariantChecker checker(engine.host());
        engine.host().setObserver(&checker);
        for (const std::string& line : lines)
            ASSERT_TRUE(engine.runLine(line)) << line;
        player.builder = game % 2 == 1;
        const int commands = player.builder ? 120 + game % 100 : 30 + game % 70;
        for (int k = 0; k < commands && !engine.ended() && checker.failure.empty(); ++k) {
            lines.push_back(player.next());
            if (!engine.runLine(lines.back()))
                break;
        }
        flowsJudged += checker.flowsJudged;
        // The only bad lines these scripts make are answers the box that takes them refuses.
        if (engine.error()) {
            ASSERT_NE(engine.error()->reason.find("does not fit"), std::string::npos)
                << engine.error()->reason << "\nscript of game " << game << ":\n"
                << asScript(lines);
        }
        ASSERT_EQ(checker.failure, "") << "script of game " << game << ":\n" << asScript(lines);
        if (std::filesystem::exists(scoreDir_ + "/Quorvel.hsc")) {
            ASSERT_EQ(std::filesystem::file_size(scoreDir_ + "/Quorvel.hsc"), 52u);
        }
    }
    // The games must reach flow stops often enough to mean something.
    EXPECT_GT(flowsJudged, GAMES / 4);
}

} // namespace
} // namespace quorvel::sim
