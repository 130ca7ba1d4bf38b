/*
 * Collects free helper functions for bit packing, naming, passwords, text and timers. They are
 * independent of each other except for the password path, where passwordForName() takes a key that
 * is read from the environment on first use and checked by passwordKeyFromText().
 */
#include "Utilities.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>
#include <QtDebug>

namespace {

char const PasswordKeyVariable[] = "ZT_GUI_PACKAGE_PASSWORD_KEY";
int const PasswordKeyBytes = 10;

QByteArray readPasswordKey()
{
    QByteArray const key = passwordKeyFromText(qgetenv(PasswordKeyVariable));
    // The key itself is never written anywhere.
    if (key.isEmpty())
        qWarning() << Q_FUNC_INFO << "No valid password key in" << PasswordKeyVariable
                   << "(20 hexadecimal digits): passwords are empty";
    return key;
}

// Read once per process.
QByteArray const &passwordKey()
{
    static QByteArray const key = readPasswordKey();
    return key;
}

} // namespace

// Builds the form in which QDataStream stores a QBitArray, a 32-bit bit count and then the packed
// bytes, and lets Qt decode it. The byte 0x05 with a count of 3 gives the bits 1, 0, 1.
QBitArray bytesToBits(QByteArray const &bytes, unsigned int count)
{
    if (count == 0)
        count = unsigned(bytes.size()) * 8;
    QByteArray encoded;
    {
        QDataStream out(&encoded, QIODevice::WriteOnly);
        out << quint32(count);
    }
    encoded.append(bytes);
    QDataStream in(encoded);
    QBitArray bits;
    in >> bits;
    if (in.status() != QDataStream::Ok)
        return QBitArray();
    return bits;
}

QByteArray bitsToBytes(QBitArray const &bits, unsigned int)
{
    QByteArray encoded;
    QDataStream out(&encoded, QIODevice::WriteOnly);
    out << bits;
    // Drops the four bytes of the bit count that precede the packed bits.
    return encoded.mid(4);
}

QString appFullName()
{
    QString name = QCoreApplication::applicationName();
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QString const version = QCoreApplication::applicationVersion().section(QLatin1Char('-'), 0, 0);
    // The strings go in with a single arg() call, so a "%1" inside a name is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QCoreApplication::organizationName(), name, version, QSysInfo::machineHostName());
}

QByteArray passwordKeyFromText(QByteArray const &text)
{
    // Checked first because fromHex() skips invalid characters instead of failing. \z, unlike $,
    // also refuses a trailing line feed.
    static QRegularExpression const hexDigits(QStringLiteral("\\A[0-9A-Fa-f]{%1}\\z").arg(PasswordKeyBytes * 2));
    if (!hexDigits.match(QString::fromLatin1(text)).hasMatch())
        return QByteArray();
    return QByteArray::fromHex(text);
}

QString passwordForName(QByteArray const &name)
{
    QByteArray const &key = passwordKey();
    // Without a key the result is empty, not a digest of the name alone.
    if (key.isEmpty())
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(name + key, QCryptographicHash::Md5).toHex());
}

QString trimToLength(QString text, int maxLength)
{
    text = text.trimmed();
    // With a maxLength of 10, a text of 12 characters keeps 7 and gains the three dots.
    if (text.length() > maxLength)
        text = text.left(maxLength - 3) + QLatin1String("...");
    // The dot also matches line breaks here, so the match runs from the first break to the end of
    // the text.
    static QRegularExpression const lineBreak(
        QStringLiteral("\\r?\\n.*$"), QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatch const match = lineBreak.match(text);
    if (match.hasMatch())
        text = text.left(match.capturedStart()) + QLatin1String("...");
    return text;
}

QTimer *setTimer(QObject *parent, int interval, std::function<void()> action)
{
    auto *timer = new QTimer(parent);
    // The timer is also the connection's context, so the action is dropped when the timer is
    // deleted.
    QObject::connect(timer, &QTimer::timeout, timer, action, Qt::DirectConnection);
    timer->setSingleShot(false);
    timer->start(interval);
    // Runs before the caller has received the timer pointer.
    action();
    return timer;
}

QMap<QString, QVariant> parseVariantMap(QString const &text)
{
    QMap<QString, QVariant> map;
    static QRegularExpression const lineEnd(QStringLiteral("\\r?\\n"));
    QStringList const lines = text.split(lineEnd);
    for (QString const &line : lines) {
        int const separator = line.indexOf(QLatin1String(": "));
        // Skips lines without ": " and those with nothing before it. The first ": " splits, so "a:
        // b: c" gives the key "a" and the value "b: c".
        if (separator <= 0)
            continue;
        QString const key = line.left(separator).trimmed();
        QString value = line.mid(separator + 1).trimmed();
        // The count of 2 keeps a lone quote, and a value such as "a" or "b" with four quotes,
        // unchanged.
        if (value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))
            && value.count(QLatin1Char('"')) == 2)
            value = value.mid(1, value.length() - 2);
        // A repeated key keeps its last value.
        map.insert(key, value);
    }
    return map;
}
