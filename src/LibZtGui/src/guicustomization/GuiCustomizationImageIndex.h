#pragma once

#include "ztgui_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <memory>

// The pictures of one customisation file: each name with the data line of its first entry, read once. Immutable
// once made, so any thread may read it; a file changed since (size or modification time) is looked up afresh.
class ZTGUI_EXPORT GuiCustomizationImageIndex
{
public:
    // The file read as it is, or deciphered under the key. The text read is handed back when asked for, with
    // whether it could be read.
    static std::shared_ptr<GuiCustomizationImageIndex const> build(
        QString const &path, bool decipher, quint64 key, QByteArray *text = nullptr, bool *read = nullptr);
    // No index: each lookup reads the file.
    static std::shared_ptr<GuiCustomizationImageIndex const> unbuilt(QString const &path, bool decipher, quint64 key);

    QString path() const { return m_path; }
    bool isIndexed() const { return m_indexed; }
    bool decipher() const { return m_decipher; }
    quint64 key() const { return m_key; }
    // Indexed, and the file still has the size and modification time it had then.
    bool isCurrent() const;
    // The data line of the name's first entry, its line feed included, or the built-in picture.
    QByteArray image(QString const &name) const;

    // The file's bytes, deciphered when asked; false, with empty bytes, when it cannot be read or deciphered.
    static bool readFile(QString const &path, bool decipher, quint64 key, QByteArray &bytes);
    // The text of the file at the path looked up from its start for the name's first entry; empty when none.
    static QByteArray scan(QByteArray const &text, QString const &name);
    // The data when it holds more than blanks, else the built-in picture of a default name, else the
    // one-pixel picture.
    static QByteArray orBuiltIn(QByteArray const &data, QString const &name);

private:
    GuiCustomizationImageIndex(QString path, bool decipher, quint64 key);
    // Every name's first data line, as scan finds it.
    void index(QByteArray const &text);
    QByteArray lookUp(QString const &name) const;

    QString m_path;
    bool m_decipher = false;
    quint64 m_key = 0;
    bool m_indexed = false;
    bool m_existed = false;
    qint64 m_size = -1;
    QDateTime m_modified;
    QHash<QString, QByteArray> m_data;
};
