#pragma once

#include "database/AbstractPhysicalDatabase.h"
#include "ztcore_export.h"

#include <QList>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>

class Configuration;
class ConfigurationGroup;
class TranslationsManager;
class TypedString;

// The information row of a configuration group.
struct ZTCORE_EXPORT ConfigurationGroupInfo
{
    QString label;
    QString description;
    QString ztSignature;
    int lastConfigurationId = -1;
    QString lastConfigurationName;
    QString modelName;
    QString connectivityId;
};

// The database of one configuration-group file. With "ENCRYPTED_CONFIG" on, the file is enciphered:
// the group is worked on in memory and written back after each outermost commit.
class ZTCORE_EXPORT ConfigurationGroupDatabase : public AbstractPhysicalDatabase
{
    Q_OBJECT

public:
    ConfigurationGroupDatabase();
    ~ConfigurationGroupDatabase() override;

    bool isValid() const override;
    int latestVersion() const override;
    bool onCreateTables(ZtSqlQuery &query) override;
    bool onUpdateTables(ZtSqlQuery &query, int version) override;

public slots:
    [[nodiscard]] bool queryExecuted() override;

public:
    [[nodiscard]] bool exportDB(
        QDir const &folder, QString const &fileName, unsigned long long key, QString *errorText = nullptr) override;
    using AbstractPhysicalDatabase::exportDB;

    bool open(QString const &path, AbstractDatabase::FileCreationRule rule,
        AbstractPhysicalDatabase::OpenDatabaseError *error = nullptr);
    bool open(AbstractDatabase::FileCreationRule rule, AbstractPhysicalDatabase::OpenDatabaseError *error = nullptr);

    // Reads the group's information into the group, which becomes the group this database holds.
    bool load(ConfigurationGroup *group);
    // The group last loaded from this database; null before a load or once the group is gone.
    ConfigurationGroup *group() const;
    QList<Configuration *> loadConfigurations(ConfigurationGroup *group, bool *ok) const;
    bool loadTranslations(TranslationsManager *manager);
    [[nodiscard]] bool saveTranslations(TranslationsManager *manager);
    // Rewrites only the rows of the typed strings of that text and kind, from what the manager holds of them.
    [[nodiscard]] bool saveTranslations(TranslationsManager *manager, QString const &original, int type);

    static ConfigurationGroupInfo loadInformationFromDatabase(QSqlDatabase const &db);
    static ConfigurationGroupInfo loadInformationFromDatabase(QString const &path);
    [[nodiscard]] static bool saveInformationFromDatabase(QSqlDatabase const &db, ConfigurationGroupInfo info);
    [[nodiscard]] static bool saveInformationFromDatabase(QString const &path, ConfigurationGroupInfo info);

protected:
    // A plain group is upgraded on a working copy: a refused upgrade leaves the file as it was.
    bool upgradesOnWorkingCopy() const override;

private:
    // The rows of the typed strings and their translations, in order; false when any insert failed.
    [[nodiscard]] bool insertTypedStrings(QList<TypedString *> const &typedStrings, char const *caller);

    QPointer<ConfigurationGroup> m_pGroup;
};
