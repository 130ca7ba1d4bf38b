/*
 * Brings a machine database past its first start by running the real Machine object on it in a
 * temporary core environment. stage() copies the files already in the target folder into that
 * environment, loads them, applies the values of both first-start pages, and copies the result
 * back. The order matters: the copy in must come before the load, and the environment is taken
 * down before the copy out. Each failure ends the staging at once, and the target folder is not
 * written before the last step.
 */
#include "PastFirstStartMachine.h"

#include "TestCoreEnvironment.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/WarningCleaning.h"

#include "Path.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

// The machine database (plain or enciphered, with its journal files) and the factory settings.
QStringList machineFiles(QDir const &folder)
{
    return folder.entryList({ QStringLiteral("machine*"), QStringLiteral("factorySettings.ini") }, QDir::Files);
}

// QFile::copy does not overwrite, so an old target is removed first. The first failed copy ends
// the loop and leaves the files copied so far in place. A source folder without matching files
// counts as success, which lets stage() start from an empty folder.
bool copyMachineFiles(QDir const &from, QDir const &to, QString *error)
{
    for (QString const &name : machineFiles(from)) {
        QString const target = to.filePath(name);
        QFile::remove(target);
        if (!QFile::copy(from.filePath(name), target)) {
            if (error)
                *error = QStringLiteral("cannot copy %1 to %2").arg(from.filePath(name), target);
            return false;
        }
    }
    return true;
}

} // namespace

bool PastFirstStartMachine::stage(QString const &machineFolder, QString *error) const
{
    auto const failed = [error](QString const &text) {
        if (error)
            *error = text;
        return false;
    };
    QDir const target(machineFolder);
    if (!QDir().mkpath(target.path()))
        return failed(QStringLiteral("cannot make %1").arg(target.path()));

    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule;
    CoreEnvironmentFixture core(options);
    Machine *machine = core.environment()->machine();
    if (!machine)
        return failed(QStringLiteral("no machine in the core environment"));
    // Read after the fixture is built, because the path table then points at the environment's own
    // folder.
    QDir const own(path->machineDatabasePath());
    // No text is set here for a failed copy, since copyMachineFiles has already filled in the
    // error.
    if (!QDir().mkpath(own.path()) || !copyMachineFiles(target, own, error))
        return false;
    if (!machine->load())
        return failed(QStringLiteral("cannot open the machine database in %1").arg(own.path()));

    // The field page.
    machine->setIsFieldFirstStart(false);
    machine->setInstallationDate(QDateTime::currentDateTime());
    if (!machine->saveInstallationDate(QDate()))
        return failed(QStringLiteral("cannot save the installation date"));
    machine->setMachineName(machineName);
    machine->setMachineSerialNumber(serialNumber);
    machine->setMachineAssetNumber(assetNumber);
    if (!machine->saveGeneralInformation())
        return failed(QStringLiteral("cannot save the machine's general information"));
    // The cleaning warnings' record of the complete rinsing, as a rinsing at that time leaves it.
    if (lastCompleteRinsing.isValid()) {
        WarningCleaning warning;
        warning.setModule(CleaningSettings::RinsingCompleteMachine);
        CleaningWarningTimer timer(&warning);
        timer.setlastTimeCleaned(lastCompleteRinsing);
        if (!machine->machineDatabase()->saveCleaningWarning(&timer))
            return failed(QStringLiteral("cannot save the last complete rinsing"));
    }
    // The factory page.
    machine->setFactorySettings(supplyVoltage, hydraulicCircuit, serialNumber, assetNumber);
    if (!QFile::exists(path->machineFactorySettingsFile()))
        return failed(QStringLiteral("cannot write %1").arg(path->machineFactorySettingsFile()));
    // The machine pointer must not be used after this; the folder path in own is a value and stays
    // usable for the copy.
    core.destroyEnvironment();
    return copyMachineFiles(own, target, error);
}
