#include "FileReader.h"

#include <QFile>
#include <QTextStream>

namespace zttools {

FileReader::FileReader(QObject *parent)
    : QObject(parent)
{
}

QString FileReader::fileContent(QString const &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextStream stream(&file);
    return stream.readAll();
}

} // namespace zttools
