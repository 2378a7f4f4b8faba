// SPDX-License-Identifier: GPL-2.0-or-later
#include "media/toene.h"

#include "platform/sound/cuefile.h"
#include "platform/sound/wavesound.h"
#include "platform/system/errorreport.h"
#include "platform/system/errors.h"
#include "platform/system/logcategories.h"
#include "platform/system/resourcestore.h"

#include <QString>

// Writes sound cues from the resources to files and plays them from there. Both steps build the
// path through pfad, so they must be given the same temppfad and name, and tonvorbereiten has to
// come before tonspielen.
Toene::Toene(TXRVSound& sound) : m_sound(sound) {}

QString Toene::pfad(const QString& temppfad, const QString& name)
{
    return temppfad + QStringLiteral("memory") + name.toLower();
}

void Toene::tonvorbereiten(const QString& temppfad, const QString& name)
{
    const QString datei = pfad(temppfad, name);
    // What a run killed while writing it left is written again.
    if (CueFile::regularFileExists(datei) && !CueFile::isCutShort(datei)) {
        return;
    }
    // The resource is loaded before create runs, so a missing one throws without touching the
    // file.
    CueFile::create(datei, ResourceStore::load(name));
}

void Toene::tonspielen(const QString& temppfad, const QString& name)
{
    m_sound.setSoundFile(pfad(temppfad, name));
    m_sound.play();
}

void Toene::fehlerMelden(const PlatformError& fehler)
{
    qCInfo(lcSound, "%s; the game goes on without it", qUtf8Printable(fehler.message()));
    if (!m_gemeldet) {
        // Set before showing, so that a failure arriving meanwhile is only logged.
        m_gemeldet = true;
        ErrorReport::show(fehler);
    }
}
