/*
 * Attaches two machines, types a number and checks which of them is asked and for what. Each data
 * row gives both selection types, the snacks with their machine and number, the keys and the
 * expected result; typing() builds one table per machine from it before it opens the page. A row
 * ends in one of three ways: a check followed by the product page, the unavailable-selection
 * dialog, or a refused digit with one warning. The package and driver are shared, and each row
 * starts from home.
 */
#include "CustomerPackageFixture.h"
#include "SnackKeypadDriver.h"

#include "configuration/Configuration.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "product/Snack.h"
#include "userselection/UserSelectionManager.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

using MultiMachines::AbstractSlaveMachine;
using MultiMachines::BaseSlaveMachine;

namespace {

int const XX = BaseSlaveMachine::SlaveSelectionTypeXX;
int const ZeroXX = BaseSlaveMachine::SlaveSelectionType6XX;
int const NineXX = BaseSlaveMachine::SlaveSelectionType4XX;
// Used as indexes into the two tables and matched against the first character of "asked", so they
// have to be 0 and 1.
int const First = BaseSlaveMachine::FirstSlaveMachine;
int const Second = BaseSlaveMachine::SecondSlaveMachine;

} // namespace

// The snack keypad with both attached machines, of mixed selection types: which machine a typed number names and
// the number it asks for.
class TestSnackKeypadTwoMachines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void typing_data();
    void typing();

private:
    std::unique_ptr<CustomerPackageFixture> m_package;
    std::unique_ptr<SnackKeypadDriver> m_driver;
};

void TestSnackKeypadTwoMachines::initTestCase()
{
    m_package = std::make_unique<CustomerPackageFixture>(SnackKeypadDriver::options());
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    m_driver = std::make_unique<SnackKeypadDriver>(*m_package);
}

void TestSnackKeypadTwoMachines::init() { QVERIFY(m_driver->home()); }

void TestSnackKeypadTwoMachines::cleanup()
{
    // The modal item warns on every write of its mask opacity, which opening a dialog makes.
    QStringList warnings = m_package->root().warnings().warnings();
    warnings.removeAll(QStringLiteral("Floating point comparison needs context sanity check"));
    // Cleared before the check, which returns on failure, so that one row's warnings are not
    // counted again in the next.
    m_package->root().clearWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    QVERIFY(m_driver->home());
}

void TestSnackKeypadTwoMachines::cleanupTestCase()
{
    m_driver.reset();
    m_package.reset();
}

void TestSnackKeypadTwoMachines::typing_data()
{
    QTest::addColumn<int>("firstType");
    QTest::addColumn<int>("secondType");
    // The snacks: on which machine, with which selection number.
    QTest::addColumn<QList<int>>("snackMachines");
    // Runs parallel to snackMachines: entry s of both lists describes snack s, so the two need the
    // same length.
    QTest::addColumn<QList<int>>("snackNumbers");
    QTest::addColumn<QString>("keys");
    // The longer of the two machines' entries: 3 as soon as one of them takes a prefix, 2 when
    // both are XX.
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("asked"); // "machine selection", empty: none
    QTest::addColumn<QString>("eventLine");

    QString const none;
    QString const noXX
        = QStringLiteral("Warning: first digit is not right for a S&F selection for a XX! Check selection aborted.");
    // The keypad allows three digits here, yet "12" is complete after two, because a first digit
    // of 1 belongs to the XX machine.
    QTest::newRow("XX and 0XX: 1, 2 is the first's 12")
        << XX << ZeroXX << QList<int> { First, Second } << QList<int> { 12, 12 } << "12" << 3 << "0 12" << none;
    // Both machines have a 45, so only the leading 0 can decide. It selects the second machine and
    // is dropped from the question.
    QTest::newRow("XX and 0XX: 0, 4, 5 is the second's 45")
        << XX << ZeroXX << QList<int> { First, Second } << QList<int> { 45, 45 } << "045" << 3 << "1 45" << none;
    QTest::newRow("XX and 9XX: 9, 1, 2 is the second's 12")
        << XX << NineXX << QList<int> { First, Second } << QList<int> { 12, 12 } << "912" << 3 << "1 12" << none;
    QTest::newRow("9XX and XX: 1, 5 is the second's 15")
        << NineXX << XX << QList<int> { Second } << QList<int> { 15 } << "15" << 3 << "1 15" << none;
    QTest::newRow("0XX and 9XX: 0, 4, 5 is the first's 45")
        << ZeroXX << NineXX << QList<int> { First, Second } << QList<int> { 45, 45 } << "045" << 3 << "0 45" << none;
    QTest::newRow("0XX and 9XX: 9, 1, 2 is the second's 12")
        << ZeroXX << NineXX << QList<int> { First, Second } << QList<int> { 12, 12 } << "912" << 3 << "1 12" << none;
    // Both machines want a prefix, so 1 names neither and is refused on the first key, although
    // the first machine has a 15.
    QTest::newRow("0XX and 9XX: no XX for 1")
        << ZeroXX << NineXX << QList<int> { First } << QList<int> { 15 } << "1" << 3 << none << noXX;
    QTest::newRow("both XX: the first takes the number")
        << XX << XX << QList<int> { First, Second } << QList<int> { 15, 15 } << "15" << 2 << "0 15" << none;
    // The first machine completes the entry, and has no such snack: no question to the second.
    QTest::newRow("both XX: the second's snack is out of reach")
        << XX << XX << QList<int> { Second } << QList<int> { 15 } << "15" << 2 << none << none;
}

void TestSnackKeypadTwoMachines::typing()
{
    QFETCH(int, firstType);
    QFETCH(int, secondType);
    QFETCH(QList<int>, snackMachines);
    QFETCH(QList<int>, snackNumbers);
    QFETCH(QString, keys);
    QFETCH(int, maxLength);
    QFETCH(QString, asked);
    QFETCH(QString, eventLine);

    // One table per machine, so the same number can stand in both, as 12 does in the first row.
    QHash<int, int> tables[2];
    for (int s = 0; s < snackMachines.size(); ++s) {
        Snack *snack = m_driver->snack(s);
        snack->setSlaveMachineNumber(BaseSlaveMachine::SlaveMachinesNumber(snackMachines.at(s)));
        snack->setPlanogramId(snackNumbers.at(s));
        tables[snackMachines.at(s)].insert(snackNumbers.at(s), AbstractSlaveMachine::Dispensing);
    }
    m_driver->attach(BaseSlaveMachine::FirstSlaveMachine, firstType, tables[First]);
    m_driver->attach(BaseSlaveMachine::SecondSlaveMachine, secondType, tables[Second]);
    QVERIFY(m_driver->openPage());
    QCOMPARE(m_driver->keypad()->property("maxLength").toInt(), maxLength);
    m_package->root().clearLogs();

    QVERIFY(m_driver->type(keys));
    // Taken right after typing, so it holds the lines of the key handling and not those of the
    // later look-up or answer.
    QStringList const lines = m_driver->eventLines().filter(QStringLiteral("Warning:"));
    if (!asked.isEmpty()) {
        QTRY_COMPARE(m_driver->checks(), QStringList { asked });
        QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
        // The product has to come from the machine that was asked: for "1 45" the selected snack
        // must carry machine number 1.
        QCOMPARE(
            m_package->selection()->selectedProduct()->property("slaveMachineNumber").toInt(), asked.left(1).toInt());
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
    } else if (eventLine.isEmpty()) {
        // No warning and no question: the number was well formed, but the machine it names has no
        // such snack.
        QTRY_VERIFY(m_driver->dialogShown());
        QVERIFY(m_driver->checks().isEmpty());
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
    } else {
        QCOMPARE(m_driver->number(), QString());
        QVERIFY(m_driver->checks().isEmpty());
        // These rows type a single key, so one refusal gives one line.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(eventLine), qPrintable(lines.join('\n')));
    }
}

ZT_ROOT_WINDOW_TEST_MAIN(TestSnackKeypadTwoMachines)
#include "tst_snackkeypad_twomachines.moc"
