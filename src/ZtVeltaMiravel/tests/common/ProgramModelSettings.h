#pragma once

#include "ModelNewFenzoSettings.h"

#include <QString>

// The model settings as the program builds them: named "newfenzo", with the configuration group "newfenzogroup" and
// the model's settings file loaded by the settings reader (one document shared by every settings object).
class ProgramModelSettings : public ModelNewFenzoSettings
{
    Q_OBJECT

public:
    explicit ProgramModelSettings(QString const &settingsFile = QStringLiteral(":/settingsNewFenzo.json"));
};
