#pragma once

#include "ztgui_export.h"

#include <QObject>
#include <QString>

// One package found in the GUI-packages folder, as the technician menu lists it.
class ZTGUI_EXPORT GuiPackageInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString filename READ filename CONSTANT)

public:
    explicit GuiPackageInfo(QObject *parent = nullptr);
    // The file name carries its extension.
    GuiPackageInfo(QString name, QString description, QString filename, QObject *parent = nullptr);

    QString name() const { return m_name; }
    QString description() const { return m_description; }
    QString filename() const { return m_filename; }

private:
    QString m_name;
    QString m_description;
    QString m_filename;
};
