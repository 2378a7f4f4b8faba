// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/tmemory1.h"

#include "game/bildklick.h"
#include "game/mischen.h"
#include "game/partner.h"
#include "media/ansagetexte.h"
#include "media/kartennamen.h"
#include "media/kartensatz.h"
#include "media/toene.h"
#include "platform/controls/accessibility.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/panel.h"
#include "platform/controls/picturebox.h"
#include "platform/controls/rotolabel.h"
#include "platform/controls/textlabel.h"
#include "platform/sound/audiooutput.h"
#include "platform/sound/cuefolder.h"
#include "platform/sound/wavesound.h"
#include "platform/store/codepage1252.h"
#include "platform/system/alarm.h"
#include "platform/system/blockingwait.h"
#include "platform/system/errorreport.h"
#include "platform/system/errors.h"
#include "shell/ansage.h"
#include "shell/einstellungstaste.h"
#include "shell/ersterblick.h"
#include "shell/kartenfokus.h"
#include "shell/kartenmarken.h"
#include "shell/scanner.h"
#include "shell/verweilen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimer>

#include <random>
#include <utility>

Tmemory1::Tmemory1(int paare, QWidget* parent)
    : Tmemory1(Brett::gibtEs(paare) ? Vorgaben{{Wahl::Paare, paare}} : Vorgaben{}, parent)
{
}

Tmemory1::Tmemory1(Vorgaben startoptionen, QWidget* parent)
    : QWidget(parent), m_ansage(new Ansage(this)), m_startoptionen(std::move(startoptionen))
{
    aufbauen();
}

Tmemory1::Tmemory1(const Einstellungen& einstellungen, QWidget* parent)
    : QWidget(parent), m_ansage(new Ansage(this)), m_einstellungen(einstellungen)
{
    aufbauen();
}

void Tmemory1::aufbauen()
{
    // The sound output is looked for while the window is built; the start-up
    // asks for the answer only when it decides whether sound is on.
    AudioOutput::prepare();
    // Before the first control, so that a screen reader is told what ours are.
    Accessibility::install();
    formLaden();
    m_kartensatz = std::make_unique<Kartensatz>();
    m_kartenbilder = std::make_unique<Kartenbilder>(Image);
    m_kartenbilder->satzWaehlen(m_kartensatz.get());
    Kartennamen::setzeKartensatz(m_kartensatz.get());
    m_kartenmarken = std::make_unique<Kartenmarken>(Image);
    m_toene = std::make_unique<Toene>(*Sound);
    ereignisseBinden();
    ohneMausEinrichten();
    m_ersterBlick = new ErsterBlick(
        this, [this] { return m_zustand.ersterBlick; },
        [this] { ErrorReport::guard([this] { ersterBlickBeenden(); }); });
    ErrorReport::guard([this] { beimstart(); });
    // Also after a start-up that an error cut short; never after a refused one.
    if (!Spielflaeche->isHidden()) {
        // The voice first, so that the scan's first step already waits for its words.
        ErrorReport::guard([this] {
            einstellungenAnwenden({Wahl::Vorlesen});
            scannenEinstellen();
            verweilenEinstellen();
            mitspielerEinstellen();
        });
    }
}

Tmemory1::~Tmemory1()
{
    Kartennamen::setzeKartensatz(nullptr);
}

// Every handler runs under the default error report: an error ends the handler
// where it stands and the program goes on with the next event.
void Tmemory1::ereignisseBinden()
{
    for (PictureBox* karte : Image) {
        connect(karte, &PictureBox::clicked, this,
                [this](PictureBox* sender) { ErrorReport::guard([&] { bildklick(sender); }); });
    }
    const auto binden = [this](auto* sender, auto signal, void (Tmemory1::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { ErrorReport::guard([&] { (this->*handler)(); }); });
    };
    binden(BSMorphButton2, &TBSMorphButton::clicked, &Tmemory1::BtneuClick);
    binden(BSMorphButton1, &TBSMorphButton::clicked, &Tmemory1::beenden);
    binden(BSMorphButton3, &TBSMorphButton::clicked, &Tmemory1::BSMorphButton3Click);
    binden(Label1, &TextLabel::clicked, &Tmemory1::Label1Click);
    binden(Label1, &TextLabel::mouseMoved, &Tmemory1::Label1MouseMove);
    binden(Spielflaeche, &Panel::mouseMoved, &Tmemory1::mausNebenLink);
    binden(Timer1, &QTimer::timeout, &Tmemory1::Timer1Timer);
}

void Tmemory1::bildklick(PictureBox* sender)
{
    if (partnerSpielt()) {
        return;
    }
    karteUmdrehen(sender->tag());
}

// A card turned by a player or by the partner.
void Tmemory1::karteUmdrehen(int s)
{
    // What the click turned is told even when an error ended it half-way.
    const auto ansagen = qScopeGuard([this] {
        kartenAnsagen();
        zugAnsagen();
        partnerAnstossen();
    });
    m_umgedreht = 0;
    Regeln::bildklick(m_zustand, *this, s);
}

// The card a click turned face up, told once: with the pair it completed, and
// before the result when that pair ended the game. Only a face that shows is
// named, so a card whose picture failed to appear tells nothing.
void Tmemory1::zugAnsagen()
{
    const int s = std::exchange(m_umgedreht, 0);
    const int bild = s ? m_kartenbilder->gezeigt(s) : 0;
    if (bild == 0) {
        return;
    }
    m_ansage->sagen(m_zustand.karten[s] >= Gefunden ? Ansagetexte::paarGefunden(s, bild)
                                                    : Ansagetexte::karteOffen(s, bild));
}

// What the New and End buttons share: while the finished game waits for its
// player's name they do nothing; otherwise their cue, when it plays, is
// waited for before they act. False when the button is held back.
bool Tmemory1::knopfdruckAnnehmen(Ton ton, int tonlaenge)
{
    if (!Panel2->isHidden()) {
        return false;
    }
    if (tonanfordern(ton)) {
        BlockingWait::sleep(tonlaenge);
    }
    return true;
}

void Tmemory1::mischen()
{
    // Which of a large set's pictures play need not repeat with the deal's seed.
    std::mt19937 zufall(QRandomGenerator::global()->generate());
    m_kartensatz->austeilen(zufall);
    Regeln::mischen(m_zustand, *this);
}

// A card turned anew keeps no mark of the open board.
void Tmemory1::zudecken()
{
    m_kartenmarken->aufheben();
    m_kartenbilder->zudecken();
    kartenAnsagen();
}

void Tmemory1::aufdecken(int s)
{
    m_kartenbilder->aufdecken(s, m_zustand.karten[s]);
    m_umgedreht = s;
    if (m_partner) {
        m_partner->gesehen(s, m_zustand.karten[s]);
    }
}

void Tmemory1::zurueckdrehen()
{
    m_kartenbilder->zurueckdrehen(m_zustand.feld1, m_zustand.feld2);
}

void Tmemory1::spielzuegeZeigen()
{
    Lbspielzug1->setCaption(Codepage1252::toUnicode(m_zustand.spielzuegetext));
}

void Tmemory1::sekundenZeigen()
{
    Lbspielzeit1->setCaption(Codepage1252::toUnicode(m_zustand.sekundentext) + QLatin1Char('s'));
}

void Tmemory1::ergebnisVerbergen()
{
    Panel1->hide();
    LbGeschafft->hide();
    rundenergebnisVerbergen();
}

bool Tmemory1::tonan() const
{
    return m_zustand.tonan != 0;
}

// A cue is decoration, never a gate: one that cannot be had is reported once a
// run, and the click, the button or the start goes on as with the sound off.
bool Tmemory1::tonvorbereiten(Ton ton)
{
    try {
        // A clean-up may have taken the folder away; where its name is taken,
        // a fresh folder is used.
        if (!m_tonordner->restore()) {
            throw EFCreateError(Toene::pfad(m_tonordner->path(), tonname(ton)));
        }
        m_zustand.temppfad = m_tonordner->path();
        m_toene->tonvorbereiten(m_zustand.temppfad, tonname(ton));
        return true;
    } catch (const PlatformError& fehler) {
        m_toene->fehlerMelden(fehler);
        return false;
    }
}

void Tmemory1::tonspielen(Ton ton)
{
    m_toene->tonspielen(m_zustand.temppfad, tonname(ton));
}

QByteArray Tmemory1::name(int platz) const
{
    return Codepage1252::fromUnicode(namen[platz - 1]->caption());
}

void Tmemory1::setzeName(int platz, const QByteArray& name)
{
    namen[platz - 1]->setCaption(Codepage1252::toUnicode(name));
}

QByteArray Tmemory1::punkte(int platz) const
{
    return Codepage1252::fromUnicode(Punkte[platz - 1]->caption());
}

void Tmemory1::setzePunkte(int platz, const QByteArray& punkte)
{
    Punkte[platz - 1]->setCaption(Codepage1252::toUnicode(punkte));
}

void Tmemory1::closeEvent(QCloseEvent* event)
{
    ErrorReport::guard([this] { FormClose(); });
    event->accept();
}

void Tmemory1::FormClose()
{
    resize(0, 0);
    hide();
    setWindowState(Qt::WindowMinimized);
}

// Every key typed anywhere in the window reaches the window's handlers first,
// then the control that has the focus; nothing is taken away from it.
void Tmemory1::tastenVorschau(QKeyEvent* event)
{
    ErrorReport::guard([&] { FormKeyDown(event); });
    const QByteArray zeichen = Codepage1252::fromUnicode(event->text());
    if (zeichen.size() == 1) {
        ErrorReport::guard([&] { FormKeyPress(zeichen.at(0)); });
    }
}

bool Tmemory1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(event);
        tastenVorschau(taste);
        const QByteArray zeichen = Codepage1252::fromUnicode(taste->text());
        if (zeichen.size() == 1) {
            ErrorReport::guard([&] { memo1KeyPress(zeichen.at(0)); });
        }
        // The box gets the key now; what it leaves must not come back up to
        // the window, whose handlers have seen it already. Qt hands a key the
        // box ignored (Return, Escape) on to the parents even past a filter
        // that took it, unless it is marked as taken.
        static_cast<QObject*>(Memo1)->event(event);
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tmemory1::keyPressEvent(QKeyEvent* event)
{
    if (istEinstellungstaste(event)) {
        ErrorReport::guard([this] { einstellungenOeffnen(); });
        return;
    }
    tastenVorschau(event);
    // The partner's turn: no key moves the ring off its card or turns one.
    if (!partnerSpielt() && m_kartenfokus->taste(event)) {
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tmemory1::mouseMoveEvent(QMouseEvent* event)
{
    ErrorReport::guard([this] { mausNebenLink(); });
    QWidget::mouseMoveEvent(event);
}
