#pragma once

#include "tavlo/ImageToExport.h"

#include <QVector>

namespace tavlo {

// A product or category picture of the configuration database, written as "png" whatever its format.
class ZTCORE_EXPORT ImageToExportDB : public ImageToExport
{
public:
    // The picture as the column holds it (Base64 text).
    explicit ImageToExportDB(QByteArray const &data);

    [[nodiscard]] bool exportImage(QString const &folder) const override;
    QByteArray data() const { return m_data; }

    // Each distinct value of the product and category picture columns of the current configuration once per
    // column; nothing without a configuration. Reads through the configuration's connection, so it runs on
    // that connection's thread. The caller owns the pictures. readOk, when given, is false when a column could
    // not be read.
    static QVector<ImageToExport *> getImagesToExport(bool *readOk = nullptr);

private:
    QByteArray m_data;
};

} // namespace tavlo
