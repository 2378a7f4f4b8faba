// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class Spielrunde;

// The players of a game of turns as badges between the two buttons: each
// with their name, their colour and the pairs found so far; the player whose
// turn it is has the large, lit badge.
class Spielerleiste : public QWidget
{
    Q_OBJECT

public:
    // The strip between "Ende" and "Neu", clear of both and of the hints below.
    static constexpr QRect Platz{246, 468, 298, 82};

    explicit Spielerleiste(QWidget* parent);

    static QColor farbe(int spieler);
    static QString farbname(int spieler);

    void zeigen(const Spielrunde& runde);
    // Where each badge lies, in the strip; the one of the player on turn is the larger.
    QRect abzeichen(int spieler) const;
    QString beschriftung(int spieler) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Abzeichen
    {
        QString name;
        int paare = 0;
    };
    QList<Abzeichen> m_abzeichen;
    int m_amZug = 0;
};

// The board's edge in the colour of the player whose turn it is; it lies
// under every control and lets every click through.
class Brettrand : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Breite = 3;
    explicit Brettrand(QWidget* parent);
    void setFarbe(const QColor& farbe);
    QColor farbe() const { return m_farbe; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_farbe;
};
