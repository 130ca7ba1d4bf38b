/*
 * Drives two QML components inside the real root window and compares what their items show with
 * the machine and configuration behind them. One RootWindowFixture and one bar serve all tests,
 * while each panel test builds a panel of its own with create(). The tests change the C++ objects
 * or move the pointer, then read the items back by objectName through findIn() and its wrappers.
 * Machine, configuration and bar are shared, so cleanup() clears the failures and closes the bar
 * after each test or data row. Other values a test changes stay changed unless the test puts them
 * back itself.
 */
#include "RootWindowFixture.h"

#include "FailureCommonList.h"
#include "InputsOutputs.h"
#include "ProgramModelSettings.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"
#include "recipes/Pump.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <memory>

using FC = FailureCommonList;

// The canister status panel and the draggable status bar that holds it, inside the program's root window,
// with the configuration's canisters and the machine's waste and failures.
class TestStatusItemsPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void canistersShowTheirLevels_data();
    void canistersShowTheirLevels();
    void liquidWasteFollowsTheDripTray_data();
    void liquidWasteFollowsTheDripTray();
    void solidWasteShowsItsFilling_data();
    void solidWasteShowsItsFilling();
    void activeFailuresMoveTheCanistersLeft();

    void releasedBarSnapsOpenOrClosed_data();
    void releasedBarSnapsOpenOrClosed();
    void barMovesAnimatedExceptWhileHeld();
    void barClosesItselfAfterAWhileAndWhenHidden();
    void gripWarnsOfFailuresAndSolidWaste();
    void onlyAnOpenBarTakesTheScreensTouches();

private:
    // The caller owns the item. It is null when the QML does not compile or its root is not an
    // Item, so each caller checks it before use.
    std::unique_ptr<QQuickItem> create(QByteArray const &qml);
    QList<Canister *> canisters() const;
    // Looks inside one delegate only, because the delegates repeat the same object names. The
    // index counts from 0, while the number shown to the user is index + 1.
    static QObject *inCanister(QQuickItem *panel, int index, QString const &objectName);
    QQuickItem *grip() const;
    // The grip's y when the bar is fully open, 1920 - 48 = 1872 with the sizes used here. It is
    // read from the bar on each call, so the tests follow the component's own value.
    qreal travel() const { return m_bar->property("travel").toReal(); }
    // Drags the grip by steps from its centre to put its top at y, and releases there unless told not to.
    void dragGripTo(qreal y, bool release = true);
    void releaseGrip();

    // Owns the window and the machine that everything else uses, so it is created first and
    // released last.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<QQuickItem> m_bar;
    // Where dragGripTo() left the pointer, in window coordinates. releaseGrip() reads it, so it
    // means something only after a drag.
    QPoint m_finger;
};

namespace {

// A panel with a fixed width of 1080, so that the centred position of the canister list can be
// worked out from the panel's and the list's widths.
char const PanelQml[] = R"(
import QtQuick 2.15

MachineStatusBarCanister {
    z: 150
    y: 100
    width: 1080
}
)";

// The height sets the travel: 1920 less the grip's 48 gives 1872, and the pixel values in the
// snapping test's rows rest on it.
char const BarQml[] = R"(
import QtQuick 2.15

DraggableStatusBar {
    z: 150
    width: 1080
    height: 1920
}
)";

// The failures that cleanup() clears. A test that raises another one has to add it here, or it
// stays active for the tests that follow and upsets their failure counts and the grip's picture.
QList<FC::FailureID> const PanelFailures { FC::FailureDripTrayFull, FC::FailureDripTrayNotPresent,
    FC::FailureDripTrayPresence, FC::FailureWaterPressure, FC::FailureEspressoGroup };

// The object of that name in the item's tree, through the visual tree too (list delegates), null when none.
QObject *findIn(QQuickItem *root, QString const &objectName)
{
    if (!root)
        return nullptr;
    // findChild() follows QObject parents and searches the descendants only, not the root itself.
    // It covers items that are declared in place.
    if (QObject *object = root->findChild<QObject *>(objectName))
        return object;
    // Delegates made by a view hang under it visually without having to be its QObject
    // descendants, so the search goes on through childItems(), depth first, and the first match
    // wins.
    for (QQuickItem *child : root->childItems()) {
        // The child's own name is checked before the recursion, since the recursive call looks
        // only below the item it is given.
        if (child->objectName() == objectName)
            return child;
        if (QObject *found = findIn(child, objectName))
            return found;
    }
    return nullptr;
}

// Also null when the object exists but is not a visual item, so use findIn() where only properties
// are needed.
QQuickItem *itemIn(QQuickItem *root, QString const &objectName)
{
    return qobject_cast<QQuickItem *>(findIn(root, objectName));
}

// A missing image gives an empty string, so a comparison with an expected picture fails with a
// message instead of dereferencing null.
QString source(QObject const *image) { return image ? image->property("source").toUrl().toString() : QString(); }

QColor color(QObject const *item) { return item ? item->property("color").value<QColor>() : QColor(); }

} // namespace

void TestStatusItemsPanel::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    // The technician's layout: an espresso grinder and two instant canisters.
    Configuration *configuration = m_root->environment()->configuration();
    QVERIFY(configuration);
    PhysicalMachine *physical = configuration->physicalMachine();
    // A configuration that already has three canisters is used as it is. The tests need at least
    // that many, and exactly one of them must be an espresso canister.
    if (physical->canisters().size() < 3) {
        QList<Pump *> const pumps = physical->pumps();
        QVERIFY(!pumps.isEmpty());
        using IO = InputsOutputs;
        QList<Canister *> const added { new Canister(Canister::EspressoCanister, QStringLiteral("Grinder"), 100, 200,
                                            IO::IOEspresso1Output, Canister::EspressoGroup, 150, 600,
                                            Canister::MotorType220V),
            new Canister(Canister::ChocolateCanister, QStringLiteral("Chocolate"), 100, 200, IO::IOSoluble1Output,
                Canister::NoGroup, 150, 600, Canister::MotorTypePwm),
            new Canister(Canister::MilkCanister, QStringLiteral("Milk"), 100, 200, IO::IOSoluble2Output,
                Canister::NoGroup, 150, 600, Canister::MotorTypePwm) };
        for (Canister *canister : added)
            QVERIFY(configuration->addCanister(canister, pumps.last()->logicalId()));
    }
    // Checked once here, because later code takes list.at(1) and list.first() without looking at
    // the size.
    QVERIFY(canisters().size() >= 3);
    m_bar = create(BarQml);
    QVERIFY(m_bar);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestStatusItemsPanel::cleanupTestCase()
{
    // The bar's visual parent is the root window's main item and it was created in the window's
    // engine, so it goes before the window does.
    m_bar.reset();
    m_root.reset();
}

void TestStatusItemsPanel::cleanup()
{
    Machine *machine = m_root->machine();
    for (FC::FailureID const id : PanelFailures)
        machine->setFailure(id, 0);
    // A test may end with the bar open, on its way or hidden. Closing it and showing it again
    // gives the next test the same start.
    QMetaObject::invokeMethod(m_bar.get(), "close");
    m_bar->setVisible(true);
    // Closing slides, so the position is polled. Without the wait the next drag would grab a
    // moving grip.
    QTRY_COMPARE(grip()->y(), qreal(0));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

QQuickItem *TestStatusItemsPanel::grip() const { return itemIn(m_bar.get(), QStringLiteral("draggableStatusBarGrip")); }

std::unique_ptr<QQuickItem> TestStatusItemsPanel::create(QByteArray const &qml)
{
    QQuickWindow *window = m_root->window();
    // The window's own engine and context are used, so the new item sees the same context
    // properties and imports as the rest of the window.
    QQmlComponent component(qmlEngine(window));
    // Among the window's own files, so that their names resolve as they do for main.qml.
    component.setData(qml, QUrl(QStringLiteral("qrc:/qml/StatusItemsPanelHost.qml")));
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.create(qmlContext(window))));
    if (!item) {
        qWarning("%s", qPrintable(component.errorString()));
        return item;
    }
    // This sets only the visual parent, which is what puts the item on the screen. Deleting the
    // item stays with the unique_ptr, so it leaves the window when the caller's pointer goes.
    item->setParentItem(m_root->mainItem());
    // One round of events lets the item and its delegates settle before a caller reads sizes or
    // positions.
    RootWindowFixture::processEvents();
    return item;
}

QList<Canister *> TestStatusItemsPanel::canisters() const
{
    Configuration *configuration = m_root->environment()->configuration();
    return configuration ? configuration->physicalMachine()->canisters() : QList<Canister *>();
}

QObject *TestStatusItemsPanel::inCanister(QQuickItem *panel, int index, QString const &objectName)
{
    // findIn() is needed for the delegate itself, which may be reachable through the visual tree
    // only. Within it the named parts are ordinary QObject descendants, so findChild() is enough.
    QObject *delegate = findIn(panel, QStringLiteral("canister%1").arg(index));
    return delegate ? delegate->findChild<QObject *>(objectName) : nullptr;
}

// Every canister: its name, its kind's picture, its number; with the empty check its filling in its colour and
// its percentage, red under the threshold.
void TestStatusItemsPanel::canistersShowTheirLevels_data()
{
    QTest::addColumn<bool>("emptyCheck");
    QTest::addColumn<int>("grams");
    QTest::addColumn<bool>("underThreshold");
    QTest::addColumn<int>("percent");

    // The full weight is set to 1000, so the percentage is grams / 10: 250 grams give 25 %. The
    // threshold flag is a column of its own and is not worked out from the grams.
    QTest::newRow("full") << true << 1000 << false << 100;
    QTest::newRow("a quarter, above the threshold") << true << 250 << false << 25;
    QTest::newRow("a tenth, under the threshold") << true << 100 << true << 10;
    QTest::newRow("empty") << true << 0 << true << 0;
    QTest::newRow("no empty check") << false << 400 << false << 40;
}

void TestStatusItemsPanel::canistersShowTheirLevels()
{
    QFETCH(bool, emptyCheck);
    QFETCH(int, grams);
    QFETCH(bool, underThreshold);
    QFETCH(int, percent);

    QList<Canister *> const list = canisters();
    // All canisters get the same row, so the loop over the panel further down can expect the same
    // values of each delegate.
    for (Canister *canister : list) {
        PowderLevel *level = canister->threshold();
        level->setEmptyCheckEnabled(emptyCheck);
        level->setWeightWhenFull(1000);
        level->setCurrentGrams(grams);
        // The flag is set after the weight and the grams, then read back, so the colour check
        // below is known to start from the row's value.
        level->setIsUnderThreshold(underThreshold);
        QCOMPARE(level->isUnderThreshold(), underThreshold);
        QCOMPARE(level->percentOfSize(), percent);
    }
    // Only the second canister gets a colour of its own, which shows that the fill takes it from
    // its own canister. The check comes at i == 1.
    list.at(1)->setColor(QStringLiteral("#1e88e5"));
    std::unique_ptr<QQuickItem> panel = create(PanelQml);
    QVERIFY(panel);

    QCOMPARE(findIn(panel.get(), QStringLiteral("canisterList"))->property("count").toInt(), list.size());
    int espresso = 0;
    for (int i = 0; i < list.size(); ++i) {
        Canister const *canister = list.at(i);
        QByteArray const row = QByteArray::number(i);
        QCOMPARE(inCanister(panel.get(), i, QStringLiteral("canisterName"))->property("text").toString(),
            canister->translatedName());
        QCOMPARE(inCanister(panel.get(), i, QStringLiteral("canisterNumber"))->property("text").toString(),
            QString::number(i + 1));
        QString const kind = canister->isEspressoCanister() ? QStringLiteral("canister_espresso.png")
                                                            : QStringLiteral("canister_instant.png");
        QVERIFY2(source(inCanister(panel.get(), i, QStringLiteral("canisterImage"))).endsWith(kind), row);
        // The bool counts as 0 or 1, so the sum is the number of espresso canisters, compared with
        // 1 after the loop.
        espresso += canister->isEspressoCanister();

        auto *fill = qobject_cast<QQuickItem *>(inCanister(panel.get(), i, QStringLiteral("canisterFill")));
        auto *text = qobject_cast<QQuickItem *>(inCanister(panel.get(), i, QStringLiteral("canisterPercent")));
        QVERIFY(fill && text);
        // isVisible() is the effective visibility: it is also false when a parent is hidden.
        QCOMPARE(fill->isVisible(), emptyCheck);
        QCOMPARE(text->isVisible(), emptyCheck);
        // With the check off the fill and the text are hidden, so their geometry, wording and
        // colours have no expected value.
        if (!emptyCheck)
            continue;
        // The fill rises from the bottom of the outline's inside (182 high).
        QCOMPARE(fill->height(), 182.0 * percent / 100);
        // The bottom edge stays at 214 at each level and the top moves. At 25 % the height is 182
        // * 0.25 = 45.5, so y is 168.5.
        QCOMPARE(fill->y() + fill->height(), 214.0);
        QCOMPARE(text->property("text").toString(), QStringLiteral("%1 %").arg(percent));
        // The expected colours are the panel's own properties, so a change of palette in the QML
        // does not break the test, but swapping the two does.
        QCOMPARE(color(text),
            underThreshold ? panel->property("failureColor").value<QColor>()
                           : panel->property("okColor").value<QColor>());
        if (i == 1)
            QCOMPARE(color(fill), QColor(QStringLiteral("#1e88e5")));
    }

    QCOMPARE(espresso, 1);

    // A level read meanwhile shows at once.
    list.first()->threshold()->setCurrentGrams(500);
    // 500 of 1000 grams is 50 %. The panel already exists here, so the text has to follow the
    // level's change rather than a value read at creation.
    if (emptyCheck) {
        QCOMPARE(inCanister(panel.get(), 0, QStringLiteral("canisterPercent"))->property("text").toString(),
            QStringLiteral("50 %"));
    }
    // The canisters belong to the shared configuration, so the empty check is switched off again.
    // Grams, full weight and colour keep their last values.
    for (Canister *canister : list)
        canister->threshold()->setEmptyCheckEnabled(false);
}

// The tray's symbol turns KO when the tray is full or missing.
void TestStatusItemsPanel::liquidWasteFollowsTheDripTray_data()
{
    // The ids travel through the table as plain int and are cast back to FailureID where they are
    // raised.
    QTest::addColumn<QList<int>>("failures");
    QTest::addColumn<bool>("ko");

    QTest::newRow("in place and empty") << QList<int>() << false;
    QTest::newRow("full") << QList<int> { FC::FailureDripTrayFull } << true;
    QTest::newRow("missing") << QList<int> { FC::FailureDripTrayNotPresent } << true;
    QTest::newRow("presence sensor") << QList<int> { FC::FailureDripTrayPresence } << true;
    QTest::newRow("another failure") << QList<int> { FC::FailureWaterPressure } << false;
}

void TestStatusItemsPanel::liquidWasteFollowsTheDripTray()
{
    QFETCH(QList<int>, failures);
    QFETCH(bool, ko);

    std::unique_ptr<QQuickItem> panel = create(PanelQml);
    QVERIFY(panel);
    QObject *symbol = findIn(panel.get(), QStringLiteral("liquidWasteSymbol"));
    // The panel is created before the failure is raised, so the symbol starts OK and has to react
    // to the change.
    QCOMPARE(source(symbol), QStringLiteral("qrc:/qml/images/canisters/symbol_ok.png"));
    for (int id : failures)
        m_root->machine()->setFailure(FC::FailureID(id), 1);
    // Compared without waiting: the symbol has to follow setFailure() within the call, and
    // likewise when the failure is cleared below.
    QCOMPARE(source(symbol),
        ko ? QStringLiteral("qrc:/qml/images/canisters/symbol_ko.png")
           : QStringLiteral("qrc:/qml/images/canisters/symbol_ok.png"));
    for (int id : failures)
        m_root->machine()->setFailure(FC::FailureID(id), 0);
    QCOMPARE(source(symbol), QStringLiteral("qrc:/qml/images/canisters/symbol_ok.png"));
}

// The container fills to the machine's solid-waste percentage, red once the count reaches the configuration's
// warning level or its full level.
void TestStatusItemsPanel::solidWasteShowsItsFilling_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("warning");

    QTest::newRow("empty") << 0 << false;
    QTest::newRow("half") << 50 << false;
    // 79 and 80 stand on either side of the warning level of 80 that the test sets, so a
    // comparison that is off by one shows up here.
    QTest::newRow("just under the warning") << 79 << false;
    QTest::newRow("warning") << 80 << true;
    QTest::newRow("full") << 100 << true;
}

void TestStatusItemsPanel::solidWasteShowsItsFilling()
{
    QFETCH(int, percent);
    QFETCH(bool, warning);

    Machine *machine = m_root->machine();
    MachineSettings *settings = m_root->environment()->configuration()->machineSettings();
    int const full = settings->wasteBucketFull();
    int const warningLevel = settings->wasteBucketWarning();
    int const count = machine->solidWasteCount();
    // A failing QCOMPARE returns from the function at once, so the shared machine and settings are
    // put back by a guard that runs on each way out. It captures copies, taken before the values
    // are changed.
    auto const restore = qScopeGuard([=] {
        machine->setSolidWasteCount(count);
        settings->setWasteBucketWarning(warningLevel);
        settings->setWasteBucketFull(full);
    });
    // With a full level of 100 the count and the percentage are the same number, and the warning
    // level of 80 is 80 %.
    settings->setWasteBucketFull(100);
    settings->setWasteBucketWarning(80);
    // When the settings count in grams, one unit is ten grams: for the 80 % row the count is 800,
    // and the machine still has to report 80 %.
    int const unit = m_root->settings()->solidWasteCountInGrams() ? 10 : 1;
    machine->setSolidWasteCount(percent * unit);
    // The machine's own figures are checked before the panel exists, so a later failure points at
    // the QML and not at the calculation.
    QCOMPARE(machine->percentOfSolidWaste(), percent);
    QCOMPARE(machine->isSolidWasteWarning() || machine->isSolidWasteFull(), warning);
    std::unique_ptr<QQuickItem> panel = create(PanelQml);
    QVERIFY(panel);

    auto *fill = itemIn(panel.get(), QStringLiteral("solidWasteFill"));
    QObject *text = findIn(panel.get(), QStringLiteral("solidWastePercent"));
    // The inside of the container is 98 high, so 50 % gives a fill of 49.
    QCOMPARE(fill->height(), 98.0 * percent / 100);
    QCOMPARE(text->property("text").toString(), QStringLiteral("%1 %").arg(percent));
    QCOMPARE(color(text),
        warning ? panel->property("failureColor").value<QColor>() : panel->property("okColor").value<QColor>());
    QCOMPARE(
        itemIn(panel.get(), QStringLiteral("coffeePad"))->isVisible(), m_root->settings()->isCoffeePadWasteVisible());

    // Emptied, the bin shows it at once.
    machine->setSolidWasteCount(0);
    QCOMPARE(fill->height(), 0.0);
    QCOMPARE(color(text), panel->property("okColor").value<QColor>());
}

// While failures are active their list shows, blocking ones marked, and the canisters leave the centre.
void TestStatusItemsPanel::activeFailuresMoveTheCanistersLeft()
{
    Machine *machine = m_root->machine();
    // The expected count of two below holds only when nothing is active at the start.
    QVERIFY(machine->activeFailureObjects().isEmpty());
    std::unique_ptr<QQuickItem> panel = create(PanelQml);
    QVERIFY(panel);
    QQuickItem *list = itemIn(panel.get(), QStringLiteral("canisterList"));
    QQuickItem *failures = itemIn(panel.get(), QStringLiteral("failureList"));
    QVERIFY(!failures->isVisible());
    QCOMPARE(list->x(), (panel->width() - list->width()) / 2);
    // The centred position must lie right of 20, or the move to x = 20 checked below would prove
    // nothing.
    QVERIFY(list->x() > 20);

    machine->setFailure(FC::FailureEspressoGroup, 1);
    machine->setFailure(FC::FailureDripTrayFull, 1);
    QList<Failure *> const active = machine->activeFailureObjects();
    QCOMPARE(active.size(), 2);
    QTRY_VERIFY(failures->isVisible());
    QCOMPARE(list->x(), qreal(20));
    // The two lists must not overlap: the failures start at or after the right edge of the
    // canisters.
    QVERIFY(failures->x() >= list->x() + list->width());
    QObject *title = findIn(panel.get(), QStringLiteral("failureListTitle"));
    QCOMPARE(title->property("text").toString(), QStringLiteral("Active failures"));
    QCOMPARE(color(title), panel->property("failureColor").value<QColor>());
    QTRY_COMPARE(findIn(panel.get(), QStringLiteral("failureListView"))->property("count").toInt(), 2);
    // Row i of the list shows entry i of activeFailureObjects(), so the order is checked along
    // with the names.
    for (int i = 0; i < active.size(); ++i) {
        QObject *row = findIn(panel.get(), QStringLiteral("failure%1").arg(i));
        QVERIFY(row);
        QCOMPARE(row->findChild<QObject *>(QStringLiteral("failureName"))->property("text").toString(),
            active.at(i)->translatedName());
        auto *icon = row->findChild<QQuickItem *>(QStringLiteral("failureIcon"));
        QCOMPARE(icon->isVisible(), active.at(i)->isBlocker());
    }

    machine->setFailure(FC::FailureEspressoGroup, 0);
    machine->setFailure(FC::FailureDripTrayFull, 0);
    QTRY_VERIFY(!failures->isVisible());
    QCOMPARE(list->x(), (panel->width() - list->width()) / 2);
}

// Presses the grip in the middle of its width, overcomes the drag threshold with a first short
// move, measures how far the grip lags behind the finger, and then aims the finger so that the
// grip's top ends at y. With release false the button stays down, and the caller has to call
// releaseGrip().
void TestStatusItemsPanel::dragGripTo(qreal y, bool release)
{
    QQuickWindow *window = m_root->window();
    QQuickItem *handle = grip();
    // Chooses the edge to grab, two pixels in from the top when moving down and from the bottom
    // when moving up. A target equal to the present position counts as up.
    bool const down = y > handle->y();
    // Held near the edge it moves away from, so that the finger stays on the screen.
    QPointF const grab(handle->width() / 2, down ? 2 : handle->height() - 2);
    QPoint position = handle->mapToScene(grab).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, position);
    // The grip follows the finger once it has moved past the drag threshold, behind it by that distance.
    int const start = down ? 30 : -30;
    // Three moves of 10 pixels each, 30 in the direction of the drag, with events handled after
    // each one so the drag handler sees separate moves.
    for (int i = 1; i <= 3; ++i) {
        position.ry() += start / 3;
        QTest::mouseMove(window, position);
        RootWindowFixture::processEvents();
    }
    // The distance between the finger and the point that was grabbed. If the finger has moved 30
    // and the grip 20, it is 10; on the way up it is negative.
    qreal const behind = position.y() - handle->mapToScene(grab).y();
    // The target is y in the bar's coordinates, turned into scene coordinates, plus the grab
    // offset and the lag. For y = 600, an offset of 2, a lag of 10 and a bar at scene y 0 the
    // finger goes to 612.
    QPoint const end = QPointF(position.x(), m_bar->mapToScene(QPointF(0, y)).y() + grab.y() + behind).toPoint();
    int const steps = 10;
    QPoint const from = position;
    for (int i = 1; i <= steps; ++i) {
        // Each step is worked out from the start point instead of the previous step, so rounding
        // does not add up, and step 10 of 10 is exactly the end point.
        QTest::mouseMove(window, from + (end - from) * i / steps);
        RootWindowFixture::processEvents();
    }
    m_finger = end;
    if (release)
        releaseGrip();
}

void TestStatusItemsPanel::releaseGrip()
{
    // Where the finger is: a release elsewhere would move it first.
    QTest::mouseRelease(m_root->window(), Qt::LeftButton, Qt::NoModifier, m_finger);
    RootWindowFixture::processEvents();
}

// An open bar closes when left less than 90 % of the way down, a closed bar opens when left more than 10 %
// of the way down; the drag stops at both ends.
void TestStatusItemsPanel::releasedBarSnapsOpenOrClosed_data()
{
    // The target is round(travel * fraction) + beyond. With a fraction of 0, beyond is the
    // position itself in pixels; otherwise it is the overshoot past an end.
    QTest::addColumn<bool>("open");
    QTest::addColumn<qreal>("fraction");
    QTest::addColumn<qreal>("beyond");
    QTest::addColumn<bool>("opened");

    // 1872 pixels of travel: 10 % is 187.2, 90 % is 1684.8.
    QTest::newRow("closed, a little") << false << 0.05 << 0.0 << false;
    // 187 is just short of 187.2, so the bar falls back. The next row, one pixel further, opens
    // it.
    QTest::newRow("closed, to 10 %") << false << 0.0 << 187.0 << false;
    QTest::newRow("closed, just past 10 %") << false << 0.0 << 188.0 << true;
    QTest::newRow("closed, half way") << false << 0.5 << 0.0 << true;
    // The target is 1872 + 12 = 1884, which the grip must not reach: it stops at 1872.
    QTest::newRow("closed, past the bottom") << false << 1.0 << 12.0 << true;
    // 1685 is just past 1684.8 and keeps the bar open, while 1684 in the next row closes it.
    QTest::newRow("open, to 90 %") << true << 0.0 << 1685.0 << true;
    QTest::newRow("open, just under 90 %") << true << 0.0 << 1684.0 << false;
    QTest::newRow("open, half way") << true << 0.5 << 0.0 << false;
    QTest::newRow("open, past the top") << true << 0.0 << -12.0 << false;
}

void TestStatusItemsPanel::releasedBarSnapsOpenOrClosed()
{
    QFETCH(bool, open);
    QFETCH(qreal, fraction);
    QFETCH(qreal, beyond);
    QFETCH(bool, opened);

    // The pixel values in the rows are right for this travel only, so a changed grip or bar height
    // fails here first.
    QCOMPARE(travel(), qreal(1920 - 48));

    // The slide must be over before the drag starts, since dragGripTo() reads the grip's position
    // to place its press.
    if (open) {
        QMetaObject::invokeMethod(m_bar.get(), "open");
        QTRY_COMPARE(grip()->y(), travel());
    }
    // Rounded because the pointer moves in whole pixels: 5 % of 1872 is 93.6, so the grip is taken
    // to 94.
    qreal const target = std::round(travel() * fraction) + beyond;
    dragGripTo(target, false);
    // Checked while the button is still down, before the snapping moves the grip; a target outside
    // the travel is clamped to its nearer end.
    QCOMPARE(grip()->y(), std::max(qreal(0), std::min(travel(), target)));
    releaseGrip();
    // The state changes with the release itself, while the position follows by sliding and is
    // therefore polled.
    QCOMPARE(m_bar->property("opened").toBool(), opened);
    QTRY_COMPARE(grip()->y(), opened ? travel() : qreal(0));
    // The panel hangs above the grip.
    QQuickItem *panel = itemIn(m_bar.get(), QStringLiteral("draggableStatusBarPanel"));
    QCOMPARE(panel->y() + panel->height(), grip()->y());
    QCOMPARE(panel->isVisible(), opened);
}

// Held, the grip is where the finger is; released, it slides to its place.
void TestStatusItemsPanel::barMovesAnimatedExceptWhileHeld()
{
    // 600 is well past the opening limit of 187.2, so the release below opens the bar.
    dragGripTo(600, false);
    QCOMPARE(grip()->y(), qreal(600));
    releaseGrip();
    QVERIFY(m_bar->property("opened").toBool());
    // Still on its way right after the release.
    QVERIFY(grip()->y() < travel());
    QTRY_COMPARE(grip()->y(), travel());
    QVERIFY2(
        itemIn(m_bar.get(), QStringLiteral("machineStatusBarCanister"))->isVisible(), "the panel shows the canisters");

    // Closing from code slides too.
    QMetaObject::invokeMethod(m_bar.get(), "close");
    // After a single round of events the grip must still be above 0, which a jump straight to the
    // closed place would fail.
    RootWindowFixture::processEvents();
    QVERIFY(grip()->y() > 0);
    QTRY_COMPARE(grip()->y(), qreal(0));
}

// The bar closes itself after its interval without a touch (10 s), and at once when it is hidden.
void TestStatusItemsPanel::barClosesItselfAfterAWhileAndWhenHidden()
{
    // The default is checked first and then shortened to 300 ms. The QTRY macros give up after 5
    // s, so the real 10 s would outlast them.
    QCOMPARE(m_bar->property("autoCloseInterval").toInt(), 10000);
    m_bar->setProperty("autoCloseInterval", 300);
    dragGripTo(travel());
    QVERIFY(m_bar->property("opened").toBool());
    QTRY_VERIFY(!m_bar->property("opened").toBool());
    QTRY_COMPARE(grip()->y(), qreal(0));
    // The bar is shared, and a short interval would close it in the middle of later tests.
    m_bar->setProperty("autoCloseInterval", 10000);

    QMetaObject::invokeMethod(m_bar.get(), "open");
    QTRY_COMPARE(grip()->y(), travel());
    m_bar->setVisible(false);
    // No waiting here: a hidden bar must be closed, with its grip at the top, by the time
    // setVisible() returns. cleanup() shows it again.
    QVERIFY(!m_bar->property("opened").toBool());
    QCOMPARE(grip()->y(), qreal(0));
}

// The grip warns while failures are active or the solid waste is at warning.
void TestStatusItemsPanel::gripWarnsOfFailuresAndSolidWaste()
{
    QString const plain = QStringLiteral("qrc:/qml/images/draggable/grip.png");
    QString const warning = QStringLiteral("qrc:/qml/images/draggable/grip_warning.png");
    Machine *machine = m_root->machine();
    QCOMPARE(source(grip()), plain);
    machine->setFailure(FC::FailureWaterPressure, 1);
    QTRY_COMPARE(source(grip()), warning);
    machine->setFailure(FC::FailureWaterPressure, 0);
    QTRY_COMPARE(source(grip()), plain);
    // Sets the flag directly, without touching the waste count, so the grip is tested on the flag
    // alone.
    machine->setIsSolidWasteWarning(true);
    QCOMPARE(source(grip()), warning);
    machine->setIsSolidWasteWarning(false);
    QCOMPARE(source(grip()), plain);
}

// Closed, the bar leaves the screen below it usable but for its grip; open, its panel takes every touch.
void TestStatusItemsPanel::onlyAnOpenBarTakesTheScreensTouches()
{
    // The simulator lies at z 100, below the bar's z of 150. A click that reaches it toggles the
    // door, so the door's state tells who received the touch.
    std::unique_ptr<QQuickItem> below = create("import QtQuick 2.15\nDoorStateSimulator { z: 100; x: 100; y: 900 }\n");
    QVERIFY(below);
    Machine *machine = m_root->machine();
    QVERIFY(!machine->doorOpened());
    QVERIFY(m_root->click(below.get()));
    QVERIFY(machine->doorOpened());

    QMetaObject::invokeMethod(m_bar.get(), "open");
    QTRY_COMPARE(grip()->y(), travel());
    // click() succeeds here too, as the click is sent all the same. That the door is still open is
    // what shows the panel took it.
    QVERIFY(m_root->click(below.get()));
    QVERIFY(machine->doorOpened());

    QMetaObject::invokeMethod(m_bar.get(), "close");
    QTRY_COMPARE(grip()->y(), qreal(0));
    QVERIFY(m_root->click(below.get()));
    // The third click gets through again and closes the door, which also leaves the machine as the
    // test found it.
    QVERIFY(!machine->doorOpened());
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
ZT_ROOT_WINDOW_TEST_MAIN(TestStatusItemsPanel)
#include "tst_statusitemspanel.moc"
