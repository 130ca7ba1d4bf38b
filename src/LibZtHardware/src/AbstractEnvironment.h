#pragma once

#include "zthardware_export.h"

#include <QObject>
#include <QString>

class AbstractSettings;

// Base of the environment chain: the settings object, the application's version and source revisions,
// and the three start-up phases that every level extends (its override calls the base first).
class ZTHARDWARE_EXPORT AbstractEnvironment : public QObject
{
    Q_OBJECT

public:
    // A null settings object ends the process.
    AbstractEnvironment(AbstractSettings *settings, QObject *parent = nullptr);
    ~AbstractEnvironment() override;

    // initialize, instantiateModules, initializeModules, in this order.
    void createEnvironment();

    virtual void initialize();
    virtual void instantiateModules();
    virtual void initializeModules();

    AbstractSettings *settings() const { return m_pSettings; }

    void setApplicationVersion(int major, int minor, int patch);
    void setApplicationGitShortHash(QString const &hash) { m_applicationGitShortHash = hash; }
    void setApplicationGitHash(QString const &hash) { m_applicationGitHash = hash; }
    void setCommonGitShortHash(QString const &hash) { m_commonGitShortHash = hash; }
    void setCommonGitHash(QString const &hash) { m_commonGitHash = hash; }

    int applicationVersionMajor() const { return m_versionMajor; }
    int applicationVersionMinor() const { return m_versionMinor; }
    int applicationVersionPatch() const { return m_versionPatch; }
    QString applicationGitShortHash() const { return m_applicationGitShortHash; }
    QString applicationGitHash() const { return m_applicationGitHash; }
    QString commonGitShortHash() const { return m_commonGitShortHash; }
    QString commonGitHash() const { return m_commonGitHash; }

    QString applicationVersionString() const;
    QString applicationVersionDescriptionString() const;

private:
    AbstractSettings *m_pSettings;
    int m_versionMajor = 0;
    int m_versionMinor = 0;
    int m_versionPatch = 0;
    QString m_applicationGitShortHash;
    QString m_applicationGitHash;
    QString m_commonGitShortHash;
    QString m_commonGitHash;
};
