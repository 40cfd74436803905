// MainWindow: the menu bar from its table, the game area, and the window's fixed frame.
#include "app/qt/main_window.h"

#include <QAccessible>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/qt/how_to_play.h"
#include "app/qt/menu_table.h"
#include "app/qt/qt_host.h"

namespace quorvel {

namespace {
// What a window manager's frame takes around the window, at most, in the desktop's pixels.
constexpr int FRAME_ALLOWANCE = 64;
} // namespace

MainWindow::MainWindow(QtHost& host)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      host_(host) {
    setWindowTitle(QStringLiteral("quorvel"));
    // PNG is read by Qt itself; the icon file would load a plugin and cost more memory.
    QIcon icon;
    icon.addFile(QStringLiteral(":/quorvel-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/quorvel-32.png"), QSize(32, 32));
    setWindowIcon(icon);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    view_ = new GameView(host, this);
    layout->addWidget(view_);
    buildMenu();
    // Outside the layout and of no size, so the window looks as it always did.
    spoken_ = new QLabel(this);
    spoken_->setObjectName(QStringLiteral("speech"));
    spoken_->setGeometry(0, 0, 0, 0);
    view_->setFocus();
}

void MainWindow::speak(const QString& words) {
    spoken_->setText(words);
    spoken_->setAccessibleName(words);
    QAccessibleEvent changed(spoken_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void MainWindow::fitToScreen() {
    // As large as the scale asks (2 at 1.5), in whole factors, while the screen has room.
    const qreal ratio = devicePixelRatioF();
    const QScreen* shown = screen();
    const QSize room = shown ? shown->availableGeometry().size() : QSize();
    const int chrome = menuBar_->sizeHint().height() + FRAME_ALLOWANCE;
    int factor = std::max(1, static_cast<int>(std::ceil(ratio - 0.01)));
    while (factor > 1 && room.isValid() &&
           (GameView::sizeFor(factor, ratio).width() + FRAME_ALLOWANCE > room.width() ||
            GameView::sizeFor(factor, ratio).height() + chrome > room.height()))
        --factor;
    view_->setPreferredFactor(factor);
    view_->setMinimumSize(GameView::sizeFor(1, ratio));
    view_->updateGeometry();
    resize(sizeHint());
}

void MainWindow::buildMenu() {
    // Radio marks only: Qt's own exclusion would move a mark the game has not moved.
    auto* difficulties = new QActionGroup(this);
    auto* sounds = new QActionGroup(this);
    auto* speeds = new QActionGroup(this);
    for (QActionGroup* group : {difficulties, sounds, speeds})
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const MenuDef& def : MAIN_MENU) {
        QMenu* menu = menuBar_->addMenu(QString::fromUtf8(text(def.title, host_.language())));
        for (int k = 0; k < def.count; ++k) {
            const MenuItemDef& item = def.items[k];
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf8(text(item.text, host_.language())));
            const int id = item.id;
            if (isOptionCommand(id)) {
                action->setCheckable(true);
                action->setActionGroup(isDifficultyCommand(id) ? difficulties : sounds);
            }
            if (id == IDM_HIGH_CONTRAST)
                action->setCheckable(true);
            for (const SpeedItem& speed : REPLAY_SPEEDS)
                if (speed.id == id) {
                    action->setCheckable(true);
                    action->setActionGroup(speeds);
                    marks_[id] = speed.factor == 1;
                }
            connect(action, &QAction::triggered, this, [this, id] {
                // Qt marks a checkable action itself; the marks belong to the game.
                restoreMarks();
                if (id == IDM_HOW_TO_PLAY)
                    showHowToPlay();
                else
                    host_.command(id);
            });
            actions_[id] = action;
        }
    }
    // Full screen has no menu item; its key works wherever the window has the focus.
    fullScreenAction_ = new QAction(this);
    fullScreenAction_->setShortcut(QKeySequence(Qt::Key_F11));
    connect(fullScreenAction_, &QAction::triggered, this,
            [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
    addAction(fullScreenAction_);
    for (const ShortcutDef& shortcut : MENU_SHORTCUTS) {
        QList<QKeySequence> keys;
        for (const char* key : shortcut.keys)
            if (key)
                keys << QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText);
        actions_[shortcut.id]->setShortcuts(keys);
    }
    restoreMarks();
    showReplayControls(false, false);
}

void MainWindow::showReplayControls(bool playing, bool canSkip) {
    for (const int id : REPLAY_CONTROLS)
        if (QAction* control = action(id))
            control->setEnabled(playing && (id != IDM_REPLAY_SKIP || canSkip));
}

void MainWindow::showHowToPlay() {
    if (!howToPlay_) {
        howToPlay_ = new HowToPlay(this, host_.language());
        howToPlay_->installEventFilter(this);
    }
    howToPlay_->show();
    howToPlay_->raise();
    howToPlay_->activateWindow();
}

void MainWindow::setMark(int id, bool checked) {
    if (QAction* marked = action(id)) {
        marks_[id] = checked;
        marked->setCheckable(true);
        marked->setChecked(checked);
    }
}

void MainWindow::restoreMarks() {
    // Unmarking first, so a group never holds two marks along the way.
    for (bool pass : {false, true})
        for (const auto& [id, checked] : marks_)
            if (checked == pass)
                if (QAction* marked = action(id)) {
                    marked->setCheckable(true);
                    marked->setChecked(checked);
                }
}

QAction* MainWindow::action(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        host_.windowHidden(isMinimized());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == howToPlay_) {
        if (event->type() == QEvent::Show && !howToPlayPause_)
            howToPlayPause_.emplace(host_);
        else if (event->type() == QEvent::Hide)
            howToPlayPause_.reset();
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing asks nothing: the window goes, and with it the game.
    event->accept();
    host_.windowClosed();
}

} // namespace quorvel
