// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/controls/clicktracker.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QTimer;

// A picture button that cross-fades from its first picture to its second while
// the pointer is over it, and back when it leaves, in MorphRate + 1 repaints.
// The fade is driven by a timer, so clicks, keys and ticks are handled between
// its repaints. Pictures are drawn unscaled; the button takes the size of the
// first one (in layout pixels: a picture may be made for a scaled screen).
// Press and release over it fire clicked(). Neither a click nor the Tab chain
// gives it the focus; only the program's own setFocus() does.
class TBSMorphButton : public QWidget
{
    Q_OBJECT

public:
    // The cursor the component enters in the screen's cursor table.
    static constexpr int HandCursor = 31;

    explicit TBSMorphButton(QWidget* parent = nullptr);

    void setMorphPic1(const QImage& picture);
    void setMorphPic2(const QImage& picture);
    // A second picture made when the first fade needs it: until the pointer
    // comes over the button it is not on the screen. A source that fails is
    // reported once by the application's error report; the button then stays
    // on its first picture.
    void setMorphPic2Source(std::function<QImage()> source);
    void setMorphRate(int rate) { m_morphRate = qMax(1, rate); }
    int morphRate() const { return m_morphRate; }

    // How far the fade stands: 0 shows picture 1, morphRate() picture 2.
    int morphPosition() const { return m_position; }
    // Repaints made by fades so far.
    int morphRepaints() const { return m_morphRepaints; }

    // What a press and release over it does, for a key or a screen reader;
    // the fade stays with the pointer.
    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void fadeTo(int target);
    void fadeStep();
    void makeMorphPic2();

    QImage m_pic1;
    QImage m_pic2;
    std::function<QImage()> m_pic2Source;
    QTimer* m_fadeTimer = nullptr;
    int m_morphRate = 250;
    int m_position = 0;
    int m_target = 0;
    int m_morphRepaints = 0;
    ClickTracker m_click{*this, [this] { Q_EMIT clicked(); }};
};
