// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/messagebox.h"

#include <QLabel>
#include <QMessageBox>

namespace {

MessageDialog::Interceptor& interceptor()
{
    static MessageDialog::Interceptor instance;
    return instance;
}

} // namespace

namespace MessageDialog {

void show(const QString& caption, const QString& text, Icon icon)
{
    if (interceptor()) {
        interceptor()(caption, text, icon);
        return;
    }
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information, caption,
                    shown, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    // The texts are laid out line by line with their blanks; wrapping would undo that.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setWordWrap(false);
    }
    box.exec();
}

void setInterceptor(Interceptor replacement)
{
    interceptor() = std::move(replacement);
}

} // namespace MessageDialog
