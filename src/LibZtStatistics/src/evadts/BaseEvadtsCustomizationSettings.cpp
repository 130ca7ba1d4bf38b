/*
 * Keeps the chosen customisation and reset modes and turns them into positions and translated
 * texts for a menu. Setters signal only real changes. The mode texts follow enum order while
 * positions follow the list of offered modes, so the two agree only if that list is ascending and
 * free of duplicates.
 */
#include "evadts/BaseEvadtsCustomizationSettings.h"

void BaseEvadtsCustomizationSettings::setCustomizationMode(EvadtsCustomizationMode customizationMode)
{
    if (m_customizationMode == customizationMode)
        return;
    // The mode is not checked against the offered ones.
    m_customizationMode = customizationMode;
    emit customizationModeChanged();
}

void BaseEvadtsCustomizationSettings::setEvadtsResetMode(EvadtsIntervalResetMode arg)
{
    if (m_resetMode == arg)
        return;
    m_resetMode = arg;
    emit evadtsResetModeChanged();
}

BaseEvadtsCustomizationSettings::EvadtsCustomizationMode BaseEvadtsCustomizationSettings::customizationModeFromIndex(
    int index) const
{
    if (index < 0 || index >= m_availableModes.size())
        return Off;
    // With Off and Pa7ToLa1 offered, index 1 gives Pa7ToLa1, whose enum value is 3.
    return m_availableModes.at(index);
}

int BaseEvadtsCustomizationSettings::customizationIndexFromMode(EvadtsCustomizationMode mode) const
{
    return m_availableModes.indexOf(mode);
}

QStringList BaseEvadtsCustomizationSettings::customizationModeModelStrings() const
{
    QStringList texts;
    // The upper bound is the last enum value; a mode added after it would be missing from the
    // texts.
    for (int mode = Off; mode <= Pa7ToLa1CashLess1_2; ++mode) {
        if (m_availableModes.contains(EvadtsCustomizationMode(mode)))
            texts.append(evadtsCustomizationModeToString(EvadtsCustomizationMode(mode)));
    }
    return texts;
}

QStringList BaseEvadtsCustomizationSettings::evadtsResetModeModel() const
{
    // Same order as the enum, so a position in this list equals the mode's value.
    return { evadtsResetModeToString(AutoResetMode), evadtsResetModeToString(SaveMode) };
}

QString BaseEvadtsCustomizationSettings::evadtsResetModeToString(EvadtsIntervalResetMode resetMode) const
{
    switch (resetMode) {
    case AutoResetMode:
        return tr("Auto mode");
    case SaveMode:
        return tr("Save mode");
    }
    return QString();
}

QString BaseEvadtsCustomizationSettings::evadtsCustomizationModeToString(
    EvadtsCustomizationMode evadtsCustomizationMode) const
{
    switch (evadtsCustomizationMode) {
    case Off:
        return tr("Off");
    case Hallvik:
        return tr("Hallvik");
    case Pux_Ira:
        return tr("Pux_Ira");
    case Pa7ToLa1:
        return tr("LA cash and 4 cashless list");
    case Pa7ToLa1CashLess1_2:
        return tr("LA list cashless 1-2");
    }
    return QString();
}

void BaseEvadtsCustomizationSettings::setAvailableCustomizationModes(QList<EvadtsCustomizationMode> const &modes)
{
    if (m_availableModes == modes)
        return;
    // The chosen mode is kept even if it is no longer offered; customizationIndexFromMode then
    // returns -1 for it.
    m_availableModes = modes;
    emit updateCustomizationModeTrad();
}
