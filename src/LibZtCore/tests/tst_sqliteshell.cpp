/*
 * Compares the text that sqliteshell::run gives for a database file with what the sqlite3 tool
 * prints for the same commands. initTestCase builds one plain database, enciphers and deciphers it
 * into a second file, and stores the tool's output for both in m_tool. The data-driven comparison
 * looks up its expected text there, so the tool is not started again for each row. The backup and
 * failure cases work on the same plain file and rely on it staying unchanged.
 */
#include "ConfigurationGroupFixture.h"
#include "RawFile.h"
#include "SqliteShell.h"
#include "TestDatabase.h"

#include "LogNode.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/DatabaseSecrets.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The in-process judge gives the sqlite3 tool's own text: checked once against the tool on the configuration
// group fixture, plain and deciphered, with rows and names that need the tool's quoting and escaping.
class TestSqliteShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void sameTextAsTheTool_data();
    void sameTextAsTheTool();
    void backupIsTheSameDatabase();
    void failures_data();
    void failures();

private:
    QString path(QString const &name) const { return m_dir->filePath(name); }
    // What the tool prints for each command, one tool process for all of them.
    QHash<QString, QString> toolOutputs(QString const &file) const;

    // Owns the directory that holds the databases and removes it on destruction. path()
    // dereferences it, so path() is usable only after initTestCase has made it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_plain;
    QString m_deciphered;
    // The outer key is the exact path string held in m_plain or m_deciphered. A lookup under
    // another spelling gives an empty text, not an error.
    QHash<QString, QHash<QString, QString>> m_tool; // file, command, text
};

namespace {

// The text of a command is also its key in m_tool, so a command listed twice would leave fewer
// entries than the list has and fail the size check in initTestCase.
QStringList const commands { QStringLiteral(".dump"), QStringLiteral(".schema"),
    QStringLiteral("PRAGMA integrity_check;"), QStringLiteral("PRAGMA foreign_key_check;"),
    QStringLiteral("SELECT * FROM \"select\" ORDER BY \"order\";"),
    QStringLiteral("SELECT type, name, tbl_name FROM sqlite_master ORDER BY name;"),
    QStringLiteral("SELECT * FROM Infos ORDER BY Name;") };

// Must not occur in the text a command prints, or toolOutputs would cut in the wrong place and
// shift the texts that follow.
QString const marker = QStringLiteral("@@ end of command @@");

} // namespace

// The trigger is created after the six rows of its table, so it does not overwrite their notes.
// The child row refers to parent 99, which does not exist, and so gives foreign_key_check
// something to report. When a check fails here, Qt Test does not run the test functions at all.
void TestSqliteShell::initTestCase()
{
    LogNode::instance(); // lines go to the node, not to the console
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QString error;
    m_plain = ConfigurationGroupFixture().build(m_dir->path(), QStringLiteral("group"), false, &error).plain;
    QVERIFY2(!m_plain.isEmpty(), qPrintable(error));

    // Names that are keywords or hold blanks, every value type, texts with quotes, newlines and carriage
    // returns, an index with a comment, a view, a trigger, an AUTOINCREMENT table and a foreign-key orphan.
    QCOMPARE(runOnFile(m_plain,
                 { QStringLiteral("CREATE TABLE \"select\" (\"order\" INTEGER PRIMARY KEY, \"two words\" TEXT, "
                                  "amount REAL, data BLOB, note)"),
                     QStringLiteral("INSERT INTO \"select\" VALUES (1, 'it''s', 1.5, X'00ff10', NULL)"),
                     QStringLiteral("INSERT INTO \"select\" VALUES (2, 'one' || char(10) || 'two' || char(13), 2.0, "
                                    "X'', 'caf\u00e9 \u2615')"),
                     QStringLiteral("INSERT INTO \"select\" VALUES (3, 'holds \\n and' || char(10), 0.1, X'41ff42', 7)"),
                     QStringLiteral("INSERT INTO \"select\" VALUES (4, '', 1e20, NULL, 2.5)"),
                     QStringLiteral("INSERT INTO \"select\" VALUES (5, 'cr' || char(13), 1e999, NULL, -1e999)"),
                     QStringLiteral("INSERT INTO \"select\" VALUES (6, NULL, -0.000123456789, NULL, 'x')"),
                     QStringLiteral("CREATE INDEX odd_index ON \"select\" ( -- by amount\n amount)"),
                     QStringLiteral("CREATE TABLE commented (a /* first */, b)"),
                     QStringLiteral("INSERT INTO commented VALUES ('a', 'b')"),
                     QStringLiteral("CREATE VIEW odd_view AS SELECT \"order\", amount * 2 AS twice FROM \"select\""),
                     QStringLiteral("CREATE TRIGGER odd_trigger AFTER INSERT ON \"select\" BEGIN UPDATE \"select\" "
                                    "SET note = 'x' WHERE \"order\" = new.\"order\"; END"),
                     QStringLiteral("CREATE TABLE counter (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT)"),
                     QStringLiteral("INSERT INTO counter (name) VALUES ('a'), ('b')"),
                     QStringLiteral("CREATE TABLE odd_parent (id INTEGER PRIMARY KEY)"),
                     QStringLiteral("CREATE TABLE odd_child (id INTEGER PRIMARY KEY, parent INTEGER REFERENCES "
                                    "odd_parent(id))"),
                     QStringLiteral("INSERT INTO odd_child VALUES (1, 99)") }),
        QStringList());

    // The enciphered form, deciphered through the path the fixtures use.
    QString const enciphered = path(QStringLiteral("group.enciphered"));
    m_deciphered = path(QStringLiteral("deciphered.sqlite"));
    // Both directions use the same key. The result goes to a file of its own, so that the plain
    // one remains for comparison.
    QVERIFY(AbstractPhysicalDatabase::writeEnciphered(m_plain, enciphered, dbsecrets::configurationGroupKey()));
    QVERIFY(AbstractPhysicalDatabase::decipherFile(enciphered, m_deciphered, dbsecrets::configurationGroupKey()));

    for (QString const &file : { m_plain, m_deciphered }) {
        m_tool.insert(file, toolOutputs(file));
        // A missing or failing tool gives an empty hash and ends here as 0 against 7, instead of
        // leaving empty texts to compare with.
        QCOMPARE(m_tool.value(file).size(), commands.size());
    }
}

// Feeds the commands to the tool through standard input, has the marker printed after each, and
// cuts the collected output at the markers.
QHash<QString, QString> TestSqliteShell::toolOutputs(QString const &file) const
{
    QString const program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (program.isEmpty()) {
        qWarning("the sqlite3 tool is not installed");
        return {};
    }
    QProcess tool;
    // Read-only, so that collecting the expected texts cannot alter the file under test.
    tool.start(program, { QStringLiteral("-readonly"), file });
    for (QString const &command : commands)
        tool.write((command + QStringLiteral("\n.print '") + marker + QStringLiteral("'\n")).toUtf8());
    // End of input makes the tool quit; without it waitForFinished would run into its limit of 60
    // seconds.
    tool.closeWriteChannel();
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        qWarning() << "the sqlite3 tool failed:" << tool.readAllStandardError();
        return {};
    }
    // The newline that .print adds belongs to the separator, so the next text starts at its own
    // first character, while the newline ending a command's output is kept. Seven markers give
    // eight parts; the last is empty and the loop leaves it out.
    QStringList const parts = QString::fromUtf8(tool.readAllStandardOutput()).split(marker + QLatin1Char('\n'));
    QHash<QString, QString> outputs;
    for (int i = 0; i < commands.size() && i < parts.size(); ++i)
        outputs.insert(commands.at(i), parts.at(i));
    return outputs;
}

void TestSqliteShell::sameTextAsTheTool_data()
{
    QTest::addColumn<bool>("deciphered");
    QTest::addColumn<QString>("command");
    // Two files and seven commands give 14 rows, with names such as "plain .dump".
    for (bool deciphered : { false, true }) {
        for (QString const &command : commands)
            QTest::addRow("%s %s", deciphered ? "deciphered" : "plain", qPrintable(command)) << deciphered << command;
    }
}

void TestSqliteShell::sameTextAsTheTool()
{
    QFETCH(bool, deciphered);
    QFETCH(QString, command);
    QString const file = deciphered ? m_deciphered : m_plain;
    QString error;
    QString const judged = sqliteshell::run(file, command, &error);
    QCOMPARE(error, QString());
    // Two empty texts would agree, so every listed command has to print something on this
    // database.
    QVERIFY(!judged.isEmpty());
    // Compared as lists, so that a mismatch is reported by the index of the first differing line
    // and not as two long texts.
    QCOMPARE(judged.split(QLatin1Char('\n')), m_tool.value(file).value(command).split(QLatin1Char('\n')));
    // The deciphered file is the plain one, row for row.
    QCOMPARE(judged, sqliteshell::run(m_plain, command));
}

void TestSqliteShell::backupIsTheSameDatabase()
{
    // The blank in the name makes the quotes around the argument of .backup necessary.
    QString const copy = path(QStringLiteral("backup copy.sqlite"));
    QString error;
    QCOMPARE(sqliteshell::run(m_plain, QStringLiteral(".backup '%1'").arg(copy), &error), QString());
    QCOMPARE(error, QString());
    QCOMPARE(sqliteCli(copy, QStringLiteral(".dump")), sqliteCli(m_plain, QStringLiteral(".dump")));
    QCOMPARE(sqliteCli(copy, QStringLiteral("PRAGMA integrity_check")), QStringList { "ok" });
}

// File names are relative to the temporary directory, where group.sqlite is the plain database.
// The printed column holds the whole text, the error column only a part of the message.
void TestSqliteShell::failures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing file") << "absent.sqlite" << "SELECT 1" << "" << "unable to open database";
    // Statements run in order until one fails: the 1 printed before the error stays, and the last
    // SELECT adds nothing.
    QTest::newRow("missing table") << "group.sqlite" << "SELECT 1; SELECT * FROM absent; SELECT 2" << "1\n"
                                   << "no such table: absent";
    QTest::newRow("write refused") << "group.sqlite" << "INSERT INTO counter (name) VALUES ('c')" << ""
                                   << "attempt to write a readonly database";
    QTest::newRow("unknown command") << "group.sqlite" << ".tables" << "" << "unknown command: .tables";
    QTest::newRow("backup without a file") << "group.sqlite" << ".backup" << "" << "unknown command: .backup";
}

void TestSqliteShell::failures()
{
    QFETCH(QString, file);
    QFETCH(QString, command);
    QFETCH(QString, printed);
    QFETCH(QString, error);
    QString failure;
    QCOMPARE(sqliteshell::run(path(file), command, &failure), printed);
    QVERIFY2(failure.contains(error), qPrintable(failure));
    // Nothing is created or changed.
    QVERIFY(QFile::exists(m_plain));
    // SQLite by default creates a missing database when it opens one for writing, which must not
    // happen here.
    QVERIFY(!QFile::exists(path(QStringLiteral("absent.sqlite"))));
    // Had the refused insert gone through, a third name, c, would be listed.
    QCOMPARE(sqliteCli(m_plain, QStringLiteral("SELECT name FROM counter ORDER BY id")), QStringList({ "a", "b" }));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestSqliteShell)
#include "tst_sqliteshell.moc"
