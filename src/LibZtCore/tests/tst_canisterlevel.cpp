/*
 * Checks what a change of a canister's powder level sets off: log events, failures on the machine
 * and a row in the machine database. init() gives each case a new fixture with a milk canister,
 * database id 3, whose output is mapped to three failures. Cases that look at stored rows must
 * call openMachineDatabase() before they set a level, since the row is written during that call.
 * Other cases clear a mapping or replace the fixture to see which reactions then stay away.
 */
#include "LogCatcher.h"
#include "PhysicalMachineBuilder.h"
#include "RawFile.h"
#include "RecipeFixture.h"

#include "LogNode.h"
#include "configuration/Configuration.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/DatabaseSecrets.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// Three different ids, so that an active failure tells which of the three mappings raised it.
FailureCommonList::FailureID const s_ioFailure = FailureCommonList::FailureNoCups7oz;
FailureCommonList::FailureID const s_emptyFailure = FailureCommonList::FailureVuotoBic2;
FailureCommonList::FailureID const s_warningFailure = FailureCommonList::FailureSgancioBic2;

// Counts the files renamed into a folder under one name: each atomic write of that file.
class RenameCounter
{
public:
    // Non-blocking, so that read() in take() fails once no event is waiting instead of hanging the
    // test.
    RenameCounter(QString const &folder, QString const &name)
        : m_fd(inotify_init1(IN_NONBLOCK))
        , m_name(name.toUtf8())
    {
        // The temporary file's move away keeps two renames from merging into one event.
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~RenameCounter()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // To be checked before counting: without a descriptor take() returns 0, which would look like
    // a file that was never written.
    bool isValid() const { return m_fd >= 0; }
    // The renames since the last call.
    int take()
    {
        int count = 0;
        // The buffer is read as inotify_event records, so it needs their alignment.
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while ((length = read(m_fd, buffer, sizeof(buffer))) > 0) {
            for (char *p = buffer; p < buffer + length;) {
                auto const *event = reinterpret_cast<inotify_event const *>(p);
                // Compared as a C string, because the kernel pads the name with null bytes. A
                // rename away from the watched name carries the other mask and is not counted.
                if ((event->mask & IN_MOVED_TO) && event->len > 0 && m_name == event->name)
                    ++count;
                // Records vary in length; len already includes the padding, so this lands on the
                // next header.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int m_fd;
    QByteArray m_name;
};

} // namespace

class TestCanisterLevel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void failuresEventsAndRows();
    void availability();
    void telemetryWhenFilledByUser();
    void copyIsQuietUntilItChanges();
    void withoutMachineModule();
    void failedWriteKeepsTheLevel();
    void unmappedEmptyFailureIsNotPassedOn();
    void unmappedWarningFailureIsNotPassedOn();
    void encipheredLoadWritesBackOnce();
    void machineTakesTheModelsConverter();

private:
    void openMachineDatabase(QString const &name = QStringLiteral("machine"));
    // Canister_dGrams|Selection_Do_In_Treshold of the canister's row, read through the machine's connection.
    QString row(int canisterId) const;

    // Declared before the fixture, so the directory outlives the machine and its open database on
    // implicit destruction too.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecipeFixture> m_fixture;
    // Owned by the fixture's physical machine and valid only as long as that fixture lives.
    Canister *m_milk = nullptr;
};

void TestCanisterLevel::initTestCase() { LogNode::instance(); }

void TestCanisterLevel::init()
{
    // Databases are plain files unless a case switches this on before opening one; cleanup()
    // switches it off again.
    EncryptedMachine.set(false);
    m_dir = std::make_unique<QTemporaryDir>();
    m_fixture = std::make_unique<RecipeFixture>(CoreEnvironment::MachineModule);
    m_fixture->mapOutput(InputsOutputs::IOSoluble2Output, s_ioFailure, s_emptyFailure, s_warningFailure);
    PhysicalMachine *physical = m_fixture->configuration()->physicalMachine();
    // The pump comes first because the canister is added with this pump's id.
    QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::Instant1Pump));
    m_milk = physicalmachinebuilder::addCanister(
        physical, InputsOutputs::IOSoluble2Output, InputsOutputs::Instant1Pump, Canister::MilkCanister);
    QVERIFY(m_milk);
    m_milk->setDbId(3);
    m_milk->setName(QStringLiteral("Milk"));
    // Capacity is 1000 g and the threshold 100 g. Levels are set in tenths of a gram, so 10000 is
    // full and 1000 is the threshold.
    m_milk->threshold()->loadFromDB(false, true, 1000, 100, 0);
}

void TestCanisterLevel::cleanup()
{
    m_milk = nullptr;
    // The machine goes before the directory that holds its database file.
    m_fixture.reset();
    m_dir.reset();
    EncryptedMachine.set(false);
}

void TestCanisterLevel::openMachineDatabase(QString const &name)
{
    // Since the directory is new for each case, the file has to be created. A failed check in here
    // leaves only this helper, not the calling case.
    bool created = false;
    QVERIFY(m_fixture->machine()->machineDatabase()->open(
        m_dir->filePath(name), AbstractDatabase::CreateIfMissing, nullptr, &created));
    QVERIFY(created);
}

QString TestCanisterLevel::row(int canisterId) const
{
    QSqlQuery query(m_fixture->machine()->machineDatabase()->db());
    query.prepare(
        QStringLiteral("SELECT Canister_dGrams, Selection_Do_In_Treshold FROM Canister_Level WHERE Canister_ID = ?"));
    query.addBindValue(canisterId);
    // A failed query and an absent row both give "none"; a stored row reads for example "5000|0".
    if (!query.exec() || !query.next())
        return QStringLiteral("none");
    return query.value(0).toString() + QLatin1Char('|') + query.value(1).toString();
}

void TestCanisterLevel::failuresEventsAndRows()
{
    openMachineDatabase();
    Machine *machine = m_fixture->machine();
    QSignalSpy active(machine, &Machine::activeFailuresChanged);
    PowderLevel *level = m_milk->threshold();

    struct Step
    {
        int decimalGrams;
        QList<FailureCommonList::FailureID> failures;
        QString row;
        QString event; // empty when no level event is written
    };
    QString const under
        = QStringLiteral("IngredientLevel| void Canister::onIsUnderThresholdChanged() Ingredient 'Milk' is under "
                         "threshold. Current grams:");
    QString const filled
        = QStringLiteral("IngredientLevel| void Canister::onPercentOfSizeChanged() Ingredient 'Milk' is filled. "
                         "Current grams:");
    // The steps build on each other, as events mark a change from the level before. Level 1000 is
    // exactly 100 g and already counts as under the threshold. Level 5 also raises the empty
    // failure but logs nothing, because the threshold state is unchanged. Level 9999 clears both
    // and is just short of full.
    QList<Step> const steps {
        { 5000, {}, "5000|0", QString() },
        { 1000, { s_warningFailure }, "1000|0", under + " 100 Grams for threshold: 100" },
        { 5, { s_emptyFailure, s_warningFailure }, "5|0", QString() }, { 9999, {}, "9999|0", QString() },
        { 10000, {}, "10000|0", filled + " 1000" },
        { 20000, {}, "10000|0", filled + " 1000" }, // compared before the cap: announced again
    };
    int events = 0;
    for (Step const &step : steps) {
        // A new catcher for each step, so that its lines belong to that one level change.
        LogCatcher log;
        level->setCurrentDecimalGrams(step.decimalGrams);
        QCOMPARE(machine->activeFailures(), step.failures);
        QCOMPARE(row(3), step.row);
        QStringList eventLines;
        for (LogLineCatcher::Line const &line : log.lines) {
            if (line.level == LogLevel::Event)
                eventLines << line.message.trimmed();
        }
        QCOMPARE(eventLines, step.event.isEmpty() ? QStringList() : QStringList { step.event });
        events += step.event.isEmpty() ? 0 : 1;
    }
    QCOMPARE(events, 3);
    // Raised and cleared once each: warning, empty, then both cleared by one level change.
    QCOMPARE(active.count(), 4);
    QVERIFY(!machine->failure(s_warningFailure)->isActive());
    // One entry for raising the failure and one for clearing it.
    QCOMPARE(machine->failure(s_emptyFailure)->history().size(), 2);
}

void TestCanisterLevel::availability()
{
    Machine *machine = m_fixture->machine();
    QSignalSpy changed(m_milk, &Canister::canisterAvailableChanged);
    QVERIFY(m_milk->isAvailable());
    // Only the mapped input/output failure matters here; the level is not touched, yet the
    // canister becomes unavailable.
    machine->setFailureState(s_ioFailure, 1, true);
    QVERIFY(!m_milk->isAvailable());
    QVERIFY(!m_milk->property("isAvailable").toBool());
    QCOMPARE(changed.count(), 1);
    machine->setFailureState(s_ioFailure, 0, true);
    QVERIFY(m_milk->isAvailable());
    QCOMPARE(changed.count(), 2);

    // An output without a mapped failure, and a mapped id without a failure entry, are available.
    Canister other;
    other.setPhysicalOutput(InputsOutputs::IOSoluble5Output);
    QVERIFY(other.isAvailable());
    // The output is mapped now, but the machine has no entry for this failure, and only an active
    // failure makes a canister unavailable.
    m_fixture->converter()->ioFailures.insert(InputsOutputs::IOSoluble5Output, FailureCommonList::FailureGrinder);
    QVERIFY(other.isAvailable());
}

void TestCanisterLevel::copyIsQuietUntilItChanges()
{
    openMachineDatabase();
    m_milk->threshold()->setCurrentDecimalGrams(500);
    // Empties the table, so that any row found after copying can only come from the copy.
    QSqlQuery(m_fixture->machine()->machineDatabase()->db()).exec(QStringLiteral("DELETE FROM Canister_Level"));

    LogCatcher log;
    Canister copy(m_milk);
    QVERIFY(copy.threshold()->isUnderThreshold());
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(row(3), QStringLiteral("none"));

    // Its own changes react as the original's do.
    copy.threshold()->setCurrentDecimalGrams(5);
    QCOMPARE(row(3), QStringLiteral("5|0"));
    QVERIFY(m_fixture->machine()->failure(s_emptyFailure)->isActive());
}

void TestCanisterLevel::telemetryWhenFilledByUser()
{
    QSignalSpy telemetry(m_fixture->machine(), &Machine::notifyTelemetryEvent);
    m_milk->setProductId(12);
    m_milk->notifyFilledByUser();
    QCOMPARE(telemetry.count(), 2);
    // Two events with the same code, first true and then false; the code ends in the product id,
    // here 12.
    QCOMPARE(telemetry.at(0), QVariantList({ "OA1C_12", true, QString(), QString() }));
    QCOMPARE(telemetry.at(1), QVariantList({ "OA1C_12", false, QString(), QString() }));
}

void TestCanisterLevel::withoutMachineModule()
{
    // The old fixture must be gone before the next is built, otherwise two environments would
    // exist at once. m_milk goes with it and must not be used from here on.
    m_fixture.reset();
    m_fixture = std::make_unique<RecipeFixture>(CoreEnvironment::NoCoreModule);
    QVERIFY(!m_fixture->machine());
    Canister canister;
    canister.setName(QStringLiteral("Sugar"));
    canister.threshold()->loadFromDB(false, true, 0, 100, 0);
    LogCatcher log;
    canister.threshold()->setCurrentDecimalGrams(5); // capacity 0: cut to 0, under threshold, empty, "full"
    QVERIFY(canister.threshold()->isEmpty());
    QStringList const expected { "IngredientLevel| void Canister::onIsUnderThresholdChanged() Ingredient 'Sugar' is "
                                 "under threshold. Current grams: 0 Grams for threshold: 100",
        "IngredientLevel| void Canister::onPercentOfSizeChanged() Ingredient 'Sugar' is filled. Current grams: 0" };
    QStringList lines;
    for (LogLineCatcher::Line const &line : log.lines)
        lines << line.message.trimmed();
    // The order counts as well: the threshold event comes before the filled one.
    QCOMPARE(lines, expected);
    canister.notifyFilledByUser(); // nothing to tell
    QVERIFY(canister.isAvailable());
}

void TestCanisterLevel::failedWriteKeepsTheLevel()
{
    // The machine database is not open: the write fails and says so.
    LogCatcher log;
    m_milk->threshold()->setCurrentDecimalGrams(4000);
    // The level in memory is kept although it could not be stored: 4000 is neither rolled back nor
    // cut.
    QCOMPARE(m_milk->threshold()->currentDecimalGrams(), 4000);
    QVERIFY(log.contains(QStringLiteral("Failed to save Canister level !"), LogLevel::Error));
}

void TestCanisterLevel::unmappedEmptyFailureIsNotPassedOn()
{
    openMachineDatabase();
    m_fixture->converter()->emptyFailures.clear();
    LogCatcher log;
    m_milk->threshold()->setCurrentDecimalGrams(5);
    QVERIFY(m_milk->threshold()->isEmpty());
    // Level 5 is both empty and under the threshold, so the warning is still raised; only the
    // failure without a mapping stays away.
    QCOMPARE(m_fixture->machine()->activeFailures(), QList<FailureCommonList::FailureID>({ s_warningFailure }));
    QVERIFY(!log.contains(QStringLiteral("no failure with id")));
}

// An output without a warning failure raises nothing under the threshold, least of all the "All Failure" filter.
void TestCanisterLevel::unmappedWarningFailureIsNotPassedOn()
{
    openMachineDatabase();
    m_fixture->converter()->warningFailures.clear();
    Machine *machine = m_fixture->machine();
    LogCatcher log;
    m_milk->threshold()->setCurrentDecimalGrams(1000);
    QVERIFY(m_milk->threshold()->isUnderThreshold());
    QCOMPARE(machine->activeFailures(), QList<FailureCommonList::FailureID>());
    // The machine may have no entry for this id at all, which is just as good as an inactive one.
    Failure const *all = machine->failure(FailureCommonList::FailureMaxUUID);
    QVERIFY(!all || !all->isActive());
    QCOMPARE(log.count(QStringLiteral("ON !")), 0);
    // Going back above the threshold must be as quiet as falling below it: there is no failure to
    // clear either.
    m_milk->threshold()->setCurrentDecimalGrams(5000);
    QVERIFY(!m_milk->threshold()->isUnderThreshold());
    QCOMPARE(log.count(QString(), LogLevel::Warning), 0);
    QCOMPARE(log.count(QString(), LogLevel::Error), 0);
}

void TestCanisterLevel::encipheredLoadWritesBackOnce()
{
    // Has to be set before the database is opened, so that the file is created enciphered.
    EncryptedMachine.set(true);
    openMachineDatabase(QStringLiteral("machine") + MachineDatabase::EncryptedFileExtension);
    MachineDatabase *db = m_fixture->machine()->machineDatabase();
    QString const path = db->fileInfoConst().absoluteFilePath();
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("machine.machinedb"));

    // Stored rows, written by canisters outside the configuration: milk under its threshold with 2
    // dispensings counted, and a second canister above its threshold.
    {
        Canister stored;
        stored.setDbId(3);
        stored.threshold()->loadFromDB(false, false, 1000, 100, 0);
        // The count is set before the level, because the level change writes both values: the row
        // becomes 500 with 2.
        stored.threshold()->selectionsUnderThreshold = 2;
        stored.threshold()->setCurrentDecimalGrams(500);
        // The same object now writes under another id. Its count goes back to 0 first, so the
        // second row holds 6000 with 0.
        stored.setDbId(4);
        stored.threshold()->selectionsUnderThreshold = 0;
        stored.threshold()->setCurrentDecimalGrams(6000);
    }
    Canister *chocolate = physicalmachinebuilder::addCanister(m_fixture->configuration()->physicalMachine(),
        InputsOutputs::IOSoluble3Output, InputsOutputs::Instant1Pump, Canister::ChocolateCanister);
    QVERIFY(chocolate);
    chocolate->setDbId(4);
    chocolate->threshold()->loadFromDB(false, true, 1000, 100, 0);

    // Started only after the rows were stored, so their writes are not counted.
    RenameCounter renames(m_dir->path(), QStringLiteral("machine.machinedb"));
    QVERIFY(renames.isValid());
    QVERIFY(db->loadCanistersLevel());
    // Two canisters get their level from this load, yet the enciphered file is replaced once and
    // not once per canister.
    QCOMPARE(renames.take(), 1);

    QCOMPARE(m_milk->threshold()->currentDecimalGrams(), 500);
    QCOMPARE(m_milk->threshold()->selectionsUnderThreshold, 2);
    QVERIFY(m_milk->threshold()->isUnderThreshold());
    QCOMPARE(chocolate->threshold()->currentDecimalGrams(), 6000);

    QString const plain = m_dir->filePath(QStringLiteral("check.sqlite"));
    // Reads the file itself through a deciphered copy, since a query on the open connection would
    // not show what reached the disk.
    QVERIFY(AbstractPhysicalDatabase::decipherFile(path, plain, dbsecrets::machineDatabaseKey()));
    QCOMPARE(runOnFile(plain, {},
                 QStringLiteral("SELECT Canister_ID, Canister_dGrams, Selection_Do_In_Treshold FROM Canister_Level "
                                "ORDER BY Canister_ID")),
        QStringList({ "3|500|2", "4|6000|0" }));
}

void TestCanisterLevel::machineTakesTheModelsConverter()
{
    class ConverterSettings : public TestCoreSettings
    {
    public:
        // Creates a new converter per call and hands it to the caller; only the warning map gets
        // an entry.
        AbstractFailureManagerAndConverter *createFailureManagerAndConverter() const override
        {
            auto *converter = new TestFailureConverter;
            converter->warningFailures.insert(InputsOutputs::IOSoluble4Output, s_warningFailure);
            return converter;
        }
    };
    m_milk = nullptr;
    m_fixture.reset();
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule;
    {
        // Kept in its own block, so that these settings are gone before the standalone machine is
        // built below.
        CoreEnvironmentFixture fixture(options, std::make_unique<ConverterSettings>());
        AbstractFailureManagerAndConverter *converter = fixture.environment()->machine()->failureManagerAndConverter();
        QCOMPARE(converter->convertWarningEmptyfailure(InputsOutputs::IOSoluble4Output), s_warningFailure);
        // The settings fill no input/output mapping for this output, and FailureMaxUUID is the
        // answer for an unmapped one.
        QCOMPARE(converter->convertIOfailure(InputsOutputs::IOSoluble4Output), FailureCommonList::FailureMaxUUID);
    }

    // Without model settings the machine answers through the generic converter's default tables.
    Machine standalone;
    QCOMPARE(standalone.failureManagerAndConverter()->convertWarningEmptyfailure(InputsOutputs::IOSoluble4Output),
        FailureCommonList::FailureEmptyWarningDoser4);
}

QTEST_GUILESS_MAIN(TestCanisterLevel)

#include "tst_canisterlevel.moc"
