// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class PlatformError;
class QString;
class TXRVSound;

// The game's sound cues. The player takes only a file path, so each cue is
// first written from the program's resources into the private cue folder as
// "memory" + its name in lower case, and played from there.
class Toene
{
public:
    explicit Toene(TXRVSound& sound);

    // Where the cue lives: temppfad + "memory" + name in lower case, no
    // extension. An empty temppfad means the working directory.
    static QString pfad(const QString& temppfad, const QString& name);

    // Makes sure the cue file exists: when no regular file is there, or only
    // a wave file cut short, writes the resource of that name into it. An
    // existing whole file is left as it is and the resource is not read.
    // Throws EResNotFound, EFCreateError or EWriteError.
    void tonvorbereiten(const QString& temppfad, const QString& name);

    // Plays the cue file, cutting off the cue still sounding.
    void tonspielen(const QString& temppfad, const QString& name);

    // A cue that cannot be had: logged each time, shown in the error report
    // the first time of a run only.
    void fehlerMelden(const PlatformError& fehler);

private:
    TXRVSound& m_sound;
    bool m_gemeldet = false;
};
