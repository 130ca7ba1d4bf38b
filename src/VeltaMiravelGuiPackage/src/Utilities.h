#pragma once

#include <QBitArray>
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <functional>

class QObject;
class QTimer;

// The package's utility set, exported for other packages.
#define VELTAMIRAVEL_UTILITY_EXPORT Q_DECL_EXPORT

// The first count bits of the bytes, bit i being bit (i mod 8), least significant first, of byte i / 8; a count
// of 0 takes every bit. Empty when the bytes are too few or a set bit lies beyond the count in the last byte.
VELTAMIRAVEL_UTILITY_EXPORT QBitArray bytesToBits(QByteArray const &bytes, unsigned int count = 0);
// The bytes that pack the bits the same way; the unused high bits of the last byte are zero.
VELTAMIRAVEL_UTILITY_EXPORT QByteArray bitsToBytes(QBitArray const &bits, unsigned int count = 0);
// Organisation, application (with "_" for "-"), version before its first "-" and host name.
VELTAMIRAVEL_UTILITY_EXPORT QString appFullName();
// The MD5 digest of the name followed by the deployment's key, in lower-case hexadecimal. The key comes from
// the environment variable ZT_GUI_PACKAGE_PASSWORD_KEY (20 hexadecimal digits), read once; without a valid key
// the text is empty.
VELTAMIRAVEL_UTILITY_EXPORT QString passwordForName(QByteArray const &name);
// The 10 bytes of a key given as 20 hexadecimal digits; empty for any other text.
VELTAMIRAVEL_UTILITY_EXPORT QByteArray passwordKeyFromText(QByteArray const &text);
// The trimmed text cut to at most maxLength characters and to its first line, each cut marked by "...".
VELTAMIRAVEL_UTILITY_EXPORT QString trimToLength(QString text, int maxLength);
// A repeating timer of the parent running the action every interval milliseconds; the action runs once at once.
VELTAMIRAVEL_UTILITY_EXPORT QTimer *setTimer(QObject *parent, int interval, std::function<void()> action);
// The "key: value" lines of the text; values in one pair of double quotes lose them.
VELTAMIRAVEL_UTILITY_EXPORT QMap<QString, QVariant> parseVariantMap(QString const &text);
