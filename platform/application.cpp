// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/application.h"

#include <QWidget>

namespace {
// Remembers that the program was asked to end, because QCoreApplication::exit does nothing while
// no event loop runs. terminate sets the flag, and run then returns 0 without showing the window,
// until resetTerminated clears it.
bool s_terminated = false;
} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void Application::setTitle(const QString& title)
{
    QGuiApplication::setApplicationDisplayName(title);
}

QString Application::title()
{
    return QGuiApplication::applicationDisplayName();
}

void Application::terminate()
{
    s_terminated = true;
    QCoreApplication::exit(0);
}

bool Application::terminated()
{
    return s_terminated;
}

void Application::resetTerminated()
{
    s_terminated = false;
}

int Application::run(QWidget& mainWindow)
{
    if (s_terminated) {
        return 0;
    }
    mainWindow.show();
    return exec();
}
