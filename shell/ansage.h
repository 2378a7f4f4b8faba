// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// What the game tells a player who listens instead of looking. Events (a card
// turned, a pair, the pause, the end) go to a screen reader and to the game's
// own voice; moves of the ring or the scan only to the voice, because a screen
// reader already follows the keyboard focus and would say them twice.
class Ansage : public QObject
{
    Q_OBJECT

public:
    enum class Anlass {
        Ereignis, // something happened in the game
        Ring,     // the ring or the scan now stands on something
    };
    Q_ENUM(Anlass)

    using QObject::QObject;

    void sagen(const QString& text, Anlass anlass = Anlass::Ereignis);

    // How long from now until the game's voice has said `text`, a move of
    // the ring told now, in milliseconds: it is said after what the voice
    // still has to say of events. 0 while nothing reads aloud. The scan waits
    // at least this long on each step.
    int sprechdauer(const QString& text) const;
    void setSprechdauer(std::function<int(const QString&)> dauer);

    // Names the voice has no words for, and what it says instead ("Lena" as
    // "Spieler 1"); a screen reader is told the name as written.
    void setzeAussprache(QHash<QString, QString> woerter);
    QString fuerDieStimme(const QString& text) const;

Q_SIGNALS:
    void gesagt(const QString& text, Ansage::Anlass anlass);

private:
    std::function<int(const QString&)> m_sprechdauer;
    QHash<QString, QString> m_aussprache;
};
