// The lists derived from the catalogue: used products, available, ordered and displayed products of each
// kind, the sales order and the selection-number numbering.
#include "configuration/Configuration.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/ConfigurationListProperty.h"
#include "product/CTGUpsellingItem.h"
#include "userselection/UserSelectionManager.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>
#include <set>

namespace {

using configurationlists::at;
using configurationlists::count;

int availableBeverage_count(QQmlListProperty<Beverage> *property) { return count(property); }
Beverage *availableBeverage_at(QQmlListProperty<Beverage> *property, int index) { return at(property, index); }
int availableSnack_count(QQmlListProperty<Snack> *property) { return count(property); }
Snack *availableSnack_at(QQmlListProperty<Snack> *property, int index) { return at(property, index); }
int availableCoffeeToGo_count(QQmlListProperty<CoffeeToGoProduct> *property) { return count(property); }
CoffeeToGoProduct *availableCoffeeToGo_at(QQmlListProperty<CoffeeToGoProduct> *property, int index)
{
    return at(property, index);
}
int availableSpecialProducts_count(QQmlListProperty<SpecialProduct> *property) { return count(property); }
SpecialProduct *availableSpecialProducts_at(QQmlListProperty<SpecialProduct> *property, int index)
{
    return at(property, index);
}
int availablePromotion_count(QQmlListProperty<Promotion> *property) { return count(property); }
Promotion *availablePromotion_at(QQmlListProperty<Promotion> *property, int index) { return at(property, index); }
int products_count(QQmlListProperty<Product> *property) { return count(property); }
Product *product_at(QQmlListProperty<Product> *property, int index) { return at(property, index); }

// The first product of each id among the products of one kind.
template <typename Kind> QHash<int, Kind *> byFirstId(QList<Kind *> const &products)
{
    QHash<int, Kind *> found;
    found.reserve(products.size());
    for (Kind *product : products) {
        if (product && !found.contains(product->dbId()))
            found.insert(product->dbId(), product);
    }
    return found;
}

// Rebuilds an available list and its model from the kind's products: valid and stored ones.
template <typename Kind>
void fillAvailable(QList<Kind *> const &source, QList<Kind *> *available, ListModel *model, bool markAvailable)
{
    available->clear();
    model->clearNoDelete();
    for (Kind *product : source) {
        if (!product || !product->isValid() || product->dbId() < 0)
            continue;
        if (markAvailable)
            product->setIsAvailable(true);
        available->append(product);
        model->appendRow(product);
    }
}

// The products the displayed categories name, in category order, then the rest of the available ones
// sorted by the kind's key.
template <typename Kind, typename Less>
QList<Kind *> orderedList(
    QList<Category *> const &categories, QList<Kind *> const &all, QList<Kind *> const &available, Less less)
{
    QHash<int, Kind *> const lookup = byFirstId(all);
    QList<Kind *> ordered;
    QSet<Kind *> named;
    QSet<int> seen;
    for (Category const *category : categories) {
        if (!category || !category->isDisplayed())
            continue;
        for (int id : category->productsId()) {
            Kind *product = lookup.value(id, nullptr);
            named.insert(product);
            if (product && !seen.contains(id)) {
                ordered.append(product);
                seen.insert(id);
            }
        }
    }
    QList<Kind *> rest;
    rest.reserve(available.size());
    for (Kind *product : available) {
        if (!named.contains(product))
            rest.append(product);
    }
    std::stable_sort(rest.begin(), rest.end(), less);
    ordered.append(rest);
    return ordered;
}

template <typename Kind>
QList<Kind *> displayedList(
    QList<Category *> const &categories, QList<Kind *> const &all, std::function<void(Kind *)> const &prepare = {})
{
    QHash<int, Kind *> const lookup = byFirstId(all);
    QList<Kind *> result;
    QSet<Kind *> added;
    for (Category const *category : categories) {
        if (!category)
            continue;
        for (int id : category->productsId()) {
            Kind *product = lookup.value(id, nullptr);
            if (!product || added.contains(product))
                continue;
            if (prepare)
                prepare(product);
            added.insert(product);
            result.append(product);
        }
    }
    return result;
}

// The list types of the configuration's properties, known to the meta-type system before any QML reads them.
int const s_listTypes = [] {
    qRegisterMetaType<QQmlListProperty<Beverage>>("QQmlListProperty<Beverage>");
    qRegisterMetaType<QQmlListProperty<Snack>>("QQmlListProperty<Snack>");
    qRegisterMetaType<QQmlListProperty<CoffeeToGoProduct>>("QQmlListProperty<CoffeeToGoProduct>");
    qRegisterMetaType<QQmlListProperty<SpecialProduct>>("QQmlListProperty<SpecialProduct>");
    qRegisterMetaType<QQmlListProperty<Promotion>>("QQmlListProperty<Promotion>");
    qRegisterMetaType<QQmlListProperty<Product>>("QQmlListProperty<Product>");
    qRegisterMetaType<QQmlListProperty<Category>>("QQmlListProperty<Category>");
    return qRegisterMetaType<QQmlListProperty<VideoPlaylist>>("QQmlListProperty<VideoPlaylist>");
}();

// Paid, free and test vends since the last reset; text that is not a number counts 0.
int salesCount(Beverage const *beverage)
{
    int count = 0;
    for (char const *element : { "PA203", "PA403", "PA303" })
        count += beverage->evadtsValue(QString::fromLatin1(element)).toInt();
    return count;
}

} // namespace

bool productNameLessThan(Product *first, Product *second) { return first && second && first->name() < second->name(); }

bool planogramIdFromLeftToRight(Snack const *first, Snack const *second)
{
    return first->planogramId() < second->planogramId();
}

bool coffeeToGoIdFromLeftToRight(CoffeeToGoProduct const *first, CoffeeToGoProduct const *second)
{
    return first->planogramId() < second->planogramId();
}

bool beverageSalesCounterMoreThan(Beverage *first, Beverage *second)
{
    return first && second && salesCount(first) > salesCount(second);
}

// ---- Used products ----

void Configuration::updateProductUsability()
{
    m_usedProducts.clear();
    bool const rootShown = std::any_of(m_categories.cbegin(), m_categories.cend(), [](Category const *category) {
        return category && category->categoryType() == Category::RootType && category->isDisplayed();
    });
    // Listed in the order found, not by heap address, so that every run lists them alike.
    std::set<Product *> seen;
    auto const use = [this, &seen](Product *product) {
        if (seen.insert(product).second)
            m_usedProducts.append(product);
    };
    for (Product *product : qAsConst(m_products)) {
        if (product->isDisplayed() || (rootShown && product->productType() == Product::SnackType))
            use(product);
    }
    QList<Beverage *> usedBeverages;
    for (Beverage *beverage : beverages()) {
        if (beverage->isDisplayed())
            usedBeverages.append(beverage);
    }
    for (Promotion const *promotion : promotions()) {
        if (!promotion->isDisplayed())
            continue;
        for (int id : promotion->menuIds(false)) {
            Product *content = m_productAccessor.productById(id);
            if (!content)
                continue;
            if (content->productType() == Product::BeverageType
                && !usedBeverages.contains(static_cast<Beverage *>(content)))
                usedBeverages.append(static_cast<Beverage *>(content));
            use(content);
        }
    }
    bool lidWanted = false;
    for (Beverage const *beverage : qAsConst(usedBeverages)) {
        lidWanted = lidWanted || beverage->dispenseLid();
        for (AbstractUpsellingItem *item : beverage->upsellings(true)) {
            if (!item)
                continue;
            use(item);
            if (item->type() != AbstractUpsellingItem::CTG)
                continue;
            if (Product *sold = m_productAccessor.productById(static_cast<CTGUpsellingItem *>(item)->productId()))
                use(sold);
        }
    }
    if (lidWanted) {
        for (Product *product : qAsConst(m_products)) {
            if (product->productType() == Product::CoffeeToGoType
                && static_cast<CoffeeToGoProduct *>(product)->isLid()) {
                use(product);
                break;
            }
        }
    }
    emit usedProductsChanged();
}

// ---- Available and ordered lists ----

bool Configuration::loadAvailableBeverages()
{
    fillAvailable(beverages(), &m_availableBeverages, m_pAvailableBeverages, true);
    orderAvailableBeverages();
    return true;
}

bool Configuration::loadAvailableSnacks()
{
    fillAvailable(snacks(), &m_availableSnacks, m_pAvailableSnacks, false);
    orderAvailableSnacks();
    return true;
}

bool Configuration::loadAvailableCoffeeToGoProducts()
{
    fillAvailable(coffeeToGoProducts(), &m_availableCoffeeToGo, m_pAvailableCoffeeToGo, false);
    orderAvailableCoffeeToGoProducts();
    return true;
}

bool Configuration::loadAvailableSpecialProducts()
{
    fillAvailable(specialproducts(), &m_availableSpecialProducts, m_pAvailableSpecialProducts, false);
    orderAvailableSpecialProducts();
    return true;
}

bool Configuration::loadAvailablePromotions()
{
    fillAvailable(promotions(), &m_availablePromotions, m_pAvailablePromotions, false);
    orderAvailablePromotions();
    return true;
}

void Configuration::orderAvailableBeverages()
{
    m_orderedBeverages = orderedList(m_categories, beverages(), m_availableBeverages,
        [](Beverage *first, Beverage *second) { return productNameLessThan(first, second); });
    emit orderedAvailableBeveragesChanged();
}

void Configuration::orderAvailableSnacks()
{
    m_orderedSnacks = orderedList(m_categories, snacks(), m_availableSnacks, &planogramIdFromLeftToRight);
    emit orderedAvailableSnacksChanged();
}

void Configuration::orderAvailableCoffeeToGoProducts()
{
    m_orderedCoffeeToGo
        = orderedList(m_categories, coffeeToGoProducts(), m_availableCoffeeToGo, &coffeeToGoIdFromLeftToRight);
    emit orderedAvailableCoffeeToGoChanged();
}

void Configuration::orderAvailableSpecialProducts()
{
    m_orderedSpecialProducts = orderedList(m_categories, specialproducts(), m_availableSpecialProducts,
        [](SpecialProduct *first, SpecialProduct *second) { return productNameLessThan(first, second); });
    emit orderedAvailableSpecialProductsChanged();
}

void Configuration::orderAvailablePromotions()
{
    m_orderedPromotions = orderedList(m_categories, promotions(), m_availablePromotions,
        [](Promotion *first, Promotion *second) { return productNameLessThan(first, second); });
    emit orderedAvailablePromotionsChanged();
}

// Each count is read once; comparing re-reads nothing.
void Configuration::orderAvailableBeveragesBySalesCounter()
{
    QList<QPair<int, Beverage *>> counted;
    counted.reserve(m_availableBeverages.size());
    for (Beverage *beverage : qAsConst(m_availableBeverages))
        counted.append({ beverage ? salesCount(beverage) : 0, beverage });
    std::stable_sort(
        counted.begin(), counted.end(), [](QPair<int, Beverage *> const &first, QPair<int, Beverage *> const &second) {
            return first.first > second.first;
        });
    for (auto const &entry : qAsConst(counted))
        m_pAvailableBeveragesBySales->appendRow(entry.second);
}

void Configuration::updateAvailableBeveragesModelOrderedBySalesCounter()
{
    m_pAvailableBeveragesBySales->clearNoDelete();
    orderAvailableBeveragesBySalesCounter();
}

QQmlListProperty<Beverage> Configuration::orderedAvailableBeverages()
{
    return QQmlListProperty<Beverage>(this, &m_orderedBeverages, &availableBeverage_count, &availableBeverage_at);
}

QQmlListProperty<Snack> Configuration::orderedAvailableSnacks()
{
    return QQmlListProperty<Snack>(this, &m_orderedSnacks, &availableSnack_count, &availableSnack_at);
}

QQmlListProperty<CoffeeToGoProduct> Configuration::orderedAvailableCoffeeToGoProducts()
{
    return QQmlListProperty<CoffeeToGoProduct>(
        this, &m_orderedCoffeeToGo, &availableCoffeeToGo_count, &availableCoffeeToGo_at);
}

QQmlListProperty<SpecialProduct> Configuration::orderedAvailableSpecialProducts()
{
    return QQmlListProperty<SpecialProduct>(
        this, &m_orderedSpecialProducts, &availableSpecialProducts_count, &availableSpecialProducts_at);
}

QQmlListProperty<Promotion> Configuration::orderedAvailablePromotions()
{
    return QQmlListProperty<Promotion>(this, &m_orderedPromotions, &availablePromotion_count, &availablePromotion_at);
}

QQmlListProperty<Product> Configuration::productsProperty()
{
    return QQmlListProperty<Product>(this, &m_products, &products_count, &product_at);
}

// ---- Displayed lists ----

QList<Beverage *> Configuration::displayedBeverages() const
{
    return displayedList<Beverage>(m_categories, beverages(),
        [](Beverage *beverage) { beverage->setRecipe(UserSelectionManager::findRecipe(beverage)); });
}

QList<Snack *> Configuration::displayedSnacks() const { return displayedList<Snack>(m_categories, snacks()); }

QList<CoffeeToGoProduct *> Configuration::displayedCoffeeToGoProducts() const
{
    return displayedList<CoffeeToGoProduct>(m_categories, coffeeToGoProducts());
}

QList<SpecialProduct *> Configuration::displayedSpecialProducts() const
{
    return displayedList<SpecialProduct>(m_categories, specialproducts());
}

// ---- Selection numbers and the data burst ----

void Configuration::enforceProductSelectionNumberOrder()
{
    QList<Product *> sorted = m_products;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](Product const *first, Product const *second) { return first->dbId() < second->dbId(); });
    int greatest = std::numeric_limits<int>::min();
    for (Product const *product : qAsConst(sorted))
        greatest = std::max(greatest, product->selectionNumber());
    int next = greatest == std::numeric_limits<int>::max() || greatest < 1 ? 1 : greatest + 1;
    for (Product *product : qAsConst(sorted)) {
        if (product->selectionNumber() > 0)
            continue;
        int const previous = product->selectionNumber();
        product->setSelectionNumber(next);
        if (!m_loader.saveProductSelectionNumber(*product)) {
            product->setSelectionNumber(previous); // memory and file agree again
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": Failed to store the selection number of product" << product->dbId();
            continue;
        }
        ++next;
    }
}

void Configuration::emitDataChangedSignals() const
{
    auto *self = const_cast<Configuration *>(this);
    emit self->canisterProductsChanged(m_canisterProducts);
    emit self->productsChanged(m_products);
    emit self->recipesChanged(m_recipes);
    emit self->beveragesChanged(beverages());
    emit self->categoriesChanged(m_fullCategories);
}
