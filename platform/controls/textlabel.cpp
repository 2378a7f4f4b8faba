// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/textlabel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Windows smooths text only as its display settings say; with smoothing off
// (and under Wine, where it is off by default) the small hints come out in
// black and white, and the "w" of "Weiter" falls apart into loose pixels.
// There the caption is filled as an outline, smoothed by Qt itself, as Linux
// draws it anyway.
#ifdef Q_OS_WIN
constexpr bool SmoothedByOutline = true;
#else
constexpr bool SmoothedByOutline = false;
#endif

} // namespace

// Shows its caption as plain text without margins, so that the size hint fits the text closely.
// Colours go through the palette, and pointer moves are reported without a button pressed.
TextLabel::TextLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(true);
}

void TextLabel::setCaption(const QString& caption)
{
    setText(caption);
    // resize() leaves the position alone, so a longer caption grows to the right.
    resize(sizeHint());
}

void TextLabel::setFontColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

QColor TextLabel::fontColor() const
{
    return palette().color(QPalette::WindowText);
}

void TextLabel::setBackground(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void TextLabel::paintEvent(QPaintEvent* event)
{
    if (!SmoothedByOutline) {
        QLabel::paintEvent(event);
        return;
    }
    // Where QLabel puts it: the top left of the contents, on the baseline.
    const QRect area = contentsRect();
    QPainterPath outline;
    outline.addText(area.left(), area.top() + fontMetrics().ascent(), font(), text());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline, palette().color(foregroundRole()));
}

void TextLabel::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved();
    QLabel::mouseMoveEvent(event);
}
