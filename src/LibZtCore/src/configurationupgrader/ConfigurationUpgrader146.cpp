#include "configurationupgrader/ConfigurationUpgrader.h"

#include "configuration/CleaningSettings.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configurationupgrader/ProductDocumentRewrite.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/AbstractDatabase.h"
#include "media/VideoPlaylist.h"
#include "product/Product.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <array>

namespace db = configdb;
using upgradestep::addColumn;
using upgradestep::applyOnce;
using upgradestep::execPrepared;
using upgradestep::ProductRewriteTexts;
using upgradestep::rewriteProducts;

namespace {

char const *const StepSignature = "bool ConfigurationUpgrader::upgradeDatabaseTo146(ZtSqlQuery&)";

QString const SettingsKey
    = QStringLiteral("INTEGER PRIMARY KEY NOT NULL REFERENCES General_Settings(id_settings) ON DELETE CASCADE");

QString entry(char const *column, QString const &definition)
{
    return QLatin1String(column) + QLatin1Char(' ') + definition;
}

bool createTable(ZtSqlQuery &query, QString const &table, QStringList const &entries, int id)
{
    return AbstractDatabase::createTable(query, table, entries, true, id);
}

// The ids of one column of every row of a table.
bool selectIds(ZtSqlQuery &query, QString const &table, QString const &column, QList<int> *ids)
{
    if (!execPrepared(query, AbstractDatabase::prepareSELECTQuery(query, table, column)))
        return false;
    while (query.next())
        ids->append(query.value(0).toInt());
    return true;
}

bool createQuickSelectionTables(ZtSqlQuery &query)
{
    QStringList const settings { entry(db::id_settings, SettingsKey),
        entry(db::quickselection_enabled, QStringLiteral("BOOL DEFAULT(0)")),
        entry(db::quickselection_warning_delay, QStringLiteral("INTEGER DEFAULT(3)")),
        entry(db::next_free_offset, QStringLiteral("INTEGER DEFAULT(0)")),
        QLatin1String(db::offsets_modification_date) };
    QStringList const offsets { entry(db::id_product_offset, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")),
        entry(db::id_product, QStringLiteral("INTEGER NOT NULL REFERENCES Product(id_product) ON DELETE CASCADE")),
        entry(db::id_configuration,
            QStringLiteral("INTEGER NOT NULL REFERENCES Configuration(id_configuration) ON DELETE CASCADE")),
        entry(db::offset, QStringLiteral("INTEGER DEFAULT(-1) NOT NULL")),
        entry(db::state, QStringLiteral("INTEGER DEFAULT(1) NOT NULL")) };
    QStringList const customizations { entry(db::id_product_customization,
                                           QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")),
        entry(db::id_product_offset,
            QStringLiteral("INTEGER NOT NULL REFERENCES QuickSelection_ProductOffset(id_product_offset) ON DELETE "
                           "CASCADE")),
        entry(db::category, QStringLiteral("INTEGER NOT NULL")), entry(db::type, QStringLiteral("INTEGER NOT NULL")),
        entry(db::steps_count, QStringLiteral("INTEGER NOT NULL")),
        entry(db::upselling_pos, QStringLiteral("INTEGER NOT NULL")),
        entry(db::upselling_id, QStringLiteral("INTEGER NOT NULL")),
        QStringLiteral("UNIQUE(id_product_offset, category, type, steps_count, upselling_pos)") };
    return createTable(query, db::QuickSelection_Settings, settings, 14603)
        && createTable(query, db::QuickSelection_ProductOffset, offsets, 14603)
        && createTable(query, db::QuickSelection_ProductCustomization, customizations, 14603);
}

bool createDirectSelectionTable(ZtSqlQuery &query)
{
    QStringList const settings { entry(db::id_settings, SettingsKey),
        entry(db::selection_mode_setup, QStringLiteral("INTEGER DEFAULT(0)")),
        entry(db::use_sugar_preselection, QStringLiteral("BOOL DEFAULT(0)")),
        entry(db::default_sugar_preselection, QStringLiteral("INTEGER DEFAULT(-1)")),
        entry(db::return_to_direct_selection_time_minutes, QStringLiteral("INTEGER DEFAULT(0)")) };
    return createTable(query, db::DirectSelection_Settings, settings, 14604);
}

// Sets a playlist's data document and, unless mask is null, its role mask.
[[nodiscard]] bool writePlaylist(ZtSqlQuery &query, int id, QJsonObject const &data, QVariant const &mask)
{
    AbstractDatabase::Values values;
    values.insert(db::data, QJsonDocument(data).toJson(QJsonDocument::Compact));
    if (!mask.isNull())
        values.insert(db::type_flag, mask);
    AbstractDatabase::Conditions conditions;
    conditions.insert(db::id_playlist, id);
    return execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, db::Playlist, values, conditions));
}

// The playlists used by a table: every id above 0, ascending.
bool usedPlaylists(ZtSqlQuery &query, QString const &table, QList<int> *used)
{
    QList<int> ids;
    if (!selectIds(query, table, QLatin1String(db::id_playlist), &ids))
        return false;
    QSet<int> distinct;
    for (int id : qAsConst(ids)) {
        if (id > 0)
            distinct.insert(id);
    }
    *used = distinct.values();
    std::sort(used->begin(), used->end());
    return true;
}

// Every playlist gets the data document of its role; the recipe links' playlists gain the dispensing role and
// one screen-saver playlist the screen-saver role. Each pass stores back the mask it wrote, so a playlist with
// both roles keeps both.
[[nodiscard]] bool updatePlaylistRoles(ZtSqlQuery &query)
{
    QJsonObject data = VideoPlaylist::formatObjectData(QString(), VideoPlaylist::Mode0, VideoPlaylist::None, false);
    if (!execPrepared(query,
            AbstractDatabase::prepareSELECTQuery(query, db::Playlist, QStringList { db::id_playlist, db::type_flag })))
        return false;
    QMap<int, int> masks;
    while (query.next())
        masks.insert(query.value(0).toInt(), query.value(1).toInt());
    for (auto it = masks.cbegin(); it != masks.cend(); ++it) {
        if (!writePlaylist(query, it.key(), data, QVariant()))
            return false;
    }

    QList<int> dispensing;
    if (!usedPlaylists(query, db::Configuration_link_Beverage_link_Recipe, &dispensing))
        return false;
    data.insert(QStringLiteral("type"), static_cast<int>(VideoPlaylist::Dispensing));
    for (int id : qAsConst(dispensing)) {
        masks[id] |= VideoPlaylist::Dispensing;
        if (!writePlaylist(query, id, data, masks.value(id)))
            return false;
    }

    QList<int> screenSavers;
    if (!usedPlaylists(query, db::ScreenSaver, &screenSavers))
        return false;
    if (screenSavers.isEmpty())
        return true;
    // Of several screen-saver playlists the lowest id takes the role.
    int const id = screenSavers.first();
    data.insert(QStringLiteral("type"), static_cast<int>(VideoPlaylist::Screensaver));
    masks[id] |= VideoPlaylist::Screensaver;
    return writePlaylist(query, id, data, masks.value(id));
}

bool addMulticup(ZtSqlQuery &query)
{
    QStringList const cupTypes { entry(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")),
        entry(db::name, QStringLiteral("VARCHAR NOT NULL")),
        entry(db::gripper_position, QStringLiteral("INTEGER NOT NULL")),
        entry(db::configuration_id, QStringLiteral("INTEGER NOT NULL")),
        entry(db::read_only, QStringLiteral("BOOL DEFAULT(0)")),
        QStringLiteral("FOREIGN KEY(configuration_id) REFERENCES Configuration(id_configuration) ON DELETE CASCADE") };
    QStringList const columns { entry(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")),
        entry(db::column_number, QStringLiteral("INTEGER NOT NULL")),
        entry(db::cup_id, QStringLiteral("INTEGER DEFAULT(NULL)")),
        entry(db::connections, QStringLiteral("VARCHAR(51)")),
        entry(db::configuration_id, QStringLiteral("INTEGER NOT NULL")),
        entry(db::use_electromagnet, QStringLiteral("BOOL DEFAULT(1)")),
        QStringLiteral("FOREIGN KEY(cup_id) REFERENCES Multicup_Cup_Type(id) ON DELETE SET NULL"),
        QStringLiteral("FOREIGN KEY(configuration_id) REFERENCES Configuration(id_configuration) ON DELETE CASCADE") };
    if (!addColumn(query, db::Physical_Machine, db::has_multicup, QStringLiteral("BOOL DEFAULT(0)"), 14606)
        || !createTable(query, db::Multicup_Cup_Type, cupTypes, 14606)
        || !createTable(query, db::Multicup_Column, columns, 14606))
        return false;

    QList<int> configurations;
    if (!selectIds(query, db::Configuration, QLatin1String(db::id_configuration), &configurations))
        return false;
    // Gripper positions and names of the default cup types, ascending.
    QList<QPair<int, QString>> const defaults { { 280, QStringLiteral("57") }, { 1800, QStringLiteral("70") },
        { 2150, QStringLiteral("73") }, { 2600, QStringLiteral("80") } };
    for (int configuration : qAsConst(configurations)) {
        QVariant cup70 = 0;
        QVariant cup57 = 0;
        for (auto const &cup : defaults) {
            AbstractDatabase::Values values;
            values.insert(db::name, cup.second);
            values.insert(db::gripper_position, cup.first);
            values.insert(db::configuration_id, configuration);
            values.insert(db::read_only, 1);
            if (!execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, db::Multicup_Cup_Type, values)))
                return false;
            if (cup.second == QLatin1String("70"))
                cup70 = query.lastInsertId();
            else if (cup.second == QLatin1String("57"))
                cup57 = query.lastInsertId();
        }
        for (int number = 1; number <= 5; ++number) {
            AbstractDatabase::Values values;
            values.insert(db::connections, QString(QLatin1String("")));
            values.insert(db::configuration_id, configuration);
            values.insert(db::column_number, number);
            values.insert(db::cup_id, number % 2 == 1 ? cup70 : cup57);
            if (!execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, db::Multicup_Column, values)))
                return false;
        }
    }

    QList<int> cleaningSettings;
    if (!selectIds(query, db::Cleaning_Settings, QLatin1String(db::id_cleaning_settings), &cleaningSettings))
        return false;
    for (int id : qAsConst(cleaningSettings)) {
        AbstractDatabase::Values values;
        values.insert(db::id_cleaning_settings, id);
        values.insert(db::enable, false);
        values.insert(db::delta_time, 1000);
        values.insert(db::delta_cup, 1000);
        values.insert(db::machine_block, false);
        values.insert(db::module_cleaning, static_cast<int>(CleaningSettings::RinsingMulticup));
        if (!execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, db::Warning_Cleaning, values)))
            return false;
    }
    return addColumn(query, db::Recipe, db::multicup_column, QStringLiteral("INTEGER DEFAULT(-1)"), 14606)
        && addColumn(query, db::Customization, db::slider_type, QStringLiteral("INTEGER DEFAULT(0)"), 14606)
        && addColumn(query, db::Customization, db::alternative_column, QStringLiteral("INTEGER DEFAULT(0)"), 14606);
}

// The snack document keeps the product's name, stop feature and attribute, and its snack object with the slave
// machine number 0. A document that cannot be read is logged and left as it is.
bool rewriteSnackProducts(ZtSqlQuery &query)
{
    ProductRewriteTexts const texts { StepSignature, true,
        { QStringLiteral("Failed to load data of Snack product with error ") },
        { QStringLiteral("No JSON object found in data of Snack product, data=") },
        { QStringLiteral("No JSON 'product' object found in data of Snack product, data=") },
        QStringLiteral("Failed to update Snack products set") };
    return rewriteProducts(query, Product::SnackType, texts, [](QJsonObject const &object, QJsonObject *rewritten) {
        QJsonObject const product = object.value(QLatin1String(db::product)).toObject();
        QJsonObject const newProduct { { QLatin1String(db::name), product.value(QLatin1String(db::name)).toString() },
            { QLatin1String(db::stop_feature), product.value(QLatin1String(db::stop_feature)).toBool() },
            { QLatin1String(db::product_attribute), product.value(QLatin1String(db::product_attribute)).toInt() } };
        QJsonObject snack = object.value(QLatin1String(db::snack)).toObject();
        snack.insert(QLatin1String(db::slave_machine_number), 0);
        *rewritten = { { QLatin1String(db::product), newProduct }, { QLatin1String(db::snack), snack } };
        return true;
    });
}

// Logs a failed statement of the step in the three lines of a query's own report.
bool stepStatementFailed(QSqlQuery const &statement)
{
    LogFormatter(LogLevel::Error).log(Log::Database) << "SQL Query error for" << StepSignature;
    LogFormatter(LogLevel::Error).log(Log::Database) << "\tQuery: " << statement.lastQuery();
    LogFormatter(LogLevel::Error).log(Log::Database) << "\tError: " << statement.lastError().text();
    return false;
}

// The bytes of a Base64 text as QByteArray::fromBase64 gives them (characters outside the alphabet, padding
// included, are skipped; a last incomplete byte is dropped), four characters at a time where all four belong to it:
// the pictures are hundreds of kilobytes each.
QByteArray decodedBase64(QByteArray const &text)
{
    static std::array<signed char, 256> const values = [] {
        std::array<signed char, 256> table {};
        table.fill(-1);
        char const alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            table[static_cast<uchar>(alphabet[i])] = static_cast<signed char>(i);
        return table;
    }();
    auto const *input = reinterpret_cast<uchar const *>(text.constData());
    int const size = text.size();
    QByteArray decoded(size / 4 * 3 + 3, Qt::Uninitialized);
    char *output = decoded.data();
    quint32 bits = 0;
    int count = 0;
    int i = 0;
    while (i < size) {
        if (count == 0 && i + 4 <= size) {
            int const a = values[input[i]];
            int const b = values[input[i + 1]];
            int const c = values[input[i + 2]];
            int const d = values[input[i + 3]];
            if ((a | b | c | d) >= 0) {
                quint32 const group = quint32(a) << 18 | quint32(b) << 12 | quint32(c) << 6 | quint32(d);
                output[0] = char(group >> 16);
                output[1] = char(group >> 8);
                output[2] = char(group);
                output += 3;
                i += 4;
                continue;
            }
        }
        int const value = values[input[i++]];
        if (value < 0)
            continue;
        bits = bits << 6 | quint32(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            *output++ = char(bits >> count);
            bits &= (1u << count) - 1;
        }
    }
    decoded.truncate(int(output - decoded.constData()));
    return decoded;
}

// Stores the lower-case hexadecimal SHA-1 of every non-empty Base64 picture of a table. The pictures are read as
// bytes, one row at a time (no text conversion, no cache of every row read), on a query of their own beside the
// update, which is prepared once and sets only the hash of each row.
[[nodiscard]] bool storeHashes(ZtSqlQuery &query, QString const &table, QString const &idColumn, QString const &pictureColumn,
    QString const &hashColumn)
{
    QSqlQuery select(query.driver()->createResult());
    select.setForwardOnly(true);
    if (!select.exec(QStringLiteral("SELECT %1, CAST(%2 AS BLOB) FROM %3").arg(idColumn, pictureColumn, table)))
        return stepStatementFailed(select);
    QSqlQuery update(query.driver()->createResult());
    if (!update.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, hashColumn, idColumn)))
        return stepStatementFailed(update);
    while (select.next()) {
        QByteArray const picture = select.value(1).toByteArray();
        if (picture.isEmpty())
            continue;
        update.addBindValue(
            QString::fromLatin1(QCryptographicHash::hash(decodedBase64(picture), QCryptographicHash::Sha1).toHex()));
        update.addBindValue(select.value(0));
        if (!update.exec())
            return stepStatementFailed(update);
    }
    return select.lastError().type() == QSqlError::NoError || stepStatementFailed(select);
}

} // namespace

bool ConfigurationUpgrader::upgradeDatabaseTo146(ZtSqlQuery &query)
{
    return applyOnce(query, 14601, [&query] {
        return addColumn(
            query, db::General_Settings, db::webcam_enabled, QStringLiteral("BOOLEAN DEFAULT false"), 14601);
    }) && applyOnce(query, 14602, [&query] {
        return addColumn(query, db::General_Settings, db::ntp_enabled, QStringLiteral("BOOLEAN DEFAULT false"), 14602);
    }) && applyOnce(query, 14603, [&query] {
        return createQuickSelectionTables(query);
    }) && applyOnce(query, 14604, [&query] {
        return createDirectSelectionTable(query);
    }) && applyOnce(query, 14605, [&query] {
        return updatePlaylistRoles(query);
    }) && applyOnce(query, 14606, [&query] {
        return addMulticup(query);
    }) && applyOnce(query, 14607, [&query] {
        return rewriteSnackProducts(query);
    }) && applyOnce(query, 14608, [&query] {
        return addColumn(query, db::Product, db::source_hash, QStringLiteral("VARCHAR(36)"), 14608)
            && addColumn(query, db::Product_Category, db::image_hash, QStringLiteral("VARCHAR(36)"), 14608);
    }) && applyOnce(query, 14609, [&query] {
        return storeHashes(query, db::Product_Category, QLatin1String(db::product_category_id),
                   QLatin1String(db::image), QLatin1String(db::image_hash))
            && storeHashes(query, db::Product, QLatin1String(db::id_product), QLatin1String(db::source),
                QLatin1String(db::source_hash));
    });
}
