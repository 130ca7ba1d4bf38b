/*
 * Runs Qt Test slots that drive service pages as a technician would: open a page by its menu
 * action, tap, type or pick values, save, then look at the result. A save is checked in several
 * places: the toast, the page's "modified" flag, the rows read back by SQL, the objects in memory
 * and the messages sent to the board. All slots share one root window, one page host and one
 * message recorder built in initTestCase, so a slot that changes the shared configuration puts it
 * back through scope guards, which also run when a check returns early. Slots with a matching
 * _data function run once per table row, with init and cleanup around every row.
 */
#include "CanWords.h"
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "FailureCommonList.h"
#include "LogLevel.h"
#include "MulticupGroup.h"
#include "PlatformEnvironment.h"
#include "ProgramModelSettings.h"
#include "TimerScale.h"
#include "VirtualDB.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "database/ConfigurationGroupDatabase.h"
#include "erogation/ErogationManager.h"
#include "erogation/GrinderRegulation.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "machine/multicup/AbstractMultiCupDevice.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupCup.h"
#include "machine/multicup/MulticupManager.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"

#include <QColor>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

using FC = FailureCommonList;
using Words = canwords::Words;

// Milliseconds, the unit of qWaitFor and of the QTRY macros. It is an upper bound, since a wait
// ends as soon as its condition holds, so a large value costs time only when a test fails.
int const Timeout = 10000;
// The configuration whose rows the SQL helpers below read. The group file can hold several
// configurations, so the queries filter on this id.
int const Configuration7 = ConfigurationGroupFixture::FirstConfigurationId;
// These four are object names looked up from the root window, not page children. cleanup closes
// all four, so a dialog left open by a failed slot does not cover the page of the next one.
char const ConfirmDialog[] = "globalConfirmDialog";
char const ListDialog[] = "globalStringListDialog";
char const Keypad[] = "globalKeypad";
char const Keyboard[] = "globalKeyboard";
// The model settings the pages read, open to the test: the multicup support.
struct SettingsAccess : HardwareSettings
{
    using HardwareSettings::m_hasMultiCupSupport;
};

// Finds a named item below another one. Calls are nested where names repeat, for example
// "cupTypeName" inside "cupType0" and again inside "cupType1". A null result means there is no
// such item, which threeColumns uses to prove that a row does not exist.
QQuickItem *row(QQuickItem *body, QString const &name) { return RootWindowFixture::itemIn(body, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

} // namespace

// The grinder regulation, multicup, vacuum and delivery-area door pages in the program's root window, over the
// multicup group: what they store is read back from the configuration group file, what they push is observed on
// the simulated actuator board and the door device's fake protocol.
class TestTechnicalMulticup : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: initTestCase and cleanupTestCase once around the whole
    // run, init and cleanup around every slot and every data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void entries_data();
    void entries();

    void grinderRegulationMenu();
    void grinderBounds_data();
    void grinderBounds();
    void grinderRows_data();
    void grinderRows();
    void grinderSave_data();
    void grinderSave();
    void grinderEnable_data();
    void grinderEnable();
    void grinderTimes_data();
    void grinderTimes();
    void grinderMoves_data();
    void grinderMoves();
    void espressoGroupTest();

    void cupTypeSave_data();
    void cupTypeSave();
    void cupTypeDelete();
    void cupTypeCreate();

    void cupForColumn();
    void cupForColumnNotSent();
    void columnTest_data();
    void columnTest();
    void priorities();

    void multicupSettings_data();
    void multicupSettings();
    void multicupSettingsRefused();
    void ownCupSensor_data();
    void ownCupSensor();
    void statusFlashes();

    void vacuumSave();
    void doorSave();
    void threeColumns();

private:
    Machine *machine() const { return m_root->machine(); }
    ErogationManager *erogation() const { return machine()->erogationManager(); }
    multicup::MulticupManager *multicup() const { return machine()->multicupManager(); }
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    EspressoSettings *espresso() const { return configuration()->espressoSettings(); }
    ProgramModelSettings *settings() const { return m_root->settings(); }
    QObject *dialog(char const *name) const { return m_root->find(QString::fromLatin1(name)); }
    QQuickItem *open(int action);
    bool modified(QQuickItem *body) const { return body->property("modified").toBool(); }
    // The null check turns a lookup that found nothing into a failed QVERIFY at the caller instead
    // of a click on a null item.
    bool tap(QQuickItem *item) { return item && m_root->click(item); }
    bool answer(char const *button);
    // A choice in the shared list a combo box opens; the list's title when asked.
    bool choose(QQuickItem *combo, QString const &label, QString *title = nullptr);
    // A value typed on the keypad of a picker (or of a picker row).
    bool pick(QQuickItem *picker, double value);
    // The text given replaces what the field held: cupTypeCreate types "Mug", then blanks, then "
    // Travel mug " into one field, and only the last one is stored.
    bool type(QQuickItem *field, QString const &text);
    // Returns the result as plain text, with "|" between the fields of a row and a line feed
    // between rows. The expected strings in the tests are written in that form, for example "Small
    // cup|1500" followed by "Big mug|2400".
    QString stored(QString const &sql) { return m_pages->stored(sql); }
    // Ordered by id, so a type added last is the last line. cupTypeDelete and cupTypeCreate rely
    // on this when they check how the text ends.
    QString storedCupTypes()
    {
        return stored(QStringLiteral("SELECT name, gripper_position FROM Multicup_Cup_Type WHERE configuration_id = "
                                     "%1 ORDER BY id;")
                          .arg(Configuration7));
    }
    // The caller passes the SELECT expression itself, which may use c for the column and t for its
    // cup type. The LEFT JOIN keeps columns without a cup, so there is one line per stored column;
    // with an inner join an empty column would vanish and shift the lines after it.
    QString storedColumns(char const *what)
    {
        return stored(QStringLiteral("SELECT %1 FROM Multicup_Column c LEFT JOIN Multicup_Cup_Type t ON t.id = "
                                     "c.cup_id WHERE c.configuration_id = %2 ORDER BY c.column_number;")
                          .arg(QLatin1String(what))
                          .arg(Configuration7));
    }
    // Espresso settings carry no configuration id of their own, so the row is found through the
    // machine settings it belongs to. Callers join several fields with || '|' || to compare both
    // grinders in one string.
    QString storedEspresso(char const *what)
    {
        return stored(QStringLiteral("SELECT %1 FROM Espresso_Settings e JOIN Machine_Settings m ON "
                                     "m.id_machine_settings = e.id_machine_settings WHERE m.id_configuration = %2;")
                          .arg(QLatin1String(what))
                          .arg(Configuration7));
    }
    // Reads one value out of the JSON document of the settings module. QString::arg replaces only
    // a percent sign followed by a digit, so the LIKE wildcard in '%MulticupSettings' survives
    // both arg calls. SQLite's json_extract gives a JSON boolean as 0 or 1, which is why the tests
    // compare with "0" and "1".
    QString storedMulticupSetting(char const *key)
    {
        return stored(QStringLiteral("SELECT json_extract(data, '$.%1') FROM Json_Persistent_Settings WHERE "
                                     "id_configuration = %2 AND module LIKE '%MulticupSettings';")
                          .arg(QLatin1String(key))
                          .arg(Configuration7));
    }
    Words wordsOf(QList<CanMessage *> messages) { return canwords::takeWithCommand(messages); }
    // Takes an int so that callers can step through consecutive parameters by adding an offset.
    // The protocol is handed only the parameter and no value, so a test that expects new values
    // has to call this after the save that sets them.
    Words parameterWords(int parameter)
    {
        return wordsOf({ erogation()->erogationProtocol()->createSetParameterMessage(
            static_cast<VirtualDB::VDB_Parameter>(parameter)) });
    }
    // True when every expected message is among the recorded ones. Order, repeats and additional
    // messages do not matter. An empty expectation gives true without looking at anything, so
    // several callers first check that the expected list is not empty.
    bool sentAll(Words const &expected) const
    {
        for (QList<int> const &message : expected) {
            if (!m_sent->sent().contains(message))
                return false;
        }
        return true;
    }
    bool sql(QString const &statement);
    void setBigBrewer(bool big);
    void setVeltaMiravelStd(bool on);

    // The root window is declared first because the page host is built on a reference to it.
    // Members are destroyed in reverse order, so the host goes before the window even without the
    // explicit resets in cleanupTestCase.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<canwords::SentMessages> m_sent;
    // The support flag as found by initTestCase, put back by cleanupTestCase.
    bool m_hadMulticupSupport = false;
    // Column numbers counted from 1, as the columns report them. Row names such as "priorityRow0"
    // count from 0, so comparisons add 1 to the row index.
    QList<int> m_usedColumns;
};

void TestTechnicalMulticup::initTestCase()
{
    // The multicup data is passed in as a callback in the options, so it has to be set before the
    // fixture is built and started.
    RootWindowOptions options;
    options.group = [](ConfigurationGroupFixture &group) { MulticupGroup::apply(group); };
    m_root = std::make_unique<RootWindowFixture>(options);
    // The remaining setup reaches the configuration, the machine and the settings through the root
    // window, so nothing below can run before the start has succeeded.
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // The pushes go out once the board took its configuration, which the root window's start does not wait for.
    erogation()->setActuatorBoardConfigured(true);
    auto *hardware = static_cast<HardwareSettings *>(settings());
    // The using-declaration in SettingsAccess changes only the access. The member still belongs to
    // HardwareSettings, so &SettingsAccess::m_hasMultiCupSupport has the type bool
    // HardwareSettings::* and can be applied to this object directly. Nothing is cast to
    // SettingsAccess, which would be wrong because the object is not one.
    m_hadMulticupSupport = hardware->*(&SettingsAccess::m_hasMultiCupSupport);
    // Has to be set before the page definition is loaded below, because the definition takes the
    // model's supports into account at load time. The "no support" row of entries loads it again
    // for the same reason.
    hardware->*(&SettingsAccess::m_hasMultiCupSupport) = true;
    QVERIFY(editor());
    m_sent = std::make_unique<canwords::SentMessages>();
    QVERIFY(m_sent->listening());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    // The definition most slots work with. A slot that loads another one has to load this one
    // again before it ends.
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // From here to the end are checks on the test data itself. Later slots index columns 0 to 4
    // and both grinders directly, so a changed group should stop the run here and not in the
    // middle of some page test.
    QVERIFY(configuration()->physicalMachine()->hasMulticup());
    QCOMPARE(multicup()->columns().size(), 5);
    QCOMPARE(multicup()->cupTypes().size(), MulticupGroup::cupTypes().size());
    // A recipe dispenses from the first column, the group's customisations from others; some stay unused.
    for (multicup::Column const *column : multicup()->columns()) {
        if (column->isUsed())
            m_usedColumns << column->number();
    }
    // priorities edits the row of column 1, which is shown only for a used column. The next check
    // guarantees at least one unused column, so that the slot also sees a hidden row.
    QVERIFY(m_usedColumns.contains(1));
    QVERIFY(m_usedColumns.size() < 5);
    QVERIFY(configuration()->physicalMachine()->has2Grinder());
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalMulticup::cleanupTestCase()
{
    // The pointer is null when initTestCase stopped before creating the window. The flag is
    // restored first because settings() goes through the root window, which is gone after the
    // resets.
    if (m_root) {
        auto *hardware = static_cast<HardwareSettings *>(settings());
        hardware->*(&SettingsAccess::m_hasMultiCupSupport) = m_hadMulticupSupport;
    }
    // The window goes last: the page host holds a reference to it.
    m_pages.reset();
    m_sent.reset();
    m_root.reset();
}

void TestTechnicalMulticup::init()
{
    QVERIFY(configuration());
    // Done before every slot, so no slot depends on the user level an earlier one left behind.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // Empties the recorder, so messages from the previous slot's guards cannot satisfy an
    // expectation of this one.
    m_sent->take();
}

void TestTechnicalMulticup::cleanup()
{
    // Runs after failed slots too. The dialogs are QML items without a C++ type here, so close is
    // called by name; a name that is not found is skipped.
    for (char const *name : { ConfirmDialog, ListDialog, Keypad, Keyboard }) {
        if (QObject *item = dialog(name))
            QMetaObject::invokeMethod(item, "close");
    }
    // Several slots shorten the timers with a factor of 0.05 and leave it to this line to set the
    // normal speed again, whether they pass or fail.
    TimerScale::setFactor(1);
    // A warning logged by the window during a slot makes that slot fail, even when all its own
    // checks passed.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Goes through the page host, which discards pending edits first, so a page left modified by an
// earlier step does not hold up the navigation.
QQuickItem *TestTechnicalMulticup::open(int action) { return m_pages->openAfterDiscard(action); }

bool TestTechnicalMulticup::answer(char const *button)
{
    return m_pages->answerQuestion(QString::fromLatin1(button), true);
}

// Opens the shared list through the combo box and waits until it is visible before choosing. The
// title is read between the two, while the list still belongs to this combo box. Returns false as
// soon as one step fails, so the caller can wrap the whole choice in QVERIFY.
bool TestTechnicalMulticup::choose(QQuickItem *combo, QString const &label, QString *title)
{
    QObject *list = dialog(ListDialog);
    if (!list || !tap(combo) || !QTest::qWaitFor([list] { return list->property("visible").toBool(); }, Timeout))
        return false;
    if (title)
        *title = list->property("title").toString();
    return m_pages->chooseInList(label);
}

bool TestTechnicalMulticup::pick(QQuickItem *picker, double value) { return m_pages->pickOnKeypad(picker, value); }

bool TestTechnicalMulticup::type(QQuickItem *field, QString const &text)
{
    return tap(field) && m_pages->typeOnKeyboard(text);
}

// Runs a statement on the open connection of the group file, so triggers and row changes made here
// apply to the program's own writes. The result of exec is kept before queryExecuted is called,
// which happens after a failure as well. Returns a bool because QVERIFY expands to a plain return
// and cannot be used in a function with a result.
bool TestTechnicalMulticup::sql(QString const &statement)
{
    ConfigurationGroupDatabase *database
        = m_root->environment()->configurationManager()->configurationGroup()->database();
    QSqlQuery query(database->db());
    bool const done = query.exec(statement);
    database->queryExecuted();
    return done;
}

// Changes only the brewer type and passes the present configuration flags through. By default a
// failing QCOMPARE marks the running test as failed but returns only from this helper, so the
// calling slot carries on after it.
void TestTechnicalMulticup::setBigBrewer(bool big)
{
    PhysicalMachine *physical = editor()->physicalMachine();
    physical->setEspressoBrewerType(big ? EspressoSettings::BrewerQ6100BigType : EspressoSettings::BrewerQ6100SmallType,
        espresso()->brewerConfigurationFlags());
    QCOMPARE(physical->espressoBrewerType() == EspressoSettings::BrewerQ6100BigType, big);
}

// Switches the model and its subtype together, since the enable rule under test is for the
// standard subtype of that model. False selects the NewFenzo pair again, the model whose page
// definition is loaded.
void TestTechnicalMulticup::setVeltaMiravelStd(bool on)
{
    m_root->environment()->setMachineModel(on ? HardwareEnvironment::VeltaMiravel : HardwareEnvironment::NewFenzo);
    settings()->setModelSubtype(on ? HardwareSettings::SubtypeVeltaMiravelStd : HardwareSettings::SubtypeNewFenzoStd);
}

void TestTechnicalMulticup::entries_data()
{
    // "hidden" and "available" are separate answers of a menu entry. Without the kit the Multicup
    // entry stays visible but refuses to open, while the cup types entry is hidden and its own
    // availability remains true. The refusal text is compared only for entries that are not
    // available.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("refusal");

    QString const grinderIcon = QStringLiteral("qrc:/Zt/ServiceMenu/images/white/iconQ6100small.png");
    QString const cupIcon = QStringLiteral("qrc:/com/zt/beverageseditor/gfx/cupIcon.png");
    QString const select = QStringLiteral("Please select a configuration");
    QString const notAvailable = QStringLiteral("Not available with this configuration");
    QString const bigBrewer = QStringLiteral("Feature not available with the ES group currently set in physical "
                                             "layout menu");
    QString const noKit = QStringLiteral("Multicup kit is not present, enable it in physical layout menu");
    // Stored as int because Qt Test checks a streamed value against the declared column type, and
    // an enum value would not match an int column. The int(...) casts further down serve the same
    // purpose.
    int const settingsPage = MenuItem::ActionGrindingRegulationSettings;
    int const move = MenuItem::ActionGrindingRegulationTest;
    QTest::newRow("grinder settings") << settingsPage << "" << false << true << "Grinder Regulation Settings"
                                      << grinderIcon << "";
    QTest::newRow("grinder settings, no brewer") << settingsPage << "no brewer" << false << false
                                                 << "Grinder Regulation Settings" << grinderIcon << notAvailable;
    QTest::newRow("grinder settings, big brewer")
        << settingsPage << "big brewer" << false << false << "Grinder Regulation Settings" << grinderIcon << bigBrewer;
    QTest::newRow("manual movement") << move << "" << false << true << "Grinder Regulation Manual Movement"
                                     << grinderIcon << "";
    QTest::newRow("manual movement, big brewer")
        << move << "big brewer" << false << false << "Grinder Regulation Manual Movement" << grinderIcon << bigBrewer;
    QTest::newRow("multicup") << int(MenuItem::ActionMulticupMenu) << "" << false << true << "Multicup" << cupIcon
                              << "";
    // The missing model support hides the entry but does not change its availability condition,
    // hence true for both.
    QTest::newRow("multicup, no support")
        << int(MenuItem::ActionMulticupMenu) << "no support" << true << true << "Multicup" << cupIcon << "";
    QTest::newRow("multicup, no kit") << int(MenuItem::ActionMulticupMenu) << "no kit" << false << false << "Multicup"
                                      << cupIcon << noKit;
    QTest::newRow("cup types") << int(MenuItem::ActionMulticupCupTypesView) << "" << false << true
                               << "Cup Types Multi Cup" << cupIcon << "";
    QTest::newRow("cup types, no kit") << int(MenuItem::ActionMulticupCupTypesView) << "no kit" << true << true
                                       << "Cup Types Multi Cup" << cupIcon << "";
    QTest::newRow("cup for column") << int(MenuItem::ActionMulticupCupForColumnView) << "" << false << true
                                    << "Cup For Column" << cupIcon << "";
    QTest::newRow("status") << int(MenuItem::ActionMulticupStatusView) << "" << false << true << "Multicup Status"
                            << cupIcon << "";
    QTest::newRow("status, board failure") << int(MenuItem::ActionMulticupStatusView) << "board failure" << false
                                           << false << "Multicup Status" << cupIcon << select;
    QTest::newRow("vacuum") << int(MenuItem::ActionVacuumSettingsView) << "" << false << true << "Vacuum Module"
                            << "qrc:/Zt/ServiceMenu/images/white/icon_cup.png"
                            << "";
    QTest::newRow("door") << int(MenuItem::ActionDeliveryAreaDoorView) << "" << false << true
                          << "Automatic Delivery Area Door"
                          << "qrc:/Zt/ServiceMenu/images/white/icon_play.png"
                          << "";
}

// Each entry's heading, when the model and the machine show it and let it open, and the refusal's toast.
void TestTechnicalMulticup::entries()
{
    QFETCH(int, action);
    QFETCH(QString, condition);
    QFETCH(bool, hidden);
    QFETCH(bool, available);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(QString, refusal);
    // This is the physical machine of the configuration, while editor()->physicalMachine() is the
    // one reached through the beverages editor. The conditions below set some properties on one
    // and some on the other, so the guard restores both.
    PhysicalMachine *physical = configuration()->physicalMachine();
    auto *hardware = static_cast<HardwareSettings *>(settings());
    // Resets every condition a row may have set, without asking which one it was, so that the next
    // row starts from a machine with brewer, kit, support and a working board.
    auto restore = qScopeGuard([this, physical, hardware] {
        physical->setHasBrewer1(true);
        editor()->physicalMachine()->setHasBrewer1(true);
        setBigBrewer(false);
        editor()->physicalMachine()->setHasMulticup(true);
        hardware->*(&SettingsAccess::m_hasMultiCupSupport) = true;
        machine()->setFailure(FC::FailureActuatorBoard, 0);
    });
    if (condition == QLatin1String("no brewer"))
        physical->setHasBrewer1(false);
    // Both brewer conditions clear the first brewer of the configuration's machine. The brewer
    // type set through the editor is what separates the two refusals: with the big type the toast
    // names the ES group, without it the general "Not available with this configuration" appears.
    if (condition == QLatin1String("big brewer")) {
        physical->setHasBrewer1(false);
        setBigBrewer(true);
    }
    if (condition == QLatin1String("no kit"))
        editor()->physicalMachine()->setHasMulticup(false);
    if (condition == QLatin1String("board failure"))
        machine()->setFailure(FC::FailureActuatorBoard, 1);
    // The supports are fixed for a model: the definition is read again with them.
    if (condition == QLatin1String("no support")) {
        hardware->*(&SettingsAccess::m_hasMultiCupSupport) = false;
        QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    }
    // Lets queued changes reach the menu entries before their state is read.
    RootWindowFixture::processEvents();
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->isHidden(), hidden);
    QCOMPARE(entry->availabilityCondition(), available);
    QCOMPARE(entry->title(), title);
    QCOMPARE(entry->iconSource().toString(), icon);
    if (!available) {
        // The spy is created just before the refusal is asked for, so it sees only toasts from
        // that call. If none comes, an empty string is compared, and the failure output then shows
        // the expected text instead of an old toast.
        QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
        entry->availabilityError();
        QCOMPARE(toasts.isEmpty() ? QString() : m_pages->toast(), refusal);
    }
    // The guard sets the flag but does not load the definition, and entries built without the
    // support would stay hidden for the following rows. The flag has to be true before the load.
    if (condition == QLatin1String("no support")) {
        hardware->*(&SettingsAccess::m_hasMultiCupSupport) = true;
        QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    }
}

// The module's own definition places the grinder pages under their menu level, which asks for nothing more than a
// configuration.
void TestTechnicalMulticup::grinderRegulationMenu()
{
    QVERIFY2(m_pages->load(TechnicalPagesHost::ModuleDefinition), qPrintable(m_pages->error()));
    // Later slots expect the NewFenzo definition, so it is loaded again on every way out. The
    // guard declared further down runs before this one, because guards are destroyed in reverse
    // order.
    auto restore = qScopeGuard([this] { QVERIFY(m_pages->load(TechnicalPagesHost::NewFenzo)); });
    MenuItem *menu = m_pages->entry(MenuItem::ActionGrinderRegulation);
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Grinder Regulation"));
    QCOMPARE(menu->subtitle(), QStringLiteral("Grinder Regulation menu"));
    QCOMPARE(menu->iconSource().toString(), QStringLiteral("qrc:/Zt/ServiceMenu/images/white/iconQ6100small.png"));
    QVERIFY(menu->availabilityCondition());
    // The level itself is available; the conditions on brewer type tested in entries belong to the
    // two pages below it.
    for (int action : { MenuItem::ActionGrindingRegulationSettings, MenuItem::ActionGrindingRegulationTest }) {
        MenuItem *page = m_pages->entry(action);
        QVERIFY(page);
        QCOMPARE(page->parentMenu(), menu);
    }
    bool const before = espresso()->hasAutoAdjustementGrinder1();
    auto enabled = qScopeGuard([this, before] { espresso()->setHasAutoAdjustementGrinder1(before); });
    espresso()->setHasAutoAdjustementGrinder1(true);
    // With the regulation of the first grinder on, its dose row has to be visible, which shows
    // that the page also works when it is opened from this definition.
    QQuickItem *body = open(MenuItem::ActionGrindingRegulationSettings);
    QVERIFY(body);
    QMetaObject::invokeMethod(body, "pageShown");
    m_root->waitForFrame();
    QVERIFY(shown(row(body, QStringLiteral("grinder1Dose"))));
    QVERIFY(m_pages->picture(QStringLiteral("grinderregulation")).endsWith(QLatin1String(".png")));
}

void TestTechnicalMulticup::grinderBounds_data()
{
    QTest::addColumn<int>("dose");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    // The lower bound is a tenth of the dose, 80 giving 8.0, but not below 5.0: a dose of 30 would
    // give 3.0 and yields 5.0. From 58 counts on, the upper bound rises by 0.56 per count: 58 to
    // 80 is 22 counts, 22 * 0.56 = 12.32, and 26.04 + 12.32 = 38.36.
    QTest::newRow("80 counts") << 80 << 8.0 << 38.36;
    QTest::newRow("30 counts: the maximum raised to 10") << 30 << 5.0 << 10.0;
    // 57 and 58 sit on either side of a change of slope. The upper bound grows by 0.63 between
    // them, from 25.41 to 26.04, and not by the 0.56 that holds above.
    QTest::newRow("57 counts") << 57 << 5.7 << 25.41;
    QTest::newRow("58 counts") << 58 << 5.8 << 26.04;
    QTest::newRow("100 counts") << 100 << 10.0 << 49.56;
}

// The infusion time's bounds follow the dose typed.
void TestTechnicalMulticup::grinderBounds()
{
    QFETCH(int, dose);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QQuickItem *body = open(MenuItem::ActionGrindingRegulationSettings);
    QVERIFY(body);
    QQuickItem *enable = row(body, QStringLiteral("grinder1Enable"));
    QVERIFY(enable);
    // A tap toggles the box, so it is tapped only when the regulation is off. Tapping it without
    // looking could switch the regulation off and hide the two rows used below.
    if (!enable->property("checked").toBool())
        QVERIFY(tap(row(enable, QStringLiteral("rowCheckBox"))));
    QQuickItem *doseRow = row(body, QStringLiteral("grinder1Dose"));
    QQuickItem *timeRow = row(body, QStringLiteral("grinder1Time"));
    QVERIFY(shown(doseRow) && shown(timeRow));
    QVERIFY(pick(doseRow, dose));
    QCOMPARE(doseRow->property("value").toInt(), dose);
    // The bounds come from floating-point arithmetic, so they are compared with a small tolerance
    // and not for equality.
    QVERIFY(qAbs(timeRow->property("min").toDouble() - minimum) < 1e-9);
    QVERIFY2(
        qAbs(timeRow->property("max").toDouble() - maximum) < 1e-9, qPrintable(timeRow->property("max").toString()));
    // A time typed beyond the bounds is held within them.
    QVERIFY(pick(timeRow, 70));
    QVERIFY(qAbs(timeRow->property("value").toDouble() - maximum) < 1e-9);
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(!modified(body));
}

void TestTechnicalMulticup::grinderRows_data()
{
    QTest::addColumn<bool>("big");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("small brewer") << false << true;
    QTest::newRow("big brewer") << true << true;
    QTest::newRow("big brewer, regulation off") << true << false;
}

// The rows of both grinders: the powder dose and the piston's profile only with the big brewer, which shows the
// high current, the values only while the regulation is on.
void TestTechnicalMulticup::grinderRows()
{
    QFETCH(bool, big);
    QFETCH(bool, enabled);
    // Only the second grinder's flag is changed and restored; the checks on rows below look at the
    // second grinder's items.
    bool const before = espresso()->hasAutoAdjustementGrinder2();
    auto restore = qScopeGuard([this, before] {
        setBigBrewer(false);
        espresso()->setHasAutoAdjustementGrinder2(before);
    });
    setBigBrewer(big);
    espresso()->setHasAutoAdjustementGrinder2(enabled);
    QQuickItem *body = open(MenuItem::ActionGrindingRegulationSettings);
    QVERIFY(body);
    QMetaObject::invokeMethod(body, "pageShown");
    QStringList const texts = m_pages->visibleTexts(body);
    QVERIFY(texts.contains(QStringLiteral("Grinder 1")));
    QVERIFY(texts.contains(QStringLiteral("Grinder 2")));
    QCOMPARE(shown(row(body, QStringLiteral("grinder2Time"))), enabled);
    QCOMPARE(shown(row(body, QStringLiteral("grinder2Dose"))), enabled);
    QCOMPARE(shown(row(body, QStringLiteral("grinder2PowderDose"))), enabled && big);
    QQuickItem *piston = row(body, QStringLiteral("grinder2PistonPressure"));
    QVERIFY(piston);
    // The piston's profile is for display only: it appears with the big brewer but is not enabled.
    // Its index 2 is the same number that grinderSave finds stored for both grinders after a save
    // with the big brewer.
    QCOMPARE(shown(piston), enabled && big);
    QVERIFY(!piston->isEnabled());
    if (big)
        QCOMPARE(piston->property("currentIndex").toInt(), 2);
    // Opening and filling the page must not count as an edit, not even when the big brewer makes
    // it show a profile that differs from the stored one.
    QVERIFY(!modified(body));
}

void TestTechnicalMulticup::grinderSave_data()
{
    QTest::addColumn<bool>("big");
    QTest::addColumn<QString>("current");
    QTest::newRow("small brewer: the profiles kept") << false << "1|1";
    QTest::newRow("big brewer: the high current") << true << "2|2";
}

// A save stores both grinders' values in the settings' units, logs its line, reports and pushes the grinder
// parameters to the board.
void TestTechnicalMulticup::grinderSave()
{
    QFETCH(bool, big);
    QFETCH(QString, current);
    auto restore = qScopeGuard([this] { setBigBrewer(false); });
    setBigBrewer(big);
    // Both currents are stored as 1 first. A "2|2" afterwards can then only come from the save
    // with the big brewer, and a "1|1" shows that the small brewer's save left them alone.
    espresso()->setInfusionCurrentGrinder1(1);
    espresso()->setInfusionCurrentGrinder2(1);
    QVERIFY(configuration()->saveEspressoSettings());
    QQuickItem *body = open(MenuItem::ActionGrindingRegulationSettings);
    QVERIFY(body);
    QMetaObject::invokeMethod(body, "pageShown");
    for (char const *grinder : { "grinder1", "grinder2" }) {
        QQuickItem *enable = row(body, QLatin1String(grinder) + QStringLiteral("Enable"));
        if (!enable->property("checked").toBool())
            QVERIFY(tap(row(enable, QStringLiteral("rowCheckBox"))));
    }
    // The dose goes in before the time because the time's bounds follow it. With 80 counts the
    // bounds are 8.0 to 38.36, so 12.3 is accepted as typed; in the other order it would be held
    // to the bounds of the previous dose.
    QVERIFY(pick(row(body, QStringLiteral("grinder1Dose")), 80));
    QVERIFY(pick(row(body, QStringLiteral("grinder1Time")), 12.3));
    QVERIFY(pick(row(body, QStringLiteral("grinder2Dose")), 45));
    QVERIFY(pick(row(body, QStringLiteral("grinder2Time")), 7.5));
    // The powder dose rows are shown with the big brewer only, so there is nothing to tap for the
    // small one.
    if (big) {
        QVERIFY(pick(row(body, QStringLiteral("grinder1PowderDose")), 7.4));
        QVERIFY(pick(row(body, QStringLiteral("grinder2PowderDose")), 12.5));
    }
    QVERIFY(modified(body));
    // Log and recorder are emptied right before the save, so the log line and the messages checked
    // below belong to it.
    m_root->clearLogs();
    m_sent->take();
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    QCOMPARE(storedEspresso("has_auto_adj_grinder1 || '|' || has_auto_adj_grinder2"), QStringLiteral("1|1"));
    // The file holds whole numbers in different units. The dose is stored as typed, the time in
    // hundredths of a second, so 12.3 becomes 1230 and 7.5 becomes 750, and the powder dose in
    // tenths, so 7.4 becomes 74 and 12.5 becomes 125.
    QCOMPARE(storedEspresso("infusion_dose_grinder1 || '|' || infusion_dose_grinder2"), QStringLiteral("80|45"));
    QCOMPARE(storedEspresso("infusion_time_grinder1 || '|' || infusion_time_grinder2"), QStringLiteral("1230|750"));
    if (big) {
        QCOMPARE(storedEspresso("infusion_powderdose_grinder1 || '|' || infusion_powderdose_grinder2"),
            QStringLiteral("74|125"));
    }
    QCOMPARE(storedEspresso("infusion_current_grinder1 || '|' || infusion_current_grinder2"), current);
    QVERIFY(m_root->logs(LogLevel::Event)
                .join(QLatin1Char('\n'))
                .contains(QLatin1String("Grinder regulation "
                                        "settings save")));
    // Built after the save, so the parameters are those of the saved settings. The check for an
    // empty list matters because sentAll accepts an empty expectation. The messages may go out
    // later than the toast, hence the wait.
    Words const expected = wordsOf(erogation()->erogationProtocol()->createAutomaticGrinderParameters());
    QVERIFY(!expected.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(sentAll(expected), Timeout);
}

void TestTechnicalMulticup::grinderEnable_data()
{
    QTest::addColumn<bool>("veltaMiravel");
    QTest::addColumn<bool>("coldUnit");
    QTest::addColumn<bool>("allowed");
    // The restriction needs both conditions. The first row has the cold unit without the model and
    // the third the model without the cold unit; only the middle row is refused.
    QTest::newRow("NewFenzo with a cold unit") << false << true << true;
    QTest::newRow("standard VeltaMiravel with a cold unit") << true << true << false;
    QTest::newRow("standard VeltaMiravel without a cold unit") << true << false << true;
}

// On a standard VeltaMiravel machine with a cold unit the enable boxes do not stay checked.
void TestTechnicalMulticup::grinderEnable()
{
    QFETCH(bool, veltaMiravel);
    QFETCH(bool, coldUnit);
    QFETCH(bool, allowed);
    PhysicalMachine *physical = editor()->physicalMachine();
    bool const hadColdUnit = physical->hasColdWaterUnit();
    bool const before = espresso()->hasAutoAdjustementGrinder1();
    auto restore = qScopeGuard([this, physical, hadColdUnit, before] {
        setVeltaMiravelStd(false);
        physical->setHasColdWaterUnit(hadColdUnit);
        espresso()->setHasAutoAdjustementGrinder1(before);
    });
    // The box has to start unchecked, because the slot taps it once and that tap must be an
    // attempt to switch the regulation on. Model and cold unit are set before the page opens.
    espresso()->setHasAutoAdjustementGrinder1(false);
    setVeltaMiravelStd(veltaMiravel);
    physical->setHasColdWaterUnit(coldUnit);
    QQuickItem *body = open(MenuItem::ActionGrindingRegulationSettings);
    QVERIFY(body);
    QMetaObject::invokeMethod(body, "pageShown");
    QQuickItem *enable = row(body, QStringLiteral("grinder1Enable"));
    QVERIFY(enable && !enable->property("checked").toBool());
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(tap(row(enable, QStringLiteral("rowCheckBox"))));
    // A refused tap leaves no trace: the box is unchecked again, the dose row stays hidden and the
    // page is not modified. An accepted one changes all three.
    QCOMPARE(enable->property("checked").toBool(), allowed);
    QCOMPARE(shown(row(body, QStringLiteral("grinder1Dose"))), allowed);
    QCOMPARE(modified(body), allowed);
    if (!allowed) {
        QVERIFY(!toasts.isEmpty());
        QCOMPARE(m_pages->toast(),
            QStringLiteral("For this machine automatic grinders could not be enabled if cold unit is enabled"));
    }
    QMetaObject::invokeMethod(body, "discard");
}

void TestTechnicalMulticup::grinderTimes_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("both regulated") << true << true;
    QTest::newRow("second only") << false << true;
    QTest::newRow("none") << false << false;
}

// The measured times show, in seconds, for the grinders under automatic adjustment only; the manual movement is
// offered for both.
void TestTechnicalMulticup::grinderTimes()
{
    QFETCH(bool, first);
    QFETCH(bool, second);
    bool const before1 = espresso()->hasAutoAdjustementGrinder1();
    bool const before2 = espresso()->hasAutoAdjustementGrinder2();
    auto restore = qScopeGuard([this, before1, before2] {
        espresso()->setHasAutoAdjustementGrinder1(before1);
        espresso()->setHasAutoAdjustementGrinder2(before2);
    });
    espresso()->setHasAutoAdjustementGrinder1(first);
    espresso()->setHasAutoAdjustementGrinder2(second);
    GrinderRegulation *regulation = machine()->grinderRegulation();
    // The times are given in hundredths of a second: 456 is shown as "4.56 sec." and 1230 as "12.3
    // sec.", without the trailing zero. The last time is set for one grinder and the average for
    // the other, so both kinds of value are covered.
    regulation->setGrinderTime(GrinderRegulation::Grinder1, 456);
    regulation->setAverageGrinderTime(GrinderRegulation::Grinder2, 1230);
    QQuickItem *body = open(MenuItem::ActionGrindingRegulationTest);
    QVERIFY(body);
    QCOMPARE(shown(row(body, QStringLiteral("grinder1LastGrinding"))), first);
    QCOMPARE(shown(row(body, QStringLiteral("grinder2AverageGrinding"))), second);
    // The texts are compared in every row of the table, including those where the item is hidden:
    // the flag decides whether the value is shown, not whether it is filled in.
    QCOMPARE(
        row(body, QStringLiteral("grinder1LastGrinding"))->property("text").toString(), QStringLiteral("4.56 sec."));
    QCOMPARE(
        row(body, QStringLiteral("grinder2AverageGrinding"))->property("text").toString(), QStringLiteral("12.3 sec."));
    QVERIFY(shown(row(body, QStringLiteral("grinder1Movement"))));
    QVERIFY(shown(row(body, QStringLiteral("grinder2Movement"))));
}

void TestTechnicalMulticup::grinderMoves_data()
{
    QTest::addColumn<int>("grinder");
    QTest::addColumn<int>("movement");
    QTest::addColumn<QList<int>>("presses");
    // Traced for 7: the picker goes 7, 5, 3, 1, 0 over presses of 2, 2, 2 and 1. Only positive
    // movements are split; -7 goes out as a single movement, and the picker is at 0 after one
    // press.
    QTest::newRow("7 in three presses of 2 and one of 1") << 1 << 7 << QList<int> { 2, 2, 2, 1 };
    QTest::newRow("-7 at once") << 1 << -7 << QList<int> { -7 };
    QTest::newRow("2 at once") << 1 << 2 << QList<int> { 2 };
    QTest::newRow("second grinder, 3") << 2 << 3 << QList<int> { 2, 1 };
}

// Each press of "Confirm" moves the grinder by at most 2 and leaves the rest in the picker; the button waits for
// the movement's end.
void TestTechnicalMulticup::grinderMoves()
{
    QFETCH(int, grinder);
    QFETCH(int, movement);
    QFETCH(QList<int>, presses);
    TimerScale::setFactor(0.05);
    QQuickItem *body = open(MenuItem::ActionGrindingRegulationTest);
    QVERIFY(body);
    QString const prefix = QStringLiteral("grinder%1").arg(grinder);
    QQuickItem *picker = row(body, prefix + QStringLiteral("Movement"));
    QQuickItem *confirm = row(body, prefix + QStringLiteral("Confirm"));
    QVERIFY(shown(picker) && shown(confirm));
    QVERIFY(pick(picker, movement));
    auto const number = grinder == 1 ? GrinderRegulation::Grinder1 : GrinderRegulation::Grinder2;
    int left = movement;
    for (int steps : presses) {
        // The button is disabled while the grinder moves, so each press after the first has to
        // wait for the end of the one before.
        QTRY_VERIFY_WITH_TIMEOUT(confirm->isEnabled(), Timeout);
        // Emptied before every press. Two presses of 2 expect the same message, and the one
        // recorded for the first would otherwise satisfy the check for the second.
        m_sent->take();
        QVERIFY(tap(row(confirm, QStringLiteral("rowButton"))));
        // The same subtraction holds for negative movements: -7 minus -7 leaves 0.
        left -= steps;
        QCOMPARE(picker->property("value").toInt(), left);
        Words const expected = wordsOf(erogation()->erogationProtocol()->createGrinderMoveParameters(number, steps));
        QTRY_VERIFY_WITH_TIMEOUT(sentAll(expected), Timeout);
        // Checked as soon as the message is seen, while the movement is still running. The button
        // has to be disabled for the same period.
        QVERIFY(erogation()->isGrinderMoving());
        QVERIFY(!confirm->isEnabled());
    }
    // Confirms that the presses listed in the table add up to the whole movement, a check on the
    // data as much as on the page.
    QCOMPARE(left, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!erogation()->isGrinderMoving(), Timeout);
    QVERIFY(confirm->isEnabled());
}

// The complete movement runs the brewer test behind the "In progress..." dialog; with the espresso unit's failure
// it is refused with a toast.
void TestTechnicalMulticup::espressoGroupTest()
{
    TimerScale::setFactor(0.05);
    // Clears the failure that the second half of the slot sets. If it stayed, later slots would
    // run with a failed espresso unit.
    auto restore = qScopeGuard([this] { machine()->setFailure(FC::FailureEspressoGroup, 0); });
    QQuickItem *body = open(MenuItem::ActionGrindingRegulationTest);
    QVERIFY(body);
    QQuickItem *button = row(row(body, QStringLiteral("initEspressoGroup")), QStringLiteral("rowButton"));
    QVERIFY(shown(button));
    // A test still active from elsewhere would make the check after the tap meaningless, so the
    // slot first makes sure that none is.
    QVERIFY(!erogation()->anyTestActive());
    QVERIFY(tap(button));
    QTRY_VERIFY_WITH_TIMEOUT(m_pages->dialogShown("grinderTestDialog"), Timeout);
    QVERIFY(erogation()->anyTestActive());
    QQuickItem *dialogItem = m_root->item(QStringLiteral("grinderTestDialog"));
    QStringList const texts = TechnicalPagesHost::visibleTexts(dialogItem);
    QVERIFY2(texts.contains(QStringLiteral("In progress...")), qPrintable(texts.join(QLatin1Char('|'))));
    // Besides the fixed text, the dialog shows the name of the component under test, which is read
    // from the erogation manager at the same moment.
    QVERIFY(texts.contains(erogation()->testComponentString()));
    // The end of the test comes first and the dialog closes as a consequence, so the two are
    // awaited in that order.
    QTRY_VERIFY_WITH_TIMEOUT(!erogation()->anyTestActive(), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pages->dialogShown("grinderTestDialog"), Timeout);

    machine()->setFailure(FC::FailureEspressoGroup, 1);
    // A new spy for the refused run, so that toasts from the completed run do not count. The
    // refusal is expected at once, without a wait, and without the dialog opening.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(tap(button));
    QVERIFY(!toasts.isEmpty());
    QCOMPARE(m_pages->toast(), QStringLiteral("Complete espresso movement failed."));
    QVERIFY(!m_pages->dialogShown("grinderTestDialog"));
}

void TestTechnicalMulticup::cupTypeSave_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("expected");
    // "expected" holds only the first two types as name and position. The slot enters 1500 as the
    // position of the first type and no position for the second, so the second keeps 2400 in all
    // rows. The trailing blank in "Small cup " is there to show the trimming.
    QTest::newRow("both renamed") << "Small cup "
                                  << "Big mug"
                                  << ""
                                  << "Small cup|1500\nBig mug|2400";
    // A refused row loses its position change too: with a blank name the first type stays at
    // "Espresso cup|1200" although 1500 was entered.
    QTest::newRow("blank name refused, the other stored") << "   "
                                                          << "Big mug"
                                                          << "You can't save cup with an empty name"
                                                          << "Espresso cup|1200\nBig mug|2400";
    QTest::newRow("duplicate name refused, the other stored")
        << "Small cup"
        << "Factory cup"
        << "Cup with name \"Factory cup\" already exists. Please provide new unique name."
        << "Small cup|1500\nMug|2400";
    QTest::newRow("store refused") << "Small cup"
                                   << "Big mug"
                                   << "Save failed"
                                   << "Espresso cup|1200\nMug|2400";
}

// A save stores each changed row's trimmed name and position; a row with a blank or taken name is refused whole
// with its toast and the others are still stored; a row the file refuses keeps the type as stored. The read-only
// type cannot be edited.
void TestTechnicalMulticup::cupTypeSave()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, toast);
    QFETCH(QString, expected);
    QString const before = storedCupTypes();
    // Writes the group's own names and positions back to the first two types. saveCupType stands
    // before && so that the second type is still saved when the first save failed; in the other
    // order it would be skipped.
    auto restore = qScopeGuard([this] {
        bool restored = true;
        for (int i = 0; i < 2; ++i) {
            multicup::MulticupCup *cup = multicup()->cupTypes().at(i);
            cup->setName(QString::fromLatin1(MulticupGroup::cupTypes().at(i).name));
            cup->setGripperPosition(MulticupGroup::cupTypes().at(i).gripperPosition);
            restored = multicup()->saveCupType(i) && restored;
        }
        QVERIFY(restored);
    });
    bool const refused = QTest::currentDataTag() == QLatin1String("store refused");
    // The trigger aborts every update of the table, which makes the program's own save fail inside
    // the database.
    if (refused)
        QVERIFY(sql(QStringLiteral("CREATE TRIGGER refuse_cup_types BEFORE UPDATE ON Multicup_Cup_Type BEGIN SELECT "
                                   "RAISE(ABORT, 'refused'); END")));
    // Declared after the guard that restores the types, so it runs first. The trigger has to be
    // gone before that guard writes, or its updates would be refused as well.
    auto allow = qScopeGuard([this, refused] {
        if (refused)
            sql(QStringLiteral("DROP TRIGGER refuse_cup_types"));
    });
    QQuickItem *body = open(MenuItem::ActionMulticupCupTypesView);
    QVERIFY(body);
    if (QTest::currentDataTag() == QLatin1String("both renamed"))
        QVERIFY(!m_pages->picture(QStringLiteral("multicupcuptypes")).isEmpty());
    QQuickItem *readOnly = row(body, QStringLiteral("cupType2"));
    QVERIFY(readOnly);
    QVERIFY(!row(readOnly, QStringLiteral("cupTypeName"))->isEnabled());
    QVERIFY(!row(readOnly, QStringLiteral("cupTypeDelete"))->isEnabled());
    // Both rows are edited before the single save, so the table can show that one refused row does
    // not keep the other from being stored.
    QVERIFY(type(row(row(body, QStringLiteral("cupType0")), QStringLiteral("cupTypeName")), first));
    QVERIFY(pick(row(row(body, QStringLiteral("cupType0")), QStringLiteral("cupTypePosition")), 1500));
    QVERIFY(type(row(row(body, QStringLiteral("cupType1")), QStringLiteral("cupTypeName")), second));
    QVERIFY(modified(body));
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    TechnicalPagesHost::save(body);
    QCOMPARE(toasts.isEmpty() ? QString() : m_pages->toast(), toast);
    // Starts from the table as it was and replaces the first two lines. Comparing the complete
    // text then also proves that the save did not touch the other types.
    QStringList rows = before.split(QLatin1Char('\n'));
    QStringList const changed = expected.split(QLatin1Char('\n'));
    rows[0] = changed.at(0);
    rows[1] = changed.at(1);
    QCOMPARE(storedCupTypes(), rows.join(QLatin1Char('\n')));
    // The types in memory are the stored ones.
    for (int i = 0; i < 2; ++i) {
        multicup::MulticupCup const *cup = multicup()->cupTypes().at(i);
        QCOMPARE(QStringLiteral("%1|%2").arg(cup->name()).arg(cup->gripperPosition()), rows.at(i));
    }
    // A refused row stays modified until discarded.
    QCOMPARE(modified(body), !toast.isEmpty());
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(!modified(body));
}

// A type a column holds is not deleted; another one is after the question is confirmed, and not when cancelled.
void TestTechnicalMulticup::cupTypeDelete()
{
    // A type of its own that no column holds, so it can be deleted without changing the group's
    // data. It is added last, so its index is the size minus one and its line is the last one in
    // the file.
    QVERIFY(multicup()->addCupType(QStringLiteral("Spare cup"), 700));
    QString const before = storedCupTypes();
    QVERIFY(before.endsWith(QLatin1String("Spare cup|700")));
    QQuickItem *body = open(MenuItem::ActionMulticupCupTypesView);
    QVERIFY(body);
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    // The first type is held by column 1, so the refusal comes straight away and the confirmation
    // dialog does not open.
    QVERIFY(tap(row(row(body, QStringLiteral("cupType0")), QStringLiteral("cupTypeDelete"))));
    QVERIFY(!toasts.isEmpty());
    QCOMPARE(m_pages->toast(), QStringLiteral("Unable to delete, type in use"));
    QVERIFY(!m_pages->dialogShown(ConfirmDialog));

    int const spare = multicup()->cupTypes().size() - 1;
    QQuickItem *remove = row(row(body, QStringLiteral("cupType%1").arg(spare)), QStringLiteral("cupTypeDelete"));
    QVERIFY(tap(remove));
    QObject *question = dialog(ConfirmDialog);
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("title").toString(), QStringLiteral("Remove cup type"));
    QCOMPARE(question->property("text").toString(),
        QStringLiteral("Do You really want to remove this cup type (Spare cup)?"));
    QVERIFY(answer("cancelButton"));
    // Cancelling must leave the file exactly as it was, including the order of the types.
    QCOMPARE(storedCupTypes(), before);

    // A deletion the file refuses: the failure shows, the type stays in the list and in the file.
    QString const table = QStringLiteral("Multicup_Cup_Type");
    // Makes the file refuse writes to the cup type table for one attempt. The guard lifts this if
    // a check fails in between; the explicit call further down lifts it earlier, since the last
    // part of the slot needs the deletion to succeed.
    QVERIFY(m_pages->refuseWrites(table));
    auto allow = qScopeGuard([this, table] { m_pages->refuseWrites(table, false); });
    // Puts a marker text in place of the current toast, so that a toast from an earlier step
    // cannot be taken for a new one.
    m_pages->markToast();
    QVERIFY(tap(remove));
    QVERIFY(answer("confirmButton"));
    QVERIFY2(m_pages->toasted(QStringLiteral("Save failed")), qPrintable(m_pages->toast()));
    QCOMPARE(multicup()->cupTypes().size(), spare + 1);
    QCOMPARE(multicup()->cupTypes().last()->name(), QStringLiteral("Spare cup"));
    QCOMPARE(storedCupTypes(), before);
    QVERIFY(m_pages->refuseWrites(table, false));

    m_pages->markToast();
    QVERIFY(tap(remove));
    QVERIFY(answer("confirmButton"));
    // The deletion leaves one type fewer than the list had with "Spare cup", which is the number
    // stored in "spare" because that was the last index.
    QTRY_COMPARE_WITH_TIMEOUT(multicup()->cupTypes().size(), spare, Timeout);
    QVERIFY(!storedCupTypes().contains(QLatin1String("Spare cup")));
    // A stored deletion shows no failure.
    QCOMPARE(m_pages->toast(), QString::fromLatin1(TechnicalPagesHost::ToastMarker));
}

// The new-type dialog saves only a free name; its fields are cleared when it closes.
void TestTechnicalMulticup::cupTypeCreate()
{
    int const count = multicup()->cupTypes().size();
    // Removes types from the end until the original number is reached. A removal that fails ends
    // the loop, so it cannot run forever.
    auto restore = qScopeGuard([this, count] {
        while (multicup()->cupTypes().size() > count && multicup()->removeCupType(multicup()->cupTypes().size() - 1))
            ;
    });
    QQuickItem *body = open(MenuItem::ActionMulticupCupTypesView);
    QVERIFY(body);
    QVERIFY(tap(row(row(body, QStringLiteral("cupTypesHeader")), QStringLiteral("listNewButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(m_pages->dialogShown("newCupTypeDialog"), Timeout);
    QQuickItem *dialogItem = m_root->item(QStringLiteral("newCupTypeDialog"));
    QCOMPARE(dialogItem->property("title").toString(), QStringLiteral("Create new cup type"));
    QQuickItem *name = row(dialogItem, QStringLiteral("newCupTypeName"));
    QQuickItem *save = row(dialogItem, QStringLiteral("newCupTypeSave"));
    // The button follows the name as it is typed: empty, taken ("Mug") and blank names keep it
    // disabled. The accepted name has blanks at both ends and is stored trimmed as "Travel mug".
    QVERIFY(!save->isEnabled());
    QVERIFY(type(name, QStringLiteral("Mug")));
    QVERIFY(!save->isEnabled());
    QVERIFY(type(name, QStringLiteral("  ")));
    QVERIFY(!save->isEnabled());
    QVERIFY(type(name, QStringLiteral(" Travel mug ")));
    QVERIFY(save->isEnabled());
    QVERIFY(pick(row(dialogItem, QStringLiteral("newCupTypePosition")), 3100));
    QVERIFY(tap(save));
    QTRY_VERIFY_WITH_TIMEOUT(!m_pages->dialogShown("newCupTypeDialog"), Timeout);
    QVERIFY(storedCupTypes().endsWith(QLatin1String("Travel mug|3100")));
    // The new row's index is the number of types before the creation, because the type is
    // appended. The page has to add the row by itself, without being opened again.
    QTRY_VERIFY_WITH_TIMEOUT(row(body, QStringLiteral("cupType%1").arg(count)), Timeout);
    // Opened again, the dialog is empty.
    QVERIFY(tap(row(row(body, QStringLiteral("cupTypesHeader")), QStringLiteral("listNewButton"))));
    QTRY_VERIFY_WITH_TIMEOUT(m_pages->dialogShown("newCupTypeDialog"), Timeout);
    // "name" was looked up before the dialog closed and is used again here: the dialog item is
    // reused, so the fields have to be cleared explicitly.
    QCOMPARE(name->property("text").toString(), QString());
    QCOMPARE(row(dialogItem, QStringLiteral("newCupTypePosition"))->property("value").toInt(), 0);
    QVERIFY(tap(row(dialogItem, QStringLiteral("newCupTypeCancel"))));
    QTRY_VERIFY_WITH_TIMEOUT(!m_pages->dialogShown("newCupTypeDialog"), Timeout);
    QCOMPARE(multicup()->cupTypes().size(), count + 1);
}

// One row per column with its cup and its position ("00" without one); a changed cup marks the page, disables the
// tests, and is stored with the columns' positions pushed to the board.
void TestTechnicalMulticup::cupForColumn()
{
    // The fifth column has no cup in the group's data. It is emptied in memory and saved, so that
    // both the file and the later slots see it that way again.
    auto restore = qScopeGuard([this] {
        multicup::Column *fifth = multicup()->columns().at(4);
        fifth->setMulticupCup(nullptr);
        QVERIFY(multicup()->saveColumn(4));
    });
    QQuickItem *body = open(MenuItem::ActionMulticupCupForColumnView);
    QVERIFY(body);
    QVERIFY(!m_pages->picture(QStringLiteral("cupforcolumn")).isEmpty());
    for (int i = 0; i < 5; ++i) {
        QQuickItem *columnRow = row(body, QStringLiteral("columnRow%1").arg(i));
        QVERIFY(shown(columnRow));
        QQuickItem *label = row(columnRow, QStringLiteral("columnLabel"));
        QCOMPARE(label->property("text").toString(), QStringLiteral("Column number %1").arg(i + 1));
        // The whole label shows left of the cup's box.
        QVERIFY(
            label->x() + label->property("implicitWidth").toReal() <= row(columnRow, QStringLiteral("columnCup"))->x());
        // The index of the column's cup type in the group's data, negative for a column without a
        // cup. Such a column shows an empty name and "00", and its test button is disabled because
        // there is no cup to move to.
        int const cup = MulticupGroup::columnCups().at(i);
        QCOMPARE(row(columnRow, QStringLiteral("columnCup"))->property("currentValue").toString(),
            cup < 0 ? QString() : QString::fromLatin1(MulticupGroup::cupTypes().at(cup).name));
        QCOMPARE(row(columnRow, QStringLiteral("columnPosition"))->property("text").toString(),
            cup < 0 ? QStringLiteral("00") : QString::number(MulticupGroup::cupTypes().at(cup).gripperPosition));
        QCOMPARE(row(columnRow, QStringLiteral("columnTest"))->isEnabled(), cup >= 0);
    }
    QQuickItem *fifth = row(body, QStringLiteral("columnRow4"));
    QString title;
    QVERIFY(choose(row(fifth, QStringLiteral("columnCup")), QStringLiteral("Mug"), &title));
    QCOMPARE(title, QStringLiteral("Select cup for column number 5"));
    QVERIFY(modified(body));
    // Checked on the first row, which was not changed: one pending edit disables the tests of
    // other columns as well, and the save enables them again.
    QVERIFY(!row(row(body, QStringLiteral("columnRow0")), QStringLiteral("columnTest"))->isEnabled());
    m_sent->take();
    TechnicalPagesHost::save(body);
    QVERIFY(!modified(body));
    QCOMPARE(storedColumns("IFNULL(t.name, '-')"), QStringLiteral("Espresso cup\nMug\nFactory cup\nUnset cup\nMug"));
    // The position comes from the chosen cup type, 2400 for "Mug". There is no field for it on
    // this page.
    QCOMPARE(row(fifth, QStringLiteral("columnPosition"))->property("text").toString(), QStringLiteral("2400"));
    Words expected;
    // The parameters for the five columns follow one another, so column 0 to 4 is added to the
    // first. The messages for all columns are expected although only the fifth was changed.
    for (int column = 0; column < 5; ++column)
        expected << parameterWords(VirtualDB::VDB_eMCD_Set_TipoColBicch_Col1 + column);
    QTRY_VERIFY_WITH_TIMEOUT(sentAll(expected), Timeout);
    QVERIFY(row(row(body, QStringLiteral("columnRow0")), QStringLiteral("columnTest"))->isEnabled());
}

// Without the board link the positions do not reach the board: the technician is told, the stored cup stays.
void TestTechnicalMulticup::cupForColumnNotSent()
{
    auto restore = qScopeGuard([this] {
        // The board is marked as configured again before the column is saved, so that the
        // following slots find the link they expect.
        erogation()->setActuatorBoardConfigured(true);
        multicup::Column *fifth = multicup()->columns().at(4);
        fifth->setMulticupCup(nullptr);
        QVERIFY(multicup()->saveColumn(4));
    });
    QQuickItem *body = open(MenuItem::ActionMulticupCupForColumnView);
    QVERIFY(body);
    QVERIFY(choose(row(row(body, QStringLiteral("columnRow4")), QStringLiteral("columnCup")), QStringLiteral("Mug")));
    QVERIFY(modified(body));
    // Taken away only after the edit, right before the save, so the save is the only step that
    // meets the broken link.
    erogation()->setActuatorBoardConfigured(false);
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    TechnicalPagesHost::save(body);
    QTRY_VERIFY_WITH_TIMEOUT(!toasts.isEmpty(), Timeout);
    QCOMPARE(m_pages->toast(), QStringLiteral("Save failed"));
    // The cup is in the file although the toast reports a failure: storing and sending are
    // separate steps, and the failed sending does not undo the stored one.
    QCOMPARE(storedColumns("IFNULL(t.name, '-')"), QStringLiteral("Espresso cup\nMug\nFactory cup\nUnset cup\nMug"));
}

void TestTechnicalMulticup::columnTest_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("toast");
    // The numbers are column numbers counted from 1; the slot subtracts 1 for the row name. Column
    // 4 holds "Unset cup": it has a cup, so its button is enabled, but the test itself fails.
    QTest::newRow("a cup with its position") << 1 << "green"
                                             << "Test passed.";
    QTest::newRow("a cup without position") << 4 << "red"
                                            << "Test failed.";
}

// The test moves the cup catcher to the column's cup behind its dialog, colours the button with the result and
// tells it once the dialog closed.
void TestTechnicalMulticup::columnTest()
{
    QFETCH(int, column);
    QFETCH(QString, colour);
    QFETCH(QString, toast);
    QQuickItem *body = open(MenuItem::ActionMulticupCupForColumnView);
    QVERIFY(body);
    QQuickItem *button = row(row(body, QStringLiteral("columnRow%1").arg(column - 1)), QStringLiteral("columnTest"));
    QVERIFY(button && button->isEnabled());
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(tap(button));
    // Expected directly after the tap, without a wait, so the dialog has to open as part of the
    // click. Its end is awaited below.
    QVERIFY(m_pages->dialogShown("cupCatcherTestDialog"));
    QVERIFY(TechnicalPagesHost::visibleTexts(m_root->item(QStringLiteral("cupCatcherTestDialog")))
                .contains(QStringLiteral("Testing cup catcher...")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_pages->dialogShown("cupCatcherTestDialog"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(button->property("color").value<QColor>(), QColor(colour), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pages->dialogShown("cupCatcherTestDialog"), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!toasts.isEmpty(), Timeout);
    QCOMPARE(m_pages->toast(), toast);
    // The colour goes once the page is left.
    QVERIFY(open(MenuItem::ActionMulticupSettingsView));
    QVERIFY(open(MenuItem::ActionMulticupCupForColumnView));
    QVERIFY(button->property("color").value<QColor>() != QColor(colour));
}

// The used columns' priorities: a header per column and one box per other column; a changed connection is stored
// in its column's document.
void TestTechnicalMulticup::priorities()
{
    QString const before = storedColumns("c.connections");
    auto restore = qScopeGuard([this] {
        multicup::Column *first = multicup()->columns().at(0);
        // Puts back the connection from column 1 to column 2. The stored value 2 is the one the
        // page shows as ">=1".
        first->setConnection(2, 2);
        QVERIFY(multicup()->saveColumn(0));
    });
    QQuickItem *body = open(MenuItem::ActionMulticupCupForColumnView);
    QVERIFY(body);
    QStringList const texts = m_pages->visibleTexts(body);
    QVERIFY(texts.contains(QStringLiteral("Columns priorities")));
    QVERIFY(!texts.contains(QStringLiteral("Set the desired column / glass in the recipe menu \nto view the "
                                           "priorities")));
    for (int i = 1; i <= 5; ++i)
        QVERIFY(texts.contains(QStringLiteral("Col.%1").arg(i)));
    // Five rows exist for the five columns, but only those of used columns are visible. The index
    // is raised by 1 to match the column numbers in m_usedColumns.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(shown(row(body, QStringLiteral("priorityRow%1").arg(i))), m_usedColumns.contains(i + 1));
    QQuickItem *first = row(body, QStringLiteral("priorityRow0"));
    QCOMPARE(
        row(first, QStringLiteral("priorityLabel"))->property("text").toString(), QStringLiteral("#1: Espresso cup"));
    // Its own box is empty; the second column's holds the stored ">=1".
    QVERIFY(!shown(row(row(first, QStringLiteral("connection0")), QStringLiteral("connectionCombo"))));
    QQuickItem *second = row(row(first, QStringLiteral("connection1")), QStringLiteral("connectionCombo"));
    // The value before the change is checked so that the choice of ">=3" is a real change and
    // marks the page as modified.
    QCOMPARE(second->property("currentValue").toString(), QStringLiteral(">=1"));
    QString title;
    QVERIFY(choose(second, QStringLiteral(">=3"), &title));
    QCOMPARE(title, QStringLiteral("Select connection type between columns "));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(!modified(body));
    QStringList rows = before.split(QLatin1Char('\n'));
    // The document has one entry per column, keyed by column number. Only the entry for column 2
    // differs from before: ">=1" is stored as 2 and ">=3" as 4. The other columns' documents have
    // to stay as they were.
    rows[0] = QStringLiteral("[{\"1\":1},{\"2\":4},{\"3\":0},{\"4\":0},{\"5\":0}]");
    QCOMPARE(storedColumns("c.connections"), rows.join(QLatin1Char('\n')));
}

void TestTechnicalMulticup::multicupSettings_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("stored");
    // The cancelled row is the one where nothing may be stored. The last row starts with the
    // catcher already switched off, so the same tap switches it on and no question is expected.
    QTest::newRow("time and a magnet") << "time"
                                       << "" << true;
    QTest::newRow("catcher off, cancelled") << "catcher"
                                            << "cancelButton" << false;
    QTest::newRow("catcher off, confirmed") << "catcher"
                                            << "confirmButton" << true;
    QTest::newRow("catcher on again") << "catcher on"
                                      << "" << true;
}

// The settings are stored behind the saving dialog, switching the catcher off only once confirmed; switching it on
// again resets the multicup failures.
void TestTechnicalMulticup::multicupSettings()
{
    QFETCH(QString, change);
    QFETCH(QString, answer);
    QFETCH(bool, stored);
    int const time = multicup()->timeAfterRemoveCup();
    // Restores the settings and the third column's magnet. The result of saveSettings is checked
    // last, because a QVERIFY leaves the lambda when it fails and would skip the column.
    auto restore = qScopeGuard([this, time] {
        multicup()->setTimeAfterRemoveCup(time);
        multicup()->setCupCatcherDisabled(false);
        bool const settingsRestored = multicup()->saveSettings();
        multicup::Column *third = multicup()->columns().at(2);
        third->setUseElectromagnet(true);
        QVERIFY(multicup()->saveColumn(2));
        QVERIFY(settingsRestored);
    });
    bool const catcherOn = change == QLatin1String("catcher on");
    // The disabled state is saved and not only set, so that the later "0" in the file proves a new
    // store.
    if (catcherOn) {
        multicup()->setCupCatcherDisabled(true);
        QVERIFY(multicup()->saveSettings());
    }
    QQuickItem *body = open(MenuItem::ActionMulticupSettingsView);
    QVERIFY(body);
    if (QTest::currentDataTag() == QLatin1String("time and a magnet"))
        QVERIFY(!m_pages->picture(QStringLiteral("multicupsettings")).isEmpty());
    QMetaObject::invokeMethod(body, "pageShown");
    QStringList const texts = m_pages->visibleTexts(body);
    for (int i = 1; i <= 5; ++i)
        QVERIFY(texts.contains(QStringLiteral(" column %1").arg(i)));
    if (change == QLatin1String("time")) {
        QVERIFY(pick(row(body, QStringLiteral("timeAfterRemoveCup")), 320));
        // "electromagnet2" belongs to the third column, since the row names count from 0. That is
        // why the third value is the 0 in the stored list below.
        QVERIFY(tap(row(row(body, QStringLiteral("electromagnet2")), QStringLiteral("rowCheckBox"))));
    } else {
        QVERIFY(tap(row(row(body, QStringLiteral("disableCupCatcher")), QStringLiteral("rowCheckBox"))));
    }
    QVERIFY(modified(body));
    m_sent->take();
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    TechnicalPagesHost::save(body);
    if (!answer.isEmpty()) {
        QObject *question = dialog(ConfirmDialog);
        QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
        QCOMPARE(question->property("title").toString(), QStringLiteral("Disable cup catcher"));
        QVERIFY(!m_pages->dialogShown("multicupSavingDialog"));
        // The fetched QString "answer" hides the member function of the same name, so the call
        // needs this->. The fetched "stored" hides stored() in the same way; this slot reads the
        // file through storedMulticupSetting and storedColumns.
        QVERIFY(this->answer(answer.toLatin1().constData()));
    }
    // After cancelling, the edit stays on the page but not in the file. It is discarded here,
    // because the page would otherwise remain modified.
    if (!stored) {
        QVERIFY(!m_pages->dialogShown("multicupSavingDialog"));
        QVERIFY(modified(body));
        QCOMPARE(storedMulticupSetting("cupCatcherDisabled"), QStringLiteral("0"));
        QMetaObject::invokeMethod(body, "discard");
        return;
    }
    QVERIFY(m_pages->dialogShown("multicupSavingDialog"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_pages->dialogShown("multicupSavingDialog"), Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!toasts.isEmpty(), Timeout);
    QCOMPARE(m_pages->toast(), QStringLiteral("Settings saved."));
    QVERIFY(!modified(body));
    if (change == QLatin1String("time")) {
        QCOMPARE(storedMulticupSetting("timeAfterRemoveCup"), QStringLiteral("320"));
        QCOMPARE(storedColumns("c.use_electromagnet"), QStringLiteral("1\n1\n0\n1\n1"));
    } else {
        QCOMPARE(storedMulticupSetting("cupCatcherDisabled"), catcherOn ? QStringLiteral("0") : QStringLiteral("1"));
    }
    // The reset's two steps go to the board only when the catcher is on again.
    Words const reset = parameterWords(VirtualDB::VdbQuickStepsMaintenance);
    bool resetSent = false;
    // Only the first two numbers of a message are compared, so a message with the same start
    // counts whatever follows. Messages with fewer than two numbers are skipped.
    for (QList<int> const &message : m_sent->sent()) {
        if (!reset.isEmpty() && message.size() >= 2 && message.mid(0, 2) == reset.first().mid(0, 2))
            resetSent = true;
    }
    QCOMPARE(resetSent, catcherOn);
}

// A store the group file refuses: the failure toast, and the unit and the page back on the stored values.
void TestTechnicalMulticup::multicupSettingsRefused()
{
    int const time = multicup()->timeAfterRemoveCup();
    QString const storedTime = storedMulticupSetting("timeAfterRemoveCup");
    // Both insert and update are refused, so the store fails whichever of the two the program uses
    // to write the settings document.
    QVERIFY(sql(QStringLiteral("CREATE TRIGGER refuse_settings_insert BEFORE INSERT ON Json_Persistent_Settings "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    QVERIFY(sql(QStringLiteral("CREATE TRIGGER refuse_settings_update BEFORE UPDATE ON Json_Persistent_Settings "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    auto restore = qScopeGuard([this] {
        sql(QStringLiteral("DROP TRIGGER refuse_settings_insert"));
        sql(QStringLiteral("DROP TRIGGER refuse_settings_update"));
    });
    QQuickItem *body = open(MenuItem::ActionMulticupSettingsView);
    QVERIFY(body);
    QMetaObject::invokeMethod(body, "pageShown");
    QQuickItem *timeRow = row(body, QStringLiteral("timeAfterRemoveCup"));
    // Relative to the present value, so the entry is a real change whatever time is set.
    QVERIFY(pick(timeRow, time + 50));
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    TechnicalPagesHost::save(body);
    QTRY_VERIFY_WITH_TIMEOUT(!toasts.isEmpty(), Timeout);
    QCOMPARE(m_pages->toast(), QStringLiteral("Failed to save settings. Previous values restored."));
    // The old time is checked in three places: the unit in memory, the row on the page and the
    // file. The page also has to be unmodified, since it shows the stored value again.
    QCOMPARE(multicup()->timeAfterRemoveCup(), time);
    QCOMPARE(timeRow->property("value").toInt(), time);
    QVERIFY(!modified(body));
    QCOMPARE(storedMulticupSetting("timeAfterRemoveCup"), storedTime);
}

void TestTechnicalMulticup::ownCupSensor_data()
{
    QTest::addColumn<bool>("use");
    QTest::addColumn<bool>("block");
    QTest::addColumn<QString>("expected");
    // The result reads "sensor|blocking". The first row asks for neither and still ends with
    // "0|1", because without the sensor the save writes blocking as on.
    QTest::newRow("no sensor: blocking stored on") << false << false << "0|1";
    QTest::newRow("sensor without blocking") << true << false << "1|0";
    QTest::newRow("sensor with blocking") << true << true << "1|1";
}

// The blocking box counts only with the sensor used; without it blocking is stored on.
void TestTechnicalMulticup::ownCupSensor()
{
    QFETCH(bool, use);
    QFETCH(bool, block);
    QFETCH(QString, expected);
    auto restore = qScopeGuard([this] {
        multicup()->setUseCupSensor(false);
        multicup()->setBlockOnMulticupFailure(false);
        QVERIFY(multicup()->saveOwnCupSettings());
    });
    // Stores the opposite of both wanted values, so one tap on a box brings it to the wanted
    // state. For "sensor without blocking" the start is sensor off and blocking on; one tap on
    // each gives "1|0".
    multicup()->setUseCupSensor(!use);
    multicup()->setBlockOnMulticupFailure(!block);
    QVERIFY(multicup()->saveOwnCupSettings());
    QQuickItem *body = open(MenuItem::ActionMulticupOwnCupSensorManagementView);
    QVERIFY(body);
    QMetaObject::invokeMethod(body, "pageShown");
    QQuickItem *sensor = row(body, QStringLiteral("useCupSensor"));
    QQuickItem *blocking = row(body, QStringLiteral("blockOnMulticupFailure"));
    QCOMPARE(blocking->isEnabled(), !use);
    QVERIFY(tap(row(sensor, QStringLiteral("rowCheckBox"))));
    QCOMPARE(blocking->isEnabled(), use);
    // Without the sensor the box keeps showing the stored blocking, which the save overrides.
    if (use) {
        QVERIFY(tap(row(blocking, QStringLiteral("rowCheckBox"))));
        QCOMPARE(blocking->property("checked").toBool(), block);
    } else {
        // Reads as (!checked) == block. In the row without the sensor block is false and blocking
        // was stored as on, so the box is still checked: !true equals false.
        QVERIFY(!blocking->property("checked").toBool() == block);
    }
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QCOMPARE(storedMulticupSetting("useCupSensor") + QLatin1Char('|') + storedMulticupSetting("blockOnMulticupFailure"),
        expected);
}

// One tile per sub-device with its name and status; a change of status flashes the tile, the first one does not.
void TestTechnicalMulticup::statusFlashes()
{
    multicup::MultiCupDevice *device = multicup()->device();
    QList<multicup::AbstractMultiCupDevice *> const devices = device->subDevices();
    QVERIFY(!devices.isEmpty());
    // The status is taken before the page opens. It serves as the expected text, as the value to
    // change from and as the value the guard sets again.
    auto const before = devices.first()->status();
    auto restore = qScopeGuard([devices, before] { devices.first()->setStatus(before); });
    QQuickItem *body = open(MenuItem::ActionMulticupStatusView);
    QVERIFY(body);
    QVERIFY(!m_pages->picture(QStringLiteral("multicupstatus")).isEmpty());
    QQuickItem *tile = row(body, QStringLiteral("multicupStatus0"));
    QVERIFY(shown(tile));
    // Finding the last index shows that there is a tile for the last sub-device too, not only for
    // the first.
    QVERIFY(row(body, QStringLiteral("multicupStatus%1").arg(devices.size() - 1)));
    QCOMPARE(row(tile, QStringLiteral("multicupStatusName"))->property("text").toString(), devices.first()->name());
    QCOMPARE(row(tile, QStringLiteral("multicupStatusText"))->property("text").toString(),
        devices.first()->statusToString(before));
    // The tile exposes its animation as a property, so the test can ask whether it is running
    // instead of comparing colours. Opening the page must not have started it.
    QObject *flash = tile->property("flash").value<QObject *>();
    QVERIFY(flash);
    QVERIFY(!flash->property("running").toBool());
    // Chooses a status that differs from the present one. Setting the same status again would be
    // no change, and the tile would have no reason to flash.
    auto const next = before == multicup::AbstractMultiCupDevice::Ready ? multicup::AbstractMultiCupDevice::NotPresent
                                                                        : multicup::AbstractMultiCupDevice::Ready;
    devices.first()->setStatus(next);
    QVERIFY(flash->property("running").toBool());
    QCOMPARE(row(tile, QStringLiteral("multicupStatusText"))->property("text").toString(),
        devices.first()->statusToString(next));
    // The flash has to end by itself after the one change, without a further call.
    QTRY_VERIFY_WITH_TIMEOUT(!flash->property("running").toBool(), Timeout);
}

// The vacuum box is stored in the physical machine and pushed to the board.
void TestTechnicalMulticup::vacuumSave()
{
    PhysicalMachine *physical = configuration()->physicalMachine();
    auto restore = qScopeGuard([this, physical] {
        physical->setHasVacuum(false);
        QVERIFY(configuration()->savePhysicalMachine());
    });
    QQuickItem *body = open(MenuItem::ActionVacuumSettingsView);
    QVERIFY(body);
    QVERIFY(!m_pages->picture(QStringLiteral("vacuum")).isEmpty());
    QVERIFY(m_pages->visibleTexts(body).contains(QStringLiteral("Enable Vacuum:")));
    // One tap toggles the box. The expected "1" in the file therefore relies on the vacuum being
    // off before, which is also the state the guard restores.
    QVERIFY(tap(row(row(body, QStringLiteral("enableVacuum")), QStringLiteral("rowCheckBox"))));
    QVERIFY(modified(body));
    m_sent->take();
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    QCOMPARE(
        stored(
            QStringLiteral("SELECT has_vacuum FROM Physical_Machine WHERE id_configuration = %1;").arg(Configuration7)),
        QStringLiteral("1"));
    // Built after the save so that the parameters reflect the enabled vacuum, and checked for
    // content because sentAll accepts an empty list.
    Words const expected = wordsOf(erogation()->erogationProtocol()->createInitVacuumParameters());
    QVERIFY(!expected.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(sentAll(expected), Timeout);
}

// The door's rows follow its switch; a save stores them and, with the door on, sends them to the door device
// behind the initialising dialog.
void TestTechnicalMulticup::doorSave()
{
    TimerScale::setFactor(0.05);
    core::dadd::DeliveryAreaDoorDeviceManager *door = erogation()->daddManager();
    auto restore = qScopeGuard([this, door] {
        door->setEnabled(false);
        QVERIFY(configuration()->saveDaddSettings());
    });
    // The door is stored as off before the page opens, so the tap below switches it on and the
    // rows can first be seen disabled.
    door->setEnabled(false);
    QVERIFY(configuration()->saveDaddSettings());
    QQuickItem *body = open(MenuItem::ActionDeliveryAreaDoorView);
    QVERIFY(body);
    QVERIFY(!m_pages->picture(QStringLiteral("deliveryareadoor")).isEmpty());
    QMetaObject::invokeMethod(body, "pageShown");
    QQuickItem *close = row(body, QStringLiteral("daddCloseTimeout"));
    QVERIFY(!close->isEnabled());
    QVERIFY(tap(row(row(body, QStringLiteral("daddEnabled")), QStringLiteral("rowCheckBox"))));
    QVERIFY(close->isEnabled());
    QVERIFY(pick(close, 40));
    // 40 is entered and 30 is kept: the picker holds the value at its upper limit, and the limited
    // value is the one found in the file.
    QCOMPARE(close->property("value").toInt(), 30);
    QVERIFY(pick(row(body, QStringLiteral("daddUpperMicroTime")), 120));
    QVERIFY(tap(row(row(body, QStringLiteral("daddOpenButton")), QStringLiteral("rowCheckBox"))));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    QCOMPARE(stored(QStringLiteral("SELECT dadd_enabled, always_show_open_button, auto_close_timeout_in_seconds, "
                                   "move_after_upper_micro_time_in_milliseconds FROM Dadd_Settings WHERE "
                                   "id_configuration = %1;")
                        .arg(Configuration7)),
        QStringLiteral("1|1|30|120"));
    // Read right after the toast: the save itself has started the initialisation. The dialog is
    // shown while it runs and closes after the door has reported SUCCESS.
    QCOMPARE(door->initState(), core::dadd::DeliveryAreaDoorDeviceManager::RUNNING);
    QTRY_VERIFY_WITH_TIMEOUT(m_pages->dialogShown("daddInitDialog"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(door->initState(), core::dadd::DeliveryAreaDoorDeviceManager::SUCCESS, Timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pages->dialogShown("daddInitDialog"), Timeout);
}

// A unit of three columns: the column and electromagnet rows follow the columns the configuration holds.
void TestTechnicalMulticup::threeColumns()
{
    // Keeps the two rows that are about to be deleted. A missing cup id is written as the word
    // NULL, so that it can be put into the INSERT below as it stands and becomes an SQL NULL
    // again.
    QString const saved = stored(QStringLiteral("SELECT column_number, IFNULL(cup_id, 'NULL'), connections, "
                                                "use_electromagnet FROM Multicup_Column WHERE configuration_id = %1 "
                                                "AND column_number > 3 ORDER BY column_number;")
                                     .arg(Configuration7));
    // Two rows are separated by one line feed. Any other number would mean that the unit did not
    // start with columns 4 and 5.
    QCOMPARE(saved.count(QLatin1Char('\n')), 1);
    auto restore = qScopeGuard([this, saved] {
        for (QString const &line : saved.split(QLatin1Char('\n'))) {
            QStringList const values = line.split(QLatin1Char('|'));
            // The first arg call replaces three markers in one pass, so a percent sign in an
            // inserted value is not taken for a marker by that call. The next calls fill the
            // lowest marker left, %4 and then %5. The cup id is not quoted because it is a number
            // or NULL; the connections are text and are.
            QVERIFY(sql(QStringLiteral("INSERT INTO Multicup_Column (column_number, cup_id, connections, "
                                       "configuration_id, use_electromagnet) VALUES (%1, %2, '%3', %4, %5)")
                            .arg(values.at(0), values.at(1), values.at(2))
                            .arg(Configuration7)
                            .arg(values.at(3))));
        }
        // The columns in memory are not tied to the table, so they have to be read again after
        // every change made directly in the file, here as well as after the deletion.
        configuration()->loadMulticupColumns();
        QCOMPARE(multicup()->columns().size(), 5);
    });
    QVERIFY(sql(QStringLiteral("DELETE FROM Multicup_Column WHERE configuration_id = %1 AND column_number > 3")
                    .arg(Configuration7)));
    configuration()->loadMulticupColumns();
    QCOMPARE(multicup()->columns().size(), 3);
    QQuickItem *body = open(MenuItem::ActionMulticupCupForColumnView);
    QVERIFY(body);
    QVERIFY(shown(row(body, QStringLiteral("columnRow2"))));
    // The fourth row must not exist at all. A row that is only hidden would still be found and
    // fail this check.
    QVERIFY(!row(body, QStringLiteral("columnRow3")));
    body = open(MenuItem::ActionMulticupSettingsView);
    QVERIFY(body);
    QVERIFY(shown(row(body, QStringLiteral("electromagnet2"))));
    QVERIFY(!row(body, QStringLiteral("electromagnet3")));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalMulticup)
#include "tst_technicalmulticup.moc"
