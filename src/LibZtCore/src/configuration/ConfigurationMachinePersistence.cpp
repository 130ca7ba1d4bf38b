// Configuration: pumps and canisters of the physical machine stored, calibrations thrown away by reading the
// stored values back, and the coin, bill and parallel-coin types of the payment settings.
#include "configuration/Configuration.h"

#include "recipes/Pump.h"

#include "Log.h"
#include "LogFormatter.h"

#include <algorithm>
#include <memory>

namespace {

QList<Canister *> byLogicalId(QList<Canister *> canisters)
{
    std::stable_sort(canisters.begin(), canisters.end(),
        [](Canister const *left, Canister const *right) { return left->logicalId() < right->logicalId(); });
    return canisters;
}

int pumpLogicalId(Canister const *canister, Canister::PumpType type)
{
    Pump const *pump = canister->pumpOfType(type);
    return pump ? int(pump->logicalId()) : -1;
}

} // namespace

bool Configuration::addPump(Pump *pump) { return pump && m_physicalMachine.addPump(pump); }

bool Configuration::addCanister(Canister *canister, InputsOutputs::LogicalPumpId pumpId)
{
    return canister && m_physicalMachine.addCanister(canister, pumpId);
}

bool Configuration::savePump(Pump *pump) { return m_loader.savePump(pump, m_physicalMachine.dbId); }

bool Configuration::deletePump(Pump *pump) { return pump && m_loader.deletePump(pump->dbId()); }

bool Configuration::saveCanister(Canister *canister, int pumpId, int coldPumpId, int physicalMachineId)
{
    return m_loader.saveCanister(canister, pumpId, coldPumpId, physicalMachineId);
}

bool Configuration::saveCanisters()
{
    bool all = true;
    for (Canister *canister : byLogicalId(m_physicalMachine.canisters())) {
        if (!saveCanister(canister, pumpLogicalId(canister, Canister::MainPump),
                pumpLogicalId(canister, Canister::ColdPump), m_physicalMachine.dbId))
            all = false;
    }
    return all;
}

bool Configuration::savePhysicalMachine() { return m_loader.savePhysicalMachine(&m_physicalMachine); }

bool Configuration::discardCanisterCalibration(Canister *canister)
{
    if (!canister)
        return false;
    int pumpId = -1;
    int coldPumpId = -1;
    std::unique_ptr<Canister> const stored(m_loader.loadCanister(canister->dbId(), &pumpId, &coldPumpId));
    if (!stored)
        return false;
    canister->setCalibrationMax(stored->calibrationMax());
    canister->setCalibrationMin(stored->calibrationMin());
    canister->setCalibrationSpeedMin(stored->calibrationSpeedMin());
    canister->setCalibrationSpeedMax(stored->calibrationSpeedMax());
    return true;
}

bool Configuration::discardCanistersCalibration()
{
    bool anyRead = false;
    for (Canister *canister : byLogicalId(m_physicalMachine.canisters()))
        anyRead = discardCanisterCalibration(canister) || anyRead;
    // The grinder and brewer calibrations are part of the espresso settings.
    return m_loader.loadEspressoSettings(m_machineSettings.dbId(), espressoSettings()) || anyRead;
}

bool Configuration::discardPumpCalibration(Pump *pump)
{
    if (!pump)
        return false;
    std::unique_ptr<Pump> const stored(m_loader.loadPump(pump->dbId(), &m_physicalMachine));
    if (!stored)
        return false;
    pump->setCalibrationMax(stored->calibrationMax());
    pump->setCalibrationMin(stored->calibrationMin());
    return true;
}

QList<Token *> Configuration::loadTokens(Token::TokenType type) { return m_loader.loadTokens(m_id, type); }

bool Configuration::saveTokens() { return saveTokens(true); }

bool Configuration::saveTokens(bool apply)
{
    auto const failed = [](char const *message) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration) << "bool Configuration::saveTokens(bool)" << message;
        return false;
    };
    if (!m_loader.saveTokens(&m_paymentSettings, m_paymentSettings.coins()))
        return failed("Failed to save payment settings (coins)");
    if (!m_loader.saveTokens(&m_paymentSettings, m_paymentSettings.bills()))
        return failed("Failed to save payment settings (bills)");
    if (!m_loader.saveTokens(&m_paymentSettings, m_paymentSettings.parallelCoins()))
        return failed("Failed to save payment settings (parallel coins)");
    if (apply && !m_paymentSettings.applyPaymentSettings())
        return failed("Failed to apply payment settings");
    return true;
}
