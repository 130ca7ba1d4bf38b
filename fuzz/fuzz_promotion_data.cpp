// links: ZtBeveragesEditor1
// max_len: 1024
// How the editor reads a stored promotion's document (promotionproducts::read), on any text, for the products
// it names and a few others.
// Checks: the reading of a text that is no JSON document, or has no "promotion" member, is the same for every
// product; a product the document names by one of the three keys is found, and a missing key stands for
// product 0; the reading depends only on the document, not on how it is written: its compact and its indented
// form read the same.

#include "FuzzSupport.h"

#include "JsonText.h"
#include "loader/PromotionProducts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

using promotionproducts::Reading;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    QString const text = QString::fromUtf8(reinterpret_cast<char const *>(data), int(size));
    QJsonDocument const document = JsonText::parse(text.toUtf8());
    QJsonObject const promotion = document.object().value(QStringLiteral("promotion")).toObject();
    QList<int> products { 0, -1, 5, 2147483647 };
    for (char const *key : { "first_product_id", "second_product_id", "third_product_id" })
        products << promotion.value(QLatin1String(key)).toInt(0);

    Reading const first = promotionproducts::read(text, products.first());
    bool const unreadable = first == Reading::WrongJson || first == Reading::MissingPromotionKey;
    for (int product : products) {
        Reading const reading = promotionproducts::read(text, product);
        if (unreadable) {
            FUZZ_CHECK(reading == first, "an unreadable document reads the same for every product");
            continue;
        }
        FUZZ_CHECK(reading == Reading::NamesProduct || reading == Reading::OtherProducts, "a readable document");
        if (products.indexOf(product) >= 4)
            FUZZ_CHECK(reading == Reading::NamesProduct, "a product the document names is found");
        for (QJsonDocument::JsonFormat format : { QJsonDocument::Compact, QJsonDocument::Indented }) {
            QString const rewritten = QString::fromUtf8(document.toJson(format));
            FUZZ_CHECK(promotionproducts::read(rewritten, product) == reading, "the same document, written again");
        }
    }
    return 0;
}
