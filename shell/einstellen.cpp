// SPDX-License-Identifier: GPL-2.0-or-later
// The grown-ups' choices applied to the window, and their page opened and
// closed over the game.
#include "shell/tmemory1.h"

#include "media/ansagetexte.h"
#include "media/kartensatz.h"
#include "platform/controls/panel.h"
#include "platform/controls/textlabel.h"
#include "platform/system/errorreport.h"
#include "platform/system/errors.h"
#include "platform/system/logcategories.h"
#include "shell/ansage.h"
#include "shell/bilderzeile.h"
#include "shell/einstellungsseite.h"
#include "shell/ersterblick.h"
#include "shell/hervorhebung.h"
#include "shell/hinweise.h"
#include "shell/scanner.h"
#include "shell/verweilen.h"

#include <algorithm>

bool Tmemory1::einstellungenOffen() const
{
    return m_seite && m_seite->isVisible();
}

// The game stands still behind the page, as in a pause: the clock stopped,
// the scan gone so that its switch works the page's controls.
void Tmemory1::einstellungenOeffnen()
{
    // A finished game takes its player's name first; a start that was refused has no board.
    if (einstellungenOffen() || !Panel2->isHidden() || Spielflaeche->isHidden()) {
        return;
    }
    if (!m_seite) {
        m_seite = new Einstellungsseite(Spielflaeche);
        connect(m_seite, &Einstellungsseite::fertig, this,
                [this] { ErrorReport::guard([this] { einstellungenSchliessen(); }); });
    }
    m_uhrVorDerSeite = uhrLaeuft();
    uhrStoppen();
    m_scanner.reset();
    verweilenAus();
    // A parent works the page with a mouse that shows.
    zeigerVerbergen(false);
    // The first look's press would take the page's Space and clicks for its own.
    m_ersterBlick->ruhen();
    m_hervorhebung->nachfuehren(nullptr);
    m_seite->bilder()->zeigen(m_kartensatz->name());
    m_seite->zeigen(m_einstellungen);
}

void Tmemory1::einstellungenSchliessen()
{
    const Vorgaben gewaehlt = m_seite->aenderungen();
    const Namensvorgaben namen = m_seite->namensaenderungen();
    m_seite->hide();
    setFocus(Qt::OtherFocusReason);
    QList<Wahl> geaendert;
    for (const auto& [wahl, wert] : gewaehlt) {
        geaendert.append(wahl);
    }
    for (const auto& [wahl, liste] : namen) {
        geaendert.append(wahl);
    }
    // What was chosen holds for this run even when the store cannot keep it.
    std::optional<ERegistryException> nichtGespeichert;
    try {
        m_einstellungen.waehlen(gewaehlt, namen);
    } catch (const ERegistryException& fehler) {
        qCInfo(lcStore, "%s; the settings hold for this run only", fehler.what());
        nichtGespeichert = fehler;
    }
    einstellungenAnwenden(geaendert);
    const bool neueBilder = bilderUebernehmen(nichtGespeichert);
    // Other players are a new game, dealt by mitspielen, like a change of board.
    const bool andereSpieler = std::any_of(geaendert.begin(), geaendert.end(), [](Wahl wahl) {
        return wahl == Wahl::Mitspieler || wahl == Wahl::Zwirbel || wahl == Wahl::Staerke;
    });
    if (andereSpieler) {
        mitspielerEinstellen();
    }
    // A new deal waits for its first card; the game that stood goes on.
    const bool neuGeben =
        neueBilder || std::any_of(geaendert.begin(), geaendert.end(), [](Wahl wahl) {
            return wahl == Wahl::Paare || wahl == Wahl::Legen || wahl == Wahl::OhnePunkte;
        });
    if (neuGeben) {
        // Other pictures may fill a board of another size: the board is chosen anew.
        neuNachDerSeite(geaendert.contains(Wahl::Paare) || neueBilder);
    } else if (andereSpieler) {
        // Dealt and said by mitspielen; its clock starts at the first card.
    } else if (m_zustand.ersterBlick) {
        m_ersterBlick->wachen();
    } else if (m_uhrVorDerSeite) {
        uhrStarten();
    }
    scannenEinstellen();
    verweilenEinstellen();
    if (nichtGespeichert) {
        ErrorReport::show(*nichtGespeichert);
    }
}

// The choices that change the running game at once. The scan is made anew
// whenever the page closes; the board and the way to play deal anew; the
// full-screen board waits for the next start, as the program's magnification
// is fixed when it starts.
void Tmemory1::einstellungenAnwenden(const QList<Wahl>& wahlen)
{
    for (const Wahl wahl : wahlen) {
        switch (wahl) {
        case Wahl::Toene:
            toeneEinstellen();
            break;
        case Wahl::Vorlesen:
            if (m_einstellungen.an(Wahl::Vorlesen)) {
                vorlesenEinschalten();
            } else {
                vorlesenAusschalten();
            }
            break;
        case Wahl::Scannen:
        case Wahl::Scanschritt:
        case Wahl::Verweilen:
        case Wahl::Verweilzeit:
        case Wahl::ZeigerVerbergen:
        case Wahl::Paare:
        case Wahl::Legen:
        case Wahl::OhnePunkte:
        case Wahl::Gross:
        case Wahl::Mitspieler:
        case Wahl::Zwirbel:
        case Wahl::Staerke:
            break;
        }
    }
}

// At the start, before the first deal: the cards laid out for the board chosen.
void Tmemory1::brettEinstellen()
{
    const int paare = m_einstellungen.wert(Wahl::Paare);
    if (paare != m_zustand.brett.paare() && Brett::gibtEs(paare)) {
        m_zustand.brett = Brett(paare);
        kartenAnordnen();
    }
}

// How the cards lie and whether points count, for the deal that follows.
void Tmemory1::spielweiseEinstellen()
{
    m_zustand.legeart = static_cast<Legeart>(m_einstellungen.wert(Wahl::Legen));
    if (m_zustand.ohnePunkte != m_einstellungen.an(Wahl::OhnePunkte)) {
        m_zustand.ohnePunkte = m_einstellungen.an(Wahl::OhnePunkte);
        punkteanzeigeEinrichten();
    }
}

// The players of the page's choice; nothing chosen is the game alone, so a
// game of turns already set up goes back to it.
void Tmemory1::mitspielerEinstellen()
{
    const QStringList namen = m_einstellungen.namen(Wahl::Mitspieler);
    const int staerke = m_einstellungen.an(Wahl::Zwirbel) ? m_einstellungen.wert(Wahl::Staerke) : 0;
    if (namen.size() < 2 && staerke == 0 && !m_spielerleiste) {
        return;
    }
    mitspielen(namen, staerke);
}

// One new deal for whatever of the board and the way to play was changed.
void Tmemory1::neuNachDerSeite(bool paareGeaendert)
{
    spielweiseEinstellen();
    if (paareGeaendert) {
        // The switch of size is brettWaehlen's, with the list of that board.
        brettWaehlen(m_einstellungen.wert(Wahl::Paare));
        m_ansage->sagen(Ansagetexte::neuesSpiel(m_zustand.ersterBlick));
    } else {
        nachWahlAusteilen();
    }
}

// Without a sound output the cues stay off whatever is chosen; "t" still
// switches them for the run.
void Tmemory1::toeneEinstellen()
{
    if (LabelTon->isHidden()) {
        return;
    }
    const bool an = m_einstellungen.an(Wahl::Toene);
    m_zustand.tonan = an ? -1 : 0;
    LabelTon->setCaption(an ? Hinweis::TonAus : Hinweis::TonEin);
}

void Tmemory1::scannenEinstellen()
{
    if (m_einstellungen.an(Wahl::Scannen)) {
        scannen(m_einstellungen.wert(Wahl::Scanschritt));
    } else {
        m_scanner.reset();
    }
}

// One way to point at a time: while the board scans itself, resting does nothing.
void Tmemory1::verweilenEinstellen()
{
    const bool an = m_einstellungen.an(Wahl::Verweilen) && !m_einstellungen.an(Wahl::Scannen);
    if (an) {
        verweilen(m_einstellungen.wert(Wahl::Verweilzeit));
    } else {
        verweilenAus();
    }
    zeigerVerbergen(an && m_einstellungen.an(Wahl::ZeigerVerbergen));
}
