// MainWindow: the menu bar from its table, the game area, and the window's fixed frame.
#include "app/qt/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QVBoxLayout>

#include "app/qt/how_to_play.h"
#include "app/qt/menu_table.h"
#include "app/qt/qt_host.h"

namespace quorvel {

MainWindow::MainWindow(QtHost& host)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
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
    // Neither resizable nor maximisable: the window keeps what the game area needs.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    view_ = new GameView(host, this);
    layout->addWidget(view_);
    buildMenu();
}

void MainWindow::buildMenu() {
    // Radio marks only: Qt's own exclusion would move a mark the game has not moved.
    auto* difficulties = new QActionGroup(this);
    auto* sounds = new QActionGroup(this);
    for (QActionGroup* group : {difficulties, sounds})
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const MenuDef& def : MAIN_MENU) {
        QMenu* menu = menuBar_->addMenu(QCoreApplication::translate(MENU_CONTEXT, def.title));
        for (int k = 0; k < def.count; ++k) {
            const MenuItemDef& item = def.items[k];
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QCoreApplication::translate(MENU_CONTEXT, item.text));
            const int id = item.id;
            if (isOptionCommand(id)) {
                action->setCheckable(true);
                action->setActionGroup(isDifficultyCommand(id) ? difficulties : sounds);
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
    // Pause has no menu item; its keys work wherever the window has the focus.
    pauseAction_ = new QAction(this);
    pauseAction_->setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    connect(pauseAction_, &QAction::triggered, this, [this] { host_.togglePause(); });
    addAction(pauseAction_);
    for (const ShortcutDef& shortcut : MENU_SHORTCUTS) {
        QList<QKeySequence> keys;
        for (const char* key : shortcut.keys)
            if (key)
                keys << QKeySequence(QString::fromLatin1(key), QKeySequence::PortableText);
        actions_[shortcut.id]->setShortcuts(keys);
    }
}

void MainWindow::showHowToPlay() {
    if (!howToPlay_)
        howToPlay_ = new HowToPlay(this);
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
        host_.setPaused(QtHost::PauseCause::Minimised, isMinimized());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing asks nothing: the window goes, and with it the game.
    event->accept();
    host_.windowClosed();
}

} // namespace quorvel
