// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/store/registryvalue.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// A registry export as regedit writes and reads it: "REGEDIT4" in code page 1252, or "Windows
// Registry Editor Version 5.00" in UTF-16LE (with or without a byte-order mark) or UTF-8. It is
// held line by line, and only the lines of a value that is set are rewritten, in the file's own
// encoding and line end, so comments, other keys and values of any type, even types nobody
// knows, are written back byte for byte. Key paths are full ("HKEY_CURRENT_USER\X") and, like
// value names, compared without regard to case.
//
// Values are seen as the registry's ANSI functions show them: texts in code page 1252 bytes.
// A version 5 file holds the registry's wide texts, so its string values (REG_SZ, REG_EXPAND_SZ,
// REG_MULTI_SZ) are converted both ways; characters the code page lacks are read as "?".
class RegistryFile
{
public:
    // A new file: the REGEDIT4 header alone, lines ending in CRLF.
    RegistryFile();

    // Nothing unless every line is the header, blank, a comment, a key or a value of a key.
    static std::optional<RegistryFile> parse(const QByteArray& bytes);
    // The file as bytes, in the encoding it was read in.
    QByteArray text() const;

    // Whether the data of every value can be decoded too. Only such a file is rewritten: what
    // is not understood is never overwritten.
    bool isClean() const;

    // A key exists when it has its own section or one of its subkeys has one.
    bool hasKey(const QString& key) const;
    // Appends an empty section unless the key has its own; returns whether it did.
    bool addKey(const QString& key);

    struct Lookup
    {
        bool exists = false;
        bool decoded = false; // false for a value whose data is garbled
        RegistryValue value;
    };
    // An empty name is the key's default value ("@").
    Lookup value(const QString& key, const QString& name) const;
    // Replaces the value's lines in place or adds it at the end of the key's section, adding
    // the section when needed; a value that reads as given already is left as it stands. False
    // for a name that cannot be written on one line.
    bool setValue(const QString& key, const QString& name, const RegistryValue& value);

private:
    enum class Encoding { Codepage1252, Utf16LE, Utf8 };

    struct Section
    {
        QString name;
        int header = 0; // line index
    };
    struct Entry
    {
        int section = 0;
        QString name;
        bool isDefault = false;
        int first = 0; // first line index
        int end = 0;   // one past its last line
        QString data;
    };

    bool wide() const { return m_encoding != Encoding::Codepage1252; }
    // A name as this file can hold it: through the code page for a REGEDIT4 file.
    QString storable(const QString& name) const;
    bool index();
    std::vector<int> sectionsOf(const QString& key) const;
    const Entry* find(const QString& key, const QString& name) const;

    Encoding m_encoding = Encoding::Codepage1252;
    QByteArray m_byteOrderMark;
    QString m_lineEnd = QStringLiteral("\r\n");
    std::vector<QString> m_lines; // each with its own line end, as read
    std::vector<Section> m_sections;
    std::vector<Entry> m_entries;
};
