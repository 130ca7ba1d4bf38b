#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QTimer>

#include <chrono>

namespace core {
namespace test {

// A countdown that reports its progress: remainingTimeChanged() on every tick of the notify period until the
// main interval ends with timeout(). Both delays run under the process-wide timer scale.
class ZTCORE_EXPORT NotifiedTimer : public QObject
{
    Q_OBJECT

public:
    explicit NotifiedTimer(QObject *parent = nullptr);

    void start(std::chrono::milliseconds interval, std::chrono::milliseconds notifyPeriod);
    void stop();
    bool isSingleShot() const { return m_timer.isSingleShot(); }
    void setSingleShot(bool singleShot) { m_timer.setSingleShot(singleShot); }
    // -1 when the main timer does not run; otherwise in unscaled milliseconds.
    std::chrono::milliseconds remainingTime() const;

signals:
    void timeout();
    void remainingTimeChanged();

private:
    QTimer m_timer;
    QTimer m_notifyTimer;
};

} // namespace test
} // namespace core
