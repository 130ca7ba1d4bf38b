#pragma once

#include "zttools_export.h"

#include <QFileInfo>
#include <QObject>

namespace tools::datamodel {

// One entry of a FolderListModel; its values are fixed when the model creates it.
class ZTTOOLS_EXPORT FolderListModelItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString fileSuffix READ fileSuffix NOTIFY fileSuffixChanged)
    Q_PROPERTY(QString fileBaseName READ fileBaseName NOTIFY fileBaseNameChanged)
    Q_PROPERTY(QString filePath READ filePath NOTIFY filePathChanged)
    Q_PROPERTY(bool isDirectory READ isDirectory NOTIFY isDirectoryChanged)
    Q_PROPERTY(bool isDisabled READ isDisabled NOTIFY isDisabledChanged)

public:
    explicit FolderListModelItem(QFileInfo const &info, QObject *parent = nullptr);

    QString fileName() const { return m_fileName; }
    // Everything after the first dot of the name.
    QString fileSuffix() const { return m_fileSuffix; }
    // The name up to the first dot.
    QString fileBaseName() const { return m_fileBaseName; }
    QString filePath() const { return m_filePath; }
    bool isDirectory() const { return m_isDirectory; }
    bool isDisabled() const { return false; }

signals:
    void fileNameChanged();
    void fileSuffixChanged();
    void fileBaseNameChanged();
    void filePathChanged();
    void isDirectoryChanged();
    void isDisabledChanged();

private:
    QString m_fileName;
    QString m_fileSuffix;
    QString m_fileBaseName;
    QString m_filePath;
    bool m_isDirectory;
};

} // namespace tools::datamodel
