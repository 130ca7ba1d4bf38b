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

// The schema's order of a release number (14600 for 1.46, 14001 for 1.40.01), comparable with sinceOrder().
int releaseOrder(int release)
{
    return release == OlderConfigurationGroup::Release140Update14001 ? ConfigurationSchema::sinceOrder("1.39")
                                                                     : release - 10000;
}

// True when the since names a step after the release.
bool isLater(QString const &since, int release)
{
    int const order = ConfigurationSchema::sinceOrder(since);
    return order > releaseOrder(release);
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
    Q_ASSERT(release >= Release136 && release <= Release146);
    QList<ConfigurationSchema::Table> result;
    for (ConfigurationSchema::Table table : ConfigurationSchema::tables()) {
        if (isLater(table.since, release))
            continue;
        for (int i = table.columns.size() - 1; i >= 0; --i) {
            if (isLater(table.columns.at(i).since, release))
                table.columns.removeAt(i);
        }
        if (table.name == QLatin1String(db::Playlist) && release >= Release139 && release < Release141) {
            // The data column of step 1.39, re-added at the end by step 1.41; before 1.40.01's columns.
            int at = 0;
            while (at < table.columns.size()
                && ConfigurationSchema::sinceOrder(table.columns.at(at).since)
                    <= ConfigurationSchema::sinceOrder("1.39"))
                ++at;
            table.columns.insert(at, { db::data, QStringLiteral("VARCHAR(1024)"), false, QStringLiteral("1.39") });
            if (release == Release140Update14001) {
                // Update 14001: the active flag and the single type that 14002 turns into role flags.
                table.columns.append(
                    { db::active, QStringLiteral("BOOLEAN DEFAULT(0)"), false, QStringLiteral("1.40.01") });
                table.columns.append(
                    { db::type, QStringLiteral("INTEGER DEFAULT(0)"), false, QStringLiteral("1.40.01") });
            }
        }
        if (table.name == QLatin1String(db::Payment_Settings)) {
            // The single maximum credit of step 1.14, after the currency; dropped by step 1.56.
            QStringList const names = table.columnNames();
            table.columns.insert(names.indexOf(QLatin1String(db::currency)) + 1,
                { db::maximumCredit, QStringLiteral("INTEGER NOT NULL"), false, QStringLiteral("1.14") });
        }
        result.append(table);
    }
    return result;
}

QStringList OlderConfigurationGroup::flaggedIds(int release)
{
    // 14001 is both the first update of 1.40.01 and, as a release, the whole step.
    int const next = release == Release140Update14001 ? 14002
        : release == Release14001                     ? 14100
                                                      : (release / 100 + 1) * 100;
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

QString OlderConfigurationGroup::insertRow(int release, QString const &table, QMap<QString, QString> const &values)
{
    QStringList columns;
    QStringList texts;
    for (ConfigurationSchema::Table const &candidate : tables(release)) {
        if (candidate.name != table)
            continue;
        for (ConfigurationSchema::Column const &column : candidate.columns) {
            QString const definition = column.definition.toUpper();
            if (values.contains(column.name)) {
                columns.append(column.name);
                texts.append(values.value(column.name));
            } else if (definition.contains(QLatin1String("NOT NULL")) && !definition.contains(QLatin1String("DEFAULT"))
                && !definition.contains(QLatin1String("PRIMARY KEY"))) {
                columns.append(column.name);
                texts.append(QStringLiteral("0"));
            }
        }
    }
    if (columns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), texts.join(QStringLiteral(", ")));
}

QString sqlQuoted(QString const &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}
