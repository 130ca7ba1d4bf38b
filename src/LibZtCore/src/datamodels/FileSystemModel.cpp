#include "datamodels/FileSystemModel.h"

#include "datamodels/FileSystemModelItem.h"

#include "HardwareEnvironment.h"
#include "Path.h"
#include "datamodel/FolderListModel.h"

#include <QQmlEngine>

namespace {

QString withTrailingSlash(QString path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

// Machines whose media folders hold the system's default media.
bool isDefaultMediaVariant()
{
    if (!gHardwareEnv)
        return false;
    HardwareEnvironment::MachineModel const model = gHardwareEnv->machineModel();
    HardwareSettings::MachineModelSubtype const subtype = gHardwareEnv->modelSubtype();
    return (model == HardwareEnvironment::VeltaMiravel && subtype == HardwareSettings::SubtypeVeltaMiravelTossani)
        || (model == HardwareEnvironment::NewFenzo && subtype == HardwareSettings::SubtypeNewFenzoTossani)
        || (model == HardwareEnvironment::Tamber && subtype == HardwareSettings::SubtypeTamberTossani);
}

QStringList const &imageFolderBlacklist()
{
    static QStringList const names { QStringLiteral("icone categorie"), QStringLiteral("icone bevande"),
        QStringLiteral("icone sciroppi"), QStringLiteral("logo e capsula"), QStringLiteral("loghi e capsule"),
        QStringLiteral("upselling") };
    return names;
}

} // namespace

FileSystemModel::FileSystemModel(QObject *parent)
    : QAbstractListModel(parent)
{
    for (auto signal : { &FileSystemModel::onFolderChanged, &FileSystemModel::onHomeFolderChanged,
             &FileSystemModel::onRootFolderChanged, &FileSystemModel::onShowDirsChanged,
             &FileSystemModel::onShowFilesChanged, &FileSystemModel::onNameFiltersChanged,
             &FileSystemModel::onDisabledFilesChanged, &FileSystemModel::onShowDirsFirstChanged,
             &FileSystemModel::onShowDotAndDotDotChanged, &FileSystemModel::onFilterDirectoriesChanged,
             &FileSystemModel::onUpdateData })
        connect(this, signal, this, &FileSystemModel::loadData);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileSystemModel::onUpdateData);
}

FileSystemModel::~FileSystemModel() { qDeleteAll(m_items); }

QString FileSystemModel::folder() const { return withTrailingSlash(m_folder.absolutePath()); }

void FileSystemModel::setDirectory(QString const &folder)
{
    QString const cleaned = QDir::cleanPath(folder);
    if (cleaned == m_folder.path())
        return;
    QString const oldWatched = m_folder.absolutePath();
    if (m_watcher.directories().contains(oldWatched))
        m_watcher.removePath(oldWatched);
    m_folder = QDir(cleaned);
    if (m_folder.exists())
        m_watcher.addPath(m_folder.absolutePath());
    emit onFolderChanged();
}

QString FileSystemModel::rootFolder() const { return withTrailingSlash(m_rootFolder.absolutePath()); }

void FileSystemModel::setRootDirectory(QString const &rootFolder)
{
    QString const cleaned = QDir::cleanPath(rootFolder);
    if (cleaned == m_rootFolder.path())
        return;
    m_rootFolder = QDir(cleaned);
    // The folder's signal, as for the folder itself: it reloads the list, whose dot entries depend on the root.
    emit onFolderChanged();
}

QString FileSystemModel::homeFolder() const { return QDir::homePath(); }

void FileSystemModel::setShowDirs(bool show)
{
    if (show == m_showDirs)
        return;
    m_showDirs = show;
    emit onShowDirsChanged();
}

void FileSystemModel::setShowFiles(bool show)
{
    if (show == m_showFiles)
        return;
    m_showFiles = show;
    emit onShowFilesChanged();
}

void FileSystemModel::setShowDirsFirst(bool show)
{
    if (show == m_showDirsFirst)
        return;
    m_showDirsFirst = show;
    emit onShowDirsFirstChanged();
}

void FileSystemModel::setShowDotAndDotDot(bool show)
{
    if (show == m_showDotAndDotDot)
        return;
    m_showDotAndDotDot = show;
    emit onShowDotAndDotDotChanged();
}

void FileSystemModel::setFilterDirectories(bool filter)
{
    if (filter == m_filterDirectories)
        return;
    m_filterDirectories = filter;
    emit onFilterDirectoriesChanged();
}

void FileSystemModel::setNameFilters(QStringList const &filters)
{
    if (filters == m_nameFilters)
        return;
    m_nameFilters = filters;
    emit onNameFiltersChanged();
}

void FileSystemModel::setDisabledFiles(QStringList const &files)
{
    if (files == m_disabledFiles)
        return;
    m_disabledFiles = files;
    emit onDisabledFilesChanged();
}

void FileSystemModel::update() { emit onUpdateData(); }

QObject *FileSystemModel::get(int index) const
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.at(index);
}

int FileSystemModel::rowCount(QModelIndex const &parent) const { return parent.isValid() ? 0 : m_items.size(); }

QVariant FileSystemModel::data(QModelIndex const &index, int role) const
{
    if (index.row() < 0 || index.row() >= m_items.size())
        return QVariant();
    return tools::datamodel::FolderListModel::itemData(*m_items.at(index.row()), role);
}

QHash<int, QByteArray> FileSystemModel::roleNames() const { return tools::datamodel::FolderListModel::itemRoleNames(); }

FileSystemModel::Modifiers FileSystemModel::applyModifiers(bool filterDirs) const
{
    QDir::Filters filters;
    if (m_showFiles)
        filters |= QDir::Files;
    if (m_showDirs)
        filters |= (m_filterDirectories || filterDirs) ? QDir::Dirs : (QDir::Dirs | QDir::AllDirs);
    if (!m_showDotAndDotDot || m_folder == m_rootFolder)
        filters |= QDir::NoDotAndDotDot;
    QDir::SortFlags sort = QDir::Name;
    if (m_showDirsFirst)
        sort |= QDir::DirsFirst;
    return { filters, sort };
}

QStringList FileSystemModel::blacklistForDirectory(QDir const &directory) const
{
    Path const *paths = Path::instance();
    bool const defaultMedia = isDefaultMediaVariant();
    if (defaultMedia && directory == QDir(paths->videosFolderPath()))
        return { QStringLiteral("defaultVideos") };
    if (directory == QDir(paths->imagesFolderPath()))
        return defaultMedia ? QStringList { QStringLiteral("defaultImages") } : imageFolderBlacklist();
    return QStringList();
}

QStringList FileSystemModel::nameFiltersForDirectory(QDir const &) const { return QStringList(); }

void FileSystemModel::clearItems()
{
    // QML may still hold an item handed out by get() until the views have updated.
    for (FileSystemModelItem *item : qAsConst(m_items))
        item->deleteLater();
    m_items.clear();
}

void FileSystemModel::loadData()
{
    emit layoutAboutToBeChanged();
    clearItems();
    if (m_folder.exists()) {
        QStringList const ownFilters = nameFiltersForDirectory(m_folder);
        Modifiers const modifiers = applyModifiers(!ownFilters.isEmpty());
        QStringList const blacklist = blacklistForDirectory(m_folder);
        QFileInfoList entries;
        // With no kind of entry asked for, a listing would fall back to every entry.
        if (modifiers.filters & (QDir::Files | QDir::Dirs))
            entries = m_folder.entryInfoList(m_nameFilters + ownFilters, modifiers.filters, modifiers.sort);
        for (QFileInfo const &entry : qAsConst(entries)) {
            if (blacklist.contains(entry.fileName(), Qt::CaseInsensitive))
                continue;
            auto *item = new FileSystemModelItem(entry);
            // Handed to QML by get(): the engine must not take it over.
            QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
            m_items.append(item);
        }
    }
    emit layoutChanged();
}
