#pragma once

#include "zttools_export.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>

class QFileInfo;

namespace tools::datamodel {

class FolderListModelItem;

// What the folder models of the system share: the current and root folders, the watch on the current
// folder and the listed items. Each model publishes it under its own properties and signals.
class ZTTOOLS_EXPORT FolderListingCore
{
public:
    enum Roles
    {
        FileNameRole = Qt::UserRole + 1,
        FileSuffixRole,
        FileBaseNameRole,
        FilePathRole,
        IsDirectoryRole,
        IsDisabledRole
    };

    // Entry filters and order of a listing.
    struct Modifiers
    {
        QDir::Filters filters;
        QDir::SortFlags sort;
    };

    using ItemFactory = std::function<FolderListModelItem *(QFileInfo const &)>;
    using EntryFilter = std::function<bool(QFileInfo const &)>;

    FolderListingCore();
    ~FolderListingCore();
    FolderListingCore(FolderListingCore const &) = delete;
    FolderListingCore &operator=(FolderListingCore const &) = delete;

    static QString cleanPath(QString const &path) { return QDir::cleanPath(path); }

    // The stored (cleaned) paths, empty until set, and the folders they name.
    QString folderPath() const { return m_folderPath; }
    QDir const &folder() const { return m_folder; }
    QString rootPath() const { return m_rootPath; }
    QDir const &root() const { return m_root; }
    // Absolute paths followed by "/".
    QString folderText() const;
    QString rootText() const;

    // Stores an already cleaned path; false when it is the stored one. The watch follows the folder.
    bool setFolderPath(QString const &cleaned);
    bool setRootPath(QString const &cleaned);

    // Directory-changed notifications of the current folder.
    QFileSystemWatcher const &watcher() const { return m_watcher; }

    static QString homeFolder() { return QDir::homePath(); }

    // Filters from the models' switches: dot entries unless hidden, files, folders (only those matching
    // the name filters when foldersFiltered), directories first.
    static Modifiers modifiers(bool dotEntries, bool files, bool folders, bool foldersFiltered, bool dirsFirst);

    // Rebuilds the items from the current folder: a folder that does not exist lists nothing, names among
    // hidden are left out without regard to case, and keep (when given) has the last word on each entry.
    // The previous items are deleted once the event loop runs again, as QML may still read them.
    void load(QStringList const &patterns, Modifiers const &modifiers, QStringList const &hidden,
        ItemFactory const &makeItem, EntryFilter const &keep = EntryFilter());

    int count() const { return m_items.size(); }
    // Null outside the list.
    FolderListModelItem *item(int row) const;
    // The row's value by role, an empty text for other roles, an invalid value outside the list.
    QVariant data(int row, int role) const;
    static QHash<int, QByteArray> roleNames();

private:
    void releaseItems();

    QString m_folderPath;
    QDir m_folder;
    QString m_rootPath;
    QDir m_root;
    QList<FolderListModelItem *> m_items;
    // Earlier listings waiting for the event loop, one holder each; deleted with the core at the latest.
    QList<QPointer<QObject>> m_released;
    QFileSystemWatcher m_watcher;
};

} // namespace tools::datamodel
