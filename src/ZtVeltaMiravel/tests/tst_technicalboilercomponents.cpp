/*
 * Opens two of the technician's pages as live QML items and compares what they show and save with
 * the configuration, the database and the CAN messages sent. One window, one message recorder and
 * one page host are built once and shared by the rows, so a test that changes the machine puts its
 * values back in a scope guard. Before each row a user is logged in and the recorder emptied;
 * after it, once the guard has run, a collected warning fails the row. Values go from the data
 * table into the settings or the page's items and are read back from the other side.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "CanWords.h"

#include "FailureCommonList.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "guimodule/GuiManager.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanMessage.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using FC = FailureCommonList;
using Words = canwords::Words;

namespace {

// Calls a QML function that takes and returns a var. If the call cannot be made, the result stays
// an invalid QVariant, which toBool() reads as false, so callers also check the effects of the
// call and not only its answer.
QVariant call(QQuickItem *body, char const *function, QVariant const &argument)
{
    QVariant result;
    QMetaObject::invokeMethod(body, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
    return result;
}

} // namespace

// The family's boiler page (its ranges, the Tossani brewer's boost rows and what its save stores and sends) and the
// component tests' list (a test kept from running by its failure), in the program's root window on the simulated
// actuator board.
class TestTechnicalBoilerComponents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void boilerRanges_data();
    void boilerRanges();
    void boilerSave_data();
    void boilerSave();
    void componentTestAvailability_data();
    void componentTestAvailability();

private:
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    ErogationManager *manager() const { return m_root->machine()->erogationManager(); }

    // Declared before the page host, which is built from it: members are destroyed in reverse
    // order, so the window outlives the host even when cleanupTestCase() did not run to its end.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<canwords::SentMessages> m_sent;
};

// The order matters: the configuration is reached through the started window, and the recorder
// already listens when the pages load. A failed check returns from here, and Qt Test then runs
// none of the tests.
void TestTechnicalBoilerComponents::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    m_sent = std::make_unique<canwords::SentMessages>();
    QVERIFY(m_sent->listening());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalBoilerComponents::cleanupTestCase()
{
    // The host goes first, as it was built from the root window.
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalBoilerComponents::init()
{
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // Drops the messages recorded so far, those of the login included, so that a row sees its own
    // traffic only.
    m_sent->take();
}

void TestTechnicalBoilerComponents::cleanup()
{
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// The pickers take their limits from the technician's parameter limits: the NewFenzo's 70 to 105 °C for both
// boilers, 0 to 9 s of boost on the first coffee, 3 to 90 minutes of boost threshold.
void TestTechnicalBoilerComponents::boilerRanges_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<qreal>("min");
    QTest::addColumn<qreal>("max");
    QTest::newRow("espresso temperature") << "espressoTemperature" << 70.0 << 105.0;
    QTest::newRow("instant temperature") << "instantTemperature" << 70.0 << 105.0;
    QTest::newRow("first coffee boost") << "firstCoffeeBoostTime" << 0.0 << 9.0;
    QTest::newRow("espresso boost threshold") << "espressoBoostThreshold" << 3.0 << 90.0;
    QTest::newRow("Tossani boost threshold") << "tossaniBoostThreshold" << 3.0 << 90.0;
}

// The "row" column is the name by which the picker is found in the page, so a renamed item fails
// at the null check and not at the limits.
void TestTechnicalBoilerComponents::boilerRanges()
{
    QFETCH(QString, row);
    QFETCH(qreal, min);
    QFETCH(qreal, max);
    QQuickItem *page = m_pages->open(MenuItem::ActionBoilerParameters);
    QVERIFY(page);
    QQuickItem *picker = TechnicalPagesHost::row(page, qPrintable(row));
    QVERIFY(picker);
    QCOMPARE(picker->property("min").toReal(), min);
    QCOMPARE(picker->property("max").toReal(), max);
}

// With the Tossani brewer the page shows the brewers' boost thresholds and the Tossani boost; its save stores them
// (or keeps them when untouched) for the board's parameters; without that brewer the rows are hidden and the
// stored thresholds stay as they are.
void TestTechnicalBoilerComponents::boilerSave_data()
{
    QTest::addColumn<bool>("tossaniBrewer");
    QTest::addColumn<bool>("changeBoost");
    QTest::addColumn<int>("espressoThreshold");
    QTest::addColumn<int>("tossaniThreshold");
    QTest::newRow("Tossani brewer, boost changed") << true << true << 12 << 25;
    QTest::newRow("Tossani brewer, temperature only") << true << false << 7 << 8;
    QTest::newRow("no Tossani brewer") << false << false << 7 << 8;
}

// Stages thresholds of 7 and 8, opens the page, edits it and saves, then follows the result
// through the settings objects, the two database tables and the messages for the board. In the
// rows that leave the boost alone the expected thresholds are the staged 7 and 8.
void TestTechnicalBoilerComponents::boilerSave()
{
    QFETCH(bool, tossaniBrewer);
    QFETCH(bool, changeBoost);
    QFETCH(int, espressoThreshold);
    QFETCH(int, tossaniThreshold);
    PhysicalMachine *physical = configuration()->physicalMachine();
    MachineSettings *settings = configuration()->machineSettings();
    bool const brewer = physical->hasTossaniBrewer();
    int const temperature = settings->boilerEspressoTemperature();
    // The lambda holds copies of the values read above. A failed QVERIFY in it returns from the
    // lambda alone, so the plain setters come first and the saves, which write what the setters
    // put back, come last.
    auto restore = qScopeGuard([=] {
        physical->setHasTossaniBrewer(brewer);
        settings->setBoilerEspressoTemperature(temperature);
        settings->setBoostTossani(false);
        QVERIFY(configuration()->saveMachineSettings());
        QVERIFY(settings->saveEspressoStartBoostTime(3, 3));
    });
    // What the technician finds stored.
    QVERIFY(settings->saveEspressoStartBoostTime(7, 8));
    // Set before the page opens and its init runs, since the visibility of the boost rows is
    // checked right after.
    physical->setHasTossaniBrewer(tossaniBrewer);
    QQuickItem *page = m_pages->open(MenuItem::ActionBoilerParameters);
    QVERIFY(page);
    QMetaObject::invokeMethod(page, "init");
    // The row's name doubles as the failure message, as the loop would not tell otherwise which
    // one was wrong.
    for (char const *row : { "espressoBoostThreshold", "tossaniBoost", "tossaniBoostThreshold" })
        QVERIFY2(RootWindowFixture::isShown(TechnicalPagesHost::row(page, row)) == tossaniBrewer, row);
    // Checked without the Tossani brewer too: the hidden pickers still hold the stored values. As
    // 7 and 8 differ, pickers that took each other's threshold would be noticed.
    QCOMPARE(TechnicalPagesHost::row(page, "espressoBoostThreshold")->property("value").toInt(), 7);
    QCOMPARE(TechnicalPagesHost::row(page, "tossaniBoostThreshold")->property("value").toInt(), 8);
    // Changed in each data row, so the page has something to save even when the boost is left
    // alone.
    TechnicalPagesHost::row(page, "espressoTemperature")->setProperty("value", 92.5);
    if (changeBoost) {
        TechnicalPagesHost::row(page, "espressoBoostThreshold")->setProperty("value", espressoThreshold);
        TechnicalPagesHost::row(page, "tossaniBoostThreshold")->setProperty("value", tossaniThreshold);
        TechnicalPagesHost::row(page, "tossaniBoost")->setProperty("checked", true);
    }
    QVERIFY(page->property("modified").toBool());
    // Empties the recorder once more; the message looked for at the end can then come only from
    // the save.
    m_sent->take();
    TechnicalPagesHost::save(page);
    QTRY_VERIFY(!page->property("modified").toBool());
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    // The setting counts tenths of a degree: 92.5 typed in becomes 925.
    QCOMPARE(settings->boilerEspressoTemperature(), 925);
    // Index 0 is the espresso brewer and 1 the Tossani one, the same order as the arguments of
    // saveEspressoStartBoostTime().
    QCOMPARE(settings->espressoStartBoostTime(0), espressoThreshold);
    QCOMPARE(settings->espressoStartBoostTime(1), tossaniThreshold);
    QCOMPARE(settings->boostTossani(), changeBoost);
    // The thresholds are kept in a JSON text, which is searched as plain text: key, colon and
    // number have to stand together without a space, as in "espressoBrewer1StartBoostTime":12.
    QString const module = m_pages->stored(
        QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module = 'Database:PreDeliveringSettings' AND "
                       "id_configuration = %1;")
            .arg(configuration()->id()));
    QVERIFY2(module.contains(QStringLiteral("\"espressoBrewer1StartBoostTime\":%1").arg(espressoThreshold)),
        qPrintable(module));
    QVERIFY2(module.contains(QStringLiteral("\"espressoBrewer2StartBoostTime\":%1").arg(tossaniThreshold)),
        qPrintable(module));
    // The columns come back joined by a bar, so the first data row expects "1|925" and the other
    // two "0|925".
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT boost_tossani, boiler_temperature FROM Machine_Settings WHERE "
                                            "id_configuration = %1;")
                                 .arg(configuration()->id())),
        QStringLiteral("%1|925").arg(int(changeBoost)));
    // The board's parameters carry the thresholds (sent with the boiler parameters, which the simulated board
    // does not take).
    AbstractErogationProtocol *protocol = manager()->erogationProtocol();
    // Messages built without a value are compared with messages built from the expected numbers.
    // They agree only if the protocol fills in the stored thresholds by itself, 12 and 25 in the
    // first data row.
    QCOMPARE(canwords::takeWithCommand({ protocol->createSetParameterMessage(VirtualDB::VDB_TempoPrgBoostAcquaQ6100),
                 protocol->createSetParameterMessage(VirtualDB::VDB_TempoPrgBoostAcquaTSI) }),
        canwords::takeWithCommand({ protocol->createSetParameterMessage(
                                        VirtualDB::VDB_TempoPrgBoostAcquaQ6100, quint16(espressoThreshold)),
            protocol->createSetParameterMessage(VirtualDB::VDB_TempoPrgBoostAcquaTSI, quint16(tossaniThreshold)) }));
    // What the board is told at once.
    Words const expected = canwords::takeWithCommand(protocol->createInitInstallationInQuote());
    // Guards the first() below, which needs at least one word in the list.
    QVERIFY(!expected.isEmpty());
    QTRY_VERIFY(m_sent->sent().contains(expected.first()));
}

// A test whose unit has failed is dimmed and, touched, says why instead of starting; a failure of another unit
// leaves it free.
void TestTechnicalBoilerComponents::componentTestAvailability_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("failure");
    // The optional unit fitted for the row: "tossani", "vacuum" or, when empty, neither. Brewer 1
    // is fitted in each row.
    QTest::addColumn<QString>("machine");
    QTest::addColumn<bool>("available");
    using E = ErogationManager;
    QTest::newRow("brewer 1, grinder failed")
        << int(E::ComponentsTestBrewersGrinder1) << int(FC::FailureGrinder) << "" << false;
    QTest::newRow("brewer 1, second grinder failed")
        << int(E::ComponentsTestBrewersGrinder1) << int(FC::FailureGrinder2) << "" << true;
    QTest::newRow("100 ml brewer 1, grinder failed")
        << int(E::ComponentsTestQ5100100mlCoffee) << int(FC::FailureGrinder) << "" << false;
    QTest::newRow("buzzer, grinder failed") << int(E::ComponentsTestBuzzer) << int(FC::FailureGrinder) << "" << true;
    QTest::newRow("capsule release, Tossani brewer failed")
        << int(E::ComponentsSingleCapsuleEject) << int(FC::FailureEspressoGroup2) << "tossani" << false;
    QTest::newRow("vacuum, link lost") << int(E::ComponentsTestVacuum) << int(FC::FailureVacuumCommunication)
                                       << "vacuum" << false;
}

// Raises one failure under an open page, then asks the page to start the test. The answer, the
// active test in the manager, the toasts and the page's wait for an answer must all agree with the
// "available" column.
void TestTechnicalBoilerComponents::componentTestAvailability()
{
    QFETCH(int, command);
    QFETCH(int, failure);
    QFETCH(QString, machine);
    QFETCH(bool, available);
    PhysicalMachine *physical = configuration()->physicalMachine();
    bool const brewer1 = physical->hasBrewer1();
    bool const tossani = physical->hasTossaniBrewer();
    bool const vacuum = physical->hasVacuum();
    // Also resets the active test, so that a check failing between start and stop does not leave a
    // test running for the next row.
    auto restore = qScopeGuard([=] {
        m_root->machine()->setFailure(FC::FailureID(failure), 0);
        manager()->setActiveTest(ErogationManager::ComponentsTestNoTestActive);
        physical->setHasBrewer1(brewer1);
        physical->setHasTossaniBrewer(tossani);
        physical->setHasVacuum(vacuum);
    });
    physical->setHasBrewer1(true);
    physical->setHasTossaniBrewer(machine == QLatin1String("tossani"));
    physical->setHasVacuum(machine == QLatin1String("vacuum"));
    QQuickItem *page = m_pages->open(MenuItem::ActionTestMachineOutputs);
    QVERIFY(page);
    // Raised only after the page is open: the button has to follow a failure that arrives while
    // the technician is looking at it.
    m_root->machine()->setFailure(FC::FailureID(failure), 1);
    RootWindowFixture::processEvents();
    // The button's name ends in the number of the test's command, the same number that start takes
    // below.
    QQuickItem *button = TechnicalPagesHost::row(page, qPrintable(QStringLiteral("test_%1").arg(command)));
    QVERIFY(button);
    QTRY_COMPARE(button->opacity(), available ? 1.0 : 0.5);
    // Both spies are made after the failure was raised, so the single toast counted below is the
    // one caused by the touch.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QSignalSpy results(m_pages->entry(MenuItem::ActionTestMachineOutputs), SIGNAL(testResultShown(QVariant)));
    QCOMPARE(call(page, "start", command).toBool(), available);
    if (available) {
        QCOMPARE(manager()->activeTest(), command);
        QVERIFY(QMetaObject::invokeMethod(page, "stop"));
        // Waits until the page has finished with the stopped test, so that the guard restores the
        // machine under a page at rest.
        QTRY_VERIFY(!m_pages->entry(MenuItem::ActionTestMachineOutputs)->property("waitForAnswer").toBool());
        return;
    }
    Failure const *failed = m_root->machine()->failure(FC::FailureID(failure));
    QVERIFY(failed);
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(m_pages->toast(), QStringLiteral("Not available because of failure: ") + failed->translatedName());
    QCOMPARE(manager()->activeTest(), int(ErogationManager::ComponentsTestNoTestActive));
    // A refused start must not lead to the question about the test's result either.
    QVERIFY(results.isEmpty());
    QVERIFY(!m_pages->entry(MenuItem::ActionTestMachineOutputs)->property("waitForAnswer").toBool());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalBoilerComponents)
#include "tst_technicalboilercomponents.moc"
