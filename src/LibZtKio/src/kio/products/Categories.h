#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "kio/products/AnyCategoryId.h"
#include "ztkio_export.h"

#include <QByteArray>
#include <QFileInfo>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kio {
namespace products {

// The product categories of the customer screen, their layout and the displayed-categories configuration.
class ZTKIO_EXPORT Categories : public QObject
{
    Q_OBJECT

public:
    enum class Type : std::int32_t
    {
        AnyType = 0,
        BeverageType = 1,
        ColdProductType = 2,
        FilterType = 3,
        RootType = 4,
        PromotionType = 5,
        CoffeeToGoType = 6,
        DirectSelection = 7,
        BestSeller = 8
    };

    struct Category
    {
        Type type = Type::AnyType;
        bool isDisplayed = false;
        nonstd::optional_lite::optional<std::uint8_t> displayIndex;
        bool isAvailable = false;
        QString name;
        std::vector<kio::Translation> translations;
        std::uint8_t rows = 0;
        std::uint8_t columns = 0;
        std::vector<nonstd::optional_lite::optional<kio::ProductDbId>> products;
        nonstd::optional_lite::optional<QString> uuid;
    };

    struct Config
    {
        bool enabled = false;
        std::uint8_t rows = 0;
        std::uint8_t columns = 0;
    };

    explicit Categories(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::map<AnyCategoryId, Category> categories() const = 0;
    virtual void updateCategory(kio::products::AnyCategoryId id, Category const &value) = 0;
    virtual nonstd::optional_lite::optional<kio::CategoryDbId> addCategory(Category const &value) = 0;
    virtual void removeCategory(kio::CategoryDbId const &id) = 0;
    virtual void setDisplayedCategories(std::vector<kio::products::AnyCategoryId> const &ids) = 0;
    virtual std::map<AnyCategoryId, Category> subCategories(
        std::pair<AnyCategoryId, Category> const &parent, std::map<AnyCategoryId, Category> const &all) const = 0;
    virtual QByteArray getImageBase64(kio::CategoryDbId id) const = 0;
    virtual QFileInfo getImagePath(kio::CategoryDbId id) const = 0;
    virtual QString getImageHash(kio::CategoryDbId id) const = 0;
    virtual void setImagePath(kio::CategoryDbId id, QFileInfo const &file) = 0;
    virtual Config config() const = 0;
    virtual void setConfig(Config const &value) = 0;

signals:
    void changed();
};

} // namespace products
} // namespace kio
