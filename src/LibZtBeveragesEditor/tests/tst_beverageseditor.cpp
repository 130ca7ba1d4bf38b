/*
 * Runs BeveragesEditor against real SQLite group files and compares its lists, signals and log
 * lines with the rows that end up in the file. One manager fixture serves the whole run, while
 * each case gets a freshly written "Cafe" group and a new editor. A case either opens the stored
 * configuration through the manager, which makes the editor load it, or fills the editor's machine
 * with hand-made pumps and canisters. Statements that prepare or disturb the data go through the
 * manager's connection, and results are read back from the file separately. Refused writes are
 * brought about with triggers that abort the statement.
 */
#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "ReceiverCount.h"
#include "TestDatabase.h"

#include "BeveragesEditor.h"
#include "editor/QmlPreparationStepHolder.h"
#include "editor/Summary.h"

#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "datamodels/ListModel.h"
#include "machine/cups/CupUnit.h"
#include "product/Beverage.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"

#include <QFile>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace tst_beverageseditor {

int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

// Gives a bracketed subquery and not a number, so it can stand after "=" in a WHERE clause or
// directly behind SELECT when a case wants the id itself.
QString machineOf(int configuration)
{
    return QStringLiteral("(SELECT id_physical_machine FROM Physical_Machine WHERE id_configuration = %1)")
        .arg(configuration);
}

// The pump comes back without an owner; the cases hand it to a machine with addPump. The zeros
// fill the values that the cases do not look at, so only id, name and output tell the pumps apart.
Pump *newPump(InputsOutputs::LogicalPumpId id, QString const &name, int output)
{
    return new Pump(id, name, InputsOutputs::InputsOutputsUUID(output), Pump::WaterCycle(0),
        InputsOutputs::InputsOutputsUUID(0), 0, 0, 0, Pump::Nozzle(0));
}

// The group number is cast without a check, which lets canisterGrouping pass 7, a group that the
// editor has no place for. The default product id 100 gives the canister a product; -1 stands for
// none.
Canister *newCanister(int logicalId, QString const &name, int output, int group, int productId = 100)
{
    auto *canister = new Canister;
    canister->setLogicalId(Canister::LogicalCanisterId(logicalId), false);
    canister->setName(name);
    canister->setPhysicalOutput(InputsOutputs::InputsOutputsUUID(output));
    canister->setCanisterGroup(Canister::CanisterGroupId(group));
    canister->setProductId(productId);
    return canister;
}

// Two mixers (Instant1 on 81, Instant2 on 82) per machine; the canisters on soluble outputs 51 onward in the
// powder group, each on the first mixer.
ConfigurationGroupFixture shapedGroup()
{
    ConfigurationGroupFixture group;
    // Counts the canisters of the same machine with a smaller id, so numbering starts from 0 in
    // each machine. The third canister has rank 2 and gets logical id 3 + 2 = 5 and output 51 + 2
    // = 53.
    QString const rank = QStringLiteral("(SELECT COUNT(*) FROM Canister c WHERE c.id_physical_machine = "
                                        "Canister.id_physical_machine AND c.id_canister < Canister.id_canister)");
    // True for the pump with the smallest id of its machine. The alias p keeps the inner rows
    // apart from the row being updated. All further pumps get the second set of values, so ids and
    // outputs differ only as long as a machine has no more than two pumps.
    QString const first = QStringLiteral("id_pump = (SELECT MIN(id_pump) FROM Pump p WHERE p.id_physical_machine = "
                                         "Pump.id_physical_machine)");
    group.statements
        = QStringList { QStringLiteral("UPDATE Pump SET logical_id = CASE WHEN %1 THEN 2 ELSE 3 END, pump_output = "
                                       "CASE WHEN %1 THEN 81 ELSE 82 END")
                            .arg(first),
              QStringLiteral("UPDATE Canister SET logical_pump_id = 2, logical_cold_pump_id = 0, canister_group = 1, "
                             "motor_type = 0, logical_id = 3 + %1, output = 51 + %1")
                  .arg(rank) };
    return group;
}

} // namespace tst_beverageseditor

using namespace tst_beverageseditor;

// QtTest runs the private slots in the order of their declaration, with init and cleanup around
// each data row, and fills the rows of a case from the slot of the same name ending in _data.
// Cases must not build on each other, since the editor and the group file are new each time.
class TestBeveragesEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void construction_data();
    void construction();
    void registration();
    void productTypeTables_data();
    void productTypeTables();
    void summaryLimit_data();
    void summaryLimit();
    void lastError();

    void groupChange();
    void configurationChange();
    void nullConfiguration();
    void loadAllSignals();
    void reloadPostEditor();
    void reloadWhileVisible();
    void visibilityCycle();
    void loadConfigurationGroup_data();
    void loadConfigurationGroup();
    void discardAll();

    void pumpFlags_data();
    void pumpFlags();
    void pumpOrderAndLookups();
    void calibrationBookkeeping();
    void savePumpsWithFailingWrite();

    void canisterGrouping();
    void ingredientTexts_data();
    void ingredientTexts();
    void grinderCalibrations();
    void saveCanistersReportsFailedGroup();
    void discardCanistersChanges();
    void canisterVisibility_data();
    void canisterVisibility();
    void canisterLookups();
    void removeCanister();
    void savePhysicalLayout_data();
    void savePhysicalLayout();
    void discardPhysicalLayout();

private:
    // The cast is unchecked and relies on the fixture's environment being built with
    // TestCoreSettings. The object outlives a single case, so whatever a case sets here has to be
    // put back by init.
    TestCoreSettings *settings() const
    {
        return static_cast<TestCoreSettings *>(m_fixture->environment()->coreSettings());
    }
    ConfigurationManager *manager() const { return m_fixture->manager(); }
    // Reads the group file apart from the manager's connection, so a case sees what is really
    // stored and not what the editor holds in memory.
    QStringList judge(QString const &statement) const { return sqliteCli(m_groupFile, statement); }
    // Takes the first line of the answer. With no line the result is an empty string, which
    // toInt() turns into 0.
    QString value(QString const &statement) const { return judge(statement).value(0); }
    // Gives a product id that exists in the file, for hand-made canisters that are going to be
    // saved.
    int storedProduct() const
    {
        return value(QStringLiteral("SELECT MIN(id_canister_product) FROM Canister_Product")).toInt();
    }
    // Writes through the manager's own connection, which the editor's loader shares.
    bool run(QString const &statement) const;
    bool openCafe();
    // Replaces the edited machine's pumps and canisters by these (the machine takes them).
    void setMachine(QList<Pump *> const &pumps, QList<QPair<Canister *, Pump *>> const &canisters);

    // Members are destroyed in reverse order, so the editor goes before the fixture whose manager
    // it listens to, even when a case ended early.
    std::unique_ptr<ConfigurationManagerFixture> m_fixture;
    std::unique_ptr<BeveragesEditor> m_editor;
    // The two names are relative to the fixture's folder, while m_groupFile is the full path of
    // the current Cafe file.
    QString m_cafe;
    QString m_bar;
    QString m_groupFile;
};

void TestBeveragesEditor::initTestCase()
{
    // Created once for all cases. A failed check in this function makes QtTest skip the cases. The
    // Bar group is only opened by them, as the second group to switch to, so one copy is enough.
    m_fixture = std::make_unique<ConfigurationManagerFixture>();
    QVERIFY(m_fixture->environment());
    m_bar = m_fixture->addGroup(QStringLiteral("Bar"));
    QVERIFY(!m_bar.isEmpty());
}

void TestBeveragesEditor::init()
{
    // Both flags change how the editor treats pumps and canister texts. They are put back before
    // the new editor is built, so that a case which set them does not affect the next one.
    settings()->m_allowHotWaterWithAnyStep = false;
    settings()->m_hasIngredientsMenu = false;
    // Closes whatever group is still open before its file is written anew. Objects dropped with
    // deleteLater() wait for an event loop, which does not run here, so their deletion is forced.
    manager()->resetConfigurationGroup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A fresh copy for each case, as the cases write into it.
    m_cafe = m_fixture->addGroup(QStringLiteral("Cafe"), false, shapedGroup());
    QVERIFY(!m_cafe.isEmpty());
    m_groupFile = m_fixture->folder() + m_cafe;
    // The helper has no parent, so the editor adopts it and it needs no owner here.
    m_editor = std::make_unique<BeveragesEditor>(new AbstractPhysicalLayoutHelper);
    m_editor->initialize();
}

void TestBeveragesEditor::cleanup()
{
    // The editor goes first, so closing the group afterwards cannot start any work in it.
    m_editor.reset();
    manager()->resetConfigurationGroup();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestBeveragesEditor::cleanupTestCase() { m_fixture.reset(); }

// Needs an open group, since without one there is no database and the result is false. When a
// statement fails, its text and the database error are logged, so a failing QVERIFY(run(...)) can
// be traced to the SQL. The database is told about the statement through queryExecuted() only
// after it succeeded.
bool TestBeveragesEditor::run(QString const &statement) const
{
    ConfigurationGroupDatabase *database = m_fixture->environment()->configurationGroup();
    if (!database)
        return false;
    QSqlQuery query(database->db());
    if (!query.exec(statement)) {
        qWarning() << statement << query.lastError().text();
        return false;
    }
    database->queryExecuted();
    return true;
}

// The group has to be open before one of its configurations can be chosen; when opening fails, &&
// skips the second call. The editor is not called here: it follows the manager's change and loads
// by itself.
bool TestBeveragesEditor::openCafe()
{
    return manager()->setConfigurationGroup(m_groupFile) && manager()->setConfiguration(FirstId);
}

// Pumps are added first because addCanister names the pump by its logical id. The lists of the
// editor are then rebuilt by hand, as no stored configuration is loaded. A failing QVERIFY leaves
// only this function and not the calling case, which then goes on with a partly filled machine.
void TestBeveragesEditor::setMachine(QList<Pump *> const &pumps, QList<QPair<Canister *, Pump *>> const &canisters)
{
    PhysicalMachine *machine = m_editor->physicalMachine();
    machine->clear();
    for (Pump *pump : pumps)
        QVERIFY(machine->addPump(pump));
    for (auto const &entry : canisters) {
        // The canister gets its pump pointer before the machine sees it, and the id passed below
        // comes from the same pump. A canister without a pump is added under id 0.
        entry.first->setPump(entry.second);
        QVERIFY(machine->addCanister(
            entry.first, entry.second ? entry.second->logicalId() : InputsOutputs::LogicalPumpId(0)));
    }
    m_editor->loadPumps();
    m_editor->loadCanisters();
}

void TestBeveragesEditor::construction_data()
{
    QTest::addColumn<int>("helperCase");
    QTest::newRow("helper without parent") << 0;
    QTest::newRow("helper with a parent") << 1;
    QTest::newRow("no helper") << 2;
}

// Checks a new editor before any group is open, and who owns the layout helper: the editor adopts
// a helper without a parent, leaves one that has a parent where it is, and makes its own when
// given none.
void TestBeveragesEditor::construction()
{
    QFETCH(int, helperCase);
    QObject owner;
    AbstractPhysicalLayoutHelper *given = nullptr;
    if (helperCase == 0)
        given = new AbstractPhysicalLayoutHelper;
    else if (helperCase == 1)
        given = new AbstractPhysicalLayoutHelper(&owner);
    // Turns null by itself when the helper is deleted, which is how the end of the case can tell
    // whether the editor took the helper with it.
    QPointer<AbstractPhysicalLayoutHelper> helper;
    {
        BeveragesEditor editor(given);
        helper = editor.physicalLayoutHelper();
        QVERIFY(helper);
        QVERIFY(editor.physicalMachine());
        // In the "no helper" row given is null, so the parent is the only thing to compare: the
        // helper the editor made is its child.
        QCOMPARE(helper->parent(), helperCase == 1 ? &owner : static_cast<QObject *>(&editor));
        if (given)
            QCOMPARE(helper.data(), given);

        QCOMPARE(editor.ingredientDoseUnit(), QStringLiteral("ml"));
        QCOMPARE(editor.waterDoseUnit(), QStringLiteral("ml"));
        QVERIFY(editor.embedded());
        QVERIFY(!editor.visible());
        QVERIFY(!editor.configurationOpened());
        QVERIFY(!editor.productsAndRecipesLoaded());
        // No group was opened, so the loader has no database to read from yet.
        QVERIFY(editor.loader()->database() == nullptr);

        // The first six lists own their items. The five combined ones do not, although all eleven
        // are children of the editor, so an owning flag in the wrong list would show up here.
        QList<ListModel *> const family { editor.beverages(), editor.snacks(), editor.coffeeToGoProducts(),
            editor.specialproducts(), editor.upsellingProducts(), editor.recipes() };
        QList<ListModel *> const combined { editor.beverageAndPromotions(), editor.snackAndPromotions(),
            editor.coffeeToGoProductAndPromotions(), editor.availableForDisplay(), editor.productsForCategory() };
        for (ListModel *model : family + combined) {
            QVERIFY(model);
            QCOMPARE(model->parent(), &editor);
            QVERIFY(!model->roleNames().isEmpty());
        }
        for (ListModel *model : family)
            QVERIFY(model->ownsItems);
        for (ListModel *model : combined)
            QVERIFY(!model->ownsItems);
        QVERIFY(editor.beverages()->roleNames().values().contains("recipe"));

        // The order of the groups is compared as well as their kinds, so moving a group in the
        // editor's list fails the case.
        QList<CanisterGroup::GroupType> types;
        for (CanisterGroup *group : editor.canisterGroups()) {
            QCOMPARE(group->parent(), &editor);
            types.append(group->type());
        }
        QCOMPARE(types,
            QList<CanisterGroup::GroupType>(
                { CanisterGroup::EspressoGroup, CanisterGroup::PowderGroup, CanisterGroup::OtherGroup,
                    CanisterGroup::SyrupGroup, CanisterGroup::FakeGroup, CanisterGroup::TeaBrewerGroup }));
        QVERIFY(editor.placeholderBeverage());
        QCOMPARE(editor.placeholderBeverage()->parent(), &editor);
        QCOMPARE(editor.cupUnit1()->id(), 1);
        QCOMPARE(editor.cupUnit2()->id(), 2);
        QVERIFY(!editor.cupUnit1()->cup());
        QVERIFY(editor.canisterProductManager());
        QVERIFY(editor.promotionManager());
        QCOMPARE(editor.canisterTypes().size(), int(Canister::CanisterCount));
    }
    // Pending deferred deletions are carried out first, so the pointer shows the final state. The
    // helper must be gone in rows 0 and 2 and still exist in row 1, where owner is alive until the
    // function returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(helper.isNull(), helperCase != 1);
}

// Registering twice must do no harm and must keep the Summary type under the same id. The QML side
// is then checked by creating each creatable type from generated source and by comparing the error
// text for the types that refuse creation.
void TestBeveragesEditor::registration()
{
    BeveragesEditor::registerTypes();
    int const summary = Summary::registerMetaType();
    BeveragesEditor::registerTypes();
    QCOMPARE(Summary::registerMetaType(), summary);
    QCOMPARE(QMetaType::type("Summary"), summary);
    QVERIFY(QMetaType::type("CanisterLogicalId") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("SpeedPumpCalibration") != QMetaType::UnknownType);

    // Set up before the engine so that messages from the engine's own start are collected too.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("beveragesEditor"), m_editor.get());
    QStringList const creatable { "StepWizardHelper", "Product", "Beverage", "CoffeeToGoProduct",
        "AbstractUpsellingItem", "Recipe", "Water", "Category", "DrySugarPreparationStep", "InstantPreparationStep",
        "EspressoPreparationStep", "Teapreparationstep", "WaterOnlyPreparationStep", "SyrupPreparationStep",
        "QmlPreparationStepHolder", "Canister", "CanisterGroup", "Pump", "AbstractPhysicalLayoutHelper",
        "RecipeCustomization", "PreparationStepAdjustment", "ConfigurationGroup", "Configuration", "ZTListModel",
        "RecipeTimeline", "CupType", "CupTypeSettings" };
    QString source = QStringLiteral("import QtQuick 2.0\nimport com.zt.beverageseditor 1.0\nItem {\n"
                                    "    property bool embedded: beveragesEditor.embedded\n"
                                    "    property string unit: beveragesEditor.ingredientDoseUnit\n");
    // Each type becomes a property holding one object, for example "property QtObject oPump: Pump
    // {}". A single component thus creates all of them, and one unknown or refused type makes the
    // whole creation fail with an error that names it.
    for (QString const &type : creatable)
        source += QStringLiteral("    property QtObject o%1: %1 {}\n").arg(type);
    source += QStringLiteral("}\n");
    QQmlComponent component(&engine);
    // The made-up address gives the source a name by which its warnings are found again in the
    // filter further down.
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/generated/Types.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("embedded").toBool(), true);
    QCOMPARE(root->property("unit").toString(), QStringLiteral("ml"));
    for (QString const &type : creatable)
        QVERIFY2(root->property(qPrintable(QLatin1Char('o') + type)).value<QObject *>(), qPrintable(type));
    // Deleted before the warnings are read, so those given while the objects are taken down count
    // as well.
    root.reset();

    // Creation must fail, and with exactly this text, so a type that turned creatable or lost its
    // own reason is noticed.
    QList<QPair<QString, QString>> const refused { { "BeveragesEditor", "BeveragesEditor cannot be created in QML" },
        { "AbstractPreparationStep", "AbstractPreparationStep cannot be created in QML" },
        { "AbstractIngredient", "AbstractIngredient cannot be created in QML" },
        { "InstantIngredient", "InstantIngredient cannot be created in QML" },
        { "EspressoIngredient", "EspressoIngredient cannot be created in QML" },
        { "DrySugarIngredient", "DrySugarIngredient cannot be created in QML" },
        { "SyrupIngredient", "SyrupIngredient cannot be created in QML" },
        { "InputsOutputs", "Element is not creatable." }, { "Preselection", "Element is not creatable." } };
    for (auto const &entry : refused) {
        // A new component for each type keeps its error list free of the errors of the types
        // before it.
        QQmlComponent refusedComponent(&engine);
        refusedComponent.setData(
            QStringLiteral("import com.zt.beverageseditor 1.0\n%1 {}\n").arg(entry.first).toUtf8(), QUrl());
        QVERIFY2(refusedComponent.isError(), qPrintable(entry.first));
        QString const error = refusedComponent.errors().value(0).description();
        QCOMPARE(error, entry.second);
    }
    // Only the engine's own warnings count: the environment's log lines pass through the same handler.
    QStringList const qmlWarnings = warnings.warnings().filter(QStringLiteral("qrc:/generated/"))
        + warnings.warnings().filter(QStringLiteral("QML"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join(QLatin1Char('\n'))));

    QCOMPARE(BeveragesEditor::fileLocation(), QStringLiteral("qrc:/com/zt/beverageseditor"));
    // QImage is null both when the resource is not there and when it cannot be decoded, so the
    // check covers the resource list and the image data.
    for (char const *name : { "canisterIcon.png", "cupIcon.png", "cupTypeIcon.png", "default_beverage.png",
             "default_specialProduct.png", "deleteBlueIcon.png", "icon_layout_header.png",
             "new_snack_food_product_default_image.png", "pumpBottom.png", "pumpLeft.png", "pumpRight.png",
             "pumpTop.png", "rowBorder.png", "upSelectionArrow.png", "warningIcon.png" }) {
        QString const path = QStringLiteral(":/com/zt/beverageseditor/gfx/") + QLatin1String(name);
        QVERIFY2(!QImage(path).isNull(), name);
    }
}

void TestBeveragesEditor::productTypeTables_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("model");
    QTest::newRow("beverage") << int(Product::BeverageType) << "beverages";
    QTest::newRow("snack") << int(Product::SnackType) << "snacks";
    QTest::newRow("special") << int(Product::SpecialType) << "specialproducts";
    QTest::newRow("promotion") << int(Product::PromotionType) << "promotions";
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType) << "coffeeToGoProducts";
    QTest::newRow("upselling") << int(Product::UpsellingType) << "upsellingProducts";
    // An empty model name stands for "no list". AnyType and the numbers -1 and 7 must all give
    // null and not fall into one of the lists.
    QTest::newRow("any") << int(Product::AnyType) << "";
    QTest::newRow("-1") << -1 << "";
    QTest::newRow("7") << 7 << "";
}

void TestBeveragesEditor::productTypeTables()
{
    QFETCH(int, type);
    QFETCH(QString, model);
    // The list is read through the property of that name and not through a getter, which also
    // checks that QML can reach it. The next line catches a wrong property name, which would
    // otherwise compare null with null.
    ListModel *expected = model.isEmpty() ? nullptr : m_editor->property(qPrintable(model)).value<ListModel *>();
    QVERIFY(model.isEmpty() || expected);
    QCOMPARE(m_editor->listModelByType(type), expected);
    // Nothing is selected in a new editor.
    QCOMPARE(m_editor->selectedProductByType(type), static_cast<Product *>(nullptr));
}

void TestBeveragesEditor::summaryLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<bool>("exceeded");
    // -1 switches the limit off, while 0 is a real limit that a quantity of 1 already exceeds.
    // With limit 3, a quantity of 3 still passes and 4 does not.
    QTest::newRow("no limit") << -1 << 1000 << false;
    QTest::newRow("under") << 3 << 2 << false;
    QTest::newRow("at") << 3 << 3 << false;
    QTest::newRow("over") << 3 << 4 << true;
    QTest::newRow("zero limit") << 0 << 1 << true;
}

void TestBeveragesEditor::summaryLimit()
{
    QFETCH(int, limit);
    QFETCH(int, quantity);
    QFETCH(bool, exceeded);
    Summary const summary(limit, quantity);
    QCOMPARE(summary.limitExceeded(), exceeded);
    // The value has to survive the way through a QVariant, which copies it; a copy that lost the
    // limit or the quantity would give another answer in the "over" row.
    QVariant const wrapped = QVariant::fromValue(summary);
    QCOMPARE(wrapped.value<Summary>().limitExceeded(), exceeded);
}

void TestBeveragesEditor::lastError()
{
    LogCatcher log;
    QVERIFY(!m_editor->hasLastError());
    m_editor->setLastError(QStringLiteral("Too many steps"));
    QVERIFY(m_editor->hasLastError());
    QCOMPARE(m_editor->lastError(), QStringLiteral("Too many steps"));
    // The text is logged exactly once, as a warning, and the entry names the function that raised
    // it.
    QCOMPARE(log.count(QStringLiteral("Editor error message to user: \"Too many steps\""), LogLevel::Warning), 1);
    QVERIFY(log.contains(QStringLiteral("void BeveragesEditor::setLastError(const QString&)")));
    m_editor->resetLastError();
    QVERIFY(!m_editor->hasLastError());
    // Emptied so that the entry of the first error cannot be taken for one caused by the empty
    // text. Setting an empty error must log nothing.
    log.clear();
    m_editor->setLastError(QString());
    QVERIFY(!log.contains(QStringLiteral("Editor error message")));
}

// The editor follows the manager by itself: opening and closing a group each give one signal, and
// no method of the editor is called to bring this about.
void TestBeveragesEditor::groupChange()
{
    QSignalSpy groupChanged(m_editor.get(), &BeveragesEditor::configurationGroupChanged);
    QVERIFY(manager()->setConfigurationGroup(m_groupFile));
    QCOMPARE(groupChanged.count(), 1);
    ConfigurationGroupDatabase *database = m_fixture->environment()->configurationGroup();
    QVERIFY(database);
    // The cast gives both sides of the comparison the same pointer type.
    QCOMPARE(m_editor->loader()->database(), static_cast<AbstractPhysicalDatabase *>(database));
    QCOMPARE(m_editor->configurationGroup(), manager()->configurationGroup());

    // From here on database is only compared and not followed, so the check does not depend on the
    // object still being usable.
    QVERIFY(manager()->resetConfigurationGroup());
    QCOMPARE(groupChanged.count(), 2);
    QVERIFY(!m_editor->configurationGroup());
    // No group: the loader stays where it was.
    QCOMPARE(m_editor->loader()->database(), static_cast<AbstractPhysicalDatabase *>(database));
}

// Choosing a configuration must set the loader's ids, fill the editor's machine from the file and
// connect the editor to the direct selection settings once. Reloading must then not add a second
// connection.
void TestBeveragesEditor::configurationChange()
{
    QSignalSpy changed(m_editor.get(), &BeveragesEditor::configurationChanged);
    QVERIFY(openCafe());
    QCOMPARE(changed.count(), 1);
    Configuration *configuration = manager()->configuration();
    QVERIFY(m_editor->configurationOpened());
    QCOMPARE(m_editor->configuration(), configuration);
    QCOMPARE(m_editor->loader()->configurationId(), FirstId);
    QCOMPARE(m_editor->loader()->machineSettingsId(), configuration->machineSettings()->dbId());
    QCOMPARE(m_editor->loader()->generalSettingsId(), configuration->generalSettings()->id());
    // The expected number comes from the file. The check that it is above 0 keeps the comparisons
    // below from passing on two empty lists.
    int const storedPumps
        = value(QStringLiteral("SELECT COUNT(*) FROM Pump WHERE id_physical_machine = %1").arg(machineOf(FirstId)))
              .toInt();
    QVERIFY(storedPumps > 0);
    QCOMPARE(m_editor->physicalMachine()->pumps().size(), storedPumps);
    QCOMPARE(m_editor->pumpList().size(), storedPumps);
    // The edited machine is the editor's own.
    QVERIFY(m_editor->physicalMachine() != configuration->physicalMachine());

    DirectSelectionSettings *direct = configuration->generalSettings()->directSelectionSettings();
    // Exactly one receiver is expected. A count of 2 would mean that the editor had connected
    // twice and would handle each change twice.
    QCOMPARE(ReceiverCount::of(direct, SIGNAL(selectionModeSetupChanged())), 1);
    QVERIFY(manager()->reloadPostEditor());
    // Asked for again after the reload, so that the count is taken on the settings that are now in
    // use.
    Configuration *reloaded = manager()->configuration();
    QCOMPARE(
        ReceiverCount::of(reloaded->generalSettings()->directSelectionSettings(), SIGNAL(selectionModeSetupChanged())),
        1);
    QCOMPARE(changed.count(), 2);
}

void TestBeveragesEditor::nullConfiguration()
{
    QVERIFY(openCafe());
    // Shows that there was something to unload; otherwise the empty lists below would prove
    // nothing.
    QVERIFY(!m_editor->canisterList().isEmpty());
    QSignalSpy opened(m_editor.get(), &BeveragesEditor::configurationOpenedChanged);
    QSignalSpy changed(m_editor.get(), &BeveragesEditor::configurationChanged);
    // Only the configuration is closed and the group stays open. The editor must still empty its
    // machine, its pump and canister lists and each canister group, and must tell of it once.
    QVERIFY(manager()->resetConfiguration());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(opened.count(), 1);
    QVERIFY(!m_editor->configurationOpened());
    QVERIFY(m_editor->physicalMachine()->pumps().isEmpty());
    QVERIFY(m_editor->physicalMachine()->canisters().isEmpty());
    QVERIFY(m_editor->pumpList().isEmpty());
    QVERIFY(m_editor->pumpsSortedByMixerList().isEmpty());
    QVERIFY(m_editor->canisterList().isEmpty());
    for (CanisterGroup *group : m_editor->canisterGroups())
        QVERIFY(group->canisterList().isEmpty());
    // The lookup has to cope with the emptied list and answer null.
    QCOMPARE(m_editor->canisterByType(0), static_cast<Canister *>(nullptr));
}

void TestBeveragesEditor::loadAllSignals()
{
    // The group is opened before the spies are attached, so they count only what loading the
    // configuration gives.
    QVERIFY(manager()->setConfigurationGroup(m_groupFile));
    QSignalSpy pumps(m_editor.get(), &BeveragesEditor::pumpsChanged);
    QSignalSpy groups(m_editor.get(), &BeveragesEditor::canisterGroupsChanged);
    QSignalSpy espresso(m_editor.get(), &BeveragesEditor::espressoGroupChanged);
    QSignalSpy ingredient(m_editor.get(), &BeveragesEditor::selectedIngredientChanged);
    QSignalSpy categories(m_editor.get(), &BeveragesEditor::categoriesChanged);
    QSignalSpy layout(m_editor->physicalLayoutHelper(), &AbstractPhysicalLayoutHelper::physicalLayoutChanged);
    QSignalSpy opened(m_editor.get(), &BeveragesEditor::configurationOpenedChanged);
    QVERIFY(manager()->setConfiguration(FirstId));
    // The loading flag keeps the unload's and the canister loading's own signals back: one of each. (The pump
    // list follows the machine's refill, before the load.)
    QVERIFY(pumps.count() >= 1);
    QCOMPARE(groups.count(), 1);
    QCOMPARE(espresso.count(), 1);
    QCOMPARE(layout.count(), 1);
    QCOMPARE(ingredient.count(), 0);
    QCOMPARE(categories.count(), 0);
    QCOMPARE(opened.count(), 1);
    QVERIFY(!m_editor->isLoading());

    // Opened already: cleared then set again.
    opened.clear();
    QVERIFY(manager()->reloadPostEditor());
    QCOMPARE(opened.count(), 2);
    QVERIFY(m_editor->configurationOpened());

    // Outside loadAll the unload tells everything.
    pumps.clear();
    categories.clear();
    ingredient.clear();
    m_editor->unload();
    QCOMPARE(pumps.count(), 1);
    QCOMPARE(categories.count(), 1);
    QCOMPARE(ingredient.count(), 1);
}

void TestBeveragesEditor::reloadPostEditor()
{
    // The row is changed behind the editor's back. It must keep the old name until the reload,
    // which the check before the reload confirms, and show the new one in each pump afterwards.
    QVERIFY(openCafe());
    QVERIFY(
        run(QStringLiteral("UPDATE Pump SET name = 'Renamed' WHERE id_physical_machine = %1").arg(machineOf(FirstId))));
    QVERIFY(m_editor->pumpList().first()->name() != QLatin1String("Renamed"));
    QSignalSpy changed(m_editor.get(), &BeveragesEditor::configurationChanged);
    QVERIFY(manager()->reloadPostEditor());
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_editor->pumpList().isEmpty());
    for (Pump const *pump : m_editor->pumpList())
        QCOMPARE(pump->name(), QStringLiteral("Renamed"));
}

// A reload while the page is shown must not flicker: the visible state is kept without a signal,
// and configuration and pumps are there again at the end.
void TestBeveragesEditor::reloadWhileVisible()
{
    QVERIFY(openCafe());
    m_editor->setVisible(true);
    QSignalSpy visible(m_editor.get(), &BeveragesEditor::visibleChanged);
    QSignalSpy loaded(m_editor.get(), &BeveragesEditor::productsAndRecipesLoadedChanged);
    QVERIFY(manager()->reloadPostEditor());
    QVERIFY(m_editor->visible());
    QCOMPARE(visible.count(), 0);
    QVERIFY(m_editor->configurationOpened());
    QVERIFY(!m_editor->pumpList().isEmpty());
}

void TestBeveragesEditor::visibilityCycle()
{
    QVERIFY(openCafe());
    QSignalSpy visible(m_editor.get(), &BeveragesEditor::visibleChanged);
    QSignalSpy pumps(m_editor.get(), &BeveragesEditor::pumpsChanged);
    // The editor starts hidden, so this changes nothing and must neither signal nor reload the
    // pumps.
    m_editor->setVisible(false);
    QCOMPARE(visible.count(), 0);
    QCOMPARE(pumps.count(), 0);

    // An unsaved removal is dropped when the page is shown.
    int const stored = m_editor->physicalMachine()->pumps().size();
    Pump *removed = m_editor->physicalMachine()->pumps().first();
    // The helper takes the pump out of the machine and notes its id; the row in the file stays.
    // This is the unsaved state that showing the page has to discard.
    QVERIFY(m_editor->physicalLayoutHelper()->removePump(removed));
    QVERIFY(!m_editor->physicalLayoutHelper()->removedPumpIds().isEmpty());
    m_editor->setVisible(true);
    QCOMPARE(visible.count(), 1);
    QCOMPARE(visible.first().first().toBool(), true);
    QVERIFY(m_editor->physicalLayoutHelper()->removedPumpIds().isEmpty());
    QCOMPARE(m_editor->physicalMachine()->pumps().size(), stored);
    QCOMPARE(m_editor->pumpList().size(), stored);
    // Setting the same value again must not signal a second time, since showing the page reloads
    // the layout.
    m_editor->setVisible(true);
    QCOMPARE(visible.count(), 1);

    // Hiding empties the lists but leaves the configuration alone, so they are filled again only
    // by a later load.
    m_editor->setVisible(false);
    QCOMPARE(visible.count(), 2);
    QCOMPARE(visible.last().first().toBool(), false);
    QVERIFY(m_editor->pumpList().isEmpty());
    QVERIFY(m_editor->espressoGroup()->canisterList().isEmpty());
}

void TestBeveragesEditor::loadConfigurationGroup_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("opens");
    QTest::newRow("plain path") << 0 << true;
    QTest::newRow("file url") << 1 << true;
    QTest::newRow("missing file") << 2 << false;
}

void TestBeveragesEditor::loadConfigurationGroup()
{
    QFETCH(int, form);
    QFETCH(bool, opens);
    QVERIFY(openCafe());
    // Read before the attempt, as it is the value that must still stand after a failed load.
    QUrl const before = m_editor->configurationGroupUrl();
    QString const path = m_fixture->folder() + (form == 2 ? QStringLiteral("Missing.sqlite") : m_bar);
    QUrl given;
    if (form == 1)
        given = QUrl(QStringLiteral("file://") + path);
    else
        given = QUrl(path);
    LogCatcher log;
    QCOMPARE(m_editor->loadConfigurationGroup(given), opens);
    if (opens) {
        QCOMPARE(m_editor->configurationGroupUrl().toString(), QStringLiteral("file://") + path);
        QCOMPARE(QFileInfo(manager()->configurationGroup()->fileName()).fileName(), m_bar);
        // The loader must have moved to the new group's database; otherwise later loads would
        // still read from Cafe.
        QCOMPARE(m_editor->loader()->database(),
            static_cast<AbstractPhysicalDatabase *>(m_fixture->environment()->configurationGroup()));
    } else {
        QCOMPARE(m_editor->configurationGroupUrl(), before);
        QCOMPARE(log.count(QStringLiteral("bool BeveragesEditor::loadConfigurationGroup(const QUrl&) failed to load "
                                          "configuration group \"")
                         + given.toString() + QLatin1Char('"'),
                     LogLevel::Error),
            1);
    }
}

void TestBeveragesEditor::discardAll()
{
    QVERIFY(openCafe());
    // Attached after the load, so a count of 0 shows that discarding did not set the configuration
    // anew.
    QSignalSpy changed(m_editor.get(), &BeveragesEditor::configurationChanged);
    QVERIFY(m_editor->discardAll());
    // The open group is not opened again.
    QCOMPARE(changed.count(), 0);
    QVERIFY(m_editor->configurationOpened());
}

void TestBeveragesEditor::pumpFlags_data()
{
    QTest::addColumn<QList<int>>("pumps"); // logical id and output pairs
    QTest::addColumn<bool>("anyStep");
    QTest::addColumn<bool>("cupOutlet");
    QTest::addColumn<QList<bool>>("flags"); // right, left, still, sparkling
    using Flags = QList<bool>;
    // Second hot water on its own valve counts as the left outlet. On another output, here 81, it
    // counts as the right outlet, and then only while hot water is allowed with any step.
    QTest::newRow("second hot water on its valve")
        << QList<int> { InputsOutputs::SecondHotWater, InputsOutputs::IOValveSecondHotWater } << true << false
        << Flags { false, true, false, false };
    QTest::newRow("second hot water elsewhere, any step")
        << QList<int> { InputsOutputs::SecondHotWater, 81 } << true << false << Flags { true, false, false, false };
    QTest::newRow("second hot water elsewhere")
        << QList<int> { InputsOutputs::SecondHotWater, 81 } << false << false << Flags { false, false, false, false };
    QTest::newRow("hot water pump") << QList<int> { InputsOutputs::HotWaterPump, 90 } << false << false
                                    << Flags { true, false, false, false };
    QTest::newRow("CO2") << QList<int> { InputsOutputs::ColdWaterCO2, 70 } << false << false
                         << Flags { false, false, false, true };
    QTest::newRow("mixer, any step") << QList<int> { InputsOutputs::Instant1Pump, 81 } << true << false
                                     << Flags { true, false, false, false };
    QTest::newRow("mixer") << QList<int> { InputsOutputs::Instant1Pump, 81 } << false << false
                           << Flags { false, false, false, false };
    // The pump is the same as in the row before. Only the helper's answer to cupOutletPump()
    // differs, and that alone turns on the still-water flag.
    QTest::newRow("cup outlet pump") << QList<int> { InputsOutputs::Instant1Pump, 81 } << false << true
                                     << Flags { false, false, true, false };
}

// Lets a case decide which pump is the cup outlet, apart from the pumps in the machine. It is null
// until set, which means that there is no such pump.
class OutletHelper : public AbstractPhysicalLayoutHelper
{
public:
    using AbstractPhysicalLayoutHelper::AbstractPhysicalLayoutHelper;
    Pump *outlet = nullptr;
    Pump *cupOutletPump() override { return outlet; }
};

// Uses an editor of its own, because the helper has to be given on construction. The setting, the
// pumps and the outlet must all be in place before loadPumps(), after which the flags are read.
void TestBeveragesEditor::pumpFlags()
{
    QFETCH(QList<int>, pumps);
    QFETCH(bool, anyStep);
    QFETCH(bool, cupOutlet);
    QFETCH(QList<bool>, flags);
    settings()->m_allowHotWaterWithAnyStep = anyStep;
    auto *helper = new OutletHelper;
    BeveragesEditor editor(helper);
    QList<Pump *> made;
    // Takes the numbers two at a time, id and then output. A last number without a partner would
    // be left out.
    for (int i = 0; i + 1 < pumps.size(); i += 2) {
        made.append(newPump(InputsOutputs::LogicalPumpId(pumps.at(i)), QStringLiteral("P%1").arg(i), pumps.at(i + 1)));
        QVERIFY(editor.physicalMachine()->addPump(made.last()));
    }
    if (cupOutlet)
        helper->outlet = made.first();
    editor.loadPumps();
    QCOMPARE(QList<bool>({ editor.hasHotWaterRightOutlet(), editor.hasHotWaterLeftOutlet(), editor.hasColdStillWater(),
                 editor.hasColdSparklingWater() }),
        flags);
    // Gives the logical id of the outlet pump, and NoPump when the helper names none.
    QCOMPARE(editor.coldWaterStillPump(), cupOutlet ? made.first()->logicalId() : InputsOutputs::NoPump);
}

// Ids and outputs are mixed on purpose so that the two lists differ: one gives outputs 70, 81, 82,
// the other the same pumps the opposite way round.
void TestBeveragesEditor::pumpOrderAndLookups()
{
    Pump *mixerB = newPump(InputsOutputs::Instant1Pump, QStringLiteral("Mixer B"), 82);
    Pump *mixerA = newPump(InputsOutputs::Instant2Pump, QStringLiteral("Mixer A"), 81);
    Pump *cold = newPump(InputsOutputs::ColdWaterCO2, QStringLiteral("Cold"), 70);
    setMachine({ mixerB, mixerA, cold }, {});
    QCOMPARE(m_editor->pumpList(), QList<Pump *>({ cold, mixerA, mixerB }));
    QCOMPARE(m_editor->pumpsSortedByMixerList(), QList<Pump *>({ mixerB, mixerA, cold }));
    QCOMPARE(m_editor->pump(InputsOutputs::ColdWaterCO2), cold);
    QCOMPARE(m_editor->pump(InputsOutputs::HotWaterPump), static_cast<Pump *>(nullptr));
    settings()->m_allowHotWaterWithAnyStep = true;
    // An instant pump stands in for the missing hot-water pump.
    Pump *standIn = m_editor->pump(InputsOutputs::HotWaterPump);
    QVERIFY(standIn == mixerA || standIn == mixerB);
    QCOMPARE(m_editor->pump(InputsOutputs::SecondHotWater), static_cast<Pump *>(nullptr));

    QSignalSpy changed(m_editor.get(), &BeveragesEditor::pumpsChanged);
    // Empties the editor's lists and leaves the machine's pumps alone, which is why the signal
    // sent below can bring all three back.
    m_editor->clearPumps();
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_editor->pumpList().isEmpty());
    // The machine's own list change rebuilds the lists.
    emit m_editor->physicalMachine()->pumpsListChanged();
    QCOMPARE(m_editor->pumpList().size(), 3);
}

// A pump counts as calibrated once both the low and the high speed are done. The case follows
// three pumps through planning, half-done and finished calibrations, a reset and a reload of the
// pumps.
void TestBeveragesEditor::calibrationBookkeeping()
{
    Pump *a = newPump(InputsOutputs::Instant1Pump, QStringLiteral("A"), 82);
    Pump *b = newPump(InputsOutputs::Instant2Pump, QStringLiteral("B"), 81);
    Pump *c = newPump(InputsOutputs::Instant3Pump, QStringLiteral("C"), 80);
    setMachine({ a, b, c }, {});
    auto const low = Pump::LowCalibrationSpeed;
    auto const high = Pump::HighCalibrationSpeed;

    // With nothing recorded the pump is not calibrated, and taking back a speed answers false.
    QVERIFY(!m_editor->pumpCalibratedAtSpeed(a, low));
    QVERIFY(!m_editor->removeCalibratingPumpAtSpeed(a, low));
    m_editor->addPumpCalibrationToDo(a);
    // Planned a second time on purpose: the list must hold the pump only once.
    m_editor->addPumpCalibrationToDo(a);
    QCOMPARE(m_editor->calibrationsToDo(), QList<Pump *> { a });
    m_editor->addPumpCalibratedAtSpeed(a, low);
    QVERIFY(m_editor->pumpCalibratedAtLeastOneSpeed(a));
    QVERIFY(!m_editor->pumpCalibrated(a));
    m_editor->addPumpCalibrationToDo(b);
    // A half-done pump is listed with the speed still to do, a pump not yet begun by its name
    // alone. A has its low speed done, so the high one is named.
    QCOMPARE(m_editor->calibrationToDoInString(), QStringLiteral("A (HighCalibrationSpeed), B"));
    // The second speed completes A, which also takes it off the list of calibrations to do without
    // a further call.
    m_editor->addPumpCalibratedAtSpeed(a, high);
    QVERIFY(m_editor->pumpCalibrated(a));
    QCOMPARE(m_editor->calibrationsToDo(), QList<Pump *> { b });
    QCOMPARE(m_editor->calibrationToDoInString(), QStringLiteral("B"));

    // A half-done calibration is forgotten by the reset, a complete one kept.
    m_editor->addPumpCalibratedAtSpeed(b, high);
    m_editor->addPumpCalibrationToDo(c);
    m_editor->addPumpCalibratedAtSpeed(c, low);
    QCOMPARE(m_editor->calibrationToDoInString(), QStringLiteral("B (LowCalibrationSpeed), C (HighCalibrationSpeed)"));
    QVERIFY(m_editor->hasCalibrationToDo());
    m_editor->resetCalibrationToDo();
    QVERIFY(!m_editor->hasCalibrationToDo());
    QVERIFY(!m_editor->pumpCalibratedAtLeastOneSpeed(b));
    QVERIFY(!m_editor->pumpCalibratedAtLeastOneSpeed(c));
    QVERIFY(m_editor->pumpCalibrated(a));
    QCOMPARE(m_editor->calibrationToDoInString(), QString());

    // A new calibration starts from nothing; the records outlive a pump reload.
    m_editor->addPumpCalibrationToDo(a);
    QVERIFY(!m_editor->pumpCalibratedAtLeastOneSpeed(a));
    m_editor->addPumpCalibratedAtSpeed(a, low);
    m_editor->addPumpCalibratedAtSpeed(a, high);
    m_editor->loadPumps();
    QVERIFY(m_editor->pumpCalibrated(a));
    // Taking one of the two speeds back makes a finished calibration incomplete again, and true
    // tells that there was something to remove.
    QVERIFY(m_editor->removeCalibratingPumpAtSpeed(a, high));
    QVERIFY(!m_editor->pumpCalibrated(a));
    m_editor->addPumpCalibrationToDo(b);
    m_editor->removePumpCalibrationToDo(b);
    QVERIFY(!m_editor->hasCalibrationToDo());
    // Unlike resetCalibrationToDo(), this also forgets what was done outside the list: A still had
    // its low speed recorded.
    m_editor->resetPumpsCalibration();
    QVERIFY(!m_editor->pumpCalibratedAtLeastOneSpeed(a));
}

// First a save that works, then one in which a single pump's update is refused. The result must be
// false, yet the refusal must not keep the other pumps from being written.
void TestBeveragesEditor::savePumpsWithFailingWrite()
{
    QVERIFY(openCafe());
    QList<Pump *> const pumps = m_editor->pumpList();
    QVERIFY(pumps.size() >= 2);
    for (Pump *pump : pumps)
        pump->setName(QStringLiteral("Saved %1").arg(pump->dbId()));
    // This save puts a known name in each row, the one expected to remain for the pump that is
    // refused afterwards.
    QVERIFY(m_editor->savePumps());
    QCOMPARE(value(QStringLiteral("SELECT name FROM Pump WHERE id_pump = %1").arg(pumps.first()->dbId())),
        QStringLiteral("Saved %1").arg(pumps.first()->dbId()));

    int const refused = pumps.first()->dbId();
    // The condition limits the refusal to one row. RAISE(ABORT) undoes the statement that fired
    // the trigger and leaves earlier statements as they are.
    QVERIFY(run(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Pump WHEN OLD.id_pump = %1 BEGIN "
                               "SELECT RAISE(ABORT, 'refused'); END")
                    .arg(refused)));
    for (Pump *pump : pumps)
        pump->setName(QStringLiteral("Again %1").arg(pump->dbId()));
    QVERIFY(!m_editor->savePumps());
    // The other pumps are still written.
    QCOMPARE(value(QStringLiteral("SELECT name FROM Pump WHERE id_pump = %1").arg(refused)),
        QStringLiteral("Saved %1").arg(refused));
    QCOMPARE(value(QStringLiteral("SELECT name FROM Pump WHERE id_pump = %1").arg(pumps.last()->dbId())),
        QStringLiteral("Again %1").arg(pumps.last()->dbId()));
}

// Sorts one canister of each kind into the editor's groups, along with two odd ones: a group
// number that no group stands for, and an output that is not among those listed.
void TestBeveragesEditor::canisterGrouping()
{
    Pump *mixer = newPump(InputsOutputs::Instant1Pump, QStringLiteral("Mixer"), 81);
    Canister *espresso = newCanister(1, QStringLiteral("Beans"), 59, 0);
    // Group 7 has no counterpart in the editor, and the canister is expected among the espresso
    // canisters.
    Canister *unknown = newCanister(2, QStringLiteral("Odd"), 60, 7);
    Canister *powder = newCanister(3, QStringLiteral("Milk"), 51, 1);
    Canister *other = newCanister(4, QStringLiteral("Sugar"), 52, 2);
    Canister *syrup = newCanister(5, QStringLiteral("Vanilla"), 53, 3);
    Canister *tea = newCanister(6, QStringLiteral("Tea"), 54, 4);
    // Output 3 keeps this one out of the canister list although its group number 1 is a normal
    // one.
    Canister *outside = newCanister(7, QStringLiteral("Nowhere"), 3, 1);
    // Attached before the machine is filled, so the count covers the whole of setMachine(), and
    // one load must give one signal.
    QSignalSpy groups(m_editor.get(), &BeveragesEditor::syrupGroupChanged);
    setMachine({ mixer },
        { { espresso, mixer }, { unknown, mixer }, { powder, mixer }, { other, mixer }, { syrup, mixer },
            { tea, mixer }, { outside, mixer } });
    QCOMPARE(groups.count(), 1);
    // Listed in the machine's output order; a canister on no listed output is left out.
    QCOMPARE(m_editor->canisterList(), QList<Canister *>({ espresso, unknown, powder, other, syrup, tea }));
    QCOMPARE(m_editor->espressoGroup()->canisterList(), QList<Canister *>({ espresso, unknown }));
    QCOMPARE(m_editor->powderGroup()->canisterList(), QList<Canister *> { powder });
    QCOMPARE(m_editor->otherGroup()->canisterList(), QList<Canister *> { other });
    QCOMPARE(m_editor->syrupGroup()->canisterList(), QList<Canister *> { syrup });
    QCOMPARE(m_editor->teaBrewerGroup()->canisterList(), QList<Canister *> { tea });
    QVERIFY(m_editor->fakeGroup()->canisterList().isEmpty());
    // The first canister of the group is selected by the load itself.
    QCOMPARE(m_editor->espressoGroup()->selectedCanister(), espresso);
    QCOMPARE(m_editor->syrupCanisterNames(), QStringList { QStringLiteral("Vanilla") });
    QCOMPARE(m_editor->canisterNames().size(), 6);
    QCOMPARE(m_editor->canisterGroup(powder), m_editor->powderGroup());
    // A canister that was left out belongs to no list, and the lookup then answers with the
    // "other" group and not with null.
    QCOMPARE(m_editor->canisterGroup(outside), m_editor->otherGroup());
}

void TestBeveragesEditor::ingredientTexts_data()
{
    QTest::addColumn<bool>("ingredientsMenu");
    QTest::newRow("no ingredients menu") << false;
    QTest::newRow("ingredients menu") << true;
}

void TestBeveragesEditor::ingredientTexts()
{
    QFETCH(bool, ingredientsMenu);
    // Set before the configuration is opened, so the setting holds for the first load as well as
    // for the one below.
    settings()->m_hasIngredientsMenu = ingredientsMenu;
    QVERIFY(openCafe());
    QVERIFY(!m_editor->canisterList().isEmpty());
    Canister *canister = m_editor->canisterList().first();
    // Only the object in memory is emptied. Whether loadCanisters() fills the text again shows
    // whether it was read from the database.
    canister->setIngredient(QString());
    m_editor->loadCanisters();
    // The texts come from the database only when no ingredients menu edits them.
    QCOMPARE(canister->ingredient().isEmpty(), ingredientsMenu);
}

// Saving the espresso group also carries the minimum calibration of the grinder canisters into the
// espresso settings: output 59 feeds grinder 1 and output 60 grinder 2. The case checks the stored
// row and the running settings, including what happens when the settings cannot be written.
void TestBeveragesEditor::grinderCalibrations()
{
    QVERIFY(openCafe());
    Configuration *configuration = manager()->configuration();
    EspressoSettings *espresso = configuration->espressoSettings();
    int const before2 = espresso->calibrationGrinder2();
    Pump *pump = newPump(InputsOutputs::Instant1Pump, QStringLiteral("Mixer"), 81);
    int const product = storedProduct();
    Canister *first = newCanister(1, QStringLiteral("Grinder 1"), 59, 0, product);
    Canister *second = newCanister(2, QStringLiteral("Grinder 2"), 60, 0, product);
    Canister *third = newCanister(3, QStringLiteral("Grinder 3"), 61, 0, product);
    first->setCalibrationMin(4321);
    second->setCalibrationMin(5432);
    third->setCalibrationMin(6543);
    setMachine({ pump }, { { first, pump }, { second, pump }, { third, pump } });
    // The machine was emptied and filled by hand, so the stored id is set again here. Without it
    // the canisters would not be saved under the machine of this configuration.
    m_editor->physicalMachine()->dbId = value(QStringLiteral("SELECT %1").arg(machineOf(FirstId))).toInt();
    QVERIFY(m_editor->saveCanisterGroup(m_editor->espressoGroup()));
    QString const row = QStringLiteral("FROM Espresso_Settings WHERE id_espresso_settings = %1").arg(espresso->dbId());
    QCOMPARE(value(QStringLiteral("SELECT calibration_grinder_1 ") + row).toInt(), 4321);
    QCOMPARE(value(QStringLiteral("SELECT calibration_grinder_2 ") + row).toInt(), 5432);
    QCOMPARE(espresso->calibrationGrinder1(), 4321);
    QVERIFY(before2 != 6543);
    // Each canister is stored with its pump.
    QCOMPARE(value(QStringLiteral("SELECT logical_pump_id FROM Canister WHERE name = 'Grinder 3'")).toInt(),
        int(InputsOutputs::Instant1Pump));

    // The settings refuse the new calibration: the running settings keep the stored one.
    first->setCalibrationMin(7777);
    // Only the espresso settings are refused, not the canisters, so a false result shows that the
    // save also reports a failure in this second step.
    QVERIFY(run(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Espresso_Settings BEGIN SELECT RAISE(ABORT, "
                               "'refused'); END")));
    QVERIFY(!m_editor->saveCanisterGroup(m_editor->espressoGroup()));
    QCOMPARE(espresso->calibrationGrinder1(), 4321);
    QCOMPARE(value(QStringLiteral("SELECT calibration_grinder_1 ") + row).toInt(), 4321);
    QVERIFY(run(QStringLiteral("DROP TRIGGER refuse")));
    // Puts the value back to the stored one, so the refused 7777 plays no part in the steps that
    // follow.
    first->setCalibrationMin(4321);

    // Output 61 does not touch the grinders.
    QVERIFY(run(QStringLiteral("UPDATE Espresso_Settings SET calibration_grinder_1 = 1, calibration_grinder_2 = 2")));
    // The canisters on 59 and 60 no longer count as espresso, which leaves the one on 61 as the
    // only espresso canister when the group is saved.
    first->setCanisterGroup(Canister::NoGroup);
    second->setCanisterGroup(Canister::NoGroup);
    QVERIFY(m_editor->saveCanisterGroup(m_editor->espressoGroup()));
    QCOMPARE(value(QStringLiteral("SELECT calibration_grinder_1 || ',' || calibration_grinder_2 ") + row),
        QStringLiteral("1,2"));
    // A null group is answered with false.
    QVERIFY(!m_editor->saveCanisterGroup(nullptr));
}

// Two canisters in different groups are saved, and the first is refused by the database. The
// failure must be logged once with the canister's name and make the result false, while the syrup
// group is still written.
void TestBeveragesEditor::saveCanistersReportsFailedGroup()
{
    QVERIFY(openCafe());
    Pump *pump = newPump(InputsOutputs::Instant1Pump, QStringLiteral("Mixer"), 81);
    Canister *powder = newCanister(1, QStringLiteral("Refused"), 51, 1, storedProduct());
    Canister *syrup = newCanister(2, QStringLiteral("Syrup"), 53, 3, storedProduct());
    setMachine({ pump }, { { powder, pump }, { syrup, pump } });
    // The hand-made canisters have no row yet, so the refusal is set on INSERT. It goes by name,
    // as no id is known beforehand.
    QVERIFY(run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Canister WHEN NEW.name = 'Refused' BEGIN "
                               "SELECT RAISE(ABORT, 'refused'); END")));
    LogCatcher log;
    QVERIFY(!m_editor->saveCanisters());
    QCOMPARE(
        log.count(QStringLiteral("bool BeveragesEditor::saveCanisterGroup(CanisterGroup*) failed to save \"Refused\""),
            LogLevel::Error),
        1);
    // The other groups are still written.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Canister WHERE name = 'Syrup'")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Canister WHERE name = 'Refused'")).toInt(), 0);
    // With the refusal gone the same call must succeed, so a failed attempt does not spoil a later
    // one.
    QVERIFY(run(QStringLiteral("DROP TRIGGER refuse")));
    QVERIFY(m_editor->saveCanisters());
}

// Discarding writes the stored values back into the canister objects already there: the case goes
// on using the same pointer and expects the stored name in it.
void TestBeveragesEditor::discardCanistersChanges()
{
    QVERIFY(openCafe());
    QList<Canister *> const canisters = m_editor->canisterList();
    QVERIFY(!canisters.isEmpty());
    Canister *canister = canisters.first();
    QString const stored = canister->name();
    canister->setName(QStringLiteral("Changed"));
    QVERIFY(m_editor->discardCanistersChanges());
    QCOMPARE(canister->name(), stored);

    // A canister without a stored row keeps its state and fails the discard.
    QVERIFY(run(QStringLiteral("DELETE FROM Canister WHERE id_canister = %1").arg(canister->dbId())));
    canister->setName(QStringLiteral("Changed"));
    QVERIFY(!m_editor->discardCanistersChanges());
    QCOMPARE(canister->name(), QStringLiteral("Changed"));
}

void TestBeveragesEditor::canisterVisibility_data()
{
    QTest::addColumn<int>("state"); // 0 no step, 1 new step, 2 editing an instant step on the mixer
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<bool>("canAdd");
    // The names stand in the order of the editor's canister list, since the shown names are
    // gathered in that order and compared as a list.
    QStringList const all { "Beans", "Milk", "Choco", "Other mixer", "Sugar", "Vanilla", "Tea" };
    QTest::newRow("no step") << 0 << all << false;
    QTest::newRow("new step") << 1 << all << true;
    // Choco alone remains. Milk is already in the step, "Other mixer" hangs on another pump, and
    // the rest belong to groups other than powder.
    QTest::newRow("instant step on the mixer using milk") << 2 << QStringList { "Choco" } << true;
}

// Checks which canisters the step wizard offers. Each canister has its own product id, so none is
// hidden for sharing a product with the milk in the step.
void TestBeveragesEditor::canisterVisibility()
{
    QFETCH(int, state);
    QFETCH(QStringList, visible);
    QFETCH(bool, canAdd);
    Pump *mixer = newPump(InputsOutputs::Instant1Pump, QStringLiteral("Mixer A"), 81);
    Pump *otherMixer = newPump(InputsOutputs::Instant2Pump, QStringLiteral("Mixer B"), 82);
    Canister *milk = newCanister(10, QStringLiteral("Milk"), 51, 1, 11);
    QList<QPair<Canister *, Pump *>> const canisters { { newCanister(1, QStringLiteral("Beans"), 59, 0, 10), mixer },
        { milk, mixer }, { newCanister(11, QStringLiteral("Choco"), 52, 1, 12), mixer },
        { newCanister(12, QStringLiteral("Other mixer"), 53, 1, 13), otherMixer },
        { newCanister(13, QStringLiteral("Sugar"), 54, 2, 14), mixer },
        { newCanister(14, QStringLiteral("Vanilla"), 55, 3, 15), mixer },
        { newCanister(15, QStringLiteral("Tea"), 56, 4, 16), mixer } };
    setMachine({ mixer, otherMixer }, canisters);
    StepWizardHelper *wizard = m_editor->stepWizardHelper();
    // The step lives on the stack and the wizard is only lent a pointer to it.
    InstantPreparationStep step(mixer);
    if (state == 2) {
        // Gives the edited step milk as an ingredient, which is what must take milk off the
        // offered list.
        auto *ingredient = new InstantIngredient(&step);
        ingredient->setCanister(milk);
        step.addIngredient(ingredient);
    }
    if (state == 1) {
        wizard->setStep(&step);
        wizard->setMode(StepWizardHelper::NewStepMode);
    } else if (state == 2) {
        wizard->setMode(StepWizardHelper::StepEditionMode);
        wizard->setStep(&step);
    }
    // Visibility is worked out on request, after step and mode are set; the flags are then read
    // from the canisters themselves.
    QVERIFY(m_editor->updateVisibleCanister());
    QStringList shown;
    for (Canister const *canister : m_editor->canisterList()) {
        if (canister->isVisible())
            shown.append(canister->name());
    }
    QCOMPARE(shown, visible);
    QCOMPARE(wizard->canAddIngredient(), canAdd);
    // Takes the pointer back before the step goes out of scope, as the wizard belongs to the
    // editor and lives on after this function.
    wizard->setStep(nullptr);
}

void TestBeveragesEditor::canisterLookups()
{
    LogCatcher log;
    // No configuration is open and the machine is empty, so the answer is null and an error is
    // logged.
    QCOMPARE(m_editor->firstCanister(), static_cast<Canister *>(nullptr));
    QCOMPARE(
        log.count(QStringLiteral("Canister* BeveragesEditor::firstCanister() Not canister present !"), LogLevel::Error),
        1);
    Pump *pump = newPump(InputsOutputs::Instant1Pump, QStringLiteral("Mixer"), 81);
    // Holds product id -1, meaning no product. It can be found by its logical id 3, but a search
    // for product -1 must still answer null.
    Canister *none = newCanister(3, QStringLiteral("No product"), 52, 1, -1);
    Canister *first = newCanister(4, QStringLiteral("First"), 51, 1, 20);
    setMachine({ pump }, { { none, pump }, { first, pump } });
    QCOMPARE(m_editor->firstCanister(), first);
    QCOMPARE(m_editor->canisterByType(3), none);
    // No canister has logical id 30, so the object lookup gives null and the name lookup an empty
    // text.
    QCOMPARE(m_editor->canisterByType(30), static_cast<Canister *>(nullptr));
    QCOMPARE(m_editor->canisterByProductId(20), first);
    QCOMPARE(m_editor->canisterByProductId(-1), static_cast<Canister *>(nullptr));
    QCOMPARE(m_editor->canisterNameFromLogicalId(4), QStringLiteral("First"));
    QCOMPARE(m_editor->canisterNameFromLogicalId(30), QString());
}

// Removing goes in two steps: the helper takes the canister out of the machine and notes its id,
// then the editor deletes the noted rows. When one deletion is refused, the ids must stay noted so
// that the call can be repeated.
void TestBeveragesEditor::removeCanister()
{
    // Nothing is open and nothing is noted, which counts as success.
    QVERIFY(m_editor->removeCanister());
    QVERIFY(openCafe());
    QList<Canister *> const canisters = m_editor->physicalMachine()->canisters();
    QVERIFY(canisters.size() >= 2);
    // The ids are read before the canisters are removed, and the pointers are not used after that.
    int const removedId = canisters.first()->dbId();
    int const refusedId = canisters.last()->dbId();
    QVERIFY(m_editor->physicalLayoutHelper()->removeCanister(canisters.first()));
    QVERIFY(m_editor->physicalLayoutHelper()->removeCanister(canisters.last()));
    QVERIFY(run(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Canister WHEN OLD.id_canister = %1 BEGIN "
                               "SELECT RAISE(ABORT, 'refused'); END")
                    .arg(refusedId)));
    LogCatcher log;
    QVERIFY(!m_editor->removeCanister());
    QVERIFY(log.contains(
        QStringLiteral("bool BeveragesEditor::removeCanister() failed to removed old canister."), LogLevel::Error));
    // Both ids are still there, also the one whose deletion was not refused, and in the order of
    // removal. The repeated call has to deal with both.
    QCOMPARE(m_editor->physicalLayoutHelper()->removedCanisterIds(), QList<int>({ removedId, refusedId }));
    QVERIFY(run(QStringLiteral("DROP TRIGGER refuse")));
    QVERIFY(m_editor->removeCanister());
    QVERIFY(m_editor->physicalLayoutHelper()->removedCanisterIds().isEmpty());
    QCOMPARE(
        value(
            QStringLiteral("SELECT COUNT(*) FROM Canister WHERE id_canister IN (%1, %2)").arg(removedId).arg(refusedId))
            .toInt(),
        0);
}

void TestBeveragesEditor::savePhysicalLayout_data()
{
    QTest::addColumn<QString>("refusedTable"); // empty: nothing refused
    QTest::addColumn<QString>("error");
    QTest::newRow("committed") << QString() << QString();
    // The first column is put behind "BEFORE" in the trigger, so it names the operation and the
    // table together. The second is the end of the expected log line. Each refused row stops the
    // save at another step.
    QTest::newRow("physical machine refused")
        << QStringLiteral("UPDATE ON Physical_Machine") << QStringLiteral("failed to save physical Machine.");
    QTest::newRow("canister deletion refused")
        << QStringLiteral("DELETE ON Canister") << QStringLiteral("failed to removed old canister.");
    QTest::newRow("pump deletion refused")
        << QStringLiteral("DELETE ON Pump") << QStringLiteral("failed to removed old pump.");
}

// Saving a layout writes the label, the machine, and the removal of canisters and pumps as one
// unit. Either all of it is stored and the running configuration follows, or the file and the
// label stay as they were and the noted removals wait for another attempt.
void TestBeveragesEditor::savePhysicalLayout()
{
    QFETCH(QString, refusedTable);
    QFETCH(QString, error);
    QVERIFY(openCafe());
    Configuration *configuration = manager()->configuration();
    QString const previousLabel = configuration->label();
    PhysicalMachine *machine = m_editor->physicalMachine();
    Canister *canister = machine->canisters().first();
    Pump *pump = machine->pumps().last();
    // Read before the removals, because the canister and pump pointers are not used once the
    // helper has taken them out.
    int const canisterId = canister->dbId();
    int const pumpId = pump->dbId();
    QVERIFY(m_editor->physicalLayoutHelper()->removeCanister(canister));
    QVERIFY(m_editor->physicalLayoutHelper()->removePump(pump));
    // Flips a flag of the machine so that its row has a change to store; the new value is kept to
    // compare with the file later.
    machine->setHasCup7Oz(!machine->hasCup7Oz());
    bool const cup7Oz = machine->hasCup7Oz();
    if (!refusedTable.isEmpty()) {
        QVERIFY(run(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .arg(refusedTable)));
    }
    // The end of a query on the machine's row, used with the same column in both outcomes.
    QString const machineRow
        = QStringLiteral("FROM Physical_Machine WHERE id_physical_machine = %1").arg(machine->dbId);
    LogCatcher log;
    // The result is kept and not checked on the spot, since the stored values are read in the same
    // way for success and failure.
    bool const saved = m_editor->savePhysicalLayout(QStringLiteral("Layout B"));
    QCOMPARE(saved, refusedTable.isEmpty());
    QString const storedLabel
        = value(QStringLiteral("SELECT label FROM Configuration WHERE id_configuration = %1").arg(FirstId));
    int const storedCanisters
        = value(QStringLiteral("SELECT COUNT(*) FROM Canister WHERE id_canister = %1").arg(canisterId)).toInt();
    int const storedPumps = value(QStringLiteral("SELECT COUNT(*) FROM Pump WHERE id_pump = %1").arg(pumpId)).toInt();
    if (saved) {
        QCOMPARE(storedLabel, QStringLiteral("Layout B"));
        QCOMPARE(configuration->label(), QStringLiteral("Layout B"));
        QCOMPARE(storedCanisters, 0);
        QCOMPARE(storedPumps, 0);
        QCOMPARE(value(QStringLiteral("SELECT has_cup_7oz ") + machineRow).toInt(), int(cup7Oz));
        // After a successful save nothing may remain noted, or the next save would try to delete
        // the same rows again.
        QVERIFY(m_editor->physicalLayoutHelper()->removedCanisterIds().isEmpty());
        QVERIFY(m_editor->physicalLayoutHelper()->removedPumpIds().isEmpty());
        // The running configuration took the layout over.
        QVERIFY(!configuration->canisterByDbId(canisterId));
        return;
    }
    // Nothing of it stays written.
    QCOMPARE(storedLabel, previousLabel);
    QCOMPARE(configuration->label(), previousLabel);
    QCOMPARE(storedCanisters, 1);
    QCOMPARE(storedPumps, 1);
    QCOMPARE(value(QStringLiteral("SELECT has_cup_7oz ") + machineRow).toInt(), int(!cup7Oz));
    // The noted ids survive the failure; the later save depends on them to delete the rows.
    QCOMPARE(m_editor->physicalLayoutHelper()->removedCanisterIds(), QList<int> { canisterId });
    QCOMPARE(m_editor->physicalLayoutHelper()->removedPumpIds(), QList<int> { pumpId });
    QCOMPARE(
        log.count(QStringLiteral("bool BeveragesEditor::savePhysicalLayout(QString) ") + error, LogLevel::Error), 1);
    // A later save tries again.
    QVERIFY(run(QStringLiteral("DROP TRIGGER refuse")));
    QVERIFY(m_editor->savePhysicalLayout(QStringLiteral("Layout B")));
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM Pump WHERE id_pump = %1").arg(pumpId)).toInt(), 0);
}

// A canister is removed without saving, then the layout is discarded. The machine must hold the
// stored number of canisters again, no removal may stay noted, and the editor's pump list must
// match the machine.
void TestBeveragesEditor::discardPhysicalLayout()
{
    QVERIFY(openCafe());
    PhysicalMachine *machine = m_editor->physicalMachine();
    int const canisters = machine->canisters().size();
    QVERIFY(m_editor->physicalLayoutHelper()->removeCanister(machine->canisters().first()));
    QCOMPARE(machine->canisters().size(), canisters - 1);
    // Attached after the removal, so the single signal comes from the discard.
    QSignalSpy layout(m_editor->physicalLayoutHelper(), &AbstractPhysicalLayoutHelper::physicalLayoutChanged);
    QVERIFY(m_editor->discardPhysicalLayout());
    QCOMPARE(layout.count(), 1);
    QCOMPARE(machine->canisters().size(), canisters);
    QVERIFY(m_editor->physicalLayoutHelper()->removedCanisterIds().isEmpty());
    QCOMPARE(m_editor->pumpList().size(), machine->pumps().size());
}

// Supplies main() with the application object and runs the class. The .moc include below is needed
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestBeveragesEditor)
#include "tst_beverageseditor.moc"
