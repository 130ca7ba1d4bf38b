/*
 * Both setters store and signal only a real change, and the constructor forwards the two property
 * signals to changed(), so a listener needs just one connection.
 */
#include "DisplayDisabledModes.h"

DisplayDisabledModes::DisplayDisabledModes(QObject *parent)
    : QObject(parent)
{
    connect(this, &DisplayDisabledModes::disabilityUIAllowedChanged, this, &DisplayDisabledModes::changed);
    connect(this, &DisplayDisabledModes::disabilityUIIsDefaultChanged, this, &DisplayDisabledModes::changed);
}

void DisplayDisabledModes::setDisabilityUIAllowed(bool allowed)
{
    if (m_disabilityUIAllowed == allowed)
        return;
    // Stored before the emit, so a slot that reads the getter sees the new value.
    m_disabilityUIAllowed = allowed;
    emit disabilityUIAllowedChanged();
}

void DisplayDisabledModes::setDisabilityUIIsDefault(bool isDefault)
{
    if (m_disabilityUIIsDefault == isDefault)
        return;
    m_disabilityUIIsDefault = isDefault;
    emit disabilityUIIsDefaultChanged();
}
