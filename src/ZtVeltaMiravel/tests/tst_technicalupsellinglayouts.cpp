#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "ProgramModelSettings.h"

#include "BeveragesEditor.h"
#include "PlatformEnvironment.h"
#include "TechnicalUser.h"
#include "coffeetogo/CoffeeToGoSettings.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "datamodels/ListModel.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/SyrupUpsellingItem.h"
#include "recipes/Canister.h"
#include "settings/GuiSettings.h"

#include <QMap>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int Timeout = 10000;

char const VeltaMiravelView[] = "VeltaMirUpsellingsDisplaySettingView";
char const TamberView[] = "TamberUpsellingsDisplaySettingView";

// The upselling items the group adds to the fixture's catalogue: two syrups, two coffee-to-go products, a lid
// and a syrup without dose (not valid, never offered).
QStringList upsellingStatements()
{
    auto item = [](QString const &name, QString const &upselling) {
        return QStringLiteral("INSERT INTO Product (type, data, selection_number) VALUES (6, "
                              "'{\"product\":{\"name\":\"%1\"},\"upselling\":{%2}}', 0)")
            .arg(name, upselling);
    };
    QString const syrup = QStringLiteral("\"type\":1,\"dose\":%1,\"canister_logical_id\":22,\"canister_id\":0");
    // Offering the group's first coffee-to-go product.
    QString const ctg = QStringLiteral("\"type\":0,\"productID\":' || (SELECT MIN(id_product) FROM Product WHERE "
                                       "type = 5) || ',\"isCTGLid\":%1");
    return { item(QStringLiteral("Vanilla shot"), syrup.arg(5)), item(QStringLiteral("Caramel shot"), syrup.arg(3)),
        item(QStringLiteral("Muffin"), ctg.arg(QStringLiteral("false"))),
        item(QStringLiteral("Cookie"), ctg.arg(QStringLiteral("false"))),
        item(QStringLiteral("Cup lid"), ctg.arg(QStringLiteral("true"))),
        item(QStringLiteral("Dry syrup"), syrup.arg(0)) };
}

// The six slots of a beverage as the items' names, "" for an empty slot.
using Slots = QStringList;

Slots emptySlots() { return Slots { QString(), QString(), QString(), QString(), QString(), QString() }; }

} // namespace

// The beverage upselling layouts of the two models that have them, loaded from the module with the model's
// answers set: their slots and accepting cells, drags with real presses, moves and releases in the window, "Apply
// to all" behind the wait screen and the save through the editor's beverage save, judged on the group file.
class TestTechnicalUpsellingLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void variantVisibility_data();
    void variantVisibility();
    void offeredRow();
    void veltaMiravelDrops_data();
    void veltaMiravelDrops();
    void tamberDrops_data();
    void tamberDrops();
    void tamberAcceptingCells_data();
    void tamberAcceptingCells();
    void tamberWithoutLids();
    void applyToAll_data();
    void applyToAll();
    void save();
    void saveWithoutBeverage();
    void beveragePage();

private:
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Beverage *beverage() const { return editor()->selectedBeverage(); }
    QList<Beverage *> beverages() const;
    AbstractUpsellingItem *upselling(QString const &name) const;
    // Opens the editor on the group and gives the syrups their canister.
    void openEditor();
    // Loads a layout from the module as the model's menu would show it.
    QQuickItem *load(char const *view, QString const &model);
    QQuickItem *cell(int index) const { return item(QStringLiteral("upsellingCell%1").arg(index)); }
    QQuickItem *item(QString const &name) const { return RootWindowFixture::itemIn(m_layout, name); }
    // The offered cell of an item ("" for "Empty Space"), paging the row with its arrows to it.
    QQuickItem *offer(QString const &name);
    // The same on the row's current page.
    QQuickItem *offerOnPage(QString const &name) const;
    QQuickItem *dragSource(QString const &from);
    QPointF dropPoint(QString const &to);
    void setSlots(Slots const &items);
    Slots slotNames() const;
    void drag(QString const &from, QString const &to);
    QString storedLinks(int beverageId);

    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<QQmlContext> m_context;
    std::unique_ptr<QQuickItem> m_view;
    // The layout the cases drive: the one loaded, or the one the beverage page shows.
    QQuickItem *m_layout = nullptr;
    Canister m_syrupCanister;
};

void TestTechnicalUpsellingLayouts::initTestCase()
{
    RootWindowOptions options;
    options.group = [](ConfigurationGroupFixture &group) {
        EditorPagesGroup::apply(group);
        group.statements << upsellingStatements();
        // No quick-selection codes: the group's codes are at their limit, which refuses the saves of these beverages.
        group.statements << QStringLiteral("DELETE FROM QuickSelection_ProductCustomization")
                         << QStringLiteral("DELETE FROM QuickSelection_ProductOffset");
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    m_root->environment()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    QVERIFY(editor());
    EditorPagesGroup::switchSupportsOn(*m_root->settings());
    openEditor();
    QVERIFY(beverages().size() >= 2);
    for (char const *name : { "Vanilla shot", "Caramel shot", "Muffin", "Cookie", "Cup lid", "Dry syrup" })
        QVERIFY2(upselling(QString::fromLatin1(name)), name);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalUpsellingLayouts::cleanupTestCase()
{
    m_view.reset();
    m_context.reset();
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalUpsellingLayouts::init()
{
    QVERIFY(editor()->selectBeverage(0));
    setSlots(emptySlots());
}

void TestTechnicalUpsellingLayouts::cleanup()
{
    // A drag left half-way by a failed check ends with its release.
    if (m_layout && m_layout->property("dragging").toBool())
        QTest::mouseRelease(m_root->window(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    m_layout = nullptr;
    m_view.reset();
    m_context.reset();
    if (auto *settings = m_root->environment()->configuration()->coffeeToGoSettings())
        settings->setLidDisabled(false);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

QList<Beverage *> TestTechnicalUpsellingLayouts::beverages() const
{
    QList<Beverage *> list;
    ListModel *model = editor()->beverages();
    for (int row = 0; row < model->count(); ++row) {
        if (auto *drink = qobject_cast<Beverage *>(model->get(row)))
            list.append(drink);
    }
    return list;
}

AbstractUpsellingItem *TestTechnicalUpsellingLayouts::upselling(QString const &name) const
{
    ListModel *model = editor()->upsellingProducts();
    for (int row = 0; row < model->count(); ++row) {
        auto *item = qobject_cast<AbstractUpsellingItem *>(model->get(row));
        if (item && item->name() == name)
            return item;
    }
    return nullptr;
}

void TestTechnicalUpsellingLayouts::openEditor()
{
    editor()->setVisible(true);
    // The canister of the syrups added here (the editor's physical layout of this group holds none), so that only
    // the dose tells the valid ones.
    m_syrupCanister.setLogicalId(Canister::SyrupVanillaCanister);
    ListModel *model = editor()->upsellingProducts();
    for (int row = 0; row < model->count(); ++row) {
        auto *syrup = qobject_cast<SyrupUpsellingItem *>(model->get(row));
        bool const mine = syrup && (syrup->name().endsWith(QLatin1String(" shot")) || syrup->name() == "Dry syrup");
        if (mine && !syrup->canister())
            syrup->setCanister(&m_syrupCanister);
    }
}

QQuickItem *TestTechnicalUpsellingLayouts::load(char const *view, QString const &model)
{
    m_view.reset();
    m_context = std::make_unique<QQmlContext>(qmlContext(m_root->window()));
    // The model's answers, as the GUI environment gives them to the root context.
    m_context->setContextProperty(QStringLiteral("isModelVeltaMiravel"), model == QLatin1String("VeltaMiravel"));
    m_context->setContextProperty(QStringLiteral("isModelTamber"), model == QLatin1String("Tamber"));
    m_context->setContextProperty(QStringLiteral("isModelNewFenzo"), model == QLatin1String("NewFenzo"));
    QQmlComponent component(qmlEngine(m_root->window()),
        QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/BeveragesEditor/EditorComponents/%1.qml").arg(QLatin1String(view))));
    m_view.reset(qobject_cast<QQuickItem *>(component.create(m_context.get())));
    m_layout = m_view.get();
    if (!m_view) {
        qWarning("%s", qPrintable(component.errorString()));
        return nullptr;
    }
    m_view->setParentItem(m_root->mainItem());
    m_view->setZ(1000);
    m_view->setSize(QSizeF(1080, 1280));
    m_root->waitForFrame();
    return m_view.get();
}

QQuickItem *TestTechnicalUpsellingLayouts::offer(QString const &name)
{
    // Back to the first page, then through the pages with the arrows.
    for (QQuickItem *previous = item(QStringLiteral("previousUpsellings")); previous && previous->isEnabled();) {
        if (!m_root->click(previous))
            return nullptr;
    }
    for (QQuickItem *next = item(QStringLiteral("nextUpsellings"));;) {
        // The row places the page's cells at the next frame.
        m_root->waitForFrame();
        if (QQuickItem *found = offerOnPage(name))
            return found;
        if (!next || !next->isEnabled() || !m_root->click(next))
            return nullptr;
    }
}

QQuickItem *TestTechnicalUpsellingLayouts::offerOnPage(QString const &name) const
{
    QQuickItem *row = item(QStringLiteral("upsellingsAvailableCells"));
    if (!row)
        return nullptr;
    for (QQuickItem *candidate : row->childItems()) {
        // A cell of the page shown (a cell of the page left may wait for its deletion).
        if (!candidate->objectName().startsWith(QLatin1String("upsellingOffer")) || !candidate->isVisible())
            continue;
        auto *shown = candidate->property("upsellingItem").value<AbstractUpsellingItem *>();
        if (name.isEmpty() ? shown == nullptr : shown && shown->name() == name)
            return candidate;
    }
    return nullptr;
}

// "cell:N" a cell of the slots, "offer:NAME" an offered item ("offer:" for "Empty Space").
QQuickItem *TestTechnicalUpsellingLayouts::dragSource(QString const &from)
{
    if (from.startsWith(QLatin1String("cell:")))
        return cell(from.mid(5).toInt());
    return offer(from.mid(6));
}

// A cell, "row" (the offered row), "outside" (the row's title, neither a slot nor the row) or "hidden:N" (where a
// cell without slot would stand).
QPointF TestTechnicalUpsellingLayouts::dropPoint(QString const &to)
{
    // The row's page stays as the drag's source left it.
    if (to == QLatin1String("row"))
        return m_root->windowPoint(item(QStringLiteral("upsellingsAvailable")), QPointF(10, 10));
    if (to == QLatin1String("outside"))
        return m_root->windowPoint(item(QStringLiteral("upsellingsAvailableTitle")));
    if (to.startsWith(QLatin1String("hidden:"))) {
        QQuickItem const *hidden = cell(to.mid(7).toInt());
        QQuickItem const *grid = item(QStringLiteral("upsellingSlots"));
        return m_root->windowPoint(grid,
            grid->mapFromItem(hidden->parentItem(), hidden->position())
                + QPointF(hidden->width() / 2, hidden->height() / 2));
    }
    return m_root->windowPoint(dragSource(to));
}

void TestTechnicalUpsellingLayouts::setSlots(Slots const &items)
{
    beverage()->resetUpsellingList();
    for (int slot = 0; slot < items.size(); ++slot) {
        if (!items.at(slot).isEmpty())
            beverage()->addUpsellingItem(upselling(items.at(slot)), slot);
    }
}

Slots TestTechnicalUpsellingLayouts::slotNames() const
{
    Slots names;
    for (Beverage::UpsellingLayoutItem const &slot : beverage()->upsellingsLayout())
        names.append(slot.item ? slot.item->name() : QString());
    return names;
}

void TestTechnicalUpsellingLayouts::drag(QString const &from, QString const &to)
{
    QQuickItem *source = dragSource(from);
    QVERIFY2(source, qPrintable(from));
    QVERIFY(m_root->waitForFrame());
    QPointF const start = m_root->windowPoint(source);
    QPointF const end = dropPoint(to);
    m_root->pressAt(start);
    m_root->dragTo(start, end);
    m_root->releaseAt(end);
}

QString TestTechnicalUpsellingLayouts::storedLinks(int beverageId)
{
    return m_pages->stored(QStringLiteral("SELECT id_upselling_list, pos_upselling_list FROM "
                                          "Configuration_link_Beverage_link_Upselling WHERE id_configuration = %1 "
                                          "AND id_product = %2")
                               .arg(ConfigurationGroupFixture::FirstConfigurationId)
                               .arg(beverageId));
}

// Exactly one layout shows on the two models that have one while upselling is supported, none on NewFenzo.
void TestTechnicalUpsellingLayouts::variantVisibility_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("veltaMiravel");
    QTest::addColumn<bool>("tamber");
    QTest::newRow("VeltaMiravel") << "VeltaMiravel" << true << true << false;
    QTest::newRow("Tamber") << "Tamber" << true << false << true;
    QTest::newRow("NewFenzo") << "NewFenzo" << true << false << false;
    QTest::newRow("VeltaMiravel without upselling") << "VeltaMiravel" << false << false << false;
    QTest::newRow("Tamber without upselling") << "Tamber" << false << false << false;
}

void TestTechnicalUpsellingLayouts::variantVisibility()
{
    QFETCH(QString, model);
    QFETCH(bool, supported);
    QFETCH(bool, veltaMiravel);
    QFETCH(bool, tamber);
    m_root->settings()->setIsUpsellingSupported(supported);
    auto restore = qScopeGuard([this] { m_root->settings()->setIsUpsellingSupported(true); });
    QVERIFY(load(VeltaMiravelView, model));
    QCOMPARE(m_view->isVisible(), veltaMiravel);
    QVERIFY(load(TamberView, model));
    QCOMPARE(m_view->isVisible(), tamber);
}

// The row offers "Empty Space" and then every stored, valid item, a page at a time.
void TestTechnicalUpsellingLayouts::offeredRow()
{
    setSlots(Slots { "Vanilla shot", "", "Muffin", "", "Cup lid", "" });
    QVERIFY(load(VeltaMiravelView, QStringLiteral("VeltaMiravel")));
    QVERIFY(!m_pages->picture(QStringLiteral("upsellinglayoutveltamiravel"), m_view.get()).isEmpty());
    QStringList expected { QStringLiteral("Empty Space") };
    ListModel *model = editor()->upsellingProducts();
    for (int row = 0; row < model->count(); ++row) {
        auto *item = qobject_cast<AbstractUpsellingItem *>(model->get(row));
        if (item->isValid() && !item->isFake())
            expected.append(item->name());
    }
    QVERIFY(!expected.contains(QStringLiteral("Dry syrup")));
    QVERIFY(expected.contains(QStringLiteral("Cup lid")));
    QVariantList const offered = m_view->property("offeredItems").toList();
    QCOMPARE(offered.size(), expected.size());

    // The row narrows to a page that holds fewer cells than there are entries; the arrows go through them all.
    m_view->setWidth(700);
    QVERIFY(m_root->waitForFrame());
    int const perPage = m_view->property("offersPerPage").toInt();
    QVERIFY(perPage >= 1 && perPage < expected.size());
    QQuickItem *previous = item(QStringLiteral("previousUpsellings"));
    QQuickItem *next = item(QStringLiteral("nextUpsellings"));
    QVERIFY(!previous->isEnabled());
    QStringList seen;
    QQuickItem *area = item(QStringLiteral("upsellingsAvailable"));
    for (int page = 0;; ++page) {
        QStringList const texts = TechnicalPagesHost::visibleTexts(area);
        QVERIFY2(texts.size() <= perPage, qPrintable(texts.join(QLatin1Char('|'))));
        seen += texts;
        if (!next->isEnabled())
            break;
        QVERIFY(page < expected.size());
        QVERIFY(m_root->click(next));
        QVERIFY(previous->isEnabled());
    }
    QCOMPARE(seen, expected);

    // An item made in the editor and never stored is not offered.
    QVERIFY(editor()->addnewUpsellingProduct(0));
    QCOMPARE(m_view->property("offeredItems").toList().size(), expected.size());
    // The editor loads again without it.
    m_layout = nullptr;
    m_view.reset();
    editor()->setVisible(false);
    openEditor();
    QVERIFY(editor()->selectBeverage(0));
}

void TestTechnicalUpsellingLayouts::veltaMiravelDrops_data()
{
    QTest::addColumn<Slots>("before");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<Slots>("after");
    Slots const none = emptySlots();
    Slots const two { "Vanilla shot", "Muffin", "", "", "", "" };
    QTest::newRow("offered item onto a slot") << none << "offer:Muffin"
                                              << "cell:2" << Slots { "", "", "Muffin", "", "", "" };
    QTest::newRow("any kind on any slot") << none << "offer:Cup lid"
                                          << "cell:0" << Slots { "Cup lid", "", "", "", "", "" };
    QTest::newRow("offered item onto a filled slot") << two << "offer:Cookie"
                                                     << "cell:1" << Slots { "Vanilla shot", "Cookie", "", "", "", "" };
    QTest::newRow("slot item to an empty slot") << two << "cell:0"
                                                << "cell:5" << Slots { "", "Muffin", "", "", "", "Vanilla shot" };
    QTest::newRow("slot item onto a filled slot") << two << "cell:0"
                                                  << "cell:1" << Slots { "", "Vanilla shot", "", "", "", "" };
    QTest::newRow("slot item back on its slot") << two << "cell:1"
                                                << "cell:1" << two;
    QTest::newRow("empty slot onto a filled slot") << two << "cell:3"
                                                   << "cell:0" << Slots { "", "Muffin", "", "", "", "" };
    QTest::newRow("slot item onto the offered row") << two << "cell:1"
                                                    << "row" << Slots { "Vanilla shot", "", "", "", "", "" };
    QTest::newRow("Empty Space onto a slot") << two << "offer:"
                                             << "cell:0" << Slots { "", "Muffin", "", "", "", "" };
    QTest::newRow("offered item released outside") << two << "offer:Cookie"
                                                   << "outside" << two;
    QTest::newRow("slot item released outside") << two << "cell:0"
                                                << "outside" << two;
}

// Any item on any of the six slots; a slot's item moves, an empty slot empties the one it is dropped on.
void TestTechnicalUpsellingLayouts::veltaMiravelDrops()
{
    QFETCH(Slots, before);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(Slots, after);
    setSlots(before);
    QVERIFY(load(VeltaMiravelView, QStringLiteral("VeltaMiravel")));
    QSignalSpy changed(beverage(), &Beverage::upsellingChanged);
    drag(from, to);
    QCOMPARE(slotNames(), after);
    if (after == before)
        QCOMPARE(changed.count(), 0);
    // The cells show what the slots hold, and the drag is over.
    for (int slot = 0; slot < 6; ++slot) {
        QString const shown = after.at(slot).isEmpty() ? QStringLiteral("Empty Space") : after.at(slot);
        QVERIFY2(TechnicalPagesHost::visibleTexts(cell(slot)).contains(shown), qPrintable(shown));
    }
    QCOMPARE(m_view->property("dragging").toBool(), false);
    QVERIFY(!item(QStringLiteral("draggedUpselling"))->isVisible());
}

void TestTechnicalUpsellingLayouts::tamberDrops_data()
{
    QTest::addColumn<Slots>("before");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<Slots>("after");
    Slots const none = emptySlots();
    Slots const filled { "Vanilla shot", "", "Muffin", "", "", "Cup lid" };
    QTest::newRow("syrup onto a syrup cell") << none << "offer:Vanilla shot"
                                             << "cell:1" << Slots { "", "Vanilla shot", "", "", "", "" };
    QTest::newRow("syrup onto a coffee-to-go cell") << none << "offer:Vanilla shot"
                                                    << "cell:3" << none;
    QTest::newRow("syrup onto the lid cell") << none << "offer:Vanilla shot"
                                             << "cell:6" << none;
    QTest::newRow("coffee-to-go onto the last coffee-to-go cell") << none << "offer:Muffin"
                                                                  << "cell:5" << Slots { "", "", "", "", "Muffin", "" };
    QTest::newRow("coffee-to-go onto a syrup cell") << none << "offer:Muffin"
                                                    << "cell:0" << none;
    QTest::newRow("coffee-to-go onto the lid cell") << none << "offer:Cookie"
                                                    << "cell:6" << none;
    QTest::newRow("lid onto the lid cell") << none << "offer:Cup lid"
                                           << "cell:6" << Slots { "", "", "", "", "", "Cup lid" };
    QTest::newRow("lid onto a coffee-to-go cell") << none << "offer:Cup lid"
                                                  << "cell:4" << none;
    QTest::newRow("offered item where no cell is") << none << "offer:Vanilla shot"
                                                   << "hidden:2" << none;
    QTest::newRow("syrup to the other syrup cell")
        << filled << "cell:0"
        << "cell:1" << Slots { "", "Vanilla shot", "Muffin", "", "", "Cup lid" };
    QTest::newRow("coffee-to-go along its row")
        << filled << "cell:3"
        << "cell:5" << Slots { "Vanilla shot", "", "", "", "Muffin", "Cup lid" };
    QTest::newRow("syrup onto a coffee-to-go cell from a slot") << filled << "cell:0"
                                                                << "cell:4" << filled;
    QTest::newRow("lid onto a syrup cell from its slot") << filled << "cell:6"
                                                         << "cell:1" << filled;
    QTest::newRow("slot item onto the offered row") << filled << "cell:3"
                                                    << "row" << Slots { "Vanilla shot", "", "", "", "", "Cup lid" };
    QTest::newRow("Empty Space onto a slot") << filled << "offer:"
                                             << "cell:6" << Slots { "Vanilla shot", "", "Muffin", "", "", "" };
    QTest::newRow("empty slot onto a filled slot") << filled << "cell:1"
                                                   << "cell:0" << filled;
    QTest::newRow("offered item released outside") << filled << "offer:Cookie"
                                                   << "outside" << filled;
}

// Cells 0 and 1 take syrups, 3 to 5 coffee-to-go products, 6 the lid; a refused drop changes nothing.
void TestTechnicalUpsellingLayouts::tamberDrops()
{
    QFETCH(Slots, before);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(Slots, after);
    setSlots(before);
    QVERIFY(load(TamberView, QStringLiteral("Tamber")));
    QSignalSpy changed(beverage(), &Beverage::upsellingChanged);
    drag(from, to);
    QCOMPARE(slotNames(), after);
    if (after == before)
        QCOMPARE(changed.count(), 0);
    QCOMPARE(m_view->property("dragging").toBool(), false);
}

void TestTechnicalUpsellingLayouts::tamberAcceptingCells_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QList<int>>("enabled");
    QTest::newRow("nothing dragged") << QString() << QList<int> { 0, 1, 3, 4, 5, 6 };
    QTest::newRow("syrup") << "offer:Caramel shot" << QList<int> { 0, 1 };
    QTest::newRow("coffee-to-go") << "offer:Cookie" << QList<int> { 3, 4, 5 };
    QTest::newRow("lid") << "offer:Cup lid" << QList<int> { 6 };
    QTest::newRow("Empty Space") << "offer:" << QList<int> { 0, 1, 3, 4, 5, 6 };
    // The picked-up slot stays enabled under the finger.
    QTest::newRow("syrup from a slot") << "cell:0" << QList<int> { 0, 1 };
    QTest::newRow("lid from its slot") << "cell:6" << QList<int> { 6 };
}

// While an item is held, only the cells of its kind are enabled and targeted; cells 2, 7 and 8 never show.
void TestTechnicalUpsellingLayouts::tamberAcceptingCells()
{
    QFETCH(QString, from);
    QFETCH(QList<int>, enabled);
    setSlots(Slots { "Vanilla shot", "", "", "", "", "Cup lid" });
    QVERIFY(load(TamberView, QStringLiteral("Tamber")));
    QVERIFY(m_root->waitForFrame());
    QPointF start;
    if (!from.isEmpty()) {
        QQuickItem *source = dragSource(from);
        QVERIFY(source);
        start = m_root->windowPoint(source);
        m_root->pressAt(start);
        // Away, then over the first cell that takes the item.
        QPointF const away = m_root->windowPoint(item(QStringLiteral("upsellingsAvailableTitle")));
        m_root->dragTo(start, away);
        QCOMPARE(m_view->property("targetCell").toInt(), -1);
        m_root->dragTo(away, m_root->windowPoint(cell(enabled.first())));
        QVERIFY(m_view->property("dragging").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(cell(enabled.first())->scale(), 0.8, Timeout);
    }
    QList<int> shownCells;
    QList<int> enabledCells;
    for (int index = 0; index < 9; ++index) {
        QQuickItem *candidate = cell(index);
        QVERIFY(candidate);
        if (candidate->isVisible())
            shownCells.append(index);
        if (candidate->isVisible() && candidate->isEnabled())
            enabledCells.append(index);
    }
    QCOMPARE(shownCells, (QList<int> { 0, 1, 3, 4, 5, 6 }));
    QCOMPARE(enabledCells, enabled);
    if (!from.isEmpty()) {
        QQuickItem *dragged = item(QStringLiteral("draggedUpselling"));
        QVERIFY(dragged->isVisible());
        if (from.startsWith(QLatin1String("cell:"))) {
            QQuickItem *frame = RootWindowFixture::itemIn(dragSource(from), QStringLiteral("upsellingCellFrame"));
            QTRY_COMPARE_WITH_TIMEOUT(frame->opacity(), 0.2, Timeout);
        }
        m_root->releaseAt(m_root->windowPoint(item(QStringLiteral("upsellingsAvailableTitle"))));
        QVERIFY(!dragged->isVisible());
    }
    QStringList const headings = TechnicalPagesHost::visibleTexts(item(QStringLiteral("upsellingRowHeadings")));
    QCOMPARE(headings, (QStringList { "Syrup :", "CTG :", "Lid :" }));
}

// With lids disabled the grid has no lid row: six cells, two headings, the lid goes nowhere.
void TestTechnicalUpsellingLayouts::tamberWithoutLids()
{
    auto *settings = m_root->environment()->configuration()->coffeeToGoSettings();
    QVERIFY(settings);
    settings->setLidDisabled(true);
    QVERIFY(load(TamberView, QStringLiteral("Tamber")));
    QCOMPARE(m_view->property("cellSlots").toList().size(), 6);
    QVERIFY(!cell(6));
    QStringList const headings = TechnicalPagesHost::visibleTexts(item(QStringLiteral("upsellingRowHeadings")));
    QCOMPARE(headings, (QStringList { "Syrup :", "CTG :" }));
    QQuickItem *grid = item(QStringLiteral("upsellingSlots"));
    QVERIFY(grid->height() < 2 * 240 + 2 * 20 + 1);
    drag(QStringLiteral("offer:Cup lid"), QStringLiteral("cell:5"));
    QCOMPARE(slotNames(), emptySlots());
    drag(QStringLiteral("offer:Cookie"), QStringLiteral("cell:5"));
    QCOMPARE(slotNames(), (Slots { "", "", "", "", "Cookie", "" }));
}

void TestTechnicalUpsellingLayouts::applyToAll_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("cellIndex");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("refused");
    QTest::newRow("VeltaMiravel item") << VeltaMiravelView << "VeltaMiravel" << 4 << 4 << "Cookie" << false;
    QTest::newRow("Tamber lid") << TamberView << "Tamber" << 6 << 5 << "Cup lid" << false;
    QTest::newRow("VeltaMiravel empty slot") << VeltaMiravelView << "VeltaMiravel" << 4 << 4 << "" << false;
    QTest::newRow("VeltaMiravel item, store refused")
        << VeltaMiravelView << "VeltaMiravel" << 4 << 4 << "Cookie" << true;
}

// "Apply to all" on a slot gives every beverage the slot's item (or empties the slot), behind the wait screen, and
// stores every beverage. A refused store shows the failure toast and leaves the beverages modified, stored as they
// were.
void TestTechnicalUpsellingLayouts::applyToAll()
{
    QFETCH(QString, view);
    QFETCH(QString, model);
    QFETCH(int, cellIndex);
    QFETCH(int, slot);
    QFETCH(QString, item);
    QFETCH(bool, refused);
    // Every beverage first holds another item on the slot.
    for (Beverage *drink : beverages()) {
        drink->resetUpsellingList();
        drink->addUpsellingItem(upselling(QStringLiteral("Muffin")), slot);
    }
    Slots mine = emptySlots();
    mine[slot] = item.isEmpty() ? QString() : item;
    setSlots(mine);
    QVERIFY(load(view.toLatin1().constData(), model));

    QQuickItem *wait = m_root->item(QStringLiteral("globalPleaseWaitDialog"));
    QVERIFY(wait && !wait->isVisible());
    Beverage *other = beverages().constLast() == beverage() ? beverages().constFirst() : beverages().constLast();
    QVERIFY(other != beverage());
    // Whether the wait screen covered the change of the other beverage when it came.
    QList<bool> covered;
    QMetaObject::Connection const watch
        = connect(other, &Beverage::upsellingChanged, this, [&covered, wait] { covered.append(wait->isVisible()); });
    auto disconnectWatch = qScopeGuard([watch] { disconnect(watch); });
    QQuickItem *button = RootWindowFixture::itemIn(cell(cellIndex), QStringLiteral("applyToAllButton"));
    QVERIFY(button && button->isVisible());
    QString const links = QStringLiteral("Configuration_link_Beverage_link_Upselling");
    QMap<int, QString> storedBefore;
    for (Beverage *drink : beverages())
        storedBefore.insert(drink->dbId(), storedLinks(drink->dbId()));
    if (refused)
        QVERIFY(m_pages->refuseWrites(links));
    auto allow = qScopeGuard([this, links, refused] {
        if (refused)
            m_pages->refuseWrites(links, false);
    });
    QVERIFY(m_root->click(button));
    QTRY_VERIFY_WITH_TIMEOUT(!covered.isEmpty(), Timeout);
    QVERIFY(!covered.contains(false));
    QTRY_VERIFY_WITH_TIMEOUT(!wait->isVisible(), Timeout);
    // A press on the button picks nothing up.
    QCOMPARE(m_view->property("dragging").toBool(), false);
    if (refused) {
        QVERIFY2(m_pages->toasted(QStringLiteral("Save failed")), qPrintable(m_pages->toast()));
        for (Beverage *drink : beverages()) {
            QCOMPARE(drink->status(), DatabaseObject::Modified);
            QCOMPARE(storedLinks(drink->dbId()), storedBefore.value(drink->dbId()));
        }
        // Once writes pass the same sweep stores them.
        QVERIFY(m_pages->refuseWrites(links, false));
        QVERIFY(editor()->applyUpsellingtoAllBeverages(slot, upselling(item)));
    }

    for (Beverage *drink : beverages()) {
        AbstractUpsellingItem *held = drink->upsellingsLayout().at(slot).item;
        QCOMPARE(held ? held->name() : QString(), item);
        if (!item.isEmpty())
            QVERIFY(drink->upsellingEnabled());
        QString const expected
            = item.isEmpty() ? QStringLiteral("|") : QStringLiteral("%1|%2").arg(upselling(item)->dbId()).arg(slot);
        QCOMPARE(storedLinks(drink->dbId()), expected);
    }
}

// Save stores the beverage with its slots, toasts and goes back.
void TestTechnicalUpsellingLayouts::save()
{
    QVERIFY(load(TamberView, QStringLiteral("Tamber")));
    QSignalSpy back(m_view.get(), SIGNAL(goBack()));
    drag(QStringLiteral("offer:Caramel shot"), QStringLiteral("cell:0"));
    drag(QStringLiteral("offer:Muffin"), QStringLiteral("cell:4"));
    QCOMPARE(slotNames(), (Slots { "Caramel shot", "", "", "Muffin", "", "" }));
    QVariant saved;
    QVERIFY(QMetaObject::invokeMethod(m_view.get(), "save", Q_RETURN_ARG(QVariant, saved)));
    QCOMPARE(saved.toBool(), true);
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    QCOMPARE(back.count(), 1);
    QCOMPARE(storedLinks(beverage()->dbId()),
        QStringLiteral("%1;%2|0;3")
            .arg(upselling(QStringLiteral("Caramel shot"))->dbId())
            .arg(upselling(QStringLiteral("Muffin"))->dbId()));
}

// Without a selected beverage nothing is saved: the failure toast, and the layout stays.
void TestTechnicalUpsellingLayouts::saveWithoutBeverage()
{
    QVERIFY(load(VeltaMiravelView, QStringLiteral("VeltaMiravel")));
    QSignalSpy back(m_view.get(), SIGNAL(goBack()));
    QVERIFY(!editor()->selectBeverage(static_cast<Beverage *>(nullptr)) || !beverage());
    QVERIFY(!beverage());
    QVariant saved;
    QVERIFY(QMetaObject::invokeMethod(m_view.get(), "save", Q_RETURN_ARG(QVariant, saved)));
    QCOMPARE(saved.toBool(), false);
    QCOMPARE(m_pages->toast(), QStringLiteral("Save failed"));
    QCOMPARE(back.count(), 0);
    // The cells show no slot and take no drop without a beverage.
    drag(QStringLiteral("offer:Muffin"), QStringLiteral("cell:0"));
    QVERIFY(TechnicalPagesHost::visibleTexts(cell(0)).contains(QStringLiteral("Empty Space")));
}

// The beverage page's second form: on this desktop's NewFenzo neither layout shows; with the root context's model
// answer switched to Tamber the page shows the Tamber layout on its beverage, and the page's Save stores the slots
// and goes back to the form.
void TestTechnicalUpsellingLayouts::beveragePage()
{
    int const action = MenuItem::ActionDrinkSettingsBeveragesDisplayedItem;
    QQuickItem *body = m_pages->open(action);
    QVERIFY(body);
    MenuItem *page = m_pages->entry(action);
    QVERIFY(editor()->visible());
    RootWindowFixture::call(page, "selectRow", { 0 });
    Beverage *shown = beverage();
    QVERIFY(shown);
    RootWindowFixture::call(page, "openEdition");
    RootWindowFixture::call(page, "openSecondEdition");
    QCOMPARE(page->property("currentState").toString(), QStringLiteral("second_edition_state"));
    QQuickItem *layouts = RootWindowFixture::itemIn(body, QStringLiteral("beverageUpsellingLayouts"));
    QVERIFY(layouts);
    QQuickItem *veltaMiravel = RootWindowFixture::itemIn(layouts, QStringLiteral("veltaMirUpsellingsLayout"));
    QQuickItem *tamber = RootWindowFixture::itemIn(layouts, QStringLiteral("tamberUpsellingsLayout"));
    QVERIFY(veltaMiravel && tamber);
    QVERIFY(!veltaMiravel->isVisible() && !tamber->isVisible());
    QCOMPARE(layouts->height(), 0.0);

    QQmlContext *context = qmlEngine(m_root->window())->rootContext();
    context->setContextProperty(QStringLiteral("isModelTamber"), true);
    auto restore = qScopeGuard([context] { context->setContextProperty(QStringLiteral("isModelTamber"), false); });
    QTRY_VERIFY_WITH_TIMEOUT(RootWindowFixture::isShown(tamber), Timeout);
    QVERIFY(!veltaMiravel->isVisible());
    QCOMPARE(tamber->property("currentBeverage").value<Beverage *>(), shown);
    QVERIFY(tamber->width() > 0);
    m_layout = tamber;
    // The row has slid to the second form.
    QQuickItem *slider = RootWindowFixture::itemIn(body, QStringLiteral("listAndEditionRow"));
    QVERIFY(slider);
    QTRY_COMPARE_WITH_TIMEOUT(slider->x(), -2 * (slider->parentItem()->width() + 20), Timeout);
    drag(QStringLiteral("offer:Cookie"), QStringLiteral("cell:4"));
    drag(QStringLiteral("offer:Cup lid"), QStringLiteral("cell:6"));
    QCOMPARE(slotNames(), (Slots { "", "", "", "Cookie", "", "Cup lid" }));

    QVERIFY(QMetaObject::invokeMethod(page, "save"));
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    QCOMPARE(page->property("currentState").toString(), QStringLiteral("edition_state"));
    QCOMPARE(storedLinks(shown->dbId()),
        QStringLiteral("%1;%2|3;5")
            .arg(upselling(QStringLiteral("Cookie"))->dbId())
            .arg(upselling(QStringLiteral("Cup lid"))->dbId()));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalUpsellingLayouts)
#include "tst_technicalupsellinglayouts.moc"
