#pragma once
// The clock of a real run: the local date and time of the machine.

#include "platform/Services.h"

namespace sortivo
{

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
};

} // namespace sortivo
