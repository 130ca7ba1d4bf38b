#pragma once

#include "envvar/EnvVar.h"

namespace zttools::envvar {

// A text setting; a null string when unset.
class ZTTOOLS_EXPORT EnvVarString : public EnvVar
{
    Q_OBJECT

public:
    EnvVarString(char const *name, char const *description, Category category, Flags flags, char const *buildText);

    QString operator()() const;
    void set(QString const &text);

    Type type() const override;
    bool isStringValueValid(QString const &text) const override;
};

} // namespace zttools::envvar
