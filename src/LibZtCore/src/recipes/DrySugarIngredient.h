/*
 * Adds a notifying doser speed and a failure list of its own to the shared ingredient base.
 */
#pragma once

#include "recipes/AbstractIngredient.h"

// Dry sugar: its doser speed; it does not block a selection.
class ZTCORE_EXPORT DrySugarIngredient : public AbstractIngredient
{
    Q_OBJECT
    Q_PROPERTY(int powderSpeed READ powderSpeed WRITE setPowderSpeed NOTIFY powderSpeedChanged)

public:
    explicit DrySugarIngredient(QObject *parent = nullptr);
    DrySugarIngredient(Canister::LogicalCanisterId canisterId, int dose, QObject *parent = nullptr);
    // Also chosen over the parent constructor when the sole argument is an ingredient pointer, so
    // such a call copies instead of setting a parent.
    DrySugarIngredient(AbstractIngredient const *other, QObject *parent = nullptr);

    int powderSpeed() const { return m_powderSpeed; }
    void setPowderSpeed(int speed);

    QList<FailureCommonList::FailureID> possibleFailures() const override;

signals:
    void powderSpeedChanged();

private:
    int m_powderSpeed = 0;
};
