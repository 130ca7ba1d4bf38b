#include "BinaryDataFormatter.h"

#include "WrongByteDataException.h"

#include <QRegularExpression>
#include <QStringList>

BinaryDataFormatter::BinaryDataFormatter(QByteArray const &data)
    : m_data(data)
{
}

BinaryDataFormatter::BinaryDataFormatter(QString const &hexText) { convertHexString(hexText); }

void BinaryDataFormatter::convertHexString(QString const &hexText)
{
    QString cleaned = hexText.toUpper();
    cleaned.remove(QStringLiteral("0X")).remove(QLatin1Char(':')).remove(QLatin1Char('-'));

    // Anchored at the very end: "$" alone would also accept a final line feed.
    static QRegularExpression const hexDigits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-F]*")));
    if (!hexDigits.match(cleaned).hasMatch())
        throw WrongByteDataException(QStringLiteral("Wrong format: \"%1\" -> \"%2\"").arg(hexText, cleaned));
    if (cleaned.size() % 2 != 0)
        throw WrongByteDataException(QStringLiteral("Odd number of hex characters"));

    m_data = QByteArray::fromHex(cleaned.toLatin1());
}

QString BinaryDataFormatter::format(QString const &prefix, QString const &separator) const
{
    QStringList bytes;
    bytes.reserve(m_data.size());
    for (char byte : m_data)
        bytes.append(QStringLiteral("%1").arg(static_cast<quint8>(byte), 2, 16, QLatin1Char('0')));
    return prefix + bytes.join(separator).toUpper();
}
