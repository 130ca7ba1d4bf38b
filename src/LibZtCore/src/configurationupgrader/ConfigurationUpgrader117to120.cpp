/*
 * Migrates the configuration database step by step through the 1.17, 1.18, 1.19 and 1.20 schemas.
 * Each public upgrade method builds a list of threshold and function pairs and hands it to
 * runLadder, which runs those that the stored version still needs and stops at the first failure.
 * The helpers share one query object, so rows are copied into containers before the next statement
 * replaces the result. The order matters within a ladder and between methods: later updates use
 * tables made by earlier ones, and 1.20 drops a table and a column that 1.17 and 1.19 still work
 * on.
 */
#include "configurationupgrader/ConfigurationUpgrader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/EarlierConfigurationNames.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/AbstractDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "product/Category.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <functional>

namespace db = configdb;
namespace earlier = earlierconfigdb;
using upgradestep::addColumn;
using upgradestep::addColumns;
using upgradestep::addColumnsWithDefaults;
using upgradestep::execPrepared;
using upgradestep::setEveryRow;

namespace {

// User ids joined by semicolons, the format in which the users column of the access table holds
// them; widenMenuAccess120 splits that column on the same character.
QString const GrantedUsers = QStringLiteral("1;2");
char const *const DefaultCupIcon = ":/com/zt/beverageseditor/gfx/default_beverage.png";
char const *const DefaultScreenSaverVideo = "defaultVideos/2300_slideshow_small.mp4";
// Passed to the resize function as both bounds of a beverage picture, so it limits the two
// dimensions alike.
int const PictureLimit = 512;
// An empty text, not a null value.
QString const EmptyText = QStringLiteral("");

// One sub-update of a version-driven step: it runs when the stored version is at most its threshold.
struct Update
{
    // Inclusive: a database stored at 11704 still gets the update with threshold 11704 but no
    // longer the one with 11703. An update that leads to version 11701 therefore carries 11700.
    int threshold;
    std::function<bool()> run;
};

// Runs, in order, every update whose threshold is at least the stored version; the first failure ends the step.
bool runLadder(int version, QList<Update> const &updates)
{
    // The list is neither sorted nor checked, so it must be written in the order in which the
    // updates depend on each other. The version stays the same during the loop: with ascending
    // thresholds, once one update runs all later ones run too. Entries with equal thresholds run
    // together, in list order.
    for (Update const &update : updates) {
        // The version is tested first, so the function of an update that is already applied is not
        // called at all.
        if (version <= update.threshold && !update.run())
            return false;
    }
    // Also reached when nothing had to run: a version above the last threshold, or an empty list,
    // counts as success.
    return true;
}

// Both sides of the reference use the same column name, so this fits only tables whose key has one
// name in parent and child. For a column c and a table t it gives FOREIGN KEY(c) REFERENCES t(c)
// ON DELETE CASCADE. As a table constraint it has to follow the column definitions in the list
// given to createTable.
QString foreignKey(QString const &column, QString const &table)
{
    return QStringLiteral("FOREIGN KEY(%1) REFERENCES %2(%1) ON DELETE CASCADE").arg(column, table);
}

// Callers that leave out the conditions mean the whole table: this is how defaults reach the
// existing rows after new columns are added. Pass conditions whenever the value belongs to certain
// rows only.
bool setRows(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values,
    AbstractDatabase::Conditions const &conditions = AbstractDatabase::Conditions())
{
    return execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, table, values, conditions));
}

// The result must be used, because a lost insert would otherwise go unnoticed and the ladder would
// carry on to updates that expect the row.
[[nodiscard]] bool insertRow(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values)
{
    return execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, table, values));
}

// On success the rows are waiting in the query that was passed in. Running anything else through
// that query discards them, so a caller has to finish reading, or copy what it needs, before it
// writes.
bool selectAll(ZtSqlQuery &query, QString const &table, QString const &ordering = QString())
{
    return execPrepared(query,
        AbstractDatabase::prepareSELECTALLQuery(
            query, table, AbstractDatabase::Conditions(), AbstractDatabase::WhereAnd, ordering));
}

// The integer column of every row of the table, in the order read; false when the read fails.
bool readIds(ZtSqlQuery &query, QString const &table, QString const &column, QList<int> *ids)
{
    // The ids are added to whatever the list already holds, so a list that is used again must be
    // cleared first. After a failed read the list is unchanged.
    if (!selectAll(query, table))
        return false;
    while (query.next())
        ids->append(query.value(column).toInt());
    return true;
}

// Leaves the treatment of existing access rows to updateUserAccess, whereas regrant below deletes
// and writes the rows itself.
bool grant(ZtSqlQuery &query, int action) { return ConfigurationUpgrader::updateUserAccess(query, action, GrantedUsers); }

// Deletes every grant of the action, other users' included, and grants it to users 1 and 2 in every
// configuration.
bool regrant(ZtSqlQuery &query, int action, QList<int> const &configurations)
{
    // The condition names the action but no configuration, so one delete covers the rows of all
    // configurations. The ids in the list must have been read beforehand. With an empty list the
    // old grants are gone and no new ones are written.
    AbstractDatabase::Conditions conditions;
    conditions.insert(db::action, action);
    if (!execPrepared(query, AbstractDatabase::prepareDELETEQuery(query, db::User_Access, conditions)))
        return false;
    for (int id : configurations) {
        AbstractDatabase::Values values;
        values.insert(db::id_configuration, id);
        values.insert(db::action, action);
        values.insert(db::users, GrantedUsers);
        if (!insertRow(query, db::User_Access, values))
            return false;
    }
    return true;
}

QString videosFolder()
{
    // There may be no path object yet; the folder is then an empty text and media sources are
    // built from the bare file name.
    Path const *path = Path::instance();
    return path ? path->videosFolderPath() : QString();
}

// ---- 1.17 ----

[[nodiscard]] bool insertMedium(ZtSqlQuery &query, QString const &source, int playlist)
{
    // Needs the playlist row to exist already, since the media table refers to it by foreign key.
    // The order column is not set here because update 11705 adds it later and fills it with -1.
    AbstractDatabase::Values values;
    values.insert(db::type, 0);
    values.insert(db::time, 0);
    values.insert(db::source, source);
    values.insert(db::id_playlist, playlist);
    return insertRow(query, db::Playlist_Media, values);
}

[[nodiscard]] bool insertPlaylist(ZtSqlQuery &query, QString const &name, int *id)
{
    // The new id is taken from the same query straight after the insert, before another statement
    // can replace it. When the insert fails, the caller's id is left untouched.
    AbstractDatabase::Values values;
    values.insert(db::name, name);
    if (!insertRow(query, db::Playlist, values))
        return false;
    *id = query.lastInsertId().toInt();
    return true;
}

// Update 11701: one playlist per distinct video list of the beverages, and the screen-saver playlist.
bool makePlaylists(ZtSqlQuery &query)
{
    QString const folder = videosFolder();
    QString const idPlaylist = QLatin1String(db::id_playlist);
    int screenSaver = 0;
    // The chain stops at the first failure, and its order is needed: the playlist table comes
    // before the media table that refers to it, and the screen-saver playlist is inserted before
    // its video because the video row stores the id received here.
    if (!AbstractDatabase::createTable(query, db::Playlist,
            { idPlaylist + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"),
                QLatin1String(db::name) + QStringLiteral(" VARCHAR(50)") },
            true, 11701)
        || !insertPlaylist(query, QStringLiteral("screen saver"), &screenSaver)
        || !addColumn(query, db::Configuration_link_Beverage_link_Recipe, db::id_playlist, QStringLiteral("integer(10)"),
            11701)
        || !AbstractDatabase::createTable(query, db::Playlist_Media,
            { QLatin1String(db::id_playlist_media) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"),
                QLatin1String(db::type) + QStringLiteral(" integer(10)"),
                QLatin1String(db::time) + QStringLiteral(" integer(10)"),
                QLatin1String(db::source) + QStringLiteral(" varchar(255)"), idPlaylist + QStringLiteral(" integer(10)"),
                foreignKey(idPlaylist, db::Playlist) },
            true, 11701)
        || !insertMedium(query, folder + QLatin1String(DefaultScreenSaverVideo), screenSaver))
        return false;

    // The old list column has to be read now, because it is dropped at the end of this method.
    if (!upgradestep::selectColumns(query, earlier::Beverage, { earlier::id_beverage, earlier::videos_playlist }))
        return false;
    // The rows are copied because the inserts below use the same query. The map is sorted by
    // beverage id, so playlists are numbered in ascending order of the first beverage that uses
    // them.
    QMap<int, QString> lists;
    while (query.next())
        lists.insert(query.value(earlier::id_beverage).toInt(), query.value(earlier::videos_playlist).toString());
    // Maps the whole list text to the playlist made for it. If beverages 1, 2 and 3 hold "a;b",
    // "c" and "a;b", then Playlist 1 gets a and b, Playlist 2 gets c, and beverages 1 and 3 share
    // Playlist 1. A list with the same videos in another order is a different text and gets its
    // own playlist.
    QMap<QString, int> playlists;
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        QString const &text = it.value();
        if (!playlists.contains(text)) {
            int id = 0;
            // The text is entered in the map only after its media are stored, so the size is still
            // the number of earlier playlists and the first name is "Playlist 1". The screen-saver
            // playlist is not in the map and does not count.
            if (!insertPlaylist(query, QStringLiteral("Playlist %1").arg(playlists.size() + 1), &id))
                return false;
            for (QString const &part : text.split(QLatin1Char(';'))) {
                if (!insertMedium(query, folder + part, id))
                    return false;
            }
            playlists.insert(text, id);
        }
        AbstractDatabase::Values values;
        values.insert(db::id_playlist, playlists.value(text));
        AbstractDatabase::Conditions conditions;
        // Only the beverage is named, so its link rows in all configurations receive the same
        // playlist.
        conditions.insert(earlier::id_beverage, it.key());
        if (!setRows(query, db::Configuration_link_Beverage_link_Recipe, values, conditions))
            return false;
    }
    // The column may go only now that its lists live in the playlist tables. The screen-saver rows
    // then all point to the playlist made at the start.
    return AbstractDatabase::dropColumn(query, earlier::Beverage, earlier::videos_playlist, true, 11701)
        && addColumn(query, db::ScreenSaver, db::id_playlist, QStringLiteral("integer(10)"), 11701)
        && setEveryRow(query, db::ScreenSaver, db::id_playlist, screenSaver);
}

// Creates the columns first and then fills them with a single update, so a failure while adding
// them returns before any value is written.
bool addSlaveAudit(ZtSqlQuery &query)
{
    QString const table = QLatin1String(db::Stats_Audit_Settings);
    if (!addColumns(query, table, { db::evadts_mode, db::baudrate, db::passcode, db::secucode },
            QStringLiteral("INTEGER"), 11703)
        || !addColumn(query, table, db::use_select_flag, QStringLiteral("BOOLEAN"), 11703))
        return false;
    // Columns added without a default hold null in the rows that already exist; this update gives
    // them defined values.
    AbstractDatabase::Values values;
    values.insert(db::evadts_mode, 0);
    values.insert(db::baudrate, 9600);
    values.insert(db::passcode, 0);
    values.insert(db::secucode, 0);
    values.insert(db::use_select_flag, false);
    return setRows(query, table, values);
}

// Follows addSlaveAudit with a separate set of master columns in the same table, plus a protocol
// column, so the two groups of settings can differ.
bool addMasterAudit(ZtSqlQuery &query)
{
    QString const table = QLatin1String(db::Stats_Audit_Settings);
    if (!addColumns(query, table,
            { db::master_protocol, db::master_evadts_mode, db::master_baudrate, db::master_passcode,
                db::master_secucode },
            QStringLiteral("INTEGER"), 11707)
        || !addColumn(query, table, db::master_use_select_flag, QStringLiteral("BOOLEAN"), 11707))
        return false;
    AbstractDatabase::Values values;
    values.insert(db::master_protocol, 0);
    values.insert(db::master_evadts_mode, 0);
    values.insert(db::master_baudrate, 9600);
    values.insert(db::master_passcode, 0);
    values.insert(db::master_secucode, 0);
    values.insert(db::master_use_select_flag, false);
    return setRows(query, table, values);
}

bool addVisibility(ZtSqlQuery &query)
{
    // Each column is paired with the value its existing rows receive, which spares the separate
    // update that addSlaveAudit needs for its mixed column types.
    return addColumnsWithDefaults(query, db::General_Settings, QStringLiteral("integer(1)"), 11709,
        { { db::is_videos_visible, true }, { db::is_weather_visible, true }, { db::is_news_visible, true },
            { db::is_options_visible, true } });
}

bool addBlockingFailureSwitches(ZtSqlQuery &query)
{
    return addColumnsWithDefaults(query, db::Operator_Info, QStringLiteral("BOOLEAN"), 11715,
        { { db::show_number_on_all_blocking_failures, false }, { db::show_tech_name_on_all_blocking_failures, false } });
}

// The absolute path with every "../" removed.
QString withoutParentSteps(QString const &path)
{
    // A relative path is resolved against the current directory, and the file need not exist. The
    // folder and the media sources both pass through here, so that the prefix comparison below
    // works on text of the same form.
    return QFileInfo(path).absoluteFilePath().remove(QStringLiteral("../"));
}

// Media sources become relative to the videos folder; a source outside that folder is kept whole.
bool makeMediaPathsRelative(ZtSqlQuery &query)
{
    if (!selectAll(query, db::Playlist_Media))
        return false;
    // The sources are copied by media id before the updates start, since these run through the
    // query that is being read.
    QMap<int, QString> sources;
    while (query.next())
        sources.insert(query.value(db::id_playlist_media).toInt(), query.value(db::source).toString());
    QString const folder = withoutParentSteps(videosFolder());
    for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
        QString const absolute = withoutParentSteps(it.value());
        // With the folder "/data/videos/", the source "/data/videos/a.mp4" becomes "a.mp4", while
        // "/usb/b.mp4" does not start with the folder and stays absolute. The cut is by length
        // alone, so the folder text must end with its separator or the result would begin with
        // one.
        QString const relative = absolute.startsWith(folder) ? absolute.mid(folder.size()) : absolute;
        AbstractDatabase::Values values;
        values.insert(db::source, relative);
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::id_playlist_media, it.key());
        if (!setRows(query, db::Playlist_Media, values, conditions))
            return false;
    }
    return true;
}

// ---- 1.18 ----

bool addFreeVend(ZtSqlQuery &query)
{
    QString const table = QLatin1String(db::Payment_Settings);
    if (!addColumn(query, table, db::freevend_code_enabled, QStringLiteral("BOOLEAN"), 11805)
        || !addColumns(query, table, { db::freevend_single_code, db::freevend_code }, QStringLiteral("varchar(20)"),
            11805))
        return false;
    // The two codes are fetched from dbsecrets when the upgrade runs, and every payment row
    // receives the same ones. The feature itself starts switched off.
    AbstractDatabase::Values values;
    values.insert(db::freevend_code_enabled, false);
    values.insert(db::freevend_single_code, dbsecrets::freeVendSingleCode());
    values.insert(db::freevend_code, dbsecrets::freeVendCode());
    return setRows(query, table, values);
}

bool addIconTypes(ZtSqlQuery &query)
{
    // All rows are set to 0 first and the chosen ones are overwritten afterwards; the other way
    // round the default would wipe the chosen values.
    QString const table = QLatin1String(db::Customization);
    if (!addColumn(query, table, db::icon_type, QStringLiteral("INTEGER"), 11813)
        || !setEveryRow(query, table, db::icon_type, 0))
        return false;
    // Pairs of value type and icon type. A row with value type 2 gets icon type 3, while a row
    // with value type 1 matches no pair and keeps 0.
    QList<QPair<int, int>> const icons = { { 0, 4 }, { 2, 3 }, { 4, 1 }, { 5, 2 } };
    for (auto const &icon : icons) {
        AbstractDatabase::Values values;
        values.insert(db::icon_type, icon.second);
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::value_type, icon.first);
        if (!setRows(query, table, values, conditions))
            return false;
    }
    return true;
}

bool renewMenuAccess118(ZtSqlQuery &query)
{
    // The configurations are read once, before the first delete, and serve all the actions below.
    QList<int> configurations;
    if (!readIds(query, db::Configuration, db::id_configuration, &configurations))
        return false;
    using U = ConfigurationUpgrader;
    for (int action : { U::ActionImageImportExport, U::ActionTestMachineAllOutputs, U::ActionPaymentFreeVendCode,
             U::ActionPaymentExecutiveSettings, U::ActionPaymentTimeBands, U::ActionFirewallSettings,
             U::ActionTeaBrewerSettings }) {
        if (!regrant(query, action, configurations))
            return false;
    }
    return true;
}

bool setTeaBrewerValues(ZtSqlQuery &query)
{
    // Only the success of this read counts: an unreadable table ends the step here. Its rows are
    // not looked at, and the update below writes the same values to all of them.
    if (!selectAll(query, db::Tea_Brewer_Settings))
        return false;
    AbstractDatabase::Values values;
    values.insert(db::current_threshold_opening_end, 80);
    values.insert(db::anti_splash_enable, false);
    values.insert(db::auto_adjust_enable, false);
    return setRows(query, db::Tea_Brewer_Settings, values);
}

// ---- 1.19 ----

// The default picture of the beverages editor as Base64, empty when the process does not hold it.
QByteArray defaultCupIcon()
{
    // The leading colon makes this a Qt resource path, so the file exists only if the resource is
    // linked into the running program.
    QFile file { QString::fromLatin1(DefaultCupIcon) };
    // A missing or unreadable picture is not an error for the caller: the cup type is still
    // inserted, with an empty icon.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QByteArray().toBase64();
    return file.readAll().toBase64();
}

// Besides creating the table, this hands the list of configuration ids to makeCupTypeSettings,
// which does not read them again. Both have the threshold 11906 in the ladder, so they run
// together and in this order.
bool makeCupTypes(ZtSqlQuery &query, QList<int> *configurations)
{
    QString const idConfiguration = QLatin1String(db::id_configuration);
    // The placeholder for the column occurs twice, once as the new column and once as the
    // referenced one. The cascade removes the cup types of a configuration together with it.
    QString const reference = QStringLiteral("%1 INTEGER(10) REFERENCES %2( %1 ) ON DELETE CASCADE")
                                  .arg(idConfiguration, QLatin1String(db::Configuration));
    if (!AbstractDatabase::createTable(query, db::Cup_Type,
            { QStringLiteral("%1 INTEGER PRIMARY KEY AUTOINCREMENT").arg(QLatin1String(db::id_cup_type)),
                QStringLiteral("%1 varchar(50)").arg(QLatin1String(db::name)),
                QStringLiteral("%1 INTEGER(10)").arg(QLatin1String(db::quantity)),
                QStringLiteral("%1 BLOB").arg(QLatin1String(db::icon_source)), reference },
            true, 0))
        return false;
    // readIds appends, so ids left in the list would be served a second time in the loops below.
    configurations->clear();
    if (!readIds(query, db::Configuration, idConfiguration, configurations))
        return false;
    QList<QPair<QString, int>> const cupTypes = { { QStringLiteral("Small"), 7 }, { QStringLiteral("Medium"), 9 },
        { QStringLiteral("Big"), 12 }, { QStringLiteral("Jug"), 30 } };
    // Collects the outcome instead of stopping: a failed insert makes the result false, but the
    // remaining rows are still tried.
    bool inserted = true;
    for (auto const &cupType : cupTypes) {
        // Every configuration gets its own copy of the four cup types, so two configurations give
        // eight rows.
        for (int id : *configurations) {
            AbstractDatabase::Values values;
            values.insert(db::name, cupType.first);
            values.insert(db::quantity, cupType.second);
            values.insert(db::id_configuration, id);
            values.insert(db::icon_source, defaultCupIcon());
            // The insert stands on the left of the operator so that it is carried out even after
            // an earlier failure; swapped, the first failure would skip all further inserts.
            inserted = insertRow(query, db::Cup_Type, values) && inserted;
        }
    }
    return inserted;
}

// Writes one settings row for each id that makeCupTypes collected. With an empty list the table is
// created and stays empty.
bool makeCupTypeSettings(ZtSqlQuery &query, QList<int> const &configurations)
{
    QString const idConfiguration = QLatin1String(db::id_configuration);
    if (!AbstractDatabase::createTable(query, db::Cup_Type_Settings,
            { QStringLiteral("%1 INTEGER PRIMARY KEY AUTOINCREMENT").arg(QLatin1String(db::id_cup_type_settings)),
                QStringLiteral("%1 INTEGER(1)").arg(QLatin1String(db::show_icon)),
                QStringLiteral("%1 INTEGER(1)").arg(QLatin1String(db::show_name)),
                QStringLiteral("%1 INTEGER(1)").arg(QLatin1String(db::show_in_customization_screen)),
                QStringLiteral("%1 INTEGER(10)").arg(QLatin1String(db::unit)),
                QStringLiteral("%1 INTEGER(10) REFERENCES %2( %1 ) ON DELETE CASCADE")
                    .arg(idConfiguration, QLatin1String(db::Configuration)) },
            true, 0))
        return false;
    for (int id : configurations) {
        AbstractDatabase::Values values;
        values.insert(db::show_icon, false);
        values.insert(db::show_name, false);
        values.insert(db::show_in_customization_screen, true);
        values.insert(db::unit, 0);
        values.insert(db::id_configuration, id);
        if (!insertRow(query, db::Cup_Type_Settings, values))
            return false;
    }
    return true;
}

// The index of the last field of that name: in a join, the column of the later table.
int lastIndexOf(QSqlRecord const &record, QString const &name)
{
    // The search runs backwards because the fields of a join follow the order of its tables, so
    // the last match belongs to the table named last. The result is -1 when no field has the name.
    for (int i = record.count() - 1; i >= 0; --i) {
        if (record.fieldName(i) == name)
            return i;
    }
    return -1;
}

// Update 10: the jug settings and the stop feature move from the recipes to the beverages; the first joined
// recipe of a beverage decides.
bool moveJugToBeverages(ZtSqlQuery &query)
{
    QString const beverage = QLatin1String(earlier::Beverage);
    // All five columns are attempted even if one fails, because addColumn is the left operand each
    // time. Any failure ends the step before recipe data is read or dropped.
    bool added = true;
    added = addColumn(query, beverage, db::jug_enabled, QStringLiteral("integer(1)"), 11908) && added;
    added = addColumn(query, beverage, db::jug_max_number_of_cycles, QStringLiteral("integer(10)"), 11908) && added;
    added = addColumn(query, beverage, db::jug_min_number_of_cycles, QStringLiteral("integer(10)"), 11908) && added;
    added = addColumn(query, beverage, db::jug_default_number_of_cycles, QStringLiteral("integer(10)"), 11908) && added;
    added = addColumn(query, beverage, db::stop_feature, QStringLiteral("integer(1)"), 11908) && added;
    if (!added)
        return false;

    // The link table in the middle ties beverages to recipes: it is matched with the first table
    // by beverage id and with the third by recipe id. The recipe table must stay last in the list,
    // because lastIndexOf relies on its columns coming at the end of the record.
    QString const join = QStringLiteral("SELECT * FROM %1, %2, %3 WHERE  %1.%4=%2.%4 AND %3.%5=%2.%5")
                             .arg(beverage, QLatin1String(db::Configuration_link_Beverage_link_Recipe),
                                 QLatin1String(db::Recipe), QLatin1String(earlier::id_beverage),
                                 QLatin1String(db::id_recipe));
    if (!query.exec(join)) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration) << "Failed to execute select query";
        LogFormatter(LogLevel::Warning).log(Log::Configuration).noquote() << QStringLiteral("Query = ") + join;
        // The recipe columns are dropped below: without their values the step must not go on.
        return false;
    }
    QMap<int, QPair<bool, bool>> flags;
    // The positions are looked up once, before the rows are walked. A lookup by name would return
    // the first match, which can be the column just added to the beverages and still without a
    // value, instead of the one from the recipes.
    QSqlRecord const record = query.record();
    int const jugIndex = lastIndexOf(record, QLatin1String(earlier::jug));
    int const stopIndex = lastIndexOf(record, QLatin1String(earlier::stop_feature));
    while (query.next()) {
        int const id = query.value(earlier::id_beverage).toInt();
        // A beverage appears once for each recipe linked to it, over all configurations. The query
        // sets no ordering, so the row that decides is the one the database delivers first.
        if (flags.contains(id))
            continue;
        flags.insert(id, { query.value(jugIndex).toBool(), query.value(stopIndex).toBool() });
    }
    // Only beverages with at least one linked recipe are in the map; for the others the new
    // columns stay as they were added. The cycle limits are the same for all, with the default of
    // 5 between the minimum of 2 and the maximum of 10.
    for (auto it = flags.cbegin(); it != flags.cend(); ++it) {
        AbstractDatabase::Values values;
        values.insert(db::jug_enabled, it.value().first);
        values.insert(db::jug_max_number_of_cycles, 10);
        values.insert(db::jug_min_number_of_cycles, 2);
        values.insert(db::jug_default_number_of_cycles, 5);
        values.insert(db::stop_feature, it.value().second);
        AbstractDatabase::Conditions conditions;
        conditions.insert(earlier::id_beverage, it.key());
        if (!setRows(query, beverage, values, conditions))
            return false;
    }
    // Must come last, since the recipe columns are the only source of the flags written above.
    return AbstractDatabase::dropColumns(query, db::Recipe, { earlier::jug, earlier::stop_feature }, true, 11908);
}

// Does for one action what regrant does, but reads the configurations itself after the delete. An
// earlier entry of the same ladder has already granted this action; its rows are replaced here.
bool regrantEnvironmentVariable(ZtSqlQuery &query)
{
    QList<int> configurations;
    AbstractDatabase::Conditions conditions;
    conditions.insert(db::action, ConfigurationUpgrader::ActionEnvironmentVariable);
    if (!execPrepared(query, AbstractDatabase::prepareDELETEQuery(query, db::User_Access, conditions))
        || !readIds(query, db::Configuration, db::id_configuration, &configurations))
        return false;
    for (int id : configurations) {
        AbstractDatabase::Values values;
        values.insert(db::id_configuration, id);
        values.insert(db::action, ConfigurationUpgrader::ActionEnvironmentVariable);
        values.insert(db::users, GrantedUsers);
        if (!insertRow(query, db::User_Access, values))
            return false;
    }
    return true;
}

// Values of the instant boiler, written at its creation and again when update 17 changes its columns.
AbstractDatabase::Values instantBoilerValues()
{
    // Holds only columns that exist both before and after update 17. The one column that differs
    // is added by each caller, because naming a column the table does not have would make the
    // statement fail.
    AbstractDatabase::Values values;
    values.insert(db::boiler_instant_temperature, 900);
    values.insert(db::boiler_instant_delta_t, 0);
    values.insert(db::delivery_low_limit_temperature, 700);
    values.insert(db::time_for_delta_circ, 15);
    values.insert(db::circulation_time, 3000);
    values.insert(db::recirculation_speed, 1000);
    values.insert(db::time_for_minor_water_leakage, 35000);
    values.insert(db::time_for_serious_water_leakage, 12000);
    return values;
}

bool makeInstantSettings(ZtSqlQuery &query)
{
    // The old boiler columns are removed without being read: the new table starts from fixed
    // values, not from what the machine settings held.
    if (!AbstractDatabase::dropColumns(query, db::Machine_Settings,
            { earlier::boiler_instant_temperature, earlier::boiler_instant_min, earlier::boiler_instant_max,
                earlier::time_to_max_T_instant },
            true, 11922))
        return false;
    // The definitions are gathered in a list so that the plain integer columns can be appended in
    // a loop between the key and the reference.
    QStringList definitions { QStringLiteral("%1 INTEGER PRIMARY KEY AUTOINCREMENT").arg(QLatin1String(db::instant_settings_id)) };
    for (char const *column : { db::boiler_instant_temperature, db::boiler_instant_delta_t,
             db::delivery_low_limit_temperature, db::time_for_delta_circ, earlier::time_for_automatic_delta_circ,
             db::circulation_time, db::recirculation_speed, db::time_for_minor_water_leakage,
             db::time_for_serious_water_leakage })
        definitions.append(QLatin1String(column) + QStringLiteral(" INTEGER"));
    // This entry carries both a column and its foreign key, parted by the comma inside the text.
    // It has to be the last entry, because SQLite accepts table constraints only after all the
    // columns.
    definitions.append(QLatin1String(db::id_machine_settings) + QStringLiteral(" INTEGER NOT NULL ,")
        + foreignKey(db::id_machine_settings, db::Machine_Settings));
    if (!AbstractDatabase::createTable(query, db::instant_settings, definitions, true, 0))
        return false;
    // A failed read counts as no rows.
    QList<int> machineSettings;
    readIds(query, db::Machine_Settings, db::id_machine_settings, &machineSettings);
    // Each machine-settings row gets exactly one boiler row, tied to it by the foreign key and
    // deleted along with it.
    for (int id : machineSettings) {
        AbstractDatabase::Values values = instantBoilerValues();
        values.insert(earlier::time_for_automatic_delta_circ, 30);
        values.insert(db::id_machine_settings, id);
        if (!insertRow(query, db::instant_settings, values))
            return false;
    }
    return true;
}

bool changeInstantSettings(ZtSqlQuery &query)
{
    // Swaps one column for another; the value of the dropped column is not carried over.
    if (!AbstractDatabase::dropColumn(query, db::instant_settings, earlier::time_for_automatic_delta_circ, true, 11928)
        || !addColumn(query, db::instant_settings, db::extra_recirculation_time, QStringLiteral("INTEGER"), 11928))
        return false;
    // The common values are written again to every row, so boiler settings that were changed since
    // the table was made return to these defaults.
    AbstractDatabase::Values values = instantBoilerValues();
    values.insert(db::extra_recirculation_time, 30);
    return setRows(query, db::instant_settings, values);
}

bool addCleaningWarnings119(ZtSqlQuery &query)
{
    QList<int> settings;
    if (!readIds(query, db::Cleaning_Settings, db::id_cleaning_settings, &settings))
        return false;
    // Local to this method: the warnings of 1.20 use a type of their own with a cup count and no
    // message, since the message column is gone by then.
    struct Warning
    {
        char const *message;
        int deltaTime;
        bool machineBlock;
        int module;
    };
    // Four warnings for each cleaning-settings row, so two settings rows give eight. The value
    // 2147483647 is the largest a 32-bit signed integer can hold, and the entry that has it is
    // also the only one here that blocks the machine.
    QList<Warning> const warnings = { { "A Complete Machine Rinsing is needed", 12, false, 0 },
        { "Espresso Rinse with tablet should be performed", 12, false, 4 },
        { "Please perform a Tea Brewer Rinsing Cycle", 12, false, 6 },
        { "Tea Brewer should be unmounted and manually cleaned!", 2147483647, true, 7 } };
    for (int id : settings) {
        for (Warning const &warning : warnings) {
            AbstractDatabase::Values values;
            values.insert(db::id_cleaning_settings, id);
            // This column still exists at this point; a later entry of the same ladder drops it,
            // so the two must not change places.
            values.insert(earlier::warning_message, QLatin1String(warning.message));
            values.insert(db::enable, true);
            values.insert(db::delta_time, warning.deltaTime);
            values.insert(db::delta_cup, 1000);
            values.insert(db::machine_block, warning.machineBlock);
            values.insert(db::module_cleaning, warning.module);
            if (!insertRow(query, db::Warning_Cleaning, values))
                return false;
        }
    }
    return true;
}

// Update 20: one update of every warning row per cleaning-settings row.
bool disableCleaningWarnings(ZtSqlQuery &query)
{
    QList<int> settings;
    if (!readIds(query, db::Cleaning_Settings, db::id_cleaning_settings, &settings))
        return false;
    // The index only counts the passes. Without any cleaning-settings row no update runs and the
    // warnings keep their state.
    for (int i = 0; i < settings.size(); ++i) {
        if (!setEveryRow(query, db::Warning_Cleaning, db::enable, false))
            return false;
    }
    return true;
}

// ---- 1.20 ----

// Update 1: the grid of displayed beverages of each configuration becomes one displayed category.
bool makeDisplayedCategories(ZtSqlQuery &query)
{
    if (!selectAll(query, db::General_Settings))
        return false;
    // Rows and columns of the grid by configuration id. They are held here until the category is
    // written, because the columns and the link table are both removed in this method.
    QMap<int, QPair<int, int>> grids;
    while (query.next()) {
        grids.insert(query.value(db::id_configuration).toInt(),
            { query.value(earlier::display_rows).toInt(), query.value(earlier::display_columns).toInt() });
    }
    // Read in the stored display order, so that appending to the lists below keeps the beverages
    // in the sequence the user saw.
    if (!selectAll(query, earlier::Configuration_link_Beverage, QLatin1String(earlier::order_beverage)))
        return false;
    QMap<int, QList<int>> beverages;
    while (query.next())
        beverages[query.value(db::id_configuration).toInt()].append(query.value(earlier::id_beverage).toInt());

    QString const idCategory = QLatin1String(earlier::beverage_category_id);
    // The category table is created empty; the categories made below are stored as JSON in the
    // configuration row instead. The link table may be dropped here because its content is already
    // in the map.
    if (!AbstractDatabase::createTable(query, earlier::Beverage_Category,
            { idCategory + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"),
                QLatin1String(earlier::title_beverage_category) + QStringLiteral(" Varchar(50)"),
                QLatin1String(earlier::description_beverage_category) + QStringLiteral(" Varchar(255)"),
                QLatin1String(earlier::icon_beverage_category) + QStringLiteral(" Varchar(50)"),
                QLatin1String(earlier::image_beverage_category) + QStringLiteral(" BLOB") },
            true, 12001)
        || !addColumn(query, db::Configuration, db::categories_displayed, QStringLiteral("VARCHAR(1024)"), 12001)
        || !AbstractDatabase::dropTable(query, earlier::Configuration_link_Beverage, true, 12001))
        return false;
    // Runs over configurations that had at least one beverage. One without beverages gets no
    // category, and its new column stays without a value.
    for (auto it = beverages.cbegin(); it != beverages.cend(); ++it) {
        Category category;
        for (int id : it.value())
            category.addProductId(id);
        // A configuration without a general-settings row falls back to 2 rows and 5 columns.
        QPair<int, int> const grid = grids.value(it.key(), { 2, 5 });
        category.setRows(grid.first);
        category.setColumns(grid.second);
        category.setIsDisplayed(true);
        AbstractDatabase::Values values;
        values.insert(db::categories_displayed, Category::dbJson({ &category }, 1, 4, false));
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::id_configuration, it.key());
        if (!setRows(query, db::Configuration, values, conditions))
            return false;
    }
    // Comes after all updates, so a failure above leaves the old grid columns in place.
    return AbstractDatabase::dropColumns(
        query, db::General_Settings, { earlier::display_rows, earlier::display_columns }, true, 12001);
}

// Update 2: six recipe places per beverage link, the former recipe in the third.
bool makeRecipeLists(ZtSqlQuery &query)
{
    QString const table = QLatin1String(db::Configuration_link_Beverage_link_Recipe);
    if (!selectAll(query, table))
        return false;
    // The key is beverage and configuration together, because the same beverage may use a
    // different recipe in each configuration. The map has to be filled before the recipe column is
    // dropped below.
    QMap<QPair<int, int>, int> recipes;
    while (query.next()) {
        recipes.insert({ query.value(earlier::id_beverage).toInt(), query.value(db::id_configuration).toInt() },
            query.value(db::id_recipe).toInt());
    }
    if (!AbstractDatabase::dropColumn(query, table, db::id_recipe, true, 12002)
        || !addColumn(query, table, db::id_recipes_list, QStringLiteral("Varchar(50)"), 12002))
        return false;
    for (auto it = recipes.cbegin(); it != recipes.cend(); ++it) {
        // Recipe 17 becomes "-1;-1;17;-1;-1;-1": six places parted by semicolons, with -1 in those
        // that hold no recipe.
        QString const list = QStringLiteral("-1") + QStringLiteral(";-1") + QStringLiteral(";%1").arg(it.value())
            + QStringLiteral(";-1;-1;-1");
        AbstractDatabase::Values values;
        values.insert(db::id_recipes_list, list);
        AbstractDatabase::Conditions conditions;
        conditions.insert(earlier::id_beverage, it.key().first);
        conditions.insert(db::id_configuration, it.key().second);
        if (!setRows(query, table, values, conditions))
            return false;
    }
    return true;
}

// The two pictures of every beverage, read as their stored bytes (no text conversion: the pictures are Base64), with
// the driver's value for a cell whose bytes the driver would convert (a number with a fraction, text beyond ASCII).
class BeveragePictures
{
public:
    // Both queries get a result object of their own from the driver of the given query. They use
    // the same connection but leave the result of the caller's query alone, and one cell can be
    // fetched while the other query is still in the middle of its rows.
    explicit BeveragePictures(ZtSqlQuery &query)
        : m_read(query.driver()->createResult())
        , m_cell(query.driver()->createResult())
    {
        // Has to be set before the select runs. The rows can then be passed only once, so a second
        // look needs another exec.
        m_read.setForwardOnly(true);
    }

    bool exec()
    {
        // Result columns are 0 for the row id, 1 for the beverage id, 2 and 3 for the type and
        // bytes of the picture, and 4 and 5 for those of the custom picture. The index arithmetic
        // in cellBytes and readsAsBytes depends on this order.
        if (m_read.exec(QStringLiteral("SELECT rowid, %1, typeof(%2), CAST(%2 AS BLOB), typeof(%3), CAST(%3 AS BLOB) "
                                       "FROM %4")
                            .arg(QLatin1String(earlier::id_beverage), QLatin1String(earlier::source),
                                QLatin1String(earlier::source_custom), QLatin1String(earlier::Beverage))))
            return true;
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to read the beverage pictures:" << m_read.lastError().text();
        return false;
    }
    bool next() { return m_read.next(); }
    int id() const { return m_read.value(1).toInt(); }
    // The cell as bytes, as the driver's value gives them.
    QByteArray bytes(int column)
    {
        // The column is Source or Custom, not an index into the result. The extra query for a
        // single cell is needed only when the raw bytes could differ from what the driver
        // delivers.
        return readsAsBytes(column) ? cellBytes(column) : driverValue(column).toByteArray();
    }
    // Whether the two cells read as the same text through the driver; plain ASCII cells are compared as bytes.
    bool sameText(int first, int second)
    {
        // For plain ASCII equal bytes mean equal text, so large pictures are compared without
        // being converted. A null cell gives empty bytes and therefore counts as equal to an empty
        // one.
        if (readsAsBytes(first) && readsAsBytes(second))
            return cellBytes(first) == cellBytes(second);
        return driverValue(first).toString() == driverValue(second).toString();
    }
    // Ends the select so that it is no longer open on the table when the caller starts to update
    // that table; exec can be called again afterwards.
    void finish() { m_read.finish(); }

    // These numbers are part of the index formulas below and must stay 0 and 1.
    static int const Source = 0;
    static int const Custom = 1;

private:
    // Source, 0, leads to result column 3 and Custom, 1, to column 5; the matching type stands one
    // column earlier.
    QByteArray cellBytes(int column) const { return m_read.value(3 + 2 * column).toByteArray(); }

    bool readsAsBytes(int column) const
    {
        // The type is the storage class SQLite reports for this very cell, not the declared type
        // of the column, so it can change from row to row. An integer needs no special case, since
        // its cast yields plain ASCII digits.
        if (m_read.value(2 + 2 * column).toString() == QLatin1String("real"))
            return false;
        QByteArray const cell = cellBytes(column);
        // The cast is needed where char is signed: a byte such as 0xC3 would be negative there and
        // pass as smaller than 0x80. An empty cell passes the test and is read as bytes.
        return std::all_of(cell.cbegin(), cell.cend(), [](char c) { return static_cast<uchar>(c) < 0x80; });
    }

    // Reads the cell of the current row once more, without a cast, through the second query, so
    // the position of the first one is kept. A statement that fails or finds no row gives an
    // invalid value, which reads as empty.
    QVariant driverValue(int column)
    {
        QString const name = QLatin1String(column == Source ? earlier::source : earlier::source_custom);
        if (!m_cell.prepare(
                QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(name, QLatin1String(earlier::Beverage))))
            return QVariant();
        // The row id taken from the running select picks exactly the row being looked at.
        m_cell.addBindValue(m_read.value(0));
        // The value is copied out before finish, which discards the result it came from.
        QVariant const value = m_cell.exec() && m_cell.next() ? m_cell.value(0) : QVariant();
        m_cell.finish();
        return value;
    }

    QSqlQuery m_read;
    QSqlQuery m_cell;
};

// Update 3: a custom picture equal to the picture is cleared; pictures larger than the limits are scaled down
// where the environment can.
bool shrinkBeveragePictures(ZtSqlQuery &query)
{
    QString const beverage = QLatin1String(earlier::Beverage);
    // The pictures are read one row at a time: a query that may step back would keep every row it read.
    BeveragePictures read(query);
    if (!read.exec())
        return false;
    // Ids are only collected while the select is open; the updates follow after finish. This also
    // keeps the memory small, as no picture is held beyond its row.
    QList<int> duplicates;
    while (read.next()) {
        if (read.sameText(BeveragePictures::Custom, BeveragePictures::Source))
            duplicates.append(read.id());
    }
    read.finish();
    for (int id : duplicates) {
        AbstractDatabase::Values values;
        values.insert(earlier::source_custom, EmptyText);
        AbstractDatabase::Conditions conditions;
        conditions.insert(earlier::id_beverage, id);
        if (!setRows(query, beverage, values, conditions))
            return false;
    }
    // The second pass starts after the duplicates are cleared, so a cleared custom picture is read
    // as empty and its former content is neither scaled nor written back.
    if (!read.exec())
        return false;
    // Kept as Latin-1 bytes (Base64), half the size of text, until they are written back as text.
    QMap<int, QByteArray> sources;
    // These maps hold only pictures that were actually resized; the others are released with their
    // row, which limits the memory used on a large database.
    QMap<int, QByteArray> customSources;
    while (read.next()) {
        int const id = read.id();
        QByteArray source = read.bytes(BeveragePictures::Source);
        // The array is stored as it stands after the call, and only when the call reports success.
        // Where nothing is resized, both maps stay empty and no row is updated.
        if (dbenv::resizeImage(source, PictureLimit, PictureLimit))
            sources.insert(id, source);
        QByteArray custom = read.bytes(BeveragePictures::Custom);
        if (dbenv::resizeImage(custom, PictureLimit, PictureLimit))
            customSources.insert(id, custom);
    }
    read.finish();
    // The same update serves both columns. The pairs hold pointers to the two maps, which outlive
    // the loop.
    for (auto const &column : { qMakePair(QLatin1String(earlier::source), &sources),
             qMakePair(QLatin1String(earlier::source_custom), &customSources) }) {
        for (auto it = column.second->cbegin(); it != column.second->cend(); ++it) {
            AbstractDatabase::Values values;
            // Latin-1 turns each byte into one character, which leaves Base64 unchanged, and a
            // string value is stored as text and not as a blob.
            values.insert(column.first, QString::fromLatin1(it.value()));
            AbstractDatabase::Conditions conditions;
            conditions.insert(earlier::id_beverage, it.key());
            if (!setRows(query, beverage, values, conditions))
                return false;
        }
    }
    return true;
}

bool makeSerializedSettings(ZtSqlQuery &query)
{
    QString const idConfiguration = QLatin1String(db::id_configuration);
    QString const module = AbstractDatabase::ColumnModuleSerializedSettings;
    // The primary key spans module and configuration, so each configuration can hold one document
    // per module. Update 12009 inserts the e-mail settings here, so this table has to exist before
    // it.
    return AbstractDatabase::createTable(query, AbstractDatabase::TableJsonSerializedSettings,
        { module + QStringLiteral(" Varchar(50)"),
            AbstractDatabase::ColumnDataSerializedSettings + QStringLiteral(" Varchar(255)"),
            idConfiguration
                + QStringLiteral(" Integer(10) REFERENCES %2( %1 ) ON DELETE CASCADE")
                      .arg(idConfiguration, QLatin1String(db::Configuration)),
            QStringLiteral("Primary Key (%1, %2)").arg(module, idConfiguration) },
        true, 12004);
}

bool makeMilkSteamSteps(ZtSqlQuery &query)
{
    QList<QPair<char const *, char const *>> const columns = { { db::trigger_time, " INTEGER" },
        { db::steam_enabled, " integer(1)" }, { db::steam_delay, " INTEGER" }, { db::steam_queue, " INTEGER" },
        { db::air_enabled, " integer(1)" }, { db::air_delay, " INTEGER" }, { db::air_queue, " INTEGER" },
        { db::time_start_cleaning, " INTEGER" }, { db::cleaning_time, " INTEGER" },
        { db::time_to_empty_boiler, " INTEGER" } };
    // The order of the pairs above becomes the order of the columns in the table.
    QStringList definitions;
    for (auto const &column : columns)
        definitions.append(QLatin1String(column.first) + QLatin1String(column.second));
    // As in makeInstantSettings, column and foreign key share the last entry. Deleting a
    // preparation step removes its milk-steam row as well.
    definitions.append(QLatin1String(db::id_preparation) + QStringLiteral(" INTEGER NOT NULL ,")
        + foreignKey(db::id_preparation, db::Preparation_Step));
    return AbstractDatabase::createTable(query, db::MilkSteam_Preparation_Step, definitions, true, 12005);
}

bool addItemNumbers(ZtSqlQuery &query)
{
    QString const table = QLatin1String(db::Configuration_link_Beverage_link_Recipe);
    // The column is added before the read, and the read comes last because its rows are consumed
    // next.
    if (!addColumn(query, table, db::item_number, QStringLiteral("INTEGER"), 12008) || !selectAll(query, table))
        return false;
    QList<QPair<int, int>> links;
    while (query.next())
        links.append({ query.value(earlier::id_beverage).toInt(), query.value(db::id_configuration).toInt() });
    for (auto const &link : links) {
        AbstractDatabase::Values values;
        // The beverage id serves as the first item number: beverage 12 gets number 12 in each
        // configuration that links it. Numbers are therefore distinct within a configuration as
        // long as each beverage is linked there once.
        values.insert(db::item_number, link.first);
        AbstractDatabase::Conditions conditions;
        conditions.insert(earlier::id_beverage, link.first);
        conditions.insert(db::id_configuration, link.second);
        if (!setRows(query, table, values, conditions))
            return false;
    }
    return true;
}

// The default e-mail settings: sending is on only when the installation names a recipient.
QString emailDocument()
{
    // With no recipient configured, the document still lists one entry, with an empty address, and
    // sending is switched off. The shape of the JSON is thus the same in both cases.
    QString const address = dbsecrets::defaultEmailRecipient();
    QJsonObject const recipient { { QStringLiteral("address"), address }, { QStringLiteral("mailOnEvadts"), false },
        { QStringLiteral("mailOnEvents"), true }, { QStringLiteral("mailOnFailureRaised"), true },
        { QStringLiteral("mailOnFailureSolved"), true } };
    QJsonObject const document { { QLatin1String(configsettings::isEmailActive), !address.isEmpty() },
        { QLatin1String(configsettings::preset), 0 },
        { QLatin1String(configsettings::recipients), QJsonArray { recipient } } };
    // The column that receives this text is declared with 255 characters, but SQLite does not
    // enforce such a length, so a longer document is stored whole.
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
}

bool addEmailSettings(ZtSqlQuery &query)
{
    QList<int> configurations;
    if (!readIds(query, db::Configuration, db::id_configuration, &configurations))
        return false;
    // Built once and stored unchanged for each configuration. The key of the table allows only one
    // e-mail document per configuration, so this belongs to a database that does not have one yet.
    QString const document = emailDocument();
    for (int id : configurations) {
        AbstractDatabase::Values values;
        values.insert(AbstractDatabase::ColumnModuleSerializedSettings, QLatin1String(configsettings::emailGlobalSettings));
        values.insert(AbstractDatabase::ColumnDataSerializedSettings, document);
        values.insert(db::id_configuration, id);
        if (!insertRow(query, AbstractDatabase::TableJsonSerializedSettings, values))
            return false;
    }
    return true;
}

bool addCleaningWarnings120(ZtSqlQuery &query)
{
    QList<int> settings;
    if (!readIds(query, db::Cleaning_Settings, db::id_cleaning_settings, &settings))
        return false;
    // There is no message text: the ladder of 1.19 ends with the message column removed, and the
    // warnings are told apart by their module number.
    struct Warning
    {
        int deltaTime;
        int deltaCup;
        bool machineBlock;
        int module;
    };
    // Each cleaning-settings row gets two warnings. The first, module 8, comes with 8 and 100 as
    // its time and cup values and does not block; the second, module 9, comes with 24 and 500 and
    // blocks the machine.
    QList<Warning> const warnings = { { 8, 100, false, 8 }, { 24, 500, true, 9 } };
    for (int id : settings) {
        for (Warning const &warning : warnings) {
            AbstractDatabase::Values values;
            values.insert(db::id_cleaning_settings, id);
            values.insert(db::enable, true);
            values.insert(db::delta_time, warning.deltaTime);
            values.insert(db::delta_cup, warning.deltaCup);
            values.insert(db::machine_block, warning.machineBlock);
            values.insert(db::module_cleaning, warning.module);
            if (!insertRow(query, db::Warning_Cleaning, values))
                return false;
        }
    }
    return true;
}

// Update 10: the cup-sensor flag becomes a mode (on 2, off 0).
bool makeCupSensorMode(ZtSqlQuery &query)
{
    // The flags are copied by configuration id before the table is altered, as the old column
    // disappears at the end of this method.
    QMap<int, bool> sensors;
    if (selectAll(query, db::Physical_Machine)) {
        while (query.next())
            sensors.insert(query.value(db::id_configuration).toInt(), query.value(earlier::has_cup_sensor).toBool());
    } else {
        LogFormatter(LogLevel::Error).log(Log::Database) << "Failed to load TablePhysicalMachine";
    }
    if (!addColumn(query, db::Physical_Machine, db::cup_sensor, QStringLiteral("integer(10)"), 12012))
        return false;
    for (auto it = sensors.cbegin(); it != sensors.cend(); ++it) {
        AbstractDatabase::Values values;
        values.insert(db::cup_sensor, it.value() ? 2 : 0);
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::id_configuration, it.key());
        if (!setRows(query, db::Physical_Machine, values, conditions))
            return false;
    }
    // The old flag goes only after every mode has been written; an earlier failure returns with
    // the flag column still present.
    return AbstractDatabase::dropColumn(query, db::Physical_Machine, earlier::has_cup_sensor, true, 12012);
}

bool addInstantPowderCalibration(ZtSqlQuery &query)
{
    return addColumnsWithDefaults(query, db::Physical_Machine, QStringLiteral("INTEGER"), 12015,
        { { db::instant_low_speed_dose_calibration, 120 }, { db::instant_low_medium_pwm, 984 },
            { db::instant_high_speed_dose_calibration, 240 }, { db::instant_high_medium_pwm, 2038 } });
}

// Update 14: a grant to user 1 alone is widened to users 1 and 2, other grants are kept, a missing one is made.
bool widenMenuAccess120(ZtSqlQuery &query)
{
    QList<int> configurations;
    if (!readIds(query, db::Configuration, db::id_configuration, &configurations))
        return false;
    using U = ConfigurationUpgrader;
    QList<int> const actions = { U::ActionDrinkSettingsCategoryItem, U::ActionBeverageItemNumber,
        U::ActionEvadtsCustomization, U::ActionConnectivity, U::ActionEmailAlerts, U::ActionEmailGeneralSettings,
        U::ActionEmailEventSettings, U::ActionEmailFailureSettings, U::ActionEmailEvadtsSettings,
        U::ActionValidatorLineValues, U::ActionEnvironmentImportExport, U::ActionDevelopmentExport };
    for (int action : actions) {
        for (int id : configurations) {
            // The pair of action and configuration selects the row here and is used again for the
            // update, so both address the same grant.
            AbstractDatabase::Conditions conditions;
            conditions.insert(db::action, action);
            conditions.insert(db::id_configuration, id);
            if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, db::User_Access, conditions)))
                return false;
            if (query.next()) {
                // The list must consist of exactly the entry 1: "1" becomes "1;2", while "1;3",
                // "2" and an empty text stay as they are. Comparing the split list keeps an id
                // such as 11 from being mistaken for 1.
                if (query.value(db::users).toString().split(QLatin1Char(';')) != QStringList { QStringLiteral("1") })
                    continue;
                AbstractDatabase::Values values;
                values.insert(db::users, GrantedUsers);
                if (!setRows(query, db::User_Access, values, conditions))
                    return false;
                // Leaves the insert below to pairs that have no row yet, so no second grant arises
                // for the same action and configuration.
                continue;
            }
            AbstractDatabase::Values values;
            values.insert(db::id_configuration, id);
            values.insert(db::action, action);
            values.insert(db::users, GrantedUsers);
            if (!insertRow(query, db::User_Access, values))
                return false;
        }
    }
    return true;
}

} // namespace

// When an update is added, its threshold is the version just before it, and the version number
// given to the column and table functions is one higher, as in 11703 and 11704 for the price
// lists.
bool ConfigurationUpgrader::upgradeDatabaseTo117(ZtSqlQuery &query, int version)
{
    // Serves both price tables. It captures the query by reference, which is sound because
    // runLadder calls the functions before this method returns.
    auto const price = [&query](QString const &table) {
        return addColumn(query, table, db::price_list, QStringLiteral("BOOLEAN"), 11704)
            && setEveryRow(query, table, db::price_list, 1);
    };
    return runLadder(version,
        { { 11700, [&query] { return makePlaylists(query); } }, { 11702, [&query] { return addSlaveAudit(query); } },
            { 11703, [&] { return price(QLatin1String(earlier::Beverage_Price)) && price(db::Global_Price); } },
            { 11704,
                [&query] {
                    // Works on the two tables created by the first entry, so it cannot come before
                    // it. The new columns would be null in the rows inserted there if they were
                    // not filled here.
                    return addColumn(query, db::Playlist, db::random, QStringLiteral("BOOLEAN"), 11705)
                        && setEveryRow(query, db::Playlist, db::random, true)
                        && addColumn(query, db::Playlist_Media, db::order_media, QStringLiteral("INTEGER(10)"), 11705)
                        && setEveryRow(query, db::Playlist_Media, db::order_media, -1);
                } },
            { 11706, [&query] { return addMasterAudit(query); } },
            { 11707,
                [&query] {
                    // Ties the link table to its configuration and its beverage, so that deleting
                    // either removes the link. The table is dropped in the 1.20 ladder, after its
                    // content has become categories.
                    return AbstractDatabase::setConstraints(query, earlier::Configuration_link_Beverage,
                        { foreignKey(db::id_configuration, db::Configuration),
                            foreignKey(earlier::id_beverage, earlier::Beverage) });
                } },
            { 11708, [&query] { return addVisibility(query); } },
            { 11714, [&query] { return addBlockingFailureSwitches(query); } },
            { 11715, [&query] { return makeMediaPathsRelative(query); } },
            { 11719,
                [&query] {
                    return selectAll(query, db::Machine_Settings)
                        && setEveryRow(query, db::Machine_Settings, db::cpu_fan_manage, true);
                } } });
}

// Most entries here add a column and fill it in one go. The second call runs only if the first
// succeeded, so a value is not written to a column that could not be added.
bool ConfigurationUpgrader::upgradeDatabaseTo118(ZtSqlQuery &query, int version)
{
    return runLadder(version,
        { { 11800,
              [&query] {
                  return addColumn(query, db::General_Settings, db::automaticSummerTime, QStringLiteral("BOOLEAN"), 11801)
                      && setEveryRow(query, db::General_Settings, db::automaticSummerTime, false);
              } },
            { 11801,
                [&query] {
                    return addColumn(
                               query, db::Only_Water_Preparation_Step, db::logical_id, QStringLiteral("integer(10)"), 11802)
                        && setEveryRow(query, db::Only_Water_Preparation_Step, db::logical_id, 9);
                } },
            { 11802,
                [&query] {
                    return addColumn(query, db::Machine_Settings, db::maintenance_enable, QStringLiteral("BOOLEAN"), 11803)
                        && setEveryRow(query, db::Machine_Settings, db::maintenance_enable, false);
                } },
            { 11803,
                [&query] {
                    // All three columns start as false, so an existing machine is not credited
                    // with water outputs nobody has configured.
                    return addColumnsWithDefaults(query, db::Physical_Machine, QStringLiteral("BOOLEAN"), 11804,
                        { { db::has_2nd_hotwater, false }, { db::has_cold_water_co2, false },
                            { db::has_cold_water_still, false } });
                } },
            { 11804, [&query] { return addFreeVend(query); } },
            { 11805,
                [&query] {
                    return addColumnsWithDefaults(query, db::Payment_Settings, QStringLiteral("INTEGER"), 11806,
                        { { db::executiveType, 0 }, { db::executiveAlignmentType, 0 } });
                } },
            { 11806,
                [&query] {
                    // Only creates the table; it stays empty here. Its rows belong to a
                    // payment-settings row and are deleted with it.
                    return AbstractDatabase::createTable(query, db::Payment_Saving_State,
                        { QLatin1String(db::id_payment_time_band) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT"),
                            QLatin1String(db::time) + QStringLiteral(" integer(10)"),
                            QLatin1String(db::day) + QStringLiteral(" varchar(255)"),
                            QLatin1String(db::mode) + QStringLiteral(" integer(10)"),
                            QLatin1String(db::id_payment_settings) + QStringLiteral(" integer(10)"),
                            foreignKey(db::id_payment_settings, db::Payment_Settings) },
                        true, 11807);
                } },
            { 11808,
                [&query] {
                    QString const prices = QLatin1String(earlier::Beverage_Price);
                    // Both columns are added before either is filled, so a failure while adding
                    // leaves the values of both tables alone.
                    return addColumn(query, prices, db::executive_line, QStringLiteral("INTEGER"), 11809)
                        && addColumn(query, db::Global_Price, db::executive_line, QStringLiteral("INTEGER"), 11809)
                        && setEveryRow(query, prices, db::executive_line, 0)
                        && setEveryRow(query, db::Global_Price, db::executive_line, 0);
                } },
            { 11811,
                [&query] {
                    return addColumn(query, db::ConfigurationGroup_Infos, db::last_config_id, QStringLiteral("INTEGER"), 11812)
                        && setEveryRow(query, db::ConfigurationGroup_Infos, db::last_config_id, -1);
                } },
            { 11812, [&query] { return addIconTypes(query); } },
            { 11813,
                [&query] {
                    // Adds no column: it overwrites both addresses in every row with an empty
                    // text, whatever they held.
                    AbstractDatabase::Values values;
                    values.insert(db::url_fixed_1_weather, EmptyText);
                    values.insert(db::url_fixed_2_weather, EmptyText);
                    return setRows(query, db::General_Settings, values);
                } },
            { 11814, [&query] { return renewMenuAccess118(query); } },
            { 11819, [&query] { return setTeaBrewerValues(query); } },
            { 11825, [&query] {
                 return addColumn(query, db::Payment_Settings, db::cashlessAcceptUndefCredit, QStringLiteral("BOOLEAN"), 11826)
                     && setEveryRow(query, db::Payment_Settings, db::cashlessAcceptUndefCredit, true);
             } } });
}

bool ConfigurationUpgrader::upgradeDatabaseTo119(ZtSqlQuery &query, int version)
{
    // The configurations read by update 8, used by update 9.
    QList<int> configurations;
    // Adds a column and gives all existing rows one value. The fourth argument is the version
    // number passed on to addColumn, and the value type is open, so it serves flags as well as
    // numbers.
    auto const flagColumn = [&query](QString const &table, QString const &column, QString const &definition,
                                int journal, QVariant const &value) {
        return addColumn(query, table, column, definition, journal) && setEveryRow(query, table, column, value);
    };
    // Several thresholds occur twice. A database stored at 11904 skips the entries up to 11903 and
    // then runs both entries with 11904, the grant first and the new column second.
    return runLadder(version,
        { { 11900, [&query] { return grant(query, ActionTestTouchScreen) && grant(query, ActionCashlessKeyVerification); } },
            { 11901,
                [&] {
                    return flagColumn(db::General_Settings, db::is_fast_action_dialog_enabled,
                        QStringLiteral("integer(1)"), 11902, false);
                } },
            { 11902, [&query] { return grant(query, ActionDrinkSettingsCupTypeItem); } },
            { 11903,
                [&] {
                    return flagColumn(
                        db::General_Settings, db::force_erogation_no_cup, QStringLiteral("integer(1)"), 11904, true);
                } },
            { 11904, [&query] { return grant(query, ActionColdWaterCalibration); } },
            { 11904,
                [&] {
                    return flagColumn(db::Physical_Machine, db::cold_unit_can_id, QStringLiteral("INTEGER"), 11905, 2432);
                } },
            { 11905, [&query] { return grant(query, ActionEnvironmentVariable); } },
            { 11906, [&] { return makeCupTypes(query, &configurations); } },
            { 11906, [&] { return makeCupTypeSettings(query, configurations); } },
            { 11907, [&query] { return moveJugToBeverages(query); } },
            { 11908, [&query] { return regrantEnvironmentVariable(query); } },
            { 11908,
                [&query] { return grant(query, ActionCleaningWarningSettings) && grant(query, ActionCleaningWarningRemaining); } },
            { 11912, [&query] { return grant(query, ActionExportMachineDatabase); } },
            { 11913,
                [&] {
                    return flagColumn(
                        db::General_Settings, db::buzzer_on_end_erogation, QStringLiteral("integer(1)"), 11914, false);
                } },
            { 11921, [&query] { return makeInstantSettings(query); } },
            { 11922,
                [&query] {
                    // The model name is asked for when this entry runs, not when the ladder is
                    // built, and the same name goes into every row.
                    return addColumn(query, db::ConfigurationGroup_Infos, db::model_name, QStringLiteral("VARCHAR(50)"), 11923)
                        && setEveryRow(query, db::ConfigurationGroup_Infos, db::model_name, dbenv::modelName());
                } },
            { 11923, [&query] { return grant(query, ActionPumpCalibration); } },
            { 11927, [&query] { return changeInstantSettings(query); } },
            { 11928, [&query] { return grant(query, ActionCleaningWarningSettings); } },
            { 11928, [&query] { return addCleaningWarnings119(query); } },
            { 11936, [&query] { return disableCleaningWarnings(query); } },
            { 11937,
                [&] { return flagColumn(db::Stats_Audit_Settings, db::limit_block_size, QStringLiteral("BOOLEAN"), 11938, true); } },
            { 11938,
                [&query] {
                    // Has to stay behind the entry that inserts the 1.19 cleaning warnings, since
                    // those inserts still fill this column.
                    return AbstractDatabase::dropColumn(query, db::Warning_Cleaning, earlier::warning_message, true, 11939);
                } },
            { 11939, [&query] {
                 return addColumnsWithDefaults(query, db::Canister, QStringLiteral("INTEGER"), 11940,
                     { { db::calibration_speed_min, 150 }, { db::calibration_speed_max, 600 } });
             } } });
}

bool ConfigurationUpgrader::upgradeDatabaseTo120(ZtSqlQuery &query, int version)
{
    // The table for serialized settings is created at 12003 and must stay ahead of the e-mail
    // settings at 12008, which insert into it. Recipe lists and item numbers both change the
    // beverage link table, each reading it afresh.
    return runLadder(version,
        { { 12000, [&query] { return makeDisplayedCategories(query); } },
            { 12001, [&query] { return makeRecipeLists(query); } },
            { 12002, [&query] { return shrinkBeveragePictures(query); } },
            { 12003, [&query] { return makeSerializedSettings(query); } },
            { 12004, [&query] { return makeMilkSteamSteps(query); } },
            { 12005, [&query] { return grant(query, ActionFreshMilkCalibration); } },
            { 12007, [&query] { return addItemNumbers(query); } },
            { 12008, [&query] { return addEmailSettings(query); } },
            { 12009, [&query] { return addCleaningWarnings120(query); } },
            { 12011, [&query] { return makeCupSensorMode(query); } },
            { 12012,
                [&query] {
                    // The default is part of the column definition, so SQLite supplies 0 for
                    // existing rows and no update has to follow, unlike with the columns that are
                    // added without one.
                    return addColumn(query, db::Configuration_link_Beverage_link_Recipe, db::pa6_custom_product_id,
                        QStringLiteral("INTEGER DEFAULT 0"), 12013);
                } },
            { 12013,
                [&query] {
                    return addColumn(query, db::Stats_Audit_Settings, db::extend_ack_timeout, QStringLiteral("BOOLEAN"), 12014)
                        && setEveryRow(query, db::Stats_Audit_Settings, db::extend_ack_timeout, false);
                } },
            { 12014, [&query] { return addInstantPowderCalibration(query); } },
            { 12017, [&query] { return widenMenuAccess120(query); } },
            { 12018, [&query] {
                 // Extends the jug settings that 1.19 moved to the beverages; every existing
                 // beverage starts with false.
                 return addColumn(query, earlier::Beverage, db::jug_default_value, QStringLiteral("BOOLEAN"), 12019)
                     && setEveryRow(query, earlier::Beverage, db::jug_default_value, false);
             } } });
}
