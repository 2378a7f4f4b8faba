// SPDX-License-Identifier: GPL-2.0-or-later
// Playing together: two to four players take turns on one board, or a child
// plays with the computer partner. The rules of turns are the game's; here
// the window shows whose turn it is, lets the partner play, and shows the end.
#include "shell/tmemory1.h"

#include "game/mischen.h"
#include "game/partner.h"
#include "media/ansagetexte.h"
#include "media/sprachbausteine.h"
#include "media/stimme.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/controls/windowsfont.h"
#include "platform/system/alarm.h"
#include "platform/system/errorreport.h"
#include "shell/ansage.h"
#include "shell/farben.h"
#include "shell/hervorhebung.h"
#include "shell/scanner.h"
#include "shell/spielerleiste.h"

#include <utility>

namespace {

// The partner waits about a second before each card, and lets its ring be
// seen on the card a moment before turning it.
constexpr int Bedenkzeit = 1000;
constexpr int Zeigezeit = 700;

TXRVRotoLabel* ergebniszeile(QWidget* parent, const QString& name, const QRect& bounds, int pixels)
{
    auto* label = new TXRVRotoLabel(parent);
    label->setObjectName(name);
    label->setGeometry(bounds);
    label->setFont(WindowsFont::get(QStringLiteral("Arial"), pixels, true));
    label->setColor(Farbe::Gelb);
    label->setFontColor(Farbe::Schriftblau);
    label->setTransparent(true);
    label->setText3D(true);
    label->hide();
    return label;
}

} // namespace

void Tmemory1::mitspielen(const QStringList& namen, int computerStaerke, std::unique_ptr<Alarm> uhr)
{
    rundeAnlegen();
    m_zustand.runde.besetzen(namen, computerStaerke);
    m_partnerZiel = 0;
    if (computerStaerke > 0) {
        m_partner = std::make_unique<Partner>(computerStaerke);
        m_partnerUhr = uhr ? std::move(uhr) : makeSystemAlarm();
        m_partnerUhr->onRing([this] { ErrorReport::guard([this] { partnerSchritt(); }); });
    } else {
        m_partner.reset();
        m_partnerUhr.reset();
    }
    ausspracheEinrichten();
    punkteanzeigeEinrichten();
    nachWahlAusteilen();
}

// The badges, the edge and the result's rows, made once a game of turns is asked for.
void Tmemory1::rundeAnlegen()
{
    if (m_spielerleiste) {
        return;
    }
    m_brettrand = new Brettrand(Spielflaeche);
    // Under every control: the hints and the cards paint over it.
    m_brettrand->lower();
    m_spielerleiste = new Spielerleiste(Spielflaeche);
    LbSieger = ergebniszeile(Panel1, QStringLiteral("LbSieger"), {43, 112, 700, 48}, 40);
    for (int i = 0; i < Spielrunde::Hoechstzahl; ++i) {
        LbSpielerpaare[i] = ergebniszeile(Panel1, QStringLiteral("LbSpielerpaare%1").arg(i + 1),
                                          {193, 180 + 36 * i, 400, 32}, 24);
    }
}

void Tmemory1::spielerZeigen()
{
    if (!m_spielerleiste) {
        return;
    }
    const Spielrunde& runde = m_zustand.runde;
    m_spielerleiste->zeigen(runde);
    m_brettrand->setFarbe(Spielerleiste::farbe(runde.amZug()));
    m_brettrand->setVisible(runde.mehrere());
}

void Tmemory1::spielerWechsel()
{
    spielerZeigen();
    m_ansage->sagen(Ansagetexte::dran(m_zustand.runde.spielerAmZug().name));
}

void Tmemory1::neuesSpielAnsagen()
{
    m_ansage->sagen(Ansagetexte::neuesSpiel(m_zustand.ersterBlick));
    if (m_zustand.runde.mehrere()) {
        m_ansage->sagen(Ansagetexte::dran(m_zustand.runde.spielerAmZug().name));
    }
}

// A name the voice has no words for is said as the player's number.
void Tmemory1::ausspracheEinrichten()
{
    QHash<QString, QString> woerter;
    if (m_stimme) {
        const QList<Spielrunde::Spieler>& spieler = m_zustand.runde.spieler();
        for (int i = 0; i < spieler.size(); ++i) {
            const QString& name = spieler.at(i).name;
            if (!Sprachbausteine::zerlegen(name, m_stimme->clips()).unbekannt.isEmpty()) {
                woerter.insert(name, QStringLiteral("Spieler %1").arg(i + 1));
            }
        }
    }
    m_ansage->setzeAussprache(woerter);
}

// The end of a game of turns: each player's pairs and who won, no points.
void Tmemory1::rundeBeenden()
{
    const Spielrunde& runde = m_zustand.runde;
    Labelpause->hide();
    QStringList saetze;
    for (int i = 0; i < Spielrunde::Hoechstzahl; ++i) {
        LbSpielerpaare[i]->setVisible(i < runde.spieler().size());
        if (i < runde.spieler().size()) {
            const Spielrunde::Spieler& s = runde.spieler().at(i);
            const QString zeile = Ansagetexte::spielerPaare(s.name, s.paare);
            LbSpielerpaare[i]->setCaption(zeile);
            saetze << zeile;
        }
    }
    const QList<int> vorn = runde.fuehrende();
    const QString sieger = vorn.size() == 1
                               ? Ansagetexte::gewonnen(runde.spieler().at(vorn.first()).name)
                               : Ansagetexte::unentschieden();
    LbSieger->setCaption(sieger);
    LbSieger->show();
    Panel1->show();
    zugAnsagen();
    saetze << sieger;
    m_ansage->sagen(saetze.join(QStringLiteral(". ")));
}

void Tmemory1::rundenergebnisVerbergen()
{
    if (!LbSieger) {
        return;
    }
    LbSieger->hide();
    for (TXRVRotoLabel* zeile : LbSpielerpaare) {
        zeile->hide();
    }
}

// Whether the next card is the partner's to turn: then the cards are its alone.
bool Tmemory1::partnerSpielt() const
{
    const Spielzustand& z = m_zustand;
    return m_partner && z.runde.mehrere() && Panel1->isHidden() && !z.ersterBlick &&
           z.paare < z.brett.paare() && z.runde.spieler().at(Regeln::naechsterAmZug(z)).computer;
}

// After everything that may hand the cards to the partner or take them back.
void Tmemory1::partnerAnstossen()
{
    const bool spielt = partnerSpielt();
    if (m_scanner) {
        m_scanner->ruhen(spielt);
    }
    if (!m_partnerUhr) {
        return;
    }
    if (!spielt) {
        m_partnerZiel = 0;
        m_partnerUhr->stop();
    } else if (!m_partnerUhr->isActive()) {
        m_partnerUhr->start(m_partnerZiel ? Zeigezeit : Bedenkzeit);
    }
}

// One step of the partner's turn: it points at the card it chose, then turns it.
void Tmemory1::partnerSchritt()
{
    if (!partnerSpielt()) {
        partnerAnstossen();
        return;
    }
    if (m_partnerZiel == 0) {
        m_partnerZiel = m_partner->waehlen(m_zustand);
        m_hervorhebung->zeigen(Image[m_partnerZiel - 1], Hervorhebung::Von::Partner);
        m_partnerUhr->start(Zeigezeit);
        return;
    }
    karteUmdrehen(std::exchange(m_partnerZiel, 0));
}

void Tmemory1::partnerVergessen()
{
    if (m_partner) {
        m_partner->vergessen(Regeln::saatZiehen());
    }
    m_partnerZiel = 0;
}
