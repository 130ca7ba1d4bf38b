/*
 * Opens a database file read-only and answers one command with text gathered in a Shell. run()
 * sends a command starting with a dot to dump(), schema() or backup(), and anything else to
 * list(). These append to the output and record the first failure, so partial text and its error
 * come back together. Statements and connections sit in owning pointers, so an early return
 * releases them. runOnConfigurationGroup() first writes a deciphered copy, then calls run() on it.
 */
#include "SqliteShell.h"

#include "database/AbstractPhysicalDatabase.h"
#include "database/DatabaseSecrets.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <memory>

namespace {

struct ConnectionCloser
{
    // sqlite3_close refuses while statements are open, so a Statement must go before its
    // Connection. Here the statements are locals of the Shell methods and have gone by then.
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Takes a text made by sqlite3_mprintf.
QByteArray taken(char *text)
{
    // Copied before the text is freed; a null from a failed allocation becomes an empty array.
    QByteArray const copy(text ? text : "");
    sqlite3_free(text);
    return copy;
}

QByteArray columnText(sqlite3_stmt *statement, int column)
{
    // The pointer belongs to SQLite and lasts only until the next step or conversion, so the text
    // is copied at once. An SQL NULL gives a null pointer and ends up as empty text.
    char const *text = reinterpret_cast<char const *>(sqlite3_column_text(statement, column));
    // The tool prints C strings: a text stops at its first NUL.
    return QByteArray(text ? text : "");
}

// The quote a name needs in the tool's output: none for a plain identifier that is not a keyword.
char quoteChar(QByteArray const &name)
{
    // A digit may not come first: item_2 stays bare, while 2items, my-item and the empty name get
    // quotes.
    if (name.isEmpty() || (!std::isalpha(static_cast<unsigned char>(name[0])) && name[0] != '_'))
        return '"';
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return '"';
    }
    // A well-formed name such as order still needs quotes because it is a keyword. The result 0
    // tells appendQuoted() to add none.
    return sqlite3_keyword_check(name.constData(), name.size()) ? '"' : 0;
}

void appendQuoted(QByteArray &out, QByteArray const &text, char quote)
{
    if (!quote) {
        out += text;
        return;
    }
    out += quote;
    for (char c : text) {
        out += c;
        // A quote inside the text is doubled, so a"b is written as "a""b".
        if (c == quote)
            out += quote;
    }
    out += quote;
}

bool startsWithQuotedTableName(QByteArray const &sql)
{
    // "CREATE TABLE " has 13 characters, so index 13 is where the table name begins.
    return sql.startsWith("CREATE TABLE ") && sql.size() > 13 && (sql[13] == '\'' || sql[13] == '"');
}

// A schema statement and its tail; a statement ending in a comment is closed first.
void appendSchemaLine(QByteArray &out, QByteArray sql, char const *tail)
{
    // A line comment at the end would swallow the semicolon. The endings are tried in turn until
    // SQLite finds the statement complete: "CREATE TABLE t(a) -- note" fails with the first two
    // and passes with the newline. The trial semicolon is cut off again, since the tail brings its
    // own.
    if (tail[0] == ';' && (sql.contains("/*") || sql.contains("--"))) {
        for (char const *terminator : { "", "*/", "\n" }) {
            QByteArray const closed = sql + terminator + ';';
            if (sqlite3_complete(closed.constData())) {
                sql = closed.left(closed.size() - 1);
                break;
            }
        }
    }
    if (startsWithQuotedTableName(sql))
        out += "CREATE TABLE IF NOT EXISTS " + sql.mid(13) + tail;
    else
        out += sql + tail;
}

// A replacement text for a character that does not occur in text.
QByteArray unusedString(QByteArray const &text, QByteArray const &first, QByteArray const &second)
{
    // The marker must not occur in the text, or replace() would also change that original part on
    // reading back. When both proposals are taken, the first is numbered in brackets, (\n0), then
    // (\n1), until one is free.
    if (!text.contains(first))
        return first;
    if (!text.contains(second))
        return second;
    for (unsigned i = 0;; ++i) {
        QByteArray const candidate = "(" + first + QByteArray::number(i) + ")";
        if (!text.contains(candidate))
            return candidate;
    }
}

// A text value as an SQL literal; newlines and carriage returns go through replace() and char().
void appendEscapedString(QByteArray &out, QByteArray const &text)
{
    int const newlines = text.count('\n');
    int const returns = text.count('\r');
    if (!text.contains('\'') && newlines == 0 && returns == 0) {
        out += '\'' + text + '\'';
        return;
    }
    QByteArray const newlineText = newlines ? unusedString(text, "\\n", "\\012") : QByteArray();
    QByteArray const returnText = returns ? unusedString(text, "\\r", "\\015") : QByteArray();
    // The newline call is opened first and so is the outer one; the endings below must close in
    // reverse, carriage returns before newlines. A text of a, newline, b comes out as
    // replace('a\nb','\n',char(10)).
    if (newlines)
        out += "replace(";
    if (returns)
        out += "replace(";
    out += '\'';
    for (char c : text) {
        if (c == '\n')
            out += newlineText;
        else if (c == '\r')
            out += returnText;
        else if (c == '\'')
            out += "''";
        else
            out += c;
    }
    out += '\'';
    if (returns)
        out += ",'" + returnText + "',char(13))";
    if (newlines)
        out += ",'" + newlineText + "',char(10))";
}

void appendValueLiteral(QByteArray &out, sqlite3_stmt *statement, int column)
{
    // The literal follows the storage class of this value, not the declared type of the column,
    // because SQLite lets rows of one column differ.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        out += "NULL";
        break;
    case SQLITE_INTEGER:
        out += columnText(statement, column);
        break;
    case SQLITE_FLOAT: {
        double const value = sqlite3_column_double(statement, column);
        sqlite3_uint64 bits;
        std::memcpy(&bits, &value, sizeof bits);
        // Infinity has no SQL literal; 1e999 is too large for a double and reads back as infinity,
        // with the sign kept.
        if (bits == 0x7ff0000000000000ULL) {
            out += "1e999";
        } else if (bits == 0xfff0000000000000ULL) {
            out += "-1e999";
        } else {
            char text[50];
            auto const whole = static_cast<sqlite3_int64>(value);
            // A whole number keeps its ".0", so that 3.0 reads back as a float and not as the
            // integer 3; a value such as 0.5 takes the other form.
            if (value == static_cast<double>(whole))
                sqlite3_snprintf(sizeof text, text, "%lld.0", whole);
            else
                sqlite3_snprintf(sizeof text, text, "%!.20g", value);
            out += text;
        }
        break;
    }
    case SQLITE_BLOB: {
        auto const *bytes = static_cast<char const *>(sqlite3_column_blob(statement, column));
        int const size = sqlite3_column_bytes(statement, column);
        // The bytes 01 and ff become X'01ff'. An empty blob has a null pointer and size 0 and
        // becomes X''.
        out += "X'" + QByteArray(bytes, size).toHex() + '\'';
        break;
    }
    default:
        appendEscapedString(out, columnText(statement, column));
        break;
    }
}

// Runs commands on an open connection. A public command returns false on failure with error set,
// and keeps what it had already appended to output.
class Shell
{
public:
    explicit Shell(sqlite3 *db)
        : m_db(db)
    {
    }

    QByteArray output;
    QString error;

    bool fail(QString const &text)
    {
        // Later failures do not replace the first, which is the cause. The fixed false result lets
        // a caller record and return in one statement.
        if (error.isEmpty())
            error = text;
        return false;
    }

    bool failSql() { return fail(QString::fromUtf8(sqlite3_errmsg(m_db))); }

    Statement prepare(QByteArray const &sql)
    {
        sqlite3_stmt *statement = nullptr;
        // An empty handle means the error is already recorded, so callers just return.
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            failSql();
            return {};
        }
        return Statement(statement);
    }

    // Every statement of sql in list mode.
    bool list(QByteArray const &sql)
    {
        char const *rest = sql.constData();
        while (rest && *rest) {
            sqlite3_stmt *raw = nullptr;
            char const *tail = nullptr;
            // The tail points behind the statement just compiled, and the next is compiled only
            // after this one has run. "SELECT 1; SELECT nope" therefore prints 1 before it fails.
            if (sqlite3_prepare_v2(m_db, rest, -1, &raw, &tail) != SQLITE_OK)
                return failSql();
            Statement const statement(raw);
            rest = tail;
            // A lone semicolon, blanks or a comment compile to no statement, which is not an
            // error.
            if (!statement)
                continue;
            int const columns = sqlite3_column_count(raw);
            int step;
            while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
                for (int i = 0; i < columns; ++i) {
                    if (i > 0)
                        output += '|';
                    output += columnText(raw, i);
                }
                output += '\n';
            }
            if (step != SQLITE_DONE)
                return failSql();
        }
        return true;
    }

    bool dump()
    {
        output += "PRAGMA foreign_keys=OFF;\nBEGIN TRANSACTION;\n";
        // The comparison in ORDER BY gives 1 for sqlite_sequence and 0 for the rest, so that table
        // comes last, after the tables it counts for have been filled.
        Statement const tables = prepare("SELECT name, type, sql FROM sqlite_schema AS o WHERE (true) AND "
                                         "type=='table' AND sql NOT NULL ORDER BY tbl_name='sqlite_sequence', rowid");
        if (!tables)
            return false;
        int step;
        while ((step = sqlite3_step(tables.get())) == SQLITE_ROW) {
            if (!dumpTable(columnText(tables.get(), 0), columnText(tables.get(), 2)))
                return false;
        }
        if (step != SQLITE_DONE)
            return failSql();
        // These follow the rows, so triggers do not fire on the replayed inserts. Automatic
        // indexes have a null sql and are left out.
        Statement const others = prepare("SELECT sql FROM sqlite_schema AS o WHERE (true) AND sql NOT NULL AND "
                                         "type IN ('index','trigger','view')");
        if (!others)
            return false;
        while ((step = sqlite3_step(others.get())) == SQLITE_ROW) {
            QByteArray const sql = columnText(others.get(), 0);
            output += sql;
            // Two dashes may start a comment on the last line, which would hide a semicolon put
            // right behind it. Dashes inside a string only cost an extra line break.
            output += sql.contains("--") ? "\n;\n" : ";\n";
        }
        if (step != SQLITE_DONE)
            return failSql();
        // Reached only when every table and entry was written; a failed dump ends without it.
        output += "COMMIT;\n";
        return true;
    }

    bool schema()
    {
        Statement const entries
            = prepare("SELECT sql, name FROM main.sqlite_schema WHERE sql IS NOT NULL ORDER BY rowid");
        if (!entries)
            return false;
        int step;
        while ((step = sqlite3_step(entries.get())) == SQLITE_ROW) {
            QByteArray sql = columnText(entries.get(), 0);
            if (sql.startsWith("CREATE VIEW ")) {
                QByteArray const columns = viewColumns(columnText(entries.get(), 1));
                if (!columns.isEmpty())
                    sql += "\n/* " + columns + " */";
            }
            appendSchemaLine(output, sql, ";\n");
        }
        return step == SQLITE_DONE || failSql();
    }

    bool backup(QString const &destination)
    {
        sqlite3 *raw = nullptr;
        int const opened = sqlite3_open_v2(
            destination.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Connection const target(raw);
        if (opened != SQLITE_OK)
            return fail(QStringLiteral("cannot open \"%1\"").arg(destination));
        sqlite3_backup *copy = sqlite3_backup_init(raw, "main", m_db, "main");
        // SQLite leaves a failure to start the backup on the destination connection, so the
        // message is read from there and not from m_db.
        if (!copy)
            return fail(QString::fromUtf8(sqlite3_errmsg(raw)));
        // With -1 all pages are copied in one step, so any result but SQLITE_DONE is a failure, a
        // busy database included.
        int const stepped = sqlite3_backup_step(copy, -1);
        // Needed on success and failure alike, and before the destination connection closes.
        sqlite3_backup_finish(copy);
        if (stepped != SQLITE_DONE)
            return fail(QString::fromUtf8(sqlite3_errmsg(raw)));
        return true;
    }

private:
    QList<QByteArray> columnNames(QByteArray const &table)
    {
        QList<QByteArray> names;
        // %Q writes the name as a quoted SQL string with inner quotes doubled, so a name with
        // blanks or quotes works too. Field 1 of each row is the column name.
        Statement const info = prepare(taken(sqlite3_mprintf("PRAGMA table_info=%Q", table.constData())));
        if (!info)
            return names;
        while (sqlite3_step(info.get()) == SQLITE_ROW)
            names.append(columnText(info.get(), 1));
        return names;
    }

    // "name(a,b)", the columns of a view, empty when it has none.
    QByteArray viewColumns(QByteArray const &view)
    {
        QList<QByteArray> const names = columnNames(view);
        if (names.isEmpty())
            return QByteArray();
        QByteArray text;
        appendQuoted(text, view, quoteChar(view));
        // The opening bracket acts as the separator before the first name; commas follow.
        char separator = '(';
        for (QByteArray const &name : names) {
            text += separator;
            separator = ',';
            appendQuoted(text, name, quoteChar(name));
        }
        return text + ')';
    }

    bool dumpTable(QByteArray const &table, QByteArray const &sql)
    {
        // The order of these tests matters: sqlite_sequence and the statistics tables must be
        // caught before the general "sqlite_" prefix, which skips a table and its rows. Both go on
        // to have their rows dumped below.
        if (table == "sqlite_sequence") {
            output += "DELETE FROM sqlite_sequence;\n";
        } else if (sqlite3_strglob("sqlite_stat?", table.constData()) == 0) {
            output += "ANALYZE sqlite_schema;\n";
        } else if (table.startsWith("sqlite_")) {
            return true;
        } else if (sql.startsWith("CREATE VIRTUAL TABLE")) {
            // Failing here stops the whole dump instead of leaving the table out silently.
            return fail(QStringLiteral("virtual table %1 cannot be dumped").arg(QString::fromUtf8(table)));
        } else if (startsWithQuotedTableName(sql)) {
            output += "CREATE TABLE IF NOT EXISTS " + sql.mid(13) + ";\n";
        } else {
            appendSchemaLine(output, sql, ";\n");
        }

        // table_info leaves out generated columns, whose values an INSERT may not give.
        QList<QByteArray> const names = columnNames(table);
        // An empty list after a failed query already has its error; only a query that found
        // nothing needs a message.
        if (names.isEmpty())
            return error.isEmpty() ? fail(QStringLiteral("no columns in %1").arg(QString::fromUtf8(table))) : false;
        // Naming the columns ties result column i to names.at(i) and keeps the values in table
        // order, which the INSERT without a column list relies on.
        QByteArray select = "SELECT ";
        for (int i = 0; i < names.size(); ++i) {
            if (i > 0)
                select += ',';
            appendQuoted(select, names.at(i), quoteChar(names.at(i)));
        }
        select += " FROM ";
        appendQuoted(select, table, quoteChar(table));
        QByteArray prefix = "INSERT INTO ";
        appendQuoted(prefix, table, quoteChar(table));
        prefix += " VALUES(";

        Statement const rows = prepare(select);
        if (!rows)
            return false;
        int step;
        while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
            // A row of 1, the text a and a NULL in table item becomes INSERT INTO item
            // VALUES(1,'a',NULL);
            output += prefix;
            for (int i = 0; i < names.size(); ++i) {
                if (i > 0)
                    output += ',';
                appendValueLiteral(output, rows.get(), i);
            }
            output += ");\n";
        }
        return step == SQLITE_DONE || failSql();
    }

    // Not owned: run() closes it after the Shell has gone.
    sqlite3 *m_db;
};

// The arguments of a dot-command: words split on blanks, quotes grouping and removed.
QStringList dotArguments(QString const &command)
{
    QStringList words;
    QString word;
    // Kept apart from the text of the word, so that a pair of quotes with nothing between still
    // counts as an empty argument.
    bool inWord = false;
    QChar quote;
    for (QChar const c : command) {
        // Inside quotes only the same quote character ends the group; blanks and the other quote
        // are kept. The command .backup 'my file.db' gives two words, the second being my file.db.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // Adds the last word, which no blank follows; an unclosed quote runs to the end of the
    // command.
    if (inWord)
        words.append(word);
    return words;
}

} // namespace

namespace sqliteshell {

QString run(QString const &file, QString const &command, QString *error)
{
    if (error)
        error->clear();
    sqlite3 *raw = nullptr;
    // Without the create flag, a missing file is an error and not a new empty database.
    int const opened = sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Owned before the result is checked, because a failed open can still leave a handle that must
    // be closed.
    Connection const db(raw);
    if (opened != SQLITE_OK) {
        if (error)
            *error = QStringLiteral("unable to open database \"%1\"").arg(file);
        return QString();
    }

    Shell shell(raw);
    QString const trimmed = command.trimmed();
    if (trimmed.startsWith(QLatin1Char('.'))) {
        QStringList const words = dotArguments(trimmed);
        QString const name = words.value(0);
        // The number of words must match exactly: .dump with a table name falls through to the
        // unknown command.
        if (name == QLatin1String(".dump") && words.size() == 1)
            shell.dump();
        else if (name == QLatin1String(".schema") && words.size() == 1)
            shell.schema();
        else if (name == QLatin1String(".backup") && words.size() == 2)
            shell.backup(words.at(1));
        else if (name == QLatin1String(".backup") && words.size() == 3 && words.at(1) == QLatin1String("main"))
            shell.backup(words.at(2));
        else
            shell.fail(QStringLiteral("unknown command: %1").arg(trimmed));
    } else {
        shell.list(trimmed.toUtf8());
    }
    if (error)
        *error = shell.error;
    return QString::fromUtf8(shell.output);
}

QString runOnConfigurationGroup(
    QString const &groupFile, QString const &copyFile, QString const &command, QString *error)
{
    // Removes the copy of an earlier call, so a query does not see its old contents.
    QFile::remove(copyFile);
    if (!AbstractPhysicalDatabase::decipherFile(groupFile, copyFile, dbsecrets::configurationGroupKey())) {
        if (error)
            *error = QStringLiteral("(not deciphered)");
        return QString();
    }
    return run(copyFile, command, error);
}

} // namespace sqliteshell
