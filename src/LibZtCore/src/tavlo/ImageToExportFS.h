#pragma once

#include "tavlo/ImageToExport.h"

#include <QVector>

class QSize;

#include <set>

namespace tavlo {

// An image file of the application's image folder, copied unchanged and shrunk to every display size smaller
// than the picture.
class ZTCORE_EXPORT ImageToExportFS : public ImageToExport
{
public:
    struct Resolution
    {
        int width = 0;
        int height = 0;

        bool operator<(Resolution const &other) const
        {
            return width != other.width ? width < other.width : height < other.height;
        }
    };

    // The shrunk copies pass through the temporary folder, which the caller keeps private.
    ImageToExportFS(QString const &path, std::set<Resolution> const &resolutions, QString const &temporaryFolder);

    [[nodiscard]] bool exportImage(QString const &folder) const override;
    QString path() const { return m_path; }
    std::set<Resolution> const &resolutions() const { return m_resolutions; }

    // The display sizes of the settings.
    static std::set<Resolution> displayResolutions();
    // Every "*.png" and "*.jpg" file below the image folder, in the walk's order; the caller owns them.
    static QVector<ImageToExport *> getImagesToExport(QString const &temporaryFolder);

private:
    [[nodiscard]] bool exportResized(QSize const &size, Resolution const &resolution, QString const &folder) const;

    QString m_path;
    std::set<Resolution> m_resolutions;
    QString m_temporaryFolder;
};

} // namespace tavlo
