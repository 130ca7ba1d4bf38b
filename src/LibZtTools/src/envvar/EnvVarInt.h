#pragma once

#include "envvar/EnvVar.h"

namespace zttools::envvar {

// A base-10 integer setting; 0 when unset.
class ZTTOOLS_EXPORT EnvVarInt : public EnvVar
{
    Q_OBJECT

public:
    EnvVarInt(char const *name, char const *description, Category category, Flags flags, char const *buildText);

    int operator()() const;
    void set(int value);

    Type type() const override;
    bool isStringValueValid(QString const &text) const override;
};

} // namespace zttools::envvar
