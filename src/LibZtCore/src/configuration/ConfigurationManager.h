#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>

class Beverage;
class Category;
class Configuration;
class ConfigurationGroupDatabase;

// Holds the open configuration-group database and, inside it, the active configuration; its
// configurationChanged is the system-wide signal on which every subsystem reloads.
class ZTCORE_EXPORT ConfigurationManager : public QObject
{
    Q_OBJECT

public:
    explicit ConfigurationManager(QObject *parent = nullptr);
    ~ConfigurationManager() override;

    // Deciphers an enciphered group file into a plain SQLite file under the configuration-group key.
    static bool decryptConfigurationGroup(QString const &encipheredFile, QString const &plainFile);

    // Null when none is open; not owned.
    ConfigurationGroupDatabase *configurationGroup() const { return m_pConfigurationGroup; }
    // Null when none is active; not owned.
    Configuration *configuration() const { return m_pConfiguration; }

    // The group and the configuration that the loading selected: each is announced by its signal.
    void setConfigurationGroup(ConfigurationGroupDatabase *group);
    void setConfiguration(Configuration *configuration);

    // File extension of enciphered configuration groups.
    QString encryptedGroupExtension() const { return m_encryptedGroupExtension; }
    void setEncryptedGroupExtension(QString const &extension) { m_encryptedGroupExtension = extension; }

    // The model subtype stored in the active configuration group; -1 when none is.
    int configurationModelSubType() const { return m_configurationModelSubType; }
    void setConfigurationModelSubType(int subtype) { m_configurationModelSubType = subtype; }

    // Writes the open group's database file into the folder under the name and flushes the file systems;
    // false without an open group or when the copy fails, with the reason kept as lastError().
    bool exportConfigurationGroup(QString const &path, QString name);
    QString lastError() const { return m_lastError; }

public slots:
    // Hands the payment the Executive lines of the displayed products, through the core environment.
    void updatePaymentExecutiveLines();

signals:
    void configurationGroupChanged();
    void configurationChanged(const Configuration *configuration);
    void beveragesChanged(QList<Beverage *> const &beverages);
    void displayedBeveragesCategoriesChanged(QList<Category *> categories);
    void configurationReloadedPostEditor(const Configuration *configuration);

private:
    ConfigurationGroupDatabase *m_pConfigurationGroup = nullptr;
    Configuration *m_pConfiguration = nullptr;
    // The active configuration's reboot schedule to the machine's reboot timers.
    QMetaObject::Connection m_rebootScheduleConnection;
    QString m_encryptedGroupExtension;
    int m_configurationModelSubType = -1;
    QString m_lastError;
};
