// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/controls/panel.h"
#include "shell/einstellungstabelle.h"

#include <QList>

class Bilderzeile;
class Einstellungen;
class QPushButton;
class QScrollArea;
class QStyle;

// The grown-ups' page: one row for each choice of the table, a label and a
// large control named as the label, and "Fertig". Keys alone work it: Tab
// and Shift+Tab go from row to row, Space switches, Up and Down choose,
// Return or Escape close it. It lies over the
// whole board, so nothing of the game can be reached while it is open.
class Einstellungsseite : public Panel
{
    Q_OBJECT

public:
    explicit Einstellungsseite(QWidget* parent);

    // Shows the choices that hold, the first row with the focus.
    void zeigen(const Einstellungen& einstellungen);
    // What differs from what was shown: the parent's changes.
    Vorgaben aenderungen() const;
    // The row of the cards' pictures, whose choice is a set's name.
    Bilderzeile* bilder() const { return m_bilder; }
    Namensvorgaben namensaenderungen() const;
    // Tab and Shift+Tab within the page.
    bool weiter(bool vorwaerts);

Q_SIGNALS:
    void fertig();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Zeile
    {
        Wahl wahl;
        QWidget* control = nullptr;
    };
    QWidget* zeilenAnlegen();
    QWidget* zeileAnlegen(const Einstellung& e);
    int wertVon(const Zeile& zeile) const;
    static QStringList namenVon(const Zeile& zeile);
    void wertZeigen(const Zeile& zeile, int wert);
    QList<QWidget*> reihenfolge() const;

    QList<Zeile> m_zeilen;
    Vorgaben m_gezeigt;
    Bilderzeile* m_bilder = nullptr;
    Namensvorgaben m_namenGezeigt;
    QScrollArea* m_bereich = nullptr;
    QPushButton* m_fertig = nullptr;
    QStyle* m_stil = nullptr;
};
