// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/groupframe.h"

#include <QPainter>
#include <QRegion>

// Turns two lists of controls, the group and those to keep clear, into a geometry and a mask in
// follow(). surround() runs follow() itself, while keepClear() only stores its list, which counts
// from the next follow(). Both lists hold guarded pointers, so a deleted control is skipped.
GroupFrame::GroupFrame(QWidget* parent, int width, const QColor& color)
    : QWidget(parent), m_width(width), m_color(color)
{
    setObjectName(QStringLiteral("GroupFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void GroupFrame::keepClear(const QList<QWidget*>& controls)
{
    m_clear.clear();
    for (QWidget* control : controls) {
        m_clear.append(control);
    }
}

void GroupFrame::surround(const QList<QWidget*>& controls)
{
    m_group.clear();
    for (QWidget* control : controls) {
        m_group.append(control);
    }
    follow();
}

QList<QWidget*> GroupFrame::surrounded() const
{
    QList<QWidget*> controls;
    for (const QPointer<QWidget>& control : m_group) {
        if (control) {
            controls.append(control);
        }
    }
    return controls;
}

void GroupFrame::follow()
{
    QRect inner;
    for (QWidget* control : surrounded()) {
        inner |= boundsOf(control);
    }
    if (inner.isNull()) {
        hide();
        return;
    }
    // With a width of 4, an inner rectangle of 20 by 20 at (10, 10) gives an outer one of 28 by 28
    // at (6, 6).
    const QRect outer = inner.adjusted(-m_width, -m_width, m_width, m_width);
    QRegion frame = QRegion(outer).subtracted(QRegion(inner));
    for (const QPointer<QWidget>& control : m_clear) {
        // Group members need no cutting out, as their bounds already lie within inner.
        if (control && control->isVisible() && !m_group.contains(control)) {
            frame -= boundsOf(control);
        }
    }
    setGeometry(outer);
    // A mask counts from the widget's own corner, the region from the parent's.
    setMask(frame.translated(-outer.topLeft()));
    raise();
    show();
}

QRect GroupFrame::boundsOf(const QWidget* control) const
{
    return {control->mapTo(parentWidget(), QPoint(0, 0)), control->size()};
}

void GroupFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}
