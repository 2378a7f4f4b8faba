// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/folderdialog.h"

#include <QFileDialog>
#include <QStandardPaths>

QString FolderDialog::choose(QWidget* parent, const QString& title)
{
    if (interceptor) {
        return (*interceptor)(title);
    }
    // The pictures folder first: where a phone's photos are copied to.
    const QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
}
