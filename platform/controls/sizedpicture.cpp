// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/sizedpicture.h"

#include <utility>

// Caches the maker's latest picture, with its size as the key.
SizedPicture::SizedPicture(Maker maker) : m_maker(std::move(maker)) {}

QImage SizedPicture::at(QSize pixels)
{
    // A null result counts as not made, so the maker runs again.
    if (m_image.isNull() || m_size != pixels) {
        QImage made = m_maker(pixels);
        m_image = std::move(made);
        m_size = pixels;
    }
    return m_image;
}
