// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/application.h"

#ifndef Q_OS_WIN
#include "platform/system/displaychoice.h"
#include "platform/system/showrequest.h"
#endif
#include "platform/system/quitsignals.h"
#include "platform/system/scalingpolicy.h"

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

// Runs before the display is connected: what has to be settled before Qt
// looks at the screens.
int& beforeConnecting(int& argc, char** argv, const QSize& magnifiedToFit)
{
#ifndef Q_OS_WIN // one display system there
    DisplayChoice::choose();
#endif
    ScalingPolicy::apply();
    // Qt's messages are held while the connection to the display is made, so
    // that a missing display ends the program with one clear line, not an abort.
    s_previousHandler = qInstallMessageHandler(whileConnecting);
    if (magnifiedToFit.isValid()) {
        ScalingPolicy::magnifyToFit(argc, argv, magnifiedToFit);
    }
    return argc;
}

void connected()
{
#ifndef Q_OS_WIN
    DisplayChoice::forget();
#endif
    ScalingPolicy::forget();
    qInstallMessageHandler(s_previousHandler);
    // What Qt said on the way is passed on now that it was not fatal.
    for (const HeldMessage& message : std::as_const(heldMessages())) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages().clear();
}

} // namespace

Application::Application(int& argc, char** argv, const QSize& magnifiedToFit)
    : QApplication(beforeConnecting(argc, argv, magnifiedToFit), argv)
{
    connected();
#ifndef Q_OS_WIN
    ShowRequest::repeatForEveryWindow(*this);
#endif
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
    // A screen reader names the window as the window list does.
    mainWindow.setAccessibleName(title());
}

int Application::run(QWidget& mainWindow)
{
    QuitSignals::actOnArrived();
    if (s_terminated) {
        return 0;
    }
    nameMainWindow(mainWindow);
    mainWindow.show();
    return exec();
}
