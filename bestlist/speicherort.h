// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The per-user key that holds the best list and the grown-ups' choices, with
// the trailing separator the registry is given.
inline const QString Speicherschluessel = QStringLiteral("Software\\Rezuvadavazez\\");
