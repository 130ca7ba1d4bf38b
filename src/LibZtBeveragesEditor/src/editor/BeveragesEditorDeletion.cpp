// Deleting the selected product of a kind, with the promotions that name it, and the selected canister product.
#include "BeveragesEditor.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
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

namespace {

void logOutOfRange(char const *signature, int row, int count)
{
    LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
        << signature << QStringLiteral("index '%1' out of range. Must be").arg(row)
        << QStringLiteral(">=0 AND <%1").arg(count);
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

    // A product never stored has no row and no promotion naming it.
    QSet<int> cleared;
    if (product->status() != DatabaseObject::New) {
        QSet<int> const promotions = m_loader.dependentPromotionIds(product->dbId());
        if (!promotions.isEmpty() && !confirmedCascadeDeletion) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << "Product removal will corrupt Promotion. Cascade deletion not confirmed";
            return false;
        }
        QSet<int> removed = promotions;
        removed.insert(product->dbId());
        if (!m_loader.removeProducts(removed)) {
            LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
                << Q_FUNC_INFO
                << QStringLiteral("Failed to delete '%1' from the database. Aborting...").arg(product->name());
            return false;
        }
        if (confirmedCascadeDeletion) {
            ListModel const *promotionList = m_promotionManager->promotionsModel();
            for (int index = 0; index < promotionList->rowCount(); ++index) {
                auto *promotion = qobject_cast<Product *>(promotionList->at(index));
                if (promotion && promotions.contains(promotion->dbId()))
                    dropFromWorkLists(promotion);
            }
            m_promotionManager->deleteSetOfPromotions(promotions);
            // The categories must not show the removed promotions either.
            cleared += promotions;
        }
    }

    int const id = product->dbId();
    cleared.insert(id);
    QList<Category *> categories = m_categories;
    if (m_defaultCategory && !categories.contains(m_defaultCategory))
        categories.append(m_defaultCategory);
    for (Category *category : qAsConst(categories)) {
        for (int clearedId : qAsConst(cleared)) {
            if (category)
                category->clearId(clearedId);
        }
    }
    saveCategoriesDisplay();
    emit categoriesChanged();
    if (type != Product::UpsellingType && quickSelection)
        quickSelection->processDeletedProduct(id);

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
    if (!m_selectedCoffeeToGo)
        return;
    int const deletedId = m_selectedCoffeeToGo->dbId();
    QSet<int> changed;
    if (Configuration *running = configuration()) {
        for (AbstractUpsellingItem *item : running->upsellings()) {
            auto *ctg = qobject_cast<CTGUpsellingItem *>(item);
            if (!ctg || ctg->productId() != deletedId)
                continue;
            ctg->setProductId(-1);
            if (m_loader.saveUpselling(ctg))
                changed.insert(ctg->dbId());
            else
                LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                    << Q_FUNC_INFO << "failed to save" << ctg->name();
        }
    }
    // The editor's own items of the written rows follow in place: the beverages and the selection keep
    // pointing at them.
    for (int row = 0; row < m_upsellingModel->rowCount(); ++row) {
        auto *ctg = qobject_cast<CTGUpsellingItem *>(m_upsellingModel->at(row));
        if (!ctg || !changed.contains(ctg->dbId()) || ctg->productId() != deletedId)
            continue;
        DatabaseObject::Status const status = ctg->status();
        ctg->setProductId(-1);
        ctg->setStatus(status);
    }
    if (!changed.isEmpty())
        m_upsellingModel->invalidateProxies();
    m_selectedCoffeeToGo = nullptr;
}

void BeveragesEditor::deleteSelectedUpselling()
{
    if (m_selectedUpselling)
        m_loader.deleteUpsellingLinkForBeverage(m_selectedUpselling->dbId());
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
