// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/application.h"
#include "platform/system/resourcestore.h"
#include "shell/tmemory1.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

int main(int argc, char* argv[])
{
    Application app(argc, argv);
    Application::setTitle(QStringLiteral("Zwirbelhaus"));
    Application::setApplicationVersion(QStringLiteral("1.0.0.0"));
    // Lets Wayland desktops match the window to its menu entry and icon.
    Application::setDesktopFileName(QStringLiteral("de.rezuvadavazez.Zwirbelhaus"));
    Application::setWindowIcon(
        QPixmap::fromImage(QImage::fromData(ResourceStore::load(QStringLiteral("ICON")))));
    Tmemory1 memory1;
    return Application::run(memory1);
}
