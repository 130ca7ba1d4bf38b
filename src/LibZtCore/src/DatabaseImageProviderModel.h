#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QString>

// Where one kind of picture lives in the configuration database and under which image provider QML reaches
// it: "image://<name>/<id>.<revision>".
class ZTCORE_EXPORT DatabaseImageProviderModel
{
public:
    enum ImageType
    {
        ProductImage = 0,
        NutritionalImage = 1,
        CanisterImage = 2,
        ErogationImage = 3,
        CategoryImage = 4,
        AdditionalImage = 5,
        ProductFilterImage = 6,
        BannerEntityImage = 7,
        CategoryLogoImage = 8
    };

    // An empty hashColumn means the table keeps no digest of its pictures.
    DatabaseImageProviderModel(QString const &name, QString const &table, QString const &imageColumn,
        QString const &hashColumn, QString const &idColumn, ImageType imageType);

    QString name;
    QString prefix;
    // The prefix as a regular expression, every "/" escaped.
    QString prefixPattern;
    QString table;
    QString imageColumn;
    QString hashColumn;
    QString idColumn;
    ImageType imageType;

    // The descriptors, built on first use and kept until the process ends.
    static DatabaseImageProviderModel const &productImageProviderModel();
    static DatabaseImageProviderModel const &productDispensingImageProviderModel();
    static DatabaseImageProviderModel const &productAdditionalImageProviderModel();
    static DatabaseImageProviderModel const &categoryImageProviderModel();
    static DatabaseImageProviderModel const &categoryLogoProviderModel();
    static DatabaseImageProviderModel const &ingredientImageProviderModel();
    static DatabaseImageProviderModel const &nutritionalImageProviderModel();
    static DatabaseImageProviderModel const &canisterImageProviderModel();
    static DatabaseImageProviderModel const &canisterSecondImageProviderModel();
    static DatabaseImageProviderModel const &cuptypeImageProviderModel();
    static DatabaseImageProviderModel const &upsellingImageProviderModel();
    static DatabaseImageProviderModel const &productFilterImageProviderModel();
    static DatabaseImageProviderModel const &bannerEntityImageProviderModel();
    // Every descriptor above.
    static QList<DatabaseImageProviderModel const *> all();
};
