/*
 * Maps a syrup step's dispensing time onto the generic water dose, so that duration and volume are
 * both derived from that single number.
 */
#pragma once

#include "recipes/AbstractPreparationStep.h"

// A syrup dose; its water dose is the dispensing time in tenths of a second.
class ZTCORE_EXPORT SyrupPreparationStep : public AbstractPreparationStep
{
    Q_OBJECT

public:
    explicit SyrupPreparationStep(QObject *parent = nullptr);
    SyrupPreparationStep(Pump const *pump, QObject *parent = nullptr);
    SyrupPreparationStep(Pump const *pump, bool isCleaningStep, QObject *parent = nullptr);
    SyrupPreparationStep(SyrupPreparationStep const *other, QObject *parent = nullptr);

    bool isValid() const override;
    bool isPumpValid() const override;
    bool hasWaterSpeed() const override { return false; }
    WaterDoseUnity doseUnity() const override { return TimeTenthsUnityDose; }
    // Tenths become hundredths of a second: a dose of 15 gives 150.
    int waterDuration() const override { return water()->dose() * 10; }
    // Integer division drops the remainder: dose 15 gives volume 1, which setDoseFromVolume()
    // turns back into 10.
    int volume() const override { return water()->dose() / 10; }
    void setDoseFromVolume(int volume) override { water()->setDose(volume * 10); }
    int maxWaterDose() const override { return 50; }

private:
    void initSyrup();
};
