#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "InputsOutputs.h"
#include "LogLevel.h"
#include "MachineContentGroup.h"
#include "PlatformEnvironment.h"
#include "ProgramModelSettings.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "database/ConfigurationGroupDatabase.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "product/Snack.h"
#include "reboot/RebootManager.h"
#include "recipes/Pump.h"

#include <QColor>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

using IO = InputsOutputs;

int const Timeout = 10000;
char const ConfirmDialog[] = "globalConfirmDialog";
char const ListDialog[] = "globalStringListDialog";
char const Keypad[] = "globalKeypad";
// The valves of this model's hot-water kit: the group leaves "C" free (no third mixer), "D" holds the pump.
int const FreeValve = IO::IOValveMixer3;
int const KitValve = IO::IOValveBoilerWater;
char const CheckedColor[] = "#00b050";

QQuickItem *row(QQuickItem *body, QString const &name) { return RootWindowFixture::itemIn(body, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

} // namespace

// The machine-content pages of the hot-water kit, the pumps' nozzles and the cold products' planogram codes in the
// program's root window, over the machine-content group without its third mixer: what they store is read back from
// the configuration group file; the reboot they ask for goes to the reboot manager, with the operating system's
// commands recorded in place of being run.
class TestTechnicalMachineKits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void entries_data();
    void entries();

    void nozzleRows_data();
    void nozzleRows();
    void nozzleSave_data();
    void nozzleSave();

    void coldProductRows();
    void coldProductSave_data();
    void coldProductSave();

    void hotWaterValves();
    void hotWaterKitRefused_data();
    void hotWaterKitRefused();
    void hotWaterValveReplaced();
    void hotWaterKitRemoved();

private:
    Machine *machine() const { return m_root->machine(); }
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    ProgramModelSettings *settings() const { return m_root->settings(); }
    QObject *dialog(char const *name) const { return m_root->find(QString::fromLatin1(name)); }
    MenuPage *page(int action) const { return qobject_cast<MenuPage *>(m_pages->entry(action)); }
    QQuickItem *open(int action);
    bool modified(QQuickItem *body) const { return body->property("modified").toBool(); }
    bool tap(QQuickItem *item) { return item && m_root->click(item); }
    // A tap on the shared confirmation's button ("confirmButton" or "cancelButton").
    bool answer(char const *button);
    // A choice in the list dialog of a combo row.
    bool choose(QQuickItem *combo, int index);
    // A value typed on the keypad of a picker row.
    bool pick(QQuickItem *pickerRow, int value);
    // Makes the group file refuse every change of that kind ("DELETE", "INSERT", "UPDATE") to its pumps; the trigger's
    // name, to drop it, empty when it could not be made.
    QString refusePumpChanges(QString const &change);
    bool sql(QString const &statement);

    QString storedPumps(int logicalId)
    {
        return m_pages->stored(QStringLiteral("SELECT p.pump_output FROM Pump p JOIN Physical_Machine m ON "
                                              "m.id_physical_machine = p.id_physical_machine WHERE m.id_configuration "
                                              "= %1 AND p.logical_id = %2 ORDER BY p.pump_output;")
                                   .arg(ConfigurationGroupFixture::FirstConfigurationId)
                                   .arg(logicalId));
    }
    QString storedNozzle(int logicalId)
    {
        return m_pages->stored(QStringLiteral("SELECT p.nozzle FROM Pump p JOIN Physical_Machine m ON "
                                              "m.id_physical_machine = p.id_physical_machine WHERE m.id_configuration "
                                              "= %1 AND p.logical_id = %2;")
                                   .arg(ConfigurationGroupFixture::FirstConfigurationId)
                                   .arg(logicalId));
    }
    // The planogram codes the group file holds for the snacks, in their order.
    QStringList storedCodes(QList<Snack *> const &snacks);
    QList<Snack *> orderedSnacks() const;
    // The hot-water kit page's valve buttons, by valve name.
    QQuickItem *valve(QQuickItem *body, QString const &name)
    {
        return row(body, QStringLiteral("hotWaterValve") + name);
    }
    static bool isChecked(QQuickItem *button) { return button && button->property("checked").toBool(); }

    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<SystemRootFixture> m_system;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

void TestTechnicalMachineKits::initTestCase()
{
    RootWindowOptions options;
    options.group = [](ConfigurationGroupFixture &group) {
        MachineContentGroup::Options machine;
        machine.doorCanister = false;
        // The pump calibrations a nozzle change leads to are there with an instant boiler only.
        machine.instantBoiler = true;
        MachineContentGroup::apply(group, machine);
        // Without the third mixer its valve is free for the hot-water kit.
        group.statements << QStringLiteral("DELETE FROM Pump WHERE logical_id = %1").arg(int(IO::Instant3Pump));
        // The third snack is in no category of the running configuration: customers do not see it.
        group.statements << QStringLiteral(
            "UPDATE Configuration SET categories_displayed = json_set(categories_displayed, '$.categories', (SELECT "
            "json_group_array(json(json_set(c.value, '$.beverages', (SELECT json_group_array(json(b.value)) FROM "
            "json_each(c.value, '$.beverages') b WHERE json_extract(b.value, '$.id') != (SELECT id_product FROM "
            "Product WHERE type = 2 ORDER BY id_product LIMIT 1 OFFSET 2))))) FROM json_each(categories_displayed, "
            "'$.categories') c)) WHERE id_configuration = %1")
                                .arg(ConfigurationGroupFixture::FirstConfigurationId);
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // The standard NewFenzo machine is the one with the hot-water kit; the model settings switch the kit and the
    // cold products on for it.
    settings()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    QVERIFY(settings()->isHotWaterKitSupported());
    QVERIFY(settings()->isSnackAndFoodMachineSupported());
    QVERIFY(editor());
    m_system = std::make_unique<SystemRootFixture>();
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    editor()->setVisible(true);
    QCOMPARE(storedPumps(IO::HotWaterPump), QString::number(KitValve));
    QVERIFY(editor()->snacks()->rowCount() >= 3);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalMachineKits::cleanupTestCase()
{
    m_pages.reset();
    m_root.reset();
    m_system.reset();
}

void TestTechnicalMachineKits::init()
{
    // Leaving the editor's branch reloads the configuration from the group file.
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
}

void TestTechnicalMachineKits::cleanup()
{
    for (char const *name : { ConfirmDialog, ListDialog, Keypad }) {
        if (QObject *item = dialog(name))
            QMetaObject::invokeMethod(item, "close");
    }
    // Nothing of a case stays edited for the next one.
    editor()->discardPhysicalLayout();
    editor()->setVisible(false);
    editor()->setVisible(true);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

QQuickItem *TestTechnicalMachineKits::open(int action) { return m_pages->openAfterDiscard(action); }

bool TestTechnicalMachineKits::answer(char const *button)
{
    return m_pages->answerQuestion(QString::fromLatin1(button), true);
}

bool TestTechnicalMachineKits::choose(QQuickItem *combo, int index) { return m_pages->chooseIndex(combo, index); }

bool TestTechnicalMachineKits::pick(QQuickItem *pickerRow, int value)
{
    return m_pages->pickOnKeypad(pickerRow, value);
}

bool TestTechnicalMachineKits::sql(QString const &statement)
{
    ConfigurationGroupDatabase *database
        = m_root->environment()->configurationManager()->configurationGroup()->database();
    QSqlQuery query(database->db());
    bool const done = query.exec(statement);
    database->queryExecuted();
    return done;
}

QString TestTechnicalMachineKits::refusePumpChanges(QString const &change)
{
    QString const trigger = QStringLiteral("refuse_pump_") + change.toLower();
    if (!sql(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON Pump BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(trigger, change)))
        return QString();
    return trigger;
}

QList<Snack *> TestTechnicalMachineKits::orderedSnacks() const
{
    QList<Snack *> snacks;
    QQmlListProperty<Snack> list = editor()->orderedAvailableSnacksProperty();
    for (int i = 0; i < list.count(&list); ++i)
        snacks.append(list.at(&list, i));
    return snacks;
}

QStringList TestTechnicalMachineKits::storedCodes(QList<Snack *> const &snacks)
{
    QStringList codes;
    for (Snack const *snack : snacks) {
        codes << m_pages->stored(
            QStringLiteral("SELECT json_extract(data, '$.snack.id') FROM Product WHERE id_product = %1;")
                .arg(snack->dbId()));
    }
    return codes;
}

void TestTechnicalMachineKits::entries_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("icon");

    QString const tag = QStringLiteral("qrc:/Zt/ServiceMenu/images/white/icon_tag.png");
    QString const layout = QStringLiteral("qrc:/com/zt/beverageseditor/gfx/icon_layout_header.png");
    int const kit = MenuItem::ActionHotWaterKitView;
    int const nozzles = MenuItem::ActionNozzleType;
    int const cold = MenuItem::ActionColdProductsId;
    QTest::newRow("kit, standard machine") << kit << "" << false << true << "Kit Hot water"
                                           << "" << layout;
    QTest::newRow("kit, 300 machine") << kit << "300" << true << true << "Kit Hot water"
                                      << "" << layout;
    QTest::newRow("kit, customer edition") << kit << "customer" << true << true << "Kit Hot water"
                                           << "" << layout;
    QTest::newRow("nozzles") << nozzles << "" << false << true << "Nozzle Types"
                             << "Nozzle for Pump" << tag;
    QTest::newRow("nozzles, none fitted") << nozzles << "no nozzle" << false << false << "Nozzle Types"
                                          << "Nozzle for Pump" << tag;
    QTest::newRow("cold products") << cold << "" << false << true << "Cold Products Id"
                                   << "Cold Products Id Selection" << tag;
    QTest::newRow("cold products, no cold machine") << cold << "no snacks" << true << true << "Cold Products Id"
                                                    << "Cold Products Id Selection" << tag;
}

// Each page's heading, and when the model and the machine show it and let it open; a refusal asks for a
// configuration.
void TestTechnicalMachineKits::entries()
{
    QFETCH(int, action);
    QFETCH(QString, condition);
    QFETCH(bool, hidden);
    QFETCH(bool, available);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(QString, icon);
    PhysicalMachine *physical = configuration()->physicalMachine();
    auto restore = qScopeGuard([this, physical] {
        settings()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
        settings()->setIsSnackAndFoodMachineSupported(true);
        physical->setHasNozzle(PhysicalMachine::NozzleON);
    });
    if (condition == QLatin1String("300"))
        settings()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd300);
    if (condition == QLatin1String("customer"))
        settings()->setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
    if (condition == QLatin1String("no nozzle"))
        physical->setHasNozzle(PhysicalMachine::NozzleOFF);
    if (condition == QLatin1String("no snacks"))
        settings()->setIsSnackAndFoodMachineSupported(false);
    RootWindowFixture::processEvents();
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->isHidden(), hidden);
    QCOMPARE(entry->availabilityCondition(), available);
    QCOMPARE(entry->title(), title);
    QCOMPARE(entry->subtitle(), subtitle);
    QCOMPARE(entry->iconSource().toString(), icon);
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    entry->availabilityError();
    QCOMPARE(toasts.isEmpty() ? QString() : m_pages->toast(), QStringLiteral("Please select a configuration"));
}

void TestTechnicalMachineKits::nozzleRows_data()
{
    QTest::addColumn<int>("logicalId");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("nozzle");

    QTest::newRow("fake pump of the dry sugar") << int(IO::NoPump) << false << false << "";
    QTest::newRow("espresso") << int(IO::EspressoPump) << false << false << "";
    QTest::newRow("first mixer") << int(IO::Instant1Pump) << true << true << "Magenta";
    QTest::newRow("second mixer") << int(IO::Instant2Pump) << true << true << "Orange";
    QTest::newRow("hot water") << int(IO::HotWaterPump) << true << true << "White";
    QTest::newRow("tea brewer") << int(IO::TeaBrewerPump) << true << false << "Tea Brewer Nozzle";
    QTest::newRow("cold still water") << int(IO::ColdWaterStill1) << true << true << "Orange2";
    QTest::newRow("sparkling water") << int(IO::ColdWaterCO2) << true << true << "White";
    QTest::newRow("customer firm's capsules") << int(IO::TossaniEspressoPump) << true << true << "Fresh Brew Nozzle";
}

// One row per pump with a valve of its own but the espresso pump, labelled with the pump's name and showing its
// nozzle; the tea brewer's keeps its own.
void TestTechnicalMachineKits::nozzleRows()
{
    QFETCH(int, logicalId);
    QFETCH(bool, listed);
    QFETCH(bool, enabled);
    QFETCH(QString, nozzle);
    Pump *pump = editor()->physicalMachine()->pump(IO::LogicalPumpId(logicalId));
    QVERIFY(pump);
    QQuickItem *body = open(MenuItem::ActionNozzleType);
    QVERIFY(body);
    QQuickItem *nozzleRow = row(body, QStringLiteral("nozzle%1").arg(logicalId));
    QCOMPARE(nozzleRow != nullptr, listed);
    if (!listed)
        return;
    QVERIFY(shown(nozzleRow));
    QCOMPARE(nozzleRow->isEnabled(), enabled);
    QCOMPARE(nozzleRow->property("label").toString(), pump->name());
    QCOMPARE(nozzleRow->property("currentValue").toString(), nozzle);
    QCOMPARE(nozzleRow->property("description").toString(), QStringLiteral("Set Nozzle type for this pump"));
    QCOMPARE(nozzleRow->property("dialogTitle").toString(), QStringLiteral("Set Nozzle type"));
    QVERIFY(!modified(body));
}

void TestTechnicalMachineKits::nozzleSave_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("calibration");

    QTest::newRow("saved and confirmed") << "confirm" << int(Pump::Orange_x2) << true;
    QTest::newRow("saved and cancelled") << "cancel" << int(Pump::Magenta) << false;
    QTest::newRow("discarded") << "discard" << int(Pump::Magenta) << false;
    QTest::newRow("store refused") << "refused" << int(Pump::Magenta) << false;
}

// A nozzle chosen for a pump is written into it and marks the page; the confirmed save stores the pumps and goes
// on to the pump calibration, a cancelled one stores nothing, a discard takes the stored nozzle back; a store the
// group file refuses is told and keeps the page.
void TestTechnicalMachineKits::nozzleSave()
{
    QFETCH(QString, way);
    QFETCH(int, stored);
    QFETCH(bool, calibration);
    auto restore = qScopeGuard([this] {
        editor()->setVisible(true);
        if (Pump *mixer = editor()->physicalMachine()->pump(IO::Instant1Pump)) {
            mixer->setNozzle(Pump::Magenta);
            QVERIFY(editor()->savePumps());
        }
    });
    QQuickItem *body = open(MenuItem::ActionNozzleType);
    QVERIFY(body);
    QQuickItem *mixerRow = row(body, QStringLiteral("nozzle%1").arg(int(IO::Instant1Pump)));
    QVERIFY(mixerRow);
    QVERIFY(choose(mixerRow, int(Pump::Orange_x2)));
    QCOMPARE(int(editor()->physicalMachine()->pump(IO::Instant1Pump)->nozzle()), int(Pump::Orange_x2));
    QVERIFY(modified(body));
    QCOMPARE(storedNozzle(IO::Instant1Pump), QString::number(Pump::Magenta));
    QString const trigger = way == QLatin1String("refused") ? refusePumpChanges(QStringLiteral("UPDATE")) : QString();
    auto allow = qScopeGuard([this, trigger] {
        if (!trigger.isEmpty())
            sql(QStringLiteral("DROP TRIGGER ") + trigger);
    });
    QVERIFY(way != QLatin1String("refused") || !trigger.isEmpty());
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);

    if (way == QLatin1String("discard")) {
        QMetaObject::invokeMethod(body, "discard");
    } else {
        TechnicalPagesHost::save(body);
        QObject *question = dialog(ConfirmDialog);
        QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
        QCOMPARE(question->property("title").toString(), QStringLiteral("Confirm"));
        QCOMPARE(question->property("text").toString(), QStringLiteral("Confirm to save and go to calibration"));
        QVERIFY(answer(way == QLatin1String("cancel") ? "cancelButton" : "confirmButton"));
    }
    QCOMPARE(storedNozzle(IO::Instant1Pump), QString::number(stored));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_pages->tree()->currentPage() == page(MenuItem::ActionPumpCalibration), calibration, Timeout);
    if (calibration) {
        // Leaving the editor's branch for the calibration, the running configuration takes the stored nozzle.
        QTRY_VERIFY_WITH_TIMEOUT(configuration()->physicalMachine()->pump(IO::Instant1Pump), Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(
            int(configuration()->physicalMachine()->pump(IO::Instant1Pump)->nozzle()), stored, Timeout);
        return;
    }
    if (way == QLatin1String("discard")) {
        // The stored nozzle is the one shown again.
        QVERIFY(!modified(body));
        QCOMPARE(int(editor()->physicalMachine()->pump(IO::Instant1Pump)->nozzle()), int(Pump::Magenta));
        QTRY_COMPARE_WITH_TIMEOUT(
            row(body, QStringLiteral("nozzle%1").arg(int(IO::Instant1Pump)))->property("currentValue"),
            QVariant(QStringLiteral("Magenta")), Timeout);
    } else {
        QVERIFY(modified(body));
    }
    if (way == QLatin1String("refused")) {
        QTRY_VERIFY_WITH_TIMEOUT(!toasts.isEmpty(), Timeout);
        QCOMPARE(m_pages->toast(), QStringLiteral("Save failed"));
    }
}

// One row per snack in the editor's planogram order, showing its stored code under its name; a displayed snack
// carries the icon, whose tap tells so.
void TestTechnicalMachineKits::coldProductRows()
{
    QQuickItem *body = open(MenuItem::ActionColdProductsId);
    QVERIFY(body);
    QList<Snack *> const snacks = orderedSnacks();
    QCOMPARE(snacks.size(), editor()->snacks()->rowCount());
    QList<int> codes;
    for (Snack const *snack : snacks)
        codes << snack->planogramId();
    std::sort(codes.begin(), codes.end());
    QCOMPARE(codes, MachineContentGroup::planogramIds());
    bool anyDisplayed = false;
    bool anyUndisplayed = false;
    for (int i = 0; i < snacks.size(); ++i) {
        anyUndisplayed = anyUndisplayed || !snacks.at(i)->isDisplayed();
        QQuickItem *snackRow = row(body, QStringLiteral("coldProduct%1").arg(i));
        QVERIFY(snackRow);
        QQuickItem *picker = row(snackRow, QStringLiteral("coldProductId"));
        QVERIFY(picker);
        QCOMPARE(picker->property("label").toString(), snacks.at(i)->name() + QStringLiteral(" Id Code"));
        QCOMPARE(picker->property("description").toString(), snacks.at(i)->name() + QStringLiteral(" Planogram Id"));
        QCOMPARE(picker->property("value").toInt(), snacks.at(i)->planogramId());
        QCOMPARE(picker->property("min").toInt(), -1);
        QCOMPARE(picker->property("max").toInt(), 1000);
        QQuickItem *icon = row(snackRow, QStringLiteral("coldProductDisplayed"));
        QVERIFY(icon);
        QCOMPARE(shown(icon), snacks.at(i)->isDisplayed());
        if (snacks.at(i)->isDisplayed() && !anyDisplayed) {
            anyDisplayed = true;
            QVERIFY(tap(icon));
            QVERIFY(m_pages->toasted(QStringLiteral("Snack is currently displayed to customers")));
        }
    }
    // The group shows both kinds of rows.
    QVERIFY(anyDisplayed && anyUndisplayed);
    QVERIFY(!modified(body));
}

void TestTechnicalMachineKits::coldProductSave_data()
{
    QTest::addColumn<QString>("way");
    // What is typed in each row: nothing (""), the first row's stored code ("first") or a code.
    QTest::addColumn<QStringList>("typed");
    // The row whose snack the refusal names, -1 when the save goes through.
    QTest::addColumn<int>("duplicate");
    QTest::addColumn<QString>("toast");

    QTest::newRow("new codes") << "save" << QStringList { "201", "202", "203" } << -1 << "Save successful";
    QTest::newRow("one changed") << "save" << QStringList { "", "", "950" } << -1 << "Save successful";
    QTest::newRow("several without code") << "save" << QStringList { "-1", "-1", "1000" } << -1 << "Save successful";
    QTest::newRow("same code twice") << "save" << QStringList { "300", "", "300" } << 2 << "";
    QTest::newRow("the first row's code again") << "save" << QStringList { "", "first", "" } << 1 << "";
    QTest::newRow("discarded") << "discard" << QStringList { "400", "401", "402" } << -1
                               << "Previous settings restored";
}

// Codes typed in the rows: a save stores each changed snack's code and saves no other snack, a code other than -1
// given twice refuses the whole save naming the later row's snack, a discard shows the stored codes again.
void TestTechnicalMachineKits::coldProductSave()
{
    QFETCH(QString, way);
    QFETCH(QStringList, typed);
    QFETCH(int, duplicate);
    QFETCH(QString, toast);
    QQuickItem *body = open(MenuItem::ActionColdProductsId);
    QVERIFY(body);
    QList<Snack *> const snacks = orderedSnacks();
    QCOMPARE(snacks.size(), typed.size());
    QList<int> before;
    for (Snack const *snack : snacks)
        before << snack->planogramId();
    auto restore = qScopeGuard([this, snacks, before] {
        bool restored = true;
        for (int i = 0; i < snacks.size(); ++i) {
            if (snacks.at(i)->planogramId() != before.at(i)) {
                snacks.at(i)->setPlanogramId(before.at(i));
                restored = editor()->saveSnack(snacks.at(i)) && restored;
            }
        }
        QVERIFY(restored);
    });
    // The code each row shows once typed.
    QList<int> codes = before;
    for (int i = 0; i < typed.size(); ++i) {
        if (typed.at(i).isEmpty())
            continue;
        codes[i] = typed.at(i) == QLatin1String("first") ? before.at(0) : typed.at(i).toInt();
        QQuickItem *picker = row(row(body, QStringLiteral("coldProduct%1").arg(i)), QStringLiteral("coldProductId"));
        QVERIFY(picker);
        QVERIFY(pick(picker, codes.at(i)));
        QCOMPARE(picker->property("value").toInt(), codes.at(i));
    }
    QVERIFY(modified(body));
    QStringList const storedBefore = storedCodes(snacks);
    m_root->clearLogs();
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);

    if (way == QLatin1String("discard"))
        QMetaObject::invokeMethod(body, "discard");
    else
        TechnicalPagesHost::save(body);
    QTRY_VERIFY_WITH_TIMEOUT(!toasts.isEmpty(), Timeout);
    bool const refused = duplicate >= 0;
    if (refused)
        toast = snacks.at(duplicate)->name() + QStringLiteral(" has a duplicate Id number, cannot save");
    QCOMPARE(m_pages->toast(), toast);
    QCOMPARE(modified(body), refused);

    // What is stored, and which snacks were saved (each save writes its event line).
    bool const stores = way == QLatin1String("save") && !refused;
    QStringList expected = storedBefore;
    QStringList saved;
    for (int i = 0; i < snacks.size(); ++i) {
        if (stores && codes.at(i) != before.at(i)) {
            expected[i] = QString::number(codes.at(i));
            saved << QStringLiteral("Snack saved ") + snacks.at(i)->name();
        }
    }
    QCOMPARE(storedCodes(snacks), expected);
    QStringList savedLines;
    for (QString const &line : m_root->logs(LogLevel::Event)) {
        if (line.contains(QLatin1String("Snack saved")))
            savedLines << line;
    }
    QCOMPARE(savedLines.size(), saved.size());
    for (int i = 0; i < saved.size(); ++i)
        QVERIFY2(savedLines.at(i).contains(saved.at(i)), qPrintable(savedLines.join(QLatin1Char('\n'))));
    // The rows show what is stored, or still what was typed after a refusal.
    QList<Snack *> const after = orderedSnacks();
    for (int i = 0; i < after.size(); ++i) {
        QQuickItem *picker = row(row(body, QStringLiteral("coldProduct%1").arg(i)), QStringLiteral("coldProductId"));
        QVERIFY(picker);
        QCOMPARE(picker->property("value").toInt(), refused ? codes.at(i) : after.at(i)->planogramId());
    }
}

// The valves the helper offers, the hot-water pump's checked in green; one is checked at a time, a choice differing
// from the pump's valve marks the page and a discard takes it back.
void TestTechnicalMachineKits::hotWaterValves()
{
    QQuickItem *body = open(MenuItem::ActionHotWaterKitView);
    QVERIFY(body);
    QVERIFY(m_pages->visibleTexts(body).contains(
        QStringLiteral("Select valve to be used for hot water pump (green color indicates currently used valve): ")));
    // The first two valves feed mixers.
    QVERIFY(!valve(body, QStringLiteral("A")));
    QVERIFY(!valve(body, QStringLiteral("B")));
    QQuickItem *free = valve(body, QStringLiteral("C"));
    QQuickItem *kit = valve(body, QStringLiteral("D"));
    QVERIFY(shown(free) && shown(kit));
    QCOMPARE(free->property("text").toString(), QStringLiteral("C"));
    QVERIFY(isChecked(kit) && !isChecked(free));
    QCOMPARE(kit->property("color").value<QColor>(), QColor(CheckedColor));
    QVERIFY(kit->property("color").value<QColor>() != free->property("color").value<QColor>());
    QVERIFY(!modified(body));
    QQuickItem *remove = row(body, QStringLiteral("deleteHotWaterKit"));
    QVERIFY(shown(remove) && remove->isEnabled());
    QCOMPARE(remove->property("text").toString(), QStringLiteral("Delete Hot Water Kit"));
    // Its whole text shows.
    QVERIFY(!remove->property("label").value<QObject *>()->property("truncated").toBool());

    QVERIFY(tap(free));
    QVERIFY(isChecked(free) && !isChecked(kit));
    QCOMPARE(free->property("color").value<QColor>(), QColor(CheckedColor));
    QVERIFY(modified(body));
    // Tapping the checked valve keeps it.
    QVERIFY(tap(free));
    QVERIFY(isChecked(free) && !isChecked(kit));
    QVERIFY(tap(kit));
    QVERIFY(isChecked(kit) && !isChecked(free));
    QVERIFY(!modified(body));

    QVERIFY(tap(free));
    QVERIFY(modified(body));
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(isChecked(kit) && !isChecked(free));
    QVERIFY(!modified(body));
    QCOMPARE(storedPumps(IO::HotWaterPump), QString::number(KitValve));
    QVERIFY(!m_pages->dialogShown(ConfirmDialog));
}

void TestTechnicalMachineKits::hotWaterKitRefused_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("refused");
    QTest::newRow("another valve") << "replace"
                                   << "DELETE";
    // The old pump's row goes only together with the new one's.
    QTest::newRow("another valve, new pump refused") << "replace"
                                                     << "INSERT";
    QTest::newRow("kit removed") << "remove"
                                 << "DELETE";
}

// A store the group file refuses: the failure toast, the pump's valve checked again, nothing stored, no reboot.
void TestTechnicalMachineKits::hotWaterKitRefused()
{
    QFETCH(QString, way);
    QFETCH(QString, refused);
    QString const trigger = refusePumpChanges(refused);
    QVERIFY(!trigger.isEmpty());
    auto restore = qScopeGuard([this, trigger] { sql(QStringLiteral("DROP TRIGGER ") + trigger); });
    QSignalSpy reboots(machine()->rebootManager(), &RebootManager::systemRebootsMessage);
    QQuickItem *body = open(MenuItem::ActionHotWaterKitView);
    QVERIFY(body);
    QQuickItem *free = valve(body, QStringLiteral("C"));
    QQuickItem *kit = valve(body, QStringLiteral("D"));
    QVERIFY(free && kit);
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    if (way == QLatin1String("replace")) {
        QVERIFY(tap(free));
        TechnicalPagesHost::save(body);
    } else {
        QVERIFY(tap(row(body, QStringLiteral("deleteHotWaterKit"))));
        QVERIFY(answer("confirmButton"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!toasts.isEmpty(), Timeout);
    QCOMPARE(m_pages->toast(), QStringLiteral("Failed to setup new pump!!!"));
    // The buttons follow the helper's offer.
    QTRY_VERIFY_WITH_TIMEOUT(isChecked(valve(body, QStringLiteral("D"))), Timeout);
    QVERIFY(!isChecked(valve(body, QStringLiteral("C"))));
    QVERIFY(!modified(body));
    QCOMPARE(storedPumps(IO::HotWaterPump), QString::number(KitValve));
    m_root->processEvents();
    QVERIFY(!m_pages->dialogShown(ConfirmDialog));
    QVERIFY(reboots.isEmpty());
}

// Another valve saved replaces the hot-water pump in the group file at once and asks for the reboot, which the
// reboot manager announces; nothing is run before its delay.
void TestTechnicalMachineKits::hotWaterValveReplaced()
{
    QQuickItem *body = open(MenuItem::ActionHotWaterKitView);
    QVERIFY(body);
    QQuickItem *free = valve(body, QStringLiteral("C"));
    QVERIFY(free);
    QVERIFY(tap(free));
    QSignalSpy reboots(machine()->rebootManager(), &RebootManager::systemRebootsMessage);
    m_system->clearCalls();
    TechnicalPagesHost::save(body);
    QCOMPARE(storedPumps(IO::HotWaterPump), QString::number(FreeValve));
    QObject *question = dialog(ConfirmDialog);
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("title").toString(), QStringLiteral("Need to reboot"));
    QCOMPARE(question->property("text").toString(), QStringLiteral("System will reboot now to apply made changes."));
    QVERIFY(!question->property("showCancelButton").toBool());
    QVERIFY(reboots.isEmpty());
    QVERIFY(answer("confirmButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!reboots.isEmpty(), Timeout);
    QCOMPARE(reboots.first().at(0).toString(), QStringLiteral("System will reboot in 5 seconds"));
    QCOMPARE(m_system->commandLines(), QStringList());
    // The new valve is the pump's: checked, and the page is not modified.
    QVERIFY(!modified(body));
    QTRY_VERIFY_WITH_TIMEOUT(isChecked(valve(body, QStringLiteral("C"))), Timeout);
    QVERIFY(!isChecked(valve(body, QStringLiteral("D"))));
}

// The kit's removal asks first; cancelled it keeps the pump, confirmed it deletes the pump from the group file,
// leaves no valve checked, disables itself and asks for the reboot.
void TestTechnicalMachineKits::hotWaterKitRemoved()
{
    QString const before = storedPumps(IO::HotWaterPump);
    QVERIFY(!before.isEmpty());
    QQuickItem *body = open(MenuItem::ActionHotWaterKitView);
    QVERIFY(body);
    QQuickItem *remove = row(body, QStringLiteral("deleteHotWaterKit"));
    QVERIFY(tap(remove));
    QObject *question = dialog(ConfirmDialog);
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("title").toString(), QStringLiteral("Restore hot water kit factory condition "));
    QCOMPARE(question->property("text").toString(),
        QStringLiteral("Do you want to restore factory hot water kit condition ?"));
    QCOMPARE(question->property("confirmLabel").toString(), QStringLiteral("Restore"));
    QCOMPARE(question->property("rejectLabel").toString(), QStringLiteral("Cancel"));
    QVERIFY(answer("cancelButton"));
    QCOMPARE(storedPumps(IO::HotWaterPump), before);
    m_root->processEvents();
    QVERIFY(!question->property("visible").toBool());

    QSignalSpy reboots(machine()->rebootManager(), &RebootManager::systemRebootsMessage);
    QVERIFY(tap(remove));
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("title").toString(), QStringLiteral("Restore hot water kit factory condition "));
    // The same shared dialog comes back with the next question at once.
    QVERIFY(m_root->click(question, QStringLiteral("confirmButton")));
    QCOMPARE(storedPumps(IO::HotWaterPump), QString());
    // The reboot question follows the removal's.
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("title").toString(), QStringLiteral("Need to reboot"));
    QVERIFY(!question->property("showCancelButton").toBool());
    for (QString const name : { "C", "D" })
        QVERIFY(!isChecked(valve(body, name)));
    QVERIFY(!modified(body));
    // No kit left in the layout to delete, though the running configuration keeps its pump until the reload.
    QVERIFY(!remove->isEnabled());
    QVERIFY(answer("confirmButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!reboots.isEmpty(), Timeout);
    QCOMPARE(reboots.first().at(0).toString(), QStringLiteral("System will reboot in 5 seconds"));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalMachineKits)
#include "tst_technicalmachinekits.moc"
