// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/clicktracker.h"

#include <QMouseEvent>
#include <QWidget>

ClickTracker::ClickTracker(QWidget& control, std::function<void()> clicked)
    : m_control(control), m_clicked(std::move(clicked))
{
    m_control.installEventFilter(this);
}

bool ClickTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_control) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressed = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        return true;
    case QEvent::MouseButtonDblClick:
        // Qt delivers the second press of a double click as a press followed
        // by a double-click event (or as the double-click event alone); either
        // way the release that follows completes no click.
        m_pressed = false;
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* release = static_cast<QMouseEvent*>(event);
        const bool click = m_pressed && release->button() == Qt::LeftButton &&
                           m_control.rect().contains(release->position().toPoint());
        m_pressed = false;
        if (click) {
            m_clicked();
        }
        return true;
    }
    default:
        return false;
    }
}
