// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/rotolabel.h"

#include <QAccessible>
#include <QPainter>

TXRVRotoLabel::TXRVRotoLabel(QWidget* parent) : QWidget(parent) {}

void TXRVRotoLabel::setCaption(const QString& caption)
{
    const bool changed = caption != m_caption;
    m_caption = caption;
    update();
    if (changed) {
        // A screen reader reads the caption as the label's name.
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TXRVRotoLabel::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void TXRVRotoLabel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void TXRVRotoLabel::setFontColor(const QColor& color)
{
    m_fontColor = color;
    update();
}

void TXRVRotoLabel::setText3D(bool on)
{
    m_text3D = on;
    update();
}

void TXRVRotoLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_transparent) {
        painter.fillRect(rect(), m_color);
    }
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // Integer halving as the layout was designed for; a caption wider than the
    // label gets a negative left edge and is cut at both sides.
    const int left = (width() - metrics.horizontalAdvance(m_caption)) / 2;
    const int top = (height() - metrics.height()) / 2;
    const int baseline = top + metrics.ascent();
    if (m_text3D) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(left - 1, baseline - 1, m_caption);
    }
    painter.setPen(m_fontColor);
    painter.drawText(left, baseline, m_caption);
}
