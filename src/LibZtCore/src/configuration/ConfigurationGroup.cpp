#include "configuration/ConfigurationGroup.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/DatabaseEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "filesystemutility/FileSystemUtility.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// SQLite takes a file shorter than its 100-byte header (an empty or truncated file) for a new database and
// writes one into it, even when the opening then fails: such a plain file is refused before it is opened.
bool isShorterThanDatabaseHeader(QString const &path)
{
    QFileInfo const file(path);
    return !dbenv::useEncryptedConfig() && file.exists() && file.size() < 100;
}

} // namespace

QString ConfigurationGroup::EncryptedFileSuffix = QStringLiteral("confGroup");
QString const ConfigurationGroup::OldEncryptedFileSuffix = QStringLiteral("confGroup");
QString const ConfigurationGroup::UnencryptedFileSuffix = QStringLiteral("sqlite");

ConfigurationGroup::ConfigurationGroup(QObject *parent)
    : QObject(parent)
    , m_translationsManager(std::make_unique<TranslationsManager>())
{
    init();
}

ConfigurationGroup::ConfigurationGroup(QString const &filePath, QObject *parent)
    : ConfigurationGroup(parent)
{
    setFilePath(filePath);
}

ConfigurationGroup::~ConfigurationGroup()
{
    close();
    // Deferred deletion cannot outlive the group: the configurations go now, while the database they are
    // bound to still exists.
    qDeleteAll(findChildren<Configuration *>(QString(), Qt::FindDirectChildrenOnly));
}

void ConfigurationGroup::init()
{
    m_softwareVersion = -1;
    m_softwareVersionString.clear();
    m_lastConfigurationId = -1;
    m_connectivityId.clear();
}

bool ConfigurationGroup::setFilePath(QString const &filePath) { return m_database.setFilePath(filePath); }

bool ConfigurationGroup::fileExists() const
{
    QString const file = m_database.fileInfoConst().filePath();
    return !file.isEmpty() && QFileInfo::exists(file);
}

QString ConfigurationGroup::fileName() const { return m_database.fileInfoConst().fileName(); }
QString ConfigurationGroup::fileBaseName() const { return m_database.fileInfoConst().baseName(); }
QString ConfigurationGroup::filePath() const { return m_database.fileInfoConst().absoluteFilePath(); }

bool ConfigurationGroup::open(
    AbstractDatabase::FileCreationRule rule, AbstractPhysicalDatabase::OpenDatabaseError *error)
{
    if (rule != AbstractDatabase::CreateIfMissing && !fileExists()) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": File path not set or file doesnt exists:" << filePath();
        if (error)
            *error = AbstractPhysicalDatabase::FileMissingError;
        return false;
    }
    return openDatabase(rule, error);
}

bool ConfigurationGroup::open(QString const &filePath, AbstractDatabase::FileCreationRule rule,
    AbstractPhysicalDatabase::OpenDatabaseError *error)
{
    if (!setFilePath(filePath))
        return false;
    return openDatabase(rule, error);
}

bool ConfigurationGroup::openDatabase(
    AbstractDatabase::FileCreationRule rule, AbstractPhysicalDatabase::OpenDatabaseError *error)
{
    if (isShorterThanDatabaseHeader(filePath())) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": The file is too short to be a configuration group:" << filePath();
        if (error)
            *error = AbstractPhysicalDatabase::OpenError;
        return false;
    }
    return m_database.open(rule, error);
}

bool ConfigurationGroup::load()
{
    if (!fileExists()) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration) << Q_FUNC_INFO << ": Invalid configuration group";
        return false;
    }
    if (!m_database.dbConst().isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration) << Q_FUNC_INFO << ": Database is not opened";
        return false;
    }
    if (!m_database.load(this) || !loadTranslations())
        return false;
    return loadConfigurations();
}

bool ConfigurationGroup::loadConfigurations()
{
    if (!fileExists() || !m_database.dbConst().isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration)
            << Q_FUNC_INFO << "Cannot read configuration, group invalid or not opened";
        return false;
    }
    QList<Configuration *> previous;
    previous.swap(m_configurations);
    for (Configuration *configuration : qAsConst(previous))
        configuration->deleteLater();
    bool ok = false;
    for (Configuration *configuration : m_database.loadConfigurations(this, &ok))
        addConfiguration(configuration);
    emit configurationListChanged();
    return ok;
}

bool ConfigurationGroup::reloadConfigurations()
{
    bool ok = false;
    for (Configuration *configuration : m_database.loadConfigurations(this, &ok))
        addConfiguration(configuration);
    emit configurationListChanged();
    return ok;
}

void ConfigurationGroup::close()
{
    QList<Configuration *> previous;
    previous.swap(m_configurations);
    for (Configuration *configuration : qAsConst(previous))
        configuration->deleteLater();
    emit configurationListChanged();
}

void ConfigurationGroup::addConfiguration(Configuration *configuration)
{
    if (!configuration || m_configurations.contains(configuration))
        return;
    m_configurations.append(configuration);
    // The pointer is compared, never used: the object is half destroyed by then.
    connect(
        configuration, &QObject::destroyed, this, [this, configuration] { m_configurations.removeAll(configuration); });
}

Configuration *ConfigurationGroup::configuration(int id) const
{
    for (Configuration *configuration : m_configurations) {
        if (configuration->id() == id)
            return configuration;
    }
    LogFormatter(LogLevel::Warning).log(Log::Configuration)
        << Q_FUNC_INFO << "no configuration id" << id << "in the selected configuration group";
    return nullptr;
}

bool ConfigurationGroup::configurationExists(int id) const
{
    for (Configuration const *configuration : m_configurations) {
        if (configuration->id() == id)
            return true;
    }
    return false;
}

QList<QObject *> ConfigurationGroup::configurationsQml() const
{
    QList<QObject *> list;
    for (Configuration *configuration : m_configurations)
        list.append(configuration);
    return list;
}

bool ConfigurationGroup::deleteConfiguration(Configuration *configuration)
{
    if (!configuration || !configuration->removeOnDatabase())
        return false;
    m_configurations.removeAll(configuration);
    configuration->deleteLater();
    emit configurationListChanged();
    return true;
}

namespace {

template <typename Value, typename Signal>
void store(ConfigurationGroup *group, Value &member, Value const &value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    emit(group->*signal)();
}

} // namespace

void ConfigurationGroup::setLabel(QString const &value)
{
    store(this, m_label, value, &ConfigurationGroup::labelChanged);
}

void ConfigurationGroup::setDescription(QString const &value)
{
    store(this, m_description, value, &ConfigurationGroup::descriptionChanged);
}

void ConfigurationGroup::setZtSignature(QString const &value)
{
    store(this, m_ztSignature, value, &ConfigurationGroup::ztSignatureChanged);
}

void ConfigurationGroup::setModelName(QString const &value)
{
    store(this, m_modelName, value, &ConfigurationGroup::modelNameChanged);
}

void ConfigurationGroup::setSoftwareVersion(int value)
{
    store(this, m_softwareVersion, value, &ConfigurationGroup::softwareVersionChanged);
}

void ConfigurationGroup::setSoftwareVersionString(QString const &value)
{
    store(this, m_softwareVersionString, value, &ConfigurationGroup::softwareVersionStringChanged);
}

void ConfigurationGroup::setLastConfigurationName(QString const &value)
{
    store(this, m_lastConfigurationName, value, &ConfigurationGroup::lastConfigurationNameChanged);
}

void ConfigurationGroup::setLastConfigurationId(int value)
{
    store(this, m_lastConfigurationId, value, &ConfigurationGroup::lastConfigurationIdChanged);
}

void ConfigurationGroup::setConnectivityId(QString const &value)
{
    store(this, m_connectivityId, value, &ConfigurationGroup::lastConnectivityIdChanged);
}

bool ConfigurationGroup::backup(QString folder) { return m_database.backupDB(folder); }

QString ConfigurationGroup::copy(QString const &source, QString const &destination)
{
    QString const written = AbstractPhysicalDatabase::copy(source, destination, AbstractDatabase::RenameWithNumber);
    if (written.isEmpty())
        LogFormatter(LogLevel::Warning).log(Log::Configuration) << Q_FUNC_INFO << ": Failed to copy database";
    return written;
}

namespace {

// The customisation file named by the current configuration, when it is a plain file name: the name comes from
// a group database, which may come from outside, so it never leaves the customisations folder.
bool isPlainFileName(QString const &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

bool ConfigurationGroup::exportGroup(QString const &folder, QString const &name, QString *error, bool overwrite)
{
    QString const exportName = QFileInfo(name).baseName() + QLatin1Char('.') + EncryptedFileSuffix;
    QString const target = folder + exportName;
    auto fail = [error](QString const &reason) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << "bool ConfigurationGroup::exportGroup(const QString&, const QString&, QString*, bool)" << reason;
        if (error)
            *error = reason;
        return false;
    };

    if (QFileInfo::exists(target) && overwrite)
        QFile::remove(target);
    if (!m_database.exportDB(QDir(folder), exportName, dbsecrets::configurationGroupKey(), error))
        return false;

    Configuration *current = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    QString const customization = current ? current->generalSettings()->customizationFile() : QString();
    // A configuration without a customisation file sends the database alone.
    if (!customization.isEmpty() && !isPlainFileName(customization))
        return fail(tr("Export failed! Invalid customization file: %1").arg(customization));

    // The two members have different roots (the application root and the export folder): they are staged
    // under their member names, so that one archive run names both.
    QTemporaryDir staging;
    QStringList members { exportName };
    bool staged = staging.isValid() && QFile::copy(target, staging.filePath(exportName));
    if (staged && !customization.isEmpty()) {
        QString const member = QStringLiteral("share/customizations/") + customization;
        members.prepend(member);
        staged = QDir(staging.path()).mkpath(QStringLiteral("share/customizations"))
            && QFile::copy(path->customizationFolderPath() + customization, staging.filePath(member));
    }
    if (!staged)
        return fail(tr("Export failed! Cannot prepare the archive"));

    QString const archive = target + QStringLiteral(".tmp");
    QFile::remove(archive);
    if (!FileSystemUtility::createArchive(members, archive, staging.path(), QString())
        || !QFileInfo::exists(archive)) {
        QFile::remove(archive);
        return fail(tr("Export failed! Cannot create the archive"));
    }
    if (!QFile::remove(target) || !QFile::rename(archive, target))
        return fail(tr("Export failed! Cannot write %1").arg(target));
    if (error)
        error->clear();
    return true;
}

bool ConfigurationGroup::isZtSignatureIdentical(QString const &databaseFilePath)
{
    return ConfigurationGroupDatabase::loadInformationFromDatabase(databaseFilePath).ztSignature == m_ztSignature;
}

bool ConfigurationGroup::loadTranslations() { return m_database.loadTranslations(m_translationsManager.get()); }

bool ConfigurationGroup::saveTranslations() { return m_database.saveTranslations(m_translationsManager.get()); }

bool ConfigurationGroup::saveTranslations(QString const &original, int type)
{
    return m_database.saveTranslations(m_translationsManager.get(), original, type);
}
