// Following the configuration group and the configuration, the load and unload cycle.
#include "BeveragesEditor.h"

#include "preselection/PreselectionRepo.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "datamodels/ListModel.h"
#include "product/CanisterProduct.h"
#include "product/CanisterProductManager.h"
#include "product/PromotionManager.h"

// Ties the editor to the configuration manager and rebuilds its data when the configuration
// changes. A group change hands the new database to the loader; a configuration change sets the
// loader's ids and then runs loadAll, which unloads, reads pumps and canisters again and refills
// the catalogue if a page was shown. loadAll and unload share m_loading, which keeps unload quiet
// during a reload. Opening or discarding a group goes through the manager, not through the loader.
void BeveragesEditor::initialize()
{
    registerTypes();
    ConfigurationManager *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    if (!manager) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "no configuration manager";
        return;
    }
    // The connections are unique, so a second call of this function does not make one change
    // reload everything twice.
    connect(manager, &ConfigurationManager::configurationChanged, this, &BeveragesEditor::onConfigurationChanged,
        Qt::UniqueConnection);
    connect(manager, &ConfigurationManager::configurationReloadedPostEditor, this,
        &BeveragesEditor::onConfigurationChanged, Qt::UniqueConnection);
    connect(manager, &ConfigurationManager::configurationGroupChanged, this,
        &BeveragesEditor::onConfigurationGroupChanged, Qt::UniqueConnection);
}

void BeveragesEditor::onConfigurationGroupChanged()
{
    // The loader gets its database before the signal goes out, so that listeners already read from
    // the new group. Without a database the loader keeps the one it has.
    if (ConfigurationGroupDatabase *database = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr)
        m_loader.setDatabase(database);
    emit configurationGroupChanged();
}

void BeveragesEditor::onConfigurationChanged(const Configuration *configuration)
{
    // The manager hands its own configuration; the editor reads it only.
    auto *current = const_cast<Configuration *>(configuration);
    if (current) {
        // The ids and the edited machine are switched before loadAll runs, so that the reload
        // works on the new configuration.
        m_loader.setConfigurationId(current->id());
        m_loader.fillPhysicalMachine(physicalMachine());
        m_loader.setMachineSettingsId(current->machineSettings()->dbId());
        m_loader.setGeneralSettingsId(current->generalSettings()->id());
        connect(current->generalSettings()->directSelectionSettings(),
            &DirectSelectionSettings::selectionModeSetupChanged, this, &BeveragesEditor::updateDirectSelection,
            Qt::UniqueConnection);
    } else {
        // Without a configuration the edited machine is emptied, and loadAll still runs to drop
        // the lists.
        physicalMachine()->clear();
    }
    loadAll();
    emit configurationChanged();
}

bool BeveragesEditor::loadAll()
{
    m_loading = true;
    // A reload under a shown page keeps it shown and refills it (the unload below keeps the flag).
    bool const wasVisible = m_visible;
    if (gCoreEnv && gCoreEnv->hasConfiguration()) {
        // The configuration counts as closed while the lists are empty and is opened again after
        // they are refilled and announced.
        setConfigurationOpened(false);
        unload();
        loadPumps();
        loadCanisters();
        emit customizationsChanged();
        emit pumpsChanged();
        emit m_physicalLayoutHelper->physicalLayoutChanged();
        emit canisterGroupsChanged();
        emit selectedBeverageChanged();
        emit selectedSnackChanged();
        emit selectedCoffeeToGoChanged();
        emit selectedRecipeChanged();
        emit selectedStepChanged();
        setConfigurationOpened(true);
        if (wasVisible)
            loadProductsAndRecipes();
    } else {
        setConfigurationOpened(false);
        unload();
    }
    // Both branches went through unload, which drops the preselections, so they are loaded again
    // here.
    PreselectionRepo::getInstance()->load();
    m_loading = false;
    return true;
}

void BeveragesEditor::unload()
{
    m_stepWizardHelper.reset();
    unloadProductsAndRecipes();
    canisterGroupsClean();
    clearSelections();
    m_canisterProductManager->unloadSelectedCanisterProduct();
    m_promotionManager->unloadSelectedPromotion();
    m_productsForCategoryModel->clear();
    m_orderedSnacks.clear();
    m_orderedAvailableSnacks.clear();
    m_orderedCoffeeToGo.clear();
    m_orderedAvailableCoffeeToGo.clear();
    m_pumps.clear();
    m_pumpsSortedByMixer.clear();
    // The list points into the edited machine, which a configuration change may have emptied.
    m_canisters.clear();
    // Within a reload the lists are about to be filled again, so loadAll sends its signals after
    // that instead.
    if (!m_loading) {
        emit pumpsChanged();
        emit canisterGroupsChanged();
        emit selectedBeverageChanged();
        emit selectedSnackChanged();
        emit selectedCoffeeToGoChanged();
        emit selectedRecipeChanged();
        emit selectedStepChanged();
        emit selectedIngredientChanged();
        emit playlistsChanged();
        emit cupTypesChanged();
        emit categoriesChanged();
    }
    PreselectionRepo::getInstance()->unload();
}

bool BeveragesEditor::loadConfigurationGroup(QUrl const &conf)
{
    QUrl url = conf;
    if (!conf.toString().startsWith(QLatin1String("file://")))
        url = QUrl(QStringLiteral("file://") + conf.toString());
    ConfigurationManager *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    bool const opened = manager && manager->setConfigurationGroup(url);
    if (opened) {
        // Remembered only after success, so a failed attempt leaves the previous address in place.
        m_configurationGroupUrl = url;
    } else {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "failed to load configuration group" << conf.toString();
    }
    return opened;
}

// Drops the edits by asking the manager to open its current group again, and answers whether that
// worked.
bool BeveragesEditor::discardAll()
{
    ConfigurationManager *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    if (!manager)
        return false;
    return loadConfigurationGroup(manager->configurationGroupPath());
}
