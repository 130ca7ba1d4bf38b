#pragma once

#include "multimachines/BaseSlaveMachine.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>

namespace MultiMachines {

// The price and name transfers waiting for the slave machines, and which slave a transfer runs on.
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

    using QObject::QObject;

    // "Prices", "Names", empty otherwise.
    static QString pendingTransmissionTypeToString(int type);

    QList<PendingTransmission> queue() const { return m_queue; }
    void enqueuePendingTransmission(
        BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber, PendingTransmissionType type);
    void enqueuePricesTransmission(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);
    void enqueuePricesAndNamesTransmission(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);

    BaseSlaveMachine::SlaveMachinesNumber currentlyProcessedSlaveMachineForPricesDownload() const
    {
        return m_pricesSlave;
    }
    void setCurrentlyProcessedSlaveMachineForPricesDownload(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);
    BaseSlaveMachine::SlaveMachinesNumber currentlyProcessedSlaveMachineForNamesDownload() const
    {
        return m_namesSlave;
    }
    void setCurrentlyProcessedSlaveMachineForNamesDownload(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);
    bool isPricesOrNamesDownloadingActiveOnSelectedSlaveMachine(
        BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber) const;
    bool isDowloadingPricesOrNamesOnSlaveMachines() const { return m_downloading; }
    void setIsDowloadingPricesOrNamesOnSlaveMachines(bool downloading);

    // Every snack of that slave forgets the price it last sent, so that the next prices block goes whole.
    void resetMirrorPricesForSelectedSlaveMachine(BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber);

public slots:
    PendingTransmissionStatus checkAndManagePendingTransmissions();

signals:
    void isDowloadingPricesOrNamesOnSlaveMachinesChanged();

private:
    void updateDownloading();

    BaseSlaveMachine::SlaveMachinesNumber m_pricesSlave = BaseSlaveMachine::NoSlaveMachine;
    BaseSlaveMachine::SlaveMachinesNumber m_namesSlave = BaseSlaveMachine::NoSlaveMachine;
    bool m_downloading = false;
    QList<PendingTransmission> m_queue;
};

} // namespace MultiMachines
