#include "envvar/EnvVarStore.h"

#include "Log.h"
#include "LogFormatter.h"
#include "WindowsTools.h"
#include "envvar/EnvVar.h"
#include "envvar/EnvVarBool.h"
#include "envvar/LauncherEnvironment.h"
#include "keyvaluefile.h"

#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace zttools::envvar {

namespace {

[[noreturn]] void throwInvalid(QString const &message) { throw std::invalid_argument(message.toUtf8().toStdString()); }

// Shows control characters of a refused name in a log line.
QString printable(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QChar(0), QLatin1String("\\0"));
    return text;
}

} // namespace

EnvVarStore *EnvVarStore::instance()
{
    static EnvVarStore s_store;
    return &s_store;
}

EnvVarStore::EnvVarStore()
    : m_preSaveFunction([] {
        return SaveResult { true, {} };
    })
{
}

EnvVarStore::~EnvVarStore() = default;

QVector<EnvVar *> EnvVarStore::envVars() const { return m_envVars; }

void EnvVarStore::addEnvVar(EnvVar *envVar)
{
    if (findEnvVar(envVar->name()))
        throwAlreadyAdded(envVar->name(), envVar->m_declaredType);
    if (EnvVar::holdsLineBreakOrNul(envVar->name()))
        throwInvalid(QStringLiteral("Env var name %1 holds a carriage return, line feed or NUL character")
                         .arg(printable(envVar->name())));
    m_envVars.append(envVar);
    emit envVarAdded(*envVar);
}

void EnvVarStore::removeEnvVar(EnvVar *envVar)
{
    m_envVars.removeAll(envVar);
    for (QSet<EnvVarBool *> &set : m_exclusiveSets) {
        for (auto it = set.begin(); it != set.end();) {
            if (static_cast<EnvVar *>(*it) == envVar)
                it = set.erase(it);
            else
                ++it;
        }
    }
    emit unregisterEnvVar(envVar);
}

EnvVar *EnvVarStore::findEnvVar(QString const &name, optional<Type> const &type) const
{
    for (EnvVar *envVar : m_envVars) {
        if (envVar->name() == name && (!type || envVar->m_declaredType == *type))
            return envVar;
    }
    return nullptr;
}

void EnvVarStore::throwAlreadyAdded(QString const &name, Type type) const
{
    throwInvalid(QStringLiteral("Env var with name ") + name + QStringLiteral(" and type ") + typeToString(type)
        + QStringLiteral(" was already added to the store"));
}

void EnvVarStore::throwNotFound(QString const &name, Type type) const
{
    throwInvalid(QStringLiteral("Env var with name ") + name + QStringLiteral(" and type ") + typeToString(type)
        + QStringLiteral(" was not found in the store"));
}

bool EnvVarStore::load(QString const &path)
{
    if (!QFileInfo::exists(path)) {
        LogFormatter(LogLevel::Info).log(Log::Global)
            << Q_FUNC_INFO << "Environment file" << path << "does not exist, using default environment";
        return false;
    }
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Loading environment from file" << path;

    optional<QMap<QString, QString>> const values = keyvaluefile::load(path, true);
    if (!values) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed parsing file" << path;
        return false;
    }

    for (auto it = values->cbegin(); it != values->cend(); ++it) {
        QString const &name = it.key();
        QString const &value = it.value();
        if (name.isEmpty())
            continue;
        if (EnvVar::holdsLineBreakOrNul(name) || EnvVar::holdsLineBreakOrNul(value)) {
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << ": Refusing line with a carriage return, line feed or NUL character for"
                << printable(name);
            continue;
        }
        // These would change which code this process and every program started later load.
        if (isRefusedProcessVariable(name)) {
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << ": Refusing to put loader variable into the process environment:" << name;
        } else {
            WindowsTools::setEnv(name, value);
        }

        EnvVar *const envVar = findEnvVar(name);
        if (!envVar)
            continue;
        try {
            envVar->setStringValueOpt(EnvVar::ValueType::Env, value);
        } catch (std::invalid_argument const &error) {
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << ": Value not taken:" << QString::fromUtf8(error.what());
        }
    }
    return true;
}

SaveResult EnvVarStore::save(QString const &path)
{
    SaveResult const check = m_preSaveFunction();
    if (!check.success)
        return SaveResult { false, check.errorMessage.value_or(QString()) };

    QMap<QString, QString> values;
    for (EnvVar *envVar : qAsConst(m_envVars)) {
        auto const value = envVar->stringValueOpt(EnvVar::ValueType::Env);
        if (!value)
            continue;
        if (EnvVar::holdsLineBreakOrNul(envVar->name()) || EnvVar::holdsLineBreakOrNul(*value)) {
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << ": Carriage return, line feed or NUL character in" << printable(envVar->name())
                << ", file not written";
            return SaveResult { false,
                tr("Variable %1 holds a line break or NUL character").arg(printable(envVar->name())) };
        }
        values.insert(envVar->name(), *value);
    }

    if (!keyvaluefile::save(path, values))
        return SaveResult { false,
            tr("File access error", "Access error while writing to environment variables file") };
    return SaveResult { true, {} };
}

void EnvVarStore::printEnabledEnvVars()
{
    QVector<EnvVar *> enabled;
    int width = 0;
    for (EnvVar *envVar : qAsConst(m_envVars)) {
        if (envVar->stringValueOpt()) {
            enabled.append(envVar);
            width = std::max(width, envVar->name().size());
        }
    }
    for (EnvVar *envVar : qAsConst(enabled))
        LogFormatter(LogLevel::Info).log(Log::Global).noquote() << "    " << envVar->toString(width);
}

void EnvVarStore::makeExclusive(QSet<EnvVarBool *> envVars)
{
    QStringList enabledNames;
    for (EnvVarBool *envVar : qAsConst(envVars)) {
        if ((*envVar)())
            enabledNames.append(envVar->name());
    }
    if (enabledNames.size() >= 2) {
        enabledNames.sort();
        LogFormatter(LogLevel::Error).log(Log::Global)
            << "Request to make a set exlusive, but the following variables are enabled simultaneously:"
            << enabledNames.join(QLatin1Char(' '));
    }

    m_exclusiveSets.append(envVars);
    for (EnvVarBool *envVar : qAsConst(envVars)) {
        connect(envVar, &EnvVar::changed, this, &EnvVarStore::updateExclusiveVariables,
            static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::UniqueConnection));
    }
}

void EnvVarStore::updateExclusiveVariables()
{
    auto *const changedVar = qobject_cast<EnvVarBool *>(sender());
    if (!changedVar || !(*changedVar)())
        return;
    // Copies: switching members off re-enters this slot.
    QVector<QSet<EnvVarBool *>> const sets = m_exclusiveSets;
    for (QSet<EnvVarBool *> const &set : sets) {
        if (!set.contains(changedVar))
            continue;
        for (EnvVarBool *other : set) {
            if (other != changedVar)
                other->set(false);
        }
    }
}

void EnvVarStore::setVisibleIf(EnvVar *envVar, EnvVarBool *condition)
{
    QPointer<EnvVar> const target(envVar);
    auto const apply = [target, condition] {
        if (target)
            target->setFlag(Flag::Visible, (*condition)());
    };
    connect(condition, &EnvVar::changed, condition, apply, Qt::DirectConnection);
    apply();
}

} // namespace zttools::envvar
