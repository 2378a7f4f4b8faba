// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The captions of the hints under the board that the keys change, as laid out
// and after each change.
namespace Hinweis {

inline const QString Pause = QStringLiteral("Pause = Taste \" p \"");
inline const QString Weiter = QStringLiteral("Weiter = Taste \" w \"");
inline const QString TonAus = QStringLiteral("Ton aus = Taste \" t \"");
inline const QString TonEin = QStringLiteral("Ton ein = Taste \" t \"");
inline const QString EndeAusblenden = QStringLiteral("Button Ende ausblenden = Taste \"str + a\"");
inline const QString EndeEinblenden = QStringLiteral("Button Ende einblenden = Taste \"str + a\"");

} // namespace Hinweis
