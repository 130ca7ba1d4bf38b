// Deleting the selected product of a kind, with the promotions that name it, and the selected canister product.
#include "BeveragesEditor.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "datamodels/ListModel.h"
#include "product/AbstractUpsellingItem.h"
#include "product/CTGUpsellingItem.h"
#include "product/CanisterProduct.h"
#include "product/CanisterProductManager.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/PromotionManager.h"
#include "quickselection/QuickSelectionManager.h"

#include <QPair>
#include <QVector>

#include <algorithm>

namespace {

void logOutOfRange(char const *signature, int row, int count)
{
    LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
        << signature << QStringLiteral("index '%1' out of range. Must be").arg(row)
        << QStringLiteral(">=0 AND <%1").arg(count);
}

// The running configuration's coffee-to-go upselling items that name the deleted product offer none (-1) from now
// on, each written at once; the items changed, with the id each named, are noted for a rollback. False at the first
// refused write.
using NamedProducts = QVector<QPair<CTGUpsellingItem *, int>>;

bool unlinkFromUpsellings(ConfigurationLoader &loader, Configuration *running, int productId, NamedProducts *changed)
{
    if (!running)
        return true;
    for (AbstractUpsellingItem *item : running->upsellings()) {
        auto *ctg = qobject_cast<CTGUpsellingItem *>(item);
        if (!ctg || ctg->productId() != productId)
            continue;
        changed->append({ ctg, productId });
        ctg->setProductId(-1);
        if (!loader.saveUpselling(ctg)) {
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "failed to save" << ctg->name();
            return false;
        }
    }
    return true;
}

void restoreNamedProducts(NamedProducts const &changed)
{
    for (auto const &entry : changed)
        entry.first->setProductId(entry.second);
}

} // namespace

QStringList BeveragesEditor::dependentPromotionIds(Product::ProductType type) const
{
    Product const *selected = selectedProductByType(type);
    if (!selected) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Selected product not found for given type: " << int(type);
        return {};
    }
    QStringList ids;
    for (int id : m_loader.dependentPromotionIds(selected->dbId()))
        ids.append(QString::number(id));
    return ids;
}

bool BeveragesEditor::deleteSelectedProduct(Product::ProductType type) { return deleteSelectedProduct(type, false); }

bool BeveragesEditor::deleteSelectedProduct(Product::ProductType type, bool confirmedCascadeDeletion)
{
    Product *selected = selectedProductByType(type);
    if (!selected) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor) << Q_FUNC_INFO << "can't delete a NULL Product";
        return false;
    }
    // The row of the selected object itself: products never stored all have the id -1. A stored selection that
    // is not the listed object is found by its id.
    ListModel const *model = listModelByType(type);
    int row = model->indexFromItem(selected).row();
    for (int index = 0; row < 0 && selected->dbId() >= 0 && index < model->rowCount(); ++index) {
        AbstractListItem const *item = model->at(index);
        if (item && item->data(Product::DbIdRole).toInt() == selected->dbId())
            row = index;
    }
    if (row < 0) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "failed to delete" << selected->name() << "(NOT FOUND in products list)";
        return false;
    }
    if (!deleteProduct(row, type, confirmedCascadeDeletion)) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "failed to delete" << selected->name();
        return false;
    }

    switch (type) {
    case Product::BeverageType:
        m_selectedBeverage = nullptr;
        break;
    case Product::SnackType:
        m_selectedSnack = nullptr;
        break;
    case Product::SpecialType:
        m_selectedSpecialProduct = nullptr;
        break;
    case Product::CoffeeToGoType:
        deleteSelectedCoffeeToGo();
        break;
    case Product::UpsellingType:
        deleteSelectedUpselling();
        break;
    case Product::PromotionType:
        m_promotionManager->unloadSelectedPromotion();
        break;
    default:
        break;
    }
    return true;
}

bool BeveragesEditor::deleteProduct(int row, Product::ProductType type, bool confirmedCascadeDeletion)
{
    ListModel *model = listModelByType(type);
    int const count = model ? model->rowCount() : 0;
    if (row < 0 || row >= count) {
        logOutOfRange(Q_FUNC_INFO, row, count);
        return false;
    }
    auto *product = qobject_cast<Product *>(model->at(row));
    if (!product) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
            << Q_FUNC_INFO << QStringLiteral("Product at index '%1' is NULL. Aborting...").arg(row);
        return false;
    }

    Configuration *running = configuration();
    quickselection::QuickSelectionManager *quickSelection
        = running && running->generalSettings() ? running->generalSettings()->quickSelectionManager() : nullptr;
    if (type == Product::UpsellingType && quickSelection
        && quickSelection->isCodesLimitExceededWithRemovedUpselling(static_cast<AbstractUpsellingItem *>(product))) {
        emit quickCodeExceededByBeverageChange();
        return false;
    }

    // A product never stored has no row, no promotion naming it and no id of its own: the -1 it carries is
    // what marks the empty positions of the categories, which stay.
    bool const stored = product->status() != DatabaseObject::New;
    QSet<int> promotions;
    if (stored) {
        promotions = m_loader.dependentPromotionIds(product->dbId());
        if (!promotions.isEmpty() && !confirmedCascadeDeletion) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << "Product removal will corrupt Promotion. Cascade deletion not confirmed";
            return false;
        }
    }
    QSet<int> cleared;
    if (stored) {
        cleared = promotions;
        cleared.insert(product->dbId());
    }

    // The rows and the display are stored together: a refusal leaves the file, the categories and the lists as
    // they were.
    bool const ownTransaction = !m_loader.sharedTransactionActive();
    if (ownTransaction)
        m_loader.startSharedTransaction();
    // The coffee-to-go upselling items that offer the product lose it, and the beverages the upselling item they
    // offer, in the same transaction.
    NamedProducts unlinked;
    if (stored
        && (!m_loader.removeProducts(cleared)
            || (type == Product::CoffeeToGoType && !unlinkFromUpsellings(m_loader, running, product->dbId(), &unlinked))
            || (type == Product::UpsellingType && !m_loader.deleteUpsellingLinkForBeverage(product->dbId())))) {
        if (ownTransaction)
            m_loader.finishSharedTransaction(false);
        restoreNamedProducts(unlinked);
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Failed to delete '%1' from the database. Aborting...").arg(product->name());
        return false;
    }
    QList<Category *> const categories = allCategoriesList();
    QVector<QPair<Category *, QList<int>>> held;
    for (Category *category : categories) {
        if (!category)
            continue;
        held.append({ category, category->productsId() });
        for (int clearedId : qAsConst(cleared))
            category->clearId(clearedId);
    }
    if (!saveCategoriesDisplay()) {
        if (ownTransaction)
            m_loader.finishSharedTransaction(false);
        restoreNamedProducts(unlinked);
        // Not stored, the lists were not read again: the categories take back their ids.
        for (auto const &entry : qAsConst(held)) {
            entry.first->clearIds();
            for (int id : entry.second)
                entry.first->addProductId(id);
        }
        updateBeveragesVisibility();
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Failed to delete '%1' from the database. Aborting...").arg(product->name());
        return false;
    }
    if (ownTransaction && !m_loader.finishSharedTransaction(true)) {
        restoreNamedProducts(unlinked);
        // The display was read back from the uncommitted rows: read it again from the file.
        reloadCategories(true);
        updateBeveragesVisibility();
        emit categoriesChanged();
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Failed to delete '%1' from the database. Aborting...").arg(product->name());
        return false;
    }

    if (stored && confirmedCascadeDeletion) {
        ListModel const *promotionList = m_promotionManager->promotionsModel();
        for (int index = 0; index < promotionList->rowCount(); ++index) {
            auto *promotion = qobject_cast<Product *>(promotionList->at(index));
            if (promotion && promotions.contains(promotion->dbId()))
                dropFromWorkLists(promotion);
        }
        m_promotionManager->deleteSetOfPromotions(promotions);
    }
    // The editor's own items of the written rows follow in place: the beverages and the selection keep pointing
    // at them.
    bool upsellingsChanged = false;
    for (int index = 0; index < m_upsellingModel->rowCount() && !unlinked.isEmpty(); ++index) {
        auto *ctg = qobject_cast<CTGUpsellingItem *>(m_upsellingModel->at(index));
        bool const written = ctg
            && std::any_of(unlinked.cbegin(), unlinked.cend(),
                [ctg](QPair<CTGUpsellingItem *, int> const &entry) { return entry.first->dbId() == ctg->dbId(); });
        if (!written || ctg->productId() != product->dbId())
            continue;
        DatabaseObject::Status const status = ctg->status();
        ctg->setProductId(-1);
        ctg->setStatus(status);
        upsellingsChanged = true;
    }
    if (upsellingsChanged)
        m_upsellingModel->invalidateProxies();
    emit categoriesChanged();
    if (stored && type != Product::UpsellingType && quickSelection)
        quickSelection->processDeletedProduct(product->dbId());

    dropFromWorkLists(product);
    int const current = model->indexFromItem(product).row();
    if (AbstractListItem *taken = model->takeRow(current >= 0 ? current : row))
        taken->deleteLater();
    emit model->invalidateProxies();
    return true;
}

void BeveragesEditor::dropFromWorkLists(Product *item)
{
    // The work lists do not own their items: none may keep one that is released.
    for (ListModel *list : { m_beverageAndPromotionModel, m_snackAndPromotionModel, m_coffeeToGoAndPromotionModel,
             m_availableForDisplayModel, m_productsForCategoryModel }) {
        for (QModelIndex index = list->indexFromItem(item); index.isValid(); index = list->indexFromItem(item))
            list->takeRow(index.row());
    }
}

void BeveragesEditor::deleteSelectedCoffeeToGo()
{
    // The upselling items that offered the product were written with the deletion itself (deleteProduct).
    m_selectedCoffeeToGo = nullptr;
}

void BeveragesEditor::deleteSelectedUpselling()
{
    // The links of the beverages to the item went with the deletion itself (deleteProduct).
    m_selectedUpselling = nullptr;
}

bool BeveragesEditor::deleteSelectedCanisterProduct()
{
    CanisterProduct *selected = selectedCanisterProduct();
    if (!selected)
        return false;
    ListModel *model = m_canisterProductManager->canisterProducts();
    // The row of the selected object itself: unsaved products may share a name.
    int const row = model->indexFromItem(selected).row();
    if (row == -1) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "failed to delete" << selected->name() << "(NOT FOUND in ingredients list)";
        return false;
    }
    if (row < 0 || row >= model->rowCount()) {
        logOutOfRange(Q_FUNC_INFO, row, model->rowCount());
        return false;
    }
    if (!model->at(row)) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
            << Q_FUNC_INFO << QStringLiteral("Canister Product at index '%1' is NULL. Aborting...").arg(row);
        return false;
    }

    // The canisters are emptied and the product removed together: a failure keeps both as they were.
    bool const ownTransaction = !m_loader.sharedTransactionActive();
    if (ownTransaction)
        m_loader.startSharedTransaction();
    QVector<QPair<Canister *, int>> emptied;
    for (Canister *canister : qAsConst(m_canisters)) {
        if (canister && canister->productId() == selected->dbId()) {
            emptied.append({ canister, canister->productId() });
            canister->setProductId(-1);
        }
    }
    auto abort = [&]() {
        if (ownTransaction)
            m_loader.finishSharedTransaction(false);
        for (auto const &entry : qAsConst(emptied))
            entry.first->setProductId(entry.second);
        if (!emptied.isEmpty())
            updateBeveragesAvailable();
        return false;
    };
    if (!emptied.isEmpty() && !saveCanisters()) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Saving Canisters after removing Canister Product '%1' failed. Aborting...")
                   .arg(selected->name());
        return abort();
    }
    // The other configurations' machines share the canister product rows: their canisters lose it as well.
    if (selected->status() != DatabaseObject::New
        && !m_loader.clearCanisterProductInOtherMachines(selected->dbId(), physicalMachine()->dbId)) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Saving Canisters after removing Canister Product '%1' failed. Aborting...")
                   .arg(selected->name());
        return abort();
    }
    if (selected->status() != DatabaseObject::New && !m_loader.removeCanisterProduct(selected->dbId())) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Failed to delete '%1' from the database. Aborting...").arg(selected->name());
        return abort();
    }
    if (ownTransaction && !m_loader.finishSharedTransaction(true)) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Failed to delete '%1' from the database. Aborting...").arg(selected->name());
        return abort();
    }
    return m_canisterProductManager->deleteCanisterProduct(row);
}
