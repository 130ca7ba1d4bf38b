/*
 * Keeps the machine-wide options in two ways and offers both to C++ and, through Qt properties, to
 * QML. Most options are plain members with a default, a getter, a setter and a change signal. The
 * others live in the owning configuration: a getter looks them up by module and key, and a save
 * method takes a related group at once. Some limits depend on another value, so order matters when
 * loading: set the espresso temperature before its maximum delta, and the minimum temperature
 * before the low-failure threshold. Eight groups of settings are embedded as objects and handed
 * out by pointer.
 */
#pragma once

#include "configuration/CleaningSettings.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/SpeakerSetup.h"
#include "configuration/TeaBrewerSettings.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// A forward declaration is enough because this header only takes and keeps a reference; code that
// calls into the configuration needs its full definition.
class Configuration;

// The machine-level settings of one configuration, with its embedded espresso, instant, energy-saving,
// cleaning, lights, cup-dispenser, tea-brewer and speaker settings. The serialized values have no member: each
// read asks the owning configuration, so a save followed by a read gives the saved value.
class ZTCORE_EXPORT MachineSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int boilerEspressoTemperature READ boilerEspressoTemperature WRITE setBoilerEspressoTemperature NOTIFY
            boilerEspressoTemperatureChanged)
    Q_PROPERTY(int boilerEspressoMaxDeltaTemperature READ boilerEspressoMaxDeltaTemperature WRITE
            setBoilerEspressoMaxDeltaTemperature NOTIFY boilerEspressoMaxDeltaTemperatureChanged)
    Q_PROPERTY(int boilerEspressoMinTemperature READ boilerEspressoMinTemperature WRITE setBoilerEspressoMinTemperature
            NOTIFY boilerEspressoMinTemperatureChanged)
    Q_PROPERTY(int idleTimeBeforeMaxEspressoTemperature READ idleTimeBeforeMaxEspressoTemperature WRITE
            setIdleTimeBeforeMaxEspressoTemperature NOTIFY idleTimeBeforeMaxEspressoTemperatureChanged)
    Q_PROPERTY(int thresoldEsTLowFailureSolved READ thresoldEsTLowFailureSolved WRITE setThresoldEsTLowFailureSolved
            NOTIFY thresoldEsTLowFailureSolvedChanged)
    Q_PROPERTY(BoostEspressoType boostEspressoType READ boostEspressoType WRITE setBoostEspressoType NOTIFY
            boostEspressoTypeChanged)
    Q_PROPERTY(QString readableBoostEspressoType READ readableBoostEspressoType WRITE setBoostEspressoType NOTIFY
            boostEspressoTypeChanged)
    Q_PROPERTY(BoostInstantType boostInstantType READ boostInstantType WRITE setBoostInstantType NOTIFY
            boostInstantTypeChanged)
    Q_PROPERTY(QString readableBoostInstantType READ readableBoostInstantType WRITE setBoostInstantType NOTIFY
            boostInstantTypeChanged)
    Q_PROPERTY(CapsuleType capsuleType READ capsuleType WRITE setCapsuleType NOTIFY capsuleTypeChanged)
    Q_PROPERTY(QString readableCapsuleType READ readableCapsuleType WRITE setCapsuleType NOTIFY capsuleTypeChanged)
    Q_PROPERTY(bool boostTossani READ boostTossani WRITE setBoostTossani NOTIFY boostTossaniChanged)
    Q_PROPERTY(
        bool boostEspressoVDose READ boostEspressoVDose WRITE setBoostEspressoVDose NOTIFY boostEspressoVDoseChanged)
    Q_PROPERTY(
        bool boostEspressoWater READ boostEspressoWater WRITE setBoostEspressoWater NOTIFY boostEspressoWaterChanged)
    Q_PROPERTY(int wasteBucketFull READ wasteBucketFull WRITE setWasteBucketFull NOTIFY wasteBucketFullChanged)
    Q_PROPERTY(
        int wasteBucketWarning READ wasteBucketWarning WRITE setWasteBucketWarning NOTIFY wasteBucketWarningChanged)
    Q_PROPERTY(int maintenanceTime READ maintenanceTime WRITE setMaintenanceTime NOTIFY maintenanceTimeChanged)
    Q_PROPERTY(int maintenanceCount READ maintenanceCount WRITE setMaintenanceCount NOTIFY maintenanceCountChanged)
    Q_PROPERTY(int maintenanceTossaniCount READ maintenanceTossaniCount WRITE setMaintenanceTossaniCount NOTIFY
            maintenanceTossaniCountChanged)
    Q_PROPERTY(EnergySavingSettings *energySavingSettings READ energySavingSettings NOTIFY energySavingSettingsChanged)
    Q_PROPERTY(CleaningSettings *cleaningSettings READ cleaningSettings NOTIFY cleaningSettingsChanged)
    Q_PROPERTY(EspressoSettings *espressoSettings READ espressoSettings NOTIFY espressoSettingsChanged)
    Q_PROPERTY(InstantSettings *instantSettings READ instantSettings NOTIFY instantSettingsChanged)
    Q_PROPERTY(LightsSettings *lightsSettings READ lightsSettings NOTIFY lightsSettingsChanged)
    Q_PROPERTY(CupDispenserSettings *cupDispenserSettings READ cupDispenserSettings CONSTANT)
    Q_PROPERTY(SpeakerSetup *speakerSetup READ speakerSetup CONSTANT)
    Q_PROPERTY(bool fanAlwaysOn READ fanAlwaysOn WRITE setFanAlwaysOn NOTIFY fanAlwaysOnChanged)
    Q_PROPERTY(int fanDuration READ fanDuration WRITE setFanDuration NOTIFY fanDurationChanged)
    Q_PROPERTY(int milkFillingDose READ milkFillingDose WRITE setMilkFillingDose NOTIFY milkFillingDoseChanged)
    Q_PROPERTY(int mixerUnpack READ mixerUnpack WRITE setMixerUnpack NOTIFY mixerUnpackChanged)
    Q_PROPERTY(CupSensorSensibility cupSensorSensibility READ cupSensorSensibility WRITE setCupSensorSensibility NOTIFY
            cupSensorSensibilityChanged)
    Q_PROPERTY(QStringList cupSensorSensibilityModel READ cupSensorSensibilityModel CONSTANT)
    Q_PROPERTY(QStringList stirrerDualManagementTypeModel READ stirrerDualManagementTypeModel CONSTANT)
    Q_PROPERTY(QString stirrerDualManagementAsString READ stirrerDualManagementAsString)
    Q_PROPERTY(int stirrerDualManagementAsInt READ stirrerDualManagementAsInt)
    Q_PROPERTY(int displayBacklight READ displayBacklight WRITE setDisplayBacklight NOTIFY displayBacklightChanged)
    Q_PROPERTY(int displayContrast READ displayContrast WRITE setDisplayContrast NOTIFY displayContrastChanged)
    Q_PROPERTY(Tank tank READ tank WRITE setTank NOTIFY tankChanged)
    Q_PROPERTY(bool isCPUFanManagementOn READ isCPUFanManagementOn WRITE setIsCPUFanManagementOn NOTIFY
            isCPUFanManagementOnChanged)
    Q_PROPERTY(int cupTypeIdInTurret1 READ cupTypeIdInTurret1)
    Q_PROPERTY(int cupTypeIdInTurret2 READ cupTypeIdInTurret2)
    Q_PROPERTY(int syrupFrequency READ syrupFrequency)
    Q_PROPERTY(int syrupPrimingTime READ syrupPrimingTime)
    Q_PROPERTY(int branchPipePositionForColdWater READ branchPipePositionForColdWater)
    Q_PROPERTY(int branchPipeDelayReturnHomeAfterDrink READ branchPipeDelayReturnHomeAfterDrink)
    Q_PROPERTY(int cupCarrierCupDropPosTimeAdj READ cupCarrierCupDropPosTimeAdj)
    Q_PROPERTY(int cupCarrierDispensingVanePosTimeAdj READ cupCarrierDispensingVanePosTimeAdj)
    Q_PROPERTY(bool hotWaterRinsing READ hotWaterRinsing)
    Q_PROPERTY(bool whippersRinsing READ whippersRinsing)
    Q_PROPERTY(bool hotWaterHeating READ hotWaterHeating)
    Q_PROPERTY(bool coldWaterCooling READ coldWaterCooling)
    Q_PROPERTY(bool espressoWaterHeating READ espressoWaterHeating)
    Q_PROPERTY(int branchPipePositionForHotWater READ branchPipePositionForHotWater NOTIFY
            branchPipePositionForHotWaterChanged)
    Q_PROPERTY(QStringList boostEspressoTypes READ boostEspressoTypes CONSTANT)
    Q_PROPERTY(QStringList boostInstantTypes READ boostInstantTypes CONSTANT)
    Q_PROPERTY(QStringList capsuleTypes READ capsuleTypes CONSTANT)
    Q_PROPERTY(int cupRemovalTime READ cupRemovalTime WRITE setCupRemovalTime NOTIFY cupRemovalTimeChanged)
    Q_PROPERTY(int solidWasteCountNotUsed READ solidWasteCountNotUsed CONSTANT)
    Q_PROPERTY(bool installationInQuote READ installationInQuote WRITE setInstallationInQuote NOTIFY
            installationInQuoteChanged)

public:
    // Bounds in tenths of a degree, the unit pressureToTemperature answers in: 1000 is 100.0 and
    // 1400 is 140.0 degrees Celsius. The enum only names the numbers; it does not clamp anything
    // by itself.
    enum SteamTempValueLimits
    {
        // The same figure that pressureToTemperature gives for a pressure not above 0. The way
        // back is not symmetric: temperatureToPressure answers 0 up to 1032, so 1020 becomes 0 and
        // then 1000. It also answers in tenths of a bar while pressureToTemperature expects bar,
        // so divide by 10 before feeding one result into the other.
        MinSteamTempValue = 1000,
        MaxSteamTempValue = 1400
    };
    // Q_ENUM records the names and values in the meta-object, so Qt can turn a value into its name
    // and back at run time.
    Q_ENUM(SteamTempValueLimits)

    enum TimeToMode
    {
        // Two separate ranges share this enum: 0..30 for waking up and 1..120 for the soft mode.
        // Only the wake-up range admits 0, so one check cannot serve both.
        MinWakeUpTime = 0,
        MaxWakeUpTime = 30,
        MinTimeToSoft = 1,
        MaxTimeToSoft = 120
    };
    Q_ENUM(TimeToMode)

    enum Tank
    {
        // Each value equals the number of tanks, so the enum can be compared with a count
        // directly.
        NoTank = 0,
        OneTank = 1,
        TwoTank = 2
    };
    Q_ENUM(Tank)

    enum CupSensorSensibility
    {
        // The scale runs downwards: the highest sensibility has the lowest number, so a greater
        // value means a less sensitive sensor.
        SensibilityHigh = 0,
        SensibilityMedium = 1,
        SensibilityLow = 2
    };
    Q_ENUM(CupSensorSensibility)

    enum BoostEspressoType
    {
        // There is no value for "off" here, and 0 already means a boost on the first espresso. In
        // BoostInstantType 0 means no boost and 1 means the first drink, so numbers must not be
        // carried from one enum to the other.
        BoostOnFirstEspresso = 0,
        BoostOnAllEspresso = 1
    };
    Q_ENUM(BoostEspressoType)

    enum BoostInstantType
    {
        // Zero switches the boost off, but it is not the default: m_boostInstantType starts as
        // BoostOnFirstInstant.
        BoostOffInstant = 0,
        BoostOnFirstInstant = 1
    };
    Q_ENUM(BoostInstantType)

    enum StirrerDualManagementType
    {
        // These numbers pass through saveStirrerSettings as a plain int and come back through
        // stirrerDualManagement, so renumbering them would change the meaning of settings already
        // saved.
        SingleColumn = 0,
        DoubleColumnAlternate = 1,
        DoubleColumnConsecutive = 2,
        ColumnDependsCupType = 3,
        // The second single-column mode sits at 4, apart from SingleColumn at 0. A range test such
        // as "greater than 0 means two columns" would therefore be wrong for it.
        SingleSecondColumn = 4
    };
    Q_ENUM(StirrerDualManagementType)

    enum CapsuleType
    {
        StandardCapsule = 0,
        EcoCapsule = 1
    };
    Q_ENUM(CapsuleType)

    explicit MachineSettings(Configuration &configuration);
    // The embedded settings objects are destroyed together with this one, so pointers obtained
    // from the getters below must not be used afterwards.
    ~MachineSettings() override;

    // Stays at -1 until an id is assigned. The id is no Qt property and setDbId sends no signal,
    // so code that depends on it has to ask again.
    int dbId() const { return m_dbId; }
    void setDbId(int dbId) { m_dbId = dbId; }
    int boilerEspressoTemperature() const { return m_boilerEspressoTemperature; }
    int boilerEspressoMinTemperature() const { return m_boilerEspressoMinTemperature; }
    int boilerEspressoMaxDeltaTemperature() const { return m_boilerEspressoMaxDeltaTemperature; }
    int idleTimeBeforeMaxEspressoTemperature() const { return m_idleTimeBeforeMaxEspressoTemperature; }
    int thresoldEsTLowFailureSolved() const { return m_thresoldEsTLowFailureSolved; }
    BoostEspressoType boostEspressoType() const { return m_boostEspressoType; }
    // The text is worked out from the enum at each read and not stored, so the two forms cannot
    // disagree. Both properties share boostEspressoTypeChanged, which makes a QML binding to
    // either one refresh.
    QString readableBoostEspressoType() const { return boostEspressoTypeToString(m_boostEspressoType); }
    BoostInstantType boostInstantType() const { return m_boostInstantType; }
    QString readableBoostInstantType() const { return boostInstantTypeToString(m_boostInstantType); }
    CapsuleType capsuleType() const { return m_capsuleType; }
    QString readableCapsuleType() const { return capsuleTypeToString(m_capsuleType); }
    int wasteBucketFull() const { return m_wasteBucketFull; }
    int wasteBucketWarning() const { return m_wasteBucketWarning; }
    bool fanAlwaysOn() const { return m_fanAlwaysOn; }
    int quickStepsMaintenance() const { return m_quickStepsMaintenance; }
    Tank tank() const { return m_tank; }
    // This and the similar getters return the address of a member: it is never null, stays the
    // same for the life of this object, and must not be deleted by the caller. They are not const,
    // so a const MachineSettings cannot hand out its embedded settings.
    EspressoSettings *espressoSettings() { return &m_espressoSettings; }
    InstantSettings *instantSettings() { return &m_instantSettings; }
    EnergySavingSettings *energySavingSettings() { return &m_energySavingSettings; }
    CleaningSettings *cleaningSettings() { return &m_cleaningSettings; }
    LightsSettings *lightsSettings() { return &m_lightsSettings; }
    CupDispenserSettings *cupDispenserSettings() { return &m_cupDispenserSettings; }
    int maintenanceTime() const { return m_maintenanceTime; }
    int maintenanceCount() const { return m_maintenanceCount; }
    int mixerUnpack() const { return m_mixerUnpack; }
    CupSensorSensibility cupSensorSensibility() const { return m_cupSensorSensibility; }
    int displayBacklight() const { return m_displayBacklight; }
    int displayContrast() const { return m_displayContrast; }
    // Unlike the other embedded settings, these have no Q_PROPERTY, so QML cannot read them as a
    // property of this class.
    TeaBrewerSettings *teaBrewerSettings() { return &m_teaBrewerSettings; }
    bool isCPUFanManagementOn() const { return m_isCPUFanManagementOn; }
    bool maintenanceEnable() const { return m_maintenanceEnable; }
    int fanDuration() const { return m_fanDuration; }
    int milkFillingDose() const { return m_milkFillingDose; }
    int cupRemovalTime() const { return m_cupRemovalTime; }
    bool boostEspressoVDose() const { return m_boostEspressoVDose; }
    bool boostEspressoWater() const { return m_boostEspressoWater; }
    bool maintenanceTossaniEnable() const { return m_maintenanceTossaniEnable; }
    int maintenanceTossaniCount() const { return m_maintenanceTossaniCount; }
    // The member is an int, and every value other than 0 counts as on: a stored 2 would read as
    // true just like 1.
    bool boostTossani() const { return m_boostTossani != 0; }
    SpeakerSetup *speakerSetup() { return &m_speakerSetup; }
    bool installationInQuote() const { return m_installationInQuote; }
    // A fixed 0 with no member behind it, which is why the property can be declared CONSTANT.
    int solidWasteCountNotUsed() const { return 0; }

    // The converters take the value as an argument and are const, so they can name any choice, not
    // just the current one.
    QString boostEspressoTypeToString(BoostEspressoType type) const;
    QString boostInstantTypeToString(BoostInstantType type) const;
    QString capsuleTypeToString(CapsuleType type) const;
    // Takes an int rather than the enum, so a raw number can be passed without a cast; the
    // compiler then does not stop a number outside 0..4.
    QString stirrerDualManagementTypeToString(int type) const;
    QStringList boostEspressoTypes() const;
    QStringList boostInstantTypes() const;
    QStringList capsuleTypes() const;
    QStringList cupSensorSensibilityModel() const;
    QStringList stirrerDualManagementTypeModel() const;

    // The serialized values.
    bool ownCup() const;
    // One lookup serves both turrets: true selects turret 1 and false turret 2. The two wrappers
    // exist because a property getter cannot take an argument.
    int cupTypeIdInTurretN(bool turret1) const;
    int cupTypeIdInTurret1() const { return cupTypeIdInTurretN(true); }
    int cupTypeIdInTurret2() const { return cupTypeIdInTurretN(false); }
    // Behind this are two read-only properties, the number and the text. Neither has a notify
    // signal, so a QML binding does not refresh after saveStirrerSettings and the value must be
    // read again.
    StirrerDualManagementType stirrerDualManagement() const;
    // The enum is unscoped, so it converts to int without a cast; DoubleColumnConsecutive, for
    // example, gives 2.
    int stirrerDualManagementAsInt() const { return stirrerDualManagement(); }
    QString stirrerDualManagementAsString() const { return stirrerDualManagementTypeToString(stirrerDualManagement()); }
    // The flag picks which of two unrelated numbers comes back: true the frequency, false the
    // priming time. Prefer the named wrappers, where the two cannot be mixed up.
    int syrupSettings(bool frequency) const;
    int syrupFrequency() const { return syrupSettings(true); }
    int syrupPrimingTime() const { return syrupSettings(false); }
    int branchPipePositionForColdWater() const;
    // The one serialized value here whose property has a notify signal, so QML bindings to it can
    // follow a change.
    int branchPipePositionForHotWater() const;
    int branchPipeDelayReturnHomeAfterDrink() const;
    // This and the next four getters read back the five flags that preDeliveringSaveSettings
    // takes, in the same order.
    bool hotWaterRinsing() const;
    bool whippersRinsing() const;
    bool hotWaterHeating() const;
    bool coldWaterCooling() const;
    bool espressoWaterHeating() const;
    // Brewer number 0 is the first brewer, any other the second.
    Q_INVOKABLE int espressoStartBoostTime(int brewerNumber) const;
    // The two cup carrier adjustments are separate reads but are saved as a pair by
    // cupCarrierSaveSettings.
    int cupCarrierCupDropPosTimeAdj() const;
    int cupCarrierDispensingVanePosTimeAdj() const;
    // The stored nation; with none stored, 0 is saved and answered.
    int loadSetLayout();

    // Whole minutes until the next syrup move of that flag is due; 1 when it is not in the future.
    int nextTimeMoveSyrup(bool firstPump) const;
    // The boost bits of the machine configuration sent to the actuator board.
    quint16 buildBoostMask(bool withoutInstantBoilerBoost) const;

    // [[nodiscard]] makes the compiler warn when C++ code ignores the result. A call from QML gets
    // no such warning, so a script has to check the returned bool itself.
    [[nodiscard]] Q_INVOKABLE bool saveStirrerSettings(int stirrerDualManagement);
    // Both arguments are plain ints, so swapping them still compiles; frequency comes first. To
    // change only one, pass the current value of the other, read from syrupFrequency or
    // syrupPrimingTime.
    Q_INVOKABLE bool syrupSaveSettings(int frequency, int primingTime);
    Q_INVOKABLE bool branchPipeSaveSettings(
        int positionForColdWater, int positionForHotWater, int delayReturnHomeAfterDrink);
    // Takes the hot water position alone, whereas branchPipeSaveSettings also needs the cold water
    // position and the return delay.
    Q_INVOKABLE bool positionHotWaterSaveSetting(int positionHotWaterSettings);
    // Five bools in a row give the compiler nothing to tell them apart, so keep the order: rinse
    // hot water, rinse whippers, heat hot water, cool cold water, heat espresso water.
    Q_INVOKABLE bool preDeliveringSaveSettings(
        bool rinseHotWater, bool rinseWhippers, bool heatHotWater, bool coolColdWater, bool espressoHeating);
    // The argument names count brewers from 1, but espressoStartBoostTime counts from 0. The time
    // of the first brewer is read with 0; passing 1 there gives the second.
    [[nodiscard]] Q_INVOKABLE bool saveEspressoStartBoostTime(int boostTimeBrewer1, int boostTimeBrewer2);
    Q_INVOKABLE bool cupCarrierSaveSettings(
        int cupCarrierCupDropPositionTimeAdjustement, int cupCarrierDispensingVanePositionTimeAdjustement);
    // Tenths of a degree Celsius from a steam pressure in bar; 1000 for a pressure not above 0.
    Q_INVOKABLE float pressureToTemperature(float pressure) const;
    // Tenths of a bar from a temperature in tenths of a degree; 0 for a temperature not above 1032.
    Q_INVOKABLE float temperatureToPressure(int temperature) const;

    // Each of these three types has two setters, one for the enum and one for its text, and the
    // matching property picks by argument type. Taking the address of such a setter, as in a
    // connect, needs qOverload to say which one is meant. A plain int needs a cast to the enum.
    void setBoostEspressoType(MachineSettings::BoostEspressoType type);
    void setBoostEspressoType(QString const &text);
    void setBoostInstantType(MachineSettings::BoostInstantType type);
    void setBoostInstantType(QString const &text);
    void setCapsuleType(MachineSettings::CapsuleType type);
    void setCapsuleType(QString const &text);
    void setBoostTossani(bool value);
    void setBoostEspressoVDose(bool value);
    void setBoostEspressoWater(bool value);
    void setWasteBucketFull(int value);
    void setWasteBucketWarning(int value);
    void setFanAlwaysOn(bool value);
    void setFanDuration(int value);
    void setMilkFillingDose(int value);
    void setMixerUnpack(int value);
    void setCupSensorSensibility(MachineSettings::CupSensorSensibility value);
    void setDisplayBacklight(int value);
    void setDisplayContrast(int value);
    void setTank(MachineSettings::Tank value);
    void setIsCPUFanManagementOn(bool value);
    void setCupRemovalTime(int value);
    void setInstallationInQuote(bool value);
    // This setter and the next two belong to values without a Q_PROPERTY, so they are reached from
    // C++ and not from QML.
    void setMaintenanceEnable(bool value);
    void setMaintenanceTossaniEnable(bool value);
    void setQuickStepsMaintenance(int value);

public slots:
    // Clamped to 700..1050.
    void setBoilerEspressoTemperature(int value);
    // Lowered so that temperature + delta does not exceed 1050.
    void setBoilerEspressoMaxDeltaTemperature(int value);
    // The low-failure threshold is judged against this minimum, so a threshold accepted under one
    // minimum may be too low under another. After raising the minimum, set the threshold again:
    // 740 passes with a minimum of 700, but with 720 it is not above 759 and becomes 770.
    void setBoilerEspressoMinTemperature(int value);
    void setIdleTimeBeforeMaxEspressoTemperature(int value);
    // 0, or a value not above the minimum + 39, gives the minimum + 50, announced even when unchanged.
    void setThresoldEsTLowFailureSolved(int value);
    void setMaintenanceTime(int value);
    void setMaintenanceCount(int value);
    void setMaintenanceTossaniCount(int value);
    // Declared among the slots, so QML can call it. The enum is written with its class name
    // because moc records parameter types as text, and string-based connections compare that text.
    QString cupSensorSensibilityModelToString(MachineSettings::CupSensorSensibility mode) const;

signals:
    void boilerEspressoTemperatureChanged(int boilerEspressoTemperature);
    void boilerEspressoMaxDeltaTemperatureChanged(int boilerEspressoMaxDeltaTemperature);
    void boilerEspressoMinTemperatureChanged(int boilerEspressoMinTemperature);
    void idleTimeBeforeMaxEspressoTemperatureChanged(int idleTimeBeforeMaxEspressoTemperature);
    // Can arrive without a change, since a corrected input is announced even when the result
    // equals the old value. A field that showed the refused number can then fall back to the real
    // one. A receiver must not answer by sending the same refused value again.
    void thresoldEsTLowFailureSolvedChanged(int thresoldEsTLowFailureSolved);
    // Carries no argument because it serves two properties of different types; a receiver reads
    // the form it needs.
    void boostEspressoTypeChanged();
    void boostInstantTypeChanged();
    void capsuleTypeChanged();
    void boostTossaniChanged();
    void boostEspressoVDoseChanged();
    void boostEspressoWaterChanged();
    void wasteBucketFullChanged();
    void wasteBucketWarningChanged();
    void maintenanceTimeChanged(int arg);
    void maintenanceCountChanged(int arg);
    void maintenanceTossaniCountChanged(int arg);
    // The getter returns the same address before and after this signal, so it does not announce a
    // new object. Pointers already held remain valid, and the receiver has to look inside the
    // object for the new values.
    void energySavingSettingsChanged();
    void cleaningSettingsChanged();
    void espressoSettingsChanged();
    void instantSettingsChanged();
    void lightsSettingsChanged();
    void fanAlwaysOnChanged();
    void fanDurationChanged();
    void milkFillingDoseChanged();
    void mixerUnpackChanged();
    void cupSensorSensibilityChanged();
    void displayBacklightChanged();
    void displayContrastChanged();
    void tankChanged();
    void isCPUFanManagementOnChanged(bool arg);
    void branchPipePositionForHotWaterChanged();
    void cupRemovalTimeChanged();
    void installationInQuoteChanged();
    // No Q_PROPERTY names this signal, so receivers must connect to it explicitly; a QML binding
    // does not pick it up.
    void maintenanceEnableChanged(bool arg);
    void maintenanceTossaniEnableChanged(bool arg);
    void quickStepsMaintenanceChanged();
    // The steam signals carry no value, and this class has no getter for a steam temperature, so a
    // receiver must get the figure from elsewhere.
    void boilerSteamTemperatureChanged();
    void boilerSteamMinTemperatureChanged();
    void maintenanceSettingsChanged();

private:
    // Module and key together name the value, and the caller supplies the default, so two reads of
    // one key should use the same default to agree. The result is a QVariant that the caller
    // converts; toInt, for instance, gives 0 when the content cannot be converted. Nothing is
    // cached here, so take a local copy where one calculation needs the same value twice.
    QVariant serializedValue(char const *module, char const *key, QVariant const &defaultValue) const;

    int m_dbId = -1;
    // Lies within the 700..1050 range that the setter enforces: 650 would become 700 and 1100
    // would become 1050.
    int m_boilerEspressoTemperature = 950;
    int m_boilerEspressoMinTemperature = 700;
    // With the default temperature, 950 + 60 = 1010, under the ceiling of 1050. The largest delta
    // at 950 is 100, so storing 150 before lowering the temperature to 900 would leave 100, while
    // the other order keeps 150.
    int m_boilerEspressoMaxDeltaTemperature = 60;
    int m_idleTimeBeforeMaxEspressoTemperature = 5;
    // Matches the setter's rule for the default minimum: 700 + 50 = 750. With that minimum, 739 is
    // replaced by 750 and 740 is kept. Loading a minimum of 600 with a threshold of 650 works only
    // if the minimum is set first; otherwise 650 is judged against 700 and becomes 750.
    int m_thresoldEsTLowFailureSolved = 750;
    BoostEspressoType m_boostEspressoType = BoostOnFirstEspresso;
    BoostInstantType m_boostInstantType = BoostOnFirstInstant;
    CapsuleType m_capsuleType = StandardCapsule;
    int m_wasteBucketFull = 500;
    // Starts 50 below the full mark of 500, so a rising count reaches the warning first. Keep it
    // below m_wasteBucketFull, or the warning comes too late to be of use.
    int m_wasteBucketWarning = 450;
    bool m_fanAlwaysOn = false;
    int m_quickStepsMaintenance = 0;
    Tank m_tank = NoTank;
    // Held by value, so these objects exist as soon as the constructor body runs and need no null
    // check or delete.
    EspressoSettings m_espressoSettings;
    InstantSettings m_instantSettings;
    EnergySavingSettings m_energySavingSettings;
    CleaningSettings m_cleaningSettings;
    LightsSettings m_lightsSettings;
    CupDispenserSettings m_cupDispenserSettings;
    int m_maintenanceTime = 0;
    int m_maintenanceCount = 0;
    int m_mixerUnpack = 0;
    CupSensorSensibility m_cupSensorSensibility = SensibilityHigh;
    int m_displayBacklight = 100;
    int m_displayContrast = 100;
    TeaBrewerSettings m_teaBrewerSettings;
    bool m_isCPUFanManagementOn = false;
    bool m_maintenanceEnable = false;
    int m_fanDuration = 30;
    int m_milkFillingDose = 0;
    int m_cupRemovalTime = 0;
    bool m_boostEspressoVDose = false;
    bool m_boostEspressoWater = false;
    bool m_maintenanceTossaniEnable = false;
    int m_maintenanceTossaniCount = 0;
    // An int although the setter takes a bool and the getter returns one; compare it with 0, not
    // with 1.
    int m_boostTossani = 0;
    SpeakerSetup m_speakerSetup;
    bool m_installationInQuote = false;
    // Bound once in the constructor and never rebound, so the configuration must outlive every
    // read or save made through this object. Members are initialised in declaration order and this
    // one comes last: an initialiser of an earlier member that needs the configuration must use
    // the constructor argument, because the reference is not yet bound.
    Configuration &m_configuration;
};
