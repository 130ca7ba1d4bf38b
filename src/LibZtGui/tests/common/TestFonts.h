#pragma once

#include "Path.h"

#include <QDir>
#include <QFile>
#include <QString>

// Folder of Debian's DejaVu fonts, the source of the test fonts.
inline QString systemTestFontsFolder() { return QStringLiteral("/usr/share/fonts/truetype/dejavu/"); }

// Copies a DejaVu font into the application's fonts folder, or the subfolder of it ("ttf/"), under its own name
// or another; false when it could not be copied.
inline bool installTestFont(
    QString const &fileName, QString const &subfolder = QString(), QString const &as = QString())
{
    QString const folder = Path::instance()->fontsPath() + subfolder;
    QString const target = folder + (as.isEmpty() ? fileName : as);
    QDir().mkpath(folder);
    QFile::remove(target);
    return QFile::copy(systemTestFontsFolder() + fileName, target);
}
