/*
 * Ties the brewer settings to Qt properties, setters and change signals, so that views and code
 * work on the same stored fields. Two values are derived on reading: the current profile is capped
 * by the machine's limit, and the squeeze level is computed from the two PWM values. The readable
 * properties are text forms of the same settings, written through string overloads of the setters.
 * The overrides give callers of the base class brewer-specific volumes, durations and flow, with a
 * double shot already counted in volumes and durations.
 */
#pragma once

#include "recipes/AbstractPreparationStep.h"

#include <utility>

// The step that doses coffee into the brewer and pushes water through it, with the brewer's settings. It serves
// the ordinary, the fresh-brew and the Tossani brewer kinds and switches between the ordinary and the Tossani kind
// when its ingredient's canister changes.
class ZTCORE_EXPORT EspressoPreparationStep : public AbstractPreparationStep
{
    Q_OBJECT
    Q_PROPERTY(bool squeezeEnabled READ squeezeEnabled WRITE setSqueezeEnabled NOTIFY squeezeEnabledChanged)
    Q_PROPERTY(int squeezePwmDown READ squeezePwmDown WRITE setSqueezePwmDown NOTIFY squeezePwmDownChanged)
    Q_PROPERTY(int squeezePwmRest READ squeezePwmRest WRITE setSqueezePwmRest NOTIFY squeezePwmRestChanged)
    Q_PROPERTY(int kPressure READ kPressure WRITE setKPressure NOTIFY kPressureChanged)
    Q_PROPERTY(int kPressureDuty READ kPressureDuty WRITE setKPressureDuty NOTIFY kPressureDutyChanged)
    Q_PROPERTY(int kPressurePeriod READ kPressurePeriod WRITE setKPressurePeriod NOTIFY kPressurePeriodChanged)
    Q_PROPERTY(int preInfusionDose READ preInfusionDose WRITE setPreInfusionDose NOTIFY preInfusionDoseChanged)
    Q_PROPERTY(int preInfusionTime READ preInfusionTime WRITE setPreInfusionTime NOTIFY preInfusionTimeChanged)
    Q_PROPERTY(int limitTachoValue READ limitTachoValue WRITE setLimitTachoVal NOTIFY limitTachoValChanged)
    Q_PROPERTY(int currentProfile READ currentProfile WRITE setCurrentProfile NOTIFY currentProfileChanged)
    Q_PROPERTY(
        QString readableCurrentProfile READ readableCurrentProfile WRITE setCurrentProfile NOTIFY currentProfileChanged)
    Q_PROPERTY(int pressureCurrent READ pressureCurrent WRITE setPressureCurrent NOTIFY pressureCurrentChanged)
    Q_PROPERTY(QString readablePressureCurrent READ readablePressureCurrent WRITE setPressureCurrent NOTIFY
            pressureCurrentChanged)
    Q_PROPERTY(
        int squeezeStartPercent READ squeezeStartPercent WRITE setSqueezeStartPercent NOTIFY squeezeStartPercentChanged)
    Q_PROPERTY(int squeezeLevel READ squeezeLevel WRITE setSqueezeLevel NOTIFY squeezeLevelChanged)
    Q_PROPERTY(QString readableSqueezeLevel READ readableSqueezeLevel WRITE setSqueezeLevel NOTIFY squeezeLevelChanged)
    Q_PROPERTY(int lowPressureDose READ lowPressureDose WRITE setLowPressureDose NOTIFY lowPressureDoseChanged)
    Q_PROPERTY(int isDoubleShot READ isDoubleShot WRITE setIsDoubleShot NOTIFY isDoubleShotChanged)

public:
    // The numbers matter: currentProfile() caps by comparing them, and they are the n in "Profile
    // n". Renumbering would change what a stored profile means.
    enum CurrentValue : int
    {
        LowCurrent = 0,
        MediumCurrent = 1,
        HighCurrent = 2
    };
    // Registers the enum with Qt's meta-object system, which currentFromString() needs to walk its
    // values through QMetaEnum.
    Q_ENUM(CurrentValue)

    explicit EspressoPreparationStep(QObject *parent = nullptr);
    EspressoPreparationStep(Pump const *pump, QObject *parent = nullptr);
    EspressoPreparationStep(Pump const *pump, bool isCleaningStep, QObject *parent = nullptr);
    EspressoPreparationStep(PreparationStepType type, QObject *parent = nullptr);
    EspressoPreparationStep(EspressoPreparationStep const *other, QObject *parent = nullptr);

    bool squeezeEnabled() const { return m_squeezeEnabled; }
    int squeezePwmDown() const { return m_squeezePwmDown; }
    int squeezePwmRest() const { return m_squeezePwmRest; }
    int squeezeStartPercent() const { return m_squeezeStartPercent; }
    int lowPressureDose() const { return m_lowPressureDose; }
    int kPressure() const { return m_kPressure; }
    int kPressureDuty() const { return m_kPressureDuty; }
    int kPressurePeriod() const { return m_kPressurePeriod; }
    int preInfusionDose() const { return m_preInfusionDose; }
    int preInfusionTime() const { return m_preInfusionTime; }
    int limitTachoValue() const { return m_limitTachoValue; }
    // The stored profile capped at currentProfileValueLimit().
    int currentProfile() const;
    // The value without the cap, so it can be higher than what currentProfile() returns.
    int storedCurrentProfile() const { return m_currentProfile; }
    // Names the capped profile, so the text agrees with currentProfile() and not with the stored
    // value.
    QString readableCurrentProfile() const { return currentToStringWithEsOrFb(currentProfile()); }
    int pressureCurrent() const { return m_pressureCurrent; }
    // The pressure current has no cap, and its names do not vary with the mode.
    QString readablePressureCurrent() const { return currentToString(m_pressureCurrent); }
    int squeezeLevel() const;
    QString readableSqueezeLevel() const { return squeezeToString(squeezeLevel()); }
    bool isDoubleShot() const { return m_isDoubleShot; }

    void setSqueezeEnabled(bool enabled);
    void setSqueezePwmDown(int value);
    void setSqueezePwmRest(int value);
    void setKPressure(int value);
    void setKPressureDuty(int value);
    void setKPressurePeriod(int value);
    void setPreInfusionDose(int value);
    void setPreInfusionTime(int value);
    void setLimitTachoVal(int value);
    void setSqueezeStartPercent(int value);
    void setLowPressureDose(int value);
    void setIsDoubleShot(bool doubleShot);
    // Serves the isDoubleShot property, which is declared as int; any non-zero value means a
    // double shot.
    void setIsDoubleShot(int doubleShot) { setIsDoubleShot(doubleShot != 0); }
    void setCurrentProfile(int profile);
    // The text is read according to the current mode: "High" gives HighCurrent in mode 3 but
    // LowCurrent in mode 2.
    void setCurrentProfile(QString const &text) { setCurrentProfile(currentFromString(text)); }
    void setPressureCurrent(int current);
    void setPressureCurrent(QString const &text) { setPressureCurrent(currentFromString(text)); }
    void setSqueezeLevel(int level);
    void setSqueezeLevel(QString const &text) { setSqueezeLevel(currentFromString(text)); }
    void setSqueezeSettings(bool enabled, int down, int rest, int startPercent);
    void setPressureSettings(int kPressure, int duty, int period);
    void setPreInfusionSettings(int dose, int time);
    void setCurrentSettings(int profile, int pressureCurrent);

    int pressureCurrentValue() const;
    int currentProfileValueLimit() const;
    static QString currentToString(int value);
    QString currentToStringWithEsOrFb(int value) const;
    static QString squeezeToString(int level);
    static int currentFromString(QString const &text);
    // Offset and slope of the dose-to-volume line of this machine and brewer.
    std::pair<float, float> selectConversionParameters() const;
    // Takes the dose of one shot and returns the total volume, doubled for a double shot.
    int volumeFromDose(int dose) const;
    bool hasGrinder1() const;
    bool hasGrinder2() const;

    bool isValid() const override;
    bool isPumpValid() const override;
    int waterDuration() const override;
    int powderDuration() const override;
    QString print() const override;
    QList<FailureCommonList::FailureID> possibleFailures() const override;
    // Computed from the water dose on each call, which is why setDoseFromVolume() changes the dose
    // and no volume is stored.
    int volume() const override { return volumeFromDose(water()->dose()); }
    // The largest dose goes through the same conversion, so this limit also doubles with a double
    // shot.
    int maxVolume_ml() const override { return volumeFromDose(AbstractPreparationStep::maxWaterDose()); }
    void setDoseFromVolume(int volume) override;
    bool hasWaterSpeed() const override;
    WaterDoseUnity doseUnity() const override;
    int flowSpeed() const override;

public slots:
    // Runs on the base class's canisterIdChanged signal and may change the step type and replace
    // the brewer settings with defaults.
    void onCanisterIdChanged();

signals:
    void squeezeEnabledChanged();
    void squeezePwmDownChanged();
    void squeezePwmRestChanged();
    // Has no field behind it: it follows changes of the two PWM values, and one setSqueezeLevel()
    // call can send it twice.
    void squeezeLevelChanged();
    void kPressureChanged();
    void kPressureDutyChanged();
    void kPressurePeriodChanged();
    void preInfusionDoseChanged();
    void preInfusionTimeChanged();
    void limitTachoValChanged();
    void currentProfileChanged();
    void pressureCurrentChanged();
    void squeezeStartPercentChanged();
    void lowPressureDoseChanged();
    void isDoubleShotChanged();

private:
    void init();
    void initFb();
    void initTossani();
    // Reads type(), so the type must be set before the call.
    void initKind();
    // Nine of the arguments are plain ints in a row, so a swapped pair still compiles; check the
    // order at each call.
    void applyDefaults(bool squeeze, int down, int rest, int startPercent, int kPressure, int duty, int period,
        int infusionTime, int tacho, int profile, float doseBase);
    // Stores a brewer setting: status Modified and the signal on a change.
    template <typename T> bool store(T &member, T value, void (EspressoPreparationStep::*changed)());

    // These initialisers repeat the values init() sets and are what remains when the copy
    // constructor gets a null source, so change both together.
    bool m_squeezeEnabled = true;
    int m_squeezePwmDown = 65;
    int m_squeezePwmRest = 80;
    int m_squeezeStartPercent = 100;
    int m_lowPressureDose = 0;
    int m_kPressure = 15;
    int m_kPressureDuty = 50;
    int m_kPressurePeriod = 100;
    int m_preInfusionDose = 10;
    int m_preInfusionTime = 30;
    int m_limitTachoValue = 430;
    // May be above the machine's limit; currentProfile() gives the capped value.
    int m_currentProfile = HighCurrent;
    int m_pressureCurrent = HighCurrent;
    // Doubles volumes and durations, while the water dose stays that of one shot.
    bool m_isDoubleShot = false;
};
