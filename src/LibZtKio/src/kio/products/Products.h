#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "kio/maintenance/FailureId.h"
#include "ztkio_export.h"

#include <QByteArray>
#include <QFileInfo>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace kio {
namespace products {

// Every product of the configuration by its common fields, images, failures and availability.
class ZTKIO_EXPORT Products : public QObject
{
    Q_OBJECT

public:
    enum class Attribute : std::int32_t
    {
        Vegetarian = 0,
        SaltySnack = 1,
        LowSalt = 2,
        Energetic = 3,
        SweetSnack = 4,
        Organic = 5,
        Dietetic = 6,
        GlutenFree = 7
    };
    Q_ENUM(Attribute)

    enum class ProductType : std::int32_t
    {
        BeverageType = 0,
        SnackType = 1,
        SpecialType = 2,
        PromotionType = 3,
        CoffeeToGoType = 4,
        UpsellingType = 5
    };

    struct BasicProduct
    {
        QString name;
        std::vector<kio::Translation> translations;
        std::set<Attribute> attributes;
        nonstd::optional_lite::optional<kio::PlaylistDbId> playlist;
        ProductType type = ProductType::BeverageType;
        bool isValid = false;
        bool isAvailable = false;
        std::vector<kio::ProductDbId> upsellings;
        nonstd::optional_lite::optional<std::int32_t> itemNumber;
        nonstd::optional_lite::optional<std::int32_t> planogramId;
        nonstd::optional_lite::optional<QString> uuid;
    };

    struct SpecialProduct
    {
        BasicProduct basics;
        nonstd::optional_lite::optional<std::uint8_t> cupTurret;
    };

    explicit Products(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::map<kio::ProductDbId, BasicProduct> products() const = 0;
    virtual std::map<kio::ProductDbId, BasicProduct> productsAndSnacks() const = 0;
    virtual std::map<kio::ProductDbId, BasicProduct> usedProducts() const = 0;
    virtual nonstd::optional_lite::optional<BasicProduct> basics(kio::ProductDbId id) const = 0;
    virtual bool isProductDisplayed(kio::ProductDbId id) const = 0;
    virtual nonstd::optional_lite::optional<SpecialProduct> specials(kio::ProductDbId id) const = 0;
    virtual void setBasics(kio::ProductDbId id, BasicProduct const &value) = 0;
    virtual std::vector<kio::maintenance::FailureId> activeFailures(kio::ProductDbId id) const = 0;
    virtual std::vector<kio::ProductDbId> touchlessProducts() const = 0;
    virtual bool customizationAvailable(kio::ProductDbId id) const = 0;
    virtual QByteArray getImageBase64(kio::ProductDbId id) const = 0;
    virtual QFileInfo getImagePath(kio::ProductDbId id) const = 0;
    virtual QString getImageHash(kio::ProductDbId id) const = 0;
    virtual void setImagePath(kio::ProductDbId id, QFileInfo const &file) = 0;
    virtual QFileInfo getAdditionalImagePath(kio::ProductDbId id) const = 0;
    virtual QString statusInfo(kio::ProductDbId id) const = 0;

signals:
    void availabilityChanged(kio::ProductDbId id);
    void subProductsAvailabilityChanged(kio::ProductDbId id);
    void changed();
    void multipleFailures(kio::ProductDbId id);
};

} // namespace products
} // namespace kio
