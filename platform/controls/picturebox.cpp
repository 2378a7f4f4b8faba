// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/picturebox.h"

#include <QMetaMethod>
#include <QPainter>

#include <utility>

namespace {

// The picture last stretched by any picture control, with what it was made from.
struct Stretched
{
    qint64 from = 0;
    QImage image;
};

Stretched& lastStretched()
{
    static Stretched last;
    return last;
}

void drawStretched(QPainter& painter, const QRect& bounds, const QImage& picture)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(bounds, picture);
}

} // namespace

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
    return isSignalConnected(QMetaMethod::fromSignal(&PictureBox::clicked));
}

const QImage& PictureBox::picture() const
{
    if (m_source) {
        // Taken out first, so that a source that fails is not tried again and again.
        const std::function<QImage()> source = std::exchange(m_source, nullptr);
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
    if (const QImage* kept = keptStretched(shown)) {
        painter.drawImage(0, 0, *kept);
    } else {
        drawStretched(painter, rect(), shown);
    }
}

// The picture stretched over the bounds as drawing it there straight away
// would, so the pixels are the same; only the work is done once per picture
// and size. None for a picture that would be enlarged (keeping that costs
// more memory than the picture itself), one with transparent parts, or a
// desktop scaled by a fraction.
const QImage* PictureBox::keptStretched(const QImage& picture)
{
    const qreal ratio = devicePixelRatioF();
    if (picture.hasAlphaChannel() || ratio != qRound(ratio)) {
        return nullptr;
    }
    const QSize pixels = size() * qRound(ratio);
    if (picture.width() < pixels.width() || picture.height() < pixels.height()) {
        return nullptr;
    }
    const qint64 from = picture.cacheKey();
    if (m_stretchedFrom != from || m_stretched.size() != pixels) {
        Stretched& last = lastStretched();
        if (last.from != from || last.image.size() != pixels) {
            QImage image(pixels, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            QPainter painter(&image);
            drawStretched(painter, rect(), picture);
            painter.end();
            last = {from, image};
        }
        m_stretched = last.image;
        m_stretchedFrom = from;
    }
    return &m_stretched;
}
