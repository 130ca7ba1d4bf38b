#include "envvarui/EnvVarUi.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"
#include "envvar/EnvVarBool.h"

#include <stdexcept>

namespace ztgui {
namespace envvarui {

using zttools::envvar::EnvVar;
using zttools::envvar::EnvVarBool;
using zttools::envvar::Flag;
using ValueType = EnvVar::ValueType;

EnvVarUi::EnvVarUi(EnvVar &envVar, QObject *parent)
    : QObject(parent)
    , m_envVar(envVar)
{
    connect(&m_envVar, &EnvVar::changed, this, &EnvVarUi::changed);
}

QMap<zttools::envvar::Type, EnvVarUi::Type> const &EnvVarUi::typesMap()
{
    static QMap<zttools::envvar::Type, Type> const s_types = {
        { zttools::envvar::Type::Boolean, Boolean },
        { zttools::envvar::Type::String, String },
        { zttools::envvar::Type::Integer, Integer },
    };
    return s_types;
}

QString EnvVarUi::stringValueDefine() const { return m_envVar.stringValueOpt(ValueType::Define).value_or(QString()); }

QString EnvVarUi::stringValueEnv() const { return m_envVar.stringValueOpt(ValueType::Env).value_or(QString()); }

QString EnvVarUi::newStringValueEnv() const
{
    return m_newStringValueEnvOpt ? m_newStringValueEnvOpt->value_or(QString()) : QString();
}

bool EnvVarUi::isStringValueDefineSet() const { return m_envVar.stringValueOpt(ValueType::Define).has_value(); }

bool EnvVarUi::isStringValueEnvSet() const { return m_envVar.stringValueOpt(ValueType::Env).has_value(); }

bool EnvVarUi::visible() const { return m_envVar.flags().testFlag(Flag::Visible); }

bool EnvVarUi::editable() const { return m_envVar.flags().testFlag(Flag::Editable); }

bool EnvVarUi::needsRestart() const { return m_envVar.flags().testFlag(Flag::NeedsRestart); }

EnvVarUi::Type EnvVarUi::type() const
{
    auto const it = typesMap().constFind(m_envVar.type());
    if (it == typesMap().cend()) {
        printAssertMsg(
            "typesMap().contains(type)", QStringLiteral("Unknown type of variable ") + name(), __FILE__, __LINE__);
        return String;
    }
    return *it;
}

bool EnvVarUi::enabled() const
{
    auto const *boolean = qobject_cast<EnvVarBool const *>(&m_envVar);
    return boolean && (*boolean)();
}

bool EnvVarUi::setEnabled(bool enabled)
{
    auto *boolean = qobject_cast<EnvVarBool *>(&m_envVar);
    if (!boolean || !acceptsEdit(nullptr, Q_FUNC_INFO))
        return false;
    boolean->set(enabled);
    return true;
}

bool EnvVarUi::lessThan(QString const &a, QString const &b)
{
    static QString const debugPrefix = QStringLiteral("ZT_DEBUG");
    static QString const debugAll = QStringLiteral("ZT_DEBUG_ALL");
    auto const rank = [](QString const &name) {
        if (!name.startsWith(debugPrefix, Qt::CaseSensitive))
            return 0;
        return name == debugAll ? 1 : 2;
    };
    int const rankA = rank(a);
    int const rankB = rank(b);
    if (rankA != rankB)
        return rankA < rankB;
    return a < b;
}

bool EnvVarUi::operator<(EnvVarUi const &other) const { return lessThan(name(), other.name()); }

bool EnvVarUi::acceptsEdit(QString const *text, char const *caller) const
{
    if (!editable()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << caller << "Variable is not editable:" << name();
        return false;
    }
    if (!text)
        return true;
    if (EnvVar::holdsLineBreakOrNul(*text)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << caller << "Refusing a carriage return, line feed or NUL character in the value of" << name();
        return false;
    }
    if (!m_envVar.isStringValueValid(*text)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << caller << "Invalid value" << *text << "for variable" << name();
        return false;
    }
    return true;
}

bool EnvVarUi::setNewStringValueEnv(QString newValue)
{
    if (!acceptsEdit(&newValue, Q_FUNC_INFO))
        return false;
    optional<QString> const current = m_envVar.stringValueOpt(ValueType::Env);
    if (current && *current == newValue)
        m_newStringValueEnvOpt.reset();
    else
        m_newStringValueEnvOpt = optional<QString>(newValue);
    emit changed();
    return true;
}

void EnvVarUi::setNewStringValueEnvNone()
{
    if (!acceptsEdit(nullptr, Q_FUNC_INFO))
        return;
    if (isStringValueEnvSet())
        m_newStringValueEnvOpt = optional<QString>();
    else
        m_newStringValueEnvOpt.reset();
    emit changed();
}

void EnvVarUi::discardNewStringValueEnv()
{
    m_newStringValueEnvOpt.reset();
    emit changed();
}

void EnvVarUi::applyNewStringValueEnv()
{
    if (!m_newStringValueEnvOpt) {
        printAssertMsg("m_newStringValueEnvOpt", "No pending change to apply", __FILE__, __LINE__);
        return;
    }
    optional<QString> const value = *m_newStringValueEnvOpt;
    m_newStringValueEnvOpt.reset();
    try {
        m_envVar.setStringValueOpt(ValueType::Env, value);
    } catch (std::invalid_argument const &error) {
        // Refused when it was typed already; the variable keeps its value.
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << QString::fromUtf8(error.what());
    }
    emit changed();
}

} // namespace envvarui
} // namespace ztgui
