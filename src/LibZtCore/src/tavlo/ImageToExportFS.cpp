#include "tavlo/ImageToExportFS.h"

#include "DatabaseImageProviderModel.h"
#include "configuration/CoreSettings.h"
#include "coreenvironment/CoreEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <vector>

namespace tavlo {

ImageToExportFS::ImageToExportFS(
    QString const &path, std::set<Resolution> const &resolutions, QString const &temporaryFolder)
    : m_path(path)
    , m_resolutions(resolutions)
    , m_temporaryFolder(temporaryFolder)
{
}

bool ImageToExportFS::exportImage(QString const &folder) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Can't open image file" << m_path;
        return false;
    }
    // The name's digest is read from the file, and the picture decoded from it: its bytes are not held beside
    // the decoded picture while the stored texts of the run are.
    QCryptographicHash digest(QCryptographicHash::Sha256);
    bool const read = digest.addData(&file);
    file.close();
    if (!read) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Can't read image file" << m_path;
        return false;
    }
    // As computeDstFileName names it.
    QString const destination = folder + QDir::separator() + QString::fromLatin1(digest.result().toHex().left(12))
        + QLatin1Char('.') + QFileInfo(m_path).suffix();
    if (!copyReplacing(Q_FUNC_INFO, m_path, destination))
        return false;
    // The picture is never decoded at full size beside the stored texts of the run: its header gives the size,
    // and each shrunk copy is decoded straight at its own size.
    QSize const size = QImageReader(m_path).size();
    std::vector<Resolution> selected;
    for (Resolution const &resolution : m_resolutions) {
        // Sizes at least as large as the picture in both directions are left out.
        if (size.width() > resolution.width || size.height() > resolution.height)
            selected.push_back(resolution);
    }
    // With nothing to shrink, a picture within every display size is decoded whole to tell a broken one.
    if (!size.isValid() || (selected.empty() && QImageReader(m_path).read().isNull())) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Failed loading image from data, src image" << m_path;
        return false;
    }
    // Ascending order.
    for (Resolution const &resolution : selected) {
        if (!exportResized(size, resolution, folder))
            return false;
    }
    return true;
}

bool ImageToExportFS::exportResized(QSize const &size, Resolution const &resolution, QString const &folder) const
{
    // Fits inside the resolution keeping the aspect ratio, as a scaling of the whole picture would.
    QSize const target = size.scaled(resolution.width, resolution.height, Qt::KeepAspectRatio);
    if (target.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Failed resizing image" << m_path << "to resolution"
            << QStringLiteral("%1x%2").arg(resolution.width).arg(resolution.height).toUtf8().constData();
        return false;
    }
    // The reader scales while it decodes, a few lines at a time (JPEG in the DCT domain first), averaging the
    // source pixels: only the shrunk copy is held, never the whole picture.
    QImageReader reader(m_path);
    reader.setScaledSize(target);
    QImage const resized = reader.read();
    if (resized.isNull()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Failed loading image from data, src image" << m_path;
        return false;
    }
    QString const extension = QFileInfo(m_path).suffix();
    QString const temporary = m_temporaryFolder + QDir::separator() + QStringLiteral("tavlo.") + extension;
    if (m_temporaryFolder.isEmpty() || !resized.save(temporary)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed saving temp file" << temporary;
        return false;
    }
    QFile file(temporary);
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed opening tmp file" << temporary;
        QFile::remove(temporary);
        return false;
    }
    QString const destination = computeDstFileName(folder, file.readAll(), extension);
    file.close();
    bool const copied = copyReplacing(Q_FUNC_INFO, temporary, destination);
    QFile::remove(temporary);
    return copied;
}

std::set<ImageToExportFS::Resolution> ImageToExportFS::displayResolutions()
{
    std::set<Resolution> resolutions;
    CoreSettings const *settings = gCoreEnv ? gCoreEnv->coreSettings() : nullptr;
    if (!settings)
        return resolutions;
    for (QSize const &size : { settings->maxImageSize(DatabaseImageProviderModel::ErogationImage),
             settings->maxImageSize(DatabaseImageProviderModel::NutritionalImage),
             settings->maxImageSize(DatabaseImageProviderModel::CategoryImage), settings->maxImageSize() })
        resolutions.insert(Resolution { size.width(), size.height() });
    return resolutions;
}

QVector<ImageToExport *> ImageToExportFS::getImagesToExport(QString const &temporaryFolder)
{
    QVector<ImageToExport *> images;
    if (!::path)
        return images;
    std::set<Resolution> const resolutions = displayResolutions();
    QDirIterator files(::path->imagesFolderPath(), { QStringLiteral("*.png"), QStringLiteral("*.jpg") },
        QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext())
        images.append(new ImageToExportFS(QFileInfo(files.next()).absoluteFilePath(), resolutions, temporaryFolder));
    return images;
}

} // namespace tavlo
