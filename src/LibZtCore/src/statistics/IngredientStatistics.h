#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// The quantity of one ingredient dispensed, keyed by its canister's product id and logical id.
class ZTCORE_EXPORT IngredientStatistics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int productId READ productId WRITE setProductId NOTIFY productIdChanged)
    Q_PROPERTY(int logicalId READ logicalId WRITE setLogicalId NOTIFY logicalIdChanged)
    Q_PROPERTY(int quantityVendedSinceLastReset READ quantityVendedSinceLastReset WRITE setQuantityVendedSinceLastReset
            NOTIFY quantityVendedSinceLastResetChanged)
    Q_PROPERTY(int quantityVendedSinceInit READ quantityVendedSinceInit WRITE setQuantityVendedSinceInit NOTIFY
            quantityVendedSinceInitChanged)
    Q_PROPERTY(QString stringId READ stringId WRITE setIngredientName NOTIFY stringIdChanged)

public:
    using QObject::QObject;

    int productId() const { return m_productId; }
    int logicalId() const { return m_logicalId; }
    int quantityVendedSinceLastReset() const { return m_quantityVendedSinceLastReset; }
    int quantityVendedSinceInit() const { return m_quantityVendedSinceInit; }
    QString stringId() const { return m_stringId; }

    void setProductId(int id);
    void setLogicalId(int id);
    void setQuantityVendedSinceLastReset(int quantity);
    void setQuantityVendedSinceInit(int quantity);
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
    QString m_stringId;
};
