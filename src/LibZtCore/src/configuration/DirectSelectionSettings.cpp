/*
 * Each setter stores its value and emits its signal only when storeIfChanged() reports a change;
 * none of them checks a range or touches another setting.
 */
#include "configuration/DirectSelectionSettings.h"

#include "configuration/StoreIfChanged.h"

void DirectSelectionSettings::setSelectionModeSetup(SelectionModeSetup setup)
{
    if (storeIfChanged(m_selectionModeSetup, setup))
        emit selectionModeSetupChanged();
}

void DirectSelectionSettings::setUseSugarPreselection(bool use)
{
    if (storeIfChanged(m_useSugarPreselection, use))
        emit useSugarPreselectionChanged();
}

void DirectSelectionSettings::setDefaultSugarPreselection(int preselection)
{
    // -1 is stored like any other number and means no preselection.
    if (storeIfChanged(m_defaultSugarPreselection, preselection))
        emit defaultSugarPreselectionChanged();
}

void DirectSelectionSettings::setReturnToDirectSelectionTime(qint64 minutes)
{
    if (storeIfChanged(m_returnToDirectSelectionTime, minutes))
        emit returnToDirectSelectionTimeChanged();
}
