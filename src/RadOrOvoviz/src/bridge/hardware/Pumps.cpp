#include "bridge/hardware/Pumps.h"

#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "database/ConfigurationLoader.h"
#include "recipes/Pump.h"

#include "Log.h"
#include "LogFormatter.h"

#include <algorithm>
#include <vector>

namespace bridge {
namespace hardware {

namespace {

char const SetPumpsSignature[] = "virtual void bridge::hardware::Pumps::setPumps(const "
                                 "std::map<kio::hardware::Pumps::LogicalPumpId, kio::hardware::Pumps::Pump>&)";

struct PumpWrite
{
    ::Pump *pump = nullptr;
    kio::hardware::Pumps::Pump value;
    kio::hardware::Pumps::Pump previous;
};

} // namespace

Pumps::Pumps(QObject *parent)
    : kio::hardware::Pumps(parent)
{
}

std::map<Pumps::LogicalPumpId, Pumps::Pump> Pumps::pumps() const
{
    std::map<LogicalPumpId, Pump> result;
    Configuration *const configuration = utils::loadedConfiguration(
        "virtual std::map<kio::hardware::Pumps::LogicalPumpId, kio::hardware::Pumps::Pump> "
        "bridge::hardware::Pumps::pumps() const");
    if (!configuration)
        return result;
    QList<::Pump *> machinePumps = configuration->physicalMachine()->pumps();
    std::stable_sort(machinePumps.begin(), machinePumps.end(),
        [](::Pump const *a, ::Pump const *b) { return a->logicalId() < b->logicalId(); });
    for (::Pump const *pump : machinePumps) {
        if (pump->logicalId() == InputsOutputs::NoPump)
            continue;
        Pump value;
        value.calibrationMin = pump->calibrationMin();
        value.calibrationMax = pump->calibrationMax();
        result.emplace(PumpIdConverter::toExternalOrThrow(pump->logicalId()), value);
    }
    return result;
}

void Pumps::setPumps(std::map<LogicalPumpId, Pump> const &pumps)
{
    Configuration *const configuration = utils::loadedConfiguration(SetPumpsSignature);
    if (!configuration || pumps.empty())
        return;
    // Everything is checked before anything changes: an unconvertible id anywhere in the map still throws.
    std::vector<InputsOutputs::LogicalPumpId> coreIds;
    for (auto const &entry : pumps)
        coreIds.push_back(PumpIdConverter::toInternalOrThrow(entry.first));
    std::vector<PumpWrite> writes;
    auto coreId = coreIds.cbegin();
    for (auto const &entry : pumps) {
        ::Pump *const pump = configuration->pump(*coreId++);
        if (!pump) {
            LogFormatter(LogLevel::Error).log(Log::Global).noquote()
                << SetPumpsSignature
                << QStringLiteral("The machine has no pump %1; nothing written").arg(static_cast<int>(entry.first));
            return;
        }
        if (entry.second.calibrationMin < 0 || entry.second.calibrationMax < 0) {
            LogFormatter(LogLevel::Error).log(Log::Global).noquote()
                << SetPumpsSignature
                << QStringLiteral("Negative calibration %1/%2 of pump %3; nothing written")
                       .arg(entry.second.calibrationMin)
                       .arg(entry.second.calibrationMax)
                       .arg(static_cast<int>(entry.first));
            return;
        }
        PumpWrite write;
        write.pump = pump;
        write.value = entry.second;
        write.previous.calibrationMin = pump->calibrationMin();
        write.previous.calibrationMax = pump->calibrationMax();
        writes.push_back(write);
    }

    ConfigurationLoader *const loader = configuration->loader();
    bool const ownTransaction = !loader->sharedTransactionActive();
    if (ownTransaction)
        loader->startSharedTransaction();
    bool stored = true;
    for (PumpWrite const &write : writes) {
        write.pump->setCalibrationMin(write.value.calibrationMin);
        write.pump->setCalibrationMax(write.value.calibrationMax);
        stored = configuration->savePump(write.pump);
        if (!stored)
            break;
    }
    if (ownTransaction)
        stored = loader->finishSharedTransaction(stored);
    if (!stored) {
        // Nothing was stored: the pumps go back to what the file holds.
        for (PumpWrite const &write : writes) {
            write.pump->setCalibrationMin(write.previous.calibrationMin);
            write.pump->setCalibrationMax(write.previous.calibrationMax);
        }
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << SetPumpsSignature << "Failed to store the pump calibrations; nothing written";
    }
}

} // namespace hardware
} // namespace bridge
