// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/textlabel.h"

#include <QMouseEvent>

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

void TextLabel::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved();
    QLabel::mouseMoveEvent(event);
}
