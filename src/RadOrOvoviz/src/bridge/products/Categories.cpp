/*
 * Serves the API's beverage categories from copies loaded for each call, and writes changes back
 * to the configuration database. A change is made on the copies, stored, and then followed by a
 * reload of the configuration's live categories, so a refused store can be dropped together with
 * the copies. The grid size and the enabled switch are saved in the same call as the displayed
 * list, which is why methods that change only the list first read the current settings and pass
 * them on. Refused stores are logged.
 */
#include "bridge/products/Categories.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/localimagestore/LocalImageStore.h"
#include "bridge/products/LoadedConfiguration.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"
#include "database/ImageFileSource.h"

#include <QUrl>

#include <memory>

namespace bridge {
namespace products {

namespace {

using kio::products::AnyCategoryId;

// A set of categories loaded without parent, deleted with the holder.
class LoadedCategories
{
public:
    // Loaded without a parent, the categories have no other owner, so this holder must delete
    // them.
    explicit LoadedCategories(Configuration *configuration)
        : m_list(configuration->getAllCategories(false))
    {
    }
    // Deletes what is in the list at this moment, including anything a caller has appended; an
    // object owned elsewhere has to be taken out first.
    ~LoadedCategories() { qDeleteAll(m_list); }
    // A copy would hold the same pointers and delete them a second time.
    LoadedCategories(LoadedCategories const &) = delete;
    LoadedCategories &operator=(LoadedCategories const &) = delete;

    // Handed out by reference, so that callers can edit the categories in place and pass the same
    // list on to the save.
    QList<::Category *> &list() { return m_list; }
    // Takes one category out of the list; the caller deletes it.
    void remove(::Category *category) { m_list.removeOne(category); }

private:
    QList<::Category *> m_list;
};

// The id in the key is optional: a core category without a usable database id gets a key with an
// empty one.
AnyCategoryId keyOf(int coreId)
{
    AnyCategoryId key;
    key.id = utils::idFromCoreOpt<kio::CategoryDbId>(coreId);
    return key;
}

// The way back from keyOf, used to find a core category by the key the API was given.
int coreIdOf(AnyCategoryId const &key) { return utils::idToCoreOpt(key.id); }

// Writes through a loader of its own, pointed at the configuration group's database and this
// configuration's id. The result has to be looked at, since the reload afterwards is right only if
// the store succeeded.
[[nodiscard]] bool storeDisplayedCategories(
    Configuration *configuration, QList<::Category *> const &list, int rows, int columns, bool enabled)
{
    ConfigurationLoader loader;
    loader.setDatabase(gCoreEnv->configurationGroup());
    loader.setConfigurationId(configuration->id());
    return loader.saveDisplayedCategories(configuration->id(), list, rows, columns, enabled);
}

} // namespace

Categories::Categories(QObject *parent)
    : kio::products::Categories(parent)
{
    // Passes the configuration's change notice on as this object's own signal, so API users need
    // not know the configuration.
    utils::connectToConfiguration(&Configuration::categoriesChanged, this, &Categories::changed);
}

::Category *Categories::coreCategoryFromId(int id, QList<::Category *> &categories)
{
    for (::Category *category : categories) {
        if (category->dbId() == id)
            return category;
    }
    return nullptr;
}

void Categories::kioToCoreCategory(Category const &value, ::Category &category)
{
    category.setCategoryType(CategoryTypeConverter::toInternalOrThrow(value.type));
    category.setIsDisplayed(value.isDisplayed);
    category.setRows(value.rows);
    category.setColumns(value.columns);
    category.setTitle(value.name);
    // A uuid equal to the present one is not set again, and a value without one clears the
    // category's.
    if (value.uuid) {
        if (!category.uuid() || *category.uuid() != *value.uuid)
            category.setUuid(*value.uuid);
    } else {
        category.setUuid(std::nullopt);
    }
    // The given products replace the old ones, so the list is emptied first. An empty slot is
    // written as -1 to keep the positions: 5, none, 7 becomes 5, -1, 7.
    category.clearIds();
    for (auto const &product : value.products)
        category.addProductId(product ? static_cast<int>(product->get()) : -1);
}

// Gives one entry per id in the same order, so that empty slots keep their place in the grid.
std::vector<nonstd::optional_lite::optional<kio::ProductDbId>> Categories::convertProductIdsOpt(QList<int> const &ids)
{
    std::vector<nonstd::optional_lite::optional<kio::ProductDbId>> result;
    result.reserve(static_cast<std::size_t>(ids.size()));
    for (int const id : ids)
        result.push_back(utils::idFromCoreOpt<kio::ProductDbId>(id));
    return result;
}

std::map<AnyCategoryId, Categories::Category> Categories::categories() const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    LoadedCategories loaded(configuration);
    std::map<AnyCategoryId, Category> result;
    // Counts the displayed categories only. With a shown, a hidden and a shown category the
    // indexes are 0, none and 1.
    std::uint8_t displayIndex = 0;
    for (::Category const *category : loaded.list()) {
        Category value;
        if (category->isDisplayed())
            value.displayIndex = displayIndex++;
        value.type
            = CategoryTypeConverter::toExternalOrThrow(static_cast<::Category::CategoryType>(category->categoryType()));
        value.isDisplayed = category->isDisplayed();
        value.isAvailable = category->isAvailable();
        value.name = category->title();
        value.translations = utils::translations(value.name, TypedString::CategoryTitle);
        value.rows = static_cast<std::uint8_t>(category->rows());
        value.columns = static_cast<std::uint8_t>(category->columns());
        value.products = convertProductIdsOpt(category->productsId());
        if (category->uuid())
            value.uuid = *category->uuid();
        // If two categories yield the same key, the first one loaded stays and the later one is
        // dropped.
        result.emplace(keyOf(category->dbId()), std::move(value));
    }
    return result;
}

// Stores in three steps, each only after the one before has succeeded: the name's translations,
// the category's own row, then the displayed list. An id that matches no loaded category changes
// nothing.
void Categories::updateCategory(AnyCategoryId id, Category const &value)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    // Read up front because the displayed list cannot be saved without rows, columns and the
    // enabled switch.
    Config const current = config();
    LoadedCategories loaded(configuration);
    ::Category *const category = coreCategoryFromId(coreIdOf(id), loaded.list());
    if (!category)
        return;
    kioToCoreCategory(value, *category);
    // A category without an id has no row and no stored name of its own, so for it only the
    // displayed list is written.
    if (id.id) {
        // Refused, the edit goes with the loaded copies: nothing is stored and the live categories stay.
        if (!utils::updateTranslations(value.name, TypedString::CategoryTitle, value.translations)) {
            LogFormatter(LogLevel::Error).log(Log::Product)
                << Q_FUNC_INFO << ": The name's translations were not stored, the category is left as it was";
            return;
        }
        if (!configuration->saveCategoryInfos(category)) {
            LogFormatter(LogLevel::Error).log(Log::Product)
                << Q_FUNC_INFO << ": The category was not stored, it is left as it was";
            return;
        }
    }
    // The edited copy is still part of this list, so its new displayed state is saved along with
    // the other categories.
    if (!configuration->saveDisplayedCategories(
            configuration->id(), loaded.list(), current.rows, current.columns, current.enabled)) {
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The displayed categories were not stored, they are left as they were";
        // The category's own row may be stored: the live categories are read again as the file holds them.
        configuration->loadBeverageCategories();
        return;
    }
    configuration->loadBeverageCategories();
}

// Creates the row first, then the translations, then the displayed list. If a later step fails,
// the new row is deleted again and no id is returned; the log tells whether that deletion worked.
nonstd::optional_lite::optional<kio::CategoryDbId> Categories::addCategory(Category const &value)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nonstd::nullopt;
    Config const current = config();
    LoadedCategories loaded(configuration);
    // Owned here and not by the holder, although it also joins the holder's list below; the two
    // must not both delete it.
    std::unique_ptr<::Category> const created = std::make_unique<::Category>();
    kioToCoreCategory(value, *created);
    // The new category has to be in the list for the displayed-categories save to include it.
    loaded.list().append(created.get());
    // Takes the new category out of the list on each way out, also when something throws. It is
    // declared last and therefore destroyed first, before the unique pointer deletes the category
    // and the holder deletes what is left in its list.
    struct Detach
    {
        LoadedCategories &loaded;
        ::Category *category;
        ~Detach() { loaded.remove(category); }
    } const detach { loaded, created.get() };
    // This must come before the other steps: the undo and the returned id both read the database
    // id from the object after this save.
    if (!configuration->saveCategoryInfos(created.get())) {
        LogFormatter(LogLevel::Warning).log(Log::Product) << Q_FUNC_INFO << "Failed saving category to database";
        return nonstd::nullopt;
    }
    if (!utils::updateTranslations(value.name, TypedString::CategoryTitle, value.translations)) {
        // The row exists by now, so giving up means deleting it; if that fails too, the category
        // remains without its translations.
        ConfigurationLoader loader;
        loader.setDatabase(gCoreEnv->configurationGroup());
        loader.setConfigurationId(configuration->id());
        bool const removed = loader.deleteBeverageCategory(created->dbId());
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The name's translations were not stored, the category is"
            << (removed ? "not added" : "stored without them");
        return nonstd::nullopt;
    }
    if (!configuration->saveDisplayedCategories(
            configuration->id(), loaded.list(), current.rows, current.columns, current.enabled)) {
        ConfigurationLoader loader;
        loader.setDatabase(gCoreEnv->configurationGroup());
        loader.setConfigurationId(configuration->id());
        bool const removed = loader.deleteBeverageCategory(created->dbId());
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The displayed categories were not stored, the category is"
            << (removed ? "not added" : "stored without being displayed");
        // The live categories are read again even after the failure, because the row may still
        // exist if its deletion was refused.
        configuration->loadBeverageCategories();
        return nonstd::nullopt;
    }
    configuration->loadBeverageCategories();
    return utils::idFromCoreOpt<kio::CategoryDbId>(created->dbId());
}

void Categories::removeCategory(kio::CategoryDbId const &id)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    Config const current = config();
    LoadedCategories loaded(configuration);
    // Takes over ownership of an object that is still in the holder's list. Null means the id is
    // unknown, and nothing is done.
    std::unique_ptr<::Category> const removed(coreCategoryFromId(static_cast<int>(id.get()), loaded.list()));
    if (!removed)
        return;
    // Has to follow directly: left in the list, the category would be deleted twice, and it would
    // also be saved as part of the displayed list.
    loaded.remove(removed.get());
    ConfigurationLoader loader;
    loader.setDatabase(gCoreEnv->configurationGroup());
    loader.setConfigurationId(configuration->id());
    // The row and the displayed-categories record go together.
    loader.startSharedTransaction();
    // The list is not saved if the row could not be deleted. Either way the outcome goes to the
    // call that ends the transaction, so a failure must not return before that.
    bool const stored = loader.deleteBeverageCategory(removed->dbId())
        && loader.saveDisplayedCategories(
            configuration->id(), loaded.list(), current.rows, current.columns, current.enabled);
    if (!loader.finishSharedTransaction(stored)) {
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The category" << removed->dbId() << "was not removed, it is left as it was";
        return;
    }
    configuration->loadBeverageCategories();
}

// The given ids are the complete selection: categories not named are hidden, an empty list hides
// them all, and ids that match nothing have no effect. The order of the ids is not used.
void Categories::setDisplayedCategories(std::vector<AnyCategoryId> const &ids)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    Config const current = config();
    LoadedCategories loaded(configuration);
    for (::Category *category : loaded.list()) {
        bool displayed = false;
        for (AnyCategoryId const &id : ids)
            displayed = displayed || coreIdOf(id) == category->dbId();
        category->setIsDisplayed(displayed);
    }
    if (!storeDisplayedCategories(configuration, loaded.list(), current.rows, current.columns, current.enabled)) {
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The displayed categories were not stored, they are left as they were";
        return;
    }
    configuration->loadBeverageCategories();
}

// Works only on the map passed in. A parent without an id stands for the top level, a parent of
// the root type holds the cold products, and other parents have no subcategories.
std::map<AnyCategoryId, Categories::Category> Categories::subCategories(
    std::pair<AnyCategoryId, Category> const &parent, std::map<AnyCategoryId, Category> const &all) const
{
    std::map<AnyCategoryId, Category> result;
    if (!parent.first.id) {
        // While a root category is shown, cold products are reached through it and left out of the
        // top level. With a root 1, a cold category 2 and a beverage category 3, all displayed,
        // the top level is 1 and 3, and 2 lies under 1. With the root hidden, the top level is 2
        // and 3.
        bool rootShown = false;
        for (auto const &entry : all)
            rootShown = rootShown || (entry.second.type == Type::RootType && entry.second.isDisplayed);
        for (auto const &entry : all) {
            if (entry.second.isDisplayed && entry.first.id
                && !(rootShown && entry.second.type == Type::ColdProductType))
                result.insert(entry);
        }
    } else if (parent.second.type == Type::RootType) {
        for (auto const &entry : all) {
            if (entry.second.isDisplayed && entry.second.type == Type::ColdProductType)
                result.insert(entry);
        }
    }
    return result;
}

// Reads the one image by id through the configuration's loader, without loading the set of
// categories.
QByteArray Categories::getImageBase64(kio::CategoryDbId id) const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return QByteArray();
    return configuration->loader()->loadCategoryImage(static_cast<int>(id.get()));
}

// Asks the local image store and so works without a configuration.
QFileInfo Categories::getImagePath(kio::CategoryDbId id) const
{
    return QFileInfo(LocalImageStore::instance().getCategoryImage(static_cast<int>(id.get())));
}

QString Categories::getImageHash(kio::CategoryDbId id) const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return QLatin1String("");
    int const coreId = static_cast<int>(id.get());
    // Kept apart from the hash, so that a category that exists with an empty hash is not taken for
    // an unknown one.
    bool found = false;
    QString hash;
    // A stored category is its row, read alone. A negative id may name the default category, which has no
    // row: it, and a failed read, take the whole load.
    if (coreId < 0 || !configuration->loader()->loadCategoryImageHash(configuration->id(), coreId, &found, &hash)) {
        LoadedCategories loaded(configuration);
        ::Category const *const category = coreCategoryFromId(coreId, loaded.list());
        // Replaces whatever the direct read left behind, so the answer below rests on the full
        // load alone.
        found = category != nullptr;
        if (found)
            hash = category->imageHash();
    }
    if (!found) {
        LogFormatter(LogLevel::Error).log(Log::Product)
            << "Returning empty hash for the image linked to the category id: " << id.get();
        return QString();
    }
    return hash;
}

// Leaves the present image in place if the category is unknown, the file cannot be read or the
// store is refused.
void Categories::setImagePath(kio::CategoryDbId id, QFileInfo const &file)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    LoadedCategories loaded(configuration);
    ::Category *const category = coreCategoryFromId(static_cast<int>(id.get()), loaded.list());
    if (!category)
        return;
    QUrl const url = QUrl::fromLocalFile(file.filePath());
    QByteArray content;
    QString reason;
    // The read acts as a check before anything is changed: the bytes are not used further here, as
    // the category is given the URL.
    if (!ImageFileSource::read(url, &content, &reason)) {
        LogFormatter(LogLevel::Warning).log(Log::Product)
            << Q_FUNC_INFO << "Image file refused:" << file.filePath() << reason;
        return;
    }
    // Changes the loaded copy only; the live category shows the new image after the store and the
    // reload below.
    category->setImageSource(url, false);
    if (!configuration->saveCategoryInfos(category)) {
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The image of category" << id.get() << "was not stored, it keeps its previous one";
        return;
    }
    configuration->loadBeverageCategories();
}

// Gives default values without a configuration. The methods that change categories call it only
// after they have found a configuration themselves, so those defaults do not end up in the
// database through them.
Categories::Config Categories::config() const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    Config result;
    result.enabled = configuration->categoriesEnabled();
    result.rows = static_cast<std::uint8_t>(configuration->categoriesRows());
    result.columns = static_cast<std::uint8_t>(configuration->categoriesColumns());
    return result;
}

// Changes the grid size and the enabled switch only. The categories are loaded and saved back
// unedited because the save expects the list together with these values.
void Categories::setConfig(Config const &value)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    LoadedCategories loaded(configuration);
    if (!configuration->saveDisplayedCategories(
            configuration->id(), loaded.list(), value.rows, value.columns, value.enabled)) {
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The categories configuration was not stored, it is left as it was";
        return;
    }
    configuration->loadBeverageCategories();
}

} // namespace products
} // namespace bridge
