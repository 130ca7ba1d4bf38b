#pragma once

#include "kio/misc/Crypt.h"
#include "ztbridge_export.h"

namespace bridge {
namespace misc {

// The tools' byte-array cipher under the caller's key. It obfuscates, it does not protect: kept because files
// and data the machine reads depend on it; use it for no new secret. Neither key nor data is ever logged.
class ZTBRIDGE_EXPORT Crypt : public kio::misc::Crypt
{
    Q_OBJECT

public:
    explicit Crypt(QObject *parent);

    QByteArray encrypt(Key key, QByteArray const &data) const override;
    QByteArray decrypt(Key key, QByteArray const &data) const override;
};

} // namespace misc
} // namespace bridge
