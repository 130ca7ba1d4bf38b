#pragma once

#include "ztcore_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// The one rule for reading the file an image URL names: an existing "qrc:" resource, or a regular file
// ("file:" URL or plain path) whose canonical path lies under the res folder, the temporary folder, the
// database-resources folder or the USB stick's folder; no larger than the size cap; readable as an image. Any other scheme is refused.
class ZTCORE_EXPORT ImageFileSource
{
public:
    ImageFileSource() = delete;

    // The setting holding the size cap in bytes; the process environment variable of that name overrides
    // the default.
    static char const *const MaxFileBytesName;
    static qint64 const DefaultMaxFileBytes;
    static qint64 maxFileBytes();

    // The folders a file may lie under: the res folder, the temporary folder, the database-resources folder
    // and, while one is mounted, the USB stick's folder.
    static QStringList allowedRoots();

    // The file's bytes; false with the reason when the URL is refused or the file is unreadable.
    static bool read(QUrl const &url, QByteArray *content, QString *reason);
};
