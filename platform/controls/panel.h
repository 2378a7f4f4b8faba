// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QWidget>

// A plain coloured panel that other controls lie on.
class Panel : public QWidget
{
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr);
    void setColor(const QColor& color);

Q_SIGNALS:
    void mouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
