// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>
#include <QSize>

#include <functional>

// A picture made for the size it is shown at, in device pixels, rather than
// one picture stretched to every size. The picture of the last size asked for
// is kept, so the controls that show it at one size share its pixels and the
// work of making it (the 28 cards show one back).
class SizedPicture
{
public:
    // Makes the picture for that many device pixels; may throw.
    using Maker = std::function<QImage(QSize pixels)>;

    explicit SizedPicture(Maker maker);

    // Throws what the maker throws, and then keeps what it had.
    QImage at(QSize pixels);

private:
    Maker m_maker;
    QSize m_size;
    QImage m_image;
};
