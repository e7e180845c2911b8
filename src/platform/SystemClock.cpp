/*
 * The real clock: the machine's local date and time.
 */
#include "platform/SystemClock.h"

namespace sortivo
{

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace sortivo
