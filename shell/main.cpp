// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/application.h"
#include "shell/tmemory1.h"

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    Application::setTitle(QStringLiteral("Zwirbelhaus"));
    Tmemory1 memory1;
    return app.run(memory1);
}
