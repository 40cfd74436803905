// A minimal Qt Widgets program of the game's shape: a fixed window, a menu bar with the
// same three menus, and a plain area of the game's size in the game's background colour.
// With the argument "box" it then waits behind a message box, as the game does at its end.
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* menuBar = new QMenuBar(&window);
    layout->setMenuBar(menuBar);
    menuBar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"))->addAction(QStringLiteral("新しいｹﾞｰﾑ(&N)"));
    menuBar->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"))->addAction(QStringLiteral("簡単ﾓｰﾄﾞ(&E)"));
    menuBar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"))->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ(&A)"));
    auto* area = new QWidget(&window);
    area->setFixedSize(484, 196);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    area->setPalette(palette);
    area->setAutoFillBackground(true);
    layout->addWidget(area);
    window.show();
    if (argc > 1 && QByteArray(argv[1]) == "box")
        QTimer::singleShot(0, &window, [&window] {
            QMessageBox box(&window);
            box.setWindowTitle(QStringLiteral("Game Over"));
            box.setText(QStringLiteral("Game Over.\n   Select [File]-[New] for new game."));
            box.exec();
        });
    return QApplication::exec();
}
