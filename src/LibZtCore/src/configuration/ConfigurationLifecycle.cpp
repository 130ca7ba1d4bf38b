// Lifecycle of Configuration: type registrations, the group binding and the id,
// the whole load in its fixed order, the unload with deferred release, the
// save, duplication and removal.
#include "configuration/Configuration.h"

#include "configuration/ConfigurationGroup.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "machine/Machine.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/ConfigurationLoadLogic.h"
#include "product/Product.h"
#include "product/Promotion.h"
#include "product/RecipeCustomization.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/Recipe.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QElapsedTimer>
#include <QMetaType>

#include <algorithm>

namespace {

// The core environment's machine; null in a process without one.
Machine *coreMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

} // namespace

void Configuration::registerMetaTypes()
{
    qRegisterMetaType<Snack *>("Snack*");
    qRegisterMetaType<CanisterProduct *>("Ingredient*");
    qRegisterMetaType<Product *>("Product*");
    qRegisterMetaType<Beverage *>("Beverage*");
    qRegisterMetaType<Recipe *>("Recipe*");
    qRegisterMetaType<SpecialProduct *>("SpecialProduct*");
    qRegisterMetaType<Promotion *>("Promotion*");
    qRegisterMetaType<CoffeeToGoProduct *>("CoffeeToGoProduct*");
    qRegisterMetaType<AbstractUpsellingItem *>("AbstractUpsellingItem*");
    qRegisterMetaType<QList<CanisterProduct *>>("QList<Ingredient*>");
    qRegisterMetaType<QList<Snack *>>("QList<Snack*>");
    qRegisterMetaType<QList<Product *>>("QList<Product*>");
    qRegisterMetaType<QList<Beverage *>>("QList<Beverage*>");
    qRegisterMetaType<QList<Recipe *>>("QList<Recipe*>");
    qRegisterMetaType<QList<SpecialProduct *>>("QList<SpecialProduct*>");
    qRegisterMetaType<QList<Promotion *>>("QList<Promotion*>");
    qRegisterMetaType<QList<CoffeeToGoProduct *>>("QList<CoffeeToGoProduct*>");
    qRegisterMetaType<QList<AbstractUpsellingItem *>>("QList<AbstractUpsellingItem*>");
    qRegisterMetaType<RecipeCustomization::CustomizationType>();
}

void Configuration::bindLoader()
{
    ConfigurationGroupDatabase *database = m_group ? m_group->database() : nullptr;
    if (!database || database->fileInfoConst().filePath().isEmpty())
        database = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr;
    m_loader.setDatabase(database);
}

void Configuration::setGroup(ConfigurationGroup *group)
{
    m_group = group;
    bindLoader();
}

bool Configuration::setConfiguration(int id)
{
    if (!m_group) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": No group associated with configuration. Aborting.";
        return false;
    }
    if (m_id != -1) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": Configuration id already set. Aborting.";
        return false;
    }
    m_id = id;
    m_loader.setConfigurationId(id);
    emit dbIdChanged();
    return true;
}

void Configuration::setLabel(QString const &label)
{
    if (m_label == label)
        return;
    m_label = label;
    emit labelChanged();
}

void Configuration::setDescription(QString const &description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit descriptionChanged();
}

void Configuration::setEndLineTestEnabled(bool enabled)
{
    if (m_endLineTestEnabled == enabled)
        return;
    m_endLineTestEnabled = enabled;
    emit endLineTestEnabledChanged(enabled);
}

bool Configuration::isAnySubCategoryDisplayed() const
{
    if (!ConfigurationLoadLogic::checkForRootAndDisplayedCategory(m_fullCategories))
        return false;
    return std::any_of(m_fullCategories.cbegin(), m_fullCategories.cend(), [](Category const *category) {
        return category->isDisplayed() && category->categoryType() != Category::RootType;
    });
}

bool Configuration::load()
{
    auto failed = [](char const *text, LogModule const &module = Log::Configuration) {
        LogFormatter(LogLevel::Error).log(module) << "bool Configuration::load()" << text;
        return false;
    };
    auto skipped = [](char const *step) {
        LogFormatter(LogLevel::Debug).log(Log::Configuration) << "bool Configuration::load()"
                                                              << ": no machine, skipped:" << step;
    };

    unload();
    m_generalSettings.quickSelectionManager()->setConfigurationLoader(&m_loader);
    if (!checkIntegrity())
        return failed(": Integrity check failed !");

    QElapsedTimer elapsed;
    elapsed.start();
    LogFormatter(LogLevel::Info).log(Log::Configuration) << "Loading configuration ...";

    if (!m_loader.loadSerializedSettings(m_id))
        return failed("Failed to load serialized settings");
    if (!loadPhysicalLayout())
        return failed(": failed to load physical layout !");

    Machine *machine = coreMachine();
    if (machine) {
        int const circuit = machine->hydraulicCircuit();
        if (!Machine::validHydraulicCircuitValue(circuit)
            || (circuit != Machine::HydraulicCircuitUndefined
                && !m_physicalMachine.boilerConfigurationValidForHydraulicCircuit(Machine::HydraulicCircuit(circuit))))
            return false;
        loadMulticup();
    } else {
        skipped("hydraulic circuit check, multicup");
    }

    if (!loadSettings())
        return failed(": failed to load settings !");
    if (!loadRecipes())
        return failed(": failed to load recipes !");
    if (!loadCustomizations())
        return failed(": failed to load customizations !");
    if (!loadPlaylists())
        return failed(": failed to load playlists !");
    if (!loadProducts())
        return failed(": failed to load products !");
    if (!loadCanisterProducts())
        return failed(": failed to load canister products !");
    if (!loadCupTypes())
        return failed(": failed to load cup types !");
    if (!loadProductFilters())
        return failed("Failed to load product filters");
    if (!loadEmailEventSettings(m_emailSettings.eventSettings()))
        return failed("Failed to load email events settings");
    if (!loadEmailFailureSettings(m_emailSettings.failureSettings()))
        return failed(": Failed to load email failure settings", Log::Machine);
    if (!loadEmailEvadtsSettings(m_emailSettings.evadtsSettings()))
        return failed(": Failed to load email evadts settings", Log::Machine);
    if (!loadRebootSystemSettings(&m_rebootSystemSettings))
        return failed(": Failed to load reboot system settings", Log::Machine);
    if (!loadEmailGeneralSettings(m_emailSettings.generalSettings()))
        return failed(": Failed to load email general settings from configuration DB", Log::Machine);
    if (machine) {
        if (!machine->loadEmailSettings(m_emailSettings.generalSettings()))
            return failed(": Failed to load email general settings from machine DB", Log::Machine);
    } else {
        skipped("e-mail account of the machine database");
    }
    if (!loadEvadtsCustomizationSettings())
        return failed(": Failed to load evadts customization settings from configuration DB", Log::Machine);
    if (!loadDSTGeneralSettings())
        return failed(": Failed to load DST settings", Log::Machine);
    if (!loadTimeZoneSettings())
        return failed(": Failed to load time zone offset from configuration DB", Log::Machine);
    if (machine) {
        if (!loadModemSettings(machine->modemManager()->modemSettings()))
            return failed(": Failed to load 3G modem settings from configuration DB", Log::Machine);
        machine->loadTelevendSettings(m_televendSettings);
        machine->loadNimbexSettings(m_nimbexSettings);
    } else {
        skipped("modem, Televend and Nimbex settings");
    }
    if (!loadIngredients())
        return failed("Failed to load ingredients from configuration DB");
    enforceProductSelectionNumberOrder();

    LogFormatter(LogLevel::Info).log(Log::Configuration)
        << "Configuration successfully loaded in" << elapsed.elapsed() << "ms";
    m_loaded = true;

    reloadPossibleFailureForRecipe();
    for (Product *product : qAsConst(m_products))
        product->updatePossibleFailures();
    if (!loadAvailablePromotions())
        return failed("Failed to load available promotions");
    loadBannerManagerData();
    return true;
}

void Configuration::clearDerivedLists()
{
    m_availableBeverages.clear();
    m_availableSnacks.clear();
    m_availableCoffeeToGo.clear();
    m_availableSpecialProducts.clear();
    m_availablePromotions.clear();
    m_orderedBeverages.clear();
    m_orderedSnacks.clear();
    m_orderedCoffeeToGo.clear();
    m_orderedSpecialProducts.clear();
    m_orderedPromotions.clear();
    for (ListModel *model : { m_pAvailableBeverages, m_pAvailableBeveragesBySales, m_pAvailableSnacks,
             m_pAvailableCoffeeToGo, m_pAvailableSpecialProducts, m_pAvailablePromotions, m_pAvailableUpsellings })
        model->clearNoDelete();
}

void Configuration::unload()
{
    m_loaded = false;
    m_physicalMachine.clear();
    unloadRecipes();
    unloadCanisterProducts();

    releaseProducts();
    m_usedProducts.clear();
    QList<AbstractUpsellingItem *> upsellingItems;
    upsellingItems.swap(m_upsellingItems);
    for (AbstractUpsellingItem *item : qAsConst(upsellingItems))
        item->deleteLater();

    clearDerivedLists();
    m_ingredients.clear();

    unloadCategories();

    QList<CupType *> cupTypes;
    cupTypes.swap(m_cupTypes);
    for (CupType *cupType : qAsConst(cupTypes))
        cupType->deleteLater();
    m_productFilters.clear();

    emit canisterProductsChanged(m_canisterProducts);
    emit productsChanged(m_products);
    emit machineSettingsChanged();
    emit generalSettingsChanged();
}

bool Configuration::save()
{
    if (!m_group)
        return false;
    MachineSettings *machine = &m_machineSettings;
    return m_loader.saveConfigurationGroupInfo(m_group->label(), m_group->description(), m_group->ztSignature())
        && m_loader.savePhysicalMachine(&m_physicalMachine) && saveGeneralSettings()
        && m_loader.saveMachineSettings(machine) && savePaymentSettings()
        && m_loader.saveEspressoSettings(machine->espressoSettings())
        && m_loader.saveInstantSettings(machine->instantSettings())
        && m_loader.saveTeaBrewerSettings(machine->teaBrewerSettings())
        && m_loader.saveCleaningSettings(machine->cleaningSettings())
        && m_loader.saveEnergySavingSettings(machine->energySavingSettings())
        && m_loader.saveLightsSettings(machine->lightsSettings())
        && m_loader.saveUsersSettings(m_id, &m_technicalSettings) && m_loader.saveConfiguration(this);
}

bool Configuration::duplicate(QString name, QString description)
{
    MachineSettings *machine = &m_machineSettings;
    return m_loader.duplicateCurrentConfiguration(name, description, m_id, m_physicalMachine.dbId,
        m_generalSettings.id(), machine->espressoSettings()->dbId(), machine->energySavingSettings()->dbId(),
        machine->cleaningSettings()->dbId(), machine->lightsSettings()->dbId(), machine->teaBrewerSettings()->dbId,
        machine->instantSettings()->dbId(), m_generalSettings.screenSaverSettings()->id());
}

bool Configuration::removeOnDatabase() { return m_loader.deleteConfiguration(m_id); }
