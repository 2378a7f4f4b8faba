// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/picturebox.h"

#include "platform/controls/sizedpicture.h"

#include <QMetaMethod>
#include <QPainter>

#include <exception>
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

// Draws either a picture it was given or one that picture() makes from a stored source at first
// use. Setting one kind discards the other.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureBox::setPicture(const QImage& picture)
{
    m_source = nullptr;
    m_sized = nullptr;
    m_sizedFirst = false;
    m_picture = picture;
    update();
}

void PictureBox::setPictureSource(std::function<QImage()> source)
{
    m_source = std::move(source);
    m_sized = nullptr;
    m_sizedFirst = false;
    m_picture = QImage();
    update();
}

void PictureBox::setPictureSource(std::shared_ptr<SizedPicture> picture)
{
    m_source = nullptr;
    m_sized = std::move(picture);
    m_picture = QImage();
    m_madeFor = QSize();
    m_sizedFirst = true;
    update();
}

void PictureBox::setPicture(std::shared_ptr<SizedPicture> picture)
{
    m_source = nullptr;
    m_sizedFirst = false;
    // A control put away (a card off a smaller board) gets its picture when
    // it is shown again, at the size it then has.
    if (isHidden()) {
        m_sized = std::move(picture);
        m_picture = QImage();
        m_madeFor = QSize();
        return;
    }
    const QSize pixels = pixelSize();
    QImage made = picture->at(pixels);
    m_sized = std::move(picture);
    m_picture = std::move(made);
    m_madeFor = pixels;
    update();
}

QSize PictureBox::pixelSize() const
{
    return (QSizeF(size()) * devicePixelRatioF()).toSize();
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
        m_picture = source();
    }
    if (m_sized && m_madeFor != pixelSize()) {
        m_madeFor = pixelSize();
        if (std::exchange(m_sizedFirst, false)) {
            m_picture = m_sized->at(m_madeFor);
            return m_picture;
        }
        // Moved to a screen of another scale, or resized. The picture was made
        // once already, so this can hardly fail; if it does, the one made
        // before is shown stretched, and no paint event is left with an error.
        try {
            m_picture = m_sized->at(m_madeFor);
        } catch (const std::exception&) {
        }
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
    // One made at its size is drawn as it is.
    if (picture.size() == pixels) {
        return nullptr;
    }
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
