// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/messagebox.h"

#include "platform/system/systembox.h"

namespace MessageDialog {

QString lines(const QString& text)
{
    QString result = text;
    // Pairs go first: were lone carriage returns replaced before them, "a\r\nb" would turn into
    // "a\n\nb" and the box would show an empty line in between.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

void show(const QString& caption, const QString& text, Icon icon)
{
    if (interceptor) {
        (*interceptor)(caption, text, icon);
        return;
    }
    SystemBox::show(caption, lines(text), icon);
}

} // namespace MessageDialog
