#pragma once

#include "FailureCommonList.h"
#include "InputsOutputs.h"
#include "ztcore_export.h"

#include <QList>

// Maps the machine's actuator outputs to the failures that stand for their faults. The base maps nothing;
// each model's converter answers its own failures.
class ZTCORE_EXPORT AbstractFailureManagerAndConverter
{
public:
    virtual ~AbstractFailureManagerAndConverter();

    // Each answers FailureMaxUUID when no failure is mapped to the output.
    virtual FailureCommonList::FailureID convertIOfailure(InputsOutputs::InputsOutputsUUID output) const;
    virtual FailureCommonList::FailureID convertEmptyfailure(InputsOutputs::InputsOutputsUUID output) const;
    virtual FailureCommonList::FailureID convertWarningEmptyfailure(InputsOutputs::InputsOutputsUUID output) const;
    // The failures that stop the tea brewer, dry sugar and wet sugar; a model's converter may answer others.
    virtual QList<FailureCommonList::FailureID> teaBrewerFailures() const;
    virtual QList<FailureCommonList::FailureID> drySugarFailures() const { return {}; }
    virtual QList<FailureCommonList::FailureID> wetSugarFailures() const { return {}; }
    // Whether the cold-water unit is active while cold selections are shown.
    virtual bool isColdWaterUnitActiveWithColdSelectionsDisplayed() const { return false; }
    // Failures of the multicup device: the module failure and each column's empty and release failures.
    static bool isMulticupFailure(FailureCommonList::FailureID id);
    // The release, empty and module failures that stop a column (1 to 5); none for another column.
    QList<FailureCommonList::FailureID> failuresForMulticupColumn(int column) const;
    // The four failures of cup turret 1 for unit 1, the two of turret 2 for any other unit.
    virtual QList<FailureCommonList::FailureID> failuresForDualCupTurret(int cupUnit) const;
};
