// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QImage;
class QSize;

// A set of the user's own card pictures, as the import left it in the user's
// data folder: each picture once, square, at the largest size a card is ever
// shown, numbered from 1, with its name and perhaps a voice clip. The game
// reads only these, never the pictures the set was made from.
class Bilderset
{
public:
    // The side of every stored picture: the largest card there is.
    static constexpr int Bildseite = 1024;
    // And of its small copy, for the cards of today's board and smaller:
    // decoding the large one for them would cost several times as long.
    static constexpr int Kleinseite = 375;

    // Where the sets are kept: .../Rezuvadavazez/Bilder; empty without a data folder.
    static QString wurzel();
    // The names of the sets kept there, in order.
    static QStringList vorhandene();
    // The set of that name as it was kept; nothing when it is not there or
    // its list of pictures is damaged.
    static std::optional<Bilderset> laden(const QString& name);

    QString name() const { return m_name; }
    QString ordner() const { return m_ordner; }
    // Where the set came from, as a fingerprint of the source folder's files.
    QByteArray herkunft() const { return m_herkunft; }
    int bilder() const { return static_cast<int>(m_namen.size()); }

    // For picture 1..bilder().
    QString kartenname(int bild) const;
    QString bilddatei(int bild) const;
    QString kleindatei(int bild) const;
    // The voice clip beside the picture; empty when it has none.
    QString stimmdatei(int bild) const;
    // The stored picture made for a card of that many device pixels.
    QImage bild(int bild, const QSize& pixels) const;

    // The list of pictures a set keeps, and reading it back.
    static constexpr const char* Liste = "bilder.txt";
    static QByteArray liste(const QByteArray& herkunft, const QStringList& namen,
                            const QList<bool>& stimmen);

private:
    QString m_name;
    QString m_ordner;
    QByteArray m_herkunft;
    QStringList m_namen;
    QList<bool> m_stimmen;
};
