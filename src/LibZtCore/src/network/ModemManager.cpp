/*
 * Keeps the given settings pointer and answers a switch change by calling updateConnection().
 */
#include "network/ModemManager.h"

ModemManager::ModemManager(ModemParameters *settings, QObject *parent)
    : QObject(parent)
    , m_pSettings(settings)
{
}

void ModemManager::onSafetySwitchChanged(bool) { updateConnection(); }
