// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/controls/morphbutton.h"

#include "platform/controls/cursortable.h"
#include "platform/system/errorreport.h"
#include "platform/system/resourcestore.h"

#include <QPainter>
#include <QTimer>

#include <utility>

namespace {
// 251 steps a millisecond apart plus their painting: about a third of a second.
constexpr int StepMilliseconds = 1;
} // namespace

TBSMorphButton::TBSMorphButton(QWidget* parent) : QWidget(parent), m_fadeTimer(new QTimer(this))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_fadeTimer->setTimerType(Qt::PreciseTimer);
    m_fadeTimer->setInterval(StepMilliseconds);
    connect(m_fadeTimer, &QTimer::timeout, this, &TBSMorphButton::fadeStep);
    // Every button enters the same hand; reading it once is enough.
    if (!CursorTable::contains(HandCursor)) {
        CursorTable::set(HandCursor,
                         CursorTable::fromCurData(ResourceStore::load(QStringLiteral("CUR"))));
    }
}

void TBSMorphButton::setMorphPic1(const QImage& picture)
{
    m_pic1 = picture;
    // A picture made for a scaled screen counts in layout pixels all the same.
    resize(m_pic1.deviceIndependentSize().toSize());
    update();
}

void TBSMorphButton::setMorphPic2(const QImage& picture)
{
    m_pic2Source = nullptr;
    m_pic2 = picture;
    update();
}

void TBSMorphButton::setMorphPic2Source(std::function<QImage()> source)
{
    m_pic2Source = std::move(source);
    m_pic2 = QImage();
    update();
}

// Made as the fade towards it starts, not while painting: a failure is
// reported in a message box, which must not open in the middle of a repaint.
void TBSMorphButton::makeMorphPic2()
{
    if (m_pic2Source) {
        // Taken out first, so that a source that fails is not tried at every fade.
        const std::function<QImage()> source = std::exchange(m_pic2Source, nullptr);
        ErrorReport::guard([&] { m_pic2 = source(); });
    }
}

void TBSMorphButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawImage(0, 0, m_pic1);
    if (m_position > 0 && !m_pic2.isNull()) {
        painter.setOpacity(static_cast<qreal>(m_position) / m_morphRate);
        painter.drawImage(0, 0, m_pic2);
    }
}

void TBSMorphButton::enterEvent(QEnterEvent*)
{
    fadeTo(m_morphRate);
}

void TBSMorphButton::leaveEvent(QEvent*)
{
    fadeTo(0);
}

void TBSMorphButton::fadeTo(int target)
{
    if (target > 0) {
        makeMorphPic2();
    }
    // A fade starts with the picture it leaves, so a full fade is rate + 1 repaints.
    m_target = target;
    if (!m_fadeTimer->isActive()) {
        ++m_morphRepaints;
        repaint();
        m_fadeTimer->start();
    }
}

void TBSMorphButton::fadeStep()
{
    if (m_position == m_target) {
        m_fadeTimer->stop();
        return;
    }
    m_position += m_position < m_target ? 1 : -1;
    ++m_morphRepaints;
    repaint();
    if (m_position == m_target) {
        m_fadeTimer->stop();
    }
}
