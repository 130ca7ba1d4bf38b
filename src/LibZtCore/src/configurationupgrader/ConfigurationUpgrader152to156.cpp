/*
 * Brings the configuration database from one version to the next, one method for each version from
 * 152 to 156. A method is a chain of numbered steps joined by &&, so a step is reached only when
 * the ones before it returned true, and the method reports failure as soon as one does. The steps
 * add, drop or rename columns, fill existing rows, insert translations and rewrite media paths.
 * They share the single query object passed in, so a result set must be read to its end before the
 * next statement is prepared on it.
 */
#include "configurationupgrader/ConfigurationUpgrader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/EarlierConfigurationNames.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/AbstractDatabase.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QRegularExpression>

namespace db = configdb;
using upgradestep::addColumn;
using upgradestep::applyOnce;
using upgradestep::execPrepared;
using upgradestep::setEveryRow;

namespace {

QString const TextId = QStringLiteral("VARCHAR(50)");

// The media folders were renamed to their plural; only a leading singular folder is renamed, so that a path
// already in a plural folder is kept.
QString renamedMediaPath(QString const &path)
{
    // The slash is part of both patterns: "defaultVideo/a.mp4" becomes "defaultVideos/a.mp4",
    // while "defaultVideos/a.mp4" has an "s" where the slash is required and does not match.
    // Running the rename again therefore changes nothing.
    static QRegularExpression const videoFolder(QStringLiteral("^defaultVideo/"));
    static QRegularExpression const imageFolder(QStringLiteral("^defaultImage/"));
    QString result = path;
    result.replace(videoFolder, QStringLiteral("defaultVideos/"));
    result.replace(imageFolder, QStringLiteral("defaultImages/"));
    return result;
}

// Reads the id and source of the playlist media, then writes the renamed paths back row by row.
// Returns false at the first statement that fails; rows updated before that are not restored here.
[[nodiscard]] bool renameMediaFolders(ZtSqlQuery &query)
{
    if (!execPrepared(query,
            AbstractDatabase::prepareSELECTQuery(query, db::Playlist_Media,
                QStringList { db::id_playlist_media, db::source }, {}, AbstractDatabase::WhereAnd,
                QLatin1String(db::id_playlist_media))))
        return false;
    // The rows are copied out first because the updates below reuse the same query, and preparing
    // an update would discard the result still being walked.
    QList<QPair<int, QString>> rows;
    while (query.next())
        rows.append({ query.value(0).toInt(), query.value(1).toString() });
    // A row is logged and updated even when its path comes back unchanged, so the log lists the
    // whole table and not just the renamed paths.
    for (auto const &row : rows) {
        QString const path = renamedMediaPath(row.second);
        LogFormatter formatter(LogLevel::Info);
        formatter.log(Log::Database).noquote() << QStringLiteral("Update path for ") + path;
        AbstractDatabase::Values values;
        values.insert(db::source, path);
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::id_playlist_media, row.first);
        if (!execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, db::Playlist_Media, values, conditions)))
            return false;
    }
    return true;
}

} // namespace

bool ConfigurationUpgrader::upgradeDatabaseTo152(ZtSqlQuery &query)
{
    return applyOnce(query, 15201,
               [&query] {
                   // The default lets existing rows read as 0, so no separate fill is needed here,
                   // unlike in step 15202.
                   return addColumn(query, db::Payment_Settings, db::remote_sel_cashless1,
                              QStringLiteral("BOOLEAN DEFAULT(0)"), 15201)
                       && addColumn(query, db::Payment_Settings, db::remote_sel_cashless2,
                           QStringLiteral("BOOLEAN DEFAULT(0)"), 15201);
               })
        && applyOnce(query, 15202, [&query] {
               // The column is declared without a default, so existing rows would hold NULL; the
               // fill sets them to 0. A row inserted later without a value still gets NULL.
               return addColumn(query, db::Machine_Settings, db::capsule_type, QStringLiteral("INTEGER"), 15202)
                   && setEveryRow(query, db::Machine_Settings, db::capsule_type, 0);
           });
}

bool ConfigurationUpgrader::upgradeDatabaseTo153(ZtSqlQuery &query)
{
    return applyOnce(query, 15301, [&query] {
        // With neither a default nor a fill, rows that exist at this point hold NULL here until
        // something writes a value.
        return addColumn(query, db::Total_Quantity_Adjustment, db::extreme, QStringLiteral("INTEGER"), 15301);
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo154(ZtSqlQuery &query)
{
    return applyOnce(query, 15401,
               [&query] {
                   return addColumn(
                       query, db::General_Settings, db::exit_menu_timer_timeout, QStringLiteral("INTEGER"), 15401);
               })
        && applyOnce(query, 15402, [&query] {
               // Existing machines are taken to have the stirrer: the default of 1 applies to rows
               // already present as well as to new ones that leave the column out.
               return addColumn(
                   query, db::Physical_Machine, db::has_newfenzo_stirrer, QStringLiteral("BOOL DEFAULT(1)"), 15402);
           });
}

bool ConfigurationUpgrader::upgradeDatabaseTo155(ZtSqlQuery &query)
{
    return applyOnce(query, 15501,
               [&query] {
                   return addColumn(query, db::General_Settings, db::tossani_filters_button_displayed,
                       QStringLiteral("BOOL DEFAULT(1)"), 15501);
               })
        && applyOnce(query, 15502, [&query] {
               return addColumn(
                   query, db::Recipe, db::avoid_cross_contamination, QStringLiteral("BOOL DEFAULT(0)"), 15502);
           });
}

bool ConfigurationUpgrader::upgradeDatabaseTo156(ZtSqlQuery &query)
{
    return applyOnce(query, 15601,
               [&query] {
                   // The Preparation_Step pair names preparation_step_type, not uuid. Step 15602
                   // drops that column again and adds uuid, so the two steps depend on each other
                   // and must keep this order.
                   QList<QPair<char const *, char const *>> const columns { { db::Playlist, db::uuid },
                       { db::Product_Category, db::uuid }, { db::Playlist_Media, db::uuid }, { db::Product, db::uuid },
                       { db::Recipe, db::uuid }, { db::Preparation_Step, db::preparation_step_type },
                       { db::Ingredient, db::uuid }, { db::Customization, db::uuid },
                       { db::Customization_Adjustment, db::uuid } };
                   // Stops at the first failure; pairs earlier in the list have had their column
                   // added by then.
                   for (auto const &column : columns) {
                       if (!addColumn(query, column.first, column.second, TextId, 15601))
                           return false;
                   }
                   return true;
               })
        && applyOnce(query, 15602,
            [&query] {
                // The uuid column is added only after the drop succeeded.
                return AbstractDatabase::dropColumn(
                           query, db::Preparation_Step, db::preparation_step_type, true, 15602)
                    && addColumn(query, db::Preparation_Step, db::uuid, TextId, 15602);
            })
        && applyOnce(query, 15603,
            [&query] {
                // No default is declared, so the fill turns the NULL of existing rows into false.
                return addColumn(query, db::Lights, db::uvc_light_state, QStringLiteral("BOOLEAN"), 15603)
                    && setEveryRow(query, db::Lights, db::uvc_light_state, false);
            })
        && applyOnce(query, 15604,
            [&query] {
                // The column may already exist, and SQL refuses to add a column twice. In that
                // case the step succeeds without touching the table or its values.
                return AbstractDatabase::tableColumnExist(query, db::Energy_Saving_Settings, db::Switch_off_the_fan)
                    || addColumn(query, db::Energy_Saving_Settings, db::Switch_off_the_fan,
                        QStringLiteral("BOOLEAN DEFAULT FALSE"), 15604);
            })
        && applyOnce(query, 15605,
            [&query] {
                // Without the earlier column there is nothing to rename. The step then counts as
                // done, and the value 6 below is not written.
                if (!AbstractDatabase::tableColumnExist(
                        query, db::Energy_Saving_Settings, earlierconfigdb::limit_of_selection_mode))
                    return true;
                // Only the name is carried over: whatever the renamed column held is overwritten
                // with 6 in all rows.
                return AbstractDatabase::renameColumn(query, db::Energy_Saving_Settings,
                           earlierconfigdb::limit_of_selection_mode, db::limit_of_selections_self_learning_mode,
                           false, 0)
                    && setEveryRow(query, db::Energy_Saving_Settings, db::limit_of_selections_self_learning_mode, 6);
            })
        && applyOnce(query, 15606,
            [&query] {
                return addColumn(
                    query, db::Physical_Machine, db::is_semiautomatic, QStringLiteral("BOOL DEFAULT(0)"), 15606);
            })
        && applyOnce(query, 15607,
            [&query] {
                return addColumn(query, db::Physical_Machine, db::has_vacuum, QStringLiteral("BOOL DEFAULT(0)"), 15607);
            })
        && applyOnce(query, 15608,
            [&query] { return setEveryRow(query, db::General_Settings, db::show_beverages_price, 1); })
        && applyOnce(query, 15609,
            [&query] {
                // Both source texts get the same Italian translation, but only the first gets an
                // English one, which makes "No Stirrer Choice" read "Stirrer" in English.
                return insertTranslation(query, TypedString::CustomizationNames, QStringLiteral("No Stirrer Choice"),
                           { { QLocale::Italian, QStringLiteral("Paletta") },
                               { QLocale::English, QStringLiteral("Stirrer") } })
                    && insertTranslation(query, TypedString::CustomizationNames, QStringLiteral("Stirrer"),
                        { { QLocale::Italian, QStringLiteral("Paletta") } });
            })
        && applyOnce(query, 15610,
            [&query] {
                // The three columns have no default; the update below gives existing rows their
                // value, so it must come after all three exist.
                if (!addColumn(query, db::Payment_Settings, db::coinTubeLevelD, QStringLiteral("INTEGER"), 15610)
                    || !addColumn(query, db::Payment_Settings, db::coinTubeLevelE, QStringLiteral("INTEGER"), 15610)
                    || !addColumn(query, db::Payment_Settings, db::coinTubeLevelF, QStringLiteral("INTEGER"), 15610))
                    return false;
                AbstractDatabase::Values values;
                values.insert(db::maximumChange, 2000);
                values.insert(db::coinTubeLevelD, 1);
                values.insert(db::coinTubeLevelE, 1);
                values.insert(db::coinTubeLevelF, 1);
                // One statement sets the four columns, and no conditions are passed, so it is not
                // limited to a particular row. An existing maximumChange is replaced by 2000.
                return execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, db::Payment_Settings, values));
            })
        && applyOnce(query, 15611,
            [&query] {
                // Both credits start at their default; the single maximum credit is not carried over.
                for (char const *column : { db::maximumCashCredit, db::maximumCashlessCredit }) {
                    // A column that is already there is skipped and keeps its values, so the loop
                    // can be repeated after a run that added only the first one. An added column
                    // gives existing rows 3000.
                    if (!AbstractDatabase::tableColumnExist(query, db::Payment_Settings, column)
                        && !AbstractDatabase::addColumn(
                            query, db::Payment_Settings, column, QStringLiteral("INTEGER DEFAULT 3000"), false, 15611))
                        return false;
                }
                // Dropped last, so that a failure to add either new column leaves the old one in
                // place.
                return AbstractDatabase::dropColumn(query, db::Payment_Settings, db::maximumCredit, false, 15611);
            })
        && applyOnce(query, 15612, [&query] { return renameMediaFolders(query); });
}
