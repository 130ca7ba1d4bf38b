#pragma once

#include "multimachines/BaseSlaveMachine.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <array>

class Snack;

namespace MultiMachines {

class SlaveMachinesManager;

// The price and name transfers waiting for the slave machines, worked off one at a time while the machine is
// idle, and which slaves a transfer runs on.
class ZTCORE_EXPORT SlaveMachineRequests : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDowloadingPricesOrNamesOnSlaveMachines READ isDowloadingPricesOrNamesOnSlaveMachines WRITE
            setIsDowloadingPricesOrNamesOnSlaveMachines NOTIFY isDowloadingPricesOrNamesOnSlaveMachinesChanged)

public:
    enum PendingTransmissionType : int
    {
        PendingTransmissionPrices = 0,
        PendingTransmissionNames = 1
    };
    Q_ENUM(PendingTransmissionType)

    enum PendingTransmissionStatus : int
    {
        QueueEmpty = 0,
        TransmissionPending = 1
    };
    Q_ENUM(PendingTransmissionStatus)

    struct PendingTransmission
    {
        PendingTransmissionType type;
        BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber;
    };

    // A run held back by a busy machine runs again this much later.
    static constexpr int HoldBackDelay = 5000;
    // The next entry after one dropped for an inactive slave.
    static constexpr int InactiveSlaveRetryDelay = 2000;

    explicit SlaveMachineRequests(QObject *parent = nullptr);
    ~SlaveMachineRequests() override;

    // "Prices", "Names", empty otherwise.
    static QString pendingTransmissionTypeToString(int type);

    QList<PendingTransmission> queue() const { return m_queue; }
    void enqueuePendingTransmission(
        BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber, PendingTransmissionType type);
    void enqueuePricesTransmission(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);
    void enqueuePricesAndNamesTransmission(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);

    // A slave whose prices (names) block is being sent, -1 when none.
    BaseSlaveMachine::SlaveMachinesNumber currentlyProcessedSlaveMachineForPricesDownload() const;
    // Marks that slave's prices block as running; -1 forgets every running prices block.
    void setCurrentlyProcessedSlaveMachineForPricesDownload(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);
    BaseSlaveMachine::SlaveMachinesNumber currentlyProcessedSlaveMachineForNamesDownload() const;
    void setCurrentlyProcessedSlaveMachineForNamesDownload(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);
    bool isPricesOrNamesDownloadingActiveOnSelectedSlaveMachine(
        BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber) const;
    bool isDowloadingPricesOrNamesOnSlaveMachines() const { return m_downloading; }
    void setIsDowloadingPricesOrNamesOnSlaveMachines(bool downloading);
    // A prices or names block handed over and not yet delivered or lost, whatever the property shows now.
    bool isAnyTransferRunning() const;
    // The property follows the running transfers.
    void updateDownloading();

    // Every snack of that slave forgets the price it last sent, so that the next prices block goes whole.
    void resetMirrorPricesForSelectedSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);

    // That slave delivered a block of that data type: a prices block makes its prices the snacks' mirror prices.
    // The property is left to updateDownloading, so that it does not fall between two blocks.
    void onBlockDelivered(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber, int dataType);
    // That slave's transfers are over without delivery: its prices are sent again next time.
    void onTransferFailed(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);
    // The feature is switched off: the queue, its timers and every running transfer are forgotten.
    void clear();

    bool isHoldBackActive() const { return m_delayTimer.isActive(); }
    bool isRetryActive() const { return m_retryTimer.isActive(); }

public slots:
    PendingTransmissionStatus checkAndManagePendingTransmissions();
    void sendSelectionsPrices(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);
    void sendSelectionsNames(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);

signals:
    void isDowloadingPricesOrNamesOnSlaveMachinesChanged();

private:
    using PendingPrices = QList<QPair<QPointer<Snack>, int>>;

    static bool isPosition(int number);
    static SlaveMachinesManager *manager();
    // The entry could not go now: back at the head, run again after the hold-back.
    void holdBack(PendingTransmission const &entry, char const *caller, char const *reason);
    void startHoldBack();
    // After an entry that sent nothing: the next one, and the temperatures again when nothing is left.
    void runOn();
    bool slaveCanReceive(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber, char const *caller);

    std::array<int, 2> m_pricesRunning { { 0, 0 } };
    std::array<int, 2> m_namesRunning { { 0, 0 } };
    // The prices of each block handed over, oldest first, kept until that slave delivers it.
    std::array<QList<PendingPrices>, 2> m_pendingPrices;
    bool m_downloading = false;
    QList<PendingTransmission> m_queue;
    QTimer m_delayTimer;
    QTimer m_retryTimer;
};

} // namespace MultiMachines
