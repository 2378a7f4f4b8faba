// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/kartensatz.h"

#include "media/kartenbilder.h"

#include <QImage>
#include <QSize>

#include <algorithm>
#include <numeric>
#include <vector>

// Answers for the cards' names, pictures and clips, from an imported set when m_set holds one and
// from the built-in kind otherwise. For an imported set, the deal's numbers go through setbild()
// to the set's own, using the table austeilen() fills. Until the first deal that table maps each
// number to itself.
Kartensatz::Kartensatz(Bilderset set) : m_set(std::move(set)) {}

QString Kartensatz::name(Eingebaut eingebaut)
{
    switch (eingebaut) {
    case Eingebaut::Formen:
        return QStringLiteral("Formen und Farben");
    case Eingebaut::Zahlen:
        return QStringLiteral("Zahlen");
    case Eingebaut::Bilder:
        break;
    }
    return QStringLiteral("Bilder");
}

QString Kartensatz::name() const
{
    return m_set ? m_set->name() : name(m_eingebaut);
}

QString Kartensatz::ressource(int bild) const
{
    // Meant for built-in sets: an imported one leaves m_eingebaut at Bilder, so
    // Kartenbilder::aufdecken() tests eigene() first.
    const QString vorsatz = m_eingebaut == Eingebaut::Formen   ? QStringLiteral("Formen")
                            : m_eingebaut == Eingebaut::Zahlen ? QStringLiteral("Zahlen")
                                                               : QString();
    return vorsatz + Kartenbilder::bildname(bild);
}

int Kartensatz::bilder() const
{
    return m_set ? std::min(m_set->bilder(), Spielbilder) : Spielbilder;
}

void Kartensatz::austeilen(std::mt19937& zufall)
{
    // A built-in set keeps its fixed order and takes nothing from the generator.
    if (!m_set) {
        return;
    }
    // Shuffling all the numbers and taking the first ones gives no picture twice: of 30 pictures
    // 14 are dealt, of 6 all 6 in a new order.
    std::vector<int> alle(static_cast<std::size_t>(m_set->bilder()));
    std::iota(alle.begin(), alle.end(), 1);
    std::shuffle(alle.begin(), alle.end(), zufall);
    for (int bild = 1; bild <= bilder(); ++bild) {
        m_zuordnung[static_cast<std::size_t>(bild)] = alle[static_cast<std::size_t>(bild - 1)];
    }
}

int Kartensatz::setbild(int bild) const
{
    // 0 is no picture in a Bilderset, so a number outside the deal ends in an empty name or path
    // there.
    return bild >= 1 && bild <= bilder() ? m_zuordnung[static_cast<std::size_t>(bild)] : 0;
}

QString Kartensatz::kartenname(int bild) const
{
    if (!m_set) {
        return Kartennamen::eingebaut(bild, m_eingebaut);
    }
    return m_set->kartenname(setbild(bild));
}

QImage Kartensatz::bild(int bild, const QSize& pixels) const
{
    return m_set ? m_set->bild(setbild(bild), pixels) : QImage();
}

QString Kartensatz::stimmdatei(int bild) const
{
    return m_set ? m_set->stimmdatei(setbild(bild)) : QString();
}
