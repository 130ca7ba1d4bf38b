#pragma once

#include "HardwareSettings.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class Beverage;
class CanisterProduct;
class Category;
class ConfigurationGroupDatabase;
class Product;
class Recipe;

// One piece of deferred work on the configuration. Deleting it drops the work without running it.
class ZTCORE_EXPORT ConfigurationTask : public QObject
{
    Q_OBJECT

public:
    explicit ConfigurationTask(std::function<void()> &&work);
    ~ConfigurationTask() override;

    void run();

signals:
    void canceled();

private:
    std::function<void()> m_work;
};

// Owns the current configuration group and, inside it, the current configuration; its configurationChanged is
// the system-wide signal on which every subsystem reloads. At start-up it reopens the selection remembered in
// the init file of the configuration-groups folder.
class ZTCORE_EXPORT ConfigurationManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl configurationGroupsFolderPath READ configurationGroupsFolderPath NOTIFY
            configurationGroupsFolderPathChanged)
    Q_PROPERTY(QUrl configurationGroupPath READ configurationGroupPath WRITE setConfigurationGroup NOTIFY
            configurationGroupPathChanged)
    Q_PROPERTY(bool hasConfigurationGroup READ hasConfigurationGroup NOTIFY hasConfigurationGroupChanged)
    Q_PROPERTY(ConfigurationGroup *configurationGroup READ configurationGroup NOTIFY configurationGroupChanged)
    Q_PROPERTY(bool hasConfiguration READ hasConfiguration NOTIFY hasConfigurationChanged)
    Q_PROPERTY(Configuration *configuration READ configuration NOTIFY configurationChanged)
    Q_PROPERTY(bool isModifiable READ isModifiable NOTIFY isModifiableChanged)
    Q_PROPERTY(bool resetStatistics READ resetStatistics WRITE setResetStatistics NOTIFY resetStatisticsChanged)
    Q_PROPERTY(bool resetMaintenance READ resetMaintenance WRITE setResetMaintenance NOTIFY resetMaintenanceChanged)
    Q_PROPERTY(bool resetCalibrations READ resetCalibrations WRITE setResetCalibrations NOTIFY resetCalibrationsChanged)
    Q_PROPERTY(QString lastErrorString READ lastErrorString NOTIFY lastErrorChanged)
    Q_PROPERTY(bool waterCalibrationFromMachineDb READ waterCalibrationFromMachineDb WRITE
            setWaterCalibrationFromMachineDb NOTIFY waterCalibrationFromMachineDbChanged)
    Q_PROPERTY(bool canisterCalibrationFromMachineDb READ canisterCalibrationFromMachineDb WRITE
            setCanisterCalibrationFromMachineDb NOTIFY canisterCalibrationFromMachineDbChanged)
    Q_PROPERTY(QString encryptedGroupExtension READ encryptedGroupExtension CONSTANT)
    Q_PROPERTY(QString oldEncryptedExtension READ oldEncryptedExtension CONSTANT)
    Q_PROPERTY(QString unencryptedExtension READ unencryptedExtension CONSTANT)
    Q_PROPERTY(QString backupFileExt READ backupFileExt NOTIFY backupFileExtChanged)

public:
    // Reason of the last refused operation; the numbers are published.
    enum ErrorCode
    {
        NoError = 0,
        ParametersError = 1,
        DowngradeError = 2,
        UpdateError = 3,
        OpenError = 4,
        NotValid = 5,
        LoadError = 6,
        NoInitFileError = 7,
        NoDBFileError = 8,
        HydraulicCircuitError = 9,
        OperationError = 11
    };
    Q_ENUM(ErrorCode)

    // What a new configuration does with the canisters' calibrations.
    enum IngredientCalibrationOption
    {
        ResetToDefaultProductID = 0,
        KeepCanisterTableValue = 1,
        TakeFromMachineDB = 2
    };
    Q_ENUM(IngredientCalibrationOption)

    static int const maxConfiguration;
    static int const maxConfigurationGroup;
    static int const maxBackup;
    static int const DefaultConfigurationId;
    static QString const DefaultConfigurationGroup;
    static QString const ConfigurationGroupSetting;
    static QString const ConfigurationIdSetting;

    explicit ConfigurationManager(QObject *parent = nullptr);
    // The remaining tasks are deleted without being cancelled.
    ~ConfigurationManager() override;

    // Deciphers an enciphered group file into a plain SQLite file under the configuration-group key.
    static bool decryptConfigurationGroup(QString const &encipheredFile, QString const &plainFile);

    // Null when none is current; a child of the manager.
    ConfigurationGroup *configurationGroup() const { return m_pConfigurationGroup; }
    // Null when none is current or without a group.
    Configuration *configuration() const { return m_pConfigurationGroup ? m_pConfiguration : nullptr; }
    bool hasConfigurationGroup() const { return m_pConfigurationGroup != nullptr; }
    bool hasConfiguration() const { return configuration() != nullptr; }

    // The folder always ends with "/"; it is created when missing, and the init file follows it.
    bool setConfigurationGroupsFolderPath(QString const &folder);
    QString configurationGroupsFolder() const { return m_configurationGroupsFolder; }
    QString initFile() const { return m_initFile; }
    QUrl configurationGroupsFolderPath() const;
    QUrl configurationGroupPath() const;

    bool setConfigurationGroup(ConfigurationGroup *group);
    bool setConfiguration(Configuration *configuration);

    QString encryptedGroupExtension() const;
    QString oldEncryptedExtension() const;
    QString unencryptedExtension() const;
    void setEncryptedGroupExtension(QString const &extension);
    QString backupFileExt() const;

    bool resetStatistics() const { return m_resetStatistics; }
    bool resetMaintenance() const { return m_resetMaintenance; }
    bool resetCalibrations() const { return m_resetCalibrations; }
    bool waterCalibrationFromMachineDb() const { return m_waterCalibrationFromMachineDb; }
    bool canisterCalibrationFromMachineDb() const { return m_canisterCalibrationFromMachineDb; }

    // Validity checks and the last error.
    void setLastError(QString const &text, ConfigurationManager::ErrorCode code, bool critical);
    QString lastErrorString() const { return m_lastErrorString; }
    ConfigurationManager::ErrorCode lastErrorCode() const { return m_lastErrorCode; }
    QString lastErrorCodeToString() const;
    bool isConfigurationGroupValidForPowerSupply(ConfigurationGroup const *group) const;
    Q_INVOKABLE QStringList canisterCalibrationOptions() const;

    // Tasks, modifiability and restart.
    bool isModifiable() const;
    // The queue owns the task; the caller may follow its canceled signal.
    ConfigurationTask *enqueueTask(std::function<void()> &&work);
    bool runAllPendingTasks();
    void cancelAllPendingTasks();
    int pendingTaskCount() const { return m_pendingTasks.size(); }
    // Ends this process with the exit code, or, for TerminateProcess, by sending it the terminate signal as the
    // launcher's restart expects. Tests replace it (the previous one is returned) so that the test lives on.
    static constexpr int TerminateProcess = -1;
    using ProcessEnd = std::function<void(int exitCode)>;
    static ProcessEnd setProcessEnd(ProcessEnd end);
    static void endProcess(int exitCode);

    // Fixtures that build a group or a configuration in memory make it current directly: no check, no load, no
    // init file, and each independently of the other; the configuration's connections and the change signals
    // are those of a switch.
    void installConfigurationGroup(ConfigurationGroup *group);
    void installConfiguration(Configuration *configuration);

    // Writes the open group's database file into the folder under the name (one plain base name) and flushes the
    // file systems; false without an open group, for another name or when the copy fails, with the reason as the
    // last error.
    [[nodiscard]] Q_INVOKABLE bool exportConfigurationGroup(QString const &path, QString name);

    // ---- Group files, group backups and restores
public slots:
    // True while a configuration may still be added to the current group.
    bool isConfigurationsLimitReached();
    // True once the folder holds the most plain group files allowed.
    bool isConfigurationGroupLimitReached();
    bool canImportFrom(QString const &importFolder);
    bool canExportTo(QString const &exportFolder);
    // The path ends with a separator.
    bool isAlreadyExported(QString const &path, QString name);
    bool isGroupFileWithSameNamePresent(QString const &groupPath);
    bool canRemoveConfigurationGroup(QString const &path);
    // Deciphers into the temporary folder; the path written, empty on failure.
    QString decryptConfigurationGroup(QString path);
    // The group stays open for the caller.
    bool isConfigurationGroupImportable(ConfigurationGroup *group);
    bool isConfigurationGroupImportable(QString path);
    [[nodiscard]] bool importConfigurationGroup(QString path, bool replace);
    // A new name is a plain base name.
    [[nodiscard]] bool importConfigurationGroup(QString path, bool replace, QString newName);
    bool duplicateCurrentConfiguration(QString name, QString description);
    bool duplicateCurrentConfigurationGroup(QString sFileName, QString sDescription);
    [[nodiscard]] bool deleteConfiguration(int nConfigId);
    [[nodiscard]] bool deleteConfiguration(Configuration *configuration);
    // Removes group files and group backups only.
    [[nodiscard]] bool deleteConfigurationGroup(QString path);
    bool backupConfigurationGroup();
    // True while another backup of the current group may be made.
    bool isBackupLimitReached();
    QString filePathCleanedFromBackup(QString backupFile);
    QString filePathCleanedFromFactory(QString factoryFile);
    bool isNamedLikeActiveConfigurationGroup(QString fileName);
    bool willBackupFileEraseActiveConfigurationGroup(QString backupFile);
    bool willFactorySettingsFileEraseActiveConfigurationGroup(QString factoryFile);
    // Replaces a group file that is not the current one and makes it current.
    bool restoreConfigurationGroup(QString backupFile, QString restoredFilePath);
    // Replaces the current group's file in place, keeping it as "_copy" until the new one opened.
    bool restoreCurrentConfigurationGroup(QString backupFile, QString restoredFilePath);
    bool restoreConfigurationGroupFromBackup(QString path);
    bool restoreConfigurationGroupFromFactory(QString path);
    bool restoreConfigurationGroupFromFactoryAndOpen(QString path);

public slots:
    bool reloadPostEditor();
    bool loadFromLastSettings();
    bool resetSettings();
    bool setConfigurationGroup(QUrl const &url);
    bool setConfigurationGroup(QString const &path);
    bool reloadConfigurations();
    bool resetConfigurationGroup();
    bool setConfiguration(int id);
    bool resetConfiguration();
    bool isConfigurationLoaded();
    void setResetStatistics(bool reset);
    void setResetMaintenance(bool reset);
    void setResetCalibrations(bool reset);
    void setWaterCalibrationFromMachineDb(bool fromMachineDb);
    void setCanisterCalibrationFromMachineDb(bool fromMachineDb);
    // Hands the payment the Executive lines of the displayed products, through the core environment.
    void updatePaymentExecutiveLines();

    // Tasks, modifiability and restart.
    void removeConfigurationFile();
    void restartApp();

    // Validity checks.
    bool isCurrentConfigurationValidForHydraulic();
    bool isCurrentConfigurationValidForPowerSupply() const;
    bool isCurrentConfigurationValidForModelSubtype();
    bool isConfigurationGroupValidPhysically(ConfigurationGroup *group);
    QString ingredientCalibrationOptionToString(ConfigurationManager::IngredientCalibrationOption option) const;
    HardwareSettings::MachineModelSubtype configurationModelSubType();

signals:
    void configurationGroupsFolderPathChanged();
    void configurationGroupPathChanged();
    void hasConfigurationGroupChanged();
    void configurationGroupChanged();
    void configurationGroupNotUpdated();
    void hasConfigurationChanged();
    void configurationChanged(const Configuration *pNewConfig);
    void configurationReloadedPostEditor(const Configuration *pNewConfig);
    void canisterProductsChanged(QList<CanisterProduct *> canisterProducts);
    void productsChanged(QList<Product *> products);
    void beveragesChanged(QList<Beverage *> beverages);
    void displayedBeveragesCategoriesChanged(QList<Category *> categories);
    void recipesChanged(QList<Recipe *> recipes);
    void isModifiableChanged();
    void energySavingSettingsChanged();
    void textsFeedsSettingsChanged();
    void resetStatisticsChanged();
    void resetMaintenanceChanged();
    void resetCalibrationsChanged();
    void lastErrorChanged();
    void backupFileExtChanged();
    void waterCalibrationFromMachineDbChanged();
    void canisterCalibrationFromMachineDbChanged();

private slots:
    void notifyIsModifiable();

private:
    // The connections of a configuration switch, made for the configuration becoming current and undone for
    // the one leaving.
    void connectConfiguration(Configuration *configuration);
    void disconnectConfiguration(Configuration *configuration);
    [[nodiscard]] bool writeInitFile(QString const &key, QVariant const &value);
    // The group's information row takes the id as its last configuration; previousId receives the id it replaced.
    [[nodiscard]] bool storeLastConfigurationId(int id, int *previousId = nullptr);
    // The group file's record and the init file's "configurationId" both, or neither.
    [[nodiscard]] bool recordConfigurationId(int id);
    QStringList groupFileNameFilters(bool encrypted) const;

    ConfigurationGroup *m_pConfigurationGroup = nullptr;
    Configuration *m_pConfiguration = nullptr;
    QString m_configurationGroupsFolder;
    QString m_initFile;
    QString m_drive;
    bool m_resetStatistics = false;
    bool m_resetMaintenance = false;
    bool m_resetCalibrations = false;
    bool m_waterCalibrationFromMachineDb = false;
    bool m_canisterCalibrationFromMachineDb = false;
    QString m_lastErrorString;
    ErrorCode m_lastErrorCode = NoError;
    QQueue<ConfigurationTask *> m_pendingTasks;
};
