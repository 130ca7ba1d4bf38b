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

QList<FailureCommonList::FailureID> AbstractFailureManagerAndConverter::failuresForDualCupTurret(int cupUnit) const
{
    if (cupUnit == 1)
        return { FailureCommonList::FailureNoCups7oz, FailureCommonList::FailureReleaseCup7oz,
            FailureCommonList::FailureNoCups7ozCheck, FailureCommonList::FailureDropCup7oz };
    return { FailureCommonList::FailureNoCups12oz, FailureCommonList::FailureReleaseCup12oz };
}
