// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/panel.h"

// Fills itself with the palette's Window colour, which setColor() replaces, and reports pointer
// moves even with no button pressed.
Panel::Panel(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setMouseTracking(true);
}

void Panel::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
}

void Panel::mouseMoveEvent(QMouseEvent*)
{
    Q_EMIT mouseMoved();
}
