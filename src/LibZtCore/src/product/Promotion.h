#pragma once

#include "payment/Payment.h"
#include "product/Product.h"
#include "ztcore_export.h"

#include <QVector>

#include <optional>

class Beverage;

// Up to three products sold together at a price of its own; when the first one is a beverage, the price
// follows that beverage's customisations, own cup and upselling items.
class ZTCORE_EXPORT Promotion : public Product
{
    Q_OBJECT
    Q_PROPERTY(int firstProductType READ firstProductType WRITE setFirstProductType NOTIFY firstProductTypeChanged)
    Q_PROPERTY(int secondProductType READ secondProductType WRITE setSecondProductType NOTIFY secondProductTypeChanged)
    Q_PROPERTY(int thirdProductType READ thirdProductType WRITE setThirdProductType NOTIFY thirdProductTypeChanged)
    Q_PROPERTY(bool containsCoffeeToGoType READ containsCoffeeToGoType CONSTANT)
    Q_PROPERTY(bool containsSnackType READ containsSnackType CONSTANT)

public:
    enum PromotionPattern
    {
        PromotionPatternNotSelected = -1,
        PromotionWithOnlySnacks = 0,
        PromotionWithOnlyCoffeeToGo = 1
    };
    Q_ENUM(PromotionPattern)

    enum PromotionCoffeeToGoPattern
    {
        CoffeeToGoInPromotionNotSelected = -1,
        CoffeeToGoInPromotionWithOnlySnacks = 0,
        CoffeeToGoInPromotionWithOnlyLids = 1,
        CoffeeToGoInPromotionWithSnacksAndLids = 2
    };
    Q_ENUM(PromotionCoffeeToGoPattern)

    enum Roles
    {
        PromotionFirstProductIdRole = CustomPromotionRoles,
        PromotionSecondProductIdRole,
        PromotionThirdProductIdRole,
        PromotionFirstProductTypeRole,
        PromotionSecondProductTypeRole,
        PromotionThirdProductTypeRole
    };
    Q_ENUM(Roles)

    explicit Promotion(QObject *parent = nullptr);
    Promotion(QString const &name, QUrl const &image, QUrl const &dispensingImage, QObject *parent = nullptr);
    // A copy, set available.
    Promotion(Promotion const *other, QObject *parent);

    QVariant data(int role) const override;
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;
    QString translationRule() const override;
    ProductType productType() const override { return PromotionType; }
    int itemNumberOffset() const override { return 300; }
    bool hasMultipleProducts() const override { return true; }
    QVector<int> menuIds(bool activeOnly = false) const override;

    int startingPrice() const override;
    int totalPrice() const override;
    int offlinePrice() const override;
    int ownCupDiscount() const override;
    int currentExecutiveLine() const override;
    int normalVendPrice() const override;
    int cashlessBasePrice(BeveragePrice::Price::PaymentType paymentType) const override;

    int firstProductType() const { return m_productTypes.at(0); }
    int secondProductType() const { return m_productTypes.at(1); }
    int thirdProductType() const { return m_productTypes.at(2); }
    bool setFirstProductType(int type);
    bool setSecondProductType(int type);
    bool setThirdProductType(int type);

    // False after the duplicate toast, the id at the index being reset to -1.
    bool validateProductIdChange(int index);
    // Whether every stored product has the kind stored for it; the editor saves only then.
    Q_INVOKABLE bool validProductTypes();

    bool containsProductType(Product::ProductType type) const;
    bool containsSnackType() const { return containsProductType(SnackType); }
    bool containsCoffeeToGoType() const { return containsProductType(CoffeeToGoType); }
    // Only snacks and coffee-to-go products are looked for.
    bool containsSelectedProductType(Product::ProductType type) const;

    using Product::copy;

public slots:
    void onAvailableChanged(bool available) override;
    [[nodiscard]] bool copy(Promotion const *other);

signals:
    void firstProductTypeChanged();
    void secondProductTypeChanged();
    void thirdProductTypeChanged();

private:
    void init();
    bool setProductType(int index, int type);
    // The beverage named by the first id when the first product is a beverage; else null.
    Beverage *firstBeverage() const;
    // The Executive protocol's type, or none without that protocol.
    std::optional<Payment::ExecutiveType> executiveType() const;

    QVector<int> m_productTypes { BeverageType, BeverageType, BeverageType };
    // Off only while copying: no resets and no duplicate checks.
    bool m_consistency = true;
    QVector<bool> m_subProductAvailable { true, true, true };
};
