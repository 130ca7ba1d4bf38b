#include "OlderConfigurationGroup.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "database/AbstractDatabase.h"
#include "database/ZtSqlQuery.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace db = configdb;

namespace {

// Tables that steps 1.47 to 1.56 created.
QStringList const TablesAfter146 { db::Orbix_Settings, db::Connectivity_Requests, db::Dadd_Settings,
    db::Product_Filter, db::UserManual_QRCodes, db::Banner_Model, db::Banner_Entity, db::Banner_TextField,
    db::Loyalty_Settings };

// Columns that steps 1.47 to 1.56 added to older tables.
QMap<QString, QStringList> columnsAfter146()
{
    return {
        { db::Payment_Settings,
            { db::tavloEnabled, db::receipt_qrcode_enabled, db::receipt_qrcode_show_time, db::receipt_qrcode_wait_time,
                db::cashless_default_price_list, db::cashless2_default_price_list, db::cashless_update_price_list,
                db::remote_sel_cashless1, db::remote_sel_cashless2, db::coinTubeLevelD, db::coinTubeLevelE,
                db::coinTubeLevelF, db::maximumCashCredit, db::maximumCashlessCredit } },
        { db::General_Settings,
            { db::bluered_manager_enabled, db::exit_menu_timer_timeout, db::tossani_filters_button_displayed } },
        { db::ConfigurationGroup_Infos, { db::connectivity_id } },
        { db::Machine_Settings, { db::speaker_volume, db::installation_in_quote, db::capsule_type } },
        { db::Product_Category, { db::banner_type, db::banner_redirect_id, db::logo, db::uuid } },
        { db::Total_Quantity_Adjustment, { db::extreme } },
        { db::Physical_Machine, { db::has_newfenzo_stirrer, db::is_semiautomatic, db::has_vacuum } },
        { db::Recipe, { db::avoid_cross_contamination, db::uuid } },
        { db::Playlist, { db::uuid } },
        { db::Playlist_Media, { db::uuid } },
        { db::Product, { db::uuid } },
        { db::Preparation_Step, { db::uuid } },
        { db::Ingredient, { db::uuid } },
        { db::Customization, { db::uuid } },
        { db::Customization_Adjustment, { db::uuid } },
        { db::Lights, { db::uvc_light_state } },
        { db::Energy_Saving_Settings, { db::Switch_off_the_fan } },
    };
}

bool stamp(QSqlDatabase const &connection, int release, QString *failure)
{
    ZtSqlQuery query(connection, "older file stamp");
    if (!query.exec(QStringLiteral("INSERT INTO Infos (Name, Value) VALUES ('Version', '%1')").arg(release))) {
        *failure = query.lastError().text();
        return false;
    }
    for (QString const &id : OlderConfigurationGroup::flaggedIds(release)) {
        if (!AbstractDatabase::flagUpdateAsApplied(query, id)) {
            *failure = QStringLiteral("cannot flag %1").arg(id);
            return false;
        }
    }
    return true;
}

} // namespace

QList<ConfigurationSchema::Table> OlderConfigurationGroup::tables(int release)
{
    Q_ASSERT(release == Release146);
    Q_UNUSED(release)
    QMap<QString, QStringList> const later = columnsAfter146();
    QList<ConfigurationSchema::Table> result;
    for (ConfigurationSchema::Table table : ConfigurationSchema::tables()) {
        if (TablesAfter146.contains(table.name))
            continue;
        QStringList const added = later.value(table.name);
        for (int i = table.columns.size() - 1; i >= 0; --i) {
            if (added.contains(table.columns.at(i).name))
                table.columns.removeAt(i);
        }
        if (table.name == QLatin1String(db::Payment_Settings)) {
            // The single maximum credit of step 1.14, after the currency; dropped by step 1.56.
            QStringList const names = table.columnNames();
            table.columns.insert(names.indexOf(QLatin1String(db::currency)) + 1,
                { db::maximumCredit, QStringLiteral("INTEGER NOT NULL"), false });
        }
        result.append(table);
    }
    return result;
}

QStringList OlderConfigurationGroup::flaggedIds(int release)
{
    int const next = (release / 100 + 1) * 100;
    QStringList ids;
    for (QString const &id : ConfigurationSchema::updateIds()) {
        if (id.toInt() < next && id != QLatin1String("12701"))
            ids.append(id);
    }
    return ids;
}

bool OlderConfigurationGroup::write(QString const &path, int release, QStringList const &rows, QString *error)
{
    QString failure;
    if (QFileInfo::exists(path))
        failure = QStringLiteral("%1 exists already").arg(path);
    if (failure.isEmpty()) {
        QString const connection = QStringLiteral("older-") + QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(path);
            if (!db.open()) {
                failure = QStringLiteral("cannot open %1: %2").arg(path, db.lastError().text());
            } else {
                QSqlQuery query(db);
                QStringList statements;
                for (ConfigurationSchema::Table const &table : tables(release))
                    statements.append(table.createStatement());
                statements += rows;
                for (QString const &statement : statements) {
                    if (!query.exec(statement)) {
                        failure = QStringLiteral("%1: %2").arg(statement, query.lastError().text());
                        break;
                    }
                }
                query.finish();
                if (failure.isEmpty())
                    stamp(db, release, &failure);
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(connection);
        if (!failure.isEmpty())
            QFile::remove(path);
    }
    if (error)
        *error = failure;
    return failure.isEmpty();
}
