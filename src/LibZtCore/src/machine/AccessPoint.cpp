/*
 * Holds one scan result and turns the security enumerations into fixed texts; each converter
 * answers known values inside its switch, so the lines after it run only for a number outside the
 * enumeration.
 */
#include "machine/AccessPoint.h"

#include "ZtAssert.h"

#include <utility>

AccessPoint::AccessPoint(QObject *parent)
    : QObject(parent)
{
}

// The two authentication kinds and the user name are not set here and keep their defaults from the
// class, even for an enterprise network.
AccessPoint::AccessPoint(
    QString name, EncryptionMethod encryptionMethod, int rssi, unsigned char quality, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_encryptionMethod(encryptionMethod)
    , m_rssi(rssi)
    , m_quality(quality)
{
}

QString AccessPoint::encryptionMethodToString(EncryptionMethod method)
{
    // There is no default label, so a compiler can warn when a new enumerator has no text here.
    switch (method) {
    case None:
        return QStringLiteral("Open");
    case WEP:
        return QStringLiteral("WEP");
    case WPApersonal:
        return QStringLiteral("WPA Personal");
    case WPAenterprise:
        return QStringLiteral("WPA Enterprise");
    }
    printAssertMsg("", "Invalid encryption method index", __FILE__, __LINE__);
    return QString();
}

QString AccessPoint::authenticationToString(Authentication method)
{
    switch (method) {
    case PEAP:
        return QStringLiteral("PEAP");
    case LEAP:
        return QStringLiteral("LEAP");
    }
    printAssertMsg("", "Invalid authentication method index", __FILE__, __LINE__);
    return QString();
}

QString AccessPoint::innerAuthenticationToString(InnerAuthentication method)
{
    switch (method) {
    case MSCHAPV2:
        return QStringLiteral("MSCHAPV2");
    case MD5:
        return QStringLiteral("MD5");
    case GTC:
        return QStringLiteral("GTC");
    }
    printAssertMsg("", "Invalid inner authentication method index", __FILE__, __LINE__);
    return QString();
}
