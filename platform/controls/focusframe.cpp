// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/focusframe.h"

#include <QPainter>
#include <QRegion>

FocusFrame::FocusFrame(QWidget* parent, int width, const QColor& color)
    : QWidget(parent), m_width(width), m_color(color)
{
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Nothing to draw until a control is surrounded; the window's first frame stays as it was.
    hide();
}

void FocusFrame::surround(QWidget* control)
{
    m_control = control;
    follow();
}

void FocusFrame::follow()
{
    if (!m_control) {
        hide();
        return;
    }
    const QRect inner(m_control->mapTo(parentWidget(), QPoint(0, 0)), m_control->size());
    const QRect outer = inner.adjusted(-m_width, -m_width, m_width, m_width);
    setGeometry(outer);
    // Only the ring belongs to the frame; inside it the control shows through untouched.
    setMask(QRegion(rect()).subtracted(QRegion(inner.translated(-outer.topLeft()))));
    raise();
    show();
}

void FocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}
