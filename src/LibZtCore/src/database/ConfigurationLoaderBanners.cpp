// Banners, stored images and playlists of ConfigurationLoader: banner models with their entities and text
// fields, the Base64 text of every stored image, and the deletion of playlists and their media.
#include "database/ConfigurationLoader.h"

#include "banner/BannerEntity.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "banner/BannerTextField.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "media/PlaylistMedia.h"
#include "media/VideoPlaylist.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QColor>
#include <QPoint>

#include <tuple>

namespace db = configdb;

using core::banner::BannerEntity;
using core::banner::BannerManager;
using core::banner::BannerModel;
using core::banner::BannerTextField;

namespace {

QString name(char const *text) { return QLatin1String(text); }

// The table, image column and id column of one image provider.
using ImageLocation = std::tuple<QString, QString, QString>;

// Names that callers pass in end up in statement text, so only the image providers' own places are read.
bool isImageLocation(QString const &table, QString const &imageColumn, QString const &idColumn)
{
    static QList<ImageLocation> const locations = [] {
        QList<ImageLocation> known;
        for (DatabaseImageProviderModel const *model : { &DatabaseImageProviderModel::productImageProviderModel(),
                 &DatabaseImageProviderModel::productDispensingImageProviderModel(),
                 &DatabaseImageProviderModel::productAdditionalImageProviderModel(),
                 &DatabaseImageProviderModel::nutritionalImageProviderModel(),
                 &DatabaseImageProviderModel::upsellingImageProviderModel(),
                 &DatabaseImageProviderModel::categoryImageProviderModel(),
                 &DatabaseImageProviderModel::categoryLogoProviderModel(),
                 &DatabaseImageProviderModel::ingredientImageProviderModel(),
                 &DatabaseImageProviderModel::canisterImageProviderModel(),
                 &DatabaseImageProviderModel::canisterSecondImageProviderModel(),
                 &DatabaseImageProviderModel::cuptypeImageProviderModel(),
                 &DatabaseImageProviderModel::productFilterImageProviderModel(),
                 &DatabaseImageProviderModel::bannerEntityImageProviderModel() })
            known.append(ImageLocation(model->table, model->imageColumn, model->idColumn));
        return known;
    }();
    return locations.contains(ImageLocation(table, imageColumn, idColumn));
}

} // namespace

QList<BannerModel *> ConfigurationLoader::loadBannerModels(BannerManager *manager)
{
    QList<BannerModel *> models;
    if (!isReady())
        return models;
    QString const statement
        = QStringLiteral("SELECT m.%1, m.%2, e.%3, t.%4, t.%5, t.%6, t.%7, t.%8, t.%9, t.%10, t.%11, t.%12, t.%13 "
                         "FROM %14 m LEFT JOIN %15 e ON e.%1 = m.%1 LEFT JOIN %16 t ON t.%3 = e.%3 "
                         "WHERE m.%17 = %18 ORDER BY m.%1, e.%3, t.%4")
              .arg(name(db::id_banner_model), name(db::banner_conf), name(db::id_entity), name(db::id_text_field),
                  name(db::text), name(db::color), name(db::bold), name(db::font_size), name(db::text_width))
              .arg(name(db::position_x), name(db::position_y), name(db::align_h_center), name(db::font_family_name),
                  name(db::Banner_Model), name(db::Banner_Entity), name(db::Banner_TextField),
                  name(db::id_configuration))
              .arg(m_configurationId);
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!selection.exec(statement))
        return models;

    BannerModel *model = nullptr;
    BannerEntity *entity = nullptr;
    int previousModel = -1;
    int previousEntity = -1;
    while (selection.next()) {
        int const modelId = selection.value(0).toInt();
        if (!model || modelId != previousModel) {
            model = new BannerModel(
                modelId, static_cast<BannerManager::Configuration>(selection.value(1).toInt()), {}, manager);
            models.append(model);
            previousModel = modelId;
            entity = nullptr;
        }
        if (!selection.value(2).isNull() && (!entity || selection.value(2).toInt() != previousEntity)) {
            previousEntity = selection.value(2).toInt();
            entity = new BannerEntity(previousEntity, model);
            entity->setImage(entity->image()->urlFromDatabaseProvider(previousEntity));
            model->append(entity);
        }
        if (entity && !selection.value(3).isNull()) {
            auto *field = new BannerTextField(selection.value(3).toInt(), selection.value(4).toString(),
                QColor(selection.value(5).toString()), selection.value(6).toBool(), selection.value(7).toInt(),
                selection.value(8).toInt(), QPoint(selection.value(9).toInt(), selection.value(10).toInt()),
                selection.value(11).toBool(), selection.value(12).toString(), entity);
            entity->addTextField(field);
        }
    }
    return models;
}

int ConfigurationLoader::saveBannerModel(BannerModel const *model)
{
    if (!model || !isReady())
        return -1;
    WriteTransaction transaction(this);
    AbstractDatabase::Values values { { name(db::id_configuration), m_configurationId },
        { name(db::banner_conf), int(model->getConf()) } };
    bool const stored = model->dbId() >= 0;
    if (stored)
        values.insert(name(db::id_banner_model), model->dbId());
    ZtSqlQuery write = query(Q_FUNC_INFO);
    if (!AbstractDatabase::safeInsertOrUpdate(write, name(db::Banner_Model), values, name(db::id_banner_model)))
        return -1;
    int const id = stored ? model->dbId() : write.lastInsertId().toInt();
    return transaction.commit() ? id : -1;
}

int ConfigurationLoader::saveBannerTextField(BannerTextField const *field)
{
    BannerEntity const *entity = field ? field->entity() : nullptr;
    if (!entity || entity->dbId() == -1) {
        LogFormatter(LogLevel::Error).log(Log::Banner)
            << Q_FUNC_INFO << "Cannot save BannerTextField - no parent dbId!";
        return -1;
    }
    if (!isReady())
        return -1;
    WriteTransaction transaction(this);
    AbstractDatabase::Values values { { name(db::id_entity), entity->dbId() }, { name(db::text), field->text() },
        { name(db::color), field->color().name() }, { name(db::bold), field->bold() },
        { name(db::font_size), field->fontSize() }, { name(db::text_width), field->width() },
        { name(db::position_x), field->offset().x() }, { name(db::position_y), field->offset().y() },
        { name(db::align_h_center), field->alignHCenter() }, { name(db::font_family_name), field->fontFamilyName() } };
    bool const stored = field->dbId() >= 0;
    if (stored)
        values.insert(name(db::id_text_field), field->dbId());
    ZtSqlQuery write = query(Q_FUNC_INFO);
    if (!AbstractDatabase::safeInsertOrUpdate(write, name(db::Banner_TextField), values, name(db::id_text_field)))
        return -1;
    int const id = stored ? field->dbId() : write.lastInsertId().toInt();
    return transaction.commit() ? id : -1;
}

QByteArray ConfigurationLoader::loadImageFromDb(
    QString const &table, QString const &imageColumn, QString const &idColumn, int id)
{
    if (!checkReady(Q_FUNC_INFO))
        return QByteArray();
    if (!isImageLocation(table, imageColumn, idColumn)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": No stored image at" << table << imageColumn << idColumn;
        return QByteArray();
    }
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    AbstractDatabase::Conditions const where { { idColumn, id } };
    if (!AbstractDatabase::prepareSELECTQuery(selection, table, imageColumn, where) || !selection.exec()
        || !selection.next())
        return QByteArray();
    return selection.value(0).toByteArray();
}

QByteArray ConfigurationLoader::loadBeverageImage(QString const &column, int id)
{
    return loadImageFromDb(name(db::Product), column, name(db::id_product), id);
}

QByteArray ConfigurationLoader::loadNutritionalImage(QString const &column, int id)
{
    return loadImageFromDb(name(db::Product), column, name(db::id_product), id);
}

QByteArray ConfigurationLoader::loadCanisterProductImage(QString const &column, int id)
{
    return loadImageFromDb(name(db::Canister_Product), column, name(db::id_canister_product), id);
}

QByteArray ConfigurationLoader::loadCategoryImage(int id)
{
    return loadImageFromDb(name(db::Product_Category), name(db::image), name(db::product_category_id), id);
}

QByteArray ConfigurationLoader::loadProductFilterImage(int id)
{
    return loadImageFromDb(name(db::Product_Filter), name(db::image), name(db::id), id);
}

QByteArray ConfigurationLoader::loadCupTypeImage(int id)
{
    return loadImageFromDb(name(db::Cup_Type), name(db::icon_source), name(db::id_cup_type), id);
}

QByteArray ConfigurationLoader::loadCanisterImage(QString const &kind, int id)
{
    QString const column = kind == QLatin1String("brand") ? name(db::brand_source) : name(db::second_image_source);
    return loadImageFromDb(name(db::Canister), column, name(db::id_canister), id);
}

bool ConfigurationLoader::deletePlaylist(VideoPlaylist *playlist)
{
    if (!checkReady(Q_FUNC_INFO, playlist, "playlist"))
        return false;
    // One transaction: a failed detach must not leave products or the screen saver on a deleted playlist.
    WriteTransaction transaction(this);
    AbstractDatabase::Conditions const where { { name(db::id_playlist), playlist->dbId() } };
    AbstractDatabase::Values const none { { name(db::id_playlist), -1 } };
    ZtSqlQuery write = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareDELETEQuery(write, name(db::Playlist), where) || !write.exec())
        return false;
    for (char const *table : { db::Configuration_link_Beverage_link_Recipe, db::ScreenSaver }) {
        if (!updateRows(write, name(table), none, where))
            return false;
    }
    return transaction.commit();
}

bool ConfigurationLoader::deletePlaylistMedia(PlaylistMedia *media)
{
    if (!checkReady(Q_FUNC_INFO, media, "media"))
        return false;
    WriteTransaction transaction(this);
    QString const statement = QStringLiteral("DELETE FROM %1 WHERE %2 = %3")
                                  .arg(name(db::Playlist_Media), name(db::id_playlist_media))
                                  .arg(media->dbId());
    LogFormatter(LogLevel::Debug).log(Log::Database) << statement;
    ZtSqlQuery deletion = query(Q_FUNC_INFO);
    return deletion.exec(statement) && transaction.commit();
}
