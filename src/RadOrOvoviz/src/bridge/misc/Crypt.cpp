/*
 * Each call builds a SimpleCrypt from the caller's key and hands it the data, so this class keeps
 * neither key nor cipher between calls.
 */
#include "bridge/misc/Crypt.h"

#include "SimpleCrypt.h"

namespace bridge {
namespace misc {

Crypt::Crypt(QObject *parent)
    : kio::misc::Crypt(parent)
{
}

QByteArray Crypt::encrypt(Key key, QByteArray const &data) const
{
    SimpleCrypt cipher(key.get());
    return cipher.encryptToByteArray(data);
}

QByteArray Crypt::decrypt(Key key, QByteArray const &data) const
{
    SimpleCrypt cipher(key.get());
    return cipher.decryptToByteArray(data);
}

} // namespace misc
} // namespace bridge
