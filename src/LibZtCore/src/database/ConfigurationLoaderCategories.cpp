// Categories and product filters of ConfigurationLoader: the display document of a configuration, the
// category rows shared by every configuration, and the filter rows of a configuration.
#include "database/ConfigurationLoader.h"

#include "StoredImageManager.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "product/Category.h"
#include "product/ConfigurationLoadLogic.h"
#include "product/ProductFilter.h"

#include "JsonText.h"
#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

namespace db = configdb;

namespace {

// Wraps a column or table constant as a QString; the text is read as Latin-1, so the constants
// must stay within that character set.
QString name(char const *text) { return QLatin1String(text); }

// The "categories" array of the display document stored for the configuration; false when the row is
// missing or cannot be read.
bool readDisplayDocument(ZtSqlQuery &selection, int configurationId, QJsonArray *categories)
{
    // Conditions hold the configuration's id only, so at most the first row returned is read. A
    // failed prepare, a failed exec and an empty result all give the same false, and *categories
    // is then left untouched.
    AbstractDatabase::Conditions const where { { name(db::id_configuration), configurationId } };
    if (!AbstractDatabase::prepareSELECTQuery(selection, name(db::Configuration), name(db::categories_displayed), where)
        || !selection.exec() || !selection.next())
        return false;
    // Text that holds no object, or an object without a "categories" array, ends as an empty array
    // and still returns true: callers can tell a missing row from an empty document, but not an
    // empty document from an unreadable one.
    QJsonDocument const document = JsonText::parse(selection.value(0).toString().toUtf8());
    *categories = document.object().value(QStringLiteral("categories")).toArray();
    return true;
}

// A stored image of another row: copied once the object's row exists, so that a new row receives it too.
bool namesOtherStoredImage(DatabaseImage const *image, int objectId)
{
    // The dot closes the number: for object 1, a url continuing with "12." after the prefix counts
    // as another row's image, while "1." is its own. An object that has no row yet has a negative
    // id, so a url with a row's number after the prefix counts as foreign.
    QString const text = image->url().toString();
    QString const prefix = image->model().prefix;
    return StoredImageManager::isImageInDatabase(text, prefix)
        && !text.startsWith(prefix + QString::number(objectId) + QLatin1Char('.'));
}

} // namespace

// Builds the list in two steps: the configuration's display document gives the categories and the
// grid values, then the shared category rows fill in titles, images and banners. Without a
// configuration row the list is empty and rows, columns and enabled are not written here, so
// callers should initialise them.
QList<Category *> ConfigurationLoader::loadBeverageCategories(
    int configurationId, QObject *parent, int *rows, int *columns, bool *enabled)
{
    QList<Category *> categories;
    if (!checkReady(Q_FUNC_INFO))
        return categories;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const where { { name(db::id_configuration), configurationId } };
    if (AbstractDatabase::prepareSELECTALLQuery(selection, name(db::Configuration), where) && selection.exec()
        && selection.next()) {
        categories = Category::fromDbJson(
            selection.value(name(db::categories_displayed)).toString(), parent, rows, columns, enabled);
        // Takes the list by reference and changes its membership too: categories that have a row
        // but no place in the document are appended, and entries without a row are dropped.
        // Sorting therefore has to come afterwards.
        loadBeverageCategoriesInformations(categories, parent);
    }
    ConfigurationLoadLogic::sortCategories(&categories);
    return categories;
}

// Narrows the full list of loadBeverageCategories to what is shown. With categories enabled these
// are the displayed ones other than the default; with categories disabled only the default
// remains. For a default D, a displayed A and a hidden B, the result is A when enabled and D when
// disabled.
QList<Category *> ConfigurationLoader::loadDisplayedBeverageCategories(
    int configurationId, QObject *parent, int *rows, int *columns, bool *enabled)
{
    // A local flag is needed because the filter below depends on it even when the caller passes no
    // pointer. It starts as false since the loader leaves it alone when no configuration row is
    // found.
    bool categoriesEnabled = false;
    QList<Category *> categories = loadBeverageCategories(configurationId, parent, rows, columns, &categoriesEnabled);
    if (enabled)
        *enabled = categoriesEnabled;
    // Iterates over a copy, because removeAll changes the list itself inside the loop.
    for (Category *category : QList<Category *>(categories)) {
        bool const keep = categoriesEnabled ? category->isDisplayed() && !category->isDefault() : category->isDefault();
        if (keep)
            continue;
        categories.removeAll(category);
        // Already out of the returned list here; the object itself lives on until the event loop
        // handles the deferred deletion.
        category->deleteLater();
    }
    return categories;
}

namespace {

// Copies one category row into an object. The id must be set beforehand, because the image and
// logo urls are built from it and not from anything in the row.
void fillCategory(Category *category, ZtSqlQuery const &row)
{
    int const id = category->dbId();
    category->setTitle(row.value(name(db::title)).toString());
    category->setDescription(row.value(name(db::description)).toString());
    category->setIconSource(QUrl(row.value(name(db::icon)).toString()));
    category->setImageHash(row.value(name(db::image_hash)).toString());
    category->setImageSource(category->imageHandler()->urlFromDatabaseProvider(id), false);
    category->setLogoSource(category->logoHandler()->urlFromDatabaseProvider(id));
    category->setBannerType(
        static_cast<core::banner::BannerManager::Configuration>(row.value(name(db::banner_type)).toInt()));
    // saveCategoryInfos stores "no redirect" as NULL. Converting NULL would give 0, which could be
    // read as a category id, so the setter is skipped.
    QVariant const redirect = row.value(name(db::banner_redirect_id));
    if (!redirect.isNull())
        category->setBannerRedirectCategoryId(redirect.toInt());
    // An empty or NULL column becomes nullopt, which saveCategoryInfos relies on to decide whether
    // the uuid is written at all.
    QString const uuid = row.value(name(db::uuid)).toString();
    category->setUuid(uuid.isEmpty() ? std::nullopt : std::optional<QString>(uuid));
}

} // namespace

// Merges the whole category table into the list, matching by id. There is no condition on a
// configuration, as the rows are common to them all. Objects already in the list are filled in
// place, so the display settings read from the document survive; parent is used only for the
// categories created here. On a failed query the list stays as it was.
bool ConfigurationLoader::loadBeverageCategoriesInformations(QList<Category *> &categories, QObject *parent)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTALLQuery(selection, name(db::Product_Category)) || !selection.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database | Log::Configuration)
            << Q_FUNC_INFO << ": Failed to load category";
        return false;
    }
    QSet<Category *> found;
    while (selection.next()) {
        int const id = selection.value(name(db::product_category_id)).toInt();
        Category *category = nullptr;
        // The scan runs to the end, so with a repeated id the last entry is the one filled. The
        // earlier ones never enter the found set and are removed below unless they are default
        // categories.
        for (Category *candidate : qAsConst(categories)) {
            if (candidate->dbId() == id)
                category = candidate;
        }
        if (!category) {
            // The row exists but the configuration's document does not mention it: the new object
            // keeps its initial display settings and gets only the row's data.
            category = new Category(parent);
            category->setDbId(id);
            categories.append(category);
        }
        fillCategory(category, selection);
        found.insert(category);
    }
    // Second pass, over a copy since the list shrinks: what remains unmatched is a document entry
    // whose row is gone. The default category is exempt, as it may exist without a row.
    for (Category *category : QList<Category *>(categories)) {
        if (found.contains(category) || category->isDefault())
            continue;
        categories.removeAll(category);
        // Deleted at once rather than deferred, so it has to leave the list first or the list
        // would hold a dangling pointer.
        delete category;
    }
    return true;
}

// Refreshes a single category from its row, chosen by the id it already carries. A missing row is
// not an error: the category is then marked as the default one and the method still returns true.
bool ConfigurationLoader::loadBeverageCategoryInformations(Category *category)
{
    if (!checkReady(Q_FUNC_INFO, category, "category"))
        return false;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const where { { name(db::product_category_id), category->dbId() } };
    if (!AbstractDatabase::prepareSELECTALLQuery(selection, name(db::Product_Category), where) || !selection.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database | Log::Configuration)
            << Q_FUNC_INFO << ": Failed to load category";
        return false;
    }
    if (selection.next())
        fillCategory(category, selection);
    else
        category->setIsDefault(true);
    // The type is not in the category row but in the display document of the loader's current
    // configuration, so it is looked up separately. The special results 0 and -1 of that lookup
    // are passed on unchanged.
    category->setCategoryType(loadCategoryType(category->dbId()));
    return true;
}

// Result and *found answer different questions. False means the query could not be prepared or
// run; true with *found false means there was no matching row or the loader was not ready; true
// with *found true means *hash was filled. In the first two cases *hash keeps its old content.
bool ConfigurationLoader::loadCategoryImageHash(int configurationId, int categoryId, bool *found, QString *hash)
{
    *found = false;
    if (!checkReady(Q_FUNC_INFO))
        return true;
    // The category rows are shared by the configurations: the configuration's own row only has to exist.
    QString const statement
        = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND EXISTS (SELECT 1 FROM %4 WHERE %5 = ?)")
              .arg(name(db::image_hash), name(db::Product_Category), name(db::product_category_id),
                  name(db::Configuration), name(db::id_configuration));
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!selection.prepare(statement))
        return false;
    // Positional placeholders: the category id belongs to the outer condition and comes first, the
    // configuration id to the EXISTS part and comes second.
    selection.addBindValue(categoryId);
    selection.addBindValue(configurationId);
    if (!selection.exec())
        return false;
    if (selection.next()) {
        *found = true;
        *hash = selection.value(0).toString();
    }
    return true;
}

// Looks the category up in the display document of m_configurationId. Returns 0 when that
// document's row cannot be read, and -1 when the loader is not ready or no entry has this id. An
// entry without a "type" number also gives 0.
int ConfigurationLoader::loadCategoryType(int categoryId)
{
    if (!checkReady(Q_FUNC_INFO))
        return -1;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    QJsonArray categories;
    if (!readDisplayDocument(selection, m_configurationId, &categories))
        return 0;
    for (QJsonValue const &element : qAsConst(categories)) {
        QJsonObject const category = element.toObject();
        if (category.value(QStringLiteral("id")).toInt() == categoryId)
            return category.value(QStringLiteral("type")).toInt();
    }
    return -1;
}

// Applies the display entry of the given configuration, which need not be the loader's own, to an
// existing category. The first entry with a matching id wins; false means the category was left as
// it was.
bool ConfigurationLoader::loadCategoryDisplay(int configurationId, Category *category)
{
    if (!category || !checkReady(Q_FUNC_INFO))
        return false;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    QJsonArray categories;
    if (!readDisplayDocument(selection, configurationId, &categories))
        return false;
    for (QJsonValue const &element : qAsConst(categories)) {
        QJsonObject const document = element.toObject();
        if (document.value(QStringLiteral("id")).toInt() == category->dbId()) {
            category->setFromJson(document);
            return true;
        }
    }
    return false;
}

// Writes the category row and its two images in one transaction. Images that belong to this
// object, or come from outside the database, are handled before the row is written; images that
// refer to another row wait until this category has an id of its own. Each failure returns before
// the commit.
bool ConfigurationLoader::saveCategoryInfos(Category *category)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    if (!category) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " category is null";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);

    int const id = category->dbId();
    // A negative id marks a category that has no row yet; 0 already counts as stored.
    bool const stored = id >= 0;
    QVariantMap values { { name(db::title), category->title() }, { name(db::description), category->description() },
        { name(db::icon), category->iconSource().toString() }, { name(db::banner_type), int(category->bannerType()) },
        { name(db::banner_redirect_id),
            category->bannerRedirectCategoryId() == -1 ? QVariant()
                                                       : QVariant(category->bannerRedirectCategoryId()) } };
    // Without a uuid the column is left out of the statement instead of being written as empty.
    if (category->uuid())
        values.insert(name(db::uuid), *category->uuid());

    QList<DatabaseImage *> copiedLater;
    ZtSqlQuery images = query(Q_FUNC_INFO);
    // Both handlers share the same value map, which goes into the row write below, so this loop
    // must run before that write.
    for (DatabaseImage *image : { category->imageHandler(), category->logoHandler() }) {
        if (namesOtherStoredImage(image, id)) {
            copiedLater.append(image);
            continue;
        }
        if (!saveImage(images, *category, id, values, image))
            return false;
    }
    // The key is added only for an existing row. For a new one it stays out, and the id is taken
    // from the insert instead.
    if (stored)
        values.insert(name(db::product_category_id), id);

    ZtSqlQuery write = query(Q_FUNC_INFO);
    if (!AbstractDatabase::safeInsertOrUpdate(
            write, name(db::Product_Category), values, name(db::product_category_id))) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << "Failed to save Category";
        return false;
    }
    // Has to happen before the postponed images are saved, because they are stored under
    // category->dbId(), which is still negative until now.
    if (!stored)
        giveId(category, write.lastInsertId().toInt());
    // The row has already been written, so this method does nothing more with what lands in this
    // map.
    QVariantMap unused;
    for (DatabaseImage *image : qAsConst(copiedLater)) {
        if (!saveImage(images, *category, category->dbId(), unused, image))
            return false;
    }
    return transaction.commit();
}

// Removes the shared row, and with it the category for every configuration. Display documents that
// still list the id are not edited here; loadBeverageCategoriesInformations drops such entries on
// the next load. An id without a row deletes nothing and still succeeds.
bool ConfigurationLoader::deleteBeverageCategory(int categoryId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    WriteTransaction transaction(this);
    QString const statement = QStringLiteral("DELETE FROM %1 WHERE %2 = %3")
                                  .arg(name(db::Product_Category), name(db::product_category_id))
                                  .arg(categoryId);
    LogFormatter(LogLevel::Debug).log(Log::Database) << statement;
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    if (!deletion.exec(statement)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to delete Beverage Category !";
        return false;
    }
    return transaction.commit();
}

// Returns the filters of m_configurationId as new objects under parent. An empty list can mean no
// filters, a loader that is not ready or a failed query; only the log or the assertion message
// tells them apart.
QList<ProductFilter *> ConfigurationLoader::loadProductFilters(QObject *parent)
{
    QList<ProductFilter *> filters;
    if (!isReady()) {
        printAssertMsg("isReady()", "Could not load Product Filters! Not ready!", __FILE__, __LINE__);
        return filters;
    }
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    // The values below are read by position, 0 to 6 in this order, so a column inserted here
    // shifts the indices after it.
    QStringList const columns { name(db::id), name(db::name), name(db::position), name(db::property),
        name(db::is_available), name(db::displayed), name(db::image) };
    AbstractDatabase::Conditions const where { { name(db::id_configuration), m_configurationId } };
    if (!AbstractDatabase::prepareSELECTQuery(selection, name(db::Product_Filter), columns, where)
        || !selection.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "Failed to load product filters";
        return filters;
    }
    while (selection.next()) {
        auto *filter = new ProductFilter(parent);
        filter->setDbId(selection.value(0).toInt());
        filter->setName(selection.value(1).toString());
        filter->setPosition(selection.value(2).toInt());
        filter->setProperty(selection.value(3).toInt());
        filter->setIsAvailable(selection.value(4).toBool());
        filter->setDisplayed(selection.value(5).toBool());
        // The column is only tested for NULL; the filter gets a url rather than the stored
        // content. This comes after setDbId, so the filter already carries its id.
        if (!selection.value(6).isNull())
            filter->setImage(filter->imageFromDatabaseUrl());
        // Set last, after the other setters, so that a freshly loaded filter ends up as
        // unmodified.
        filter->setStatus(DatabaseObject::NotModified);
        filters.append(filter);
    }
    return filters;
}

// Makes the stored filters of m_configurationId equal to the given list: rows not in the list are
// deleted, then each filter is updated or inserted, and new ones receive their ids.
bool ConfigurationLoader::saveProductFilters(QList<ProductFilter *> filters)
{
    if (!isReady()) {
        printAssertMsg("isReady()", "Could not save Product Filters! Not ready!", __FILE__, __LINE__);
        return false;
    }
    // Opens its own transaction only when no shared one is active. In the shared case the pointer
    // stays null and committing is left to whoever opened the outer one.
    std::unique_ptr<WriteTransaction> transaction;
    if (!sharedTransactionActive())
        transaction = std::make_unique<WriteTransaction>(this);

    // Ids are integers, so the list is safe to place in the statement text.
    QStringList kept;
    // Filters not stored yet add their negative id, which matches no stored row: ids 4, -1 and 9
    // give "4,-1,9", and only rows 4 and 9 are kept.
    for (ProductFilter const *filter : qAsConst(filters))
        kept.append(QString::number(filter->dbId()));
    QString const removal
        = QStringLiteral("DELETE FROM %1 WHERE %2 NOT IN (%3) AND %4 = %5")
              .arg(name(db::Product_Filter), name(db::id), kept.join(QLatin1Char(',')), name(db::id_configuration))
              .arg(m_configurationId);
    // Must run before the inserts: the kept list was built from the old ids, so a row inserted
    // earlier would be missing from it and deleted again.
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    if (!deletion.exec(removal))
        return false;

    for (ProductFilter *filter : qAsConst(filters)) {
        int const id = filter->dbId();
        bool const stored = id >= 0;
        QVariantMap values { { name(db::name), filter->name() }, { name(db::position), filter->filterPosition() },
            { name(db::property), filter->property() }, { name(db::is_available), filter->isAvailable() },
            { name(db::displayed), filter->displayed() }, { name(db::id_configuration), m_configurationId } };
        ZtSqlQuery images = query(Q_FUNC_INFO);
        // Same split as for categories: an image that refers to another row is copied after this
        // filter's row exists, the others go in together with the row's values.
        bool const copyLater = namesOtherStoredImage(filter->imageHandler(), id);
        if (!copyLater && !saveImage(images, *filter, id, values, filter->imageHandler()))
            return false;
        // Left empty for a new filter, in which case the row is inserted and its id taken from the
        // write query below.
        AbstractDatabase::Conditions key;
        if (stored)
            key.insert(name(db::id), id);
        ZtSqlQuery write = query(Q_FUNC_INFO);
        if (!updateOrInsert(write, name(db::Product_Filter), values, key))
            return false;
        if (!stored)
            giveId(filter, write.lastInsertId().toInt());
        QVariantMap unused;
        if (copyLater && !saveImage(images, *filter, filter->dbId(), unused, filter->imageHandler()))
            return false;
    }
    // Within a shared transaction this returns true without committing, so the changes are not
    // final yet.
    return !transaction || transaction->commit();
}
