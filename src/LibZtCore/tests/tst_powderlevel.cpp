/*
 * Checks how PowderLevel turns level changes, new settings and sensor reports into a stored level,
 * two flags, a dispensing counter and a fixed order of signals. The level is held in tenths of a
 * gram, while capacity and threshold are given in whole grams. Each row of the state table
 * describes a starting state, one call and the outcome. The SignalOrder recorder is attached only
 * once the starting state is set, so the signals of the set-up don't count. The remaining tests
 * cover rounding, silent loading and the order in which clone hands over its values.
 */
#include "recipes/PowderLevel.h"

#include <QStringList>
#include <QTest>

namespace {

// The one call a row of the state table makes on the prepared level. SensorOn, SensorOff, Init,
// Fill and EmptyCheckOff take no amount, so their rows carry 0 in that column.
enum Action
{
    SetLevel,
    Subtract,
    SensorOn,
    SensorOff,
    Init,
    Fill,
    SetWeight,
    EmptyCheckOff
};

// The names of the level's signals, in the order they were emitted.
class SignalOrder : public QObject
{
public:
    // The recorder is the context object of its connections, so they end with it. Declare it after
    // the level it watches, and it is destroyed first.
    explicit SignalOrder(PowderLevel *level)
    {
        // Builds a slot without parameters for each signal. Only the pointer to the name is
        // captured, which is enough because the names passed in are string literals that live as
        // long as the program.
        auto record = [this](char const *name) { return [this, name] { names << QString::fromLatin1(name); }; };
        connect(level, &PowderLevel::levelSensorEnabledChanged, this, record("levelSensorEnabled"));
        connect(level, &PowderLevel::emptyCheckEnabledChanged, this, record("emptyCheckEnabled"));
        connect(level, &PowderLevel::weightWhenFullChanged, this, record("weightWhenFull"));
        connect(level, &PowderLevel::gramsEmptyTresholdChanged, this, record("gramsEmptyTreshold"));
        connect(level, &PowderLevel::erogationsAllowedInThresholdChanged, this, record("erogationsAllowed"));
        connect(level, &PowderLevel::isUnderThresholdChanged, this, record("isUnderThreshold"));
        connect(level, &PowderLevel::isEmptyChanged, this, record("isEmpty"));
        connect(level, &PowderLevel::percentOfSizeChanged, this, record("percentOfSize"));
        connect(level, &PowderLevel::currentGramsChanged, this, record("currentGrams"));
    }
    QStringList names;
};

} // namespace

// Needed for the Action column and its QFETCH. It has to stand outside the unnamed namespace,
// because the macro specializes a Qt template at global scope.
Q_DECLARE_METATYPE(Action)

class TestPowderLevel : public QObject
{
    Q_OBJECT

private slots:
    void stateTable_data();
    void stateTable();
    void percentOfSize_data();
    void percentOfSize();
    void loadFromDbIsSilent();
    void cloneTakesEveryValue();
};

void TestPowderLevel::stateTable_data()
{
    QTest::addColumn<bool>("sensor");
    QTest::addColumn<bool>("emptyCheck");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("startUnder");
    QTest::addColumn<bool>("startEmpty");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("under");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("count"); // dispensings under threshold, 3 before the action
    QTest::addColumn<QStringList>("signalOrder");

    // A changed level reports these two last, after the flags it has altered; the expected lists
    // below are built around that order.
    QStringList const levelSignals { "currentGrams", "percentOfSize" };

    // Without a sensor the level alone decides.
    QTest::newRow("reaching the threshold")
        << false << true << 1000 << 100 << 5000 << false << false << SetLevel << 1005 << 1005 << true << false << 3
        << (QStringList { "isUnderThreshold" } + levelSignals);
    // 9 tenths are 0 whole grams, which counts as empty. The threshold flag was already set, so
    // only isEmpty is reported ahead of the level.
    QTest::newRow("below one gram under threshold")
        << false << true << 1000 << 100 << 1005 << true << false << SetLevel << 9 << 9 << true << true << 3
        << (QStringList { "isEmpty" } + levelSignals);
    // The threshold is compared in whole grams: 1005 tenths are 100 g and still under a threshold
    // of 100, while 1010 are 101 g and above it. Rising above also sets the counter from 3 back to
    // 0.
    QTest::newRow("rising above the threshold")
        << false << true << 1000 << 100 << 9 << true << true << SetLevel << 1010 << 1010 << false << false << 0
        << (QStringList { "isUnderThreshold", "isEmpty" } + levelSignals);
    QTest::newRow("same level") << false << true << 1000 << 100 << 5000 << false << false << SetLevel << 5000 << 5000
                                << false << false << 3 << QStringList();
    // 2000 g hold 20000 tenths, so 25000 is cut to that. Being above the threshold resets the
    // counter even though no flag changes.
    QTest::newRow("above capacity") << false << true << 2000 << 100 << 5000 << false << false << SetLevel << 25000
                                    << 20000 << false << false << 0 << levelSignals;
    // The level is 0 before and after, yet the signals are expected: what counts is that the
    // requested 50 differs from the stored level, not what is left of it after the cut to the
    // capacity.
    QTest::newRow("capacity 0") << false << false << 0 << 0 << 0 << false << false << SetLevel << 50 << 0 << false
                                << false << 3 << levelSignals;
    QTest::newRow("negative level kept") << false << false << 1000 << 100 << 0 << false << false << SetLevel << -15
                                         << -15 << false << false << 3 << levelSignals;
    // With the empty check off a dispensing isn't deducted at all, so neither the level nor a
    // signal changes.
    QTest::newRow("subtract without check") << false << false << 1000 << 100 << 5000 << false << false << Subtract << 50
                                            << 5000 << false << false << 3 << QStringList();
    QTest::newRow("subtract without sensor") << false << true << 1000 << 100 << 5000 << false << false << Subtract << 50
                                             << 4950 << false << false << 0 << levelSignals;
    // 30 - 50 would be -20; without a sensor a subtraction stops at 0. Compare the sensor row
    // below, where -20 is kept.
    QTest::newRow("subtract more than left") << false << true << 1000 << 100 << 30 << true << false << Subtract << 50
                                             << 0 << true << true << 3 << (QStringList { "isEmpty" } + levelSignals);
    QTest::newRow("fill") << false << true << 1000 << 100 << 30 << true << true << Fill << 0 << 10000 << false << false
                          << 0 << (QStringList { "isUnderThreshold", "isEmpty" } + levelSignals);
    // The smaller capacity of 300 g first cuts the level from 5000 to 3000 tenths, with its own
    // signals, and only then is the new weight reported. Hence percentOfSize comes twice.
    QTest::newRow("capacity below level")
        << false << false << 1000 << 100 << 5000 << false << false << SetWeight << 300 << 3000 << false << false << 3
        << (levelSignals + QStringList { "weightWhenFull", "percentOfSize" });

    // With a sensor the board's reports drive the threshold state.
    QTest::newRow("sensor: subtract under threshold")
        << true << true << 1000 << 100 << 30 << true << false << Subtract << 50 << -20 << true << true << 3
        << (QStringList { "isEmpty" } + levelSignals);
    // The level becomes 1000 and not 4990: while the sensor hasn't reported low, a subtraction
    // puts the level at the threshold, 100 g or 1000 tenths, and leaves the flag to the sensor.
    QTest::newRow("sensor: subtract before the report")
        << true << true << 1000 << 100 << 5000 << false << false << Subtract << 10 << 1000 << false << false << 3
        << levelSignals;
    QTest::newRow("sensor: low") << true << true << 1000 << 100 << 5000 << false << false << SensorOn << 0 << 1000
                                 << true << false << 3 << (QStringList { "isUnderThreshold" } + levelSignals);
    QTest::newRow("sensor: low while switched off") << false << true << 1000 << 100 << 5000 << false << false
                                                    << SensorOn << 0 << 5000 << false << false << 3 << QStringList();
    // The cleared report counts as a refill to the full 10000 tenths. Unlike Fill without a
    // sensor, it leaves the counter at 3.
    QTest::newRow("sensor: cleared") << true << true << 1000 << 100 << 1000 << true << false << SensorOff << 0 << 10000
                                     << false << false << 3 << (QStringList { "isUnderThreshold" } + levelSignals);
    QTest::newRow("sensor: cleared while switched off")
        << false << false << 1000 << 100 << 1000 << true << false << SensorOff << 0 << 1000 << true << false << 3
        << QStringList();

    // init after loading or after the technician's changes.
    QTest::newRow("init: check off") << false << false << 1000 << 100 << 5 << true << true << Init << 0 << 5 << false
                                     << false << 3 << QStringList { "isEmpty", "isUnderThreshold" };
    // 5 tenths would be under the threshold and empty, but with a sensor init doesn't derive the
    // flags from the level.
    QTest::newRow("init: sensor") << true << true << 1000 << 100 << 5 << false << false << Init << 0 << 5 << false
                                  << false << 3 << QStringList();
    QTest::newRow("init: under threshold and empty")
        << false << true << 1000 << 100 << 5 << false << false << Init << 0 << 5 << true << true << 3
        << QStringList { "isUnderThreshold", "isEmpty" };
    QTest::newRow("init: above threshold") << false << true << 1000 << 100 << 5000 << true << true << Init << 0 << 5000
                                           << false << true << 0 << QStringList { "isUnderThreshold" };
    // Switching the check off clears only the empty flag. The threshold flag stays set until init
    // runs, as in the row "init: check off".
    QTest::newRow("check switched off") << false << true << 1000 << 100 << 5 << true << true << EmptyCheckOff << 0 << 5
                                        << true << false << 3 << QStringList { "emptyCheckEnabled", "isEmpty" };
}

void TestPowderLevel::stateTable()
{
    QFETCH(bool, sensor);
    QFETCH(bool, emptyCheck);
    QFETCH(int, weight);
    QFETCH(int, threshold);
    QFETCH(int, start);
    QFETCH(bool, startUnder);
    QFETCH(bool, startEmpty);
    QFETCH(Action, action);
    QFETCH(int, amount);

    // The starting state is set without evaluation: the check is switched on silently afterwards.
    PowderLevel level;
    // The capacity has to be loaded before the level is set, because setting the level cuts it to
    // the capacity. The check is off here so that the flags set next aren't overwritten by an
    // evaluation.
    level.loadFromDB(sensor, false, weight, threshold, 2);
    level.setCurrentDecimalGrams(start);
    level.setIsUnderThreshold(startUnder);
    level.setIsEmpty(startEmpty);
    level.selectionsUnderThreshold = 3;
    level.loadFromDB(sensor, emptyCheck, weight, threshold, 2);

    // Attached last, so that names holds the signals of the tested call alone.
    SignalOrder order(&level);
    switch (action) {
    case SetLevel:
        level.setCurrentDecimalGrams(amount);
        break;
    case Subtract:
        level.subtractToCurrentDecimalGrams(amount);
        break;
    case SensorOn:
        level.slotSensorLevelOn();
        break;
    case SensorOff:
        level.slotSensorLevelOff();
        break;
    case Init:
        level.init();
        break;
    case Fill:
        level.resetTreshold();
        break;
    case SetWeight:
        level.setWeightWhenFull(amount);
        break;
    case EmptyCheckOff:
        level.setEmptyCheckEnabled(false);
        break;
    }

    QTEST(level.currentDecimalGrams(), "level");
    QTEST(level.isUnderThreshold(), "under");
    QTEST(level.isEmpty(), "empty");
    QTEST(level.selectionsUnderThreshold, "count");
    QTEST(order.names, "signalOrder");
    QCOMPARE(level.erogationsAllowedInThreshold(), 2); // stored, never evaluated
}

void TestPowderLevel::percentOfSize_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("decimalGrams");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("grams");

    QTest::newRow("no capacity") << 0 << 0 << 100 << 0;
    QTest::newRow("no capacity, negative") << 0 << -15 << 100 << -1;
    // 999 tenths are 99.9 g, shown as 99; of 10000 tenths that is 9.99 percent, shown as 9.
    QTest::newRow("grams truncated") << 1000 << 999 << 9 << 99;
    QTest::newRow("full") << 1000 << 10000 << 100 << 1000;
    // Both values are cut towards zero: -1.5 g gives -1 and -0.15 percent gives 0. With capacity 0
    // the percentage is 100 whatever the level is, which avoids a division by zero.
    QTest::newRow("negative") << 1000 << -15 << 0 << -1;
}

void TestPowderLevel::percentOfSize()
{
    QFETCH(int, weight);
    QFETCH(int, decimalGrams);
    PowderLevel level;
    // The weight goes in first, since the level is cut to it.
    level.setWeightWhenFull(weight);
    level.setCurrentDecimalGrams(decimalGrams);
    QTEST(level.percentOfSize(), "percent");
    QTEST(level.currentGrams(), "grams");
    QTEST(level.property("currentGrams").toInt(), "grams");
}

void TestPowderLevel::loadFromDbIsSilent()
{
    PowderLevel level;
    level.setCurrentDecimalGrams(-5);
    SignalOrder order(&level);
    level.loadFromDB(true, true, 500, 50, 4);
    QVERIFY(order.names.isEmpty());
    QVERIFY(level.levelSensorEnabled());
    QVERIFY(level.emptyCheckEnabled());
    QCOMPARE(level.weightWhenFull(), 500);
    QCOMPARE(level.gramsEmptyTreshold(), 50);
    QCOMPARE(level.erogationsAllowedInThreshold(), 4);
    QVERIFY(!level.isUnderThreshold()); // nothing evaluated

    // Grams through the property: tenths.
    QVERIFY(level.setProperty("currentGrams", 120));
    QCOMPARE(level.currentDecimalGrams(), 1200);
}

void TestPowderLevel::cloneTakesEveryValue()
{
    PowderLevel source;
    // As in the state table, the check stays off while the flags are set by hand, and the second
    // load switches it on silently together with the sensor.
    source.loadFromDB(false, false, 1000, 100, 6);
    source.setCurrentDecimalGrams(5);
    source.setIsUnderThreshold(true);
    source.setIsEmpty(true);
    source.selectionsUnderThreshold = 4;
    source.loadFromDB(true, true, 1000, 100, 6);

    PowderLevel copy;
    SignalOrder order(&copy);
    copy.clone(&source);
    QVERIFY(copy.levelSensorEnabled());
    QVERIFY(copy.emptyCheckEnabled());
    QCOMPARE(copy.weightWhenFull(), 1000);
    QCOMPARE(copy.gramsEmptyTreshold(), 100);
    QCOMPARE(copy.erogationsAllowedInThreshold(), 6);
    QCOMPARE(copy.currentDecimalGrams(), 5);
    QCOMPARE(copy.selectionsUnderThreshold, 4);
    QVERIFY(copy.isUnderThreshold());
    QVERIFY(copy.isEmpty());
    // percentOfSize appears once for the weight and once for the level. The weight has to come
    // before the level, or the level would be cut to the old capacity of the copy. The flags
    // follow the level signals, whereas a level change in the state table reports its flags first.
    QCOMPARE(order.names,
        QStringList(
            { "levelSensorEnabled", "emptyCheckEnabled", "weightWhenFull", "percentOfSize", "gramsEmptyTreshold",
                "erogationsAllowed", "currentGrams", "percentOfSize", "isUnderThreshold", "isEmpty" }));
}

// The level needs no window, so a plain core application is enough.
QTEST_GUILESS_MAIN(TestPowderLevel)

#include "tst_powderlevel.moc"
