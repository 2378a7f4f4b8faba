// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/store/regfile.h"

#include "platform/store/codepage1252.h"
#include "platform/system/errors.h"

#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cctype>

namespace {

// Keeps a registry export as its lines of text, with an index of sections and entries that point
// into them by line number. Parsing picks the encoding from the first bytes, splits the text and
// builds the index; the data of a value is decoded only when asked for. A change replaces or adds
// just the lines concerned, so the rest of the file is written back as it was read. Whatever
// alters the lines has to rebuild the index afterwards, since the line numbers in it no longer
// hold.
const QString header4 = QStringLiteral("REGEDIT4");
const QString header5 = QStringLiteral("Windows Registry Editor Version 5.00");
const QByteArray utf16Mark = QByteArrayLiteral("\xff\xfe");
const QByteArray utf8Mark = QByteArrayLiteral("\xef\xbb\xbf");
// regedit's export keeps lines within 80 columns.
constexpr qsizetype lineWidth = 80;

// The pieces keep their line ends, so joining them gives the text back exactly: "a\nb" becomes
// "a\n" and "b". Empty text gives no lines at all, which index() refuses.
std::vector<QString> splitLines(const QString& text)
{
    std::vector<QString> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype newline = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        lines.push_back(text.mid(start, end - start));
        start = end;
    }
    return lines;
}

// The line without its line end, which is LF or CRLF.
QString contentOf(const QString& line)
{
    QString content = line;
    if (content.endsWith(QLatin1Char('\n'))) {
        content.chop(1);
        if (content.endsWith(QLatin1Char('\r'))) {
            content.chop(1);
        }
    }
    return content;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// Only the blanks of the ASCII range: a no-break space is part of a name or a text.
QString trimmed(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isBlank(text[first])) {
        ++first;
    }
    while (end > first && isBlank(text[end - 1])) {
        --end;
    }
    return text.mid(first, end - first);
}

// Control characters other than tab have no place in a text line; a file holding them is not
// ours.
bool isControl(QChar c)
{
    return c.unicode() < 0x20 && c != u'\t';
}

// Asked before a name or text is written between quotes or brackets. A line break or NUL there
// would split the line or make isText() refuse the file on the next read; a tab passes.
bool fitsOnLine(const QString& text)
{
    return std::none_of(text.begin(), text.end(), isControl);
}

// Lines end in LF or CRLF; any other control character means the file is not text.
bool isText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A carriage return counts only directly before a line feed; a lone one is a control
        // character and rules the file out.
        const bool lineEnds =
            c == u'\n' || (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n');
        if (isControl(c) && !lineEnds) {
            return false;
        }
    }
    return true;
}

// The digit limit is what keeps the callers' toUInt() in range: 8 digits fill 32 bits, 2 digits
// one byte.
bool isHexNumber(const QString& digits, qsizetype maxDigits)
{
    if (digits.isEmpty() || digits.size() > maxDigits) {
        return false;
    }
    for (const QChar c : digits) {
        // The range test has to come before the cast, which would cut U+0141 down to 0x41 and take
        // it for the digit "A".
        if (c.unicode() >= 0x80 || !std::isxdigit(static_cast<unsigned char>(c.unicode()))) {
            return false;
        }
    }
    return true;
}

// Reads a quoted string starting at pos, in which only \\ and \" are escaped.
bool unquote(const QString& text, qsizetype& pos, QString& result)
{
    // On success pos stands just behind the closing quote, so the caller can check what follows.
    // The text is appended to result, which should therefore come in empty; after a failure both
    // may be half changed.
    if (pos >= text.size() || text[pos] != u'"') {
        return false;
    }
    for (++pos; pos < text.size(); ++pos) {
        QChar c = text[pos];
        if (c == u'"') {
            ++pos;
            return true;
        }
        if (c == u'\\') {
            if (pos + 1 == text.size() || (text[pos + 1] != u'\\' && text[pos + 1] != u'"')) {
                return false;
            }
            c = text[++pos];
        }
        result.append(c);
    }
    return false;
}

// The counterpart of unquote(). Control characters have no escape here, so the text must have
// passed fitsOnLine() or come from a parsed line.
QString quote(const QString& text)
{
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"') {
            result.append(u'\\');
        }
        result.append(c);
    }
    result.append(u'"');
    return result;
}

// UTF-16LE, as the registry holds texts and a version 5 file is written.
QByteArray wideBytes(const QString& text)
{
    QByteArray bytes(text.size() * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        qToLittleEndian<quint16>(text[i].unicode(), bytes.data() + 2 * i);
    }
    return bytes;
}

// An odd last byte is no whole character and is left out.
QString fromWide(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        text.append(QChar(qFromLittleEndian<quint16>(bytes.constData() + i)));
    }
    return text;
}

bool isTextType(quint32 type)
{
    return type == RegistryType::Sz || type == RegistryType::ExpandSz ||
           type == RegistryType::MultiSz;
}

// A quoted text as the registry would hold it: wide in a version 5 file, else code page bytes.
QByteArray textData(const QString& text, bool wide)
{
    // The NUL belongs to the data: "A" becomes 41 00 00 00 when wide and 41 00 otherwise.
    return wide ? wideBytes(text + QChar(0)) : Codepage1252::fromUnicode(text) + '\0';
}

// The text of string data ending in its one NUL; nothing for other data.
std::optional<QString> quotable(const QByteArray& data, bool wide)
{
    const qsizetype nul = wide ? 2 : 1;
    // Wide data of odd length must go first: 41 00 00 ends in two zero bytes, but they belong to
    // different characters, and quoting it would lose the "A".
    if (data.size() < nul || (wide && data.size() % 2 != 0) ||
        !data.endsWith(QByteArray(nul, '\0'))) {
        return std::nullopt;
    }
    QString text = wide ? fromWide(data.chopped(nul)) : Codepage1252::toUnicode(data.chopped(nul));
    // A further NUL inside the text is caught here too, so data with two terminators is written as
    // a hex list and keeps both.
    if (!fitsOnLine(text)) {
        return std::nullopt;
    }
    return text;
}

// Takes the data behind the equals sign, with continued lines already joined, in one of the forms
// "text", dword:, hex: or hex(type):. The prefixes may be in either case. Anything else gives
// nothing.
std::optional<RegistryValue> decode(const QString& data, bool wide)
{
    if (data.startsWith(u'"')) {
        qsizetype pos = 0;
        QString text;
        // Nothing may follow the closing quote, not even a remark.
        if (!unquote(data, pos, text) || pos != data.size()) {
            return std::nullopt;
        }
        return RegistryValue{RegistryType::Sz, textData(text, wide)};
    }
    const QString lower = data.toLower();
    if (lower.startsWith(u"dword:")) {
        const QString digits = data.mid(6);
        if (!isHexNumber(digits, 8)) {
            return std::nullopt;
        }
        QByteArray bytes(4, '\0');
        // The number is held low byte first: dword:0000000a gives 0a 00 00 00. Fewer than 8 digits
        // are accepted as well.
        qToLittleEndian<quint32>(digits.toUInt(nullptr, 16), bytes.data());
        return RegistryValue{RegistryType::Dword, bytes};
    }
    quint32 type = RegistryType::Binary;
    qsizetype listStart = 0;
    if (lower.startsWith(u"hex:")) {
        listStart = 4;
    } else if (lower.startsWith(u"hex(")) {
        const qsizetype close = data.indexOf(u')');
        if (close < 0 || close + 1 == data.size() || data[close + 1] != u':' ||
            !isHexNumber(data.mid(4, close - 4), 8)) {
            return std::nullopt;
        }
        // The type is itself hexadecimal. For "hex(2):" the bracket closes at 5, the type is the
        // one digit at 4, and the list starts at 7.
        type = data.mid(4, close - 4).toUInt(nullptr, 16);
        listStart = close + 2;
    } else {
        return std::nullopt;
    }
    QByteArray bytes;
    const QString list = trimmed(data.mid(listStart));
    // An empty list is a valid value without bytes. It needs its own case, because splitting an
    // empty text yields one empty item, which isHexNumber() would refuse. For the same reason a
    // comma at the end of a list makes the value undecodable.
    if (!list.isEmpty()) {
        for (const QString& item : list.split(u',')) {
            const QString digits = trimmed(item);
            if (!isHexNumber(digits, 2)) {
                return std::nullopt;
            }
            bytes.append(static_cast<char>(digits.toUInt(nullptr, 16)));
        }
    }
    return RegistryValue{type, bytes};
}

// The value's line or lines, as regedit writes them; the data is as the file holds it.
QString format(const QString& head, const RegistryValue& value, bool wide, const QString& lineEnd)
{
    QString result = head + u'=';
    const QByteArray& data = value.data;
    if (value.type == RegistryType::Sz) {
        if (const std::optional<QString> text = quotable(data, wide)) {
            return result + quote(*text) + lineEnd;
        }
    }
    // A number of any other length cannot be shown as dword: and falls through to hex(4):, which
    // keeps its bytes as they are.
    if (value.type == RegistryType::Dword && data.size() == 4) {
        const quint32 number = qFromLittleEndian<quint32>(data.constData());
        return result + QStringLiteral("dword:") +
               QString::number(number, 16).rightJustified(8, u'0') + lineEnd;
    }
    // Everything else, and texts with line breaks, as hex lists.
    result += value.type == RegistryType::Binary
                  ? QStringLiteral("hex:")
                  : QStringLiteral("hex(%1):").arg(value.type, 0, 16);
    qsizetype column = result.size();
    for (qsizetype i = 0; i < data.size(); ++i) {
        QString item = QString::fromLatin1(QByteArray(1, data[i]).toHex());
        if (i + 1 < data.size()) {
            item.append(u',');
        }
        // The extra 1 leaves room for the backslash. With "a"=hex: the list starts at column 8,
        // and 23 bytes of three characters bring it to 77; one more would need 81, so the line is
        // broken there. The first byte stays beside the name however long that is, so the prefix
        // is not left without data.
        if (i > 0 && column + item.size() + 1 > lineWidth) {
            result += u'\\' + lineEnd + QStringLiteral("  ");
            column = 2;
        }
        result += item;
        column += item.size();
    }
    return result + lineEnd;
}

// Key and value names are compared without regard to case, while the file keeps the spelling it
// has.
bool sameName(const QString& stored, const QString& name)
{
    return stored.compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

// m_lineEnd is read here, so it has to be declared ahead of m_lines: members are initialised in
// the order of their declaration.
RegistryFile::RegistryFile() : m_lines{header4 + m_lineEnd} {}

std::optional<RegistryFile> RegistryFile::parse(const QByteArray& bytes)
{
    RegistryFile file;
    QString text;
    // UTF-16 without a mark is known by its second byte: the header starts with an ASCII letter,
    // so "W" reads 57 00.
    if (bytes.startsWith(utf16Mark) || (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0)) {
        file.m_encoding = Encoding::Utf16LE;
        file.m_byteOrderMark = bytes.startsWith(utf16Mark) ? utf16Mark : QByteArray();
        const QByteArray body = bytes.mid(file.m_byteOrderMark.size());
        if (body.size() % 2 != 0) {
            return std::nullopt;
        }
        text = fromWide(body);
    } else if (bytes.startsWith(header4.toLatin1())) {
        file.m_encoding = Encoding::Codepage1252;
        text = Codepage1252::toUnicode(bytes);
    } else {
        // Whatever is neither of the above is tried as UTF-8, an empty file included; index() then
        // refuses it if the header is not the expected one.
        file.m_encoding = Encoding::Utf8;
        file.m_byteOrderMark = bytes.startsWith(utf8Mark) ? utf8Mark : QByteArray();
        const QByteArray body = bytes.mid(file.m_byteOrderMark.size());
        text = QString::fromUtf8(body);
        // What is not UTF-8 could not be written back as it was.
        if (text.toUtf8() != body) {
            return std::nullopt;
        }
    }
    if (!isText(text)) {
        return std::nullopt;
    }
    file.m_lines = splitLines(text);
    // New lines end as the header does, so that a file never gets mixed line ends from us.
    if (!file.m_lines.empty() && file.m_lines.front().endsWith(u'\n')) {
        file.m_lineEnd = file.m_lines.front().endsWith(QStringLiteral("\r\n"))
                             ? QStringLiteral("\r\n")
                             : QStringLiteral("\n");
    }
    if (!file.index()) {
        return std::nullopt;
    }
    return file;
}

// Lines that were not touched come out byte for byte: they still have their own line ends, and
// parse() lets in only text that converts back to the same bytes.
QByteArray RegistryFile::text() const
{
    QString all;
    for (const QString& line : m_lines) {
        all += line;
    }
    switch (m_encoding) {
    case Encoding::Utf16LE:
        return m_byteOrderMark + wideBytes(all);
    case Encoding::Utf8:
        return m_byteOrderMark + all.toUtf8();
    case Encoding::Codepage1252:
        break;
    }
    return Codepage1252::fromUnicode(all);
}

// Gives a name the form it has once written and read again. In a code page file "Ω" is stored as
// "?", so it must also be looked up as "?" to be found.
QString RegistryFile::storable(const QString& name) const
{
    return wide() ? name : Codepage1252::toUnicode(Codepage1252::fromUnicode(name));
}

// Rebuilds both lists from the lines and stops with false at the first line it cannot place,
// leaving the lists incomplete. Value data is taken over undecoded, so one unreadable value does
// not cost the whole file.
bool RegistryFile::index()
{
    m_sections.clear();
    m_entries.clear();
    // The header has to match exactly, without blanks around it, unlike the lines below it.
    if (m_lines.empty() || contentOf(m_lines.front()) != (wide() ? header5 : header4)) {
        return false;
    }
    const int count = static_cast<int>(m_lines.size());
    for (int i = 1; i < count; ++i) {
        const QString line = trimmed(contentOf(m_lines[i]));
        if (line.isEmpty() || line.startsWith(u';')) {
            continue;
        }
        if (line.startsWith(u'[')) {
            if (line.size() < 3 || !line.endsWith(u']')) {
                return false;
            }
            m_sections.push_back({line.mid(1, line.size() - 2), i});
            continue;
        }
        if (m_sections.empty()) {
            return false;
        }
        Entry entry;
        // Entries point to the section by its position in the list, as a key may have several
        // headers.
        entry.section = static_cast<int>(m_sections.size()) - 1;
        entry.first = i;
        qsizetype pos = 0;
        if (line.startsWith(u'@')) {
            entry.isDefault = true;
            pos = 1;
        } else if (!unquote(line, pos, entry.name)) {
            return false;
        }
        while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t')) {
            ++pos;
        }
        if (pos == line.size() || line[pos] != u'=') {
            return false;
        }
        entry.data = trimmed(line.mid(pos + 1));
        // Only hex lists are continued, so a text ending in a backslash stays one line.
        if (entry.data.left(3).toLower() == u"hex") {
            while (entry.data.endsWith(u'\\')) {
                // Moving i here also makes the outer loop go on behind the continued lines. A
                // backslash on the last line has nothing to continue with and makes the file
                // invalid.
                if (++i == count) {
                    return false;
                }
                entry.data.chop(1);
                entry.data += trimmed(contentOf(m_lines[i]));
            }
        }
        entry.end = i + 1;
        m_entries.push_back(entry);
    }
    return true;
}

// parse() accepts values whose data has no known form; this tells whether there are none of them.
bool RegistryFile::isClean() const
{
    for (const Entry& entry : m_entries) {
        if (!decode(entry.data, wide())) {
            return false;
        }
    }
    return true;
}

// In file order, and possibly more than one, because a key's header may be repeated.
std::vector<int> RegistryFile::sectionsOf(const QString& key) const
{
    const QString name = storable(key);
    std::vector<int> result;
    for (int i = 0; i < static_cast<int>(m_sections.size()); ++i) {
        if (sameName(m_sections[i].name, name)) {
            result.push_back(i);
        }
    }
    return result;
}

// A key also exists when only something below it has a header: [A\B] is enough for A. The
// backslash added to the parent keeps [AB] from counting. addKey() still adds a header in such a
// case, since it looks for the exact name.
bool RegistryFile::hasKey(const QString& key) const
{
    const QString name = storable(key);
    const QString parent = name + u'\\';
    for (const Section& section : m_sections) {
        if (sameName(section.name, name) || section.name.startsWith(parent, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

bool RegistryFile::addKey(const QString& key)
{
    // False means either that the name cannot be written or that the header is already there, so a
    // caller who needs to know which has to ask sectionsOf().
    const QString name = storable(key);
    if (name.isEmpty() || !fitsOnLine(name) || !sectionsOf(key).empty()) {
        return false;
    }
    // There is at least the header line, from the constructor or from a successful parse(). The
    // reference is good only until the first push_back(), which may move the lines.
    QString& last = m_lines.back();
    if (!last.endsWith(u'\n')) {
        last += m_lineEnd;
    }
    // regedit leaves a blank line after every key.
    if (!trimmed(contentOf(last)).isEmpty()) {
        m_lines.push_back(m_lineEnd);
    }
    m_lines.push_back(u'[' + name + u']' + m_lineEnd);
    m_lines.push_back(m_lineEnd);
    index();
    return true;
}

// The result points into m_entries and is lost with the next index(), so it must not be kept
// across addKey() or setValue().
const RegistryFile::Entry* RegistryFile::find(const QString& key, const QString& name) const
{
    // Where a value is given twice the last one counts, as when the file is imported.
    const std::vector<int> sections = sectionsOf(key);
    const QString stored = storable(name);
    const Entry* found = nullptr;
    for (const Entry& entry : m_entries) {
        if (std::find(sections.begin(), sections.end(), entry.section) == sections.end()) {
            continue;
        }
        // The default value, written as @, goes by the empty name.
        if (entry.isDefault ? name.isEmpty() : sameName(entry.name, stored)) {
            found = &entry;
        }
    }
    return found;
}

// A value that is there but cannot be decoded has exists set and decoded not, so callers can tell
// it from a missing one.
RegistryFile::Lookup RegistryFile::value(const QString& key, const QString& name) const
{
    Lookup result;
    if (const Entry* entry = find(key, name)) {
        result.exists = true;
        if (std::optional<RegistryValue> value = decode(entry->data, wide())) {
            result.decoded = true;
            result.value = *value;
            if (wide() && isTextType(value->type)) {
                // Callers get texts as code page bytes whatever the file's version: 41 00 00 00
                // becomes 41 00, with the NUL still at the end.
                result.value.data = Codepage1252::fromUnicode(fromWide(value->data));
            }
        }
    }
    return result;
}

bool RegistryFile::setValue(const QString& key, const QString& name, const RegistryValue& value)
{
    // The value as it reads already keeps its lines: a version 5 text with characters the code
    // page lacks reads with "?" in their place, and writing it back would lose them for good.
    const Lookup current = this->value(key, name);
    if (current.decoded && current.value.type == value.type && current.value.data == value.data) {
        return true;
    }
    const QString storedName = storable(name);
    // Checked before addKey(), so that a refused name does not leave a new, empty key behind.
    if (!fitsOnLine(storedName)) {
        return false;
    }
    // The result does not matter here, as false may just mean the key exists; the sections found
    // next decide.
    addKey(key);
    const std::vector<int> sections = sectionsOf(key);
    if (sections.empty()) {
        return false;
    }
    int first = 0;
    int end = 0;
    QString head;
    if (const Entry* entry = find(key, name)) {
        // The name keeps the spelling it has.
        head = entry->isDefault ? QStringLiteral("@") : quote(entry->name);
        first = entry->first;
        end = entry->end;
    } else {
        head = name.isEmpty() ? QStringLiteral("@") : quote(storedName);
        // A new value goes behind the last entry of the key's first section, or right below the
        // header if it has none. Entries are in file order, so the last match in the loop gives
        // the place.
        first = m_sections[sections.front()].header + 1;
        for (const Entry& entry : m_entries) {
            if (entry.section == sections.front()) {
                first = entry.end;
            }
        }
        end = first;
        // The file may end without a line break, and the new value would otherwise run on in that
        // line.
        if (!m_lines[first - 1].endsWith(u'\n')) {
            m_lines[first - 1] += m_lineEnd;
        }
    }
    RegistryValue stored = value;
    if (wide() && isTextType(value.type)) {
        // The reverse of what value() does: texts come in as code page bytes and a version 5 file
        // holds them wide. Other types are stored unchanged.
        stored.data = wideBytes(Codepage1252::toUnicode(value.data));
    }
    const std::vector<QString> lines = splitLines(format(head, stored, wide(), m_lineEnd));
    // For a new value first and end are equal, so nothing is erased and the lines are only
    // inserted. A replaced value may take more or fewer lines than before, which shifts those
    // below it and is why index() has to follow.
    m_lines.erase(m_lines.begin() + first, m_lines.begin() + end);
    m_lines.insert(m_lines.begin() + first, lines.begin(), lines.end());
    index();
    return true;
}
