// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/seam.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// One open key of the current user's registry. On Windows that is the system registry; elsewhere
// a file per vendor, ${XDG_CONFIG_HOME:-~/.config}/<Vendor>/registry.reg for the key
// "Software\<Vendor>\...", in one of the registry's export formats (a file exported by regedit
// may be put there, and is kept in its own format). The file is re-read under a lock for every
// access and replaced atomically on every write, so programs sharing it each change only their
// own values and a crash leaves either the old or the new file. A store that can be read but not
// written (a read-only folder, a full disk) still opens; only writes that would change it fail.
// A store file its owner may not write is read and never written, without an error. A lock that
// another program holds for more than a moment (a copy stopped in its write) is waited for two
// seconds at most, or until a quit signal comes (QuitSignals); the store is then read without it
// and not written, as one that cannot be written.
class RegistryKey
{
public:
    RegistryKey();
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens (with canCreate: creates) the key below HKEY_CURRENT_USER, e.g.
    // "Software\Vendor\"; a trailing separator is allowed. Closes the key that was open.
    // False when it does not exist or cannot be created, and for a store file that cannot be
    // read or understood, which is then left as it is. Never throws.
    bool openKey(const QString& path, bool canCreate);
    void closeKey();

    // Whether the value exists, whatever its type; an empty name is the default value.
    bool valueExists(const QString& name) const;
    // The text of a REG_SZ or REG_EXPAND_SZ value up to its first NUL, not expanded, in code
    // page 1252 bytes; empty when the value is empty, missing or cannot be queried. Throws
    // ERegistryException for a value of another type or whose data cannot be read.
    QByteArray readString(const QString& name);
    // Sets a REG_SZ value to the text and a NUL; throws ERegistryException when that fails.
    void writeString(const QString& name, const QByteArray& text);
    // Sets several REG_SZ values, in order. The file store writes them in one replace, so that
    // they change together or not at all; the error names the first value that cannot be set,
    // and the first of all when the store cannot be written.
    using Texts = std::vector<std::pair<QString, QByteArray>>;
    void writeStrings(const Texts& texts);

    // Reads the named values and sets them to what `change` makes of them, with no other
    // program's change between the read and the write: the file store holds its lock alone
    // throughout, the system registry a mutex of the key's name. `change` gets each value's
    // text as readString reads it (empty when missing), nothing for one that is no readable
    // text, and returns in the same order the texts to set, nothing for a value to leave as it
    // is. A store that cannot be written is still read, and `change` called. Throws
    // ERegistryException as writeStrings does when a text cannot be set.
    using Values = std::vector<std::optional<QByteArray>>;
    using Change = std::function<Values(const Values& read)>;
    void updateStrings(const std::vector<QString>& names, const Change& change);

    // The steps of a write to the file store, in order; tests break writes off at each.
    enum class SaveStep { Locked, TempCreated, Written, Synced, Renamed };
    // Called at every step of every write while set; returning false abandons the write there,
    // as an error would. Unused by the system registry.
    using SaveHook = std::function<bool(SaveStep step)>;
    static inline Seam<SaveHook> saveHook;
    static void setSaveHook(SaveHook hook) { saveHook.set(std::move(hook)); }

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};
