/*
 * Supplies the answers that hold when a model's converter overrides nothing, with FailureMaxUUID
 * as the mark for no mapping, and works out the multicup failures from their positions in the
 * enumeration.
 */
#include "machine/AbstractFailureManagerAndConverter.h"

#include "LogFormatter.h"

AbstractFailureManagerAndConverter::~AbstractFailureManagerAndConverter() = default;

FailureCommonList::FailureID AbstractFailureManagerAndConverter::convertIOfailure(
    InputsOutputs::InputsOutputsUUID) const
{
    return FailureCommonList::FailureMaxUUID;
}

FailureCommonList::FailureID AbstractFailureManagerAndConverter::convertEmptyfailure(
    InputsOutputs::InputsOutputsUUID output) const
{
    LogFormatter(LogLevel::Debug).log(Log::Failure)
        << Q_FUNC_INFO << "Failed to find failure Empty conversion for Io uuid" << static_cast<int>(output);
    return FailureCommonList::FailureMaxUUID;
}

FailureCommonList::FailureID AbstractFailureManagerAndConverter::convertWarningEmptyfailure(
    InputsOutputs::InputsOutputsUUID) const
{
    return FailureCommonList::FailureMaxUUID;
}

QList<FailureCommonList::FailureID> AbstractFailureManagerAndConverter::teaBrewerFailures() const
{
    return { FailureCommonList::FailureZodezAreverGroup, FailureCommonList::FailureZodezAreverScraper };
}

bool AbstractFailureManagerAndConverter::isMulticupFailure(FailureCommonList::FailureID id)
{
    // A range test, so it depends on the order of the enumeration: any failure placed between the
    // module error and the release failure of column 5 counts as a multicup one.
    return id >= FailureCommonList::FailureMCDModuleError && id <= FailureCommonList::FailureMCDReleaseCupC5;
}

QList<FailureCommonList::FailureID> AbstractFailureManagerAndConverter::failuresForMulticupColumn(int column) const
{
    if (column < 1 || column > 5) {
        LogFormatter(LogLevel::Debug).log(Log::Failure) << Q_FUNC_INFO << "Invalid column id: " << column;
        return {};
    }
    // Column 3 adds 2 to each column 1 failure and so reaches the third of its series. This needs
    // both series numbered consecutively in column order; the check above keeps the sum from
    // running into a neighbouring failure.
    return { static_cast<FailureCommonList::FailureID>(FailureCommonList::FailureMCDReleaseCupC1 + column - 1),
        static_cast<FailureCommonList::FailureID>(FailureCommonList::FailureMCDEmptyCupsC1 + column - 1),
        FailureCommonList::FailureMCDModuleError };
}

QList<FailureCommonList::FailureID> AbstractFailureManagerAndConverter::failuresForDualCupTurret(int cupUnit) const
{
    if (cupUnit == 1)
        return { FailureCommonList::FailureNoCups7oz, FailureCommonList::FailureReleaseCup7oz,
            FailureCommonList::FailureNoCups7ozCheck, FailureCommonList::FailureDropCup7oz };
    return { FailureCommonList::FailureNoCups12oz, FailureCommonList::FailureReleaseCup12oz };
}
