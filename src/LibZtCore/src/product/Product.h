#pragma once

#include "ztcore_export.h"

#include <QObject>

// A sellable item of the catalogue: its item number and kind, and the failures that make it unavailable.
class ZTCORE_EXPORT Product : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int itemNumber READ itemNumber WRITE setItemNumber NOTIFY itemNumberChanged)

public:
    enum ProductType
    {
        NoProductType = -1,
        AnyType = 0,
        BeverageType = 1,
        SnackType = 2,
        SpecialType = 3,
        PromotionType = 4,
        CoffeeToGoType = 5,
        UpsellingType = 6
    };
    Q_ENUM(ProductType)

    explicit Product(QObject *parent = nullptr);
    ~Product() override;

    int itemNumber() const { return m_itemNumber; }
    void setItemNumber(int itemNumber);

    virtual ProductType productType() const { return AnyType; }
    // Recomputes the failures that make the product unavailable.
    virtual void updatePossibleFailures();

signals:
    void itemNumberChanged();

private:
    int m_itemNumber = 0;
};
