#pragma once

#include "multimachines/AbstractSlaveMachine.h"
#include "ztcore_export.h"

#include <QString>
#include <QTimer>

namespace MultiMachines {

class SimulationRemoteVendingManager;

// A slave machine without a slave, for desktop runs: it initialises on a timer, vends through the simulated
// vending manager and takes every transfer at once without doing anything.
class ZTCORE_EXPORT SimulationSlaveMachine : public AbstractSlaveMachine
{
    Q_OBJECT

public:
    static constexpr int s_initializationTime = 2000;

    explicit SimulationSlaveMachine(QObject *parent = nullptr);

    bool isInitializationStarted() const override;
    [[nodiscard]] bool exportSetup(QString const &folder, QString const &fileName, QString &errorMessage) override;
    [[nodiscard]] bool saveSetup() override;
    [[nodiscard]] bool importSetup(QString const &filePath, QString &errorText) override;
    void simulateErogationFailure() override;
    // The simulated vend sequence, whose answers a run may set.
    SimulationRemoteVendingManager *vendingManager() const { return m_pVendingManager; }

public slots:
    void init() override;
    bool isSelectionAvailable(int selectionNumber, bool isPromotion) override;
    bool erogateSelection(int selectionNumber, int price) override;
    [[nodiscard]] bool sendSelectionsPrices(MultiMachines::SlaveSelectionsPrices prices) override;
    [[nodiscard]] bool sendSelectionsNames(MultiMachines::SlaveSelectionsNames names) override;

signals:
    void rqExportStarted(int percentage, QString message);
    void rqExportCompleted(int result, QString message);
    void updatePercentageDataReceived(int percentage);
    void rqImportStarted(int percentage, QString message);
    void rqImportCompleted(int result, QString message);
    void updatePercentageDataTransmitted(int percentage);

private slots:
    void onInitSucceeded();

private:
    QTimer m_initTimer;
    SimulationRemoteVendingManager *m_pVendingManager;
};

} // namespace MultiMachines
