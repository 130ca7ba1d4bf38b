#pragma once

#include "translation/TranslationsManager.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class Configuration;

// A set of configurations stored in one configuration-group file, with the group's information.
class ZTCORE_EXPORT ConfigurationGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int lastConfigurationId READ lastConfigurationId WRITE setLastConfigurationId)
    Q_PROPERTY(TranslationsManager *translationsManager READ translationsManager CONSTANT)

public:
    // Suffix of enciphered group files.
    static QString EncryptedFileSuffix;
    static void setEncryptedExtension(QString const &suffix) { EncryptedFileSuffix = suffix; }

    using QObject::QObject;

    QString label() const { return m_label; }
    QString description() const { return m_description; }
    QString ztSignature() const { return m_ztSignature; }
    int lastConfigurationId() const { return m_lastConfigurationId; }
    QString lastConfigurationName() const { return m_lastConfigurationName; }
    QString modelName() const { return m_modelName; }
    QString connectivityId() const { return m_connectivityId; }
    int softwareVersion() const { return m_softwareVersion; }
    QString softwareVersionString() const { return m_softwareVersionString; }
    QList<Configuration *> configurations() const { return m_configurations; }
    // The typed-string translations of the group, owned by it.
    TranslationsManager *translationsManager() const { return m_translationsManager.get(); }

    void setLabel(QString const &value) { m_label = value; }
    void setDescription(QString const &value) { m_description = value; }
    void setZtSignature(QString const &value) { m_ztSignature = value; }
    void setLastConfigurationId(int value) { m_lastConfigurationId = value; }
    void setLastConfigurationName(QString const &value) { m_lastConfigurationName = value; }
    void setModelName(QString const &value) { m_modelName = value; }
    void setConnectivityId(QString const &value) { m_connectivityId = value; }
    void setSoftwareVersion(int value) { m_softwareVersion = value; }
    void setSoftwareVersionString(QString const &value) { m_softwareVersionString = value; }
    void addConfiguration(Configuration *configuration) { m_configurations.append(configuration); }

private:
    QString m_label;
    QString m_description;
    QString m_ztSignature;
    int m_lastConfigurationId = -1;
    QString m_lastConfigurationName;
    QString m_modelName;
    QString m_connectivityId;
    int m_softwareVersion = 0;
    QString m_softwareVersionString;
    QList<Configuration *> m_configurations;
    std::unique_ptr<TranslationsManager> m_translationsManager = std::make_unique<TranslationsManager>();
};
