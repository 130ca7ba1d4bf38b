#pragma once

#include "zttools_export.h"

#include <QObject>
#include <QString>

namespace zttools {

// Reads text files for QML (licence pages, for example).
class ZTTOOLS_EXPORT FileReader : public QObject
{
    Q_OBJECT

public:
    explicit FileReader(QObject *parent = nullptr);

    // The whole file through a text stream; empty when it cannot be opened.
    Q_INVOKABLE QString fileContent(QString const &filePath);
};

} // namespace zttools
