// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/bedienelemente.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class Alarm;
class Ansage;
class DwellRing;
class Hervorhebung;
class QWidget;

// Playing with the eyes: an eye tracker or a head pointer moves the pointer,
// and nothing clicks. The pointer resting on a card that can be turned, on
// "Neu", on a shown "Ende" or on "OK" for the dwell time clicks it; "Ende"
// takes twice as long. A ring on the control fills meanwhile. The pointer may
// wander a little past the control's edge, and may leave it for a moment,
// without losing what has filled. After a click the control acts again only
// once the pointer has left it. A real click still clicks, and counts as the
// action on what it hit.
class Verweilen : public QObject
{
    Q_OBJECT

public:
    // A tracker's jitter: away from the control for less than this keeps the ring.
    static constexpr int Weggeschaut = 300;
    // How often the ring grows while it fills.
    static constexpr int Takt = 40;
    // How far past its edge the pointer still stands on a control: a fifth of
    // its shorter side, never under this.
    static constexpr int MindestToleranz = 20;

    // `waehlbar` tells whether a control can be clicked now; `name` what the
    // voice says of it when its dwell begins. Where the pointer rests becomes
    // what is highlighted, as a key would move it there.
    Verweilen(const Bedienelemente& controls, int dauerMs, std::unique_ptr<Alarm> uhr,
              Hervorhebung* hervorhebung, Ansage* ansage, std::function<bool(QWidget*)> waehlbar,
              std::function<QString(QWidget*)> name);
    ~Verweilen() override;

    int dauer() const { return m_dauerMs; }
    // The control the ring is on, and how much of its dwell has passed (0..1).
    QWidget* ziel() const { return m_ziel; }
    double fortschritt() const;
    const DwellRing* ring() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> kandidaten() const;
    QWidget* unter(QPoint punkt) const;
    bool traegt(const QWidget* control, QPoint punkt) const;
    int noetig(const QWidget* control) const;
    void zeiger(std::optional<QPoint> punkt);
    void beginnen(QWidget* control);
    void ticken();
    void leeren();
    void handeln(QWidget* control);
    void zeigen();

    Bedienelemente m_c;
    int m_dauerMs = 1000;
    std::unique_ptr<Alarm> m_uhr;
    Hervorhebung* m_hervorhebung = nullptr;
    Ansage* m_ansage = nullptr;
    std::function<bool(QWidget*)> m_waehlbar;
    std::function<QString(QWidget*)> m_name;
    // On the control it fills round, which owns it meanwhile.
    QPointer<DwellRing> m_ring;

    // Where the pointer is in the window; none while it is outside.
    std::optional<QPoint> m_punkt;
    QPointer<QWidget> m_ziel;
    qint64 m_gesammelt = 0; // milliseconds rested on m_ziel so far
    qint64 m_zuletzt = 0;   // when m_gesammelt was last brought up to date
    // Since when the pointer is away from m_ziel; none while on it.
    std::optional<qint64> m_wegSeit;
    // The control that acted last, until the pointer has left it.
    QPointer<QWidget> m_gesperrt;
};
