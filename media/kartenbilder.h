// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <array>
#include <cstdint>

class PictureBox;
class QImage;

// Puts card pictures on the 28 card controls. Nothing is cached: every call
// finds and decodes its picture anew, the back once a call however many cards
// it covers. A picture that cannot be had raises its error before any card
// changes.
class Kartenbilder
{
public:
    using Karten = std::array<PictureBox*, 28>;

    explicit Kartenbilder(const Karten& karten) : m_karten(karten) {}

    // The resource name of a face: "7Bild", "12Bild".
    static QString bildname(int bild);
    static QImage bildladen(const QString& name);

    // Slot s (1..28) shows the face of picture `bild`.
    void aufdecken(int s, int bild);
    // The two slots of a mismatched move show the back; 0 or a value outside
    // 1..28 changes nothing.
    void zurueckdrehen(int feld1, int feld2);
    // All 28 cards show the back.
    void zudecken();

    // The picture slot s shows, 0 for the back.
    int gezeigt(int s) const;

private:
    void zeigen(int s, const QImage& bild, int nummer);

    Karten m_karten;
    std::array<int, 28> m_gezeigt{};
};
