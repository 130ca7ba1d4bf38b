/*
 * Finds the category pictures among the compiled-in Qt resources and copies them out under
 * content-based names. The objects keep only the resource path; the bytes are read when
 * exportImage runs.
 */
#include "tavlo/ImageToExportQRC.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tavlo {

namespace imagetoexportqrc {

// Compared as a plain prefix: the closing slash keeps out a sibling folder such as
// "select_categ2".
QStringList const c_folders { QStringLiteral(":/veltamiravelguipackage/img/ui/select_categ/") };

} // namespace imagetoexportqrc

ImageToExportQRC::ImageToExportQRC(QString const &path)
    : m_path(path)
{
}

bool ImageToExportQRC::exportImage(QString const &folder) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Can't open image file" << m_path;
        return false;
    }
    QString const destination = computeDstFileName(folder, file.readAll(), QFileInfo(m_path).suffix());
    file.close();
    return copyReplacing(Q_FUNC_INFO, m_path, destination);
}

QVector<ImageToExport *> ImageToExportQRC::getImagesToExport()
{
    QVector<ImageToExport *> images;
    // Walks the whole resource tree from its root, so the folder list alone decides what is taken.
    QDirIterator files(QStringLiteral(":"), { QStringLiteral("*.png"), QStringLiteral("*.jpg") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QString const file = files.next();
        for (QString const &folder : imagetoexportqrc::c_folders) {
            if (file.startsWith(folder)) {
                images.append(new ImageToExportQRC(file));
                // A file is added once, even if listed folders overlap.
                break;
            }
        }
    }
    return images;
}

} // namespace tavlo
