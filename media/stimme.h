// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

class AudioVoice;
struct WaveSamples;

// The game's own reading voice: speaks a sentence from the clips among the
// program's resources ("stimme/<text>.wav"), on an output of its own, so
// that the cues and the voice never cut each other off. A new sentence cuts
// off the one still being said. Any clip may be replaced by a recording of
// the same name; no speech service is needed.
class Stimme : public QObject
{
    Q_OBJECT

public:
    explicit Stimme(QObject* parent = nullptr);
    ~Stimme() override;

    // Starts saying the sentence and returns at once.
    void sprechen(const QString& satz);
    // How long saying it takes, in milliseconds.
    int dauer(const QString& satz);

    // The names of the clips there are.
    const QStringList& clips() const { return m_clips; }

    // The pictures of a set of the user's own, by their names: a name whose
    // clip file is given is spoken from it; one without, that no clip of the
    // game speaks either, is said as "Bild" and its number in the set (the
    // first name 1). Takes the place of the set given before.
    void eigeneNamen(const QStringList& namen, const QStringList& clipdateien);

Q_SIGNALS:
    // The clips handed to the output, part by part, and how long they sound.
    void spricht(const QString& satz, const QStringList& bausteine, int ms);

private:
    struct Aeusserung;
    const Aeusserung& vorbereiten(const QString& satz);
    const std::optional<WaveSamples>& clip(const QString& name);

    QString gesprochen(const QString& satz) const;

    QStringList m_clips;
    // The clips of a set of the user's own, by name, and what is said for a
    // name that has none.
    QHash<QString, QString> m_eigeneClips;
    QList<std::pair<QString, QString>> m_ersatz;
    QHash<QString, std::optional<WaveSamples>> m_geladen;
    std::unique_ptr<Aeusserung> m_zuletzt; // the last sentence made, said or measured
    std::unique_ptr<AudioVoice> m_ausgabe;
};
