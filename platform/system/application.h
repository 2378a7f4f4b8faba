// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QApplication>
#include <QSize>

class QWidget;

// The application object: its title, and an end that may be asked for before
// the message loop runs (a failed start-up ends the program that way).
class Application : public QApplication
{
    Q_OBJECT

public:
    // With a size given, the whole program is magnified so that content of
    // that size (layout pixels) fills the primary screen (ScalingPolicy).
    Application(int& argc, char** argv, const QSize& magnifiedToFit = QSize());

    static void setTitle(const QString& title);
    static QString title();

    // Ends the message loop, or keeps it from starting.
    static void terminate();
    static bool terminated();
    // Clears the request to end; for tests that create several windows.
    static void resetTerminated();

    // Gives the main window the application's title as the desktop's name for it.
    static void nameMainWindow(QWidget& mainWindow);

    // Shows the main window and runs the message loop unless the end was asked for.
    static int run(QWidget& mainWindow);
};
