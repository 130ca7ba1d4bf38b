#pragma once

#include "kio/misc/States.h"
#include "ztbridge_export.h"

namespace bridge {
namespace misc {

// One status value of what the machine does (CPU state, dispensing, cleaning, the kind of product under way),
// the dispensing and credit events, and configuration changes deferred until the customer interface is idle.
class ZTBRIDGE_EXPORT States : public kio::misc::States
{
    Q_OBJECT

public:
    explicit States(QObject *parent);

    Status status() const override;
    void addConfigurationTask(std::function<void()> &&task, std::function<void()> &&onCanceled) override;

private slots:
    void onCpuStateChanged();
    void onMachineErogationStatedChanged();
    void onMachineErogationStarted();
    void onMachineErogationFailed();
    void onMachineErogationDone();
    void onMachineErogationTakeCup();
    void onMachineErogationCupRemoved();
    void clearErogationInProgress();

private:
    // Recomputes the status; stateChanged when the machine state or the dispensing state changed.
    void updateVmStatus();
    bool updateVmState();
    bool updateErogationState();

    bool m_erogationInProgress = false;
    bool m_erogationFailed = false;
    // The current dispensing's failure went out: the machine announces one failure twice.
    bool m_failureReported = false;
    bool m_takeCupPending = false;
    Status m_status;
};

} // namespace misc
} // namespace bridge
