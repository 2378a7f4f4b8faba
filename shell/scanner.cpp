// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/scanner.h"

#include "game/brett.h"
#include "game/spielzustand.h"
#include "media/ansagetexte.h"
#include "media/kartenbilder.h"
#include "platform/controls/groupframe.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/picturebox.h"
#include "platform/system/alarm.h"
#include "shell/ansage.h"
#include "shell/farben.h"
#include "shell/hervorhebung.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace {

// The buttons' row comes after the card rows of every board, the full board's four.
constexpr int Knopfreihe = 5;
// Wide enough to see from across a room; between two rows of cards it fills
// the whole gap and stops at the next row's pictures.
constexpr int Rahmenbreite = 8;

} // namespace

Scanner::Scanner(const Bedienelemente& controls, const Spielzustand& zustand,
                 const Kartenbilder& bilder, Hervorhebung* hervorhebung, Ansage* ansage,
                 int schrittMs, std::unique_ptr<Alarm> uhr)
    : QObject(controls.fenster), m_c(controls), m_zustand(zustand), m_bilder(bilder),
      m_hervorhebung(hervorhebung), m_ansage(ansage), m_schrittMs(schrittMs), m_uhr(std::move(uhr))
{
    setObjectName(QStringLiteral("Scanner"));
    // On the window, not the board, like the ring: around the last column it
    // reaches past the board's edge.
    m_reihenrahmen = new GroupFrame(m_c.fenster, Rahmenbreite, Farbe::Fokusring);
    QList<QWidget*> freilassen;
    for (QWidget* control :
         m_c.karten[0]->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != m_c.abdeckung) {
            freilassen.append(control);
        }
    }
    m_reihenrahmen->keepClear(freilassen);
    m_uhr->onRing([this] { schritt(); });
    // Tab or an arrow takes the scan along: a press acts on what they highlight.
    connect(m_hervorhebung, &Hervorhebung::bewegt, this,
            [this](QWidget* element, Hervorhebung::Von von) {
                if (von == Hervorhebung::Von::Tasten) {
                    uebernehmen(element);
                }
            });
    // The switch is the whole window, whichever control lies under the click
    // or has the focus; the application sees every event first.
    qApp->installEventFilter(this);
    if (m_c.fenster->isVisible()) {
        beginnen();
    } else {
        anhalten();
    }
}

Scanner::~Scanner()
{
    qApp->removeEventFilter(this);
    // It lies on the window: a scan switched off must not leave its frame there.
    delete m_reihenrahmen;
}

bool Scanner::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != m_c.fenster) {
        return false;
    }
    // While it rests the mouse and keys are what they are without a scan:
    // "Neu" and "Ende" take a click, and the cards are not anyone's to turn.
    if (!m_ruht && istSchalter(event)) {
        // Only a fresh press counts; its release and a held key's repeats are
        // swallowed too, so that nothing under the switch acts on them.
        if (event->type() == QEvent::MouseButtonPress ||
            (event->type() == QEvent::KeyPress &&
             !static_cast<QKeyEvent*>(event)->isAutoRepeat())) {
            druck();
        }
        return true;
    }
    lageGeaendert(watched, event->type());
    return false;
}

bool Scanner::istSchalter(const QEvent* event) const
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* taste = static_cast<const QKeyEvent*>(event);
        if (taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            return false;
        }
        const int key = taste->key();
        if (key == Qt::Key_Space) {
            // Once a name is begun Space types a blank into it; in the empty
            // box it is still the switch, so that a player with one switch
            // gets past the name entry.
            return m_c.namenseingabe->isHidden() ||
                   m_c.namenseingabe->findChild<QLineEdit*>()->text().isEmpty();
        }
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    default:
        return false;
    }
}

void Scanner::druck()
{
    if (m_ruht) {
        return;
    }
    if (m_letzterDruck && m_uhr->now() - *m_letzterDruck < Sperrzeit) {
        return;
    }
    if (m_gestoppt) {
        beginnen(); // the press only wakes the scan
    } else if (m_stelle.imReihenschritt) {
        const std::optional<Reihe> gewaehlt = reihe(m_stelle.reihe);
        if (gewaehlt) {
            m_runden = 0;
            m_rundenInDerReihe = 0;
            zeigeElement(gewaehlt->elemente.first(), true);
        } else {
            beginnen();
        }
    } else {
        const std::optional<Reihe> dort = reihe(m_stelle.reihe);
        // At the name entry the scan stands on "OK" alone, also while Tab
        // has taken the ring back into the name box.
        QWidget* element = m_c.namenseingabe->isHidden() ? m_hervorhebung->element() : m_c.ok;
        if (element && dort && dort->elemente.contains(element)) {
            handeln(element);
        }
        beginnen();
    }
    // Timed from the end of what it did: a press that came while "Neu" held
    // the window is handled only now and is as much a bounce as any.
    m_letzterDruck = m_uhr->now();
}

void Scanner::handeln(QWidget* element)
{
    m_handelt = true;
    const auto fertig = qScopeGuard([this] { m_handelt = false; });
    m_vorDerPause.reset();
    if (auto* karte = qobject_cast<PictureBox*>(element)) {
        karte->click();
    } else {
        static_cast<TBSMorphButton*>(element)->click();
    }
}

// From the top, with the longer first step.
void Scanner::beginnen()
{
    m_angefangen = true;
    m_gestoppt = false;
    m_runden = 0;
    m_rundenInDerReihe = 0;
    if (m_ruht) {
        m_dauer = 0;
        m_uhr->stop();
        return;
    }
    if (!m_c.fenster->isVisible()) {
        anhalten();
        return;
    }
    const QList<Reihe> alle = reihen();
    if (alle.size() == 1) {
        m_stelle.reihe = alle.first().nummer;
        zeigeElement(alle.first().elemente.first(), true);
    } else {
        zeigeReihe(alle.first(), true);
    }
}

void Scanner::vonVorn()
{
    if (!m_gestoppt) {
        beginnen();
    }
}

void Scanner::ruhen(bool ruht)
{
    if (ruht == m_ruht) {
        return;
    }
    m_ruht = ruht;
    if (ruht) {
        m_dauer = 0;
        m_uhr->stop();
        m_reihenrahmen->surround({});
    } else {
        beginnen();
    }
}

void Scanner::schritt()
{
    if (m_gestoppt || m_ruht) {
        return;
    }
    const QList<Reihe> alle = reihen();
    if (m_stelle.imReihenschritt) {
        if (alle.size() == 1) {
            beginnen();
            return;
        }
        const auto naechste = std::find_if(
            alle.begin(), alle.end(), [this](const Reihe& r) { return r.nummer > m_stelle.reihe; });
        if (naechste != alle.end()) {
            zeigeReihe(*naechste, false);
        } else if (++m_runden >= Runden) {
            anhalten();
        } else {
            zeigeReihe(alle.first(), false);
        }
        return;
    }
    const std::optional<Reihe> hier = reihe(m_stelle.reihe);
    if (!hier) {
        zeigeReihe(alle.first(), false);
        return;
    }
    const auto i = hier->elemente.indexOf(m_hervorhebung->element());
    if (i + 1 < hier->elemente.size()) {
        zeigeElement(hier->elemente.at(i + 1), false);
        return;
    }
    ++m_rundenInDerReihe;
    if (++m_runden >= Runden) {
        anhalten();
    } else if (m_rundenInDerReihe >= RundenInDerReihe && alle.size() > 1) {
        zeigeReihe(alle.first(), false);
    } else {
        zeigeElement(hier->elemente.first(), false);
    }
}

// What can be picked now: at the name entry "OK"; under the result or the
// pause the buttons; otherwise every row that still has a card to turn, then
// the buttons.
QList<Scanner::Reihe> Scanner::reihen() const
{
    if (!m_c.namenseingabe->isHidden()) {
        return {Reihe{Knopfreihe + 1, {m_c.ok}}};
    }
    Reihe knoepfe{Knopfreihe, {m_c.neu}};
    if (!m_c.ende->isHidden()) {
        knoepfe.elemente.append(m_c.ende);
    }
    if (!m_c.abdeckung->isHidden()) {
        return {knoepfe};
    }
    QList<Reihe> alle;
    const Brett& brett = *m_c.brett;
    for (int nummer = 1; nummer <= brett.reihen(); ++nummer) {
        Reihe karten{nummer, {}};
        for (int spalte = 1; spalte <= brett.spalten(); ++spalte) {
            const int s = brett.slot(nummer, spalte);
            if (m_zustand.karten[s] < Gefunden) {
                karten.elemente.append(m_c.karten[s - 1]);
            }
        }
        if (!karten.elemente.isEmpty()) {
            alle.append(karten);
        }
    }
    // With one row of cards left a row step would only cost a press: its
    // cards and the buttons are scanned as one row.
    if (alle.size() == 1) {
        alle.first().elemente.append(knoepfe.elemente);
        return alle;
    }
    alle.append(knoepfe);
    return alle;
}

std::optional<Scanner::Reihe> Scanner::reihe(int nummer) const
{
    for (const Reihe& r : reihen()) {
        if (r.nummer == nummer) {
            return r;
        }
    }
    return std::nullopt;
}

void Scanner::zeigeReihe(const Reihe& reihe, bool erster)
{
    m_stelle = Stelle{true, reihe.nummer};
    m_hervorhebung->zeigen(nullptr, Hervorhebung::Von::Scan, false);
    QList<QWidget*> ganzeReihe = reihe.elemente;
    const bool kartenreihe = reihe.nummer < Knopfreihe;
    if (kartenreihe) {
        // Found cards too: the frame goes round the whole row as it lies.
        ganzeReihe.clear();
        for (int spalte = 1; spalte <= m_c.brett->spalten(); ++spalte) {
            ganzeReihe.append(m_c.karten[m_c.brett->slot(reihe.nummer, spalte) - 1]);
        }
    }
    const QString text = kartenreihe ? Ansagetexte::reihe(reihe.nummer) : Ansagetexte::knoepfe();
    m_reihenrahmen->surround(ganzeReihe);
    // The frame takes the keyboard focus under the row's name, so that a
    // screen reader says the row as it says the cards.
    m_reihenrahmen->setAccessibleName(text);
    m_reihenrahmen->setFocus(Qt::TabFocusReason);
    warten(text, erster);
}

void Scanner::zeigeElement(QWidget* element, bool erster)
{
    m_stelle.imReihenschritt = false;
    m_reihenrahmen->surround({});
    // The keyboard focus goes along, so that a screen reader follows the scan
    // as it follows the ring; at the name entry it stays in the name box,
    // where a helper's typing still lands.
    m_hervorhebung->zeigen(element, Hervorhebung::Von::Scan, element != m_c.ok);
    warten(ansagetext(element), erster);
}

// The keys moved the ring: the scan goes on from there, a step longer first,
// as after a press. The keys have told the voice where the ring stands.
void Scanner::uebernehmen(QWidget* element)
{
    if (!element || m_ruht || !m_c.fenster->isVisible()) {
        return;
    }
    m_gestoppt = false;
    m_runden = 0;
    m_rundenInDerReihe = 0;
    m_stelle.imReihenschritt = false;
    m_stelle.reihe = Knopfreihe;
    for (const Reihe& r : reihen()) {
        if (r.elemente.contains(element)) {
            m_stelle.reihe = r.nummer;
        }
    }
    if (const auto* karte = qobject_cast<const PictureBox*>(element);
        karte && m_stelle.reihe == Knopfreihe) {
        m_stelle.reihe = m_c.brett->reihe(karte->tag()); // a found card: in no row
    }
    m_reihenrahmen->surround({});
    warten(ansagetext(element), true, false);
}

// Each step lasts at least as long as the voice needs for its word, and the
// first after a press one step longer, so that the player sees where it starts.
void Scanner::warten(const QString& text, bool erster, bool sagen)
{
    int dauer = m_schrittMs;
    if (m_ansage) {
        if (sagen) {
            m_ansage->sagen(text, Ansage::Anlass::Ring);
        }
        const int sprechen = m_ansage->sprechdauer(text);
        if (sprechen > 0) {
            dauer = std::max(dauer, sprechen + Sprechpause);
        }
    }
    if (erster) {
        dauer += m_schrittMs;
    }
    m_dauer = dauer;
    m_uhr->start(dauer);
}

// The highlight stays where it is.
void Scanner::anhalten()
{
    m_gestoppt = true;
    m_dauer = 0;
    m_uhr->stop();
}

void Scanner::lageGeaendert(QObject* watched, QEvent::Type type)
{
    if (watched == m_c.fenster && type == QEvent::Show && !m_angefangen) {
        beginnen(); // the window's first showing
        return;
    }
    if (watched == m_c.fenster && type == QEvent::Hide) {
        anhalten();
        return;
    }
    if ((type == QEvent::Move || type == QEvent::Resize) &&
        (watched == m_c.fenster || watched == m_c.karten[0]->parentWidget())) {
        m_reihenrahmen->follow();
        return;
    }
    // A press looks at what it changed when it is done; these are the pause key's.
    if (watched != m_c.abdeckung || m_handelt || !m_c.fenster->isVisible()) {
        return;
    }
    if (type == QEvent::Show) {
        // The scan over the cards waits where it stood until the game goes on.
        if (!m_vorDerPause && m_stelle.reihe <= Knopfreihe) {
            m_vorDerPause =
                Gemerkt{m_stelle, m_stelle.imReihenschritt ? nullptr : m_hervorhebung->element()};
        }
        beginnen();
    } else if (type == QEvent::Hide) {
        const std::optional<Gemerkt> stelle = std::exchange(m_vorDerPause, std::nullopt);
        beginnen();
        if (!stelle) {
            return;
        }
        const std::optional<Reihe> dort = reihe(stelle->stelle.reihe);
        if (!dort) {
            return;
        }
        if (stelle->element && dort->elemente.contains(stelle->element.data())) {
            m_stelle.reihe = dort->nummer;
            zeigeElement(stelle->element, true);
        } else {
            zeigeReihe(*dort, true);
        }
    }
}

QString Scanner::ansagetext(const QWidget* element) const
{
    if (const auto* karte = qobject_cast<const PictureBox*>(element)) {
        const int bild = m_bilder.gezeigt(karte->tag());
        return bild > 0 ? Ansagetexte::karteOffen(karte->tag(), bild)
                        : Ansagetexte::karte(karte->tag());
    }
    return element->accessibleName();
}
