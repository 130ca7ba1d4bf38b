/*
 * Duplicates rows of a configuration-group file with INSERT ... SELECT statements built from the
 * table's own column list. copyProduct copies the product through copyRow, then its links and
 * prices through copyRows. Each copy ends in write, which opens and closes a connection of its
 * own, so each statement is committed by itself.
 */
#include "GroupRowCopies.h"

#include "SqliteShell.h"

#include <QStringList>

#include <sqlite3.h>

namespace grouprows {

namespace {

QStringList columnsOf(QString const &file, QString const &table)
{
    // An unknown table gives no rows and so an empty list, which copyRows turns into false.
    return sqliteshell::run(file, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Copies every row that matches the condition; the key column is left to the table unless overridden.
bool copyRows(QString const &file, QString const &table, QString const &key, QString const &condition,
    QMap<QString, QString> const &overrides)
{
    QStringList columns;
    QStringList values;
    for (QString const &name : columnsOf(file, table)) {
        if (overrides.contains(name)) {
            columns << name;
            values << overrides.value(name);
        } else if (name != key) {
            columns << name;
            values << name;
        }
    }
    // The four texts are filled in one pass, so a percent sign in an override is not taken for a
    // placeholder. A condition that matches no row still succeeds, which lets a product without
    // prices be copied.
    return !columns.isEmpty()
        && write(file,
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                .arg(table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')), condition));
}

} // namespace

bool write(QString const &file, QString const &statement)
{
    sqlite3 *db = nullptr;
    // Without the create flag a missing file is an error instead of a new, empty database.
    bool ok = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    char *message = nullptr;
    ok = ok && sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK;
    // The message stays null when the open failed; the handle then holds the reason, and it has to
    // be closed in that case too.
    if (!ok)
        qWarning("grouprows: %s: %s", qPrintable(statement), message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
}

int copyRow(
    QString const &file, QString const &table, QString const &key, int id, QMap<QString, QString> const &overrides)
{
    if (!copyRows(file, table, key, QStringLiteral("%1 = %2").arg(key).arg(id), overrides))
        return -1;
    // An overridden key must be a plain number: toInt gives 0 for another kind of expression.
    if (overrides.contains(key))
        return overrides.value(key).toInt();
    // The key assigned by the table is taken to be its highest one.
    return sqliteshell::run(file, QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).trimmed().toInt();
}

int copyProduct(QString const &file, int product, QMap<QString, QString> const &dataOverride,
    QMap<QString, QString> const &linkOverrides)
{
    int const copy = copyRow(file, QStringLiteral("Product"), QStringLiteral("id_product"), product, dataOverride);
    if (copy < 0)
        return -1;
    QMap<QString, QString> links = linkOverrides;
    // Inserted after the caller's overrides, so the new product's id replaces an id_product given
    // there.
    links.insert(QStringLiteral("id_product"), QString::number(copy));
    QString const condition = QStringLiteral("id_product = %1").arg(product);
    bool const linked
        = copyRows(file, QStringLiteral("Configuration_link_Beverage_link_Recipe"), QString(), condition, links)
        && copyRows(file, QStringLiteral("Product_Price"), QStringLiteral("id_price"), condition,
            { { QStringLiteral("id_product"), QString::number(copy) } });
    return linked ? copy : -1;
}

} // namespace grouprows
