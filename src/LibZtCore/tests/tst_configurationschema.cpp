/*
 * Checks the table definitions of ConfigurationSchema from several sides: SQLite takes the
 * statements and gives them back unchanged, SchemaComparison finds nothing in a faithful file and
 * the expected differences in an altered one, the names agree with two header files, and the step
 * recorded for a column fits the upgrade chain. The tests that need a database build it through
 * makeFile in a shared temporary directory, under a file name of their own. The name check reads
 * the headers as source text at run time, so it depends on how their constants and comments are
 * laid out. The check of the steps works on the definition in memory and opens no file.
 */
#include "ConfigurationGroupFixture.h"
#include "RawFile.h"
#include "TestDatabase.h"

#include "LogNode.h"
#include "configurationupgrader/ConfigurationSchema.h"
#include "configurationupgrader/ConfigurationUpgrader.h"
#include "configurationupgrader/SchemaComparison.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

// The definition of a 1.56 configuration-group file: what SQLite makes of it, the schema comparison, and the
// names it is written with.
class TestConfigurationSchema : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void definitionIsAcceptedAsWritten();
    void comparisonFindsDefinitionIdentical();
    // Qt Test pairs this slot with the one of the same name without _data and runs that one once
    // for each row added here.
    void comparisonNamesEachDifference_data();
    void comparisonNamesEachDifference();
    void namesCrossCheck();
    void chainColumnsInSinceOrder();

private:
    // A file made from the definition's statements, with the statement of one table replaced and further
    // statements run after them.
    QString makeFile(QString const &name, QString const &table = QString(), QString const &replacement = QString(),
        QStringList const &extra = QStringList());

    // Deleted with its contents when the test object goes. The file names used in it differ from
    // test to test and from data row to data row, so no CREATE TABLE meets a table left by an
    // earlier run of makeFile.
    QTemporaryDir m_dir;
};

namespace {

// ZT_TEST_DATA_DIR has to be defined by the build as a string literal, because the compiler joins
// it with the literal that follows. Both headers are found relative to that directory, so moving
// either side breaks the lookup.
QString const NamesHeader = QStringLiteral(ZT_TEST_DATA_DIR "/../../src/configuration/ConfigurationDatabaseNames.h");
QString const EarlierNamesHeader
    = QStringLiteral(ZT_TEST_DATA_DIR "/../../src/configuration/EarlierConfigurationNames.h");

// The texts of the constants of a names header.
QSet<QString> constantTexts(QString const &header)
{
    QSet<QString> texts;
    QFile file(header);
    // An unreadable header gives an empty set instead of an error. namesCrossCheck notices that
    // through its checks on the size of one set and on the content of the other.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return texts;
    // The match is tied to this exact spelling and spacing: constexpr char Name[] = "id_recipe";
    // gives id_recipe, while a declaration with another type, or with the literal on the next
    // line, is passed over. Equal texts fall together in the set, so its size counts distinct
    // texts and not constants.
    QRegularExpression const constant(QStringLiteral("constexpr char \\w+\\[\\] = \"([^\"]*)\";"));
    auto it = constant.globalMatch(QString::fromUtf8(file.readAll()));
    while (it.hasNext())
        texts.insert(it.next().captured(1));
    return texts;
}

// The tables of the names header, each with the names declared with it, read from the comment that
// introduces a table's constants ("// Table / Other_Table: name, name, ..." over one or more lines).
QList<QPair<QStringList, QStringList>> declaredTables()
{
    QList<QPair<QStringList, QStringList>> tables;
    QFile file(NamesHeader);
    // As in constantTexts, a file that cannot be opened shows up as an empty result, which the
    // caller has to check.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return tables;
    QStringList blocks;
    QString block;
    for (QString const &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Consecutive comment lines are joined with one space, so a list wrapped after a comma
        // reads on as "a, b" and still splits on ", " further down. Any line without the "// "
        // prefix closes the block, including a bare "//" and the empty string that split gives
        // after a final newline.
        if (line.startsWith(QLatin1String("// "))) {
            block += (block.isEmpty() ? QString() : QStringLiteral(" ")) + line.mid(3);
        } else if (!block.isEmpty()) {
            blocks.append(block);
            block.clear();
        }
    }
    // "Recipe / Cup_Type: id, name" gives "Recipe / Cup_Type" and "id, name". Ordinary sentences
    // drop out because the text before the colon must be single words joined by " / ". A comment
    // such as "Note: see below" does match, and namesCrossCheck would then report a table Note as
    // missing.
    QRegularExpression const entry(QStringLiteral("^(\\w+(?: / \\w+)*): (.*)$"));
    for (QString const &text : qAsConst(blocks)) {
        QRegularExpressionMatch const match = entry.match(text);
        if (!match.hasMatch())
            continue;
        QStringList const tableNames = match.captured(1).split(QStringLiteral(" / "));
        QStringList names;
        // Text in parentheses after the colon is a remark and not a list. The table is kept with
        // no names, so namesCrossCheck still verifies that it exists.
        if (!match.captured(2).startsWith(QLatin1Char('(')))
            names = match.captured(2).split(QStringLiteral(", "));
        tables.append({ tableNames, names });
    }
    return tables;
}

} // namespace

void TestConfigurationSchema::initTestCase()
{
    LogNode::instance();
    // When a check fails in initTestCase, Qt Test skips the test functions, so none of them tries
    // to write into a directory that was not created.
    QVERIFY(m_dir.isValid());
}

// The arguments select one of three files. With an empty table name no definition is singled out
// and the whole schema is written; with a table and a replacement, the replacement takes that
// table's place in the sequence; with a table and no replacement, the table is left out. An empty
// return value means that a statement failed, so callers verify the path before they use it.
QString TestConfigurationSchema::makeFile(
    QString const &name, QString const &table, QString const &replacement, QStringList const &extra)
{
    // One transaction: one write to disk.
    QStringList statements = { QStringLiteral("BEGIN") };
    for (ConfigurationSchema::Table const &definition : ConfigurationSchema::tables()) {
        if (definition.name != table)
            statements.append(definition.createStatement());
        else if (!replacement.isEmpty())
            statements.append(replacement);
    }
    // The further statements come after the tables and before COMMIT, so they can refer to any
    // table of the file and share its transaction.
    statements += extra;
    statements.append(QStringLiteral("COMMIT"));
    QString const path = m_dir.filePath(name);
    QStringList const failed = runOnFile(path, statements);
    if (!failed.isEmpty()) {
        qWarning() << failed;
        return QString();
    }
    return path;
}

void TestConfigurationSchema::definitionIsAcceptedAsWritten()
{
    QString const path = makeFile(QStringLiteral("definition.sqlite"));
    QVERIFY(!path.isEmpty());

    // SQLite keeps every statement as written: its own schema dump gives the definition back.
    QStringList dumped = sqliteCli(path, QStringLiteral(".schema"));
    // QCOMPARE on lists is sensitive to order, and the order of creation is not what is being
    // tested. Sorting removes it, which requires the expected dump to be sorted in the same way.
    dumped.sort();
    QCOMPARE(dumped, ConfigurationGroupFixture::definitionSchemaDump());
    QCOMPARE(sqliteCli(path, QStringLiteral("PRAGMA integrity_check")), QStringList({ "ok" }));
    QCOMPARE(sqliteCli(path, QStringLiteral("PRAGMA foreign_key_check")), QStringList());

    // Definition texts stay exactly as the chain writes them.
    QCOMPARE(ConfigurationSchema::table(QStringLiteral("Stats_Audit_Settings"))
                 ->column(QStringLiteral("id_configuration"))
                 ->definition,
        QStringLiteral("INTEGER REFERENCES Configuration ( id_configuration) ON DELETE CASCADE NOT NULL"));
    QCOMPARE(ConfigurationSchema::table(QStringLiteral("Json_Persistent_Settings"))->createStatement(),
        QStringLiteral("CREATE TABLE Json_Persistent_Settings (module Varchar(50), data Varchar(255), id_configuration "
                       "Integer(10) REFERENCES Configuration( id_configuration ) ON DELETE CASCADE, Primary Key "
                       "(module, id_configuration))"));
    QVERIFY(ConfigurationSchema::table(QStringLiteral("Recipe_link_Preparation"))->constraints.isEmpty());
    QVERIFY(ConfigurationSchema::table(QStringLiteral("Beverage"))->constraints.isEmpty());
    // Samples both values of the flag on one table. Outside the database layer,
    // chainColumnsInSinceOrder accepts the flag just on columns that came with the base file.
    QVERIFY(ConfigurationSchema::table(QStringLiteral("Recipe"))->column(QStringLiteral("id_recipe"))->chosen);
    QVERIFY(!ConfigurationSchema::table(QStringLiteral("Recipe"))->column(QStringLiteral("uuid"))->chosen);

    // The loaders read the multicup tables by position.
    QCOMPARE(ConfigurationSchema::table(QStringLiteral("Multicup_Cup_Type"))->columnNames(),
        QStringList({ "id", "name", "gripper_position", "configuration_id", "read_only" }));
    // A new column belongs at the end of such a table. Inserted right after id, it would move
    // cup_id from index 2 to index 3, and a reader by position would take the wrong value without
    // any SQL error.
    QCOMPARE(ConfigurationSchema::table(QStringLiteral("Multicup_Column"))->columnNames(),
        QStringList({ "id", "column_number", "cup_id", "connections", "configuration_id", "use_electromagnet" }));
    QCOMPARE(ConfigurationSchema::table(QStringLiteral("QuickSelection_ProductCustomization"))->columnNames(),
        QStringList({ "id_product_customization", "id_product_offset", "category", "type", "steps_count",
            "upselling_pos", "upselling_id" }));

    // A composite key of integer(10) columns, never two autoincrement keys.
    QString const links = ConfigurationSchema::table(QStringLiteral("Customization_link_Recipe"))->createStatement();
    QCOMPARE(links,
        QStringLiteral(
            "CREATE TABLE Customization_link_Recipe (id_recipe integer(10), id_customization integer(10), "
            "PRIMARY KEY(id_recipe,id_customization), FOREIGN KEY(id_recipe) REFERENCES Recipe(id_recipe) ON "
            "DELETE CASCADE, FOREIGN KEY(id_customization) REFERENCES Customization(id_customization) ON "
            "DELETE CASCADE)"));
}

// The counterpart of comparisonNamesEachDifference: unless an unaltered file compares as equal,
// the exact lists expected there would be mixed with differences that the altered table did not
// cause.
void TestConfigurationSchema::comparisonFindsDefinitionIdentical()
{
    bool ok = false;
    SchemaComparison::Schema const definition = SchemaComparison::definition(&ok);
    QVERIFY(ok);
    // SQLite creates sqlite_sequence by itself as soon as a table with an AUTOINCREMENT key is
    // created. It has no entry in ConfigurationSchema::tables(), so counting it would make the
    // sizes differ by one.
    QCOMPARE(definition.size(), ConfigurationSchema::tables().size()); // sqlite_sequence left out
    QVERIFY(!definition.contains(QStringLiteral("sqlite_sequence")));

    QString const path = makeFile(QStringLiteral("same.sqlite"));
    QVERIFY(!path.isEmpty());
    QCOMPARE(ConfigurationGroupFixture::differencesFromDefinition(path), QStringList());
}

// The first three columns are handed to makeFile as they are. The last is the complete list of
// differences in the order they are reported, so an additional or reordered entry fails the row as
// well.
void TestConfigurationSchema::comparisonNamesEachDifference_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("expected");

    // createStatement returns a string of its own, so the edits below leave the definition alone.
    // remove and replace do nothing when their text is not found; the file then equals the
    // definition and the row fails with an empty list. Rewording one of these definitions
    // therefore means changing the matching text here too.
    auto statement
        = [](char const *table) { return ConfigurationSchema::table(QLatin1String(table))->createStatement(); };

    // A single difference is expected, which rests on uuid having no column after it. Dropping one
    // from the middle would move the later ones, and moved columns are reported too, as the last
    // row shows.
    QTest::newRow("missing column") << "Product" << statement("Product").remove(QStringLiteral(", uuid VARCHAR(50)"))
                                    << QStringList()
                                    << QStringList(
                                           { "Product: missing column uuid (expected \"VARCHAR(50)\", found \"\")" });
    QTest::newRow("changed type")
        << "Recipe"
        << statement("Recipe").replace(QStringLiteral("multicup_column INTEGER DEFAULT(-1)"),
               QStringLiteral("multicup_column TEXT DEFAULT(-1)"))
        << QStringList()
        << QStringList({ "Recipe: column type multicup_column (expected \"INTEGER\", found \"TEXT\")" });
    // The removed text has no ON UPDATE clause, yet the expected one says NO ACTION: that is the
    // action SQLite assumes and reports when the clause is absent.
    QTest::newRow("lost foreign key")
        << "Playlist_Media"
        << statement("Playlist_Media")
               .remove(QStringLiteral(", FOREIGN KEY(id_playlist) REFERENCES Playlist(id_playlist) ON DELETE CASCADE"))
        << QStringList()
        << QStringList({ "Playlist_Media: missing foreign key (id_playlist) REFERENCES Playlist(id_playlist) ON UPDATE "
                         "NO ACTION ON DELETE CASCADE" });
    // The empty table name keeps the whole definition, so Price is the one thing the file has too
    // many.
    QTest::newRow("extra table") << QString() << QString() << QStringList({ "CREATE TABLE Price (id_price INTEGER)" })
                                 << QStringList({ "Price: extra table" });
    // A table name with an empty replacement makes makeFile leave the table out.
    QTest::newRow("missing table") << "Loyalty_Settings" << QString() << QStringList()
                                   << QStringList({ "Loyalty_Settings: missing table" });
    QTest::newRow("lost default")
        << "Payment_Settings"
        << statement("Payment_Settings")
               .replace(QStringLiteral("maximumCashCredit INTEGER DEFAULT 3000"),
                   QStringLiteral("maximumCashCredit INTEGER"))
        << QStringList()
        << QStringList({ "Payment_Settings: column default maximumCashCredit (expected \"3000\", found \"\")" });
    QTest::newRow("lost not-null")
        << "Banner_TextField"
        << statement("Banner_TextField")
               .replace(QStringLiteral("color VARCHAR(7) NOT NULL"), QStringLiteral("color VARCHAR(7)"))
        << QStringList()
        << QStringList({ "Banner_TextField: column not-null color (expected \"NOT NULL\", found \"NULL\")" });
    // The numbers are places within the primary key, counted from 1, with 0 for a column outside
    // it. Losing a key of two columns therefore shows as two differences, 1 to 0 and 2 to 0, and
    // not as one missing constraint.
    QTest::newRow("lost key")
        << "Customization_link_Recipe"
        << statement("Customization_link_Recipe").remove(QStringLiteral(", PRIMARY KEY(id_recipe,id_customization)"))
        << QStringList()
        << QStringList({ "Customization_link_Recipe: column key id_recipe (expected \"1\", found \"0\")",
               "Customization_link_Recipe: column key id_customization (expected \"2\", found \"0\")" });
    QTest::newRow("lost unique")
        << "Banner_Model" << statement("Banner_Model").remove(QStringLiteral(", UNIQUE(id_configuration, banner_conf)"))
        << QStringList()
        << QStringList({ "Banner_Model: missing unique constraint UNIQUE(id_configuration, banner_conf)" });
    // Putting a column in front moves the five existing ones up by one, from 1 to 5 to 2 to 6. The
    // new column gets one entry of its own with its type, listed after the moved ones, and no
    // entry for its position.
    QTest::newRow("extra column and moved columns")
        << "Cup_Type"
        << statement("Cup_Type").replace(QStringLiteral("(id_cup_type"), QStringLiteral("(extra TEXT, id_cup_type"))
        << QStringList()
        << QStringList({ "Cup_Type: column position id_cup_type (expected \"1\", found \"2\")",
               "Cup_Type: column position name (expected \"2\", found \"3\")",
               "Cup_Type: column position quantity (expected \"3\", found \"4\")",
               "Cup_Type: column position icon_source (expected \"4\", found \"5\")",
               "Cup_Type: column position id_configuration (expected \"5\", found \"6\")",
               "Cup_Type: extra column extra (expected \"\", found \"TEXT\")" });
}

void TestConfigurationSchema::comparisonNamesEachDifference()
{
    QFETCH(QString, table);
    QFETCH(QString, replacement);
    QFETCH(QStringList, extra);
    QFETCH(QStringList, expected);

    // The row name doubles as the file name: "missing column" becomes missing_column.sqlite. Two
    // rows with the same name would end up on the same file.
    QString const name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    QString const path = makeFile(name + QStringLiteral(".sqlite"), table, replacement, extra);
    QVERIFY(!path.isEmpty());
    QCOMPARE(ConfigurationGroupFixture::differencesFromDefinition(path), expected);
}

// Works in both directions. First the tables and columns of the definition are looked up among the
// header constants, then the names that the header's comments declare for a table are looked up
// among its columns. Findings are collected in lists, so one run reports them together instead of
// stopping at the first.
void TestConfigurationSchema::namesCrossCheck()
{
    QSet<QString> const names = constantTexts(NamesHeader);
    QSet<QString> const earlierNames = constantTexts(EarlierNamesHeader);
    // If the header is not found, or its constants are no longer written the way the expression
    // expects, the set is empty. Failing here points to that cause instead of listing nearly the
    // whole schema as unnamed.
    QVERIFY(names.size() > 500);
    QVERIFY(earlierNames.contains(QStringLiteral("Beverage")));

    // Every table and column of the definition is a configuration-database name; the database layer names
    // its own tables, and the earlier names group the one table of earlier versions that a file still holds.
    QStringList const layerTables
        = { QStringLiteral("Infos"), QStringLiteral("Modifications"), QStringLiteral("Json_Persistent_Settings") };
    QStringList unnamed;
    for (ConfigurationSchema::Table const &table : ConfigurationSchema::tables()) {
        if (layerTables.contains(table.name)) {
            // Reads as an implication: if the table is Json_Persistent_Settings, its origin must
            // be the chain, and the other two names pass untouched. It is exempt from the name
            // lookup although the chain creates it.
            QVERIFY(table.name != QLatin1String("Json_Persistent_Settings")
                || table.origin == ConfigurationSchema::Origin::Chain);
            continue;
        }
        // The table name Beverage must be among the earlier names. Its columns may come from
        // either header, because the column test below also accepts the current names.
        QSet<QString> const group = table.name == QLatin1String("Beverage") ? earlierNames : names;
        if (!group.contains(table.name))
            unnamed.append(table.name);
        for (QString const &column : table.columnNames()) {
            if (!group.contains(column) && !names.contains(column))
                unnamed.append(table.name + QLatin1Char('.') + column);
        }
    }
    QCOMPARE(unnamed, QStringList());

    // Every name declared with a table is a column of it (or of one of the tables declared together),
    // except the listed ones.
    QList<QPair<QStringList, QStringList>> const declared = declaredTables();
    // Without this, a header that yields no entries would leave the list of missing names empty,
    // and the comparison after the loop would pass without having checked anything.
    QVERIFY(declared.size() > 70);
    QStringList missing;
    QSet<QString> excepted;
    for (ConfigurationSchema::NameException const &exception : ConfigurationSchema::nameExceptions())
        excepted.insert(exception.table + QLatin1Char('.') + exception.name);
    QSet<QString> usedExceptions;
    for (auto const &entry : declared) {
        // The columns of the tables declared together are pooled, so a name passes as soon as one
        // of them has it. Nothing here tells which one.
        QStringList columns;
        for (QString const &tableName : entry.first) {
            ConfigurationSchema::Table const *table = ConfigurationSchema::table(tableName);
            // An unknown table is noted and the others of the entry are still read. The names that
            // belong to it are likely to be reported as missing as well.
            if (!table) {
                missing.append(tableName);
                continue;
            }
            columns += table->columnNames();
        }
        for (QString const &name : entry.second) {
            if (columns.contains(name))
                continue;
            // An exception is looked up under the first table of the entry. For tables declared as
            // "Recipe / Cup_Type" the key is "Recipe.name", even when the name was meant for
            // Cup_Type, so an exception has to be listed under Recipe.
            QString const key = entry.first.first() + QLatin1Char('.') + name;
            if (excepted.contains(key))
                usedExceptions.insert(key);
            else
                missing.append(key);
        }
    }
    QCOMPARE(missing, QStringList());
    // Each exception is declared with its table and really is no column of it.
    QCOMPARE(usedExceptions, excepted);
    for (ConfigurationSchema::NameException const &exception : ConfigurationSchema::nameExceptions())
        QVERIFY2(!ConfigurationSchema::table(exception.table)->column(exception.name), qPrintable(exception.name));
    QVERIFY(ConfigurationSchema::table(QStringLiteral("Payment_Settings"))->column(QStringLiteral("tavloEnabled")));
    QVERIFY(ConfigurationSchema::table(QStringLiteral("Typed_Strings"))->column(QStringLiteral("string_type")));
}

void TestConfigurationSchema::chainColumnsInSinceOrder()
{
    QString const baseFile = QLatin1String(ConfigurationSchema::SinceBaseFile);
    // A since names a step of the chain, or a sub-version of one ("1.21.04").
    QSet<QString> stepNames;
    // Collected as a set because isStep asks for membership and not for the order of the steps;
    // the order comes from sinceOrder.
    for (ConfigurationUpgrader::Step const &step : ConfigurationUpgrader::steps())
        stepNames.insert(step.name);
    // section keeps the first two parts, so "1.21.04" counts as a step when either it or "1.21" is
    // in the chain. The test for a positive order turns away the base-file marker and malformed
    // versions, which both give -1.
    auto isStep = [&stepNames](QString const &since) {
        return ConfigurationSchema::sinceOrder(since) > 0
            && (stepNames.contains(since) || stepNames.contains(since.section(QLatin1Char('.'), 0, 1)));
    };
    QCOMPARE(ConfigurationSchema::sinceOrder(QStringLiteral("1.13")), 1300);
    // The order has to hold across the sub-versions: one lies after its own version and before the
    // next, as in 1.39, 1.40.01, 1.41. The column check below relies on this when it compares
    // orders as plain integers.
    QVERIFY(ConfigurationSchema::sinceOrder(QStringLiteral("1.21.04"))
        > ConfigurationSchema::sinceOrder(QStringLiteral("1.21")));
    QVERIFY(ConfigurationSchema::sinceOrder(QStringLiteral("1.40.01"))
        > ConfigurationSchema::sinceOrder(QStringLiteral("1.39")));
    QVERIFY(ConfigurationSchema::sinceOrder(QStringLiteral("1.41"))
        > ConfigurationSchema::sinceOrder(QStringLiteral("1.40.01")));
    QCOMPARE(ConfigurationSchema::sinceOrder(baseFile), -1);
    QCOMPARE(ConfigurationSchema::sinceOrder(QStringLiteral("1.x")), -1);

    // Step 1.35.04 rebuilt the price tables and set their column order: before it, no order holds.
    QMap<QString, QString> const rebuilt { { QStringLiteral("Product_Price"), QStringLiteral("1.35.04") },
        { QStringLiteral("Global_Price"), QStringLiteral("1.35.04") } };

    QStringList wrong;
    for (ConfigurationSchema::Table const &table : ConfigurationSchema::tables()) {
        // For a table that is not in rebuilt, value() gives an empty string, whose order has to
        // lie below that of any step for the check to cover all its columns. For the two price
        // tables the limit is the order of 1.35.04.
        int const orderFrom = ConfigurationSchema::sinceOrder(rebuilt.value(table.name));
        // Builds "Table: what" for a finding on the table itself and "Table.column: what" for one
        // on a column.
        auto complain = [&wrong, &table](QString const &column, QString const &what) {
            wrong.append(
                table.name + (column.isEmpty() ? QString() : QLatin1Char('.') + column) + QStringLiteral(": ") + what);
        };
        switch (table.origin) {
        case ConfigurationSchema::Origin::DatabaseLayer:
            if (!table.since.isEmpty())
                complain(QString(), QStringLiteral("since on a table of the database layer"));
            for (ConfigurationSchema::Column const &column : table.columns) {
                if (!column.since.isEmpty())
                    complain(column.name, QStringLiteral("since on a column of the database layer"));
            }
            // Inside the switch this continues the loop over the tables, whereas break merely
            // leaves the switch. Tables of the database layer carry no steps, so the column checks
            // below must not see them.
            continue;
        case ConfigurationSchema::Origin::BaseFile:
            if (table.since != baseFile)
                complain(QString(), QStringLiteral("base table since ") + table.since);
            break;
        case ConfigurationSchema::Origin::Chain:
            if (!isStep(table.since))
                complain(QString(), QStringLiteral("table since ") + table.since);
            break;
        }
        // The base file's columns first, then the chain's in the order of the steps that added them, none
        // before its table was created.
        int last = 0;
        for (ConfigurationSchema::Column const &column : table.columns) {
            if (column.since == baseFile) {
                // last stays 0 until a column of the chain has been read, because the orders of
                // steps are positive. A value above 0 therefore means that a chain column already
                // stands before this one.
                if (table.origin != ConfigurationSchema::Origin::BaseFile)
                    complain(column.name, QStringLiteral("base-file column in a table of the chain"));
                else if (last > 0)
                    complain(column.name, QStringLiteral("base-file column after a column of the chain"));
                continue;
            }
            if (column.chosen)
                complain(column.name, QStringLiteral("chosen definition on a column of the chain"));
            // A column with an unusable step is reported once and does not touch last, so it
            // causes no further complaints about the columns after it.
            if (!isStep(column.since)) {
                complain(column.name, QStringLiteral("since ") + column.since);
                continue;
            }
            int const order = ConfigurationSchema::sinceOrder(column.since);
            // In an ordinary table, 1.39 after 1.40.01 is reported. In Product_Price, 1.20 after
            // 1.30 is accepted because it lies below 1.35.04, while 1.35.04 after 1.41 is still
            // wrong.
            if (order < last && order >= orderFrom)
                complain(column.name, QStringLiteral("since %1 after a later step").arg(column.since));
            if (table.origin == ConfigurationSchema::Origin::Chain
                && order < ConfigurationSchema::sinceOrder(table.since))
                complain(column.name, QStringLiteral("since %1 before its table").arg(column.since));
            // Set even after a complaint, so a column is measured against its direct predecessor
            // and not against the highest step so far: for 1.40, 1.35, 1.36 just the 1.35 is
            // reported.
            last = order;
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

    // A few steps as the schema tables give them.
    auto since = [](char const *table, char const *column) {
        // Both lookups are dereferenced directly, so the table and the column named in the calls
        // below must exist in the definition.
        return ConfigurationSchema::table(QLatin1String(table))->column(QLatin1String(column))->since;
    };
    QCOMPARE(since("General_Settings", "homepage_playlist_id"), QStringLiteral("1.40.01"));
    QCOMPARE(since("Physical_Machine", "has_multicup"), QStringLiteral("1.46"));
    QCOMPARE(since("Configuration", "label"), baseFile);
    QCOMPARE(since("Nutritional_information", "editable"), QStringLiteral("1.35.03"));
    QCOMPARE(ConfigurationSchema::table(QStringLiteral("Product_Category"))->since, QStringLiteral("1.20"));
    QCOMPARE(ConfigurationSchema::table(QStringLiteral("Multicup_Column"))->since, QStringLiteral("1.46"));
}

// Supplies a main with a QCoreApplication and no GUI. The class with Q_OBJECT is declared in this
// source file, which is why the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestConfigurationSchema)
#include "tst_configurationschema.moc"
