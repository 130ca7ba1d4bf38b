#include "configuration/ConfigurationManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "System.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "database/Transaction.h"
#include "machine/Machine.h"
#include "machine/connectivity/EmailManager.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/Category.h"
#include "product/Product.h"
#include "recipes/Recipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>

#include <tuple>

int const ConfigurationManager::maxConfiguration = 25;
int const ConfigurationManager::maxConfigurationGroup = 20;
int const ConfigurationManager::maxBackup = 5;
int const ConfigurationManager::DefaultConfigurationId = -1;
QString const ConfigurationManager::DefaultConfigurationGroup = QString();
QString const ConfigurationManager::ConfigurationGroupSetting = QStringLiteral("configurationGroup");
QString const ConfigurationManager::ConfigurationIdSetting = QStringLiteral("configurationId");

namespace {

QString driveOf(QString const &path) { return QRegularExpression(QStringLiteral("[a-zA-Z]:")).match(path).captured(); }

Machine *coreMachine()
{
    return gCoreEnv && gCoreEnv->isCoreModuleEnabled(CoreEnvironment::MachineModule) ? gCoreEnv->machine() : nullptr;
}

QString labelOrNull(Configuration const *configuration)
{
    return configuration ? configuration->label() : QStringLiteral("NULL");
}

} // namespace

ConfigurationManager::ConfigurationManager(QObject *parent)
    : QObject(parent)
{
    Configuration::registerMetaTypes();
    setConfigurationGroupsFolderPath(Path::instance()->configurationsPath());
    LogFormatter(LogLevel::Debug).log(Log::Configuration)
        << Q_FUNC_INFO << ": configurationGroupsFolderPath =" << m_configurationGroupsFolder;
    LogFormatter(LogLevel::Debug).log(Log::Configuration) << Q_FUNC_INFO << ": initFile =" << m_initFile;
    LogFormatter(LogLevel::Debug).log(Log::Configuration) << Q_FUNC_INFO << ": drive =" << m_drive;
    QTimer::singleShot(0, this, &ConfigurationManager::notifyIsModifiable);
}

ConfigurationManager::~ConfigurationManager()
{
    qDeleteAll(m_pendingTasks);
    m_pendingTasks.clear();
}

bool ConfigurationManager::decryptConfigurationGroup(QString const &encipheredFile, QString const &plainFile)
{
    return AbstractPhysicalDatabase::decipherFile(encipheredFile, plainFile, dbsecrets::configurationGroupKey());
}

bool ConfigurationManager::setConfigurationGroupsFolderPath(QString const &folder)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    if (path == m_configurationGroupsFolder)
        return true;
    m_drive = driveOf(path);
    QDir const dir(path);
    if (!dir.exists())
        dir.mkpath(QStringLiteral("."));
    bool const exists = dir.exists();
    m_configurationGroupsFolder = path;
    QString const initFile = path + QStringLiteral("init.ini");
    bool carried = true;
    if (!m_initFile.isEmpty() && m_initFile != initFile && QFile::exists(m_initFile) && !QFile::exists(initFile)) {
        if (!QFile::copy(m_initFile, initFile)) {
            carried = false;
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": Failed to copy the init file" << m_initFile << "to" << initFile;
        } else if (!System::syncFile(initFile)) {
            // A copy that did not reach the disk is not kept (the sync logs why): the next start would read a
            // part of it.
            carried = false;
            QFile::remove(initFile);
        }
    }
    m_initFile = initFile;
    emit configurationGroupsFolderPathChanged();
    return exists && carried;
}

QUrl ConfigurationManager::configurationGroupsFolderPath() const
{
    return QUrl::fromLocalFile(m_configurationGroupsFolder);
}

QUrl ConfigurationManager::configurationGroupPath() const
{
    if (!m_pConfigurationGroup)
        return QUrl();
    return QUrl::fromLocalFile(m_pConfigurationGroup->filePath());
}

QStringList ConfigurationManager::groupFileNameFilters(bool encrypted) const
{
    if (encrypted) {
        return { QStringLiteral("*.") + ConfigurationGroup::EncryptedFileSuffix,
            QStringLiteral("*.") + ConfigurationGroup::OldEncryptedFileSuffix };
    }
    return { QStringLiteral("*.sqlite") };
}

bool ConfigurationManager::writeInitFile(QString const &key, QVariant const &value)
{
    QSettings settings(m_initFile, QSettings::IniFormat);
    QVariant const previous = settings.value(key);
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": Failed to write" << key << "to" << m_initFile;
        return false;
    }
    if (!System::syncFile(m_initFile)) {
        // The refusal is reported: the file goes back to the value the caller keeps (the failure is logged).
        if (previous.isValid())
            settings.setValue(key, previous);
        else
            settings.remove(key);
        settings.sync();
        return false;
    }
    return true;
}

bool ConfigurationManager::loadFromLastSettings()
{
    QDir const folder(m_configurationGroupsFolder);
    bool const encrypted = dbenv::useEncryptedConfig();
    if (!folder.exists() || folder.entryList(groupFileNameFilters(encrypted), QDir::Files).isEmpty()) {
        setLastError(tr("No configuration group found"), NoDBFileError, false);
        return false;
    }

    QSettings settings(m_initFile, QSettings::IniFormat);
    if (!QFile::exists(m_initFile)) {
        settings.setValue(ConfigurationGroupSetting, DefaultConfigurationGroup);
        settings.setValue(ConfigurationIdSetting, DefaultConfigurationId);
        LogFormatter(LogLevel::Debug).log(Log::Configuration)
            << QStringLiteral("ConfigurationManager::init : creating init file : %1").arg(m_initFile);
    }
    settings.sync();
    // The values are read from these settings; a default file that missed the disk is written again next start.
    std::ignore = System::syncFile(m_initFile);

    QString groupName = settings.value(ConfigurationGroupSetting, QString()).toString();
    if (groupName.isEmpty()) {
        setLastError(tr("No init file error"), NoInitFileError, false);
        return false;
    }

    if (!QFileInfo(folder.filePath(groupName)).isFile()) {
        QStringList const candidates = folder.entryList(
            groupFileNameFilters(true) + groupFileNameFilters(false), QDir::Files, QDir::Name | QDir::IgnoreCase);
        QString const baseName = QFileInfo(groupName).baseName();
        for (QString const &candidate : candidates) {
            if (QFileInfo(candidate).baseName() == baseName) {
                groupName = candidate;
                break;
            }
        }
    }

    // The name comes from a file on disk: only a file of the folder is opened, never one a path leads to.
    if (groupName.contains(QLatin1Char('/')) || groupName.contains(QLatin1Char('\\')) || groupName == QLatin1String(".")
        || groupName == QLatin1String("..")) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration)
            << Q_FUNC_INFO << ": The init file names no file of the configuration groups folder:" << groupName;
        setLastError(tr("Failed to set configuration group : open database error"), OpenError, true);
        return false;
    }

    if (!setConfigurationGroup(QDir::cleanPath(m_configurationGroupsFolder + QLatin1Char('/') + groupName)))
        return false;
    return setConfiguration(settings.value(ConfigurationIdSetting, DefaultConfigurationId).toInt());
}

bool ConfigurationManager::resetSettings()
{
    if (!QFile::exists(m_initFile))
        return true;
    return QFile::remove(m_initFile);
}

bool ConfigurationManager::setConfigurationGroup(QUrl const &url)
{
    LogFormatter(LogLevel::Debug).log(Log::Configuration) << Q_FUNC_INFO << url.toString();
    return setConfigurationGroup(url.toLocalFile());
}

bool ConfigurationManager::setConfigurationGroup(QString const &path)
{
    LogFormatter(LogLevel::Debug).log(Log::Configuration) << Q_FUNC_INFO << path;
    if (path.isEmpty()) {
        setLastError(tr("Configuration group path is empty"), OperationError, true);
        return false;
    }
    if (m_pConfigurationGroup && m_pConfigurationGroup->database()->isFileTheSame(path)) {
        setLastError(tr("Configuration group is already opened"), OperationError, false);
        return true;
    }
    auto *group = new ConfigurationGroup(this);
    bool const bound = group->setFilePath(path);
    if (!bound) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration)
            << Q_FUNC_INFO << ": Failed to set path to configuration group file";
    }
    if (bound && setConfigurationGroup(group)) {
        setLastError(QString(), NoError, false);
        return true;
    }
    delete group;
    return false;
}

bool ConfigurationManager::setConfigurationGroup(ConfigurationGroup *group)
{
    cancelAllPendingTasks();
    LogFormatter(LogLevel::Info).log(Log::Configuration)
        << Q_FUNC_INFO << "Changing configuration group to" << (group ? group->fileName() : QStringLiteral("NULL"))
        << "...";
    if (!isModifiable()) {
        setLastError(tr("Failed to set configuration group : Modification not allowed"), OperationError, false);
        return false;
    }
    if (group == m_pConfigurationGroup) {
        if (group) {
            LogFormatter(LogLevel::Warning).log(Log::Configuration)
                << Q_FUNC_INFO << ": Target configuration group is the same as the current group";
        }
        return true;
    }
    if (group && !isConfigurationGroupValidPhysically(group))
        return false;

    // Recorded before anything is unloaded: a refused record leaves the current group and configuration as they
    // are, so the next start never opens another group than the one in use.
    if (group && !writeInitFile(ConfigurationGroupSetting, group->fileName())) {
        setLastError(tr("Failed to set configuration"), OperationError, false);
        return false;
    }
    setConfiguration(nullptr);
    bool const hadGroup = m_pConfigurationGroup != nullptr;
    if (ConfigurationGroup *previous = m_pConfigurationGroup) {
        // Folds the journal into the file; the committed rows are safe in the journal and the close folds it too.
        std::ignore = previous->database()->synchronize();
        previous->database()->close();
        previous->deleteLater();
    }
    m_pConfigurationGroup = group;
    if (hadGroup != (group != nullptr)) {
        QString const message = QStringLiteral("Configuration group successfully set to : %1")
                                    .arg(group ? group->fileName() : QStringLiteral("NULL"));
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent).noquote() << message;
        LogFormatter(LogLevel::Info).log(Log::Configuration) << Q_FUNC_INFO << message;
        emit hasConfigurationGroupChanged();
    }
    emit configurationGroupChanged();
    emit configurationGroupPathChanged();
    return true;
}

bool ConfigurationManager::resetConfigurationGroup()
{
    return setConfigurationGroup(static_cast<ConfigurationGroup *>(nullptr));
}

bool ConfigurationManager::setConfiguration(int id)
{
    if (!m_pConfigurationGroup) {
        setLastError(tr("Failed to set configuration :  Trying to set a configuration while no configuration group "
                        "is set"),
            OpenError, true);
        return false;
    }
    if (!m_pConfigurationGroup->configurationExists(id)) {
        setLastError(tr("Failed to set configuration : Configuration doesn't exist in current configuration group"),
            OpenError, true);
        return false;
    }
    return setConfiguration(m_pConfigurationGroup->configuration(id));
}

bool ConfigurationManager::resetConfiguration() { return setConfiguration(static_cast<Configuration *>(nullptr)); }

bool ConfigurationManager::setConfiguration(Configuration *configuration)
{
    Configuration *const previous = this->configuration();
    if (configuration) {
        LogFormatter(LogLevel::Info).log(Log::Configuration)
            << Q_FUNC_INFO << "Setting configuration to" << configuration->label() << "...";
    } else {
        LogFormatter(LogLevel::Info).log(Log::Configuration) << Q_FUNC_INFO << "Resetting configuration";
    }
    if (!isModifiable()) {
        setLastError(tr("Failed to set configuration : Modification not allowed"), OperationError, false);
        return false;
    }
    if (!configuration) {
        LogFormatter(LogLevel::Debug).log(Log::Configuration) << Q_FUNC_INFO << ": Configuration set to NULL";
        if (!m_pConfigurationGroup || !previous)
            return true;
    }
    if (m_pConfigurationGroup && configuration && previous
        && (configuration == previous || configuration->id() == previous->id())) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration)
            << Q_FUNC_INFO << ": Same configuration already set, keeping current configuration";
        return true;
    }

    if (configuration && !configuration->load()) {
        Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
        int const circuit = machine ? machine->hydraulicCircuit() : Machine::HydraulicCircuitUndefined;
        if (circuit == Machine::HydraulicCircuitUndefined) {
            setLastError(tr("Failed to set configuration group : Group is invalid, database probably doesn't exist"),
                NotValid, true);
        } else if (!configuration->physicalMachine()->boilerConfigurationValidForHydraulicCircuit(
                       Machine::HydraulicCircuit(circuit))) {
            setLastError(tr("Hydraulic circuit not compatible with this configuration",
                             "Message shown when Configuration to be loaded is not compatible with some machine "
                             "settings"),
                HydraulicCircuitError, true);
        } else {
            setLastError(tr("Failed to set configuration : Failed to load configuration"), LoadError, true);
        }
        return false;
    }

    // Recorded before the previous configuration goes: a refused record leaves it current and loaded.
    if (configuration && !recordConfigurationId(configuration->id())) {
        configuration->unload();
        setLastError(tr("Failed to set configuration"), OperationError, false);
        return false;
    }

    if (previous && m_pConfigurationGroup) {
        m_pConfiguration = nullptr;
        disconnectConfiguration(previous);
        // Every remaining connection of the configuration's own signals.
        disconnect(previous, nullptr, nullptr, nullptr);
        previous->unload();
    }
    m_pConfiguration = configuration;
    if (configuration) {
        connectConfiguration(configuration);
        emit configuration->energySavingSettingsChanged();
    }

    emit configurationChanged(m_pConfiguration);

    if (m_pConfiguration != previous) {
        LogFormatter(LogLevel::Info).log(Log::Configuration)
            << Q_FUNC_INFO << "Configuration successfully set to" << labelOrNull(m_pConfiguration);
        if (Machine *machine = coreMachine()) {
            Failure const *failure = machine->failure(FailureCommonList::FailureNoConfigurationLoaded);
            if (failure && failure->isActive())
                machine->setFailureState(FailureCommonList::FailureNoConfigurationLoaded, 0, true);
        }
        emit hasConfigurationChanged();
    }

    if (configuration) {
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent).noquote()
            << QStringLiteral("New configuration loaded : %1.").arg(configuration->label());
        configuration->loadAvailableBeverages();
        configuration->loadAvailableSnacks();
        configuration->loadAvailableCoffeeToGoProducts();
        configuration->loadAvailableSpecialProducts();
        configuration->loadAvailablePromotions();
        configuration->updateMultipleProductSettings();
        configuration->emitDataChangedSignals();
        emit configuration->emailSettings()->evadtsSettings()->scheduledTasksChanged();
        emit configuration->emailSettings()->generalSettings()->isEmailActiveChanged();
        emit configuration->rebootSystemSettings()->scheduledTasksChanged();
    } else {
        emit canisterProductsChanged({});
        emit productsChanged({});
        emit beveragesChanged({});
        emit displayedBeveragesCategoriesChanged({});
        emit recipesChanged({});
    }

    setLastError(QString(), NoError, false);
    return true;
}

bool ConfigurationManager::storeLastConfigurationId(int id, int *previousId)
{
    if (!m_pConfigurationGroup)
        return true;
    // Through the open database, so that an enciphered group's in-memory copy, which is written back over the
    // file after every commit, keeps the new id as well.
    ConfigurationGroupDatabase *database = m_pConfigurationGroup->database();
    Transaction transaction(database);
    ConfigurationGroupInfo info = ConfigurationGroupDatabase::loadInformationFromDatabase(database->db());
    if (previousId)
        *previousId = info.lastConfigurationId;
    info.lastConfigurationId = id;
    if (!ConfigurationGroupDatabase::saveInformationFromDatabase(database->db(), info) || !transaction.commit()) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": Failed to store the last configuration id" << id;
        return false;
    }
    return true;
}

bool ConfigurationManager::recordConfigurationId(int id)
{
    int storedId = DefaultConfigurationId;
    if (!storeLastConfigurationId(id, &storedId))
        return false;
    if (writeInitFile(ConfigurationIdSetting, id))
        return true;
    // Best effort: the group's record follows the init file back; the refusal is already logged.
    std::ignore = storeLastConfigurationId(storedId);
    return false;
}

void ConfigurationManager::connectConfiguration(Configuration *configuration)
{
    connect(configuration, &Configuration::canisterProductsChanged, this,
        &ConfigurationManager::canisterProductsChanged, Qt::UniqueConnection);
    connect(configuration, &Configuration::productsChanged, this, &ConfigurationManager::productsChanged,
        Qt::UniqueConnection);
    connect(configuration, &Configuration::beveragesChanged, this, &ConfigurationManager::beveragesChanged,
        Qt::UniqueConnection);
    connect(configuration, &Configuration::categoriesChanged, this,
        &ConfigurationManager::displayedBeveragesCategoriesChanged, Qt::UniqueConnection);
    connect(configuration, &Configuration::recipesChanged, this, &ConfigurationManager::recipesChanged,
        Qt::UniqueConnection);

    PaymentSettings *paymentSettings = configuration->paymentSettings();
    if (Payment *payment = gCoreEnv ? gCoreEnv->payment() : nullptr) {
        // Only the current configuration rescales its prices on a change of decimals.
        connect(payment, &Payment::decimalsChanged, configuration, &Configuration::onPaymentDecimalsChanged,
            Qt::UniqueConnection);
        if (ChangeGiverDevice *changeGiver = payment->changeGiverDevice()) {
            connect(changeGiver, &ChangeGiverDevice::coinsChangedFromMdb, paymentSettings,
                &PaymentSettings::onChangeGiverDeviceCoinsChanged, Qt::UniqueConnection);
        }
        if (BillValidatorDevice *billValidator = payment->billValidatorDevice()) {
            connect(billValidator, &BillValidatorDevice::billsChangedFromMdb, paymentSettings,
                &PaymentSettings::onBillValidatorDeviceBillsChanged, Qt::UniqueConnection);
        }
    }
    if (Machine *machine = coreMachine()) {
        EmailSettings *email = configuration->emailSettings();
        connect(email->evadtsSettings(), &TaskSchedulerSettings::scheduledTasksChanged, machine->emailManager(),
            &EmailManager::updateEmailEvadtsTimers, Qt::UniqueConnection);
        connect(email->generalSettings(), &EmailGeneralSettings::isEmailActiveChanged, machine->emailManager(),
            &EmailManager::updateConnections, Qt::UniqueConnection);
        connect(configuration->rebootSystemSettings(), &TaskSchedulerSettings::scheduledTasksChanged,
            machine->rebootManager(), &RebootManager::updateRebootTimers, Qt::UniqueConnection);
        connect(configuration, &Configuration::energySavingSettingsChanged, machine, &Machine::updateEnergySavingTimers,
            Qt::UniqueConnection);
    }
}

void ConfigurationManager::disconnectConfiguration(Configuration *configuration)
{
    PaymentSettings *paymentSettings = configuration->paymentSettings();
    if (Payment *payment = gCoreEnv ? gCoreEnv->payment() : nullptr) {
        if (ChangeGiverDevice *changeGiver = payment->changeGiverDevice()) {
            disconnect(changeGiver, &ChangeGiverDevice::coinsChangedFromMdb, paymentSettings,
                &PaymentSettings::onChangeGiverDeviceCoinsChanged);
        }
        if (BillValidatorDevice *billValidator = payment->billValidatorDevice()) {
            disconnect(billValidator, &BillValidatorDevice::billsChangedFromMdb, paymentSettings,
                &PaymentSettings::onBillValidatorDeviceBillsChanged);
        }
        // An unloaded configuration never rescales and stores its prices.
        disconnect(payment, &Payment::decimalsChanged, configuration, &Configuration::onPaymentDecimalsChanged);
    }
    if (Machine *machine = coreMachine()) {
        EmailSettings *email = configuration->emailSettings();
        disconnect(email->generalSettings(), &EmailGeneralSettings::isEmailActiveChanged, machine->emailManager(),
            &EmailManager::updateConnections);
        disconnect(email->evadtsSettings(), &TaskSchedulerSettings::scheduledTasksChanged, machine->emailManager(),
            &EmailManager::updateEmailEvadtsTimers);
        disconnect(configuration->rebootSystemSettings(), &TaskSchedulerSettings::scheduledTasksChanged,
            machine->rebootManager(), &RebootManager::updateRebootTimers);
    }
    disconnect(configuration, nullptr, this, nullptr);
}

void ConfigurationManager::installConfigurationGroup(ConfigurationGroup *group)
{
    bool const hadGroup = m_pConfigurationGroup != nullptr;
    m_pConfigurationGroup = group;
    if (hadGroup != (group != nullptr))
        emit hasConfigurationGroupChanged();
    emit configurationGroupChanged();
    emit configurationGroupPathChanged();
}

void ConfigurationManager::installConfiguration(Configuration *configuration)
{
    if (m_pConfiguration && m_pConfiguration != configuration)
        disconnectConfiguration(m_pConfiguration);
    m_pConfiguration = configuration;
    if (configuration)
        connectConfiguration(configuration);
    // The configuration as given, also without a group: fixtures announce configurations on their own.
    emit configurationChanged(configuration);
    emit hasConfigurationChanged();
}

bool ConfigurationManager::reloadConfigurations()
{
    return m_pConfigurationGroup && m_pConfigurationGroup->reloadConfigurations();
}

bool ConfigurationManager::reloadPostEditor()
{
    Configuration *current = configuration();
    if (!current)
        return false;
    bool const reloaded = current->reloadPostEditor();
    emit configurationReloadedPostEditor(current);
    return reloaded;
}

bool ConfigurationManager::isConfigurationLoaded()
{
    Configuration const *current = configuration();
    return current && current->isLoaded();
}

void ConfigurationManager::setResetStatistics(bool reset)
{
    if (reset == m_resetStatistics)
        return;
    m_resetStatistics = reset;
    emit resetStatisticsChanged();
}

void ConfigurationManager::setResetMaintenance(bool reset)
{
    if (reset == m_resetMaintenance)
        return;
    m_resetMaintenance = reset;
    emit resetMaintenanceChanged();
}

void ConfigurationManager::setResetCalibrations(bool reset)
{
    if (reset == m_resetCalibrations)
        return;
    m_resetCalibrations = reset;
    emit resetCalibrationsChanged();
}

void ConfigurationManager::setWaterCalibrationFromMachineDb(bool fromMachineDb)
{
    if (fromMachineDb == m_waterCalibrationFromMachineDb)
        return;
    m_waterCalibrationFromMachineDb = fromMachineDb;
    emit waterCalibrationFromMachineDbChanged();
}

void ConfigurationManager::setCanisterCalibrationFromMachineDb(bool fromMachineDb)
{
    if (fromMachineDb == m_canisterCalibrationFromMachineDb)
        return;
    m_canisterCalibrationFromMachineDb = fromMachineDb;
    emit canisterCalibrationFromMachineDbChanged();
}

void ConfigurationManager::updatePaymentExecutiveLines()
{
    if (gCoreEnv)
        gCoreEnv->updatePaymentExecutiveLines();
}

QString ConfigurationManager::encryptedGroupExtension() const { return ConfigurationGroup::EncryptedFileSuffix; }

QString ConfigurationManager::oldEncryptedExtension() const { return ConfigurationGroup::OldEncryptedFileSuffix; }

QString ConfigurationManager::unencryptedExtension() const { return ConfigurationGroup::UnencryptedFileSuffix; }

void ConfigurationManager::setEncryptedGroupExtension(QString const &extension)
{
    ConfigurationGroup::setEncryptedExtension(extension);
}

QString ConfigurationManager::backupFileExt() const { return AbstractPhysicalDatabase::BACKUP_FILE_EXT; }

