// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// A folder for files that a player opens by path, which only this user can
// write: the shared temporary folder would let any other account plant a
// sound, a directory or a link under the names we use.
//
// On Unix it is <name> in $XDG_RUNTIME_DIR when that is a private directory,
// otherwise a folder made for this run under the temporary folder ($TMPDIR
// when that is a folder we may write and others either may not or only with
// the sticky bit, else /tmp), removed again with this object and on
// every exit of the process that runs the C library's exit handlers. Such a
// folder is locked while its run lives; the folders of runs that were killed are
// removed by the next start. Elsewhere the temporary folder is the user's own.
class CueFolder
{
public:
    explicit CueFolder(const QString& name);
    ~CueFolder();
    CueFolder(const CueFolder&) = delete;
    CueFolder& operator=(const CueFolder&) = delete;

    // With a trailing separator. When no private folder could be had, a path
    // under which nothing can be created, so that writing there fails as in a
    // temporary folder that is not writable.
    const QString& path() const { return m_path; }
    // Whether the folder is made for this run and removed at its end.
    bool isPerRun() const { return m_perRun; }

    // Makes the folder again when it has gone since (a clean-up of the runtime
    // folder removes what it finds old), with the checks it was first made
    // with, and tells whether it is there and ours alone. Whatever stands in
    // its place is left alone and not trusted: a fresh per-run folder is made
    // instead, and path() changes. Cheap when all is well.
    bool restore();

    // A real directory (no link to one), owned by this user, that neither the
    // group nor others may write.
    static bool isPrivate(const QString& path);

private:
    void dropPerRunFolder();

    QString m_name;
    QString m_path;
    bool m_perRun = false;
};
