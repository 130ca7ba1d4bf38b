// Machine: time zones, factory settings, deleting the machine database and the last configuration.

#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "Path.h"
#include "System.h"
#include "WindowsTools.h"
#include "configuration/CoreSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/MachineDatabase.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdlib>
#include <tuple>

namespace {

// Both time zone readers ask this first. Without a hardware environment the answer is false, so
// neither the tool nor the file is tried.
bool hasTimeDateCtl() { return gHardwareEnv && gHardwareEnv->hardwareSettings()->hasTimeDateCtl(); }

} // namespace

// Runs the tool and waits for it, so the caller blocks meanwhile. An empty list does not tell a
// machine without the tool from a failed run.
QStringList Machine::getAllTimezones()
{
    if (!hasTimeDateCtl())
        return {};
    QByteArray output;
    if (!WindowsTools::runProgramForOutput(
            QStringLiteral("timedatectl"), { QStringLiteral("list-timezones") }, &output, TimezonesTimeLimit)) {
        LogFormatter(LogLevel::Warning).log(Log::Machine) << Q_FUNC_INFO << "can't execute: timedatectl list-timezones";
        return {};
    }
    // Everything from the first NUL byte on is cut before the text is split. "Europe/Rome\nUTC\n"
    // then gives two zones, because the empty piece after the last line feed is skipped.
    int const end = output.indexOf('\0');
    if (end >= 0)
        output.truncate(end);
    return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The name in the file counts only if timedatectl lists it too, so an unknown or misspelled zone
// gives an empty string. Each call that gets through the file also runs the tool once.
QString Machine::getTimezone()
{
    if (!hasTimeDateCtl())
        return {};
    QFile file(zttools::system::SystemRoot::path(QStringLiteral("/etc/timezone")));
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Warning).log(Log::Machine) << Q_FUNC_INFO << "Unable to open file";
        return {};
    }
    // The last line wins.
    QString zone;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Just the line feed is removed; other white space stays in the name and keeps it from
        // matching the list. A blank last line leaves an empty name, which the list never holds.
        if (line.endsWith('\n'))
            line.chop(1);
        zone = QString::fromUtf8(line);
    }
    return getAllTimezones().contains(zone) ? zone : QString();
}

void Machine::setFactorySettings(HardwareSettings::SupplyVoltage voltage, Machine::HydraulicCircuit circuit,
    QString serialNumber, QString assetNumber)
{
    QString const fileName = path ? path->machineFactorySettingsFile() : QString();
    QSettings settings(fileName, QSettings::IniFormat);
    // The enumerations are stored as plain numbers, so renumbering their values would change the
    // meaning of files already written.
    settings.setValue(QStringLiteral("supply_voltage"), int(voltage));
    settings.setValue(QStringLiteral("hydraulic_circuit"), int(circuit));
    settings.setValue(QStringLiteral("machine_serial_number"), serialNumber);
    // The database save below is handed the machine itself, not these arguments, so the setters
    // have to run before it.
    setMachineAssetNumber(assetNumber);
    setIsFactoryFirstStart(false);
    setSupplyVoltage(voltage);
    setHydraulicCircuit(circuit);
    // Saving the general information writes the machine's serial number into the same file.
    setMachineSerialNumber(serialNumber);
    // As with the file below, the values are in effect even when their record is refused.
    if (m_database.dbConst().isOpen() && !m_database.saveGeneralInformation(this))
        LogFormatter(LogLevel::Error).log(Log::Machine)
            << Q_FUNC_INFO << ": the factory values were not stored in the machine database";
#ifndef OS_WINDOWS
    if (gHardwareEnv) {
        CoreSettings const *model = gCoreEnv ? gCoreEnv->coreSettings() : nullptr;
        // Without core settings the subtype is -1, and it is still passed on.
        int const subtype = model ? model->modelSubtypeFromHydraulicCircuit(int(circuit)) : -1;
        gHardwareEnv->setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));
    }
#endif
    // These two come after the new voltage, circuit and subtype are set, so that what they read
    // from the machine is already the new state.
    m_inputsCheck.init();
    m_erogationManager.refreshSourceAddressList();
    // QSettings keeps values in memory until it syncs, so the status tells of a failed write only
    // after this call. The file is flushed to disk only when that write succeeded.
    settings.sync();
    // The values are in effect; only the file could not be written.
    if (settings.status() != QSettings::NoError)
        LogFormatter(LogLevel::Error).log(Log::Machine)
            << Q_FUNC_INFO << "Failed to write the factory settings file" << fileName;
    else if (!System::syncFile(fileName))
        LogFormatter(LogLevel::Error).log(Log::Machine)
            << Q_FUNC_INFO << "Failed to sync the factory settings file" << fileName;
}

// Goes on after a file that cannot be removed and returns false if one was left. An empty or
// absent folder gives true.
bool Machine::deleteMachineDB()
{
    LogFormatter(LogLevel::Warning).log(Log::Machine) << "Deleting machine database...";
    // The connection has to be closed before the files go: SQLite still works with the -wal and
    // -shm files while the database is open.
    m_database.close();
    QDir const folder(path ? path->machineDatabasePath() : QString());
    bool allRemoved = true;
    // The filter also lists hidden entries and directories. QFile::remove() does not remove a
    // directory, so one named "old.sqlite" would make the result false.
    QStringList const files
        = folder.entryList({ QStringLiteral("*.sqlite"), QStringLiteral("*.sqlite-shm"), QStringLiteral("*.sqlite-wal"),
                               QLatin1Char('*') + MachineDatabase::EncryptedFileExtension },
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (QString const &name : files) {
        if (QFile::remove(folder.filePath(name))) {
            LogFormatter(LogLevel::Info).log(Log::Machine) << "  - deleted" << name;
        } else {
            allRemoved = false;
            LogFormatter(LogLevel::Error).log(Log::Machine) << "  - failed to delete" << name;
        }
    }
    System::syncFileSystem();
    LogFormatter(LogLevel::Info).log(Log::Machine) << "Machine database deleted";
    return allRemoved;
}

// A file that is already gone counts as success, so a second call also returns true; false means
// that the file is still there.
bool Machine::deleteConfigurationInitFile()
{
    // The log lines keep the signature their readers match.
    static char const *const signature = "void Machine::deleteConfigurationInitFile()";
    // The two parts are joined without a separator, so the configurations path has to end with
    // one.
    QString const fileName = (path ? path->configurationsPath() : QString()) + QStringLiteral("init.ini");
    if (!QFile::exists(fileName)) {
        LogFormatter(LogLevel::Info).log(Log::Machine) << signature << fileName << " doesn't exist.";
        return true;
    }
    if (!QFile::remove(fileName)) {
        LogFormatter(LogLevel::Warning).log(Log::Machine) << signature << "Failed to remove " << fileName;
        return false;
    }
    System::syncFileSystem();
    return true;
}

void Machine::onMachineButtonLongPressed()
{
    // Ignored from the installation check on.
    if (m_waterChecked)
        return;
    if (m_pSoundEmitter)
        m_pSoundEmitter->emitSound(1000, 1, 0);
    // The program ends either way: a file that stays is already logged, and the next start keeps the old choice.
    std::ignore = deleteConfigurationInitFile();
    // std::exit() runs the static destructors but does not unwind the stack: objects local to the
    // callers are not destroyed, and control never returns to the event loop.
    std::exit(0);
}
