#pragma once

#include "zttools_export.h"

#include <QByteArray>
#include <QString>

// Bytes to hexadecimal text and back. Reads the loose forms people type: "0x01:0xAB", "01-ab", "01AB".
class ZTTOOLS_EXPORT BinaryDataFormatter
{
public:
    explicit BinaryDataFormatter(QByteArray const &data);
    // Throws WrongByteDataException when the text is not hexadecimal bytes.
    explicit BinaryDataFormatter(QString const &hexText);

    QByteArray const &data() const { return m_data; }

    // Replaces the bytes with those of the text; throws WrongByteDataException and keeps them otherwise.
    void convertHexString(QString const &hexText);

    // Two upper-case digits per byte, joined by separator (upper-cased too), after prefix.
    QString format(QString const &prefix, QString const &separator) const;

private:
    QByteArray m_data;
};
