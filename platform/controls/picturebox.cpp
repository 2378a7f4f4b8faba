// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/picturebox.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), m_picture);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    m_click.press(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_click.release(this, event)) {
        Q_EMIT clicked(this);
    }
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    m_click.doubleClick();
}
