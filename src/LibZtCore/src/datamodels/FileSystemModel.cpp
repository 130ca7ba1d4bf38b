/*
 * Lists one folder for QML and leaves reading it and holding its entries to m_core. The setters
 * store a changed value and emit its signal; the constructor ties those signals to loadData(), so
 * a reload follows from the signal and not from a call in the setter. loadData() gathers name
 * filters, modifiers and hidden names for the current folder and hands them to m_core between two
 * layout signals.
 */
#include "datamodels/FileSystemModel.h"

#include "datamodels/FileSystemModelItem.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "filesystemutility/FileSystemUtility.h"

using tools::datamodel::FolderListingCore;

namespace filesystemmodel {

// Machines whose media folders hold the system's default media.
bool isDefaultMediaVariant()
{
    // Without a hardware environment the machine counts as one without default media, so the
    // images folder gets the list of names below.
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

} // namespace filesystemmodel

FileSystemModel::FileSystemModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // A new property that affects the listing needs its signal in this list, or changing it leaves
    // the old rows on show.
    for (auto signal : { &FileSystemModel::onFolderChanged, &FileSystemModel::onRootFolderChanged,
             &FileSystemModel::onHomeFolderChanged, &FileSystemModel::onShowDirsChanged,
             &FileSystemModel::onShowFilesChanged, &FileSystemModel::onShowDirsFirstChanged,
             &FileSystemModel::onShowDotAndDotDotChanged, &FileSystemModel::onFilterDirectoriesChanged,
             &FileSystemModel::onNameFiltersChanged, &FileSystemModel::onDisabledFilesChanged,
             &FileSystemModel::onUpdateData })
        connect(this, signal, this, &FileSystemModel::loadData);
    // A change on disk enters through onUpdateData, the signal update() also emits, so both reload
    // by the same connection.
    connect(&m_core.watcher(), &QFileSystemWatcher::directoryChanged, this, &FileSystemModel::onUpdateData);
}

FileSystemModel::~FileSystemModel() = default;

QString FileSystemModel::folder() const { return m_core.folderText(); }

void FileSystemModel::setDirectory(QString const &folder)
{
    // The cleaned form is compared, so another spelling of the current path causes no reload.
    QString const cleaned = FolderListingCore::cleanPath(folder);
    if (cleaned == m_core.folderPath())
        return;
    // Checked before anything is stored: a refused folder leaves the current listing in place and
    // emits no signal.
    if (hasRootFolder() && !isInRootFolder(cleaned)) {
        LogFormatter(LogLevel::Warning).log(Log::Datamodel)
            << Q_FUNC_INFO << ": Folder outside the root folder refused:" << cleaned << "root:" << m_core.rootPath();
        return;
    }
    m_core.setFolderPath(cleaned);
    emit onFolderChanged();
}

QString FileSystemModel::rootFolder() const { return m_core.rootText(); }

void FileSystemModel::setRootDirectory(QString const &rootFolder)
{
    if (!m_core.setRootPath(FolderListingCore::cleanPath(rootFolder)))
        return;
    // Both folders are consistent before either signal reloads the list.
    bool const folderMoved = hasRootFolder() && !isInRootFolder(m_core.folderPath());
    // With the folder at /media/a, a new root /media/b moves the folder to /media/b, while a new
    // root /media leaves it alone. An empty root lifts the restriction and moves nothing.
    if (folderMoved)
        m_core.setFolderPath(m_core.rootPath());
    emit onRootFolderChanged();
    if (folderMoved)
        emit onFolderChanged();
}

QString FileSystemModel::getHomeFolder() const { return FolderListingCore::homeFolder(); }

bool FileSystemModel::isNotRootDirectory(QString const &path) const
{
    // Both sides are made absolute and cleaned, so /media/a/.. and /media count as the same
    // folder.
    return QDir::cleanPath(QDir(path).absolutePath()) != QDir::cleanPath(m_core.root().absolutePath());
}

bool FileSystemModel::isInRootFolder(QString const &path) const
{
    return FileSystemUtility::isInFolder(path, m_core.rootPath());
}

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

QObject *FileSystemModel::get(int index) const { return m_core.item(index); }

// The list is flat, so a valid parent, which is a row, has no rows of its own.
int FileSystemModel::rowCount(QModelIndex const &parent) const { return parent.isValid() ? 0 : m_core.count(); }

QVariant FileSystemModel::data(QModelIndex const &index, int role) const { return m_core.data(index.row(), role); }

QHash<int, QByteArray> FileSystemModel::roleNames() const { return FolderListingCore::roleNames(); }

FileSystemModel::Modifiers FileSystemModel::applyModifiers(bool filterDirs) const
{
    // In the root folder itself the dot entries are left out even when switched on, since ".."
    // would lead outside it.
    bool const dotEntries = m_showDotAndDotDot && isNotRootDirectory(m_core.folderPath());
    // Folders are subject to the name filters when either the property or the caller asks for it.
    return FolderListingCore::modifiers(
        dotEntries, m_showFiles, m_showDirs, m_filterDirectories || filterDirs, m_showDirsFirst);
}

// QDir's == compares filter and sort settings as well as the path, so the directory passed in must
// carry the default settings to match.
QStringList FileSystemModel::blacklistForDirectory(QDir const &directory) const
{
    Path const *paths = Path::instance();
    bool const defaultMedia = filesystemmodel::isDefaultMediaVariant();
    // The videos folder hides something only on default-media machines; elsewhere it falls through
    // to the empty list at the end.
    if (defaultMedia && directory == QDir(paths->videosFolderPath()))
        return { QStringLiteral("defaultVideos") };
    // The images folder hides one name or the other set, never both: the default folder on
    // default-media machines, the named icon and logo folders on the rest.
    if (directory == QDir(paths->imagesFolderPath()))
        return defaultMedia ? QStringList { QStringLiteral("defaultImages") } : filesystemmodel::imageFolderBlacklist();
    return QStringList();
}

QStringList FileSystemModel::nameFiltersForDirectory(QDir const &) const { return QStringList(); }

void FileSystemModel::loadData()
{
    // The load runs between the two layout signals, which make attached views read the rows again.
    emit layoutAboutToBeChanged();
    QDir const &folder = m_core.folder();
    QStringList const ownFilters = nameFiltersForDirectory(folder);
    // Filters of the folder's own add to those set from outside, and their presence also subjects
    // folders to filtering. The function passed last creates the item for an entry.
    m_core.load(m_nameFilters + ownFilters, applyModifiers(!ownFilters.isEmpty()), blacklistForDirectory(folder),
        [](QFileInfo const &entry) { return new FileSystemModelItem(entry); });
    emit layoutChanged();
}
