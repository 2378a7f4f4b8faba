// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QWidget;

// A click, as the controls know it: the left button pressed over a control
// and released over the same control. The second press of a double click is
// not a click: children double-click, and a card or button must act once.
// Watches the control's mouse buttons and takes them: the control's own
// press, release and double-click handlers see none.
class ClickTracker : public QObject
{
public:
    ClickTracker(QWidget& control, std::function<void()> clicked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_control;
    std::function<void()> m_clicked;
    bool m_pressed = false;
};
