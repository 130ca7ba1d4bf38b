/*
 * Drives the input and output settings pages of the service menu and compares what they show,
 * store, log and send with fixed expectations. One root window, one pages host and one recorder of
 * bus words are built once and shared by every case. A typical case puts known values in the
 * configuration, opens a page by its menu action, changes rows by taps or the keypad and saves. It
 * then reads the result back from the database, the toasts, the event log and the recorded words.
 * As the configuration is shared, what one case leaves behind is what the next one finds, which is
 * why most cases restore their values in scope guards.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "CanWords.h"
#include "ConfigurationGroupFixture.h"
#include "HardwareSettings.h"
#include "InputsOutputs.h"
#include "LogLevel.h"
#include "MachineContentGroup.h"
#include "PlatformEnvironment.h"
#include "ProgramModelSettings.h"
#include "VirtualDB.h"
#include "canbus/CanMessage.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TeaBrewerSettings.h"
#include "erogation/ErogationManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"
#include "settings/GuiSettings.h"

#include "BeveragesEditor.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using IO = InputsOutputs;
using Words = canwords::Words;

// In milliseconds, the upper limit of a wait. The waiting macros return as soon as their condition
// holds, so a large value costs time only when a case fails.
int const Timeout = 10000;
// Compared as text with the source the pages host reports, so the path has to be written in
// exactly the form the host gives back; otherwise the definition would be loaded again for each
// row.
char const NewFenzo[] = "qrc:/qml/Technical/ServiceMenuDefinitionNewFenzo.qml";
char const VeltaMiravel[] = "qrc:/qml/Technical/ServiceMenuDefinitionVeltaMiravel.qml";
// The three names are looked up in the root window, and cleanup closes whichever of them it finds.
// A case that opens a further global dialog should have its name added there.
char const ConfirmDialog[] = "globalConfirmDialog";
char const ListDialog[] = "globalStringListDialog";
char const Keypad[] = "globalKeypad";
// The booth kit's address the group starts with: the third booth address.
int const BoothBase = 0x380;
// The page shows this offset, while the configuration holds the sum with the base: 0x380 + 3 =
// 0x383, stored as 899.
int const StartBoothId = 3;
// Kept in the same field as the booth addresses. A unit with this value is not a booth kit, so the
// page shows its box unchecked and hides the address and reset rows.
int const DigitalOutputUnit = 0x980;
// The cold unit's commands on the bus.
int const ChillerNewIdCommand = 134;
// Compared with the first number of each recorded message, which is where the command stands in
// the words used here.
int const ChillerResetCommand = 133;
// The canister the group leaves without a full weight.
char const NoWeightCanister[] = "Soup";

// The model settings the cases switch: the decaffeinate, CPU fan and fan-duration features.
struct SettingsAccess : GuiSettings
{
    using GuiSettings::m_hasFanDurationAfterErogation;
    using HardwareSettings::m_hasCpuFanSupport;
    using HardwareSettings::m_hasEspressoDecafSupport;
};

// Searches below any item, so calls can be nested: first the row in the page, then the button or
// text within that row. A null result ends a numbered search such as the one over the canister
// columns.
QQuickItem *row(QQuickItem *body, QString const &name) { return RootWindowFixture::itemIn(body, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

// Brings messages built by the protocol into the form in which the sent ones are recorded, so that
// the two can be compared by value. It takes the lists the protocol returns as well as a braced
// list of single messages.
Words wordsOf(QList<CanMessage *> messages) { return canwords::takeWithCommand(messages); }

// A subset test without regard to order or number: an expected A, B is met by a sent B, X, A, and
// an expected message listed twice is met by one sent. Unrelated traffic therefore does not
// disturb a case. An empty expectation is always met, so cases that take theirs from a protocol
// list first check that it is not empty.
bool containsAll(Words const &sent, Words const &expected)
{
    for (QList<int> const &message : expected) {
        if (!sent.contains(message))
            return false;
    }
    return true;
}

} // namespace

// The input and output settings pages of the machine settings in the program's root window, over the
// machine-content group (grinders, powder canisters, two syrups, a tea brewer, the cold unit's booth kit): what
// each page shows for the machine, what its save stores in the configuration group file and sends to the simulated
// actuator board, its questions and the tea brewer's movement.
class TestTechnicalInputsOutputs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name. The first two run once around the whole class, the other
    // two around every data row, so a row starts with an empty log and no recorded words, but with
    // the configuration as the row before left it.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row. The column names are repeated as text in the QFETCH calls and have to agree in name
    // and type.
    void entries_data();
    void entries();

    void canisterLevels_data();
    void canisterLevels();

    void coldUnit_data();
    void coldUnit();
    void coldUnitReset_data();
    void coldUnitReset();

    void solidWasteCounts_data();
    void solidWasteCounts();

    void espressoRows_data();
    void espressoRows();
    void espressoSave();

    void fanSave_data();
    void fanSave();

    void syrupModes_data();
    void syrupModes();

    void teaBrewerMove_data();
    void teaBrewerMove();
    void teaBrewerCleaned_data();
    void teaBrewerCleaned();
    void teaBrewerRestPosition();

    void cupSensors_data();
    void cupSensors();
    void stirrerSave();

private:
    // These accessors look their object up on each call and keep nothing. Saving a new syrup mode
    // reloads the configuration, and a case that asks again afterwards gets the object the
    // environment holds then.
    Machine *machine() const { return m_root->machine(); }
    ErogationManager *manager() const { return machine()->erogationManager(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    PhysicalMachine *physical() const { return configuration()->physicalMachine(); }
    ProgramModelSettings *settings() const { return m_root->settings(); }
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    QObject *dialog(char const *name) const { return m_root->find(QString::fromLatin1(name)); }
    bool useDefinition(char const *definition);
    QQuickItem *open(int action);
    // Reads a property of the QML page by name. A property that does not exist converts to false,
    // the same answer as an unmodified page, so the name has to follow the page's.
    bool modified(QQuickItem *body) const { return body->property("modified").toBool(); }
    // A null item gives false instead of reaching the click, so a row that was not found fails the
    // caller's check at that point.
    bool tap(QQuickItem *item) { return item && m_root->click(item); }
    bool tapBox(QQuickItem *checkRow)
    {
        // The tap goes to the box inside the row, found by its own name, not to the row as a
        // whole.
        return tap(RootWindowFixture::itemIn(checkRow, QStringLiteral("rowCheckBox")));
    }
    bool answer(char const *button);
    bool choose(QQuickItem *combo, int index);
    bool pick(QQuickItem *pickerRow, int value);
    // Returns the result as one text: columns separated by a vertical bar, rows by a line break.
    // Expected values are written the same way, for instance 1|1200|240 for three columns of one
    // row.
    QString stored(QString const &sql) { return m_pages->stored(sql); }
    QString storedMachine(char const *columns)
    {
        // The columns go into the statement as they are, so several can be given separated by
        // commas and come back in that order. The condition keeps the answer to the first
        // configuration of the group.
        return stored(QStringLiteral("SELECT %1 FROM Physical_Machine WHERE id_configuration = %2;")
                          .arg(QLatin1String(columns))
                          .arg(ConfigurationGroupFixture::FirstConfigurationId));
    }
    QString storedSettings(char const *table, char const *columns)
    {
        // The call with two texts fills the table and column places in one pass, so a percent sign
        // in the first could not be mistaken for the second place. The identifier then takes the
        // remaining one.
        return stored(QStringLiteral("SELECT %1 FROM %2 WHERE id_configuration = %3;")
                          .arg(QLatin1String(columns), QLatin1String(table))
                          .arg(ConfigurationGroupFixture::FirstConfigurationId));
    }
    QString storedCanister(QString const &name, char const *columns)
    {
        // A canister is tied to a configuration only through its physical machine, hence the join.
        // A column name found in both tables would need the prefix c or p. The name is placed
        // between quotes as it stands, so it must not contain an apostrophe.
        return stored(QStringLiteral("SELECT %1 FROM Canister c JOIN Physical_Machine p ON c.id_physical_machine = "
                                     "p.id_physical_machine WHERE p.id_configuration = %2 AND c.name = '%3';")
                          .arg(QLatin1String(columns))
                          .arg(ConfigurationGroupFixture::FirstConfigurationId)
                          .arg(name));
    }
    QString storedEspresso(char const *columns)
    {
        // The espresso settings hang on the machine settings, which carry the configuration's
        // identifier; the join leads from one to the other. Column names that both tables have
        // need the prefix e or m.
        return stored(QStringLiteral("SELECT %1 FROM Espresso_Settings e JOIN Machine_Settings m ON "
                                     "e.id_machine_settings = m.id_machine_settings WHERE m.id_configuration = %2;")
                          .arg(QLatin1String(columns))
                          .arg(ConfigurationGroupFixture::FirstConfigurationId));
    }
    QString storedTeaBrewer(char const *columns)
    {
        // Reached through the machine settings like the espresso ones, here with the prefix t for
        // the tea brewer's own columns.
        return stored(QStringLiteral("SELECT %1 FROM Tea_Brewer_Settings t JOIN Machine_Settings m ON "
                                     "t.id_machine_settings = m.id_machine_settings WHERE m.id_configuration = %2;")
                          .arg(QLatin1String(columns))
                          .arg(ConfigurationGroupFixture::FirstConfigurationId));
    }
    bool eventLogged(QString const &text) const
    {
        // Looks through the event lines gathered since the log was last cleared. As init clears it
        // before each row, a line found here belongs to the running row; part of the line is
        // enough for a match.
        for (QString const &line : m_root->logs(LogLevel::Event)) {
            if (line.contains(text))
                return true;
        }
        return false;
    }
    // The toasts shown from now on.
    QStringList toastsDuring(std::function<void()> const &action);
    // A model feature switched for the case.
    void setModel(bool HardwareSettings::*member, bool value)
    {
        // A using declaration in SettingsAccess only makes the field nameable; the pointer still
        // has the type of a HardwareSettings member and so fits the real settings object. The
        // field is written directly, without a setter, which is why cases switch a feature before
        // they open the page that depends on it.
        static_cast<HardwareSettings *>(settings())->*member = value;
    }
    void setFanDuration(bool on)
    {
        // This field belongs to GuiSettings, and a pointer to a derived class's member does not
        // convert to one of its base, so it cannot go through setModel. The typed local variable
        // states which class the pointer belongs to.
        bool GuiSettings::*member = &SettingsAccess::m_hasFanDurationAfterErogation;
        static_cast<GuiSettings *>(settings())->*member = on;
    }

    // The pages host is built with a reference to the root window, so the window has to be created
    // first and released last. Reverse destruction of the members keeps this order as well.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Records what is sent on the bus. Calling take empties the record, which cases do just before
    // the step under test; calling sent reads it and leaves it in place, which suits repeated
    // polling.
    std::unique_ptr<canwords::SentMessages> m_sent;
    // The model found at the start. The solid waste rows switch it, and cleanup puts it back from
    // here.
    HardwareSettings::MachineModelSubtype m_subtype = HardwareSettings::SubtypeUndefined;
};

void TestTechnicalInputsOutputs::initTestCase()
{
    RootWindowOptions options;
    // Describes the group the program starts with. The plain updates are added after the machine
    // content they alter, and no case runs before the window has started with them.
    options.group = [](ConfigurationGroupFixture &group) {
        MachineContentGroup::Options machine;
        // Every cup-sensor mode the machine can have is offered.
        machine.dualCup = false;
        // Without the customer firm's brewer the second grinder is the group's.
        machine.customerCanister = false;
        MachineContentGroup::apply(group, machine);
        // The booth kit on its third address; the canister without a full weight.
        group.statements << QStringLiteral("UPDATE Physical_Machine SET cold_unit_can_id = %1, has_dual_stirrer = 1")
                                .arg(BoothBase + StartBoothId);
        // A zero full weight with the empty check still on is what the level page has to cope
        // with: it greys the threshold out and makes the save warn. Without this row neither of
        // the two could be observed.
        group.statements << QStringLiteral(
            "UPDATE Canister SET pl_weight_when_full = 0, pl_empty_threshold = 0, pl_empty_check_enabled = 1 "
            "WHERE name = '%1'")
                                .arg(QLatin1String(NoWeightCanister));
        // The level case expects Milk to begin as 1|1200|240, and the leading 1 comes from this
        // update.
        group.statements << QStringLiteral("UPDATE Canister SET pl_empty_check_enabled = 1 WHERE name = 'Milk'");
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // Read before any case can change the model, so that it is the group's own one.
    m_subtype = settings()->modelSubtype();
    // The recorder is created before the pages are loaded and must report that it listens.
    // Otherwise a case waiting for sent words would run into its timeout without telling why.
    m_sent = std::make_unique<canwords::SentMessages>();
    QVERIFY(m_sent->listening());
    // The board's initialisation over, as the simulated board reports it.
    manager()->setActuatorBoardConfigured(true);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(NewFenzo), qPrintable(m_pages->error() + m_root->warnings().text()));
    // The syrup page works outside the editor's branch: the editor is not shown.
    editor()->setVisible(false);
    // Confirms that the updates reached the loaded configuration, here 0x383 as the address. The
    // cases take the tea brewer, the dual stirrer and the first group for granted and would
    // otherwise fail far from the cause.
    QCOMPARE(physical()->coldUnitCanID(), BoothBase + StartBoothId);
    QVERIFY(physical()->hasTeaBrewer() && physical()->hasDualStirrer() && physical()->hasBrewer1());
    // Warnings of the start are judged here; cleanup repeats the check after each row, so a later
    // warning is charged to the row that caused it.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalInputsOutputs::cleanupTestCase()
{
    // The pages host refers to the root window, so it goes first and the window last.
    m_pages.reset();
    m_sent.reset();
    m_root.reset();
}

void TestTechnicalInputsOutputs::init()
{
    QVERIFY(configuration());
    // Repeated for each row, because a row may have reloaded the configuration since it was set at
    // the start.
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // A fresh login gives each row the same user level, whatever the previous row did to the menu.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // Drops the words and lines gathered up to here, including those of the login, so that only
    // the row's own ones are left to find.
    m_sent->take();
    m_root->clearLogs();
}

void TestTechnicalInputsOutputs::cleanup()
{
    // A failed check leaves its slot at once and may leave a dialog standing over the page.
    // Closing all three here lets the next row reach its rows again. The lookup may find nothing,
    // hence the test before the call.
    for (char const *name : { ConfirmDialog, ListDialog, Keypad }) {
        if (QObject *item = dialog(name))
            QMetaObject::invokeMethod(item, "close");
    }
    // The tea brewer row with the open door ends without closing it. The closing is reported as
    // the board would report it, and the state is awaited since it does not change within the call
    // itself.
    if (machine()->doorOpened()) {
        manager()->simulateVirtualDBDoorStateMessage(false);
        QTRY_VERIFY_WITH_TIMEOUT(!machine()->doorOpened(), Timeout);
    }
    // The solid waste rows change the model without a guard of their own and rely on this.
    if (settings()->modelSubtype() != m_subtype)
        settings()->setModelSubtype(m_subtype);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

bool TestTechnicalInputsOutputs::useDefinition(char const *definition)
{
    // Consecutive rows mostly use the same definition, and loading is skipped when the wanted one
    // is already in place. The page opened last is then still part of the running window.
    if (m_pages->source() == QString::fromLatin1(definition))
        return true;
    return m_pages->load(definition);
}

QQuickItem *TestTechnicalInputsOutputs::open(int action) { return m_pages->openAfterDiscard(action); }

bool TestTechnicalInputsOutputs::answer(char const *button)
{
    return m_pages->answerQuestion(QString::fromLatin1(button), false);
}

bool TestTechnicalInputsOutputs::choose(QQuickItem *combo, int index) { return m_pages->chooseIndex(combo, index); }

bool TestTechnicalInputsOutputs::pick(QQuickItem *pickerRow, int value)
{
    return m_pages->pickOnKeypad(pickerRow, value);
}

QStringList TestTechnicalInputsOutputs::toastsDuring(std::function<void()> const &action)
{
    QStringList texts;
    // Each text is read at the moment of its signal, so two toasts in quick succession are both
    // kept and in order. The function writes into a local list by reference, so the connection
    // must not outlive this call.
    QMetaObject::Connection const connection = QObject::connect(m_root->guiManager(), &GuiManager::toastChanged,
        m_root->guiManager(), [this, &texts] { texts << m_pages->toast(); });
    action();
    // Lets toasts that are delivered through the event loop arrive while the connection still
    // exists.
    m_root->processEvents();
    // Needed before the list goes out of scope; a toast shown later would otherwise write into a
    // list that no longer exists.
    QObject::disconnect(connection);
    return texts;
}

// The condition is a word that entries() turns into a change of the machine; an empty one leaves
// the machine as it is. Hidden and available are separate columns because an entry can be visible
// and refuse, or be hidden while still counting as available.
void TestTechnicalInputsOutputs::entries_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("icon");
    // The toast of a refused opening; empty for none.
    QTest::addColumn<QString>("refusal");

    using M = MenuItem;
    QString const images = QStringLiteral("qrc:/Zt/ServiceMenu/images/white/");
    QString const nf = QString::fromLatin1(NewFenzo);
    QString const vm = QString::fromLatin1(VeltaMiravel);
    QString const module = QString::fromLatin1(TechnicalPagesHost::ModuleDefinition);
    QString const cold = QStringLiteral("Cold Water settings");
    QString const solid = QStringLiteral("Solid Waste Settings");
    QString const solidSub = QStringLiteral("Manage Solid Waste counter parameters");
    QString const syrup = QStringLiteral("Syrup Settings");
    QString const noTea = QStringLiteral("No tea brewer unit present, enable it in physical layout menu");
    QTest::newRow("inputs menu") << nf << int(M::ActionSensorSettings) << "" << false << true << "Inputs Settings"
                                 << "Sensors, Level detection, Water calibration" << images + "icon_pulse.png"
                                 << "";
    QTest::newRow("canister level") << nf << int(M::ActionCanisterLevelSettings) << "" << false << true
                                    << "Canister Level"
                                    << "Canister Settings" << images + "icon_canisterLevel.png"
                                    << "";
    QTest::newRow("cold water") << nf << int(M::ActionColdWaterSettings) << "" << false << true << cold << cold
                                << images + "icon_snowflake.png"
                                << "";
    // One of the two cold valves is enough: only the carbonated one is taken away here, and the
    // entry stays visible and open.
    QTest::newRow("cold water, still valve only") << nf << int(M::ActionColdWaterSettings) << "still only" << false
                                                  << true << cold << cold << images + "icon_snowflake.png"
                                                  << "";
    // With both valves gone the entry is hidden and unavailable, and asking it for its reason
    // gives no toast.
    QTest::newRow("cold water, no valve") << nf << int(M::ActionColdWaterSettings) << "no cold valve" << true << false
                                          << cold << cold << images + "icon_snowflake.png"
                                          << "";
    QTest::newRow("solid waste") << nf << int(M::ActionSolidWasteSettings) << "" << false << true << solid << solidSub
                                 << images + "icon_solidWaste2.png"
                                 << "";
    QTest::newRow("solid waste, none on the model")
        << nf << int(M::ActionSolidWasteSettings) << "no solid waste" << true << false << solid << solidSub
        << images + "icon_solidWaste2.png"
        << "";
    QTest::newRow("espresso") << nf << int(M::ActionEspressoSettings) << "" << false << true << "Espresso Settings"
                              << "Espresso group" << images + "iconQ6100small.png"
                              << "";
    // Only the visibility changes here. The entry still reports itself as available, so the row
    // ends before the refusal is looked at.
    QTest::newRow("espresso, no first group")
        << nf << int(M::ActionEspressoSettings) << "no first group" << true << true << "Espresso Settings"
        << "Espresso group" << images + "iconQ6100small.png"
        << "";
    QTest::newRow("fan") << nf << int(M::ActionFanSettings) << "" << false << true << "Fan Settings"
                         << "Fan working mode" << images + "icon_fan.png"
                         << "";
    QTest::newRow("syrup") << nf << int(M::ActionSyrupSettings) << "" << false << true << syrup << "Syrup movement"
                           << images + "icon_cup.png"
                           << "";
    // Visible but closed: the entry stays in the menu and answers with a toast. The text is
    // compared letter for letter with the one the program shows.
    QTest::newRow("syrup, full instant circuit") << nf << int(M::ActionSyrupSettings) << "full instant" << false
                                                 << false << syrup << "Syrup movement" << images + "icon_cup.png"
                                                 << "No allow with this hydraykuc circuit";
    QTest::newRow("tea brewer") << vm << int(M::ActionTeaBrewerSettings) << "" << false << true << "Tea Brewer"
                                << "Tea Brewer settings" << images + "icon_tea.png"
                                << "";
    QTest::newRow("tea brewer, none fitted")
        << vm << int(M::ActionTeaBrewerSettings) << "no tea brewer" << false << false << "Tea Brewer"
        << "Tea Brewer settings" << images + "icon_tea.png" << noTea;
    QTest::newRow("cup sensors") << module << int(M::ActionCupSensorSettings) << "" << false << true << "Cup Sensors"
                                 << "Cup Sensors settings" << images + "icon_cup.png"
                                 << "";
    QTest::newRow("stirrer") << module << int(M::ActionStirrerSettings) << "" << false << true << "Stirrer Settings"
                             << "Stirrer working mode" << images + "icon_cup.png"
                             << "";
    QTest::newRow("stirrer, single stirrer")
        << module << int(M::ActionStirrerSettings) << "no dual stirrer" << false << false << "Stirrer Settings"
        << "Stirrer working mode" << images + "icon_cup.png"
        << "";
}

// Each entry's heading and when the machine shows it and lets it open; a refusal tells why.
void TestTechnicalInputsOutputs::entries()
{
    QFETCH(QString, definition);
    QFETCH(int, action);
    QFETCH(QString, condition);
    QFETCH(bool, hidden);
    QFETCH(bool, available);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(QString, icon);
    QFETCH(QString, refusal);
    QVERIFY(useDefinition(qPrintable(definition)));
    PhysicalMachine *machineLayout = physical();
    // The circuit is the one value remembered from the machine; the guard sets the other features
    // to fixed values.
    Machine::HydraulicCircuit const circuit = machine()->hydraulicCircuit();
    // Runs on every way out, including the early return for available entries and a failed check,
    // so the altered layout does not reach the next row. The changes are made in memory only, and
    // nothing has to be saved back.
    auto restore = qScopeGuard([this, machineLayout, circuit] {
        machineLayout->setHasColdWaterCo2(true);
        machineLayout->setHasColdWaterStill(true);
        machineLayout->setHasBrewer1(true);
        machineLayout->setHasTeaBrewer(true);
        machineLayout->setHasDualStirrer(true);
        settings()->setHasSolidWaste(true);
        machine()->setHydraulicCircuit(circuit);
    });
    settings()->setHasSolidWaste(true);
    // Handles two conditions together: both take the carbonated valve away, and the next test
    // takes the still one as well when no valve is wanted.
    if (condition == QLatin1String("still only") || condition == QLatin1String("no cold valve"))
        machineLayout->setHasColdWaterCo2(false);
    if (condition == QLatin1String("no cold valve"))
        machineLayout->setHasColdWaterStill(false);
    if (condition == QLatin1String("no solid waste"))
        settings()->setHasSolidWaste(false);
    if (condition == QLatin1String("no first group"))
        machineLayout->setHasBrewer1(false);
    if (condition == QLatin1String("full instant"))
        machine()->setHydraulicCircuit(Machine::VeltaMiravelPlusFullInstant);
    if (condition == QLatin1String("no tea brewer"))
        machineLayout->setHasTeaBrewer(false);
    if (condition == QLatin1String("no dual stirrer"))
        machineLayout->setHasDualStirrer(false);
    // Gives signals and bindings that depend on the layout a chance to run before the entry's
    // state is read.
    RootWindowFixture::processEvents();
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->isHidden(), hidden);
    QCOMPARE(entry->availabilityCondition(), available);
    QCOMPARE(entry->title(), title);
    QCOMPARE(entry->subtitle(), subtitle);
    QCOMPARE(entry->iconSource().toString(), icon);
    if (available)
        return;
    // The spy is set up just before the refusal is asked for. An empty spy counts as an empty
    // text, so a row without a refusal also proves that no toast appeared.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    entry->availabilityError();
    QCOMPARE(toasts.isEmpty() ? QString() : m_pages->toast(), refusal);
}

void TestTechnicalInputsOutputs::canisterLevels_data()
{
    QTest::addColumn<QString>("way");
    // Taps on the milk column's full-weight picker (negative: minus).
    QTest::addColumn<int>("fullSteps");
    QTest::addColumn<bool>("counterOff");
    // Check enabled, full weight and threshold, in the order of the query. Lowering by 11 taps of
    // 100 g takes 1200 g to 100 g, and the threshold of 240 g comes down with it, giving
    // 1|100|100.
    QTest::addColumn<QString>("storedMilk");

    // Milk: 1200 g full, 240 g threshold.
    QTest::newRow("full weight lowered below the threshold") << "save" << -11 << false << "1|100|100";
    // Three taps give 1500 g. The threshold only follows downwards, so it stays at 240 g.
    QTest::newRow("full weight raised") << "save" << 3 << false << "1|1500|240";
    // Switching the counter off changes the first value alone; both weights stay stored.
    QTest::newRow("counter off") << "save" << 0 << true << "0|1200|240";
    // Makes the same changes as the other rows together, yet the database must still hold the
    // starting values.
    QTest::newRow("discarded") << "discard" << -11 << true << "1|1200|240";
}

// One column per powder canister with its stored level settings; the threshold follows a full weight lowered below
// it and stays off for a canister without full weight, which the save warns about. The save stores every canister's
// level settings and logs its line; a discard shows the stored values again.
void TestTechnicalInputsOutputs::canisterLevels()
{
    QVERIFY(useDefinition(NewFenzo));
    QFETCH(QString, way);
    QFETCH(int, fullSteps);
    QFETCH(bool, counterOff);
    QFETCH(QString, storedMilk);
    QString const milkBefore = storedCanister(QStringLiteral("Milk"),
        "pl_empty_check_enabled, pl_weight_when_full, "
        "pl_empty_threshold");
    // The expected weights below are computed from these numbers, so a leftover of an earlier row
    // is caught here.
    QCOMPARE(milkBefore, QStringLiteral("1|1200|240"));
    // Sets Milk's three values again and stores them. A failing check inside the guard leaves only
    // the guard's function, not the case.
    auto restore = qScopeGuard([this] {
        for (Canister *canister : physical()->canisters()) {
            if (canister->name() == QLatin1String("Milk")) {
                canister->threshold()->setEmptyCheckEnabled(true);
                canister->threshold()->setWeightWhenFull(1200);
                canister->threshold()->setGramsEmptyTreshold(240);
            }
        }
        QVERIFY(configuration()->saveCanisters());
    });
    QQuickItem *body = open(MenuItem::ActionCanisterLevelSettings);
    QVERIFY(body);
    // The columns: the powder canisters in the machine's order, neither espresso nor syrup.
    QStringList expected;
    for (Canister *canister : physical()->sortedInstantCanisters()) {
        if (!canister->isEspressoCanister() && !canister->isSyrupCanister())
            expected << canister->name();
    }
    // Makes sure that the two canisters the case is about are in the list at all, so the
    // comparison with the page's columns says something about them.
    QVERIFY(expected.contains(QStringLiteral("Milk")) && expected.contains(QLatin1String(NoWeightCanister)));
    QStringList names;
    QQuickItem *milk = nullptr;
    QQuickItem *noWeight = nullptr;
    // The columns are numbered from 0 without gaps, and the loop ends at the first number that is
    // not found. The two columns used later are picked by the name they show, not by their place.
    for (int i = 0; QQuickItem *column = row(body, QStringLiteral("canisterLevel%1").arg(i)); ++i) {
        QString const name = row(column, QStringLiteral("canisterName"))->property("text").toString();
        names << name;
        if (name == QLatin1String("Milk"))
            milk = column;
        if (name == QLatin1String(NoWeightCanister))
            noWeight = column;
    }
    // Compares content and order at once, so a column out of sequence fails as well as one too
    // many.
    QCOMPARE(names, expected);
    QVERIFY(milk && noWeight);
    QVERIFY(!names.contains(QStringLiteral("Vanilla syrup")) && !names.contains(QStringLiteral("Espresso beans")));
    QVERIFY(m_pages->visibleTexts(body).contains(QStringLiteral("Grams Empty Treshold")));
    QVERIFY(!shown(row(milk, QStringLiteral("sensorPresent"))));
    QQuickItem *full = row(milk, QStringLiteral("gramsFull"));
    QQuickItem *threshold = row(milk, QStringLiteral("gramsThreshold"));
    QCOMPARE(full->property("value").toInt(), 1200);
    QCOMPARE(threshold->property("value").toInt(), 240);
    // The threshold's upper limit is the full weight itself, which is why lowering the weight has
    // to pull the threshold along.
    QCOMPARE(threshold->property("max").toInt(), 1200);
    QVERIFY(full->isEnabled() && threshold->isEnabled());
    // Without full weight the threshold cannot be set.
    QVERIFY(row(noWeight, QStringLiteral("gramsFull"))->isEnabled());
    QVERIFY(!row(noWeight, QStringLiteral("gramsThreshold"))->isEnabled());
    QVERIFY(!modified(body));

    // The sign chooses the button and the loop below its number of taps. With zero steps the
    // button is looked up but not tapped.
    QQuickItem *step = row(full, fullSteps < 0 ? QStringLiteral("pickerMinus") : QStringLiteral("pickerPlus"));
    for (int i = 0; i < std::abs(fullSteps); ++i)
        QVERIFY(tap(step));
    // Each tap counts 100 g: -11 gives 1200 - 1100 = 100, and 3 gives 1500. The next checks then
    // expect thresholds of min(240, 100) = 100 and min(240, 1500) = 240.
    int const fullWeight = 1200 + 100 * fullSteps;
    QCOMPARE(full->property("value").toInt(), fullWeight);
    QCOMPARE(threshold->property("value").toInt(), std::min(240, fullWeight));
    if (counterOff) {
        QVERIFY(tap(row(milk, QStringLiteral("decounterEnable"))));
        QVERIFY(!full->isEnabled() && !threshold->isEnabled());
    }
    QVERIFY(modified(body));

    // Calls the page's own function by name and gathers the toasts of that call alone. The same
    // query afterwards shows whether the database changed.
    QStringList const toasts
        = toastsDuring([&] { QMetaObject::invokeMethod(body, way == QLatin1String("discard") ? "discard" : "save"); });
    QVERIFY(!modified(body));
    QCOMPARE(storedCanister(QStringLiteral("Milk"), "pl_empty_check_enabled, pl_weight_when_full, pl_empty_threshold"),
        storedMilk);
    if (way == QLatin1String("discard")) {
        QCOMPARE(toasts, QStringList { QStringLiteral("Restore last saved data") });
        QCOMPARE(full->property("value").toInt(), 1200);
        QVERIFY(!eventLogged(QStringLiteral("Canister level setting save")));
        return;
    }
    // The warning for the canister without full weight comes first and does not stop the save,
    // whose own toast follows. It concerns a canister the row did not touch, so the save looks at
    // all of them.
    QCOMPARE(toasts,
        (QStringList { QLatin1String(NoWeightCanister) + QStringLiteral(" WARNING weight when full set to 0"),
            QStringLiteral("Modifications saved") }));
    QVERIFY(eventLogged(QStringLiteral("Canister level setting save")));
    // What the page shows is what is stored.
    QCOMPARE(full->property("value").toInt(), storedMilk.section(QLatin1Char('|'), 1, 1).toInt());
}

// A typed address of -1 means that nothing is typed. The page works with the offset and the
// database with the sum, so 7 is stored as 0x380 + 7 = 903.
void TestTechnicalInputsOutputs::coldUnit_data()
{
    QTest::addColumn<int>("startId");
    QTest::addColumn<bool>("booth");
    QTest::addColumn<int>("typedId");
    QTest::addColumn<int>("storedId");
    // The address the renaming goes to, 0 for none.
    QTest::addColumn<int>("renamedAt");

    int const start = BoothBase + StartBoothId;
    QTest::newRow("another booth address") << start << true << 7 << BoothBase + 7 << start;
    // Unchecking the box stores the digital output value and sends no renaming, as the 0 in the
    // last column says.
    QTest::newRow("digital output unit") << start << false << -1 << DigitalOutputUnit << 0;
    // The unit on a digital output answers on the booth kit's default address.
    QTest::newRow("digital output unit made a booth kit")
        << DigitalOutputUnit << true << 4 << BoothBase + 4 << int(ErogationManager::ColdUnitDefaultAddress);
}

// The booth kit's address, its rows only while the box is checked; the save gives the unit its new address on the
// bus (from the address it has) and stores it.
void TestTechnicalInputsOutputs::coldUnit()
{
    QVERIFY(useDefinition(NewFenzo));
    QFETCH(int, startId);
    QFETCH(bool, booth);
    QFETCH(int, typedId);
    QFETCH(int, storedId);
    QFETCH(int, renamedAt);
    auto restore = qScopeGuard([this] {
        physical()->setColdUnitCanID(BoothBase + StartBoothId);
        QVERIFY(configuration()->savePhysicalMachine());
    });
    // The starting address is stored before the page is opened, so the page and the database agree
    // at the beginning and the modified mark starts from there.
    physical()->setColdUnitCanID(startId);
    QVERIFY(configuration()->savePhysicalMachine());
    QQuickItem *body = open(MenuItem::ActionColdWaterSettings);
    QVERIFY(body);
    QQuickItem *boothBox = row(body, QStringLiteral("coldUnitBooth"));
    QQuickItem *unitId = row(body, QStringLiteral("coldUnitId"));
    QQuickItem *reset = row(body, QStringLiteral("coldUnitReset"));
    bool const wasBooth = startId != DigitalOutputUnit;
    QCOMPARE(boothBox->property("checked").toBool(), wasBooth);
    // A digital-output unit starts from the first booth address.
    QCOMPARE(unitId->property("value").toInt(), wasBooth ? startId - BoothBase : 1);
    // The limits are offsets, so the addresses that can be picked run from 0x381 to 0x38F. The
    // base itself, offset 0, is reached only by the reset.
    QCOMPARE(unitId->property("min").toInt(), 1);
    QCOMPARE(unitId->property("max").toInt(), 15);
    QCOMPARE(shown(unitId), wasBooth);
    QCOMPARE(shown(reset), wasBooth);
    // The box is tapped only when the row wants the other state; a tap in the other rows would
    // switch the unit away from what they test.
    if (booth != wasBooth)
        QVERIFY(tapBox(boothBox));
    QCOMPARE(shown(unitId), booth);
    QCOMPARE(shown(reset), booth);
    if (typedId > 0)
        QVERIFY(pick(unitId, typedId));
    QVERIFY(modified(body));
    // Words sent while the page was opened are dropped, so a match further down can only come from
    // the save.
    m_sent->take();
    QStringList const toasts = toastsDuring([body] { TechnicalPagesHost::save(body); });
    QCOMPARE(toasts, QStringList { QStringLiteral("Save successful") });
    QCOMPARE(storedMachine("cold_unit_can_id"), QString::number(storedId));
    QVERIFY(eventLogged(QStringLiteral("Cold setting save")));
    // Built after the save, so that the message carries the new value. Every row expects it; the
    // renaming is added only where the unit is to answer on a new address.
    Words expected = wordsOf({ manager()->erogationProtocol()->createSetParameterMessage(VirtualDB::VdbCanChillerId) });
    if (renamedAt > 0) {
        // Addressed to where the unit still listens, with the full new address as data, not the
        // offset: for the first row it goes to 0x383 and carries 0x387.
        CanMessage renaming(renamedAt, ChillerNewIdCommand);
        renaming.appendDataUnsignedShort(static_cast<unsigned short>(storedId));
        expected.prepend(canwords::withCommand(&renaming));
    }
    // Polls the record without emptying it, as the words may reach the recorder some time after
    // the save has returned.
    QTRY_VERIFY_WITH_TIMEOUT(containsAll(m_sent->sent(), expected), Timeout);
    QVERIFY(!modified(body));
    QCOMPARE(boothBox->property("checked").toBool(), booth);
}

void TestTechnicalInputsOutputs::coldUnitReset_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// The reset asks first; confirmed, the unit and the stored machine are back on the default address, which the
// picker shows without marking the page.
void TestTechnicalInputsOutputs::coldUnitReset()
{
    QVERIFY(useDefinition(NewFenzo));
    QFETCH(bool, confirmed);
    auto restore = qScopeGuard([this] {
        physical()->setColdUnitCanID(BoothBase + StartBoothId);
        QVERIFY(configuration()->savePhysicalMachine());
    });
    QQuickItem *body = open(MenuItem::ActionColdWaterSettings);
    QVERIFY(body);
    // The row holds a button of its own, found by a second search below it.
    QVERIFY(tap(row(row(body, QStringLiteral("coldUnitReset")), QStringLiteral("rowButton"))));
    // One dialog object serves all questions, so its title and text are what tell which question
    // is being asked.
    QObject *question = dialog(ConfirmDialog);
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("title").toString(), QStringLiteral("Chiller reset"));
    QCOMPARE(question->property("text").toString(), QStringLiteral("Are you sure, do you want reset chilled id?"));
    m_sent->take();
    QVERIFY(answer(confirmed ? "confirmButton" : "cancelButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!question->property("visible").toBool(), Timeout);
    QQuickItem *unitId = row(body, QStringLiteral("coldUnitId"));
    // The reset's address is the booth base itself.
    QCOMPARE(unitId->property("value").toInt(), confirmed ? 0 : StartBoothId);
    // The base shows as 0, below the picker's least value of 1. Taking it over from the reset must
    // not count as a change by the user.
    QVERIFY(!modified(body));
    QCOMPARE(storedMachine("cold_unit_can_id"), QString::number(confirmed ? BoothBase : BoothBase + StartBoothId));
    // Taken once the dialog has closed, so it covers everything recorded since just before the
    // answer, and for the cancelled row shows that no reset went out.
    Words const sent = m_sent->take();
    // Any message with the reset command counts, whatever its other content. An empty message
    // gives 0 as its first value and so does not match.
    bool resetSent = false;
    for (QList<int> const &message : sent)
        resetSent = resetSent || message.value(0) == ChillerResetCommand;
    QCOMPARE(resetSent, confirmed);
    // Read back from the stored machine, the base address shows the same way: nothing for a Save to send.
    QMetaObject::invokeMethod(body, "discard");
    QCOMPARE(unitId->property("value").toInt(), confirmed ? 0 : StartBoothId);
    QVERIFY(!modified(body));
}

// A typed count of -1 leaves the picker alone. The margin column is what the page shows before the
// save, the last column the full and warning counts in the database: 300 with a margin of 50 gives
// 300|250.
void TestTechnicalInputsOutputs::solidWasteCounts_data()
{
    QTest::addColumn<bool>("grams");
    QTest::addColumn<int>("storedFull");
    QTest::addColumn<int>("storedWarning");
    // "" keeps the box, "off" or "on" taps it.
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("typedFull");
    QTest::addColumn<int>("typedMargin");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QString>("stored");

    QTest::newRow("grams, 300 with a margin of 50") << true << 1500 << 1300 << "" << 300 << 50 << 50 << "300|250";
    // A margin equal to the full count makes the warning count equal to it too. The page then
    // shows the difference, 300 - 300 = 0, instead of the 300 that was typed.
    QTest::newRow("grams, margin raised to the full count")
        << true << 1500 << 1300 << "" << 300 << 300 << 0 << "300|300";
    // Switching off zeroes the full count only; the warning count keeps its stored 1300.
    QTest::newRow("grams, switched off") << true << 1500 << 1300 << "off" << -1 << -1 << 0 << "0|1300";
    QTest::newRow("drinks, 80 with a margin of 10") << false << 100 << 75 << "" << 80 << 10 << 10 << "80|70";
    QTest::newRow("drinks, margin raised to the full count") << false << 100 << 75 << "" << 50 << 50 << 0 << "50|50";
    // With nothing stored, switching on brings 100 and 75, so the margin shows 100 - 75 = 25.
    QTest::newRow("drinks, switched on with the model's counts")
        << false << 0 << 0 << "on" << -1 << -1 << 25 << "100|75";
}

// The counts in the model's unit: the warning count is the full count less the margin, or the full count once the
// margin reaches it; the box off stores a full count of 0, on takes the stored or the model's counts.
void TestTechnicalInputsOutputs::solidWasteCounts()
{
    QVERIFY(useDefinition(NewFenzo));
    QFETCH(bool, grams);
    QFETCH(int, storedFull);
    QFETCH(int, storedWarning);
    QFETCH(QString, box);
    QFETCH(int, typedFull);
    QFETCH(int, typedMargin);
    QFETCH(int, margin);
    QFETCH(QString, stored);
    // The unit is a property of the model and cannot be switched alone. The setting is put back by
    // cleanup, which compares the model after each row.
    settings()->setModelSubtype(
        grams ? HardwareSettings::SubtypeNewFenzoStd : HardwareSettings::SubtypeNewFenzoTossani);
    QVERIFY(settings()->hasSolidWaste());
    QCOMPARE(settings()->solidWasteCountInGrams(), grams);
    MachineSettings *counts = configuration()->machineSettings();
    counts->setWasteBucketFull(storedFull);
    counts->setWasteBucketWarning(storedWarning);
    // The page is to start from stored counts, so they are saved before it is opened.
    QVERIFY(configuration()->saveMachineSettings());
    QQuickItem *body = open(MenuItem::ActionSolidWasteSettings);
    QVERIFY(body);
    QQuickItem *enable = row(body, QStringLiteral("solidWasteEnable"));
    QQuickItem *full = row(body, QStringLiteral("solidWasteFull"));
    QQuickItem *marginRow = row(body, QStringLiteral("solidWasteMargin"));
    QCOMPARE(enable->property("label").toString(), QStringLiteral("Enable solid waste counter"));
    QCOMPARE(full->property("label").toString(),
        grams ? QStringLiteral("Quantity of coffee dispensed when full")
              : QStringLiteral("Number of drinks dispensed when full"));
    QCOMPARE(marginRow->property("label").toString(),
        grams ? QStringLiteral("Number of grams allowed with warning before full state")
              : QStringLiteral("Number of last drinks allowed with warning before full state"));
    QString const unit = grams ? QStringLiteral("grams") : QStringLiteral("delivery");
    QCOMPARE(full->property("unitText").toString(), unit);
    QCOMPARE(marginRow->property("unitText").toString(), unit);
    QCOMPARE(full->property("max").toInt(), settings()->solidWasteCountFullMax());
    QCOMPARE(enable->property("checked").toBool(), storedFull > 0);
    QCOMPARE(full->property("value").toInt(), storedFull);
    QCOMPARE(marginRow->property("value").toInt(), storedFull - storedWarning);
    // The margin stays below the model's warning count less its step.
    int const minimumWarning = settings()->defaultSolidWasteCountWarn() - (grams ? 100 : 10);
    // The smaller of two limits applies: the full count itself or the model's bound. A stored full
    // count of 0 therefore leaves no room for a margin.
    QCOMPARE(marginRow->property("max").toInt(), std::min(storedFull, minimumWarning));
    QVERIFY(!modified(body));

    // The order matters: the box first, as it sets the counts anew, then the full count, and the
    // margin last, since its range depends on the full count.
    if (!box.isEmpty())
        QVERIFY(tapBox(enable));
    if (typedFull >= 0)
        QVERIFY(pick(full, typedFull));
    if (typedMargin >= 0)
        QVERIFY(pick(marginRow, typedMargin));
    QCOMPARE(marginRow->property("value").toInt(), margin);
    QVERIFY(modified(body));
    QStringList const toasts = toastsDuring([body] { TechnicalPagesHost::save(body); });
    QCOMPARE(toasts, QStringList { QStringLiteral("Save successful") });
    QCOMPARE(storedSettings("Machine_Settings", "waste_bucket_full, waste_bucket_warning"), stored);
    QVERIFY(eventLogged(QStringLiteral("Solid waste settings save")));
    QVERIFY(!modified(body));
}

// The last column lists the rows that must be visible; any other known row has to be hidden.
void TestTechnicalInputsOutputs::espressoRows_data()
{
    QTest::addColumn<bool>("firstGroup");
    QTest::addColumn<bool>("doser");
    QTest::addColumn<bool>("decaf");
    QTest::addColumn<QStringList>("rows");

    QStringList const always { "brewerInitOnBoot", "brewerInitAfterDoorClosed" };
    QStringList const group { "emptyCheckCoffee", "positionOfGroupForGrinder1", "positionOfGroupForGrinder2",
        "doseVariationEnabled", "dropCoffeeOnBrewerRinse" };
    QTest::newRow("first group") << true << false << false << always + group;
    QTest::newRow("first group with the volumetric doser and decaffeinate")
        << true << true << true << always + group + QStringList { "grinderSensor", "pregrinding", "decaffeinate" };
    // The doser and decaffeinate are switched on here on purpose: without a first group their rows
    // stay hidden all the same, and only the two initialisation rows remain.
    QTest::newRow("no first group") << false << true << true << always;
}

// The rows the machine has, with the NewFenzo brewer initialisation always; the others hidden.
void TestTechnicalInputsOutputs::espressoRows()
{
    QVERIFY(useDefinition(NewFenzo));
    QFETCH(bool, firstGroup);
    QFETCH(bool, doser);
    QFETCH(bool, decaf);
    QFETCH(QStringList, rows);
    // The layout and the feature are changed in memory only, so restoring them needs no save.
    auto restore = qScopeGuard([this] {
        physical()->setHasBrewer1(true);
        physical()->setHasVolumetricDoser(false);
        setModel(&SettingsAccess::m_hasEspressoDecafSupport, false);
    });
    physical()->setHasBrewer1(firstGroup);
    physical()->setHasVolumetricDoser(doser);
    setModel(&SettingsAccess::m_hasEspressoDecafSupport, decaf);
    QQuickItem *body = open(MenuItem::ActionEspressoSettings);
    QVERIFY(body);
    // Shown only in debug builds; the customer firm's row only on its edition.
    QStringList const all { "emptyCheckCoffee", "grinderSensor", "grinderBlockedAdvancedCheck", "pregrinding",
        "decaffeinate", "positionOfGroupForGrinder1", "positionOfGroupForGrinder2", "brewerInitOnBoot",
        "brewerInitAfterDoorClosed", "doseVariationEnabled", "dropCoffeeOnBrewerRinse" };
    // Every name must be found, even for a hidden row, and visible exactly when the data row lists
    // it. The advanced grinder check is in no data row and is therefore expected to be hidden each
    // time.
    for (QString const &name : all) {
        QQuickItem *item = row(body, name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY2(shown(item) == rows.contains(name), qPrintable(name));
    }
    QCOMPARE(row(body, QStringLiteral("brewerInitAfterDoorClosed"))->property("label").toString(),
        QStringLiteral("Brewer Init after door has been closed :"));
    QVERIFY(!modified(body));
}

// Every value stored, the advanced grinder block off without the grinder sensor, the brewer initialisation after the
// door closed, the decaffeinate switch; the group's parameters sent to the board. A discard shows the stored values.
void TestTechnicalInputsOutputs::espressoSave()
{
    QVERIFY(useDefinition(NewFenzo));
    EspressoSettings *espresso = configuration()->machineSettings()->espressoSettings();
    auto restore = qScopeGuard([this, espresso] {
        physical()->setHasVolumetricDoser(false);
        physical()->setHasDecafSwitch(false);
        // The result is kept and judged at the end. A failing check would leave the guard's
        // function at once and skip the values still to be restored.
        bool const physicalRestored = configuration()->savePhysicalMachine();
        setModel(&SettingsAccess::m_hasEspressoDecafSupport, false);
        espresso->setEmptyCheckCoffee(false);
        espresso->setPositionOfGroupForGrinder1(0);
        QVERIFY(configuration()->saveEspressoSettings());
        QVERIFY(physicalRestored);
    });
    // The doser and the feature have to be on before the page is opened, as the rows used below
    // depend on them.
    physical()->setHasVolumetricDoser(true);
    physical()->setHasDecafSwitch(false);
    setModel(&SettingsAccess::m_hasEspressoDecafSupport, true);
    espresso->setGrinderSensor(false);
    espresso->setEmptyCheckCoffee(false);
    // Set where no row shows it: stored off as the sensor is off.
    espresso->setGrinderBlockedAdvancedCheck(true);
    QVERIFY(configuration()->saveEspressoSettings());
    // The customer had chosen decaffeinated coffee: the save puts the switch back.
    machine()->setDecaffeinateSwitch(Machine::SwitchOn);
    QQuickItem *body = open(MenuItem::ActionEspressoSettings);
    QVERIFY(body);
    QVERIFY(!shown(row(body, QStringLiteral("grinderBlockedAdvancedCheck"))));

    // A discard first.
    QVERIFY(tapBox(row(body, QStringLiteral("emptyCheckCoffee"))));
    QVERIFY(modified(body));
    QCOMPARE(toastsDuring([body] { QMetaObject::invokeMethod(body, "discard"); }),
        QStringList { QStringLiteral("Restore data") });
    QVERIFY(!row(body, QStringLiteral("emptyCheckCoffee"))->property("checked").toBool());

    // Ticked a second time, because the discard above has cleared it again.
    QVERIFY(tapBox(row(body, QStringLiteral("emptyCheckCoffee"))));
    QVERIFY(tapBox(row(body, QStringLiteral("decaffeinate"))));
    QVERIFY(pick(row(body, QStringLiteral("positionOfGroupForGrinder1")), 17));
    // Deliberately beyond the range: the stored result expected below is 40, while the 17 typed
    // for the first grinder is kept as it is.
    QVERIFY(pick(row(body, QStringLiteral("positionOfGroupForGrinder2")), 99));
    QQuickItem *initAfterDoor = row(body, QStringLiteral("brewerInitAfterDoorClosed"));
    // Turns index 0 into 1 and 1 into 0, so a real change is made whatever the machine starts
    // with. This holds for a list of two entries.
    int const initChoice = 1 - initAfterDoor->property("currentIndex").toInt();
    QVERIFY(choose(initAfterDoor, initChoice));
    QVERIFY(modified(body));
    m_sent->take();
    QCOMPARE(
        toastsDuring([body] { TechnicalPagesHost::save(body); }), QStringList { QStringLiteral("Save successful") });
    // In the order of the columns: the check ticked, the sensor off, the advanced check off
    // although it was set on before, then the positions 17 and 40.
    QCOMPARE(storedEspresso("empty_check_coffee, grinder_sensor, grinder_sensor_advanced, position_for_grinder1, "
                            "position_for_grinder2"),
        QStringLiteral("1|0|0|17|40"));
    QCOMPARE(storedMachine("has_decaf_switch"), QStringLiteral("1"));
    // The value read back is looked up in the list of choices, whose order is taken to be that of
    // the combo box, so that the two indexes can be compared.
    QCOMPARE(
        espresso->listForbrewerInitAfterDoorHasBeenClosed().indexOf(espresso->readBrewerInitAfterDoorhasBeenClosed()),
        initChoice);
    QVERIFY(eventLogged(QStringLiteral("Espresso settings save")));
    QCOMPARE(machine()->decaffeinateSwitch(), Machine::SwitchOff);
    // Asked of the protocol after the save, so the messages hold the values just stored; built
    // earlier they would describe the old ones.
    Words expected = wordsOf(manager()->erogationProtocol()->createInitEspressoParameters());
    QVERIFY(!expected.isEmpty());
    expected << wordsOf(
        { manager()->erogationProtocol()->createSetParameterMessage(VirtualDB::VdbDecaffeinateSwitch) });
    QTRY_VERIFY_WITH_TIMEOUT(containsAll(m_sent->sent(), expected), Timeout);
    QVERIFY(!modified(body));
    QCOMPARE(initAfterDoor->property("currentIndex").toInt(), initChoice);
    // Back as it was.
    QVERIFY(espresso->savebrewerInitAfterCloseDoor(1 - initChoice));
}

// The stored text holds the mode, the duration in seconds and the CPU fan switch: 5 minutes become
// 0|300|1, and 12 minutes with the fan always on 1|720|1.
void TestTechnicalInputsOutputs::fanSave_data()
{
    QTest::addColumn<bool>("alwaysOn");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("stored");

    QTest::newRow("on during dispensing, 5 min") << false << 5 << "0|300|1";
    QTest::newRow("always on keeps the hidden duration") << true << 12 << "1|720|1";
}

// The duration after a dispensing in minutes, stored in seconds even while "always on" hides it; the settings sent
// to the board.
void TestTechnicalInputsOutputs::fanSave()
{
    QVERIFY(useDefinition(NewFenzo));
    QFETCH(bool, alwaysOn);
    QFETCH(int, minutes);
    QFETCH(QString, stored);
    MachineSettings *fan = configuration()->machineSettings();
    auto restore = qScopeGuard([this, fan] {
        setModel(&SettingsAccess::m_hasCpuFanSupport, false);
        setFanDuration(false);
        fan->setFanAlwaysOn(false);
        fan->setFanDuration(180);
        QVERIFY(configuration()->saveMachineSettings());
    });
    // Both features decide which rows the page shows, so they are set before it is opened. The
    // guard switches them off again.
    setModel(&SettingsAccess::m_hasCpuFanSupport, true);
    setFanDuration(true);
    fan->setFanAlwaysOn(false);
    fan->setIsCPUFanManagementOn(false);
    // Shown as 180 / 60 = 3 minutes further down, which proves the conversion in the direction
    // from the database to the page.
    fan->setFanDuration(180);
    QVERIFY(configuration()->saveMachineSettings());
    QQuickItem *body = open(MenuItem::ActionFanSettings);
    QVERIFY(body);
    QQuickItem *duration = row(body, QStringLiteral("fanDuration"));
    QVERIFY(shown(duration) && shown(row(body, QStringLiteral("cpuFanManagement"))));
    QCOMPARE(duration->property("value").toInt(), 3);
    QCOMPARE(duration->property("unitText").toString(), QStringLiteral("min"));
    // Typed before the fan is set to always on, since that hides the row. The value has to survive
    // the hiding and reach the database.
    QVERIFY(pick(duration, minutes));
    QVERIFY(tapBox(row(body, QStringLiteral("cpuFanManagement"))));
    if (alwaysOn) {
        QVERIFY(tapBox(row(body, QStringLiteral("fanAlwaysOn"))));
        QVERIFY(!shown(duration));
    }
    m_sent->take();
    QCOMPARE(
        toastsDuring([body] { TechnicalPagesHost::save(body); }), QStringList { QStringLiteral("Save successful") });
    QCOMPARE(storedSettings("Machine_Settings", "fan_mode, fan_duration, cpu_fan_manage"), stored);
    QVERIFY(eventLogged(QStringLiteral("Fan settings save")));
    AbstractErogationProtocol *protocol = manager()->erogationProtocol();
    // Two parameters are expected, the machine configuration and the duration. They are built
    // after the save and so carry the new settings.
    Words const expected = wordsOf({ protocol->createSetParameterMessage(VirtualDB::VdbMachineConfiguration),
        protocol->createSetParameterMessage(VirtualDB::VdbFanDuration) });
    QTRY_VERIFY_WITH_TIMEOUT(containsAll(m_sent->sent(), expected), Timeout);
    QVERIFY(!modified(body));
}

// The rows build on one another: each begins with the mode the row before has stored, two, two,
// off, two, off, and the last ends with two syrups as at the start. They have to run complete and
// in this order, since no guard restores the mode. A choice of -1 leaves the mode alone, 0 is off
// and 1 is two syrups.
void TestTechnicalInputsOutputs::syrupModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("syrupCanisters");
    // The editor shown, its copy of the layout with its canister groups loaded.
    QTest::addColumn<bool>("editorShown");

    int const two = PhysicalMachine::SyrupTwo;
    int const off = PhysicalMachine::SyrupOFF;
    QTest::newRow("unchanged mode, rinsing changed") << two << -1 << 2 << false;
    QTest::newRow("two syrups switched off") << two << 0 << 0 << false;
    QTest::newRow("two syrups switched on") << off << 1 << 2 << false;
    QTest::newRow("switched off, editor shown") << two << 0 << 0 << true;
    QTest::newRow("switched on, editor shown") << off << 1 << 2 << true;
}

// A new syrup mode changes the syrup canisters, stores them and reloads the configuration; an unchanged one leaves
// the canisters alone. The rinsing is stored and, with syrups, sent to the board.
void TestTechnicalInputsOutputs::syrupModes()
{
    QVERIFY(useDefinition(NewFenzo));
    QFETCH(int, mode);
    QFETCH(int, choice);
    QFETCH(int, syrupCanisters);
    QFETCH(bool, editorShown);
    // Checks the mode left by the previous row, on which the number of canisters expected later
    // depends.
    QCOMPARE(int(physical()->hasSyrupMode()), mode);
    editor()->setVisible(editorShown);
    // The other cases expect the editor hidden, as the set-up left it, so it is hidden again even
    // when a check fails.
    auto hideEditor = qScopeGuard([this] { editor()->setVisible(false); });
    // Syrup canisters are recognised by the outputs they are connected to, so their names and the
    // number of other canisters do not matter.
    QString const syrupRows
        = QStringLiteral("c.output IN (%1, %2)").arg(int(IO::IOSyrup1Output)).arg(int(IO::IOSyrup2Output));
    // Lists the identifiers in ascending order, one per line. The text can be compared as a whole
    // to show that the same canisters are still there, or split to count them.
    auto storedSyrups = [this, syrupRows] {
        return stored(
            QStringLiteral("SELECT c.id_canister FROM Canister c JOIN Physical_Machine p ON "
                           "c.id_physical_machine = p.id_physical_machine WHERE p.id_configuration = %1 AND %2 "
                           "ORDER BY c.id_canister;")
                .arg(ConfigurationGroupFixture::FirstConfigurationId)
                .arg(syrupRows));
    };
    QString const before = storedSyrups();
    QQuickItem *body = open(MenuItem::ActionSyrupSettings);
    QVERIFY(body);
    QQuickItem *syrupMode = row(body, QStringLiteral("syrupMode"));
    QQuickItem *frequency = row(body, QStringLiteral("syrupFrequency"));
    QCOMPARE(syrupMode->property("currentValue").toString(),
        mode == PhysicalMachine::SyrupTwo ? QStringLiteral("Two Syrups") : QStringLiteral("Syrup Disabled"));
    QCOMPARE(shown(frequency), mode != PhysicalMachine::SyrupOFF);
    if (choice >= 0)
        QVERIFY(choose(syrupMode, choice));
    // Without a choice the starting mode decides; otherwise index 1 means on. For the first row
    // that is -1 with two syrups, hence true, and for a choice of 0 false.
    bool const syrupOn = choice < 0 ? mode != PhysicalMachine::SyrupOFF : choice == 1;
    QCOMPARE(shown(frequency), syrupOn);
    // The row that keeps the mode picks a different number from the others, so that it has a
    // change of its own to save.
    int const hours = choice < 0 ? 48 : 30;
    if (syrupOn)
        QVERIFY(pick(frequency, hours));
    QVERIFY(modified(body));
    int reloads = 0;
    // Counts the reloads during the save. The function refers to the local counter and has no
    // receiver object to end it, so the guard below disconnects it before the counter goes out of
    // scope.
    QMetaObject::Connection const reloading = QObject::connect(m_root->environment()->configurationManager(),
        &ConfigurationManager::configurationReloadedPostEditor, [&reloads] { ++reloads; });
    auto disconnect = qScopeGuard([reloading] { QObject::disconnect(reloading); });
    m_sent->take();
    QCOMPARE(
        toastsDuring([body] { TechnicalPagesHost::save(body); }), QStringList { QStringLiteral("Save successful") });
    QCOMPARE(storedMachine("has_syrup"), QString::number(syrupOn ? int(PhysicalMachine::SyrupTwo) : 0));
    QString const after = storedSyrups();
    // Splitting an empty text still gives one empty part, so the case without syrups is counted as
    // 0 separately.
    QCOMPARE(after.isEmpty() ? 0 : int(after.split(QLatin1Char('\n')).size()), syrupCanisters);
    // With the mode unchanged even the identifiers must be the same and no reload may happen; a
    // changed mode must reload exactly once.
    if (choice < 0) {
        QCOMPARE(after, before);
        QCOMPARE(reloads, 0);
    } else {
        QCOMPARE(reloads, 1);
    }
    // Asked through the configuration anew, so that after a reload the object then in use is
    // examined.
    QCOMPARE(int(configuration()->physicalMachine()->hasSyrupMode()), syrupOn ? int(PhysicalMachine::SyrupTwo) : 0);
    if (syrupOn) {
        QCOMPARE(configuration()->machineSettings()->syrupFrequency(), hours);
        Words const expected = wordsOf(manager()->erogationProtocol()->createInitSyrupParameters());
        QVERIFY(!expected.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(containsAll(m_sent->sent(), expected), Timeout);
    }
    QVERIFY(eventLogged(QStringLiteral("Syrup settings save")));
    QVERIFY(!modified(body));
}

// The way is a word the case acts on, and the toast is what has to be shown at the end; it is
// empty when the user cancels.
void TestTechnicalInputsOutputs::teaBrewerMove_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("toast");

    QTest::newRow("door open") << "door"
                               << "Please close the door before";
    QTest::newRow("moved") << "success"
                           << "Success";
    QTest::newRow("movement failed") << "failure"
                                     << "Failed";
    QTest::newRow("cancelled") << "cancel"
                               << "";
}

// The move asks first in a dialog 0.8 of the page wide; confirmed with the door closed it shows the movement without
// buttons until the dispensing manager reports the end, then tells how it ended.
void TestTechnicalInputsOutputs::teaBrewerMove()
{
    QFETCH(QString, way);
    QFETCH(QString, toast);
    QVERIFY(useDefinition(VeltaMiravel));
    QQuickItem *body = open(MenuItem::ActionTeaBrewerSettings);
    QVERIFY(body);
    QVERIFY(shown(row(body, QStringLiteral("basicSettings"))));
    QVERIFY(!shown(row(body, QStringLiteral("advancedSettings"))));
    // The basic tab has nothing to store, so the entry offers no Save and Discard while it is
    // shown.
    QVERIFY(!m_pages->entry(MenuItem::ActionTeaBrewerSettings)->property("saveDiscardVisible").toBool());
    if (way == QLatin1String("success"))
        QVERIFY(!m_pages->picture(QStringLiteral("teabrewer")).isEmpty());
    if (way == QLatin1String("door")) {
        // Reported in the way the board would report it, and awaited before the button is tapped.
        // The door is closed again by cleanup.
        manager()->simulateVirtualDBDoorStateMessage(true);
        QTRY_VERIFY_WITH_TIMEOUT(machine()->doorOpened(), Timeout);
    }
    QVERIFY(tap(row(row(body, QStringLiteral("moveToService")), QStringLiteral("rowButton"))));
    QObject *question = dialog(ConfirmDialog);
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("title").toString(), QStringLiteral("Movement confirmation"));
    QCOMPARE(
        question->property("text").toString(), QStringLiteral("Do you want to move tea brewer to service position ?"));
    QCOMPARE(question->property("confirmLabel").toString(), QStringLiteral("Move"));
    QCOMPARE(question->property("width").toReal(), body->width() * 0.8);
    // Created once the question stands, so only toasts that follow the answer are counted.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(answer(way == QLatin1String("cancel") ? "cancelButton" : "confirmButton"));
    // With the door open the question is asked and confirmed as usual, but no movement begins: the
    // dialog closes, a toast names the door, and the manager's state is still idle.
    if (way == QLatin1String("cancel") || way == QLatin1String("door")) {
        QTRY_VERIFY_WITH_TIMEOUT(!question->property("visible").toBool(), Timeout);
        QCOMPARE(toasts.isEmpty() ? QString() : m_pages->toast(), toast);
        QCOMPARE(manager()->teaBrewerUnmountStates(), ErogationManager::TeaBrewerUnmountStatesIdle);
        return;
    }
    // The movement runs: the board's reports come through the dispensing manager.
    QVERIFY(question->property("visible").toBool());
    QCOMPARE(question->property("title").toString(), QStringLiteral("Performing movement..."));
    QCOMPARE(question->property("text").toString(), QStringLiteral("moving tea brewer..."));
    QVERIFY(!question->property("showConfirmButton").toBool() && !question->property("showCancelButton").toBool());
    // The state the manager is in while it waits for the movement. The successful row does nothing
    // more and lets the manager reach its end by itself; the failing one sets the error state in
    // its place.
    QCOMPARE(manager()->teaBrewerUnmountStates(), ErogationManager::TeaBrewerUnmountWaitTimeoutMoveService);
    if (way == QLatin1String("failure"))
        manager()->setTeaBrewerUnmountStates(ErogationManager::TeaBrewerUnmountError);
    QTRY_VERIFY_WITH_TIMEOUT(!question->property("visible").toBool(), Timeout);
    QCOMPARE(m_pages->toast(), toast);
    QCOMPARE(manager()->teaBrewerUnmountStates(),
        way == QLatin1String("failure") ? ErogationManager::TeaBrewerUnmountError
                                        : ErogationManager::TeaBrewerUnmountOk);
    // The end state would remain in the manager, and the cancelled row expects to find it idle.
    manager()->setTeaBrewerUnmountStates(ErogationManager::TeaBrewerUnmountStatesIdle);
}

// The number of questions answered with Yes: 2 goes all the way, 1 stops at the second question, 0
// at the first.
void TestTechnicalInputsOutputs::teaBrewerCleaned_data()
{
    QTest::addColumn<int>("yes");
    QTest::newRow("confirmed twice") << 2;
    QTest::newRow("refused at the second question") << 1;
    QTest::newRow("refused at once") << 0;
}

// The cleaning is declared after two questions in a row; only the second "Yes" restarts the tea brewer's unmount
// warning.
void TestTechnicalInputsOutputs::teaBrewerCleaned()
{
    QFETCH(int, yes);
    QVERIFY(useDefinition(VeltaMiravel));
    QQuickItem *body = open(MenuItem::ActionTeaBrewerSettings);
    QVERIFY(body);
    m_root->clearLogs();
    QVERIFY(tap(row(row(body, QStringLiteral("removedAndCleaned")), QStringLiteral("rowButton"))));
    QObject *question = dialog(ConfirmDialog);
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("title").toString(), QStringLiteral("Tea Brewer Mounted Cleaned"));
    QCOMPARE(question->property("text").toString(),
        QStringLiteral("Have you already removed all parts and washed them with detergent ?"));
    QCOMPARE(question->property("confirmLabel").toString(), QStringLiteral("Yes"));
    QVERIFY(answer(yes > 0 ? "confirmButton" : "cancelButton"));
    if (yes > 0) {
        // The same dialog stays open and takes the second question. Its title does not change, so
        // only the text shows that the next step has been reached.
        QVERIFY(question->property("visible").toBool());
        QCOMPARE(question->property("title").toString(), QStringLiteral("Tea Brewer Mounted Cleaned"));
        QCOMPARE(question->property("text").toString(),
            QStringLiteral("Do you confirm to have already performed manual deep cleaning ?"));
        QVERIFY(answer(yes > 1 ? "confirmButton" : "cancelButton"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!question->property("visible").toBool(), Timeout);
    bool cleared = false;
    // The restarted timer is recognised by its debug line: it must name the function and end with
    // the number of the tea brewer's warning. Trimming removes a line end that would stand behind
    // the number.
    for (QString const &line : m_root->logs(LogLevel::Debug)) {
        if (line.contains(QLatin1String("clearWarningTimer")))
            cleared = cleared || line.trimmed().endsWith(QString::number(int(CleaningSettings::RinsingTeaUmount)));
    }
    // Also checks the opposite: after no or only one Yes the line must be missing.
    QCOMPARE(cleared, yes == 2);
}

// The advanced tab with Save and Discard: the rest position stored with the hidden flags unchanged, the parameters
// sent to the board.
void TestTechnicalInputsOutputs::teaBrewerRestPosition()
{
    QVERIFY(useDefinition(VeltaMiravel));
    TeaBrewerSettings *brewer = configuration()->teaBrewerSettings();
    auto restore = qScopeGuard([this, brewer] {
        brewer->setRestPosition(0);
        QVERIFY(configuration()->saveTeaBrewerSettings());
    });
    // Stored as 0 first, so that choosing entry 1 below is a change in any case.
    brewer->setRestPosition(0);
    QVERIFY(configuration()->saveTeaBrewerSettings());
    // Remembered before the page is opened. The page does not show these values, and the same
    // query after the save must give the same text.
    QString const flags = storedTeaBrewer("anti_splash_enable, auto_adjust_enable, current_threshold_opening_end");
    QQuickItem *body = open(MenuItem::ActionTeaBrewerSettings);
    QVERIFY(body);
    MenuItem *entry = m_pages->entry(MenuItem::ActionTeaBrewerSettings);
    QVERIFY(tap(row(body, QStringLiteral("advancedTab"))));
    QVERIFY(shown(row(body, QStringLiteral("advancedSettings"))));
    QVERIFY(!shown(row(body, QStringLiteral("basicSettings"))));
    // Save and Discard follow the tab: offered here, and gone again after the return to the basic
    // tab at the end of the case.
    QVERIFY(entry->property("saveDiscardVisible").toBool());
    QQuickItem *rest = row(body, QStringLiteral("restPosition"));
    QCOMPARE(rest->property("currentValue").toString(), QStringLiteral("Position Low"));
    for (char const *hidden : { "antiSplash", "autoAdjust", "profile" })
        QVERIFY(!shown(row(body, QString::fromLatin1(hidden))));
    QVERIFY(!m_pages->picture(QStringLiteral("teabrewer-advanced")).isEmpty());
    QVERIFY(choose(rest, 1));
    QVERIFY(modified(body));
    m_sent->take();
    QCOMPARE(
        toastsDuring([body] { TechnicalPagesHost::save(body); }), QStringList { QStringLiteral("Save successful") });
    QCOMPARE(storedTeaBrewer("tea_brewer_rest_position"), QStringLiteral("1"));
    QCOMPARE(storedTeaBrewer("anti_splash_enable, auto_adjust_enable, current_threshold_opening_end"), flags);
    // Taken from the protocol after the save, so that the messages contain the new rest position.
    Words const expected = wordsOf(manager()->erogationProtocol()->createInitTeaBrewerParameters());
    QVERIFY(!expected.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(containsAll(m_sent->sent(), expected), Timeout);
    QCOMPARE(rest->property("currentValue").toString(), QStringLiteral("Position High"));
    QVERIFY(tap(row(body, QStringLiteral("basicTab"))));
    QVERIFY(!entry->property("saveDiscardVisible").toBool());
}

void TestTechnicalInputsOutputs::cupSensors_data()
{
    // The entry is the place in the list and the mode the value that is stored. They are kept
    // apart because a place in the list need not equal the mode's number.
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("rowsShown");

    // The entries skip the mode the machine cannot have (on except for jugs).
    QTest::newRow("off") << 0 << int(PhysicalMachine::CupSensorOFF) << false;
    QTest::newRow("on") << 1 << int(PhysicalMachine::CupSensorON) << true;
    QTest::newRow("blocking failure") << 3 << int(PhysicalMachine::CupSensorBlockingFailure) << true;
}

// The sensor's mode of the chosen entry stored; sensibility and forcing rule rows only with a sensor on, stored
// unchanged when hidden, changed when chosen.
void TestTechnicalInputsOutputs::cupSensors()
{
    QFETCH(int, entry);
    QFETCH(int, mode);
    QFETCH(bool, rowsShown);
    QVERIFY(useDefinition(TechnicalPagesHost::ModuleDefinition));
    PhysicalMachine *machineLayout = physical();
    MachineSettings *machineSettings = configuration()->machineSettings();
    GeneralSettings *general = configuration()->generalSettings();
    // The three values live in three groups of settings, the physical machine, the machine
    // settings and the general settings, and each needs a save of its own.
    auto restore = qScopeGuard([this, machineLayout, machineSettings, general] {
        machineLayout->setCupSensorMode(PhysicalMachine::CupSensorON);
        machineSettings->setCupSensorSensibility(MachineSettings::SensibilityHigh);
        general->setForceErogationRule(GeneralSettings::ErogationAllowed);
        QVERIFY(configuration()->savePhysicalMachine());
        QVERIFY(configuration()->saveMachineSettings());
        QVERIFY(configuration()->saveGeneralSettings());
    });
    // Stored before the page is opened, so that each row starts with the sensor on, high
    // sensibility and dispensing allowed.
    machineLayout->setCupSensorMode(PhysicalMachine::CupSensorON);
    machineSettings->setCupSensorSensibility(MachineSettings::SensibilityHigh);
    general->setForceErogationRule(GeneralSettings::ErogationAllowed);
    QVERIFY(configuration()->savePhysicalMachine() && configuration()->saveMachineSettings()
        && configuration()->saveGeneralSettings());
    QQuickItem *body = open(MenuItem::ActionCupSensorSettings);
    QVERIFY(body);
    QQuickItem *sensor = row(body, QStringLiteral("cupSensorMode"));
    QQuickItem *sensibility = row(body, QStringLiteral("cupSensorSensibility"));
    QQuickItem *forcing = row(body, QStringLiteral("forceErogationRule"));
    QCOMPARE(sensor->property("currentValue").toString(),
        machineLayout->cupSensorModelToString(PhysicalMachine::CupSensorON));
    QCOMPARE(
        forcing->property("dialogTitle").toString(), QStringLiteral("Behavior for forcing drink delivery request"));
    // Only the beginning is compared; what the description says about the single options is left
    // open.
    QVERIFY(forcing->property("description")
                .toString()
                .startsWith(QStringLiteral(
                    "Choose the options for the popup shown to end user when a drink delivery is requested but cup "
                    "is not detected by sensor. <br><br>'Not Allowed':<br>")));
    if (entry == 1)
        QVERIFY(!m_pages->picture(QStringLiteral("cupsensors")).isEmpty());
    // Entry 1 is the mode already set, so nothing is chosen there. That row's change comes from
    // the two lower rows alone.
    if (entry != 1)
        QVERIFY(choose(sensor, entry));
    QCOMPARE(shown(sensibility), rowsShown);
    QCOMPARE(shown(forcing), rowsShown);
    // Hidden rows cannot be chosen, so with the sensor off their stored values must remain the
    // starting ones. Where they are shown, the enum values serve as list indexes, which requires
    // the lists to be in the order of the enums.
    if (rowsShown) {
        QVERIFY(choose(sensibility, MachineSettings::SensibilityLow));
        QVERIFY(choose(forcing, GeneralSettings::ErogationAllowedWithConfirm));
    }
    QVERIFY(modified(body));
    QCOMPARE(
        toastsDuring([body] { TechnicalPagesHost::save(body); }), QStringList { QStringLiteral("Save successful") });
    QCOMPARE(storedMachine("cup_sensor"), QString::number(mode));
    QCOMPARE(storedSettings("Machine_Settings", "cup_sensor_sensibility"),
        QString::number(rowsShown ? int(MachineSettings::SensibilityLow) : int(MachineSettings::SensibilityHigh)));
    QCOMPARE(storedSettings("General_Settings", "force_erogation_no_cup"),
        QString::number(
            rowsShown ? int(GeneralSettings::ErogationAllowedWithConfirm) : int(GeneralSettings::ErogationAllowed)));
    QVERIFY(eventLogged(QStringLiteral("Cup settings save")));
    QVERIFY(!modified(body));
    // A discard after the save is allowed too: it reads the stored data again and reports that
    // with its toast.
    QCOMPARE(toastsDuring([body] { QMetaObject::invokeMethod(body, "discard"); }),
        QStringList { QStringLiteral("Restore data") });
}

// The dual stirrer's management stored and given to the board.
void TestTechnicalInputsOutputs::stirrerSave()
{
    QVERIFY(useDefinition(TechnicalPagesHost::ModuleDefinition));
    MachineSettings *stirrer = configuration()->machineSettings();
    // The guard stores this value again in one call, which is enough since the case changes
    // nothing else.
    int const before = stirrer->stirrerDualManagementAsInt();
    auto restore = qScopeGuard([stirrer, before] { QVERIFY(stirrer->saveStirrerSettings(before)); });
    QQuickItem *body = open(MenuItem::ActionStirrerSettings);
    QVERIFY(body);
    QQuickItem *management = row(body, QStringLiteral("stirrerManagement"));
    QCOMPARE(management->property("currentValue").toString(), stirrer->stirrerDualManagementAsString());
    QCOMPARE(management->property("count").toInt(), stirrer->stirrerDualManagementTypeModel().size());
    // Picks a management other than the present one, so that the page is modified whatever the
    // group contains. The value is also used as the list index, so the list has to follow the
    // order of the enum.
    int const chosen = before == MachineSettings::ColumnDependsCupType ? MachineSettings::SingleColumn
                                                                       : MachineSettings::ColumnDependsCupType;
    QVERIFY(choose(management, chosen));
    QVERIFY(modified(body));
    QCOMPARE(
        toastsDuring([body] { TechnicalPagesHost::save(body); }), QStringList { QStringLiteral("Save successful") });
    QCOMPARE(stirrer->stirrerDualManagementAsInt(), chosen);
    QVERIFY(eventLogged(QStringLiteral("Stirrer settings save")));
    QVERIFY(!modified(body));
}

// The class is declared in a source file and uses Q_OBJECT, so the output of moc has to be
// included after it, or its slots and meta-object would be undefined at link time.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalInputsOutputs)
#include "tst_technicalinputsoutputs.moc"
