#pragma once

#include "InputsOutputs.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class TimeBandDataSettings;

// The energy-saving parameters of a configuration: the boiler temperatures, lights and display brightness of
// each reduced mode, the times around the modes and the time-band states of the week. Temperatures are in
// tenths of a degree Celsius, times in minutes.
class ZTCORE_EXPORT EnergySavingSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enable READ enable WRITE setEnable NOTIFY enableChanged)
    Q_PROPERTY(
        int wakeUpTimeFromSoft READ wakeUpTimeFromSoft WRITE setWakeUpTimeFromSoft NOTIFY wakeUpTimeFromSoftChanged)
    Q_PROPERTY(int boilerTemperatureEspressoSoftMode READ boilerTemperatureEspressoSoftMode WRITE
            setBoilerTemperatureEspressoSoftMode NOTIFY boilerTemperatureSoftModeChanged)
    Q_PROPERTY(int boilerTemperatureInstantSoftMode READ boilerTemperatureInstantSoftMode WRITE
            setBoilerTemperatureInstantSoftMode NOTIFY boilerTemperatureSoftModeChanged)
    Q_PROPERTY(bool lightEnableSoftMode READ lightEnableSoftMode WRITE setLightEnableSoftMode NOTIFY
            lightEnableSoftModeChanged)
    Q_PROPERTY(DisplayConstrast displayContrastValueSoftMode READ displayContrastValueSoftMode WRITE
            setDisplayContrastValueSoftMode NOTIFY displayContrastValueSoftModeChanged)
    Q_PROPERTY(int timeToSoftMode READ timeToSoftMode WRITE setTimeToSoftMode NOTIFY timeToSoftModeChanged)
    Q_PROPERTY(
        int wakeUpTimeFromDeep READ wakeUpTimeFromDeep WRITE setWakeUpTimeFromDeep NOTIFY wakeUpTimeFromDeepChanged)
    Q_PROPERTY(int boilerTemperatureEspressoDeepMode READ boilerTemperatureEspressoDeepMode WRITE
            setBoilerTemperatureEspressoDeepMode NOTIFY boilerTemperatureDeepModeChanged)
    Q_PROPERTY(int boilerTemperatureInstantDeepMode READ boilerTemperatureInstantDeepMode WRITE
            setBoilerTemperatureInstantDeepMode NOTIFY boilerTemperatureDeepModeChanged)
    Q_PROPERTY(bool lightEnableDeepMode READ lightEnableDeepMode WRITE setLightEnableDeepMode NOTIFY
            lightEnableDeepModeChanged)
    Q_PROPERTY(DisplayConstrast displayContrastValueDeepMode READ displayContrastValueDeepMode WRITE
            setDisplayContrastValueDeepMode NOTIFY displayContrastValueDeepModeChanged)
    Q_PROPERTY(
        bool switchOffTheBoiler READ switchOffTheBoiler WRITE setSwitchOffTheBoiler NOTIFY switchOffTheBoilerChanged)
    Q_PROPERTY(bool switchOffTheFan READ switchOffTheFan WRITE setSwitchOffTheFan NOTIFY switchOffTheFanChanged)
    Q_PROPERTY(int limitOfSelectionsSelfLearningMode READ limitOfSelectionsSelfLearningMode WRITE
            setLimitOfSelectionsSelfLearningMode NOTIFY limitOfSelectionsSelfLearningModeChanged)
    Q_PROPERTY(int wakeUpTimeFromOff READ wakeUpTimeFromOff WRITE setWakeUpTimeFromOff NOTIFY wakeUpTimeFromOffChanged)
    Q_PROPERTY(
        bool lightEnableOffMode READ lightEnableOffMode WRITE setLightEnableOffMode NOTIFY lightEnableOffModeChanged)
    Q_PROPERTY(DisplayConstrast displayContrastValueOffMode READ displayContrastValueOffMode WRITE
            setDisplayContrastValueOffMode NOTIFY displayContrastValueOffModeChanged)
    Q_PROPERTY(QStringList displayConstrastTypes READ displayConstrastTypes CONSTANT)

public:
    enum EnergyMode
    {
        OnMode = 0,
        SoftMode = 1,
        DeepMode = 2,
        SelfMode = 3,
        OffMode = 4,
        ModeCount = 5,
        UndefinedMode = 6
    };
    Q_ENUM(EnergyMode)

    // The display brightness of a mode.
    enum DisplayConstrast
    {
        Normal = 0,
        Low = 1,
        Off = 2
    };
    Q_ENUM(DisplayConstrast)

    explicit EnergySavingSettings(QObject *parent = nullptr);

    int dbId() const { return m_dbId; }
    void setDbId(int dbId) { m_dbId = dbId; }
    bool enable() const { return m_enable; }
    int wakeUpTimeFromSoft() const { return m_wakeUpTimeFromSoft; }
    int boilerTemperatureSoftMode(InputsOutputs::Boiler boiler) const;
    int boilerTemperatureEspressoSoftMode() const { return m_softTemperatures[InputsOutputs::EspressoBoiler]; }
    int boilerTemperatureInstantSoftMode() const { return m_softTemperatures[InputsOutputs::InstantBoiler]; }
    bool lightEnableSoftMode() const { return m_lightEnableSoftMode; }
    DisplayConstrast displayContrastValueSoftMode() const { return m_displayContrastValueSoftMode; }
    int timeToSoftMode() const { return m_timeToSoftMode; }
    int wakeUpTimeFromDeep() const { return m_wakeUpTimeFromDeep; }
    int boilerTemperatureDeepMode(InputsOutputs::Boiler boiler) const;
    int boilerTemperatureEspressoDeepMode() const { return m_deepTemperatures[InputsOutputs::EspressoBoiler]; }
    int boilerTemperatureInstantDeepMode() const { return m_deepTemperatures[InputsOutputs::InstantBoiler]; }
    bool lightEnableDeepMode() const { return m_lightEnableDeepMode; }
    DisplayConstrast displayContrastValueDeepMode() const { return m_displayContrastValueDeepMode; }
    bool switchOffTheBoiler() const { return m_switchOffTheBoiler; }
    bool switchOffTheFan() const { return m_switchOffTheFan; }
    int limitOfSelectionsSelfLearningMode() const { return m_limitOfSelectionsSelfLearningMode; }
    int wakeUpTimeFromOff() const { return m_wakeUpTimeFromOff; }
    bool lightEnableOffMode() const { return m_lightEnableOffMode; }
    DisplayConstrast displayContrastValueOffMode() const { return m_displayContrastValueOffMode; }

    // The time-band states, in order of day, then begin time.
    QList<TimeBandDataSettings *> states() const { return m_states; }
    void addState(TimeBandDataSettings *state);
    // The state objects stay children of the settings.
    void clearStates() { m_states.clear(); }

    bool boilerTempStandardImpact() const { return m_boilerTempStandardImpact; }
    void setBoilerTempStandardImpact(bool impact) { m_boilerTempStandardImpact = impact; }

    // Off becomes Low on hardware whose display cannot be switched off.
    static DisplayConstrast trimDisplayContrastValue(DisplayConstrast value);
    QStringList displayConstrastTypes() const;
    static QString modeToString(EnergySavingSettings::EnergyMode mode);
    static EnergyMode modeFromString(QString const &text);

    Q_INVOKABLE void resetToCommonlyUsedValues(int espressoTemperature, int instantTemperature);
    Q_INVOKABLE bool isValueDifferentFromCommonEnergySaving(int softEspressoTemperature, int deepEspressoTemperature,
        int softInstantTemperature, int deepInstantTemperature, int timeToSoftMode, int softLight, int deepLight,
        int offLight, int wakeUpTimeFromDeep, int wakeUpTimeFromOff, int softBrightness, int deepBrightness,
        int offBrightness, int switchOffTheBoiler, int switchOffTheFan, int selfLearningLimit) const;

public slots:
    void setEnable(bool value);
    void setWakeUpTimeFromSoft(int value);
    void setBoilerTemperatureSoftMode(InputsOutputs::Boiler boiler, int value);
    void setBoilerTemperatureDeepMode(InputsOutputs::Boiler boiler, int value);
    void setBoilerTemperatureEspressoSoftMode(int value);
    void setBoilerTemperatureInstantSoftMode(int value);
    void setBoilerTemperatureEspressoDeepMode(int value);
    void setBoilerTemperatureInstantDeepMode(int value);
    void setLightEnableSoftMode(bool value);
    void setDisplayContrastValueSoftMode(EnergySavingSettings::DisplayConstrast value);
    void setTimeToSoftMode(int value);
    void setWakeUpTimeFromDeep(int value);
    void setLightEnableDeepMode(bool value);
    void setDisplayContrastValueDeepMode(EnergySavingSettings::DisplayConstrast value);
    void setSwitchOffTheBoiler(bool value);
    void setSwitchOffTheFan(bool value);
    void setLimitOfSelectionsSelfLearningMode(int value);
    void setWakeUpTimeFromOff(int value);
    void setLightEnableOffMode(bool value);
    void setDisplayContrastValueOffMode(EnergySavingSettings::DisplayConstrast value);
    QString displayConstrastTypesToString(EnergySavingSettings::DisplayConstrast value) const;
    EnergySavingSettings::DisplayConstrast displayConstrastTypesFromString(QString text) const;

    // A standard temperature below an energy-saving one pulls it down and sets the impact flag, silently.
    void onBoilerEspressoTemperatureChanged(int temperature);
    void onBoilerInstantTemperatureChanged(int temperature);

signals:
    void enableChanged(bool enable);
    void wakeUpTimeFromSoftChanged(int wakeUpTimeFromSoft);
    void wakeUpTimeFromDeepChanged(int wakeUpTimeFromDeep);
    void wakeUpTimeFromOffChanged(int wakeUpTimeFromOff);
    void timeToSoftModeChanged(int timeToSoftMode);
    void switchOffTheBoilerChanged(bool switchOffTheBoiler);
    void switchOffTheFanChanged(bool switchOffTheFan);
    void limitOfSelectionsSelfLearningModeChanged(int limitOfSelectionsSelfLearningMode);
    void lightEnableSoftModeChanged(bool lightEnableSoftMode);
    void lightEnableDeepModeChanged(bool lightEnableDeepMode);
    void lightEnableOffModeChanged(bool lightEnableOffMode);
    void displayContrastValueSoftModeChanged(EnergySavingSettings::DisplayConstrast displayContrastValueSoftMode);
    void displayContrastValueDeepModeChanged(EnergySavingSettings::DisplayConstrast displayContrastValueDeepMode);
    void displayContrastValueOffModeChanged(EnergySavingSettings::DisplayConstrast displayContrastValueOffMode);
    void boilerTemperatureSoftModeChanged(int temperature);
    void boilerTemperatureDeepModeChanged(int temperature);

private:
    using Temperatures = std::array<int, InputsOutputs::BoilerCount>;
    // Lowers the entry of both modes to the standard temperature when it is above it.
    void followStandardTemperature(InputsOutputs::Boiler boiler, int temperature);

    int m_dbId = -1;
    bool m_enable = false;
    int m_wakeUpTimeFromSoft = 5;
    // Espresso, instant, steam, steam wand.
    Temperatures m_softTemperatures = { 880, 880, 0, 0 };
    bool m_lightEnableSoftMode = false;
    DisplayConstrast m_displayContrastValueSoftMode = Normal;
    int m_timeToSoftMode = 10;
    int m_wakeUpTimeFromDeep = 5;
    Temperatures m_deepTemperatures = { 880, 880, 0, 0 };
    bool m_lightEnableDeepMode = false;
    DisplayConstrast m_displayContrastValueDeepMode = Normal;
    bool m_switchOffTheBoiler = false;
    bool m_switchOffTheFan = false;
    int m_limitOfSelectionsSelfLearningMode = 6;
    int m_wakeUpTimeFromOff = 5;
    bool m_lightEnableOffMode = false;
    DisplayConstrast m_displayContrastValueOffMode = Normal;
    QList<TimeBandDataSettings *> m_states;
    bool m_boilerTempStandardImpact = false;
};
