#pragma once

#include "FailureCommonList.h"
#include "evadts/EvadtsReport.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/BaseSlaveMachine.h"
#include "statistics/Statistics.h"
#include "ztcore_export.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class Snack;

namespace MultiMachines {

class AbstractSlaveMachine;
class TableSlaveMachine;

// The attached slave machines: whether they are in use, and the status of each selection of each machine.
class ZTCORE_EXPORT SlaveMachinesManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(MultiMachines::AbstractSlaveMachine *firstInstance READ firstInstance NOTIFY slaveMachinesChanged)
    Q_PROPERTY(MultiMachines::AbstractSlaveMachine *secondInstance READ secondInstance NOTIFY slaveMachinesChanged)
    Q_PROPERTY(bool isFirstSlaveMachineActive READ isFirstSlaveMachineActive NOTIFY multiMachinesActiveChanged)
    Q_PROPERTY(bool isSecondSlaveMachineActive READ isSecondSlaveMachineActive NOTIFY multiMachinesActiveChanged)
    Q_PROPERTY(int minValuePlanogramId READ minValuePlanogramId NOTIFY planogramLimitsChanged)
    Q_PROPERTY(int maxValuePlanogramId READ maxValuePlanogramId NOTIFY planogramLimitsChanged)

public:
    // Status of a selection in a slave machine's table; it is also what the machine answers a selection check
    // with (AbstractSlaveMachine::SelectionDispensingState: 1 is Dispensing, 0 DispensingFault, 2 NotDispensing).
    enum SelectionStatus
    {
        SelectionUnavailable = 0,
        SelectionAvailable = 1
    };
    Q_ENUM(SelectionStatus)

    using QObject::QObject;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // The master machine's model name, given to the slave machines.
    QString machineName() const { return m_machineName; }
    void setMachineName(QString const &name) { m_machineName = name; }

    // The slave machine is known once its selection table has been received.
    bool hasSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber number) const;
    // True when that slave machine exists and its table holds the planogram id with status 1.
    bool isSelectionAvailable(BaseSlaveMachine::SlaveMachinesNumber number, int planogramId) const;
    // Replaces a slave machine's table (planogram id -> status) and announces it; the first table makes the
    // machine's object.
    void setSelectionsStatuses(BaseSlaveMachine::SlaveMachinesNumber number, QHash<int, int> const &statuses);

    // The machines' objects, none before their first table.
    AbstractSlaveMachine *firstInstance() const;
    AbstractSlaveMachine *secondInstance() const;
    AbstractSlaveMachine *instance(BaseSlaveMachine::SlaveMachinesNumber number) const;
    // A check of the selection on that machine, which must be active; recorded in received(). A selection of
    // the machine's table is answered on the next turn of the event loop with its status (the machine's
    // selectionStatus, then selectionStatusReceived()); one that is not in the table gets no answer.
    bool sendCheckSelection(BaseSlaveMachine::SlaveMachinesNumber number, int selectionNumber, bool isPromotion);
    // Tells that machine the reserved selection will not be bought; recorded in received().
    Q_INVOKABLE void sendVendDeniedToSelectedSlaveMachine(int slaveMachineNumber, int selectionNumber);

    // The lowest and highest selection numbers of the attached machines.
    int minValuePlanogramId() const { return m_minPlanogramId; }
    int maxValuePlanogramId() const { return m_maxPlanogramId; }
    void setPlanogramLimits(int minimum, int maximum);

    static QString slaveMachinesNumberToString(BaseSlaveMachine::SlaveMachinesNumber number);

    // A remote vend of the planogram's selection; false (nothing started) when that selection is not available.
    bool erogateSelection(int planogramId, BaseSlaveMachine::SlaveMachinesNumber number, int price);
    // A test vend of the snack's selection; the snack stays the cold product being vended until cleared.
    bool erogateTestSnackProduct(::Snack *snack);
    // The cold product of the running (or last) test vend; null once cleared or deleted.
    ::Snack *currentColdProduct() const;
    void clearCurrentColdProduct() { m_pCurrentColdProduct.clear(); }
    bool isErogating() const { return m_erogating; }
    // Ends the running vend as failed, as the slave machine's failure report does.
    void simulateErogationFailure();
    bool isInitialisationBlockedForABInit() const { return m_initialisationBlocked; }
    void setSlaveMachineInitialisationBlockedforABInit(bool blocked) { m_initialisationBlocked = blocked; }
    // Asks the slave machine at that position to start again, as after a reset of its communication failure.
    void reinitializeSlaveMachine(int number);

    // Configuration and requests of the machine. Until the CAN protocol of the slave machines exists, each
    // request is recorded as one line ("name arg arg") in received().
    static constexpr int FirstSlaveChannel = 2;
    static constexpr int SecondSlaveChannel = 3;
    QStringList received() const { return m_received; }
    void sendGetMachineOnCanRequest() { record(QStringLiteral("sendGetMachineOnCanRequest")); }
    void disableSlavesMachine();
    void clearConfiguredSlavesList();
    void configureSlaveMachine(
        BaseSlaveMachine::SlaveMachinesNumber number, int channel, int type, QString const &name);
    // The configured slaves: position -> type.
    QHash<int, int> configuredSlaves() const { return m_configured; }
    void onCheckStartMultiMachinesInitialization();
    bool isInitializationStarted() const { return m_initializationStarted; }
    void onImmediateChangeEnabledChanged(bool enabled);
    bool immediateChangeEnabled() const { return m_immediateChange; }
    void wakeUpSlaveMachines() { record(QStringLiteral("wakeUpSlaveMachines")); }
    void onPriceChanged() { record(QStringLiteral("onPriceChanged")); }
    void onPriceNameChanged() { record(QStringLiteral("onPriceNameChanged")); }
    void setColdMachineRemoteTemperatureStatus(int status);
    bool saveSetup(BaseSlaveMachine::SlaveMachinesNumber number);
    bool importSetup(BaseSlaveMachine::SlaveMachinesNumber number, QString const &fileName, QString &errorText);
    bool exportSetup(BaseSlaveMachine::SlaveMachinesNumber number, QString const &folder, QString const &fileName,
        QString &errorText);
    // A slave machine is active once configured and its selection table received, while the manager is enabled.
    bool isSelectedSlaveMachineActive(BaseSlaveMachine::SlaveMachinesNumber number) const;
    bool isFirstSlaveMachineActive() const { return isSelectedSlaveMachineActive(BaseSlaveMachine::FirstSlaveMachine); }
    bool isSecondSlaveMachineActive() const
    {
        return isSelectedSlaveMachineActive(BaseSlaveMachine::SecondSlaveMachine);
    }
    bool isMultiMachinesActive() const { return isFirstSlaveMachineActive() || isSecondSlaveMachineActive(); }

signals:
    void erogationStarted();
    void erogationDone();
    void erogationFailed();
    void isErogatingChanged();
    void enabledChanged();
    void selectionsStatusesUpdated(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);
    // An attached machine answered a selection check.
    void selectionStatusReceived();
    void slaveMachinesChanged();
    void planogramLimitsChanged();
    // A slave machine's failure came or went.
    void failure(FailureCommonList::FailureID id, bool active);
    void slaveMachineActiveChanged(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);
    void multiMachinesActiveChanged();
    // The requests that make that slave machine start again (machine on CAN, then its communication parameters).
    void reinitializationRequested(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);
    // EVA-DTS events the slave machines sent.
    void evadtsEventsReceived(QList<Statistics::TelemetryEvent> const &events);
    // An EVA-DTS report a slave machine sent.
    void evadtsReportReceived(EvadtsReport const &report);

private:
    static constexpr int NumberOfSlaveMachinesInstances = BaseSlaveMachine::NumberOfSlaveMachines;
    void setErogating(bool erogating);
    void record(QString const &line) { m_received.append(line); }

    QStringList m_received;
    QString m_machineName;
    QHash<int, int> m_configured;
    bool m_initializationStarted = false;
    bool m_immediateChange = false;

    bool m_enabled = false;
    bool m_erogating = false;
    bool m_initialisationBlocked = false;
    QHash<int, QHash<int, int>> m_statuses;
    TableSlaveMachine *m_pMachines[NumberOfSlaveMachinesInstances] = { nullptr, nullptr };
    QPointer<::Snack> m_pCurrentColdProduct;
    int m_minPlanogramId = 10;
    int m_maxPlanogramId = 79;
};

} // namespace MultiMachines
