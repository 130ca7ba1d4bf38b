/*
 * Holds the quantities of one ingredient and announces changes to its properties; a setter given
 * the present value returns early, so bindings are not evaluated again for nothing.
 */
#include "statistics/IngredientStatistics.h"

#include "recipes/Canister.h"

IngredientStatistics::IngredientStatistics(QObject *parent)
    : QObject(parent)
{
}

QString IngredientStatistics::stringId() const
{
    // Composed at each call, so both id setters must announce it too. Product id 12 gives the
    // canister's name followed by " ID : 12".
    return Canister::LogicalIdToString(Canister::LogicalCanisterId(m_logicalId)) + QStringLiteral(" ID : ")
        + QString::number(m_productId);
}

void IngredientStatistics::setProductId(int id)
{
    if (m_productId == id)
        return;
    m_productId = id;
    emit productIdChanged();
    emit stringIdChanged();
}

void IngredientStatistics::setLogicalId(int id)
{
    if (m_logicalId == id)
        return;
    m_logicalId = id;
    emit logicalIdChanged();
    emit stringIdChanged();
}

void IngredientStatistics::setQuantityVendedSinceLastReset(int quantity)
{
    if (m_quantityVendedSinceLastReset == quantity)
        return;
    m_quantityVendedSinceLastReset = quantity;
    emit quantityVendedSinceLastResetChanged();
}

void IngredientStatistics::setQuantityVendedSinceInit(int quantity)
{
    if (m_quantityVendedSinceInit == quantity)
        return;
    m_quantityVendedSinceInit = quantity;
    emit quantityVendedSinceInitChanged();
}

void IngredientStatistics::setIngredientName(QString const &name)
{
    // The name is no property and no part of stringId, so there is nothing to announce.
    if (m_ingredientName != name)
        m_ingredientName = name;
}
