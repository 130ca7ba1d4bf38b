/*
 * Carries the configuration database through the numbered steps 14701 to 15001, each handed to
 * applyOnce with its number and a lambda that returns false on failure. The steps of one version
 * are joined by &&, so the first failure keeps the later ones from being tried and reaches the
 * caller as false. Later steps build on earlier ones: 14904 and 14905 extend the table made by
 * 14806, and 14907 numbers the rows written by 14901. All steps share one query object, so the
 * rows of a SELECT are read out completely before that object runs another statement.
 */
#include "configurationupgrader/ConfigurationUpgrader.h"

#include "DatabaseImageProviderModel.h"
#include "StoredImageManager.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/AbstractDatabase.h"
#include "database/ConfigurationLoader.h"

#include "JsonText.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <tuple>

namespace db = configdb;
using upgradestep::addColumn;
using upgradestep::applyOnce;
using upgradestep::execPrepared;

namespace {

// For tables that may hold several rows for one configuration, such as the product filters; the
// table needs its own id column beside it.
QString const ConfigurationReference = QStringLiteral(
    "INTEGER NOT NULL REFERENCES Configuration(id_configuration) ON DELETE CASCADE");
// For settings tables: the configuration id is itself the primary key, so a configuration can have
// at most one row.
QString const ConfigurationKey = QStringLiteral(
    "INTEGER PRIMARY KEY NOT NULL REFERENCES Configuration(id_configuration) ON DELETE CASCADE");

// Joins a column name and its SQL definition with one space, which is the form of a list entry
// that createTable passes on.
QString entry(char const *column, QString const &definition) { return QLatin1String(column) + QLatin1Char(' ') + definition; }

bool createTable(ZtSqlQuery &query, QString const &table, QStringList const &entries, int id)
{
    return AbstractDatabase::createTable(query, table, entries, true, id);
}

// A file name taken from a stored document may name a file of the folder only: no separator, no "." or
// "..", and a canonical path (links resolved) that stays in the folder.
bool isFileOfFolder(QString const &folder, QString const &name)
{
    // The + refuses an empty name, and a slash, a backslash, a space or a letter outside ASCII
    // makes the match fail. The expression is static, so it is built once and not for each filter.
    static QRegularExpression const plainName(QStringLiteral("^[A-Za-z0-9._-]+$"));
    // "." and ".." consist of allowed characters and would pass the pattern, hence the separate
    // comparisons.
    if (name == QLatin1String(".") || name == QLatin1String("..") || !plainName.match(name).hasMatch())
        return false;
    // The existence test has to come before the canonical paths: canonicalFilePath returns an
    // empty string for a missing file, which would make a merely absent picture look like a
    // refused name.
    QFileInfo const file(QStringLiteral("%1/%2").arg(folder, name));
    if (!file.exists())
        return true; // the reading reports the missing file
    // An empty result means that the folder itself does not exist. Without the isEmpty test below,
    // the prefix would shrink to "/" and every absolute path would match it.
    QString const canonicalFolder = QFileInfo(folder).canonicalFilePath();
    QString const canonicalFile = file.canonicalFilePath();
    // The slash belongs to the prefix: with the folder /data/images, a link that resolves to
    // /data/images2/a.png would pass a comparison without it.
    return !canonicalFolder.isEmpty() && canonicalFile.startsWith(canonicalFolder + QLatin1Char('/'));
}

// The picture of a filter: the last piece of its image text, in the database-resources folder of 14901 for
// a resource, in the shared image folder otherwise.
void loadFilterImage(QString const &imageText, AbstractDatabase::Values *values)
{
    // "filters/cold/a.png" gives "a.png", and a text without a slash gives itself. Splitting an
    // empty text still yields one empty piece, so last() has an element to return, and
    // isFileOfFolder then refuses the empty name.
    QString const name = imageText.split(QLatin1Char('/')).last();
    QString folder;
    if (StoredImageManager::isImageInResources(imageText)) {
        folder = ConfigurationUpgrader::resourcesPath4dbVersion(14901);
    } else {
        // The trailing slash is dropped because both the URL and isFileOfFolder put their own
        // slash between folder and name.
        folder = Path::instance()->imagesFolderPath();
        if (folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
    }
    // Built before the name is checked because the error message quotes it; nothing is read from
    // it until the check has passed.
    QUrl const url = QUrl::fromLocalFile(QStringLiteral("%1/%2").arg(folder, name));
    // A refusal is not an error for the caller: values stays as it was, and insertProductFilters
    // still inserts the filter, only without a picture.
    if (!isFileOfFolder(folder, name)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << "Failed to copy product image at url" << url.toString() << "file name refused";
        return;
    }
    DatabaseImageProviderModel const &model = DatabaseImageProviderModel::productFilterImageProviderModel();
    // A picture that cannot be read only leaves the filter without one.
    std::ignore = ConfigurationLoader::saveImageFileToDatabase(
        url, values, model.imageType, model.prefix, model.imageColumn, model.hashColumn);
}

[[nodiscard]] bool insertProductFilters(ZtSqlQuery &query)
{
    AbstractDatabase::Conditions conditions;
    // The settings are found by a composed name: "Database", the separator and the name of the
    // filter settings. All three parts must match the stored name, or the step finds no rows and
    // leaves the new table empty.
    conditions.insert(AbstractDatabase::ColumnModuleSerializedSettings,
        QStringLiteral("Database") + AbstractDatabase::SerializedSettingNameSeparator
            + QLatin1String(db::ProductFilterSettings));
    if (!execPrepared(query,
            AbstractDatabase::prepareSELECTALLQuery(query, AbstractDatabase::TableJsonSerializedSettings, conditions)))
        return false;
    struct Setting
    {
        QVariant configuration;
        QString data;
    };
    // The rows are copied out first because the INSERTs below run on the same query object, and
    // executing a new statement discards the result that next() is walking through.
    QList<Setting> settings;
    while (query.next())
        settings.append({ query.value(AbstractDatabase::ColumnIdConfiguration),
            query.value(AbstractDatabase::ColumnDataSerializedSettings).toString() });

    for (Setting const &setting : settings) {
        QJsonDocument const document = JsonText::parse(setting.data.toUtf8());
        // Settings that do not parse to a JSON object are skipped, so that configuration gets no
        // filters while the others are still converted. A missing filter list behaves alike, since
        // toArray then gives an empty array.
        if (!document.isObject())
            continue;
        QJsonArray const filters = document.object().value(QLatin1String(db::ProductFilters)).toArray();
        for (QJsonValue const &element : filters) {
            QJsonObject const filter = element.toObject();
            // A key that is missing or not a boolean counts as true, so only an explicit false
            // switches a filter off. The column default of 0 plays no part here because the INSERT
            // names the column each time.
            auto flag = [&filter](char const *key) {
                QJsonValue const value = filter.value(QLatin1String(key));
                return value.isBool() ? value.toBool() : true;
            };
            // A missing key, a value that is not a number and a fraction such as 2.5 all give 0.
            // For the position this has a meaning: 0 marks the filter as unplaced, and
            // numberUnplacedFilters gives it a place in step 14907.
            auto number = [&filter](char const *key) {
                QJsonValue const value = filter.value(QLatin1String(key));
                return value.isDouble() ? value.toInt() : 0;
            };
            AbstractDatabase::Values values;
            values.insert(db::id_configuration, setting.configuration);
            values.insert(db::name, filter.value(QLatin1String(db::name)).toString());
            values.insert(db::is_available, flag(db::is_available));
            values.insert(db::displayed, flag(db::displayed));
            values.insert(db::position, number(db::position));
            values.insert(db::property, number(db::property));
            loadFilterImage(filter.value(QLatin1String(db::image)).toString(), &values);
            if (!execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, db::Product_Filter, values)))
                return false;
        }
    }
    return true;
}

// Gives the filters at position 0 the smallest free positions of their configuration, by property.
bool numberUnplacedFilters(ZtSqlQuery &query)
{
    // The number of filters in a configuration sets the range of positions to hand out: with 4
    // filters the candidates are 1 to 4.
    if (!query.exec(QStringLiteral("select %1, count(1) from %2 group by %1")
                        .arg(QLatin1String(db::id_configuration), QLatin1String(db::Product_Filter))))
        return false;
    // Example: four filters have the positions 0, 2, 0, 7 and the properties 5, 1, 3, 4. The
    // candidates 1, 2, 3, 4 lose 2, while 7 is not among them and removes nothing. Property 3 then
    // gets position 1 and property 5 gets position 3; position 4 stays unused.
    QMap<int, QList<int>> freePositions;
    while (query.next()) {
        QList<int> &positions = freePositions[query.value(0).toInt()];
        for (int position = 1, count = query.value(1).toInt(); position <= count; ++position)
            positions.append(position);
    }
    if (!execPrepared(query,
            AbstractDatabase::prepareSELECTQuery(
                query, db::Product_Filter, QStringList { db::id_configuration, db::property, db::position })))
        return false;
    // Keyed by configuration, with a set of properties: filters of one configuration that share a
    // property appear once here and receive the same position, because the UPDATE below selects by
    // property and configuration.
    QMap<int, QSet<int>> toPlace;
    while (query.next()) {
        int const configuration = query.value(0).toInt();
        int const property = query.value(1).toInt();
        int const position = query.value(2).toInt();
        // Any value other than 0 counts as placed and is kept, including the column default of -1.
        // removeOne does nothing for a value outside the range or one that is already taken out.
        if (position != 0)
            freePositions[configuration].removeOne(position);
        else
            toPlace[configuration].insert(property);
    }
    for (auto it = toPlace.cbegin(); it != toPlace.cend(); ++it) {
        QList<int> properties = it.value().values();
        // A QSet has no dependable order, so without sorting the same data could be numbered
        // differently from one run to the next.
        std::sort(properties.begin(), properties.end());
        // The list was filled in ascending order and removals keep that order, so takeFirst yields
        // the smallest free position.
        QList<int> &free = freePositions[it.key()];
        for (int property : properties) {
            // Guards takeFirst, which must not be called on an empty list. The counts normally
            // rule this out: each placed filter removes at most one candidate, which leaves at
            // least one for each unplaced filter.
            if (free.isEmpty())
                break;
            AbstractDatabase::Values values;
            values.insert(db::position, free.takeFirst());
            AbstractDatabase::Conditions conditions;
            conditions.insert(db::property, property);
            conditions.insert(db::id_configuration, it.key());
            if (!execPrepared(
                    query, AbstractDatabase::prepareUPDATEQuery(query, db::Product_Filter, values, conditions)))
                return false;
        }
    }
    return true;
}

} // namespace

bool ConfigurationUpgrader::upgradeDatabaseTo147(ZtSqlQuery &query)
{
    return applyOnce(query, 14701, [&query] {
        // "No Cup Choice" is the key under which the name is stored, while the map holds the text
        // for each language, so the English text may differ from the key. The result of
        // insertTranslation is returned, so here a failed insert fails the step.
        QMap<QLocale::Language, QString> const translations { { QLocale::English, QStringLiteral("No Cup") },
            { QLocale::Italian, QStringLiteral("Senza Bicchiere") }, { QLocale::Spanish, QStringLiteral("Sin Vaso") },
            { QLocale::French, QStringLiteral("Sans Goblet") }, { QLocale::German, QStringLiteral("Ohne Becher") },
            { QLocale::Portuguese, QStringLiteral("Sem Vidro") }, { QLocale::Catalan, QStringLiteral("Sense Got") },
            { QLocale::Basque, QStringLiteral("Bikainik Ez") },
            { QLocale::Russian, QString::fromUtf8("\xd0\x9d\xd0\xb5\xd1\x82 \xd0\xa1\xd1\x82\xd0\xb5\xd0\xba\xd0\xbb\xd0\xb0") },
            { QLocale::Finnish, QStringLiteral("Ei Lasi") }, { QLocale::NorwegianBokmal, QStringLiteral("Ingen Glass") },
            { QLocale::Icelandic, QStringLiteral("Engin Glas") }, { QLocale::Swedish, QStringLiteral("Ingen Glass") },
            { QLocale::Danish, QStringLiteral("Uden Kupp") } };
        return insertTranslation(query, TypedString::CustomizationNames, QStringLiteral("No Cup Choice"), translations);
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo148(ZtSqlQuery &query)
{
    return applyOnce(query, 14801,
               [&query] {
                   return addColumn(
                       query, db::Payment_Settings, db::tavloEnabled, QStringLiteral("BOOLEAN DEFAULT false"), 14801);
               })
        && applyOnce(query, 14802,
            [&query] {
                // Three columns form one step, joined by &&: the step succeeds only when all of
                // them have been added.
                return addColumn(query, db::Payment_Settings, db::receipt_qrcode_enabled,
                           QStringLiteral("BOOLEAN DEFAULT(0)"), 14802)
                    && addColumn(query, db::Payment_Settings, db::receipt_qrcode_show_time,
                        QStringLiteral("INTEGER(10) DEFAULT(5)"), 14802)
                    && addColumn(query, db::Payment_Settings, db::receipt_qrcode_wait_time,
                        QStringLiteral("INTEGER(10) DEFAULT(5)"), 14802);
            })
        && applyOnce(query, 14803,
            [&query] {
                // The primary key is at the same time a reference to General_Settings, so each
                // settings row has at most one row here and, with foreign keys enforced, takes it
                // along when it is deleted.
                QStringList const entries { entry(db::id_settings,
                                                QStringLiteral("INTEGER PRIMARY KEY NOT NULL REFERENCES "
                                                               "General_Settings(id_settings) ON DELETE CASCADE")),
                    entry(db::enable_orbix, QStringLiteral("BOOL DEFAULT(0)")),
                    entry(db::remote_app_reboot_enabled, QStringLiteral("BOOL DEFAULT(0)")),
                    entry(db::remote_machine_reboot_enabled, QStringLiteral("BOOL DEFAULT(0)")),
                    entry(db::remote_reset_failures_enabled, QStringLiteral("BOOL DEFAULT(0)")) };
                if (!createTable(query, db::Orbix_Settings, entries, 14803)
                    || !execPrepared(query,
                        AbstractDatabase::prepareSELECTQuery(
                            query, db::General_Settings, QStringList { db::id_settings, db::enable_orbix })))
                    return false;
                // Collected first for the same reason as the filter settings: the INSERTs reuse
                // the query. A NULL flag is read as false.
                QList<QPair<int, bool>> rows;
                while (query.next())
                    rows.append({ query.value(0).toInt(), query.value(1).toBool() });
                for (auto const &row : rows) {
                    AbstractDatabase::Values values;
                    // Only the id and the old flag are carried over; the three remote flags are
                    // not named and so start from their default of 0. The source column in
                    // General_Settings stays in place.
                    values.insert(db::id_settings, row.first);
                    values.insert(db::enable_orbix, row.second);
                    if (!execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, db::Orbix_Settings, values)))
                        return false;
                }
                return true;
            })
        && applyOnce(query, 14804,
            [&query] {
                // With AUTOINCREMENT SQLite does not hand out the id of a deleted row again.
                QStringList const entries { entry(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")),
                    entry(db::delivery_id, QStringLiteral("VARCHAR(36) NOT NULL")),
                    entry(db::status, QStringLiteral("INTEGER NOT NULL")),
                    entry(db::type, QStringLiteral("VARCHAR(36) NOT NULL")) };
                return createTable(query, db::Connectivity_Requests, entries, 14804);
            })
        && applyOnce(query, 14805,
            [&query] {
                // Optional: the update is flagged whether or not the name could be added.
                std::ignore = insertTranslation(query, TypedString::CustomizationNames,
                    QStringLiteral("Instant powder strength"),
                    { { QLocale::English, QStringLiteral("Instant powder strength") } });
                return true;
            })
        && applyOnce(query, 14806, [&query] {
               // The table starts without rows. Steps 14904 and 14905, and later 15101 and 15102,
               // add columns to it, so this step must have run before them.
               QStringList const entries { entry(db::id_configuration, ConfigurationKey),
                   entry(db::dadd_enabled, QStringLiteral("BOOL DEFAULT(0)")),
                   entry(db::auto_close_timeout_in_seconds, QStringLiteral("INTEGER DEFAULT(15)")),
                   entry(db::auto_close_with_cup_sensor_timeout_in_seconds, QStringLiteral("INTEGER DEFAULT(3)")) };
               return createTable(query, db::Dadd_Settings, entries, 14806);
           });
}

bool ConfigurationUpgrader::upgradeDatabaseTo149(ZtSqlQuery &query)
{
    return applyOnce(query, 14901,
               [&query] {
                   // The default position of -1 differs from the 0 that insertProductFilters
                   // writes for a missing position: only 0 is picked up for numbering in step
                   // 14907.
                   QStringList const entries { entry(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")),
                       entry(db::id_configuration, ConfigurationReference),
                       entry(db::name, QStringLiteral("VARCHAR(50) NOT NULL")), entry(db::image, QStringLiteral("BLOB")),
                       entry(db::is_available, QStringLiteral("BOOL DEFAULT(0)")),
                       entry(db::displayed, QStringLiteral("BOOL DEFAULT(0)")),
                       entry(db::position, QStringLiteral("INTEGER DEFAULT(-1)")),
                       entry(db::property, QStringLiteral("INTEGER DEFAULT(-1)")) };
                   // Creating and filling belong to one step, and && makes sure that the rows are
                   // only inserted once the table exists.
                   return createTable(query, db::Product_Filter, entries, 14901) && insertProductFilters(query);
               })
        && applyOnce(query, 14902,
            [&query] {
                return addColumn(
                    query, db::General_Settings, db::bluered_manager_enabled, QStringLiteral("BOOLEAN(0)"), 14902);
            })
        && applyOnce(query, 14903,
            [&query] {
                return addColumn(
                    query, db::ConfigurationGroup_Infos, db::connectivity_id, QStringLiteral("VARCHAR(50)"), 14903);
            })
        && applyOnce(query, 14904,
            [&query] {
                return addColumn(query, db::Dadd_Settings, db::move_after_upper_micro_time_in_milliseconds,
                           QStringLiteral("INTEGER DEFAULT(0)"), 14904)
                    && addColumn(query, db::Dadd_Settings, db::move_after_lower_micro_time_in_milliseconds,
                        QStringLiteral("INTEGER DEFAULT(0)"), 14904);
            })
        && applyOnce(query, 14905,
            [&query] {
                return addColumn(query, db::Dadd_Settings, db::auto_close_antiplay_timeout_in_seconds,
                    QStringLiteral("INTEGER DEFAULT(30)"), 14905);
            })
        && applyOnce(query, 14906,
            [&query] {
                return addColumn(
                    query, db::Machine_Settings, db::speaker_volume, QStringLiteral("INTEGER DEFAULT(-1)"), 14906);
            })
        && applyOnce(query, 14907, [&query] { return numberUnplacedFilters(query); });
}

bool ConfigurationUpgrader::upgradeDatabaseTo150(ZtSqlQuery &query)
{
    // All three price list columns share one step number, so a failure at any of them makes the
    // whole step report false.
    return applyOnce(query, 15001, [&query] {
        return addColumn(query, db::Payment_Settings, db::cashless_default_price_list,
                   QStringLiteral("INTEGER DEFAULT(0)"), 15001)
            && addColumn(query, db::Payment_Settings, db::cashless2_default_price_list,
                QStringLiteral("INTEGER DEFAULT(0)"), 15001)
            && addColumn(
                query, db::Payment_Settings, db::cashless_update_price_list, QStringLiteral("BOOLEAN DEFAULT(1)"), 15001);
    });
}
