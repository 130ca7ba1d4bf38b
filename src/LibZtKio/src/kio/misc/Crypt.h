#pragma once

#include "kio/priv/NewType.h"
#include "ztkio_export.h"

#include <QByteArray>
#include <QObject>

namespace kio {
namespace misc {
namespace privt {
namespace tag {

struct Key;

} // namespace tag
} // namespace privt

// Byte arrays enciphered with the machine's cipher under a caller's 64-bit key.
class ZTKIO_EXPORT Crypt : public QObject
{
    Q_OBJECT

public:
    using Key = kio::priv::NewType<kio::misc::privt::tag::Key, unsigned long long>;

    explicit Crypt(QObject *parent)
        : QObject(parent)
    {
    }

    virtual QByteArray encrypt(Key key, QByteArray const &data) const = 0;
    virtual QByteArray decrypt(Key key, QByteArray const &data) const = 0;
};

} // namespace misc
} // namespace kio
