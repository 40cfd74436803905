// The desktop's journal: games kept in the folder as they are played, each checked to the
// score the window showed, the Statistics dialog's figures and Play This Board, a damaged
// file named and left out, and a game left in play by an ended run found again.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/qt/statistics_dialog.h"
#include "app/qt/tests/qt_test_support.h"
#include "journal/check.h"
#include "journal/share.h"
#include "replay/check.h"
#include "replay/walker.h"

using namespace quorvel;
using namespace quorvel::testing;

namespace {

QDir journalDir() {
    return QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/quorvel/journal"));
}

QStringList kept() {
    return journalDir().entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
}

std::string fileText(const QString& name) {
    QFile file(journalDir().filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A step for the box driver: waits for the Statistics dialog's figures, hands them on, and
// then presses the button named `button` (none: closes it) on the recent game on `board`.
ModalDriver::Step inspectStatistics(journal::Statistics& seen, QString button = {},
                                    std::uint32_t board = 0) {
    return [&seen, button, board](QWidget* box) {
        auto* dialog = dynamic_cast<StatisticsDialog*>(box);
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->statistics(), 20'000);
        seen = *dialog->statistics();
        if (button.isEmpty()) {
            dialog->reject();
            return;
        }
        auto* games = dialog->findChild<QTableWidget*>(QStringLiteral("games"));
        for (int row = 0; row < games->rowCount(); ++row)
            if (games->item(row, 1)->text() == QString::number(board))
                games->selectRow(row);
        dialog->findChild<QPushButton*>(button)->click();
    };
}

} // namespace

class JournalTest : public QObject {
    Q_OBJECT

  private slots:
    void everyGameKeptCheckedAndCounted();
    void damagedFileNamedAndLeftOut();
    void gameLeftInPlayFoundAgain();
    void sharedLinkCarriesTheReplay();
};

void JournalTest::everyGameKeptCheckedAndCounted() {
    ScoreHome home;
    RunningGame game;
    QTRY_VERIFY(game.host.journal().available());
    // The first game, played a little and left for a chosen board, is kept unfinished.
    GameView& view = game.host.window().gameView();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, cellPoint(1, 1));
    game.host.playBoard(2024);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, cellPoint(3, 2));
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, cellPoint(4, 2));
    game.host.journal().flush();
    QCOMPARE(kept().size(), 1);
    // The game in play is in the folder as it goes.
    const QStringList inPlay = journalDir().entryList({QStringLiteral("in-play-*.in-play")});
    QCOMPARE(inPlay.size(), 1);
    QVERIFY(fileText(inPlay[0]).find("click") != std::string::npos);

    // Played to its end: the countdown, the flow, the boxes.
    QTRY_COMPARE_WITH_TIMEOUT(game.current()->overState, ScoresDone, 40'000);
    const std::uint32_t score = game.current()->score;
    game.host.journal().flush();
    QCOMPARE(kept().size(), 2);
    QVERIFY(journalDir().entryList({QStringLiteral("in-play-*.in-play")}).isEmpty());

    journal::Statistics stats;
    game.boxes.then(inspectStatistics(stats, QStringLiteral("game-1"), 2024));
    game.host.window().action(IDM_STATISTICS)->trigger();
    QVERIFY(game.boxes.done());
    QCOMPARE(stats.gamesPlayed, 2u);
    QCOMPARE(stats.gamesFinished, 1u);
    QVERIFY(stats.damaged.empty());
    // Both began in the same second: the list's order between them is any.
    const bool boardFirst = stats.recentGames[0].checked.board == 2024;
    const journal::KeptGame& chosen = stats.recentGames[boardFirst ? 0 : 1];
    QCOMPARE(chosen.checked.board, 2024u);
    QCOMPARE(chosen.checked.score, score);
    QCOMPARE(chosen.entry.kind, journal::BoardKind::Chosen);
    QVERIFY(!stats.recentGames[boardFirst ? 1 : 0].checked.finished);
    QCOMPARE(stats.bestByBoard.at(2024), score);
    // Play This Board on the game chosen in the list.
    QCOMPARE(game.host.program.chosenBoard(), 2024u);
    QCOMPARE(game.current()->overState, Playing);
    QVERIFY(!game.host.program.paused());
    // The finished game's Game Over box, name dialog and table.
    QCOMPARE(game.boxes.unexpected(), 3);

    // Watch plays the kept game's replay in the window.
    game.boxes.then(inspectStatistics(stats, QStringLiteral("game-0"), 2024));
    game.host.window().action(IDM_STATISTICS)->trigger();
    QVERIFY(game.boxes.done());
    QVERIFY(game.host.replaying());
    QCOMPARE(game.host.window().windowTitle(), QStringLiteral("quorvel — board 2024"));
}

void JournalTest::damagedFileNamedAndLeftOut() {
    ScoreHome home;
    RunningGame game;
    QTRY_VERIFY(game.host.journal().available());
    QFile junk(journalDir().filePath(QStringLiteral("junk.txt")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("# quorvel game played 5 random\nclock 5\nstart\nwait soon\n");
    junk.close();
    journal::Statistics stats;
    game.boxes.then([&](QWidget* box) {
        inspectStatistics(stats)(box);
        auto* label = box->findChild<QLabel*>(QStringLiteral("damaged"));
        QVERIFY(label->isVisibleTo(box));
        QVERIFY(label->text().contains(QStringLiteral("junk.txt")));
    });
    game.host.command(IDM_STATISTICS);
    QVERIFY(game.boxes.done());
    QCOMPARE(stats.gamesPlayed, 0u);
    QCOMPARE(stats.damaged.size(), 1u);
    QCOMPARE(stats.damaged[0].refusal.line, 4);
}

void JournalTest::gameLeftInPlayFoundAgain() {
    ScoreHome home;
    std::uint32_t board = 0;
    {
        RunningGame game;
        QTRY_VERIFY(game.host.journal().available());
        game.host.playBoard(77);
        QTest::mouseClick(&game.host.window().gameView(), Qt::LeftButton, Qt::NoModifier,
                          cellPoint(2, 2));
        board = *game.host.program.boardInPlay();
        QVERIFY(!game.host.journal().resumable());
    }
    // The next run finds the game its predecessor had in play, kept unfinished.
    RunningGame again;
    QTRY_VERIFY(again.host.journal().available());
    const std::optional<journal::Entry> left = again.host.journal().resumable();
    QVERIFY(left);
    QCOMPARE(left->kind, journal::BoardKind::Chosen);
    const journal::CheckOutcome checked = journal::checkKeptGame(left->replay);
    QVERIFY(checked.checked);
    QCOMPARE(checked.checked->board, board);
    QVERIFY(!checked.checked->finished);
    QVERIFY(again.host.window().action(IDM_RESUME_GAME)->isEnabled());
    // Kept: the game left in play; never the games nothing was pressed in.
    QCOMPARE(kept().size(), 1);

    // Resumed: the game as its replay leaves it, paused, its board chosen again.
    replay::ScriptRun run;
    replay::forEachLine(left->replay,
                        [&](std::string_view line, int) { return run.runLine(line); });
    const Game& expected = *run.window().program.game;
    again.host.window().action(IDM_RESUME_GAME)->trigger();
    const Game* resumed = again.current();
    QCOMPARE(resumed->cells, expected.cells);
    QCOMPARE(resumed->queue, expected.queue);
    QCOMPARE(resumed->countdown, expected.countdown);
    QCOMPARE(resumed->boardNumber, board);
    QVERIFY(again.host.paused());
    QVERIFY(!again.host.window().action(IDM_RESUME_GAME)->isEnabled());
    QCOMPARE(again.host.window().windowTitle(), QStringLiteral("quorvel — board 77"));
    // Its unfinished copy goes: the game is in play again.
    again.host.journal().flush();
    QVERIFY(kept().isEmpty());
    // P goes on from there; the game's record holds the first run's inputs and the new ones.
    QTest::keyClick(&again.host.window().gameView(), Qt::Key_P);
    QVERIFY(!again.host.paused());
    // Shown as it is: the window has its picture.
    QTRY_COMPARE(screenImage(again.host.window().gameView()),
                 canvasImage(*again.current()->backBuffer));
    QTest::mouseClick(&again.host.window().gameView(), Qt::LeftButton, Qt::NoModifier,
                      cellPoint(5, 5));
    const std::optional<journal::Entry> goingOn = again.host.journal().lastGame(again.host.pump());
    QVERIFY(goingOn);
    QCOMPARE(goingOn->played, left->played);
    const journal::CheckOutcome both = journal::checkKeptGame(goingOn->replay);
    QVERIFY(both.checked);
    QCOMPARE(both.checked->board, board);
    QVERIFY(goingOn->replay.find("click") != goingOn->replay.rfind("click"));
}

void JournalTest::sharedLinkCarriesTheReplay() {
    ScoreHome home;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QSettings(QStringLiteral("quorvel"), QStringLiteral("quorvel"))
        .setValue(QStringLiteral("sharePage"), QStringLiteral("https://example.org/quorvel/"));
    RunningGame game(Language::English);
    QTRY_VERIFY(game.host.journal().available());
    game.host.playBoard(86400 * 3);
    QTest::mouseClick(&game.host.window().gameView(), Qt::LeftButton, Qt::NoModifier,
                      cellPoint(2, 2));
    QString told;
    game.boxes.then([&](QWidget* box) {
        told = qobject_cast<QMessageBox*>(box)->text();
        qobject_cast<QMessageBox*>(box)->accept();
    });
    game.host.window().action(IDM_SHARE_GAME)->trigger();
    QVERIFY(game.boxes.done());
    const QStringList copied = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(copied.size(), 2);
    QCOMPARE(copied[0], QStringLiteral("quorvel board 259200: 0 points, Normal"));
    QVERIFY(told.endsWith(copied[0]));
    // The link's fragment unpacks to the game's replay, which checks.
    const QString prefix = QStringLiteral("https://example.org/quorvel/#replay=");
    QVERIFY(copied[1].startsWith(prefix));
    const std::optional<std::string> packed =
        journal::fromBase64Url(copied[1].mid(prefix.size()).toStdString());
    QVERIFY(packed);
    // qUncompress wants the unpacked size first; any bound above it will do.
    const QByteArray sized = QByteArray::fromHex("00100000") + QByteArray::fromStdString(*packed);
    const std::string replay = qUncompress(sized).toStdString();
    // The game's replay up to its last input; only the time since then has grown.
    const std::string now = game.host.journal().lastGame(game.host.pump())->replay;
    const std::size_t lastInput = replay.rfind("click");
    QVERIFY(lastInput != std::string::npos);
    QCOMPARE(replay.substr(0, lastInput), now.substr(0, lastInput));
    const journal::CheckOutcome checked = journal::checkKeptGame(replay);
    QVERIFY(checked.checked);
    QCOMPARE(checked.checked->board, 86400u * 3);
}

int main(int argc, char* argv[]) {
    prepareEnvironment();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    JournalTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_journal_test.moc"
