// Whole customisation files (import, export, duplicate, delete, restore) and the web UI's files.
#include "guicustomization/GuiCustomization.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "Path.h"
#include "System.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "launcher/LauncherConnector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Named, not anonymous: the folder's sources are built as one unit.
namespace gcfiles {

char const UndefinedName[] = "undefined.file";
char const FactorySuffix[] = ".factory";
char const JsonSuffix[] = ".json";


QFile::Permissions const Executable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
QFile::Permissions const WritableByOthers = QFile::WriteGroup | QFile::WriteOther;

// The source's bytes through a temporary file of the destination's folder renamed over the destination, so a
// copy that fails leaves the destination as it was.
bool replaceWithCopy(QString const &source, QString const &destination)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QSaveFile output(destination);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    while (true) {
        qint64 const read = input.read(buffer, sizeof buffer);
        if (read < 0) {
            output.cancelWriting();
            break;
        }
        if (read == 0)
            break;
        if (output.write(buffer, read) != read) {
            output.cancelWriting();
            break;
        }
    }
    if (!output.commit())
        return false;
    // As a plain copy: the source's permissions.
    QFile::setPermissions(destination, input.permissions());
    return true;
}

} // namespace gcfiles

bool GuiCustomization::isWebuiName(QString const &name) { return name.isEmpty() || isPlainFileName(name); }

// File management.

bool GuiCustomization::copyFile(QString const &source, QString const &destination, bool replace, bool makeExecutable)
{
    if (!QFileInfo::exists(source)) {
        LogFormatter(LogLevel::Warning).log(Log::Database).noquote()
            << Q_FUNC_INFO << QStringLiteral(": File %1 does not exist").arg(source);
        return false;
    }
    QFileInfo const target(destination);
    QString finalDestination = destination;
    bool copied = false;
    if (target.exists() && replace) {
        if (target.isDir()) {
            LogFormatter(LogLevel::Warning).log(Log::Database).noquote()
                << Q_FUNC_INFO << QStringLiteral(": Failed to remove %1").arg(destination);
            return false;
        }
        copied = gcfiles::replaceWithCopy(source, destination);
    } else {
        if (target.exists() || target.isSymLink()) {
            QString const stem = target.absolutePath() + QDir::separator() + target.baseName() + QLatin1Char('_');
            QString const suffix = QLatin1Char('.') + target.completeSuffix();
            int counter = 1;
            do {
                finalDestination = stem + QString::number(counter++) + suffix;
            } while (QFileInfo::exists(finalDestination) || QFileInfo(finalDestination).isSymLink());
        }
        copied = QFile::copy(source, finalDestination);
    }
    if (!copied) {
        LogFormatter(LogLevel::Warning).log(Log::Database).noquote()
            << Q_FUNC_INFO << QStringLiteral(": Failed to copy %1 to %2").arg(source, finalDestination);
    } else if (makeExecutable) {
        // A program: run by anyone, changed by its owner only.
        QFile::setPermissions(finalDestination,
            (QFile::permissions(finalDestination) | gcfiles::Executable) & ~gcfiles::WritableByOthers);
    }
    System::syncFileSystem();
    return copied;
}

bool GuiCustomization::deleteFile(QString const &path)
{
    if (QFileInfo::exists(path))
        return QFile::remove(path);
    LogFormatter(LogLevel::Warning).log(Log::Global).noquote() << Q_FUNC_INFO << "file does not exist" << path;
    return false;
}

bool GuiCustomization::importCustomization(QString const &path)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << path;
    QFileInfo const source(path);
    if (!source.exists()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "source doesn't exist for import." << path;
        return false;
    }
    if (!source.isFile()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "source is not a regular file:" << path;
        return false;
    }
    bool const copied = copyFile(path, makeFilePath(m_customizationFolder, source.fileName()), false, false);
    refreshCustomizationFiles();
    return copied;
}

bool GuiCustomization::exportCustomization(QString const &folder)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << folder;
    QString const name
        = m_customizationFileName.isEmpty() ? QStringLiteral("customization.json") : m_customizationFileName;
    // The folder text is joined to the name as it is: a folder without a trailing separator names a file beside it.
    QString const destination = folder + name;
    if (folder.isEmpty() || !QFileInfo(QFileInfo(destination).absolutePath()).isDir()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "no existing folder to export into:" << folder;
        return false;
    }
    bool const copied = copyFile(m_customizationFilePath, destination, false, false);
    refreshCustomizationFiles();
    return copied;
}

void GuiCustomization::duplicateCustomizationFile(QString const &fileName, QString const &newName)
{
    if (!isPlainFileName(fileName) || !isPlainFileName(newName)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "refused file names:" << fileName << newName;
        return;
    }
    QString const source = makeFilePath(m_customizationFolder, fileName);
    QString target = makeFilePath(m_customizationFolder, newName + QLatin1String(gcfiles::JsonSuffix));
    for (int counter = 1; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++counter) {
        target = makeFilePath(m_customizationFolder,
            newName + QLatin1Char(' ') + QString::number(counter) + QLatin1String(gcfiles::JsonSuffix));
    }
    bool const copied = copyFile(source, target, false, false);
    refreshCustomizationFiles();
    if (!copied) {
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << Q_FUNC_INFO << QStringLiteral(": Couldn't duplicate customization file %1 as %2").arg(source, target);
    }
}

bool GuiCustomization::deleteCustomization(int index)
{
    QStringList const files = customizationFiles();
    if (index < 0 || index >= files.size())
        return false;
    QString name = files.at(index);
    normalizeFilenameAsJson(name);
    bool const deleted = deleteFile(makeFilePath(m_customizationFolder, name));
    if (deleted)
        refreshCustomizationFiles();
    return deleted;
}

bool GuiCustomization::restoreToFactory(QString const &baseName)
{
    if (!isPlainFileName(baseName)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "refused base name:" << baseName;
        return false;
    }
    QString const factory = Path::instance()->customizationFactoryPath() + baseName + QLatin1String(gcfiles::JsonSuffix)
        + gcfiles::FactorySuffix;
    bool restored = false;
    if (QFileInfo::exists(factory)) {
        QString const name = baseName + QLatin1String(gcfiles::JsonSuffix);
        // Replaced through a temporary file: a failed copy keeps the user's file, and the current file stays.
        restored = copyFile(factory, makeFilePath(m_customizationFolder, name), true, false);
        if (restored) {
            setCustomizationFileName(name);
            refreshCustomizationFiles();
        } else {
            LogFormatter(LogLevel::Error).log(Log::Global).noquote()
                << Q_FUNC_INFO
                << QStringLiteral(": Couldn't restore customization file %1 from its factory copy").arg(name);
        }
    } else {
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << Q_FUNC_INFO << QStringLiteral("Couldn't find factory customization file %1").arg(factory);
    }
    reload(true, false);
    return restored;
}

QStringList GuiCustomization::factoryFilesList()
{
    QStringList const entries
        = QDir(Path::instance()->customizationFactoryPath())
              .entryList({ QStringLiteral("*.factory") }, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    m_factoryFilesList.clear();
    for (QString const &entry : entries)
        m_factoryFilesList.append(entry.section(QLatin1Char('.'), 0, 0));
    return m_factoryFilesList;
}

// Web-UI files.

QStringList GuiCustomization::webuiCustomConfigFileFilters()
{
    if (gHardwareEnv && gHardwareEnv->platform() == HardwareEnvironment::PlatformBoard)
        return { QStringLiteral("*.") + LauncherConnector::instance()->webuiConfigFileInfo().completeSuffix() };
    return { QStringLiteral("*.json") };
}

QStringList GuiCustomization::webuiCustomAppImageFileFilters()
{
    return { QStringLiteral("*.") + LauncherConnector::instance()->webuiAppImageFileInfo().completeSuffix() };
}

bool GuiCustomization::webuiAppImageCompatible(QString const &name)
{
    return name.isEmpty() || QDir::match(webuiCustomAppImageFileFilters(), name);
}

void GuiCustomization::setWebuiCustomConfigFiles(QStringList const &files)
{
    if (files == m_webuiCustomConfigFiles)
        return;
    m_webuiCustomConfigFiles = files;
    emit webuiCustomConfigFilesChanged();
}

void GuiCustomization::setWebuiCustomAppImageFiles(QStringList const &files)
{
    if (files == m_webuiCustomAppImageFiles)
        return;
    m_webuiCustomAppImageFiles = files;
    emit webuiCustomAppImageFilesChanged();
}

void GuiCustomization::setWebuiCustomConfigFileName(QString const &name)
{
    if (name == m_webuiCustomConfigFileName)
        return;
    m_webuiCustomConfigFileName = name;
    emit webuiCustomConfigFileNameChanged();
}

void GuiCustomization::setWebuiCustomAppImageFileName(QString const &name)
{
    if (name == m_webuiCustomAppImageFileName)
        return;
    m_webuiCustomAppImageFileName = name;
    emit webuiCustomAppImageFileNameChanged();
}

void GuiCustomization::refreshWebuiCustomConfigFiles()
{
    setWebuiCustomConfigFiles(QDir(Path::instance()->webuiCustomConfigPath())
                                  .entryList(webuiCustomConfigFileFilters(), QDir::Files, QDir::NoSort));
}

void GuiCustomization::refreshWebuiCustomAppImageFiles()
{
    setWebuiCustomAppImageFiles(QDir(Path::instance()->webuiCustomAppImagePath())
                                    .entryList(webuiCustomAppImageFileFilters(), QDir::Files, QDir::NoSort));
}

void GuiCustomization::saveWebuiConfigFile(QString const &name)
{
    if (!isWebuiName(name)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "refused web UI file name:" << name;
        return;
    }
    Configuration *configuration = currentConfiguration();
    if (!configuration || configuration->generalSettings()->webInterfaceCustomizationFile() == name)
        return;
    QString const previous = configuration->generalSettings()->webInterfaceCustomizationFile();
    configuration->generalSettings()->setWebInterfaceCustomizationFile(name);
    if (!configuration->saveGeneralSettings()) {
        configuration->generalSettings()->setWebInterfaceCustomizationFile(previous); // memory and group agree again
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << ": Couldn't store the web UI customization file name" << name;
    }
}

GuiCustomization::WebuiApply GuiCustomization::applyWebuiConfig(QString const &name, bool force)
{
    if (!isWebuiName(name)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "refused web UI file name:" << name;
        return WebuiApply::Refused;
    }
    // The first call after start takes the configured name as the one the launcher already has.
    if (m_webuiCustomConfigFileName == QLatin1String(gcfiles::UndefinedName)) {
        setWebuiCustomConfigFileName(name);
        return WebuiApply::Unchanged;
    }
    LauncherConnector *launcher = LauncherConnector::instance();
    QString const source = name.isEmpty() ? Path::instance()->webuiCustomFactoryPath()
            + launcher->webuiConfigFileInfo().fileName() + gcfiles::FactorySuffix
                                          : makeFilePath(Path::instance()->webuiCustomConfigPath(), name);
    if (!force && name == m_webuiCustomConfigFileName)
        return WebuiApply::Unchanged;
    if (!copyFile(source, launcher->webuiConfigFileInfo().absoluteFilePath(), true, false)) {
        saveWebuiConfigFile(m_webuiCustomConfigFileName);
        return WebuiApply::Failed;
    }
    setWebuiCustomConfigFileName(name);
    saveWebuiConfigFile(name);
    return WebuiApply::Copied;
}

GuiCustomization::WebuiApply GuiCustomization::applyWebuiAppImage(QString const &name, bool force)
{
    if (!isWebuiName(name)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "refused web UI file name:" << name;
        return WebuiApply::Refused;
    }
    LauncherConnector *launcher = LauncherConnector::instance();
    QString const source = name.isEmpty() ? Path::instance()->webuiCustomFactoryPath()
            + launcher->webuiAppImageFileInfo().fileName() + gcfiles::FactorySuffix
                                          : makeFilePath(Path::instance()->webuiCustomAppImagePath(), name);
    if (!force && name == m_webuiCustomAppImageFileName)
        return WebuiApply::Unchanged;
    if (!webuiAppImageCompatible(name))
        return WebuiApply::Refused;
    // The launcher puts the temporary image in place when the web UI restarts.
    if (!copyFile(source, launcher->webuiAppImageTmpFileInfo().absoluteFilePath(), true, false))
        return WebuiApply::Failed;
    setWebuiCustomAppImageFileName(name);
    return WebuiApply::Copied;
}

bool GuiCustomization::applyWebuiCustomConfigFileName(QString const &name, bool force)
{
    return applyWebuiConfig(name, force) == WebuiApply::Copied;
}

bool GuiCustomization::applyWebuiCustomAppImageFileName(QString const &name, bool force)
{
    return applyWebuiAppImage(name, force) == WebuiApply::Copied;
}

bool GuiCustomization::selectWebuiCustomConfig(int index)
{
    if (index < 0 || index >= m_webuiCustomConfigFiles.size())
        return false;
    WebuiApply const result = applyWebuiConfig(m_webuiCustomConfigFiles.at(index), false);
    if (result == WebuiApply::Copied)
        emit webuiRestartRequired();
    return result == WebuiApply::Copied || result == WebuiApply::Unchanged;
}

bool GuiCustomization::selectWebuiCustomAppImage(int index)
{
    if (index < 0 || index >= m_webuiCustomAppImageFiles.size())
        return false;
    WebuiApply const result = applyWebuiAppImage(m_webuiCustomAppImageFiles.at(index), false);
    if (result == WebuiApply::Copied)
        emit webuiRestartRequired();
    return result == WebuiApply::Copied || result == WebuiApply::Unchanged;
}

bool GuiCustomization::importWebuiCustomConfig(QString const &path)
{
    if (!QFileInfo(path).isFile()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "source is not a regular file:" << path;
        return false;
    }
    bool const copied = copyFile(
        path, makeFilePath(Path::instance()->webuiCustomConfigPath(), QFileInfo(path).fileName()), false, false);
    if (copied)
        refreshWebuiCustomConfigFiles();
    return copied;
}

bool GuiCustomization::importWebuiCustomAppImage(QString const &path)
{
    if (!QFileInfo(path).isFile()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "source is not a regular file:" << path;
        return false;
    }
    bool const copied = copyFile(
        path, makeFilePath(Path::instance()->webuiCustomAppImagePath(), QFileInfo(path).fileName()), false, true);
    if (copied)
        refreshWebuiCustomAppImageFiles();
    return copied;
}

bool GuiCustomization::deleteWebuiCustomConfig(int index)
{
    if (index < 0 || index >= m_webuiCustomConfigFiles.size())
        return false;
    bool const deleted
        = deleteFile(makeFilePath(Path::instance()->webuiCustomConfigPath(), m_webuiCustomConfigFiles.at(index)));
    if (deleted)
        refreshWebuiCustomConfigFiles();
    return deleted;
}

bool GuiCustomization::deleteWebuiCustomAppImage(int index)
{
    if (index < 0 || index >= m_webuiCustomAppImageFiles.size())
        return false;
    bool const deleted
        = deleteFile(makeFilePath(Path::instance()->webuiCustomAppImagePath(), m_webuiCustomAppImageFiles.at(index)));
    if (deleted)
        refreshWebuiCustomAppImageFiles();
    return deleted;
}

void GuiCustomization::webuiFactoryReset()
{
    bool const configuration = applyWebuiCustomConfigFileName(QString(), true);
    bool const image = applyWebuiCustomAppImageFileName(QString(), true);
    if (configuration || image)
        emit webuiRestartRequired();
}

void GuiCustomization::createWebuiFolders()
{
    if (usesNativeGui())
        return;
    QDir().mkpath(Path::instance()->webuiCustomConfigPath());
    QDir().mkpath(Path::instance()->webuiCustomAppImagePath());
}

void GuiCustomization::followWebuiConfiguration()
{
    Configuration *configuration = currentConfiguration();
    if (!configuration || usesNativeGui())
        return;
    refreshWebuiCustomConfigFiles();
    refreshWebuiCustomAppImageFiles();
    if (applyWebuiCustomConfigFileName(configuration->generalSettings()->webInterfaceCustomizationFile(), false))
        emit webuiRestartRequired();
}
