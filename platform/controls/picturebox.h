// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/controls/clicktracker.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class SizedPicture;

// A picture control: holds a decoded copy of its picture and draws it
// stretched over its whole bounds, one source pixel per target pixel, with no
// smoothing. A picture shrunk to its bounds is kept as drawn, and shared with
// the controls that show the same picture at the same size (the 28 cards show
// one back). A picture made for the size shown (SizedPicture) is made again
// when the control's size in device pixels changes. Reports a click (press
// and release over it) and carries a tag.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    // A picture made only when it is first drawn or asked for, for a control
    // that stays hidden for a long time; its errors come from that first use.
    void setPictureSource(std::function<QImage()> source);
    // The same for a picture made for the control's size in device pixels, and
    // again for every new size (failures then keep the picture made before).
    void setPictureSource(std::shared_ptr<SizedPicture> picture);
    // A picture made for the control's size in device pixels, now (or, while
    // the control is hidden, when it is next asked for): what making it throws
    // comes before anything changes. Made again, from then on, for every new
    // size; should that fail, the picture made before stays.
    void setPicture(std::shared_ptr<SizedPicture> picture);
    const QImage& picture() const;

    // The size of its bounds in the device pixels of its screen.
    QSize pixelSize() const;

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
    const QImage* keptStretched(const QImage& picture);

    mutable QImage m_picture;
    QImage m_stretched;
    qint64 m_stretchedFrom = 0;
    mutable std::function<QImage()> m_source;
    std::shared_ptr<SizedPicture> m_sized;
    mutable QSize m_madeFor;
    // Not made yet: its first making fails as a source does.
    mutable bool m_sizedFirst = false;
    int m_tag = 0;
    ClickTracker m_click{*this, [this] { Q_EMIT clicked(this); }};
};
