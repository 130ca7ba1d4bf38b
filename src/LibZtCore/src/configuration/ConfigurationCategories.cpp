// The categories of a configuration and its product filters.
#include "configuration/Configuration.h"

#include "configuration/ConfigurationListProperty.h"
#include "product/ConfigurationLoadLogic.h"
#include "product/ProductFilter.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>

namespace {

// QML reaches the lists through these plain functions. Only count and at are supplied, so QML can
// read the lists but not append to or clear them.
int categories_count(QQmlListProperty<Category> *property) { return configurationlists::count(property); }
Category *categories_at(QQmlListProperty<Category> *property, int index)
{
    return configurationlists::at(property, index);
}

// One list behind every configuration's categories property, refilled on each read, as QML binds to it.
QList<Category *> &sharedCategoryList()
{
    static QList<Category *> list;
    return list;
}

} // namespace

// ---- Categories ----

bool Configuration::loadBeverageCategories()
{
    // The products have to be loaded first, since each new category receives m_products below.
    unloadCategories();
    m_categories = m_loader.loadDisplayedBeverageCategories(
        m_id, this, &m_categoriesRows, &m_categoriesColumns, &m_categoriesEnabled);
    for (Category *category : qAsConst(m_categories))
        category->setDisplayedProducts(m_products);
    // The copy is taken before the cold categories are split off, because that step gets
    // m_categories by pointer and may change it. m_fullCategories thus keeps the complete set.
    m_fullCategories = m_categories;
    if (ConfigurationLoadLogic::checkForRootAndDisplayedCategory(m_categories))
        ConfigurationLoadLogic::fillColdCategoriesModel(&m_categories, &m_coldCategories);
    emit categoriesChanged(m_fullCategories);
    return true;
}

void Configuration::unloadCategories()
{
    for (Category *category : qAsConst(m_categories))
        category->deleteLater();
    for (Category *category : qAsConst(m_coldCategories))
        category->deleteLater();
    m_categories.clear();
    m_coldCategories.clear();
    // This list only repeats pointers taken from m_categories, so it is cleared without deleting
    // anything.
    m_fullCategories.clear();
    emit categoriesChanged(m_fullCategories);
}

// The result is not kept in m_categories, but the row, column and enabled members are handed over
// to be filled as well. Without a parent the categories have no owner here, and the caller has to
// free them.
QList<Category *> Configuration::getAllCategories(bool withParent)
{
    return m_loader.loadBeverageCategories(
        m_id, withParent ? this : nullptr, &m_categoriesRows, &m_categoriesColumns, &m_categoriesEnabled);
}

// The way to reach the direct selection category, which categories() leaves out. The first one
// found counts.
Category *Configuration::directSelectionCategory() const
{
    for (Category *category : m_categories) {
        if (category->categoryType() == Category::DirectSelection)
            return category;
    }
    return nullptr;
}

QList<Category *> Configuration::promotionCategoriesList() const
{
    QList<Category *> found;
    std::copy_if(m_categories.cbegin(), m_categories.cend(), std::back_inserter(found),
        [](Category const *category) { return category->categoryType() == Category::PromotionType; });
    return found;
}

QList<Category *> Configuration::coffeeToGoCategoriesList() const
{
    QList<Category *> found;
    std::copy_if(m_categories.cbegin(), m_categories.cend(), std::back_inserter(found),
        [](Category const *category) { return category->categoryType() == Category::CoffeeToGoType; });
    return found;
}

QQmlListProperty<Category> Configuration::categories()
{
    QList<Category *> &list = sharedCategoryList();
    // The returned property holds just a pointer to its list, so a local list would be gone when
    // QML reads it. The shared one is refilled instead, which also changes what properties
    // returned earlier show.
    list.clear();
    std::copy_if(m_categories.cbegin(), m_categories.cend(), std::back_inserter(list),
        [](Category const *category) { return category->categoryType() != Category::DirectSelection; });
    return QQmlListProperty<Category>(this, &list, &categories_count, &categories_at);
}

QQmlListProperty<Category> Configuration::fullCategories()
{
    // Points straight at the member, so later changes show through, and the direct selection
    // category is included.
    return QQmlListProperty<Category>(this, &m_fullCategories, &categories_count, &categories_at);
}

QQmlListProperty<Category> Configuration::coldCategories()
{
    return QQmlListProperty<Category>(this, &m_coldCategories, &categories_count, &categories_at);
}

bool Configuration::saveDisplayedCategories(
    int configurationId, QList<Category *> categories, int rows, int columns, bool enabled)
{
    return m_loader.saveDisplayedCategories(configurationId, categories, rows, columns, enabled);
}

// ---- Product filters ----

ListModel *Configuration::productFilters()
{
    // One model for the whole program, never deleted: QML keeps binding to it.
    static ListModel *model = catalogueModel(new ProductFilter, nullptr);
    // The rows belong to m_productFilters, so they are taken out without being deleted. The model
    // follows that list only when this method runs, so call it again after filters are loaded,
    // added or removed.
    model->clearNoDelete();
    for (ProductFilter *filter : qAsConst(m_productFilters))
        model->appendRow(filter);
    return model;
}

bool Configuration::loadProductFilters()
{
    for (ProductFilter *filter : qAsConst(m_productFilters))
        filter->deleteLater();
    m_productFilters = m_loader.loadProductFilters(this);
    return true;
}

bool Configuration::saveProductFilters()
{
    // A refused store leaves the filters modified, as the file does not hold them.
    if (!m_loader.saveProductFilters(m_productFilters)) {
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << "Failed to save product filters";
        return false;
    }
    for (ProductFilter *filter : qAsConst(m_productFilters))
        filter->setStatus(DatabaseObject::NotModified);
    return true;
}

// The new filter exists only in memory until saveProductFilters stores it.
ProductFilter *Configuration::addProductFilter(int position)
{
    QList<int> properties;
    for (ProductFilter const *filter : qAsConst(m_productFilters))
        properties.append(filter->property());
    std::sort(properties.begin(), properties.end());
    // Looks for a property number not in use. In sorted order the loop passes every entry no
    // larger than its index: 0, 1, 3 stops at index 2 and gives 2, while 0, 1, 2 runs to the end
    // and gives 3. Duplicates may make it skip a free number, but the result is still unused. An
    // empty list, or one starting above 0, gives 0.
    int chosen = 0;
    if (!properties.isEmpty() && properties.first() <= 0) {
        chosen = 1;
        while (chosen < properties.size() && properties.at(chosen) <= chosen)
            ++chosen;
    }
    auto *filter = new ProductFilter(QCoreApplication::translate("Configuration", "New Filter"), QUrl(), this);
    filter->setProperty(chosen);
    filter->setPosition(position);
    m_productFilters.append(filter);
    return filter;
}

bool Configuration::repositionFilter(ProductFilter *filter, int position)
{
    if (!filter)
        return false;
    if (filter->filterPosition() == position)
        return true;
    // The two filters swap places: with A at 1 and B at 3, moving A to 3 puts B at 1. The holder
    // must be looked up and moved first, while the filter still has its old position.
    if (ProductFilter *holder = m_productAccessor.productFilterByPosition(position))
        holder->setPosition(filter->filterPosition());
    filter->setPosition(position);
    return saveProductFilters();
}

bool Configuration::deleteProductFilter(ProductFilter *filter)
{
    // Remembered so that a refused store can put the filter back in the same place.
    int const index = m_productFilters.indexOf(filter);
    m_productFilters.removeAll(filter);
    // A filter never stored has no row to remove.
    if (filter && filter->dbId() < 0) {
        filter->deleteLater();
        return true;
    }
    // The whole remaining list is stored, so the filter disappears by no longer being in it.
    if (!m_loader.saveProductFilters(m_productFilters)) {
        // The filter stays where it was, as the file still holds it.
        if (index >= 0)
            m_productFilters.insert(index, filter);
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << "Failed to delete product filter";
        return false;
    }
    // Deleted only after the store has succeeded; before that, the filter may have to go back into
    // the list.
    if (filter)
        filter->deleteLater();
    return true;
}
