/*
 * Checks the lookups between outputs and failures that BaseFailureManagerAndConverter holds, and
 * the answers it gives when no machine model changes them. One table leads from an output to its
 * failure and is also searched backwards; separate ones lead to the empty and empty-warning
 * failures. Converter only adds a counter on the way into the first table, which shows when calls
 * are dispatched to a derived class. Each test builds its own Converter, so entries overwritten in
 * one test do not reach another. Lookups that find nothing are checked through their return value
 * and their log line.
 */
#include "LogCatcher.h"

#include "LogLevel.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/BaseFailureManagerAndConverter.h"

#include <QTest>

using FC = FailureCommonList;
using IO = InputsOutputs;
using Failures = QList<FC::FailureID>;

// Lets these enums travel through test columns as QVariant. The list type needs no line of its
// own, because Qt handles a QList of a declared type by itself.
Q_DECLARE_METATYPE(FC::FailureID)
Q_DECLARE_METATYPE(IO::InputsOutputsUUID)

namespace {

// The generic converter, counting the table entries it is given.
class Converter : public BaseFailureManagerAndConverter
{
public:
    void onEventConfigurationChanged() override { }
    // Counts first and then hands the entry on, so the real table is still filled and duplicates
    // are counted as well.
    void addIOConversion(IO::InputsOutputsUUID io, FC::FailureID failure) override
    {
        ++added;
        BaseFailureManagerAndConverter::addIOConversion(io, failure);
    }
    // Initialised after the base constructor has finished. Together with the rule that virtual
    // calls inside a base constructor stay in the base, this means only later calls are counted.
    int added = 0;
};

} // namespace

class TestFailureConverter : public QObject
{
    Q_OBJECT

private slots:
    void defaultTables_data();
    void defaultTables();
    void missingEntries();
    void constructionAndDuplicates();
    void multicupColumns();
    void dualCupTurrets_data();
    void dualCupTurrets();
    void modelDefaults();
    void selectionFailed_data();
    void selectionFailed();
};

void TestFailureConverter::defaultTables_data()
{
    QTest::addColumn<IO::InputsOutputsUUID>("io");
    QTest::addColumn<FC::FailureID>("failure");
    QTest::addColumn<FC::FailureID>("empty");
    QTest::addColumn<FC::FailureID>("warning");
    // FailureMaxUUID is the answer for "no such failure". The mixer and valve rows use it because
    // those outputs have no empty or warning entry.
    FC::FailureID const none = FC::FailureMaxUUID;
    QTest::newRow("soluble 1") << IO::IOSoluble1Output << FC::FailureDoser1 << FC::FailureEmptyDoser1
                               << FC::FailureEmptyWarningDoser1;
    QTest::newRow("soluble 7") << IO::IOSoluble7Output << FC::FailureDoser7 << FC::FailureEmptyDoser7
                               << FC::FailureEmptyWarningDoser7;
    QTest::newRow("soluble 8") << IO::IOSoluble8Output << FC::FailureDoser8 << FC::FailureEmptyDoser8
                               << FC::FailureEmptyWarningDoser8;
    QTest::newRow("soluble 9") << IO::IOSoluble9Output << FC::FailureDoser9 << FC::FailureEmptyDoser9
                               << FC::FailureEmptyWarningDoser9;
    QTest::newRow("espresso 1") << IO::IOEspresso1Output << FC::FailureDoseRelease << FC::FailureEmptyDoserExp1
                                << FC::FailureEmptyWarningDoserExp1;
    QTest::newRow("espresso 2") << IO::IOEspresso2Output << FC::FailureDoseRelease2 << FC::FailureEmptyDoserExp2
                                << FC::FailureEmptyWarningDoserExp2;
    QTest::newRow("mixer 1") << IO::IOMixer1 << FC::FailureMixer1 << none << none;
    QTest::newRow("mixer 6") << IO::IOMixer6 << FC::FailureMixer6 << none << none;
    // The valve mixers map to pump failures of the same number, and the boiler water valve takes
    // number 7.
    QTest::newRow("valve mixer 4") << IO::IOValveMixer4 << FC::FailurePump4 << none << none;
    QTest::newRow("valve mixer 5") << IO::IOValveMixer5 << FC::FailurePump5 << none << none;
    QTest::newRow("valve mixer 6") << IO::IOValveMixer6 << FC::FailurePump6 << none << none;
    QTest::newRow("boiler water valve") << IO::IOValveBoilerWater << FC::FailurePump7 << none << none;
}

void TestFailureConverter::defaultTables()
{
    QFETCH(IO::InputsOutputsUUID, io);
    QFETCH(FC::FailureID, failure);
    QFETCH(FC::FailureID, empty);
    QFETCH(FC::FailureID, warning);
    Converter converter;
    QCOMPARE(converter.convertIOfailure(io), failure);
    // The way back works because each failure in these rows belongs to a single output.
    // constructionAndDuplicates() covers a failure shared by two.
    QCOMPARE(converter.convertFailureIO(failure), io);
    QCOMPARE(converter.convertEmptyfailure(io), empty);
    QCOMPARE(converter.convertWarningEmptyfailure(io), warning);
}

void TestFailureConverter::missingEntries()
{
    Converter converter;
    LogCatcher log;
    // A miss returns FailureMaxUUID and leaves a debug line. NoInput is logged with its name and
    // number, IOMixerHeater with its number alone.
    QCOMPARE(converter.convertIOfailure(IO::NoInput), FC::FailureMaxUUID);
    QCOMPARE(
        log.count(QStringLiteral("Failed to find failure conversion for Io uuid NoInput: 255"), LogLevel::Debug), 1);
    QCOMPARE(converter.convertIOfailure(IO::IOMixerHeater), FC::FailureMaxUUID);
    QCOMPARE(log.count(QStringLiteral("Failed to find failure conversion for Io uuid 37"), LogLevel::Debug), 1);
    QCOMPARE(converter.convertEmptyfailure(IO::IOMixer1), FC::FailureMaxUUID);
    QCOMPARE(converter.convertWarningEmptyfailure(IO::NoInput), FC::FailureMaxUUID);
    // The empty and the warning lookup log the same wording. The line with 71 comes from the empty
    // lookup of IOMixer1, the one with 255 from the warning lookup of NoInput.
    QCOMPARE(log.count(QStringLiteral("Failed to find failure Empty conversion for Io uuid 71"), LogLevel::Debug), 1);
    QCOMPARE(log.count(QStringLiteral("Failed to find failure Empty conversion for Io uuid 255"), LogLevel::Debug), 1);
    QVERIFY(log.messages().first().startsWith(QStringLiteral("virtual FailureCommonList::FailureID")));
    log.clear();
    // The search from failure to output differs from the others: a miss returns NoInput and logs
    // nothing.
    QCOMPARE(converter.convertFailureIO(FC::FailureEmptyWater), IO::NoInput);
    QVERIFY(log.messages().isEmpty());
}

// The constructor enters its own tables without dispatching to the derived class; a duplicate asserts once and
// the later failure wins.
void TestFailureConverter::constructionAndDuplicates()
{
    Converter converter;
    // The counter is still 0 although the table is already filled, as the next line shows.
    QCOMPARE(converter.added, 0);
    QCOMPARE(converter.convertIOfailure(IO::IOSoluble1Output), FC::FailureDoser1);
    LogCatcher log;
    converter.addIOConversion(IO::IOSoluble1Output, FC::FailureMixer1);
    converter.addEmptyConversion(IO::IOSoluble1Output, FC::FailureEmptyDoser2);
    // IOMixer1 had no warning entry, so this call is no duplicate. Of the three additions only the
    // first two produce a message.
    converter.addWarningEmptyConversion(IO::IOMixer1, FC::FailureEmptyWarningDoser2);
    QCOMPARE(log.count(QStringLiteral("Duplicated IO uuid in Failure conversion Table")), 1);
    QCOMPARE(log.count(QStringLiteral("Duplicated IO uuid in Empty Failure conversion Table")), 1);
    QCOMPARE(converter.convertIOfailure(IO::IOSoluble1Output), FC::FailureMixer1);
    QCOMPARE(converter.convertEmptyfailure(IO::IOSoluble1Output), FC::FailureEmptyDoser2);
    QCOMPARE(converter.convertWarningEmptyfailure(IO::IOMixer1), FC::FailureEmptyWarningDoser2);
    // Two outputs on one failure: the lower output answers.
    QCOMPARE(converter.convertFailureIO(FC::FailureMixer1), IO::IOSoluble1Output);
    log.clear();
    // The object is complete now, so each entry passes through the counter. One earlier call plus
    // 11 and 13 entries gives 25; the 24 new ones all repeat an output and log once each.
    converter.initFailureConversion(); // dispatched now, every entry a duplicate
    QCOMPARE(converter.added, 1 + 11 + 13);
    QCOMPARE(log.count(QStringLiteral("Duplicated IO uuid in Failure conversion Table")), 24);
    // The later entry wins here too, so filling the tables again puts back the default that was
    // overwritten above.
    QCOMPARE(converter.convertIOfailure(IO::IOSoluble1Output), FC::FailureDoser1);
}

// Columns run from 1 to 5. Each list holds the column's own release and empty-cups failures,
// followed by the module error that the columns share.
void TestFailureConverter::multicupColumns()
{
    Converter converter;
    QCOMPARE(converter.failuresForMulticupColumn(1),
        Failures({ FC::FailureMCDReleaseCupC1, FC::FailureMCDEmptyCupsC1, FC::FailureMCDModuleError }));
    QCOMPARE(converter.failuresForMulticupColumn(3),
        Failures({ FC::FailureMCDReleaseCupC3, FC::FailureMCDEmptyCupsC3, FC::FailureMCDModuleError }));
    QCOMPARE(converter.failuresForMulticupColumn(5),
        Failures({ FC::FailureMCDReleaseCupC5, FC::FailureMCDEmptyCupsC5, FC::FailureMCDModuleError }));
    LogCatcher log;
    // 0 and 6 lie just outside the range and give an empty list.
    QVERIFY(converter.failuresForMulticupColumn(0).isEmpty());
    QVERIFY(converter.failuresForMulticupColumn(6).isEmpty());
    QCOMPARE(log.count(QStringLiteral("Invalid column id:  6"), LogLevel::Debug), 1);
    // The catcher counts messages that contain the text, so this shorter text matches both invalid
    // columns while the one above matches only column 6.
    QCOMPARE(log.count(QStringLiteral("Invalid column id: "), LogLevel::Debug), 2);

    // Walks the whole id range, FailureMaxUUID included, so an id wrongly added to the group
    // changes the total. Eleven is two failures for each of five columns plus the shared module
    // error, 5 * 2 + 1.
    int multicup = 0;
    for (int id = FC::FailureEmptyWater; id <= FC::FailureMaxUUID; ++id)
        multicup += AbstractFailureManagerAndConverter::isMulticupFailure(FC::FailureID(id)) ? 1 : 0;
    QCOMPARE(multicup, 11);
    for (int column = 1; column <= 5; ++column) {
        for (FC::FailureID id : converter.failuresForMulticupColumn(column))
            QVERIFY(AbstractFailureManagerAndConverter::isMulticupFailure(id));
    }
    // Despite its name this failure is outside the group and is missing from the column lists.
    QVERIFY(!AbstractFailureManagerAndConverter::isMulticupFailure(FC::FailureMulticupMustClean));
}

void TestFailureConverter::dualCupTurrets_data()
{
    QTest::addColumn<int>("turret");
    QTest::addColumn<Failures>("failures");

    Failures const second { FC::FailureVuotoBic2, FC::FailureSgancioBic2 };
    QTest::newRow("turret 1") << 1
                              << Failures { FC::FailureNoCups7oz, FC::FailureReleaseCup7oz, FC::FailureNoCups7ozCheck,
                                     FC::FailureDropCup7oz };
    QTest::newRow("turret 2") << 2 << second;
    // Turret 0 gets the list of turret 2 and not an empty one, unlike an invalid multi-cup column.
    QTest::newRow("turret 0") << 0 << second;
}

// Each turret's list is the failures the machine raises for that turret.
void TestFailureConverter::dualCupTurrets()
{
    QFETCH(int, turret);
    QFETCH(Failures, failures);
    Converter converter;
    QCOMPARE(converter.failuresForDualCupTurret(turret), failures);
    // Compares with the separate checks in Machine, so a failure added on one side only is
    // noticed. Turret 0 is held against the turret 2 check, like its list.
    for (FC::FailureID id : failures)
        QVERIFY(turret == 1 ? Machine::isFailureForTurret1(id) : Machine::isFailureForTurret2(id));
}

// Converter overrides none of the methods asked here, so these are the plain answers of the base
// class.
void TestFailureConverter::modelDefaults()
{
    Converter converter;
    QVERIFY(!converter.failureShouldCleared(FC::FailureEmptyWater, 1));
    QVERIFY(converter.espressoBoilerCouldBeHeated());
    QVERIFY(converter.instantBoilerCouldBeHeated());
    // Even after 0 is passed in, the base class goes on reporting that the errors were received.
    converter.setCheckTossaniVolumetricCounterErrorsReceived(0);
    QVERIFY(converter.tossaniVolumetricCounterErrorsReceived());
    QVERIFY(converter.drySugarFailures().isEmpty());
    QVERIFY(converter.wetSugarFailures().isEmpty());
    QCOMPARE(converter.teaBrewerFailures(), Failures({ FC::FailureZodezAreverGroup, FC::FailureZodezAreverScraper }));
    QVERIFY(!converter.isColdWaterUnitActiveWithColdSelectionsDisplayed());
    QVERIFY(!converter.isSecondEspressoBrewerWithRelatedCoffeeInError());
    QVERIFY(!converter.isSecondEspressoBrewerInError());

    // The conversions to and from actuator board failures pass the id through as a list of one.
    // The second argument has no influence on the result, and FailureMaxUUID is passed on like any
    // other id.
    QCOMPARE(converter.convertFromABFailure(FC::FailureDoser3, 7), Failures({ FC::FailureDoser3 }));
    QCOMPARE(converter.convertFromABFailure(FC::FailureMaxUUID, 0), Failures({ FC::FailureMaxUUID }));
    QCOMPARE(converter.convertToABFailure(FC::FailureDoser3, 7), QList<int>({ int(FC::FailureDoser3) }));
    QVERIFY(converter.setMotorError(FC::FailureMixer1, 0));
    QVERIFY(converter.resetFailure(FC::FailureMixer1).isEmpty());
}

// The first group lists failures that let a running selection finish, the second those that make
// it fail. Close relatives differ: FailureVuotoBic2 lets it end but FailureSgancioBic2 fails it,
// and FailureNoCoffee3 lets it end but FailureNoCoffee does not.
void TestFailureConverter::selectionFailed_data()
{
    QTest::addColumn<FC::FailureID>("failure");
    QTest::addColumn<bool>("fails");
    for (FC::FailureID id : { FC::FailureNoCups7oz, FC::FailureActuatorBoard, FC::FailureNoCups7ozCheck,
             FC::FailureNoCups12oz, FC::FailureActuatorBoardWrongVersion, FC::FailureVuotoBic2, FC::FailureMustClean,
             FC::FailureEsMustClean, FC::FailureInstantMustClean, FC::FailureTeaBrewerMustClean,
             FC::FailureNeedTabletRinsing, FC::FailureCapsulesDistributor, FC::FailureMilkMustClean,
             FC::FailureMilkMustCleanComplete, FC::FailureInstantTemperatureLow, FC::FailureEspressoTemperatureLow,
             FC::FailureBoilerEspresso2TemperatureLow, FC::FailureDaddMicroSwitchPositionError,
             FC::FailureNoCapsuleTossaniCheck, FC::FailureNoCoffee3, FC::FailureMulticupMustClean })
        QTest::addRow("%d lets it end", int(id)) << id << false;
    // FailureMaxUUID is included to show that even the "no failure" id counts as failing the
    // selection.
    for (FC::FailureID id : { FC::FailureEspressoBoiler, FC::FailureEmptyWater, FC::FailureSgancioBic2,
             FC::FailureNoCoffee, FC::FailureSteamTemperatureLow, FC::FailureMaxUUID })
        QTest::addRow("%d fails it", int(id)) << id << true;
}

void TestFailureConverter::selectionFailed()
{
    QFETCH(FC::FailureID, failure);
    Converter converter;
    // QTEST compares the result with the "fails" column of the current row, which is why that
    // column is not fetched above.
    QTEST(converter.failureRaiseSelectionFailed(failure, 1), "fails");
}

// No display is needed, as the tests use only a QCoreApplication.
QTEST_GUILESS_MAIN(TestFailureConverter)

#include "tst_failureconverter.moc"
