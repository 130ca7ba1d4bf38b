#include "FolderListModel.h"

#include "FolderListModelItem.h"

#include <QFileInfo>
#include <QQmlEngine>
#include <QSet>

namespace tools::datamodel {

namespace {

QString withTrailingSlash(QString path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

} // namespace

FolderListModel::FolderListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    for (auto signal : { &FolderListModel::folderChanged, &FolderListModel::rootFolderChanged,
             &FolderListModel::homeFolderChanged, &FolderListModel::dirsViewChanged, &FolderListModel::showFilesChanged,
             &FolderListModel::showDirsFirstChanged, &FolderListModel::showDotAndDotDotChanged,
             &FolderListModel::nameFiltersChanged, &FolderListModel::updateData })
        connect(this, signal, this, &FolderListModel::loadData);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderListModel::updateData);
}

FolderListModel::~FolderListModel() { qDeleteAll(m_items); }

QString FolderListModel::folder() const { return withTrailingSlash(m_folder.absolutePath()); }

void FolderListModel::setFolder(QString const &folder)
{
    QString const cleaned = QDir::cleanPath(folder);
    if (cleaned == m_folder.path())
        return;
    QString const oldWatched = m_folder.absolutePath();
    if (m_watcher.directories().contains(oldWatched))
        m_watcher.removePath(oldWatched);
    m_folder = QDir(cleaned);
    // A folder that does not exist (yet) is listed empty and not watched.
    if (m_folder.exists())
        m_watcher.addPath(m_folder.absolutePath());
    emit folderChanged();
}

QString FolderListModel::rootFolder() const { return withTrailingSlash(m_rootFolder.absolutePath()); }

void FolderListModel::setRootFolder(QString const &rootFolder)
{
    QString const cleaned = QDir::cleanPath(rootFolder);
    if (cleaned == m_rootFolder.path())
        return;
    m_rootFolder = QDir(cleaned);
    // The folder's signal: it reloads the list, whose dot entries depend on the root.
    emit folderChanged();
}

QString FolderListModel::homeFolder() const { return QDir::homePath(); }

void FolderListModel::setDirsView(DirsView dirsView)
{
    if (dirsView == m_dirsView)
        return;
    m_dirsView = dirsView;
    emit dirsViewChanged();
}

void FolderListModel::setShowFiles(bool show)
{
    if (show == m_showFiles)
        return;
    m_showFiles = show;
    emit showFilesChanged();
}

void FolderListModel::setShowDirsFirst(bool show)
{
    if (show == m_showDirsFirst)
        return;
    m_showDirsFirst = show;
    emit showDirsFirstChanged();
}

void FolderListModel::setShowDotAndDotDot(bool show)
{
    if (show == m_showDotAndDotDot)
        return;
    m_showDotAndDotDot = show;
    emit showDotAndDotDotChanged();
}

void FolderListModel::setNameFilters(QStringList const &filters)
{
    if (filters == m_nameFilters)
        return;
    m_nameFilters = filters;
    emit nameFiltersChanged();
}

void FolderListModel::update() { emit updateData(); }

QObject *FolderListModel::get(int index) const
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.at(index);
}

int FolderListModel::rowCount(QModelIndex const &) const { return m_items.size(); }

QVariant FolderListModel::data(QModelIndex const &index, int role) const
{
    if (index.row() < 0 || index.row() >= m_items.size())
        return QVariant();
    return itemData(*m_items.at(index.row()), role);
}

QHash<int, QByteArray> FolderListModel::roleNames() const { return itemRoleNames(); }

QVariant FolderListModel::itemData(FolderListModelItem const &item, int role)
{
    switch (role) {
    case FileNameRole:
        return item.fileName();
    case FileSuffixRole:
        return item.fileSuffix();
    case FileBaseNameRole:
        return item.fileBaseName();
    case FilePathRole:
        return item.filePath();
    case IsDirectoryRole:
        return item.isDirectory();
    case IsDisabledRole:
        return false;
    default:
        return QString();
    }
}

QHash<int, QByteArray> FolderListModel::itemRoleNames()
{
    return { { FileNameRole, "fileName" }, { FileSuffixRole, "fileSuffix" }, { FileBaseNameRole, "fileBaseName" },
        { FilePathRole, "filePath" }, { IsDirectoryRole, "isDirectory" }, { IsDisabledRole, "isDisabled" } };
}

bool FolderListModel::isRootDirectory(QString const &path) const { return QDir(path) == m_rootFolder; }

FolderListModel::Modifiers FolderListModel::applyModifiers(bool dirsFiltered) const
{
    QDir::Filters filters;
    if (!m_showDotAndDotDot || isRootDirectory(m_folder.path()))
        filters |= QDir::NoDotAndDotDot;
    if (m_showFiles)
        filters |= QDir::Files;
    switch (m_dirsView) {
    case All:
    case Populated:
        filters |= dirsFiltered ? QDir::Dirs : (QDir::Dirs | QDir::AllDirs);
        break;
    case Filtered:
        filters |= QDir::Dirs;
        break;
    case None:
        break;
    }
    QDir::SortFlags sort = QDir::Name;
    if (m_showDirsFirst)
        sort |= QDir::DirsFirst;
    return { filters, sort };
}

bool FolderListModel::isPopulatedDir(QFileInfo const &info) const
{
    QSet<QString> visited;
    return isPopulatedDir(info, visited);
}

bool FolderListModel::isPopulatedDir(QFileInfo const &info, QSet<QString> &visited) const
{
    if (!info.isDir())
        return false;
    if (info.isHidden())
        return true;
    if (!info.exists())
        return false;
    // Links that lead back to a folder already under test add nothing.
    QString const canonical = info.canonicalFilePath();
    if (visited.contains(canonical))
        return false;
    visited.insert(canonical);
    QDir const dir(info.absoluteFilePath());
    QFileInfoList const entries
        = dir.entryInfoList(m_nameFilters, QDir::Files | QDir::Dirs | QDir::AllDirs | QDir::NoDotAndDotDot);
    for (QFileInfo const &entry : entries) {
        if (!entry.isDir() || isPopulatedDir(entry, visited))
            return true;
    }
    return false;
}

QStringList FolderListModel::nameFiltersForDirectory(QDir const &) const { return QStringList(); }

QStringList FolderListModel::blacklistForDirectory(QDir const &) const { return QStringList(); }

void FolderListModel::loadData()
{
    emit layoutAboutToBeChanged();
    for (FolderListModelItem *item : qAsConst(m_items))
        item->deleteLater();
    m_items.clear();

    if (m_folder.exists()) {
        QStringList const extraFilters = nameFiltersForDirectory(m_folder);
        Modifiers const modifiers = applyModifiers(!extraFilters.isEmpty());
        QStringList const blacklist = blacklistForDirectory(m_folder);
        QFileInfoList entries;
        // Without any kind of entry asked for, the listing would fall back to everything.
        if (modifiers.filters & (QDir::Files | QDir::Dirs)) {
            QDir listing(m_folder);
            entries = listing.entryInfoList(m_nameFilters + extraFilters, modifiers.filters, modifiers.sort);
        }
        for (QFileInfo const &entry : qAsConst(entries)) {
            if (entry.isDir() && m_dirsView == Populated && !isPopulatedDir(entry))
                continue;
            if (blacklist.contains(entry.fileName(), Qt::CaseInsensitive))
                continue;
            auto *item = new FolderListModelItem(entry, this);
            // Handed to QML by get(): the engine must not take it over.
            QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
            m_items.append(item);
        }
    }
    emit layoutChanged();
}

} // namespace tools::datamodel
