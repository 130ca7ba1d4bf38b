#include "machine/connectivity/modem3G/ModemParameters.h"

#include "LogFormatter.h"
#include "database/DatabaseSecrets.h"

#include <QRegularExpression>
#include <QStringList>

#ifndef ZT_DEFAULT_MODEM_APN
#define ZT_DEFAULT_MODEM_APN "internet"
#endif

namespace modemparameters {

template <typename Value, typename Signal>
void store(ModemParameters *parameters, Value &member, Value const &value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    emit(parameters->*signal)();
}

} // namespace modemparameters

ModemParameters::ModemParameters(QObject *parent)
    : QObject(parent)
    , m_pin(dbsecrets::initialModemPin())
    , m_apn(defaultApn())
{
}

QString ModemParameters::defaultApn() { return QStringLiteral(ZT_DEFAULT_MODEM_APN); }

void ModemParameters::setIsEnabled(bool value)
{
    modemparameters::store(this, m_enabled, value, &ModemParameters::isEnabledChanged);
}

void ModemParameters::setPin(QString const &value)
{
    modemparameters::store(this, m_pin, value, &ModemParameters::pinChanged);
}

void ModemParameters::setApn(QString const &value)
{
    modemparameters::store(this, m_apn, value, &ModemParameters::apnChanged);
}

void ModemParameters::setUser(QString const &value)
{
    modemparameters::store(this, m_user, value, &ModemParameters::userChanged);
}

void ModemParameters::setPassword(QString const &value)
{
    modemparameters::store(this, m_password, value, &ModemParameters::passwordChanged);
}

void ModemParameters::setRoaming(bool value)
{
    modemparameters::store(this, m_roaming, value, &ModemParameters::roamingChanged);
}

bool ModemParameters::isValidPin(QString const &pin)
{
    static QRegularExpression const digits(QStringLiteral("^([0-9]{4,8})?$"));
    return digits.match(pin).hasMatch();
}

bool ModemParameters::isValidApn(QString const &apn)
{
    static QRegularExpression const name(QStringLiteral("^[A-Za-z0-9.-]*$"));
    return name.match(apn).hasMatch();
}

bool ModemParameters::isValidCredential(QString const &text)
{
    for (QChar const character : text) {
        if (character == QLatin1Char('"') || character == QLatin1Char('\\') || character == QLatin1Char('\'')
            || character.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool ModemParameters::checkValues() const
{
    // Names the field only: the values may be secrets.
    QStringList faults;
    if (!isValidPin(m_pin))
        faults << QStringLiteral("PIN");
    if (!isValidApn(m_apn))
        faults << QStringLiteral("APN");
    if (!isValidCredential(m_user))
        faults << QStringLiteral("user");
    if (!isValidCredential(m_password))
        faults << QStringLiteral("password");
    if (faults.isEmpty())
        return true;
    LogFormatter(LogLevel::Warning).log(Log::Global)
        << Q_FUNC_INFO << "Modem settings refused, invalid:" << faults.join(QStringLiteral(", "));
    return false;
}
