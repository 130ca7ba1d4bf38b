#pragma once

#include "product/AbstractUpsellingItem.h"
#include "recipes/Canister.h"

#include <QPointer>

// An extra dose of syrup from a syrup canister, offered with a beverage.
class ZTCORE_EXPORT SyrupUpsellingItem : public AbstractUpsellingItem
{
    Q_OBJECT
    Q_PROPERTY(int dose READ dose WRITE setDose NOTIFY doseChanged)
    Q_PROPERTY(Canister *canister READ canister WRITE setCanister NOTIFY canisterChanged)

public:
    explicit SyrupUpsellingItem(QObject *parent = nullptr);
    SyrupUpsellingItem(AbstractUpsellingItem const *source, QObject *parent = nullptr);

    void init() { setType(Syrup); }
    QString translatedJustName() const override;
    // A living canister and a dose above 0.
    bool isValid() const override;
    bool isAvailable() const override { return isValid(); }
    void fillConcreteUpsellingData(QJsonObject const &upselling, QList<Canister *> const &canisters) override;
    using AbstractUpsellingItem::copy;
    void copy(AbstractUpsellingItem const *source) override;

    // The syrup dose added to the beverage; -1 until set.
    int dose() const { return m_dose; }
    void setDose(int dose);
    // Null once the canister is destroyed.
    Canister *canister() const { return m_pCanister.data(); }
    void setCanister(Canister *canister);

signals:
    void doseChanged();
    void canisterChanged();

private:
    int m_dose = -1;
    QPointer<Canister> m_pCanister;
};
