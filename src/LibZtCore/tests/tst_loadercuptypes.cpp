/*
 * Checks how the loader reads, writes, deletes and copies cup types and multicup columns,
 * comparing objects with rows fetched by SQL. For each test and data row init() builds a core
 * environment with the machine module and then a LoaderFixture, and cleanup() releases them in the
 * opposite order. Configuration 7 is the one loaded, 12 is a second one that takes part in the
 * remapping or has to stay untouched, and 30 is created as a target for copies. Icons are Base64
 * text in the cup type's row, while multicup columns point to cup types by id, so loads and copies
 * have to restore those links.
 */
#include "FileSystemFixture.h"
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"
#include "TestDatabase.h"

#include "LogLevel.h"
#include "Path.h"
#include "configuration/CupType.h"
#include "configuration/SerializedSetting.h"
#include "machine/Machine.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupCup.h"
#include "machine/multicup/MulticupManager.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Cup types with their icons, the multicup module's cup types and columns, and their copies into another
// configuration.
class TestLoaderCupTypes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadIcons_data();
    void loadIcons();
    void saveIcons_data();
    void saveIcons();
    void saveAndDelete();
    void multicupRoundTrip();
    void duplicateMulticup_data();
    void duplicateMulticup();
    void turretRemapping_data();
    void turretRemapping();

private:
    static QByteArray pngBytes();
    int firstCupType() const;

    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<LoaderFixture> m_fixture;
};

// Runs before each test function and data row. When a check in here fails, Qt Test skips the test
// function, so the tests can use both members without testing them.
void TestLoaderCupTypes::init()
{
    CoreEnvironmentOptions options;
    // multicupRoundTrip() takes the multicup manager from the machine, which the check below
    // expects to exist with this module.
    options.coreModules = CoreEnvironment::MachineModule;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
    QVERIFY(gCoreEnv && gCoreEnv->machine());
    m_fixture = std::make_unique<LoaderFixture>();
    QVERIFY2(m_fixture->isReady(), qPrintable(m_fixture->error()));
}

void TestLoaderCupTypes::cleanup()
{
    // The fixture goes first because it was created inside the environment.
    m_fixture.reset();
    m_core.reset();
}

// A small picture made in memory. saveIcons() writes it to a file and later compares the stored
// Base64 with a second call, so it must give the same bytes each time.
QByteArray TestLoaderCupTypes::pngBytes()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The lowest id of configuration 7. loadIcons() relies on this being the first entry of the loaded
// list.
int TestLoaderCupTypes::firstCupType() const
{
    return m_fixture->value(QStringLiteral("SELECT MIN(id_cup_type) FROM Cup_Type WHERE id_configuration = 7")).toInt();
}

void TestLoaderCupTypes::loadIcons_data()
{
    QTest::addColumn<QString>("stored"); // SQL value of icon_source
    QTest::addColumn<bool>("hasIcon");
    QTest::newRow("Base64 picture") << "'iVBORw0K'" << true;
    // Empty text still counts as an icon. No icon means SQL NULL or, as in the last row, the four
    // letters NULL stored as text.
    QTest::newRow("empty text") << "''" << true;
    QTest::newRow("NULL") << "NULL" << false;
    QTest::newRow("the text NULL") << "'NULL'" << false;
}

void TestLoaderCupTypes::loadIcons()
{
    QFETCH(QString, stored);
    QFETCH(bool, hasIcon);
    int const id = firstCupType();
    // The stored value is pasted in as SQL, so NULL without quotes becomes a real NULL and 'NULL'
    // a text.
    QVERIFY(m_fixture->run(
        { QStringLiteral("UPDATE Cup_Type SET icon_source = %1 WHERE id_cup_type = %2").arg(stored).arg(id) }));

    QObject parent;
    bool ok = true;
    QList<CupType *> const cupTypes = m_fixture->loader()->loadCupTypes(7, &parent, &ok);
    QVERIFY(ok);
    // ORDER BY 1 sorts by the id column, so comparing by index also requires the loader to return
    // the cup types in id order.
    QStringList const rows = m_fixture->rows(
        QStringLiteral("SELECT id_cup_type, name, quantity FROM Cup_Type WHERE id_configuration = 7 ORDER BY 1"));
    QCOMPARE(cupTypes.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        CupType const *cupType = cupTypes.at(i);
        QCOMPARE(QStringLiteral("%1|%2|%3").arg(cupType->dbId()).arg(cupType->name()).arg(cupType->maximumQuantity()),
            rows.at(i));
        QCOMPARE(cupType->parent(), &parent);
        // Filling the object during the load must not leave it marked as changed.
        QCOMPARE(cupType->status(), DatabaseObject::NotModified);
    }
    // The object carries an image URL with the cup type's id and not the picture itself; the bytes
    // are fetched separately, as loadCupTypeImage() does in saveIcons().
    QUrl const expected = hasIcon ? QUrl(QStringLiteral("image://cuptypesimage/%1").arg(id)) : QUrl();
    QCOMPARE(cupTypes.first()->iconSource(), expected);

    // A cup type loaded singly has no parent, so the caller has to delete it, here through the
    // unique_ptr.
    std::unique_ptr<CupType> const single(m_fixture->loader()->loadCupType(7, id));
    QVERIFY(single);
    QCOMPARE(single->iconSource(), expected);
    QVERIFY(!single->parent());
    // The id exists but belongs to configuration 7, so asking for it under 12 gives null.
    QVERIFY(!m_fixture->loader()->loadCupType(12, id));

    // A configuration without cup types: an empty list and the flag untouched.
    QVERIFY(m_fixture->loader()->loadCupTypes(99, &parent, &ok).isEmpty());
    QVERIFY(ok);
}

// The first column selects the icon set before the save, the second is the expected return value,
// and the third tells what icon_source must hold afterwards.
void TestLoaderCupTypes::saveIcons_data()
{
    QTest::addColumn<QString>("icon"); // "stored", "file", "empty", "missing file", "refused file"
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("stored"); // "unchanged", "file", "empty"
    QTest::newRow("the stored icon") << "stored" << true << "unchanged";
    QTest::newRow("a picture in the temporary folder") << "file" << true << "file";
    QTest::newRow("no icon") << "empty" << true << "empty";
    QTest::newRow("a file that does not exist") << "missing file" << false << "unchanged";
    QTest::newRow("a file outside the allowed folders") << "refused file" << false << "unchanged";
}

void TestLoaderCupTypes::saveIcons()
{
    QFETCH(QString, icon);
    QFETCH(bool, saved);
    QFETCH(QString, stored);

    int const id = firstCupType();
    QString const iconOf = QStringLiteral("SELECT icon_source FROM Cup_Type WHERE id_cup_type = %1").arg(id);
    QString const before = m_fixture->value(iconOf);
    // The stored icon must not be empty, or the outcomes "unchanged" and "empty" could not be told
    // apart.
    QVERIFY(!before.isEmpty());
    QString const nameOf = QStringLiteral("SELECT name FROM Cup_Type WHERE id_cup_type = %1").arg(id);
    // The name is changed along with the icon, so it shows whether a failed save still wrote part
    // of the row.
    QString const nameBefore = m_fixture->value(nameOf);
    // Both files hold the same valid picture, so the different outcomes come from the folder and
    // not from the content.
    QTemporaryDir outside;
    QString const temporary = Path::instance()->tempPath() + QStringLiteral("/cup.png");
    QVERIFY(FileSystemFixture::writeFile(temporary, pngBytes()));
    QString const refused = outside.filePath(QStringLiteral("cup.png"));
    QVERIFY(FileSystemFixture::writeFile(refused, pngBytes()));

    std::unique_ptr<CupType> cupType(m_fixture->loader()->loadCupType(7, id));
    QVERIFY(cupType);
    cupType->setName(QStringLiteral("Grand \"16 oz\""));
    // There is no branch for "stored": the icon keeps the image URL it got from the load, and the
    // save has to read that as leaving the stored picture alone.
    if (icon == QLatin1String("file"))
        cupType->setIconSource(QUrl::fromLocalFile(temporary));
    else if (icon == QLatin1String("empty"))
        cupType->setIconSource(QUrl());
    else if (icon == QLatin1String("missing file"))
        cupType->setIconSource(QUrl::fromLocalFile(Path::instance()->tempPath() + QStringLiteral("/none.png")));
    else if (icon == QLatin1String("refused file"))
        cupType->setIconSource(QUrl::fromLocalFile(refused));

    LogCatcher log;
    QCOMPARE(m_fixture->loader()->saveCupType(cupType.get(), 7), saved);
    // The error has to be logged exactly when the save fails, and a successful save without an
    // icon must not log it.
    QCOMPARE(log.contains(QStringLiteral("Failed to read cup type icon"), LogLevel::Error), !saved);
    if (stored == QLatin1String("unchanged"))
        QCOMPARE(m_fixture->value(iconOf), before);
    else if (stored == QLatin1String("file"))
        QCOMPARE(m_fixture->value(iconOf), QString::fromLatin1(pngBytes().toBase64()));
    else
        QCOMPARE(m_fixture->value(iconOf), QString());
    // An icon that cannot be read stops the whole save, so the old name stays too.
    QCOMPARE(m_fixture->value(nameOf), saved ? QStringLiteral("Grand \"16 oz\"") : nameBefore);
    // Loading the picture back gives bytes for the kept and the new icon, and nothing after the
    // icon was removed.
    if (saved)
        QCOMPARE(m_fixture->loader()->loadCupTypeImage(id).isEmpty(), stored == QLatin1String("empty"));
}

void TestLoaderCupTypes::saveAndDelete()
{
    ConfigurationLoader *loader = m_fixture->loader();
    // The 7 is the maximum quantity and not a configuration. The row is saved under configuration
    // 12, so the expected text reads Petit|7|12 followed by an empty icon.
    CupType cupType(QStringLiteral("Petit"), 7);
    QVERIFY(loader->saveCupType(&cupType, 12));
    QVERIFY(cupType.dbId() > 0);
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT name, quantity, id_configuration, icon_source FROM Cup_Type "
                                             "WHERE id_cup_type = %1")
                                  .arg(cupType.dbId())),
        QStringLiteral("Petit|7|12|"));
    // The object now has an id, so this save has to update the row it inserted before.
    cupType.setMaximumQuantity(9);
    QVERIFY(loader->saveCupType(&cupType, 12));
    QCOMPARE(
        m_fixture->value(QStringLiteral("SELECT quantity FROM Cup_Type WHERE id_cup_type = %1").arg(cupType.dbId())),
        QStringLiteral("9"));

    LogCatcher log;
    // Deleting removes the row but not the object, which lives on the stack; its id is still used
    // to count the remaining rows.
    QVERIFY(loader->deleteCupType(&cupType));
    QVERIFY(log.contains(QStringLiteral(" success :  true"), LogLevel::Warning)
        || log.contains(QStringLiteral(" success : true"), LogLevel::Warning));
    QCOMPARE(
        m_fixture->value(QStringLiteral("SELECT COUNT(*) FROM Cup_Type WHERE id_cup_type = %1").arg(cupType.dbId())),
        QStringLiteral("0"));
    // Null pointers are refused with false, and the log has to say so.
    QVERIFY(!loader->deleteCupType(nullptr));
    QVERIFY(!loader->saveCupType(nullptr, 7));
    QVERIFY(log.contains(QStringLiteral(" Cup Type is null")));
}

// Takes the multicup data through load, insert, rename, relink and delete. The order counts: cup
// types are handed to the manager before the columns are loaded, and the columns are changed
// before the new cup type is deleted.
void TestLoaderCupTypes::multicupRoundTrip()
{
    ConfigurationLoader *loader = m_fixture->loader();
    multicup::MulticupManager *manager = gCoreEnv->machine()->multicupManager();
    QList<multicup::MulticupCup *> cups = loader->loadMulticupCupTypes();
    QStringList const storedCups = m_fixture->rows(QStringLiteral(
        "SELECT id, name, gripper_position, read_only FROM Multicup_Cup_Type WHERE configuration_id = 7 ORDER BY id"));
    QCOMPARE(cups.size(), storedCups.size());
    for (int i = 0; i < cups.size(); ++i) {
        multicup::MulticupCup const *cup = cups.at(i);
        QCOMPARE(QStringLiteral("%1|%2|%3|%4")
                     .arg(cup->id())
                     .arg(cup->name())
                     .arg(cup->gripperPosition())
                     .arg(int(cup->isReadOnly())),
            storedCups.at(i));
    }
    // loadMulticupColumns() takes no cup types as an argument, yet its columns must point to the
    // objects in this list, so the manager has to know them first.
    manager->setCupTypes(cups);

    QList<multicup::Column *> columns = loader->loadMulticupColumns();
    QCOMPARE(columns.size(), 2);
    // Compares pointers: the column must refer to the very object given to the manager, not to an
    // equal copy.
    QCOMPARE(columns.at(0)->getMulticupCup(), cups.at(0));
    QCOMPARE(columns.at(1)->getMulticupCup(), cups.at(1));
    manager->setColumns(columns);

    // A new cup type, renamed, then placed in the first column with its connections.
    multicup::MulticupCup added(QStringLiteral("Tasse à café"), 3, false, -1);
    // The object starts with id -1 and receives its row's id here. It names no configuration, and
    // the row still has to end up in 7.
    QVERIFY(loader->saveMulticupCupType(added));
    QVERIFY(added.id() > 0);
    added.setName(QStringLiteral("Tasse \"XL\""));
    QVERIFY(loader->updateMulticupCupType(added));
    QCOMPARE(m_fixture->value(QStringLiteral("SELECT name, gripper_position, configuration_id, read_only FROM "
                                             "Multicup_Cup_Type WHERE id = %1")
                                  .arg(added.id())),
        QStringLiteral("Tasse \"XL\"|3|7|0"));
    multicup::Column *first = columns.at(0);
    first->setMulticupCup(&added);
    // The first argument becomes the key and the second the value in the stored JSON, so (4, 5)
    // appears as {"4":5}. Connections that are not set here are expected as 0.
    first->setConnection(2, 1);
    first->setConnection(4, 5);
    first->setUseElectromagnet(false);
    QVERIFY(loader->updateMulticupColumn(*first));
    // A column without a cup type keeps the stored one.
    multicup::Column *second = columns.at(1);
    second->setMulticupCup(nullptr);
    QVERIFY(loader->updateMulticupColumn(*second));
    // The first column now has the new cup type's id, while the second still has its old one
    // although its object points to none.
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT cup_id, connections, use_electromagnet FROM Multicup_Column WHERE "
                                            "configuration_id = 7 ORDER BY id")),
        (QStringList { QStringLiteral("%1|%2|0").arg(added.id()).arg(first->connectionsToJson()),
            QStringLiteral("%1|%2|%3")
                .arg(cups.at(1)->id())
                .arg(second->connectionsToJson())
                .arg(int(second->useElectromagnet())) }));
    // Every column stores its five connections, in column order.
    QCOMPARE(first->connectionsToJson(), QStringLiteral("[{\"1\":0},{\"2\":1},{\"3\":0},{\"4\":5},{\"5\":0}]"));

    // Loaded again, the connections come back; the deleted cup type leaves its column without one.
    QVERIFY(loader->deleteMulticupCupType(added));
    // IFNULL turns a missing link into readable text, so it cannot be mistaken for a query that
    // found no row.
    QCOMPARE(m_fixture->value(
                 QStringLiteral("SELECT IFNULL(cup_id, 'NULL') FROM Multicup_Column WHERE id = %1").arg(first->dbId())),
        QStringLiteral("NULL"));
    QCOMPARE(sqliteCli(m_fixture->file(), QStringLiteral("PRAGMA foreign_key_check")), QStringList());
    QList<multicup::Column *> const reloaded = loader->loadMulticupColumns();
    QCOMPARE(reloaded.size(), 2);
    QVERIFY(!reloaded.at(0)->getMulticupCup());
    QCOMPARE(reloaded.at(0)->connectionsToJson(), first->connectionsToJson());
    QVERIFY(!reloaded.at(0)->useElectromagnet());
    // These columns were not handed to the manager, unlike the first list, so the test deletes
    // them itself.
    qDeleteAll(reloaded);
}

void TestLoaderCupTypes::duplicateMulticup_data()
{
    QTest::addColumn<bool>("withRows");
    QTest::newRow("names with quotes and accents") << true;
    QTest::newRow("nothing to copy") << false;
}

void TestLoaderCupTypes::duplicateMulticup()
{
    QFETCH(bool, withRows);
    // Configuration 30 is a copy of 7's own row, without its other rows.
    QStringList setup { QStringLiteral(
                            "CREATE TEMP TABLE copied AS SELECT * FROM Configuration WHERE id_configuration = 7"),
        QStringLiteral("UPDATE copied SET id_configuration = 30"),
        QStringLiteral("INSERT INTO Configuration SELECT * FROM copied"), QStringLiteral("DROP TABLE copied") };
    // The doubled quote is SQL for one apostrophe, so the stored name is O'Brien "grand". The
    // extra column 5 has no cup type and must be copied with its link still NULL.
    if (withRows) {
        // Names that collide in the other configuration show a re-link by configuration as well as by name.
        setup << QStringLiteral("UPDATE Multicup_Cup_Type SET name = 'O''Brien \"grand\"' WHERE id = (SELECT MIN(id) "
                                "FROM Multicup_Cup_Type WHERE configuration_id = 7)")
              << QStringLiteral("UPDATE Multicup_Cup_Type SET name = 'Café crème' WHERE id = (SELECT MAX(id) FROM "
                                "Multicup_Cup_Type WHERE configuration_id = 7)")
              << QStringLiteral("UPDATE Multicup_Cup_Type SET name = 'Café crème' WHERE configuration_id = 12")
              << QStringLiteral("INSERT INTO Multicup_Column (column_number, cup_id, connections, configuration_id) "
                                "VALUES (5, NULL, '[]', 7)");
    } else {
        // Columns refer to cup types by id, so they are deleted first to keep the references
        // valid.
        setup << QStringLiteral("DELETE FROM Multicup_Column WHERE configuration_id = 7")
              << QStringLiteral("DELETE FROM Multicup_Cup_Type WHERE configuration_id = 7");
    }
    QVERIFY(m_fixture->run(setup));
    // Columns are described by the name of their cup type, since the copies have ids of their own.
    // The last field is the configuration of the linked cup type, which exposes a link into the
    // wrong one. The LEFT JOIN keeps columns without a cup type.
    QString const linked
        = QStringLiteral("SELECT c.column_number, IFNULL(t.name, 'NULL'), c.connections, "
                         "c.use_electromagnet, IFNULL(t.configuration_id, 'NULL') FROM Multicup_Column "
                         "c LEFT JOIN Multicup_Cup_Type t ON c.cup_id = t.id WHERE c.configuration_id "
                         "= %1 ORDER BY c.column_number");
    QStringList const source = m_fixture->rows(linked.arg(7));
    QStringList const other = m_fixture->rows(linked.arg(12));

    {
        // duplicateMulticupData() works on the caller's query inside the caller's transaction, so
        // the test has to commit. The inner block ends both objects before the results are read.
        Transaction transaction(m_fixture->database());
        ZtSqlQuery query(m_fixture->database()->db(), "duplication");
        QVERIFY(m_fixture->loader()->duplicateMulticupData(query, 7, 30));
        QVERIFY(transaction.commit());
    }
    QStringList expected;
    // A copy must equal its source except for the last field. For example, 1|Café crème|[]|0|7
    // becomes 1|Café crème|[]|0|30, by keeping fields 0 to 3 and adding the new configuration. A
    // row ending in NULL has no linked cup type and stays as it is.
    for (QString const &row : source) {
        QString copy = row;
        expected.append(copy.endsWith(QLatin1String("|NULL")) ? copy : copy.section(QLatin1Char('|'), 0, 3) + "|30");
    }
    QCOMPARE(m_fixture->rows(linked.arg(30)), expected);
    // Sorted by name because the ids of the copies need not follow the order of the originals.
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT name, gripper_position, read_only FROM Multicup_Cup_Type WHERE "
                                            "configuration_id = 30 ORDER BY name")),
        m_fixture->rows(QStringLiteral("SELECT name, gripper_position, read_only FROM Multicup_Cup_Type WHERE "
                                       "configuration_id = 7 ORDER BY name")));
    // Copying must change neither the source nor configuration 12, whose cup types share a name
    // with one that was copied.
    QCOMPARE(m_fixture->rows(linked.arg(7)), source);
    QCOMPARE(m_fixture->rows(linked.arg(12)), other);
    QCOMPARE(sqliteCli(m_fixture->file(), QStringLiteral("PRAGMA foreign_key_check")), QStringList());
}

void TestLoaderCupTypes::turretRemapping_data()
{
    QTest::addColumn<bool>("match");
    QTest::newRow("a cup type of the same quantity") << true;
    QTest::newRow("no cup type of that quantity") << false;
}

// A turret setting holds a cup type id, which means nothing in another configuration. Remapping
// looks for a cup type with the same quantity there and swaps the id.
void TestLoaderCupTypes::turretRemapping()
{
    QFETCH(bool, match);
    int const source = firstCupType();
    QString const quantity
        = m_fixture->value(QStringLiteral("SELECT quantity FROM Cup_Type WHERE id_cup_type = %1").arg(source));
    int const target
        = m_fixture->value(QStringLiteral("SELECT MAX(id_cup_type) FROM Cup_Type WHERE id_configuration = 12")).toInt();
    // Without a match the target's quantity is moved 1000 above the source's, so 8 would become
    // 1008 and the two cannot be equal.
    QVERIFY(m_fixture->run({ QStringLiteral("UPDATE Cup_Type SET quantity = %1 WHERE id_cup_type = %2")
                                 .arg(match ? quantity.toInt() : quantity.toInt() + 1000)
                                 .arg(target) }));
    // The setting exists only in memory, so the remapping is seen in this object and not in a
    // stored document.
    SerializedSetting setting(QStringLiteral("cupDispenserSettings"));
    setting.setValue(QStringLiteral("cupTypeTurret1"), source);
    QCOMPARE(m_fixture->loader()->remapTurretCupType(&setting, 7, 12, QStringLiteral("cupTypeTurret1")), match);
    // When nothing matches, the call returns false and the old id stays in the setting.
    QCOMPARE(setting.valueInt(QStringLiteral("cupTypeTurret1")), match ? target : source);
}

// These tests need no window system, even though they create images, so a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestLoaderCupTypes)
#include "tst_loadercuptypes.moc"
