#pragma once

#include "envvar/EnvVar.h"
#include "optional.h"
#include "ztgui_export.h"

#include <QMap>
#include <QObject>
#include <QString>

namespace ztgui {
namespace envvarui {

// One environment variable as the editor shows it, with the change the technician has typed but not yet saved.
class ZTGUI_EXPORT EnvVarUi : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString stringValueDefine READ stringValueDefine NOTIFY changed)
    Q_PROPERTY(QString stringValueEnv READ stringValueEnv NOTIFY changed)
    Q_PROPERTY(QString newStringValueEnv READ newStringValueEnv NOTIFY changed)
    Q_PROPERTY(bool isStringValueDefineSet READ isStringValueDefineSet NOTIFY changed)
    Q_PROPERTY(bool isStringValueEnvSet READ isStringValueEnvSet NOTIFY changed)
    Q_PROPERTY(bool isNewStringValueEnvSet READ isNewStringValueEnvSet NOTIFY changed)
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(bool needsRestart READ needsRestart NOTIFY changed)
    Q_PROPERTY(bool isModified READ isModified NOTIFY changed)
    Q_PROPERTY(Type type READ type CONSTANT)

public:
    enum Type
    {
        Boolean = 0,
        String = 1,
        Integer = 2
    };
    Q_ENUM(Type)

    EnvVarUi(zttools::envvar::EnvVar &envVar, QObject *parent);

    zttools::envvar::EnvVar &envVar() const { return m_envVar; }

    QString name() const { return m_envVar.name(); }
    QString description() const { return m_envVar.description(); }
    QString stringValueDefine() const;
    QString stringValueEnv() const;
    QString newStringValueEnv() const;
    bool isStringValueDefineSet() const;
    bool isStringValueEnvSet() const;
    bool isNewStringValueEnvSet() const { return m_newStringValueEnvOpt && m_newStringValueEnvOpt->has_value(); }
    bool visible() const;
    bool editable() const;
    bool needsRestart() const;
    bool isModified() const { return m_newStringValueEnvOpt.has_value(); }
    Type type() const;

    // The value of a boolean variable; false for the other types.
    bool enabled() const;
    // Sets a boolean variable at once, past the pending change; false for the other types and for a variable
    // that is not editable.
    bool setEnabled(bool enabled);

    // The editor's order on the names: names without the debug prefix, then the switch of every debug module,
    // then the per-module debug switches.
    bool operator<(EnvVarUi const &other) const;
    static bool lessThan(QString const &a, QString const &b);

public slots:
    // False, changing nothing, for a variable that is not editable and for a text the variable cannot hold.
    bool setNewStringValueEnv(QString newValue);
    void setNewStringValueEnvNone();
    void discardNewStringValueEnv();
    // Hands the pending change to the variable and drops it.
    void applyNewStringValueEnv();

signals:
    void changed();

private:
    static QMap<zttools::envvar::Type, Type> const &typesMap();
    // False, with a Warning of the caller, when the variable may not be edited or cannot hold the text.
    bool acceptsEdit(QString const *text, char const *caller) const;

    zttools::envvar::EnvVar &m_envVar;
    // None: no change; an empty inner value: unset the variable; a text: the new value.
    optional<optional<QString>> m_newStringValueEnvOpt;
};

} // namespace envvarui
} // namespace ztgui
