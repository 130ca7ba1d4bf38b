#pragma once

#include "LogInFile.h"
#include "zthardware_export.h"

#include <QFuture>
#include <QMutex>
#include <QObject>
#include <QRecursiveMutex>
#include <QWaitCondition>

#include <atomic>

// Whether a cup stands in the delivery area and whether the cup carrier is home. A sensor that is read by
// polling runs its measuring loop as a task of the global thread pool; new values reach the sensor's own
// thread as the queued rawValueChanged() emission. Each value can be dumped to "cup_sensor_values.txt".
class ZTHARDWARE_EXPORT AbstractCupSensor : public LogInFile
{
    Q_OBJECT
    Q_PROPERTY(bool isCupCarrierPositionHome READ isCupCarrierPositionHome NOTIFY isCupCarrierPositionHomeChanged)
    Q_PROPERTY(bool isCupCarrierBlockedByCup READ isCupCarrierBlockedByCup NOTIFY isCupCarrierBlockedByCupChanged)
    Q_PROPERTY(bool isCupPresent READ isCupPresent NOTIFY cupPresenceChanged)

public:
    enum CupSensorType
    {
        CupSensorTypeNone = 0,
        CupSensorType2300Spi = 1,
        CupSensorTypeVeltMirAB = 2,
        CupSensorTypeVl6180x = 3,
        CupSensorTypeSimulated = 4
    };
    Q_ENUM(CupSensorType)

    enum CupSensorSensibility
    {
        SensibilityHigh = 0,
        SensibilityMedium = 1,
        SensibilityLow = 2
    };
    Q_ENUM(CupSensorSensibility)

    AbstractCupSensor(QObject *parent, CupSensorType type, bool hasPollingLoop);
    ~AbstractCupSensor() override;

    bool startMeasureLoop();
    bool stopMeasureLoop();
    bool isAnyCupPresent(bool forceUpdate);
    bool updateFromDevice();

    CupSensorSensibility sensibility() const;
    bool hasPollingLoop() const { return m_hasPollingLoop; }
    bool isLoopRunning() const { return m_loopRunning.load(); }

    virtual void setSensibility(AbstractCupSensor::CupSensorSensibility level);

public slots:
    AbstractCupSensor::CupSensorType cupSensorType() const { return m_cupSensorType; }
    ushort rawValue() const;
    virtual bool isCupPresent() const = 0;
    virtual QString channelName() const = 0;
    virtual QString valueString() const = 0;
    virtual QString rawValueString() const = 0;
    void onRawValueChangedFromProtocol(ushort rawValues);
    bool isCupCarrierPositionHome() const;
    bool isCupCarrierBlockedByCup();
    void onIsCupCarrierPositionHomeChangedFromProtocol(bool isHome);
    void setIsCupCarrierPositionHome(bool isHome);

signals:
    void cupPresenceChanged();
    void rawValueChanged(ushort value);
    void isCupCarrierPositionHomeChanged();
    void isCupCarrierBlockedByCupChanged();

protected:
    virtual quint16 readRawValuesFromDevice(bool &error);

    // Sets the raw value without any report, under the mutex.
    void storeRawValue(quint16 value);

    mutable QRecursiveMutex m_mutex; // guards m_rawValue, m_sensibility and the carrier flag
    quint16 m_rawValue = 0;
    int m_loopIntervalMs = 1000;
    bool m_hasPollingLoop;
    CupSensorSensibility m_sensibility = SensibilityHigh;

private:
    bool updateLoop();

    QFuture<bool> m_loopFuture;
    std::atomic<bool> m_loopRunning { false };
    // Wakes the loop's pause between two reads when the loop is stopped.
    QMutex m_sleepMutex;
    QWaitCondition m_sleepCondition;
    CupSensorType m_cupSensorType;
    bool m_isCupCarrierPositionHome = false;

    // The first value reported in the process always counts as a presence change.
    static std::atomic<bool> s_firstValueReported;
};
