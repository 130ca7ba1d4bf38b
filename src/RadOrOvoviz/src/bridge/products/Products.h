/*
 * Declares the API's product interface on top of the loaded configuration. Queries return
 * converted values, while coreProductByDbId and saveCoreProduct give other bridge code the core
 * object itself and a way to store it. The private slots listen to the configuration and its
 * products and feed the signals inherited from the base class.
 */
#pragma once

#include "kio/products/Products.h"
#include "ztbridge_export.h"

// Declared outside the namespaces on purpose: inside bridge::products it would name a different,
// unrelated class.
class Product;

namespace bridge {
namespace products {

// The configuration's products through the API: common fields, images, failures and availability signals.
class ZTBRIDGE_EXPORT Products : public kio::products::Products
{
    Q_OBJECT

public:
    explicit Products(QObject *parent);

    std::map<kio::ProductDbId, BasicProduct> products() const override;
    // Displayed products of every kind, plus the snacks that are not displayed.
    std::map<kio::ProductDbId, BasicProduct> productsAndSnacks() const override;
    std::map<kio::ProductDbId, BasicProduct> usedProducts() const override;
    nonstd::optional_lite::optional<BasicProduct> basics(kio::ProductDbId id) const override;
    bool isProductDisplayed(kio::ProductDbId id) const override;
    nonstd::optional_lite::optional<SpecialProduct> specials(kio::ProductDbId id) const override;
    // Returns nothing: a refused change shows only in the log and in the product keeping its old
    // values.
    void setBasics(kio::ProductDbId id, BasicProduct const &value) override;
    std::vector<kio::maintenance::FailureId> activeFailures(kio::ProductDbId id) const override;
    std::vector<kio::ProductDbId> touchlessProducts() const override;
    bool customizationAvailable(kio::ProductDbId id) const override;
    QByteArray getImageBase64(kio::ProductDbId id) const override;
    QFileInfo getImagePath(kio::ProductDbId id) const override;
    QString getImageHash(kio::ProductDbId id) const override;
    void setImagePath(kio::ProductDbId id, QFileInfo const &file) override;
    QFileInfo getAdditionalImagePath(kio::ProductDbId id) const override;
    QString statusInfo(kio::ProductDbId id) const override;

    // The configuration's product with that id, or null.
    Product *coreProductByDbId(kio::ProductDbId id) const;
    // Stores the product by its kind in the current group's database.
    [[nodiscard]] static bool saveCoreProduct(Product *product);

private slots:
    void onProductAvailabilityChanged();
    void onSubProductAvailabilityChanged(int subProductId, bool available);
    void trackMultipleFailures();
    void trackUsedProductsAvailability();
};

} // namespace products
} // namespace bridge
