#pragma once

#include "ztcore_export.h"

#include <QObject>

// The instant (soluble) boiler of a configuration and its water circulation; temperatures in tenths of a
// degree Celsius.
class ZTCORE_EXPORT InstantSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int boilerInstantTemperature READ boilerInstantTemperature WRITE setBoilerInstantTemperature NOTIFY
            boilerInstantTemperatureChanged)
    Q_PROPERTY(int boilerInstantDeltaTemperature READ boilerInstantDeltaTemperature WRITE
            setBoilerInstantDeltaTemperature NOTIFY boilerInstantDeltaTemperatureChanged)
    Q_PROPERTY(int deliveryLowLimitTemperature READ deliveryLowLimitTemperature WRITE setDeliveryLowLimitTemperature
            NOTIFY deliveryLowLimitTemperatureChanged)
    Q_PROPERTY(int thresoldInstantTLowFailureSolved READ thresoldInstantTLowFailureSolved WRITE
            setThresoldInstantTLowFailureSolved NOTIFY thresoldInstantTLowFailureSolvedChanged)
    Q_PROPERTY(int timeForDeltaCirc READ timeForDeltaCirc WRITE setTimeForDeltaCirc NOTIFY timeForDeltaCircChanged)
    Q_PROPERTY(int timeForExtraCirc READ timeForExtraCirc WRITE setTimeForExtraCirc NOTIFY timeForExtraCircChanged)
    Q_PROPERTY(int circulationTime READ circulationTime WRITE setCirculationTime NOTIFY circulationTimeChanged)
    Q_PROPERTY(
        int recirculationSpeed READ recirculationSpeed WRITE setRecirculationSpeed NOTIFY recirculationSpeedChanged)
    Q_PROPERTY(int timeForMinorWaterLeakage READ timeForMinorWaterLeakage WRITE setTimeForMinorWaterLeakage NOTIFY
            timeForMinorWaterLeakageChanged)
    Q_PROPERTY(int timeForSeriousWaterLeakage READ timeForSeriousWaterLeakage WRITE setTimeForSeriousWaterLeakage NOTIFY
            timeForSeriousWaterLeakageChanged)

public:
    // Bounds the user interface applies.
    enum InstantTempValueLimits
    {
        MinInstDeltaT = 0,
        MinInstIdleMinutes = 5,
        MinDeltaInstForTlowFailureSolved = 40,
        MaxInstIdleMinutes = 30,
        MinInstTempValue = 700,
        MaxInstTempValue = 1000
    };
    Q_ENUM(InstantTempValueLimits)

    explicit InstantSettings(QObject *parent = nullptr);

    int dbId() const { return m_dbId; }
    void setDbId(int dbId) { m_dbId = dbId; }
    int boilerInstantTemperature() const { return m_boilerInstantTemperature; }
    int boilerInstantDeltaTemperature() const { return m_boilerInstantDeltaTemperature; }
    int deliveryLowLimitTemperature() const { return m_deliveryLowLimitTemperature; }
    int thresoldInstantTLowFailureSolved() const { return m_thresoldInstantTLowFailureSolved; }
    int timeForDeltaCirc() const { return m_timeForDeltaCirc; }
    int timeForExtraCirc() const { return m_timeForExtraCirc; }
    int circulationTime() const { return m_circulationTime; }
    int recirculationSpeed() const { return m_recirculationSpeed; }
    int timeForMinorWaterLeakage() const { return m_timeForMinorWaterLeakage; }
    int timeForSeriousWaterLeakage() const { return m_timeForSeriousWaterLeakage; }

public slots:
    void setBoilerInstantTemperature(int value);
    void setBoilerInstantDeltaTemperature(int value);
    void setDeliveryLowLimitTemperature(int value);
    // 0, or a value not above the low limit + 39, gives the low limit + 50, announced even when unchanged.
    void setThresoldInstantTLowFailureSolved(int value);
    void setTimeForDeltaCirc(int value);
    void setTimeForExtraCirc(int value);
    void setCirculationTime(int value);
    void setRecirculationSpeed(int value);
    void setTimeForMinorWaterLeakage(int value);
    void setTimeForSeriousWaterLeakage(int value);

signals:
    void boilerInstantTemperatureChanged(int boilerInstantTemperature);
    void boilerInstantDeltaTemperatureChanged();
    void deliveryLowLimitTemperatureChanged();
    void thresoldInstantTLowFailureSolvedChanged();
    void timeForDeltaCircChanged();
    void timeForExtraCircChanged();
    void circulationTimeChanged();
    void recirculationSpeedChanged();
    void timeForMinorWaterLeakageChanged();
    void timeForSeriousWaterLeakageChanged();

private:
    int m_dbId = -1;
    int m_boilerInstantTemperature = 900;
    int m_boilerInstantDeltaTemperature = 0;
    int m_deliveryLowLimitTemperature = 700;
    int m_thresoldInstantTLowFailureSolved = 750;
    int m_timeForDeltaCirc = 15;
    int m_timeForExtraCirc = 30;
    int m_circulationTime = 3000;
    int m_recirculationSpeed = 1000;
    int m_timeForMinorWaterLeakage = 35000;
    int m_timeForSeriousWaterLeakage = 12000;
};
