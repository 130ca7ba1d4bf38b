/*
 * Loads and saves the cleaning part of a configuration through the loader and compares the outcome
 * with what SQL finds in the fixture's database. A test builds the core environment with the
 * hardware flags it needs, then a LoaderFixture, then rewrites rows with run() and finally calls
 * the loader. Times and warnings travel between table rows and objects, while inactivity cleanings
 * and doses are arrays inside JSON documents, which loadSerializedSettings(7) reads in before they
 * are used. Hardware defaults matter where such an array is empty or its document is missing.
 * Refused writes are produced with SQLite triggers that abort the statement, so return values,
 * logs and leftover data can be checked.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "TestCoreEnvironment.h"

#include "configuration/CleaningDose.h"
#include "configuration/CleaningSettings.h"
#include "configuration/InactivityCleaning.h"
#include "configuration/SerializedSetting.h"
#include "configuration/TimeCleaning.h"
#include "machine/WarningCleaning.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>

// Cleaning: scheduled times and days both ways, warnings, the inactivity and dose documents with the
// hardware's defaults, and their arrays written without touching other keys.
class TestLoaderCleaning : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and after each data row, even when a check
    // failed and the function returned early.
    void cleanup();

    // Qt Test pairs this with cleaningTimes() by the _data suffix and runs that test once for each
    // row added here.
    void cleaningTimes_data();
    void cleaningTimes();
    void settingsRow();
    void warnings();
    void documents_data();
    void documents();
    void arraysReplaced();
    void refusedInactivityFailsTheSave();

private:
    // A core environment whose hardware has the two cleaning flags as asked.
    void startCore(bool inactivityByDefault, bool dosesSettable);

    // Empty between tests. A test's LoaderFixture is a local variable, so it is gone before
    // cleanup() releases the environment it ran in.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
};

namespace {

// Cleaning_Settings has no configuration column in this query: the row is reached through the
// Machine_Settings row of configuration 7. If nothing is found, the empty text turns into 0.
int cleaningSettingsId(LoaderFixture const &fixture)
{
    return fixture
        .value(QStringLiteral("SELECT id_cleaning_settings FROM Cleaning_Settings JOIN Machine_Settings USING "
                              "(id_machine_settings) WHERE id_configuration = 7"))
        .toInt();
}

// Reads the document from the table and not from the loader, so it shows what was really stored. A
// missing row gives an empty text, which documents() relies on to tell that a load wrote nothing.
QString documentOf(LoaderFixture const &fixture, QString const &name)
{
    return fixture.value(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = 'Database:%1' AND "
                                        "id_configuration = 7")
                             .arg(name));
}

} // namespace

void TestLoaderCleaning::startCore(bool inactivityByDefault, bool dosesSettable)
{
    // The flags have to be set before the environment is built: the settings are moved into it,
    // and this pointer is null afterwards.
    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_hasInactivityRinsingByDefault = inactivityByDefault;
    settings->m_hasCleaningDoseSettable = dosesSettable;
    // make_unique builds the new environment before the assignment would release an old one, so
    // without the reset in cleanup() two of them would exist for a moment.
    m_core = std::make_unique<CoreEnvironmentFixture>(CoreEnvironmentOptions(), std::move(settings));
}

void TestLoaderCleaning::cleanup() { m_core.reset(); }

// The start and days columns are SQL text pasted into the INSERT, so the quotes around a day
// decide whether a text or a number is written. The time and day columns are what the loaded
// object must give, and the two saved columns are what the row must hold after that object is
// saved unchanged.
void TestLoaderCleaning::cleaningTimes_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("savedStart");
    QTest::addColumn<QString>("savedDays");
    // Starts are milliseconds since midnight: 10:30 is 630 minutes, and 630 * 60000 = 37800000.
    QTest::newRow("half past ten, all days") << "37800000"
                                             << "'8'"
                                             << "10:30" << 8 << 37800000 << "8";
    // 37845123 is 10:30 plus 45123 ms. Hours and minutes survive, so the save writes 37800000 and
    // the rest is lost.
    QTest::newRow("seconds dropped") << "37845123"
                                     << "'1'"
                                     << "10:30" << 1 << 37800000 << "1";
    // 0 is a real start and has to read as 00:00, unlike the out-of-range starts below, which give
    // an empty time.
    QTest::newRow("midnight") << "0"
                              << "'10'"
                              << "00:00" << 10 << 0 << "10";
    // 23:59 is 1439 minutes, and 1439 * 60000 = 86340000, the highest start on a whole minute
    // within a day.
    QTest::newRow("last minute") << "86340000"
                                 << "'7'"
                                 << "23:59" << 7 << 86340000 << "7";
    // 86400000 is 24 hours, one millisecond past the last moment of a day. The start formats to an
    // empty text and is saved as 0, so the row would read as midnight the next time.
    QTest::newRow("a whole day") << "86400000"
                                 << "'9'"
                                 << "" << 9 << 0 << "9";
    // A start before midnight is treated like one past the end of the day: no time, and 0 on
    // saving.
    QTest::newRow("negative") << "-60000"
                              << "'2'"
                              << "" << 2 << 0 << "2";
    // Text that is no number reads as day 0, and the save puts '0' in its place. The valid start
    // beside it is kept.
    QTest::newRow("day not a number") << "3600000"
                                      << "'monday'"
                                      << "01:00" << 0 << 3600000 << "0";
    // The day goes into the INSERT without quotes, yet it has to be a text after the save, as
    // quote() shows in the check.
    QTest::newRow("day stored as a number") << "7200000"
                                            << "3"
                                            << "02:00" << 3 << 7200000 << "3";
}

void TestLoaderCleaning::cleaningTimes()
{
    QFETCH(QString, start);
    QFETCH(QString, days);
    QFETCH(QString, time);
    QFETCH(int, day);
    QFETCH(int, savedStart);
    QFETCH(QString, savedDays);
    startCore(false, false);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    int const owner = cleaningSettingsId(fixture);
    // With the other rows gone the load returns just row 500, and the insert further down has to
    // yield a higher id. The first arg() fills %1 with the owner; the second fills %2 with the
    // start and %3 with the days in one pass.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Time_Cleaning"),
        QStringLiteral("INSERT INTO Time_Cleaning (id_time_cleaning, id_cleaning_settings, start, days, cleaning_mode, "
                       "enabled_mixers) VALUES (500, %1, %2, %3, 6, 5)")
            .arg(owner)
            .arg(start, days) }));
    ConfigurationLoader *loader = fixture.loader();
    QObject parent;
    // The loaded objects become children of the given parent, so the local QObject deletes them
    // when the test ends.
    QList<TimeCleaning *> const cleanings = loader->loadTimeCleaning(owner, &parent);
    QCOMPARE(cleanings.size(), 1);
    TimeCleaning *cleaning = cleanings.first();
    QCOMPARE(cleaning->parent(), &parent);
    QCOMPARE(cleaning->dbId(), 500);
    QCOMPARE(cleaning->start().toString(QStringLiteral("hh:mm")), time);
    QCOMPARE(cleaning->day(), day);
    // The mode 6 in the row is read as this enum value and goes back as 6. The mixers value 5
    // passes through unchanged.
    QCOMPARE(cleaning->module(), CleaningSettings::RinsingTeaBrewer);
    QCOMPARE(cleaning->mixers(), 5);

    // Nothing was changed on the object, so differences between the row and its inserted values
    // come from the conversion in the load and the save.
    QVERIFY(loader->saveTimeCleaning(cleaning, owner));
    // quote() puts quotes around a text but not around a number, which makes the stored type part
    // of the comparison. For the row with dropped seconds the result is 37800000|'1'|6|5.
    QCOMPARE(fixture.value(QStringLiteral("SELECT start || '|' || quote(days) || '|' || cleaning_mode || '|' || "
                                          "enabled_mixers FROM Time_Cleaning WHERE id_time_cleaning = 500")),
        QStringLiteral("%1|'%2'|6|5").arg(savedStart).arg(savedDays));

    // Saved without an id, it is inserted and takes the new id; saved again, it updates that row.
    cleaning->setDbId(-1);
    QVERIFY(loader->saveTimeCleaning(cleaning, owner));
    int const inserted = cleaning->dbId();
    QVERIFY(inserted > 500);
    QVERIFY(loader->saveTimeCleaning(cleaning, owner));
    QCOMPARE(cleaning->dbId(), inserted);
    // Row 500 and the inserted one. A count of 3 would mean that the repeated save inserted again
    // instead of updating.
    QCOMPARE(
        fixture.value(QStringLiteral("SELECT count(*) FROM Time_Cleaning WHERE id_cleaning_settings = %1").arg(owner)),
        QStringLiteral("2"));
}

// Follows a settings row with its times and warnings into one CleaningSettings object, then a
// changed time into the file and back, and ends with a load that finds no row.
void TestLoaderCleaning::settingsRow()
{
    startCore(false, false);
    LoaderFixture fixture(true);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    int const machine = fixture
                            .value(QStringLiteral("SELECT id_machine_settings FROM Machine_Settings WHERE "
                                                  "id_configuration = 7"))
                            .toInt();
    int const owner = cleaningSettingsId(fixture);
    // These updates have no WHERE clause, so the rows of configuration 7 get known values together
    // with those of other configurations.
    QVERIFY(fixture.run({ QStringLiteral("UPDATE Cleaning_Settings SET enable_automatic_cleaning = 1"),
        QStringLiteral("UPDATE Time_Cleaning SET cleaning_mode = 2"),
        QStringLiteral("UPDATE Warning_Cleaning SET module_cleaning = 1") }));
    ConfigurationLoader *loader = fixture.loader();
    QVERIFY(loader->loadSerializedSettings(7));
    CleaningSettings settings;
    // The object already holds one time cleaning when it is loaded, so the size of 2 checked below
    // is that of a list which was not empty before.
    settings.addTimeCleaning(new TimeCleaning);
    QVERIFY(loader->loadCleaningSettings(machine, &settings));
    QCOMPARE(settings.dbId(), owner);
    QVERIFY(settings.enableAutomaticCleaning());
    QCOMPARE(settings.timeCleanings().size(), 2);
    QCOMPARE(settings.storedWarnings().size(), 2);
    // The settings object owns what was loaded into it, so no separate delete is needed here.
    QCOMPARE(settings.timeCleanings().first()->parent(), &settings);

    // Saves are in the enciphered file once it is opened again.
    TimeCleaning *first = settings.timeCleanings().first();
    // 6:15 is 375 minutes, so the row has to hold 375 * 60000 = 22500000 after the file is opened
    // again.
    first->setHour(6);
    first->setMinute(15);
    QVERIFY(loader->saveTimeCleaning(first, owner));
    QVERIFY(fixture.reopen());
    QCOMPARE(
        fixture.value(QStringLiteral("SELECT start FROM Time_Cleaning WHERE id_time_cleaning = %1").arg(first->dbId())),
        QString::number((6 * 60 + 15) * 60000));

    LogCatcher log;
    // No Machine_Settings row is expected 1000 above the real id. The load has to return false and
    // name the requested id in an error.
    QVERIFY(!fixture.loader()->loadCleaningSettings(machine + 1000, &settings));
    QVERIFY(log.contains(
        QStringLiteral(": No Cleaning settings found in database for Machine Settings #%1").arg(machine + 1000),
        LogLevel::Error));
    // The failed load leaves the lists of the object as the successful one filled them.
    QCOMPARE(settings.timeCleanings().size(), 2);
}

// Covers reading two warnings, updating one, inserting one and a refused insert. The rows are
// chosen so that flags, numbers and a NULL each appear.
void TestLoaderCleaning::warnings()
{
    startCore(false, false);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    int const owner = cleaningSettingsId(fixture);
    // Row 71 has its enable flag off and no delta_time, while row 70 has a value in both. The ids
    // are fixed so that the expected texts can name them.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Warning_Cleaning"),
        QStringLiteral("INSERT INTO Warning_Cleaning (id_warning, id_cleaning_settings, module_cleaning, enable, "
                       "delta_time, delta_cup, machine_block) VALUES (70, %1, 8, 1, 3600, 250, 0), (71, %1, 2, 0, "
                       "NULL, 40, 1)")
            .arg(owner) }));
    ConfigurationLoader *loader = fixture.loader();
    QObject parent;
    QList<WarningCleaning *> const warnings = loader->loadWarningCleaning(owner, &parent);
    QStringList read;
    // Each warning becomes one text, so a failing comparison shows the whole row. arg() prints a
    // flag as 1 or 0.
    for (WarningCleaning const *warning : warnings) {
        read.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(warning->dbId())
                        .arg(warning->module())
                        .arg(warning->enable())
                        .arg(warning->deltaTime())
                        .arg(warning->deltaCup())
                        .arg(warning->machineBlock()));
    }
    // The NULL delta_time of row 71 reads as 0. The order matters too, as the update below takes
    // the second entry to be row 71.
    QCOMPARE(read, (QStringList { QStringLiteral("70|8|1|3600|250|0"), QStringLiteral("71|2|0|0|40|1") }));

    WarningCleaning *changed = warnings.at(1);
    changed->setDeltaCup(90);
    changed->setMachineBlock(false);
    QVERIFY(loader->saveWarningCleaning(changed, owner));
    // The flags and delta_cup are not set, so the stored 0 in those columns comes from the
    // defaults of a new object.
    auto *added = new WarningCleaning(&parent);
    added->setModule(CleaningSettings::RinsingMilk);
    added->setDeltaTime(60);
    QVERIFY(loader->saveWarningCleaning(added, owner));
    QVERIFY(added->dbId() > 71);
    // In SQLite a NULL operand makes the whole || expression NULL. Row 71 giving 71|2|0|0|90|0
    // therefore proves that its save replaced the NULL delta_time with a stored 0.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT id_warning || '|' || module_cleaning || '|' || enable || '|' || "
                                         "delta_time || '|' || delta_cup || '|' || machine_block FROM Warning_Cleaning "
                                         "ORDER BY id_warning")),
        (QStringList { QStringLiteral("70|8|1|3600|250|0"), QStringLiteral("71|2|0|0|90|0"),
            QStringLiteral("%1|8|0|60|0|0").arg(added->dbId()) }));

    // The trigger stops inserts but not updates. That is enough here, because a warning without an
    // id is saved by an insert.
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Warning_Cleaning BEGIN SELECT "
                                         "RAISE(ABORT, 'refused'); END") }));
    auto *refused = new WarningCleaning(&parent);
    LogCatcher log;
    QVERIFY(!loader->saveWarningCleaning(refused, owner));
    // The id stays at -1 after the refusal, so a later save of the same object would still be an
    // insert and not an update of a row that does not exist.
    QCOMPARE(refused->dbId(), -1);
    QVERIFY(log.contains(QStringLiteral("Insert Warning Cleaning Failed !"), LogLevel::Warning));
}

// Pairs three states of the documents with the hardware flags off and on. Expected inactivity
// entries read enable|module|dose|time, expected doses read module:dose.
void TestLoaderCleaning::documents_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("hardwareDefaults");
    QTest::addColumn<QStringList>("inactivity");
    QTest::addColumn<QStringList>("doses");
    // The order counts, since the lists are compared entry by entry. There is no dose for module
    // 7, so the list goes from 6 to 8.
    QStringList const defaultDoses { "1:50", "2:220", "3:50", "4:150", "5:50", "6:250", "8:100", "9:500" };
    // The second inactivity entry has wrong JSON types: a number for enable, texts for module and
    // dose, and no time. Each such field reads as false or 0 and the entry is kept, hence 0|0|0|0.
    QString const present = QStringLiteral(
        "{\"InactivityCleaning\":[{\"enable\":true,\"module\":8,\"dose\":40,\"time\":30},{\"enable\":1,\"module\":"
        "\"2\",\"dose\":\"x\"}],\"CleaningDose\":[{\"module\":2,\"dose\":180}]}");
    QTest::newRow("present, defaults off")
        << present << false << QStringList { "1|8|40|30", "0|0|0|0" } << QStringList { "2:180" };
    // An array with entries wins over the hardware defaults: nothing is merged in, although the
    // defaults contain eight doses.
    QTest::newRow("present, defaults on")
        << present << true << QStringList { "1|8|40|30", "0|0|0|0" } << QStringList { "2:180" };
    QString const empty = QStringLiteral("{\"InactivityCleaning\":[],\"CleaningDose\":[]}");
    QTest::newRow("empty, defaults off") << empty << false << QStringList() << QStringList();
    // An empty array counts like a missing document. The inactivity default is a single entry that
    // is switched off, with module 6, dose 50 and time 60.
    QTest::newRow("empty, defaults on") << empty << true << QStringList { "0|6|50|60" } << defaultDoses;
    QTest::newRow("missing, defaults off") << "" << false << QStringList() << QStringList();
    QTest::newRow("missing, defaults on") << "" << true << QStringList { "0|6|50|60" } << defaultDoses;
}

void TestLoaderCleaning::documents()
{
    QFETCH(QString, document);
    QFETCH(bool, hardwareDefaults);
    QFETCH(QStringList, inactivity);
    QFETCH(QStringList, doses);
    // One column drives both hardware flags, so inactivity and doses switch to their defaults
    // together.
    startCore(hardwareDefaults, hardwareDefaults);
    LoaderFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // Documents that the fixture's database may already hold are removed first; otherwise the rows
    // for a missing document would not test that case.
    QStringList statements { QStringLiteral("DELETE FROM Json_Persistent_Settings WHERE module IN "
                                            "('Database:InactivitySettings', 'Database:CleaningDoseSettings')") };
    // The same text is stored under both names, so each load has to pick its own array by key and
    // ignore the other. An empty text stands for no row at all.
    if (!document.isEmpty()) {
        for (QString const &name : { QStringLiteral("InactivitySettings"), QStringLiteral("CleaningDoseSettings") }) {
            // The JSON can sit between single quotes because it contains none itself. Passing both
            // values to one arg() call keeps the inserted document from being searched for
            // placeholders.
            statements.append(QStringLiteral("INSERT INTO Json_Persistent_Settings (module, data, id_configuration) "
                                             "VALUES ('Database:%1', '%2', 7)")
                                  .arg(name, document));
        }
    }
    QVERIFY(fixture.run(statements));
    ConfigurationLoader *loader = fixture.loader();
    // The loader holds the documents in memory, so they are read in after run() has written the
    // rows.
    QVERIFY(loader->loadSerializedSettings(7));
    CleaningSettings settings;
    QStringList readInactivity;
    // The entries come from the documents and not from rows of an owner, so they are found with -1
    // as the first argument.
    for (InactivityCleaning const *cleaning : loader->loadInactivityCleaning(-1, &settings)) {
        readInactivity.append(QStringLiteral("%1|%2|%3|%4")
                                  .arg(int(cleaning->enable()))
                                  .arg(cleaning->module())
                                  .arg(cleaning->dose())
                                  .arg(cleaning->time()));
    }
    QStringList readDoses;
    for (CleaningDose const *dose : loader->loadCleaningDose(-1, &settings))
        readDoses.append(QStringLiteral("%1:%2").arg(dose->module()).arg(dose->dose()));
    QCOMPARE(readInactivity, inactivity);
    QCOMPARE(readDoses, doses);
    // The defaults are not written back by the load.
    QCOMPARE(documentOf(fixture, QStringLiteral("InactivitySettings")).isEmpty(), document.isEmpty());
}

void TestLoaderCleaning::arraysReplaced()
{
    startCore(true, true);
    LoaderFixture fixture(true);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    // Each document starts with an old array entry that must disappear and a foreign key, keep or
    // other, that must survive the save.
    QVERIFY(fixture.run({ QStringLiteral("DELETE FROM Json_Persistent_Settings WHERE module IN "
                                         "('Database:InactivitySettings', 'Database:CleaningDoseSettings')"),
        QStringLiteral("INSERT INTO Json_Persistent_Settings (module, data, id_configuration) VALUES "
                       "('Database:InactivitySettings', '{\"InactivityCleaning\":[{\"module\":1}],\"keep\":5}', 7), "
                       "('Database:CleaningDoseSettings', '{\"CleaningDose\":[{\"module\":1,\"dose\":1}],\"other\":"
                       "\"x\"}', 7)") }));
    ConfigurationLoader *loader = fixture.loader();
    QVERIFY(loader->loadSerializedSettings(7));
    CleaningSettings settings;
    auto *cleaning = new InactivityCleaning;
    cleaning->setEnable(true);
    cleaning->setModule(CleaningSettings::RinsingMixer);
    cleaning->setDose(70);
    cleaning->setTime(120);
    settings.setInactivityCleaning({ cleaning });
    auto *dose = new CleaningDose;
    dose->setModule(CleaningSettings::RinsingMilk);
    dose->setDose(130);
    settings.setCleaningDose({ dose });
    QVERIFY(loader->saveInactivityCleaning(&settings));
    QVERIFY(loader->saveCleaningDose(&settings));
    QVERIFY(fixture.reopen());
    // Parsed objects are compared instead of texts, so the order of keys and the spacing in the
    // stored document do not matter. The old entry is gone, as the array is replaced and not
    // extended.
    QCOMPARE(QJsonDocument::fromJson(documentOf(fixture, QStringLiteral("InactivitySettings")).toUtf8()).object(),
        QJsonObject({ { QStringLiteral("keep"), 5 },
            { QStringLiteral("InactivityCleaning"),
                QJsonArray { QJsonObject { { QStringLiteral("enable"), true }, { QStringLiteral("module"), 1 },
                    { QStringLiteral("dose"), 70 }, { QStringLiteral("time"), 120 } } } } }));
    QCOMPARE(QJsonDocument::fromJson(documentOf(fixture, QStringLiteral("CleaningDoseSettings")).toUtf8()).object(),
        QJsonObject({ { QStringLiteral("other"), QStringLiteral("x") },
            { QStringLiteral("CleaningDose"),
                QJsonArray { QJsonObject { { QStringLiteral("module"), 8 }, { QStringLiteral("dose"), 130 } } } } }));

    // An empty list is stored as an empty array: the next load on this hardware offers the default again.
    settings.setInactivityCleaning({});
    QVERIFY(loader->saveInactivityCleaning(&settings));
    QVERIFY(fixture.reopen());
    QVERIFY(fixture.loader()->loadSerializedSettings(7));
    QCOMPARE(QJsonDocument::fromJson(documentOf(fixture, QStringLiteral("InactivitySettings")).toUtf8())
                 .object()
                 .value(QStringLiteral("InactivityCleaning")),
        QJsonValue(QJsonArray()));
    // The single entry is the hardware default, because startCore() switched the inactivity flag
    // on; with the flag off the list would be empty.
    QCOMPARE(fixture.loader()->loadInactivityCleaning(-1, &settings).size(), 1);

    // A refused write is reported.
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Json_Persistent_Settings BEGIN "
                                         "SELECT RAISE(ABORT, 'refused'); END"),
        QStringLiteral("CREATE TRIGGER refuseNew BEFORE INSERT ON Json_Persistent_Settings BEGIN SELECT RAISE(ABORT, "
                       "'refused'); END") }));
    QVERIFY(!fixture.loader()->saveCleaningDose(&settings));
    // A null settings object gives false as well.
    QVERIFY(!fixture.loader()->saveInactivityCleaning(nullptr));
}

// The settings row and the inactivity document go together: a refused document fails the save and takes the row back.
void TestLoaderCleaning::refusedInactivityFailsTheSave()
{
    startCore(true, false);
    LoaderFixture fixture(true);
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    int const machine = fixture
                            .value(QStringLiteral("SELECT id_machine_settings FROM Machine_Settings WHERE "
                                                  "id_configuration = 7"))
                            .toInt();
    ConfigurationLoader *loader = fixture.loader();
    QVERIFY(loader->loadSerializedSettings(7));
    CleaningSettings settings;
    QVERIFY(loader->loadCleaningSettings(machine, &settings));
    // Built after the load, since the id of the row is known only once the settings are filled.
    QString const row = QStringLiteral("SELECT enable_automatic_cleaning FROM Cleaning_Settings WHERE "
                                       "id_cleaning_settings = %1")
                            .arg(settings.dbId());
    QString const stored = fixture.value(row);
    QString const document = documentOf(fixture, QStringLiteral("InactivitySettings"));
    // The pointer leads to the document inside the loader, while the next line takes a copy of its
    // text. Reading the pointer again after the failed save shows whether the loader kept the
    // refused content.
    SerializedSetting const *held = loader->serializedSetting(QStringLiteral("InactivitySettings"));
    QString const heldBefore = held->json();
    // The flag is inverted so that the row would really differ after a save. With an unchanged
    // value, a write that was not taken back would go unnoticed.
    settings.setEnableAutomaticCleaning(!settings.enableAutomaticCleaning());
    auto *cleaning = new InactivityCleaning;
    cleaning->setModule(CleaningSettings::RinsingMixer);
    settings.setInactivityCleaning({ cleaning });
    // The WHEN clauses limit the refusal to the inactivity document, so writes to the settings row
    // and to other documents still get through. The triggers come after the load and after the
    // values for comparison were read.
    QVERIFY(fixture.run({ QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Json_Persistent_Settings WHEN "
                                         "NEW.module = 'Database:InactivitySettings' BEGIN SELECT RAISE(ABORT, "
                                         "'refused'); END"),
        QStringLiteral("CREATE TRIGGER refuseNew BEFORE INSERT ON Json_Persistent_Settings WHEN NEW.module = "
                       "'Database:InactivitySettings' BEGIN SELECT RAISE(ABORT, 'refused'); END") }));

    LogCatcher log;
    QVERIFY(!loader->saveCleaningSettings(&settings));
    // Exactly one error is expected, so the same failure must not be logged again further up.
    QCOMPARE(log.count(QStringLiteral(": Failed to save the inactivity cleanings"), LogLevel::Error), 1);
    QCOMPARE(fixture.value(row), stored);
    QCOMPARE(documentOf(fixture, QStringLiteral("InactivitySettings")), document);
    // The loader's document is the stored one again.
    QCOMPARE(held->json(), heldBefore);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLoaderCleaning)
#include "tst_loadercleaning.moc"
