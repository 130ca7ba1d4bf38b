#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"

#include "LogFormatter.h"
#include "ZtAssert.h"

using FC = FailureCommonList;
using IO = InputsOutputs;

namespace {

// Stores the pair; a duplicate output asserts and the later failure wins.
void addConversion(std::map<IO::InputsOutputsUUID, FC::FailureID> &table, IO::InputsOutputsUUID io,
    FC::FailureID failure, char const *duplicate)
{
    auto const inserted = table.insert({ io, failure });
    if (inserted.second)
        return;
    printAssertMsg("!table.contains(io)", duplicate, __FILE__, __LINE__);
    inserted.first->second = failure;
}

FC::FailureID lookUp(std::map<IO::InputsOutputsUUID, FC::FailureID> const &table, IO::InputsOutputsUUID io)
{
    auto const found = table.find(io);
    return found == table.end() ? FC::FailureMaxUUID : found->second;
}

} // namespace

AbstractFailureManagerAndConverter::AbstractFailureManagerAndConverter(QObject *parent)
    : QObject(parent)
{
    // Its own tables: a derived class that wants others enters them from its own constructor.
    AbstractFailureManagerAndConverter::initFailureConversion();
}

AbstractFailureManagerAndConverter::~AbstractFailureManagerAndConverter() = default;

void AbstractFailureManagerAndConverter::initFailureConversion()
{
    struct Row
    {
        IO::InputsOutputsUUID io;
        FC::FailureID failure;
        FC::FailureID empty;
        FC::FailureID warning;
    };
    static Row const doserRows[] = {
        { IO::IOSoluble1Output, FC::FailureDoser1, FC::FailureEmptyDoser1, FC::FailureEmptyWarningDoser1 },
        { IO::IOSoluble2Output, FC::FailureDoser2, FC::FailureEmptyDoser2, FC::FailureEmptyWarningDoser2 },
        { IO::IOSoluble3Output, FC::FailureDoser3, FC::FailureEmptyDoser3, FC::FailureEmptyWarningDoser3 },
        { IO::IOSoluble4Output, FC::FailureDoser4, FC::FailureEmptyDoser4, FC::FailureEmptyWarningDoser4 },
        { IO::IOSoluble5Output, FC::FailureDoser5, FC::FailureEmptyDoser5, FC::FailureEmptyWarningDoser5 },
        { IO::IOSoluble6Output, FC::FailureDoser6, FC::FailureEmptyDoser6, FC::FailureEmptyWarningDoser6 },
        { IO::IOSoluble7Output, FC::FailureDoser7, FC::FailureEmptyDoser7, FC::FailureEmptyWarningDoser7 },
        { IO::IOSoluble8Output, FC::FailureDoser8, FC::FailureEmptyDoser8, FC::FailureEmptyWarningDoser8 },
        { IO::IOSoluble9Output, FC::FailureDoser9, FC::FailureEmptyDoser9, FC::FailureEmptyWarningDoser9 },
        { IO::IOEspresso1Output, FC::FailureDoseRelease, FC::FailureEmptyDoserExp1, FC::FailureEmptyWarningDoserExp1 },
        { IO::IOEspresso2Output, FC::FailureDoseRelease2, FC::FailureEmptyDoserExp2, FC::FailureEmptyWarningDoserExp2 },
    };
    for (Row const &row : doserRows) {
        addIOConversion(row.io, row.failure);
        addEmptyConversion(row.io, row.empty);
        addWarningEmptyConversion(row.io, row.warning);
    }
    static std::pair<IO::InputsOutputsUUID, FC::FailureID> const ioRows[] = {
        { IO::IOMixer1, FC::FailureMixer1 },
        { IO::IOMixer2, FC::FailureMixer2 },
        { IO::IOMixer3, FC::FailureMixer3 },
        { IO::IOMixer4, FC::FailureMixer4 },
        { IO::IOMixer5, FC::FailureMixer5 },
        { IO::IOMixer6, FC::FailureMixer6 },
        { IO::IOValveMixer1, FC::FailurePump1 },
        { IO::IOValveMixer2, FC::FailurePump2 },
        { IO::IOValveMixer3, FC::FailurePump3 },
        { IO::IOValveMixer4, FC::FailurePump4 },
        { IO::IOValveMixer5, FC::FailurePump5 },
        { IO::IOValveMixer6, FC::FailurePump6 },
        { IO::IOValveBoilerWater, FC::FailurePump7 },
    };
    for (auto const &row : ioRows)
        addIOConversion(row.first, row.second);
}

void AbstractFailureManagerAndConverter::addIOConversion(IO::InputsOutputsUUID io, FC::FailureID failure)
{
    addConversion(m_IoToFailureUUID, io, failure, "Duplicated IO uuid in Failure conversion Table");
}

void AbstractFailureManagerAndConverter::addEmptyConversion(IO::InputsOutputsUUID io, FC::FailureID failure)
{
    addConversion(m_IoToEmptyFailureUUID, io, failure, "Duplicated IO uuid in Empty Failure conversion Table");
}

void AbstractFailureManagerAndConverter::addWarningEmptyConversion(IO::InputsOutputsUUID io, FC::FailureID failure)
{
    addConversion(m_IoToWarningFailureUUID, io, failure, "Duplicated IO uuid in Empty Failure conversion Table");
}

FC::FailureID AbstractFailureManagerAndConverter::convertIOfailure(IO::InputsOutputsUUID io) const
{
    FC::FailureID const failure = lookUp(m_IoToFailureUUID, io);
    if (failure != FC::FailureMaxUUID)
        return failure;
    if (io == IO::NoInput)
        LogFormatter(LogLevel::Debug).log(Log::Failure)
            << Q_FUNC_INFO << "Failed to find failure conversion for Io uuid NoInput:" << static_cast<int>(io);
    else
        LogFormatter(LogLevel::Debug).log(Log::Failure)
            << Q_FUNC_INFO << "Failed to find failure conversion for Io uuid" << static_cast<int>(io);
    return failure;
}

IO::InputsOutputsUUID AbstractFailureManagerAndConverter::convertFailureIO(FC::FailureID failure) const
{
    for (auto const &entry : m_IoToFailureUUID) {
        if (entry.second == failure)
            return entry.first;
    }
    return IO::NoInput;
}

FC::FailureID AbstractFailureManagerAndConverter::convertEmptyfailure(IO::InputsOutputsUUID io) const
{
    FC::FailureID const failure = lookUp(m_IoToEmptyFailureUUID, io);
    if (failure == FC::FailureMaxUUID)
        LogFormatter(LogLevel::Debug).log(Log::Failure)
            << Q_FUNC_INFO << "Failed to find failure Empty conversion for Io uuid" << static_cast<int>(io);
    return failure;
}

FC::FailureID AbstractFailureManagerAndConverter::convertWarningEmptyfailure(IO::InputsOutputsUUID io) const
{
    FC::FailureID const failure = lookUp(m_IoToWarningFailureUUID, io);
    if (failure == FC::FailureMaxUUID)
        LogFormatter(LogLevel::Debug).log(Log::Failure)
            << Q_FUNC_INFO << "Failed to find failure Empty conversion for Io uuid" << static_cast<int>(io);
    return failure;
}

QList<FC::FailureID> AbstractFailureManagerAndConverter::teaBrewerFailures() const
{
    return { FC::FailureZodezAreverGroup, FC::FailureZodezAreverScraper };
}

bool AbstractFailureManagerAndConverter::isMulticupFailure(FC::FailureID id)
{
    return id >= FC::FailureMCDModuleError && id <= FC::FailureMCDReleaseCupC5;
}

QList<FC::FailureID> AbstractFailureManagerAndConverter::failuresForMulticupColumn(int column) const
{
    if (column < 1 || column > 5) {
        LogFormatter(LogLevel::Debug).log(Log::Failure) << Q_FUNC_INFO << "Invalid column id: " << column;
        return {};
    }
    return { static_cast<FC::FailureID>(FC::FailureMCDReleaseCupC1 + column - 1),
        static_cast<FC::FailureID>(FC::FailureMCDEmptyCupsC1 + column - 1), FC::FailureMCDModuleError };
}

QList<FC::FailureID> AbstractFailureManagerAndConverter::failuresForDualCupTurret(int cupUnit) const
{
    if (cupUnit == 1)
        return { FC::FailureNoCups7oz, FC::FailureReleaseCup7oz, FC::FailureNoCups7ozCheck, FC::FailureDropCup7oz };
    // The pair the machine raises for the second turret.
    return { FC::FailureVuotoBic2, FC::FailureSgancioBic2 };
}
