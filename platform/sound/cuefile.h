// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QByteArray;
class QString;

// Files written once from bytes into the private cue folder (cuefolder.h), so
// that a player that only takes a path can use them. Written as carefully as
// if others could reach the folder all the same.
namespace CueFile {

// True only for a regular file; a directory or a symbolic link of that name
// (even one pointing at a regular file) does not count.
bool regularFileExists(const QString& path);

// A regular file (as above) that is the beginning of a wave file cut short:
// empty, or "RIFF", its size and "WAVE" as far as they go, with fewer bytes
// than that size says, as a run killed while writing it leaves it. Any other
// file counts as whole, also one that is no wave file at all.
bool isCutShort(const QString& path);

// Makes the file hold exactly the bytes, readable by everyone (0644): they
// are written to a new file beside it, which is then renamed into place, so
// the name never shows a file half written and a file cut short is replaced.
// Never opens an existing file and never follows or replaces a symbolic
// link, so nobody else can make us write through a link they planted. Throws
// EFCreateError when the file cannot be created (a directory or a link of
// that name in the way) and
// EWriteError when the bytes cannot all be written; nothing is left behind.
void create(const QString& path, const QByteArray& bytes);

} // namespace CueFile
