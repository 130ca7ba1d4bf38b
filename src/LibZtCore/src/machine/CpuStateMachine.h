#pragma once

#include "StateMachine.h"
#include "ztcore_export.h"

#include <functional>

// The machine's coarse operating state as the user interfaces and the machine see it. Most events ask the
// machine which state comes next (the pending answer); a few set a state directly.
class ZTCORE_EXPORT CpuStateMachine : public StateMachine
{
    Q_OBJECT
    Q_PROPERTY(int state READ state NOTIFY stateEnter)

public:
    enum State
    {
        Transition = -2,
        InvalidState = -1,
        StateStart = 0,
        StateInit = 1,
        StateOutOfService = 2,
        StateCheckInstallation = 3,
        StateInstalling = 4,
        StateHeating = 5,
        StateReady = 6,
        StateCleaning = 7,
        StateNeedCleaning = 8,
        StateEnergySaving = 9,
        StateTechnicalIntervention = 10,
        StateBeverageErogation = 11,
        StatePromptEspressoBrewerInit = 12
    };
    Q_ENUM(State)

    // Delay between the end of energy saving and the pending answer, in milliseconds (time-scaled).
    static constexpr int EnergySavingEndDelay = 200;

    explicit CpuStateMachine(QObject *parent = nullptr);

    QString stateToString(int state) const override;
    Q_INVOKABLE QString stateName() const { return stateToString(state()); }
    // The source of the pending answer (the machine's processPendingActions); without one nothing changes.
    void setPendingActions(std::function<int()> pendingActions) { m_pendingActions = std::move(pendingActions); }

public slots:
    // Enters the state the pending answer gives.
    void waitTime();

protected:
    void onSignal(QObject const *sender, QMetaMethod const &signal, bool duringTransition) override;

private:
    std::function<int()> m_pendingActions;
};
