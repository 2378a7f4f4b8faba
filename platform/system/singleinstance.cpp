// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/singleinstance.h"

#include <QWidget>

void SingleInstance::bringToFront(QWidget* window)
{
    if (!window || !window->isVisible()) {
        return;
    }
    // Only the minimized bit is taken out, so a maximized or full-screen window comes back as
    // such.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}
