#include "envvar/EnvVarString.h"

namespace zttools::envvar {

EnvVarString::EnvVarString(
    char const *name, char const *description, Category category, Flags flags, char const *buildText)
    : EnvVar(name, description, category, flags, Type::String)
{
    update(buildText);
}

QString EnvVarString::operator()() const { return stringValueOpt().value_or(QString()); }

void EnvVarString::set(QString const &text) { setStringValueOpt(ValueType::Env, text); }

Type EnvVarString::type() const { return Type::String; }

bool EnvVarString::isStringValueValid(QString const &) const { return true; }

} // namespace zttools::envvar
