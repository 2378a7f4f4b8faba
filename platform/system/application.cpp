// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/application.h"

#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

bool s_terminated = false;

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

// Qt's messages are held while the connection to the display is made, so that
// a missing display ends the program with one clear line instead of an abort.
int& watchConnecting(int& argc)
{
    s_previousHandler = qInstallMessageHandler(whileConnecting);
    return argc;
}

void connected()
{
    qInstallMessageHandler(s_previousHandler);
    // What Qt said on the way is passed on now that it was not fatal.
    for (const HeldMessage& message : std::as_const(heldMessages())) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages().clear();
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(watchConnecting(argc), argv)
{
    connected();
}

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
