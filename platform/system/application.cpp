// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/application.h"

#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

bool s_terminated = false;

QString& applicationTitle()
{
    static QString title;
    return title;
}

// Set only for the connection: programs started from the game (the browser of
// the link) choose their own display.
bool s_platformChosen = false;

QtMessageHandler s_previousHandler = nullptr;

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage>& heldMessages()
{
    static QList<HeldMessage> messages;
    return messages;
}

void whileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs("Zwirbelhaus: keine grafische Anzeige gefunden "
                   "(DISPLAY ist leer oder nicht erreichbar).\n",
                   stderr);
        std::_Exit(1);
    }
    heldMessages().append({type, QByteArray(context.category), text});
}

// A Wayland session gets a Wayland window: under X11 emulation a scaled output
// would magnify the window a second time. X11 stays the fallback.
void chooseDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
        s_platformChosen = true;
    }
}

// Runs before the display is connected: what has to be settled before Qt
// looks at the screens.
int& beforeConnecting(int& argc)
{
    chooseDisplay();
    // The layout is made for 96 dpi; a desktop that scales magnifies the whole
    // window by a whole factor, so the pictures stay sharp (1.5 stays 1).
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    // Qt's messages are held while the connection to the display is made, so
    // that a missing display ends the program with one clear line, not an abort.
    s_previousHandler = qInstallMessageHandler(whileConnecting);
    return argc;
}

void connected()
{
    if (s_platformChosen) {
        qunsetenv("QT_QPA_PLATFORM");
    }
    qInstallMessageHandler(s_previousHandler);
    // What Qt said on the way is passed on now that it was not fatal.
    for (const HeldMessage& message : std::as_const(heldMessages())) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages().clear();
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(beforeConnecting(argc), argv)
{
    connected();
}

// Not Qt's application display name: Qt would append that to every window
// name, and a message box is called "Hinweis", not "Hinweis — Zwirbelhaus".
void Application::setTitle(const QString& title)
{
    applicationTitle() = title;
}

QString Application::title()
{
    return applicationTitle();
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

void Application::nameMainWindow(QWidget& mainWindow)
{
    // The taskbar and the window list show the application's title; the
    // window's own caption is never drawn, as the window has no title bar.
    mainWindow.winId();
    mainWindow.windowHandle()->setTitle(title());
}

int Application::run(QWidget& mainWindow)
{
    if (s_terminated) {
        return 0;
    }
    nameMainWindow(mainWindow);
    mainWindow.show();
    return exec();
}
