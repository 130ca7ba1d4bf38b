/*
 * Assembles the token in one pass: the key is checked before anything else, header and payload are
 * encoded and joined by a dot, and the HMAC over exactly that joined text becomes the third part.
 */
#include "loyalty/Token.h"

#include "LogFormatter.h"
#include "loyalty/DeploymentSettings.h"
#include "machine/LocalClock.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>

namespace core {
namespace loyalty {

namespace {

QByteArray base64Url(QByteArray const &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Compact JSON; the object keeps its keys in ascending order.
QByteArray encoded(QJsonObject const &object)
{
    return base64Url(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

QString Token::generate(QString const &serialNumber, ProductType type)
{
    QByteArray const key = deployment::signingKey();
    if (key.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation)
            << Q_FUNC_INFO << "No loyalty token: setting missing or invalid:" << deployment::SigningKeyName;
        return QString();
    }
    // The product fits 64 bits: 1700000000000 ms becomes 1700000000000000000, below the limit of
    // about 9.22e18. The resolution stays one millisecond, so the last six digits are zeros.
    qint64 const nanoseconds = LocalClock::now().toMSecsSinceEpoch() * 1000000;
    QJsonObject const header { { QStringLiteral("typ"), QStringLiteral("JWT") },
        { QStringLiteral("alg"), QStringLiteral("HS256") } };
    // As a string the nanosecond count survives any JSON reader; a number read as a double is
    // exact only up to 2^53, about 9.0e15.
    QJsonObject const payload { { QStringLiteral("sn"), serialNumber },
        { QStringLiteral("iat"), QString::number(nanoseconds) },
        { QStringLiteral("vendorId"), QStringLiteral("Solvane") },
        { QStringLiteral("pType"), QString::number(int(type)) } };
    QByteArray const signingInput = encoded(header) + '.' + encoded(payload);
    QByteArray const signature = QMessageAuthenticationCode::hash(signingInput, key, QCryptographicHash::Sha256);
    return QString::fromLatin1(signingInput + '.' + base64Url(signature));
}

} // namespace loyalty
} // namespace core
