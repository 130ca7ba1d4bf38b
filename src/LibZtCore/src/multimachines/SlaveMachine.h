/*
 * Declares the object through which the rest of the program drives one slave. Construct it, set
 * the address, then call init(); most requests are refused until the initialisation has succeeded.
 * Its slots share the initializer pointer, the start flag and the status timer, which together
 * tell whether a start is scheduled, running or over and whether a status fetch is postponed.
 */
#pragma once

#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/MultiMachinesTypes.h"
#include "multimachines/RemoteDisplay.h"
#include "multimachines/RemoteTemperatureManager.h"
#include "multimachines/SlaveMachineInitializer.h"
#include "ztcore_export.h"

#include "canbus/CanAnswer.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

class CanBus;
class CanDispatchRule;

namespace MultiMachines {

class DataTransmissionManager;
class EVADTSEventsManager;
class MultiMachinesProtocol;
class RemoteRqSetupManager;
class RemoteVendingManager;

// The master's object for one real slave on CAN: owns the slave's components on its channel, hands them the
// slave's address, runs the initialisation, routes vends, transfers and setup transfers, fetches changed
// selection statuses when no vend and no customer selection is under way, and relays the components'
// signals as its own. Main thread.
class ZTCORE_EXPORT SlaveMachine : public AbstractSlaveMachine
{
    Q_OBJECT
    Q_PROPERTY(MultiMachines::RemoteDisplay *remoteDisplay READ remoteDisplay CONSTANT)
    Q_PROPERTY(MultiMachines::RemoteTemperatureManager *remoteTemperatureManager READ remoteTemperatureManager CONSTANT)

public:
    // Milliseconds between init() and the start of the sequence, before TimerScale is applied.
    static constexpr int InitializationStartDelay = 500;
    // Milliseconds between two looks at whether the slave is free for a status fetch, before
    // TimerScale is applied.
    static constexpr int StatusCheckInterval = 3000;
    static QList<int> const s_acceptedCommands;

    SlaveMachine(SlaveMachinesNumber number, CanZt::Channels channel, QObject *parent = nullptr);
    ~SlaveMachine() override;

    RemoteDisplay *remoteDisplay() const { return m_pRemoteDisplay; }
    RemoteTemperatureManager *remoteTemperatureManager() const { return m_pRemoteTemperatureManager; }
    RemoteVendingManager *remoteVendingManager() const { return m_pRemoteVendingManager; }
    EVADTSEventsManager *evadtsEventsManager() const { return m_pEvadtsEventsManager; }
    RemoteRqSetupManager *rqSetupManager() const { return m_pRqSetupManager; }
    DataTransmissionManager *dataTransmissionManager() const { return m_pDataTransmissionManager; }
    // Null before the first init() and again once an initialisation has ended, so callers must
    // check it and not keep it.
    SlaveMachineInitializer *initializer() const { return m_pSlaveMachineInitializer; }
    CanDispatchRule *dispatchRule() const { return m_pDispatchRule; }
    bool isStartPending() const { return m_startPending; }
    // True while a status fetch waits for a vend or a customer selection to end.
    bool isStatusCheckPending() const { return m_statusCheckTimer.isActive(); }

    void setAddress(int address) override;
    bool isInitializationStarted() const override;
    [[nodiscard]] bool exportSetup(QString const &folder, QString const &fileName, QString &errorMessage) override;
    [[nodiscard]] bool saveSetup() override;
    [[nodiscard]] bool importSetup(QString const &filePath, QString &errorText) override;

    // Requests the selection statuses at once, without the check for a running vend that
    // onCheckErogationStatus() makes.
    void connectDtmToSlaveMachine();
    // Takes ownership of the message, also when it returns false. True means the bus accepted it,
    // not that the slave has acknowledged it.
    [[nodiscard]] bool sendCommandOnCanBus(CanMessage *pMessage);

public slots:
    // Returns before anything is sent; the outcome comes later through onInitSucceeded() or
    // onInitFailed().
    void init() override;
    bool isSelectionAvailable(int selectionNumber, bool isPromotion) override;
    bool erogateSelection(int selectionNumber, int price) override;
    [[nodiscard]] bool sendSelectionsPrices(MultiMachines::SlaveSelectionsPrices prices) override;
    [[nodiscard]] bool sendSelectionsNames(MultiMachines::SlaveSelectionsNames names) override;

signals:
    // These six signals repeat those of the setup manager and are connected after the first
    // successful initialisation.
    void rqExportStarted(int percentage, QString message);
    void rqExportCompleted(int result, QString message);
    void updatePercentageDataReceived(int percentage);
    void rqImportStarted(int percentage, QString message);
    void rqImportCompleted(int result, QString message);
    void updatePercentageDataTransmitted(int percentage);

private slots:
    void onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> pMessage);
    void onMessageReceived(QSharedPointer<const CanMessage> message);
    void onInitSucceeded();
    void onInitFailed();
    void onInitStart();
    void onRequestedDataReceived(MultiMachines::DataTransmissionType dataType, QByteArray data);
    void startSlaveMachineInitializer();
    void onCheckErogationStatus();
    void onDtmCommunicationError();

private:
    void dropInitializer();

    // A guarded pointer, because the initializer has no parent and is deleted through the event
    // loop.
    QPointer<SlaveMachineInitializer> m_pSlaveMachineInitializer;
    RemoteVendingManager *m_pRemoteVendingManager;
    RemoteDisplay *m_pRemoteDisplay;
    EVADTSEventsManager *m_pEvadtsEventsManager;
    RemoteTemperatureManager *m_pRemoteTemperatureManager;
    RemoteRqSetupManager *m_pRqSetupManager;
    CanDispatchRule *m_pDispatchRule;
    // Becomes null if the bus is destroyed first, which the sending code and the destructor test
    // for.
    QPointer<CanBus> m_pCanBus;
    // Passed along with each message sent here, so that the answers to it come back through this
    // node's signals.
    CanBusNode m_canBusNode;
    MultiMachinesProtocol *m_pProtocol;
    DataTransmissionManager *m_pDataTransmissionManager;
    // Sub-command awaiting its acknowledgement, used for the log; NO_BANK_COMMAND when there is
    // none.
    int m_pendingSubCommand = CanZt::NO_BANK_COMMAND;
    // Active exactly while a status fetch is postponed.
    QTimer m_statusCheckTimer;
    // A start of the initializer is scheduled and has not happened yet.
    bool m_startPending = false;
};

} // namespace MultiMachines
