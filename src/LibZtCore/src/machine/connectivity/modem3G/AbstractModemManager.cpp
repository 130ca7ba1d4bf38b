/*
 * The constructor only hands the parent to QObject; the destructor is defaulted.
 */
#include "machine/connectivity/modem3G/AbstractModemManager.h"

AbstractModemManager::AbstractModemManager(QObject *parent)
    : QObject(parent)
{
}

AbstractModemManager::~AbstractModemManager() = default;
