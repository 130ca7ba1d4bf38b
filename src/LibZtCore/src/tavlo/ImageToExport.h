#pragma once

#include "ztcore_export.h"

#include <QByteArray>
#include <QString>

namespace tavlo {

// One picture of a Tavlo export, written under a name made of a digest of its bytes, so equal pictures give
// one file and a repeated export writes the same names again.
class ZTCORE_EXPORT ImageToExport
{
public:
    virtual ~ImageToExport();
    ImageToExport(ImageToExport const &) = delete;
    ImageToExport &operator=(ImageToExport const &) = delete;

    // Writes the picture (and its variants) into the folder.
    [[nodiscard]] virtual bool exportImage(QString const &folder) const = 0;

    // The folder, the first 12 hexadecimal digits of the data's SHA-256 and the extension.
    static QString computeDstFileName(QString const &folder, QByteArray const &data, QString const &extension);

protected:
    ImageToExport() = default;

    // Replaces the destination by a copy of the source; the failure is logged under the caller's signature.
    [[nodiscard]] static bool copyReplacing(char const *caller, QString const &source, QString const &destination);
};

} // namespace tavlo
