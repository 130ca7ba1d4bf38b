#pragma once

#include "ztbeverageseditor_export.h"

#include <QString>

// How a stored promotion's document ("data" of its "Product" row) names the products it combines.
namespace promotionproducts {

enum class Reading
{
    NamesProduct, // the product is its first, second or third product
    OtherProducts,
    WrongJson, // the text is no JSON document
    MissingPromotionKey, // the document has no "promotion" member
};

// A missing product key counts as product 0.
ZTBEVERAGESEDITOR_EXPORT Reading read(QString const &data, int productId);

} // namespace promotionproducts
