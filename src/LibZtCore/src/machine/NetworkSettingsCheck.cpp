/*
 * Judges Ethernet and Wi-Fi settings and returns the translated reason for the first broken rule,
 * or an empty string when there is none. wifiRefusal tests the Wi-Fi values first and ends in
 * ipRefusal, which is all that ethernetRefusal uses. The settings are only read. The rules follow
 * what NetworkManager writes into its files, where values are inserted without escaping.
 */
#include "machine/NetworkSettingsCheck.h"

#include "machine/NetworkParameters.h"
#include "machine/WifiParameters.h"

#include <QCoreApplication>
#include <QStringList>

namespace networksettingscheck {

// The manager's translation context; the texts are marked where they are written.
QString text(char const *source) { return QCoreApplication::translate("NetworkManager", source); }

bool isDecimalByte(QString const &part)
{
    // Three digits at most also keep toInt() from overflowing: "255" and "007" pass, "256" does
    // not.
    if (part.isEmpty() || part.size() > 3)
        return false;
    for (QChar const c : part) {
        // Compared with ASCII digits, so a sign, a blank or a digit of another script is refused.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return part.toInt() <= 255;
}

// Characters that would end a line of the interfaces file or a quoted value of the supplicant file.
bool holdsForbiddenCharacter(QString const &value)
{
    for (QChar const c : value) {
        // Other_Control takes in newline, carriage return, tab and the zero character. Blanks and
        // letters outside ASCII pass, as a network name may hold them.
        QChar::Category const category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph || c == QLatin1Char('"') || c == QLatin1Char('\\'))
            return true;
    }
    return false;
}

bool isPrintableAscii(QString const &value)
{
    for (QChar const c : value) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

// True for an empty text as well; isWepKey has tested the length before.
bool isHexadecimal(QString const &value)
{
    for (QChar const c : value) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

// The length picks the rule: 5 or 13 count as characters, 10 or 26 as hexadecimal digits. A key of
// ten characters with a "g" in it is therefore refused.
bool isWepKey(QString const &key)
{
    int const length = key.size();
    if ((length == 5 || length == 13) && isPrintableAscii(key))
        return true;
    return (length == 10 || length == 26) && isHexadecimal(key);
}

QString keyRefusal(WifiParameters const &parameters)
{
    QString const &key = parameters.pass();
    if (holdsForbiddenCharacter(key))
        return text(QT_TRANSLATE_NOOP("NetworkManager", "Invalid character in the Wi-Fi key"));
    // Without a network name wpaSupplicantConfig writes no key, so its length does not matter.
    if (parameters.SSID().isEmpty())
        return QString();
    switch (parameters.encryptionMethod()) {
    case AccessPoint::WPApersonal:
        // Once the key is known to be ASCII, size() is also its length in bytes.
        if (key.size() < 8 || key.size() > 63 || !isPrintableAscii(key))
            return text(QT_TRANSLATE_NOOP("NetworkManager", "The WPA key needs 8 to 63 printable ASCII characters"));
        break;
    case AccessPoint::WEP:
        if (!isWepKey(key))
            return text(QT_TRANSLATE_NOOP(
                "NetworkManager", "The WEP key needs 5 or 13 characters or 10 or 26 hexadecimal digits"));
        break;
    // An open network's entry has no key line, and for an enterprise password only the character
    // test above applies.
    case AccessPoint::None:
    case AccessPoint::WPAenterprise:
        break;
    }
    return QString();
}

} // namespace networksettingscheck

namespace networkcheck {

using namespace networksettingscheck;

bool isDottedQuad(QString const &text)
{
    // The split keeps empty parts, so a doubled dot leaves a part that isDecimalByte refuses and a
    // trailing dot adds one to the count.
    QStringList const parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (QString const &part : parts) {
        if (!isDecimalByte(part))
            return false;
    }
    return true;
}

QString ipRefusal(NetworkParameters const &parameters)
{
    // eth0Config and wlan0Config write address lines only for an active static side, so leftovers
    // on another side must not block the settings.
    if (!parameters.isActive() || parameters.isDHCP())
        return QString();
    // Taken apart here rather than by isDottedQuad, so that a wrong number of parts and a bad part
    // get different messages.
    QStringList const parts = parameters.ipAddress().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return text(QT_TRANSLATE_NOOP("NetworkManager", "Incorrect IP address length"));
    for (QString const &part : parts) {
        if (!isDecimalByte(part))
            return text(QT_TRANSLATE_NOOP("NetworkManager", "Invalid IP address"));
    }
    if (!isDottedQuad(parameters.maskIpAddress()))
        return text(QT_TRANSLATE_NOOP("NetworkManager", "Incorrect netmask address"));
    // An empty gateway is written as the zero address; an empty name server leaves the resolver alone.
    if (!parameters.gatewayIpAddress().isEmpty() && !isDottedQuad(parameters.gatewayIpAddress()))
        return text(QT_TRANSLATE_NOOP("NetworkManager", "Invalid gateway address"));
    if (!parameters.dnsIpAddress().isEmpty() && !isDottedQuad(parameters.dnsIpAddress()))
        return text(QT_TRANSLATE_NOOP("NetworkManager", "Invalid DNS address"));
    return QString();
}

QString ethernetRefusal(NetworkParameters const &parameters) { return ipRefusal(parameters); }

QString wifiRefusal(WifiParameters const &parameters)
{
    // The range matters because wpaSupplicantConfig writes a named network as open for a value
    // below None, and writes no network entry for one it has no case for.
    int const encryption = parameters.encryptionMethod();
    if (encryption < AccessPoint::None || encryption > AccessPoint::WPAenterprise)
        return text(QT_TRANSLATE_NOOP("NetworkManager", "Invalid Wi-Fi encryption method"));
    // This and the inner method are tested for every encryption, although only WPAenterprise puts
    // them in the file.
    int const authentication = parameters.authentication();
    if (authentication < AccessPoint::PEAP || authentication > AccessPoint::LEAP)
        return text(QT_TRANSLATE_NOOP("NetworkManager", "Invalid Wi-Fi authentication method"));
    int const inner = parameters.innerAuthentication();
    if (inner < AccessPoint::MSCHAPV2 || inner > AccessPoint::GTC)
        return text(QT_TRANSLATE_NOOP("NetworkManager", "Invalid Wi-Fi inner authentication method"));
    QString const &ssid = parameters.SSID();
    // The limit counts UTF-8 bytes, not characters: 20 letters of two bytes each make 40 and are
    // refused.
    if (ssid.toUtf8().size() > 32)
        return text(QT_TRANSLATE_NOOP("NetworkManager", "The network name (SSID) is longer than 32 bytes"));
    if (holdsForbiddenCharacter(ssid))
        return text(QT_TRANSLATE_NOOP("NetworkManager", "Invalid character in the network name (SSID)"));
    QString const key = keyRefusal(parameters);
    if (!key.isEmpty())
        return key;
    // The user name is written between quotes like the network name, so the same characters are
    // barred.
    if (holdsForbiddenCharacter(parameters.username()))
        return text(QT_TRANSLATE_NOOP("NetworkManager", "Invalid character in the user name"));
    return ipRefusal(parameters);
}

} // namespace networkcheck
