#pragma once

#include "machine/Machine.h"

#include "HardwareSettings.h"

#include <QDateTime>
#include <QString>

// The files of a machine that has left its first start, for a program started from a staged root: the machine
// database and the factory settings, written by the machine's own writers as the two first-start pages write them
// (the field page: installation date, first-start flag off, the machine's identity; the factory page: supply
// voltage, hydraulic circuit and serial number). They are written in a core environment of its own and copied into
// the machine-database folder; a machine database already there is updated, not replaced. The path table is left
// on that environment's folder, which is gone afterwards: the caller sets it again.
class PastFirstStartMachine
{
public:
    HardwareSettings::SupplyVoltage supplyVoltage = HardwareSettings::Voltage230;
    Machine::HydraulicCircuit hydraulicCircuit = Machine::NewFenzoSTD;
    QString serialNumber = QStringLiteral("ZT0000000001");
    QString assetNumber = QStringLiteral("1");
    QString machineName = QStringLiteral("Desktop");
    // When the complete machine was last rinsed, as the machine database keeps it for the cleaning warning of that
    // module; none written while invalid.
    QDateTime lastCompleteRinsing;

    // False, with the reason in error, when the machine database could not be opened or a file not copied.
    bool stage(QString const &machineFolder, QString *error = nullptr) const;
};
