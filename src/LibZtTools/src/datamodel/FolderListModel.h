#pragma once

#include "FolderListingCore.h"
#include "zttools_export.h"

#include <QAbstractListModel>
#include <QDir>
#include <QStringList>

class QFileInfo;

namespace tools::datamodel {

class FolderListModelItem;

// The entries of one folder for QML views: files and sub-folders filtered by name patterns, reloaded when
// a setting changes or the folder's content changes on disk.
class ZTTOOLS_EXPORT FolderListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY folderChanged)
    Q_PROPERTY(QString rootFolder READ rootFolder WRITE setRootFolder NOTIFY rootFolderChanged)
    Q_PROPERTY(QString homeFolder READ homeFolder NOTIFY homeFolderChanged)
    Q_PROPERTY(DirsView dirsView READ dirsView WRITE setDirsView NOTIFY dirsViewChanged)
    Q_PROPERTY(bool showFiles READ showFiles WRITE setShowFiles NOTIFY showFilesChanged)
    Q_PROPERTY(bool showDirsFirst READ showDirsFirst WRITE setShowDirsFirst NOTIFY showDirsFirstChanged)
    Q_PROPERTY(bool showDotAndDotDot READ showDotAndDotDot WRITE setShowDotAndDotDot NOTIFY showDotAndDotDotChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)

public:
    enum DirsView
    {
        All = 0,
        None = 1,
        Populated = 2, // only folders that hold a matching file at some depth
        Filtered = 3 // only folders whose names match the filters
    };
    Q_ENUM(DirsView)

    enum Roles
    {
        FileNameRole = FolderListingCore::FileNameRole,
        FileSuffixRole = FolderListingCore::FileSuffixRole,
        FileBaseNameRole = FolderListingCore::FileBaseNameRole,
        FilePathRole = FolderListingCore::FilePathRole,
        IsDirectoryRole = FolderListingCore::IsDirectoryRole,
        IsDisabledRole = FolderListingCore::IsDisabledRole
    };

    using Modifiers = FolderListingCore::Modifiers;

    explicit FolderListModel(QObject *parent = nullptr);
    ~FolderListModel() override;

    QString folder() const;
    void setFolder(QString const &folder);
    QString rootFolder() const;
    void setRootFolder(QString const &rootFolder);
    QString homeFolder() const;
    DirsView dirsView() const { return m_dirsView; }
    void setDirsView(DirsView dirsView);
    bool showFiles() const { return m_showFiles; }
    void setShowFiles(bool show);
    bool showDirsFirst() const { return m_showDirsFirst; }
    void setShowDirsFirst(bool show);
    bool showDotAndDotDot() const { return m_showDotAndDotDot; }
    void setShowDotAndDotDot(bool show);
    QStringList nameFilters() const { return m_nameFilters; }
    void setNameFilters(QStringList const &filters);

    // Reloads the list.
    Q_INVOKABLE void update();
    // The item at index, still owned by the model; null outside the list.
    Q_INVOKABLE QObject *get(int index) const;

    int rowCount(QModelIndex const &parent = QModelIndex()) const override;
    QVariant data(QModelIndex const &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool isRootDirectory(QString const &path) const;
    bool isPopulatedDir(QFileInfo const &info) const;
    // Filter and order of a listing; dirsFiltered says whether folders are subject to the name filters.
    Modifiers applyModifiers(bool dirsFiltered) const;

signals:
    void folderChanged();
    void rootFolderChanged();
    void homeFolderChanged();
    void dirsViewChanged();
    void showFilesChanged();
    void showDirsFirstChanged();
    void showDotAndDotDotChanged();
    void nameFiltersChanged();
    void updateData();

protected:
    // Extra name patterns for a folder.
    virtual QStringList nameFiltersForDirectory(QDir const &directory) const;
    // Entry names to leave out of a folder, compared without regard to case.
    virtual QStringList blacklistForDirectory(QDir const &directory) const;

private slots:
    void loadData();

private:
    bool isPopulatedDir(QFileInfo const &info, QSet<QString> &visited) const;

    FolderListingCore m_core;
    DirsView m_dirsView = All;
    bool m_showFiles = true;
    bool m_showDirsFirst = true;
    bool m_showDotAndDotDot = false;
    QStringList m_nameFilters;
};

} // namespace tools::datamodel
