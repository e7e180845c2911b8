#pragma once
// The kit's timer: a period in milliseconds, 0 stopping it.

#include <QTimer>

namespace sortivo
{

class Timer : public QTimer
{
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    // A positive period (re)starts the timer; 0 or less stops it.
    void setPeriod(int milliseconds);
    int period() const { return m_period; }

Q_SIGNALS:
    void tick();

private:
    int m_period = 0;
};

} // namespace sortivo
