/*
 * Reads and changes the physical machine's canisters on behalf of the API. Each call that needs
 * the configuration fetches it anew and gives back an empty result, or does nothing, when there is
 * none. The readers copy the live core canisters into API values. The setters change those live
 * objects first, then store them, and put the earlier values back if the store is refused. Image
 * paths are the exception: they come from the local image store and need no configuration.
 */
#include "bridge/products/Canisters.h"

#include "bridge/localimagestore/LocalImageStore.h"
#include "bridge/products/LoadedConfiguration.h"
#include "bridge/utils/Reports.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"
#include "database/MachineDatabase.h"
#include "machine/Machine.h"
#include "recipes/PowderLevel.h"
#include "recipes/Pump.h"

#include "Log.h"
#include "LogFormatter.h"

#include <sstream>
#include <string>
#include <tuple>

namespace bridge {
namespace products {

namespace {

// The returned pointers are the configuration's live canisters, not copies, so what a setter
// writes through them is at once visible to the other users of the configuration.
QList<::Canister *> machineCanisters(Configuration *configuration)
{
    return configuration->physicalMachine()->canistersByLogicalId();
}

::Canister *canisterWithId(QList<::Canister *> const &canisters, kio::CanisterDbId id)
{
    // Ids the API sends may name no canister at all, so callers have to handle null.
    for (::Canister *canister : canisters) {
        // The sign is tested before the cast because a core id of -1 would turn into 4294967295
        // and match an API id of that value.
        if (canister->dbId() >= 0 && static_cast<std::uint32_t>(canister->dbId()) == id.get())
            return canister;
    }
    return nullptr;
}

// The logical id of the canister's pump of that kind, -1 without one, as the configuration stores it.
int pumpId(::Canister const *canister, ::Canister::PumpType type)
{
    // Either pump kind may be absent on a canister; -1 then takes the place of the logical id that
    // is handed to the save.
    Pump const *const pump = canister->pumpOfType(type);
    return pump ? int(pump->logicalId()) : -1;
}

} // namespace

Canisters::Canisters(QObject *parent)
    : kio::products::Canisters(parent)
{
}

std::vector<Canisters::CanisterLevel> Canisters::levels() const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    std::vector<CanisterLevel> result;
    for (::Canister const *canister : machineCanisters(configuration)) {
        // A canister without a threshold object is still listed, with its id and the default
        // values of the other members.
        CanisterLevel level;
        level.id = utils::idFromCore<kio::CanisterDbId>(canister->dbId());
        if (PowderLevel const *const powder = canister->threshold()) {
            level.emptyCheckEnabled = powder->emptyCheckEnabled();
            level.levelSensorEnabled = powder->levelSensorEnabled();
            level.gramsEmptyThreshold = powder->gramsEmptyTreshold();
            level.weightWhenFull = powder->weightWhenFull();
            // The core counts the content in tenths of a gram and the API in grams, so 1230
            // becomes 123.
            level.currentGrams = powder->currentDecimalGrams() / 10;
        }
        result.push_back(level);
    }
    return result;
}

// Each level is stored on its own: a refused one is restored and the loop goes on with the next.
// The content in currentGrams is not taken over from the given value; only the two switches, the
// empty threshold and the full weight are.
void Canisters::setLevels(std::vector<CanisterLevel> const &levels)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    QList<::Canister *> const canisters = machineCanisters(configuration);
    Machine *const machine = gCoreEnv->machine();
    int const machineId = configuration->physicalMachine()->dbId;
    for (CanisterLevel const &level : levels) {
        ::Canister *const canister = canisterWithId(canisters, level.id);
        // An unknown id and a canister without a threshold are skipped without a log entry, since
        // there is nothing to write the settings to.
        if (!canister || !canister->threshold())
            continue;
        PowderLevel *const powder = canister->threshold();
        // A full copy taken before the first setter runs; it is the only record of the earlier
        // settings once the live object has been changed.
        PowderLevel before;
        before.clone(powder);
        powder->setEmptyCheckEnabled(level.emptyCheckEnabled);
        powder->setLevelSensorEnabled(level.levelSensorEnabled);
        powder->setGramsEmptyTreshold(level.gramsEmptyThreshold);
        powder->setWeightWhenFull(level.weightWhenFull);
        // The content and its count live in the machine database, the level's settings in the canister's row.
        std::vector<std::function<bool()>> saves;
        // Without a machine there is no machine database to write to, so the configuration row is
        // then the only save in the list.
        if (machine)
            saves.push_back([machine, canister] { return machine->saveCanisterLevel(canister); });
        // The save takes the pump ids and the machine id next to the canister, so the current ones
        // are passed along to keep the row's links as they are.
        saves.push_back([configuration, canister, machineId] {
            return configuration->saveCanister(
                canister, pumpId(canister, ::Canister::MainPump), pumpId(canister, ::Canister::ColdPump), machineId);
        });
        // The restoring lambda holds a reference to the copy of this loop pass, so it must have
        // run by the time the pass ends and cannot be kept for later.
        utils::storeOrRestore(Q_FUNC_INFO,
            QStringLiteral(": The level of canister %1 was not stored: it keeps its previous one")
                .arg(canister->dbId()),
            saves, [powder, &before] { powder->clone(&before); });
    }
}

std::vector<Canisters::CanisterCalibration> Canisters::calibrations() const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    std::vector<CanisterCalibration> result;
    for (::Canister const *canister : machineCanisters(configuration)) {
        CanisterCalibration calibration;
        calibration.id = utils::idFromCore<kio::CanisterDbId>(canister->dbId());
        calibration.calibrationMin = canister->calibrationMin();
        calibration.calibrationMax = canister->calibrationMax();
        result.push_back(calibration);
    }
    return result;
}

// The list is stored as a whole: after a refused store all canisters go back to their earlier
// values, also those whose own values were acceptable. Ids that match no canister are skipped, and
// if an id occurs twice the later entry wins.
void Canisters::setCalibrations(std::vector<CanisterCalibration> const &calibrations)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    QList<::Canister *> const canisters = machineCanisters(configuration);
    // The live values before the list, so that a refused store leaves them as the stored ones.
    QList<std::tuple<::Canister *, int, int>> before;
    // All canisters are recorded, not just the listed ones, which keeps the way back independent
    // of what the list contains.
    for (::Canister *const canister : canisters)
        before.append({ canister, canister->calibrationMin(), canister->calibrationMax() });
    for (CanisterCalibration const &calibration : calibrations) {
        ::Canister *const canister = canisterWithId(canisters, calibration.id);
        if (!canister)
            continue;
        canister->setCalibrationMin(calibration.calibrationMin);
        canister->setCalibrationMax(calibration.calibrationMax);
    }
    Machine *const machine = gCoreEnv->machine();
    // The store call takes no values, so the live canisters must carry the new ones before it
    // runs. This is why the change comes first and the way back is needed.
    if (!machine || machine->machineDatabase()->saveCanistersCalibration())
        return;
    for (auto const &[canister, min, max] : qAsConst(before)) {
        canister->setCalibrationMin(min);
        canister->setCalibrationMax(max);
    }
    LogFormatter(LogLevel::Error).log(Log::Product)
        << Q_FUNC_INFO << ": The calibrations were not stored: the canisters keep their previous ones";
}

std::vector<Canisters::Canister> Canisters::canisters() const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    PhysicalMachine const *const machine = configuration->physicalMachine();
    std::vector<Canister> result;
    for (::Canister const *canister : machineCanisters(configuration)) {
        // An id missing from the conversion table throws here and ends the whole call, so a new
        // core canister id needs its pair in the table before a machine uses it.
        LogicalIngredient const ingredient = LogicalIngredientConverter::toExternalOrThrow(canister->logicalId());
        std::vector<kio::Translation> const ingredientTranslations
            = utils::translationsFromQm(QStringLiteral("Canister"), canister->ingredient());
        Canister value;
        // Presence is asked of the machine by logical type, and so is a separate answer from
        // isAvailable, which the canister itself gives.
        value.isPresent = machine->canisterByType(canister->logicalId()) != nullptr;
        value.id = utils::idFromCore<kio::CanisterDbId>(canister->dbId());
        value.name = canister->name();
        value.translations = utils::translations(value.name, TypedString::CanisterNames);
        // The ingredient stays unset for a canister with the logical id NoCanister, so callers
        // must test it before reading the names in it.
        if (ingredient != LogicalIngredient::NoCanister)
            value.ingredient = CanisterIngredient { ingredient, canister->ingredient(), ingredientTranslations };
        value.isAvailable = canister->isAvailable();
        value.isSyrup = canister->isSyrupCanister();
        value.allergens = splitString(canister->allergenic());
        result.push_back(std::move(value));
    }
    return result;
}

// The first image is the one kept under the kind "brand", the second the one under "image"; the
// path methods use the same two words, and the four must stay in step.
QByteArray Canisters::getFirstImageBase64(kio::CanisterDbId id) const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return QByteArray();
    return configuration->loader()->loadCanisterImage(QStringLiteral("brand"), static_cast<int>(id.get()));
}

QByteArray Canisters::getSecondImageBase64(kio::CanisterDbId id) const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return QByteArray();
    return configuration->loader()->loadCanisterImage(QStringLiteral("image"), static_cast<int>(id.get()));
}

QFileInfo Canisters::getFirstImagePath(kio::CanisterDbId id) const
{
    return QFileInfo(LocalImageStore::instance().getCanisterImage(QStringLiteral("brand"), static_cast<int>(id.get())));
}

QFileInfo Canisters::getSecondImagePath(kio::CanisterDbId id) const
{
    return QFileInfo(LocalImageStore::instance().getCanisterImage(QStringLiteral("image"), static_cast<int>(id.get())));
}

QString Canisters::getGlobalAllergens() const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return QString();
    return configuration->generalSettings()->globalAllergensInfo();
}

std::vector<QString> Canisters::splitString(QString text)
{
    // Splitting the UTF-8 bytes at the comma is sound because that byte never occurs inside a
    // multi-byte character. "a, b,,c," gives "a", " b", "" and "c"; an empty text gives no entry.
    std::istringstream stream(text.toStdString());
    std::vector<QString> result;
    std::string piece;
    while (std::getline(stream, piece, ','))
        result.push_back(QString::fromUtf8(piece.c_str()));
    return result;
}

} // namespace products
} // namespace bridge
