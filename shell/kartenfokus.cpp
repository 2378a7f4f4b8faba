// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/kartenfokus.h"

#include "game/brett.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/picturebox.h"
#include "shell/ansage.h"
#include "shell/hervorhebung.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>
#include <utility>

Kartenfokus::Kartenfokus(const Bedienelemente& controls, Hervorhebung* hervorhebung, Ansage* ansage,
                         std::function<QString(int slot)> karte)
    : m_c(controls), m_hervorhebung(hervorhebung), m_ansage(ansage), m_karte(std::move(karte))
{
    // Every press of the mouse, whichever control takes it, hides the ring.
    m_c.fenster->installEventFilter(this);
    for (QWidget* control : m_c.fenster->findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
    // The ring also follows focus moves that are not ours: the name box taking it.
    connect(qApp, &QApplication::focusChanged, this, &Kartenfokus::ringNachfuehren);
}

bool Kartenfokus::weiter(bool vorwaerts)
{
    if (!m_c.namenseingabe->isHidden()) {
        inDerNamenseingabe();
        return true;
    }
    QWidget* fokus = m_c.fenster->focusWidget();
    if (fokus && !fokus->isVisible()) {
        // Qt asks for a new place because the focused control is being hidden:
        // the End button by Ctrl+A leaves the ring on "Neu", the closed name
        // entry leaves it hidden until the next key.
        if (fokus == m_c.ende) {
            zeigen(m_c.neu);
        } else {
            verbergen();
        }
        return true;
    }
    QWidget* jetzt = imFokus();
    if (!jetzt) {
        zeigen(startplatz());
        return true;
    }
    const QList<QWidget*> kreis = reihenfolge();
    const auto n = kreis.size();
    const auto i = kreis.indexOf(jetzt);
    zeigen(kreis.at(((i < 0 ? 0 : i) + (vorwaerts ? 1 : n - 1)) % n));
    return true;
}

bool Kartenfokus::taste(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const int key = event->key();
    const bool pfeil =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    const bool druck = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!m_c.namenseingabe->isHidden()) {
        // Keys for the name box never get here; on "OK" Space and Return press it.
        if (!druck || m_c.fenster->focusWidget() != m_c.ok) {
            return false;
        }
        if (!event->isAutoRepeat()) {
            druecken(m_c.ok);
        }
        return true;
    }
    if (!pfeil && !druck) {
        return false;
    }
    QWidget* jetzt = imFokus();
    if (!jetzt) {
        zeigen(startplatz()); // the first key only shows where the ring is
    } else if (druck) {
        // A held key is one press, as a held mouse button is one click.
        if (!event->isAutoRepeat()) {
            druecken(jetzt);
        }
    } else {
        zeigen(nachbar(jetzt, key));
    }
    return true;
}

bool Kartenfokus::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (imFokus()) {
            verbergen();
        }
        if (auto* control = static_cast<QWidget*>(watched); istKarte(control)) {
            m_zuletzt = control;
        }
        break;
    }
    case QEvent::Show:
        // The overlay puts the cards out of reach: a ring on one of them goes.
        if (watched == m_c.abdeckung && istKarte(m_c.fenster->focusWidget())) {
            verbergen();
        }
        break;
    case QEvent::Hide:
        // The closed name entry takes the focus with it. Qt moves the focus off
        // a hidden control only in the active window; keys must not go on
        // reaching the hidden name box when the window is not.
        if (watched == m_c.namenseingabe && m_c.fenster->focusWidget() &&
            m_c.namenseingabe->isAncestorOf(m_c.fenster->focusWidget())) {
            verbergen();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == m_c.karten[0]->parentWidget() || watched == m_c.fenster) {
            m_hervorhebung->folgen();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The card or button the ring stands on; none while it is hidden.
QWidget* Kartenfokus::imFokus() const
{
    QWidget* fokus = m_c.fenster->focusWidget();
    if (istKarte(fokus)) {
        return zugedeckt() ? nullptr : fokus;
    }
    if (fokus == m_c.neu || fokus == m_c.ende || fokus == m_c.ok) {
        return fokus->isVisible() ? fokus : nullptr;
    }
    return nullptr;
}

bool Kartenfokus::istKarte(const QWidget* control) const
{
    return control && std::find(m_c.karten.begin(), m_c.karten.end(), control) != m_c.karten.end();
}

bool Kartenfokus::zugedeckt() const
{
    return !m_c.abdeckung->isHidden();
}

QWidget* Kartenfokus::startplatz() const
{
    QWidget* platz = m_zuletzt ? m_zuletzt.data() : m_c.karten[0];
    // A card a smaller board left out gives way to the first.
    if (istKarte(platz) && platz->isHidden()) {
        platz = m_c.karten[0];
    }
    if ((istKarte(platz) && zugedeckt()) || platz->isHidden()) {
        return m_c.neu;
    }
    return platz;
}

// Two switches must get past the name: Tab goes from the name box to "OK" and back.
void Kartenfokus::inDerNamenseingabe()
{
    // Not remembered as the ring's last place: "OK" goes with the name entry.
    if (m_c.fenster->focusWidget() == m_c.ok) {
        // Back to typing where it stopped: a Tab reason would select the whole name.
        m_c.namenseingabe->findChild<QLineEdit*>()->setFocus(Qt::OtherFocusReason);
    } else {
        m_c.ok->setFocus(Qt::TabFocusReason);
    }
    ringNachfuehren();
}

// Tab's round: the cards in reading order while they can be reached, then the buttons shown.
QList<QWidget*> Kartenfokus::reihenfolge() const
{
    QList<QWidget*> kreis;
    if (!zugedeckt()) {
        for (int slot = 1; slot <= m_c.brett->karten(); ++slot) {
            for (PictureBox* karte : m_c.karten) {
                if (karte->tag() == slot) {
                    kreis.append(karte);
                }
            }
        }
    }
    kreis.append(m_c.neu);
    if (!m_c.ende->isHidden()) {
        kreis.append(m_c.ende);
    }
    return kreis;
}

QWidget* Kartenfokus::nachbar(QWidget* control, int key) const
{
    if (istKarte(control)) {
        const Brett& brett = *m_c.brett;
        const int hier = static_cast<PictureBox*>(control)->tag();
        // Counted from 0 here, so that the wrap is a remainder.
        int reihe = brett.reihe(hier) - 1;
        int spalte = brett.spalte(hier) - 1;
        const int reihen = brett.reihen();
        const int spalten = brett.spalten();
        switch (key) {
        case Qt::Key_Left:
            spalte = (spalte + spalten - 1) % spalten;
            break;
        case Qt::Key_Right:
            spalte = (spalte + 1) % spalten;
            break;
        case Qt::Key_Up:
            reihe = (reihe + reihen - 1) % reihen;
            break;
        default:
            reihe = (reihe + 1) % reihen;
            break;
        }
        const int slot = brett.slot(reihe + 1, spalte + 1);
        for (PictureBox* karte : m_c.karten) {
            if (karte->tag() == slot) {
                return karte;
            }
        }
        return control;
    }
    // On a button: left and right to the other button, up and down to the
    // nearest card of the bottom or top row while the cards can be reached.
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        QWidget* andere = control == m_c.neu ? static_cast<QWidget*>(m_c.ende) : m_c.neu;
        return andere->isHidden() ? control : andere;
    }
    if (zugedeckt()) {
        return control;
    }
    return karteUnter(control, key == Qt::Key_Up ? m_c.brett->reihen() : 1);
}

QWidget* Kartenfokus::karteUnter(const QWidget* knopf, int reihe) const
{
    const int mitte = knopf->geometry().center().x();
    QWidget* naechste = nullptr;
    for (PictureBox* karte : m_c.karten) {
        if (karte->isHidden() || m_c.brett->reihe(karte->tag()) != reihe) {
            continue;
        }
        if (!naechste || std::abs(karte->geometry().center().x() - mitte) <
                             std::abs(naechste->geometry().center().x() - mitte)) {
            naechste = karte;
        }
    }
    return naechste;
}

void Kartenfokus::zeigen(QWidget* control)
{
    m_zuletzt = control;
    m_hervorhebung->zeigen(control, Hervorhebung::Von::Tasten);
    ansagen(control);
}

// A screen reader follows the focus by itself; the game's own voice is told.
void Kartenfokus::ansagen(QWidget* control)
{
    if (!m_ansage) {
        return;
    }
    const QString text = istKarte(control) && m_karte
                             ? m_karte(static_cast<PictureBox*>(control)->tag())
                             : control->accessibleName();
    m_ansage->sagen(text, Ansage::Anlass::Ring);
}

void Kartenfokus::verbergen()
{
    if (QWidget* fokus = m_c.fenster->focusWidget()) {
        if (istKarte(fokus) || fokus == m_c.neu || fokus == m_c.ende) {
            m_zuletzt = fokus;
        }
        fokus->clearFocus();
    }
    ringNachfuehren();
}

void Kartenfokus::druecken(QWidget* control)
{
    if (istKarte(control)) {
        static_cast<PictureBox*>(control)->click();
    } else {
        static_cast<TBSMorphButton*>(control)->click();
    }
}

void Kartenfokus::ringNachfuehren()
{
    m_hervorhebung->nachfuehren(imFokus());
}
