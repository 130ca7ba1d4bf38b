#pragma once

#include "tavlo/ImageToExport.h"

#include <QVector>

namespace tavlo {

// A category-selection picture of the GUI package's resources, copied unchanged.
class ZTCORE_EXPORT ImageToExportQRC : public ImageToExport
{
public:
    explicit ImageToExportQRC(QString const &path);

    [[nodiscard]] bool exportImage(QString const &folder) const override;
    QString path() const { return m_path; }

    // The pictures below the listed resource folders; the caller owns them.
    static QVector<ImageToExport *> getImagesToExport();

private:
    QString m_path;
};

} // namespace tavlo
