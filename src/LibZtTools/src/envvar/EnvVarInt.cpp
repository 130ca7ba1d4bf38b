#include "envvar/EnvVarInt.h"

namespace zttools::envvar {

EnvVarInt::EnvVarInt(char const *name, char const *description, Category category, Flags flags, char const *buildText)
    : EnvVar(name, description, category, flags, Type::Integer)
{
    update(buildText);
}

int EnvVarInt::operator()() const
{
    auto const value = stringValueOpt();
    return value ? value->toInt(nullptr, 10) : 0;
}

void EnvVarInt::set(int value) { setStringValueOpt(ValueType::Env, QString::number(value)); }

Type EnvVarInt::type() const { return Type::Integer; }

bool EnvVarInt::isStringValueValid(QString const &text) const
{
    bool ok = false;
    text.toInt(&ok, 10);
    return ok;
}

} // namespace zttools::envvar
