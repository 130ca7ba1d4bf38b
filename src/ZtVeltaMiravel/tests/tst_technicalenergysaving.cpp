/*
 * Drives the technical menu's pages by clicks and keypad entries, and compares what they show with
 * the configuration objects and what they store with rows read back by SQL. One root window, one
 * page host and one failure list are built in initTestCase() and shared by the cases, so a case
 * that changes the machine, its pumps or the root context has to put them back. init() stages a
 * known Energy set before each case and keeps it in m_staged; a case copies it, changes the fields
 * it edited on the page and compares Energy::row() with storedEnergy(), which also shows that the
 * other columns did not move. Settings that a case flips are restored by scope guards, while
 * cleanup() handles dialogs, the start timer, context properties, the door and a run still going
 * on, then fails the case if QML warnings were collected.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "InputsOutputs.h"
#include "LogLevel.h"
#include "MachineContentGroup.h"
#include "PlatformEnvironment.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "parameters/ParametersLimits.h"
#include "recipes/Pump.h"
#include "timebandgraph/AbstractTimeBandGraph.h"
#include "timebandgraph/AbstractTimeBandState.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

using IO = InputsOutputs;

// Upper bound in milliseconds for the longer waits. They poll and return as soon as the condition
// holds, so the full time is spent only when a case is about to fail.
int const Timeout = 10000;
// The actions are held as plain int because open() and the int data column "action" take them so.
// Qt Test checks the type of a streamed value against its column, hence the explicit int() where
// entries_data() streams an enumerator directly.
int const Settings = MenuItem::ActionEnergySavingSettings;
int const Bands = MenuItem::ActionEnergySavingBands;
int const ClassAPlus = MenuItem::ActionClassAPlusSetting;
int const ColdWater = MenuItem::ActionColdWaterCalibration;
int const Pumps = MenuItem::ActionPumpCalibration;
// Shared by cleanup(), which closes the dialog by this name, and confirmDialog(), which finds it
// for the cases.
char const ConfirmDialog[] = "globalConfirmDialog";

// The menu frame's failure list as the pages call it.
char const FailureListQml[] = "import QtQuick 2.15\n"
                              "QtObject {\n"
                              "    property bool shown: false\n"
                              "    function delayedShow() { shown = true }\n"
                              "    function close() { shown = false }\n"
                              "}\n";

// The energy-saving columns the page writes, in the order stored() reads them.
char const EnergyColumns[] = "enable, time_to_soft_mode, boiler_temperature_soft_mode, "
                             "boiler_temperature_soft_mode_instant, light_enable_soft_mode, "
                             "display_contrast_value_soft, wake_up_time_from_deep, boiler_temperature_deep_mode, "
                             "boiler_temperature_deep_mode_instant, light_enable_deep_mode, "
                             "display_contrast_value_deep, Switch_off_the_boiler, Switch_off_the_fan, "
                             "limit_of_selections_self_learning_mode, light_enable_off_mode, wake_up_time_from_off, "
                             "display_contrast_value_off";

// A missing item gives an empty string instead of a null dereference, so a comparison with the
// expected text fails and names the difference.
QString text(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

// One set of energy-saving values, as the settings hold them.
struct Energy
{
    // These defaults are the set that init() stages. The minutes, temperatures and sales count all
    // differ from one another, so two of them stored in each other's column would change the row.
    bool enable = true;
    int timeToSoft = 20;
    // Temperatures are in tenths of a degree, as stored: 850 is shown as 85.0 on the page. Each
    // deep value lies below its soft one, as the page's limits demand: 760 under 850 and 750 under
    // 840.
    int softEspresso = 850;
    int softInstant = 840;
    bool softLights = true;
    int softBrightness = EnergySavingSettings::Low;
    int wakeUpDeep = 12;
    int deepEspresso = 760;
    int deepInstant = 750;
    bool deepLights = false;
    int deepBrightness = EnergySavingSettings::Off;
    bool switchOffBoiler = false;
    bool switchOffFan = true;
    int salesThreshold = 9;
    // The off mode's, which no row shows: the wake-up time beyond the range a shown picker would keep.
    bool offLights = true;
    int wakeUpOff = 45;
    int offBrightness = EnergySavingSettings::Low;

    // Gives the values as one text that can be compared with a row read from the store. The order
    // must match EnergyColumns: a new column has to be added at the same position in both. Flags
    // become 1 or 0, so the default set begins with 1|20|850|840|1.
    QString row() const
    {
        QList<int> const values { enable, timeToSoft, softEspresso, softInstant, softLights, softBrightness, wakeUpDeep,
            deepEspresso, deepInstant, deepLights, deepBrightness, switchOffBoiler, switchOffFan, salesThreshold,
            offLights, wakeUpOff, offBrightness };
        QStringList words;
        for (int value : values)
            words << QString::number(value);
        return words.join('|');
    }
};

} // namespace

// The energy-saving pages (settings, time bands, class A+) and the cold-water and pump calibrations in the program's
// root window over the machine-content group with an instant boiler: the rows and their limits, what each button
// stores in the configuration group file, and the calibrations' runs through the dispensing manager on the
// simulated actuator board (refused as on the desktop, or the page told the board is real).
class TestTechnicalEnergySaving : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the first two slots once around the whole run, and init() and cleanup() around
    // each case, or around each data row where a case has them. An early return from a failed
    // check therefore still reaches cleanup().
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the ending, and
    // is run by Qt Test before it; it is not a case of its own.
    void entries_data();
    void entries();
    void settingsRows_data();
    void settingsRows();
    void deepBoundedBySoft();
    void normalTemperatures_data();
    void normalTemperatures();
    void modifyStoresAndGoesToBoilers();
    void disabledKeepsHiddenValues();
    void switchOffBoilerKeepsDeepTemperatures();
    void saveAndDiscard();
    void resetToCommonValues();
    void timeBands();
    void classAPlus_data();
    void classAPlus();
    void coldWaterRows();
    void coldWaterOnDesktop();
    void coldWaterDoorOpen();
    void coldWaterCalibration();
    void coldWaterRefused();
    void pumpCalibrationViews_data();
    void pumpCalibrationViews();
    void pumpCalibrationPending();

private:
    // These shortcuts go through m_root on each call and keep no pointer, so they hold from the
    // start of the window in initTestCase() until cleanupTestCase() resets it.
    Machine *machine() const { return m_root->machine(); }
    ErogationManager *manager() const { return machine()->erogationManager(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    PhysicalMachine *physical() const { return configuration()->physicalMachine(); }
    MachineSettings *machineSettings() const { return configuration()->machineSettings(); }
    EnergySavingSettings *energy() const { return machineSettings()->energySavingSettings(); }
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    QQuickItem *dialog(char const *name) const { return m_root->item(QString::fromLatin1(name)); }
    QQuickItem *confirmDialog() const { return dialog(ConfirmDialog); }
    QQuickItem *open(int action) { return m_pages->openAfterDiscard(action); }
    static QQuickItem *row(QQuickItem *body, char const *name) { return TechnicalPagesHost::row(body, name); }
    static bool modified(QQuickItem *body) { return body->property("modified").toBool(); }
    bool tap(QQuickItem *body, char const *name) { return m_root->click(row(body, name)); }
    // The click goes to the button inside the row, found by its object name, since a click on the
    // row itself could land on its label.
    bool tapRowButton(QQuickItem *body, char const *name)
    {
        return m_root->click(RootWindowFixture::itemIn(row(body, name), QStringLiteral("rowButton")));
    }
    // Flips the box, whatever it shows. A case that needs a given state has to know the present
    // one, and a second call puts it back.
    bool toggle(QQuickItem *body, char const *name)
    {
        return m_root->click(RootWindowFixture::itemIn(row(body, name), QStringLiteral("rowCheckBox")));
    }
    // Sets a root-context property for the case; cleanup() puts every one back.
    void setContext(char const *name, QVariant const &value);
    // Stores the values as the configuration's, as a save from elsewhere does.
    bool stage(Energy const &values);
    // Reads the row of the settings' own id from the store, so a value changed in the object but
    // not saved does not appear here. Chaining arg() works because the column list put in for %1
    // holds no place marker of its own.
    QString storedEnergy()
    {
        return m_pages->stored(QStringLiteral("SELECT %1 FROM Energy_Saving_Settings WHERE "
                                              "id_energy_saving_settings = %2;")
                                   .arg(QLatin1String(EnergyColumns))
                                   .arg(energy()->dbId()));
    }
    // Returns text of the form min|max|nozzle. Callers that care about the calibration alone
    // compare with startsWith() and a closing bar, such as "140|140|", so that 140 cannot match
    // 1400.
    QString storedPump(int logicalId)
    {
        return m_pages->stored(QStringLiteral("SELECT calibration_min, calibration_max, nozzle FROM Pump WHERE "
                                              "id_physical_machine = %1 AND logical_id = %2;")
                                   .arg(physical()->dbId)
                                   .arg(logicalId));
    }
    bool fireTimer(char const *name);
    // A choice in the list a combo box opens of its own.
    bool chooseInOwnList(QQuickItem *combo, int index);
    // Reads the flag of the small QML object from FailureListQml, which turns true when a page
    // calls delayedShow(). init() clears it so that an earlier refusal is not taken for a new one.
    bool failureListShown() const { return m_failureList->property("shown").toBool(); }
    // True while the service menu is told not to count inactivity. The cold-water cases use it to
    // see that a calibration holds the menu open and lets go of it at the end.
    bool ignoringInactivity() const { return m_root->guiManager()->serviceMenuModule()->isIgnoreInactivityTimer(); }

    // Declared first, hence destroyed last: the page host is built on this fixture and the failure
    // list was created by its window's engine.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<QObject> m_failureList;
    // Names and former values in the order they were replaced. cleanup() takes them from the end,
    // so a property set twice in a case, as isDebugMode is, ends with the value it had before the
    // first change.
    QList<QPair<QString, QVariant>> m_contextBefore;
    // What init() last stored. Expected rows start as copies of it, so they name only the fields a
    // case changes.
    Energy m_staged;
};

// The order matters. The group options have to be set before start(), and the failure list has to
// stand in the root context before the pages are loaded, because they call it by the name
// failedDialog.
void TestTechnicalEnergySaving::initTestCase()
{
    RootWindowOptions options;
    // Fills the configuration group the window starts from. The instant boiler is switched on
    // because the pump calibration page is hidden without one, and half of the temperature rows
    // depend on it.
    options.group = [](ConfigurationGroupFixture &group) {
        MachineContentGroup::Options machine;
        machine.instantBoiler = true;
        MachineContentGroup::apply(group, machine);
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // The component uses the window's own engine, so its object can be called from the pages' QML.
    // create() hands the object to the caller, who keeps it in m_failureList.
    QQmlComponent component(qmlEngine(m_root->window()));
    component.setData(FailureListQml, QUrl());
    m_failureList.reset(component.create());
    QVERIFY2(m_failureList, qPrintable(component.errorString()));
    // A context property does not take ownership of a QObject. The object must outlive its use
    // there, which is why cleanupTestCase() clears the name before destroying it.
    context()->setContextProperty(QStringLiteral("failedDialog"), m_failureList.get());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    // A page that fails to load often explains itself in QML warnings, so these are added to the
    // loader's own error in the message.
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error() + m_root->warnings().text()));
    // Several scope guards put these flags back to a plain true instead of a remembered value.
    // That is right only while the machine starts with both boilers and the cold-water unit, which
    // is checked here once.
    QVERIFY(physical()->hasEspressoBoiler() && physical()->hasInstantBoiler() && physical()->hasColdWaterUnit());
    machine()->setIsBoilerFilled(true);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Taken down in reverse: the page host first, then the context's reference to the failure list,
// then the list, and the window last. The test on m_root covers a start that failed before the
// fixture was made, as context() reads through it.
void TestTechnicalEnergySaving::cleanupTestCase()
{
    m_pages.reset();
    if (m_root)
        context()->setContextProperty(QStringLiteral("failedDialog"), nullptr);
    m_failureList.reset();
    m_root.reset();
}

// Brings the store and the settings object to the same values whatever the case before has saved.
// A failure here ends the case before its body runs.
void TestTechnicalEnergySaving::init()
{
    QVERIFY(configuration());
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    m_failureList->setProperty("shown", false);
    m_staged = Energy();
    QVERIFY(stage(m_staged));
}

// Runs after failed cases too, so it takes nothing about the state for granted. What could start
// something new, the dialogs and the timer, is stopped first; only then does it wait for
// dispensing to end. The warnings are checked last, so those raised by the clean-up itself count
// as well.
void TestTechnicalEnergySaving::cleanup()
{
    for (char const *name : { ConfirmDialog, "globalStringListDialog", "globalKeypad", "coldCalibrationValueDialog" }) {
        // A dialog that is not found is passed over, so a case that did not bring up the
        // calibration's dialogs needs no special treatment.
        if (QQuickItem *item = dialog(name))
            QMetaObject::invokeMethod(item, "close");
    }
    // A confirmed calibration waits on this timer. Left running, it could begin dispensing in the
    // middle of the next case.
    if (QObject *timer = m_root->find(QStringLiteral("coldCalibrationStartTimer")))
        QMetaObject::invokeMethod(timer, "stop");
    while (!m_contextBefore.isEmpty()) {
        QPair<QString, QVariant> const before = m_contextBefore.takeLast();
        context()->setContextProperty(before.first, before.second);
    }
    // The door state arrives as a simulated message and takes effect later, so the machine is
    // asked again until it reports the door closed. The next case would otherwise be stopped by
    // the door notice.
    if (machine()->doorOpened()) {
        manager()->simulateVirtualDBDoorStateMessage(false);
        QTRY_VERIFY(!machine()->doorOpened());
    }
    // The time factor goes back to 1 after this wait, so a run begun under a smaller factor also
    // ends under it.
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), Timeout);
    TimerScale::setFactor(1);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Must be used instead of setting the property directly, otherwise the value stays for the cases
// that follow. A property that was not set reads as an invalid QVariant, and that is what gets put
// back.
void TestTechnicalEnergySaving::setContext(char const *name, QVariant const &value)
{
    QString const key = QString::fromLatin1(name);
    m_contextBefore.append({ key, context()->contextProperty(key) });
    context()->setContextProperty(key, value);
}

// Sets every field of Energy, saves, then compares the stored row with the one asked for. False
// therefore means either that the save failed or that a value was changed on the way; a wake-up
// time of 45, for one, has to arrive unclamped. A page already open does not have to notice: the
// cases go to another page and back to read the new values.
bool TestTechnicalEnergySaving::stage(Energy const &values)
{
    EnergySavingSettings *settings = energy();
    settings->setEnable(values.enable);
    settings->setTimeToSoftMode(values.timeToSoft);
    settings->setBoilerTemperatureEspressoSoftMode(values.softEspresso);
    settings->setBoilerTemperatureInstantSoftMode(values.softInstant);
    settings->setLightEnableSoftMode(values.softLights);
    // Energy holds the brightness as an int so that row() can print it; the setter wants the
    // enumerator, hence the cast.
    settings->setDisplayContrastValueSoftMode(EnergySavingSettings::DisplayConstrast(values.softBrightness));
    settings->setWakeUpTimeFromDeep(values.wakeUpDeep);
    settings->setBoilerTemperatureEspressoDeepMode(values.deepEspresso);
    settings->setBoilerTemperatureInstantDeepMode(values.deepInstant);
    settings->setLightEnableDeepMode(values.deepLights);
    settings->setDisplayContrastValueDeepMode(EnergySavingSettings::DisplayConstrast(values.deepBrightness));
    settings->setSwitchOffTheBoiler(values.switchOffBoiler);
    settings->setSwitchOffTheFan(values.switchOffFan);
    settings->setLimitOfSelectionsSelfLearningMode(values.salesThreshold);
    settings->setLightEnableOffMode(values.offLights);
    settings->setWakeUpTimeFromOff(values.wakeUpOff);
    settings->setDisplayContrastValueOffMode(EnergySavingSettings::DisplayConstrast(values.offBrightness));
    return configuration()->saveEnergySavingSettings() && storedEnergy() == values.row();
}

// Runs the timer's handler at once instead of waiting three seconds. The timer is stopped first so
// that it cannot fire a second time, then its triggered signal is emitted by name. Handlers
// connected directly have finished when this returns.
bool TestTechnicalEnergySaving::fireTimer(char const *name)
{
    QObject *timer = m_root->find(QString::fromLatin1(name));
    // This is a check as well as a guard: false tells the case that the page did not arm the timer
    // or armed it with another delay than 3000 ms.
    if (!timer || !timer->property("running").toBool() || timer->property("interval").toInt() != 3000)
        return false;
    QMetaObject::invokeMethod(timer, "stop");
    return QMetaObject::invokeMethod(timer, "triggered");
}

// Goes through the combo's own popup as a user would: open it, wait for the entry, click it, wait
// for the popup to close. False at whichever step fails, so the caller needs just one check.
bool TestTechnicalEnergySaving::chooseInOwnList(QQuickItem *combo, int index)
{
    if (!m_root->click(RootWindowFixture::itemIn(combo, QStringLiteral("comboArea"))))
        return false;
    QQuickItem *list = nullptr;
    // The lookup is repeated inside the wait, because the popup may not exist until the click has
    // been handled. On success the lambda leaves the visible popup in list for the steps below.
    if (!QTest::qWaitFor(
            [&] {
                return (list = RootWindowFixture::itemIn(combo, QStringLiteral("comboDialog"))) && list->isVisible();
            },
            Timeout))
        return false;
    QQuickItem *entry = nullptr;
    // The entries may be created after the popup shows, so they are polled for too. The operands
    // run from left to right, so entry is set by the time it is clicked.
    return QTest::qWaitFor(
               [&] { return (entry = RootWindowFixture::itemIn(list, QStringLiteral("listEntry%1").arg(index))); },
               Timeout)
        && m_root->click(entry) && QTest::qWaitFor([list] { return !list->isVisible(); }, Timeout);
}

void TestTechnicalEnergySaving::entries_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("icon");
    // False for the settings page, which has its own Save and Discard buttons in its body, and for
    // the cold-water page, which stores at the end of each calibration.
    QTest::addColumn<bool>("saveDiscard");
    // Joined to the file name with +, which binds tighter than <<, so each row streams one
    // complete path into the icon column.
    QString const images = QStringLiteral("qrc:/Zt/ServiceMenu/images/white/");
    QTest::newRow("menu") << int(MenuItem::ActionEnergySaving) << "Energy Saving" << QString()
                          << images + "icon_eco.png" << true;
    QTest::newRow("settings") << Settings << "Energy Saving Settings" << QString()
                              << images + "icon_generalSettings.png" << false;
    QTest::newRow("time bands") << Bands << "Time Bands"
                                << "Energy Saving Time Band" << images + "icon_clock.png" << true;
    QTest::newRow("class A+") << ClassAPlus << "Class A+ setting" << QString() << images + "icon_generalSettings.png"
                              << true;
    QTest::newRow("cold water") << ColdWater << "Cold Water calibration"
                                << "Cold Water calibrations" << images + "icon_snowflake.png" << false;
    QTest::newRow("pumps") << Pumps << "Pump calibrations"
                           << "Pump calibrations" << images + "icon_valve.png" << true;
}

// Each entry's title, subtitle, icon and whether the frame's Save and Discard show.
void TestTechnicalEnergySaving::entries()
{
    QFETCH(int, action);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(QString, icon);
    QFETCH(bool, saveDiscard);
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->property("title").toString(), title);
    QCOMPARE(entry->property("subtitle").toString(), subtitle);
    QCOMPARE(entry->property("iconSource").toUrl(), QUrl(icon));
    // An entry that is no MenuPage has no frame buttons to ask about; for it the saveDiscard
    // column is not looked at.
    if (auto *page = qobject_cast<MenuPage *>(entry))
        QCOMPARE(page->saveDiscardVisible(), saveDiscard);
    // Holds for the class A+ entry too, although classAPlus() finds it hidden on this same
    // machine: availability and hiding are two separate answers.
    QVERIFY(entry->availabilityCondition());
}

void TestTechnicalEnergySaving::settingsRows_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("label");
    // The limits' entry (the deep temperatures: only the minimum), its divisor and the value shown.
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<qreal>("value");
    // A fresh set has the very values init() stages. The table is filled before init() runs, so it
    // must not lean on what m_staged holds at that moment.
    Energy const staged;
    QString const espresso = QStringLiteral("Boiler espresso Temperature [°C]");
    QString const instant = QStringLiteral("Instant Boiler Temperature [°C]");
    QTest::newRow("time to soft") << QByteArray("timeToSoftMode") << "Time without delivery [mins]"
                                  << QByteArray("timeBeforeSoftMode") << 1 << qreal(staged.timeToSoft);
    // The stored 850 divided by 10.0 gives 85.0, the number the picker has to show. Dividing by an
    // int would drop the tenths of a value such as 805.
    QTest::newRow("soft espresso") << QByteArray("softEspressoTemperature") << espresso
                                   << QByteArray("espressoBoilerTempSoftMode") << 10 << staged.softEspresso / 10.0;
    QTest::newRow("soft instant") << QByteArray("softInstantTemperature") << instant
                                  << QByteArray("instantBoilerTempSoftMode") << 10 << staged.softInstant / 10.0;
    QTest::newRow("wake up from deep") << QByteArray("wakeUpFromDeep") << "Wake up time from Deep [mins]"
                                       << QByteArray("wakeUpTimeDeepMode") << 1 << qreal(staged.wakeUpDeep);
    QTest::newRow("deep espresso") << QByteArray("deepEspressoTemperature") << espresso
                                   << QByteArray("espressoBoilerTempDeepMode") << 10 << staged.deepEspresso / 10.0;
    QTest::newRow("deep instant") << QByteArray("deepInstantTemperature") << instant
                                  << QByteArray("instantBoilerTempDeepMode") << 10 << staged.deepInstant / 10.0;
    QTest::newRow("sales threshold") << QByteArray("salesThreshold")
                                     << "Sales/h threshold : " << QByteArray("selfLearningEnergySavingMode") << 1
                                     << qreal(staged.salesThreshold);
}

// Every picker shown with its limits from the parameter limits, in display units; the deep temperatures reach up
// to the soft ones shown.
void TestTechnicalEnergySaving::settingsRows()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, label);
    QFETCH(QByteArray, range);
    QFETCH(int, divisor);
    QFETCH(qreal, value);
    // The page is opened anew for each row of the table, after init() has staged the values, so a
    // picker is compared with values just loaded.
    QQuickItem *body = open(Settings);
    QVERIFY(body);
    QQuickItem *picker = row(body, name.constData());
    QVERIFY(shown(picker));
    QCOMPARE(picker->property("label").toString(), label);
    QCOMPARE(picker->property("value").toReal(), value);
    // Temperatures show one decimal place because the store keeps tenths; minutes and the sales
    // count show none.
    QCOMPARE(picker->property("decimalPoint").toInt(), divisor == 10 ? 1 : 0);
    // The limits are a property looked up by name. A name that does not exist gives an invalid
    // variant and so an empty map, which the next check catches before zeros could be compared.
    QVariantMap const limits = Parameters::ParametersLimits::instance()->property(range.constData()).toMap();
    QVERIFY(!limits.isEmpty());
    QCOMPARE(picker->property("min").toReal(), limits.value(QStringLiteral("min")).toReal() / divisor);
    // Holds as it is for the soft modes, the times and the sales count. For a deep temperature it
    // is replaced by what the soft picker shows: with the staged values 85.0 for espresso and 84.0
    // for instant, whatever the limits entry says.
    qreal max = limits.value(QStringLiteral("max")).toReal() / divisor;
    if (name == "deepEspressoTemperature")
        max = row(body, "softEspressoTemperature")->property("value").toReal();
    else if (name == "deepInstantTemperature")
        max = row(body, "softInstantTemperature")->property("value").toReal();
    QCOMPARE(picker->property("max").toReal(), max);
    // Loading must not count as a change: a picker that altered its value to fit its range while
    // the page was built would show up here.
    QVERIFY(!modified(body));
}

// A soft temperature lowered on the keypad lowers its deep picker's maximum, and a deep value typed above it is held
// there; the stored values follow in tenths.
void TestTechnicalEnergySaving::deepBoundedBySoft()
{
    QQuickItem *body = open(Settings);
    QVERIFY(body);
    QQuickItem *soft = row(body, "softEspressoTemperature");
    QQuickItem *deep = row(body, "deepEspressoTemperature");
    // Lowers the soft value from 85.0 to 80.5. The staged deep value of 76.0 still lies below
    // that, so the limit moves here and the deep value does not.
    QVERIFY(m_pages->pickOnKeypad(soft, 80.5));
    QCOMPARE(soft->property("value").toReal(), 80.5);
    QCOMPARE(deep->property("max").toReal(), 80.5);
    // 84 lies under the soft value first loaded, 85.0, but over the new 80.5. It would be taken as
    // typed if the maximum had not followed the soft picker.
    QVERIFY(m_pages->pickOnKeypad(deep, 84));
    QCOMPARE(deep->property("value").toReal(), 80.5);
    // The instant boiler's pair is bounded on its own.
    QCOMPARE(row(body, "deepInstantTemperature")->property("max").toReal(), m_staged.softInstant / 10.0);
    QVERIFY(modified(body));
    QVERIFY(tap(body, "energySavingSave"));
    Energy expected = m_staged;
    // 80.5 is stored as 805 for both modes. The instant pair stays at 840 and 750, so the
    // comparison also shows that the two boilers are not mixed up.
    expected.softEspresso = 805;
    expected.deepEspresso = 805;
    QCOMPARE(storedEnergy(), expected.row());
    QVERIFY(!modified(body));
}

void TestTechnicalEnergySaving::normalTemperatures_data()
{
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<bool>("instant");
    QTest::addColumn<bool>("espressoForInstant");
    QTest::addColumn<QString>("expected");
    // %1 the espresso temperature, %2 the instant one.
    QString const e = QStringLiteral("Boiler espresso standard temperature %1°C [°C] ");
    QString const i = QStringLiteral("Boiler instant standard temperature %2°C [°C] ");
    QTest::newRow("both boilers") << true << true << false << e + " - " + i;
    QTest::newRow("espresso boiler") << true << false << false << e;
    QTest::newRow("instant boiler") << false << true << false << i;
    // Here no instant boiler is present but the espresso boiler does its work, so both
    // temperatures are named and the instant rows are shown as well.
    QTest::newRow("espresso boiler for instant") << true << false << true << e + " - " + i;
}

// The normal temperatures row names each boiler's configured temperature; the rows of a boiler the machine lacks
// are not shown.
void TestTechnicalEnergySaving::normalTemperatures()
{
    QFETCH(bool, espresso);
    QFETCH(bool, instant);
    QFETCH(bool, espressoForInstant);
    QFETCH(QString, expected);
    // The flags belong to the machine that all cases share. A failed check returns from the
    // function at once, and the guard still puts them back.
    auto restore = qScopeGuard([this] {
        physical()->setHasEspressoBoiler(true);
        physical()->setHasInstantBoiler(true);
        physical()->setHasEspressoBoilerForInstant(false);
    });
    physical()->setHasEspressoBoiler(espresso);
    physical()->setHasInstantBoiler(instant);
    physical()->setHasEspressoBoilerForInstant(espressoForInstant);
    QQuickItem *body = open(Settings);
    QVERIFY(body);
    // QString::number() drops a trailing zero, so 900 tenths read "90" and 905 read "90.5". The
    // label has to follow the same form.
    QString const espressoDegrees = QString::number(machineSettings()->boilerEspressoTemperature() / 10.0);
    QString const instantDegrees
        = QString::number(machineSettings()->instantSettings()->boilerInstantTemperature() / 10.0);
    QString text = expected;
    // replace() is needed here instead of arg(): arg() fills the lowest-numbered marker it finds,
    // so in the text for the instant boiler alone, which holds just %2, it would put the espresso
    // temperature.
    text.replace(QLatin1String("%1"), espressoDegrees).replace(QLatin1String("%2"), instantDegrees);
    QQuickItem *normal = row(body, "normalTemperatures");
    QVERIFY(shown(normal));
    QCOMPARE(normal->property("label").toString(), text);
    QCOMPARE(normal->property("description").toString(),
        QStringLiteral("temperature value maintained for drink dispensing"));
    QCOMPARE(normal->property("buttonText").toString(), QStringLiteral("Modify"));
    bool const instantRows = instant || espressoForInstant;
    for (char const *name : { "softEspressoTemperature", "deepEspressoTemperature" })
        QCOMPARE(shown(row(body, name)), espresso);
    for (char const *name : { "softInstantTemperature", "deepInstantTemperature" })
        QCOMPARE(shown(row(body, name)), instantRows);
}

// Modify stores the page as Save does, then goes to the boiler parameters.
void TestTechnicalEnergySaving::modifyStoresAndGoesToBoilers()
{
    // Makes sure that the target page exists, so the last comparison cannot pass on two null
    // pointers.
    QVERIFY(m_pages->entry(MenuItem::ActionBoilerParameters));
    QQuickItem *body = open(Settings);
    QVERIFY(body);
    QVERIFY(m_pages->pickOnKeypad(row(body, "timeToSoftMode"), 17));
    QVERIFY(tapRowButton(body, "normalTemperatures"));
    QCOMPARE(m_pages->toast(), QStringLiteral("Energy saving parameters saved"));
    Energy expected = m_staged;
    expected.timeToSoft = 17;
    QCOMPARE(storedEnergy(), expected.row());
    // The page change is waited for, while the stored row above is already compared: the values
    // have to be in the store before the menu arrives at the boiler page.
    QTRY_COMPARE(m_pages->tree()->currentPage(), m_pages->entry(MenuItem::ActionBoilerParameters));
}

// With energy saving off only the enable box shows; Save still writes every hidden value as loaded, the off mode's
// (never shown) included, even a wake-up time outside the range a shown picker would hold.
void TestTechnicalEnergySaving::disabledKeepsHiddenValues()
{
    QQuickItem *body = open(Settings);
    QVERIFY(body);
    QCOMPARE(row(body, "energySavingEnable")->property("label").toString(), QStringLiteral("Energy Saving enabled"));
    QVERIFY(toggle(body, "energySavingEnable"));
    QVERIFY(modified(body));
    // Collects the texts shown in the item that holds the enable row. They are checked one way
    // only: a text outside the list fails, but one from the list may be absent, as the factory
    // button is outside debug mode.
    QStringList const texts = TechnicalPagesHost::visibleTexts(row(body, "energySavingEnable")->parentItem());
    QStringList const buttons { QStringLiteral("Energy Saving enabled"), QStringLiteral("Save"),
        QStringLiteral("Discard"), QStringLiteral("Reset to commonly\nused values"),
        QStringLiteral("Reset to factory") };
    for (QString const &shownText : texts)
        QVERIFY2(buttons.contains(shownText), qPrintable(shownText));
    // The rows are also asked for by name, because a row without text would slip past the check
    // above.
    for (char const *name : { "timeToSoftMode", "softModeHeading", "softBrightness", "deepModeHeading",
             "switchOffBoiler", "selfModeHeading", "salesThreshold", "normalTemperatures" })
        QVERIFY2(!shown(row(body, name)), name);
    for (char const *name : { "offModeHeading", "offLights", "wakeUpFromOff", "offBrightness" })
        QVERIFY2(!shown(row(body, name)), name);
    // The hidden picker must still hold 45. If it were clamped to its range on loading, Save would
    // write the clamped number for a mode the user did not even see.
    QCOMPARE(row(body, "wakeUpFromOff")->property("value").toInt(), m_staged.wakeUpOff);
    // Emptied just before the save, so the event found afterwards can only come from this click.
    m_root->clearLogs();
    QVERIFY(tap(body, "energySavingSave"));
    QCOMPARE(m_pages->toast(), QStringLiteral("Energy saving parameters saved"));
    QVERIFY(m_root->logs(LogLevel::Event).join('\n').contains(QStringLiteral("Save energy saving parameters")));
    Energy expected = m_staged;
    expected.enable = false;
    QCOMPARE(storedEnergy(), expected.row());
    QVERIFY(!modified(body));
    QVERIFY(!shown(row(body, "timeToSoftMode")));
    // Checked again: the rows come back with the values kept.
    QVERIFY(toggle(body, "energySavingEnable"));
    QVERIFY(shown(row(body, "timeToSoftMode")));
    QCOMPARE(row(body, "timeToSoftMode")->property("value").toInt(), m_staged.timeToSoft);
}

// "Switch off the boiler" hides both deep temperatures; they are kept and stored as they were.
void TestTechnicalEnergySaving::switchOffBoilerKeepsDeepTemperatures()
{
    QQuickItem *body = open(Settings);
    QVERIFY(body);
    QVERIFY(shown(row(body, "deepEspressoTemperature")) && shown(row(body, "deepInstantTemperature")));
    QCOMPARE(row(body, "switchOffBoiler")->property("label").toString(), QStringLiteral("Switch off the boiler"));
    QVERIFY(toggle(body, "switchOffBoiler"));
    QVERIFY(!shown(row(body, "deepEspressoTemperature")) && !shown(row(body, "deepInstantTemperature")));
    // The fan's row belongs to the same mode but does not depend on the boiler, so it stays.
    QVERIFY(shown(row(body, "switchOffFan")));
    // The lights rows only where the machine has a door light.
    bool const doorLight = context()
                               ->contextProperty(QStringLiteral("guiSettings"))
                               .value<QObject *>()
                               ->property("hasDoorLight")
                               .toBool();
    QCOMPARE(shown(row(body, "softLights")), doorLight);
    QCOMPARE(shown(row(body, "deepLights")), doorLight);
    QVERIFY(tap(body, "energySavingSave"));
    Energy expected = m_staged;
    expected.switchOffBoiler = true;
    QCOMPARE(storedEnergy(), expected.row());
    // The settings object is checked besides the store: it too must keep 760 and not a zero or a
    // clamped value while the boiler is switched off.
    QCOMPARE(energy()->boilerTemperatureEspressoDeepMode(), m_staged.deepEspresso);
    QVERIFY(!shown(row(body, "deepEspressoTemperature")));
}

// Save and Discard enabled only while something changed: Save stores the choices (brightness as its index, times
// in minutes), Discard reads the stored values back; each tells its result.
void TestTechnicalEnergySaving::saveAndDiscard()
{
    QQuickItem *body = open(Settings);
    QVERIFY(body);
    QQuickItem *save = row(body, "energySavingSave");
    QQuickItem *discard = row(body, "energySavingDiscard");
    // A page just loaded has nothing to save or discard, so both buttons start disabled.
    QVERIFY(!save->isEnabled() && !discard->isEnabled());
    QQuickItem *brightness = row(body, "softBrightness");
    QCOMPARE(brightness->property("currentValue").toString(), QStringLiteral("Low"));
    QCOMPARE(brightness->property("dialogTitle").toString(),
        QStringLiteral("Display brightness value applied in Soft Mode"));
    // Four kinds of control are changed before a single Save: a choice list, a time, a count and a
    // check box. The row compared below then covers them together along with the 13 columns left
    // alone.
    QVERIFY(m_pages->chooseIndex(brightness, EnergySavingSettings::Off));
    QVERIFY(m_pages->pickOnKeypad(row(body, "timeToSoftMode"), 35));
    QVERIFY(m_pages->pickOnKeypad(row(body, "salesThreshold"), 14));
    QVERIFY(toggle(body, "switchOffFan"));
    QVERIFY(modified(body));
    QVERIFY(save->isEnabled() && discard->isEnabled());
    QVERIFY(m_root->click(save));
    QCOMPARE(m_pages->toast(), QStringLiteral("Energy saving parameters saved"));
    Energy expected = m_staged;
    expected.softBrightness = EnergySavingSettings::Off;
    expected.timeToSoft = 35;
    expected.salesThreshold = 14;
    expected.switchOffFan = false;
    QCOMPARE(storedEnergy(), expected.row());
    QVERIFY(!modified(body));
    QVERIFY(!save->isEnabled());

    // A picker at its limit: the keypad holds the value within the range.
    QVERIFY(m_pages->pickOnKeypad(row(body, "wakeUpFromDeep"), 99));
    // 99 is held at 30, the picker's upper limit. That still differs from the stored 12, so the
    // page counts as modified and Discard has something to undo.
    QCOMPARE(row(body, "wakeUpFromDeep")->property("value").toInt(), 30);
    QVERIFY(m_pages->chooseIndex(row(body, "deepBrightness"), EnergySavingSettings::Normal));
    QVERIFY(discard->isEnabled());
    QVERIFY(m_root->click(discard));
    QCOMPARE(m_pages->toast(), QStringLiteral("Energy saving parameters reloaded"));
    QVERIFY(!modified(body));
    // Back to 12 and to "Off", the values of the Save above; the store is compared as well because
    // Discard must read from it and not write to it.
    QCOMPARE(row(body, "wakeUpFromDeep")->property("value").toInt(), expected.wakeUpDeep);
    QCOMPARE(row(body, "deepBrightness")->property("currentValue").toString(), QStringLiteral("Off"));
    QCOMPARE(storedEnergy(), expected.row());

    // The values are read again each time the page shows.
    expected.timeToSoft = 41;
    // Stored past the page. Going to the time bands and back makes the settings page show again,
    // and it must then have 41 instead of the 35 it held.
    QVERIFY(stage(expected));
    body = open(Bands);
    QVERIFY(body);
    body = open(Settings);
    QCOMPARE(row(body, "timeToSoftMode")->property("value").toInt(), 41);
}

// The reset button is enabled only while the values shown differ from the commonly used ones; confirmed, it stores
// those values (the temperatures not above the configured ones).
void TestTechnicalEnergySaving::resetToCommonValues()
{
    // What the reset button is expected to store, the off mode's hidden values included. The case
    // has it stored first, so that the button starts out with nothing to do.
    Energy common;
    common.enable = true;
    common.timeToSoft = 10;
    common.softEspresso = 870;
    common.softInstant = 870;
    common.softLights = true;
    common.softBrightness = EnergySavingSettings::Low;
    common.wakeUpDeep = 10;
    common.deepEspresso = 700;
    common.deepInstant = 700;
    common.deepLights = false;
    common.deepBrightness = EnergySavingSettings::Off;
    common.switchOffBoiler = false;
    common.switchOffFan = false;
    common.salesThreshold = 6;
    common.offLights = false;
    common.wakeUpOff = 10;
    common.offBrightness = EnergySavingSettings::Off;
    int const espresso = machineSettings()->boilerEspressoTemperature();
    int const instant = machineSettings()->instantSettings()->boilerInstantTemperature();
    // The reset holds the boiler temperatures to the configured ones. 870 is therefore the
    // expected result only if both configured values reach it; with a lower one the comparisons
    // below would fail for a reason that has nothing to do with the button.
    QVERIFY2(espresso >= 870 && instant >= 870, "the group's temperatures lie below the common ones");
    QVERIFY(stage(common));
    QQuickItem *body = open(Settings);
    QVERIFY(body);
    // The item is kept and used again after the page has been left and shown anew, so this case
    // relies on the page's items living on while it is hidden.
    QQuickItem *reset = row(body, "energySavingResetCommon");
    QCOMPARE(text(reset), QStringLiteral("Reset to commonly\nused values"));
    QVERIFY(!reset->isEnabled());
    // A hidden value differing is enough.
    energy()->setWakeUpTimeFromOff(11);
    QVERIFY(configuration()->saveEnergySavingSettings());
    body = open(Bands);
    body = open(Settings);
    QVERIFY(reset->isEnabled());
    QVERIFY(stage(common));
    body = open(Bands);
    body = open(Settings);
    QVERIFY(!reset->isEnabled());
    // A shown value.
    QVERIFY(toggle(body, "switchOffFan"));
    QVERIFY(reset->isEnabled());
    // Moves the soft espresso value from 87.0 to 86.0. It is not saved, so it can tell a reset
    // that really loads the common values from one that stores what the page shows.
    QVERIFY(m_pages->pickOnKeypad(row(body, "softEspressoTemperature"), 86));
    QVERIFY(m_root->click(reset));
    QQuickItem *question = confirmDialog();
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(question->property("title").toString(), QStringLiteral("Confirm"));
    QCOMPARE(text(question), QStringLiteral("Confirm reset the settings value to commonly used values?"));
    // Cancelled: nothing stored.
    QVERIFY(m_pages->answerQuestion(QStringLiteral("cancelButton"), true));
    // The store already held the common row, so what this shows is that neither the 86.0 nor the
    // flipped fan box was written by asking or by cancelling.
    QCOMPARE(storedEnergy(), common.row());
    QVERIFY(m_root->click(reset));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QCOMPARE(m_pages->toast(), QStringLiteral("Energy saving parameters saved\nto commonly used values"));
    QCOMPARE(storedEnergy(), common.row());
    QVERIFY(!modified(body));
    QCOMPARE(row(body, "softEspressoTemperature")->property("value").toReal(), 87.0);
    QVERIFY(!reset->isEnabled());

    // The factory button: only in debug mode, enabled while modified, a notice then the stored values.
    QQuickItem *factory = row(body, "energySavingResetFactory");
    // Set through setContext(), so cleanup() returns to the former mode even though the property
    // changes twice here. The button's visibility is bound to it and follows at once.
    setContext("isDebugMode", false);
    QVERIFY(!factory->isVisible());
    setContext("isDebugMode", true);
    QVERIFY(factory->isVisible());
    QCOMPARE(text(factory), QStringLiteral("Reset to factory"));
    QVERIFY(!factory->isEnabled());
    QVERIFY(toggle(body, "switchOffFan"));
    QVERIFY(factory->isEnabled());
    // One click brings two notices in a row, and toast() gives only the one shown at the moment.
    // Listening to the change signal catches both in their order.
    QStringList toasts;
    QMetaObject::Connection const listening = connect(
        m_root->guiManager(), &GuiManager::toastChanged, this, [this, &toasts] { toasts.append(m_pages->toast()); });
    // The connected lambda writes into the local list by reference, so the connection must not
    // outlive it. The guard covers an early return from the check below; after the normal
    // disconnect it is dismissed.
    auto stopListening = qScopeGuard([listening] { disconnect(listening); });
    // Below the window's height on a second line of buttons: the frame scrolls there.
    QVERIFY(QMetaObject::invokeMethod(factory, "clicked"));
    stopListening.dismiss();
    disconnect(listening);
    // The signal may report the same text more than once. Just the first of each is kept, which
    // leaves the order of the two notices.
    toasts.removeDuplicates();
    QCOMPARE(toasts,
        QStringList({ QStringLiteral("Not implemented yet"), QStringLiteral("Energy saving parameters reloaded") }));
    QVERIFY(!modified(body));
    QCOMPARE(storedEnergy(), common.row());
}

// The week's bands: the page is modified while the graph differs from the stored states; Save stores them, Discard
// restores them.
void TestTechnicalEnergySaving::timeBands()
{
    QQuickItem *body = open(Bands);
    QVERIFY(body);
    auto *graph = qobject_cast<AbstractTimeBandGraph *>(body->property("graph").value<QObject *>());
    QVERIFY(graph);
    QCOMPARE(graph->connectionsColor(), QColor(QStringLiteral("blue")));
    QVERIFY(!modified(body));
    // Every day's name whole on its button.
    for (int day = 1; day <= 7; ++day) {
        QQuickItem *button = TechnicalPagesHost::row(body, qPrintable(QStringLiteral("day%1").arg(day)));
        QVERIFY(button);
        auto *label = button->property("label").value<QQuickItem *>();
        QVERIFY(label);
        QVERIFY2(!label->property("truncated").toBool(), qPrintable(label->property("text").toString()));
    }
    // Sorted by day and time, so the text does not depend on the order the states were written in.
    // Each state reads day|time|mode.
    QString const query = QStringLiteral("SELECT day, time, energy_mode FROM Energy_Saving_State WHERE "
                                         "id_energy_saving_settings = %1 ORDER BY day, time;")
                              .arg(energy()->dbId());
    QString const before = m_pages->stored(query);
    // Wednesday is day 3 and 10:00 is 10 x 3600 x 1000 ms after midnight, so the row to look for
    // is 3|36000000|2. That it is missing before the change is checked next; otherwise finding it
    // at the end would prove nothing.
    QString const added = QStringLiteral("3|%1|%2").arg(QTime(10, 0).msecsSinceStartOfDay()).arg(2);
    QVERIFY(!before.contains(added));

    // Discarded.
    QVERIFY(graph->setSelectedDay(Qt::Wednesday, true));
    // The state goes to the day selected on the graph, so the selection has to come first.
    QVERIFY(graph->addState(graph->createState(EnergySavingSettings::DeepMode, QTime(10, 0), graph)));
    QTRY_VERIFY(modified(body));
    QMetaObject::invokeMethod(body, "discard");
    QCOMPARE(m_pages->toast(), QStringLiteral("States restored"));
    QVERIFY(!modified(body));

    // Wednesday may still be selected from the first half, in which case the call need not report
    // a change. What counts is that the day is selected when the state is added.
    QVERIFY(graph->setSelectedDay(Qt::Wednesday, true) || graph->selectedDay() == Qt::Wednesday);
    QVERIFY(graph->addState(graph->createState(EnergySavingSettings::DeepMode, QTime(10, 0), graph)));
    QTRY_VERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toast().startsWith(QStringLiteral("States saved")), qPrintable(m_pages->toast()));
    QVERIFY(!modified(body));
    // Read from the store once more, not from the graph, which would hold the new state without a
    // save too.
    QVERIFY2(m_pages->stored(query).contains(added), qPrintable(m_pages->stored(query)));
}

void TestTechnicalEnergySaving::classAPlus_data()
{
    QTest::addColumn<bool>("doorLight");
    QTest::addColumn<int>("backlight");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("modifiedAtOnce");
    // The box stands checked when the door light is off and the backlight is low: 50 and 30 count,
    // 80 and 100 do not. With the light on it stays unchecked, even at 50.
    QTest::newRow("door light on, full backlight") << true << 100 << false << false;
    QTest::newRow("door light off, backlight 50") << false << 50 << true << false;
    QTest::newRow("door light off, backlight 30") << false << 30 << true << false;
    QTest::newRow("door light on, backlight 50") << true << 50 << false << false;
    // Half the class: the page stands modified from its showing, as the box equals the stored light.
    QTest::newRow("door light off, backlight 80") << false << 80 << false << true;
}

// The class A+ box follows the door light and the backlight; saved both ways it stores the light and 50 or 100, and
// shows the state saved again. Shown only on a VeltaMiravel standard circuit without cold-water unit.
void TestTechnicalEnergySaving::classAPlus()
{
    QFETCH(bool, doorLight);
    QFETCH(int, backlight);
    QFETCH(bool, checked);
    QFETCH(bool, modifiedAtOnce);
    MenuItem *entry = m_pages->entry(ClassAPlus);
    QVERIFY(entry->isHidden());
    Machine::HydraulicCircuit const circuit = machine()->hydraulicCircuit();
    LightsSettings *lights = machineSettings()->lightsSettings();
    bool const lightBefore = lights->doorLightSetting();
    int const backlightBefore = machineSettings()->displayBacklight();
    // Captures the former values by copy and both sets and saves them, since the case writes to
    // the store as well as to the objects. The cold-water unit goes back to true, as checked in
    // initTestCase().
    auto restore = qScopeGuard([=] {
        machine()->setHydraulicCircuit(circuit);
        physical()->setHasColdWaterUnit(true);
        lights->setDoorLightSetting(lightBefore);
        machineSettings()->setDisplayBacklight(backlightBefore);
        QVERIFY(configuration()->saveLightsSettings());
        QVERIFY(configuration()->saveMachineSettings());
    });
    // The conditions are changed one at a time: the right circuit with the cold-water unit hides
    // the entry, without the unit it shows, and another circuit hides it again. The right circuit
    // is then set once more so that the page can be opened.
    machine()->setHydraulicCircuit(Machine::VeltaMiravelSTD);
    QVERIFY(entry->isHidden());
    physical()->setHasColdWaterUnit(false);
    QVERIFY(!entry->isHidden());
    machine()->setHydraulicCircuit(Machine::NewFenzoSTD);
    QVERIFY(entry->isHidden());
    machine()->setHydraulicCircuit(Machine::VeltaMiravelSTD);

    // Set in the objects without a save, so what the page shows on opening comes from the objects
    // and not from the store.
    lights->setDoorLightSetting(doorLight);
    machineSettings()->setDisplayBacklight(backlight);
    QQuickItem *body = open(ClassAPlus);
    QVERIFY(body);
    QQuickItem *box = row(body, "classAPlusEnable");
    QCOMPARE(box->property("label").toString(), QStringLiteral("Energy Class A+ enable"));
    QCOMPARE(box->property("description").toString(), QStringLiteral("Set energy class A+ parameters"));
    QCOMPARE(box->property("checked").toBool(), checked);
    QCOMPARE(modified(body), modifiedAtOnce);
    QVERIFY(toggle(body, "classAPlusEnable"));
    // Modified means that the box equals the door light, as checked stands for light off. With the
    // light off and backlight 80 the box is unchecked, so the page opens modified, and one click
    // makes it checked and unmodified.
    QCOMPARE(modified(body), !modifiedAtOnce);
    // Save needs a modified page. The row that opened modified is now unmodified, so it gets a
    // second click and is saved unchecked; the others are saved in the state opposite to the one
    // they opened in.
    if (!modified(body))
        QVERIFY(toggle(body, "classAPlusEnable"));
    bool const on = box->property("checked").toBool();
    QString const query = QStringLiteral("SELECT l.door_light_state, m.backlight FROM Lights l JOIN Machine_Settings m "
                                         "ON m.id_machine_settings = l.id_machine_settings WHERE "
                                         "m.id_machine_settings = %1;")
                              .arg(machineSettings()->dbId());
    m_root->clearLogs();
    TechnicalPagesHost::save(body);
    QCOMPARE(m_pages->toast(), QStringLiteral("Class A+ settings saved"));
    QVERIFY(m_root->logs(LogLevel::Event).join('\n').contains(QStringLiteral("Class A+ settings save")));
    // Checked stores light 0 and backlight 50, unchecked 1 and 100. The odd values 30 and 80 are
    // thus replaced by one of the two pairs on saving.
    QCOMPARE(m_pages->stored(query), QStringLiteral("%1|%2").arg(on ? 0 : 1).arg(on ? 50 : 100));
    QCOMPARE(box->property("checked").toBool(), on);
    QVERIFY(!modified(body));
    if (QTest::currentDataTag() == QByteArray("door light on, full backlight"))
        QVERIFY(!m_pages->picture(QStringLiteral("classaplus")).isEmpty());

    // Discard puts the box back.
    QVERIFY(toggle(body, "classAPlusEnable"));
    QVERIFY(modified(body));
    QMetaObject::invokeMethod(body, "discard");
    QCOMPARE(m_pages->toast(), QStringLiteral("Restore data"));
    QCOMPARE(box->property("checked").toBool(), on);
    QVERIFY(!modified(body));
}

// One row per cold pump of the machine in its descending order; the page is there only with cold water.
void TestTechnicalEnergySaving::coldWaterRows()
{
    QQuickItem *body = open(ColdWater);
    QVERIFY(body);
    // The list property is read through its own count and at functions, which take the property
    // itself as argument. The order they give is the order expected of the rows.
    QQmlListProperty<Pump> pumps = physical()->pumpsDescendingOrder();
    QStringList expected;
    for (int i = 0; i < pumps.count(&pumps); ++i) {
        Pump *pump = pumps.at(&pumps, i);
        if (pump->cycle() == Pump::ColdCycle)
            expected << QStringLiteral("Calibration of %1").arg(pump->name());
    }
    // Fixes the number for this machine, so that two empty lists cannot pass as equal.
    QCOMPARE(expected.size(), 2);
    QStringList labels;
    for (QString const &shownText : TechnicalPagesHost::visibleTexts(body)) {
        if (shownText.startsWith(QLatin1String("Calibration of")))
            labels << shownText;
    }
    QCOMPARE(labels, expected);
    // The number in the row's name tells the pump: this is the row of ColdWaterStill1, which
    // coldWaterCalibration() runs by tapping it.
    QQuickItem *still = row(body, "coldPump12");
    QCOMPARE(
        still->property("description").toString(), QStringLiteral("Start calibration procedure for Cold still water"));
    QCOMPARE(still->property("buttonText").toString(), QStringLiteral("Calibrate"));

    MenuItem *entry = m_pages->entry(ColdWater);
    auto restore = qScopeGuard([this] {
        physical()->setHasColdWaterUnit(true);
        physical()->setHasColdWaterStill(true);
        physical()->setHasColdWaterCo2(true);
    });
    physical()->setHasColdWaterUnit(false);
    physical()->setHasColdWaterStill(false);
    // Sparkling water alone keeps the page there, even with the unit's flag off. With that gone
    // too it is hidden, and still water alone brings it back.
    QVERIFY(!entry->isHidden() && entry->availabilityCondition());
    physical()->setHasColdWaterCo2(false);
    QVERIFY(entry->isHidden() && !entry->availabilityCondition());
    physical()->setHasColdWaterStill(true);
    QVERIFY(!entry->isHidden());
}

// On the desktop's simulated board the question says no run is allowed, and confirming starts nothing.
void TestTechnicalEnergySaving::coldWaterOnDesktop()
{
    // Set before the page is opened and the question asked, as the question's text depends on it.
    setContext("isSimulateActuatorBoard", true);
    QQuickItem *body = open(ColdWater);
    QVERIFY(body);
    QVERIFY(tapRowButton(body, "coldPump12"));
    QQuickItem *question = confirmDialog();
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(question->property("title").toString(), QStringLiteral("Calibration's confirmation"));
    QCOMPARE(text(question), QStringLiteral("Request not allowed on desktop"));
    QCOMPARE(question->property("confirmLabel").toString(), QStringLiteral("Calibrate"));
    QCOMPARE(question->width(), body->width() * 0.8);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(question, QStringLiteral("confirmButton"))));
    QVERIFY(!question->isVisible());
    // Both are checked, the timer and the machine: a timer left running would begin dispensing
    // three seconds later, when a look at the machine alone had already passed.
    QVERIFY(!m_root->find(QStringLiteral("coldCalibrationStartTimer"))->property("running").toBool());
    QVERIFY(!machine()->isErogating());
}

// With the door open the confirmed run stops at the notice: the question stays and nothing is dispensed; hiding the
// page closes the question.
void TestTechnicalEnergySaving::coldWaterDoorOpen()
{
    setContext("isSimulateActuatorBoard", false);
    QQuickItem *body = open(ColdWater);
    QVERIFY(body);
    // The door message is handled later, so the case waits until the machine reports the door open
    // before it asks for the calibration.
    manager()->simulateVirtualDBDoorStateMessage(true);
    QTRY_VERIFY(machine()->doorOpened());
    QVERIFY(tapRowButton(body, "coldPump15"));
    QQuickItem *question = confirmDialog();
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(text(question), QStringLiteral("Do you want to start the calibration process ?"));
    QVERIFY(m_root->click(RootWindowFixture::itemIn(question, QStringLiteral("confirmButton"))));
    QCOMPARE(m_pages->toast(), QStringLiteral("Please close the door before"));
    QVERIFY(question->isVisible());
    // The title is still the one of the question. A run that had got past the door check would
    // have changed it to "Performing Calibration...".
    QCOMPARE(question->property("title").toString(), QStringLiteral("Calibration's confirmation"));
    QVERIFY(!m_root->find(QStringLiteral("coldCalibrationStartTimer"))->property("running").toBool());
    // Lets queued events through, so a start that was merely posted would be seen by the next
    // check.
    RootWindowFixture::processEvents();
    QVERIFY(!machine()->isErogating());
    // Hiding the page closes its question.
    body->setVisible(false);
    QVERIFY(!question->isVisible());
    // The page is shared, so it is shown again for the cases that follow.
    body->setVisible(true);
}

// The whole run: the warning, the dispensing 3 s later, its end, the dose asked (10 to 300 ml, the pump's
// calibration offered) and the pump's calibration stored in the configuration group file.
void TestTechnicalEnergySaving::coldWaterCalibration()
{
    setContext("isSimulateActuatorBoard", false);
    TimerScale::setFactor(0.05);
    Pump *pump = physical()->pump(IO::ColdWaterStill1);
    QVERIFY(pump);
    // Read before the run, because confirming the dose overwrites both. The guard finds the pump
    // anew by its logical id and also saves, as the calibration reaches the store.
    int const low = pump->calibrationMin();
    int const high = pump->calibrationMax();
    auto restore = qScopeGuard([=] {
        Pump *same = physical()->pump(IO::ColdWaterStill1);
        same->setCalibrationMin(low);
        same->setCalibrationMax(high);
        QVERIFY(configuration()->savePhysicalMachine());
    });
    QQuickItem *body = open(ColdWater);
    QVERIFY(body);
    QVERIFY(tapRowButton(body, "coldPump12"));
    QQuickItem *question = confirmDialog();
    QTRY_VERIFY(question->isVisible());
    QVERIFY(m_root->click(RootWindowFixture::itemIn(question, QStringLiteral("confirmButton"))));
    QCOMPARE(question->property("title").toString(), QStringLiteral("Performing Calibration..."));
    QCOMPARE(text(question), QStringLiteral("Prepare for calibration (cold water is going to be dispensed..)"));
    // The warning offers neither button, so from here the run goes on without the user until the
    // dose is asked.
    QVERIFY(!question->property("showConfirmButton").toBool());
    QVERIFY(!question->property("showCancelButton").toBool());
    QVERIFY(!machine()->isErogating());
    // The time factor of 0.05 does not alter this timer: its interval must still read 3000. Its
    // handler is run at once, so the text and the machine state can be checked without a wait.
    QVERIFY(fireTimer("coldCalibrationStartTimer"));
    QCOMPARE(text(question), QStringLiteral("Erogating"));
    QVERIFY(machine()->isErogating());
    // The menu ignores inactivity from the start of dispensing until the dose is confirmed, so it
    // is not left for lack of input in the middle of a run.
    QVERIFY(ignoringInactivity());
    QQuickItem *values = dialog("coldCalibrationValueDialog");
    // This dialog comes up by itself when the machine reports the end of the run, and takes the
    // place of the question.
    QTRY_VERIFY_WITH_TIMEOUT(values->isVisible(), Timeout);
    QVERIFY(!question->isVisible());
    QCOMPARE(values->property("title").toString(), QStringLiteral("Erogation finished"));
    QCOMPARE(text(values), QStringLiteral("Set the erogated dose (in ml)"));
    QCOMPARE(values->property("min").toReal(), 10.0);
    QCOMPARE(values->property("max").toReal(), 300.0);
    QCOMPARE(values->property("decimals").toInt(), 0);
    QCOMPARE(values->property("initValue").toInt(), physical()->initialCalibrationValue(IO::ColdWaterStill1));
    // Picks a dose that differs from the present minimum: 150 if that is 140, otherwise 140. With
    // an equal value the checks could not tell a stored result from an untouched one. Both lie
    // within the 10 to 300 allowed.
    int const measured = low == 140 ? 150 : 140;
    values->setProperty("value", measured);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(values, QStringLiteral("confirmButton"))));
    QVERIFY(!values->isVisible());
    QVERIFY(!ignoringInactivity());
    // One measured dose fills both ends of the calibration, so with 140 the stored row begins with
    // 140|140| and the nozzle after it is left out of the comparison.
    QCOMPARE(pump->calibrationMin(), measured);
    QCOMPARE(pump->calibrationMax(), measured);
    QVERIFY(storedPump(IO::ColdWaterStill1).startsWith(QStringLiteral("%1|%1|").arg(measured)));
    // The sparkling pump is left alone.
    Pump *sparkling = physical()->pump(IO::ColdWaterCO2);
    QVERIFY(
        storedPump(IO::ColdWaterCO2)
            .startsWith(QStringLiteral("%1|%2|").arg(sparkling->calibrationMin()).arg(sparkling->calibrationMax())));
}

// A run the dispensing manager refuses (the machine busy with another one) closes the question and shows the
// failure list; closing the value dialog unasked ends the calibration.
void TestTechnicalEnergySaving::coldWaterRefused()
{
    setContext("isSimulateActuatorBoard", false);
    TimerScale::setFactor(0.05);
    QQuickItem *body = open(ColdWater);
    QVERIFY(body);
    QVERIFY(tapRowButton(body, "coldPump15"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), false));
    // Starts another run past the page, between the confirmation and the timer. The page has
    // already accepted the request, so the refusal comes from the dispensing manager when the
    // timer fires.
    QVERIFY(manager()->calibrateColdPump(IO::ColdWaterStill1));
    QVERIFY(machine()->isErogating());
    QVERIFY(fireTimer("coldCalibrationStartTimer"));
    QVERIFY(!confirmDialog()->isVisible());
    // The list is asked for through delayedShow(), so it is waited for, while the question has to
    // be closed at once.
    QTRY_VERIFY(failureListShown());
    QVERIFY(!ignoringInactivity());
    // Waits for the other run to end and lets its events through. The page must not take that end
    // for its own and ask for a dose, which the last check makes sure of.
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), Timeout);
    RootWindowFixture::processEvents();
    QVERIFY(!dialog("coldCalibrationValueDialog")->isVisible());
}

void TestTechnicalEnergySaving::pumpCalibrationViews_data()
{
    QTest::addColumn<bool>("nozzles");
    QTest::addColumn<QByteArray>("shownView");
    QTest::newRow("no nozzle types") << false << QByteArray("boilerPumpCalibration");
    QTest::newRow("nozzle types") << true << QByteArray("nozzlePumpCalibration");
}

// The hot-water pump's view with the machine's doses without nozzle types, the per-pump view with them; the page is
// there only with an instant boiler.
void TestTechnicalEnergySaving::pumpCalibrationViews()
{
    QFETCH(bool, nozzles);
    QFETCH(QByteArray, shownView);
    // Remembered instead of assumed, since the mode comes from the configuration group;
    // pumpCalibrationPending() needs the group's own mode to show the per-pump view.
    PhysicalMachine::NozzleTypeMode const mode = physical()->hasNozzleType();
    auto restore = qScopeGuard([this, mode] {
        physical()->setHasNozzle(mode);
        physical()->setHasInstantBoiler(true);
    });
    physical()->setHasNozzle(nozzles ? PhysicalMachine::NozzleON : PhysicalMachine::NozzleOFF);
    QQuickItem *body = open(Pumps);
    QVERIFY(body);
    QQuickItem *view = row(body, shownView.constData());
    QVERIFY(shown(view));
    // The other view must not be there at all: row() finds nothing, which is more than being
    // hidden.
    QVERIFY(!row(body, nozzles ? "boilerPumpCalibration" : "nozzlePumpCalibration"));
    if (!nozzles) {
        // The doses are handed to the view in tenths and divided for the label, so a dose of 125
        // would read 12.5 [cc/s].
        QCOMPARE(view->property("lowDose").toInt(), physical()->calibrationInstantLowDoseValue());
        QCOMPARE(view->property("highDose").toInt(), physical()->calibrationInstantHighDoseValue());
        QCOMPARE(text(row(view, "lowSpeedCalibration")),
            QStringLiteral("Start low speed dose: %1 [cc/s]")
                .arg(QString::number(physical()->calibrationInstantLowDoseValue() / 10.0)));
    } else {
        QVERIFY(!m_pages->picture(QStringLiteral("pumpcalibration")).isEmpty());
    }
    MenuItem *entry = m_pages->entry(Pumps);
    QVERIFY(!entry->isHidden());
    // The entry follows the flag at once, without the page being opened again. The guard switches
    // the boiler back on.
    physical()->setHasInstantBoiler(false);
    QVERIFY(entry->isHidden() && !entry->availabilityCondition());
}

// Save refuses while a pump whose nozzle changed waits for its calibration, naming it, and stores nothing; Discard
// drops the change; with nothing pending Save stores the pumps. Leaving the page forgets the bookkeeping.
void TestTechnicalEnergySaving::pumpCalibrationPending()
{
    QQuickItem *body = open(Pumps);
    QVERIFY(body);
    QQuickItem *view = row(body, "nozzlePumpCalibration");
    // The per-pump view needs a machine with nozzle types. The group has them by default, and the
    // case stops here if it does not.
    QVERIFY(shown(view));
    QVariantList const pumps = view->property("shownPumps").toList();
    QVERIFY(!pumps.isEmpty());
    auto *pump = pumps.first().value<Pump *>();
    int const logicalId = int(pump->logicalId());
    QString const stored = storedPump(logicalId);
    QByteArray const nozzleRow = "nozzle" + QByteArray::number(logicalId);
    int const before = int(pump->nozzle());
    // Some other nozzle than the present one: 1 if it is 0, otherwise 0. The position in the list
    // is also the nozzle's number, as the check after the choice shows.
    int const chosen = before == 0 ? 1 : 0;
    QVERIFY(chooseInOwnList(row(view, nozzleRow.constData()), chosen));
    QCOMPARE(int(pump->nozzle()), chosen);
    QVERIFY(modified(body));
    // Choosing a nozzle changes the pump object at once and enters it in the editor's list of
    // pending calibrations. That list is what makes Save refuse, while the stored row stays as it
    // was.
    QVERIFY(editor()->hasCalibrationToDo());
    TechnicalPagesHost::save(body);
    QCOMPARE(m_pages->toast(),
        QStringLiteral("it is necessary to perform the calibration for the modified nozzles \n (%1)")
            .arg(pump->name()));
    QCOMPARE(storedPump(logicalId), stored);
    QVERIFY(modified(body));

    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(!modified(body));
    QVERIFY(!editor()->hasCalibrationToDo());
    // Taken from the view again after Discard instead of through the earlier pointer, as the view
    // may have been given other pump objects.
    auto *again = view->property("shownPumps").toList().first().value<Pump *>();
    QCOMPARE(int(again->nozzle()), before);
    QCOMPARE(storedPump(logicalId), stored);

    // Nothing pending: the pumps are stored.
    again->setCalibrationMin(again->calibrationMin() + 3);
    int const expectedMin = again->calibrationMin();
    view->setProperty("modified", true);
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    QTRY_VERIFY(!modified(body));
    QVERIFY(storedPump(logicalId).startsWith(QString::number(expectedMin) + QLatin1Char('|')));
    // Takes back the 3 added above and saves, so that the pump's calibration is the original one
    // again in the editor and in the store.
    Pump *restored = editor()->pump(logicalId);
    restored->setCalibrationMin(expectedMin - 3);
    QVERIFY(editor()->savePumps());

    // Hidden: the pending calibrations are forgotten.
    body = open(Pumps);
    view = row(body, "nozzlePumpCalibration");
    // Entered straight into the editor, without a nozzle change, so the pump itself stays
    // untouched and hiding the page has just this entry to clear.
    editor()->addPumpCalibrationToDo(view->property("shownPumps").toList().first().value<Pump *>());
    QVERIFY(editor()->hasCalibrationToDo());
    body->setVisible(false);
    QVERIFY(!editor()->hasCalibrationToDo());
    body->setVisible(true);
}

// The class with Q_OBJECT is declared in a .cpp file, so the code moc generates for it has to be
// included at the end, after the class is complete.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalEnergySaving)

#include "tst_technicalenergysaving.moc"
