// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <exception>

// The application's default error report: an error that escapes an event
// handler ends that handler, is shown in a message box and the program goes on.
namespace ErrorReport {

// The message as reported: a full stop is added when it does not end in one.
QString reportedText(const QString& message);

// Shows the error box with the application's title as caption.
void show(const QString& message);
void show(const std::exception& error);

// Runs one event handler, reporting whatever error escapes it.
template<typename Handler>
void guard(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        show(error);
    }
}

} // namespace ErrorReport
