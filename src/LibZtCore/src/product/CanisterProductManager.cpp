/*
 * Edits a list of canister products and keeps one of them as the selection. New products and
 * duplicates go to the top of the list with a forced new status, so that later edits do not change
 * it. Lookups walk the list from the first row and read the items by role. The selection is a
 * guarded pointer that becomes null when its product is destroyed.
 */
#include "product/CanisterProductManager.h"

#include "LogFormatter.h"
#include "product/CanisterProduct.h"

CanisterProductManager::CanisterProductManager(QObject *parent)
    : QObject(parent)
    , m_canisterProducts(new CanisterProduct)
{
}

bool CanisterProductManager::setSelectedCanisterProduct(CanisterProduct *product)
{
    m_pSelected = product;
    emit selectedCanisterProductChanged();
    return true;
}

void CanisterProductManager::unloadSelectedCanisterProduct() { setSelectedCanisterProduct(nullptr); }

bool CanisterProductManager::addNewCanisterProduct()
{
    auto *product = new CanisterProduct(this);
    product->setName(tr("New ingredient"));
    // Forcing comes after the name is set and before the status, so that New holds from here on.
    product->setForceNewStatus(true);
    product->setStatus(DatabaseObject::New);
    m_canisterProducts.prependRow(product);
    m_canisterProducts.emitInvalidateProxies();
    return true;
}

CanisterProduct *CanisterProductManager::duplicateCanisterProduct(CanisterProduct *product)
{
    if (!product)
        return nullptr;
    auto *copy = new CanisterProduct(product, this);
    copy->setForceNewStatus(true);
    copy->setStatus(DatabaseObject::New);
    // The duplicate gives up any id of its own, so a lookup by id cannot confuse it with the
    // source.
    copy->setDbId(-1);
    m_canisterProducts.prependRow(copy);
    return copy;
}

bool CanisterProductManager::duplicateSelectedCanisterProduct()
{
    if (!m_pSelected)
        return false;
    // With no translation for the name, "Cocoa" becomes "Cocoa copy".
    QString const name = tr(m_pSelected->name().toUtf8().constData()) + QLatin1Char(' ') + tr("copy");
    CanisterProduct *copy = duplicateCanisterProduct(m_pSelected);
    copy->setName(name);
    return setSelectedCanisterProduct(copy);
}

bool CanisterProductManager::deleteCanisterProduct(int row)
{
    AbstractListItem *item = m_canisterProducts.takeRow(row);
    // A row without an item is tolerated; otherwise deletion is deferred until running handlers
    // have returned.
    if (item)
        item->deleteLater();
    m_canisterProducts.emitInvalidateProxies();
    return true;
}

int CanisterProductManager::findIndexOfCanisterProductToDelete() const
{
    if (!m_pSelected)
        return -1;
    for (int row = 0; row < m_canisterProducts.count(); ++row) {
        AbstractListItem const *item = m_canisterProducts.at(row);
        if (item && item->data(CanisterProduct::NameRole).toString() == m_pSelected->name())
            return row;
    }
    return -1;
}

bool CanisterProductManager::checkCanisterProductDuplicateName(QString const &name) const
{
    QModelIndexList const hits = m_canisterProducts.match(
        m_canisterProducts.index(0), CanisterProduct::NameRole, name, -1, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The name is expected to be in the list already, so one hit is the product itself and two or
    // more mean a duplicate. With Cocoa, Milk and Cocoa, "Cocoa" gives true and "Milk" false;
    // "cocoa" has no hit, because case counts, and is logged as an error.
    if (hits.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << QStringLiteral("Failed to check Name duplicate for canister product: \"%1\"").arg(name);
        return false;
    }
    return hits.size() > 1;
}

QString CanisterProductManager::valueForId(int id, int role) const
{
    for (int row = 0; row < m_canisterProducts.count(); ++row) {
        AbstractListItem const *item = m_canisterProducts.at(row);
        if (item && item->data(CanisterProduct::DbIdRole).toInt() == id)
            return item->data(role).toString();
    }
    LogFormatter(LogLevel::Info).log(Log::BeveragesEditor)
        << Q_FUNC_INFO << QStringLiteral("No Canister Product Found With Id : %1").arg(id);
    return QString();
}

QString CanisterProductManager::canisterProductNameFromId(int id) const
{
    return valueForId(id, CanisterProduct::NameRole);
}

QString CanisterProductManager::canisterProductReadableTypeFromId(int id) const
{
    return valueForId(id, CanisterProduct::ReadableTypeRole);
}
