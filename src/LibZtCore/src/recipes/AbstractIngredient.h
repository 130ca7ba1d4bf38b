#pragma once

#include "FailureCommonList.h"
#include "database/DatabaseObject.h"
#include "recipes/Canister.h"
#include "ztcore_export.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

// One powder or liquid that a preparation step draws from a canister, with its dose. The canister is set
// explicitly or looked up in the loaded configuration by canister product and then by logical id.
class ZTCORE_EXPORT AbstractIngredient : public DatabaseObject
{
    Q_OBJECT
    Q_PROPERTY(IngredientType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString readableType READ readableType WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY nameChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged)
    Q_PROPERTY(int dose READ dose WRITE setDose NOTIFY doseChanged)
    Q_PROPERTY(Canister::LogicalCanisterId canisterId READ canisterId WRITE setCanisterId NOTIFY canisterIdChanged)
    Q_PROPERTY(int productId READ productId NOTIFY productIdChanged)
    Q_PROPERTY(bool canAdjustPowderDose READ canAdjustPowderDose CONSTANT)
    Q_PROPERTY(int minPowderDelay READ minPowderDelay CONSTANT)

public:
    enum IngredientType : int
    {
        NoIngredient = 0,
        Invalid = 1,
        DrySugar = 2,
        Espresso = 3,
        InstantPowder = 4,
        Syrup = 5
    };
    Q_ENUM(IngredientType)

    AbstractIngredient(IngredientType type, QObject *parent = nullptr);
    AbstractIngredient(
        IngredientType type, Canister::LogicalCanisterId canisterId, int dose, QObject *parent = nullptr);
    // Takes the source's found canister as its own, and its effective dose; the uuid is not copied.
    AbstractIngredient(AbstractIngredient const *other, QObject *parent = nullptr);
    ~AbstractIngredient() override;

    static QString typeToString(IngredientType type);
    static IngredientType typeFromString(QString const &text);

    IngredientType type() const { return m_type; }
    QString readableType() const { return typeToString(m_type); }
    Canister *canister() const;
    // The canister set with setCanister, none when canister() looks it up.
    Canister *explicitCanister() const { return m_pCanister; }
    int productId() const { return m_productId; }
    Canister::LogicalCanisterId canisterId() const { return m_canisterId; }
    int storedDose() const { return m_dose; }
    int dose() const;
    bool blocksSelection() const { return m_blocksSelection; }
    QString name() const;
    QString translatedName() const;
    bool isValid() const { return canister() != nullptr; }
    std::optional<QString> const &uuid() const { return m_uuid; }
    void setUuid(std::optional<QString> const &uuid) { m_uuid = uuid; }

    void setType(IngredientType type);
    void setType(QString const &text) { setType(typeFromString(text)); }
    void setDose(int dose);
    void setCanisterId(Canister::LogicalCanisterId canisterId);
    void setProductId(int productId);
    void setCanister(Canister *canister);

public slots:
    bool is220canister() const;
    virtual float doseToDg(float factor, int dose) const;
    virtual QList<FailureCommonList::FailureID> possibleFailures() const;
    virtual bool canAdjustPowderDose() const { return true; }
    virtual int minPowderDelay() const { return 0; }

signals:
    void typeChanged();
    void isValidChanged();
    void doseChanged();
    void nameChanged();
    void canisterIdChanged();
    void productIdChanged();

protected:
    void setBlocksSelection(bool blocks) { m_blocksSelection = blocks; }
    // The converter's fault and empty failures of the canister's output.
    static QList<FailureCommonList::FailureID> outputFailures(Canister const *canister);

private:
    QPointer<Canister> m_pCanister;
    int m_productId = -1;
    Canister::LogicalCanisterId m_canisterId = Canister::NoCanister;
    int m_dose = 0;
    bool m_blocksSelection = true;
    IngredientType m_type;
    std::optional<QString> m_uuid;
};
