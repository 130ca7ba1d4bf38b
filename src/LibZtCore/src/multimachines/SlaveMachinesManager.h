#pragma once

#include "FailureCommonList.h"
#include "canbus/CanAnswer.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "erogation/DispensingInterface.h"
#include "evadts/EvadtsReport.h"
#include "machine/Machine.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/RemoteDisplay.h"
#include "multimachines/SlaveMachineInfo.h"
#include "multimachines/SlaveMachineRequests.h"
#include "product/Snack.h"
#include "statistics/Statistics.h"
#include "ztcore_export.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>

class CanBus;
class CanBusNode;
class CanDispatchRule;

namespace MultiMachines {

class MultiMachinesProtocol;

namespace Commands {
class MultiMachineCommand;
}

// The master side of the attached machines: up to two slaves (the first on CAN channel 2, the second on
// channel 3), their discovery, addressing, initialisation one at a time, activation and lost-slave failures.
class ZTCORE_EXPORT SlaveMachinesManager : public DispensingInterface
{
    Q_OBJECT
    Q_PROPERTY(MultiMachines::AbstractSlaveMachine *firstInstance READ firstInstance NOTIFY slaveMachineUpdated)
    Q_PROPERTY(MultiMachines::AbstractSlaveMachine *secondInstance READ secondInstance NOTIFY slaveMachineUpdated)
    Q_PROPERTY(bool isFirstSlaveMachineActive READ isFirstSlaveMachineActive NOTIFY firstSlaveMachineActiveChanged)
    Q_PROPERTY(bool isSecondSlaveMachineActive READ isSecondSlaveMachineActive NOTIFY secondSlaveMachineActiveChanged)
    Q_PROPERTY(bool isMultiMachinesActive READ isMultiMachinesActive NOTIFY multiMachinesActiveChanged)
    Q_PROPERTY(MultiMachines::SlaveMachineRequests *slaveMachineRequests READ slaveMachineRequests CONSTANT)
    Q_PROPERTY(int selectedSlaveMachineForRemoteDisplay READ selectedSlaveMachineForRemoteDisplay WRITE
            setSelectedSlaveMachineForForRemoteDisplay NOTIFY selectedSlaveMachineForRemoteDisplayChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int minValuePlanogramId READ minValuePlanogramId CONSTANT)
    Q_PROPERTY(int maxValuePlanogramId READ maxValuePlanogramId CONSTANT)
    Q_PROPERTY(QQmlListProperty<MultiMachines::SlaveMachineInfo> slaveMachinesInfoList READ slaveMachinesInfoList NOTIFY
            slaveMachinesInfoListChanged)
    Q_PROPERTY(int selectedSlaveMachineForInitialization READ selectedSlaveMachineForInitialization NOTIFY
            selectedSlaveMachineForInitializationChanged)
    Q_PROPERTY(bool anySelectedSlaveMachineForInitialization READ anySelectedSlaveMachineForInitialization NOTIFY
            selectedSlaveMachineForInitializationChanged)
    Q_PROPERTY(bool anyRequestedSlaveMachineForInitialization READ anyRequestedSlaveMachineForInitialization NOTIFY
            requestedSlaveMachineListForInitializationChanged)

public:
    // Status of a selection in a slave machine's table, as the product pages read it.
    enum SelectionStatus
    {
        SelectionUnavailable = 0,
        SelectionAvailable = 1
    };
    Q_ENUM(SelectionStatus)

    enum SlaveMachineDetectionStatus : int
    {
        SlaveMachineNotDetected = 0,
        SlaveMachineDetected = 1
    };
    Q_ENUM(SlaveMachineDetectionStatus)

    static constexpr CanZt::Channels FirstSlaveChannel = CanZt::ChannelFirstSlaveMachine;
    static constexpr CanZt::Channels SecondSlaveChannel = CanZt::ChannelSecondSlaveMachine;
    // The delays of the answers to a discovery request or a start-up notice.
    static constexpr int DiscoveryAnswerDelay = 200;
    static constexpr int BankModeAnswerDelay = 700;
    static constexpr int DiscoveryRequestDelay = 1200;
    // From a restarted slave's pay-type notice to its initialisation.
    static constexpr int RestartInitializationDelay = 4000;
    // The start-up sequence: the second slave's communication parameter, then the queued initialisations.
    static constexpr int SecondCommParameterDelay = 4000;
    static constexpr int StartInitializationDelay = 8000;
    static constexpr int NextInitializationDelay = 1500;
    static constexpr int FirstDelayedCommParameter = 6000;
    static constexpr int SecondDelayedCommParameter = 3000;
    static constexpr int RemoteTemperaturesInterval = 30000;
    static constexpr int WakeUpGuardInterval = 60000;
    static constexpr int ErogationDoneAfterFailureDelay = 2000;
    // What the slave's 16-bit price field can carry.
    static constexpr int MaxSlavePrice = 65535;
    // No address to answer.
    static constexpr int NoAddress = 0xFFFF;

    explicit SlaveMachinesManager(QObject *parent = nullptr);
    ~SlaveMachinesManager() override;

    // DispensingInterface
    bool isErogating() const override;
    void makeConnections() override;

    bool isEnabled() const { return m_isEnabled; }
    QString machineName() const { return m_machineName; }
    void setMachineName(QString const &name);

    // "Slave machine 1", "Slave machine 2", empty for any other value.
    Q_INVOKABLE static QString slaveMachinesNumberToString(int number);
    int getSlavemachineNumber(int address) const;
    Q_INVOKABLE bool isSlaveRQ(int address) const;
    int baseRQSlaveAdress(int address) const;
    bool isSlaveMachineConfigured(BaseSlaveMachine::SlaveMachinesNumber number) const;
    bool isSlaveMachineDetected(BaseSlaveMachine::SlaveMachinesNumber number) const;
    bool anySlaveMachineInitialized() const;
    bool isInitializationStarted() const;
    bool isSelectedSlaveMachineActive(BaseSlaveMachine::SlaveMachinesNumber number) const;
    bool isFirstSlaveMachineActive() const { return m_activeSlaves[0]; }
    bool isSecondSlaveMachineActive() const { return m_activeSlaves[1]; }
    bool isMultiMachinesActive() const { return m_isMultiMachinesActive; }
    int addressForReply() const { return m_addressForReply; }
    void setAddressForReply(int address) { m_addressForReply = address; }
    bool isSlaveMachineInitialisationBlockedforABInit() const { return m_slaveMachineInitialisationBlockedforABInit; }
    void setSlaveMachineInitialisationBlockedforABInit(bool blocked)
    {
        m_slaveMachineInitialisationBlockedforABInit = blocked;
    }
    bool isSlaveMachineInitialisationAtMasterStartup() const { return m_slaveMachineInitialisationAtMasterStartup; }
    void setSlaveMachineInitialisationAtMasterStartup(bool atStartup)
    {
        m_slaveMachineInitialisationAtMasterStartup = atStartup;
    }
    int selectedSlaveMachineForInitialization() const { return m_selectedSlaveMachineForInitialization; }
    void setSelectedSlaveMachineForInitialization(BaseSlaveMachine::SlaveMachinesNumber number);
    bool anySelectedSlaveMachineForInitialization() const { return m_selectedSlaveMachineForInitialization != -1; }
    bool anyRequestedSlaveMachineForInitialization() const { return !m_requestedSlavesForInitialization.isEmpty(); }
    QList<BaseSlaveMachine::SlaveMachinesNumber> requestedSlavesForInitialization() const
    {
        return m_requestedSlavesForInitialization;
    }
    int selectedSlaveMachineForRemoteDisplay() const { return m_selectedSlaveMachineForRemoteDisplay; }
    void setSelectedSlaveMachineForForRemoteDisplay(int number);
    int configuredSlave(BaseSlaveMachine::SlaveMachinesNumber number) const;
    int slaveAddress(BaseSlaveMachine::SlaveMachinesNumber number) const;
    bool isRemoteTemperaturesTimerActive() const { return m_remoteTemperaturesTimer.isActive(); }
    bool isMasterImediateChange() const { return m_masterImediateChange; }

    AbstractSlaveMachine *firstInstance() const { return instance(BaseSlaveMachine::FirstSlaveMachine); }
    AbstractSlaveMachine *secondInstance() const { return instance(BaseSlaveMachine::SecondSlaveMachine); }
    AbstractSlaveMachine *instance(BaseSlaveMachine::SlaveMachinesNumber number) const;
    SlaveMachineRequests *slaveMachineRequests() const { return m_slaveMachineRequests; }
    int minValuePlanogramId() const { return MinPlanogramId; }
    int maxValuePlanogramId() const { return MaxPlanogramId; }

    QQmlListProperty<SlaveMachineInfo> slaveMachinesInfoList();
    QList<SlaveMachineInfo *> slaveMachinesInfo() const { return m_slaveMachinesInfoList; }

    // Discovery.
    [[nodiscard]] Q_INVOKABLE bool sendGetMachineOnCanRequest();
    void sendGetMachineOnCanAnswer();
    void sendGetMachineOnCanAnswer(int destination);
    void addSlaveMachine(QScopedPointer<const Commands::MultiMachineCommand> &command, int baseAddress);
    void clearSlaveMachinesInfoList();
    void fillInfoListForSimulatingColdProducts();

    // Configuration of the positions.
    Q_INVOKABLE bool configureSlaveMachine(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number,
        CanZt::Channels channelId, int address, QString name);
    AbstractSlaveMachine *setSlaveMachine(AbstractSlaveMachine *slaveMachine,
        BaseSlaveMachine::SlaveMachinesNumber number, int address, QString const &name);
    void connectSlaveMachine(AbstractSlaveMachine *slaveMachine);
    void setSourceAddressOfSlaveMachineCanDispatcher(BaseSlaveMachine::SlaveMachinesNumber number, int address);
    void deleteSlavesMachine();
    void disableSlavesMachine();
    void disableSelectedSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber number);
    void clearConfiguredSlavesList();
    void updateSlaveMachinesConfiguredList(BaseSlaveMachine::SlaveMachinesNumber number);
    void clearDetectedSlavesList();
    void setSlaveMachineDetected(BaseSlaveMachine::SlaveMachinesNumber number);
    Q_INVOKABLE void configureRqSlaveMachine(int address);
    void sendConfigurationSlave(int address);
    Q_INVOKABLE bool resetSlavesConfiguration();
    CanDispatchRule const *firstDispatchRule() const { return m_pCanDispatchRuleFirstSlaveMachine; }
    CanDispatchRule const *secondDispatchRule() const { return m_pCanDispatchRuleSecondSlaveMachine; }
    CanBusNode const *firstNode() const { return m_pCanBusNodeFirstSlaveMachine; }
    CanBusNode const *secondNode() const { return m_pCanBusNodeSecondSlaveMachine; }

    // Initialisation.
    Q_INVOKABLE void onCheckStartMultiMachinesInitialization();
    void startSlaveMachinesInitialization();
    void requestSlaveMachineInit(BaseSlaveMachine::SlaveMachinesNumber number);
    void initSelectedSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber number);
    Q_INVOKABLE void initSlaveMachine(MultiMachines::AbstractSlaveMachine *slaveMachine);
    Q_INVOKABLE void clearSlaveMachinesInitializationList();
    void reinitializeSlaveMachine(int number);

    // Activation and failures.
    void checkSlaveMachinesActivation();
    void setCommunicationError(BaseSlaveMachine::SlaveMachinesNumber number);
    void resetSlaveMachinesCommunicationError();

    // Sending.
    [[nodiscard]] bool sendOnCan(CanMessage *message);
    [[nodiscard]] bool sendOnCanToSelectedSlaveMachine(
        CanMessage *message, int subCommand, BaseSlaveMachine::SlaveMachinesNumber number);

    // Operations on running slaves.
    bool erogateSelection(int selectionNumber, BaseSlaveMachine::SlaveMachinesNumber number, int price);
    bool erogateTestSnackProduct(::Snack *snack);
    ::Snack *currentColdProduct() const { return m_testSnack.data(); }
    void clearCurrentColdProduct() { m_testSnack.clear(); }
    void simulateErogationFailure();
    Q_INVOKABLE void debug_sendErogationRequest();
    bool isSelectionAvailable(BaseSlaveMachine::SlaveMachinesNumber number, int selectionNumber) const;
    void sendDelayedCommParameterToSelectedMachine(BaseSlaveMachine::SlaveMachinesNumber number);
    void sendBankModeAfterImmediateChangeModify();
    void startRemoteTemperaturesTimer();
    void stopRemoteTemperaturesTimer();
    void setColdMachineRemoteTemperatureStatus(Machine::ColdMachineRemoteTemperatureStatus status);
    void sendRemoteTemperatureRequest(int address);
    void sendKeyCode(int address, MultiMachines::RemoteDisplay::KeyCode keyCode);
    void sendVendDenied(int selectionNumber, int address);
    void sendForceExitFromEnergySaving(int address);
    void wakeUpSelectedSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber number);
    void wakeUpSlaveMachines();
    bool isWakeUpGuardActive() const { return m_wakeUpTimer.isActive(); }
    void onPriceChanged();
    void onPriceNameChanged();
    [[nodiscard]] bool saveSetup(BaseSlaveMachine::SlaveMachinesNumber number);
    [[nodiscard]] bool importSetup(BaseSlaveMachine::SlaveMachinesNumber number, QString const &path, QString &error);
    [[nodiscard]] bool exportSetup(
        BaseSlaveMachine::SlaveMachinesNumber number, QString const &folder, QString const &fileName, QString &error);

public slots:
    Q_INVOKABLE void setEnabled(bool enabled);
    void sendCommParameter(int address);
    void sendCommParameter(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);
    void sendBankMode(int address);
    void sendBankMode();
    Q_INVOKABLE void onImmediateChangeEnabledChanged(bool enabled);
    Q_INVOKABLE void sendVendDeniedToSelectedSlaveMachine(int slaveMachineNumber, int selectionNumber);
    [[nodiscard]] bool sendSelectionsPrices(
        MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number, MultiMachines::SlaveSelectionsPrices prices);
    [[nodiscard]] bool sendSelectionsNames(
        MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number, MultiMachines::SlaveSelectionsNames names);
    void sendRemoteTemperaturesRequest();
    void onStartSlaveMachinesInitialization();
    void checkSlaveMachineInitializationList();
    void onCheckSlaveMachineActivation(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);
    void onCommunicationError();
    void onSlaveMachineInitialized();
    void onSlaveMachineInitializationFailed();
    void onSlaveMachineInitializationStarted();
    void onSlaveMachineInitializationChanged();
    void onSlaveMachineSelectionsStatusesChanged();
    void onDataSent();
    void onSendingFailed();
    void onEVADTSReportReceived(EvadtsReport const &report);
    void onEVADTSEventsReceived(QList<Statistics::TelemetryEvent> const &events);
    void handleMessageFirstSlaveMachine(QSharedPointer<const CanMessage> message);
    void handleMessageSecondSlaveMachine(QSharedPointer<const CanMessage> message);
    void handleAnswerFirstSlaveMachine(CanAnswer answer, QSharedPointer<const CanMessage> message);
    void handleAnswerSecondSlaveMachine(CanAnswer answer, QSharedPointer<const CanMessage> message);

signals:
    void failure(FailureCommonList::FailureID failureId, bool active);
    void enabledChanged();
    void slaveMachineDetected(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);
    void slaveMachineUpdated(MultiMachines::AbstractSlaveMachine *slaveMachine);
    void slaveMachineInitialized(QString name);
    void slaveMachineInitializationFailed(QString name);
    void slaveMachineInitialisationStatusChanged(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);
    void firstSlaveMachineInitialisationStatusChanged();
    void secondSlaveMachineInitialisationStatusChanged();
    void firstSlaveMachineActiveChanged();
    void secondSlaveMachineActiveChanged();
    void multiMachinesActiveChanged();
    void slaveMachineActiveChanged(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);
    void checkSlaveMachineActivation(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);
    void selectionsStatusesUpdated(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);
    void evadtsEventsReceived(QList<Statistics::TelemetryEvent> const &events);
    void evadtsReportReceived(EvadtsReport const &report);
    void selectedSlaveMachineForRemoteDisplayChanged();
    void selectionStatusReceived();
    void slaveMachinesInfoListChanged();
    void selectedSlaveMachineForInitializationChanged();
    void requestedSlaveMachineListForInitializationChanged();

private slots:
    void onErogationFailed() override;

private:
    static bool isPosition(int number);
    static FailureCommonList::FailureID communicationFailureOf(BaseSlaveMachine::SlaveMachinesNumber number);
    // The slave that emitted the running slot's signal, or null with the Warning line.
    AbstractSlaveMachine *senderSlave(char const *caller) const;
    void handleMessage(BaseSlaveMachine::SlaveMachinesNumber number, QSharedPointer<const CanMessage> const &message);
    void handlePayType(BaseSlaveMachine::SlaveMachinesNumber number, int sourceAddress);
    void handleAnswer(BaseSlaveMachine::SlaveMachinesNumber number, CanAnswer answer,
        QSharedPointer<const CanMessage> const &message, char const *caller);
    int &previouslySentCommand(BaseSlaveMachine::SlaveMachinesNumber number);
    void emitInitialisationStatusChanged(BaseSlaveMachine::SlaveMachinesNumber number);
    // Builds the frame of the record for that destination; null with the Error line when it cannot be encoded.
    CanMessage *encode(Commands::MultiMachineCommand const &command, int destination, char const *caller) const;
    // Runs the call once, that many (scaled) milliseconds later, on a timer the manager owns.
    void callLater(int milliseconds, std::function<void()> call);
    void updateSlaveMachineName(int address, QString const &name);
    void setActive(BaseSlaveMachine::SlaveMachinesNumber number, bool active);
    bool isFailureActive(BaseSlaveMachine::SlaveMachinesNumber number) const;
    // The queue moves on after a transfer ended; the temperatures come back when nothing is left.
    void runPendingTransmissions();
    // A block a slave without transfers (simulated) accepted counts as delivered on the next turn.
    void takenWithoutTransfer(AbstractSlaveMachine *slave, int dataType);

    // Fixed by the slaves' planogram.
    static constexpr int MinPlanogramId = 10;
    static constexpr int MaxPlanogramId = 79;
    MultiMachinesProtocol *m_pProtocol = nullptr;
    bool m_isEnabled = false;
    QString m_machineName = QStringLiteral("NO NAME");
    std::array<int, 2> m_slavesAddresses { { -1, -1 } };
    std::array<AbstractSlaveMachine *, 2> m_slaves { { nullptr, nullptr } };
    int m_previouslySentCommandFirstSlavemachine = -1;
    int m_previouslySentCommandSecondSlavemachine = -1;
    bool m_payTypeReceivedFirstSlaveMachine = false;
    bool m_payTypeReceivedSecondSlaveMachine = false;
    bool m_slaveMachineInitialisationBlockedforABInit = true;
    bool m_slaveMachineInitialisationAtMasterStartup = false;
    int m_addressForReply = -1;
    bool m_masterImediateChange = false;
    QTimer m_remoteTemperaturesTimer;
    QPointer<::Snack> m_testSnack;
    int m_selectedSlaveMachineForInitialization = -1;
    int m_selectedSlaveMachineForRemoteDisplay = -1;
    SlaveMachineRequests *m_slaveMachineRequests = nullptr;
    std::array<int, 2> m_configuredSlaves { { -1, -1 } };
    std::array<SlaveMachineDetectionStatus, 2> m_detectedSlaves { { SlaveMachineNotDetected,
        SlaveMachineNotDetected } };
    QList<BaseSlaveMachine::SlaveMachinesNumber> m_requestedSlavesForInitialization;
    std::array<bool, 2> m_activeSlaves { { false, false } };
    QList<SlaveMachineInfo *> m_slaveMachinesInfoList;
    bool m_isMultiMachinesActive = false;
    QTimer m_wakeUpTimer;
    QPointer<CanBus> m_pCanBusFirstSlaveMachine;
    QPointer<CanBus> m_pCanBusSecondSlaveMachine;
    CanDispatchRule *m_pCanDispatchRuleFirstSlaveMachine = nullptr;
    CanDispatchRule *m_pCanDispatchRuleSecondSlaveMachine = nullptr;
    CanBusNode *m_pCanBusNodeFirstSlaveMachine = nullptr;
    CanBusNode *m_pCanBusNodeSecondSlaveMachine = nullptr;
};

} // namespace MultiMachines
