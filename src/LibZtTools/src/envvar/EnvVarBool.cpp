#include "envvar/EnvVarBool.h"

namespace zttools::envvar {

EnvVarBool::EnvVarBool(char const *name, char const *description, Category category, Flags flags, char const *buildText)
    : EnvVar(name, description, category, flags, Type::Boolean)
    , m_enabledValue(QStringLiteral("1"))
    , m_disabledValue(QStringLiteral("0"))
{
    update(buildText);
}

bool EnvVarBool::operator()() const
{
    auto const value = stringValueOpt();
    return value && *value == m_enabledValue;
}

void EnvVarBool::set(bool on) { setStringValueOpt(ValueType::Env, on ? m_enabledValue : m_disabledValue); }

void EnvVarBool::conditionallyEnableIfUnset(bool condition)
{
    if (condition && !stringValueOpt(ValueType::Define) && !stringValueOpt(ValueType::Env))
        set(true);
}

void EnvVarBool::enableIfUnset() { conditionallyEnableIfUnset(true); }

Type EnvVarBool::type() const { return Type::Boolean; }

bool EnvVarBool::isStringValueValid(QString const &text) const
{
    return text == m_enabledValue || text == m_disabledValue;
}

} // namespace zttools::envvar
