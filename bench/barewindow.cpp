// SPDX-License-Identifier: GPL-2.0-or-later
// The floor for start-up and memory: an empty Qt Widgets window, maximised.
// Its size is set as well, for X servers without a window manager to maximise it.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.showMaximized();
    return app.exec();
}
