// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

// A mark laid over a control: a frame along its inner edge, as wide as a
// share of the control's size so that it reads the same on small and large
// controls, and if asked a veil that pales what the control shows. It follows
// the control's size, lets every click through and is hidden until a look is
// given.
class Highlight : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        QColor frame;
        // The frame's width as a share of the control's shorter side.
        double frameShare = 0.0;
        // Drawn over the whole control under the frame; transparent for none.
        QColor veil = Qt::transparent;

        bool operator==(const Look&) const = default;
    };

    explicit Highlight(QWidget* control);

    // Shows the mark with this look.
    void showLook(const Look& look);
    const Look& look() const { return m_look; }
    // The frame's width in pixels at the control's present size.
    int frameWidth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};
