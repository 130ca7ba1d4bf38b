/*
 * Checks the service list of machine inputs: which rows each machine model and subtype gets, and
 * how each row's cell turns a raw reading into a text, a number and an image. InputsCheck holds
 * the readings and a table of rows, and its init builds one InputStatus cell per row, tied to it
 * by the row's index. Tests push readings in through setters, then read the cells directly or
 * through a QML ListView. The environment is expensive enough to be shared: useModel keeps it
 * while the model stays the same, and cleanup puts back the settings and language that tests
 * change.
 */
#include "GuiTestMain.h"
#include "ListViewTexts.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "TestCatalogues.h"
#include "TestCoreSettings.h"

#include "coreenvironment/CoreEnvironment.h"
#include "dadd/DoorDeviceFactory.h"
#include "dadd/FakeDoorProtocol.h"
#include "machine/InputStatus.h"
#include "machine/InputsCheck.h"
#include "machine/InputsReferenceTable.h"
#include "translation/Translator.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogLevel.h"
#include "TimerScale.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml>

#include <memory>

using I = InputsCheck;
using Model = HardwareEnvironment::MachineModel;
using Rows = QStringList;

namespace {

QString const Green = QStringLiteral("qrc:/Zt/ServiceMenu/images/LedGreen.png");
QString const Red = QStringLiteral("qrc:/Zt/ServiceMenu/images/LedRed.png");
QString const Opened = QStringLiteral("qrc:/Zt/ServiceMenu/images/door_Opened.png");
QString const Closed = QStringLiteral("qrc:/Zt/ServiceMenu/images/door_Closed.png");
QString const Brewer = QStringLiteral("qrc:/Zt/ServiceMenu/images/white/iconQ6100small.png");
// The degree sign is built from its code point, so the expected texts do not depend on the
// encoding in which this source is read.
QString const Degrees = QString(QChar(0x00B0)) + QLatin1Char('C');

// Where a row's value comes from, as the tables below write it.
QString sourceText(InputsReferenceTable const *row)
{
    struct Source
    {
        I::Getter getter;
        char const *text;
    };
    // A pointer to a member function has no printable name, so the table pairs each getter with a
    // short text and the loop finds it by comparison. An unlisted getter ends as "?", which makes
    // the row comparison fail visibly.
    static Source const sources[] = { { &I::singleBitABInput_DI_Word0, "w0" }, { &I::singleBitABInput_DI_Word1, "w1" },
        { &I::singleBitABInput_DI_Word2, "w2" }, { &I::cupSensor, "cup" }, { &I::connectivitySwitch, "conn" },
        { &I::daddUpperMicroswitch, "upper" }, { &I::daddLowerMicroswitch, "lower" },
        { &I::eSBoilerMeasuredTemp, "es" }, { &I::iNBoilerMeasuredTemp, "in" }, { &I::vacuumPressure, "vac" },
        { &I::vacuumPressureStatus, "vacstatus" }, { &I::vacuumFirstPressurizationStatus, "vacfirst" },
        { &I::wasteBucketFull, "waste" } };
    for (Source const &source : sources) {
        // Bits 0 to 15 select one bit of the reading; 16 and above mean the whole value. Bit 6 of
        // word 0 becomes "w0.6", while the espresso temperature, read whole, is just "es".
        if (source.getter == row->getter())
            return row->bit() >= 16 ? QString::fromLatin1(source.text)
                                    : QStringLiteral("%1.%2").arg(QLatin1String(source.text)).arg(row->bit());
    }
    return QStringLiteral("?");
}

// One row as "identifier type source".
QString rowText(InputsReferenceTable const *row)
{
    // The identifier is found backwards from the row's name, with -1 for a name missing from the
    // map. "17 9 w0.6" thus reads as input 17, shown as type 9, taken from word 0, bit 6.
    return QStringLiteral("%1 %2 %3")
        .arg(I::machineInputsMap.key(row->name(), I::MachineInputs(-1)))
        .arg(row->type())
        .arg(sourceText(row));
}

Rows rowsOf(InputsCheck const &check)
{
    Rows rows;
    for (int i = 0; i < check.inputCount(); ++i)
        rows.append(rowText(check.inputReference(i)));
    return rows;
}

// Reads the list through the count and at functions of the property, the same way QML reaches it,
// so the tests see what a view would see.
QList<InputStatus *> statusesOf(InputsCheck &check)
{
    QQmlListProperty<InputStatus> list = check.inputStatusList();
    QList<InputStatus *> statuses;
    for (int i = 0; i < list.count(&list); ++i)
        statuses.append(list.at(&list, i));
    return statuses;
}

// The two door micro-switches close the list of every model, including those that have no table of
// their own.
Rows const DoorRows { "50 9 upper", "51 9 lower" };

} // namespace

// Holds the one environment the tests share. A test that needs it starts with useModel and makes
// its own InputsCheck, so rows and cells do not carry over, while the global settings, language
// and subtype do until something puts them back.
class TestInputList : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void cleanupTestCase();

    void machineInputsMap();
    void rows_data();
    void rows();
    void initWithoutConfiguration();
    void destroyAndRebuild();
    void lookups();
    void derivedInputs_data();
    void derivedInputs();
    void doorMicroswitches();

    void rendering_data();
    void rendering();
    void changeDetection();
    void animationModes();
    void translationContexts();
    void qmlList();

private:
    // The environment of a model with a loaded configuration, kept while the model stays the same.
    void useModel(Model model, int subtype = -1);

    std::unique_ptr<LoadedGroupFixture> m_fixture;
    // Has a meaning only while m_fixture is set. useModel tests the pointer first, so this
    // starting value is not mistaken for an environment that was already built.
    Model m_model = HardwareEnvironment::NewFenzo;
};

void TestInputList::useModel(Model model, int subtype)
{
    if (!m_fixture || m_model != model) {
        // The old environment is destroyed before the new one is built. Assigning the new one
        // directly would construct it while the old one still existed, and both stand behind the
        // same globals.
        m_fixture.reset();
        LoadedGroupFixture::Options options;
        options.core.model = model;
        m_fixture = std::make_unique<LoadedGroupFixture>(options);
        m_fixture->makeCurrent(m_fixture->configuration());
        m_model = model;
    }
    // Set on every call, also when the environment is kept, because tests change the subtype in
    // between. The default -1 stands for an undefined subtype.
    gHardwareEnv->setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));
}

// Qt Test runs this after each test function and each data row. Cells given up by a finished test
// wait for deletion in the event queue, so they are deleted here, before the next row starts or
// the environment is replaced.
void TestInputList::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The first test works on the static map alone and leaves no environment to reset.
    if (m_fixture) {
        auto *settings = static_cast<TestCoreSettings *>(hardwareSettings());
        settings->m_hasWasteBucket = false;
        settings->m_hasDripTray = false;
        m_fixture->environment()->translator()->setLanguage(QLocale::English, false);
    }
}

// Qt Test calls this after the last test, so the environment is taken down within the test run and
// not left to the destructor of the test object.
void TestInputList::cleanupTestCase() { m_fixture.reset(); }

void TestInputList::machineInputsMap()
{
    // A QMap is ordered by key. With identifiers running from 0 to 62, a size of 63 means that
    // there is no gap: every input has a name.
    QCOMPARE(I::machineInputsMap.size(), 63);
    QCOMPARE(I::machineInputsMap.firstKey(), I::InputAirBreak);
    QCOMPARE(I::machineInputsMap.lastKey(), I::InputVacuumFirstPressurizationStatus);
    QCOMPARE(int(I::InputVacuumFirstPressurizationStatus), 62);
    QCOMPARE(I::machineInputsMap.value(I::InputCpuTemperature), QStringLiteral("CPU Temperature"));
    QCOMPARE(
        I::machineInputsMap.value(I::InputVolumDoser1CoffePresence), QStringLiteral("Volum. doser 1 coffe presence"));
    QCOMPARE(I::machineInputsMap.value(I::InputQ6100Input), QStringLiteral("Q6100 input"));
    QCOMPARE(
        I::machineInputsMap.value(I::MachineInputs(59)), QStringLiteral("Movable nozzle home position microswitch"));
    // Building the map a second time gives the same content, so the static map has not been
    // altered since it was made.
    QCOMPARE(I::initMachineInputsMap(), I::machineInputsMap);
}

void TestInputList::rows_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("warning");

    // Each text is one row in list order, as written by rowText. The same input may sit on another
    // bit in another subtype: input 59 is read from word 1, bit 2 here, from word 2, bit 2 in
    // subtype 8 and from word 1, bit 7 in subtypes 2 and 6.
    Rows const plus { "17 9 w0.6", "18 9 w0.7", "58 9 w1.0", "57 10 w2.3", "22 7 es", "59 9 w1.2", "4 12 waste",
        "27 8 in", "0 12 w0.0", "11 9 cup.0", "10 9 w0.1", "5 9 conn" };
    QTest::newRow("VeltaMiravel 3") << int(HardwareEnvironment::VeltaMiravel) << 3 << plus + DoorRows << false;
    QTest::newRow("VeltaMiravel 7") << int(HardwareEnvironment::VeltaMiravel) << 7 << plus + DoorRows << false;
    QTest::newRow("VeltaMiravel 14") << int(HardwareEnvironment::VeltaMiravel) << 14 << plus + DoorRows << false;
    QTest::newRow("VeltaMiravel 8") << int(HardwareEnvironment::VeltaMiravel) << 8
                                    << Rows { "59 9 w2.2", "4 12 waste", "27 8 in", "0 12 w0.0", "11 9 cup.0",
                                           "10 9 w0.1", "5 9 conn" }
            + DoorRows << false;
    QTest::newRow("VeltaMiravel 6") << int(HardwareEnvironment::VeltaMiravel) << 6
                                    << Rows { "17 9 w1.0", "58 9 w1.5", "57 10 w2.0", "4 12 waste", "22 7 es",
                                           "27 8 in", "0 12 w0.3", "26 9 w0.5", "54 9 w0.6", "55 9 w0.4", "11 9 cup.0",
                                           "10 9 w0.1", "59 9 w1.7", "5 9 conn" }
            + DoorRows << false;
    QTest::newRow("VeltaMiravel 2") << int(HardwareEnvironment::VeltaMiravel) << 2
                                    << Rows { "17 9 w1.0", "18 9 w1.1", "58 9 w1.5", "57 10 w2.0", "4 12 waste",
                                           "22 7 es", "0 12 w0.3", "11 9 cup.0", "10 9 w0.1", "59 9 w1.7", "5 9 conn" }
            + DoorRows << false;
    // A subtype without a table is not an empty list: the connectivity switch and the door rows
    // are still there, and the log gets a warning. An undefined subtype is treated the same way.
    QTest::newRow("VeltaMiravel 5, unsupported")
        << int(HardwareEnvironment::VeltaMiravel) << 5 << Rows { "5 9 conn" } + DoorRows << true;
    QTest::newRow("VeltaMiravel undefined")
        << int(HardwareEnvironment::VeltaMiravel) << -1 << Rows { "5 9 conn" } + DoorRows << true;
    Rows const tamber { "17 9 w0.6", "18 9 w0.7", "4 12 waste", "22 7 es", "27 8 in", "0 12 w0.0", "11 9 cup.0",
        "10 9 w0.1", "49 9 w1.5", "48 10 w1.1", "5 9 conn" };
    QTest::newRow("Tamber 10") << int(HardwareEnvironment::Tamber) << 10 << tamber + DoorRows << false;
    QTest::newRow("Tamber 2") << int(HardwareEnvironment::Tamber) << 2 << tamber + DoorRows << false;
    // Ten rows shared by the subtypes of this model. Subtype 11 adds one row, three vacuum rows
    // and the two door rows, 16 in total; subtype 12 adds three rows in place of the one and
    // reaches 18, the length used in later tests.
    Rows const fenzo { "0 12 w0.0", "11 9 cup.0", "57 10 w2.3", "19 9 w0.5", "21 10 w1.4", "22 7 es", "5 9 conn",
        "15 9 w2.6", "52 9 w1.2", "53 9 w1.1" };
    Rows const vacuum { "60 19 vac", "61 20 vacstatus", "62 21 vacfirst" };
    QTest::newRow("NewFenzo 11") << int(HardwareEnvironment::NewFenzo) << 11
                                 << fenzo + Rows { "58 9 w1.0" } + vacuum + DoorRows << false;
    // Unlike VeltaMiravel, this model accepts an undefined subtype: it gets the table of subtype
    // 11, and no warning is logged.
    QTest::newRow("NewFenzo undefined") << int(HardwareEnvironment::NewFenzo) << -1
                                        << fenzo + Rows { "58 9 w1.0" } + vacuum + DoorRows << false;
    QTest::newRow("NewFenzo 12") << int(HardwareEnvironment::NewFenzo) << 12
                                 << fenzo + Rows { "26 9 w1.0", "54 9 w0.6", "55 9 w2.2" } + vacuum + DoorRows << false;
    // These models get the door rows alone, and that is not worth a warning.
    for (Model model : { HardwareEnvironment::Hallvik2300, HardwareEnvironment::Mursa, HardwareEnvironment::SirkoTouch,
             HardwareEnvironment::SirkoCapacitiveKeys })
        QTest::newRow(qPrintable(QStringLiteral("model %1").arg(model))) << int(model) << 2 << DoorRows << false;
}

// Each model and subtype gets its table, then the two door rows, and one cell per row in the same order.
void TestInputList::rows()
{
    QFETCH(int, model);
    QFETCH(int, subtype);
    QFETCH(Rows, rows);
    QFETCH(bool, warning);

    useModel(Model(model), subtype);
    InputsCheck check;
    QSignalSpy listChanged(&check, &InputsCheck::inputStatusListChanged);
    // The catcher is created before init so that a warning logged while the table is chosen is
    // recorded. The comparison works both ways: supported subtypes must not log it.
    LogCatcher catcher;
    check.init();
    QCOMPARE(rowsOf(check), rows);
    QCOMPARE(catcher.contains("void InputsCheck::init() Unsupported machine model subtype while inputs initialization!",
                 LogLevel::Warning),
        warning);
    QList<InputStatus *> const statuses = statusesOf(check);
    QCOMPARE(statuses.size(), rows.size());
    // A cell knows its row by index, so a cell out of step with the table would show the reading
    // of another input. Comparing the names position by position excludes that.
    for (int i = 0; i < statuses.size(); ++i)
        QCOMPARE(statuses.at(i)->name(), check.inputReference(i)->name());
    // init does not announce the list by itself; a view that is already bound would not learn of
    // the new cells from it.
    QCOMPARE(listChanged.count(), 0);
}

// Without a configuration the lists stay as they are.
void TestInputList::initWithoutConfiguration()
{
    useModel(HardwareEnvironment::NewFenzo, 11);
    InputsCheck check;
    check.init();
    QList<InputStatus *> const before = statusesOf(check);
    QVERIFY(!before.isEmpty());
    m_fixture->makeCurrent(nullptr);
    QVERIFY(!gCoreEnv->hasConfiguration());
    check.init();
    // This compares pointers, so it shows that the very same cells are still there, not a rebuilt
    // list that happens to look alike.
    QCOMPARE(statusesOf(check), before);
    QCOMPARE(check.inputCount(), before.size());
    // The configuration has to be made current again here. useModel does so only when it builds a
    // new environment, and the next test asks for the same model and keeps this one.
    m_fixture->makeCurrent(m_fixture->configuration());
}

// A rebuilt list has new cells; the old ones, disconnected from the translator, go with the event loop.
void TestInputList::destroyAndRebuild()
{
    useModel(HardwareEnvironment::NewFenzo, 11);
    QVERIFY(installTestCatalogues(*m_fixture->environment()));
    InputsCheck check;
    check.init();
    // A QPointer becomes null when its object is deleted, which lets the test tell a cell that has
    // merely left the list from one that is gone.
    QPointer<InputStatus> const old = statusesOf(check).first();
    QSignalSpy oldNames(old.data(), &InputStatus::nameChanged);
    // This is the subtype with 18 rows. Changing it has no effect on an existing list until init
    // runs again.
    gHardwareEnv->setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
    check.init();
    QCOMPARE(check.inputCount(), 18);
    QVERIFY(!statusesOf(check).contains(old.data()));
    QVERIFY(old);
    // A cell QML still holds stays valid until the event loop runs.
    QCOMPARE(old->name(), QStringLiteral("Air Break"));
    // The old cell is still alive at this point, so it could react to the language change. The
    // count of 0 shows that it was disconnected when it left the list, not that it was already
    // deleted.
    m_fixture->environment()->translator()->setLanguage(QLocale::Italian, false);
    QCOMPARE(oldNames.count(), 0);
    // Deferred deletions are not carried out by a plain call into the test, so they are delivered
    // explicitly. Afterwards the QPointer must be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);

    check.destroy();
    QCOMPARE(check.inputCount(), 0);
    QQmlListProperty<InputStatus> list = check.inputStatusList();
    QCOMPARE(list.count(&list), 0);
    // The property offers no append or clear function, which makes the list read-only for QML.
    QVERIFY(!list.append);
    QVERIFY(!list.clear);
}

// Sensors are looked up by identifier, whatever the language.
void TestInputList::lookups()
{
    useModel(HardwareEnvironment::VeltaMiravel, 8);
    InputsCheck check;
    check.init();
    check.setSingleBitsABInputs({ 0, 0, 1 << 2 });
    QCOMPARE(check.getInputStatusValue(I::InputMovableNozzleHomePositionMicroswitch), QVariant("True"));
    // The nozzle switch of subtype 8 sits on word 2, bit 2. Setting only bit 7 of word 1 clears
    // it, and that bit is left in place on purpose for the next subtype.
    check.setSingleBitsABInputs({ 0, 1 << 7, 0 });
    QCOMPARE(check.getInputStatusValue(I::InputMovableNozzleHomePositionMicroswitch), QVariant("False"));
    // Subtype 8 has no row for the espresso boiler, so the lookup returns an invalid QVariant and
    // not a default value.
    QVERIFY(!check.getInputStatusValue(I::InputEsBoilerTemperature).isValid());

    gHardwareEnv->setModelSubtype(HardwareSettings::SubtypeVeltaMiravelStd);
    check.init();
    // No new reading has been set. Bit 7 of word 1 is still there from before, and this subtype
    // reads the nozzle switch from exactly that bit, so the answer turns to "True" through the
    // table alone.
    QCOMPARE(check.getInputStatusValue(I::InputMovableNozzleHomePositionMicroswitch), QVariant("True"));
    check.setSingleBitsABInputs({ 0, 0, 1 << 2 });
    QCOMPARE(check.getInputStatusValue(I::InputMovableNozzleHomePositionMicroswitch), QVariant("False"));

    // Under a language that renames the cup sensor the lookup still finds it.
    QVERIFY(installTestCatalogues(*m_fixture->environment()));
    m_fixture->environment()->translator()->setLanguage(QLocale::Italian, false);
    QList<InputStatus *> const statuses = statusesOf(check);
    QCOMPARE(statuses.at(7)->name(), QStringLiteral("Sensore tazza"));
    check.setCupSensor(true);
    QCOMPARE(check.getInputStatusValue(I::InputCupSensor), QVariant("True"));
    check.setCupSensor(false);
    QCOMPARE(check.getInputStatusValue(I::InputCupSensor), QVariant("False"));
}

void TestInputList::derivedInputs_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<bool>("wasteBucket");
    QTest::addColumn<bool>("dripTray");
    QTest::addColumn<int>("word0");
    QTest::addColumn<int>("word1");
    // Waste bucket full, drip tray full, drip tray present, stirrer micro-switch.
    QTest::addColumn<QList<int>>("expected");

    using H = HardwareEnvironment;
    QTest::newRow("no waste bucket, no drip tray")
        << int(H::NewFenzo) << 11 << false << false << 0xFFFF << 0xFFFF << QList<int> { 0, 0, 0, 0 };
    // Word 1, bit 4 would report the drip tray as present, but a machine without a drip tray
    // answers no. In the same way the first row sets every bit and still gets four zeros.
    QTest::newRow("waste bucket without drip tray")
        << int(H::NewFenzo) << 11 << true << false << (1 << 5) << (1 << 4) << QList<int> { 1, 0, 0, 0 };
    // On this model one bit feeds two answers: word 0, bit 5 reports both the waste bucket and the
    // drip tray as full. The tray's presence is read separately, from word 1, bit 4.
    QTest::newRow("NewFenzo bit 5 set") << int(H::NewFenzo) << 11 << true << true << (1 << 5) << 0
                                        << QList<int> { 1, 1, 0, 0 };
    QTest::newRow("NewFenzo tray present")
        << int(H::NewFenzo) << 12 << true << true << (1 << 2) << (1 << 4) << QList<int> { 0, 0, 1, 0 };
    QTest::newRow("VeltaMiravel 2 reads bit 2")
        << int(H::VeltaMiravel) << 2 << true << false << (1 << 2) << 0 << QList<int> { 1, 0, 0, 0 };
    QTest::newRow("VeltaMiravel 6 ignores bit 5")
        << int(H::VeltaMiravel) << 6 << true << false << (1 << 5) << 0 << QList<int> { 0, 0, 0, 0 };
    QTest::newRow("VeltaMiravel 8 reads bit 5")
        << int(H::VeltaMiravel) << 8 << true << false << (1 << 5) << 0 << QList<int> { 1, 0, 0, 0 };
    // Word 1, bit 1 is set in this row and the next to keep the stirrer switch quiet, since that
    // switch is active low. The row for the pressed stirrer sets every bit of the word except this
    // one.
    QTest::newRow("Tamber 2 reads bit 2")
        << int(H::Tamber) << 2 << true << false << (1 << 2) << (1 << 1) << QList<int> { 1, 0, 0, 0 };
    QTest::newRow("Tamber 10 reads bit 5")
        << int(H::Tamber) << 10 << true << false << (1 << 2) << (1 << 1) << QList<int> { 0, 0, 0, 0 };
    QTest::newRow("Tamber stirrer pressed")
        << int(H::Tamber) << 10 << false << false << 0 << (~(1 << 1) & 0xFFFF) << QList<int> { 0, 0, 0, 1 };
    QTest::newRow("NewFenzo has no stirrer switch")
        << int(H::NewFenzo) << 11 << false << false << 0 << 0 << QList<int> { 0, 0, 0, 0 };
}

void TestInputList::derivedInputs()
{
    QFETCH(int, model);
    QFETCH(int, subtype);
    QFETCH(bool, wasteBucket);
    QFETCH(bool, dripTray);
    QFETCH(int, word0);
    QFETCH(int, word1);
    QFETCH(QList<int>, expected);

    useModel(Model(model), subtype);
    auto *settings = static_cast<TestCoreSettings *>(hardwareSettings());
    settings->m_hasWasteBucket = wasteBucket;
    settings->m_hasDripTray = dripTray;
    InputsCheck check;
    // No init is needed: these answers are worked out from the words, the settings and the model,
    // not from the table of rows.
    check.setSingleBitsABInputs({ word0, word1, 0 });
    // The outer parentheses keep the commas inside the braces from being taken as separators
    // between the macro's arguments.
    QCOMPARE(
        (QList<int> { check.wasteBucketFull(), check.dripTrayFull(), check.dripTrayPresent(), check.stirrerMicro() }),
        expected);
}

// The door's micro-switches arrive from its protocol and are announced as a list change; the dummy protocol
// reports none.
void TestInputList::doorMicroswitches()
{
    useModel(HardwareEnvironment::NewFenzo, 11);
    // The factor is static, so it would also apply to later tests; the last line of this test sets
    // it back to 1.
    TimerScale::setFactor(0.05);
    core::dadd::FakeDoorProtocol door;
    // The protocol has to be replaced before the InputsCheck is constructed. The inner block then
    // ends the life of that object before the factory is reset and the fake door goes out of
    // scope.
    core::dadd::DoorDeviceProtocolFactory::useForTests(&door);
    {
        InputsCheck check;
        check.init();
        QSignalSpy listChanged(&check, &InputsCheck::inputStatusListChanged);
        // The readings arrive through the event loop, so the macro keeps it running until two
        // announcements have come in or its time is up.
        QTRY_COMPARE(listChanged.count(), 2);
        QCOMPARE(check.daddUpperMicroswitch(), door.upperMicroswitch());
        QCOMPARE(check.daddLowerMicroswitch(), 1);
        QList<InputStatus *> const statuses = statusesOf(check);
        // The door rows are the last two of the list, upper first, so their cells are addressed
        // from the end.
        QCOMPARE(statuses.at(statuses.size() - 2)->value(), QVariant("False"));
        QCOMPARE(statuses.last()->value(), QVariant("True"));
    }
    core::dadd::DoorDeviceProtocolFactory::resetForTests();
    {
        InputsCheck check;
        QSignalSpy listChanged(&check, &InputsCheck::inputStatusListChanged);
        // Gives a queued announcement the chance to arrive; without it the count of 0 would prove
        // nothing.
        QCoreApplication::processEvents();
        QCOMPARE(listChanged.count(), 0);
        QCOMPARE(check.daddLowerMicroswitch(), 0);
    }
    TimerScale::setFactor(1);
}

void TestInputList::rendering_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bit");
    QTest::addColumn<int>("reading");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("image");

    QString const none;
    auto text = [](char const *value) { return QVariant(QString::fromUtf8(value)); };
    auto celsius = [](char const *number) { return QVariant(QString::fromLatin1(number) + Degrees); };

    // Bit 3 is tested once with only that bit set and once with the three bits below it set, so a
    // cell that looked at the whole value would fail the second row. Bit 16 means the whole
    // reading, where any value but 0 counts as set.
    QTest::newRow("generic bit 3 set") << int(I::TypeGenericTrueFalse) << 3 << 0b1000 << text("True") << Green;
    QTest::newRow("generic bit 3 clear") << int(I::TypeGenericTrueFalse) << 3 << 0b0111 << text("False") << Red;
    QTest::newRow("generic bit 15") << int(I::TypeGenericTrueFalse) << 15 << 0x8000 << text("True") << Green;
    QTest::newRow("generic whole") << int(I::TypeGenericTrueFalse) << 16 << 2 << text("True") << Green;
    QTest::newRow("false-true set") << int(I::TypeGenericFalseTrue) << 16 << 1 << text("False") << Red;
    QTest::newRow("false-true clear") << int(I::TypeGenericFalseTrue) << 16 << 0 << text("True") << Green;
    QTest::newRow("empty-full set") << int(I::TypeGenericEmptyFull) << 0 << 1 << text("Empty") << Red;
    QTest::newRow("empty-full clear") << int(I::TypeGenericEmptyFull) << 0 << 0 << text("Full") << Green;
    QTest::newRow("full-empty set") << int(I::TypeGenericFullEmpty) << 0 << 1 << text("Full") << Green;
    QTest::newRow("full-empty clear") << int(I::TypeGenericFullEmpty) << 0 << 0 << text("Empty") << Red;
    QTest::newRow("drip level set") << int(I::TypeDripTrayMeasuredLevel) << 16 << 7 << text("Full") << Red;
    QTest::newRow("drip level clear") << int(I::TypeDripTrayMeasuredLevel) << 16 << 0 << text("Empty") << Green;
    QTest::newRow("door set") << int(I::TypeDOOR) << 1 << 2 << text("Opened") << Opened;
    // The reading is 1 and the row looks at bit 1, whose value is 2, so the switch counts as clear
    // although the number is not zero.
    QTest::newRow("door clear") << int(I::TypeDOOR) << 1 << 1 << text("Closed") << Closed;
    QTest::newRow("photocell") << int(I::TypeFOTOC_RX) << 16 << 1 << text("True") << Green;
    QTest::newRow("photocell 1") << int(I::TypeFOTOC_RX1) << 16 << 0 << text("False") << Red;
    QTest::newRow("cup sensor left") << int(I::TypeCupSensorLeft) << 16 << 1 << text("True") << Green;
    QTest::newRow("cup sensor right") << int(I::TypeCupSensorRight) << 16 << 0 << text("False") << Red;
    // An unknown type is shown like the generic true or false one.
    QTest::newRow("type beyond the list") << 40 << 16 << 1 << text("True") << Green;
    QTest::newRow("encoder") << int(I::TypeEncoderTacho) << 16 << 1234 << QVariant(1234) << Brewer;
    // Below 180 the level is green, from 180 on red. Up to 1023 the number is still shown; 1024 is
    // out of range and becomes "--".
    QTest::newRow("steam level 179") << int(I::TypeSteamInputLevel) << 16 << 179 << QVariant(179) << Green;
    QTest::newRow("steam level 180") << int(I::TypeSteamInputLevel) << 16 << 180 << QVariant(180) << Red;
    QTest::newRow("steam level 1023") << int(I::TypeSteamInputLevel) << 16 << 1023 << QVariant(1023) << Red;
    QTest::newRow("steam level 1024") << int(I::TypeSteamInputLevel) << 16 << 1024 << text("--") << Red;
    QTest::newRow("steam level bit") << int(I::TypeSteamInputLevel) << 2 << 0 << QVariant(0) << Green;
    // Temperatures arrive in tenths of a degree: 149 is shown as 14.9. Both ends of the green
    // range belong to it, 150 and 1450, and above 2000 the number gives way to "--".
    QTest::newRow("steam boiler 150") << int(I::TypeSteamBoilerMeasuredTemp) << 16 << 150 << celsius("15") << Green;
    QTest::newRow("steam boiler 149") << int(I::TypeSteamBoilerMeasuredTemp) << 16 << 149 << celsius("14.9") << Red;
    QTest::newRow("steam boiler 1450") << int(I::TypeSteamBoilerMeasuredTemp) << 16 << 1450 << celsius("145") << Green;
    QTest::newRow("steam boiler 1451") << int(I::TypeSteamBoilerMeasuredTemp) << 16 << 1451 << celsius("145.1") << Red;
    QTest::newRow("steam boiler 2000") << int(I::TypeSteamBoilerMeasuredTemp) << 16 << 2000 << celsius("200") << Red;
    QTest::newRow("steam boiler 2001") << int(I::TypeSteamBoilerMeasuredTemp) << 16 << 2001 << text("--") << Red;
    QTest::newRow("fan counter") << int(I::TypeCounterFanFlowSensor) << 16 << 77 << QVariant(77) << none;
    QTest::newRow("grinder 1") << int(I::TypeCounterGrinder1) << 16 << 0 << QVariant(0) << none;
    QTest::newRow("grinder 2") << int(I::TypeCounterGrinder2) << 16 << 12345 << QVariant(12345) << none;
    QTest::newRow("espresso 925") << int(I::TypeESBoilerMeasuredTemp) << 16 << 925 << celsius("92.5") << Green;
    QTest::newRow("espresso 1050") << int(I::TypeESBoilerMeasuredTemp) << 16 << 1050 << celsius("105") << Green;
    QTest::newRow("espresso 1051") << int(I::TypeESBoilerMeasuredTemp) << 16 << 1051 << celsius("105.1") << Red;
    QTest::newRow("espresso 149") << int(I::TypeESBoilerMeasuredTemp) << 16 << 149 << celsius("14.9") << Red;
    QTest::newRow("instant 1000") << int(I::TypeINBoilerMeasuredTemp) << 16 << 1000 << celsius("100") << Green;
    QTest::newRow("instant 0") << int(I::TypeINBoilerMeasuredTemp) << 16 << 0 << celsius("0") << Red;
    QTest::newRow("cpu 299") << int(I::TypeCPUMeasuredTemp) << 16 << 299 << celsius("29.9") << Red;
    QTest::newRow("cpu 300") << int(I::TypeCPUMeasuredTemp) << 16 << 300 << celsius("30") << Green;
    QTest::newRow("cpu 900") << int(I::TypeCPUMeasuredTemp) << 16 << 900 << celsius("90") << Green;
    QTest::newRow("cpu 901") << int(I::TypeCPUMeasuredTemp) << 16 << 901 << celsius("90.1") << Red;
    QTest::newRow("cpu below zero") << int(I::TypeCPUMeasuredTemp) << 16 << -55 << celsius("-5.5") << Red;
    // 12345678 tenths are 1234567.8 degrees. The number is written with six significant digits, so
    // it switches to the exponent form.
    QTest::newRow("cpu seven digits") << int(I::TypeCPUMeasuredTemp) << 16 << 12345678 << celsius("1.23457e+06") << Red;
    QTest::newRow("vacuum -5") << int(I::TypeVacuumMeasuredPressure) << 16 << -5 << text("-0.5 bar") << none;
    QTest::newRow("vacuum 127") << int(I::TypeVacuumMeasuredPressure) << 16 << 127 << text("12.7 bar") << none;
    // The vacuum status is expected as a text, the counters above as numbers. The test compares
    // the variant's type as well, so "0" and 0 are different results here.
    QTest::newRow("vacuum status 0") << int(I::TypeVacuumPressureStatus) << 16 << 0 << text("0") << Red;
    QTest::newRow("vacuum status 1") << int(I::TypeVacuumPressureStatus) << 16 << 1 << text("1") << Green;
    QTest::newRow("vacuum status 2") << int(I::TypeVacuumPressureStatus) << 16 << 2 << text("2") << Red;
    QTest::newRow("first pressurisation ok")
        << int(I::TypeVacuumFirstPressurizationStatus) << 16 << 1 << text("OK") << Green;
    QTest::newRow("first pressurisation not ok")
        << int(I::TypeVacuumFirstPressurizationStatus) << 16 << 0 << text("NOT OK") << Red;
}

// A cell renders its row's reading by type; the image is set with each rendering.
void TestInputList::rendering()
{
    QFETCH(int, type);
    QFETCH(int, bit);
    QFETCH(int, reading);
    QFETCH(QVariant, value);
    QFETCH(QString, image);

    useModel(HardwareEnvironment::NewFenzo, 11);
    InputsCheck check;
    check.init();
    // Row 5 reads the espresso temperature whole; any type can be shown over it.
    QCOMPARE(check.inputReference(5)->getter(), I::Getter(&I::eSBoilerMeasuredTemp));
    // The reading travels through the espresso temperature whatever the type of the row under
    // test, since the cell takes its value from row 5 and only its appearance from the type.
    check.setESBoilerMeasuredTemp(reading);
    InputStatus cell(&check, type, bit, 5);
    QSignalSpy images(&cell, &InputStatus::imageSourceChanged);
    QSignalSpy shown(&cell, &InputStatus::showImageChanged);
    // Reading the value is what sets the image, so the spies are connected before it and the image
    // is looked at after it. Asking for the image first would show the state before any rendering.
    QVariant const rendered = cell.property("value");
    QCOMPARE(rendered, value);
    // Comparing variants may convert between a number and a text, so the types are checked
    // separately.
    QCOMPARE(rendered.type(), value.type());
    QCOMPARE(cell.imageSource(), QUrl(image));
    QCOMPARE(cell.showImage(), !image.isEmpty());
    QCOMPARE(images.count(), image.isEmpty() ? 0 : 1);
    QCOMPARE(shown.count(), image.isEmpty() ? 0 : 1);
    // Every text counts as translatable, temperatures and "--" included; plain numbers do not.
    QCOMPARE(cell.isTranslatable(rendered), value.type() == QVariant::String);
    // A second rendering sets the same image: nothing is announced.
    cell.value();
    QCOMPARE(images.count(), image.isEmpty() ? 0 : 1);
}

// The value is announced when the rendering differs from the last announced one, which starts as the number 0.
void TestInputList::changeDetection()
{
    useModel(HardwareEnvironment::NewFenzo, 11);
    InputsCheck check;
    check.init();
    check.setESBoilerMeasuredTemp(0);
    InputStatus counter(&check, I::TypeCounterGrinder1, 16, 5);
    InputStatus generic(&check, I::TypeGenericTrueFalse, 16, 5);
    QSignalSpy counterChanged(&counter, &InputStatus::valueChanged);
    QSignalSpy genericChanged(&generic, &InputStatus::valueChanged);
    // The counter renders the number 0, equal to the starting value, and stays silent. After the
    // reading 3 below, the first check announces the change and remembers it, so the second one is
    // silent again.
    counter.checkIfValueChanged();
    generic.checkIfValueChanged();
    QCOMPARE(counterChanged.count(), 0);
    // "False" is a text, not the number 0.
    QCOMPARE(genericChanged.count(), 1);
    generic.checkIfValueChanged();
    QCOMPARE(genericChanged.count(), 1);
    check.setESBoilerMeasuredTemp(3);
    counter.checkIfValueChanged();
    counter.checkIfValueChanged();
    generic.checkIfValueChanged();
    QCOMPARE(counterChanged.count(), 1);
    QCOMPARE(genericChanged.count(), 2);

    // After a board answer every cell of the list checks itself.
    QList<InputStatus *> const statuses = statusesOf(check);
    QSignalSpy airBreak(statuses.at(0), &InputStatus::valueChanged);
    QSignalSpy espresso(statuses.at(5), &InputStatus::valueChanged);
    QSignalSpy espressoImage(statuses.at(5), &InputStatus::imageSourceChanged);
    // This is the first check of these cells. Both render texts, which differ from the starting
    // number 0, and the espresso image changes from none to red, hence one signal each.
    check.refreshNotifyChangedSignals();
    QCOMPARE(airBreak.count(), 1);
    QCOMPARE(espresso.count(), 1);
    QCOMPARE(espressoImage.count(), 1);
    check.setESBoilerMeasuredTemp(4);
    // Bit 0 of word 0 is the air break, which flips from "Empty" to "Full". The espresso reading
    // goes from 0.3 to 0.4 degrees. Two refreshes follow, yet each cell adds a single
    // announcement, because the second finds nothing new.
    check.setSingleBitsABInputs({ 1, 0, 0 });
    check.refreshNotifyChangedSignals();
    check.refreshNotifyChangedSignals();
    QCOMPARE(airBreak.count(), 2);
    QCOMPARE(espresso.count(), 2);
    // Still red: the image is not announced again.
    QCOMPARE(espressoImage.count(), 1);
}

void TestInputList::animationModes()
{
    useModel(HardwareEnvironment::NewFenzo, 11);
    InputsCheck check;
    check.init();
    // Walks through every type so that a newly added one is covered too. Three temperature types
    // animate on a change of image, the others on a change of value, and a cell never does both;
    // the steam boiler temperature belongs to the second group.
    for (int type = 0; type < I::InputTypeMaxNumber; ++type) {
        InputStatus cell(&check, type, 16, 5);
        bool const onImage = type == I::TypeESBoilerMeasuredTemp || type == I::TypeINBoilerMeasuredTemp
            || type == I::TypeCPUMeasuredTemp;
        QVERIFY2(cell.animationOnImageSourceChange() == onImage, qPrintable(QString::number(type)));
        QVERIFY2(cell.animationOnValueChange() == !onImage, qPrintable(QString::number(type)));
        QCOMPARE(cell.property("animationOnImageSourceChange").toBool(), onImage);
    }
    // A cell made by QML has no monitor and shows nothing.
    InputStatus alone;
    QVERIFY(!alone.value().isValid());
    QVERIFY(alone.name().isEmpty());
    QVERIFY(alone.animationOnValueChange());
    QVERIFY(!alone.showImage());
}

// A new cell's name is translated in one context, a language change renames it through the other.
void TestInputList::translationContexts()
{
    useModel(HardwareEnvironment::NewFenzo, 11);
    QVERIFY(installTestCatalogues(*m_fixture->environment()));
    Translator *translator = m_fixture->environment()->translator();
    // The language is set before init, because the first name of a cell is translated when it is
    // made. The two catalogue contexts cover different inputs: here the air break is translated
    // and the cup sensor is not.
    translator->setLanguage(QLocale::Italian, false);
    InputsCheck check;
    check.init();
    QList<InputStatus *> const statuses = statusesOf(check);
    InputStatus *airBreak = statuses.at(0);
    InputStatus *cupSensor = statuses.at(1);
    QCOMPARE(airBreak->name(), QStringLiteral("Interruttore aria"));
    QCOMPARE(cupSensor->name(), QStringLiteral("Cup sensor"));
    QSignalSpy renamed(cupSensor, &InputStatus::nameChanged);
    // The language is already Italian; passing true makes the change run anyway. The names now
    // come from the other context, so the two cells swap: the cup sensor is translated and the air
    // break falls back to English.
    translator->setLanguage(QLocale::Italian, true);
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(airBreak->name(), QStringLiteral("Air Break"));
    QCOMPARE(cupSensor->name(), QStringLiteral("Sensore tazza"));
    QCOMPARE(statuses.last()->name(), QStringLiteral("Dadd lower microswitch"));
    // Row 13 is the first pressurisation status of subtype 11. Its reading is still 0, which
    // renders as "NOT OK", and the value is translated along with the names.
    QCOMPARE(statuses.at(13)->property("value"), QVariant(QStringLiteral("NON OK")));
    translator->setLanguage(QLocale::English, false);
    QCOMPARE(cupSensor->name(), QStringLiteral("Cup sensor"));
    QCOMPARE(statuses.at(13)->property("value"), QVariant(QStringLiteral("NOT OK")));
}

// The longest list in a ListView: every delegate reads its cell.
void TestInputList::qmlList()
{
    useModel(HardwareEnvironment::NewFenzo, 12);
    InputsCheck check;
    check.init();
    // Sets the air break, and bit 6 of word 2, which this model shows as the door in row 7.
    check.setSingleBitsABInputs({ 1, 0, 1 << 6 });
    check.setESBoilerMeasuredTemp(925);
    check.setVacuumPressure(-5);
    check.setVacuumPressureStatus(1);
    // As the GUI registers it, so that QML knows the list's element type.
    qmlRegisterType<InputStatus>("com.zt", 1, 0, "InputStatus");
    // Declared before the engine so that it also records what QML reports while the engine is
    // being destroyed; the check follows after the inner block.
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        // The engine refers to this object without a copy. It is declared outside the block and so
        // outlives the engine and the view.
        engine.rootContext()->setContextProperty("inputsCheck", &check);
        QQmlComponent component(&engine);
        // A ListView creates delegates for what is visible. At 20 pixels a row, 18 rows need 360
        // of the 4000 pixels, so every cell gets its delegate and can be read.
        component.setData(R"(
            import QtQuick 2.15
            ListView {
                width: 400; height: 4000
                model: inputsCheck.inputStatusList
                delegate: Item {
                    width: 400; height: 20
                    property string text: modelData.name + "|" + modelData.value + "|" + modelData.imageSource
                                          + "|" + modelData.showImage + "|" + modelData.animationOnValueChange
                                          + "|" + modelData.animationOnImageSourceChange
                }
            })",
            QUrl("qrc:/InputList.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("count").toInt(), 18);
        QStringList const cells = listViewTexts(qobject_cast<QQuickItem *>(root.get()), 18);
        QCOMPARE(cells.at(0), QStringLiteral("Air Break|Full|%1|true|true|false").arg(Green));
        QCOMPARE(cells.at(1), QStringLiteral("Cup sensor|False|%1|true|true|false").arg(Red));
        // 925 tenths render as 92.5 degrees, green. The last two fields are turned round compared
        // with the other cells, as temperatures animate on the image.
        QCOMPARE(cells.at(5), QStringLiteral("ES Boiler Temperature|92.5%1|%2|true|false|true").arg(Degrees, Green));
        QCOMPARE(cells.at(7), QStringLiteral("Door|True|%1|true|true|false").arg(Green));
        // A pressure has no image, so the field between the bars is empty and showImage is false.
        QCOMPARE(cells.at(13), QStringLiteral("Vacuum pressure|-0.5 bar||false|true|false"));
        QCOMPARE(cells.at(14), QStringLiteral("Vacuum pressure status|1|%1|true|true|false").arg(Green));
        QCOMPARE(cells.at(17), QStringLiteral("Dadd lower microswitch|False|%1|true|true|false").arg(Red));
        for (QString const &cell : cells)
            QVERIFY2(!cell.isEmpty(), qPrintable(cells.join('\n')));
        // The view is destroyed while the engine still runs and garbage is collected at once, so
        // that a warning caused by letting go of the cells appears before the final check.
        root.reset();
        engine.collectGarbage();
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// The QML test creates Quick items, which need a GUI application.
ZT_GUI_TEST_MAIN(TestInputList)

#include "tst_inputlist.moc"
