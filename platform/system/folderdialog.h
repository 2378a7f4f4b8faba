// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/system/seam.h"

#include <QString>

#include <functional>

class QWidget;

namespace FolderDialog {

// The system's dialog for choosing a folder, modal over `parent`; the folder
// chosen, or empty when the user cancelled.
QString choose(QWidget* parent, const QString& title);

// Tests answer in place of the modal dialog; an empty function restores it.
using Interceptor = std::function<QString(const QString& title)>;
inline Seam<Interceptor> interceptor;
inline void setInterceptor(Interceptor replacement)
{
    interceptor.set(std::move(replacement));
}

} // namespace FolderDialog
