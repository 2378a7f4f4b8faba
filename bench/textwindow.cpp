// SPDX-License-Identifier: GPL-2.0-or-later
// The second floor for start-up and memory: the bare window of barewindow.cpp
// showing one line of bold text in the board's font. Any program whose first
// frame shows text pays for Qt's font database and one font; this is that price.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    QLabel label(QStringLiteral("Anzahl Spielzüge: 0"), &window);
    // The board's large font as the game gets it on Linux: Arial is served by
    // its metric twin.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(27);
    font.setBold(true);
    label.setFont(font);
    label.move(80, 64);
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.showMaximized();
    return app.exec();
}
