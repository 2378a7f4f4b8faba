// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QMouseEvent>
#include <QWidget>

// A click, as the controls know it: the left button pressed over a control
// and released over the same control. The second press of a double click is
// not a click: children double-click, and a card or button must act once.
class ClickTracker
{
public:
    void press(const QMouseEvent* event) { m_pressed = event->button() == Qt::LeftButton; }

    // Qt delivers the second press of a double click as a press followed by a
    // double-click event (or as the double-click event alone); either way the
    // release that follows completes no click.
    void doubleClick() { m_pressed = false; }

    // True when this release completes a click on the control.
    bool release(const QWidget* control, const QMouseEvent* event)
    {
        const bool click = m_pressed && event->button() == Qt::LeftButton &&
                           control->rect().contains(event->position().toPoint());
        m_pressed = false;
        return click;
    }

private:
    bool m_pressed = false;
};
