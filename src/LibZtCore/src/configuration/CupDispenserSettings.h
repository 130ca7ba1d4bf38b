#pragma once

#include "ztcore_export.h"

#include <QObject>

// The cup dispenser and cup carrier timing of a configuration; the cup-dispenser load sets every value.
class ZTCORE_EXPORT CupDispenserSettings : public QObject
{
    Q_OBJECT

public:
    enum CupConstraints
    {
        None = 0,
        OwnCup = 1,
        MachineCup = 2
    };
    Q_ENUM(CupConstraints)

    explicit CupDispenserSettings(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    // Durations in milliseconds.
    qint64 cupSettlingTime = 0;
    qint64 waitingCupPresenceTime = 0;
    qint64 cup2SettlingTime = 0;
    qint64 cup1CarrierTime = 0;
    qint64 cup2CarrierTime = 0;
    qint64 cup2CarrierDelay = 0;
    bool cupSwitch = false;
    bool crossContamination = false;
    bool chooseWhereDelivery = false;
    CupConstraints cupConstraints = None;
};
