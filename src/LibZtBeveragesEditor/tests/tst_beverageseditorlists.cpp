/*
 * Runs a BeveragesEditor over a test catalogue and checks what its lists hold: the order in which
 * they fill, playlist assignment and indexes, canister product look-ups by id, and the pump each
 * preparation step ends up with. One fixture serves the whole run, and every test opens its own
 * configuration group through open(), which cleanup() closes again. The group's SQL statements pin
 * pumps and canisters to known logical ids, so a test can ask for pump 2 or ColdPumpId directly.
 * Results are checked on the editor's objects and, for playlists and canister products, against
 * the database rows too.
 */
#include "EditorCatalogueFixture.h"
#include "GuiTestMain.h"
#include "LogCatcher.h"

#include "BeveragesEditor.h"

#include "configuration/PhysicalMachine.h"
#include "datamodels/ListModel.h"
#include "media/VideoPlaylist.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/CoffeeToGoProduct.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

#include <QTest>

#include <memory>

namespace tst_beverageseditorlists {

int const ColdPumpId = InputsOutputs::ColdWaterStill1;

// Two products of every kind and three recipes; the canisters on distinct logical ids (3 onward), on the first
// pump (logical id 2), their cold pump the last pump (the first still cold water).
ConfigurationGroupFixture listsGroup()
{
    ConfigurationGroupFixture group;
    group.products = 12;
    group.recipes = 3;
    // Zero-based rank of a canister within its own machine, counted as the canisters with a
    // smaller id. Canister ids 7, 9 and 12 of one machine give 0, 1 and 2, hence logical ids 3, 4,
    // 5 and outputs 51, 52, 53.
    QString const rank = QStringLiteral("(SELECT COUNT(*) FROM Canister c WHERE c.id_physical_machine = "
                                        "Canister.id_physical_machine AND c.id_canister < Canister.id_canister)");
    QString const first = QStringLiteral("id_pump = (SELECT MIN(id_pump) FROM Pump p WHERE p.id_physical_machine = "
                                         "Pump.id_physical_machine)");
    QString const last = QStringLiteral("id_pump = (SELECT MAX(id_pump) FROM Pump p WHERE p.id_physical_machine = "
                                        "Pump.id_physical_machine)");
    // The first matching CASE branch wins, so the first pump becomes 2, the last becomes
    // ColdPumpId and every pump between them shares 3. A machine with a single pump matches both
    // conditions and gets 2, leaving it no cold pump. The two-argument arg() fills %1 and %2 in
    // one pass, and the next arg() takes the remaining %3.
    group.statements = QStringList {
        QStringLiteral("UPDATE Pump SET logical_id = CASE WHEN %1 THEN 2 WHEN %2 THEN %3 ELSE 3 END, pump_output = "
                       "CASE WHEN %1 THEN 81 WHEN %2 THEN 83 ELSE 82 END")
            .arg(first, last)
            .arg(ColdPumpId),
        QStringLiteral("UPDATE Canister SET logical_pump_id = 2, logical_cold_pump_id = %2, canister_group = 1, "
                       "motor_type = 0, logical_id = 3 + %1, output = 51 + %1")
            .arg(rank)
            .arg(ColdPumpId),
    };
    return group;
}

// Keeps row order and length: an item that is not a T stays in the list as a null pointer. The
// callers dereference without a check, so T must be the type the model really holds.
template <typename T> QList<T *> itemsOf(ListModel const *model)
{
    QList<T *> items;
    for (int row = 0; row < model->rowCount(); ++row)
        items.append(qobject_cast<T *>(model->at(row)));
    return items;
}

} // namespace tst_beverageseditorlists

using namespace tst_beverageseditorlists;

class TestBeveragesEditorLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void loadOrder();
    void setPlaylist_data();
    void setPlaylist();
    void playlistIndex();
    void canisterProductLookUps();
    void relinkPumps_data();
    void relinkPumps();

private:
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    // With show false the group is opened but not yet displayed, which lets a test connect to the
    // models before they fill.
    bool open(bool show = true) { return m_fixture->open(QStringLiteral("Lists"), listsGroup(), show); }
    // Returns the stored flag value itself, not a number of rows, so that the database can be
    // compared with the flags held in memory.
    int playlistFlags(int id) const
    {
        return m_fixture->count(QStringLiteral("SELECT type_flag FROM Playlist WHERE id_playlist = %1").arg(id));
    }

    std::unique_ptr<EditorCatalogueFixture> m_fixture;
};

void TestBeveragesEditorLists::initTestCase()
{
    m_fixture = std::make_unique<EditorCatalogueFixture>();
    // A failure here makes Qt Test skip all the test functions, so they can rely on a usable
    // fixture.
    QVERIFY(m_fixture->isReady());
}

// Runs after each test function and each data row, also when a failed check has returned early, so
// no test closes the group itself.
void TestBeveragesEditorLists::cleanup() { m_fixture->close(); }

void TestBeveragesEditorLists::cleanupTestCase() { m_fixture.reset(); }

void TestBeveragesEditorLists::loadOrder()
{
    QVERIFY(open(false));
    // The editor's steps as its models fill, each with the number of log lines written until then; the loader's
    // reads announce themselves in those lines.
    LogCatcher catcher;
    QStringList steps;
    // Each value is also the index the next log line will get. If 10 lines exist when a step
    // happens, a line at index 10 or above was written after it and one at 9 or below before it,
    // which is why the checks below mix <= and <.
    QList<int> positions;
    // Receiver of all the connections. Being declared after the catcher and the two lists, it is
    // destroyed first and cuts the connections before the variables the lambdas refer to go away.
    QObject context;
    // Only the first insertion into a model counts, as rows may arrive in several batches. The
    // name is captured by copy because the parameter is gone once follow() returns. A model that
    // stays empty never shows up in steps, so the group needs items of every kind.
    auto follow = [&](ListModel *model, QString const &name) {
        connect(model, &QAbstractItemModel::rowsInserted, &context, [&, name] {
            if (!steps.contains(name)) {
                steps.append(name);
                positions.append(catcher.lines.size());
            }
        });
    };
    follow(editor()->canisterProducts(), QStringLiteral("canister products"));
    // There is no check for repeats here: a second playlistsChanged would add another entry and
    // fail the comparison of steps.
    connect(editor(), &BeveragesEditor::playlistsChanged, &context, [&] {
        steps.append(QStringLiteral("playlists"));
        positions.append(catcher.lines.size());
    });
    follow(editor()->recipes(), QStringLiteral("recipes"));
    follow(editor()->promotions(), QStringLiteral("promotions"));
    follow(editor()->upsellingProducts(), QStringLiteral("upselling"));
    follow(editor()->beverages(), QStringLiteral("beverages"));
    follow(editor()->coffeeToGoProducts(), QStringLiteral("coffee to go"));
    follow(editor()->specialproducts(), QStringLiteral("special products"));
    QVERIFY(m_fixture->show());

    QCOMPARE(steps,
        QStringList({ QStringLiteral("canister products"), QStringLiteral("playlists"), QStringLiteral("recipes"),
            QStringLiteral("promotions"), QStringLiteral("upselling"), QStringLiteral("beverages"),
            QStringLiteral("coffee to go"), QStringLiteral("special products") }));
    // Gives the index of the first log line containing the text, or -1 if there is none; the three
    // results are checked for that before they are compared with positions.
    auto firstLine = [&](char const *signature) {
        for (int i = 0; i < catcher.lines.size(); ++i) {
            if (catcher.lines.at(i).message.contains(QLatin1String(signature)))
                return i;
        }
        return -1;
    };
    int const playlists = firstLine("ConfigurationLoader::loadPlaylists(");
    int const customizations = firstLine("ConfigurationLoader::loadCustomizations(");
    int const recipes = firstLine("ConfigurationLoader::loadRecipes(");
    QVERIFY(playlists >= 0 && customizations >= 0 && recipes >= 0);
    // Playlists read after the canister products are in, recipes (customisations first) after the playlists.
    QVERIFY(positions.at(0) <= playlists && playlists < positions.at(1));
    QVERIFY(positions.at(1) <= customizations && customizations < recipes && recipes < positions.at(2));
    // Nothing is read again by a second load while loaded.
    int const read = catcher.lines.size();
    QVERIFY(editor()->loadProductsAndRecipes());
    QCOMPARE(catcher.lines.size(), read);
    // Catches a repeated playlistsChanged. Models filled a second time would not add a step, since
    // follow() ignores known names; the unchanged log line count covers the reads.
    QCOMPARE(steps.size(), 8);
}

void TestBeveragesEditorLists::setPlaylist_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("beverage") << int(Product::BeverageType);
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType);
}

void TestBeveragesEditorLists::setPlaylist()
{
    QFETCH(int, type);
    QVERIFY(open());
    QList<VideoPlaylist *> const playlists = editor()->playlists();
    QVERIFY(playlists.size() >= 2);
    // Gives every row the same start in memory, so a Dispensing flag seen later was set by the
    // calls below.
    for (VideoPlaylist *playlist : playlists)
        playlist->removeTypeFlag(VideoPlaylist::Dispensing);

    // Nothing selected of the kind.
    QVERIFY(!editor()->setPlaylistForCurrentProduct(1, type));
    QVERIFY(!editor()->setPlaylistForCurrentProduct(1, Product::AnyType));
    ListModel *model = editor()->listModelByType(type);
    auto *product = qobject_cast<Product *>(model->at(0));
    // setPlaylistForCurrentProduct() works on the selected product of the given type, so the
    // selection has to come first.
    QVERIFY(editor()->selectProduct(product));

    // Playlist indexes count from 1, with 0 meaning none: index 1 is playlists.at(0).
    QVERIFY(editor()->setPlaylistForCurrentProduct(1, type));
    QCOMPARE(product->playlist(), playlists.at(0));
    QVERIFY(playlists.at(0)->hasTypeFlag(VideoPlaylist::Dispensing));
    QVERIFY(playlistFlags(playlists.at(0)->dbId()) & VideoPlaylist::Dispensing);

    // The store refuses the next playlist: the product and both playlists stay as they were.
    QVERIFY(m_fixture->failWrites(QStringLiteral("Playlist"), QStringLiteral("UPDATE")));
    QVERIFY(!editor()->setPlaylistForCurrentProduct(2, type));
    QCOMPARE(product->playlist(), playlists.at(0));
    QVERIFY(playlists.at(0)->hasTypeFlag(VideoPlaylist::Dispensing));
    QVERIFY(!playlists.at(1)->hasTypeFlag(VideoPlaylist::Dispensing));
    // The refusal has to be lifted before the next call, which updates playlist rows again.
    QVERIFY(m_fixture->dropTrigger(QStringLiteral("Playlist"), QStringLiteral("UPDATE")));

    // The next playlist takes the flag over; the first keeps its other flags.
    int const firstFlags = playlists.at(0)->typeFlags() & ~int(VideoPlaylist::Dispensing);
    QVERIFY(editor()->setPlaylistForCurrentProduct(2, type));
    QCOMPARE(product->playlist(), playlists.at(1));
    QCOMPARE(playlists.at(0)->typeFlags(), firstFlags);
    QVERIFY(playlists.at(1)->hasTypeFlag(VideoPlaylist::Dispensing));
    // Compares the whole stored value, so a lost or extra flag other than Dispensing would fail as
    // well.
    QCOMPARE(playlistFlags(playlists.at(1)->dbId()), playlists.at(1)->typeFlags());

    // Index 0 and an index past the list remove the playlist.
    QVERIFY(editor()->setPlaylistForCurrentProduct(0, type));
    QVERIFY(!product->playlist());
    QVERIFY(editor()->setPlaylistForCurrentProduct(2, type));
    // A playlist was set again just before, so this removal is visible. With 2 playlists the valid
    // indexes are 1 and 2, and 3 is the first one past the list.
    QVERIFY(editor()->setPlaylistForCurrentProduct(playlists.size() + 1, type));
    QVERIFY(!product->playlist());
}

void TestBeveragesEditorLists::playlistIndex()
{
    QVERIFY(open());
    QList<VideoPlaylist *> const playlists = editor()->playlists();
    QVERIFY(playlists.size() >= 2);
    QCOMPARE(editor()->currentBeveragePlaylistToIndex(), 0);
    auto *beverage = qobject_cast<Beverage *>(editor()->beverages()->at(0));
    QVERIFY(editor()->selectBeverage(beverage));

    // Accepts a false result if the beverage already has this playlist, since the state needed for
    // the next check is then the same.
    QVERIFY(beverage->setVideoPlaylist(playlists.at(1)) || beverage->playlist() == playlists.at(1));
    QCOMPARE(editor()->currentBeveragePlaylistToIndex(), 2);
    // The index the pages read back is the one they set.
    QVERIFY(editor()->setPlaylistForCurrentProduct(1, Product::BeverageType));
    QCOMPARE(editor()->currentBeveragePlaylistToIndex(), 1);
    // A playlist that is not the editor's, and none.
    VideoPlaylist foreign;
    beverage->setVideoPlaylist(&foreign);
    QCOMPARE(editor()->currentBeveragePlaylistToIndex(), 0);
    // Also takes the address of the local playlist out of the beverage before that local is
    // destroyed.
    beverage->setVideoPlaylist(nullptr);
    QCOMPARE(editor()->currentBeveragePlaylistToIndex(), 0);
}

void TestBeveragesEditorLists::canisterProductLookUps()
{
    QVERIFY(open());
    ListModel *model = editor()->canisterProducts();
    QVERIFY(model->rowCount() >= 2);
    for (CanisterProduct *product : itemsOf<CanisterProduct>(model)) {
        // Reads the name from the JSON column directly, so the look-up is held against the
        // database and not just against the object the editor loaded.
        QString const stored
            = m_fixture
                  ->query(QStringLiteral("SELECT json_extract(data, '$.canister_product.name') FROM Canister_Product "
                                         "WHERE id_canister_product = %1")
                              .arg(product->dbId()))
                  .value(0);
        QVERIFY(!product->name().isEmpty());
        QCOMPARE(editor()->canisterProductNameFromId(product->dbId()), product->name());
        QCOMPARE(editor()->canisterProductNameFromId(product->dbId()), stored);
        QVERIFY(!editor()->canisterProductReadableTypeFromId(product->dbId()).isEmpty());
    }
    // An unknown id yields an empty string; QCOMPARE treats null and empty QStrings as equal.
    QCOMPARE(editor()->canisterProductNameFromId(987654), QString());
    QCOMPARE(editor()->canisterProductReadableTypeFromId(987654), QString());
}

void TestBeveragesEditorLists::relinkPumps_data()
{
    QTest::addColumn<bool>("waterOnly");
    QTest::addColumn<int>("currentPump");
    QTest::addColumn<int>("expectedPump");
    // A water-only step keeps the logical pump it had. A step with ingredients follows its
    // canister: the cold pump stays cold, and any other pump becomes the canister's main one, so 3
    // turns into 2 in the last row.
    QTest::newRow("water only, cold pump") << true << ColdPumpId << ColdPumpId;
    QTest::newRow("water only, main pump") << true << 2 << 2;
    QTest::newRow("ingredients, cold pump") << false << ColdPumpId << ColdPumpId;
    QTest::newRow("ingredients, main pump") << false << 3 << 2;
}

void TestBeveragesEditorLists::relinkPumps()
{
    QFETCH(bool, waterOnly);
    QFETCH(int, currentPump);
    QFETCH(int, expectedPump);
    QVERIFY(open());
    PhysicalMachine *machine = editor()->physicalMachine();
    Pump const *expected = machine->pump(InputsOutputs::LogicalPumpId(expectedPump));

    AbstractPreparationStep *step = nullptr;
    for (Recipe *recipe : itemsOf<Recipe>(editor()->recipes())) {
        for (AbstractPreparationStep *candidate : recipe->preparationStepsConst()) {
            bool const isWaterOnly = candidate->type() == AbstractPreparationStep::WaterOnlyPreparation;
            // The first match is kept. A step with ingredients must have exactly one, so that a
            // single canister decides its pump.
            if (!step && isWaterOnly == waterOnly && (waterOnly || candidate->ingredients().size() == 1))
                step = candidate;
        }
    }
    QVERIFY(step);
    if (waterOnly)
        QVERIFY(expected);
    // Every ingredient on a canister that is the first holder of its product.
    Canister *holder = nullptr;
    for (Canister *canister : editor()->canisterList()) {
        // Two canisters may hold the same product, but the look-up returns one of them. Taking
        // that one makes the product id and the canister id set below lead to the same canister.
        if (!holder && editor()->canisterByProductId(canister->productId()) == canister)
            holder = canister;
    }
    QVERIFY(holder);
    // The canister's two pumps, the machine's main and cold ones.
    holder->setPump(machine->pump(InputsOutputs::LogicalPumpId(2)));
    holder->setPumpCold(machine->pump(InputsOutputs::LogicalPumpId(ColdPumpId)));
    QVERIFY(holder->pumpOfType(Canister::MainPump) && holder->pumpOfType(Canister::ColdPump));
    for (AbstractIngredient *ingredient : step->ingredients()) {
        ingredient->setProductId(holder->productId());
        ingredient->setCanisterId(holder->logicalId());
    }
    // A pump object that is not the machine's, on the logical id the step asks for.
    Pump standIn;
    // Three of the four rows expect the logical id to stay the same, so the id alone could not
    // show that the step was linked anew. The pointer comparisons at the end can, because this
    // object belongs to no machine.
    standIn.setLogicalId(InputsOutputs::LogicalPumpId(currentPump));
    step->setPump(&standIn);

    // The call under test: besides what its name says, it replaces the pump object of the step.
    editor()->updateBeveragesAvailable();
    QVERIFY(step->pump());
    QCOMPARE(int(step->pumpLogicalId()), expectedPump);
    if (waterOnly) {
        // The physical machine's own pump object.
        QCOMPARE(step->pump(), expected);
    } else {
        Canister const *canister = step->ingredients().first()->explicitCanister();
        QCOMPARE(canister, static_cast<Canister const *>(holder));
        // Current pump 3 is not the cold one, so the canister's main pump is expected, which was
        // set to logical id 2 above.
        QCOMPARE(
            step->pump(), canister->pumpOfType(currentPump == ColdPumpId ? Canister::ColdPump : Canister::MainPump));
    }
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file
// and not in a header.
ZT_GUI_TEST_MAIN(TestBeveragesEditorLists)
#include "tst_beverageseditorlists.moc"
