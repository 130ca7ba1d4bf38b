#include "bridge/products/Customizations.h"
#include "bridge/utils/Reports.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/products/Canisters.h"
#include "bridge/products/CustomizationConverter.h"
#include "bridge/products/CustomizationsHelper.h"
#include "bridge/products/LoadedConfiguration.h"
#include "bridge/products/RecipeEnumConverters.h"
#include "bridge/products/UuidCopy.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/RecipeCustomization.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/Recipe.h"
#include "recipes/WaterDosageAdjustment.h"
#include "userselection/UserSelectionManager.h"

#include <QVariantMap>

#include <optional>
#include <tuple>

namespace bridge {
namespace products {

namespace {

bool sameId(int coreId, std::uint32_t id) { return static_cast<std::uint32_t>(coreId) == id; }

nonstd::optional_lite::optional<QPair<std::int32_t, std::int32_t>> limitsFrom(QVariantMap const &limits)
{
    if (!limits.contains(utils::MIN_LIMIT_KEY) || !limits.contains(utils::MAX_LIMIT_KEY))
        return nonstd::nullopt;
    return qMakePair(std::int32_t(limits.value(utils::MIN_LIMIT_KEY).toInt()),
        std::int32_t(limits.value(utils::MAX_LIMIT_KEY).toInt()));
}

} // namespace

Customizations::Customizations(QObject *parent)
    : kio::products::Customizations(parent)
{
    connectCommonCustomization(CustomizationType::Sugar);
    connectCommonCustomization(CustomizationType::NoCup);
    if (UserSelectionManager *const manager = utils::currentSelectionManager()) {
        connect(manager, &UserSelectionManager::sugarPreselectionChanged, this,
            [this]() { connectCommonCustomization(CustomizationType::Sugar); });
        connect(manager, &UserSelectionManager::cupPreselectionChanged, this,
            [this]() { connectCommonCustomization(CustomizationType::NoCup); });
    }
}

RecipeCustomization *Customizations::getCoreCustomization(std::uint32_t id, Configuration const &configuration)
{
    for (RecipeCustomization *customization : configuration.allCustomizations()) {
        if (sameId(customization->dbId(), id))
            return customization;
    }
    return nullptr;
}

AbstractCustomizationAdjustment *Customizations::getCoreAdjustment(std::uint32_t id, Configuration const &configuration)
{
    for (Recipe const *recipe : configuration.recipes()) {
        for (AbstractCustomizationAdjustment *adjustment : recipe->adjustments()) {
            if (sameId(adjustment->dbId(), id))
                return adjustment;
        }
    }
    return nullptr;
}

std::unique_ptr<RecipeCustomization> Customizations::createCoreCustomization(Customization const &customization)
{
    RecipeCustomization::IconType const icon = IconConverter::toInternalOrThrow(customization.icon);
    RecipeCustomization::CustomizationType const type
        = CustomizationTypeConverter::toInternalOrThrow(customization.type);
    auto core = std::make_unique<RecipeCustomization>(type, customization.name, int(customization.stepsCount),
        int(customization.defaultStep), int(customization.hundredPercentStep), float(customization.costVariation),
        int(customization.lineCostVariation), RecipeCustomization::DosageAdjustment, icon, 0, 0, nullptr);
    core->setIsEnabled(customization.isEnabled);
    core->setIsAdjustmentRequired(customization.isAdjustmentRequired);
    core->setIsAvailable(customization.isAvailable);
    updateCoreUuid(*core, core->uuid(), customization.uuid);
    if (!utils::updateTranslations(customization.name, TypedString::CustomizationNames, customization.translations))
        return nullptr;
    return core;
}

std::unique_ptr<AbstractCustomizationAdjustment> Customizations::createCoreAdjustment(
    Adjustment const &adjustment, RecipeCustomization const &customization)
{
    if (adjustment.powder) {
        Canister::LogicalCanisterId const canister
            = LogicalIngredientConverter::toInternalOrThrow(adjustment.powder->ingredient);
        return std::make_unique<PowderDosageAdjustment>(
            &customization, canister, adjustment.powder->percentMin, adjustment.powder->percentMax);
    }
    if (adjustment.water) {
        AbstractPreparationStep::PreparationStepType const stepType
            = StepTypeConverter::toInternalOrThrow(adjustment.water->stepType);
        return std::make_unique<WaterDosageAdjustment>(
            &customization, stepType, adjustment.water->percentMin, adjustment.water->percentMax);
    }
    return nullptr;
}

RecipeCustomization *Customizations::coreCommonCustomization(CustomizationType type) const
{
    UserSelectionManager const *const manager = utils::currentSelectionManager();
    if (!manager)
        return nullptr;
    if (type == CustomizationType::Sugar)
        return manager->sugarPreselection();
    if (type == CustomizationType::NoCup)
        return manager->cupPreselection();
    return nullptr;
}

void Customizations::connectCommonCustomization(CustomizationType type)
{
    RecipeCustomization *const customization = coreCommonCustomization(type);
    if (!customization)
        return;
    // Member slots, so that a repeated announcement of the same object adds no second connection.
    auto const slot = type == CustomizationType::Sugar ? &Customizations::onSugarPreselectionModified
                                                       : &Customizations::onCupPreselectionModified;
    connect(customization, &RecipeCustomization::valueChanged, this, slot, Qt::UniqueConnection);
    connect(customization, &RecipeCustomization::isAvailableChanged, this, slot, Qt::UniqueConnection);
}

void Customizations::onSugarPreselectionModified() { emit commonCustomizationModified(CustomizationType::Sugar); }

void Customizations::onCupPreselectionModified() { emit commonCustomizationModified(CustomizationType::NoCup); }

nonstd::optional_lite::optional<Customizations::Customization> Customizations::customization(
    kio::CustomizationDbId id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    RecipeCustomization const *const found = getCoreCustomization(id.get(), *configuration);
    if (!found)
        return nonstd::nullopt;
    return CustomizationConverter::coreCustomizationToKioCustomization(*found);
}

nonstd::optional_lite::optional<std::vector<Customizations::Customization>>
Customizations::currentCustomizations() const
{
    std::vector<Customization> result;
    UserSelectionManager *const manager = utils::currentSelectionManager();
    if (!manager)
        return result;
    for (RecipeCustomization const *customization : manager->selectedCustomRecipe()->customizations())
        result.push_back(CustomizationConverter::coreCustomizationToKioCustomization(*customization));
    return result;
}

nonstd::optional_lite::optional<kio::CustomizationDbId> Customizations::addCustomization(
    Customization const &customization, kio::RecipeDbId recipe)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    Recipe *const target = configuration->recipe(static_cast<int>(recipe.get()));
    if (!target) {
        LogFormatter(LogLevel::Warning).log(Log::Customization) << Q_FUNC_INFO << "Recipe not found in configuration";
        return nonstd::nullopt;
    }
    std::unique_ptr<RecipeCustomization> core = createCoreCustomization(customization);
    if (!core) {
        LogFormatter(LogLevel::Error).log(Log::Customization)
            << Q_FUNC_INFO << ": The name's translations were not stored, no customization added";
        return nonstd::nullopt;
    }
    if (!configuration->saveCustomization(core.get(), static_cast<int>(recipe.get()))) {
        LogFormatter(LogLevel::Warning).log(Log::Customization)
            << Q_FUNC_INFO << "Failed saving customization to database";
        return nonstd::nullopt;
    }
    RecipeCustomization *const added = core.release();
    target->addCustomization(added);
    return utils::idFromCore<kio::CustomizationDbId>(added->dbId());
}

void Customizations::setCurrentCustomizationStep(Customization const &customization)
{
    UserSelectionManager *const manager = utils::currentSelectionManager();
    // The price is fixed from payment's reservation of the selected product to the end of its vend: the
    // customer's choices cannot change then.
    if (!manager || utils::refusedWhileVending(Q_FUNC_INFO))
        return;
    QList<RecipeCustomization *> const customizations = manager->selectedCustomRecipe()->customizations();
    for (RecipeCustomization *candidate : customizations) {
        // Converted while searching: an unconvertible kind throws only when there is something to compare.
        if (candidate->type() == CustomizationTypeConverter::toInternalOrThrow(customization.type)) {
            candidate->setCurrentChoiceIndex(customization.currentStep);
            candidate->setForcedIndex(customization.currentStep);
            return;
        }
    }
}

void Customizations::updateCustomization(kio::CustomizationDbId id, Customization const &customization)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    if (!getCoreCustomization(id.get(), *configuration)) {
        LogFormatter(LogLevel::Error).log(Log::Customization) << "can't find requested customization";
        return;
    }
    // Rewrites the stored row only; the loaded configuration keeps its object until it is reloaded.
    std::unique_ptr<RecipeCustomization> const core = createCoreCustomization(customization);
    if (!core) {
        LogFormatter(LogLevel::Error).log(Log::Customization)
            << Q_FUNC_INFO << ": The name's translations were not stored, the customization is left as it was";
        return;
    }
    core->setDbId(static_cast<int>(id.get()));
    if (!configuration->saveCustomization(core.get(), -1)) {
        LogFormatter(LogLevel::Error).log(Log::Customization)
            << Q_FUNC_INFO << ": The customization" << id.get() << "was not stored, it is left as it was";
    }
}

void Customizations::deleteCustomization(kio::CustomizationDbId id)
{
    if (!loadedConfiguration(Q_FUNC_INFO))
        return;
    CustomizationsHelper::deleteCustomizationImp(id);
}

nonstd::optional_lite::optional<Customizations::Adjustment> Customizations::adjustment(
    kio::CustomizationAdjustmentDbId id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    AbstractCustomizationAdjustment const *const found = getCoreAdjustment(id.get(), *configuration);
    if (!found)
        return nonstd::nullopt;
    return CustomizationConverter::coreAdjustmentToKioAdjustment(*found);
}

nonstd::optional_lite::optional<kio::CustomizationAdjustmentDbId> Customizations::addAdjustment(
    Adjustment const &adjustment, kio::CustomizationDbId customization, kio::RecipeDbId recipe)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    RecipeCustomization const *const owner = getCoreCustomization(customization.get(), *configuration);
    if (!owner) {
        LogFormatter(LogLevel::Warning).log(Log::Customization) << "Customization not found in configuration";
        return nonstd::nullopt;
    }
    Recipe *const target = configuration->recipe(static_cast<int>(recipe.get()));
    if (!target) {
        LogFormatter(LogLevel::Warning).log(Log::Customization) << "Recipe not found in configuration";
        return nonstd::nullopt;
    }
    std::unique_ptr<AbstractCustomizationAdjustment> core = createCoreAdjustment(adjustment, *owner);
    if (!core)
        return nonstd::nullopt;
    updateCoreUuid(*core, core->uuid(), adjustment.uuid);
    // An adjustment that is not stored has no id to answer: it is not added.
    if (!configuration->saveAdjustment(core.get(), static_cast<int>(recipe.get()))) {
        LogFormatter(LogLevel::Warning).log(Log::Customization)
            << Q_FUNC_INFO << "Failed saving adjustment to database";
        return nonstd::nullopt;
    }
    AbstractCustomizationAdjustment *const added = core.release();
    target->addCustomizationAdjustment(added);
    return utils::idFromCore<kio::CustomizationAdjustmentDbId>(added->dbId());
}

void Customizations::updateAdjustment(kio::CustomizationAdjustmentDbId id, Adjustment const &adjustment)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    for (Recipe *recipe : configuration->recipes()) {
        QList<AbstractCustomizationAdjustment *> const adjustments = recipe->adjustments();
        for (AbstractCustomizationAdjustment *core : adjustments) {
            if (!sameId(core->dbId(), id.get()))
                continue;
            std::optional<QString> const previousUuid = core->uuid();
            updateCoreUuid(*core, core->uuid(), adjustment.uuid);
            auto *const powder = qobject_cast<PowderDosageAdjustment *>(core);
            auto *const water = qobject_cast<WaterDosageAdjustment *>(core);
            int const previousMin = powder ? powder->powderDeltaMin() : (water ? water->waterDeltaMin() : 0);
            int const previousMax = powder ? powder->powderDeltaMax() : (water ? water->waterDeltaMax() : 0);
            if (adjustment.powder && powder) {
                powder->setPowderDeltaMin(adjustment.powder->percentMin);
                powder->setPowderDeltaMax(adjustment.powder->percentMax);
            } else if (adjustment.water && water) {
                water->setWaterDeltaMin(adjustment.water->percentMin);
                water->setWaterDeltaMax(adjustment.water->percentMax);
            } else {
                LogFormatter(LogLevel::Error).log(Log::Customization)
                    << Q_FUNC_INFO
                    << qPrintable(QStringLiteral("Cannot update adjustment ") + QString::number(id.get()));
                continue;
            }
            if (!configuration->saveAdjustment(core, recipe->dbId())) {
                // Not stored: the loaded adjustment keeps what the file holds.
                core->setUuid(previousUuid);
                if (powder) {
                    // The lower limit's range follows the upper one: the upper goes back first.
                    powder->setPowderDeltaMax(previousMax);
                    powder->setPowderDeltaMin(previousMin);
                } else {
                    water->setWaterDeltaMin(previousMin);
                    water->setWaterDeltaMax(previousMax);
                }
                LogFormatter(LogLevel::Error).log(Log::Customization)
                    << Q_FUNC_INFO << ": The adjustment" << id.get() << "was not stored, it is left as it was";
            }
        }
    }
}

void Customizations::deleteAdjustment(kio::CustomizationAdjustmentDbId id)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    for (Recipe *recipe : configuration->recipes()) {
        QList<AbstractCustomizationAdjustment *> const adjustments = recipe->adjustments();
        for (AbstractCustomizationAdjustment *core : adjustments) {
            if (!sameId(core->dbId(), id.get()))
                continue;
            // The row goes first: a refused delete leaves the recipe its adjustment.
            if (!configuration->deleteAdjustment(core->dbId())) {
                LogFormatter(LogLevel::Error).log(Log::Customization)
                    << Q_FUNC_INFO << ": The adjustment" << id.get() << "was not deleted, it is left as it was";
                continue;
            }
            std::ignore = recipe->deleteCustomizationAdjustment(core); // in memory; it fails only for a null one
        }
    }
}

nonstd::optional_lite::optional<std::vector<Customizations::Customization>> Customizations::commonCustomizations() const
{
    return nonstd::nullopt;
}

nonstd::optional_lite::optional<Customizations::Customization> Customizations::commonCustomization(
    CustomizationType type) const
{
    RecipeCustomization const *const common = coreCommonCustomization(type);
    if (!common)
        return nonstd::nullopt;
    return CustomizationConverter::coreCustomizationToKioCustomization(*common);
}

void Customizations::setCommonCustomizationStep(CustomizationType type, std::uint8_t step)
{
    RecipeCustomization *const common = coreCommonCustomization(type);
    if (common && !utils::refusedWhileVending(Q_FUNC_INFO))
        common->setCurrentChoiceIndex(step);
}

void Customizations::applyCustomizations() const { }

nonstd::optional_lite::optional<QPair<std::int32_t, std::int32_t>> Customizations::powderMinLimits(
    kio::CustomizationAdjustmentDbId id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    auto const *const powder
        = qobject_cast<PowderDosageAdjustment const *>(getCoreAdjustment(id.get(), *configuration));
    if (!powder)
        return nonstd::nullopt;
    return limitsFrom(powder->powderMinLimits());
}

nonstd::optional_lite::optional<QPair<std::int32_t, std::int32_t>> Customizations::powderMaxLimits(
    kio::CustomizationAdjustmentDbId id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    auto const *const powder
        = qobject_cast<PowderDosageAdjustment const *>(getCoreAdjustment(id.get(), *configuration));
    if (!powder)
        return nonstd::nullopt;
    QVariantMap const limits { { utils::MIN_LIMIT_KEY, 100 },
        { utils::MAX_LIMIT_KEY, powder->canisterId() == Canister::SugarCanister ? 300 : 150 } };
    return limitsFrom(limits);
}

} // namespace products
} // namespace bridge
