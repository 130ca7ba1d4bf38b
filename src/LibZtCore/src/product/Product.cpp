#include "product/Product.h"

Product::Product(QObject *parent)
    : QObject(parent)
{
}

Product::~Product() = default;

void Product::setItemNumber(int itemNumber)
{
    if (m_itemNumber == itemNumber)
        return;
    m_itemNumber = itemNumber;
    emit itemNumberChanged();
}

// The failure table comes with the machine's failures; nothing makes a product unavailable yet.
void Product::updatePossibleFailures() { }
