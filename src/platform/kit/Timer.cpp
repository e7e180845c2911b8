/*
 * Re-emits each QTimer timeout as tick and keeps the period set through setPeriod.
 */
#include "platform/kit/Timer.h"

namespace sortivo
{

Timer::Timer(QObject* parent) : QTimer(parent)
{
    connect(this, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setPeriod(int milliseconds)
{
    if (milliseconds <= 0) {
        // A zero or negative period is stored as 0, so period() reads 0 once the timer is stopped
        // this way.
        m_period = 0;
        stop();
        return;
    }
    m_period = milliseconds;
    start(milliseconds);
}

} // namespace sortivo
