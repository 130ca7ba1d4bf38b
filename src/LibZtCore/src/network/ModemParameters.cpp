/*
 * Gives the modem settings their starting PIN and APN, and routes the setters through one helper
 * that signals only real changes.
 */
#include "network/ModemParameters.h"

#include "database/DatabaseSecrets.h"

#ifndef ZT_DEFAULT_MODEM_APN
// A build may define its own APN, but it has to be a string literal because defaultApn() passes it
// to QStringLiteral.
#define ZT_DEFAULT_MODEM_APN "internet"
#endif

namespace {

template <typename Value, typename Signal>
void store(ModemParameters *parameters, Value &member, Value const &value, Signal signal)
{
    // Setting an equal value stays silent, which also keeps two objects that update each other
    // from looping.
    if (member == value)
        return;
    member = value;
    // Comes after the assignment so that a slot reading the getter sees the new value. The
    // brackets around the member pointer are needed because a call binds tighter than ->*.
    emit(parameters->*signal)();
}

} // namespace

ModemParameters::ModemParameters(QObject *parent)
    : QObject(parent)
    , m_pin(dbsecrets::initialModemPin())
    , m_apn(defaultApn())
{
}

QString ModemParameters::defaultApn() { return QStringLiteral(ZT_DEFAULT_MODEM_APN); }

void ModemParameters::setIsEnabled(bool value) { store(this, m_enabled, value, &ModemParameters::isEnabledChanged); }

void ModemParameters::setPin(QString const &value) { store(this, m_pin, value, &ModemParameters::pinChanged); }

void ModemParameters::setApn(QString const &value) { store(this, m_apn, value, &ModemParameters::apnChanged); }

void ModemParameters::setUser(QString const &value) { store(this, m_user, value, &ModemParameters::userChanged); }

void ModemParameters::setPassword(QString const &value)
{
    store(this, m_password, value, &ModemParameters::passwordChanged);
}

void ModemParameters::setRoaming(bool value) { store(this, m_roaming, value, &ModemParameters::roamingChanged); }
