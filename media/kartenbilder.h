// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class Kartensatz;
class PictureBox;
class QImage;
class QSize;
class SizedPicture;

// Puts card pictures on the 28 card controls, each made for the size the card
// is shown at. Nothing is cached between calls: every call finds and decodes
// its picture anew, the back once a call however many cards it covers. A
// picture that cannot be had raises its error before any card changes.
class Kartenbilder
{
public:
    using Karten = std::array<PictureBox*, 28>;

    explicit Kartenbilder(const Karten& karten) : m_karten(karten) {}

    // The resource name of a face: "7Bild", "12Bild".
    static QString bildname(int bild);
    // The picture as the board was drawn for it (faces 375, the back 200 pixels).
    static QImage bildladen(const QString& name);
    // The picture for a card of that many device pixels. A card of today's
    // board on an unscaled screen (108 pixels) shows the picture above, drawn
    // without smoothing; every other size is made from the picture's large
    // master ("7BildGross"), shrunk smoothly to exactly that size, so that
    // big cards and scaled screens are sharp.
    static QImage bild(const QString& name, const QSize& pixels);

    // The faces come from this set from now on (nullptr: the game's own).
    void satzWaehlen(const Kartensatz* satz) { m_satz = satz; }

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
    std::shared_ptr<SizedPicture> geladen(const QString& name, int s) const;
    std::shared_ptr<SizedPicture> geladen(std::function<QImage(QSize)> machen, int s) const;
    void zeigen(int s, const std::shared_ptr<SizedPicture>& bild, int nummer);

    Karten m_karten;
    const Kartensatz* m_satz = nullptr;
    std::array<int, 28> m_gezeigt{};
};
