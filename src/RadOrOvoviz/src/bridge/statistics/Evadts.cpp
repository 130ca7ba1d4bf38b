#include "bridge/statistics/Evadts.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "statistics/Evadts.h"

#include "Log.h"
#include "LogFormatter.h"

namespace bridge {
namespace statistics {

namespace {

::Statistics *machineStatistics()
{
    Machine *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? machine->statistics() : nullptr;
}

::Evadts *generator()
{
    ::Statistics *const statistics = machineStatistics();
    return statistics ? statistics->evadts() : nullptr;
}

template <typename Getter> QString header(Getter getter)
{
    ::Evadts *const evadts = generator();
    return evadts ? (evadts->*getter)() : QString();
}

} // namespace

Evadts::Evadts(QObject *parent)
    : kio::statistics::Evadts(parent)
{
    if (::Statistics *const statistics = machineStatistics())
        connect(statistics, &::Statistics::notifyConnectivityTelemetryEvent, this, &Evadts::onStatisticsEvent);
}

nonstd::optional_lite::optional<QString> Evadts::report()
{
    ::Evadts *const evadts = generator();
    // Taken without waiting: an audit transfer holding it keeps the report out.
    if (!evadts || !evadts->lock(this)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << "virtual nonstd::optional_lite::optional<QString> bridge::statistics::Evadts::report()"
            << "Failed locking evadts object";
        return nonstd::nullopt;
    }
    bool const generated = evadts->generate(this);
    QString const text = generated ? evadts->toString() : QString();
    evadts->unlock(this);
    if (!generated) {
        // The generator still holds the previous report's text: it is not this report.
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << "virtual nonstd::optional_lite::optional<QString> bridge::statistics::Evadts::report()"
            << "EVA-DTS report generation failed";
        return nonstd::nullopt;
    }
    return text;
}

QString Evadts::getMachineSerialNumber() const { return header(&::Evadts::machineSerialNumber); }

QString Evadts::getMachineBuildStandard() const { return header(&::Evadts::machineBuildStandard); }

QString Evadts::getMachineModelNumber() const { return header(&::Evadts::machineModelNumber); }

QString Evadts::getDecimalPointPosition() const { return header(&::Evadts::decimalPointPosition); }

QString Evadts::getNumericCurrencyCode() const { return header(&::Evadts::numericCurrencyCode); }

QString Evadts::getAlphabeticCurrencyCode() const { return header(&::Evadts::alphabeticCurrencyCode); }

QString Evadts::getSystemDate() const { return header(&::Evadts::systemDate); }

QString Evadts::getSystemTime() const { return header(&::Evadts::systemTime); }

void Evadts::onStatisticsEvent(Statistics::ConnectivityTelemetryEvent telemetry)
{
    Event relayed;
    relayed.name = telemetry.name;
    relayed.active = telemetry.active;
    relayed.userDefined1 = telemetry.userDefined1;
    relayed.userDefined2 = telemetry.userDefined2;
    relayed.dateTime = telemetry.dateTime;
    relayed.countSinceInit = telemetry.countSinceInit;
    relayed.countSinceReset = telemetry.countLastReset;
    relayed.durationMs = telemetry.durationMs;
    relayed.totalDurationMs = telemetry.totalDurationMs;
    emit event(relayed);
}

} // namespace statistics
} // namespace bridge
