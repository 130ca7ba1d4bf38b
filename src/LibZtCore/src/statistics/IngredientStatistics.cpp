#include "statistics/IngredientStatistics.h"

void IngredientStatistics::setProductId(int id)
{
    m_productId = id;
    emit productIdChanged();
}

void IngredientStatistics::setLogicalId(int id)
{
    m_logicalId = id;
    emit logicalIdChanged();
}

void IngredientStatistics::setQuantityVendedSinceLastReset(int quantity)
{
    m_quantityVendedSinceLastReset = quantity;
    emit quantityVendedSinceLastResetChanged();
}

void IngredientStatistics::setQuantityVendedSinceInit(int quantity)
{
    m_quantityVendedSinceInit = quantity;
    emit quantityVendedSinceInitChanged();
}

void IngredientStatistics::setIngredientName(QString const &name)
{
    m_stringId = name;
    emit stringIdChanged();
}
