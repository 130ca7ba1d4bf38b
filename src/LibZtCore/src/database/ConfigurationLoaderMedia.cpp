// Playlists, product images, image columns read for export, banner entities and the user manual's QR codes of
// ConfigurationLoader.
#include "database/ConfigurationLoader.h"

#include "StoredImageManager.h"

#include "banner/BannerEntity.h"
#include "banner/BannerModel.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "database/ConfigurationLoaderRows.h"
#include "database/Db.h"
#include "media/PlaylistMedia.h"
#include "media/VideoPlaylist.h"
#include "product/AbstractUpsellingItem.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "product/Snack.h"
#include "usermanual/QRCodeWithTitle.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QMetaEnum>

namespace db = configdb;

using core::banner::BannerEntity;
using core::banner::BannerModel;

namespace {

QString name(char const *text) { return QLatin1String(text); }

// Table and column names reach statement text, so only the image providers' own columns are read.
bool isImageColumn(QString const &table, QString const &column)
{
    for (DatabaseImageProviderModel const *model : DatabaseImageProviderModel::all()) {
        if (model->table == table && model->imageColumn == column)
            return true;
    }
    return false;
}

} // namespace

QList<VideoPlaylist *> ConfigurationLoader::loadPlaylists(QObject *parent)
{
    QList<VideoPlaylist *> playlists;
    if (!checkReady(Q_FUNC_INFO))
        return playlists;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTALLQuery(rows, name(db::Playlist)) || !rows.exec())
        return playlists;
    while (rows.next()) {
        auto *playlist = new VideoPlaylist(rows.value(name(db::type_flag)).toUInt(), parent);
        playlist->setName(rows.value(name(db::name)).toString());
        playlist->setDbId(rows.value(name(db::id_playlist)).toInt());
        playlist->setIsRandom(rows.value(name(db::random)).toBool());
        playlist->setData(rows.value(name(db::data)).toByteArray());
        playlist->setActive(rows.value(name(db::active)).toBool());
        // A stored number that names no option reads as none, with a line: the enumeration holds only the four.
        int const option = rows.value(name(db::management_option)).toInt();
        if (QMetaEnum::fromType<PlaylistSettings::PlaylistManagementOption>().valueToKey(option)) {
            playlist->setManagementOption(static_cast<PlaylistSettings::PlaylistManagementOption>(option));
        } else {
            LogFormatter(LogLevel::Warning).log(Log::Database)
                << Q_FUNC_INFO << "Unknown management option" << option << "of playlist" << playlist->dbId();
        }
        playlist->setUuid(loaderrows::uuidFromColumn(rows.value(name(db::uuid))));
        playlists.append(playlist);
    }

    for (VideoPlaylist *playlist : qAsConst(playlists)) {
        ZtSqlQuery media = query(Q_FUNC_INFO);
        AbstractDatabase::Conditions const where { { name(db::id_playlist), playlist->dbId() } };
        if (!AbstractDatabase::prepareSELECTALLQuery(
                media, name(db::Playlist_Media), where, AbstractDatabase::WhereAnd, name(db::order_media))
            || !media.exec())
            continue;
        // The media loaded are the playlist's own: its cloud identifier stays.
        playlist->setLoading(true);
        while (media.next()) {
            auto *medium = new PlaylistMedia(playlist);
            medium->setType(static_cast<PlaylistMedia::Type>(media.value(name(db::type)).toInt()));
            medium->setDbId(media.value(name(db::id_playlist_media)).toInt());
            medium->setSource(media.value(name(db::source)).toString());
            // An imported group may name any file: such a medium stays in its row but is never played.
            if (!medium->liesInMediaFolder())
                LogFormatter(LogLevel::Warning).log(Log::Playlist)
                    << Q_FUNC_INFO << "Medium" << medium->dbId() << "of playlist" << playlist->name()
                    << "is not in the media folder:" << medium->source();
            medium->setShowingTime(media.value(name(db::time)).toString());
            medium->setUuid(loaderrows::uuidFromColumn(media.value(name(db::uuid))));
            playlist->addMedia(medium);
        }
        playlist->setLoading(false);
    }
    return playlists;
}

bool ConfigurationLoader::savePlaylist(VideoPlaylist *playlist)
{
    if (!playlist || !checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    WriteTransaction transaction(this);

    AbstractDatabase::Values values { { name(db::name), playlist->name() }, { name(db::random), playlist->isRandom() },
        { name(db::data), playlist->data() }, { name(db::type_flag), unsigned(playlist->typeFlags()) },
        { name(db::management_option), playlist->managementOption() } };
    loaderrows::addUuid(values, playlist->uuid());
    bool const stored = Db::isIdValid(playlist->dbId());
    AbstractDatabase::Conditions key;
    if (stored)
        key.insert(name(db::id_playlist), playlist->dbId());
    ZtSqlQuery write = query(Q_FUNC_INFO);
    if (!updateOrInsert(write, name(db::Playlist), values, key)) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to save playlist media";
        return false;
    }
    int const id = stored ? playlist->dbId() : loaderrows::insertedId(write);

    int position = 1;
    for (PlaylistMedia *media : playlist->playlistMedias()) {
        if (!savePlaylistMedia(media, position++, id))
            return false;
    }
    for (PlaylistMedia *media : playlist->deletedMedias()) {
        if (!deletePlaylistMedia(media))
            return false;
    }
    rememberIdChange(loaderrows::idRestorer(playlist, playlist->dbId(), &VideoPlaylist::setDbId));
    playlist->setDbId(id);
    if (!transaction.commit())
        return false;
    playlist->clearDeletedMedias();
    return true;
}

bool ConfigurationLoader::savePlaylistMedia(PlaylistMedia *media, int position, int playlistId)
{
    if (!media || !checkReady(Q_FUNC_INFO))
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    // Alone, the medium's write has a transaction of its own, so that an enciphered group file keeps it.
    WriteTransaction transaction(this);

    AbstractDatabase::Values values { { name(db::time), media->showingTime() }, { name(db::type), media->type() },
        { name(db::source), media->source() }, { name(db::id_playlist), playlistId },
        { name(db::order_media), position } };
    loaderrows::addUuid(values, media->uuid());
    bool const stored = Db::isIdValid(media->dbId());
    AbstractDatabase::Conditions key;
    if (stored)
        key.insert(name(db::id_playlist_media), media->dbId());
    ZtSqlQuery write = query(Q_FUNC_INFO);
    bool saved = updateOrInsert(write, name(db::Playlist_Media), values, key);
    if (saved && !stored) {
        rememberIdChange(loaderrows::idRestorer(media, media->dbId(), &PlaylistMedia::setDbId));
        media->setDbId(loaderrows::insertedId(write));
    }
    saved = saved && transaction.commit();
    if (!saved)
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << ": Failed to save playlist media";
    return saved;
}

bool ConfigurationLoader::saveProductImages(ZtSqlQuery &query, Product *product, QVariantMap &values, int productId)
{
    if (!checkGiven(product, Q_FUNC_INFO, "product"))
        return false;
    QList<DatabaseImage *> images { product->mainImageHandler(), product->dispensingImageHandler(),
        product->additionalImage() };
    switch (product->productType()) {
    case Product::SnackType:
        if (auto *snack = qobject_cast<Snack *>(product))
            images.append(snack->nutritionalImageHandler());
        break;
    case Product::CoffeeToGoType:
        if (auto *coffeeToGo = qobject_cast<CoffeeToGoProduct *>(product))
            images.append(coffeeToGo->nutritionalImageHandler());
        break;
    case Product::UpsellingType:
        if (auto *item = qobject_cast<AbstractUpsellingItem *>(product))
            images.append(item->secondImage());
        break;
    default:
        break;
    }
    // A dispensing image that shows the main image points into the main image's column, not at a file.
    DatabaseImage *dispensing = product->dispensingImageHandler();
    if (StoredImageManager::isImageInDatabase(dispensing->url().toString(), product->mainImageHandler()->model().prefix))
        images.removeOne(dispensing);
    for (DatabaseImage *image : qAsConst(images)) {
        if (!saveImage(query, *product, productId, values, image))
            return false;
    }
    return true;
}

bool ConfigurationLoader::removeImageFromDb(ZtSqlQuery &query, int canisterProductId)
{
    AbstractDatabase::Conditions const where { { name(db::id_canister_product), canisterProductId } };
    if (!AbstractDatabase::prepareSELECTALLQuery(query, name(db::Canister_Product), where) || !query.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << "Failed to find image from canister product" << canisterProductId;
        return false;
    }
    if (!query.next()) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << "Failed to retrieve query value for canister product" << canisterProductId;
        return false;
    }
    QVariant const brand = query.value(name(db::brand));
    if (brand.isNull() || brand.toByteArray() == QByteArrayLiteral("NULL")) {
        LogFormatter(LogLevel::Info).log(Log::Database)
            << "Image already null in the database for canister product" << canisterProductId;
        return true;
    }
    AbstractDatabase::Values const cleared { { name(db::brand), QVariant() } };
    if (!updateOrInsert(query, name(db::Canister_Product), cleared, where)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << "Failed execute to remove the image from canister product" << canisterProductId;
        return false;
    }
    return true;
}

QVector<QByteArray> ConfigurationLoader::loadImagesFromDb(QString const &table, QString const &column, bool *readOk)
{
    QVector<QByteArray> images;
    if (readOk)
        *readOk = false;
    if (!checkReady(Q_FUNC_INFO))
        return images;
    if (!isImageColumn(table, column)) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << ": Not an image column:" << table << column;
        return images;
    }
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    // Read as bytes: a text column read as a string and converted takes three bytes a character, and the
    // pictures are held for a whole export. The column is one of the known picture columns, checked above.
    QString const asBytes = QStringLiteral("CAST(%1 AS BLOB)").arg(column);
    bool const prepared = AbstractDatabase::prepareSELECTQuery(rows, table, QStringList { asBytes });
    // Read once, front to back: the driver then keeps no copy of the whole column besides the list made here.
    rows.setForwardOnly(true);
    if (!prepared || !rows.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration) << Q_FUNC_INFO << "Failed in select query";
        return images;
    }
    while (rows.next())
        images.append(rows.value(0).toByteArray());
    if (readOk)
        *readOk = true;
    return images;
}

int ConfigurationLoader::saveBannerEntity(BannerEntity *entity)
{
    auto const *model = entity ? qobject_cast<BannerModel const *>(entity->parentObject()) : nullptr;
    if (!model || !Db::isIdValid(model->dbId())) {
        LogFormatter(LogLevel::Error).log(Log::Banner) << Q_FUNC_INFO << "Cannot save BannerEntity - no parent dbId!";
        return -1;
    }
    if (!checkReady(Q_FUNC_INFO))
        return -1;
    WriteTransaction transaction(this);
    QVariantMap values { { name(db::id_banner_model), model->dbId() } };
    bool const stored = Db::isIdValid(entity->dbId());
    if (stored)
        values.insert(name(db::id_entity), entity->dbId());
    ZtSqlQuery write = query(Q_FUNC_INFO);
    if (!saveImage(write, *entity, entity->dbId(), values, entity->image())
        || !AbstractDatabase::safeInsertOrUpdate(write, name(db::Banner_Entity), values, name(db::id_entity)))
        return -1;
    int const id = stored ? entity->dbId() : loaderrows::insertedId(write);
    return transaction.commit() ? id : -1;
}

bool ConfigurationLoader::saveUserManualQRCodes(QList<QRCodeWithTitle *> const &codes)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    // Deletion and insertions together: a failure keeps the previous codes.
    WriteTransaction transaction(this);
    ZtSqlQuery write = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareDELETEALLQuery(write, name(db::UserManual_QRCodes)) || !write.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << " Unable to remove previous entries.";
        return false;
    }
    for (QRCodeWithTitle const *code : codes) {
        if (!code)
            continue;
        AbstractDatabase::Values const values { { name(db::title), code->title() },
            { name(db::data), code->qrCodeData() } };
        if (!AbstractDatabase::prepareINSERTQuery(write, name(db::UserManual_QRCodes), values) || !write.exec()) {
            LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << " Unable to insert new entry.";
            return false;
        }
    }
    return transaction.commit();
}

QList<QRCodeWithTitle *> ConfigurationLoader::loadUserManualQRCodes()
{
    QList<QRCodeWithTitle *> codes;
    if (!checkReady(Q_FUNC_INFO))
        return codes;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTALLQuery(rows, name(db::UserManual_QRCodes)) || !rows.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << " SELECT failed.";
        return codes;
    }
    while (rows.next())
        codes.append(
            new QRCodeWithTitle(rows.value(name(db::title)).toString(), rows.value(name(db::data)).toString()));
    return codes;
}
