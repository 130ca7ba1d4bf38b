/*
 * Plays a technician who calibrates the flow meter, the grinders and the powder canisters: it taps
 * the page's items, lets the simulated board dispense, types a reading and checks what it becomes
 * in memory and in the stores. One window and one page host serve the whole class. Tests change
 * the machine's objects under a scope guard and root-context properties through setContext(),
 * which cleanup() undoes. A run passes through the calibration dialog, the confirmation question,
 * a start timer, the dispensing manager and the value dialog, in that order, and the helpers below
 * follow the same steps. cleanup() waits for the machine to stop before the next row begins.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "FailureCommonList.h"
#include "HardwareEnvironment.h"
#include "LogLevel.h"
#include "MachineContentGroup.h"
#include "PlatformEnvironment.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/MachineDatabase.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "recipes/Canister.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using FC = FailureCommonList;
using C = Canister;

// In milliseconds. Used where a dispensing or a dialog has to be waited for; the QTRY macros
// without a timeout give up after five seconds.
int const Timeout = 10000;
int const Action = MenuItem::ActionVolumetricCounterCalibration;

// A missing item gives an empty text, so a comparison with a real text fails instead of
// dereferencing null.
QString text(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

// The menu frame's failure list as the pages call it.
char const FailureListQml[] = "import QtQuick 2.15\n"
                              "QtObject {\n"
                              "    property bool shown: false\n"
                              "    function delayedShow() { shown = true }\n"
                              "    function close() { shown = false }\n"
                              "}\n";

} // namespace

// The calibrations page in the program's root window over the machine-content group: its title, availability and
// canister boxes, the calibration dialog of each canister kind, and the runs through the dispensing manager on the
// simulated actuator board (the page told the board is real) with what each value typed in becomes, in memory and
// in the configuration group file.
class TestTechnicalCalibrations : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase and cleanupTestCase once, and init and cleanup around each row of
    // a test's _data table, or around the test itself when it has no table.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void titleAndFlowMeterRow_data();
    void titleAndFlowMeterRow();
    void availability_data();
    void availability();
    void canisterBoxes();
    void canisterTaps_data();
    void canisterTaps();
    void dialogButtons_data();
    void dialogButtons();
    void refusedBeforeStarting_data();
    void refusedBeforeStarting();
    void startSequence();
    void calibrationValues_data();
    void calibrationValues();
    void refusalOpensTheFailureList();
    void laboratorySpeeds();
    void laboratorySpeedsRefused();
    void calibrationsRefused();
    void discardAndVisibility();

private:
    Machine *machine() const { return m_root->machine(); }
    ErogationManager *manager() const { return machine()->erogationManager(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    PhysicalMachine *physical() const { return configuration()->physicalMachine(); }
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    // The dialogs belong to the window and not to the page, so they are looked up by name in the
    // root at each call. cleanup() allows for a null result, as it also runs after a test that
    // failed early.
    QQuickItem *confirmDialog() const { return m_root->item(QStringLiteral("globalConfirmDialog")); }
    QQuickItem *calibrationDialog() const { return m_root->item(QStringLiteral("canisterCalibrationDialog")); }
    QQuickItem *valueDialog() const { return m_root->item(QStringLiteral("calibrationValueDialog")); }
    // A timer is no visual item, hence find() and a plain QObject.
    QObject *startTimer() const { return m_root->find(QStringLiteral("calibrationStartTimer")); }
    Canister *canister(int logicalId) const;
    // Sets a root-context property for the case; cleanup() puts every one back.
    void setContext(char const *name, QVariant const &value);
    QQuickItem *openPage();
    bool tapBox(QQuickItem *body, int logicalId);
    bool tap(QQuickItem *within, char const *name)
    {
        return m_root->click(RootWindowFixture::itemIn(within, QString::fromLatin1(name)));
    }
    // A start button of the open calibration dialog, or the flow meter's.
    QQuickItem *startButton(QQuickItem *body, QByteArray const &name) const;
    // Taps a start button and confirms the question.
    bool startAndConfirm(QQuickItem *body, char const *button);
    // The run asked at once, in place of the page's 3 s wait.
    bool fireStartTimer();
    QString storedCanister(Canister *canister);
    bool failureListShown() const { return m_failureList->property("shown").toBool(); }

    // First among the members, so that it is destroyed last; the page host is built from it and
    // the failure list was created by its engine.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Owned here. The root context holds a bare pointer to it, which is why cleanupTestCase()
    // clears the property before the object is deleted.
    std::unique_ptr<QObject> m_failureList;
    // Used as a stack of name and earlier value, filled by setContext() and emptied from its end
    // by cleanup().
    QList<QPair<QString, QVariant>> m_contextBefore;
};

void TestTechnicalCalibrations::initTestCase()
{
    RootWindowOptions options;
    // The group's content is part of the options, so it has to be given before the fixture is
    // built and started.
    options.group = [](ConfigurationGroupFixture &group) { MachineContentGroup::apply(group); };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // The component needs the engine of the window, so that its object can be put into that
    // engine's root context.
    QQmlComponent component(qmlEngine(m_root->window()));
    component.setData(FailureListQml, QUrl());
    m_failureList.reset(component.create());
    QVERIFY2(m_failureList, qPrintable(component.errorString()));
    // Put in place before the pages are loaded, because they reach the list by this name.
    context()->setContextProperty(QStringLiteral("failedDialog"), m_failureList.get());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error() + m_root->warnings().text()));
    QVERIFY(canister(C::EspressoCanister) && canister(C::SugarCanister) && canister(C::EspressoTSICanister));
    // The boiler installation over, as the machine reports it once the board filled it.
    machine()->setIsBoilerFilled(true);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalCalibrations::cleanupTestCase()
{
    // From the user to the used: the pages, then the context's pointer to the failure list, then
    // the list, then the window with its engine.
    m_pages.reset();
    context()->setContextProperty(QStringLiteral("failedDialog"), nullptr);
    m_failureList.reset();
    m_root.reset();
}

void TestTechnicalCalibrations::init()
{
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // The list is shared by all the tests, so a list opened in an earlier row must not count as
    // opened in this one.
    m_failureList->setProperty("shown", false);
}

// Runs after a failed test as well, so it assumes nothing about where the test stopped: a dialog
// may be open, the start timer pending, the door open or the machine dispensing. The wait for the
// machine comes after the timer is stopped, since a pending timer could still begin a new run.
void TestTechnicalCalibrations::cleanup()
{
    for (QQuickItem *dialog : { confirmDialog(), calibrationDialog(), valueDialog() }) {
        if (dialog)
            QMetaObject::invokeMethod(dialog, "close");
    }
    if (QObject *timer = startTimer())
        QMetaObject::invokeMethod(timer, "stop");
    // Goes backwards through the changes. If a test set one property twice, the value found before
    // the first change is put back last and stays.
    while (!m_contextBefore.isEmpty()) {
        QPair<QString, QVariant> const before = m_contextBefore.takeLast();
        context()->setContextProperty(before.first, before.second);
    }
    // The door is closed the way it was opened, through the board's input, and the machine needs a
    // moment to take that over.
    if (machine()->doorOpened()) {
        manager()->simulateVirtualDBDoorStateMessage(false);
        QTRY_VERIFY(!machine()->doorOpened());
    }
    // The time factor goes back to 1 only after this wait, so that a run still going ends at the
    // short pace.
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), Timeout);
    TimerScale::setFactor(1);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Searches by logical id, not by position or database id. Returns null if the group has no such
// canister; initTestCase() checks three of them, and canisterTaps() checks the one it taps.
Canister *TestTechnicalCalibrations::canister(int logicalId) const
{
    for (Canister *entry : configuration()->canisters()) {
        if (entry->logicalId() == logicalId)
            return entry;
    }
    return nullptr;
}

// Remembers the present value before it sets the new one. Call it before openPage(), as the tests
// do, so that the page opens with the new value already in place.
void TestTechnicalCalibrations::setContext(char const *name, QVariant const &value)
{
    QString const key = QString::fromLatin1(name);
    m_contextBefore.append({ key, context()->contextProperty(key) });
    context()->setContextProperty(key, value);
}

// Lets the window draw a frame after opening, so that items are in place before a test taps them.
// Returns null if the page did not open, which callers have to check.
QQuickItem *TestTechnicalCalibrations::openPage()
{
    QQuickItem *body = m_pages->open(Action);
    if (body)
        m_root->waitForFrame();
    return body;
}

// The box is found by the canister's logical id, for example canisterBox followed by the number,
// and the tap goes to the touch area inside it. A box that is not there gives false.
bool TestTechnicalCalibrations::tapBox(QQuickItem *body, int logicalId)
{
    QByteArray const name = "canisterBox" + QByteArray::number(logicalId);
    QQuickItem *box = TechnicalPagesHost::row(body, name.constData());
    return box && m_root->click(RootWindowFixture::itemIn(box, QStringLiteral("canisterBoxArea")));
}

// The flow meter's button sits in a row of the page, the two canister buttons in the calibration
// dialog. For the latter the dialog must have been opened by tapBox() before.
QQuickItem *TestTechnicalCalibrations::startButton(QQuickItem *body, QByteArray const &name) const
{
    if (name == "flowMeterCalibration")
        return RootWindowFixture::itemIn(TechnicalPagesHost::row(body, name.constData()), QStringLiteral("rowButton"));
    return RootWindowFixture::itemIn(calibrationDialog(), QString::fromLatin1(name));
}

// True means that the question came up with the expected text and its button was clicked, not that
// a run has begun. With the door open, startSequence() gets true here and finds the question still
// showing. On the simulated board the question has another text, so this helper would return false
// there.
bool TestTechnicalCalibrations::startAndConfirm(QQuickItem *body, char const *button)
{
    if (!m_root->click(startButton(body, button)))
        return false;
    QQuickItem *question = confirmDialog();
    return QTest::qWaitFor([question] { return question->isVisible(); }, Timeout)
        && text(question) == QStringLiteral("Do you want to start the calibration process ?")
        && m_root->click(RootWindowFixture::itemIn(question, QStringLiteral("confirmButton")));
}

// Proves first that the page has armed its timer with 3000 ms, then stops it and emits its signal
// by hand. Without the stop the timer could fire a second time. The handler runs inside the call,
// so callers can check the dialog's text and the machine's state on the next line.
bool TestTechnicalCalibrations::fireStartTimer()
{
    QObject *timer = startTimer();
    if (!timer || !timer->property("running").toBool() || timer->property("interval").toInt() != 3000)
        return false;
    QMetaObject::invokeMethod(timer, "stop");
    return QMetaObject::invokeMethod(timer, "triggered");
}

// Reads the canister's row straight from the configuration group file, as four columns joined by
// bars: min, max, speed min, speed max. Tests of the doses compare the start of the text, tests of
// the speeds its end.
QString TestTechnicalCalibrations::storedCanister(Canister *canister)
{
    return m_pages->stored(QStringLiteral("SELECT calibration_min, calibration_max, calibration_speed_min, "
                                          "calibration_speed_max FROM Canister WHERE id_canister = %1;")
                               .arg(canister->dbId()));
}

void TestTechnicalCalibrations::titleAndFlowMeterRow_data()
{
    QTest::addColumn<bool>("tamber");
    QTest::addColumn<bool>("espressoBoiler");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("flowMeter");
    QString const both = QStringLiteral("Volumetric counter and canister powder");
    QTest::newRow("espresso boiler") << false << true << both << true;
    QTest::newRow("no espresso boiler") << false << false << both << false;
    // This row has an espresso boiler, so it is the model alone that hides the flow meter and
    // shortens the subtitle.
    QTest::newRow("Tamber") << true << true << QStringLiteral("Canister powder") << false;
}

// The subtitle follows the model; the flow meter is calibrated on a machine with an espresso boiler, never on the
// Tamber model (but its customer-firm edition, which this desktop is not).
void TestTechnicalCalibrations::titleAndFlowMeterRow()
{
    QFETCH(bool, tamber);
    QFETCH(bool, espressoBoiler);
    QFETCH(QString, subtitle);
    QFETCH(bool, flowMeter);
    bool const boiler = physical()->hasEspressoBoiler();
    // Only the boiler is put back here; the model flag went through setContext() and is restored
    // by cleanup().
    auto restore = qScopeGuard([this, boiler] { physical()->setHasEspressoBoiler(boiler); });
    physical()->setHasEspressoBoiler(espressoBoiler);
    setContext("isModelTamber", tamber);
    // Title, subtitle and icon belong to the menu entry and are readable before the page is
    // opened.
    MenuItem *page = m_pages->entry(Action);
    QVERIFY(page);
    QCOMPARE(page->property("title").toString(), QStringLiteral("Calibrations"));
    QCOMPARE(page->property("subtitle").toString(), subtitle);
    QCOMPARE(
        page->property("iconSource").toUrl(), QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/images/white/icon_key2.png")));
    QVERIFY(qobject_cast<MenuPage *>(page)->saveDiscardVisible());
    QQuickItem *body = openPage();
    QVERIFY(body);
    QQuickItem *row = TechnicalPagesHost::row(body, "flowMeterCalibration");
    // The row is looked up in each case, shown or not; the test is about its visibility and not
    // its existence.
    QCOMPARE(shown(row), flowMeter);
    if (flowMeter) {
        QCOMPARE(row->property("label").toString(), QStringLiteral("Flow meter calibration"));
        QCOMPARE(row->property("description").toString(), QStringLiteral("Click to start flow meter calibration"));
        QCOMPARE(
            row->property("buttonText").toString(), QStringLiteral("Start Calibration of CV \n (dispensing 200ml)"));
        // Both lines of the button's text fit inside it.
        auto *button = row->property("button").value<QQuickItem *>();
        auto *text = button->property("label").value<QQuickItem *>();
        QVERIFY(text->implicitHeight() <= button->height());
    }
}

void TestTechnicalCalibrations::availability_data()
{
    QTest::addColumn<bool>("boardFailure");
    QTest::addColumn<bool>("boilerFilled");
    QTest::addColumn<QString>("refusal");
    QString const board = QStringLiteral("Not available because of Machine control board error");
    QTest::newRow("available") << false << true << QString();
    QTest::newRow("board failure") << true << true << board;
    QTest::newRow("boiler being filled")
        << false << false
        << QStringLiteral("Not available because boiler installation is running, wait until procedure finish");
    QTest::newRow("both: the board first") << true << false << board;
}

// Without a working actuator board or while the boiler is filled the page does not open, and a touch says why.
void TestTechnicalCalibrations::availability()
{
    QFETCH(bool, boardFailure);
    QFETCH(bool, boilerFilled);
    QFETCH(QString, refusal);
    // Leaves the machine as initTestCase() made it, with the boiler filled and no board failure,
    // since the page would not open for the tests that follow.
    auto restore = qScopeGuard([this] {
        machine()->setFailure(FC::FailureActuatorBoard, 0);
        machine()->setIsBoilerFilled(true);
    });
    if (boardFailure)
        machine()->setFailure(FC::FailureActuatorBoard, 1);
    machine()->setIsBoilerFilled(boilerFilled);
    RootWindowFixture::processEvents();
    MenuItem *page = m_pages->entry(Action);
    QCOMPARE(page->availabilityCondition(), refusal.isEmpty());
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    // Called in the available row too, where it must raise no toast at all.
    page->availabilityError();
    // The current toast is read only if one was raised since the spy was made; otherwise the text
    // of an earlier test would be taken for this one's.
    QCOMPARE(toasts.isEmpty() ? QString() : m_pages->toast(), refusal);
}

// One box per canister in the machine's display order, named upwards in its colour; a canister whose output failed
// is faint.
void TestTechnicalCalibrations::canisterBoxes()
{
    Canister *chocolate = canister(C::ChocolateCanister);
    // Finds the failure that belongs to the canister's output. FailureMaxUUID is ruled out at
    // once, as there would be no failure to simulate for the faint box below.
    FC::FailureID const failed = machine()->failureManagerAndConverter()->convertIOfailure(chocolate->physicalOutput());
    QVERIFY(failed != FC::FailureMaxUUID);
    // Clears the failure even if a check between raising and clearing it ends the test.
    auto restore = qScopeGuard([this, failed] { machine()->simulateFailure(failed, false); });
    QQuickItem *body = openPage();
    QVERIFY(body);
    // A QQmlListProperty is read through function pointers that take the list itself as an
    // argument, hence count(&sorted) and at(&sorted, i).
    QQmlListProperty<Canister> sorted = physical()->sortedCanistersList();
    int const count = sorted.count(&sorted);
    // The machine lists its canisters but the syrups, which need no calibration.
    int syrups = 0;
    for (MachineContentGroup::CanisterRow const &row : MachineContentGroup::canisters())
        syrups += row.group == 3 ? 1 : 0;
    // Without a syrup in the group, the count below would hold even if syrups were listed, and
    // would prove nothing.
    QVERIFY(syrups > 0);
    QCOMPARE(count, MachineContentGroup::canisters().size() - syrups);
    // Both lists are filled in the machine's order and compared once at the end, so a mismatch is
    // reported as a whole. Each box is looked up by logical id, which ties a label to its own
    // canister and not to a position.
    QStringList names;
    QStringList expected;
    for (int i = 0; i < count; ++i) {
        Canister *entry = sorted.at(&sorted, i);
        expected << entry->name();
        QByteArray const name = "canisterBox" + QByteArray::number(int(entry->logicalId()));
        QQuickItem *box = TechnicalPagesHost::row(body, name.constData());
        QVERIFY2(shown(box), name.constData());
        QCOMPARE(box->property("color").value<QColor>(), QColor(entry->color()));
        QQuickItem *label = RootWindowFixture::itemIn(box, QStringLiteral("canisterBoxName"));
        // A quarter turn against the clock, which makes the name read from bottom to top.
        QCOMPARE(label->rotation(), -90.0);
        QCOMPARE(box->opacity(), 1.0);
        names << text(label);
    }
    QCOMPARE(names, expected);
    QQuickItem *box
        = TechnicalPagesHost::row(body, ("canisterBox" + QByteArray::number(int(C::ChocolateCanister))).constData());
    // The failure comes and goes while the page is open, so the box has to follow the change
    // without the page being opened again.
    machine()->simulateFailure(failed, true);
    QTRY_COMPARE(box->opacity(), 0.1);
    QCOMPARE(box->property("border").value<QObject *>()->property("color").value<QColor>(),
        QColor(QStringLiteral("#f29400")));
    machine()->simulateFailure(failed, false);
    QTRY_COMPARE(box->opacity(), 1.0);
}

// An empty toast stands for no new toast. Each row expects exactly one of the three results:
// dialog, toast or failure list.
void TestTechnicalCalibrations::canisterTaps_data()
{
    QTest::addColumn<int>("logicalId");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("failureList");
    QTest::newRow("powder canister") << int(C::MilkCanister) << false << QString() << true << false;
    QTest::newRow("grinder") << int(C::EspressoCanister) << false << QString() << true << false;
    QTest::newRow("customer firm's capsules")
        << int(C::EspressoTSICanister) << false << QStringLiteral("Calibration of capsules dipsenser not required")
        << false << false;
    QTest::newRow("unavailable canister") << int(C::ChocolateCanister) << true << QString() << false << true;
}

// What a tap on a box does: the calibration dialog of the canister, a toast where none is needed, or the failure list.
void TestTechnicalCalibrations::canisterTaps()
{
    QFETCH(int, logicalId);
    QFETCH(bool, failed);
    QFETCH(QString, toast);
    QFETCH(bool, dialog);
    QFETCH(bool, failureList);
    Canister *tapped = canister(logicalId);
    QVERIFY(tapped);
    FC::FailureID const failure = machine()->failureManagerAndConverter()->convertIOfailure(tapped->physicalOutput());
    // Clears only what this row has raised.
    auto restore = qScopeGuard([this, failure, failed] {
        if (failed)
            machine()->simulateFailure(failure, false);
    });
    if (failed)
        machine()->simulateFailure(failure, true);
    QQuickItem *body = openPage();
    QVERIFY(body);
    // The toast keeps its last text, so no new toast is shown by the text being the same as before
    // the tap.
    QString const before = m_pages->toast();
    QVERIFY(tapBox(body, logicalId));
    RootWindowFixture::processEvents();
    // Waited for, as the page may ask for the list later than the tap. The dialog and the toast
    // are looked at only after that.
    QTRY_COMPARE(failureListShown(), failureList);
    QCOMPARE(calibrationDialog()->isVisible(), dialog);
    QCOMPARE(m_pages->toast(), toast.isEmpty() ? before : toast);
    if (dialog)
        QCOMPARE(calibrationDialog()->property("title").toString(), tapped->name());
}

void TestTechnicalCalibrations::dialogButtons_data()
{
    QTest::addColumn<int>("logicalId");
    QTest::addColumn<bool>("volumetric");
    QTest::addColumn<bool>("bigBrewer");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QString const grinder = QStringLiteral("Grinder's calibration");
    QString const powder = QStringLiteral("Canister's calibration");
    // The group's values: espresso beans 60/120, chocolate (220 V) 90/250, dry sugar 600/450, milk 80/240.
    QTest::newRow("grinder") << int(C::EspressoCanister) << false << false << grinder
                             << "Start Grinder's calibration [6 gr]" << QString();
    // With the doser, the same stored 60 counts hundredths of a gram: 0.6 g, where the plain
    // grinder's button shows 6 g. The small brewer offers this dose alone, while the big one also
    // offers the high dose, 120 or 1.2 g.
    QTest::newRow("volumetric grinder, small brewer")
        << int(C::EspressoCanister) << true << false << grinder << "Release Dose [0.6 gr]" << QString();
    QTest::newRow("volumetric grinder, big brewer")
        << int(C::EspressoCanister) << true << true << grinder << "Start low calibration grinder [0.6 gr]"
        << "Start high calibration grinder [1.2 gr]";
    // Over 5 s: 4.5 g, 0.9 g/s.
    QTest::newRow("220 V canister") << int(C::ChocolateCanister) << false << false << powder
                                    << "Start canister calibration : 0.9 [gr/s]" << QString();
    // Over 2 s: 12 g, 6 g/s.
    QTest::newRow("dry sugar") << int(C::SugarCanister) << false << false << powder
                               << "Start canister calibration : 6 [gr/s]" << QString();
    // Low 4 g over 5 s, high 12 g over 5 s.
    QTest::newRow("powder canister") << int(C::MilkCanister) << false << false << powder
                                     << "Start low speed dose: 0.8 [gr/s]"
                                     << "Start high speed dose: 2.4 [gr/s]";
}

// The dialog's heading and start buttons per canister kind, with the dose each one dispenses.
void TestTechnicalCalibrations::dialogButtons()
{
    QFETCH(int, logicalId);
    QFETCH(bool, volumetric);
    QFETCH(bool, bigBrewer);
    QFETCH(QString, heading);
    QFETCH(QString, low);
    QFETCH(QString, high);
    EspressoSettings *espresso = configuration()->espressoSettings();
    EspressoSettings::EspressoBrewerType const brewer = espresso->espressoBrewerType();
    // The espresso settings are saved again at the end because the test stores its own brewer
    // type; putting back the value in memory would leave the file changed.
    auto restore = qScopeGuard([this, espresso, brewer] {
        physical()->setHasVolumetricDoser(false);
        espresso->setEspressoBrewerType(brewer);
        QVERIFY(configuration()->saveEspressoSettings());
    });
    // Stored, as the page reads the espresso settings again when shown; the brewer first: the machine announces the
    // new calibration with its doser.
    espresso->setEspressoBrewerType(
        bigBrewer ? EspressoSettings::BrewerQ6100BigType : EspressoSettings::BrewerQ6100SmallType);
    QVERIFY(configuration()->saveEspressoSettings());
    physical()->setHasVolumetricDoser(volumetric);
    // The new grinder calibration needs both the doser and the big brewer. It is the one grinder
    // case in the table with a second button, so this is checked before the page is even opened.
    QCOMPARE(physical()->useNewGrinderCalibration(), volumetric && bigBrewer);
    QQuickItem *body = openPage();
    QVERIFY(body);
    QVERIFY(tapBox(body, logicalId));
    QQuickItem *dialog = calibrationDialog();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(text(RootWindowFixture::itemIn(dialog, QStringLiteral("calibrationHeading"))), heading);
    QQuickItem *lowButton = RootWindowFixture::itemIn(dialog, QStringLiteral("lowCalibrationButton"));
    QQuickItem *highButton = RootWindowFixture::itemIn(dialog, QStringLiteral("highCalibrationButton"));
    QVERIFY(shown(lowButton));
    QCOMPARE(text(lowButton), low);
    // An empty text in the table means that the high button must be hidden, not that it has no
    // text.
    QCOMPARE(shown(highButton), !high.isEmpty());
    if (!high.isEmpty())
        QCOMPARE(text(highButton), high);
    // No laboratory speeds outside the laboratory test.
    QVERIFY(!shown(RootWindowFixture::itemIn(dialog, QStringLiteral("lowSpeedPicker"))));
    QVERIFY(tap(dialog, "calibrationBackButton"));
    QVERIFY(!dialog->isVisible());
}

// Each row fills either the question or the toast: where a question is asked no toast is raised,
// and the other way round. The last row is the one where the usual question appears.
void TestTechnicalCalibrations::refusedBeforeStarting_data()
{
    QTest::addColumn<bool>("simulatedBoard");
    QTest::addColumn<bool>("windows");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("toast");
    QString const desktop = QStringLiteral("Request not allowed on desktop");
    QString const windows = QStringLiteral("Not allowed on this operating system");
    QTest::newRow("simulated board, flow meter")
        << true << false << false << QByteArray("flowMeterCalibration") << desktop << QString();
    QTest::newRow("simulated board, canister")
        << true << false << false << QByteArray("lowCalibrationButton") << desktop << QString();
    QTest::newRow("Windows, flow meter") << false << true << false << QByteArray("flowMeterCalibration") << QString()
                                         << windows;
    QTest::newRow("Windows, canister") << false << true << false << QByteArray("highCalibrationButton") << QString()
                                       << windows;
    QTest::newRow("Windows in debug mode")
        << false << true << true << QByteArray("lowCalibrationButton")
        << QStringLiteral("Do you want to start the calibration process ?") << QString();
}

// On the desktop's simulated board the question only says so and confirming starts nothing; on Windows outside the
// debug mode no calibration is even asked.
void TestTechnicalCalibrations::refusedBeforeStarting()
{
    QFETCH(bool, simulatedBoard);
    QFETCH(bool, windows);
    QFETCH(bool, debug);
    QFETCH(QByteArray, button);
    QFETCH(QString, question);
    QFETCH(QString, toast);
    // The three properties are set in every row, so the result does not depend on the system or
    // the build the test runs on.
    setContext("isSimulateActuatorBoard", simulatedBoard);
    setContext("os", int(windows ? HardwareEnvironment::Windows : HardwareEnvironment::Linux));
    setContext("isDebugMode", debug);
    QQuickItem *body = openPage();
    QVERIFY(body);
    // The canister buttons exist for the user only while the calibration dialog is open; the flow
    // meter's button is reachable from the page directly.
    if (button != "flowMeterCalibration") {
        QVERIFY(tapBox(body, C::MilkCanister));
        QTRY_VERIFY(calibrationDialog()->isVisible());
    }
    QString const before = m_pages->toast();
    // The plain click is used instead of startAndConfirm(), which insists on the usual question
    // and would not let the other texts be examined.
    QVERIFY(m_root->click(startButton(body, button)));
    QCOMPARE(m_pages->toast(), toast.isEmpty() ? before : toast);
    QQuickItem *dialog = confirmDialog();
    QCOMPARE(dialog->isVisible(), !question.isEmpty());
    // A refusal by toast ends here, with no dialog to look at.
    if (question.isEmpty())
        return;
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Calibration's confirmation"));
    QCOMPARE(text(dialog), question);
    QCOMPARE(dialog->property("confirmLabel").toString(), QStringLiteral("Calibrate"));
    QCOMPARE(dialog->width(), body->width() * 0.8);
    // The debug row stops at the question without confirming it, so no run begins; cleanup()
    // closes the dialog.
    if (!simulatedBoard)
        return;
    QVERIFY(m_root->click(RootWindowFixture::itemIn(dialog, QStringLiteral("confirmButton"))));
    QVERIFY(!dialog->isVisible());
    // The idle timer shows that nothing is left to start later, and the machine's state that
    // nothing has started already.
    QVERIFY(!startTimer()->property("running").toBool());
    QVERIFY(!machine()->isErogating());
}

// The whole run of a powder canister on the board: the door first, the technician warned, the dispensing asked
// 3 s later, its end, the value asked and a retry from there.
void TestTechnicalCalibrations::startSequence()
{
    // Must come before the page opens: on the simulated board, the question would refuse the run.
    setContext("isSimulateActuatorBoard", false);
    // Keeps the simulated dispensing short. cleanup() returns to 1 once the machine has stopped.
    TimerScale::setFactor(0.05);
    Canister *milk = canister(C::MilkCanister);
    int const low = milk->calibrationMin();
    auto restore = qScopeGuard([milk, low] { milk->setCalibrationMin(low); });
    QQuickItem *body = openPage();
    QVERIFY(body);
    QVERIFY(tapBox(body, C::MilkCanister));
    QTRY_VERIFY(calibrationDialog()->isVisible());
    // The door open through the board's input: refused, the question stays.
    manager()->simulateVirtualDBDoorStateMessage(true);
    // The door's state travels through the board's input, so the test waits until the machine
    // knows it; confirming earlier could still find the door closed.
    QTRY_VERIFY(machine()->doorOpened());
    // True although the run is refused: the helper reports the click on the button, and the
    // refusal shows in the three checks that follow.
    QVERIFY(startAndConfirm(body, "lowCalibrationButton"));
    QCOMPARE(m_pages->toast(), QStringLiteral("Please close the door before"));
    QVERIFY(confirmDialog()->isVisible());
    QVERIFY(!startTimer()->property("running").toBool());
    manager()->simulateVirtualDBDoorStateMessage(false);
    QTRY_VERIFY(!machine()->doorOpened());
    // The refused question is still open, so confirming it again is enough; the start button is
    // not needed a second time.
    QVERIFY(m_root->click(RootWindowFixture::itemIn(confirmDialog(), QStringLiteral("confirmButton"))));
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Performing Calibration..."));
    QCOMPARE(text(confirmDialog()), QStringLiteral("Prepare for calibration (powder is going to be dispensed..)"));
    // With both buttons gone, the technician can neither confirm twice nor leave while the page
    // waits to start.
    QVERIFY(!confirmDialog()->property("showConfirmButton").toBool());
    QVERIFY(!confirmDialog()->property("showCancelButton").toBool());
    QVERIFY(!machine()->isErogating());
    // The page's own wait, once.
    QTRY_COMPARE_WITH_TIMEOUT(text(confirmDialog()), QStringLiteral("Erogating"), Timeout);
    QVERIFY(machine()->isErogating());
    // Set for the time of the dispensing and cleared by its end, which is checked once the value
    // dialog has come up.
    QVERIFY(calibrationDialog()->property("isCalibrating").toBool());
    QQuickItem *values = valueDialog();
    QTRY_VERIFY_WITH_TIMEOUT(values->isVisible(), Timeout);
    QVERIFY(!confirmDialog()->isVisible());
    QVERIFY(!calibrationDialog()->property("isCalibrating").toBool());
    QCOMPARE(values->property("title").toString(), QStringLiteral("Erogation finished"));
    // Retried: the run again, without the question.
    QQuickItem *retry = RootWindowFixture::itemIn(values, QStringLiteral("retryCalibrationButton"));
    QVERIFY(shown(retry));
    QCOMPARE(text(retry), QStringLiteral("Retry calibration"));
    QVERIFY(m_root->click(retry));
    QVERIFY(!values->isVisible());
    QVERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Performing Calibration..."));
    // This time the 3 s wait is skipped, as the first run has already shown that it works by
    // itself.
    QVERIFY(fireStartTimer());
    QCOMPARE(text(confirmDialog()), QStringLiteral("Erogating"));
    QTRY_VERIFY_WITH_TIMEOUT(values->isVisible(), Timeout);
    // Two finished runs have changed nothing yet: it is the confirmed reading that modifies the
    // page.
    QVERIFY(!body->property("modified").toBool());
    // The dose offered kept: nothing changes.
    QVERIFY(m_root->click(RootWindowFixture::itemIn(values, QStringLiteral("confirmButton"))));
    QVERIFY(!values->isVisible());
    QVERIFY(!body->property("modified").toBool());
    QCOMPARE(milk->calibrationMin(), low);
}

// Each row is one run with its reading. "offered" is the dose the dialog starts from and "entered"
// the one typed in. The last three columns give what is stored afterwards; a grinder of 0 means
// that neither grinder setting changes.
void TestTechnicalCalibrations::calibrationValues_data()
{
    QTest::addColumn<int>("logicalId"); // 0: the flow meter
    QTest::addColumn<bool>("volumetric");
    QTest::addColumn<bool>("bigBrewer");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<qreal>("min");
    QTest::addColumn<qreal>("max");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<qreal>("offered");
    QTest::addColumn<bool>("retry");
    QTest::addColumn<qreal>("entered");
    // What the canister then holds (calibration min and max; -1 unchanged), and the grinder's espresso setting.
    QTest::addColumn<int>("calibrationMin");
    QTest::addColumn<int>("calibrationMax");
    QTest::addColumn<int>("grinder");
    QString const powder = QStringLiteral("Prepare for calibration (powder is going to be dispensed..)");
    QString const grams = QStringLiteral("Set the erogated dose (in gr)");
    QByteArray const low = "lowCalibrationButton";
    QByteArray const high = "highCalibrationButton";
    QTest::newRow("flow meter") << 0 << false << false << QByteArray("flowMeterCalibration")
                                << QStringLiteral(
                                       "Prepare for calibration (about 200ml of water are going to be dispensed..)")
                                << QStringLiteral("Set the erogated dose (in ml)") << 100.0 << 300.0 << 0 << 200.0
                                << false << 250.0 << -1 << -1 << 0;
    // Left grinder (output 59): grinder 1; right grinder (60): grinder 2; the reading in tenths of a gram.
    QTest::newRow("left grinder") << int(C::EspressoCanister) << false << false << low << powder << grams << 0.0 << 30.0
                                  << 1 << 6.0 << true << 6.4 << 64 << 64 << 1;
    // The group offers 7.0 g here. The 7.2 g read becomes 72 in both the min and the max of the
    // canister, and in the setting of the second grinder, while the first keeps its value.
    QTest::newRow("right grinder") << int(C::Espresso2Canister) << false << false << low << powder << grams << 0.0
                                   << 30.0 << 1 << 7.0 << true << 7.2 << 72 << 72 << 2;
    // The small brewer (the group's) allows 5 to 10 g; the dose in hundredths.
    QTest::newRow("volumetric grinder") << int(C::EspressoCanister) << true << false << low << powder << grams << 5.0
                                        << 10.0 << 1 << 6.0 << false << 6.5 << 650 << -1 << 0;
    // The big brewer: the new calibration's high dose, 5 to 20 g.
    QTest::newRow("volumetric grinder, high") << int(C::EspressoCanister) << true << true << high << powder << grams
                                              << 5.0 << 20.0 << 1 << 12.0 << false << 15.5 << -1 << 1550 << 0;
    // Over 5 s: 5.7 g is 1.14 g/s; 4.1 g over 5 s is 0.82 g/s (4.1 * 100 is below 410 in floating point).
    QTest::newRow("220 V canister") << int(C::ChocolateCanister) << false << false << low << powder << grams << 0.0
                                    << 100.0 << 1 << 4.5 << true << 5.7 << 114 << -1 << 0;
    QTest::newRow("powder canister, low") << int(C::MilkCanister) << false << false << low << powder << grams << 0.0
                                          << 100.0 << 1 << 4.0 << true << 4.1 << 82 << -1 << 0;
    // 12.3 g over 5 s is 2.46 g/s, held as 246. The high run touches the max only; the low
    // calibration stays as it was.
    QTest::newRow("powder canister, high") << int(C::MilkCanister) << false << false << high << powder << grams << 0.0
                                           << 100.0 << 1 << 12.0 << true << 12.3 << -1 << 246 << 0;
    // Over 2 s: 12.9 g is 6.45 g/s.
    QTest::newRow("dry sugar") << int(C::SugarCanister) << false << false << low << powder << grams << 0.0 << 100.0 << 1
                               << 12.0 << true << 12.9 << 645 << -1 << 0;
    // A reading of nothing keeps the calibration.
    QTest::newRow("powder canister, nothing read") << int(C::MilkCanister) << false << false << low << powder << grams
                                                   << 0.0 << 100.0 << 1 << 4.0 << true << 0.0 << -1 << -1 << 0;
}

// Each calibration kind through the dispensing manager (the start asked at once): the value dialog's range and
// offered dose, what the reading becomes in the canister or the espresso settings, and Save writing it into the
// configuration group file and the machine database.
void TestTechnicalCalibrations::calibrationValues()
{
    QFETCH(int, logicalId);
    QFETCH(bool, volumetric);
    QFETCH(bool, bigBrewer);
    QFETCH(QByteArray, button);
    QFETCH(QString, warning);
    QFETCH(QString, asked);
    QFETCH(qreal, min);
    QFETCH(qreal, max);
    QFETCH(int, decimals);
    QFETCH(qreal, offered);
    QFETCH(bool, retry);
    QFETCH(qreal, entered);
    QFETCH(int, calibrationMin);
    QFETCH(int, calibrationMax);
    QFETCH(int, grinder);
    setContext("isSimulateActuatorBoard", false);
    TimerScale::setFactor(0.05);
    // Null stands for the flow meter, which has no canister. The branches on this pointer further
    // down keep the two kinds of calibration apart.
    Canister *calibrated = logicalId ? canister(logicalId) : nullptr;
    EspressoSettings *espresso = configuration()->espressoSettings();
    int const minBefore = calibrated ? calibrated->calibrationMin() : 0;
    int const maxBefore = calibrated ? calibrated->calibrationMax() : 0;
    // The group holds the grinder's doses in tenths of a gram, as a plain grinder reads them; a volumetric doser
    // reads hundredths.
    int const stagedMin = volumetric ? minBefore * 10 : minBefore;
    // For the beans, 60 and 120 become 600 and 1200. The doser then offers 6.0 g and 12.0 g, which
    // lie within the 5 to 10 g and 5 to 20 g of the table; unscaled, they would be 0.6 g and 1.2
    // g.
    int const stagedMax = volumetric ? maxBefore * 10 : maxBefore;
    int const grinder1 = espresso->calibrationGrinder1();
    int const grinder2 = espresso->calibrationGrinder2();
    int const flowMeter = physical()->flowMeterCalibration;
    EspressoSettings::EspressoBrewerType const brewer = espresso->espressoBrewerType();
    // Puts back each value the run may have changed and then saves all three places, since the
    // test stores its results for good. The setters come before the saves, which write what is in
    // memory at that moment.
    auto restore = qScopeGuard([=] {
        physical()->setHasVolumetricDoser(false);
        espresso->setEspressoBrewerType(brewer);
        if (calibrated) {
            calibrated->setCalibrationMin(minBefore);
            calibrated->setCalibrationMax(maxBefore);
        }
        espresso->setCalibrationGrinder1(grinder1);
        espresso->setCalibrationGrinder2(grinder2);
        physical()->flowMeterCalibration = flowMeter;
        QVERIFY(configuration()->savePhysicalMachine());
        QVERIFY(configuration()->saveEspressoSettings());
        QVERIFY(machine()->saveCanistersCalibration());
    });
    espresso->setEspressoBrewerType(
        bigBrewer ? EspressoSettings::BrewerQ6100BigType : EspressoSettings::BrewerQ6100SmallType);
    QVERIFY(configuration()->saveEspressoSettings());
    physical()->setHasVolumetricDoser(volumetric);
    // The scaled doses are written to the canister before the page opens, so that the dialog
    // offers them.
    if (calibrated) {
        calibrated->setCalibrationMin(stagedMin);
        calibrated->setCalibrationMax(stagedMax);
        // Stored: the page reads the calibrations back when it shows.
        QVERIFY(configuration()->savePhysicalMachine() && machine()->saveCanistersCalibration());
    }
    QQuickItem *body = openPage();
    QVERIFY(body);
    if (calibrated) {
        QVERIFY(tapBox(body, logicalId));
        QTRY_VERIFY(calibrationDialog()->isVisible());
    }
    QVERIFY(startAndConfirm(body, button.constData()));
    QCOMPARE(text(confirmDialog()), warning);
    // Takes the place of the 3 s wait, and since the handler runs within the call, the text and
    // the machine's state are checked at once.
    QVERIFY(fireStartTimer());
    QCOMPARE(text(confirmDialog()), QStringLiteral("Erogating"));
    QVERIFY(machine()->isErogating());
    // The board's count of the water dispensed, as it reports it.
    if (!calibrated)
        manager()->setFlowMeterCalibrationReceived(400);
    QQuickItem *values = valueDialog();
    QTRY_VERIFY_WITH_TIMEOUT(values->isVisible(), Timeout);
    QVERIFY(!confirmDialog()->isVisible());
    QCOMPARE(text(values), asked);
    QCOMPARE(values->property("min").toReal(), min);
    QCOMPARE(values->property("max").toReal(), max);
    QCOMPARE(values->property("decimals").toInt(), decimals);
    // The dialog keeps the offered dose apart from the current value; both are the same until
    // something is typed in.
    QCOMPARE(values->property("initValue").toReal(), offered);
    QCOMPARE(values->property("value").toReal(), offered);
    QCOMPARE(shown(RootWindowFixture::itemIn(values, QStringLiteral("retryCalibrationButton"))), retry);
    // Set as a property instead of being typed by touch; the confirming tap below then hands it to
    // the page.
    values->setProperty("value", entered);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(values, QStringLiteral("confirmButton"))));
    QVERIFY(!values->isVisible());
    // Follows from comparing the reading with the offer, not from a change in the calibration: in
    // the row where nothing is read, 0 differs from the 4 offered and the page counts as modified,
    // although the canister keeps its 80.
    QCOMPARE(body->property("modified").toBool(), !qFuzzyCompare(entered, offered));

    // A -1 in the table means unchanged, so the staged dose must still be there, for the doser the
    // one scaled by ten.
    int const expectedMin = calibrationMin < 0 ? stagedMin : calibrationMin;
    int const expectedMax = calibrationMax < 0 ? stagedMax : calibrationMax;
    // A plain grinder's setting takes the same number as its canister, 64 for the left one. The
    // other grinder is compared with the value it had before.
    int const expectedGrinder1 = grinder == 1 ? calibrationMin : grinder1;
    int const expectedGrinder2 = grinder == 2 ? calibrationMin : grinder2;
    int expectedFlowMeter = flowMeter;
    if (!calibrated) {
        // The circuits with a measuring pump count 5 ml less.
        Machine::HydraulicCircuit const circuit = machine()->hydraulicCircuit();
        int const measured
            = circuit == Machine::ESFBPwmPump || circuit == Machine::HydraulicCircuitUndefined ? 250 : 245;
        // Pulses per litre in whole numbers, the fraction dropped: 400 counts over 250 ml give
        // 1600, over 245 ml 1632.
        expectedFlowMeter = 400 * 1000 / measured;
        // Stored at once by the dispensing manager.
        QCOMPARE(physical()->flowMeterCalibration, expectedFlowMeter);
    } else {
        QCOMPARE(calibrated->calibrationMin(), expectedMin);
        QCOMPARE(calibrated->calibrationMax(), expectedMax);
    }
    QCOMPARE(espresso->calibrationGrinder1(), expectedGrinder1);
    QCOMPARE(espresso->calibrationGrinder2(), expectedGrinder2);

    // Removes earlier entries, so that the event found below was written by this save.
    m_root->clearLogs();
    TechnicalPagesHost::save(body);
    QVERIFY(!body->property("modified").toBool());
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    QVERIFY2(m_root->logs(LogLevel::Event).join('\n').contains(QStringLiteral("Calibrations saved")),
        qPrintable(m_root->logs(LogLevel::Event).join('\n')));
    // Checked for each kind of run: after a canister calibration the flow meter's column must
    // still hold its old number, and after a flow meter run the grinders' columns must hold
    // theirs.
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT calibration_flow_meter_k_input FROM Physical_Machine WHERE "
                                            "id_physical_machine = %1;")
                                 .arg(physical()->dbId)),
        QString::number(expectedFlowMeter));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT calibration_grinder_1, calibration_grinder_2 FROM "
                                            "Espresso_Settings WHERE id_machine_settings = %1;")
                                 .arg(configuration()->machineSettings()->dbId())),
        QStringLiteral("%1|%2").arg(expectedGrinder1).arg(expectedGrinder2));
    if (!calibrated)
        return;
    // Only the first two columns are compared, as the speeds that follow are not part of this run.
    // For milk's low reading of 4.1 g the text begins with 82, then the unchanged 240.
    QVERIFY(storedCanister(calibrated).startsWith(QStringLiteral("%1|%2|").arg(expectedMin).arg(expectedMax)));
    // The machine database holds the same: read back over a change not saved.
    calibrated->setCalibrationMin(expectedMin + 1);
    // Both values are now wrong by one in memory. If loading did nothing, the two comparisons
    // below would fail, so they prove what the machine database holds.
    calibrated->setCalibrationMax(expectedMax + 1);
    QVERIFY(machine()->machineDatabase()->loadCanisterCalibration(calibrated));
    QCOMPARE(calibrated->calibrationMin(), expectedMin);
    QCOMPARE(calibrated->calibrationMax(), expectedMax);
}

// A dispensing the manager refuses (the machine still dispensing another one) closes the question and shows the
// failure list; nothing is asked afterwards.
void TestTechnicalCalibrations::refusalOpensTheFailureList()
{
    setContext("isSimulateActuatorBoard", false);
    TimerScale::setFactor(0.05);
    auto restore = qScopeGuard([this] { physical()->setHasVolumetricDoser(false); });
    physical()->setHasVolumetricDoser(true);
    QQuickItem *body = openPage();
    QVERIFY(body);
    QVERIFY(tapBox(body, C::EspressoCanister));
    QTRY_VERIFY(calibrationDialog()->isVisible());
    QVERIFY(startAndConfirm(body, "lowCalibrationButton"));
    // Starts another canister's dispensing in the gap between the confirmed question and the start
    // timer, so that the manager is busy when the page asks for its own run.
    QVERIFY(manager()->lowSpeedCanisterCalibration(canister(C::MilkCanister)));
    QVERIFY(machine()->isErogating());
    QVERIFY(fireStartTimer());
    // Checked without waiting, because the refusal is handled within the timer's signal. The
    // failure list may come a little later and is polled.
    QVERIFY(!confirmDialog()->isVisible());
    QTRY_VERIFY(failureListShown());
    QVERIFY(!calibrationDialog()->property("isCalibrating").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), Timeout);
    // The milk run has ended by now. Handling the pending events gives the page the chance to
    // react to that end, so the hidden value dialog below means something.
    RootWindowFixture::processEvents();
    QVERIFY(!valueDialog()->isVisible());
}

// With the laboratory test on, a powder canister's speeds are typed in: taken by the canister at each start and
// stored by Back.
void TestTechnicalCalibrations::laboratorySpeeds()
{
    setContext("isLabTestFlagEnabled", true);
    setContext("isSimulateActuatorBoard", false);
    TimerScale::setFactor(0.05);
    Canister *milk = canister(C::MilkCanister);
    int const speedMin = milk->calibrationSpeedMin();
    int const speedMax = milk->calibrationSpeedMax();
    // The speeds are stored by this test, so putting them back in memory is followed by a save.
    auto restore = qScopeGuard([this, milk, speedMin, speedMax] {
        milk->setCalibrationSpeedMin(speedMin);
        milk->setCalibrationSpeedMax(speedMax);
        QVERIFY(configuration()->saveCanisters());
    });
    QQuickItem *body = openPage();
    QVERIFY(body);
    // Not for a grinder.
    QVERIFY(tapBox(body, C::EspressoCanister));
    QTRY_VERIFY(calibrationDialog()->isVisible());
    QVERIFY(!shown(RootWindowFixture::itemIn(calibrationDialog(), QStringLiteral("lowSpeedPicker"))));
    QVERIFY(tap(calibrationDialog(), "calibrationBackButton"));

    QVERIFY(tapBox(body, C::MilkCanister));
    QTRY_VERIFY(calibrationDialog()->isVisible());
    QQuickItem *lowPicker = RootWindowFixture::itemIn(calibrationDialog(), QStringLiteral("lowSpeedPicker"));
    QQuickItem *highPicker = RootWindowFixture::itemIn(calibrationDialog(), QStringLiteral("highSpeedPicker"));
    QVERIFY(shown(lowPicker) && shown(highPicker));
    QCOMPARE(lowPicker->property("label").toString(), QStringLiteral("low Speed"));
    QCOMPARE(highPicker->property("label").toString(), QStringLiteral("high Speed"));
    QCOMPARE(lowPicker->property("min").toReal(), 100.0);
    QCOMPARE(lowPicker->property("max").toReal(), 1000.0);
    QCOMPARE(highPicker->property("min").toReal(), 100.0);
    QCOMPARE(highPicker->property("max").toReal(), 5000.0);
    QCOMPARE(lowPicker->property("value").toInt(), speedMin);
    QCOMPARE(highPicker->property("value").toInt(), speedMax);
    // Chosen to differ from the held speeds whatever those are: 300, or 310 if the canister
    // already has 300. Both numbers lie within the pickers' ranges.
    int const typedMin = speedMin == 300 ? 310 : 300;
    int const typedMax = speedMax == 2000 ? 2100 : 2000;
    lowPicker->setProperty("value", typedMin);
    highPicker->setProperty("value", typedMax);
    // Typing alone must not reach the canister.
    QCOMPARE(milk->calibrationSpeedMin(), speedMin);
    // Taken at the start.
    QVERIFY(startAndConfirm(body, "highCalibrationButton"));
    QVERIFY(fireStartTimer());
    // Both speeds are taken, although only the high run was started.
    QCOMPARE(milk->calibrationSpeedMin(), typedMin);
    QCOMPARE(milk->calibrationSpeedMax(), typedMax);
    QTRY_VERIFY_WITH_TIMEOUT(valueDialog()->isVisible(), Timeout);
    // Closed without a reading, so the doses stay as they are and the calibration dialog beneath
    // can be used again.
    QMetaObject::invokeMethod(valueDialog(), "close");
    // Stored by Back.
    highPicker->setProperty("value", typedMax + 50);
    QVERIFY(tap(calibrationDialog(), "calibrationBackButton"));
    QVERIFY(!calibrationDialog()->isVisible());
    QCOMPARE(milk->calibrationSpeedMax(), typedMax + 50);
    // The speeds are the last two columns, so the text ends for example in |300|2050. The min
    // typed before the start is stored along with the new max.
    QVERIFY(storedCanister(milk).endsWith(QStringLiteral("|%1|%2").arg(typedMin).arg(typedMax + 50)));
}

// Back whose store the file refuses says so and stays on the typed speeds; the canister keeps the stored ones.
void TestTechnicalCalibrations::laboratorySpeedsRefused()
{
    setContext("isLabTestFlagEnabled", true);
    Canister *milk = canister(C::MilkCanister);
    int const speedMin = milk->calibrationSpeedMin();
    int const speedMax = milk->calibrationSpeedMax();
    QString const stored = storedCanister(milk);
    // From here on, the file refuses writes to the Canister table, until the guard below lifts
    // this again.
    QVERIFY(m_pages->refuseWrites(QStringLiteral("Canister")));
    // The refusal is lifted first. The dialog is closed here because it is expected to be still
    // open when the test ends.
    auto restore = qScopeGuard([this] {
        QVERIFY(m_pages->refuseWrites(QStringLiteral("Canister"), false));
        if (calibrationDialog()->isVisible())
            QMetaObject::invokeMethod(calibrationDialog(), "close");
    });
    QQuickItem *body = openPage();
    QVERIFY(body);
    QVERIFY(tapBox(body, C::MilkCanister));
    QTRY_VERIFY(calibrationDialog()->isVisible());
    QQuickItem *highPicker = RootWindowFixture::itemIn(calibrationDialog(), QStringLiteral("highSpeedPicker"));
    QVERIFY(shown(highPicker));
    int const typedMax = speedMax == 2000 ? 2100 : 2000;
    highPicker->setProperty("value", typedMax);
    // Marks the present state of the toasts, so that toasted() below answers for those raised by
    // Back and not for older ones.
    m_pages->markToast();
    QVERIFY(tap(calibrationDialog(), "calibrationBackButton"));
    QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
    QVERIFY(calibrationDialog()->isVisible());
    QCOMPARE(highPicker->property("value").toInt(), typedMax);
    // The refused speed lives on in the picker only: the canister in memory is back at its old
    // speeds and its row in the file is the same text as before.
    QCOMPARE(milk->calibrationSpeedMin(), speedMin);
    QCOMPARE(milk->calibrationSpeedMax(), speedMax);
    QCOMPARE(storedCanister(milk), stored);
}

// A save the file refuses says so and keeps the page modified; Discard gives the stored calibrations back.
void TestTechnicalCalibrations::calibrationsRefused()
{
    Canister *sugar = canister(C::SugarCanister);
    int const low = sugar->calibrationMin();
    QString const stored = storedCanister(sugar);
    QQuickItem *body = openPage();
    QVERIFY(body);
    // The calibration is changed directly, without a run, so the page is told by hand in the next
    // line that there is something to save.
    sugar->setCalibrationMin(low + 11);
    body->setProperty("modified", true);
    // Refuses the machine's own table and not the canisters' one. The sugar's row is compared
    // below as well, so a refusal in one table has to leave the other unchanged.
    QVERIFY(m_pages->refuseWrites(QStringLiteral("Physical_Machine")));
    auto restore = qScopeGuard([this] { QVERIFY(m_pages->refuseWrites(QStringLiteral("Physical_Machine"), false)); });
    m_pages->markToast();
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
    QVERIFY(body->property("modified").toBool());
    QCOMPARE(storedCanister(sugar), stored);

    // Writes are still refused at this point, as the guard runs at the end of the test: Discard
    // has to bring the values back without a successful write to that table.
    QMetaObject::invokeMethod(body, "discard");
    QCOMPARE(sugar->calibrationMin(), low);
    QVERIFY(!body->property("modified").toBool());
    QCOMPARE(storedCanister(sugar), stored);
}

// Discard and every showing or hiding of the page drop the calibrations not saved and close the dialogs.
void TestTechnicalCalibrations::discardAndVisibility()
{
    Canister *sugar = canister(C::SugarCanister);
    int const low = sugar->calibrationMin();
    QQuickItem *body = openPage();
    QVERIFY(body);
    // Changed in memory only, so the number to come back is the one in the store.
    sugar->setCalibrationMin(low + 11);
    body->setProperty("modified", true);
    QMetaObject::invokeMethod(body, "discard");
    QCOMPARE(sugar->calibrationMin(), low);
    QVERIFY(!body->property("modified").toBool());
    QCOMPARE(m_pages->toast(), QStringLiteral("Restore data"));

    // Opens a dialog and sets up the second round, in which hiding the page has to do what Discard
    // did in the first.
    QVERIFY(tapBox(body, C::SugarCanister));
    QTRY_VERIFY(calibrationDialog()->isVisible());
    // Opened by hand, because the page must close this list too when it is hidden.
    m_failureList->setProperty("shown", true);
    sugar->setCalibrationMin(low + 12);
    body->setProperty("modified", true);
    // Hiding alone triggers it all: the checks that follow run at once, with no Discard and no
    // waiting.
    body->setVisible(false);
    QVERIFY(!calibrationDialog()->isVisible());
    QCOMPARE(sugar->calibrationMin(), low);
    QVERIFY(!body->property("modified").toBool());
    QVERIFY(!failureListShown());
    // Shows the page again, so that it is left visible and the warnings checked by cleanup() cover
    // this change too.
    body->setVisible(true);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalCalibrations)

#include "tst_technicalcalibrations.moc"
