#pragma once

#include "configuration/PaymentSettings.h"
#include "timebandgraph/AbstractTimeBandState.h"
#include "ztgui_export.h"

// A state of the price schedule: its mode is a price time band.
class ZTGUI_EXPORT PaymentTimeBandState : public AbstractTimeBandState
{
    Q_OBJECT

public:
    explicit PaymentTimeBandState(QQuickItem *parent = nullptr);
    PaymentTimeBandState(PaymentTimeBandState const &other, QQuickItem *parent);
    explicit PaymentTimeBandState(PaymentSettings::TimeBandEnum mode, QQuickItem *parent = nullptr);
    PaymentTimeBandState(PaymentSettings::TimeBandEnum mode, QTime time, QQuickItem *parent = nullptr);

    // The configuration's text of the band; empty without a configuration.
    QString readableState() const override;
    QColor defaultColor(int mode) const override;
    AbstractTimeBandState *clone(QQuickPaintedItem *parent) override;
};
