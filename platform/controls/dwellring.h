// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// How long the pointer has rested on a control, drawn on it: a band along its
// inner edge that fills clockwise from the middle of the top edge, inside a
// pale track that shows how far it has to go. A control that needs longer has more
// laps, one band inside the other, so the child sees it takes longer. The band
// is a share of the control's shorter side, so it reads alike on every size;
// it lets every click through.
class DwellRing : public QWidget
{
    Q_OBJECT

public:
    // Hidden on `parent` until shown on a control.
    DwellRing(QWidget* parent, const QColor& fill, const QColor& track);

    // Shows `share` (0..1) of the whole dwell on `control`, in `laps` bands.
    void show(QWidget* control, double share, int laps);
    // Hides the ring; the control it was on is left as it was.
    void clear();

    QWidget* control() const { return m_control; }
    double share() const { return m_share; }
    int laps() const { return m_laps; }
    // The band's width in pixels on the control it is on.
    int bandWidth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_track;
    QPointer<QWidget> m_control;
    double m_share = 0.0;
    int m_laps = 1;
};
