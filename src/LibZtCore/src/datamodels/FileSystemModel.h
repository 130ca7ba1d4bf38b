#pragma once

#include "datamodel/FolderListingCore.h"
#include "ztcore_export.h"

#include <QAbstractListModel>
#include <QDir>
#include <QStringList>

// The entries of one folder for the technician's QML file browsers. The system's own media subfolders of
// the image and video folders are hidden. While a root folder is set, the current folder stays inside it.
class ZTCORE_EXPORT FileSystemModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString folder READ folder WRITE setDirectory NOTIFY onFolderChanged)
    Q_PROPERTY(QString rootFolder READ rootFolder WRITE setRootDirectory NOTIFY onRootFolderChanged)
    Q_PROPERTY(QString homeFolder READ getHomeFolder CONSTANT)
    Q_PROPERTY(bool showDirs READ showDirs WRITE setShowDirs NOTIFY onShowDirsChanged)
    Q_PROPERTY(bool showFiles READ showFiles WRITE setShowFiles NOTIFY onShowFilesChanged)
    Q_PROPERTY(bool showDirsFirst READ showDirsFirst WRITE setShowDirsFirst NOTIFY onShowDirsFirstChanged)
    Q_PROPERTY(bool showDotAndDotDot READ showDotAndDotDot WRITE setShowDotAndDotDot NOTIFY onShowDotAndDotDotChanged)
    Q_PROPERTY(
        bool filterDirectories READ filterDirectories WRITE setFilterDirectories NOTIFY onFilterDirectoriesChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY onNameFiltersChanged)
    Q_PROPERTY(QStringList disabledFiles READ disabledFiles WRITE setDisabledFiles NOTIFY onDisabledFilesChanged)

public:
    // The roles of the shared folder listing, 257 to 262.
    enum Roles
    {
        FileNameRole = tools::datamodel::FolderListingCore::FileNameRole,
        FileSuffixRole = tools::datamodel::FolderListingCore::FileSuffixRole,
        FileBaseNameRole = tools::datamodel::FolderListingCore::FileBaseNameRole,
        FilePathRole = tools::datamodel::FolderListingCore::FilePathRole,
        IsDirectoryRole = tools::datamodel::FolderListingCore::IsDirectoryRole,
        IsDisabledRole = tools::datamodel::FolderListingCore::IsDisabledRole
    };

    using Modifiers = tools::datamodel::FolderListingCore::Modifiers;

    explicit FileSystemModel(QObject *parent = nullptr);
    ~FileSystemModel() override;

    // Absolute paths followed by "/".
    QString folder() const;
    // Refused, with a warning, when a root folder is set and the folder lies outside it.
    void setDirectory(QString const &folder);
    QString rootFolder() const;
    // A current folder outside the new root moves to the root.
    void setRootDirectory(QString const &rootFolder);
    // No trailing "/".
    QString getHomeFolder() const;
    // Whether the folder at path is not the root folder, by absolute path.
    bool isNotRootDirectory(QString const &path) const;

    bool showDirs() const { return m_showDirs; }
    void setShowDirs(bool show);
    bool showFiles() const { return m_showFiles; }
    void setShowFiles(bool show);
    bool showDirsFirst() const { return m_showDirsFirst; }
    void setShowDirsFirst(bool show);
    bool showDotAndDotDot() const { return m_showDotAndDotDot; }
    void setShowDotAndDotDot(bool show);
    bool filterDirectories() const { return m_filterDirectories; }
    void setFilterDirectories(bool filter);
    QStringList nameFilters() const { return m_nameFilters; }
    void setNameFilters(QStringList const &filters);
    QStringList disabledFiles() const { return m_disabledFiles; }
    void setDisabledFiles(QStringList const &files);

    Q_INVOKABLE void update();
    // The item at index, still owned by the model; null beyond the list.
    Q_INVOKABLE QObject *get(int index) const;

    int rowCount(QModelIndex const &parent = QModelIndex()) const override;
    QVariant data(QModelIndex const &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Filters and order of a listing; the flag says whether folders are subject to the name filters.
    Modifiers applyModifiers(bool filterDirs) const;
    // Names hidden in the folder, compared without regard to case.
    QStringList blacklistForDirectory(QDir const &directory) const;
    // Name patterns of the folder's own; none in this system.
    QStringList nameFiltersForDirectory(QDir const &directory) const;

signals:
    void onFolderChanged();
    void onRootFolderChanged();
    void onHomeFolderChanged();
    void onShowDirsChanged();
    void onShowFilesChanged();
    void onShowDirsFirstChanged();
    void onShowDotAndDotDotChanged();
    void onFilterDirectoriesChanged();
    void onNameFiltersChanged();
    void onDisabledFilesChanged();
    void onUpdateData();

private slots:
    void loadData();

private:
    bool hasRootFolder() const { return !m_core.rootPath().isEmpty(); }
    bool isInRootFolder(QString const &path) const;

    tools::datamodel::FolderListingCore m_core;
    bool m_showDirs = true;
    bool m_showFiles = true;
    bool m_showDirsFirst = true;
    bool m_showDotAndDotDot = false;
    bool m_filterDirectories = false;
    QStringList m_nameFilters;
    QStringList m_disabledFiles;
};
