#include "machine/Machine.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

namespace {

Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

} // namespace

Machine::Machine(QObject *parent)
    : QObject(parent)
    , m_database(this)
{
}

Machine::~Machine() = default;

Failure *Machine::failure(FailureCommonList::FailureID id) const
{
    auto const found = m_failures.find(id);
    return found == m_failures.end() ? nullptr : found->second.get();
}

Failure *Machine::addFailure(FailureCommonList::FailureID id, QString const &name)
{
    auto &slot = m_failures[id];
    if (!slot)
        slot = std::make_unique<Failure>(id, name);
    return slot.get();
}

QList<Failure *> Machine::failures() const
{
    QList<Failure *> result;
    for (auto const &entry : m_failures)
        result.append(entry.second.get());
    return result;
}

void Machine::setTabletCleaningNumberOfCycle(int value, bool save)
{
    if (m_tabletCleaningCycles == value)
        return;
    m_tabletCleaningCycles = value;
    if (save)
        m_database.saveCleaningStatistics(this);
}

void Machine::setMachineSerialNumber(QString const &value)
{
    if (m_serialNumber == value)
        return;
    m_serialNumber = value;
    emit machineSerialNumberChanged();
}

// The dispensing manager takes beverages once it talks to the board; until then a product is accepted as
// started and the start is announced.
bool Machine::erogate(Product *product, Recipe const *)
{
    if (!product)
        return false;
    emit erogationStarted();
    return true;
}

void Machine::setDoorOpened(bool opened)
{
    if (m_doorOpened == opened)
        return;
    m_doorOpened = opened;
    emit doorOpenedChanged();
}

void Machine::setState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

// The machine's reactions come with the machine hub's managers.
void Machine::onConfigurationChanged() { }

// The solid-waste percentage is announced by the waste-bin work of the machine hub.
void Machine::onWasteBacketFullChanged()
{
    Configuration *configuration = currentConfiguration();
    if (configuration && configuration->machineSettings()->wasteBucketFull() == 0)
        m_solidWasteCount = 0;
}

// The fan itself follows the CPU-temperature input of the machine hub.
void Machine::cpuTempNearTripPointOnChanged()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration || !configuration->machineSettings()->isCPUFanManagementOn())
        return;
    LogFormatter(LogLevel::Info).log(Log::Machine) << Q_FUNC_INFO << ": CPU fan management on";
}

void Machine::onConfigurationReloadedPostEditor() { }

void Machine::onSelectedBeverageChanged(Product *) { }

void Machine::onSelectedSpecialProductChanged(Product *) { }

void Machine::onSelectedPromotionChanged(Product *) { }

void Machine::onMachineButtonPressed() { }

void Machine::onMachineButtonLongPressed() { }

void Machine::onGpioRising(int) { }

void Machine::onGpioFalling(int) { }

void Machine::onPaymentInitializationDone(bool) { }
