#pragma once

#include "zttools_export.h"

#include <QAbstractTransition>
#include <QTimer>

#include <chrono>

class QState;

namespace zttools::declarativestatemachine {

// Fires a fixed time after its source state was entered; leaving the state cancels it.
class ZTTOOLS_EXPORT DelayedTransition : public QAbstractTransition
{
    Q_OBJECT
public:
    // Type of the event the timer posts to the machine.
    static constexpr int TimeoutEventType = 1000;

    DelayedTransition(QState *sourceState, std::chrono::milliseconds delay);

protected:
    bool eventTest(QEvent *event) override;
    void onTransition(QEvent *event) override;

private:
    QTimer m_timer;
};

} // namespace zttools::declarativestatemachine
