#include "FolderListModelItem.h"

namespace tools::datamodel {

FolderListModelItem::FolderListModelItem(QFileInfo const &info, QObject *parent)
    : QObject(parent)
    , m_fileName(info.fileName())
    , m_fileSuffix(info.completeSuffix())
    , m_fileBaseName(info.baseName())
    , m_filePath(info.absoluteFilePath())
    , m_isDirectory(info.isDir())
{
}

} // namespace tools::datamodel
