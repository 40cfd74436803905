// MainWindow: the menu bar from its table, the game area, and the window's fixed frame.
#include "app/qt/main_window.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QVBoxLayout>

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
    for (const MenuDef& def : MAIN_MENU) {
        QMenu* menu = menuBar_->addMenu(QString::fromUtf8(def.title));
        for (int k = 0; k < def.count; ++k) {
            const MenuItemDef& item = def.items[k];
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf8(item.text));
            action->setCheckable(isOptionCommand(item.id));
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, action, id](bool checked) {
                // Qt toggles a checkable action itself; the marks belong to the game.
                if (action->isCheckable())
                    action->setChecked(!checked);
                host_.command(id);
            });
            actions_[id] = action;
        }
    }
}

QAction* MainWindow::action(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing asks nothing: the window goes, and with it the game.
    event->accept();
    host_.windowClosed();
}

} // namespace quorvel
