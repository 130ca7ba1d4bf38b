/*
 * Holds the non-trivial parts of the hardware settings: the lookup and ownership of actuator
 * boards per model subtype, and the setters that announce changes. The stored subtype drives both
 * the board lookup and the full-instant answer, so changing it switches them together. The flag
 * setters share one pattern: an equal value returns early, otherwise the field is written before
 * the signal goes out, so a slot that reads back sees the new value.
 */
#include "HardwareSettings.h"

#include "HardwareSettingsKeys.h"
#include "ZtAssert.h"

#include <QSet>

HardwareSettings::HardwareSettings()
{
    // Queued connections find argument types by name at run time, so the second string must match
    // the type as spelled in modelSubtypeChanged().
    qRegisterMetaType<DisplaySettings>("DisplaySettings");
    qRegisterMetaType<MachineModelSubtype>("HardwareSettings::MachineModelSubtype");
    // Gives actuatorBoard() a board to return while no subtype has been set yet.
    m_actuatorBoardSettings.insert(SubtypeUndefined, new ActuatorBoardSettings());
}

HardwareSettings::~HardwareSettings()
{
    // One board may be registered for several subtypes: delete each once.
    QSet<ActuatorBoardSettings *> boards;
    // qAsConst keeps the range-for from detaching the map.
    for (ActuatorBoardSettings *board : qAsConst(m_actuatorBoardSettings))
        boards.insert(board);
    qDeleteAll(boards);
}

DisplaySettings HardwareSettings::displaySettings() const { return DisplaySettings { 1280, 800, true, false, 0 }; }

QList<HardwareSettings::SupplyVoltage> HardwareSettings::supportedVoltages() const
{
    return { Voltage230, Voltage120 };
}

bool HardwareSettings::hasVoltageSupport(SupplyVoltage voltage) const { return supportedVoltages().contains(voltage); }

QList<int> HardwareSettings::supportedDaddDeviceModels() const { return { 2 }; }

ActuatorBoardSettings *HardwareSettings::actuatorBoard() const
{
    // The iterator tells a missing entry from an entry that holds a null pointer; the latter is
    // returned without a message.
    auto const it = m_actuatorBoardSettings.constFind(m_modelSubtype);
    if (it == m_actuatorBoardSettings.cend()) {
        printAssertMsg("m_actuatorBoardSettings.contains(m_modelSubtype)",
            "Model subtype not set or supported in HardwareSettings", __FILE__, __LINE__);
        return nullptr;
    }
    return it.value();
}

void HardwareSettings::addActuatorBoardSettings(MachineModelSubtype subtype, ActuatorBoardSettings *board)
{
    auto const it = m_actuatorBoardSettings.find(subtype);
    if (it != m_actuatorBoardSettings.end()) {
        printAssertMsg(
            "!m_actuatorBoardSettings.contains(subtype)", "Duplicated model subtype for settings", __FILE__, __LINE__);
        ActuatorBoardSettings *old = it.value();
        // Overwriting first makes the values() search below see only the other subtypes. With one
        // board under 2 and 3, replacing it for 2 keeps it; replacing it for 3 as well then
        // deletes it.
        it.value() = board;
        // The replaced board goes unless another subtype still uses it.
        if (old != board && !m_actuatorBoardSettings.values().contains(old))
            delete old;
        return;
    }
    m_actuatorBoardSettings.insert(subtype, board);
}

void HardwareSettings::setModelSubtype(MachineModelSubtype subtype)
{
    if (m_modelSubtype == subtype)
        return;
    // Sampled before the write because isFullInstant() is computed from m_modelSubtype. Going from
    // 2 to 8 emits both signals, from 2 to 3 only the first.
    bool const wasFullInstant = isFullInstant();
    m_modelSubtype = subtype;
    emit modelSubtypeChanged(subtype);
    if (wasFullInstant != isFullInstant())
        emit isFullInstantChanged();
}

void HardwareSettings::setMaxParallelStepPerRecipe(int value)
{
    // With the defaults (4 stored, 7 allowed), 6 is taken and 8 is dropped silently, leaving 4.
    if (value == m_maxParallelStepPerRecipe || value > maxStepsPerRecipe)
        return;
    m_maxParallelStepPerRecipe = value;
}

bool HardwareSettings::isEthernetAvailable() const
{
    return boolOptionalSetting(QString::fromLatin1(HardwareSettingsKeys::IsEthernetAvailable), true);
}

void HardwareSettings::setIsHotWaterKitSupported(bool value)
{
    if (m_isHotWaterKitSupported == value)
        return;
    m_isHotWaterKitSupported = value;
    emit isHotWaterKitSupportedChanged();
}

void HardwareSettings::setIsSnackAndFoodMachineSupported(bool value)
{
    if (m_isSnackAndFoodMachineSupported == value)
        return;
    m_isSnackAndFoodMachineSupported = value;
    emit isSnackAndFoodMachineSupportedChanged();
}

void HardwareSettings::setIsCoffeeToGoMachineSupported(bool value)
{
    if (m_isCoffeeToGoMachineSupported == value)
        return;
    m_isCoffeeToGoMachineSupported = value;
    emit isCoffeeToGoMachineSupportedChanged();
}

void HardwareSettings::setHasSolidWaste(bool value)
{
    if (m_hasSolidWaste == value)
        return;
    m_hasSolidWaste = value;
    emit hasSolidWasteChanged();
}

void HardwareSettings::setHasCupCarrier(bool value)
{
    if (m_hasCupCarrier == value)
        return;
    m_hasCupCarrier = value;
    emit hasCupCarrierChanged();
}
