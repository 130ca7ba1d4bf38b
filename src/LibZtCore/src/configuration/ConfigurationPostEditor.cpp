// The reload of Configuration in place after the beverages editor changed the
// database, and the integrity check that runs before every load.
#include "configuration/Configuration.h"

#include "recipes/Recipe.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QElapsedTimer>

void Configuration::setIsReloadingPostEditor(bool reloading)
{
    if (m_reloadingPostEditor == reloading)
        return;
    m_reloadingPostEditor = reloading;
    emit isReloadingPostEditorChanged();
}

bool Configuration::reloadPostEditor()
{
    setIsReloadingPostEditor(true);
    bool const reloaded = reloadCatalogueAfterEditor();
    // Cleared on failure too: nothing else would ever clear it.
    setIsReloadingPostEditor(false);
    return reloaded;
}

bool Configuration::reloadCatalogueAfterEditor()
{
    auto failed = [](char const *text, LogLevel::Level level = LogLevel::Error) {
        LogFormatter(level).log(Log::Configuration) << "bool Configuration::reloadPostEditor()" << text;
        return false;
    };

    if (!loadPhysicalLayout())
        return failed(": failed to load physical layout !");
    if (!loadRecipes())
        return failed(": failed to load recipes !");
    reloadPossibleFailureForRecipe();
    if (!loadCustomizations())
        return failed(": failed to load customizations !");
    if (!loadPlaylists())
        return failed(": failed to load playlist !");
    m_generalSettings.playlistSettings()->init();
    if (!loadProducts())
        return failed(": failed to load products !");
    // From here the derived lists point at released products until they are rebuilt: a failure empties them.
    struct ReleasedListsGuard
    {
        Configuration *configuration;
        bool rebuilt = false;
        ~ReleasedListsGuard()
        {
            if (!rebuilt)
                configuration->clearDerivedLists();
        }
    } guard { this };
    if (!loadCanisterProducts())
        return failed(": failed to load canister products !");
    if (!loadGeneralSettings())
        return false;
    if (!loadCupTypes())
        return failed(": failed to load cup types !");
    if (!m_loader.loadCupTypeSettings(&m_cupTypeSettings, m_id))
        return failed("Failed to load cup type Settings", LogLevel::Warning);
    if (!loadAvailableBeverages())
        return failed("Failed to load available beverages");
    if (!loadAvailableSnacks())
        return failed("Failed to load available snacks");
    if (!loadAvailableCoffeeToGoProducts())
        return failed("Failed to load available coffeetogo products");
    if (!loadAvailableSpecialProducts())
        return failed("Failed to load available Special Products");
    if (!loadAvailablePromotions())
        return failed("Failed to load available promotions");
    guard.rebuilt = true;
    if (!loadProductFilters())
        return failed("Failed to load product filters");
    if (!loadIngredients())
        return failed("Failed to load ingredients");
    for (Product *product : products())
        product->updatePossibleFailures();
    updateMultipleProductSettings();
    return true;
}

bool Configuration::checkIntegrity()
{
    QElapsedTimer elapsed;
    elapsed.start();
    LogFormatter(LogLevel::Debug).log(Log::Configuration) << "Starting configuration database integrity check ...";
    bool const intact = m_loader.checkIntegrity();
    if (intact) {
        LogFormatter(LogLevel::Debug).log(Log::Configuration)
            << "Configuration database integrity check succeed in" << elapsed.elapsed() << "ms";
    }
    return intact;
}
