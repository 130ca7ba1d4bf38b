#pragma once

#include "envvar/EnvVarTypes.h"
#include "optional.h"
#include "zttools_export.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

namespace zttools::envvar {

class EnvVar;
class EnvVarBool;

struct SaveResult
{
    bool success;
    optional<QString> errorMessage;
};

// The process-wide registry of the environment variables. It loads the launcher's environment file
// (NAME=VALUE lines) into the process environment and the variables, saves the variables' environment
// values back, keeps groups of booleans mutually exclusive and lists the variables that have a value.
// Used on the main thread.
class ZTTOOLS_EXPORT EnvVarStore : public QObject
{
    Q_OBJECT

public:
    // Created on first use (the first variable constructed), destroyed at process exit.
    static EnvVarStore *instance();

    EnvVarStore();
    ~EnvVarStore() override;

    QVector<EnvVar *> envVars() const;

    // Throws std::invalid_argument when a variable of that name is registered already, or when the name
    // holds a carriage return, line feed or NUL.
    void addEnvVar(EnvVar *envVar);
    // Removes every occurrence of the pointer, exclusive groups included; raises unregisterEnvVar anyway.
    void removeEnvVar(EnvVar *envVar);

    EnvVar *findEnvVar(QString const &name, optional<Type> const &type = optional<Type>()) const;

    [[noreturn]] void throwAlreadyAdded(QString const &name, Type type) const;
    [[noreturn]] void throwNotFound(QString const &name, Type type) const;

    // True when the file was read. Every pair goes into the process environment (except the names
    // isRefusedProcessVariable refuses) and into the variable of that name; a refused line is logged and skipped.
    bool load(QString const &path);
    // Writes the environment values of every variable, replacing the file atomically.
    [[nodiscard]] SaveResult save(QString const &path);

    // One Info line per variable that has a value, in registration order.
    void printEnabledEnvVars();

    // Switching one member on switches the others off.
    void makeExclusive(QSet<EnvVarBool *> envVars);
    // Keeps the variable's Visible flag equal to the condition's value.
    void setVisibleIf(EnvVar *envVar, EnvVarBool *condition);

    // Run before every save; a failure stops the save with its message.
    std::function<SaveResult()> m_preSaveFunction;

signals:
    void envVarAdded(zttools::envvar::EnvVar &envVar);
    void unregisterEnvVar(zttools::envvar::EnvVar *envVar);

private slots:
    void updateExclusiveVariables();

private:
    QVector<EnvVar *> m_envVars;
    QVector<QSet<EnvVarBool *>> m_exclusiveSets;
};

} // namespace zttools::envvar
