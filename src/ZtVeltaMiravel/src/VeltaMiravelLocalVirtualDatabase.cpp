/*
 * Turns parameter reports from the machine's boards into calls on the machine, its managers and
 * its multi-cup devices, or into signals. A report enters through storeLocalValue, which first
 * makes sure that there is a machine and then either acts directly, hands over to one of the
 * private store methods, or passes the parameter on to the base class. Managers that the machine
 * lacks are skipped, so their reports have no effect. The two syrup rinse timers are set up once
 * in the constructor and afterwards only lent out by pointer, through signals and getters.
 */
#include "VeltaMiravelLocalVirtualDatabase.h"

#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/VacuumManager.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "machine/multicup/MultiCupCupColumnDevice.h"
#include "machine/multicup/MultiCupDevice.h"
#include "machine/multicup/MulticupManager.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"

using V = VirtualDB;
using multicup::AbstractMultiCupDevice;

namespace {

// Flags within the cup presence value, which a multi-cup machine uses to report a cup blocked or
// released instead of plain presence.
constexpr int CupBlockedBit = 0x200;
constexpr int CupReleasedBit = 0x400;

// The output number is also used as the pump number for the rinse status, so the cast relies on
// both enumerations agreeing for the syrup outputs.
void prepareRinse(TimeCleaning &timer, InputsOutputs::InputsOutputsUUID output)
{
    timer.setModule(CleaningSettings::RinsingSyrup);
    // A new timer rinses every component: this one rinses its own syrup only.
    timer.setMixers(0);
    timer.setComponentRinseStatus(static_cast<InputsOutputs::LogicalPumpId>(output), true);
}

} // namespace

VeltaMiravelLocalVirtualDatabase::VeltaMiravelLocalVirtualDatabase()
{
    prepareRinse(m_syrup1RinseTimer, InputsOutputs::IOSyrup1Output);
    prepareRinse(m_syrup2RinseTimer, InputsOutputs::IOSyrup2Output);
}

VeltaMiravelLocalVirtualDatabase::~VeltaMiravelLocalVirtualDatabase() = default;

void VeltaMiravelLocalVirtualDatabase::storeLocalValue(VirtualDB::VDB_Parameter parameter, int value)
{
    // The private store methods use currentMachine() without a check of their own and rely on this
    // one, so they must be called only after it.
    Machine *machine = openReport(Q_FUNC_INFO, parameter, value).hub;
    if (!machine)
        return;
    switch (int(parameter)) {
    case V::VDB_ePbi:
        storeCupPresence(value);
        return;
    case V::VDB_e1Mac:
        if (AbstractFailureManagerAndConverter *failures = machine->failureManagerAndConverter())
            failures->setCupDispenserAnswer(value);
        return;
    case V::VDB_eAttivatoSchizzoSciroppi:
        storeSyrupSplash(value);
        return;
    case V::VDB_SetQ6100Phase:
        machine->setQ6100Phase(value);
        return;
    case V::VDB_eMCD_Sts_Gen_MCD:
    case V::VDB_eMCD_Sts_ColBicch:
    case V::VDB_eMCD_Sts_Pinza:
    case V::VDB_eMCD_Sts_SgBicch:
    case V::VDB_eMCD_Sts_BlkCol:
    case V::VDB_eMCD_Sts_VuotoColBicch:
        storeMulticupStatus(parameter, value);
        return;
    case V::VDB_eMCD_MCD_Sw_Version:
        if (multicup::MulticupManager *manager = machine->multicupManager())
            manager->setVersion(value);
        return;
    case V::VDB_VacuumVersion:
        if (VacuumManager *vacuum = machine->vacuumManager())
            vacuum->setFirmwareVersion(value);
        return;
    case V::VDB_VacuumStatusPressure:
        if (VacuumManager *vacuum = machine->vacuumManager())
            vacuum->setVacuumPressureStatus(value);
        return;
    default:
        // Anything not handled above must reach the base class, or its own parameters would be
        // lost.
        VeltaMiravelTamberLocalVirtualDatabase::storeLocalValue(parameter, value);
        return;
    }
}

void VeltaMiravelLocalVirtualDatabase::storeCupPresence(int value)
{
    multicup::MulticupManager *manager = currentMachine()->multicupManager();
    if (manager && loadedConfiguration()->physicalMachine()->hasMulticup()) {
        // The blocked flag is tested first, so 0x600, with both flags set, counts as blocked.
        // Either flag ends the method without the presence signal.
        if (value & CupBlockedBit) {
            manager->setCupBlockedInMulticup(true);
            return;
        }
        if (value & CupReleasedBit) {
            manager->setCupBlockedInMulticup(false);
            return;
        }
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation | Log::CanBus)
        << Q_FUNC_INFO << "VDB ePbi Recevied: " << (value != 0 ? "Cup Present" : "Cup Not Present");
    // Without a multi-cup the flags have no special meaning, and a value such as 0x200 arrives
    // here as a present cup. The cast keeps the lower 16 bits only.
    emit cupSensorValueChanged(static_cast<ushort>(value));
}

void VeltaMiravelLocalVirtualDatabase::storeSyrupSplash(int value)
{
    if (!gHardwareEnv)
        return;
    // The report names the output by its number on the actuator board, so the logical outputs are
    // translated before comparing. Other numbers are ignored. Receivers get a pointer to a member
    // and must not delete it.
    if (value == gHardwareEnv->actuatorBoardIO(InputsOutputs::IOSyrup1Output))
        emit timeToClean(&m_syrup1RinseTimer);
    else if (value == gHardwareEnv->actuatorBoardIO(InputsOutputs::IOSyrup2Output))
        emit timeToClean(&m_syrup2RinseTimer);
}

void VeltaMiravelLocalVirtualDatabase::storeMulticupStatus(VirtualDB::VDB_Parameter parameter, int value)
{
    multicup::MulticupManager *manager = currentMachine()->multicupManager();
    if (!manager)
        return;
    multicup::MultiCupDevice *device = manager->device();
    // The raw number is cast without a range check, so values outside the enumeration reach the
    // device as they are.
    auto const status = AbstractMultiCupDevice::AbstractMultiCupDeviceStatus(value);
    AbstractMultiCupDevice *target = nullptr;
    switch (int(parameter)) {
    case V::VDB_eMCD_Sts_Gen_MCD:
        device->setStatus(status);
        return;
    case V::VDB_eMCD_Sts_ColBicch:
        target = device->subDevice(AbstractMultiCupDevice::CupColumn);
        break;
    case V::VDB_eMCD_Sts_Pinza:
        target = device->subDevice(AbstractMultiCupDevice::CupClaw);
        break;
    case V::VDB_eMCD_Sts_SgBicch:
        target = device->subDevice(AbstractMultiCupDevice::CupDrop);
        break;
    case V::VDB_eMCD_Sts_BlkCol:
        target = device->subDevice(AbstractMultiCupDevice::BlockColumn);
        break;
    case V::VDB_eMCD_Sts_VuotoColBicch:
        // This report goes to the same cup column as the ColBicch one, but as a separate column
        // status with the raw value, which only the derived column class accepts.
        if (auto *column = device->subDevice<multicup::MultiCupCupColumnDevice>(AbstractMultiCupDevice::CupColumn))
            column->setColumnStatus(value);
        return;
    default:
        return;
    }
    // A device without the sub-device in question ignores the report.
    if (target)
        target->setStatus(status);
}

int VeltaMiravelLocalVirtualDatabase::readLocalValue(VirtualDB::VDB_Parameter parameter)
{
    if (!openRequest(Q_FUNC_INFO, parameter).configuration)
        return -1;
    // The phase can be stored but has no value to read back, so the request is answered here and
    // not sent to the base class.
    if (parameter == V::VDB_SetQ6100Phase)
        return supportedWithoutValue(parameter);
    return VeltaMiravelTamberLocalVirtualDatabase::readLocalValue(parameter);
}
