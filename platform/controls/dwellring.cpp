// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/dwellring.h"

#include <QEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// The band as a share of the control's shorter side: on the smallest card of
// the full board it is still a finger wide, on a button it leaves the caption free.
constexpr double BandShare = 0.12;
constexpr int MinBand = 8;
constexpr double FillShare = 0.65;

// The corners of `r` walked clockwise from the middle of the top edge, back
// to it, cut off after `share` of the way.
QPolygonF partOfEdge(const QRectF& r, double share)
{
    const QPointF corners[] = {
        {r.center().x(), r.top()}, r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft(),
        {r.center().x(), r.top()}};
    const double length = 2 * (r.width() + r.height());
    double left = std::clamp(share, 0.0, 1.0) * length;
    QPolygonF path{corners[0]};
    for (int i = 1; i < 6 && left > 0; ++i) {
        const QLineF side(corners[i - 1], corners[i]);
        if (side.length() >= left) {
            path << side.pointAt(left / side.length());
            break;
        }
        path << corners[i];
        left -= side.length();
    }
    return path;
}

} // namespace

DwellRing::DwellRing(QWidget* parent, const QColor& fill, const QColor& track)
    : QWidget(parent), m_fill(fill), m_track(track)
{
    setObjectName(QStringLiteral("DwellRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void DwellRing::show(QWidget* control, double share, int laps)
{
    if (control != m_control) {
        if (m_control) {
            m_control->removeEventFilter(this);
        }
        m_control = control;
        // A child of the control, so that it lies over the control's own marks
        // and goes where the control goes.
        setParent(control);
        control->installEventFilter(this);
    }
    m_share = std::clamp(share, 0.0, 1.0);
    m_laps = std::max(1, laps);
    setGeometry(control->rect());
    raise();
    QWidget::show();
    update();
}

void DwellRing::clear()
{
    m_share = 0.0;
    hide();
}

int DwellRing::bandWidth() const
{
    if (!m_control) {
        return 0;
    }
    const int side = std::min(m_control->width(), m_control->height());
    return std::max(MinBand, static_cast<int>(std::lround(side * BandShare / m_laps)));
}

bool DwellRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_control && event->type() == QEvent::Resize) {
        setGeometry(m_control->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void DwellRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = bandWidth();
    for (int lap = 0; lap < m_laps; ++lap) {
        const double inset = w * (lap + 0.5);
        const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        // Lap 0 is the outer band and fills first.
        const double share = std::clamp(m_share * m_laps - lap, 0.0, 1.0);
        QPen pen(m_track, w, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        if (share > 0) {
            // Narrower than its track, so that a light edge lines it on both
            // sides, whatever lies around: the dark fill never meets a dark card.
            pen.setColor(m_fill);
            pen.setWidthF(w * FillShare);
            painter.setPen(pen);
            painter.drawPolyline(partOfEdge(r, share));
        }
    }
}
