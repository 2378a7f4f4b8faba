// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QValidator>

// Limits a line edit to so many characters as a reader counts them: one outside the Basic
// Multilingual Plane (an emoji) is one character, though it takes two UTF-16 units, which is all
// a line edit's maximum length counts. A character too many is refused, as that maximum does.
class CharacterLimit : public QValidator
{
    Q_OBJECT

public:
    CharacterLimit(int characters, QObject* parent);

    State validate(QString& text, int& position) const override;

    // The characters of the text, a surrogate pair counted once.
    static qsizetype count(QStringView text);

private:
    int m_characters = 0;
};
