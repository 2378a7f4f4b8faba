// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/store/regfile.h"

#include "platform/store/codepage1252.h"
#include "platform/system/errors.h"

#include <QList>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cctype>

namespace {

const QByteArray header = QByteArrayLiteral("REGEDIT4");
const QByteArray lineEnd = QByteArrayLiteral("\r\n");
// regedit's export keeps lines within 80 columns.
constexpr qsizetype lineWidth = 80;

std::vector<QByteArray> splitLines(const QByteArray& text)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype newline = text.indexOf('\n', start);
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        lines.push_back(text.mid(start, end - start));
        start = end;
    }
    return lines;
}

// The line without its line end, which is LF or CRLF.
QByteArray contentOf(const QByteArray& line)
{
    QByteArray content = line;
    if (content.endsWith('\n')) {
        content.chop(1);
        if (content.endsWith('\r')) {
            content.chop(1);
        }
    }
    return content;
}

// Control bytes other than tab have no place in a text line; a file holding them is not ours.
bool isControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20 && c != '\t';
}

bool fitsOnLine(const QByteArray& text)
{
    return std::none_of(text.begin(), text.end(), isControl);
}

// Lines end in LF or CRLF; any other control byte means the file is not text.
bool isText(const QByteArray& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool lineEnds =
            c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if (isControl(c) && !lineEnds) {
            return false;
        }
    }
    return true;
}

bool isHexNumber(const QByteArray& digits, qsizetype maxDigits)
{
    if (digits.isEmpty() || digits.size() > maxDigits) {
        return false;
    }
    for (const char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Reads a quoted string starting at pos, in which only \\ and \" are escaped.
bool unquote(const QByteArray& text, qsizetype& pos, QByteArray& result)
{
    if (pos >= text.size() || text[pos] != '"') {
        return false;
    }
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\') {
            if (pos + 1 == text.size() || (text[pos + 1] != '\\' && text[pos + 1] != '"')) {
                return false;
            }
            c = text[++pos];
        }
        result.append(c);
    }
    return false;
}

QByteArray quote(const QByteArray& text)
{
    QByteArray result = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            result.append('\\');
        }
        result.append(c);
    }
    result.append('"');
    return result;
}

std::optional<RegistryValue> decode(const QByteArray& data)
{
    if (data.startsWith('"')) {
        qsizetype pos = 0;
        QByteArray text;
        if (!unquote(data, pos, text) || pos != data.size()) {
            return std::nullopt;
        }
        text.append('\0');
        return RegistryValue{RegistryType::Sz, text};
    }
    const QByteArray lower = data.toLower();
    if (lower.startsWith("dword:")) {
        const QByteArray digits = data.mid(6);
        if (!isHexNumber(digits, 8)) {
            return std::nullopt;
        }
        QByteArray bytes(4, '\0');
        qToLittleEndian<quint32>(digits.toUInt(nullptr, 16), bytes.data());
        return RegistryValue{RegistryType::Dword, bytes};
    }
    quint32 type = RegistryType::Binary;
    qsizetype listStart = 0;
    if (lower.startsWith("hex:")) {
        listStart = 4;
    } else if (lower.startsWith("hex(")) {
        const qsizetype close = data.indexOf(')');
        if (close < 0 || close + 1 == data.size() || data[close + 1] != ':' ||
            !isHexNumber(data.mid(4, close - 4), 8)) {
            return std::nullopt;
        }
        type = data.mid(4, close - 4).toUInt(nullptr, 16);
        listStart = close + 2;
    } else {
        return std::nullopt;
    }
    QByteArray bytes;
    const QByteArray list = data.mid(listStart).trimmed();
    if (!list.isEmpty()) {
        for (const QByteArray& item : list.split(',')) {
            const QByteArray digits = item.trimmed();
            if (!isHexNumber(digits, 2)) {
                return std::nullopt;
            }
            bytes.append(static_cast<char>(digits.toUInt(nullptr, 16)));
        }
    }
    return RegistryValue{type, bytes};
}

// The value's line or lines, as regedit writes them.
QByteArray format(const QByteArray& head, const RegistryValue& value)
{
    QByteArray result = head + '=';
    const QByteArray& data = value.data;
    if (value.type == RegistryType::Sz && data.endsWith('\0') && fitsOnLine(data.chopped(1))) {
        return result + quote(data.chopped(1)) + lineEnd;
    }
    if (value.type == RegistryType::Dword && data.size() == 4) {
        const quint32 number = qFromLittleEndian<quint32>(data.constData());
        return result + "dword:" + QByteArray::number(number, 16).rightJustified(8, '0') + lineEnd;
    }
    // Everything else, and texts with line breaks, as hex lists.
    result += value.type == RegistryType::Binary
                  ? QByteArray("hex:")
                  : "hex(" + QByteArray::number(value.type, 16) + "):";
    qsizetype column = result.size();
    for (qsizetype i = 0; i < data.size(); ++i) {
        QByteArray item = QByteArray(1, data[i]).toHex();
        if (i + 1 < data.size()) {
            item.append(',');
        }
        if (i > 0 && column + item.size() + 1 > lineWidth) {
            result += "\\" + lineEnd + "  ";
            column = 2;
        }
        result += item;
        column += item.size();
    }
    return result + lineEnd;
}

bool sameName(const QByteArray& stored, const QString& name)
{
    return Codepage1252::toUnicode(stored).compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

QByteArray registryText(const RegistryValue& value, const QString& name)
{
    if (value.data.isEmpty()) {
        return {};
    }
    if (value.type != RegistryType::Sz && value.type != RegistryType::ExpandSz) {
        throw ERegistryException(
            QStringLiteral("Ung\u00fcltiger Datentyp f\u00fcr '%1'").arg(name));
    }
    const qsizetype end = value.data.indexOf('\0');
    return end < 0 ? value.data : value.data.left(end);
}

void throwCannotGet(const QString& name)
{
    throw ERegistryException(QStringLiteral("Konnte Daten f\u00fcr '%1' nicht holen").arg(name));
}

void throwCannotSet(const QString& name)
{
    throw ERegistryException(QStringLiteral("Konnte Daten f\u00fcr '%1' nicht setzen").arg(name));
}

RegistryFile::RegistryFile() : m_lines{header + lineEnd} {}

std::optional<RegistryFile> RegistryFile::parse(const QByteArray& text)
{
    if (!isText(text)) {
        return std::nullopt;
    }
    RegistryFile file;
    file.m_lines = splitLines(text);
    if (!file.index()) {
        return std::nullopt;
    }
    return file;
}

QByteArray RegistryFile::text() const
{
    QByteArray result;
    for (const QByteArray& line : m_lines) {
        result += line;
    }
    return result;
}

bool RegistryFile::index()
{
    m_sections.clear();
    m_entries.clear();
    if (m_lines.empty() || contentOf(m_lines.front()) != header) {
        return false;
    }
    const int count = static_cast<int>(m_lines.size());
    for (int i = 1; i < count; ++i) {
        const QByteArray line = contentOf(m_lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(';')) {
            continue;
        }
        if (line.startsWith('[')) {
            if (line.size() < 3 || !line.endsWith(']')) {
                return false;
            }
            m_sections.push_back({line.mid(1, line.size() - 2), i});
            continue;
        }
        if (m_sections.empty()) {
            return false;
        }
        Entry entry;
        entry.section = static_cast<int>(m_sections.size()) - 1;
        entry.first = i;
        qsizetype pos = 0;
        if (line.startsWith('@')) {
            entry.isDefault = true;
            pos = 1;
        } else if (!unquote(line, pos, entry.name)) {
            return false;
        }
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) {
            ++pos;
        }
        if (pos == line.size() || line[pos] != '=') {
            return false;
        }
        entry.data = line.mid(pos + 1).trimmed();
        // Only hex lists are continued, so a text ending in a backslash stays one line.
        if (entry.data.left(3).toLower() == "hex") {
            while (entry.data.endsWith('\\')) {
                if (++i == count) {
                    return false;
                }
                entry.data.chop(1);
                entry.data += contentOf(m_lines[i]).trimmed();
            }
        }
        entry.end = i + 1;
        m_entries.push_back(entry);
    }
    return true;
}

bool RegistryFile::isClean() const
{
    for (const Entry& entry : m_entries) {
        if (!decode(entry.data)) {
            return false;
        }
    }
    return true;
}

std::vector<int> RegistryFile::sectionsOf(const QString& key) const
{
    std::vector<int> result;
    for (int i = 0; i < static_cast<int>(m_sections.size()); ++i) {
        if (sameName(m_sections[i].name, key)) {
            result.push_back(i);
        }
    }
    return result;
}

bool RegistryFile::hasKey(const QString& key) const
{
    const QString parent = key + QLatin1Char('\\');
    for (const Section& section : m_sections) {
        const QString name = Codepage1252::toUnicode(section.name);
        if (name.compare(key, Qt::CaseInsensitive) == 0 ||
            name.startsWith(parent, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

bool RegistryFile::addKey(const QString& key)
{
    const QByteArray name = Codepage1252::fromUnicode(key);
    if (name.isEmpty() || !fitsOnLine(name) || !sectionsOf(key).empty()) {
        return false;
    }
    QByteArray& last = m_lines.back();
    if (!last.endsWith('\n')) {
        last += lineEnd;
    }
    // regedit leaves a blank line after every key.
    if (!contentOf(last).trimmed().isEmpty()) {
        m_lines.push_back(lineEnd);
    }
    m_lines.push_back('[' + name + ']' + lineEnd);
    m_lines.push_back(lineEnd);
    index();
    return true;
}

const RegistryFile::Entry* RegistryFile::find(const QString& key, const QString& name) const
{
    // Where a value is given twice the last one counts, as when the file is imported.
    const std::vector<int> sections = sectionsOf(key);
    const Entry* found = nullptr;
    for (const Entry& entry : m_entries) {
        if (std::find(sections.begin(), sections.end(), entry.section) == sections.end()) {
            continue;
        }
        if (entry.isDefault ? name.isEmpty() : sameName(entry.name, name)) {
            found = &entry;
        }
    }
    return found;
}

RegistryFile::Lookup RegistryFile::value(const QString& key, const QString& name) const
{
    Lookup result;
    if (const Entry* entry = find(key, name)) {
        result.exists = true;
        if (std::optional<RegistryValue> value = decode(entry->data)) {
            result.decoded = true;
            result.value = *value;
        }
    }
    return result;
}

bool RegistryFile::setValue(const QString& key, const QString& name, const RegistryValue& value)
{
    const QByteArray bytesName = Codepage1252::fromUnicode(name);
    if (!fitsOnLine(bytesName)) {
        return false;
    }
    addKey(key);
    const std::vector<int> sections = sectionsOf(key);
    if (sections.empty()) {
        return false;
    }
    int first = 0;
    int end = 0;
    QByteArray head;
    if (const Entry* entry = find(key, name)) {
        // The name keeps the spelling it has.
        head = entry->isDefault ? QByteArray("@") : quote(entry->name);
        first = entry->first;
        end = entry->end;
    } else {
        head = name.isEmpty() ? QByteArray("@") : quote(bytesName);
        first = m_sections[sections.front()].header + 1;
        for (const Entry& entry : m_entries) {
            if (entry.section == sections.front()) {
                first = entry.end;
            }
        }
        end = first;
        if (!m_lines[first - 1].endsWith('\n')) {
            m_lines[first - 1] += lineEnd;
        }
    }
    const std::vector<QByteArray> lines = splitLines(format(head, value));
    m_lines.erase(m_lines.begin() + first, m_lines.begin() + end);
    m_lines.insert(m_lines.begin() + first, lines.begin(), lines.end());
    index();
    return true;
}
