#pragma once

#include "ztbridge_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace bridge {
namespace qml {

// What the two cloud services that offer downloads share with the technician menu: the offered items, the
// pending configuration-group import, the technician's picks and the results of the services' work.
class ZTBRIDGE_EXPORT CloudUpdateProperties : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool softwareAvailable READ softwareAvailable NOTIFY softwareAvailableChanged)
    Q_PROPERTY(QStringList softwareUpdateAvailableList READ softwareUpdateAvailableList CONSTANT)
    Q_PROPERTY(QString applicationUpdateName READ applicationUpdateName CONSTANT)
    Q_PROPERTY(QString configGroupName READ configGroupName CONSTANT)
    Q_PROPERTY(QString completeBackupName READ completeBackupName CONSTANT)
    Q_PROPERTY(QString uiUpdateName READ uiUpdateName CONSTANT)
    Q_PROPERTY(
        bool configGroupPending READ configGroupPending WRITE setConfigGroupPending NOTIFY configGroupPendingChanged)

public:
    bool softwareAvailable() const { return m_softwareAvailable; }
    QStringList softwareUpdateAvailableList() const { return m_softwareUpdateAvailableList; }
    QString applicationUpdateName() const { return m_applicationUpdateName; }
    QString configGroupName() const { return m_configGroupName; }
    QString completeBackupName() const { return m_completeBackupName; }
    QString uiUpdateName() const { return m_uiUpdateName; }
    bool configGroupPending() const { return m_configGroupPending; }

    void setSoftwareAvailable(bool available);
    void setConfigGroupPending(bool pending);
    // Lists the name once; the first one sets softwareAvailable.
    void addSoftwareUpdateAvailable(QString const &name);
    // Removes every occurrence; an empty list clears softwareAvailable.
    void removeSoftwareUpdateAvailable(QString const &name);

signals:
    void softwareAvailableChanged();
    void configGroupPendingChanged();
    // Declared for the technician menu; never emitted.
    void applicationUpdateAvailableChanged();

    // The technician's picks.
    void updateNetworkLog(int page);
    void updateApplication();
    void importConfigGroup();
    void importCompleteBackup();
    void importUiUpdate();

    // The outcome of the service's work.
    void applicationUpdateFinished(bool succeeded, QString const &message);
    void configGroupUncompressFinished(bool succeeded, QString const &message);
    void configGroupImportFinished(bool succeeded);
    void completeBackupUncompressFinished(bool succeeded, QString const &message);
    void uiUpdateUncompressFinished(bool succeeded, QString const &message);

protected:
    explicit CloudUpdateProperties(QObject *parent);

private:
    bool m_softwareAvailable = false;
    QStringList m_softwareUpdateAvailableList;
    QString m_applicationUpdateName = QStringLiteral("Application update");
    QString m_configGroupName = QStringLiteral("Configuration group");
    QString m_completeBackupName = QStringLiteral("Complete backup");
    QString m_uiUpdateName = QStringLiteral("GUI update");
    bool m_configGroupPending = false;
};

} // namespace qml
} // namespace bridge
