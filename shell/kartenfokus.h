// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/bedienelemente.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class Ansage;
class Hervorhebung;
class PictureBox;
class QKeyEvent;
class QWidget;
class TBSMorphButton;

// Play by keys: a ring over the card or button that has the keyboard focus.
// Arrows move it over the board's cards (wrapping within a row or column), Tab and
// Shift+Tab walk the cards in reading order and then the buttons, Space and
// Return click what it stands on. The first of these keys only shows the
// ring, a mouse click hides it. Nothing here acts where a click could not:
// under the overlay the cards are out of reach. During the name entry Tab and
// Shift+Tab move between the name box and "OK", and Space or Return press
// "OK"; every other key belongs to the name box.
class Kartenfokus : public QObject
{
    Q_OBJECT

public:
    // The keys move what is highlighted over the controls; the
    // announcements are told where it now stands, with karte saying what to
    // say of a card.
    Kartenfokus(const Bedienelemente& controls, Hervorhebung* hervorhebung, Ansage* ansage,
                std::function<QString(int slot)> karte);

    // Tab and Shift+Tab; also Qt's call when the focused control is hidden.
    bool weiter(bool vorwaerts);
    // Arrows, Space and Return; true when the key was used.
    bool taste(const QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* imFokus() const;
    bool istKarte(const QWidget* control) const;
    bool zugedeckt() const;
    QWidget* startplatz() const;
    void inDerNamenseingabe();
    QList<QWidget*> reihenfolge() const;
    QWidget* nachbar(QWidget* control, int key) const;
    // The card of row 1.. nearest below or above a button.
    QWidget* karteUnter(const QWidget* knopf, int reihe) const;
    void zeigen(QWidget* control);
    void verbergen();
    void ansagen(QWidget* control);
    void druecken(QWidget* control);
    void ringNachfuehren();

    Bedienelemente m_c;
    Hervorhebung* m_hervorhebung = nullptr;
    Ansage* m_ansage = nullptr;
    std::function<QString(int slot)> m_karte;
    // Where the ring was last, or the card last clicked: the next key shows it there.
    QPointer<QWidget> m_zuletzt;
};
