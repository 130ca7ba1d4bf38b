/*
 * Fills three list models from the configuration manager's signals and passes the customer's
 * choice on. A new category list rebuilds the two product models; later availability signals from
 * the user-selection manager add or remove single rows of the products model. A selection travels
 * from that model through onSelectionChanged() and selectedItemChanged() to the manager, which can
 * reset it in turn. The models hold pointers to products owned elsewhere, so those products must
 * outlive their rows.
 */
#include "guimodule/UserSelectionModule.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Snack.h"
#include "userselection/UserSelectionManager.h"

namespace {

UserSelectionManager *userSelectionManager() { return gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr; }

} // namespace

UserSelectionModule::UserSelectionModule(QObject *parent)
    : GuiModule(parent)
    , m_pProductsModel(new ListModel(new Beverage(), new Snack(), new CoffeeToGoProduct(), this))
    , m_pNoDirectSelectionProductsModel(new ListModel(new Beverage(), new Snack(), new CoffeeToGoProduct(), this))
    , m_pCanisterProductsModel(new ListModel(new CanisterProduct(), this))
{
    // Every row belongs to the configuration, which announces the same canister products at each activation.
    m_pProductsModel->ownsItems = false;
    m_pNoDirectSelectionProductsModel->ownsItems = false;
    m_pCanisterProductsModel->ownsItems = false;
    // These connections are made only here, so the core environment and its configuration manager
    // must exist before the module is built; otherwise the models stay empty.
    if (ConfigurationManager *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr) {
        connect(manager, &ConfigurationManager::displayedBeveragesCategoriesChanged, this,
            &UserSelectionModule::setProductsModel);
        connect(manager, &ConfigurationManager::canisterProductsChanged, this,
            &UserSelectionModule::setCanisterProductsModel);
    }
}

UserSelectionModule::~UserSelectionModule() { LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO; }

void UserSelectionModule::setVisible(bool visible)
{
    GuiModule::setVisible(visible);
    // Showing the module leaves the manager's state alone; only hiding changes it.
    if (!visible) {
        if (UserSelectionManager *manager = userSelectionManager())
            manager->setCurrentState(UserSelectionManager::DisabledState);
    }
}

bool UserSelectionModule::hasAnyProductFilterParameters() const
{
    bool found = false;
    // Stops at the first product with a non-zero attribute role. Rows that are not products are
    // skipped, and an empty model gives false.
    for (int row = 0; row < m_pNoDirectSelectionProductsModel->count() && !found; ++row) {
        auto const *product = qobject_cast<Product const *>(m_pNoDirectSelectionProductsModel->at(row));
        found = product && product->productAttributeRole() != 0;
    }
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << found;
    return found;
}

void UserSelectionModule::setProductsModel(QList<Category *> categories)
{
    // This slot runs at each announcement of categories; the unique connections keep a repeated
    // run from delivering every signal twice.
    connect(m_pProductsModel, &ListModel::selectedItemChanged, this, &UserSelectionModule::onSelectionChanged,
        Qt::UniqueConnection);
    UserSelectionManager *manager = userSelectionManager();
    if (manager) {
        connect(this, &UserSelectionModule::selectedItemChanged, manager,
            &UserSelectionManager::onProductsModelSelectionChanged, Qt::UniqueConnection);
        connect(manager, &UserSelectionManager::resetProductsModelSelectedItem, m_pProductsModel,
            &ListModel::resetSelection, Qt::UniqueConnection);
        connect(manager, &UserSelectionManager::snackAndFoodAvailabilityChanged, this,
            &UserSelectionModule::updateSnackAndFoodAvailability, Qt::UniqueConnection);
        connect(manager, &UserSelectionManager::coffeeToGoAvailabilityChanged, this,
            &UserSelectionModule::updateCoffeeToGoAvailability, Qt::UniqueConnection);
    }
    LogFormatter(LogLevel::Debug).log(Log::Product) << Q_FUNC_INFO;
    m_pProductsModel->clear();
    m_pNoDirectSelectionProductsModel->clear();
    // Rows keep the order of the categories and, within each, of its displayed products. A
    // direct-selection category with 3 products followed by another with 4 gives 7 rows in the
    // products model and 4 in the other.
    for (Category const *category : categories) {
        QList<AbstractListItem *> rows;
        ListModel const *displayed = category->displayedProductsModel();
        for (int row = 0; row < displayed->count(); ++row)
            rows.append(displayed->at(row));
        m_pProductsModel->appendRows(rows);
        if (category->categoryType() != Category::DirectSelection)
            m_pNoDirectSelectionProductsModel->appendRows(rows);
    }
    // Requested last, when the signals are connected and the rows are in place: clear() would wipe
    // out any row change made earlier.
    if (manager) {
        manager->updateColdProductsAvailability(true);
        manager->updateCoffeeToGoProductsAvailability(true);
    }
}

void UserSelectionModule::setCanisterProductsModel(QList<CanisterProduct *> products)
{
    LogFormatter(LogLevel::Debug).log(Log::Product) << Q_FUNC_INFO;
    m_pCanisterProductsModel->clear();
    // A QList of CanisterProduct pointers does not convert to one of AbstractListItem pointers, so
    // the pointers are copied one by one.
    QList<AbstractListItem *> rows;
    for (CanisterProduct *product : products)
        rows.append(product);
    m_pCanisterProductsModel->appendRows(rows);
}

void UserSelectionModule::onSelectionChanged()
{
    AbstractListItem *item = m_pProductsModel->selectedItem();
    // A cleared selection has no item and is not forwarded to the manager.
    if (!item)
        return;
    if (auto *product = qobject_cast<Product *>(item))
        emit selectedItemChanged(product);
    else
        LogFormatter(LogLevel::Warning).log(Log::Product) << Q_FUNC_INFO << ": Invalid product for selection";
}

void UserSelectionModule::updateSnackAndFoodAvailability(QList<Snack *> snacks) { updateAvailability(snacks); }

void UserSelectionModule::updateCoffeeToGoAvailability(QList<CoffeeToGoProduct *> coffeeToGoProducts)
{
    updateAvailability(coffeeToGoProducts);
}

// Brings the products model in line with isAvailable() for the given products only; other rows
// stay. A product whose listing already matches is left where it is, which also prevents
// duplicates, while one that becomes available again goes to the end, not to its former row. The
// template can live in this source file because both of its callers do.
template <typename Kind> void UserSelectionModule::updateAvailability(QList<Kind *> const &products)
{
    for (Kind *product : products) {
        bool const listed = m_pProductsModel->contains(product);
        if (listed && !product->isAvailable())
            m_pProductsModel->removeRow(m_pProductsModel->indexFromItem(product).row());
        else if (!listed && product->isAvailable())
            m_pProductsModel->appendRow(product);
    }
}
