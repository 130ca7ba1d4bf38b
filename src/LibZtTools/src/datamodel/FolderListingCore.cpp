#include "FolderListingCore.h"

#include "FolderListModelItem.h"

#include <QFileInfo>
#include <QQmlEngine>

#include <utility>

namespace tools::datamodel {

namespace folderlistingcore {

QString withTrailingSlash(QString path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

// The items of one earlier listing, deleted together: one deferred deletion per listing, not per item.
class ReleasedItems : public QObject
{
public:
    explicit ReleasedItems(QList<FolderListModelItem *> items)
        : m_items(std::move(items))
    {
    }
    ~ReleasedItems() override { qDeleteAll(m_items); }

private:
    QList<FolderListModelItem *> m_items;
};

} // namespace folderlistingcore

FolderListingCore::FolderListingCore() = default;

FolderListingCore::~FolderListingCore()
{
    qDeleteAll(m_items);
    for (QPointer<QObject> const &released : qAsConst(m_released))
        delete released.data();
}

QString FolderListingCore::folderText() const { return folderlistingcore::withTrailingSlash(m_folder.absolutePath()); }

QString FolderListingCore::rootText() const { return folderlistingcore::withTrailingSlash(m_root.absolutePath()); }

bool FolderListingCore::setFolderPath(QString const &cleaned)
{
    if (cleaned == m_folderPath)
        return false;
    QString const oldWatched = m_folder.absolutePath();
    if (m_watcher.directories().contains(oldWatched))
        m_watcher.removePath(oldWatched);
    m_folderPath = cleaned;
    m_folder = QDir(cleaned);
    // A folder that does not exist (yet) is listed empty and not watched.
    if (m_folder.exists())
        m_watcher.addPath(m_folder.absolutePath());
    return true;
}

bool FolderListingCore::setRootPath(QString const &cleaned)
{
    if (cleaned == m_rootPath)
        return false;
    m_rootPath = cleaned;
    m_root = QDir(cleaned);
    return true;
}

FolderListingCore::Modifiers FolderListingCore::modifiers(
    bool dotEntries, bool files, bool folders, bool foldersFiltered, bool dirsFirst)
{
    QDir::Filters filters;
    if (!dotEntries)
        filters |= QDir::NoDotAndDotDot;
    if (files)
        filters |= QDir::Files;
    // Dirs alone follows the name filters; AllDirs lists every folder whatever its name.
    if (folders)
        filters |= foldersFiltered ? QDir::Dirs : (QDir::Dirs | QDir::AllDirs);
    QDir::SortFlags sort = QDir::Name;
    if (dirsFirst)
        sort |= QDir::DirsFirst;
    return { filters, sort };
}

void FolderListingCore::load(QStringList const &patterns, Modifiers const &modifiers, QStringList const &hidden,
    ItemFactory const &makeItem, EntryFilter const &keep)
{
    releaseItems();
    if (!m_folder.exists())
        return;
    // With no kind of entry asked for, a listing would fall back to every entry.
    if (!(modifiers.filters & (QDir::Files | QDir::Dirs)))
        return;
    QFileInfoList const entries = m_folder.entryInfoList(patterns, modifiers.filters, modifiers.sort);
    m_items.reserve(entries.size());
    for (QFileInfo const &entry : entries) {
        if (hidden.contains(entry.fileName(), Qt::CaseInsensitive))
            continue;
        if (keep && !keep(entry))
            continue;
        FolderListModelItem *item = makeItem(entry);
        // Handed to QML by the models' get(): the engine must not take it over.
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        m_items.append(item);
    }
}

FolderListModelItem *FolderListingCore::item(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr;
}

QVariant FolderListingCore::data(int row, int role) const
{
    FolderListModelItem const *entry = item(row);
    if (!entry)
        return QVariant();
    switch (role) {
    case FileNameRole:
        return entry->fileName();
    case FileSuffixRole:
        return entry->fileSuffix();
    case FileBaseNameRole:
        return entry->fileBaseName();
    case FilePathRole:
        return entry->filePath();
    case IsDirectoryRole:
        return entry->isDirectory();
    case IsDisabledRole:
        return false;
    default:
        return QString();
    }
}

QHash<int, QByteArray> FolderListingCore::roleNames()
{
    return { { FileNameRole, "fileName" }, { FileSuffixRole, "fileSuffix" }, { FileBaseNameRole, "fileBaseName" },
        { FilePathRole, "filePath" }, { IsDirectoryRole, "isDirectory" }, { IsDisabledRole, "isDisabled" } };
}

void FolderListingCore::releaseItems()
{
    m_released.removeAll(QPointer<QObject>());
    if (m_items.isEmpty())
        return;
    auto *released = new folderlistingcore::ReleasedItems(m_items);
    released->deleteLater();
    m_released.append(released);
    m_items.clear();
}

} // namespace tools::datamodel
