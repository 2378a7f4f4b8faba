// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// A frame drawn in the gap around a control, just outside its bounds, so that
// it never covers what the control shows. It lies over its parent's other
// children, lets every click through, and is hidden until it surrounds one.
class FocusFrame : public QWidget
{
    Q_OBJECT

public:
    FocusFrame(QWidget* parent, int width, const QColor& color);

    // Shows the frame around `control` (a descendant of the parent), or hides
    // it when there is none.
    void surround(QWidget* control);
    QWidget* surrounded() const { return m_control; }
    // Follows the control after it or its board has moved.
    void follow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_width;
    QColor m_color;
    QPointer<QWidget> m_control;
};
