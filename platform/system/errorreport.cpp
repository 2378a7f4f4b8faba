// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/errorreport.h"

#include "platform/system/application.h"
#include "platform/system/errors.h"
#include "platform/system/messagebox.h"

namespace ErrorReport {

// Turns an error into a message box: the exception overload picks the text, the string overload
// adds full stop and caption.
QString reportedText(const QString& message)
{
    return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}

void show(const QString& message)
{
    MessageDialog::show(Application::title(), reportedText(message), MessageDialog::Icon::Error);
}

void show(const std::exception& error)
{
    // Other exceptions offer only what(), which is read in the local 8-bit encoding.
    if (const auto* platform = dynamic_cast<const PlatformError*>(&error)) {
        show(platform->message());
    } else {
        show(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace ErrorReport
