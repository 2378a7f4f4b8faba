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

// Creates a new file holding exactly the bytes, readable by everyone (0644).
// Never opens an existing file and never follows a symbolic link, so nobody
// else can make us write through a link they planted. Throws EFCreateError
// when the file cannot be created and EWriteError when the bytes cannot all
// be written; in that case the partial file is removed again.
void create(const QString& path, const QByteArray& bytes);

} // namespace CueFile
