// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/kartenbilder.h"

#include "media/kartensatz.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/sizedpicture.h"
#include "platform/system/jpegdecoder.h"
#include "platform/system/resourcestore.h"

#include <QImage>
#include <QSize>

namespace {

const QString Rueckseite = QStringLiteral("Rueckseite");
const QString Gross = QStringLiteral("Gross");
// The card of the 4 x 7 board on a screen of 96 dpi, which the pictures were drawn for.
constexpr QSize Urkarte{108, 108};

} // namespace

QString Kartenbilder::bildname(int bild)
{
    return QString::number(bild) + QStringLiteral("Bild");
}

QImage Kartenbilder::bildladen(const QString& name)
{
    return JpegDecoder::decode(ResourceStore::load(name));
}

QImage Kartenbilder::bild(const QString& name, const QSize& pixels)
{
    if (pixels == Urkarte || pixels.isEmpty()) {
        return bildladen(name);
    }
    return JpegDecoder::decodeToSize(ResourceStore::load(name + Gross), pixels);
}

// Made at once for the size card s (or, outside 1..28, the first card) is
// shown at, so that its errors come before any card changes; the other cards
// of that size share it.
std::shared_ptr<SizedPicture> Kartenbilder::geladen(const QString& name, int s) const
{
    return geladen([name](QSize pixels) { return Kartenbilder::bild(name, pixels); }, s);
}

std::shared_ptr<SizedPicture> Kartenbilder::geladen(std::function<QImage(QSize)> machen,
                                                    int s) const
{
    auto sized = std::make_shared<SizedPicture>(std::move(machen));
    const bool imBrett = s >= 1 && s <= static_cast<int>(m_karten.size());
    sized->at((imBrett ? m_karten[s - 1] : m_karten.front())->pixelSize());
    return sized;
}

void Kartenbilder::aufdecken(int s, int bild)
{
    if (m_satz && m_satz->eigene()) {
        // The picture's own copy of where it lies: a card keeps its face
        // when the set changes under it.
        const auto machen = [set = *m_satz->set(), nummer = m_satz->setbild(bild)](QSize pixels) {
            return set.bild(nummer, pixels);
        };
        zeigen(s, geladen(machen, s), bild);
        return;
    }
    zeigen(s, geladen(m_satz ? m_satz->ressource(bild) : bildname(bild), s), bild);
}

void Kartenbilder::zurueckdrehen(int feld1, int feld2)
{
    const auto back = geladen(Rueckseite, feld1);
    zeigen(feld1, back, 0);
    zeigen(feld2, back, 0);
}

void Kartenbilder::zeigen(int s, const std::shared_ptr<SizedPicture>& bild, int nummer)
{
    if (s >= 1 && s <= static_cast<int>(m_karten.size())) {
        m_karten[s - 1]->setPicture(bild);
        m_gezeigt[s - 1] = nummer;
    }
}

int Kartenbilder::gezeigt(int s) const
{
    // A slot outside 1..28 also gives 0 and cannot be told from a card showing its back.
    return s >= 1 && s <= static_cast<int>(m_gezeigt.size()) ? m_gezeigt[s - 1] : 0;
}

void Kartenbilder::zudecken()
{
    // One back, made once for all 28 cards.
    const auto back = geladen(Rueckseite, 1);
    for (PictureBox* karte : m_karten) {
        karte->setPicture(back);
    }
    m_gezeigt.fill(0);
}
