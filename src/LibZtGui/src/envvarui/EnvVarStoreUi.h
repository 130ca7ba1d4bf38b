#pragma once

#include "envvarui/EnvVarUi.h"
#include "ztgui_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>

namespace ztgui {
namespace envvarui {

// The editor of the environment-variable store for QML: every variable in the editor's order, the edits kept
// pending until the page is saved into the launcher's environment file, and the error of the last save.
class ZTGUI_EXPORT EnvVarStoreUi : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<ztgui::envvarui::EnvVarUi> envVars READ envVarsList NOTIFY envVarsChanged)
    Q_PROPERTY(bool modified READ modified NOTIFY modifiedChanged)
    Q_PROPERTY(QString saveError READ saveError NOTIFY saveErrorChanged)

public:
    // Lists the variables of the store and follows the ones registered later.
    explicit EnvVarStoreUi(QObject *parent = nullptr);

    QList<EnvVarUi *> envVars() const { return m_envVars; }
    QQmlListProperty<EnvVarUi> envVarsList();
    bool modified() const;
    QString saveError() const { return m_saveError; }

    // The entry of the variable of exactly that name, or null.
    EnvVarUi *envVarByName(QString const &name) const;
    void setSaveError(QString const &error);

    // The value of the boolean variable of that name; false when there is none or it is not boolean.
    Q_INVOKABLE bool isEnvVarEnabled(QString varName) const;
    // Sets the boolean variable of that name at once, past the pending changes; it reaches the file at the next
    // successful save. False when there is none, it is not boolean or it is not editable.
    Q_INVOKABLE bool setEnvVarEnabled(QString varName, bool enabled);

public slots:
    // Applies every pending change and saves the environment file; on a failure the variables return to the
    // values they had and those of the file, and saveError tells why.
    [[nodiscard]] bool saveChanges();
    void discardChanges();
    // Some entry whose variable needs a restart has a pending change.
    bool modifiedVarsNeedRestart() const;

signals:
    void envVarsChanged();
    void modifiedChanged();
    void saveErrorChanged();

private slots:
    void onEnvVarAdded(zttools::envvar::EnvVar &envVar);
    void onEnvVarRemoved(zttools::envvar::EnvVar *envVar);

private:
    void addEntry(zttools::envvar::EnvVar &envVar);
    void sortEntries();

    QList<EnvVarUi *> m_envVars;
    QString m_saveError;
};

} // namespace envvarui
} // namespace ztgui
