// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/controls/clicktracker.h"

#include <QImage>
#include <QWidget>

#include <functional>

// A picture control: holds a decoded copy of its picture and draws it
// stretched over its whole bounds, one source pixel per target pixel, with no
// smoothing. Reports a click (press and release over it) and carries a tag.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    // A picture made only when it is first drawn or asked for, for a control
    // that stays hidden for a long time; its errors come from that first use.
    void setPictureSource(std::function<QImage()> source);
    const QImage& picture() const;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // What a press and release over it does, for a key or a screen reader.
    void click() { Q_EMIT clicked(this); }
    // A picture that does something when clicked, rather than one to look at.
    bool isClickable() const;

Q_SIGNALS:
    void clicked(PictureBox* sender);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    mutable QImage m_picture;
    mutable std::function<QImage()> m_source;
    int m_tag = 0;
    ClickTracker m_click{*this, [this] { Q_EMIT clicked(this); }};
};
