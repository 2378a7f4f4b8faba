// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/systembox.h"

#include "platform/system/plainbox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Qt paints on 15 bits per pixel and more; below that its windows stay black.
constexpr int LeastPaintableDepth = 15;

bool qtCanPaint()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return !screen || screen->depth() >= LeastPaintableDepth;
}

// A box of our own rather than QMessageBox: that one turns word wrap back on
// whenever the text is wider than half the screen, and the texts are laid out
// line by line with their blanks.
class MessageWindow : public QDialog
{
public:
    // Owned by the window in front, if any: a window manager keeps a box of a
    // full-screen window above it, and the window above the panels meanwhile.
    MessageWindow(const QString& caption, const QString& text, MessageDialog::Icon icon)
        : QDialog(QApplication::activeWindow())
    {
        setWindowTitle(caption);
        setModal(true);

        auto* picture = new QLabel(this);
        const auto standard = icon == MessageDialog::Icon::Error ? QStyle::SP_MessageBoxCritical
                                                                 : QStyle::SP_MessageBoxInformation;
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(standard, nullptr, this).pixmap(side));
        picture->setAlignment(Qt::AlignTop);

        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("text"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        label->setText(text);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        buttons->setCenterButtons(true);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(picture);
        row->addWidget(label, 1);
        auto* column = new QVBoxLayout(this);
        column->addLayout(row);
        column->addWidget(buttons);
        column->setSizeConstraint(QLayout::SetFixedSize);
    }
};

} // namespace

namespace SystemBox {

void show(const QString& caption, const QString& text, MessageDialog::Icon icon)
{
    if (!qtCanPaint() && PlainBox::show(caption, text)) {
        return;
    }
    MessageWindow box(caption, text, icon);
    box.exec();
}

} // namespace SystemBox
