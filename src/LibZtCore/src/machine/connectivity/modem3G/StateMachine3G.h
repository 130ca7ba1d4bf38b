#pragma once

#include "StateMachine.h"
#include "ztcore_export.h"

// Decides what the modem does next from the modem manager's requests. While a modem job runs it remembers one
// pending action (a later request replaces it) and carries it out when the job ends.
class ZTCORE_EXPORT StateMachine3G : public StateMachine
{
    Q_OBJECT

public:
    enum State
    {
        sm3gDisabled = 0,
        sm3gEnabled = 1,
        sm3gModemIsResetting = 2,
        sm3gApplyingSettings = 3,
        sm3gStartInternetConnection = 4,
        sm3gCheckConnection = 5
    };
    Q_ENUM(State)

    // The action remembered while the modem is busy.
    enum PendingAction
    {
        NoPendingAction = 0,
        PendingCheckConnection = 1,
        PendingCheckSim = 2,
        PendingStartInternetConnection = 3,
        PendingStopInternetConnection = 4,
        PendingApplySettings = 5,
        PendingResetModem = 6
    };

    explicit StateMachine3G(QObject *parent = nullptr);

    QString stateToString(int state) const override;

    int pendingAction() const { return m_pendingAction; }

protected:
    // The sender must be an AbstractModemManager; any other is dropped with a Warning.
    void onSignal(QObject const *sender, QMetaMethod const &method, bool duringTransition) override;

private:
    // Rule 7: the pending action, or after a reset the link start (enabled) or the stop.
    void executeNextAction(bool enabled);

    qint32 m_pendingAction = NoPendingAction;
};
