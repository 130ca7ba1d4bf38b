#pragma once

#include "HardwareSettings.h"
#include "machine/Machine.h"
#include "ztgui_export.h"

#include <QObject>
#include <QString>

// Model of the first-start wizard: what the technician types at the first start in the field (name, serial
// and asset numbers) and in the factory (supply voltage, hydraulic circuit), the checks of that choice
// against the loaded configuration, and the saving into the machine and the configuration.
class ZTGUI_EXPORT InitModule : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString machineSerialNumber READ machineSerialNumber WRITE setMachineSerialNumber NOTIFY
            machineSerialNumberChanged)
    Q_PROPERTY(
        QString machineAssetNumber READ machineAssetNumber WRITE setMachineAssetNumber NOTIFY machineAssetNumberChanged)
    Q_PROPERTY(QString machineName READ machineName WRITE setMachineName NOTIFY machineNameChanged)
    Q_PROPERTY(QString technicianName READ technicianName WRITE setTechnicianName NOTIFY technicianNameChanged)
    Q_PROPERTY(QString technicianNumber READ technicianNumber WRITE setTechnicianNumber NOTIFY technicianNumberChanged)
    Q_PROPERTY(HardwareSettings::SupplyVoltage supplyVoltage READ supplyVoltage WRITE setSupplyVoltage NOTIFY
            supplyVoltageChanged)
    // Computed on each read; the value's signal lets bindings follow.
    Q_PROPERTY(QString supplyVoltageString READ supplyVoltageString NOTIFY supplyVoltageChanged)
    Q_PROPERTY(Machine::HydraulicCircuit hydraulicCircuit READ hydraulicCircuit WRITE setHydraulicCircuit NOTIFY
            hydraulicCircuitChanged)
    Q_PROPERTY(QString hydraulicCircuitString READ hydraulicCircuitString NOTIFY hydraulicCircuitChanged)

public:
    explicit InitModule(QObject *parent = nullptr);
    ~InitModule() override;

    QString machineSerialNumber() const { return m_machineSerialNumber; }
    QString machineAssetNumber() const { return m_machineAssetNumber; }
    QString machineName() const { return m_machineName; }
    QString technicianName() const { return m_technicianName; }
    QString technicianNumber() const { return m_technicianNumber; }
    HardwareSettings::SupplyVoltage supplyVoltage() const { return m_supplyVoltage; }
    QString supplyVoltageString() const;
    Machine::HydraulicCircuit hydraulicCircuit() const { return m_hydraulicCircuit; }
    QString hydraulicCircuitString() const;

    // Machine identity and both default languages; needs a configuration and a current language.
    void saveCommonInit();

public slots:
    void setMachineSerialNumber(QString arg);
    void setMachineAssetNumber(QString arg);
    void setMachineName(QString arg);
    void setTechnicianName(QString arg);
    void setTechnicianNumber(QString arg);
    void setSupplyVoltage(HardwareSettings::SupplyVoltage arg);
    void setHydraulicCircuit(Machine::HydraulicCircuit arg);

    void loadMachineInformation();
    void saveFieldFirstStart();
    void saveFactoryFirstStart();
    // Lets the board start-up, held for the wizard, go on.
    void nextStep();
    bool isCurrentConfigurationValidForPowerSupply();
    bool isCurrentConfigurationValidForHydraulic();
    bool isCurrentConfigurationValidForModelSubtype();

signals:
    void machineSerialNumberChanged(QString arg);
    void machineAssetNumberChanged(QString arg);
    void machineNameChanged(QString arg);
    void technicianNameChanged(QString arg);
    void technicianNumberChanged(QString arg);
    void supplyVoltageChanged();
    void hydraulicCircuitChanged();

private:
    QString m_machineName { QStringLiteral("Machine Name") };
    QString m_machineSerialNumber { QLatin1String("") };
    QString m_machineAssetNumber { QStringLiteral("0") };
    QString m_technicianName;
    QString m_technicianNumber;
    HardwareSettings::SupplyVoltage m_supplyVoltage = HardwareSettings::VoltageUndefined;
    Machine::HydraulicCircuit m_hydraulicCircuit = Machine::HydraulicCircuitUndefined;
};
