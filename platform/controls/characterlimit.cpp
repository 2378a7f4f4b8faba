// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/characterlimit.h"

// Answers only Acceptable or Invalid, never Intermediate, from a fresh count of the whole text, so
// an empty text passes for any limit of zero or more.
CharacterLimit::CharacterLimit(int characters, QObject* parent)
    : QValidator(parent), m_characters(characters)
{
}

QValidator::State CharacterLimit::validate(QString& text, int&) const
{
    return count(text) <= m_characters ? Acceptable : Invalid;
}

qsizetype CharacterLimit::count(QStringView text)
{
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++characters) {
        // The size test keeps a high surrogate at the very end from reading past the text; an
        // unpaired one counts as one, so A, high, low, B gives 3.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            ++i;
        }
    }
    return characters;
}
