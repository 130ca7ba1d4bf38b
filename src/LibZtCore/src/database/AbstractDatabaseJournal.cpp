// The "Modifications" journal of AbstractDatabase and the downgrade that replays it backwards.
#include "database/AbstractDatabase.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QMetaEnum>

#include <utility>

namespace {

// A value that is no enumerator gives an empty string, as valueToKey then returns null.
template <typename Enum> QString enumToString(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value)));
}

// Matches the whole name with its case, so "add" or an empty text gives -1.
template <typename Enum> int enumFromString(QString const &text)
{
    QMetaEnum const metaEnum = QMetaEnum::fromType<Enum>();
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        if (text == QLatin1String(metaEnum.key(i)))
            return metaEnum.value(i);
    }
    return -1;
}

// Builds the text that onDowngradeTables splits again by position: action, target, then the names.
// Rename, Column and the names t, a, b give "Rename,Column,t,a,b", where field 2 is the table, 3
// the old name and 4 the new one.
QString journalText(
    AbstractDatabase::Modification modification, AbstractDatabase::ModificationTarget target, QStringList const &names)
{
    return (QStringList { AbstractDatabase::modificationToString(modification),
                AbstractDatabase::modificationTargetToString(target) }
        + names)
        .join(QLatin1Char(','));
}

// The rows are copied out of the result because the statements that reverse them run on the same
// query. The versions stay QVariants, so the later DELETE binds the values just as they were read.
struct JournalRow
{
    QString text;
    QVariant newVersion;
    QVariant precedentVersion;
};

} // namespace

QString AbstractDatabase::modificationToString(Modification modification) { return enumToString(modification); }

QString AbstractDatabase::modificationTargetToString(ModificationTarget target) { return enumToString(target); }

int AbstractDatabase::modificationFromString(QString const &text) { return enumFromString<Modification>(text); }

int AbstractDatabase::modificationTargetFromString(QString const &text)
{
    return enumFromString<ModificationTarget>(text);
}

bool AbstractDatabase::saveCreateModification(ZtSqlQuery &query, QString const &table, int version)
{
    // A creation is stored as an Add on a Table, which the downgrade answers with dropTable.
    return execModification(query, journalText(Add, Table, { table }), version);
}

bool AbstractDatabase::saveAddModification(ZtSqlQuery &query, QString const &table, QString const &column, int version)
{
    return execModification(query, journalText(Add, Column, { table, column }), version);
}

bool AbstractDatabase::saveDropModification(ZtSqlQuery &query, QString const &table, int version)
{
    return execModification(query, journalText(Drop, Table, { table }), version);
}

bool AbstractDatabase::saveDropModification(ZtSqlQuery &query, QString const &table, QString const &column, int version)
{
    return execModification(query, journalText(Drop, Column, { table, column }), version);
}

bool AbstractDatabase::saveRenameModification(
    ZtSqlQuery &query, QString const &oldName, QString const &newName, int version)
{
    return execModification(query, journalText(Rename, Table, { oldName, newName }), version);
}

bool AbstractDatabase::saveRenameModification(
    ZtSqlQuery &query, QString const &table, QString const &oldName, QString const &newName, int version)
{
    return execModification(query, journalText(Rename, Column, { table, oldName, newName }), version);
}

bool AbstractDatabase::saveChangeColumnTypeModification(
    ZtSqlQuery &query, QString const &table, QString const &column, QString const &previousType, int version)
{
    // Stores the type the column had before, not the new one, because this is what a reversal must
    // put back.
    return execModification(query, journalText(ChangeType, Column, { table, column, previousType }), version);
}

void AbstractDatabase::logDowngradeRefused()
{
    LogFormatter formatter(LogLevel::Event);
    formatter.logEvent(LogEventModule::DatabaseError);
    formatter.noquote() << tr(
        "Can't downgrade database, due to un-revertable upgrade", "error shown in event log when downgrading fails.");
}

bool AbstractDatabase::onDowngradeTables(ZtSqlQuery &query, int version)
{
    int const lastUnrevertable = lastUnRevertableUpdate(query);
    // With 7 as the last unrevertable update, a downgrade to 5 is refused while one to 7 may go
    // on.
    if (version < lastUnrevertable && lastUnrevertable > 0) {
        logDowngradeRefused();
        return false;
    }

    QList<JournalRow> rows;
    if (prepareSELECTALLQuery(query, TableModifications) && query.exec()) {
        while (query.next()) {
            QVariant const precedentVersion = query.value(ColumnPrecedentVersion);
            QVariant const newVersion = query.value(ColumnNewVersion);
            // For a downgrade to 5, the row of step 5 to 6 is taken, while that of step 4 to 5 is
            // skipped because its change belongs to version 5.
            if (precedentVersion.toInt() < version || newVersion.toInt() <= version)
                continue;
            QString const text = query.value(ColumnModification).toString();
            LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << ": Modification to reverse => " << text;
            rows.append({ text, newVersion, precedentVersion });
        }
    }

    // A dropped table or column cannot be brought back: refuse before anything is changed.
    for (JournalRow const &row : qAsConst(rows)) {
        if (modificationFromString(row.text.section(QLatin1Char(','), 0, 0)) == Drop) {
            logDowngradeRefused();
            return false;
        }
    }

    // Changes are undone newest first, so that a change made on the result of an earlier one (a column
    // added, then renamed) is undone before that earlier one.
    bool result = true;
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        QStringList fields = row->text.split(QLatin1Char(','));
        // "Add,Table,t" has only three fields; the padding lets the cases below read fields 3 and
        // 4, where at() requires a valid index.
        while (fields.size() < 5)
            fields.append(QString());
        int const modification = modificationFromString(fields.at(0));
        bool const onColumn = modificationTargetFromString(fields.at(1)) == Column;
        QString const &table = fields.at(2);
        bool reversed = true;
        switch (modification) {
        case Add:
            // The save flag is off for every reversal, so undoing a change adds no journal row of
            // its own, and the version 0 goes unused.
            reversed = onColumn ? dropColumn(query, table, fields.at(3), false, 0) : dropTable(query, table, false, 0);
            break;
        case Rename:
            // The names are swapped to go back. "Rename,Column,t,a,b" renames b to a in t, while
            // "Rename,Table,a,b" has its old name in field 2 and renames table b to a.
            reversed = onColumn ? renameColumn(query, table, fields.at(4), fields.at(3), false, 0)
                                : renameTable(query, fields.at(3), table, false, 0);
            break;
        case ChangeType:
            if (onColumn) {
                reversed = changeColumnType(query, table, fields.at(3), fields.at(4), false, 0);
            } else {
                LogFormatter(LogLevel::Error).log(Log::Database)
                    << Q_FUNC_INFO << ": Not supported downgrade of changeColumnType for target that is not Column";
                reversed = false;
            }
            break;
        default:
            break;
        }
        // One failure makes the final result false, yet the remaining changes are still attempted.
        result = reversed && result;
    }

    for (JournalRow const &row : qAsConst(rows)) {
        // The deletion goes by version pair, so the first row of a step removes all rows of that
        // step. Repeating it for the others matches nothing, which still counts as success.
        Conditions versions;
        versions.insert(ColumnNewVersion, row.newVersion);
        versions.insert(ColumnPrecedentVersion, row.precedentVersion);
        if (!prepareDELETEQuery(query, TableModifications, versions, WhereAnd) || !query.exec())
            return false;
    }

    QStringList updates = loadUpdateList(query);
    // Walking from the end keeps the indexes still to visit valid after a removal. For version 5,
    // the list 4, 5, 6, 7 becomes 4, 5. An update name that is not a number converts to 0 and
    // stays for any version from 0 up.
    for (int i = updates.size() - 1; i >= 0; --i) {
        if (updates.at(i).toInt() > version)
            updates.removeAt(i);
    }
    // A list that keeps the reversed updates would have a later upgrade skip them.
    if (!saveUpdateList(query, updates)) {
        LogFormatter(LogLevel::Error).log(Log::Database)
            << Q_FUNC_INFO << ": Failed to remove the reversed updates from the applied updates";
        return false;
    }
    return result;
}
