// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

// A wide frame around a group of controls, lying in the space around them:
// where another control comes closer than the frame's width the frame stops
// at that control's edge, so it never covers what any control shows. It lies
// over its parent's other children, lets every click through, and is hidden
// until it surrounds a group.
class GroupFrame : public QWidget
{
    Q_OBJECT

public:
    GroupFrame(QWidget* parent, int width, const QColor& color);

    // The controls the frame must leave uncovered, besides the group itself.
    void keepClear(const QList<QWidget*>& controls);
    // Shows the frame around the bounds of `controls` (descendants of the
    // parent), or hides it when there are none.
    void surround(const QList<QWidget*>& controls);
    QList<QWidget*> surrounded() const;
    // Follows the group after it or its board has moved.
    void follow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect boundsOf(const QWidget* control) const;

    int m_width;
    QColor m_color;
    QList<QPointer<QWidget>> m_group;
    QList<QPointer<QWidget>> m_clear;
};
