#pragma once

#include "product/Product.h"
#include "ztcore_export.h"

#include <QString>

// A sellable item that dispenses no beverage: an empty cup from one of the two cup turrets.
class ZTCORE_EXPORT SpecialProduct : public Product
{
    Q_OBJECT
    Q_PROPERTY(
        int specialProductType READ specialProductType WRITE setSpecialProductType NOTIFY specialProductTypeChanged)
    Q_PROPERTY(QString readableSpecialProductType READ readableSpecialProductType WRITE setSpecialProductType NOTIFY
            specialProductTypeChanged)
    Q_PROPERTY(int cupUnit READ cupUnit WRITE setCupUnit NOTIFY cupUnitChanged)

public:
    enum SpecialProductsType
    {
        DispenseJustCup = 0,
        NoMoreType = 1
    };
    Q_ENUM(SpecialProductsType)

    enum Roles
    {
        SpecialProductsTypeRole = CustomSpecialRoles,
        SpecialProductsCupDropFromTurretRole
    };
    Q_ENUM(Roles)

    static QUrl const DefaultImage;

    explicit SpecialProduct(QObject *parent = nullptr);
    SpecialProduct(QString const &name, QUrl const &image, QUrl const &dispensingImage, QObject *parent = nullptr);
    SpecialProduct(SpecialProduct const *other, QObject *parent);

    QVariant data(int role) const override;
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;
    ProductType productType() const override { return SpecialType; }
    QList<FailureCommonList::FailureID> possibleFailures() const override;
    bool isValid() const override { return m_specialProductType == DispenseJustCup; }
    int erogationTime() const override { return 0; }
    // Nothing to explain: the invalid text stays as it is.
    bool findInvalidString() override { return true; }
    int itemNumberOffset() const override { return 500; }
    bool possibleFailuresContainsThisId(FailureCommonList::FailureID id) const override;

    int specialProductType() const { return m_specialProductType; }
    QString readableSpecialProductType() const { return specialProductTypeToString(m_specialProductType); }
    // A Product::CupToDropFromTurretEnum value.
    int cupUnit() const { return m_cupUnit; }
    bool setSpecialProductType(int type);
    bool setSpecialProductType(QString const &type);
    bool setCupUnit(int cupUnit);
    // The turret to drop from now: with two turrets, the other one may stand in for a turret in error.
    int expectedCupUnit() const;

    using Product::copy;
    [[nodiscard]] bool copy(SpecialProduct const *other);

    static QString specialProductTypeToString(int type);
    static int specialProductTypeFromString(QString const &type);
    static QString cupToDropToString(int cupUnit);

signals:
    void specialProductTypeChanged(int type);
    void cupUnitChanged();

private:
    void init();
    static bool hasDualCup();

    int m_specialProductType = DispenseJustCup;
    // Turret 1 until the product is loaded or edited.
    int m_cupUnit = CupFromTurret1;
};
