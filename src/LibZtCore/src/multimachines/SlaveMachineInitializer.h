#pragma once

#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/MultiMachinesTypes.h"
#include "multimachines/SlaveSelectionsStatuses.h"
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

#include <memory>

class CanBus;
class CanDispatchRule;

namespace MultiMachines {

class DataTransmissionManager;
class MultiMachinesProtocol;

namespace Commands {
class MultiMachineCommand;
}

// Brings one discovered and addressed slave into step with the master in one guarded sequence: EVA-DTS
// configuration, bank mode, selection layout, the software revision of an RQ slave, then the selection
// statuses by block transfer. Runs once; a new attempt takes a new object. Main thread.
class ZTCORE_EXPORT SlaveMachineInitializer : public QObject
{
    Q_OBJECT

public:
    static constexpr int SequenceTimeout = 60000;
    // Between the acknowledgement of the revision request and the upload request of an RQ slave.
    static constexpr int RevisionToUploadDelay = 1000;
    static QList<int> const s_acceptedCommands;

    explicit SlaveMachineInitializer(CanZt::Channels channel, QObject *parent = nullptr);
    ~SlaveMachineInitializer() override;

    bool isStarted() const { return m_started; }
    BaseSlaveMachine::SlaveSelectionType selectionsType() const { return m_selectionsType; }
    QString softwareVersion() const { return m_softwareVersion; }
    bool isSlaveRQ() const { return m_isSlaveRQ; }
    void setIsSlaveRQ(bool isSlaveRQ) { m_isSlaveRQ = isSlaveRQ; }
    int remoteMachineAddress() const { return m_remoteMachineAddress; }
    CanDispatchRule *dispatchRule() const { return m_pDispatchRule; }

    void deletePreviouslySentCommand();

public slots:
    void start(int remoteMachineAddress);

signals:
    void initializationStarted();
    void initializationDone();
    void initializationFailed();
    void selectionsStatusesReceived(MultiMachines::SlaveSelectionsStatuses statuses);
    void communicationError();

private slots:
    void onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> pMessage);
    void onMessageReceived(QSharedPointer<const CanMessage> pMessage);
    void onDataReceived(MultiMachines::DataTransmissionType dataType, const QByteArray &data);
    void onDataRequestFailed();
    void onSequenceTimeoutExpired();
    void disconnectSignals();
    [[nodiscard]] bool sendCommandOnCanBus(MultiMachines::Commands::MultiMachineCommand *pCommand);
    [[nodiscard]] bool sendEVADTSConfigurationRequest();
    [[nodiscard]] bool sendEVADTSMasterConfig();
    [[nodiscard]] bool sendBankMode();
    [[nodiscard]] bool sendMaster4xx6xxSlavesTypesRequest();
    [[nodiscard]] bool sendSlaveSoftwareRevisionRequest();
    [[nodiscard]] bool sendUploadSlectionStatusRequest();

private:
    void init();

    CanDispatchRule *m_pDispatchRule;
    QPointer<CanBus> m_pCanBus;
    CanBusNode m_canBusNode;
    MultiMachinesProtocol *m_pProtocol;
    DataTransmissionManager *m_pDataTransmissionManager;
    bool m_started = false;
    int m_remoteMachineAddress = -1;
    BaseSlaveMachine::SlaveSelectionType m_selectionsType = BaseSlaveMachine::SlaveSelectionTypeUndefined;
    QString m_softwareVersion;
    bool m_isSlaveRQ = false;
    std::unique_ptr<Commands::MultiMachineCommand> m_pPreviouslySentCommand;
    QTimer m_sequenceTimer;
};

} // namespace MultiMachines
