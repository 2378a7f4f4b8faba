// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/highlight.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Paints a mark over its parent control. showLook keeps the look and fits the mark to the control
// before showing it; paintEvent then fills the veil and the frame's four strips, as wide as
// frameWidth gives for the current size. The event filter refits the mark when the control
// resizes.
Highlight::Highlight(QWidget* control) : QWidget(control)
{
    setObjectName(QStringLiteral("Highlight"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(control->rect());
    control->installEventFilter(this);
    hide();
}

void Highlight::showLook(const Look& look)
{
    m_look = look;
    setGeometry(parentWidget()->rect());
    raise();
    show();
    update();
}

int Highlight::frameWidth() const
{
    const int side = std::min(width(), height());
    // Never thinner than two pixels, so that a tiny control still shows it.
    return std::max(2, static_cast<int>(std::lround(side * m_look.frameShare)));
}

bool Highlight::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void Highlight::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_look.veil.alpha() > 0) {
        painter.fillRect(rect(), m_look.veil);
    }
    const int w = frameWidth();
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), m_look.frame);
    // QRect::bottom() is the last row inside, hence the + 1: at height 100 and w 3 the strip
    // covers rows 97 to 99.
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), m_look.frame);
    // The side strips leave out the corners, which a translucent colour would otherwise paint
    // twice.
    painter.fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), m_look.frame);
    painter.fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), m_look.frame);
}
