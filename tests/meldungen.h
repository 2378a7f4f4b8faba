// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// The two start-up messages as the player must read them, written out here on
// purpose rather than taken from the program, so that a changed text fails.
const QString Farbmeldung =
    QStringLiteral("         Dieses Memory können Sie nur mit einer\r"
                   "   Farbtiefe von mindestens \"High Color (16-Bit)\" starten.       \r"
                   "                   Bitte stellen Sie die Farbtiefe um!");
const QString Aufloesungsmeldung =
    QStringLiteral("         Dieses Memory können Sie nur mit einer\r"
                   "   Auflösung von mindestens 800x600 Bildpunkten starten.       \r"
                   "                   Bitte stellen Sie die Auflösung um!");
