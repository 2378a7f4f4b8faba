// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QUrl>

// The maker's web address, which the link under the End button opens.
inline const QUrl Herstellerseite(QStringLiteral("https://www.rezuvadavazez.de/"));
