#pragma once

#include "zttools_export.h"

#include <QObject>
#include <QString>
#include <QUrl>

// Checks image addresses given to QML against the program's resources.
class ZTTOOLS_EXPORT ImageValidator : public QObject
{
    Q_OBJECT

public:
    explicit ImageValidator(QObject *parent = nullptr);

    // The address when it is a "qrc:" address of an existing resource file, else an empty URL.
    Q_INVOKABLE QUrl validatedUrl(QString address);
};
