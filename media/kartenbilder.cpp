// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/kartenbilder.h"

#include "platform/controls/picturebox.h"
#include "platform/system/jpegdecoder.h"
#include "platform/system/resourcestore.h"

#include <QImage>

namespace {
// Passed to bildladen as it stands, whereas the faces get their names from bildname.
const QString Rueckseite = QStringLiteral("Rueckseite");
} // namespace

QString Kartenbilder::bildname(int bild)
{
    return QString::number(bild) + QStringLiteral("Bild");
}

QImage Kartenbilder::bildladen(const QString& name)
{
    return JpegDecoder::decode(ResourceStore::load(name));
}

void Kartenbilder::aufdecken(int s, int bild)
{
    const QImage face = bildladen(bildname(bild));
    zeigen(s, face, bild);
}

void Kartenbilder::zurueckdrehen(int feld1, int feld2)
{
    const QImage back = bildladen(Rueckseite);
    // Number 0 records the back, so no face may use it.
    zeigen(feld1, back, 0);
    zeigen(feld2, back, 0);
}

void Kartenbilder::zeigen(int s, const QImage& bild, int nummer)
{
    // The range check for both aufdecken and zurueckdrehen; slots count from 1 and the arrays from
    // 0, so slot 28 is index 27.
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
    // One decoded back, shared by all 28 cards (QImage is implicitly shared).
    const QImage back = bildladen(Rueckseite);
    for (PictureBox* karte : m_karten) {
        karte->setPicture(back);
    }
    // The loop goes past zeigen, so the record is cleared here; otherwise gezeigt would still
    // report the old faces.
    m_gezeigt.fill(0);
}
