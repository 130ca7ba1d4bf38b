/*
 * Tests how a banner item steps through the pictures of a model, in C++ and through QML bindings.
 * The helpers build models with recognisable ids, turn entities back into indexes and record the
 * order of signals. The data-driven tests cover lookup and wrap-around; the others cover
 * replacing, removing and deleting the model. Each test has its own manager, declared before the
 * banner, so the banner is destroyed first.
 */
#include "GuiTestMain.h"
#include "QmlWarningCollector.h"

#include "banner/Banner.h"
#include "banner/BannerEntity.h"
#include "banner/BannerManager.h"
#include "banner/BannerModel.h"
#include "guienvironment/GuiEnvironment.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

using core::banner::BannerEntity;
using core::banner::BannerManager;
using core::banner::BannerModel;
using gui::banner::Banner;

namespace {

// A banner model of the configuration with that many pictures, entity i stored as id 100 + i.
BannerModel *makeModel(BannerManager *manager, int entities)
{
    auto *model = new BannerModel(-1, BannerManager::CAPSULES, {}, manager);
    for (int index = 0; index < entities; ++index)
        model->append(new BannerEntity(100 + index, model));
    return model;
}

// The index of the entity in the model, -1 for null.
int indexOf(BannerModel const *model, BannerEntity const *entity)
{
    // The cast only matches the list's element type; the search compares pointers. An entity of
    // another model gives -1 as well.
    return entity && model ? model->entities().indexOf(const_cast<BannerEntity *>(entity)) : -1;
}

// The banner's signals in the order they came.
class SignalOrder : public QObject
{
public:
    explicit SignalOrder(Banner *banner)
    {
        // With the recorder as context object, the connections end when it is destroyed, so no
        // lambda outlives the list it writes to.
        connect(banner, &Banner::modelChanged, this, [this] { names.append(QStringLiteral("model")); });
        connect(banner, &Banner::entityChanged, this, [this] { names.append(QStringLiteral("entity")); });
        connect(banner, &Banner::quantityChanged, this, [this] { names.append(QStringLiteral("quantity")); });
    }
    QStringList names;
};

} // namespace

// The rotating banner item over banner models of zero, one and several entities.
class TestBannerItem : public QObject
{
    Q_OBJECT

private slots:
    void modelEntities_data();
    void modelEntities();
    void startsHidden();
    void cycling_data();
    void cycling();
    void modelChanges();
    void destroyedModel();
    void fromQml();
};

void TestBannerItem::modelEntities_data()
{
    QTest::addColumn<int>("entities");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    // With n entities the valid indexes are 0 to n - 1; an expected -1 stands for a null entity.
    QTest::newRow("empty, first") << 0 << 0 << -1;
    QTest::newRow("one, first") << 1 << 0 << 0;
    QTest::newRow("one, past the end") << 1 << 1 << -1;
    QTest::newRow("three, below 0") << 3 << -1 << -1;
    QTest::newRow("three, last") << 3 << 2 << 2;
    QTest::newRow("three, past the end") << 3 << 3 << -1;
}

void TestBannerItem::modelEntities()
{
    QFETCH(int, entities);
    QFETCH(int, index);
    QFETCH(int, expected);

    BannerManager manager;
    BannerModel *model = makeModel(&manager, entities);
    QCOMPARE(model->length(), entities);
    BannerEntity *entity = model->getEntity(index);
    QCOMPARE(indexOf(model, entity), expected);
    // The id confirms that the entity is the one stored at that place: index 2 must give 102.
    if (entity)
        QCOMPARE(entity->dbId(), 100 + expected);

    Banner banner;
    // The same index is asked before and after the model is set: first null, then the very pointer
    // the model gives.
    QCOMPARE(banner.getEntity(index), nullptr);
    banner.setModel(model);
    QCOMPARE(banner.getEntity(index), entity);
}

void TestBannerItem::startsHidden()
{
    // A banner without a model is the state that setModel(nullptr) must lead back to, as
    // modelChanges() checks.
    Banner banner;
    QVERIFY(!banner.isVisible());
    QCOMPARE(banner.model(), nullptr);
    QCOMPARE(banner.quantity(), 0);
    QCOMPARE(banner.currentEntity(), nullptr);
    QCOMPARE(banner.nextEntity(), nullptr);
}

void TestBannerItem::cycling_data()
{
    // The columns current and next are the indexes expected after the steps, -1 for null.
    QTest::addColumn<int>("entities");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("next");

    // -1 entities: no model at all.
    QTest::newRow("no model") << -1 << 0 << -1 << -1;
    QTest::newRow("no model, advanced") << -1 << 2 << -1 << -1;
    QTest::newRow("empty") << 0 << 0 << -1 << -1;
    QTest::newRow("empty, advanced") << 0 << 2 << -1 << -1;
    // A single entity is its own successor, so advancing leaves both pointers where they were.
    QTest::newRow("one") << 1 << 0 << 0 << 0;
    QTest::newRow("one, advanced") << 1 << 1 << 0 << 0;
    QTest::newRow("three") << 3 << 0 << 0 << 1;
    QTest::newRow("three, one step") << 3 << 1 << 1 << 2;
    // Two steps lead from 0 to 2, and the next index wraps: (2 + 1) % 3 = 0.
    QTest::newRow("three, to the last") << 3 << 2 << 2 << 0;
    QTest::newRow("three, round") << 3 << 3 << 0 << 1;
    // Four steps over three entities end at 4 % 3 = 1, followed by 2.
    QTest::newRow("three, round and one") << 3 << 4 << 1 << 2;
}

void TestBannerItem::cycling()
{
    QFETCH(int, entities);
    QFETCH(int, steps);
    QFETCH(int, current);
    QFETCH(int, next);

    BannerManager manager;
    BannerModel *model = entities < 0 ? nullptr : makeModel(&manager, entities);
    Banner banner;
    banner.setModel(model);
    // The spies are made after setModel(), so they count the signals of goNext() alone.
    QSignalSpy entityChanges(&banner, &Banner::entityChanged);
    QSignalSpy others(&banner, &Banner::quantityChanged);
    for (int step = 0; step < steps; ++step) {
        // The successor is read before the step, because goNext() must make exactly this one
        // current; without entities both are null.
        BannerEntity *formerNext = banner.nextEntity();
        banner.goNext();
        QCOMPARE(banner.currentEntity(), formerNext);
    }
    // One signal is expected for every step, even where the current entity stays the same or null.
    QCOMPARE(entityChanges.count(), steps);
    QCOMPARE(others.count(), 0);
    QCOMPARE(indexOf(model, banner.currentEntity()), current);
    QCOMPARE(indexOf(model, banner.nextEntity()), next);
    // The row value -1 stands for no model, which has a quantity of 0.
    QCOMPARE(banner.quantity(), std::max(entities, 0));
    // Visibility follows the presence of a model, not of pictures: an empty model leaves the item
    // visible.
    QCOMPARE(banner.isVisible(), model != nullptr);
}

void TestBannerItem::modelChanges()
{
    BannerManager manager;
    BannerModel *first = makeModel(&manager, 3);
    BannerModel *second = makeModel(&manager, 2);
    Banner banner;
    // Connected before the first model is set, so the order of its signals is recorded too.
    SignalOrder order(&banner);

    banner.setModel(first);
    QCOMPARE(order.names, QStringList({ "model", "entity", "quantity" }));
    QVERIFY(banner.isVisible());
    QCOMPARE(banner.model(), first);
    QCOMPARE(banner.quantity(), 3);
    // Moves off the start, to index 2, so that a later reset to the first entity would show.
    banner.goNext();
    banner.goNext();
    QCOMPARE(banner.currentEntity(), first->getEntity(2));

    // The same model again: nothing moves.
    order.names.clear();
    banner.setModel(first);
    QCOMPARE(order.names, QStringList());
    QCOMPARE(banner.currentEntity(), first->getEntity(2));

    // Another model starts at its first entity.
    banner.setModel(second);
    QCOMPARE(order.names, QStringList({ "model", "entity", "quantity" }));
    QCOMPARE(banner.currentEntity(), second->getEntity(0));
    QCOMPARE(banner.nextEntity(), second->getEntity(1));
    QCOMPARE(banner.quantity(), 2);

    // Back to the first one: from its start too.
    banner.goNext();
    banner.setModel(first);
    // The position reached earlier in this model, index 2, is not remembered.
    QCOMPARE(banner.currentEntity(), first->getEntity(0));

    // No model hides the item.
    order.names.clear();
    banner.setModel(nullptr);
    QCOMPARE(order.names, QStringList({ "model", "entity", "quantity" }));
    QVERIFY(!banner.isVisible());
    QCOMPARE(banner.quantity(), 0);
    QCOMPARE(banner.currentEntity(), nullptr);
    QCOMPARE(banner.nextEntity(), nullptr);
    // Setting null a second time must be as silent as setting the same model again.
    order.names.clear();
    banner.setModel(nullptr);
    QCOMPARE(order.names, QStringList());
}

void TestBannerItem::destroyedModel()
{
    // The item keeps no pointer to a model that is gone.
    BannerManager manager;
    auto *model = makeModel(&manager, 2);
    Banner banner;
    banner.setModel(model);
    // Moves to the second entity, so the banner points into the model when it is deleted.
    banner.goNext();
    SignalOrder order(&banner);
    delete model;
    // No event loop runs between the deletion and this check, so the signals must be sent while
    // the model is being destroyed.
    QCOMPARE(order.names, QStringList({ "model", "entity", "quantity" }));
    QCOMPARE(banner.model(), nullptr);
    QVERIFY(!banner.isVisible());
    QCOMPARE(banner.currentEntity(), nullptr);
    QCOMPARE(banner.quantity(), 0);
}

void TestBannerItem::fromQml()
{
    // Makes the Controls import and its BannerCpp type known before the component below is
    // compiled.
    GuiEnvironment::registerQmlTypes();
    BannerManager manager;
    BannerModel *model = makeModel(&manager, 3);
    BannerModel *empty = makeModel(&manager, 0);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("threePictures"), model);
    engine.rootContext()->setContextProperty(QStringLiteral("noPictures"), empty);
    // Stands before the component, so that warnings from creating the page are caught as well as
    // later ones.
    QmlWarningCollector warnings;
    QQmlComponent component(&engine);
    // The page copies the banner's values into properties of its own. These bindings run again
    // only when the banner sends its change signals, so a missing signal shows as an old value.
    component.setData(R"(
import QtQuick 2.0
import Controls 1.0
Item {
    property bool useEmpty: false
    property alias banner: banner
    BannerCpp {
        id: banner
        model: useEmpty ? noPictures : threePictures
    }
    property int current: banner.currentEntity ? banner.currentEntity.dbId : -1
    property int next: banner.nextEntity ? banner.nextEntity.dbId : -1
    property int quantity: banner.quantity
    property bool shown: banner.visible
    function advance() { banner.goNext() }
}
)",
        QUrl(QStringLiteral("qrc:/banner.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    std::unique_ptr<QObject> page(component.create());
    QVERIFY(page);
    auto *banner = page->property("banner").value<Banner *>();
    QVERIFY(banner);
    QCOMPARE(banner->model(), model);

    // Joins the page's properties into one text: current id, next id, quantity and visibility. A
    // failed comparison then shows all four.
    auto values = [&page] {
        return QStringList { page->property("current").toString(), page->property("next").toString(),
            page->property("quantity").toString(), page->property("shown").toString() }
            .join(QLatin1Char(' '));
    };
    QCOMPARE(values(), QStringLiteral("100 101 3 true"));
    QVERIFY(QMetaObject::invokeMethod(page.get(), "advance"));
    QVERIFY(QMetaObject::invokeMethod(page.get(), "advance"));
    // Two steps reach the last picture, 102, and the next one wraps round to 100.
    QCOMPARE(values(), QStringLiteral("102 100 3 true"));
    // Changing the property makes the page's own model binding choose the empty model.
    page->setProperty("useEmpty", true);
    QCOMPARE(banner->model(), empty);
    // Without entities the ids read -1, yet the item is still shown because it has a model.
    QCOMPARE(values(), QStringLiteral("-1 -1 0 true"));
    // The C++ setter leaves the QML binding in place, but that runs again only when something it
    // reads changes, so null stays.
    banner->setModel(nullptr);
    QCOMPARE(values(), QStringLiteral("-1 -1 0 false"));
    // The page tests both entities for null before reading an id, so the empty and missing models
    // must cause no warning either.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestBannerItem)
#include "tst_banneritem.moc"
