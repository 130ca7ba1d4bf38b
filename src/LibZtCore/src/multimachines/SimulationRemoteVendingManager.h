#pragma once

#include "multimachines/AbstractRemoteVendingManager.h"
#include "ztcore_export.h"

#include <QTimer>

namespace MultiMachines {

// A vend sequence without a slave: every selection is available, every vend succeeds after the dispensing
// time unless a failure is injected meanwhile. An availability question may be set to fail as over a lost link,
// or to be answered with another selection state.
class ZTCORE_EXPORT SimulationRemoteVendingManager : public AbstractRemoteVendingManager
{
    Q_OBJECT

public:
    static constexpr int s_erogationTime = 5000;
    static constexpr int s_answerDelay = 100;

    explicit SimulationRemoteVendingManager(QObject *parent = nullptr);

    bool startVendSequence(int selectionNumber, int price) override;
    bool isSelectionAvailable(int selectionNumber, bool isPromotion) override;

    // Whether an availability question reaches the simulated slave (true by default).
    void setReachable(bool reachable) { m_reachable = reachable; }
    // The selection state the simulated slave answers to an availability question (Dispensing by default).
    void setAnsweredState(SelectionDispensingState state) { m_answeredState = state; }

    // Ends the running simulated vend as failed.
    void simulateErogationFailure();
    bool isVending() const { return m_erogationTimer.isActive(); }

public slots:
    void onErogationTimerTimeout();

signals:
    void selectionStatusReceived();

private slots:
    void emitSelectionStatusReceived();

private:
    QTimer m_erogationTimer;
    bool m_reachable = true;
    SelectionDispensingState m_answeredState = Dispensing;
};

} // namespace MultiMachines
