#pragma once

#include "envvar/EnvVar.h"

namespace zttools::envvar {

// A switch: true exactly when the effective value is "1".
class ZTTOOLS_EXPORT EnvVarBool : public EnvVar
{
    Q_OBJECT

public:
    EnvVarBool(char const *name, char const *description, Category category, Flags flags, char const *buildText);

    bool operator()() const;
    void set(bool on);

    // Switches the variable on when it has no value of either origin and the condition holds.
    void conditionallyEnableIfUnset(bool condition);
    void enableIfUnset();

    Type type() const override;
    bool isStringValueValid(QString const &text) const override;

private:
    QString const m_enabledValue;
    QString const m_disabledValue;
};

} // namespace zttools::envvar
