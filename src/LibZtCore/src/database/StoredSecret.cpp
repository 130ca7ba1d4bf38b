#include "database/StoredSecret.h"

#include "database/DatabaseSecrets.h"

#include "SimpleCrypt.h"

namespace storedsecret {

SimpleCrypt cipher()
{
    SimpleCrypt crypt(dbsecrets::storedSecretKey());
    // The checksum keeps the text short: a 63-character WPA key stays within the 100 characters its column
    // declares.
    crypt.setCompressionMode(SimpleCrypt::CompressionNever);
    crypt.setIntegrityProtectionMode(SimpleCrypt::ProtectionChecksum);
    return crypt;
}

} // namespace storedsecret

namespace dbsecrets {

QString protectSecret(QString const &secret)
{
    if (secret.isEmpty())
        return QString();
    return storedsecret::cipher().encryptToString(secret);
}

QString revealSecret(QString const &stored)
{
    if (stored.isEmpty())
        return QString();
    // Most plain texts are not Base64 or lack the cipher's version byte: those are taken without a decipher try.
    QByteArray::FromBase64Result const decoded
        = QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    SimpleCrypt crypt = storedsecret::cipher();
    if (!decoded || decoded.decoded.size() <= 2 || !crypt.checkVersion(decoded.decoded))
        return stored;
    QByteArray const secret = crypt.decryptToByteArray(decoded.decoded);
    if (crypt.lastError() != SimpleCrypt::ErrorNoError)
        return stored;
    return QString::fromUtf8(secret);
}

} // namespace dbsecrets
