// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class QString;

namespace Namenseingabe {

// The name centred in ten characters with blanks, the odd blank after it;
// nothing is trimmed, and a name of ten characters or more stays as it is.
QString zentrieren(const QString& name);

} // namespace Namenseingabe
