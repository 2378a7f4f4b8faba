// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/application.h"
#include "platform/system/resourcestore.h"
#include "shell/tmemory1.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

int main(int argc, char* argv[])
{
    // The board is drawn in screen pixels and never scaled.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    Application app(argc, argv);
    Application::setTitle(QStringLiteral("Zwirbelhaus"));
    Application::setApplicationVersion(QStringLiteral("1.0.0.0"));
    // Naming the format keeps Qt from loading every image plugin to guess it.
    Application::setWindowIcon(
        QPixmap::fromImage(QImage::fromData(ResourceStore::load(QStringLiteral("ICON")), "PNG")));
    Tmemory1 memory1;
    return app.run(memory1);
}
