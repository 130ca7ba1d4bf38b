/*
 * Holds the id of an offered product and a lid flag, filled from JSON or copied from another item.
 * Availability is not stored: each query looks the product up in the current configuration, and a
 * missing product counts as unavailable.
 */
#include "product/CTGUpsellingItem.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

CTGUpsellingItem::CTGUpsellingItem(QObject *parent)
    : AbstractUpsellingItem(parent)
{
    setType(CTG);
}

CTGUpsellingItem::CTGUpsellingItem(AbstractUpsellingItem const *source, QObject *parent)
    : CTGUpsellingItem(parent)
{
    copy(source);
}

bool CTGUpsellingItem::isAvailable() const
{
    if (m_productId == -1 || !gCoreEnv || !gCoreEnv->hasConfiguration())
        return false;
    Product const *offered = gCoreEnv->configuration()->product(m_productId);
    return offered && offered->isAvailable();
}

void CTGUpsellingItem::fillConcreteUpsellingData(QJsonObject const &upselling, QList<Canister *> const &)
{
    setType(static_cast<UpsellingType>(upselling.value(QStringLiteral("type")).toInt()));
    setProductId(upselling.value(QStringLiteral("productID")).toInt());
    setIsCTGLid(upselling.value(QStringLiteral("isCTGLid")).toBool());
}

void CTGUpsellingItem::copy(AbstractUpsellingItem const *source)
{
    if (!source)
        return;
    AbstractUpsellingItem::copy(source);
    // The base data has already been copied at this point; a source of another type or class
    // contributes nothing more.
    auto const *other = qobject_cast<CTGUpsellingItem const *>(source);
    if (source->type() != CTG || !other)
        return;
    setProductId(other->m_productId);
    setIsCTGLid(other->m_isCTGLid);
}

void CTGUpsellingItem::setIsCTGLid(bool lid)
{
    if (m_isCTGLid == lid)
        return;
    m_isCTGLid = lid;
    emit isCTGLidChanged();
}

void CTGUpsellingItem::setProductId(int id)
{
    if (m_productId == id)
        return;
    // Stored before the signals, because isAvailable() reads the member to supply the argument of
    // the first one.
    m_productId = id;
    emit isAvailableChanged(isAvailable());
    emit productIdChanged();
}
