// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QImage>

#include <cstdlib>

// How far two pictures of one size lie apart: the mean difference of a colour
// channel, 0 to 255.
inline double bildabstand(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double summe = 0;
    for (int j = 0; j < x.height(); ++j) {
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j);
            const QRgb q = y.pixel(i, j);
            summe += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    }
    return summe / (3.0 * x.width() * x.height());
}
