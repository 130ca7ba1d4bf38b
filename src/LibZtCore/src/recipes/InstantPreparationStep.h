/*
 * Extends the abstract preparation step with mixer time, delay, speed, dose unit and water queue,
 * each readable and writable as a Qt property. The speed is held once, as an enum, and is also
 * offered as text: both properties end in the same field and share one change signal. The minimum
 * delay doubles as the starting delay of a new step. Overrides answer the base class's questions
 * about validity, flow speed and possible failures for this kind of step.
 */
#pragma once

#include "recipes/AbstractPreparationStep.h"

// Instant powders mixed with hot or cold water in a mixer, with the mixer's settings and a water queue.
class ZTCORE_EXPORT InstantPreparationStep : public AbstractPreparationStep
{
    Q_OBJECT
    Q_PROPERTY(int waterQueue READ waterQueue WRITE setWaterQueue NOTIFY waterQueueChanged)
    Q_PROPERTY(int mixerTime READ mixerTime WRITE setMixerTime NOTIFY mixerTimeChanged)
    Q_PROPERTY(MixerSpeed mixerSpeed READ mixerSpeed WRITE setMixerSpeed NOTIFY mixerSpeedChanged)
    Q_PROPERTY(QString readableMixerSpeed READ readableMixerSpeed WRITE setMixerSpeed NOTIFY mixerSpeedChanged)
    Q_PROPERTY(int mixerDelay READ mixerDelay WRITE setMixerDelay NOTIFY mixerDelayChanged)
    Q_PROPERTY(bool mixerAbsoluteMixTime READ mixerAbsoluteMixTime WRITE setMixerAbsoluteMixTime NOTIFY
            mixerAbsoluteMixTimeChanged)
    Q_PROPERTY(int mixerMinDelay READ mixerMinDelay CONSTANT)
    Q_PROPERTY(WaterDoseUnity mixerDoseUnity READ mixerDoseUnity WRITE setMixerDoseUnity NOTIFY mixerDoseUnityChanged)
    Q_PROPERTY(WaterDoseUnity mixerDelayUnity READ mixerDelayUnity CONSTANT)

public:
    enum MixerSpeed : int
    {
        MixerSpeedLow = 0,
        MixerSpeedMedium = 1,
        MixerSpeedHigh = 2
    };
    // Registers the names with Qt's meta-object system, so the enum can be used as a property type
    // and from QML.
    Q_ENUM(MixerSpeed)

    enum QueueWaterDose : int
    {
        QueueWaterSingleNozzle = 100,
        QueueWaterDoubleNozzle = 150
    };
    Q_ENUM(QueueWaterDose)

    enum MixerTimeAmountMode : int
    {
        AbsoluteMixerTime = 0,
        RelativeMixerTime = 1,
        RelativeMixerAmount = 2
    };
    Q_ENUM(MixerTimeAmountMode)

    static int const MixerMinDelay = 70;

    explicit InstantPreparationStep(QObject *parent = nullptr);
    InstantPreparationStep(Pump const *pump, QObject *parent = nullptr);
    InstantPreparationStep(Pump const *pump, bool isCleaningStep, QObject *parent = nullptr);
    // A QObject has no copy constructor, so a duplicate is made from a pointer and gets its own
    // parent.
    InstantPreparationStep(InstantPreparationStep const *other, QObject *parent = nullptr);

    static QString mixerSpeedToString(MixerSpeed speed);
    static MixerSpeed mixerSpeedFromString(QString const &text);

    int mixerTime() const { return m_mixerTime; }
    int mixerDelay() const { return m_mixerDelay; }
    bool mixerAbsoluteMixTime() const { return m_mixerAbsoluteMixTime; }
    MixerSpeed mixerSpeed() const { return m_mixerSpeed; }
    // Worked out from the enum on each read; no text is stored that could drift from the speed.
    QString readableMixerSpeed() const { return mixerSpeedToString(m_mixerSpeed); }
    int waterQueue() const;
    // The plain field, for callers that need the value as held; the property reads waterQueue()
    // instead.
    int storedWaterQueue() const { return m_waterQueue; }
    int mixerMinDelay() const { return MixerMinDelay; }
    WaterDoseUnity mixerDoseUnity() const { return m_mixerDoseUnity; }
    WaterDoseUnity mixerDelayUnity() const;
    int queueFromDose() const;

    void setMixerTime(int time);
    void setMixerAbsoluteMixTime(bool absolute);
    void setMixerDelay(int delay);
    void setMixerSpeed(MixerSpeed speed);
    // Lets the text property write through the enum setter, so both ways of setting the speed
    // follow one path.
    void setMixerSpeed(QString const &text) { setMixerSpeed(mixerSpeedFromString(text)); }
    void setWaterQueue(int queue);
    void setMixerDoseUnity(WaterDoseUnity unity);
    // Three of the arguments are plain ints, so the compiler won't catch a swap: time comes first,
    // delay third and queue last.
    void setMixerSettings(int mixerTime, MixerSpeed speed, int delay, bool absolute, int waterQueue);

    bool isValid() const override;
    bool isPumpValid() const override;
    bool hasWaterSpeed() const override { return circuitHasWaterSpeed(); }
    int flowSpeed() const override;
    QList<FailureCommonList::FailureID> possibleFailures() const override;

signals:
    void mixerTimeChanged();
    void mixerDelayChanged();
    void mixerAbsoluteMixTimeChanged();
    // Notifies both mixerSpeed and readableMixerSpeed, so a binding to either one is refreshed.
    void mixerSpeedChanged();
    void waterQueueChanged();
    void mixerDoseUnityChanged();

private:
    void initInstant();
    static WaterDoseUnity defaultMixerDoseUnity();
    void updateMixerDoseUnity(WaterDoseUnity unity);

    int m_mixerTime = 0;
    // Starts at the minimum, 70, not at zero like the time and the queue.
    int m_mixerDelay = MixerMinDelay;
    bool m_mixerAbsoluteMixTime = false;
    MixerSpeed m_mixerSpeed = MixerSpeedLow;
    int m_waterQueue = 0;
    WaterDoseUnity m_mixerDoseUnity = TimeUnityDose;
};
