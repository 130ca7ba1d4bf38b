#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

class Configuration;

// The espresso settings of a configuration: grinders, brewer unit and espresso group behaviour. Two further
// values live in the configuration's serialized setting "espressoSettings" and are read from the owning
// configuration on each read.
class ZTCORE_EXPORT EspressoSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        int calibrationGrinder1 READ calibrationGrinder1 WRITE setCalibrationGrinder1 NOTIFY calibrationGrinder1Changed)
    Q_PROPERTY(
        int calibrationGrinder2 READ calibrationGrinder2 WRITE setCalibrationGrinder2 NOTIFY calibrationGrinder2Changed)
    Q_PROPERTY(bool hasAutoAdjustementGrinder1 READ hasAutoAdjustementGrinder1 WRITE setHasAutoAdjustementGrinder1
            NOTIFY hasAutoAdjustementGrinder1Changed)
    Q_PROPERTY(bool hasAutoAdjustementGrinder2 READ hasAutoAdjustementGrinder2 WRITE setHasAutoAdjustementGrinder2
            NOTIFY hasAutoAdjustementGrinder2Changed)
    Q_PROPERTY(int infusionDoseGrinder1 READ infusionDoseGrinder1 WRITE setInfusionDoseGrinder1 NOTIFY
            infusionDoseGrinder1Changed)
    Q_PROPERTY(int infusionDoseGrinder2 READ infusionDoseGrinder2 WRITE setInfusionDoseGrinder2 NOTIFY
            infusionDoseGrinder2Changed)
    Q_PROPERTY(int infusionTimeGrinder1 READ infusionTimeGrinder1 WRITE setInfusionTimeGrinder1 NOTIFY
            infusionTimeGrinder1Changed)
    Q_PROPERTY(int infusionTimeGrinder2 READ infusionTimeGrinder2 WRITE setInfusionTimeGrinder2 NOTIFY
            infusionTimeGrinder2Changed)
    Q_PROPERTY(int infusionPowderDoseGrinder1 READ infusionPowderDoseGrinder1 WRITE setInfusionPowderDoseGrinder1 NOTIFY
            infusionPowderDoseGrinder1Changed)
    Q_PROPERTY(int infusionPowderDoseGrinder2 READ infusionPowderDoseGrinder2 WRITE setInfusionPowderDoseGrinder2 NOTIFY
            infusionPowderDoseGrinder2Changed)
    Q_PROPERTY(int infusionCurrentGrinder1 READ infusionCurrentGrinder1 WRITE setInfusionCurrentGrinder1 NOTIFY
            infusionCurrentGrinder1Changed)
    Q_PROPERTY(int infusionCurrentGrinder2 READ infusionCurrentGrinder2 WRITE setInfusionCurrentGrinder2 NOTIFY
            infusionCurrentGrinder2Changed)
    Q_PROPERTY(bool emptyCheckCoffee READ emptyCheckCoffee WRITE setEmptyCheckCoffee NOTIFY emptyCheckCoffeeChanged)
    Q_PROPERTY(bool initGroupOnDoorOpened READ initGroupOnDoorOpened WRITE setInitGroupOnDoorOpened NOTIFY
            initGroupOnDoorOpenedChanged)
    Q_PROPERTY(bool grinderSensor READ grinderSensor WRITE setGrinderSensor NOTIFY grinderSensorChanged)
    Q_PROPERTY(int positionOfGroupForGrinder1 READ positionOfGroupForGrinder1 WRITE setPositionOfGroupForGrinder1 NOTIFY
            positionOfGroupForGrinder1Changed)
    Q_PROPERTY(int positionOfGroupForGrinder2 READ positionOfGroupForGrinder2 WRITE setPositionOfGroupForGrinder2 NOTIFY
            positionOfGroupForGrinder2Changed)
    Q_PROPERTY(bool pregrinding READ pregrinding WRITE setPregrinding NOTIFY pregrindingChanged)
    Q_PROPERTY(bool brewerInitOnBoot READ brewerInitOnBoot WRITE setBrewerInitOnBoot NOTIFY brewerInitOnBootChanged)
    Q_PROPERTY(bool doseVariationEnabled READ doseVariationEnabled WRITE setDoseVariationEnabled NOTIFY
            doseVariationEnabledChanged)
    Q_PROPERTY(bool dropCoffeeOnBrewerRinse READ dropCoffeeOnBrewerRinse WRITE setDropCoffeeOnBrewerRinse NOTIFY
            dropCoffeeOnBrewerRinseChanged)
    Q_PROPERTY(bool grinderBlockedAdvancedCheck READ grinderBlockedAdvancedCheck WRITE setGrinderBlockedAdvancedCheck
            NOTIFY grinderBlockedAdvancedCheckChanged)
    Q_PROPERTY(EspressoBrewerType espressoBrewerType READ espressoBrewerType WRITE setEspressoBrewerType NOTIFY
            espressoBrewerTypeChanged)
    Q_PROPERTY(int firstCoffeeBoostTime READ firstCoffeeBoostTime NOTIFY firstCoffeeBoostTimeChanged)
    Q_PROPERTY(bool isAskBrewerInitAfterDoorHasBeenClosed READ isAskBrewerInitAfterDoorHasBeenClosed NOTIFY
            brewerInitAfterDoorHasBeenClosedChanged)
    Q_PROPERTY(
        QStringList listForbrewerInitAfterDoorHasBeenClosed READ listForbrewerInitAfterDoorHasBeenClosed CONSTANT)
    Q_PROPERTY(QString readBrewerInitAfterDoorhasBeenClosed READ readBrewerInitAfterDoorhasBeenClosed NOTIFY
            brewerInitAfterDoorHasBeenClosedChanged)

public:
    enum EspressoBrewerType
    {
        BrewerQ6100SmallType = 0,
        BrewerQ6100BigType = 1,
        NoMoreBrewerType = 2
    };
    Q_ENUM(EspressoBrewerType)

    // The serialized values are read from the configuration; without one they answer their defaults.
    explicit EspressoSettings(Configuration *configuration = nullptr, QObject *parent = nullptr);

    int dbId() const { return m_dbId; }
    void setDbId(int dbId) { m_dbId = dbId; }
    // The two brewer units' calibrations, written by the loader.
    int calibrationQ6100First() const { return m_calibrationQ6100First; }
    int calibrationQ6100Second() const { return m_calibrationQ6100Second; }
    void setCalibrationQ6100First(int value) { m_calibrationQ6100First = value; }
    void setCalibrationQ6100Second(int value) { m_calibrationQ6100Second = value; }

    int calibrationGrinder1() const { return m_calibrationGrinder1; }
    int calibrationGrinder2() const { return m_calibrationGrinder2; }
    bool hasAutoAdjustementGrinder1() const { return m_hasAutoAdjustementGrinder1; }
    bool hasAutoAdjustementGrinder2() const { return m_hasAutoAdjustementGrinder2; }
    int infusionDoseGrinder1() const { return m_infusionDoseGrinder1; }
    int infusionDoseGrinder2() const { return m_infusionDoseGrinder2; }
    int infusionTimeGrinder1() const { return m_infusionTimeGrinder1; }
    int infusionTimeGrinder2() const { return m_infusionTimeGrinder2; }
    int infusionPowderDoseGrinder1() const { return m_infusionPowderDoseGrinder1; }
    int infusionPowderDoseGrinder2() const { return m_infusionPowderDoseGrinder2; }
    int infusionCurrentGrinder1() const { return m_infusionCurrentGrinder1; }
    int infusionCurrentGrinder2() const { return m_infusionCurrentGrinder2; }
    bool tachoMovement() const { return m_tachoMovement; }
    void setTachoMovement(bool value) { m_tachoMovement = value; }
    bool waitCupBeforeEspressoSelection() const { return m_waitCupBeforeEspressoSelection; }
    void setWaitCupBeforeEspressoSelection(bool value) { m_waitCupBeforeEspressoSelection = value; }
    bool emptyCheckCoffee() const { return m_emptyCheckCoffee; }
    bool initGroupOnDoorOpened() const { return m_initGroupOnDoorOpened; }
    bool grinderSensor() const { return m_grinderSensor; }
    int brewerConfigurationFlags() const { return m_brewerConfigurationFlags; }
    void setBrewerConfigurationFlags(int flags) { m_brewerConfigurationFlags = flags; }
    int positionOfGroupForGrinder1() const { return m_positionOfGroupForGrinder1; }
    int positionOfGroupForGrinder2() const { return m_positionOfGroupForGrinder2; }
    bool pregrinding() const { return m_pregrinding; }
    bool brewerInitOnBoot() const { return m_brewerInitOnBoot; }
    bool doseVariationEnabled() const { return m_doseVariationEnabled; }
    bool dropCoffeeOnBrewerRinse() const { return m_dropCoffeeOnBrewerRinse; }
    bool grinderBlockedAdvancedCheck() const { return m_grinderBlockedAdvancedCheck; }
    EspressoBrewerType espressoBrewerType() const { return m_espressoBrewerType; }

    // While a configuration is loaded: the value of "espressoSettings" (0 when absent); otherwise 0.
    int brewerInitAfterDoorHasBeenClosed() const;
    bool isAskBrewerInitAfterDoorHasBeenClosed() const { return brewerInitAfterDoorHasBeenClosed() == 1; }
    static QString brewerInitStringFromInt(int value);
    QString readBrewerInitAfterDoorhasBeenClosed() const;
    QStringList listForbrewerInitAfterDoorHasBeenClosed() const;
    [[nodiscard]] Q_INVOKABLE bool savebrewerInitAfterCloseDoor(int value);
    int firstCoffeeBoostTime() const;
    [[nodiscard]] Q_INVOKABLE bool saveFirstCoffeeBoostTime(int value);

public slots:
    void setCalibrationGrinder1(int value);
    void setCalibrationGrinder2(int value);
    void setHasAutoAdjustementGrinder1(bool value);
    void setHasAutoAdjustementGrinder2(bool value);
    void setInfusionDoseGrinder1(int value);
    // These six store and emit on every call.
    void setInfusionDoseGrinder2(int value);
    void setInfusionTimeGrinder1(int value);
    void setInfusionTimeGrinder2(int value);
    void setInfusionPowderDoseGrinder1(int value);
    void setInfusionPowderDoseGrinder2(int value);
    void setInfusionCurrentGrinder1(int value);
    void setInfusionCurrentGrinder2(int value);
    void setEmptyCheckCoffee(bool value);
    // Stored without a signal.
    void setInitGroupOnDoorOpened(bool value) { m_initGroupOnDoorOpened = value; }
    void setGrinderSensor(bool value);
    void setPositionOfGroupForGrinder1(int value);
    void setPositionOfGroupForGrinder2(int value);
    void setPregrinding(bool value);
    void setBrewerInitOnBoot(bool value);
    void setDoseVariationEnabled(bool value);
    void setDropCoffeeOnBrewerRinse(bool value);
    void setGrinderBlockedAdvancedCheck(bool value);
    // Stored without a signal: the physical machine sets type and flags together and announces them.
    void setEspressoBrewerType(EspressoSettings::EspressoBrewerType type) { m_espressoBrewerType = type; }

signals:
    void calibrationGrinder1Changed();
    void calibrationGrinder2Changed();
    void hasAutoAdjustementGrinder1Changed();
    void hasAutoAdjustementGrinder2Changed();
    void infusionDoseGrinder1Changed();
    void infusionDoseGrinder2Changed();
    void infusionTimeGrinder1Changed();
    void infusionTimeGrinder2Changed();
    void infusionPowderDoseGrinder1Changed();
    void infusionPowderDoseGrinder2Changed();
    void infusionCurrentGrinder1Changed();
    void infusionCurrentGrinder2Changed();
    void emptyCheckCoffeeChanged();
    void initGroupOnDoorOpenedChanged();
    void grinderSensorChanged();
    void positionOfGroupForGrinder1Changed();
    void positionOfGroupForGrinder2Changed();
    void pregrindingChanged();
    void brewerInitOnBootChanged();
    void doseVariationEnabledChanged();
    void dropCoffeeOnBrewerRinseChanged();
    void grinderBlockedAdvancedCheckChanged();
    void espressoBrewerTypeChanged();
    void firstCoffeeBoostTimeChanged();
    void brewerInitAfterDoorHasBeenClosedChanged();

private:
    // The owning configuration while a configuration is loaded, else null.
    Configuration *loadedConfiguration() const;

    Configuration *m_pConfiguration;
    int m_dbId = -1;
    int m_calibrationQ6100First = -1;
    int m_calibrationQ6100Second = -1;
    int m_calibrationGrinder1 = 9700;
    int m_calibrationGrinder2 = 9700;
    bool m_hasAutoAdjustementGrinder1 = false;
    bool m_hasAutoAdjustementGrinder2 = false;
    int m_infusionDoseGrinder1 = -1;
    int m_infusionDoseGrinder2 = -1;
    int m_infusionTimeGrinder1 = -1;
    int m_infusionTimeGrinder2 = -1;
    int m_infusionPowderDoseGrinder1 = -1;
    int m_infusionPowderDoseGrinder2 = -1;
    int m_infusionCurrentGrinder1 = -1;
    int m_infusionCurrentGrinder2 = -1;
    bool m_tachoMovement = true;
    bool m_waitCupBeforeEspressoSelection = false;
    bool m_emptyCheckCoffee = true;
    bool m_initGroupOnDoorOpened = false;
    bool m_grinderSensor = false;
    int m_brewerConfigurationFlags = 1;
    int m_positionOfGroupForGrinder1 = 0;
    int m_positionOfGroupForGrinder2 = 0;
    bool m_pregrinding = false;
    bool m_brewerInitOnBoot = false;
    bool m_doseVariationEnabled = false;
    bool m_dropCoffeeOnBrewerRinse = false;
    bool m_grinderBlockedAdvancedCheck = false;
    EspressoBrewerType m_espressoBrewerType = BrewerQ6100SmallType;
};
