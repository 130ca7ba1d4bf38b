#pragma once

#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/RemoteTemperatureManager.h"
#include "ztcore_export.h"

#include <QObject>

namespace MultiMachines {

class SlaveMachinesManager;

// A slave machine that the manager answers for from its selection table, until the manager drives real
// slaves on CAN.
class ZTCORE_EXPORT TableSlaveMachine : public AbstractSlaveMachine
{
    Q_OBJECT
    Q_PROPERTY(MultiMachines::RemoteTemperatureManager *remoteTemperatureManager READ remoteTemperatureManager CONSTANT)

public:
    TableSlaveMachine(SlaveMachinesNumber number, SlaveMachinesManager *manager);
    ~TableSlaveMachine() override;

    // None until the machine reports temperatures.
    RemoteTemperatureManager *remoteTemperatureManager() const { return nullptr; }

    // The answer to a selection check, as the manager has it.
    void answerSelectionCheck(SelectionDispensingState state);

    bool isInitializationStarted() const override { return false; }
    bool exportSetup(QString const &folder, QString const &fileName, QString &errorMessage) override;
    bool saveSetup() override;
    bool importSetup(QString const &filePath, QString &errorText) override;

public slots:
    void init() override;
    bool isSelectionAvailable(int selectionNumber, bool isPromotion) override;
    bool erogateSelection(int selectionNumber, int price) override;
    bool sendSelectionsPrices(MultiMachines::SlaveSelectionsPrices prices) override;
    bool sendSelectionsNames(MultiMachines::SlaveSelectionsNames names) override;

private:
    class Answers;

    SlaveMachinesManager *m_pManager;
    Answers *m_pAnswers;
};

} // namespace MultiMachines
