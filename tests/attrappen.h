// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "bestlist/bestentafel.h"
#include "game/spieltisch.h"
#include "platform/system/alarm.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

struct Spielzustand;

// What a stand-in throws where a test makes one of its steps fail, as a
// missing picture or cue would.
struct Fehlschlag
{
};

// A board for the rules without the window. It keeps the clock as a flag,
// reads the sound switch from the state as the window does, and writes down
// every step it is asked for in order ("aufdecken 5", "tonspielen Klick").
class Tischattrappe : public Spieltisch
{
public:
    explicit Tischattrappe(const Spielzustand& zustand) : m_zustand(zustand) {}

    bool uhrLaeuft() const override { return uhr; }
    void uhrStarten() override;
    void uhrStoppen() override;
    bool tonan() const override;
    bool tonvorbereiten(Ton ton) override;
    void tonspielen(Ton ton) override;
    void aufdecken(int slot) override;
    void zurueckdrehen() override;
    void zudecken() override;
    void alleAufdecken() override;
    void markieren(int slot) override;
    void paarAbsetzen() override;
    void losgehen() override;
    void spielzuegeZeigen() override;
    void sekundenZeigen() override;
    void ergebnisVerbergen() override;
    void spielende() override;

    // The steps in the order asked for; alle() gives them as one line.
    QStringList schritte;
    QString alle() const { return schritte.join(QStringLiteral(", ")); }
    bool uhr = false;
    // The step that throws Fehlschlag instead of being done, as written down.
    QString scheitertBei;

private:
    void schritt(const QString& was);

    const Spielzustand& m_zustand;
};

// The best list as seven names and seven points captions, nothing else.
class Tafelattrappe : public Bestentafel
{
public:
    QByteArray name(int platz) const override { return namen.at(platz - 1); }
    void setzeName(int platz, const QByteArray& name) override { namen.at(platz - 1) = name; }
    QByteArray punkte(int platz) const override { return punktefelder.at(platz - 1); }
    void setzePunkte(int platz, const QByteArray& punkte) override
    {
        punktefelder.at(platz - 1) = punkte;
    }

    std::array<QByteArray, Plaetze> namen;
    std::array<QByteArray, Plaetze> punktefelder;
};

// A clock that stands until the test moves it on, with its alarm: the scan
// and the voice wait on it as on the system's, and ring when it is moved past.
class Uhrattrappe : public Alarm
{
public:
    qint64 now() const override { return zeit; }
    void start(int ms) override
    {
        m_faellig = zeit + ms;
        gestellt = ms;
    }
    void stop() override { m_faellig.reset(); }
    bool isActive() const override { return m_faellig.has_value(); }

    // Moves the time on, ringing each time the alarm comes due on the way.
    void vorstellen(qint64 ms);
    // Moves the time on to the alarm and rings it; false when none is set.
    bool klingeln();
    // Rings, with the event loop's work between, until no alarm is set.
    void ablaufen();

    qint64 zeit = 100000;
    // How long the alarm was last set for, in milliseconds.
    int gestellt = 0;

private:
    std::optional<qint64> m_faellig;
};
