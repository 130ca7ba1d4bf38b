#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// Exports the beverages with their doses as a CSV table into a folder on the USB stick.
class ZTCORE_EXPORT BeveragesTableExporter : public QObject
{
    Q_OBJECT

public:
    explicit BeveragesTableExporter(QObject *parent = nullptr);
    ~BeveragesTableExporter() override;

public slots:
    void exportBeveragesToCSV(QString folderPath);
};
