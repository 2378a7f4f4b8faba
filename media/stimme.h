// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/alarm.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

class AudioVoice;
struct WaveSamples;

// The game's own reading voice: speaks sentences from the clips among the
// program's resources ("stimme/<text>.wav"), on an output of its own, so
// that the cues and the voice never cut each other off. Any clip may be
// replaced by a recording of the same name; no speech service is needed.
//
// What is said of an event is heard whole and in order: the sentences given
// in one go of the event loop are said as one, after what is still being
// said of earlier events. A step (where the ring or the scan now stands) waits
// behind them; a newer step replaces it, also while it is being said, and an
// event cuts it off.
class Stimme : public QObject
{
    Q_OBJECT

public:
    enum class Art {
        Ereignis, // something happened in the game
        Schritt,  // the ring or the scan moved
    };

    // Waits for what it says on `uhr`; the system's clock when none is given.
    explicit Stimme(std::unique_ptr<Alarm> uhr = {}, QObject* parent = nullptr);
    ~Stimme() override;

    // Returns at once; the sentence is said when its turn comes.
    void sprechen(const QString& satz, Art art = Art::Ereignis);
    // How long saying the sentence takes, in milliseconds.
    int dauer(const QString& satz);
    // How long from now until `schritt`, given now as a step, has been said:
    // the events still to be said first, then the step itself.
    int bisGesagt(const QString& schritt);

    // The names of the clips there are.
    const QStringList& clips() const { return m_clips; }

    // The pictures of a set of the user's own, by their names: a name whose
    // clip file is given is spoken from it; one without, that no clip of the
    // game speaks either, is said as "Bild" and its number in the set (the
    // first name 1). Takes the place of the set given before.
    void eigeneNamen(const QStringList& namen, const QStringList& clipdateien);
    // The pause between the words of a part, and between the parts of a
    // sentence (at a comma or a full stop) and between two sentences.
    static constexpr int WortpauseMs = 60;
    static constexpr int SatzpauseMs = 250;

Q_SIGNALS:
    // The sentences handed to the output as one, their clips part by part,
    // and how long they sound.
    void spricht(const QStringList& saetze, const QStringList& bausteine, int ms);

private:
    struct Aeusserung;
    enum class Klang { Still, Ereignis, Schritt };

    const Aeusserung& vorbereiten(const QStringList& saetze);
    const std::optional<WaveSamples>& clip(const QString& name);
    void rundeSchliessen();
    void weiter();
    void abspielen(const QStringList& saetze, Klang klang);
    void ausgeklungen();

    QString gesprochen(const QString& satz) const;

    QStringList m_clips;
    // The clips of a set of the user's own, by name, and what is said for a
    // name that has none.
    QHash<QString, QString> m_eigeneClips;
    QList<std::pair<QString, QString>> m_ersatz;
    QHash<QString, std::optional<WaveSamples>> m_geladen;
    // The last few made, said or measured: a step is measured before it is said.
    QList<std::shared_ptr<Aeusserung>> m_gemacht;
    std::unique_ptr<AudioVoice> m_ausgabe;
    std::unique_ptr<Alarm> m_uhr;

    QStringList m_dieseRunde;         // events of this go of the event loop
    QList<QStringList> m_folge;       // events of earlier goes, waiting
    std::optional<QString> m_schritt; // the step waiting behind them
    Klang m_klang = Klang::Still;
    qint64 m_freiAb = 0; // when what sounds now is over, pause included
};
