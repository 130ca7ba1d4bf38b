#include "bridge/utils/CloudImportFolders.h"

#include "Path.h"

#include <QDir>
#include <QFileInfo>

namespace bridge {
namespace utils {

CloudImportFolders cloudImportFolders()
{
    QString const software = Path::instance()->softwarePath();
    CloudImportFolders folders;
    folders.configurationGroup = software + QStringLiteral("configurationGroup/");
    folders.configurationGroupUncompressed = software + QStringLiteral("configurationGroup/uncompressed/");
    folders.completeBackup = software + QStringLiteral("completeBackup/");
    folders.completeBackupUncompressed = software + QStringLiteral("completeBackup/uncompressed/");
    return folders;
}

bool isInsideFolders(QString const &file, QStringList const &folders)
{
    QFileInfo const info(file);
    if (file.isEmpty() || !info.isFile())
        return false;
    QString const canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    for (QString const &folder : folders) {
        QString const root = QFileInfo(folder).canonicalFilePath();
        if (root.isEmpty())
            continue;
        QString const prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        if (canonical.startsWith(prefix))
            return true;
    }
    return false;
}

} // namespace utils
} // namespace bridge
