// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/verweilen.h"

#include "platform/controls/dwellring.h"
#include "platform/controls/morphbutton.h"
#include "platform/controls/picturebox.h"
#include "platform/system/alarm.h"
#include "shell/ansage.h"
#include "shell/farben.h"
#include "shell/hervorhebung.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <utility>

Verweilen::Verweilen(const Bedienelemente& controls, int dauerMs, std::unique_ptr<Alarm> uhr,
                     Hervorhebung* hervorhebung, Ansage* ansage,
                     std::function<bool(QWidget*)> waehlbar, std::function<QString(QWidget*)> name)
    : QObject(controls.fenster), m_c(controls), m_dauerMs(dauerMs), m_uhr(std::move(uhr)),
      m_hervorhebung(hervorhebung), m_ansage(ansage), m_waehlbar(std::move(waehlbar)),
      m_name(std::move(name))
{
    setObjectName(QStringLiteral("Verweilen"));
    m_ring = new DwellRing(m_c.fenster, Farbe::Verweilring, Farbe::Verweilspur);
    m_uhr->onRing([this] { ticken(); });
    // The pointer's moves reach the window's own window before any control:
    // the cards and buttons themselves do not track the mouse.
    qApp->installEventFilter(this);
}

Verweilen::~Verweilen()
{
    qApp->removeEventFilter(this);
    delete m_ring.data();
}

const DwellRing* Verweilen::ring() const
{
    return m_ring.data();
}

double Verweilen::fortschritt() const
{
    if (!m_ziel) {
        return 0.0;
    }
    const qint64 bisJetzt = m_gesammelt + (m_wegSeit ? 0 : m_uhr->now() - m_zuletzt);
    return std::min(1.0, static_cast<double>(bisJetzt) / noetig(m_ziel));
}

bool Verweilen::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWindowType() || static_cast<QWindow*>(watched) != m_c.fenster->windowHandle()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
        zeiger(static_cast<QMouseEvent*>(event)->position().toPoint());
        break;
    case QEvent::Leave:
        zeiger(std::nullopt);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin: {
        // A helper's click or tap is the action on what it hits: the ring must
        // not click it a second time when it fills.
        const auto* druck = static_cast<QPointerEvent*>(event);
        if (druck->points().isEmpty()) {
            break;
        }
        const QPoint punkt = druck->points().first().position().toPoint();
        QWidget* getroffen = unter(punkt);
        if (!getroffen && m_ziel && traegt(m_ziel, punkt)) {
            getroffen = m_ziel;
        }
        leeren();
        m_gesperrt = getroffen;
        break;
    }
    default:
        break;
    }
    return false;
}

// What can be clicked now, as the scan offers it: at the name entry "OK"
// only; otherwise the cards, "Neu" and "Ende" when shown.
QList<QWidget*> Verweilen::kandidaten() const
{
    if (!m_c.namenseingabe->isHidden()) {
        return {m_c.ok};
    }
    QList<QWidget*> alle{m_c.neu, m_c.ende};
    for (PictureBox* karte : m_c.karten) {
        alle.append(karte);
    }
    return alle;
}

// The control the pointer stands on, when nothing lies over it there and it
// can be clicked.
QWidget* Verweilen::unter(QPoint punkt) const
{
    QWidget* oben = m_c.fenster->childAt(punkt);
    if (!oben) {
        return nullptr;
    }
    for (QWidget* control : kandidaten()) {
        if ((oben == control || control->isAncestorOf(oben)) && control->isVisible() &&
            m_waehlbar(control)) {
            return control;
        }
    }
    return nullptr;
}

// On the control or within the tolerance around it.
bool Verweilen::traegt(const QWidget* control, QPoint punkt) const
{
    const int toleranz =
        std::max(MindestToleranz, std::min(control->width(), control->height()) / 5);
    const QRect flaeche(control->mapTo(m_c.fenster, QPoint(0, 0)), control->size());
    return flaeche.adjusted(-toleranz, -toleranz, toleranz, toleranz).contains(punkt);
}

// Quitting by accident costs more than a slow game: "Ende" takes twice as long.
int Verweilen::noetig(const QWidget* control) const
{
    return control == m_c.ende ? 2 * m_dauerMs : m_dauerMs;
}

void Verweilen::zeiger(std::optional<QPoint> punkt)
{
    m_punkt = punkt;
    if (m_gesperrt && !(punkt && traegt(m_gesperrt, *punkt))) {
        m_gesperrt = nullptr;
    }
    if (m_ziel) {
        const bool darauf = punkt && traegt(m_ziel, *punkt);
        if (darauf && m_wegSeit) {
            // Back in time: the time away does not count, what filled stays.
            m_wegSeit.reset();
            m_zuletzt = m_uhr->now();
        } else if (!darauf && !m_wegSeit) {
            const qint64 jetzt = m_uhr->now();
            m_gesammelt += jetzt - m_zuletzt;
            m_zuletzt = jetzt;
            m_wegSeit = jetzt;
            // The ring stands still where it got to.
            zeigen();
        }
        return;
    }
    QWidget* control = punkt ? unter(*punkt) : nullptr;
    if (control && control != m_gesperrt) {
        beginnen(control);
    }
}

void Verweilen::beginnen(QWidget* control)
{
    m_ziel = control;
    m_gesammelt = 0;
    m_zuletzt = m_uhr->now();
    m_wegSeit.reset();
    zeigen();
    // The keyboard focus goes along, so that a screen reader says it; at the
    // name entry it stays in the name box, where a helper types.
    m_hervorhebung->zeigen(control, Hervorhebung::Von::Verweilen, control != m_c.ok);
    if (m_ansage) {
        m_ansage->sagen(m_name(control), Ansage::Anlass::Ring);
    }
    m_uhr->start(Takt);
}

void Verweilen::ticken()
{
    if (!m_ziel || !m_ziel->isVisible() || !m_waehlbar(m_ziel)) {
        // Turned, covered or taken away meanwhile.
        leeren();
        return;
    }
    const qint64 jetzt = m_uhr->now();
    if (m_wegSeit) {
        if (jetzt - *m_wegSeit < Weggeschaut) {
            m_uhr->start(static_cast<int>(*m_wegSeit + Weggeschaut - jetzt));
            return;
        }
        leeren();
        // Gone for good: whatever the pointer rests on now begins.
        zeiger(m_punkt);
        return;
    }
    m_gesammelt += jetzt - m_zuletzt;
    m_zuletzt = jetzt;
    const qint64 rest = noetig(m_ziel) - m_gesammelt;
    if (rest <= 0) {
        handeln(m_ziel);
        return;
    }
    zeigen();
    m_uhr->start(static_cast<int>(std::min<qint64>(Takt, rest)));
}

void Verweilen::leeren()
{
    m_ziel = nullptr;
    m_gesammelt = 0;
    m_wegSeit.reset();
    m_ring->clear();
    m_uhr->stop();
}

void Verweilen::handeln(QWidget* control)
{
    leeren();
    m_gesperrt = control;
    if (auto* karte = qobject_cast<PictureBox*>(control)) {
        karte->click();
    } else {
        static_cast<TBSMorphButton*>(control)->click();
    }
}

void Verweilen::zeigen()
{
    m_ring->show(m_ziel, fortschritt(), m_ziel == m_c.ende ? 2 : 1);
}
