// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/picturebox.h"

#include <QMetaMethod>
#include <QPainter>

#include <utility>

// Draws either a picture it was given or one that picture() makes from a stored source at first
// use. Setting one kind discards the other.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureBox::setPicture(const QImage& picture)
{
    m_source = nullptr;
    m_picture = picture;
    update();
}

void PictureBox::setPictureSource(std::function<QImage()> source)
{
    m_source = std::move(source);
    m_picture = QImage();
    update();
}

bool PictureBox::isClickable() const
{
    // The click tracker only emits the signal, so it does not count as a connection here.
    return isSignalConnected(QMetaMethod::fromSignal(&PictureBox::clicked));
}

const QImage& PictureBox::picture() const
{
    if (m_source) {
        // Taken out first, so that a source that fails is not tried again and again.
        const std::function<QImage()> source = std::exchange(m_source, nullptr);
        // If the source throws, m_picture stays the null image and later paints draw nothing.
        m_picture = source();
    }
    return m_picture;
}

void PictureBox::paintEvent(QPaintEvent*)
{
    const QImage& shown = picture();
    if (shown.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), shown);
}
