#pragma once

#include "evadts/EvadtsReport.h"
#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/MultiMachinesTypes.h"
#include "multimachines/SlaveSelectionsNames.h"
#include "multimachines/SlaveSelectionsPrices.h"
#include "multimachines/SlaveSelectionsStatuses.h"
#include "statistics/Statistics.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>

namespace MultiMachines {

class AbstractRemoteVendingManager;

// What the master knows of one slave however it is reached, and the interface the slave machines manager
// drives: initialisation, the availability question, vends and the transfers of prices, names and setups.
class ZTCORE_EXPORT AbstractSlaveMachine : public BaseSlaveMachine
{
    Q_OBJECT
    Q_PROPERTY(bool isInitialized READ isInitialized NOTIFY isInitializedChanged)
    Q_PROPERTY(QString slaveSoftwareVersion READ slaveSoftwareVersion NOTIFY slaveSoftwareVersionChanged)
    Q_PROPERTY(bool isSlaveRQ READ isSlaveRQ NOTIFY isSlaveRqChanged)
    Q_PROPERTY(SelectionDispensingState selectionStatus READ selectionStatus NOTIFY selectionStatusReceived)

public:
    // The state of the selection last asked about; Dispensing means it can be dispensed now.
    enum SelectionDispensingState : int
    {
        DispensingFault = MultiMachines::DispensingFault,
        Dispensing = MultiMachines::Dispensing,
        NotDispensing = MultiMachines::NotDispensing
    };
    Q_ENUM(SelectionDispensingState)

    explicit AbstractSlaveMachine(QObject *parent = nullptr);

    int address() const { return m_address; }
    int type() const { return m_type; }
    QString name() const { return m_name; }
    QString slaveSoftwareVersion() const { return m_slaveSoftwareVersion; }
    bool isSlaveRQ() const { return m_isSlaveRQ; }
    bool isInitialized() const { return m_isInitialized; }
    bool isErogating() const { return m_isErogating; }
    SlaveSelectionsStatuses const &selectionsStatuses() const { return m_selectionsStatuses; }

    virtual void setAddress(int address);
    void setName(QString const &name);
    void setType(MultiMachines::MachineType type);
    void setSlaveSoftwareVersion(QString const &version);
    void setIsSlaveRQ(bool isSlaveRQ);
    void setIsInitialized(bool isInitialized);
    void setErogating(bool isErogating);

    // The vending manager's answer; NotDispensing, with an Error line, without one.
    Q_INVOKABLE SelectionDispensingState selectionStatus() const;

    virtual bool isInitializationStarted() const = 0;
    [[nodiscard]] virtual bool exportSetup(QString const &folder, QString const &fileName, QString &errorMessage) = 0;
    [[nodiscard]] virtual bool saveSetup() = 0;
    [[nodiscard]] virtual bool importSetup(QString const &filePath, QString &errorText) = 0;
    // A simulation ends its running vend as failed; here only a Warning.
    virtual void simulateErogationFailure();

public slots:
    virtual void init() = 0;
    virtual bool isSelectionAvailable(int selectionNumber, bool isPromotion) = 0;
    virtual bool erogateSelection(int selectionNumber, int price) = 0;
    [[nodiscard]] virtual bool sendSelectionsPrices(MultiMachines::SlaveSelectionsPrices prices) = 0;
    [[nodiscard]] virtual bool sendSelectionsNames(MultiMachines::SlaveSelectionsNames names) = 0;

signals:
    void initializationSucceeded();
    void initializationFailed();
    void initializationStarted();
    void erogationSucceeded();
    void erogationFailed();
    void selectionsStatusesChanged();
    void selectionStatusReceived();
    void isErogatingChanged();
    void communicationError();
    void dataSent();
    // A block sent to the slave did not reach it whole; the slave answered, so it is not lost.
    void sendingFailed();
    void evadtsEventsReceived(QList<Statistics::TelemetryEvent> events);
    void evadtsReportReceived(EvadtsReport const &report);
    void slaveNameChanged();
    void slaveTypeChanged();
    void slaveAddressChanged();
    void slaveSoftwareVersionChanged();
    void isSlaveRqChanged();
    void isInitializedChanged();

protected slots:
    void onSelectionsStatusesReceived(MultiMachines::SlaveSelectionsStatuses statuses);
    void onErogationFailed();
    void onErogationSucceeded();
    void onInitFailed();
    void onInitStart();
    void onInitSucceeded();

protected:
    // Set by the subclass in its constructor, to a child of its own.
    AbstractRemoteVendingManager *m_abstractVendingManager = nullptr;
    SlaveSelectionsStatuses m_selectionsStatuses;

private:
    int m_address = -1;
    int m_type = -1;
    QString m_name;
    QString m_slaveSoftwareVersion;
    bool m_isInitialized = false;
    bool m_isErogating = false;
    bool m_isSlaveRQ = false;
};

} // namespace MultiMachines
