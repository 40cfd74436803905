// The desktop window driven as a player drives it: menu, mouse, boxes, name dialog, quit.
#include <QAccessible>
#include <QActionGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <csignal>
#include <dlfcn.h>

#include "app/qt/command_line.h"
#include "app/qt/look_settings.h"
#include "app/qt/menu_table.h"
#include "app/qt/name_dialog.h"
#include "app/qt/quit_signals.h"
#include "app/qt/tests/qt_test_support.h"
#include "scores/score_file.h"
#include "texts/texts.h"
#include "view/contrast.h"

using namespace quorvel;
using namespace quorvel::testing;

namespace {

// Drives a whole program through its window and checks what comes out: pixels, boxes, menus, the
// score file and the words for a screen reader. Most tests make a ScoreHome and then a
// RunningGame, queue their ModalDriver steps before they trigger the command that opens a box, and
// then wait until the steps are used up and no modal widget is left. What a step sees is copied
// into a BoxSeen or a local variable, because the comparisons come after the box has closed.
struct BoxSeen {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool yesIsDefault = false;
    QString yes, no;
};

// Reads a box while it is open. A widget that is no QMessageBox gives an empty BoxSeen, so the
// wrong kind of box shows up as a failed comparison in the test and not as a crash in the step.
BoxSeen seeBox(QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (!box)
        return {};
    // A button the box does not have gives an empty text: a box with OK alone leaves both yes and
    // no empty.
    const auto label = [box](QMessageBox::StandardButton which) {
        return box->button(which) ? box->button(which)->text() : QString();
    };
    // The default button is tested for null first. In a box with neither a default nor a Yes
    // button both pointers are null, and comparing them alone would report Yes as the default.
    return {box->windowTitle(),
            box->text(),
            box->icon(),
            box->standardButtons(),
            box->defaultButton() && box->defaultButton() == box->button(QMessageBox::Yes),
            label(QMessageBox::Yes),
            label(QMessageBox::No)};
}

// Reads four bytes, lowest first, by starting at the highest: 01 02 00 00 becomes 0, 0, 2 and then
// 2 * 256 + 1 = 513. The cast to an unsigned byte keeps a byte of 0x80 or more from spreading its
// sign over the bits already read. The array must reach at least to offset + 3.
std::int32_t word32(const QByteArray& bytes, int offset) {
    std::int32_t value = 0;
    for (int k = 3; k >= 0; --k)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + k]);
    return value;
}

// The point is in view coordinates. These equal game-area coordinates only while the picture
// stands unscaled and without margins, as in a window of the starting size; the test of the larger
// view converts its points first.
void click(GameView& view, QPoint at) {
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
}

// Follows the focus chain past widgets that Tab does not reach. The chain is a ring, so the walk
// ends at the widget itself if there is no other tab stop. The policy is tested by its bit because
// StrongFocus contains TabFocus among others.
QWidget* nextTabStop(QWidget* widget) {
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

// Grabs the view and compares it pixel for pixel with the game's back buffer. It answers false,
// and does not fail, while there is no Game or no buffer, which lets QTRY_VERIFY ask again. It can
// hold only in the ordinary colours and at factor 1.
bool showsBackBuffer(RunningGame& game, GameView& view) {
    const Game* now = game.current();
    return now && now->backBuffer && screenImage(view) == canvasImage(*now->backBuffer);
}

} // namespace

// Qt Test runs the private slots one after another on a single object. The class has no fields, so
// tests share nothing through it; what does carry over is the process environment, which a
// ScoreHome points at its own fresh directory.
class WindowTest : public QObject {
    Q_OBJECT

  private slots:
    void menuTextsAccessKeysAndCheckMarks();
    void gamePlayedWithTheMouseToItsHighScore();
    void doubleClickIsTwoPresses();
    void doubledScreenShowsWholePixels();
    void gameGoesOnUnderAnOpenBox();
    void nameDialogLayoutAndKeys();
    void quitAnsweredNoThenYes();
    void closingTheWindowSavesTheSettings();
    void unwritableScoreDirectoryLosesNothingElse();
    void englishMenusKeepTheAccessLettersAndShortcuts();
    void optionGroupsShowRadioMarks();
    void shortcutsReachTheirCommands();
    void nameFieldStopsAtNineBytes();
    void aNameBeingTypedWhenTheProgramIsToldToCloseIsKept();
    void highScoreBoxFitsItsCaptionAndLinesUpItsColumns();
    void howToPlayShowsEveryItem();
    void commandLineChoosesTheLanguage();
    void pauseStopsTheClockAndHidesTheBoard();
    void aQuitSignalEndsTheWaitsThatHoldTheLoop();
    void largerViewShowsWholeFactorsCentredWithTheSameClicks();
    void gamePlayedByKeys();
    void highContrastIsTheViewsOwnAndKept();
    void aScreenReaderHearsTheGame();
    void aGamepadPlaysAsTheKeysDo();
};

void WindowTest::menuTextsAccessKeysAndCheckMarks() {
    ScoreHome home;
    RunningGame game;
    MainWindow& window = game.host.window();
    QCOMPARE(window.windowTitle(), QStringLiteral("quorvel"));
    // The view starts at exactly the size of the game's picture, factor 1 with no margins, which
    // is why the tests can use game-area points as view points.
    QCOMPARE(window.gameView().size(), QSize(484, 196));
    // Resizable and maximisable, never smaller than the game.
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(window.gameView().minimumSize(), QSize(484, 196));
    QVERIFY(window.maximumSize().width() > 4000);
    QVERIFY(window.windowIcon().availableSizes().contains(QSize(32, 32)));
    QVERIFY(window.windowIcon().availableSizes().contains(QSize(16, 16)));

    // One list per menu: its title first, then its items from top to bottom, with an empty string
    // for a separator. Order and separators are compared along with the words.
    const QStringList expected[] = {
        {"ﾌｧｲﾙ(&F)",
         "新しいｹﾞｰﾑ(&N)",
         "ﾊｲｽｺｱ(&S)",
         "",
         "ﾎﾞｰﾄﾞ番号で遊ぶ(&B)...",
         "今日のﾎﾞｰﾄﾞ(&T)",
         "ﾘﾌﾟﾚｲを保存(&R)...",
         "ﾘﾌﾟﾚｲを開く(&P)...",
         "成績(&I)...",
         "最後のｹﾞｰﾑを共有(&L)",
         "前回のｹﾞｰﾑを再開(&U)",
         "",
         "ﾘﾌﾟﾚｲを止める(&O)",
         "ﾘﾌﾟﾚｲを最後まで(&E)",
         "待ち時間を飛ばす(&K)",
         "等倍で再生(&1)",
         "2倍で再生(&2)",
         "4倍で再生(&4)",
         "",
         "終了(&Q)"},
        {"ｵﾌﾟｼｮﾝ(&O)", "簡単ﾓｰﾄﾞ(&E)", "通常ﾓｰﾄﾞ(&N)", "ﾊｰﾄﾞﾓｰﾄﾞ(&H)", "", "ｻｳﾝﾄﾞｵﾝ(&O)",
         "ｻｳﾝﾄﾞｵﾌ(&F)", "", "ﾊｲｺﾝﾄﾗｽﾄ(&C)"},
        {"ﾍﾙﾌﾟ(&H)", "遊び方(&H)", "ﾊﾞｰｼﾞｮﾝ(&A)"},
    };
    const QList<QAction*> menus = window.menuBar().actions();
    QCOMPARE(menus.size(), 3);
    for (int m = 0; m < 3; ++m) {
        // A separator is entered as a null QString, which Qt counts as equal to the empty strings
        // in the table.
        QStringList texts{menus[m]->text()};
        for (QAction* item : menus[m]->menu()->actions())
            texts << (item->isSeparator() ? QString() : item->text());
        QCOMPARE(texts, expected[m]);
    }

    const auto checked = [&](int id) { return window.action(id)->isChecked(); };
    // Walks every id from IDM_NEW to IDM_ABOUT, so each of them must have an action. Exactly the
    // two named items may be marked: a mark left behind on the former choice fails just as a
    // missing one does.
    const auto expectChecks = [&](int difficulty, int sound) {
        for (int id = IDM_NEW; id <= IDM_ABOUT; ++id)
            QCOMPARE(checked(id), id == difficulty || id == sound);
    };
    expectChecks(IDM_NORMAL, IDM_SOUND_ON);

    // Alt+O opens the Options menu, H takes Hard mode.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_H);
    // The new difficulty is waited for before the marks are looked at, so that expectChecks sees
    // the state after the command.
    QTRY_COMPARE(game.current()->difficulty, IDM_HARD);
    expectChecks(IDM_HARD, IDM_SOUND_ON);

    // Choosing the checked item again keeps its mark and the game in progress.
    game.current()->cells[0] = PIECE_CROSS;
    // The cross put into cell 0 is a marker. A new game would lay out a fresh board and wipe it,
    // so finding it after the wait shows that the command began nothing.
    window.action(IDM_HARD)->trigger();
    QTest::qWait(50);
    expectChecks(IDM_HARD, IDM_SOUND_ON);
    QCOMPARE(game.current()->cells[0], PIECE_CROSS);

    window.action(IDM_SOUND_OFF)->trigger();
    QTest::qWait(50);
    expectChecks(IDM_HARD, IDM_SOUND_OFF);
    // The same marker works the other way here: it is gone, so turning the sound off did start a
    // new game.
    QCOMPARE(game.current()->cells[0], CELL_EMPTY);

    // Alt+F and Alt+H open their menus too.
    for (Qt::Key key : {Qt::Key_F, Qt::Key_H}) {
        // The offscreen platform leaves the closed popup active; a desktop gives it back.
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, key, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        // Menu 0 is the file menu and menu 2 the help menu, so the popup must be the very menu
        // object and not just some open one.
        QCOMPARE(QApplication::activePopupWidget(), menus[key == Qt::Key_F ? 0 : 2]->menu());
        QApplication::activePopupWidget()->close();
        // The popup has to be gone before the next round, or the next Alt key would go to a window
        // that still has a menu open.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
}

void WindowTest::gamePlayedWithTheMouseToItsHighScore() {
    ScoreHome home;
    RunningGame game;
    GameView& view = game.host.window().gameView();
    QTRY_VERIFY(showsBackBuffer(game, view));

    // Lay three pieces on free cells away from the valve.
    int laid = 0;
    for (int i = 0; laid < 3 && i < game.current()->columns * game.current()->rows; ++i) {
        // Cells are numbered row by row. If a row had 10 cells, i = 23 would be column 3, row 2,
        // the first row that the check below lets through.
        const int col = i % game.current()->columns, row = i / game.current()->columns;
        if (game.current()->cells[i] != CELL_EMPTY || row < 2)
            continue;
        // Read before the click, because laying a piece moves the queue on and queue[0] is then
        // the piece after it.
        const std::int32_t next = game.current()->queue[0];
        click(view, cellPoint(col, row));
        // Compared without waiting: the click is handled before QTest::mouseClick returns. The
        // picture on the screen comes with a later paint, so that is waited for.
        QCOMPARE(game.current()->cells[i], next);
        QTRY_VERIFY(showsBackBuffer(game, view));
        ++laid;
    }

    // Skip most of the countdown; the next tick starts the flow and arms Finish.
    game.current()->countdown = 0;
    QTRY_VERIFY_WITH_TIMEOUT(game.current()->finishArmed == 1, 3000);
    QTRY_VERIFY(showsBackBuffer(game, view));

    // Three boxes are expected, in this order: game over, the name dialog, the table. They are
    // queued before Finish is pressed, since a box that finds the queue empty is closed by the
    // driver and counted as unexpected.
    ModalDriver& driver = game.boxes;
    BoxSeen gameOver, table;
    QImage atGameOver;
    driver.then([&](QWidget* box) {
        gameOver = seeBox(box);
        // Grabbed while the box is still open, to be compared with the back buffer once everything
        // is over.
        atGameOver = screenImage(view);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QString dialogCaption;
    driver.then([&](QWidget* box) {
        // The step works on the dialog through its own type. If another box came second, the cast
        // gives null and the check ends the step there.
        auto* dialog = dynamic_cast<NameDialog*>(box);
        QVERIFY(dialog);
        dialogCaption = dialog->windowTitle();
        QCOMPARE(dialog->edit().text(), QString());
        // The field takes the focus once the dialog is active, which a busy machine delays.
        QTRY_VERIFY(dialog->edit().hasFocus());
        // Twelve letters go in, but the field holds nine bytes, so the name that reaches the table
        // and the file is ABCDEFGHI.
        QTest::keyClicks(&dialog->edit(), QStringLiteral("ABCDEFGHIJKL"));
        QTest::keyClick(&dialog->edit(), Qt::Key_Return);
    });
    driver.then([&](QWidget* box) {
        table = seeBox(box);
        box->findChild<QPushButton*>()->click();
    });

    // Finish runs the rest of the flow; clicks queued meanwhile must change nothing.
    click(view, {POS_FINISH.x + 5, POS_FINISH.y + 5});
    // Copied as soon as the click on Finish returns and before the presses below are posted, so
    // any piece they laid would show as a difference at the end.
    const std::vector<CellCode> cellsAtFinish = game.current()->cells;
    for (int k = 0; k < 3; ++k) {
        const QPoint at = cellPoint(k, game.current()->rows - 1);
        // Posted and not sent: each press waits in the queue until an event loop runs, as a
        // player's click during the flow would. Qt owns a posted event and deletes it, so it has
        // to come from new.
        QCoreApplication::postEvent(&view, new QMouseEvent(QEvent::MouseButtonPress, at,
                                                           view.mapToGlobal(at), Qt::LeftButton,
                                                           Qt::LeftButton, Qt::NoModifier));
    }
    QTRY_VERIFY_WITH_TIMEOUT(driver.done(), 10000);
    // The driver is done as soon as it takes the last step, while that box is still open. Waiting
    // for the modal widget to vanish makes sure the boxes have been closed before the results are
    // read.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(driver.unexpected(), 0);

    QCOMPARE(gameOver.caption, QStringLiteral("Game Over"));
    QCOMPARE(gameOver.text, QStringLiteral("Game Over.\n   Select [File]-[New] for new game."));
    QCOMPARE(gameOver.icon, QMessageBox::NoIcon);
    QCOMPARE(gameOver.buttons, QMessageBox::Ok);
    // The picture seen under the game-over box still equals the back buffer after all three boxes,
    // so neither the boxes nor the queued presses have altered it.
    QCOMPARE(atGameOver, canvasImage(*game.current()->backBuffer));
    QCOMPARE(dialogCaption, QStringLiteral("ﾊｲｽｺｱ"));
    QCOMPARE(game.current()->overState, ScoresDone);
    QCOMPARE(game.current()->cells, cellsAtFinish);
    QVERIFY(game.current()->score > 0);

    // The score is set right-aligned in four places: a score of 40 gives " 1 :   40 : ABCDEFGHI".
    // The score itself depends on the board, so the line is built from the game.
    const QString rank1 = QString::asprintf(" 1 : %4u : ABCDEFGHI", game.current()->score);
    QCOMPARE(table.caption, QStringLiteral("High Score"));
    QCOMPARE(table.text, rank1 + "\n 2 :    0 : nobody\n 3 :    0 : nobody");
    const QByteArray file = home.scoreFile();
    // The file is a 2-byte header, three records of a 4-byte score and a 10-byte name, and two
    // 4-byte settings: 2 + 3 * 14 + 8 = 52.
    QCOMPARE(file.size(), 52);
    QCOMPARE(static_cast<std::uint32_t>(word32(file, 2)), game.current()->score);
    // The first name starts at 2 + 4 = 6. Nine letters fill it up to the closing zero; the length
    // of 10 is given so that the comparison includes that zero.
    QCOMPARE(file.mid(6, 10), QByteArray("ABCDEFGHI\0", 10));
    QVERIFY(showsBackBuffer(game, view));
}

void WindowTest::doubleClickIsTwoPresses() {
    ScoreHome home;
    RunningGame game;
    GameView& view = game.host.window().gameView();
    const int row = game.current()->rows - 1;
    int col = 0;
    // Looks for the first free cell in the bottom row. It has no end check and relies on the row
    // having one, as a board just set up does.
    while (game.current()->cells[game.current()->cellIndex(col, row)] != CELL_EMPTY)
        ++col;
    // A copy of the queue from before the clicks; the checks below count in it how many pieces
    // were taken.
    const std::array<std::int32_t, 3> queue = game.current()->queue;
    // Press, release, double click, release: a real double click.
    const QPoint at = cellPoint(col, row);
    // Qt delivers the second press of a double click as MouseButtonDblClick and not as another
    // MouseButtonPress. A view that handled only the latter would lose every second press of a
    // quick player.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // The buttons in a mouse event are those down after it, so a release of the only button
        // carries none.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
    // The second press replaced the first piece with the next one (Normal allows it).
    QCOMPARE(game.current()->cells[game.current()->cellIndex(col, row)], queue[1]);
    // Two pieces have left the queue: what was third is now first. Had the double click laid only
    // one, queue[1] would stand here.
    QCOMPARE(game.current()->queue[0], queue[2]);
    QTRY_VERIFY(showsBackBuffer(game, view));
}

void WindowTest::doubledScreenShowsWholePixels() {
    ScoreHome home;
    RunningGame game;
    GameView& view = game.host.window().gameView();
    QImage doubled(2 * view.width(), 2 * view.height(), QImage::Format_RGB32);
    // With a ratio of 2 the image of 968 by 392 pixels counts as 484 by 196 logical ones, so the
    // view paints itself once, as it would on a screen of double density.
    doubled.setDevicePixelRatio(2);
    view.render(&doubled);
    const QImage& source = view.image();
    // Each canvas pixel must fill a block of 2 by 2: both (4, 2) and (5, 3) have to show source
    // pixel (2, 1). Any smoothing would mix neighbours. The differences are counted, so a failure
    // tells how much of the picture is wrong.
    int blurred = 0;
    for (int y = 0; y < doubled.height(); ++y)
        for (int x = 0; x < doubled.width(); ++x)
            blurred += doubled.pixel(x, y) != source.pixel(x / 2, y / 2);
    QCOMPARE(blurred, 0);
}

void WindowTest::gameGoesOnUnderAnOpenBox() {
    ScoreHome home;
    RunningGame game;
    GameView& view = game.host.window().gameView();
    ModalDriver& driver = game.boxes;
    std::int32_t countdownAtOpen = 0, countdownAtClose = 0;
    bool pictureFollowed = false;
    BoxSeen about;
    driver.then([&](QWidget* box) {
        about = seeBox(box);
        countdownAtOpen = game.current()->countdown;
        // The step returns at once and the box stays open for 1.6 seconds, longer than one tick of
        // the game, so at least one tick must fall under it. With the box as its context the timer
        // is dropped if the box goes away first.
        QTimer::singleShot(1600, box, [&, box] {
            countdownAtClose = game.current()->countdown;
            // Taken before the key closes the box, because the point is that the view kept up with
            // the game while the box was open.
            pictureFollowed = showsBackBuffer(game, view);
            QTest::keyClick(box, Qt::Key_Escape);
        });
    });
    game.host.window().action(IDM_ABOUT)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(driver.done() && !QApplication::activeModalWidget(), 5000);
    QCOMPARE(about.caption, QStringLiteral("Version"));
    QCOMPARE(about.text, QStringLiteral("quorvel Version 1.0\n   A pipe-laying puzzle game."));
    QVERIFY(countdownAtOpen - countdownAtClose >= 1);
    QVERIFY(pictureFollowed);
}

void WindowTest::nameDialogLayoutAndKeys() {
    QWidget owner;
    const QFont font = dialogFont();
    QCOMPARE(font.pointSize(), 9);
    QVERIFY(font.families().contains(QStringLiteral("ＭＳ Ｐゴシック")));
    QVERIFY(font.families().contains(QStringLiteral("IPAPGothic")));
    // The dialog is laid out in dialog units, which follow the font. The checks below go through
    // the same conversion, so they hold for whichever font this machine really has.
    const DialogUnits units = dialogUnits(font);
    QVERIFY(units.baseX > 0 && units.baseY > 0);

    NameDialog dialog(&owner, QStringLiteral("PREV"), Language::Japanese);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(units.x(113), units.y(51)));
    QCOMPARE(dialog.okButton().geometry(),
             QRect(units.x(79), units.y(7), units.x(27), units.y(14)));
    QCOMPARE(dialog.cancelButton().geometry(),
             QRect(units.x(79), units.y(24), units.x(27), units.y(14)));
    QCOMPARE(dialog.prompt().geometry(), QRect(units.x(7), units.y(7), units.x(47), units.y(19)));
    QCOMPARE(dialog.edit().geometry(), QRect(units.x(7), units.y(29), units.x(62), units.y(14)));
    QCOMPARE(dialog.prompt().text(), QStringLiteral("名前を入力してください。"));
    QCOMPARE(dialog.okButton().text(), QStringLiteral("OK"));
    QCOMPARE(dialog.cancelButton().text(), QStringLiteral("ｷｬﾝｾﾙ"));
    QVERIFY(dialog.okButton().isDefault());
    // The tab order is OK, Cancel, then the field, which differs from the order in which the eye
    // meets them.
    QCOMPARE(nextTabStop(&dialog.okButton()), &dialog.cancelButton());
    QCOMPARE(nextTabStop(&dialog.cancelButton()), &dialog.edit());

    // The pre-filled name is wholly selected: typing replaces it.
    QCOMPARE(dialog.edit().selectedText(), QStringLiteral("PREV"));
    QTest::keyClicks(&dialog.edit(), QStringLiteral("NEW"));
    QCOMPARE(dialog.edit().text(), QStringLiteral("NEW"));

    // One way of ending the dialog: a name for the failure message, the act itself, and the result
    // exec() must return for it.
    struct Ending {
        const char* how;
        std::function<void(NameDialog&)> act;
        QDialog::DialogCode result;
    };
    const Ending endings[] = {
        {"Enter", [](NameDialog& d) { QTest::keyClick(&d.edit(), Qt::Key_Return); },
         QDialog::Accepted},
        {"Escape", [](NameDialog& d) { QTest::keyClick(&d.edit(), Qt::Key_Escape); },
         QDialog::Rejected},
        {"close box", [](NameDialog& d) { d.close(); }, QDialog::Rejected},
        {"Cancel", [](NameDialog& d) { d.cancelButton().click(); }, QDialog::Rejected},
    };
    for (const Ending& ending : endings) {
        // A fresh dialog for each way, so that no result or hidden state is left from the one
        // before.
        NameDialog asked(&owner, QString(), Language::Japanese);
        // exec() blocks, so the act is set up beforehand. A timer of zero fires only once an event
        // loop runs, which is the one inside exec(), with the dialog open.
        QTimer::singleShot(0, &asked, [&] { ending.act(asked); });
        QVERIFY2(asked.exec() == ending.result, ending.how);
    }
}

void WindowTest::quitAnsweredNoThenYes() {
    ScoreHome home;
    RunningGame game;
    MainWindow& window = game.host.window();
    ModalDriver& driver = game.boxes;
    BoxSeen first, second;
    driver.then([&](QWidget* box) {
        first = seeBox(box);
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
    });
    window.action(IDM_QUIT)->trigger();
    QTRY_VERIFY(driver.done() && !QApplication::activeModalWidget());
    QCOMPARE(first.caption, QStringLiteral("[File]-[Quit]"));
    QCOMPARE(first.text, QStringLiteral("Really Quit ?"));
    QCOMPARE(first.icon, QMessageBox::NoIcon);
    QCOMPARE(first.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(first.yes, QStringLiteral("はい(&Y)"));
    QCOMPARE(first.no, QStringLiteral("いいえ(&N)"));
    // No code has been recorded, so answering No did not reach the program's quit callback.
    QVERIFY(!game.quitCode);
    const std::int32_t countdown = game.current()->countdown;
    // The countdown has to fall below the value read after the box closed, which shows that the
    // clock still runs after a No.
    QTRY_VERIFY_WITH_TIMEOUT(game.current()->countdown < countdown, 2000);

    driver.then([&](QWidget* box) {
        second = seeBox(box);
        // Enter takes the default button, Yes.
        QTest::keyClick(box, Qt::Key_Return);
    });
    window.action(IDM_QUIT)->trigger();
    QTRY_VERIFY(driver.done() && !QApplication::activeModalWidget());
    QVERIFY(first.yesIsDefault);
    QVERIFY(second.yesIsDefault);
    // An empty optional would mean that quit was never asked for, which a plain 0 could not tell
    // apart from a clean end.
    QCOMPARE(game.quitCode, std::optional<int>(0));
    // Quit leaves the window and the Game in place until the program ends.
    QVERIFY(window.isVisible());
    QVERIFY(game.current());
}

void WindowTest::closingTheWindowSavesTheSettings() {
    ScoreHome home;
    RunningGame game;
    MainWindow& window = game.host.window();
    // The file is complete as soon as the program has started, before any game has ended.
    QCOMPARE(home.scoreFile().size(), 52);
    // The first 44 bytes are the header and the three records (2 + 3 * 14). They are kept apart
    // from the settings behind them, since only the settings may change here.
    const QByteArray records = home.scoreFile().left(44);
    window.action(IDM_EASY)->trigger();
    window.action(IDM_SOUND_OFF)->trigger();
    window.close();
    // Closing the window releases the Game, so current() must not be followed from here on; other
    // tests that go on using the game read it before they close.
    QVERIFY(!game.current());
    QCOMPARE(game.quitCode, std::optional<int>(0));
    // Called by hand because the test runs no main loop of its own that could end. The settings
    // are looked for only after this step.
    game.host.program.afterMessageLoop(game.host);
    const QByteArray file = home.scoreFile();
    QCOMPARE(file.left(44), records);
    // The two settings follow the records: the difficulty at byte 44, the sound at byte 48, each
    // stored as its menu id.
    QCOMPARE(word32(file, 44), IDM_EASY);
    QCOMPARE(word32(file, 48), IDM_SOUND_OFF);
}

void WindowTest::unwritableScoreDirectoryLosesNothingElse() {
    // A plain file where the data directory should be: nothing can be created below it.
    QTemporaryFile blocker;
    // The file exists only once it is opened; its name is empty before that. It is declared ahead
    // of the game and so still blocks the path when the game is destroyed.
    QVERIFY(blocker.open());
    qputenv("XDG_DATA_HOME", blocker.fileName().toUtf8());
    RunningGame game;
    // With nothing to read, the program starts in Normal mode, and the table below holds its three
    // empty ranks.
    QCOMPARE(game.host.program.currentDifficulty(), IDM_NORMAL);
    ModalDriver& driver = game.boxes;
    BoxSeen table;
    driver.then([&](QWidget* box) {
        table = seeBox(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    game.host.window().action(IDM_HIGHSCORE)->trigger();
    QTRY_VERIFY(driver.done() && !QApplication::activeModalWidget());
    QCOMPARE(table.text,
             QStringLiteral(" 1 :    0 : nobody\n 2 :    0 : nobody\n 3 :    0 : nobody"));
    game.host.window().close();
    // The score directory is still unusable here, so this also goes through the program's end with
    // a file that cannot be written.
    game.host.program.afterMessageLoop(game.host);
    QVERIFY(!game.current());
}

void WindowTest::englishMenusKeepTheAccessLettersAndShortcuts() {
    ScoreHome home;
    RunningGame game(Language::English);
    // Built like the Japanese table: title first, empty strings for separators. The ampersand
    // marks the access letter, so moving one to another letter fails here too.
    const QStringList expected[] = {
        {"&File",
         "&New Game",
         "High &Scores",
         "",
         "Play &Board…",
         "&Today's Board",
         "Save &Replay…",
         "O&pen Replay…",
         "Stat&istics…",
         "Share &Last Game",
         "Res&ume Last Game",
         "",
         "St&op Replay",
         "Replay to the &End",
         "S&kip the Wait",
         "Replay at &1×",
         "Replay at &2×",
         "Replay at &4×",
         "",
         "&Quit"},
        {"&Options", "&Easy", "&Normal", "&Hard", "", "Sound &On", "Sound O&ff", "",
         "High &Contrast"},
        {"&Help", "&How to Play", "&About"},
    };
    const QList<QAction*> menus = game.host.window().menuBar().actions();
    for (int m = 0; m < 3; ++m) {
        QStringList texts{menus[m]->text()};
        for (QAction* item : menus[m]->menu()->actions())
            texts << (item->isSeparator() ? QString() : item->text());
        QCOMPARE(texts, expected[m]);
    }
    MainWindow& window = game.host.window();
    // The whole list is compared, order included. Qt shows the first shortcut of an action in the
    // menu, so Ctrl+N has to stand before F2.
    QCOMPARE(window.action(IDM_NEW)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_F2)}));
    QCOMPARE(window.action(IDM_HIGHSCORE)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    QCOMPARE(window.action(IDM_QUIT)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(window.action(IDM_HOW_TO_PLAY)->shortcut(), QKeySequence(Qt::Key_F1));

    // The name dialog in English, every text whole in its dialog-unit rectangle.
    NameDialog dialog(&window, QString(), Language::English);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("High Score"));
    QCOMPARE(dialog.cancelButton().text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.prompt().text(), QStringLiteral("Please enter your name."));
    // The texts are measured in the button's own font. The 4 pixels on top leave room between the
    // text and the frame, so a text that just touches the edge fails.
    for (QPushButton* button : {&dialog.okButton(), &dialog.cancelButton()}) {
        const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(textWidth + 4 <= button->width(), qPrintable(button->text()));
    }
    // The prompt may wrap, so the question is how tall it becomes at its given width, not whether
    // it fits on one line.
    QVERIFY(dialog.prompt().heightForWidth(dialog.prompt().width()) <= dialog.prompt().height());
    dialog.close();

    // The quit question keeps its words; its buttons are the player's.
    BoxSeen quit;
    game.boxes.then([&](QWidget* box) {
        quit = seeBox(box);
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
    });
    window.action(IDM_QUIT)->trigger();
    QTRY_VERIFY(game.boxes.done() && !QApplication::activeModalWidget());
    QCOMPARE(quit.text, QStringLiteral("Really Quit ?"));
    QCOMPARE(quit.yes, QStringLiteral("&Yes"));
    QCOMPARE(quit.no, QStringLiteral("&No"));
}

void WindowTest::optionGroupsShowRadioMarks() {
    ScoreHome home;
    RunningGame game;
    MainWindow& window = game.host.window();
    // The ids from IDM_EASY to IDM_SOUND_OFF follow one another and cover both groups, the three
    // modes and the two sound settings. An exclusive group unmarks the former choice by itself.
    for (int id = IDM_EASY; id <= IDM_SOUND_OFF; ++id) {
        QVERIFY(window.action(id)->actionGroup());
        QVERIFY(window.action(id)->actionGroup()->isExclusive());
    }
    // With one group for all five, choosing a mode would take the mark off the sound setting.
    QVERIFY(window.action(IDM_EASY)->actionGroup() != window.action(IDM_SOUND_ON)->actionGroup());
    // Still the game's marks: the checked item stays checked when chosen again.
    window.action(IDM_NORMAL)->trigger();
    QVERIFY(window.action(IDM_NORMAL)->isChecked());
    window.action(IDM_EASY)->trigger();
    QVERIFY(window.action(IDM_EASY)->isChecked());
    QVERIFY(!window.action(IDM_NORMAL)->isChecked());
    QCOMPARE(game.current()->difficulty, IDM_EASY);
}

void WindowTest::shortcutsReachTheirCommands() {
    ScoreHome home;
    RunningGame game;
    MainWindow& window = game.host.window();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // F2 starts a new game: the countdown begins again.
    const std::int32_t countdown = game.current()->countdown;
    // The countdown must first have moved. Straight after the start it equals COUNTDOWN_START
    // anyway, and the check after F2 would pass even if the key did nothing.
    QTRY_VERIFY_WITH_TIMEOUT(game.current()->countdown < countdown, 2000);
    QTest::keyClick(&window, Qt::Key_F2);
    QCOMPARE(game.current()->countdown, COUNTDOWN_START);

    // Ctrl+Q asks the quit question; No keeps the game.
    BoxSeen question;
    game.boxes.then([&](QWidget* box) {
        question = seeBox(box);
        // Answering through the button leaves the game running, so the same window can go on to
        // the F1 and F11 checks.
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
    });
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(game.boxes.done() && !QApplication::activeModalWidget());
    QCOMPARE(question.caption, QStringLiteral("[File]-[Quit]"));
    QVERIFY(!game.quitCode);

    // The question box took the activation, and a shortcut reaches its action only in the active
    // window.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_F1);
    QTRY_VERIFY(window.howToPlay() && window.howToPlay()->isVisible());
    window.howToPlay()->close();

    // F11 makes the window full screen, and back.
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_F11);
    QTRY_VERIFY(window.windowState() & Qt::WindowFullScreen);
    QTest::keyClick(&window, Qt::Key_F11);
    QTRY_VERIFY(!(window.windowState() & Qt::WindowFullScreen));
}

void WindowTest::nameFieldStopsAtNineBytes() {
    QWidget owner;
    NameDialog dialog(&owner, QString(), Language::Japanese);
    QLineEdit& edit = dialog.edit();
    // What is typed and what the field must keep. A character that would pass nine bytes is
    // refused whole, and a shorter one after it may still fit: four é take 8 bytes, the fifth
    // would make 10, and the a then makes 9. ABCDEFG takes 7, so a three-byte ｱ no longer goes in.
    struct Typing {
        QString typed, kept;
    };
    // é is two bytes, ｱ (half-width katakana) three.
    const Typing cases[] = {
        {"ABCDEFGHIJKL", "ABCDEFGHI"}, {"ééééé", "éééé"}, {"éééééa", "ééééa"},
        {"éééeéé", "éééeé"},           {"ｱｲｳｴ", "ｱｲｳ"},   {"ABCDEFGｱ", "ABCDEFG"},
    };
    for (const Typing& typing : cases) {
        edit.clear();
        // One key press per character, as a keyboard or an input method delivers them.
        for (const QChar c : typing.typed)
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(edit.text(), typing.kept);
        // The limit is counted in UTF-8 bytes because the record has ten bytes for a name, one of
        // them for the closing zero. A limit of nine characters would let ééééé through with 10
        // bytes.
        QVERIFY(edit.text().toUtf8().size() <= 9);
    }
}

// A quit signal closes the window, and the application's exit then ends every loop, the name
// dialog's too (here ended as a loop's end leaves it, not accepted): what was typed is the
// name, not the empty one Cancel would leave.
void WindowTest::aNameBeingTypedWhenTheProgramIsToldToCloseIsKept() {
    ScoreHome home;
    RunningGame game;
    game.boxes.then([&](QWidget* box) {
        auto* dialog = dynamic_cast<NameDialog*>(box);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->edit().hasFocus());
        QTest::keyClicks(&dialog->edit(), QStringLiteral("Dana"));
        // The window is closed before the dialog is rejected. In the other order this would be an
        // ordinary Cancel, for which the typed name does not count.
        game.host.window().close();
        dialog->reject();
    });
    // askName runs the dialog in a loop of its own, and the step above works inside that loop. The
    // call returns only when the dialog has ended.
    QCOMPARE(game.host.askName(""), std::optional<std::string>("Dana"));
    QVERIFY(game.quitCode);
}

void WindowTest::highScoreBoxFitsItsCaptionAndLinesUpItsColumns() {
    ScoreHome home;
    // Scores of four, two and one digits, padded with spaces to one width.
    QByteArray file;
    // Appends the low bytes of a value, lowest first, the reverse of word32. The score 7777 is
    // 0x1E61 and goes in as 61 1E 00 00; the header takes only two bytes.
    const auto word = [&](std::uint32_t value, int bytes) {
        for (int k = 0; k < bytes; ++k)
            file.append(static_cast<char>(value >> (8 * k) & 0xFF));
    };
    word(SCORE_FILE_HEADER, 2);
    // Rank 2's name as a Japanese Windows stores it (CP932), rank 3's as this program does.
    for (const auto& [score, name] :
         {std::pair{7777u, "Ann"}, {88u, "\x82\xA9\x82\xC8\x82\xB1"}, {9u, "Cy\u304B"}}) {
        word(score, 4);
        // Each name is filled up with zeros to its ten bytes, or the records after it would shift.
        // Ann gets seven zeros, the six CP932 bytes get four.
        file.append(QByteArray(name).leftJustified(10, '\0'));
    }
    word(IDM_NORMAL, 4);
    word(IDM_SOUND_ON, 4);
    // No program has run in this home yet, so the directory for the score file does not exist and
    // has to be made first.
    QDir().mkpath(QFileInfo(home.scoreFilePath()).path());
    QFile written(home.scoreFilePath());
    // The count written must be 2 + 3 * 14 + 8 = 52, which checks the hand-built file itself
    // before the program gets to read it.
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(file) == 52);
    written.close();

    // Started only now, after the file is written and closed, so that the program comes up with
    // these scores.
    RunningGame game;
    int boxWidth = 0, captionWidth = 0;
    QStringList lines;
    QList<int> columns; // where each line's two colons stand, in the label's own font
    game.boxes.then([&](QWidget* box) {
        // This is the name Qt gives to the label with a message box's text. Its font is the one
        // the text is really drawn in, so the columns are measured there and not in the box's
        // font.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        const QFontMetrics metrics(label->font());
        lines = label->text().split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            // A line has one colon after the rank and one before the name. What counts is the
            // drawn width of the text to the left of each, since equal numbers of characters line
            // up only if the digits and spaces are equally wide.
            const int first = line.indexOf(QLatin1Char(':'));
            const int second = line.indexOf(QLatin1Char(':'), first + 1);
            columns << metrics.horizontalAdvance(line.left(first))
                    << metrics.horizontalAdvance(line.left(second));
        }
        boxWidth = box->width();
        captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
        QTest::keyClick(box, Qt::Key_Return);
    });
    game.host.window().action(IDM_HIGHSCORE)->trigger();
    QTRY_VERIFY(game.boxes.done() && !QApplication::activeModalWidget());
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].contains(QStringLiteral("7777")));
    // Every name as it was typed, whichever program stored it.
    QVERIFY(lines[1].endsWith(QStringLiteral(" : \u304B\u306A\u3053")));
    QVERIFY(lines[2].endsWith(QStringLiteral(" : Cy\u304B")));
    // Whatever the fixed-width font is here, the scores' columns line up.
    for (int line = 1; line < 3; ++line) {
        QCOMPARE(columns[2 * line], columns[0]);
        QCOMPARE(columns[2 * line + 1], columns[1]);
    }
    // Room for the caption beside a title bar's icon and buttons.
    QVERIFY2(boxWidth >= captionWidth + 150, qPrintable(QString::number(boxWidth)));
}

void WindowTest::howToPlayShowsEveryItem() {
    for (const Language language : {Language::Japanese, Language::English}) {
        ScoreHome home;
        RunningGame game(language);
        game.host.window().action(IDM_HOW_TO_PLAY)->trigger();
        QWidget* help = game.host.window().howToPlay();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->windowTitle(), QString::fromUtf8(text(TextId::HowToPlayCaption, language)));
        const QList<QLabel*> pictures = help->findChildren<QLabel*>(QStringLiteral("item"));
        // The pictures are found by their object name, which tells them from the labels that hold
        // text.
        QCOMPARE(pictures.size(), 6);
        // Each picture is its sheet tile doubled: the first, the stopwatch, on an olive
        // ground.
        for (QLabel* picture : pictures)
            QCOMPARE(picture->pixmap().size(), QSize(40, 40));
        // A doubled tile turns its corner pixel into the block from (0, 0) to (1, 1). Both ends of
        // that block must be black, and (2, 2), the tile's pixel (1, 1), must already show the
        // ground; a smoothed or shifted picture would fail.
        const QImage stopwatch = pictures[0]->pixmap().toImage();
        QCOMPARE(stopwatch.pixel(2, 2), qRgb(128, 128, 0));
        QCOMPARE(stopwatch.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(stopwatch.pixel(1, 1), qRgb(0, 0, 0));
        // Every paragraph of the table's, in the language, each whole on the scrolling page.
        QWidget* page = help->findChild<QWidget*>(QStringLiteral("page"));
        QVERIFY(page);
        QStringList shown;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            shown << label->text();
            // A label that wraps needs a height that depends on its width, so it is asked for the
            // height at the width it got. For other labels the size hint is enough.
            const QSize needed = label->hasHeightForWidth()
                                     ? QSize(label->width(), label->heightForWidth(label->width()))
                                     : label->sizeHint();
            QVERIFY2(label->height() >= needed.height(), qPrintable(label->text().left(40)));
            // A label's geometry is relative to its parent, so this holds for labels that lie
            // directly on the page. The page may be taller than the window, since it scrolls.
            QVERIFY(page->rect().contains(label->geometry()));
        }
        for (TextId id : {TextId::HowToPlayRules, TextId::HowToPlayObstacle,
                          TextId::HowToPlayBoardKeys, TextId::HowToPlayKeys})
            QVERIFY(shown.contains(QString::fromUtf8(text(id, language))));
        // The window itself no taller than the screen; Close at its foot.
        QVERIFY(help->height() <= help->screen()->availableGeometry().height());
        auto* close = help->findChild<QPushButton*>(QStringLiteral("close"));
        QVERIFY(close && help->rect().contains(close->geometry()));
        QCOMPARE(close->text(), QString::fromUtf8(text(TextId::HowToPlayClose, language)));
        // The game waits while it is open.
        QVERIFY(game.host.paused());
        const std::int32_t countdown = game.current()->countdown;
        // Longer than one tick of a second, so a clock that was still running would have moved the
        // countdown.
        QTest::qWait(1200);
        QCOMPARE(game.current()->countdown, countdown);
        // Escape closes it, and so does Ctrl+W; the game goes on.
        QApplication::setActiveWindow(help);
        // One key per language: the Japanese round closes with Escape, the English one with
        // Ctrl+W.
        QTest::keyClick(help, language == Language::Japanese ? Qt::Key_Escape : Qt::Key_W,
                        language == Language::Japanese ? Qt::NoModifier : Qt::ControlModifier);
        QTRY_VERIFY(!help->isVisible());
        QVERIFY(!game.host.paused());
        QTRY_VERIFY_WITH_TIMEOUT(game.current()->countdown < countdown, 2000);
        // Opened again, it pauses again; and it may still be open when the program ends.
        game.host.window().action(IDM_HOW_TO_PLAY)->trigger();
        QVERIFY(game.host.paused());
        // Only the Japanese round closes the help again. In the English round the game is
        // destroyed with it open, which must work as well.
        if (language == Language::Japanese) {
            help->close();
            QVERIFY(!game.host.paused());
        }
    }
}

void WindowTest::commandLineChoosesTheLanguage() {
    // An empty language means that the command line names none, which leaves the choice to
    // chooseLanguage. The error is tested only for being there, not for its words.
    struct Case {
        std::vector<std::string> arguments;
        bool help, version;
        std::optional<Language> language;
        bool error;
    };
    const Case cases[] = {
        {{"quorvel"}, false, false, std::nullopt, false},
        {{"quorvel", "--help"}, true, false, std::nullopt, false},
        {{"quorvel", "-h"}, true, false, std::nullopt, false},
        {{"quorvel", "--version"}, false, true, std::nullopt, false},
        {{"quorvel", "--lang=en"}, false, false, Language::English, false},
        {{"quorvel", "--lang", "ja"}, false, false, Language::Japanese, false},
        {{"quorvel", "--lang=de"}, false, false, std::nullopt, true},
        {{"quorvel", "--lang"}, false, false, std::nullopt, true},
    };
    for (const Case& c : cases) {
        // The value of --lang may follow an equals sign or stand as the next argument. An unknown
        // language is an error, and so is a --lang with nothing behind it.
        const CommandLine line = parseCommandLine(c.arguments);
        QCOMPARE(line.help, c.help);
        QCOMPARE(line.version, c.version);
        QVERIFY(line.language == c.language);
        QCOMPARE(!line.error.empty(), c.error);
    }
    // An option Qt leaves is nobody's: an error that names it. (A plain name is a replay.)
    for (const std::string unknown : {"--langg=en", "-x"})
        QVERIFY(parseCommandLine({"quorvel", unknown}).error.find("'" + unknown + "'") !=
                std::string::npos);
    // Before Qt has taken its own options, its options and their values are skipped, and
    // anything else is already an error.
    const CommandLine early =
        parseBeforeQt({"quorvel", "-platform", "offscreen", "--style=fusion", "-reverse",
                       "--display", ":9", "-qwindowgeometry", "500x300", "--lang=en"});
    // Each form appears once: -platform, --display and -qwindowgeometry take the next argument,
    // --style carries its value, -reverse has none. If a value were not skipped with its option,
    // offscreen or :9 would be taken for an argument of the program's own.
    QVERIFY2(early.error.empty(), early.error.c_str());
    QVERIFY(early.language == Language::English);
    // These come close to being valid: a misspelt option, a longer word that begins like one of
    // Qt's, a value for a switch that takes none, and two plain names where one is allowed.
    for (const std::vector<std::string>& wrong :
         std::vector<std::vector<std::string>>{{"quorvel", "--langg=en"},
                                               {"quorvel", "-platformx", "offscreen"},
                                               {"quorvel", "-reverse=1"},
                                               {"quorvel", "a.txt", "b.txt"}})
        QVERIFY2(!parseBeforeQt(wrong).error.empty(), wrong[1].c_str());
    // The three arguments are tried in turn. A language from the command line wins; next comes the
    // second one, if it names a known language, so xx is passed over; last comes the locale, where
    // ja_JP gives Japanese and fr_FR and C give English.
    QCOMPARE(chooseLanguage(std::nullopt, nullptr, "ja_JP"), Language::Japanese);
    QCOMPARE(chooseLanguage(std::nullopt, nullptr, "fr_FR"), Language::English);
    QCOMPARE(chooseLanguage(std::nullopt, nullptr, "C"), Language::English);
    QCOMPARE(chooseLanguage(std::nullopt, "ja", "en_GB"), Language::Japanese);
    QCOMPARE(chooseLanguage(std::nullopt, "en", "ja_JP"), Language::English);
    QCOMPARE(chooseLanguage(std::nullopt, "xx", "ja_JP"), Language::Japanese);
    QCOMPARE(chooseLanguage(Language::English, "ja", "ja_JP"), Language::English);
}

void WindowTest::aQuitSignalEndsTheWaitsThatHoldTheLoop() {
    ScoreHome home;
    RunningGame game;
    bool closed = false;
    {
        // The handlers live as long as this block. The flag is declared outside it because the
        // callback writes to it by reference.
        QuitSignals handlers([&] { closed = true; });
        QVERIFY(!QuitSignals::arrived());
        ::raise(SIGTERM);
        // raise() returns only after the handler has run, so the arrival is known at once. The
        // callback comes later, from the event loop.
        QVERIFY(QuitSignals::arrived());
        // The game-over pause is cut short: far sooner than the ten seconds asked for.
        QElapsedTimer waited;
        waited.start();
        game.host.sleepMs(10'000);
        // Half of the time asked for is a wide limit, so that a busy machine does not fail the
        // test, while a full sleep surely does.
        QVERIFY2(waited.elapsed() < 5'000, qPrintable(QString::number(waited.elapsed())));
        // And the loop then closes the window, as the program's handler does.
        QTRY_VERIFY(closed);
    }
    // Gone with the handlers: a later wait takes its time again.
    QVERIFY(!QuitSignals::arrived());
}

void WindowTest::pauseStopsTheClockAndHidesTheBoard() {
    ScoreHome home;
    RunningGame game;
    MainWindow& window = game.host.window();
    GameView& view = window.gameView();
    Game& played = *game.current();
    // Waits for the tick itself, so the pause below falls early in a second and most of that
    // second is still to come. The checks after the pause depend on that.
    QTRY_VERIFY_WITH_TIMEOUT(played.countdown == COUNTDOWN_START - 1, 2000);
    QTest::keyClick(&view, Qt::Key_P);
    QVERIFY(game.host.paused());
    const std::int32_t countdown = played.countdown;
    QTest::qWait(1500);
    QCOMPARE(played.countdown, countdown);
    // The panel covers the board and the queue, its two lines written over it.
    const QImage covered = screenImage(view);
    // The bottom left cell, the top right one and a point in the first queue frame must have one
    // and the same colour. With the board showing through, the pieces and frames would differ.
    const QPoint cell = cellPoint(0, played.rows - 1);
    QCOMPARE(covered.pixel(cell), covered.pixel(cellPoint(played.columns - 1, 0)));
    QCOMPARE(covered.pixel(cell), covered.pixel(posQueueFrame(0).x + 5, posQueueFrame(0).y + 5));
    // Counts the pixels of exactly this colour in an area. The shapes of the letters depend on the
    // font, so the checks ask only for more than 50, enough to tell written text from an empty
    // panel.
    const auto inks = [&](const TextArea& area, QRgb ink) {
        int count = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                count += covered.pixel(x, y) == ink;
        return count;
    };
    QVERIFY(inks(pauseTitleArea(GAME_AREA_WIDTH, GAME_AREA_HEIGHT), qRgb(255, 255, 255)) > 50);
    QVERIFY(inks(pauseHintArea(GAME_AREA_WIDTH, GAME_AREA_HEIGHT), qRgb(255, 255, 0)) > 50);

    // Minimising and restoring leaves the player's own pause alone.
    window.showMinimized();
    window.showNormal();
    // The pause was asked for with a key, so restoring the window must not lift it. Only a pause
    // that came from minimising ends that way, as is checked further down.
    QVERIFY(game.host.paused());

    // A press goes on, and lays nothing; the next tick follows after the rest of its
    // second, not at once.
    const std::vector<CellCode> cells = played.cells;
    // The press falls on a board cell, where it would lay a piece in a running game. Here it is
    // used up by ending the pause.
    click(view, cell);
    QVERIFY(!game.host.paused());
    QCOMPARE(played.cells, cells);
    QCOMPARE(played.countdown, countdown);
    QTRY_VERIFY(screenImage(view) == canvasImage(*played.backBuffer));
    QTRY_COMPARE_WITH_TIMEOUT(played.countdown, countdown - 1, 1500);
    // Catches a tick that comes too early. If the game ticked at once on going on and again after
    // the rest of the second, the countdown would be down by two.
    QTest::qWait(300);
    QCOMPARE(played.countdown, countdown - 1);

    // Minimised, the game waits; restored, it goes on by itself.
    window.showMinimized();
    QVERIFY(game.host.paused());
    const std::int32_t minimised = played.countdown;
    QTest::qWait(1300);
    QCOMPARE(played.countdown, minimised);
    window.showNormal();
    // No key or press in between: this pause came from minimising, and showing the window again
    // ends it.
    QVERIFY(!game.host.paused());
    QTRY_VERIFY_WITH_TIMEOUT(played.countdown < minimised, 1500);

    // The Pause key too; a new game ends a pause.
    QTest::keyClick(&view, Qt::Key_Pause);
    QVERIFY(game.host.paused());
    window.action(IDM_NEW)->trigger();
    QVERIFY(!game.host.paused());
    // The new game must start at the full countdown and running, although the one before it was
    // paused.
    QCOMPARE(game.current()->countdown, COUNTDOWN_START);
}

void WindowTest::gamePlayedByKeys() {
    ScoreHome home;
    RunningGame game;
    GameView& view = game.host.window().gameView();
    Game& played = *game.current();
    QVERIFY(view.hasFocus() || view.focusPolicy() == Qt::StrongFocus);
    QCOMPARE(screenImage(view), canvasImage(*played.backBuffer));
    // The cursor shows on the screen from the first arrow, as the game draws it. Space lays
    // there, on the top row, where the valve never is.
    QTest::keyClick(&view, Qt::Key_Right);
    QTRY_COMPARE(screenImage(view), canvasImage(*played.backBuffer));
    const Point corner = posBoard(1, 0);
    // The cursor starts in column 0, so one press to the right puts it on cell (1, 0). The point
    // looked at lies on the cell's left edge, 7 pixels down, where the cursor's frame is drawn.
    QCOMPARE(screenImage(view).pixel(corner.x, corner.y + 7), CURSOR_COLOUR);
    const std::int32_t next = played.queue[0];
    QTest::keyClick(&view, Qt::Key_Space);
    QCOMPARE(played.cells[played.cellIndex(1, 0)], next);
    QTest::keyClick(&view, Qt::Key_Down);
    // Held down, Space lays once: its repeats are none. An arrow goes on.
    const auto queue = played.queue;
    // The last argument marks the event as an automatic repeat, which QTest::keyClick does not
    // produce. The queue must stay as it is, since laying would have moved it on.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(&view, &repeat);
    QCOMPARE(played.queue, queue);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&view, &held);
    // The repeated arrow counts: the cursor goes from column 1 to 2, while the repeated Space
    // before it did nothing.
    QCOMPARE(played.cursorCol, 2);
    // BackSpace and Delete throw the next piece away, at its cost.
    played.score = 100;
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::keyClick(&view, Qt::Key_Delete);
    // Two pieces thrown away at 10 each take the score from 100 to 80. It is set by hand because a
    // new game has too little to lose.
    QCOMPARE(played.score, 80u);
    // With Ctrl the keys are not the board's.
    QTest::keyClick(&view, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(played.cursorCol, 2);

    // Letters and the number pad move the cursor too; the pad's 5 and 0 lay, as Space does.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int col, row;
    } moves[] = {
        {Qt::Key_S, Qt::NoModifier, 2, 2},
        {Qt::Key_D, Qt::NoModifier, 3, 2},
        {Qt::Key_W, Qt::NoModifier, 3, 1},
        {Qt::Key_A, Qt::NoModifier, 2, 1},
        {Qt::Key_J, Qt::NoModifier, 2, 2},
        {Qt::Key_L, Qt::NoModifier, 3, 2},
        {Qt::Key_K, Qt::NoModifier, 3, 1},
        {Qt::Key_H, Qt::NoModifier, 2, 1},
        {Qt::Key_2, Qt::KeypadModifier, 2, 2},
        {Qt::Key_6, Qt::KeypadModifier, 3, 2},
        {Qt::Key_8, Qt::KeypadModifier, 3, 1},
        {Qt::Key_4, Qt::KeypadModifier, 2, 1},
        // The row of digits above the letters is not the pad.
        {Qt::Key_2, Qt::NoModifier, 2, 1},
    };
    // Each entry tells where the cursor stands after its key, so the entries build on one another
    // and cannot be reordered. From (2, 1) each set of four keys goes down, right, up and left,
    // back to the start; the last key must leave the cursor there.
    for (const auto& move : moves) {
        QTest::keyClick(&view, move.key, move.modifiers);
        QCOMPARE(QPoint(played.cursorCol, played.cursorRow), QPoint(move.col, move.row));
    }
    // Along the top row, where the valve never is.
    QTest::keyClick(&view, Qt::Key_Up);
    // With Num Lock off, the pad's 5 arrives as Clear and its 0 as Insert, so both pairs have to
    // lay.
    for (Qt::Key key : {Qt::Key_5, Qt::Key_0, Qt::Key_Clear, Qt::Key_Insert}) {
        const std::int32_t laid = played.queue[0];
        QTest::keyClick(&view, key, Qt::KeypadModifier);
        QCOMPARE(played.cells[played.cellIndex(played.cursorCol, 0)], laid);
        // On to the next column, so that each key lays on a cell of its own.
        QTest::keyClick(&view, Qt::Key_Right);
    }
}

void WindowTest::aScreenReaderHearsTheGame() {
    ScoreHome home;
    RunningGame game(Language::English);
    GameView& view = game.host.window().gameView();
    Game& played = *game.current();
    QLabel& spoken = game.host.window().spoken();
    // What a reader hears: the speech element's name through Qt's accessibility interface.
    const auto last = [&] {
        // Asked anew each time, so that the test gets the words as an assistive program would, and
        // not from a field of the window.
        return QAccessible::queryAccessibleInterface(&spoken)->text(QAccessible::Name);
    };

    // Each change once; the element has no size, so the look is unchanged.
    QCOMPARE(spoken.size(), QSize(0, 0));
    QVERIFY(last().startsWith(QStringLiteral("Next piece: ")));
    // The cell is emptied by hand so that the expected words are known. Spoken positions count
    // from one: cell (1, 0) is column 2, row 1.
    played.cells[played.cellIndex(1, 0)] = CELL_EMPTY;
    QTest::keyClick(&view, Qt::Key_Right);
    QCOMPARE(last(), QStringLiteral("Column 2, row 1: empty"));
    // The keys that ask: the score, the queue, and the cursor's cell again.
    played.score = 40;
    // These keys only report. The cursor has not moved, so C gives the same sentence as the arrow
    // did before.
    QTest::keyClick(&view, Qt::Key_T);
    QCOMPARE(last(), QStringLiteral("Score 40"));
    QTest::keyClick(&view, Qt::Key_Q);
    QVERIFY(last().startsWith(QStringLiteral("Next piece: ")));
    QTest::keyClick(&view, Qt::Key_C);
    QCOMPARE(last(), QStringLiteral("Column 2, row 1: empty"));
    // The pause: the countdown is running.
    QTest::keyClick(&view, Qt::Key_P);
    QCOMPARE(last(), QStringLiteral("Paused"));
    QTest::keyClick(&view, Qt::Key_P);
    QCOMPARE(last(), QStringLiteral("Going on"));
    // The game's end, before its box.
    bool endSaid = false;
    game.boxes.then([&](QWidget* box) {
        // Noted while the box is open. Reading the words after it has closed could not show that
        // they came first.
        endSaid = last() == QStringLiteral("Game over. Score 40");
        box->close();
    });
    // The end is set up by hand and not played: a negative countdown means the flow has begun, and
    // the state says it has stopped. The command below then brings up the box in which the step
    // listens.
    played.countdown = -1;
    played.overState = FlowStopped;
    game.host.window().gameView().update();
    game.host.command(IDM_HIGHSCORE);
    QTRY_VERIFY(game.boxes.done());
    QVERIFY(endSaid);
}

// SDL's virtual joystick, from the library the program loads itself.
struct VirtualPad {
    // Loading a library that the process already has gives the same instance, so a pad attached
    // here appears to the program too. The pointer is null where SDL2 is not installed, and the
    // test then skips itself.
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    // F is a function type, taken from SDL's headers with decltype. The compiler thus checks the
    // arguments, although the test finds the function by name at run time.
    template <typename F> F* call(const char* name) {
        return reinterpret_cast<F*>(dlsym(sdl, name));
    }
    SDL_Joystick* joystick = nullptr;
    bool attach() {
        // Gives the index of the new device, or a negative number on failure. The joystick is
        // opened by that index, because its buttons are set through the opened handle.
        const int index = call<decltype(SDL_JoystickAttachVirtual)>("SDL_JoystickAttachVirtual")(
            SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX,
            0);
        joystick =
            index < 0 ? nullptr : call<decltype(SDL_JoystickOpen)>("SDL_JoystickOpen")(index);
        return joystick != nullptr;
    }
    void set(SDL_GameControllerButton button, bool down) {
        call<decltype(SDL_JoystickSetVirtualButton)>("SDL_JoystickSetVirtualButton")(
            joystick, button, down ? 1 : 0);
    }
    void tap(SDL_GameControllerButton button) {
        set(button, true);
        // The program polls the pad, so a button must stay down for longer than one poll to be
        // seen. After the release the same wait lets the program see it up again; otherwise two
        // taps could pass for one.
        QTest::qWait(3 * SdlPad::POLL_MS);
        set(button, false);
        QTest::qWait(3 * SdlPad::POLL_MS);
    }
    void detach() {
        call<decltype(SDL_JoystickClose)>("SDL_JoystickClose")(joystick);
        // Takes a device index, not the handle: the virtual pad must be the first device. It is
        // closed before it is detached.
        call<decltype(SDL_JoystickDetachVirtual)>("SDL_JoystickDetachVirtual")(0);
    }
};

void WindowTest::aGamepadPlaysAsTheKeysDo() {
    ScoreHome home;
    RunningGame game;
    Game& played = *game.current();
    VirtualPad pad;
    if (!pad.sdl)
        QSKIP("SDL2 is not installed");
    // SDL's joystick part has to be running before a virtual device can be attached, so the host's
    // pad is opened first. Opening it again afterwards must succeed too, and reading then begins.
    QVERIFY(game.host.pad().open());
    QVERIFY(pad.attach());
    QVERIFY(game.host.pad().open());
    QTRY_VERIFY(game.host.pad().reading());

    pad.tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    QTRY_VERIFY(played.cursorShown && played.cursorCol == 1);
    // Held, a direction goes on.
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // Long enough for the first step and several repeats. From column 1 the press itself leads to
    // 2 and a single repeat to 3; the check asks for no more, since the exact number depends on
    // the machine's timing.
    QTest::qWait(PAD_REPEAT_AFTER_MS + 3 * PAD_REPEAT_EVERY_MS);
    pad.set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    QTRY_VERIFY(played.cursorCol >= 3);
    // Read only after the button is up, when the cursor no longer moves, so that the piece is
    // looked for in the right cell.
    const int col = played.cursorCol;
    const std::int32_t next = played.queue[0];
    pad.tap(SDL_CONTROLLER_BUTTON_A);
    QCOMPARE(played.cells[played.cellIndex(col, 0)], next);
    pad.tap(SDL_CONTROLLER_BUTTON_START);
    QTRY_VERIFY(played.paused());
    pad.tap(SDL_CONTROLLER_BUTTON_START);
    QTRY_VERIFY(!played.paused());

    // With no pad left, nothing more is read.
    pad.detach();
    QTRY_VERIFY(!game.host.pad().reading());
}

void WindowTest::highContrastIsTheViewsOwnAndKept() {
    ScoreHome home;
    QByteArray scoreFile;
    {
        RunningGame game;
        MainWindow& window = game.host.window();
        GameView& view = window.gameView();
        Game& played = *game.current();
        QVERIFY(!window.action(IDM_HIGH_CONTRAST)->isChecked());
        QCOMPARE(screenImage(view), canvasImage(*played.backBuffer));
        played.cells[0] = PIECE_CROSS;
        // A full copy, to show later that the new look leaves the game's own buffer untouched.
        const Canvas before = *played.backBuffer;

        window.action(IDM_HIGH_CONTRAST)->trigger();
        QVERIFY(window.action(IDM_HIGH_CONTRAST)->isChecked());
        // The game goes on in the new look: the same board, every pixel recoloured.
        Canvas expected = *played.backBuffer;
        // The function is given the canvas and a position, not just a colour, so it reads from the
        // unchanged back buffer while the result goes into the copy.
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
                expected.at(x, y) = highContrastPixel(*played.backBuffer, x, y);
        QTRY_COMPARE(screenImage(view), canvasImage(expected));
        // The recolouring happens between the back buffer and the screen: the buffer keeps its
        // ordinary colours, and the cross in cell 0 shows that no new game was begun.
        QCOMPARE(played.backBuffer->pixels, before.pixels);
        QCOMPARE(played.cells[0], PIECE_CROSS);
        view.grab().save(QStringLiteral("qt_high_contrast.png"));

        // Moves keep the new look: the cursor shows in its own colour, and what is laid and
        // thrown away is recoloured as the whole picture would be.
        QTest::keyClick(&view, Qt::Key_Right);
        QTRY_COMPARE(screenImage(view).pixel(posBoard(1, 0).x, posBoard(1, 0).y + 7),
                     HIGH_CONTRAST_CURSOR);
        QTest::keyClick(&view, Qt::Key_Space);
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Backspace);
        // Recolours the whole back buffer afresh at each call. The view may have repainted only
        // parts of itself after the moves, and the result must be the same as if it had done all
        // of it.
        const auto recoloured = [&] {
            Canvas whole = *played.backBuffer;
            for (int y = 0; y < whole.height; ++y)
                for (int x = 0; x < whole.width; ++x)
                    whole.at(x, y) = highContrastPixel(*played.backBuffer, x, y);
            return canvasImage(whole);
        };
        QTRY_COMPARE(screenImage(view), recoloured());
        // Read while the program still runs and compared after it has closed, so a setting written
        // into the score file on closing would show.
        scoreFile = home.scoreFile();
    }
    // Kept in the desktop's own settings, never in the score file.
    QCOMPARE(home.scoreFile(), scoreFile);
    QVERIFY(QFile::exists(lookSettingsPath()));
    {
        RunningGame game;
        MainWindow& window = game.host.window();
        // A second program in the same home finds the setting. It is switched off here, so that
        // the third one below shows that this is kept as well.
        QVERIFY(window.action(IDM_HIGH_CONTRAST)->isChecked());
        QTRY_COMPARE(screenImage(window.gameView()).pixel(0, 0), highContrastColour(PAL_GREEN));
        window.action(IDM_HIGH_CONTRAST)->trigger();
        QTRY_COMPARE(screenImage(window.gameView()), canvasImage(*game.current()->backBuffer));
    }
    {
        RunningGame game;
        QVERIFY(!game.host.window().action(IDM_HIGH_CONTRAST)->isChecked());
    }
}

void WindowTest::largerViewShowsWholeFactorsCentredWithTheSameClicks() {
    struct Case {
        QSize device;
        // By how many device pixels the view may fall short of a factor and still get it. At
        // fractional scales, rounding can cost a pixel.
        int slack;
        int factor;
        QRect picture;
    };
    const Case cases[] = {
        {{484, 196}, 0, 1, {0, 0, 484, 196}},
        {{726, 294}, 0, 1, {121, 49, 484, 196}},
        {{968, 392}, 0, 2, {0, 0, 968, 392}},
        {{1210, 490}, 0, 2, {121, 49, 968, 392}},
        {{1920, 1050}, 0, 3, {234, 231, 1452, 588}},
        {{400, 150}, 0, 1, {-42, -23, 484, 196}},
        // A view a pixel short of a factor: at a scale of 1.5, 645 x 261 logical pixels.
        {{967, 391}, 0, 1, {241, 97, 484, 196}},
        {{967, 391}, 2, 2, {0, 0, 968, 392}},
        {{966, 392}, 2, 2, {-1, 0, 968, 392}},
        {{965, 392}, 2, 1, {240, 98, 484, 196}},
    };
    // The factor is the largest whole one that fits both ways, but at least 1, and the rest is
    // halved into margins. For 1210 by 490 that is 2, with (1210 - 968) / 2 = 121 and (490 - 392)
    // / 2 = 49. With a slack of 2, a width of 966 still reaches 968 and 965 does not. A view that
    // is too small gets negative margins.
    for (const Case& c : cases) {
        const GamePlacement at = placeGame(c.device, c.slack);
        QCOMPARE(at.factor, c.factor);
        QCOMPARE(at.picture, c.picture);
    }

    // A window manager forcing the window larger: the view takes the room.
    ScoreHome home;
    RunningGame game;
    GameView& view = game.host.window().gameView();
    view.resize(1100, 500);
    const GamePlacement at = view.placement();
    QCOMPARE(at.factor, 2);
    // The margins are (1100 - 968) / 2 = 66 and (500 - 392) / 2 = 54.
    QCOMPARE(at.picture, QRect(66, 54, 968, 392));
    QTRY_VERIFY(view.image() == canvasImage(*game.current()->backBuffer));
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage canvas = view.image();
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            // The point relative to the picture, halved to find the canvas pixel: (71, 57) lies 5
            // and 3 inside and shows (2, 1). Outside the picture it can be negative and is not
            // used, because black is expected there.
            const QPoint p = QPoint(x, y) - at.picture.topLeft();
            const bool inside = at.picture.contains(x, y);
            const QRgb wanted = inside ? canvas.pixel(p.x() / 2, p.y() / 2) : qRgb(0, 0, 0);
            wrong += shown.pixel(x, y) != wanted;
        }
    QCOMPARE(wrong, 0);
    // The game still reckons with its own fixed area, however large the view has become.
    QCOMPARE(game.host.clientSize().width, GAME_AREA_WIDTH);

    // A press maps back through the same factor and margin; the margins take none.
    Game& played = *game.current();
    const int row = played.rows - 1;
    int col = 0;
    while (played.cells[played.cellIndex(col, row)] != CELL_EMPTY)
        ++col;
    const std::int32_t next = played.queue[0];
    // (10, 10) lies in the margin, left of 66 and above 54. The queue must not move, or the press
    // was taken for one on the board.
    click(view, QPoint(10, 10));
    QCOMPARE(played.queue[0], next);
    // The reverse of the view's own conversion: the point in game coordinates times the factor,
    // plus the corner of the picture.
    click(view, at.picture.topLeft() + cellPoint(col, row) * 2);
    QCOMPARE(played.cells[played.cellIndex(col, row)], next);
    // Halved, 3.9 and 5.99 give 1.95 and 2.995. The result is cut down to (1, 2); rounding would
    // put a press near a pixel's far edge into the next one.
    QCOMPARE(view.gamePixelAt(QPointF(at.picture.topLeft()) + QPointF(3.9, 5.99)), QPoint(1, 2));
}

int main(int argc, char* argv[]) {
    prepareEnvironment();
    QApplication app(argc, argv);
    // The tests close one window after another, and the application must outlive them.
    QApplication::setQuitOnLastWindowClosed(false);
    WindowTest test;
    // Returns the number of failed tests, so the process ends with 0 only if none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "qt_window_test.moc"
