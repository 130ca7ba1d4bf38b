#include "configuration/ConfigurationGroup.h"

QString ConfigurationGroup::EncryptedFileSuffix = QStringLiteral("confGroup");
