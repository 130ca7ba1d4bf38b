/*
 * Declares the adjustment that carries a canister id and two powder percentages, exposed as
 * properties for the user interface. The limit maps are read-only and recomputed on each read,
 * while the setters are slots that refuse values outside them.
 */
#pragma once

#include "recipes/AbstractCustomizationAdjustment.h"
#include "recipes/Canister.h"

#include <QVariantMap>

// Scales the powder dose of one canister between a lower and an upper percentage.
class ZTCORE_EXPORT PowderDosageAdjustment : public AbstractCustomizationAdjustment
{
    Q_OBJECT
    Q_PROPERTY(int powderDeltaMin READ powderDeltaMin WRITE setPowderDeltaMin NOTIFY powderDeltaMinChanged)
    Q_PROPERTY(int powderDeltaMax READ powderDeltaMax WRITE setPowderDeltaMax NOTIFY powderDeltaMaxChanged)
    Q_PROPERTY(Canister::LogicalCanisterId canisterId READ canisterId WRITE setCanister NOTIFY canisterIdChanged)
    Q_PROPERTY(int canisterIdIndex READ canisterIdIndex NOTIFY canisterIdChanged)
    Q_PROPERTY(QVariantMap powderMinLimits READ powderMinLimits NOTIFY powderDeltaMinChanged)
    Q_PROPERTY(QVariantMap powderMaxLimits READ powderMaxLimits NOTIFY powderDeltaMaxChanged)
    Q_PROPERTY(int defaultPowderDeltaMin READ defaultPowderDeltaMin CONSTANT)
    Q_PROPERTY(int defaultPowderDeltaMinHundredPerCent READ defaultPowderDeltaMinHundredPerCent CONSTANT)

public:
    PowderDosageAdjustment(RecipeCustomization const *customization, Canister::LogicalCanisterId canisterId,
        int powderDeltaMin, int powderDeltaMax, QObject *parent = nullptr);
    PowderDosageAdjustment(PowderDosageAdjustment const *other, QObject *parent = nullptr);

    Canister::LogicalCanisterId canisterId() const { return m_canisterId; }
    // The same id as a plain number, for users that work with an index; it shares
    // canisterIdChanged with the enum property.
    int canisterIdIndex() const { return m_canisterId; }
    int powderDeltaMin() const { return m_powderDeltaMin; }
    int powderDeltaMax() const { return m_powderDeltaMax; }
    QVariantMap powderMinLimits() const;
    QVariantMap powderMaxLimits() const;
    // Equals the lower end of the usual minimum range, 80 to 100.
    int defaultPowderDeltaMin() const { return 80; }
    int defaultPowderDeltaMinHundredPerCent() const { return 100; }
    // When false, setPowderDeltaMin() leaves the minimum alone even for a value within the limits.
    bool canUpdatePowderDeltaMin() const;

public slots:
    void setPowderDeltaMin(int value);
    void setPowderDeltaMax(int value);
    void setCanister(Canister::LogicalCanisterId canisterId);
    // Goes through setCanister(), so passing the current id emits nothing.
    void setCanisterIdFromInt(int canisterId) { setCanister(static_cast<Canister::LogicalCanisterId>(canisterId)); }

signals:
    void powderDeltaMinChanged();
    void powderDeltaMaxChanged();
    void canisterIdChanged();

private:
    Canister::LogicalCanisterId m_canisterId;
    // Percentages, not grams: 100 stands for the unscaled dose.
    int m_powderDeltaMin;
    int m_powderDeltaMax;
};
