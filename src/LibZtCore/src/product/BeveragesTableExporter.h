#pragma once

#include "ztcore_export.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

class Beverage;
class Recipe;

// Exports the recipes of the available beverages, with their doses, times and brewer settings, as a
// semicolon-separated table into a folder on the USB stick: the displayed beverages, then the others.
class ZTCORE_EXPORT BeveragesTableExporter : public QObject
{
    Q_OBJECT

public:
    explicit BeveragesTableExporter(QObject *parent = nullptr);
    ~BeveragesTableExporter() override;

    // Writes one section: emptying the file first when first is set, appending otherwise. False when the
    // file cannot be opened or written.
    [[nodiscard]] bool writeListBeveragetoCSV(QString const &fileName, bool first, QList<Beverage *> const &beverages);
    // The file name of an export into a folder at an instant; path separators and control characters of the
    // label become "_".
    static QString exportFileName(QString const &folderPath, QString const &label, QDateTime const &now);

public slots:
    // False, writing nothing, for a folder outside the USB folder or without a configuration; false when a
    // write fails.
    [[nodiscard]] bool exportBeveragesToCSV(QString folderPath);
};

ZTCORE_EXPORT bool beverageNameOrder(Beverage const *left, Beverage const *right);
ZTCORE_EXPORT bool recipeNameLessThan(Recipe const *left, Recipe const *right);
