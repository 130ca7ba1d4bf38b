/*
 * Links each top folder of the build's QML plugins into a given folder, leaving entries that
 * already exist.
 */
#include "SharedQmlModules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString builtQmlPluginsFolder() { return QStringLiteral(ZT_QML_PLUGINS_DIR); }

bool stageSharedQmlModules(QString const &pluginsFolder)
{
    QDir const built(builtQmlPluginsFolder());
    if (!built.exists() || !QDir().mkpath(pluginsFolder))
        return false;
    bool staged = true;
    for (QString const &entry : built.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QString const link = QDir(pluginsFolder).filePath(entry);
        if (QFileInfo(link).exists())
            continue;
        // link() stands before the && so that one failure does not keep the remaining folders from
        // being linked.
        staged = QFile::link(built.filePath(entry), link) && staged;
    }
    return staged;
}
