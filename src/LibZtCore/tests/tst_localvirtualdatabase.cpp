/*
 * Feeds board parameters to AbstractLocalVirtualDatabase and checks the machine's failures, the
 * log and the messages sent on the bus. A read is answered from the failure with that very number,
 * while a stored value first goes through the machine's converter, which may turn one report into
 * no failure, one or several. Failures that get set are also passed to the converter's
 * setMotorError(), whose refusal resets them. Fixture installs a converter whose mapping and
 * refusals each test can choose. Sending a parameter to the board needs a current configuration
 * and a board marked as configured.
 */
#include "BoardBench.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"

#include "coreenvironment/CoreEnvironment.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/BaseFailureManagerAndConverter.h"

#include "canbus/CanZt.h"

#include "LogLevel.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using F = FailureCommonList;
using V = VirtualDB;
using Failures = QList<F::FailureID>;

Q_DECLARE_METATYPE(V::VDB_Parameter)

namespace {

// Number by which wordsSent() picks the set-parameter messages out of the bus traffic.
constexpr int SetParameter = 3;

// Converts the board numbers it is given; the others as the generic converter does. setMotorError refuses the
// failures listed.
class Converter : public BaseFailureManagerAndConverter
{
public:
    void onEventConfigurationChanged() override { }
    // An entry with an empty list still counts as an entry: the report then becomes no failure at
    // all instead of falling back to the generic conversion.
    QList<F::FailureID> convertFromABFailure(F::FailureID failure, int detail) const override
    {
        return conversions.contains(failure) ? conversions.value(failure)
                                             : BaseFailureManagerAndConverter::convertFromABFailure(failure, detail);
    }
    // Noted before the answer is given, so refused calls are in the list too.
    bool setMotorError(F::FailureID failure, int value) override
    {
        motorErrors.append({ failure, value });
        return !refused.contains(failure);
    }
    QMap<F::FailureID, Failures> conversions;
    Failures refused;
    QList<QPair<F::FailureID, int>> motorErrors;
};

// The base alone, as a family database without tables of its own.
class LocalDatabase : public AbstractLocalVirtualDatabase
{
};

// The bus with the fake board, a core environment with the machine on a loaded configuration (or none), the
// machine's converter replaced by a Converter and four failures in its table.
class Fixture
{
public:
    // Passing false makes no configuration current, which is the state in which nothing may be
    // sent.
    explicit Fixture(bool loadConfiguration = true)
        : bench(CanZt::Address::actuatorBoardNewFenzo(0))
    {
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        group = std::make_unique<LoadedGroupFixture>(options);
        group->makeCurrent(loadConfiguration ? group->configuration() : nullptr);
        auto owned = std::make_unique<Converter>();
        // The machine takes ownership in the next step; this plain pointer stays usable only as
        // long as the machine keeps the converter.
        converter = owned.get();
        machine()->setFailureManagerAndConverter(std::move(owned));
        // Failures the machine already has are left as they are; only those not found are added.
        for (F::FailureID id : { F::FailureEmptyWater, F::FailureDoser1, F::FailureDoser2, F::FailureMixer1 })
            if (!machine()->failure(id))
                machine()->addFailure(id, QStringLiteral("F%1").arg(int(id)));
        // Gives messages from the start-up time to reach the fake board, then drops them, so the
        // tests see only what they send themselves.
        QTest::qWait(50);
        bench.board().clear();
    }

    Machine *machine() const { return group->environment()->machine(); }
    // Only for failures in the table, such as the four the constructor ensures.
    bool active(F::FailureID id) const { return machine()->failure(id)->isActive(); }

    // First member, so the bus is there before the environment is built and goes away after it.
    BoardBench bench;
    std::unique_ptr<LoadedGroupFixture> group;
    Converter *converter = nullptr;
    LocalDatabase database;
};

} // namespace

class TestLocalVirtualDatabase : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void failureReports_data();
    void failureReports();
    void motorErrorResetsTheFailure();
    void sendSetParameterMessage();
    void boardStateTexts();
};

void TestLocalVirtualDatabase::reads_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("level");
    QTest::newRow("active failure") << int(F::FailureEmptyWater) << 1 << " failure_num: 32768  return: true"
                                    << int(LogLevel::Debug);
    QTest::newRow("inactive failure") << int(F::FailureDoser1) << 0 << " return: false" << int(LogLevel::Debug);
    // A failure number the machine does not hold answers 0 and logs an error, so the 0 alone does
    // not mean the same as an inactive failure.
    QTest::newRow("failure not in the table")
        << int(F::FailureDoser10) << 0 << QStringLiteral("AB Requested unknown vdb error %1").arg(F::FailureDoser10)
        << int(LogLevel::Error);
    QTest::newRow("unknown parameter") << int(V::VdbFanDuration) << 0
                                       << QStringLiteral("AB Requested unknown/unsupported vdb message  103 \"%1\"")
                                              .arg(CanZt::vdbToString(V::VdbFanDuration))
                                       << int(LogLevel::Error);
}

// A failure number is read as the failure itself: the converter is not asked.
void TestLocalVirtualDatabase::reads()
{
    QFETCH(int, parameter);
    QFETCH(QString, line);
    QFETCH(int, level);
    Fixture fixture;
    // A trap: if reading went through the converter, the active row would report FailureDoser1,
    // which is inactive, and answer 0 instead of 1.
    fixture.converter->conversions.insert(F::FailureEmptyWater, { F::FailureDoser1 });
    fixture.machine()->setFailureState(F::FailureEmptyWater, 1, true);
    LogCatcher log;
    QTEST(fixture.database.readLocalValue(V::VDB_Parameter(parameter)), "answer");
    QVERIFY2(log.contains(line, level), qPrintable(log.messages().join('\n')));
}

void TestLocalVirtualDatabase::failureReports_data()
{
    // "converted" is what the converter makes of the report, "active" the failures that must then
    // be set, and "unknownLines" the number of error lines expected.
    QTest::addColumn<Failures>("converted");
    QTest::addColumn<int>("value");
    QTest::addColumn<Failures>("active");
    QTest::addColumn<int>("unknownLines");
    QTest::newRow("one") << Failures({ F::FailureDoser1 }) << 1 << Failures({ F::FailureDoser1 }) << 0;
    // Uses 3 rather than 1 to show that the reported value itself reaches the history of each
    // failure.
    QTest::newRow("several") << Failures({ F::FailureDoser1, F::FailureDoser2 }) << 3
                             << Failures({ F::FailureDoser1, F::FailureDoser2 }) << 0;
    QTest::newRow("none") << Failures() << 1 << Failures() << 0;
    // FailureMaxUUID is treated as no failure: nothing is set and one error is logged.
    QTest::newRow("no failure") << Failures({ F::FailureMaxUUID }) << 1 << Failures() << 1;
    // An id missing from the table must not stop the rest of the list from being handled.
    QTest::newRow("not in the table, then one")
        << Failures({ F::FailureDoser10, F::FailureMixer1 }) << 1 << Failures({ F::FailureMixer1 }) << 1;
}

void TestLocalVirtualDatabase::failureReports()
{
    QFETCH(Failures, converted);
    QFETCH(int, value);
    QFETCH(Failures, active);
    QFETCH(int, unknownLines);
    Fixture fixture;
    F::FailureID const reported = F::FailureEmptyWater;
    fixture.converter->conversions.insert(reported, converted);
    LogCatcher log;
    fixture.database.storeLocalValue(V::VDB_Parameter(reported), value);
    // The reported failure is checked as well: it has to stay inactive, because the converter maps
    // it to others.
    for (F::FailureID id : { F::FailureEmptyWater, F::FailureDoser1, F::FailureDoser2, F::FailureMixer1 })
        QCOMPARE(fixture.active(id), active.contains(id));
    for (F::FailureID id : active)
        QCOMPARE(fixture.machine()->failure(id)->history().last().value, value);
    QCOMPARE(log.count(QStringLiteral("Received AB unknown vdb error 32768 value %1 coverted To ").arg(value),
                 LogLevel::Error),
        unknownLines);
    if (converted.contains(F::FailureMaxUUID))
        QVERIFY(log.contains(QStringLiteral("coverted To  33128")));
    // One debug line and one setMotorError() call for each failure set, and none for ids that were
    // not found.
    QCOMPARE(log.count(QStringLiteral("emit failure change  failure_num:"), LogLevel::Debug), active.size());
    QCOMPARE(fixture.converter->motorErrors.size(), active.size());

    // A report of 0 clears them again.
    fixture.database.storeLocalValue(V::VDB_Parameter(reported), 0);
    for (F::FailureID id : active)
        QVERIFY(!fixture.active(id));
}

// A state the converter refuses is reset at once; nothing is left to send.
void TestLocalVirtualDatabase::motorErrorResetsTheFailure()
{
    Fixture fixture;
    fixture.converter->refused = { F::FailureMixer1 };
    // Two changes are expected, one when the failure is set and one when the refusal resets it;
    // the final state alone could not show that it was ever active.
    QSignalSpy changes(fixture.machine()->failure(F::FailureMixer1), &Failure::activeChanged);
    LogCatcher log;
    fixture.database.storeLocalValue(V::VDB_Parameter(F::FailureMixer1), 2);
    QCOMPARE(changes.count(), 2);
    QVERIFY(!fixture.active(F::FailureMixer1));
    QCOMPARE(fixture.converter->motorErrors, (QList<QPair<F::FailureID, int>> { { F::FailureMixer1, 2 } }));
    QVERIFY(!log.contains(QStringLiteral("Failed To send reset TO AB")));

    // Storing is for failures only here: an ordinary parameter such as 103 is logged as an error.
    fixture.database.storeLocalValue(V::VdbFanDuration, 7);
    QVERIFY(log.contains(QStringLiteral("Received AB unknown/unsupported vdb message  103"), LogLevel::Error));
}

void TestLocalVirtualDatabase::sendSetParameterMessage()
{
    {
        Fixture fixture;
        // Before the board is configured nothing goes out.
        QVERIFY(!fixture.database.sendSetParameterMessage(V::VdbFanDuration, 1));
        // This flag alone makes the difference: the same parameter was refused just before.
        fixture.machine()->erogationManager()->setActuatorBoardConfigured(true);
        // The value goes out as one 16-bit word, so higher bits are lost: 70000 arrives as 70000 -
        // 65536 = 4464, and the -1 sent next as 65535.
        QVERIFY(fixture.database.sendSetParameterMessage(V::VdbFanDuration, 70000));
        QVERIFY(fixture.database.sendSetParameterMessage(V::VdbCanChillerId, -1));
        // Sending is not immediate, so this keeps checking until both messages are there. The list
        // must match exactly, which also shows that the refused call sent nothing.
        QTRY_COMPARE(
            fixture.bench.wordsSent(SetParameter), (QList<QList<int>> { { 103, 70000 & 0xFFFF }, { 79, 0xFFFF } }));
    }
    // The block above has ended, so the first bus and environment are gone before these are built.
    Fixture fixture(false);
    QVERIFY(!fixture.group->environment()->hasConfiguration());
    QVERIFY(!fixture.database.sendSetParameterMessage(V::VdbFanDuration, 5));
    // That nothing arrives can't be polled for; the fixed wait gives a stray message time to show
    // up.
    QTest::qWait(100);
    QVERIFY(fixture.bench.wordsSent(SetParameter).isEmpty());
}

void TestLocalVirtualDatabase::boardStateTexts()
{
    // The position in the list is the state number, 0 to 8, so the order matters.
    QStringList const texts { "Init Install check Procedure", "Check Installation of Boilers",
        "Installation finished correctly", "Start Installation process", "Boiler must be manually installed",
        "Boiler/s is/are heating", "Boiler/s is/are in temperature", "Boiler Espresso is heating",
        "Boiler instant is heating" };
    for (int state = 0; state < texts.size(); ++state)
        QCOMPARE(AbstractLocalVirtualDatabase::actuatorBoardStateToString(state), texts.at(state));
    QVERIFY(AbstractLocalVirtualDatabase::actuatorBoardStateToString(9).isNull());
    QVERIFY(AbstractLocalVirtualDatabase::actuatorBoardStateToString(-1).isNull());
    // The low byte of 0x1200 is 0, so a lookup by that byte alone would wrongly give the first
    // text; the whole number has to be compared.
    QVERIFY(AbstractLocalVirtualDatabase::actuatorBoardStateToString(0x1200).isNull());
}

QTEST_GUILESS_MAIN(TestLocalVirtualDatabase)

#include "tst_localvirtualdatabase.moc"
