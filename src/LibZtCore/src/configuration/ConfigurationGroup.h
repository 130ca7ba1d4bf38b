#pragma once

#include "database/ConfigurationGroupDatabase.h"
#include "translation/TranslationsManager.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class Configuration;

// The handle of one configuration-group file: its database, its information row, its configurations
// (children of the group) and the translations of its texts.
class ZTCORE_EXPORT ConfigurationGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QString fileName READ fileName CONSTANT)
    Q_PROPERTY(QString fileBaseName READ fileBaseName CONSTANT)
    Q_PROPERTY(QString filePath READ filePath CONSTANT)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(int softwareVersion READ softwareVersion NOTIFY softwareVersionChanged)
    Q_PROPERTY(QString softwareVersionString READ softwareVersionString NOTIFY softwareVersionStringChanged)
    Q_PROPERTY(int configurationCount READ configurationCount NOTIFY configurationListChanged)
    Q_PROPERTY(QList<QObject *> configurations READ configurationsQml NOTIFY configurationListChanged)
    Q_PROPERTY(QString ztSignature READ ztSignature NOTIFY ztSignatureChanged)
    Q_PROPERTY(QString modelName READ modelName NOTIFY modelNameChanged)
    Q_PROPERTY(QString lastConfigurationName READ lastConfigurationName NOTIFY lastConfigurationNameChanged)
    Q_PROPERTY(int lastConfigurationId READ lastConfigurationId NOTIFY lastConfigurationIdChanged)
    Q_PROPERTY(TranslationsManager *translationsManager READ translationsManager CONSTANT)

public:
    // Suffix of the enciphered group files written now; the model's group name replaces it at start-up.
    static QString EncryptedFileSuffix;
    // Suffix of the enciphered group files of earlier builds, always accepted when reading.
    static QString const OldEncryptedFileSuffix;
    static QString const UnencryptedFileSuffix;
    static void setEncryptedExtension(QString const &suffix) { EncryptedFileSuffix = suffix; }

    explicit ConfigurationGroup(QObject *parent = nullptr);
    explicit ConfigurationGroup(QString const &filePath, QObject *parent = nullptr);
    ~ConfigurationGroup() override;

    void init();
    // Refused while the database is open.
    bool setFilePath(QString const &filePath);

    // With any rule but CreateIfMissing the file must exist (error FileMissingError otherwise); an existing
    // plain file shorter than a database header is refused (OpenError) and left as it is.
    bool open(AbstractDatabase::FileCreationRule rule, AbstractPhysicalDatabase::OpenDatabaseError *error = nullptr);
    bool open(QString const &filePath, AbstractDatabase::FileCreationRule rule,
        AbstractPhysicalDatabase::OpenDatabaseError *error = nullptr);
    // The information row, the translations, then the configurations.
    bool load();
    // Replaces every configuration object by a new one per stored configuration.
    bool loadConfigurations();
    // Appends the stored configurations that are not listed yet; the listed objects are kept.
    bool reloadConfigurations();
    // Schedules every configuration for deletion; the database stays open.
    void close();

    ConfigurationGroupDatabase *database() { return &m_database; }
    ConfigurationGroupDatabase const *database() const { return &m_database; }

    Configuration *configuration(int id) const;
    bool configurationExists(int id) const;
    QList<Configuration *> &configurations() { return m_configurations; }
    QList<Configuration *> const &configurations() const { return m_configurations; }
    QList<QObject *> configurationsQml() const;
    // Lists a configuration; it leaves the list when it is destroyed.
    void addConfiguration(Configuration *configuration);
    int configurationCount() const { return m_configurations.size(); }
    // Removes the configuration's rows, then the object.
    [[nodiscard]] bool deleteConfiguration(Configuration *configuration);

    QString label() const { return m_label; }
    QString description() const { return m_description; }
    QString ztSignature() const { return m_ztSignature; }
    QString modelName() const { return m_modelName; }
    int softwareVersion() const { return m_softwareVersion; }
    QString softwareVersionString() const { return m_softwareVersionString; }
    QString lastConfigurationName() const { return m_lastConfigurationName; }
    int lastConfigurationId() const { return m_lastConfigurationId; }
    QString connectivityId() const { return m_connectivityId; }
    QString fileName() const;
    QString fileBaseName() const;
    QString filePath() const;
    TranslationsManager *translationsManager() const { return m_translationsManager.get(); }

    // Memory only: the information row is written by the configuration loader.
    void setLabel(QString const &value);
    void setDescription(QString const &value);
    void setZtSignature(QString const &value);
    void setModelName(QString const &value);
    void setSoftwareVersion(int value);
    void setSoftwareVersionString(QString const &value);
    void setLastConfigurationName(QString const &value);
    void setLastConfigurationId(int value);
    void setConnectivityId(QString const &value);

    // A copy of the file into the folder, named as group backups are.
    bool backup(QString folder);
    // Copies a group file, taking the first free numbered name when the destination exists; the path
    // written, empty on failure.
    [[nodiscard]] static QString copy(QString const &source, QString const &destination);
    // Writes the transport file: a tar archive named <base name of name>.<EncryptedFileSuffix> in folder (which
    // ends with a separator), holding the current configuration's customisation file and the enciphered group.
    [[nodiscard]] bool exportGroup(QString const &folder, QString const &name, QString *error = nullptr, bool overwrite = false);

    bool loadTranslations();
    [[nodiscard]] bool saveTranslations();
    // Stores only the typed strings of that text and kind.
    [[nodiscard]] bool saveTranslations(QString const &original, int type);

signals:
    void labelChanged();
    void descriptionChanged();
    void softwareVersionChanged();
    void softwareVersionStringChanged();
    void configurationListChanged();
    void ztSignatureChanged();
    void modelNameChanged();
    void lastConfigurationNameChanged();
    void lastConfigurationIdChanged();
    void lastConnectivityIdChanged();

public slots:
    // Whether the group file at the path carries exactly this group's signature.
    bool isZtSignatureIdentical(QString const &databaseFilePath);

private:
    bool fileExists() const;
    bool openDatabase(AbstractDatabase::FileCreationRule rule, AbstractPhysicalDatabase::OpenDatabaseError *error);

    QString m_label;
    QString m_description;
    QString m_ztSignature;
    QString m_modelName;
    int m_softwareVersion = -1;
    QString m_softwareVersionString;
    QList<Configuration *> m_configurations;
    ConfigurationGroupDatabase m_database;
    std::unique_ptr<TranslationsManager> m_translationsManager;
    QString m_lastConfigurationName;
    int m_lastConfigurationId = -1;
    QString m_connectivityId;
};
