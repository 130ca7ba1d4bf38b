#include "configuration/CleaningSettings.h"

#include "configuration/StoreIfChanged.h"

CleaningSettings::CleaningSettings(QObject *parent)
    : QObject(parent)
{
}

void CleaningSettings::setEnableAutomaticCleaning(bool enable)
{
    if (storeIfChanged(m_enableAutomaticCleaning, enable))
        emit enableAutomaticCleaningChanged();
}
