/*
 * Adapts the general schedule box to energy modes by supplying label, colour and cloning, while
 * time, painting and mouse handling stay in the base class.
 */
#pragma once

#include "configuration/EnergySavingSettings.h"
#include "timebandgraph/AbstractTimeBandState.h"
#include "ztgui_export.h"

// A state of the energy-saving schedule: its mode is an energy mode.
class ZTGUI_EXPORT EnergySavingState : public AbstractTimeBandState
{
    Q_OBJECT

public:
    explicit EnergySavingState(QQuickItem *parent = nullptr);
    EnergySavingState(EnergySavingState const &other, QQuickItem *parent);
    explicit EnergySavingState(EnergySavingSettings::EnergyMode mode, QQuickItem *parent = nullptr);
    EnergySavingState(EnergySavingSettings::EnergyMode mode, QTime time, QQuickItem *parent = nullptr);

    QString readableState() const override;
    // Depends on the argument alone, not on the state's current mode.
    QColor defaultColor(int mode) const override;
    AbstractTimeBandState *clone(QQuickPaintedItem *parent) override;
};
