#include "DatabaseImageProviderModel.h"

#include "configuration/ConfigurationDatabaseNames.h"

DatabaseImageProviderModel::DatabaseImageProviderModel(QString const &name, QString const &table,
    QString const &imageColumn, QString const &hashColumn, QString const &idColumn, ImageType imageType)
    : name(name)
    , prefix(QStringLiteral("image://") + name + QLatin1Char('/'))
    , prefixPattern(QStringLiteral("image:\\/\\/") + name + QStringLiteral("\\/"))
    , table(table)
    , imageColumn(imageColumn)
    , hashColumn(hashColumn)
    , idColumn(idColumn)
    , imageType(imageType)
{
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::productImageProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("beveragesimage"), configdb::Product, configdb::source,
        configdb::source_hash, configdb::id_product, ProductImage);
    return model;
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::productDispensingImageProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("beveragedispensingimage"), configdb::Product,
        configdb::source_custom, QString(), configdb::id_product, ErogationImage);
    return model;
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::productAdditionalImageProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("beverageadditionalimage"), configdb::Product,
        configdb::second_source_image, QString(), configdb::id_product, AdditionalImage);
    return model;
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::categoryImageProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("categoryimage"), configdb::Product_Category,
        configdb::image, configdb::image_hash, configdb::product_category_id, CategoryImage);
    return model;
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::categoryLogoProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("categorylogo"), configdb::Product_Category,
        configdb::logo, QString(), configdb::product_category_id, CategoryLogoImage);
    return model;
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::ingredientImageProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("ingredientsimage"), configdb::Canister_Product,
        configdb::brand, QString(), configdb::id_canister_product, ProductImage);
    return model;
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::nutritionalImageProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("nutritionalsimage"), configdb::Product,
        configdb::source_nutritional, QString(), configdb::id_product, NutritionalImage);
    return model;
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::canisterImageProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("canistersimage"), configdb::Canister,
        configdb::brand_source, QString(), configdb::id_canister, CanisterImage);
    return model;
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::canisterSecondImageProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("canisterssecondimage"), configdb::Canister,
        configdb::second_image_source, QString(), configdb::id_canister, CanisterImage);
    return model;
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::cuptypeImageProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("cuptypesimage"), configdb::Cup_Type,
        configdb::icon_source, QString(), configdb::id_cup_type, ProductImage);
    return model;
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::upsellingImageProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("upsellingsimage"), configdb::Product,
        configdb::second_source_image, QString(), configdb::id_product, AdditionalImage);
    return model;
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::productFilterImageProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("productfilterimage"), configdb::Product_Filter,
        configdb::image, QString(), configdb::id, ProductFilterImage);
    return model;
}

DatabaseImageProviderModel const &DatabaseImageProviderModel::bannerEntityImageProviderModel()
{
    static DatabaseImageProviderModel const model(QStringLiteral("bannerentityimage"), configdb::Banner_Entity,
        configdb::image, QString(), configdb::id_entity, BannerEntityImage);
    return model;
}

QList<DatabaseImageProviderModel const *> DatabaseImageProviderModel::all()
{
    return { &productImageProviderModel(), &productDispensingImageProviderModel(),
        &productAdditionalImageProviderModel(), &categoryImageProviderModel(), &categoryLogoProviderModel(),
        &ingredientImageProviderModel(), &nutritionalImageProviderModel(), &canisterImageProviderModel(),
        &canisterSecondImageProviderModel(), &cuptypeImageProviderModel(), &upsellingImageProviderModel(),
        &productFilterImageProviderModel(), &bannerEntityImageProviderModel() };
}
