/*
 * Sorts a promotion's text by stages: parse it, find the promotion member, then compare its three
 * product ids with the given one.
 */
#include "loader/PromotionProducts.h"

#include "JsonText.h"
#include "configuration/ConfigurationDatabaseNames.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace promotionproducts {

Reading read(QString const &data, int productId)
{
    QJsonParseError error;
    QJsonDocument const document = JsonText::parse(data.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return Reading::WrongJson;
    // An array at the root gives an empty object, so it ends as MissingPromotionKey.
    QJsonObject const object = document.object();
    QLatin1String const promotionKey(configdb::promotion);
    if (!object.contains(promotionKey))
        return Reading::MissingPromotionKey;
    // A member that is no object reads as empty, so its ids all count as 0.
    QJsonObject const promotion = object.value(promotionKey).toObject();
    for (char const *key : { configdb::first_product_id, configdb::second_product_id, configdb::third_product_id }) {
        if (promotion.value(QLatin1String(key)).toInt(0) == productId)
            return Reading::NamesProduct;
    }
    return Reading::OtherProducts;
}

} // namespace promotionproducts
