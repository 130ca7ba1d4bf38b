#pragma once

#include "product/AbstractUpsellingItem.h"

// A product of the coffee-to-go machine (a snack or a lid) offered with a beverage.
class ZTCORE_EXPORT CTGUpsellingItem : public AbstractUpsellingItem
{
    Q_OBJECT
    Q_PROPERTY(int productId READ productId WRITE setProductId NOTIFY productIdChanged)

public:
    explicit CTGUpsellingItem(QObject *parent = nullptr);
    CTGUpsellingItem(AbstractUpsellingItem const *source, QObject *parent = nullptr);

    bool isValid() const override { return m_productId > 0; }
    // The availability of the offered product in the active configuration.
    bool isAvailable() const override;
    void fillConcreteUpsellingData(QJsonObject const &upselling, QList<Canister *> const &canisters) override;
    using AbstractUpsellingItem::copy;
    void copy(AbstractUpsellingItem const *source) override;
    bool isCTGLid() const override { return m_isCTGLid; }
    void setIsCTGLid(bool lid) override;

    // Database id of the offered coffee-to-go product; -1 for none.
    int productId() const { return m_productId; }
    void setProductId(int id);

signals:
    void productIdChanged();

private:
    int m_productId = -1;
    bool m_isCTGLid = false;
};
