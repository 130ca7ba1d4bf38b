// The edited machine's pumps, the water steps they allow and the calibration bookkeeping.
#include "BeveragesEditor.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "Log.h"
#include "LogFormatter.h"

#include <algorithm>

// Holds the edited machine's pumps in two lists, derives from them which water steps can be
// offered, and tracks calibration per pump and speed. loadPumps refills both lists from the
// physical machine and works the water flags out again. Calibration state has two parts: a record
// of finished speeds keyed by logical pump id, and a to-do list of pump pointers. A pump joins the
// to-do list with its record wiped and drops off it once both the low and the high speed are
// recorded.
bool physicalOutputFromRightToLeft(Pump const *first, Pump const *second) { return first->output() > second->output(); }

bool sortByName(Pump const *first, Pump const *second) { return first->name() < second->name(); }

namespace {

bool hotWaterWithAnyStep()
{
    // Without hardware settings the answer is false, so hot water then depends on the dedicated
    // pumps.
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->allowHotWaterWithAnyStep();
}

} // namespace

bool BeveragesEditor::loadPumps()
{
    QList<Pump *> const stored = physicalMachine()->pumpsByLogicalId();
    if (stored != m_pumps)
        m_pumps = stored;
    if (stored != m_pumpsSortedByMixer)
        m_pumpsSortedByMixer = stored;
    // Drops the pending calibrations before the flags are rebuilt; this reads the listed pumps, so
    // they must still be alive here.
    resetCalibrationToDo();
    m_hasHotWaterRightOutlet = false;
    m_hasHotWaterLeftOutlet = false;
    m_hasColdStillWater = false;
    m_hasColdSparklingWater = false;
    std::sort(m_pumps.begin(), m_pumps.end(), physicalOutputFromRightToLeft);
    std::sort(m_pumps.begin(), m_pumps.end(), sortByName);
    if (m_physicalLayoutHelper->cupOutletPump())
        m_hasColdStillWater = true;
    bool const anyStep = hotWaterWithAnyStep();
    for (Pump const *pump : qAsConst(m_pumps)) {
        switch (pump->logicalId()) {
        case InputsOutputs::SecondHotWater:
            // The output tells the outlets apart: a second hot water pump on this valve serves the
            // left one, on another output it counts for the right one if any step may give hot
            // water.
            if (pump->output() == InputsOutputs::IOValveSecondHotWater) {
                m_hasHotWaterLeftOutlet = true;
                break;
            }
            if (anyStep)
                m_hasHotWaterRightOutlet = true;
            break;
        case InputsOutputs::ColdWaterCO2:
            m_hasColdSparklingWater = true;
            break;
        case InputsOutputs::HotWaterPump:
            m_hasHotWaterRightOutlet = true;
            break;
        // Pumps without a water role of their own still open the right outlet when the setting
        // lets any step deliver hot water.
        default:
            if (anyStep)
                m_hasHotWaterRightOutlet = true;
            break;
        }
    }
    if (!m_loading)
        emit pumpsChanged();
    return true;
}

bool BeveragesEditor::savePumps()
{
    bool result = true;
    // A failed pump doesn't stop the loop: the rest are still saved, and the result is false if
    // one or more failed.
    for (Pump *pump : qAsConst(m_pumps)) {
        if (!m_loader.savePump(pump, physicalMachine()->dbId))
            result = false;
    }
    return result;
}

void BeveragesEditor::clearPumps()
{
    m_pumps.clear();
    m_pumpsSortedByMixer.clear();
    emit pumpsChanged();
}

Pump *BeveragesEditor::pump(int logicalId) const
{
    for (Pump *candidate : m_pumps) {
        if (candidate->logicalId() == logicalId)
            return candidate;
    }
    // With no dedicated hot water pump, the first instant pump in list order stands in for it,
    // provided the setting allows hot water with any step.
    if (logicalId == InputsOutputs::HotWaterPump && hotWaterWithAnyStep()) {
        for (Pump *candidate : m_pumps) {
            if (candidate->logicalId() >= InputsOutputs::Instant1Pump
                && candidate->logicalId() <= InputsOutputs::Instant6Pump)
                return candidate;
        }
    }
    return nullptr;
}

InputsOutputs::LogicalPumpId BeveragesEditor::coldWaterStillPump() const
{
    Pump const *outlet = m_physicalLayoutHelper->cupOutletPump();
    return outlet ? outlet->logicalId() : InputsOutputs::NoPump;
}

bool BeveragesEditor::pumpCalibratedAtSpeed(Pump *pump, Pump::SpeedPumpCalibration speed) const
{
    if (!pump || speed < Pump::LowCalibrationSpeed || speed > Pump::HighCalibrationSpeed)
        return false;
    // value() gives a null record for an unknown pump and inserts nothing, so asking leaves the
    // map unchanged.
    auto const record = m_calibratedPumps.value(pump->logicalId());
    return record && record->speeds.test(std::size_t(speed));
}

bool BeveragesEditor::pumpCalibratedAtLeastOneSpeed(Pump *pump) const
{
    return pumpCalibratedAtSpeed(pump, Pump::LowCalibrationSpeed)
        || pumpCalibratedAtSpeed(pump, Pump::HighCalibrationSpeed);
}

bool BeveragesEditor::pumpCalibrated(Pump *pump) const
{
    return pumpCalibratedAtSpeed(pump, Pump::LowCalibrationSpeed)
        && pumpCalibratedAtSpeed(pump, Pump::HighCalibrationSpeed);
}

void BeveragesEditor::addPumpCalibratedAtSpeed(Pump *pump, Pump::SpeedPumpCalibration speed)
{
    // The speed becomes a bit index below, so values outside low to high must be turned away
    // first.
    if (!pump || speed < Pump::LowCalibrationSpeed || speed > Pump::HighCalibrationSpeed)
        return;
    auto &record = m_calibratedPumps[pump->logicalId()];
    if (!record)
        record = QSharedPointer<PumpCalibrationRecord>::create();
    record->speeds.set(std::size_t(speed));
    // The second of the two speeds completes the pump; after the first one it stays on the to-do
    // list.
    if (pumpCalibrated(pump))
        m_calibrationsToDo.removeOne(pump);
}

bool BeveragesEditor::removeCalibratingPumpAtSpeed(Pump *pump, Pump::SpeedPumpCalibration speed)
{
    if (!pump || speed < Pump::LowCalibrationSpeed || speed > Pump::HighCalibrationSpeed)
        return false;
    // Copies the shared pointer, not the record, so the reset below reaches the one in the map.
    auto const record = m_calibratedPumps.value(pump->logicalId());
    if (!record)
        return false;
    record->speeds.reset(std::size_t(speed));
    return true;
}

void BeveragesEditor::clearCalibratedPump(Pump *pump)
{
    if (!pump)
        return;
    if (auto const record = m_calibratedPumps.value(pump->logicalId()))
        record->speeds.reset();
}

void BeveragesEditor::addPumpCalibrationToDo(Pump *pump)
{
    // A pump already listed is left alone, so asking twice doesn't wipe a speed calibrated in
    // between.
    if (!pump || m_calibrationsToDo.contains(pump))
        return;
    m_calibrationsToDo.append(pump);
    clearCalibratedPump(pump);
}

void BeveragesEditor::removePumpCalibrationToDo(Pump *pump) { m_calibrationsToDo.removeOne(pump); }

void BeveragesEditor::resetCalibrationToDo()
{
    for (Pump *pump : qAsConst(m_calibrationsToDo)) {
        // A half-finished calibration is thrown away; a pump with both speeds done keeps its
        // record.
        if (!pumpCalibrated(pump))
            clearCalibratedPump(pump);
    }
    m_calibrationsToDo.clear();
}

QString BeveragesEditor::calibrationToDoInString() const
{
    QString text;
    for (Pump *pump : m_pumpsSortedByMixer) {
        if (!m_calibrationsToDo.contains(pump))
            continue;
        if (!text.isEmpty())
            text += QLatin1String(", ");
        text += pump->name();
        // With nothing calibrated the name alone is listed. With low done and high missing, the
        // name is followed by the high speed in brackets.
        if (!pumpCalibratedAtLeastOneSpeed(pump))
            continue;
        for (Pump::SpeedPumpCalibration speed : { Pump::LowCalibrationSpeed, Pump::HighCalibrationSpeed }) {
            if (!pumpCalibratedAtSpeed(pump, speed))
                text += QStringLiteral(" (") + Pump::speedCalibrationTosTring(speed) + QLatin1Char(')');
        }
    }
    return text;
}

void BeveragesEditor::resetPumpsCalibration()
{
    m_calibrationsToDo.clear();
    m_calibratedPumps.clear();
}
