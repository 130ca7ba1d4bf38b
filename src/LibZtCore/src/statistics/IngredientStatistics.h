#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The quantity of one ingredient dispensed, keyed by its canister's product id and logical id.
class ZTCORE_EXPORT IngredientStatistics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int productId READ productId NOTIFY productIdChanged)
    Q_PROPERTY(int logicalId READ logicalId NOTIFY logicalIdChanged)
    Q_PROPERTY(
        int quantityVendedSinceLastReset READ quantityVendedSinceLastReset NOTIFY quantityVendedSinceLastResetChanged)
    Q_PROPERTY(int quantityVendedSinceInit READ quantityVendedSinceInit NOTIFY quantityVendedSinceInitChanged)
    Q_PROPERTY(QString stringId READ stringId NOTIFY stringIdChanged)

public:
    explicit IngredientStatistics(QObject *parent = nullptr);

    int productId() const { return m_productId; }
    int logicalId() const { return m_logicalId; }
    int quantityVendedSinceLastReset() const { return m_quantityVendedSinceLastReset; }
    int quantityVendedSinceInit() const { return m_quantityVendedSinceInit; }
    QString const &ingredientName() const { return m_ingredientName; }
    // The logical canister's name in the current language, then " ID : " and the product id.
    QString stringId() const;

    // Each signals only a change; the two ids also change stringId.
    void setProductId(int id);
    void setLogicalId(int id);
    void setQuantityVendedSinceLastReset(int quantity);
    void setQuantityVendedSinceInit(int quantity);
    // Emits nothing.
    void setIngredientName(QString const &name);

signals:
    void productIdChanged();
    void logicalIdChanged();
    void quantityVendedSinceLastResetChanged();
    void quantityVendedSinceInitChanged();
    void stringIdChanged();

private:
    int m_productId = 0;
    int m_logicalId = 0;
    int m_quantityVendedSinceLastReset = 0;
    int m_quantityVendedSinceInit = 0;
    QString m_ingredientName;
};
