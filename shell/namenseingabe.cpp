// SPDX-License-Identifier: GPL-2.0-or-later
// The name of a player whose game won a place in the best list.
#include "shell/tmemory1.h"

#include "bestlist/bestenspeicher.h"
#include "bestlist/namenszentrierung.h"
#include "platform/controls/panel.h"
#include "platform/store/codepage1252.h"

#include <QLineEdit>

void Tmemory1::memo1KeyPress(char c)
{
    if (c == '\r') {
        namespeichern();
    }
}

void Tmemory1::BSMorphButton3Click()
{
    namespeichern();
}

// A failed save ends here with the panel still open: Enter or OK tries again.
void Tmemory1::namespeichern()
{
    QLineEdit* feld = namensfeld();
    feld->setText(Namenseingabe::zentrieren(feld->text()));
    if (m_zustand.platz >= 1 && m_zustand.platz <= Bestentafel::Plaetze) {
        setzeName(m_zustand.platz, Codepage1252::fromUnicode(feld->text()));
    }
    Bestenspeicher::speichernNachNamenseingabe(m_zustand, *this);
    Panel2->hide();
}
