// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/system/alarm.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

class SystemAlarm : public Alarm
{
public:
    SystemAlarm()
    {
        m_clock.start();
        m_timer.setSingleShot(true);
        // A precise timer: a step of the scan is as long as it says.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ring(); });
    }

    qint64 now() const override { return m_clock.elapsed(); }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
};

} // namespace

std::unique_ptr<Alarm> makeSystemAlarm()
{
    return std::make_unique<SystemAlarm>();
}
