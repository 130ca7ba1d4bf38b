/*
 * Edits the list model of promotions and remembers which one is selected. New and duplicated
 * promotions go to the top of the list with the status New. The selection is a QPointer, so it
 * turns null by itself once the selected promotion is destroyed.
 */
#include "product/PromotionManager.h"

#include "LogFormatter.h"
#include "datamodels/ListModel.h"
#include "product/Promotion.h"

PromotionManager::PromotionManager(QObject *parent)
    : QObject(parent)
    , m_pPromotions(new ListModel(new Promotion(), this))
{
}

bool PromotionManager::setSelectedPromotion(Promotion *promotion)
{
    if (m_pSelectedPromotion == promotion)
        return false;
    m_pSelectedPromotion = promotion;
    return true;
}

void PromotionManager::unloadSelectedPromotion() { m_pSelectedPromotion = nullptr; }

bool PromotionManager::addNewPromotion()
{
    auto *promotion = new Promotion(tr("New promotion"), QUrl(), QUrl(), this);
    promotion->setForceNewStatus(true);
    promotion->setStatus(DatabaseObject::New);
    m_pPromotions->prependRow(promotion);
    m_pPromotions->emitInvalidateProxies();
    return true;
}

Promotion *PromotionManager::duplicatePromotion(Promotion *promotion)
{
    if (!promotion)
        return nullptr;
    auto *copy = new Promotion(promotion, this);
    copy->setForceNewStatus(true);
    copy->setStatus(DatabaseObject::New);
    // Removal goes by database id, so the copy must not answer to its source's id.
    copy->setDbId(-1);
    m_pPromotions->prependRow(copy);
    return copy;
}

bool PromotionManager::duplicateSelectedPromotion()
{
    Promotion *copy = duplicatePromotion(m_pSelectedPromotion);
    if (!copy)
        return false;
    // A copy exists only if a promotion was selected, so the pointer is valid here.
    QByteArray const name = m_pSelectedPromotion->name().toUtf8();
    copy->setName(tr(name.constData()) + QLatin1Char(' ') + tr("copy"));
    return setSelectedPromotion(copy);
}

bool PromotionManager::deletePromotion(int row)
{
    AbstractListItem *item = m_pPromotions->takeRow(row);
    // Deletion waits for the event loop, so handlers still running can finish with the item; a
    // selection pointing to it turns null only then.
    if (item)
        item->deleteLater();
    m_pPromotions->emitInvalidateProxies();
    return true;
}

void PromotionManager::deleteSetOfPromotions(QSet<int> const &dbIds)
{
    if (dbIds.isEmpty())
        return;
    m_pPromotions->removeItems(dbIds);
    m_pPromotions->emitInvalidateProxies();
}

bool PromotionManager::checkPromotionDuplicateName(QString const &name) const
{
    QModelIndexList const hits = m_pPromotions->match(m_pPromotions->index(0), Promotion::NameRole, name, -1,
        Qt::MatchFlags(Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (hits.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Failed to check Name duplicate for promotion: " << name;
        return false;
    }
    // The promotion being checked is in the list itself and gives one hit; a second hit means a
    // real duplicate.
    return hits.size() > 1;
}
