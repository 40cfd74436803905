// Boards and replays in the desktop window: the File menu's dialogs, --board and the title, a
// game saved and checked by quorvel-sim, played back in the window, a damaged one refused.
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "app/qt/command_line.h"
#include "app/qt/tests/qt_test_support.h"
#include "replay/screen.h"
#include "replay/script.h"

using namespace quorvel;
using namespace quorvel::testing;

namespace {

std::string screenHash(const Canvas& canvas) {
    return replay::hashText(replay::ScreenHasher().hash(canvas));
}

// The `screen` of the last `state` line quorvel-sim prints for the script in `path`.
std::string simulatedScreen(const QString& path) {
    QProcess sim;
    sim.start(QStringLiteral(QUORVEL_SIM), {path});
    // A failure comes back as words instead of a hash, so the caller's comparison fails and shows
    // the reason.
    if (!sim.waitForFinished(60'000) || sim.exitCode() != 0)
        return "quorvel-sim failed: " + sim.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(sim.readAllStandardOutput()).split('\n');
    const QRegularExpression screen(QStringLiteral("\"screen\":\"([0-9a-f]+)\""));
    // Read from the end, so the first match is the state the script finished in.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (line->contains(QLatin1String("\"ev\":\"state\"")))
            return screen.match(*line).captured(1).toStdString();
    return "no state line";
}

// A step for the box driver: types `text` into the input dialog and accepts it.
ModalDriver::Step typeInto(QString text) {
    // `text` is captured by value: the step runs later, when the dialog is up and the caller's
    // string may be gone.
    return [text](QWidget* box) {
        auto* dialog = qobject_cast<QInputDialog*>(box);
        QVERIFY(dialog);
        dialog->setTextValue(text);
        dialog->accept();
    };
}

} // namespace

class ReplayTest : public QObject {
    Q_OBJECT

  private slots:
    void playBoardRefusesAnythingButABoardNumber();
    void theFileMenusDialogsPauseTheGame();
    void boardOnTheCommandLineNamesTheWindow();
    void gamePlayedSavedCheckedAndPlayedBack();
    void damagedReplayRefusedWithItsLine();
    void aReplayStopsAtOnceByEscapeTheMenuAndTheGamesCommands();
    void aReplayGoesFasterSkipsAStillWaitAndWaitsWhileMinimised();
};

namespace {

// A replay whose game ends and then waits as long as a wait can: only a stop ends it.
constexpr const char* ENDLESS = "clock 4242\nstart\nanswer ok 30000\nwait 2147483647\n";

// A box of the replay's on the screen, by its caption.
QMessageBox* shownBox(const QString& caption) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            if (box->isVisible() && box->windowTitle() == caption)
                return box;
    return nullptr;
}

QString writeScript(QTemporaryDir& dir, const QString& name, const std::string& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

} // namespace

void ReplayTest::aReplayStopsAtOnceByEscapeTheMenuAndTheGamesCommands() {
    ScoreHome home;
    RunningGame game;
    QTemporaryDir dir;
    const QString path = writeScript(dir, QStringLiteral("endless.quorvel-replay"), ENDLESS);
    MainWindow& window = game.host.window();
    GameView& view = window.gameView();
    QVERIFY(!window.action(IDM_STOP_REPLAY)->isEnabled());
    // The menu's keys reach an active window only.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Escape in the window, in the replay's countdown, and in its held Game Over box (played
    // at 4x, to come sooner): the box's loop runs under the test's, so a timer looks for it.
    for (const bool underBox : {false, true}) {
        QVERIFY(game.host.openReplay(path));
        QVERIFY(window.action(IDM_STOP_REPLAY)->isEnabled());
        if (!underBox) {
            QTRY_VERIFY_WITH_TIMEOUT(game.host.replayGameTime() >= 2000, 30'000);
            QTest::keyClick(&view, Qt::Key_Escape);
        } else {
            window.action(IDM_REPLAY_SPEED_4)->trigger();
            QString shownText;
            std::optional<Qt::TextFormat> shownFormat;
            std::int64_t shownAt = 0;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (QMessageBox* box =
                        shownFormat ? nullptr : shownBox(QStringLiteral("Game Over"))) {
                    shownFormat = box->textFormat();
                    shownText = box->text();
                    shownAt = game.host.replayGameTime();
                    QTest::keyClick(box, Qt::Key_Escape);
                }
            });
            watch.start(50);
            QTRY_VERIFY_WITH_TIMEOUT(shownFormat.has_value(), 30'000);
            // The replay's box, shown as the game shows its own: plain text.
            QCOMPARE(*shownFormat, Qt::PlainText);
            QVERIFY(shownText.startsWith(QStringLiteral("Game Over.")));
            QCOMPARE(shownAt, 12'700);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(!game.host.replaying(), underBox ? "under the box" : "", 2000);
        QVERIFY(!shownBox(QStringLiteral("Game Over")));
        QVERIFY(!window.action(IDM_STOP_REPLAY)->isEnabled());
        // The player's game goes on as after a pause.
        QVERIFY(!game.host.program.paused());
        const std::int32_t countdown = game.current()->countdown;
        QTRY_VERIFY_WITH_TIMEOUT(game.current()->countdown < countdown, 3000);
        QTRY_COMPARE(screenImage(view), canvasImage(*game.current()->backBuffer));
    }

    // File > Stop Replay.
    QVERIFY(game.host.openReplay(path));
    window.action(IDM_STOP_REPLAY)->trigger();
    QVERIFY(!game.host.replaying());

    // New Game stops it and starts the player's new game; Quit stops it and quits.
    QVERIFY(game.host.openReplay(path));
    const std::uint32_t games = game.current()->gamesStarted;
    window.action(IDM_NEW)->trigger();
    QVERIFY(!game.host.replaying());
    QCOMPARE(game.current()->gamesStarted, games + 1);
    QVERIFY(game.host.openReplay(path));
    game.boxes.then([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    window.action(IDM_QUIT)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(game.quitCode.has_value(), 5000);
    QVERIFY(!game.host.replaying());
    QCOMPARE(game.boxes.unexpected(), 0);
}

void ReplayTest::aReplayGoesFasterSkipsAStillWaitAndWaitsWhileMinimised() {
    ScoreHome home;
    RunningGame game;
    QTemporaryDir dir;
    MainWindow& window = game.host.window();

    // At 4x the replay's game time runs ahead of real time by far more than any lag.
    const QString endless = writeScript(dir, QStringLiteral("endless.txt"), ENDLESS);
    QVERIFY(game.host.openReplay(endless));
    window.action(IDM_REPLAY_SPEED_4)->trigger();
    QVERIFY(window.action(IDM_REPLAY_SPEED_4)->isChecked());
    QElapsedTimer real;
    real.start();
    const std::int64_t from = game.host.replayGameTime();
    QTest::qWait(1000);
    QVERIFY2(game.host.replayGameTime() - from > 2 * real.elapsed(),
             std::to_string(game.host.replayGameTime() - from).c_str());

    // Minimised, it stands still; shown again, it goes on.
    game.host.windowHidden(true);
    // A tick the replay had come to as it was minimised may still be delivered.
    QTest::qWait(100);
    const std::int64_t still = game.host.replayGameTime();
    QTest::qWait(400);
    QCOMPARE(game.host.replayGameTime(), still);
    QVERIFY(game.host.program.paused());
    game.host.windowHidden(false);
    QTRY_VERIFY_WITH_TIMEOUT(game.host.replayGameTime() > still, 2000);
    game.host.stopReplay();

    // A paused game's ten-minute wait holds nothing that moves: it is skipped.
    const QString paused = writeScript(dir, QStringLiteral("paused.txt"),
                                       "clock 7\nstart\nwait 300\nkey P\nwait 600000\ndump\n");
    QVERIFY(game.host.openReplay(paused));
    QTRY_VERIFY_WITH_TIMEOUT(game.host.replayGameTime() >= 300, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(window.action(IDM_REPLAY_SKIP)->isEnabled(), 5000);
    window.action(IDM_REPLAY_SKIP)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!game.host.replaying(), 5000);

    // To the end at once: the endless replay's last picture, and the player's game back.
    std::string last;
    game.host.replayEnded = [&](const Program& replay) {
        last = screenHash(*replay.game->backBuffer);
    };
    QVERIFY(game.host.openReplay(paused));
    window.action(IDM_REPLAY_TO_END)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!game.host.replaying(), 5000);
    QVERIFY(!last.empty());
    QCOMPARE(screenImage(window.gameView()), canvasImage(*game.current()->backBuffer));
    QCOMPARE(game.boxes.unexpected(), 0);
}

void ReplayTest::playBoardRefusesAnythingButABoardNumber() {
    ScoreHome home;
    RunningGame game;
    QString refusal;
    // One trigger() below meets all nine steps: each of the four wrong entries takes an input
    // dialog and a refusal box, after which the dialog returns. 4294967296 is 2^32, one more than
    // 32 bits hold.
    for (const char* wrong : {"4294967296", "-1", "12a", ""}) {
        game.boxes.then(typeInto(QString::fromLatin1(wrong)));
        game.boxes.then([&](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            QVERIFY(message);
            refusal = message->text();
            message->accept();
        });
    }
    // The largest board number, 2^32 - 1, with spaces around it that must be ignored.
    game.boxes.then(typeInto(QStringLiteral(" 4294967295 ")));
    game.host.window().action(IDM_PLAY_BOARD)->trigger();
    QVERIFY(game.boxes.done());
    QCOMPARE(game.boxes.unexpected(), 0);
    QCOMPARE(refusal, QString::fromUtf8(text(TextId::BoardRefused, Language::Japanese)));
    QCOMPARE(game.host.program.chosenBoard(), 4294967295u);
    QCOMPARE(game.host.window().windowTitle(), QStringLiteral("quorvel — board 4294967295"));

    // Cancelled, the dialog starts nothing; a new game is no chosen board.
    game.boxes.then([](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); });
    game.host.window().action(IDM_PLAY_BOARD)->trigger();
    QCOMPARE(game.host.program.chosenBoard(), 4294967295u);
    game.host.window().action(IDM_NEW)->trigger();
    QCOMPARE(game.host.window().windowTitle(), QStringLiteral("quorvel"));
    game.host.window().action(IDM_TODAYS_BOARD)->trigger();
    // Integer division drops the time of day: 259205 / 86400 is 3, and 3 * 86400 gives 259200, the
    // start of that day.
    const std::uint32_t today = game.host.calendarSeconds() / 86400 * 86400;
    QCOMPARE(game.host.program.chosenBoard(), today);
    QCOMPARE(game.host.window().windowTitle(), QStringLiteral("quorvel — board %1").arg(today));
}

void ReplayTest::theFileMenusDialogsPauseTheGame() {
    ScoreHome home;
    RunningGame game;
    QtHost& host = game.host;
    // Something to save, so Save Replay opens its file dialog.
    QTRY_VERIFY_WITH_TIMEOUT(game.current()->countdown < COUNTDOWN_START, 2000);
    for (const int command : {IDM_PLAY_BOARD, IDM_SAVE_REPLAY, IDM_OPEN_REPLAY}) {
        for (const bool pausedBefore : {false, true}) {
            if (pausedBefore)
                host.key(Key::P);
            bool pausedUnder = false;
            std::int32_t countdownUnder = 0;
            game.boxes.then([&](QWidget* box) {
                pausedUnder = host.paused();
                countdownUnder = game.current()->countdown;
                // Long enough for a second of the countdown to have passed, were it running.
                QTest::qWait(1200);
                QCOMPARE(game.current()->countdown, countdownUnder);
                qobject_cast<QDialog*>(box)->reject();
            });
            host.window().action(command)->trigger();
            QTRY_VERIFY(game.boxes.done() && !QApplication::activeModalWidget());
            QCOMPARE(game.boxes.unexpected(), 0);
            QVERIFY2(pausedUnder, qPrintable(QString::number(command)));
            // Afterwards as before: a pause by P outlasts the dialog.
            QCOMPARE(host.paused(), pausedBefore);
            if (pausedBefore)
                host.key(Key::P);
            const std::int32_t countdown = game.current()->countdown;
            QTRY_VERIFY_WITH_TIMEOUT(game.current()->countdown < countdown, 2000);
        }
    }
}

void ReplayTest::boardOnTheCommandLineNamesTheWindow() {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::uint32_t> board;
        bool error;
    };
    const Case cases[] = {
        {{"quorvel", "--board=7"}, 7, false},
        {{"quorvel", "--board", "4294967295"}, 4294967295u, false},
        {{"quorvel", "--board=0", "--lang=en"}, 0, false},
        {{"quorvel", "--board=4294967296"}, std::nullopt, true},
        {{"quorvel", "--board=+5"}, std::nullopt, true},
        {{"quorvel", "--board"}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        QCOMPARE(line.board, c.board);
        QCOMPARE(!line.error.empty(), c.error);
    }
    // One file, a replay; after -- a name may begin with a dash.
    const std::pair<std::vector<std::string>, std::optional<std::string>> files[] = {
        {{"quorvel", "game.quorvel-replay"}, "game.quorvel-replay"},
        {{"quorvel", "--lang=en", "old.txt", "--board=3"}, "old.txt"},
        {{"quorvel", "--", "-odd.txt"}, "-odd.txt"},
    };
    for (const auto& [arguments, replay] : files) {
        const CommandLine line = parseCommandLine(arguments);
        QCOMPARE(line.replay, replay);
        QVERIFY(line.error.empty());
    }
    QVERIFY(!parseCommandLine({"quorvel", "a.txt", "b.txt"}).error.empty());
    QVERIFY(!parseBeforeQt({"quorvel", "-platform", "offscreen"}).replay);

    ScoreHome home;
    std::optional<int> quit;
    QtHost host([&](int code) { quit = code; }, Language::Japanese);
    host.create();
    host.program.startOnBoard(123456789);
    host.show();
    QCOMPARE(host.program.boardInPlay(), 123456789u);
    QCOMPARE(host.window().windowTitle(), QStringLiteral("quorvel — board 123456789"));
    host.window().close();
}

void ReplayTest::gamePlayedSavedCheckedAndPlayedBack() {
    ScoreHome home;
    RunningGame game;
    QTemporaryDir dir;
    GameView& view = game.host.window().gameView();
    game.host.playBoard(2024);
    // Pieces laid by mouse and by keys, one thrown away, the countdown running meanwhile.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, cellPoint(3, 2));
    // Real time passes between the inputs, so the script has to reproduce the timing as well as
    // the presses. The 1200 ms wait below is longer than the countdown's second.
    QTest::qWait(150);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, cellPoint(4, 2));
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Space);
    QTest::qWait(1200);
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, cellPoint(5, 3));
    QTest::qWait(300);
    const QByteArray scores = home.scoreFile();

    const QString path = dir.filePath(QStringLiteral("quorvel-board-2024.txt"));
    // The screen as the script's end finds it: saved in the same handler.
    QVERIFY(game.host.saveReplay(path));
    // Hashed before the simulator is started and without returning to the event loop, so no timer
    // tick can move the game past the point that was saved.
    const std::string shown = screenHash(*game.current()->backBuffer);
    QCOMPARE(simulatedScreen(path), shown);

    // Played back in the window to the same screen, the player's presses meanwhile ignored.
    std::string replayed;
    std::optional<std::uint32_t> replayedBoard;
    bool viewShowedIt = false;
    // endReplay() calls this just before it destroys the replay, so the hash and the view's
    // picture have to be taken inside; `replay` must not be kept.
    game.host.replayEnded = [&](const Program& replay) {
        replayed = screenHash(*replay.game->backBuffer);
        replayedBoard = replay.boardInPlay();
        viewShowedIt = screenImage(view) == canvasImage(*replay.game->backBuffer);
    };
    // A copy, to show later that neither the playback nor the presses during it changed the
    // player's own game.
    const auto cells = game.current()->cells;
    // Returns after the first advance; the remaining steps run from a timer, so the replay is
    // still going on the next line.
    QVERIFY(game.host.openReplay(path));
    QVERIFY(game.host.replaying());
    QVERIFY(game.host.program.paused());
    // The replay's picture, with no pause panel over it.
    QVERIFY(!game.host.paused());
    QCOMPARE(game.host.window().windowTitle(), QStringLiteral("quorvel — board 2024"));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, cellPoint(8, 5));
    QTest::keyClick(&view, Qt::Key_Space);
    // Runs the event loop that the replay's timer needs. The recorded waits add up to 150 + 1200 +
    // 300 = 1650 ms, so 20 s is only an upper bound.
    QTRY_VERIFY_WITH_TIMEOUT(!game.host.replaying(), 20'000);
    QCOMPARE(replayed, shown);
    QCOMPARE(replayedBoard, 2024u);
    QVERIFY(viewShowedIt);
    QCOMPARE(game.current()->cells, cells);
    QVERIFY(!game.host.program.paused());
    QCOMPARE(home.scoreFile(), scores);
    // The player's picture returns through a posted repaint, so it may take a few turns of the
    // event loop.
    QTRY_COMPARE(screenImage(view), canvasImage(*game.current()->backBuffer));

    // Saved again over the first, the file is whole.
    QVERIFY(game.host.saveReplay(path));
    // The player's game has been paused and resumed around the playback by now, and its script
    // must still lead to the screen shown.
    QCOMPARE(simulatedScreen(path), screenHash(*game.current()->backBuffer));
    QCOMPARE(game.boxes.unexpected(), 0);
}

void ReplayTest::damagedReplayRefusedWithItsLine() {
    ScoreHome home;
    RunningGame game;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("clock 5\nstart\nwait 300\nclick 120\ndump\n");
    file.close();
    QString told;
    game.boxes.then([&](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        QVERIFY(message);
        told = message->text();
        message->accept();
    });
    QVERIFY(!game.host.openReplay(path));
    QVERIFY(!game.host.replaying());
    QVERIFY(
        told.startsWith(QString::fromUtf8(text(TextId::ReplayRefused, Language::Japanese)).arg(4)));
    // A file that cannot be read, nor written, is told too.
    game.boxes.then([](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); });
    QVERIFY(!game.host.openReplay(dir.filePath(QStringLiteral("none.txt"))));
    game.boxes.then([](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); });
    QVERIFY(!game.host.saveReplay(dir.filePath(QStringLiteral("none/replay.txt"))));
    QVERIFY(game.boxes.done());
    QVERIFY(!game.host.paused());

    // Only a regular file of a replay's size is read: a FIFO with no writer, a device and a
    // folder are refused at once, and a file past the bound before a byte of it is read.
    const QString fifo = dir.filePath(QStringLiteral("fifo.txt"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const QString large = dir.filePath(QStringLiteral("large.txt"));
    QFile sparse(large);
    QVERIFY(sparse.open(QIODevice::WriteOnly));
    QVERIFY(sparse.resize(static_cast<qint64>(replay::MAX_REPLAY_BYTES) + 1));
    sparse.close();
    const std::pair<QString, TextId> refused[] = {
        {fifo, TextId::ReplayNotAFile},
        {QStringLiteral("/dev/zero"), TextId::ReplayNotAFile},
        {dir.path(), TextId::ReplayNotAFile},
        {large, TextId::ReplayTooLarge},
    };
    for (const auto& [name, lead] : refused) {
        game.boxes.then([&](QWidget* box) {
            told = qobject_cast<QMessageBox*>(box)->text();
            qobject_cast<QDialog*>(box)->accept();
        });
        QVERIFY(!game.host.openReplay(name));
        QVERIFY(game.boxes.done());
        const QString expected = QString::fromUtf8(text(lead, Language::Japanese));
        QVERIFY2(told.startsWith(expected.left(expected.indexOf(QLatin1Char('{')))),
                 qPrintable(told));
        QVERIFY2(told.contains(name), qPrintable(told));
    }
    QVERIFY(told.contains(QStringLiteral("33 MB")));
}

int main(int argc, char* argv[]) {
    // Comes before the QApplication, which reads its environment while it is constructed.
    prepareEnvironment();
    QApplication app(argc, argv);
    // Closing one test's window must not ask the application to quit while later tests still need
    // its event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    ReplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_replay_test.moc"
