// Physical machine of ConfigurationLoader: the machine row, its pumps and canisters, the canisters' product
// texts and factory calibration.
#include "database/ConfigurationLoader.h"

#include "DatabaseImageProviderModel.h"
#include "StoredImageManager.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/CoreSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoaderRows.h"
#include "database/Db.h"
#include "database/ImageFileSource.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"
#include "recipes/Pump.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QMetaEnum>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlRecord>

namespace db = configdb;
using loaderrows::deleteWhere;
using loaderrows::idRestorer;
using loaderrows::insertedId;
using loaderrows::selectWhere;

namespace {

// Turns the character constants of the database names into the QString that queries and value maps
// take.
QString name(char const *text) { return QLatin1String(text); }

using BoolSetter = void (PhysicalMachine::*)(bool);
using IntSetter = void (PhysicalMachine::*)(int);

// The machine columns that a setter and a getter carry, in the order in which they are read.
struct FlagColumn
{
    // Has to be a column of the machine row. readMachine and machineValues walk the same tables,
    // so one line in a table covers both loading and saving.
    char const *column;
    // These values go through the setter, so whatever PhysicalMachine does on a change also
    // happens while loading.
    BoolSetter setter;
    bool (PhysicalMachine::*getter)() const;
};

struct NumberColumn
{
    char const *column;
    // The counterpart of the boolean setter for whole numbers. The types differ, which is why
    // numbers have a table of their own.
    IntSetter setter;
    int (PhysicalMachine::*getter)() const;
};

// The boolean members without property.
struct MemberFlag
{
    char const *column;
    // A pointer to a data member, applied as machine->*member. Reading a row assigns it directly,
    // without a setter call.
    bool PhysicalMachine::*member;
};

struct MemberNumber
{
    char const *column;
    // Works like the boolean member pointer, for columns read with toInt().
    int PhysicalMachine::*member;
};

// Column and member names need not agree, as with cup_catcher and hasCupCatcher, so the pairing
// here is what links them. Pairing a column with the wrong boolean member would still compile.
MemberFlag const MemberFlags[] = { { db::cup_catcher, &PhysicalMachine::hasCupCatcher },
    { db::has_moving_cup_holder_arm, &PhysicalMachine::hasMovingCupHolderArm },
    { db::has_cup_12oz, &PhysicalMachine::hasCup12Oz }, { db::has_brewer2, &PhysicalMachine::hasBrewer2 },
    { db::has_roast_and_ground_doser1, &PhysicalMachine::hasRoastAndGroundDoser1 },
    { db::has_roast_and_ground_doser2, &PhysicalMachine::hasRoastAndGroundDoser2 },
    { db::has_jug, &PhysicalMachine::hasJug } };

MemberNumber const MemberNumbers[] = { { db::calibration_flow_meter_k_input, &PhysicalMachine::flowMeterCalibration },
    { db::instant_low_medium_pwm, &PhysicalMachine::instantLowMediumPwm },
    { db::instant_high_medium_pwm, &PhysicalMachine::instantHighMediumPwm },
    { db::milk_low_medium_pwm, &PhysicalMachine::milkLowMediumPwm },
    { db::milk_high_medium_pwm, &PhysicalMachine::milkHighMediumPwm } };

// Setter and getter of a line must belong to the same property. The types alone do not ensure it:
// a mixed pair would compile, load one property and save another.
FlagColumn const FlagColumns[] = { { db::has_cup_7oz, &PhysicalMachine::setHasCup7Oz, &PhysicalMachine::hasCup7Oz },
    { db::has_brewer1, &PhysicalMachine::setHasBrewer1, &PhysicalMachine::hasBrewer1 },
    { db::has_tea_brewer, &PhysicalMachine::setHasTeaBrewer, &PhysicalMachine::hasTeaBrewer },
    { db::has_fresh_milk, &PhysicalMachine::setHasfreshMilkUnit, &PhysicalMachine::hasfreshMilkUnit },
    { db::has_cold_unit, &PhysicalMachine::setHasColdWaterUnit, &PhysicalMachine::hasColdWaterUnit },
    { db::has_volumetric_counter, &PhysicalMachine::setHasVolumetricDoser, &PhysicalMachine::hasVolumetricDoser },
    { db::has_espresso_boiler, &PhysicalMachine::setHasEspressoBoiler, &PhysicalMachine::hasEspressoBoiler },
    { db::has_instant_boiler, &PhysicalMachine::setHasInstantBoiler, &PhysicalMachine::hasInstantBoiler },
    { db::has_stream_boiler, &PhysicalMachine::setHasSteamBoiler, &PhysicalMachine::hasSteamBoiler },
    { db::has_coin, &PhysicalMachine::setHasCoin, &PhysicalMachine::hasCoin },
    { db::has_q6100horeca, &PhysicalMachine::setHasQ6100Horeca, &PhysicalMachine::hasQ6100Horeca },
    { db::has_2nd_hotwater, &PhysicalMachine::setHasHotWater2Pump, &PhysicalMachine::hasHotWater2Pump },
    { db::has_cold_water_co2, &PhysicalMachine::setHasColdWaterCo2, &PhysicalMachine::hasColdWaterCo2 },
    { db::has_cold_water_still, &PhysicalMachine::setHasColdWaterStill, &PhysicalMachine::hasColdWaterStill },
    { db::has_decaf_switch, &PhysicalMachine::setHasDecafSwitch, &PhysicalMachine::hasDecafSwitch },
    { db::has_milk_level, &PhysicalMachine::setHasMilkLevel, &PhysicalMachine::hasMilkLevel },
    { db::has_espresso_for_instant_boiler, &PhysicalMachine::setHasEspressoBoilerForInstant,
        &PhysicalMachine::hasEspressoBoilerForInstant },
    { db::has_air_break, &PhysicalMachine::setHasAirBreak, &PhysicalMachine::hasAirBreak },
    { db::has_dual_cup, &PhysicalMachine::setHasDualCup, &PhysicalMachine::hasDualCup },
    { db::has_dual_stirrer, &PhysicalMachine::setHasDualStirrer, &PhysicalMachine::hasDualStirrer },
    { db::has_tossani_brewer, &PhysicalMachine::setHasTossaniBrewer, &PhysicalMachine::hasTossaniBrewer },
    { db::has_multicup, &PhysicalMachine::setHasMulticup, &PhysicalMachine::hasMulticup },
    { db::has_newfenzo_stirrer, &PhysicalMachine::setHasNewFenzoStirrer, &PhysicalMachine::hasNewFenzoStirrer },
    { db::is_semiautomatic, &PhysicalMachine::setIsSemiautomatic, &PhysicalMachine::isSemiautomatic },
    { db::has_vacuum, &PhysicalMachine::setHasVacuum, &PhysicalMachine::hasVacuum } };

// The dose calibrations are carried by setters, while the PWM values of the same instant and milk
// parts are plain members in MemberNumbers.
NumberColumn const NumberColumns[] = { { db::instant_low_speed_dose_calibration,
                                           &PhysicalMachine::setCalibrationInstantLowDoseValue,
                                           &PhysicalMachine::calibrationInstantLowDoseValue },
    { db::instant_high_speed_dose_calibration, &PhysicalMachine::setCalibrationInstantHighDoseValue,
        &PhysicalMachine::calibrationInstantHighDoseValue },
    { db::milk_low_speed_dose_calibration, &PhysicalMachine::setCalibrationMilkLowDoseValue,
        &PhysicalMachine::calibrationMilkLowDoseValue },
    { db::milk_high_speed_dose_calibration, &PhysicalMachine::setCalibrationMilkHighDoseValue,
        &PhysicalMachine::calibrationMilkHighDoseValue },
    { db::k_espresso_cal_factor, &PhysicalMachine::setKEspressoCalibration, &PhysicalMachine::kEspressoCalibration },
    { db::cold_unit_can_id, &PhysicalMachine::setColdUnitCanID, &PhysicalMachine::coldUnitCanID } };

// Fills the machine from its row; the query must already stand on it. Pumps and canisters are not
// part of this row and are loaded by their own methods.
void readMachine(QSqlQuery const &row, PhysicalMachine *machine)
{
    machine->dbId = row.value(name(db::id_physical_machine)).toInt();
    // The plain members come first, so a setter called afterwards finds them already holding this
    // row's values and not those of an earlier load.
    for (MemberFlag const &flag : MemberFlags)
        machine->*flag.member = row.value(name(flag.column)).toBool();
    for (MemberNumber const &number : MemberNumbers)
        machine->*number.member = row.value(name(number.column)).toInt();
    for (FlagColumn const &flag : FlagColumns)
        (machine->*flag.setter)(row.value(name(flag.column)).toBool());
    for (NumberColumn const &number : NumberColumns)
        (machine->*number.setter)(row.value(name(number.column)).toInt());
    // The three enumeration columns have types of their own and so fit none of the tables.
    // storedEnum gets the column name beside the number. A further enumeration has to be added
    // here and in machineValues.
    machine->setCupSensorMode(loaderrows::storedEnum<PhysicalMachine::CupSensorMode>(
        row.value(name(db::cup_sensor)).toInt(), db::cup_sensor));
    machine->setHasNozzle(loaderrows::storedEnum<PhysicalMachine::NozzleTypeMode>(
        row.value(name(db::has_nozzle)).toInt(), db::has_nozzle));
    machine->setHasSyrupMode(
        loaderrows::storedEnum<PhysicalMachine::SyrupMode>(row.value(name(db::has_syrup)).toInt(), db::has_syrup));
}

// The reverse of readMachine. The machine's own id and its configuration are absent, because
// savePhysicalMachine uses the first as the key and adds the second only when it creates a row.
AbstractDatabase::Values machineValues(PhysicalMachine const &machine)
{
    AbstractDatabase::Values values;
    for (MemberFlag const &flag : MemberFlags)
        values.insert(name(flag.column), machine.*flag.member);
    for (MemberNumber const &number : MemberNumbers)
        values.insert(name(number.column), machine.*number.member);
    for (FlagColumn const &flag : FlagColumns)
        values.insert(name(flag.column), (machine.*flag.getter)());
    for (NumberColumn const &number : NumberColumns)
        values.insert(name(number.column), (machine.*number.getter)());
    values.insert(name(db::cup_sensor), int(machine.cupSensorMode()));
    values.insert(name(db::has_nozzle), int(machine.hasNozzleType()));
    values.insert(name(db::has_syrup), int(machine.hasSyrupMode()));
    return values;
}

// The boiler a pump row keeps on this machine; false when the pump cannot work on it.
bool decideBoiler(int logicalId, int boiler, PhysicalMachine const *machine, int *decided)
{
    // Pumps in this range of logical ids ignore the stored boiler and get a fixed one. The check
    // relies on the order of the enumeration: an id declared between these two falls under the
    // rule as well.
    if (logicalId >= InputsOutputs::ColdWaterStill1 && logicalId <= InputsOutputs::MilkSteamPump) {
        *decided = InputsOutputs::SteamWandUUID;
        return true;
    }
    // A null machine counts as one without any boiler, so espresso and steam pumps are refused for
    // it.
    bool const espresso = machine && machine->hasEspressoBoiler();
    switch (boiler) {
    case InputsOutputs::EspressoBoiler:
        *decided = boiler;
        // The boiler has been written even if the answer is false, so a caller may use it only
        // after true.
        return espresso;
    case InputsOutputs::InstantBoiler:
        // An instant pump is never refused. It keeps the instant boiler if the machine has one, or
        // if the espresso boiler is flagged as serving instant; otherwise it is moved to the
        // espresso boiler. A machine with neither the instant boiler nor that flag therefore gives
        // EspressoBoiler.
        if (machine && machine->hasInstantBoiler())
            *decided = boiler;
        else
            *decided = machine && machine->hasEspressoBoilerForInstant() ? int(InputsOutputs::InstantBoiler)
                                                                         : int(InputsOutputs::EspressoBoiler);
        return true;
    case InputsOutputs::SteamBoiler:
        *decided = boiler;
        return machine && machine->hasSteamBoiler();
    case InputsOutputs::BoilerCount:
        // Refused on any machine, and the output is left as the caller set it.
        return false;
    default:
        *decided = boiler;
        // Any other stored number is passed through unchanged and the pump is accepted.
        return true;
    }
}

// Columns of a pump row. The machine id comes as a parameter because savePhysicalMachine may have
// received it from an insert only a moment before. The boiler written is the pump's current one,
// which for a loaded pump can differ from the row if decideBoiler replaced it.
AbstractDatabase::Values pumpValues(Pump const &pump, int machineId)
{
    return { { name(db::logical_id), int(pump.logicalId()) }, { name(db::name), pump.name() },
        { name(db::pump_output), int(pump.output()) },
        { name(db::mixer_physical_output), int(pump.mixerPhysicalOutput()) },
        { name(db::calibration_min), pump.calibrationMin() }, { name(db::calibration_max), pump.calibrationMax() },
        { name(db::boiler), pump.boiler() }, { name(db::nozzle), int(pump.nozzle()) },
        { name(db::cycle), int(pump.cycle()) }, { name(db::id_physical_machine), machineId } };
}

// Columns of a canister row without the images. saveCanister adds an image column only when that
// image changes, and a column absent from the values keeps its stored content in an update.
AbstractDatabase::Values canisterValues(Canister const &canister, int pumpId, int coldPumpId, int machineId)
{
    AbstractDatabase::Values values { { name(db::id_physical_machine), machineId },
        { name(db::logical_id), int(canister.logicalId()) }, { name(db::name), canister.name() },
        { name(db::output), int(canister.physicalOutput()) }, { name(db::calibration_min), canister.calibrationMin() },
        { name(db::calibration_max), canister.calibrationMax() }, { name(db::logical_pump_id), pumpId },
        { name(db::logical_cold_pump_id), coldPumpId }, { name(db::color), canister.color() },
        { name(db::id_canister_product), canister.productId() },
        { name(db::canister_group), int(canister.canisterGroup()) },
        { name(db::calibration_speed_min), canister.calibrationSpeedMin() },
        { name(db::calibration_speed_max), canister.calibrationSpeedMax() },
        { name(db::motor_type), int(canister.motorType()) } };
    // A canister without level data leaves these five columns out instead of writing zeros, so an
    // update does not touch what the row holds in them.
    if (PowderLevel const *level = canister.threshold()) {
        values.insert(name(db::pl_level_sensor_enabled), level->levelSensorEnabled());
        values.insert(name(db::pl_empty_check_enabled), level->emptyCheckEnabled());
        values.insert(name(db::pl_weight_when_full), level->weightWhenFull());
        values.insert(name(db::pl_empty_threshold), level->gramsEmptyTreshold());
        values.insert(name(db::pl_erogations_allowed_after_threshold), level->erogationsAllowedInThreshold());
    }
    return values;
}

// NULL, the text NULL and the empty text hold no image.
bool holdsImage(QVariant const &column)
{
    if (column.isNull())
        return false;
    QByteArray const bytes = column.toByteArray();
    return !bytes.isEmpty() && bytes != "NULL";
}

// An image is given up in two ways: with an empty URL or with the special URL that stands for no
// image. Testing only one of them would send the other on to be read as a file.
bool removesImage(QUrl const &url) { return url.isEmpty() || url == DatabaseImage::emptyUrl; }

int pumpIdOf(Canister const &canister, Canister::PumpType type)
{
    // The result is the pump's logical id, not its row id, and 0 if the canister has no pump of
    // this type. Because logical ids are fixed, a canister can be saved without knowing which row
    // its pump got.
    Pump const *pump = canister.pumpOfType(type);
    return pump ? int(pump->logicalId()) : 0;
}

} // namespace

// Reads the machine of a configuration. False covers a failed select as well as a configuration
// without a machine row, and in both cases the object is not changed. Load it before its pumps,
// since loadPump asks it which boilers it has.
bool ConfigurationLoader::loadPhysicalMachine(int configurationId, PhysicalMachine *machine)
{
    if (!checkReady(Q_FUNC_INFO, machine, "machine"))
        return false;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!selectWhere(selection, Q_FUNC_INFO, name(db::Physical_Machine), name(db::id_configuration), configurationId)
        || !selection.next())
        return false;
    readMachine(selection, machine);
    // Comes after readMachine so that it works with the flags just loaded.
    machine->setListAvailableFailure();
    return true;
}

// Returns row ids to be passed to loadPump one at a time. An empty list can mean a machine without
// pumps or a failed select; only the failed select is logged here.
QList<int> ConfigurationLoader::getPumpsIds(int machineId)
{
    QList<int> ids;
    if (!checkReady(Q_FUNC_INFO))
        return ids;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!selectWhere(selection, Q_FUNC_INFO, name(db::Pump), name(db::id_physical_machine), machineId)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << "Failed to get pumps ids for machine id" << machineId << "!";
        return ids;
    }
    while (selection.next())
        ids.append(selection.value(name(db::id_pump)).toInt());
    return ids;
}

// Creates a pump from its row and leaves it to the caller, without adding it to the machine. A
// null result means that there is no such row, that its logical id is unknown, or that the machine
// lacks the boiler the pump needs, so callers have to check it.
Pump *ConfigurationLoader::loadPump(int pumpId, PhysicalMachine *machine)
{
    if (!checkReady(Q_FUNC_INFO))
        return nullptr;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!selectWhere(selection, Q_FUNC_INFO, name(db::Pump), name(db::id_pump), pumpId) || !selection.next())
        return nullptr;
    // Checked as a plain number before anything is created, because the cast to the enumeration
    // below would accept any value.
    int const logicalId = selection.value(name(db::logical_id)).toInt();
    // A damaged row: no pump can be made of a logical id the enumeration does not declare.
    if (!QMetaEnum::fromType<InputsOutputs::LogicalPumpId>().valueToKey(logicalId)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Pump row" << pumpId << "holds the unknown logical id" << logicalId << ", not loaded";
        return nullptr;
    }
    int boiler = 0;
    // On true the boiler has been written, so the 0 set above does not reach the pump. A refusal
    // is not logged: the row may be in order and simply not apply to this machine.
    if (!decideBoiler(logicalId, selection.value(name(db::boiler)).toInt(), machine, &boiler))
        return nullptr;
    auto *pump = new Pump(InputsOutputs::LogicalPumpId(logicalId), selection.value(name(db::name)).toString(),
        loaderrows::storedEnum<InputsOutputs::InputsOutputsUUID>(
            selection.value(name(db::pump_output)).toInt(), db::pump_output),
        loaderrows::storedEnum<Pump::WaterCycle>(selection.value(name(db::cycle)).toInt(), db::cycle),
        loaderrows::storedEnum<InputsOutputs::InputsOutputsUUID>(
            selection.value(name(db::mixer_physical_output)).toInt(), db::mixer_physical_output),
        selection.value(name(db::calibration_min)).toInt(), selection.value(name(db::calibration_max)).toInt(), boiler,
        loaderrows::storedEnum<Pump::Nozzle>(selection.value(name(db::nozzle)).toInt(), db::nozzle));
    // The id is not among the constructor's arguments. Without it the pump would look new and
    // savePump would insert a second row.
    pump->setDbId(selection.value(name(db::id_pump)).toInt());
    return pump;
}

// Works like getPumpsIds, for canisters: row ids for loadCanister, and an empty list if the select
// fails.
QList<int> ConfigurationLoader::getCanistersIds(int machineId)
{
    QList<int> ids;
    if (!checkReady(Q_FUNC_INFO))
        return ids;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!selectWhere(selection, Q_FUNC_INFO, name(db::Canister), name(db::id_physical_machine), machineId))
        return ids;
    while (selection.next())
        ids.append(selection.value(name(db::id_canister)).toInt());
    return ids;
}

// Creates a canister from its row and leaves it to the caller. Its pumps are not attached: their
// logical ids are handed out through the two pointers, either of which may be null, and the caller
// makes the link. On a null result the two outputs are not written.
Canister *ConfigurationLoader::loadCanister(int canisterId, int *pumpId, int *coldPumpId)
{
    if (!checkReady(Q_FUNC_INFO))
        return nullptr;
    ZtSqlQuery row = query(Q_FUNC_INFO);
    if (!selectWhere(row, Q_FUNC_INFO, name(db::Canister), name(db::id_canister), canisterId) || !row.next())
        return nullptr;
    auto *canister = new Canister(
        loaderrows::storedEnum<Canister::LogicalCanisterId>(row.value(name(db::logical_id)).toInt(), db::logical_id),
        row.value(name(db::name)).toString(), row.value(name(db::calibration_min)).toInt(),
        row.value(name(db::calibration_max)).toInt(),
        loaderrows::storedEnum<InputsOutputs::InputsOutputsUUID>(row.value(name(db::output)).toInt(), db::output),
        loaderrows::storedEnum<Canister::CanisterGroupId>(
            row.value(name(db::canister_group)).toInt(), db::canister_group),
        row.value(name(db::calibration_speed_min)).toInt(), row.value(name(db::calibration_speed_max)).toInt(),
        loaderrows::storedEnum<Canister::CanisterMotorType>(row.value(name(db::motor_type)).toInt(), db::motor_type));
    canister->setProductId(row.value(name(db::id_canister_product)).toInt());
    QString const id = QString::number(canisterId);
    // The image itself is not kept in the object, only a URL made of the provider's prefix and the
    // canister's row id. For canister 12 it ends in 12, and saveCanister recognises an unchanged
    // brand image by exactly this form.
    canister->setSourceBrand(holdsImage(row.value(name(db::brand_source)))
            ? QUrl(DatabaseImageProviderModel::canisterImageProviderModel().prefix + id)
            : QUrl());
    // Uses the same canister id under the prefix of the second image's provider, so the prefix is
    // what tells the two images apart.
    canister->setSourceImage(holdsImage(row.value(name(db::second_image_source)))
            ? QUrl(DatabaseImageProviderModel::canisterSecondImageProviderModel().prefix + id)
            : QUrl());
    // The level data exists only for some canisters, so it is filled in only if the object has it;
    // canisterValues makes the same distinction when saving.
    if (PowderLevel *level = canister->threshold()) {
        level->loadFromDB(row.value(name(db::pl_level_sensor_enabled)).toBool(),
            row.value(name(db::pl_empty_check_enabled)).toBool(), row.value(name(db::pl_weight_when_full)).toInt(),
            row.value(name(db::pl_empty_threshold)).toInt(),
            row.value(name(db::pl_erogations_allowed_after_threshold)).toInt());
    }
    canister->setColor(row.value(name(db::color)).toString());
    canister->setDbId(row.value(name(db::id_canister)).toInt());
    // These are logical pump ids, as pumpIdOf supplies them on saving, and not row ids that
    // loadPump could take.
    if (pumpId)
        *pumpId = row.value(name(db::logical_pump_id)).toInt();
    if (coldPumpId)
        *coldPumpId = row.value(name(db::logical_cold_pump_id)).toInt();
    return canister;
}

bool ConfigurationLoader::loadIngredientsAndAllergenic(Canister *canister)
{
    if (!checkReady(Q_FUNC_INFO, canister, "canister"))
        return false;
    // A negative product id means that the canister has no product. There is nothing to load then,
    // which counts as success, and the texts stay as they are.
    if (canister->productId() < 0)
        return true;
    ZtSqlQuery row = query(Q_FUNC_INFO);
    if (!selectWhere(
            row, Q_FUNC_INFO, name(db::Canister_Product), name(db::id_canister_product), canister->productId()))
        return false;
    // Here a product id was given but has no row, so it is a failure and not the harmless case
    // above.
    if (!row.next()) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << " No product found with id #" << canister->productId();
        return false;
    }
    canister->setIngredient(row.value(name(db::ingredients)).toString());
    canister->setAllergenic(row.value(name(db::allergenics)).toString());
    return true;
}

// Resets the canister to the calibration stored for its product and also saves it. Although it is
// named a load, it writes to the database through saveCanister, including images, texts and
// nutritional values.
bool ConfigurationLoader::loadDefaultCalibration(Canister *canister, int machineId)
{
    if (!checkReady(Q_FUNC_INFO, canister, "canister"))
        return false;
    ZtSqlQuery row = query(Q_FUNC_INFO);
    if (!selectWhere(row, Q_FUNC_INFO, name(db::Canister_Product_Calibration), name(db::id_canister_product),
            canister->productId()))
        return false;
    if (!row.next()) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << " NOT default product calibration found" << canister->productId();
        return false;
    }
    // Both limits must be set before saveCanister, which takes them from the object.
    canister->setCalibrationMin(row.value(name(db::calibration_min)).toInt());
    canister->setCalibrationMax(row.value(name(db::calibration_max)).toInt());
    // The pump ids are taken from the pumps attached to the canister, so these must be attached
    // before the call; a missing pump is stored as 0.
    return saveCanister(
        canister, pumpIdOf(*canister, Canister::MainPump), pumpIdOf(*canister, Canister::ColdPump), machineId);
}

// Saves the machine row, then its pumps, then its canisters. The row comes first because the
// others store its id. The nested saves open transactions of their own inside this one, and a
// failure in any of them keeps this one from being committed.
bool ConfigurationLoader::savePhysicalMachine(PhysicalMachine *machine)
{
    if (!checkReady(Q_FUNC_INFO, machine, "machine"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery statement = query(Q_FUNC_INFO);
    AbstractDatabase::Values values = machineValues(*machine);
    // Noted before the write, since the id changes on an insert and the later steps still need to
    // know which case it was.
    bool const stored = Db::isIdValid(machine->dbId);
    AbstractDatabase::Conditions key;
    if (stored)
        key.insert(name(db::id_physical_machine), machine->dbId);
    else if (Db::isIdValid(configurationId()))
        // The next load selects the machine by its configuration.
        values.insert(name(db::id_configuration), configurationId());
    // With an empty key a new row is added; otherwise the row with the machine's id is updated.
    bool ok = updateOrInsert(statement, name(db::Physical_Machine), values, key);
    if (ok && !stored) {
        // The restorer takes the old id as an argument, so it has to be made before the next line
        // overwrites it.
        rememberIdChange(idRestorer(machine, machine->dbId, &PhysicalMachine::dbId));
        machine->dbId = insertedId(statement);
    }
    if (ok) {
        // Each save stands to the left of &&, so one failed pump does not keep the others from
        // being tried. The same holds for the canisters.
        for (Pump *pump : machine->pumpsByLogicalId())
            ok = savePump(pump, machine->dbId) && ok;
        for (Canister *canister : machine->canistersByLogicalId()) {
            ok = saveCanister(canister, pumpIdOf(*canister, Canister::MainPump),
                     pumpIdOf(*canister, Canister::ColdPump), machine->dbId)
                && ok;
        }
    }
    // commit() is called only if all parts succeeded; after a failure control falls through to the
    // error below.
    if (ok && transaction.commit())
        return true;
    LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to save Physical machine !";
    return false;
}

// Writes one pump row for the given machine: an update if the pump has a valid id, an insert
// otherwise. It can be called alone or from savePhysicalMachine.
bool ConfigurationLoader::savePump(Pump *pump, int machineId)
{
    if (!pump || !checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery statement = query(Q_FUNC_INFO);
    bool const stored = Db::isIdValid(pump->dbId());
    AbstractDatabase::Conditions key;
    if (stored)
        key.insert(name(db::id_pump), pump->dbId());
    if (!updateOrInsert(statement, name(db::Pump), pumpValues(*pump, machineId), key)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to save Pump !";
        return false;
    }
    // Only an insert produces an id to pass on; after an update the object already has the right
    // one. The old id is recorded before it is replaced.
    if (!stored) {
        rememberIdChange(idRestorer(pump, pump->dbId(), &Pump::setDbId));
        pump->setDbId(insertedId(statement));
    }
    return transaction.commit();
}

// Works in a fixed order: collect the columns, decide on both images, write the row, store the
// product's texts and amounts, and last copy a brand image from another canister. The later steps
// need the ids that the earlier ones may create.
bool ConfigurationLoader::saveCanister(Canister *canister, int pumpId, int coldPumpId, int machineId)
{
    if (!canister || !checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery statement = query(Q_FUNC_INFO);
    AbstractDatabase::Values values = canisterValues(*canister, pumpId, coldPumpId, machineId);
    // A failed image file does not stop the save. The other columns are still written and
    // committed, and this flag makes the method return false at the end.
    bool imagesKept = true;

    // Brand image: the canister's own stored one, another canister's (copied after the row is written), a
    // file, or none.
    DatabaseImageProviderModel const &brandModel = DatabaseImageProviderModel::canisterImageProviderModel();
    QString const brandText = canister->sourceBrand().toString();
    // Stays at -1 unless the brand image has to be copied from another canister's row.
    int brandSource = -1;
    if (StoredImageManager::isImageInDatabase(brandText, brandModel.prefix)) {
        // If canister 12 carries the URL ending in 12, the image is its own: the column stays out
        // of the values and the update leaves it alone. A URL ending in 7 makes 7 the source to
        // copy from.
        if (brandText != brandModel.prefix + QString::number(canister->dbId())) {
            // Anchored, so the whole text has to be the prefix followed by digits; a URL with
            // anything after the number does not match.
            QRegularExpression const pattern(
                QRegularExpression::anchoredPattern(brandModel.prefixPattern + QStringLiteral("(\\d+)")));
            QRegularExpressionMatch const match = pattern.match(brandText);
            bool numeric = false;
            brandSource = match.hasMatch() ? match.captured(1).toInt(&numeric) : -1;
            // Digits alone are not enough: 99999999999 matches the pattern but does not fit an
            // int, so toInt() reports failure. The source is then dropped and the row is saved
            // without a change to the brand column.
            if (!numeric) {
                brandSource = -1;
                LogFormatter(LogLevel::Error).log(Log::Database)
                    << Q_FUNC_INFO << ": Invalid canister image source " << brandText;
            }
        }
    } else if (removesImage(canister->sourceBrand())) {
        values.insert(brandModel.imageColumn, QString(QLatin1String("")));
    } else {
        QByteArray content;
        QString reason;
        if (ImageFileSource::read(canister->sourceBrand(), &content, &reason)) {
            // Images are stored as base64 text, and the resize below works on that text in place,
            // so the encoding has to come first.
            QByteArray base64 = content.toBase64();
            CoreSettings const *settings = coreSettings();
            // Resizing needs both the global environment and the settings, with the option turned
            // on. If one of them is absent, the image is stored in its original size.
            if (gCoreEnv && settings && settings->hasCanisterBrandResizeEnabled())
                gCoreEnv->resizeImage(base64, settings->canisterBrandImageWidth, settings->canisterBrandImageHeight);
            values.insert(brandModel.imageColumn, QString::fromLatin1(base64));
        } else {
            // The stored brand stays.
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << ": Failed to copy canister brand image at url" << brandText << reason;
            imagesKept = false;
        }
    }

    // Second image: the canister's stored one stays, a file replaces it, none removes it.
    DatabaseImageProviderModel const &secondModel = DatabaseImageProviderModel::canisterSecondImageProviderModel();
    QString const secondText = canister->sourceImage().toString();
    // This branch is empty because leaving the column out of the values is what keeps the stored
    // image.
    if (StoredImageManager::isImageInDatabase(secondText, secondModel.prefix)) {
    } else if (removesImage(canister->sourceImage())) {
        values.insert(secondModel.imageColumn, QString(QLatin1String("")));
    } else if (!saveImageFileToDatabase(canister->sourceImage(), &values, secondModel.imageType, secondModel.prefix,
                   secondModel.imageColumn, QString())) {
        imagesKept = false;
    }

    bool const stored = Db::isIdValid(canister->dbId());
    AbstractDatabase::Conditions key;
    if (stored)
        key.insert(name(db::id_canister), canister->dbId());
    if (!updateOrInsert(statement, name(db::Canister), values, key)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to save canister !";
        // Leaves before the commit; the texts, the amounts and the brand copy are not attempted
        // without a row.
        return false;
    }
    if (!stored) {
        rememberIdChange(idRestorer(canister, canister->dbId(), &Canister::setDbId));
        // Must happen before the product is saved, because saveIngredientsAndAllergenic finds the
        // canister's row by this id, and so does the brand copy below.
        canister->setDbId(insertedId(statement));
    }
    // The texts go before the amounts: a canister without a product gets one here, and
    // saveNutritionalInformation stores its rows under that product id. In the reverse order the
    // amounts would be written under the invalid id.
    bool const texts = saveIngredientsAndAllergenic(canister);
    bool const nutrition = saveNutritionalInformation(canister);

    // Copying waits until now because the target row has to exist, and a new canister received its
    // id only above.
    if (brandSource >= 0) {
        // The image is copied inside the database without being read into memory. For source 7 and
        // target 12, the brand column of row 12 takes the content of row 7. If the source has no
        // row, the inner select yields NULL, which holdsImage treats as no image.
        QString const copy
            = QStringLiteral("UPDATE %1 SET %2 = (SELECT %2 FROM %1 WHERE %3 = :source) WHERE %3 = :target")
                  .arg(name(db::Canister), brandModel.imageColumn, name(db::id_canister));
        ZtSqlQuery copying = query(Q_FUNC_INFO);
        if (!copying.prepare(copy)) {
            copying.logError();
            return false;
        }
        copying.bindValue(QStringLiteral(":source"), brandSource);
        copying.bindValue(QStringLiteral(":target"), canister->dbId());
        if (!copying.exec())
            return false;
    }
    // commit() is the first operand, so the canister's row is committed even if texts, amounts or
    // an image failed. The result is then false, which in turn keeps savePhysicalMachine from
    // committing its outer transaction.
    return transaction.commit() && texts && nutrition && imagesKept;
}

// Stores the two texts in the product row, not in the canister's. Canisters that share a product
// therefore share the texts, and saving one changes them for all.
bool ConfigurationLoader::saveIngredientsAndAllergenic(Canister *canister)
{
    if (!checkReady(Q_FUNC_INFO, canister, "canister"))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);
    ZtSqlQuery statement = query(Q_FUNC_INFO);
    AbstractDatabase::Values values { { name(db::ingredients), canister->ingredient() },
        { name(db::allergenics), canister->allergenic() } };
    // Without a valid product id a new product is created. It is named after the canister, while
    // an existing product keeps its name because the name is not among the values of an update.
    bool const stored = Db::isIdValid(canister->productId());
    AbstractDatabase::Conditions key;
    if (stored)
        key.insert(name(db::id_canister_product), canister->productId());
    else
        values.insert(name(db::name), canister->name());
    if (!updateOrInsert(statement, name(db::Canister_Product), values, key)) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << "Failed to save Product ingredient and allergenic";
        return false;
    }
    if (!stored) {
        rememberIdChange(idRestorer(canister, canister->productId(), &Canister::setProductId));
        // The new id is set on the object first, since the link below is built from it.
        canister->setProductId(insertedId(statement));
        ZtSqlQuery link = query(Q_FUNC_INFO);
        // The canister's row was written while it still had the invalid product id, so it has to
        // be updated with the new one. This requires the canister to be stored already, as
        // saveCanister ensures by calling this method after its own write.
        if (!updateOrInsert(link, name(db::Canister), { { name(db::id_canister_product), canister->productId() } },
                { { name(db::id_canister), canister->dbId() } }))
            return false;
    }
    return transaction.commit();
}

// The statement names only the machine's own row; single pumps and canisters are removed with
// deletePump and deleteCanister. The object itself is not deleted.
bool ConfigurationLoader::deletePhysicalMachine(PhysicalMachine *machine)
{
    if (!machine || !checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    if (!deleteWhere(deletion, Q_FUNC_INFO, name(db::Physical_Machine), name(db::id_physical_machine), machine->dbId)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to delete physicalMachine";
        return false;
    }
    rememberIdChange(idRestorer(machine, machine->dbId, &PhysicalMachine::dbId));
    // The object no longer names the deleted row. Its former id is recorded on the line before,
    // while it is still there to be read.
    machine->dbId = -1;
    return transaction.commit();
}

bool ConfigurationLoader::deletePump(int pumpId)
{
    // A pump that was never stored has no row to delete, so an invalid id counts as success.
    if (!Db::isIdValid(pumpId))
        return true;
    return deleteRowsById(Q_FUNC_INFO, db::Pump, db::id_pump, pumpId, "Failed to delete Pump !", true);
}

bool ConfigurationLoader::deleteCanister(int canisterId)
{
    return deleteRowsById(Q_FUNC_INFO, db::Canister, db::id_canister, canisterId, "Failed to delete canister !", true);
}

// The shared body of the deletions by id. The signature and failure text come from the caller, so
// the log names the method that was called and what it tried to delete; the id is added to the
// message only on request.
bool ConfigurationLoader::deleteRowsById(char const *signature, char const *table, char const *key, int id,
    char const *failure, bool logged, bool idInFailure)
{
    if (!checkReady(signature))
        return false;
    WriteTransaction transaction(this);
    ZtSqlQuery deletion = query(signature);
    // The names are converted here, so callers can pass the database constants as they are, and
    // the logged flag goes on to deleteWhere.
    if (!deleteWhere(deletion, signature, name(table), name(key), id, logged)) {
        LogFormatter line(LogLevel::Error);
        line.log(Log::Database) << signature << failure;
        if (idInFailure)
            line << id;
        return false;
    }
    return transaction.commit();
}
