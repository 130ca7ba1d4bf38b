#include "FolderListModel.h"

#include "FolderListModelItem.h"

#include <QFileInfo>
#include <QSet>

namespace tools::datamodel {

FolderListModel::FolderListModel(QObject *parent)
    : QAbstractListModel(parent)
{
    for (auto signal : { &FolderListModel::folderChanged, &FolderListModel::rootFolderChanged,
             &FolderListModel::homeFolderChanged, &FolderListModel::dirsViewChanged, &FolderListModel::showFilesChanged,
             &FolderListModel::showDirsFirstChanged, &FolderListModel::showDotAndDotDotChanged,
             &FolderListModel::nameFiltersChanged, &FolderListModel::updateData })
        connect(this, signal, this, &FolderListModel::loadData);
    connect(&m_core.watcher(), &QFileSystemWatcher::directoryChanged, this, &FolderListModel::updateData);
}

FolderListModel::~FolderListModel() = default;

QString FolderListModel::folder() const { return m_core.folderText(); }

void FolderListModel::setFolder(QString const &folder)
{
    if (m_core.setFolderPath(FolderListingCore::cleanPath(folder)))
        emit folderChanged();
}

QString FolderListModel::rootFolder() const { return m_core.rootText(); }

void FolderListModel::setRootFolder(QString const &rootFolder)
{
    // The folder's signal: it reloads the list, whose dot entries depend on the root.
    if (m_core.setRootPath(FolderListingCore::cleanPath(rootFolder)))
        emit folderChanged();
}

QString FolderListModel::homeFolder() const { return FolderListingCore::homeFolder(); }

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

QObject *FolderListModel::get(int index) const { return m_core.item(index); }

int FolderListModel::rowCount(QModelIndex const &) const { return m_core.count(); }

QVariant FolderListModel::data(QModelIndex const &index, int role) const { return m_core.data(index.row(), role); }

QHash<int, QByteArray> FolderListModel::roleNames() const { return FolderListingCore::roleNames(); }

bool FolderListModel::isRootDirectory(QString const &path) const { return QDir(path) == m_core.root(); }

FolderListModel::Modifiers FolderListModel::applyModifiers(bool dirsFiltered) const
{
    bool const dotEntries = m_showDotAndDotDot && !isRootDirectory(m_core.folderPath());
    bool const folders = m_dirsView != None;
    bool const foldersFiltered = m_dirsView == Filtered || dirsFiltered;
    return FolderListingCore::modifiers(dotEntries, m_showFiles, folders, foldersFiltered, m_showDirsFirst);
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
    QDir const &folder = m_core.folder();
    QStringList const extraFilters = nameFiltersForDirectory(folder);
    FolderListingCore::EntryFilter keep;
    if (m_dirsView == Populated)
        keep = [this](QFileInfo const &entry) { return !entry.isDir() || isPopulatedDir(entry); };
    m_core.load(
        m_nameFilters + extraFilters, applyModifiers(!extraFilters.isEmpty()), blacklistForDirectory(folder),
        [this](QFileInfo const &entry) { return new FolderListModelItem(entry, this); }, keep);
    emit layoutChanged();
}

} // namespace tools::datamodel
