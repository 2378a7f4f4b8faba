// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/bedienelemente.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class Alarm;
class Ansage;
class GroupFrame;
class Hervorhebung;
class Kartenbilder;
class PictureBox;
class TBSMorphButton;
struct Spielzustand;

// Playing with one switch: the board scans itself. The scan steps over the
// rows of cards that still hold a card to turn and the row of buttons; a press
// picks the row, the scan then steps over its cards or buttons, and a press
// acts on the one it stands on exactly as a click does. Space, Return, the
// keypad's Enter and a left click anywhere in the window are the switch; at
// the name entry Space types a blank once a name is begun, as every key that
// types does.
// Under the result or the pause it steps over "Neu" and "Ende", at the name
// entry over "OK" only. It stops after three rounds without a press; the next
// press only starts it again.
class Scanner : public QObject
{
    Q_OBJECT

public:
    // A switch bounces and a hand trembles: presses this soon after one that
    // was taken are not.
    static constexpr int Sperrzeit = 500;
    // What the voice needs besides its words before the next step.
    static constexpr int Sprechpause = 400;
    static constexpr int Runden = 3;
    static constexpr int RundenInDerReihe = 2;

    // Each step lasts until `uhr` rings; presses are timed by it too.
    Scanner(const Bedienelemente& controls, const Spielzustand& zustand, const Kartenbilder& bilder,
            Hervorhebung* hervorhebung, Ansage* ansage, int schrittMs, std::unique_ptr<Alarm> uhr);
    ~Scanner() override;

    // After the board changed: the scan starts again from the top, unless it is stopped.
    void vonVorn();
    // How long the step that stands now lasts, in milliseconds; 0 while stopped.
    int schrittdauer() const { return m_dauer; }
    bool gestoppt() const { return m_gestoppt; }
    // While another plays (the computer partner) the scan rests and the
    // switch is no switch; it begins again from the top when the turn comes back.
    void ruhen(bool ruht);
    bool ruht() const { return m_ruht; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Reihe
    {
        int nummer = 0; // 1.. the board's rows of cards, 5 the buttons
        QList<QWidget*> elemente;
    };
    // Where the scan stands; within a row, on what is highlighted.
    struct Stelle
    {
        bool imReihenschritt = true;
        int reihe = 0;
    };
    // A place to come back to, with the card or button it stood on.
    struct Gemerkt
    {
        Stelle stelle;
        QPointer<QWidget> element;
    };

    QList<Reihe> reihen() const;
    std::optional<Reihe> reihe(int nummer) const;
    bool istSchalter(const QEvent* event) const;
    void druck();
    void handeln(QWidget* element);
    void beginnen();
    void zeigeReihe(const Reihe& reihe, bool erster);
    void zeigeElement(QWidget* element, bool erster);
    void uebernehmen(QWidget* element);
    void warten(const QString& text, bool erster, bool sagen = true);
    void anhalten();
    void schritt();
    void lageGeaendert(QObject* watched, QEvent::Type type);
    QString ansagetext(const QWidget* element) const;

    Bedienelemente m_c;
    const Spielzustand& m_zustand;
    const Kartenbilder& m_bilder;
    Hervorhebung* m_hervorhebung = nullptr;
    GroupFrame* m_reihenrahmen = nullptr;
    Ansage* m_ansage = nullptr;
    int m_schrittMs = 2000;
    std::unique_ptr<Alarm> m_uhr;

    Stelle m_stelle;
    // Where the scan over the cards stood when the pause covered them.
    std::optional<Gemerkt> m_vorDerPause;
    int m_runden = 0;
    int m_rundenInDerReihe = 0;
    int m_dauer = 0;
    bool m_gestoppt = false;
    bool m_ruht = false;
    bool m_angefangen = false;
    // A press is being acted on: what it changes is looked at afterwards.
    bool m_handelt = false;
    std::optional<qint64> m_letzterDruck;
};
