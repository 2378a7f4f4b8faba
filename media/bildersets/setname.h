// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

namespace Setname {

// The name a set of pictures is kept under, made from the name of the folder
// it came from: a plain name that stays inside the folder of sets on every
// system. No separators, drive colons, "." or "..", control characters,
// characters Windows forbids in names, or names Windows reserves for devices;
// "Eigene Bilder" when nothing is left.
QString ausOrdner(const QString& ordnername);

} // namespace Setname
