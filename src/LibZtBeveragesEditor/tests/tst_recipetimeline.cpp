/*
 * Drives the timeline item in a real but offscreen-rendered window and checks it by pixels,
 * signals and the resulting recipe order. Layout is checked by painting straight into an image,
 * where each step is recognised by its own canister colour. Taps and drags go through the window
 * as mouse events, and each helper waits for the repaint that follows, because the timeline finds
 * the step under the press point while painting. Steps point to canisters kept by the test class,
 * so cleanup has to destroy the timeline, then the recipe, then the canisters.
 */
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "TestCoreEnvironment.h"

#include "timeline/RecipeTimeline.h"

#include "LogNode.h"
#include "recipes/Canister.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>
#include <vector>

namespace tst_recipetimeline {

// The item's geometry in the tests: 1200 pixels wide (five sixths: 1000), its drawing area ending at y 300.
int const ItemWidth = 1200;
int const Area = 1000;
// A row takes 75 pixels, counted upwards from here: a single row starts at y 225, two rows at 150,
// three at 75. The tests derive their expected y values from this.
int const Bottom = 300;

// A step whose duration is chosen, in hundredths of a second, drawn in its canister's colour.
class TimedStep : public InstantPreparationStep
{
public:
    TimedStep(int duration, QString const &name, Canister *canister)
        : m_duration(duration)
    {
        setDescription(name);
        // The ingredient has to exist before its canister can be set: first() on an empty list is
        // not allowed.
        addIngredient();
        ingredients().first()->setCanister(canister);
    }
    int waterDuration() const override { return m_duration; }
    // With no powder time, the step's length is just the chosen water duration, which keeps the
    // expected widths simple to work out.
    int powderDuration() const override { return 0; }

private:
    int m_duration;
};

// The timeline counting its paints.
class CountingTimeline : public RecipeTimeline
{
    Q_OBJECT

public:
    using RecipeTimeline::RecipeTimeline;
    // Counts window paints and direct calls from render() alike, so a test that calls render() has
    // to read the counter afterwards if it means to wait for a window paint.
    void paint(QPainter *painter) override
    {
        ++paints;
        RecipeTimeline::paint(painter);
    }
    // Atomic because a Qt Quick render loop may paint on a thread other than the one that reads
    // the counter.
    std::atomic<int> paints { 0 };
};

QStringList namesOf(Recipe const &recipe) { return recipe.stepNames(); }

// The first and last x of the row holding the colour, -1 when none.
QPair<int, int> spanOf(QImage const &image, int y, QColor const &colour)
{
    // Only the two ends are kept, so text drawn over the fill does not split the span.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        // An exact match: outlines and blended text edges do not count as the step's colour.
        if (image.pixelColor(x, y) == colour) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return { first, last };
}

// The first y of the column holding the colour, -1 when none.
int topOf(QImage const &image, int x, QColor const &colour)
{
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y) == colour)
            return y;
    }
    return -1;
}

} // namespace tst_recipetimeline

using namespace tst_recipetimeline;

// The recipe timeline in an offscreen window: its layout painted into an image, taps and drags by real mouse
// events, and the recipe changes they make.
class TestRecipeTimeline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void columnWidths_data();
    void columnWidths();
    void delayPart_data();
    void delayPart();
    void delayTextAndLines();
    void drippingTimeBox();
    void topRow_data();
    void topRow();
    void orderParallelSteps();
    void severalBranches();
    void pressFindsAStep();
    void pressOutsideEverySteps();
    void tapAgainstDrag_data();
    void tapAgainstDrag();
    void parallelDrop_data();
    void parallelDrop();
    void takeOutOfParallelGroup();
    void settersRepaintNothing();
    void languageChangeRepaints();
    void recipeChangeResets();

private:
    // A step of the recipe after the previous one (none: first), of a new colour.
    // Steps added after the same previous step run in parallel.
    TimedStep *addStep(Recipe &recipe, int seconds, QString const &name, AbstractPreparationStep *previous);
    QColor colourOf(AbstractPreparationStep const *step) const { return QColor(step->color()); }
    QImage render() const;
    // Waits for the next paint of the item in its window.
    bool waitForPaint(int before);
    void press(QPoint point);
    void move(QPoint point);
    void release(QPoint point);

    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<QmlWarningCollector> m_warnings;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQmlEngine> m_engine;
    // The QML component hands the created item to its caller, so this raw pointer is owned here
    // and deleted in cleanup.
    CountingTimeline *m_timeline = nullptr;
    // The steps hold plain pointers to these canisters, which therefore have to outlive the
    // recipe.
    std::vector<std::unique_ptr<Canister>> m_canisters;
    std::unique_ptr<Recipe> m_recipe;
};

void TestRecipeTimeline::initTestCase()
{
    LogNode::instance();
    // Both types have to be registered before init compiles the QML that imports them.
    qmlRegisterType<RecipeTimeline>("com.zt.beverageseditor", 1, 0, "RecipeTimeline");
    qmlRegisterType<CountingTimeline>("com.zt.beverageseditor.test", 1, 0, "CountingTimeline");
}

void TestRecipeTimeline::init()
{
    m_core = std::make_unique<CoreEnvironmentFixture>();
    // Installed before the engine and the window exist, so that warnings from their creation are
    // collected as well.
    m_warnings = std::make_unique<QmlWarningCollector>();
    m_engine = std::make_unique<QQmlEngine>();
    m_window = std::make_unique<QQuickWindow>();
    // The window matches the item's 1200 by 400 pixels and the item sits at its origin, so window
    // coordinates in the mouse events are also item coordinates.
    m_window->resize(ItemWidth, 400);

    // The real type loads; the counting one is the same item with its paints counted.
    QQmlComponent plain(m_engine.get());
    plain.setData("import QtQuick 2.0\nimport com.zt.beverageseditor 1.0\n"
                  "RecipeTimeline { width: 100; height: 100; bottomPosition: 90; parallelStepsEnabled: true }",
        QUrl());
    std::unique_ptr<QObject> created(plain.create());
    QVERIFY2(created, qPrintable(plain.errorString()));
    QCOMPARE(created->property("bottomPosition").toInt(), 90);
    // Not set in the QML above, so this is the default; the tests that enable parallel steps
    // without choosing a maximum rely on these two rows.
    QCOMPARE(created->property("maxParallelSteps").toInt(), 2);
    QCOMPARE(created->property("currentIndex").toInt(), 0);
    created.reset();

    QQmlComponent component(m_engine.get());
    component.setData("import QtQuick 2.0\nimport com.zt.beverageseditor.test 1.0\n"
                      "CountingTimeline { width: 1200; height: 400; bottomPosition: 300 }",
        QUrl());
    m_timeline = qobject_cast<CountingTimeline *>(component.create());
    QVERIFY2(m_timeline, qPrintable(component.errorString()));
    // An item created from a component has no visual parent. Without one it would neither be
    // painted in the window nor receive mouse events.
    m_timeline->setParentItem(m_window->contentItem());
    m_recipe = std::make_unique<Recipe>();
    m_window->show();
    // An unexposed window renders nothing, and each later wait for a paint would run into its
    // timeout.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestRecipeTimeline::cleanup()
{
    // The timeline goes first, while the window, engine and recipe it works with still exist.
    delete m_timeline;
    m_timeline = nullptr;
    m_window.reset();
    m_engine.reset();
    m_recipe.reset();
    m_canisters.clear();
    // Deferred deletions run before the warnings are read, so anything they report still belongs
    // to this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList const warnings = m_warnings->warnings();
    m_warnings.reset();
    m_core.reset();
    // Checked last because a failing QVERIFY2 returns at once; by now everything has been released
    // for the next test.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

TimedStep *TestRecipeTimeline::addStep(
    Recipe &recipe, int seconds, QString const &name, AbstractPreparationStep *previous)
{
    auto canister = std::make_unique<Canister>();
    int const index = int(m_canisters.size());
    // Hues lie 67 degrees apart and wrap at 360: 0, 67, 134, 201, 268, 335, then 42. Passing the
    // colour by name rounds it to 8 bits a channel, the same value that colourOf and the painted
    // pixels have.
    canister->setColor(QColor::fromHsv((index * 67) % 360, 200, 180).name());
    auto *step = new TimedStep(seconds * 100, name, canister.get());
    // Moving the unique_ptr leaves the canister at its address, so the pointer already given to
    // the step stays valid.
    m_canisters.push_back(std::move(canister));
    bool const added = recipe.addPreparationStep(step, previous, true);
    // Null tells the caller that the recipe refused the step, for instance for use in a QVERIFY.
    return added ? step : nullptr;
}

// Paints at once, without the window or the event loop. It is a full paint of the timeline all the
// same: it raises the counter and emits clicked, which several tests use to ask what the timeline
// currently finds.
QImage TestRecipeTimeline::render() const
{
    QImage image(ItemWidth, 400, QImage::Format_ARGB32);
    // On a transparent ground, any pixel with an alpha above 0 was drawn by the timeline.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    m_timeline->paint(&painter);
    return image;
}

bool TestRecipeTimeline::waitForPaint(int before)
{
    // The caller reads the counter before it triggers the repaint. Any higher value will do, since
    // several update requests may be merged into one paint. After 10 seconds the result is false.
    return QTest::qWaitFor([this, before] { return m_timeline->paints > before; }, 10000);
}

// The step under the point is known only after the following paint, so currentStep and clicked can
// be checked once this returns.
void TestRecipeTimeline::press(QPoint point)
{
    int const before = m_timeline->paints;
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, point);
    QVERIFY(waitForPaint(before));
}

// An item receives move events while a button is held on it, so a press has to come first.
void TestRecipeTimeline::move(QPoint point)
{
    int const before = m_timeline->paints;
    QTest::mouseMove(m_window.get(), point);
    QVERIFY(waitForPaint(before));
}

// A drop changes the recipe on release; the wait covers the repaint that this change or the end of
// the tap asks for.
void TestRecipeTimeline::release(QPoint point)
{
    int const before = m_timeline->paints;
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, point);
    QVERIFY(waitForPaint(before));
}

void TestRecipeTimeline::columnWidths_data()
{
    QTest::addColumn<QList<int>>("seconds");
    QTest::addColumn<QList<int>>("widths");
    // Widths before scaling: the larger of 210 and 1000 × time / total; then scaled to fill 1000 pixels.
    QTest::newRow("ratio 1 : 2") << QList<int> { 10, 20 } << QList<int> { 333, 666 };
    // Of 22 seconds, the short step would get 1000 × 2 / 22 = 90 pixels and is raised to 210, the
    // long one gets 909. Their sum of 1119 is scaled back to 1000, which gives 187 and 812.
    QTest::newRow("short step gets 210") << QList<int> { 2, 20 } << QList<int> { 210 * 1000 / 1119, 909 * 1000 / 1119 };
    QTest::newRow("one step") << QList<int> { 7 } << QList<int> { 1000 };
    // Integer division gives 333 each and leaves one of the 1000 pixels unused.
    QTest::newRow("three equal") << QList<int> { 5, 5, 5 } << QList<int> { 333, 333, 333 };
}

void TestRecipeTimeline::columnWidths()
{
    QFETCH(QList<int>, seconds);
    QFETCH(QList<int>, widths);
    AbstractPreparationStep *previous = nullptr;
    QList<AbstractPreparationStep *> steps;
    for (int s = 0; s < seconds.size(); ++s) {
        // Each step follows the one before it, so each gets a column of its own.
        previous = addStep(*m_recipe, seconds.at(s), QStringLiteral("S%1").arg(s), previous);
        QVERIFY(previous);
        steps << previous;
    }
    m_timeline->setRecipe(m_recipe.get());
    QImage const image = render();
    int const row = Bottom - 75 + 30;
    int x = 0;
    for (int s = 0; s < steps.size(); ++s) {
        QPair<int, int> const span = spanOf(image, row, colourOf(steps.at(s)));
        // The outline covers the cell's edges; its fill runs from the second pixel to the cell's right.
        QVERIFY2(
            qAbs(span.first - (x + 1)) <= 1, qPrintable(QStringLiteral("step %1 starts at %2").arg(s).arg(span.first)));
        // A cell is 15 pixels narrower than its column, and the extra 1 turns a width into the
        // last pixel. For 1 : 2, the first fill runs from 1 to 317 and the second from 334 to 983.
        int const right = x + widths.at(s) - 15 - 1;
        QVERIFY2(
            qAbs(span.second - right) <= 1, qPrintable(QStringLiteral("step %1 ends at %2").arg(s).arg(span.second)));
        x += widths.at(s);
    }
}

void TestRecipeTimeline::delayPart_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("delayPart");
    // One step's cell is 1000 - 15 pixels wide: the delay's share of it, leaving at least 160, at least 45.
    QTest::newRow("none") << 10 << 0 << 0;
    // The delay is in hundredths while the step is in seconds: 500 of 500 + 1000 is a third of
    // 985, so 328 pixels.
    QTest::newRow("a third") << 10 << 500 << 985 / 3;
    // The plain share would be 985 × 2000 / 2100 = 938 pixels, which leaves the step just 47; the
    // delay is cut to 825.
    QTest::newRow("160 kept for the step") << 1 << 2000 << 985 - 160;
    // The plain share would be 985 × 100 / 10100 = 9 pixels, too few for the text, and is raised
    // to 45.
    QTest::newRow("at least 45") << 100 << 100 << 45;
}

void TestRecipeTimeline::delayPart()
{
    QFETCH(int, seconds);
    QFETCH(int, delay);
    QFETCH(int, delayPart);
    TimedStep *step = addStep(*m_recipe, seconds, QStringLiteral("D"), nullptr);
    step->setInitialDelay(delay);
    m_timeline->setRecipe(m_recipe.get());
    QImage const image = render();
    QPair<int, int> const span = spanOf(image, Bottom - 75 + 30, colourOf(step));
    QVERIFY2(qAbs(span.first - (delayPart + 1)) <= 1, qPrintable(QString::number(span.first)));
    // The delay takes its room from the left of the cell, so the right edge stays at 984 in each
    // row.
    QVERIFY(qAbs(span.second - (Area - 16)) <= 1);
}

void TestRecipeTimeline::delayTextAndLines()
{
    TimedStep *step = addStep(*m_recipe, 10, QStringLiteral("D"), nullptr);
    // The same 5 seconds before a 10-second step as in the "a third" row, which gives the delay
    // part of 328 pixels.
    step->setInitialDelay(500);
    m_timeline->setRecipe(m_recipe.get());
    QImage const image = render();
    int const top = Bottom - 75;
    int const middle = top + 30;
    // Delay part 328: lines of (328 - 50) / 2 = 139 pixels, the text box of 35 pixels between them.
    auto drawn = [&image](int x, int y) { return image.pixelColor(x, y).alpha() > 0; };
    for (int x : { 0, 70, 138 })
        QVERIFY2(drawn(x, middle), qPrintable(QString::number(x)));
    for (int x : { 172, 250, 310 })
        QVERIFY2(drawn(x, middle), qPrintable(QString::number(x)));
    // Five pixels above and below there is nothing, so what was found at the middle is a thin
    // horizontal line and not a filled area.
    for (int x : { 70, 250 }) {
        QVERIFY(!drawn(x, middle - 5));
        QVERIFY(!drawn(x, middle + 5));
    }
    // The second line stops short of the step's cell, which begins at 328.
    QVERIFY(!drawn(318, middle));
    // The delay text, as the painter writes "5s" in the box.
    QImage expected(ItemWidth, 400, QImage::Format_ARGB32);
    expected.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is copied and compared.
        QPainter painter(&expected);
        QFont font = painter.font();
        font.setPixelSize(16);
        painter.setFont(font);
        painter.drawText(QRect(138, top, 35, 60), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("5s"));
    }
    // Compares x 139 to 171 only, one pixel inside the text box, so that the ends of the two lines
    // beside it do not matter.
    QCOMPARE(image.copy(139, top + 1, 33, 58), expected.copy(139, top + 1, 33, 58));
}

void TestRecipeTimeline::drippingTimeBox()
{
    addStep(*m_recipe, 10, QStringLiteral("A"), nullptr);
    // 250 hundredths of a second, shown as 2.5s in the box.
    m_recipe->setDripTimeCS(250);
    m_timeline->setRecipe(m_recipe.get());
    QImage const image = render();
    int const top = Bottom - 75;
    // Right after the last column, 198 pixels wide (to x + 200 - 2), 35 high from the row's y + 12.
    QRect const box(QPoint(Area, top + 12), QPoint(Area + 198, top + 46));
    QImage expected(ItemWidth, 400, QImage::Format_ARGB32);
    expected.fill(Qt::transparent);
    {
        QPainter painter(&expected);
        QFont font = painter.font();
        font.setPixelSize(16);
        painter.setFont(font);
        painter.fillRect(box, QColor(200, 200, 200));
        painter.drawRect(box);
        painter.drawText(box.adjusted(2, 0, 0, 0), Qt::AlignCenter, QStringLiteral("Dripping time : 2.5s"));
    }
    // The outline is drawn one pixel past the rectangle on the right and at the bottom. The
    // compared area reaches one pixel beyond it on each side, so it would also show anything drawn
    // around the box.
    QRect const area = box.adjusted(-1, -1, 2, 2);
    QCOMPARE(image.copy(area), expected.copy(area));
    QCOMPARE(image.pixelColor(Area + 100, top + 14), QColor(200, 200, 200));
}

void TestRecipeTimeline::topRow_data()
{
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("top");
    // The maximum of 3 has no effect while parallel steps are disabled: one row, starting at 225.
    QTest::newRow("parallel steps disabled") << false << 3 << Bottom - 75;
    QTest::newRow("two rows reserved") << true << 2 << Bottom - 150;
    // The rows come from the maximum, not from the recipe, which has two steps side by side: 300 -
    // 3 × 75 = 75.
    QTest::newRow("three rows reserved") << true << 3 << Bottom - 225;
}

void TestRecipeTimeline::topRow()
{
    QFETCH(bool, parallel);
    QFETCH(int, maximum);
    QFETCH(int, top);
    TimedStep *first = addStep(*m_recipe, 10, QStringLiteral("A"), nullptr);
    TimedStep *second = addStep(*m_recipe, 10, QStringLiteral("B"), first);
    // Added after the same step as the second one, so both share the second column.
    TimedStep *beside = addStep(*m_recipe, 10, QStringLiteral("C"), first);
    QVERIFY(first && second && beside);
    m_timeline->setParallelStepsEnabled(parallel);
    m_timeline->setMaxParallelSteps(maximum);
    m_timeline->setRecipe(m_recipe.get());
    QImage const image = render();
    // Filled from the row's second line, the parallel step 75 pixels lower.
    QCOMPARE(topOf(image, 100, colourOf(first)), top + 1);
    QCOMPARE(topOf(image, 700, colourOf(second)), top + 1);
    // Disabling parallel steps does not hide an existing one. In that case it is drawn at 225 + 75
    // = 300, just below the bottom position.
    QCOMPARE(topOf(image, 700, colourOf(beside)), top + 75 + 1);
}

void TestRecipeTimeline::orderParallelSteps()
{
    TimedStep *a = addStep(*m_recipe, 10, QStringLiteral("A"), nullptr);
    TimedStep *b = addStep(*m_recipe, 10, QStringLiteral("B"), a);
    TimedStep *c = addStep(*m_recipe, 10, QStringLiteral("C"), a);
    TimedStep *e = addStep(*m_recipe, 10, QStringLiteral("E"), a);
    // Gives C a child, which makes it the one of the three parallel steps that the sequence
    // continues from.
    QVERIFY(addStep(*m_recipe, 10, QStringLiteral("D"), c));
    m_timeline->setRecipe(m_recipe.get());
    QList<SequenceStep *> const column = m_recipe->sequenceStepChildren(a);
    QCOMPARE(column.size(), 3);
    QList<SequenceStep *> const ordered = m_timeline->orderParallelSteps(column);
    QList<AbstractPreparationStep *> steps;
    for (SequenceStep const *entry : ordered)
        steps << entry->step;
    // The step with children first, then the others in their order.
    QList<AbstractPreparationStep *> others;
    // Takes the order of the others from the recipe itself, so the test assumes nothing about how
    // the recipe lists parallel steps.
    for (SequenceStep const *entry : column) {
        if (entry->step != c)
            others << entry->step;
    }
    QCOMPARE(steps, QList<AbstractPreparationStep *> { c } + others);
    QVERIFY(others.contains(b) && others.contains(e));
}

void TestRecipeTimeline::severalBranches()
{
    TimedStep *a = addStep(*m_recipe, 10, QStringLiteral("A"), nullptr);
    TimedStep *b = addStep(*m_recipe, 10, QStringLiteral("B"), a);
    TimedStep *c = addStep(*m_recipe, 10, QStringLiteral("C"), a);
    TimedStep *d = addStep(*m_recipe, 10, QStringLiteral("D"), b);
    TimedStep *e = addStep(*m_recipe, 10, QStringLiteral("E"), c);
    QVERIFY(a && b && c && d && e);
    m_timeline->setRecipe(m_recipe.get());
    QList<SequenceStep *> const branches = m_recipe->sequenceStepChildren(a);
    AbstractPreparationStep const *lastBranch = branches.last()->step;
    // Which of the two branches comes last is read from the recipe, and the expected child follows
    // from it: D behind B, E behind C.
    AbstractPreparationStep const *drawnChild = lastBranch == b ? d : e;
    AbstractPreparationStep const *hiddenChild = lastBranch == b ? e : d;
    // Has to exist before render(), as the error is logged while painting.
    LogCatcher log;
    QImage const image = render();
    QVERIFY(log.contains(QStringLiteral("Found children in several parallel sequence steps"), LogLevel::Error));
    // Drawn along the last branch only.
    QVERIFY(spanOf(image, Bottom - 75 + 30, colourOf(drawnChild)).first > 0);
    // Steps of 5 rows are much smaller than a cell's height, so a drawn cell could not slip
    // between them.
    for (int y = 0; y < image.height(); y += 5)
        QCOMPARE(spanOf(image, y, colourOf(hiddenChild)).first, -1);
}

void TestRecipeTimeline::pressFindsAStep()
{
    TimedStep *a = addStep(*m_recipe, 10, QStringLiteral("A"), nullptr);
    TimedStep *b = addStep(*m_recipe, 10, QStringLiteral("B"), a);
    QVERIFY(addStep(*m_recipe, 10, QStringLiteral("C"), b));
    m_timeline->setRecipe(m_recipe.get());
    QSignalSpy current(m_timeline, &RecipeTimeline::currentStepChanged);
    QSignalSpy clicked(m_timeline, &RecipeTimeline::clicked);
    QSignalSpy moving(m_timeline, &RecipeTimeline::isMovingChanged);
    QSignalSpy index(m_timeline, &RecipeTimeline::currentIndexChanged);
    // Three equal columns of 333 pixels: x 450 lies in the second, which spans 333 to 665, and y
    // 250 lies in the single row from 225.
    press(QPoint(450, 250));
    QVERIFY(m_timeline->isMoving());
    QCOMPARE(moving.count(), 1);
    QCOMPARE(m_timeline->currentStep(), b);
    QCOMPARE(m_timeline->currentIndex(), 1);
    QVERIFY(index.count() >= 1);
    QVERIFY(!current.isEmpty());
    QCOMPARE(current.last().at(0).value<AbstractPreparationStep *>(), b);
    // The middle of the cell's width and its top.
    QCOMPARE(clicked.last(), (QVariantList { 333 + 333 / 2, Bottom - 75, true }));
    release(QPoint(450, 250));
    QVERIFY(!m_timeline->isMoving());
    // One change when the press starts the movement and one when the release ends it.
    QCOMPARE(moving.count(), 2);
    // A tap leaves the press point: every later paint reports the same step.
    clicked.clear();
    render();
    // No events are handled between clear() and here, so the one signal comes from the paint in
    // render().
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last(), (QVariantList { 333 + 333 / 2, Bottom - 75, true }));
    QCOMPARE(namesOf(*m_recipe), (QStringList { "A", "B", "C" }));
}

void TestRecipeTimeline::pressOutsideEverySteps()
{
    addStep(*m_recipe, 10, QStringLiteral("A"), nullptr);
    m_timeline->setRecipe(m_recipe.get());
    QSignalSpy clicked(m_timeline, &RecipeTimeline::clicked);
    // Above the row, then in the gap after the step.
    for (QPoint point : { QPoint(100, 100), QPoint(Area + 20, 250) }) {
        clicked.clear();
        press(point);
        QCOMPARE(m_timeline->currentStep(), nullptr);
        // The index was 0 before the press; -1 stands for no step, just as clicked then carries 0,
        // 0 and false.
        QCOMPARE(m_timeline->currentIndex(), -1);
        QCOMPARE(clicked.last(), (QVariantList { 0, 0, false }));
        release(point);
    }
}

void TestRecipeTimeline::tapAgainstDrag_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("target"); // the step swapped with the first, -1 for none
    QTest::newRow("25 pixels: a tap") << QPoint(25, 0) << -1;
    QTest::newRow("25 pixels down: a tap") << QPoint(0, 25) << -1;
    // The larger of the two axis distances counts, not the diagonal: about 35 pixels of way, yet
    // 25 on either axis, so it remains a tap.
    QTest::newRow("25 pixels back: a tap") << QPoint(-25, -25) << -1;
    // Counts as a drag, but ends at x 176, still within the first column, so there is nothing to
    // swap.
    QTest::newRow("26 pixels, still on itself") << QPoint(26, 0) << -1;
    // From 150 to 816, inside the third column, which starts at 666. The next row ends at 483,
    // inside the second.
    QTest::newRow("onto the third step: a swap") << QPoint(666, 0) << 2;
    QTest::newRow("onto the second step: a swap") << QPoint(333, 0) << 1;
}

void TestRecipeTimeline::tapAgainstDrag()
{
    QFETCH(QPoint, offset);
    QFETCH(int, target);
    // The same recipe twice: the second shows what the swap alone gives.
    Recipe reference;
    QList<AbstractPreparationStep *> steps;
    QList<AbstractPreparationStep *> referenceSteps;
    for (QString const &name : { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }) {
        steps << addStep(*m_recipe, 10, name, steps.isEmpty() ? nullptr : steps.last());
        referenceSteps << addStep(reference, 10, name, referenceSteps.isEmpty() ? nullptr : referenceSteps.last());
    }
    // The expected order comes from the recipe's own swap. Without a target the reference keeps A,
    // B, C.
    if (target >= 0)
        QVERIFY(reference.swapPreparationSteps(referenceSteps.first(), referenceSteps.at(target)));
    m_timeline->setRecipe(m_recipe.get());
    // Connected after the steps were added, so it sees only changes made by the drag.
    QSignalSpy changed(m_recipe.get(), &Recipe::stepsChanged);
    QPoint const start(150, 255);
    press(start);
    QCOMPARE(m_timeline->currentStep(), steps.first());
    QSignalSpy clicked(m_timeline, &RecipeTimeline::clicked);
    // In steps, as a finger moves.
    move(start + offset / 2);
    move(start + offset);
    bool const drag = qMax(qAbs(offset.x()), qAbs(offset.y())) > 25;
    // While dragging, paints report no step; within the tap distance they go on reporting the
    // first one, at its centre x 166 and top 225.
    QCOMPARE(clicked.last(), drag ? (QVariantList { 0, 0, false }) : (QVariantList { 333 / 2, Bottom - 75, true }));
    release(start + offset);
    QCOMPARE(namesOf(*m_recipe), namesOf(reference));
    QCOMPARE(changed.isEmpty(), target < 0);
    if (target >= 0) {
        // Proves that the swap really alters the names, as otherwise the comparison with the
        // reference would hold for an untouched recipe too.
        QVERIFY(namesOf(*m_recipe) != (QStringList { "A", "B", "C" }));
        // The change reset the timeline.
        QCOMPARE(m_timeline->currentStep(), nullptr);
        QCOMPARE(m_timeline->currentIndex(), -1);
    } else if (!drag) {
        QCOMPARE(m_timeline->currentStep(), steps.first());
    }
}

void TestRecipeTimeline::parallelDrop_data()
{
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<bool>("coldTarget");
    QTest::addColumn<bool>("joined");
    QTest::newRow("parallel steps enabled") << true << false << true;
    QTest::newRow("parallel steps disabled") << false << false << false;
    // Parallel steps are enabled here as in the first row; the cold-water pump of the target alone
    // makes the difference.
    QTest::newRow("never under a cold-water step") << true << true << false;
}

void TestRecipeTimeline::parallelDrop()
{
    QFETCH(bool, parallel);
    QFETCH(bool, coldTarget);
    QFETCH(bool, joined);
    TimedStep *a = addStep(*m_recipe, 10, QStringLiteral("A"), nullptr);
    TimedStep *b = addStep(*m_recipe, 10, QStringLiteral("B"), a);
    TimedStep *c = addStep(*m_recipe, 10, QStringLiteral("C"), b);
    Pump cold(InputsOutputs::ColdWaterStill1, QStringLiteral("cold"), InputsOutputs::IOValveMixer2, Pump::ColdCycle,
        InputsOutputs::NoInput, 0, 0, 0, Pump::Orange);
    if (coldTarget)
        c->setPump(&cold);
    // Confirms that the pump gives the step the property the row is about, before the drop is
    // tried.
    QCOMPARE(c->isColdWater(), coldTarget);
    m_timeline->setParallelStepsEnabled(parallel);
    m_timeline->setRecipe(m_recipe.get());
    // When enabled, the two rows of the default maximum are reserved, so the steps start at 150
    // instead of 225.
    int const top = parallel ? Bottom - 150 : Bottom - 75;
    press(QPoint(150, top + 30));
    QCOMPARE(m_timeline->currentStep(), a);
    // Into the row under the third step.
    move(QPoint(500, top + 90));
    // x 816 is in the third column, and 90 pixels below the top is 15 pixels into the second row.
    // With parallel steps disabled that point is y 315, below the drawing area.
    move(QPoint(816, top + 90));
    release(QPoint(816, top + 90));
    SequenceStep const *entryA = m_recipe->sequenceStep(a);
    SequenceStep const *entryC = m_recipe->sequenceStep(c);
    // Steps are parallel when they share the same previous entry. C starts out behind B, so
    // equality can only come from the drop.
    QCOMPARE(entryA->previous == entryC->previous, joined);
    if (!joined)
        QCOMPARE(namesOf(*m_recipe), (QStringList { "A", "B", "C" }));
    // The pump is a local variable, while the recipe and its steps live until cleanup; the step
    // must not keep its address.
    c->setPump(nullptr);
}

void TestRecipeTimeline::takeOutOfParallelGroup()
{
    TimedStep *a = addStep(*m_recipe, 10, QStringLiteral("A"), nullptr);
    TimedStep *b = addStep(*m_recipe, 10, QStringLiteral("B"), a);
    TimedStep *c = addStep(*m_recipe, 10, QStringLiteral("C"), a);
    QVERIFY(a && b && c);
    m_timeline->setParallelStepsEnabled(true);
    m_timeline->setRecipe(m_recipe.get());
    // Uses the timeline's own order, so that upper and lower match the rows in which the two steps
    // are painted.
    QList<SequenceStep *> const column = m_timeline->orderParallelSteps(m_recipe->sequenceStepChildren(a));
    AbstractPreparationStep *lower = column.at(1)->step;
    AbstractPreparationStep *upper = column.at(0)->step;
    int const top = Bottom - 150;
    // The lower step of the second column, dropped on the first column's step.
    press(QPoint(700, top + 75 + 30));
    QCOMPARE(m_timeline->currentStep(), lower);
    move(QPoint(450, top + 30));
    move(QPoint(200, top + 30));
    release(QPoint(200, top + 30));
    // Out of the group: it follows the step it was dropped on, and the other step follows it.
    QCOMPARE(m_recipe->sequenceStep(lower)->previous, m_recipe->sequenceStep(a));
    QCOMPARE(m_recipe->sequenceStep(upper)->previous, m_recipe->sequenceStep(lower));
    // One child left behind A: the group has become the chain A, lower, upper.
    QCOMPARE(m_recipe->sequenceStepChildren(a).size(), 1);
}

void TestRecipeTimeline::settersRepaintNothing()
{
    addStep(*m_recipe, 10, QStringLiteral("A"), nullptr);
    m_timeline->setRecipe(m_recipe.get());
    QVERIFY(waitForPaint(0));
    // Lets paints that are still queued finish, so that the counter is at rest when it is read.
    QTest::qWait(50);
    int const before = m_timeline->paints;
    QSignalSpy bottom(m_timeline, &RecipeTimeline::bottomPositionChanged);
    QSignalSpy parallel(m_timeline, &RecipeTimeline::parallelStepsEnabledChanged);
    QSignalSpy maximum(m_timeline, &RecipeTimeline::maxParallelStepsChanged);
    QSignalSpy recipe(m_timeline, &RecipeTimeline::recipeChanged);
    m_timeline->setBottomPosition(350);
    // Each setter is called twice with one value; the second call must stay silent, which gives
    // the counts of 1 below.
    m_timeline->setBottomPosition(350);
    m_timeline->setParallelStepsEnabled(true);
    m_timeline->setParallelStepsEnabled(true);
    m_timeline->setMaxParallelSteps(3);
    m_timeline->setMaxParallelSteps(3);
    m_timeline->setRecipe(m_recipe.get());
    QCOMPARE(bottom.count(), 1);
    QCOMPARE(parallel.count(), 1);
    QCOMPARE(maximum.count(), 1);
    QCOMPARE(recipe.count(), 0);
    // Runs the event loop long enough for a requested repaint to show up in the counter.
    QTest::qWait(200);
    QCOMPARE(int(m_timeline->paints), before);
    // The next repaint request draws with the new values.
    m_timeline->updateAll();
    QVERIFY(waitForPaint(before));
    // 350 less three rows of 75 is 125, plus 1 for the outline: all three new values took effect
    // together.
    QCOMPARE(topOf(render(), 100, colourOf(m_recipe->preparationStepsConst().first())), 350 - 225 + 1);
}

void TestRecipeTimeline::languageChangeRepaints()
{
    addStep(*m_recipe, 10, QStringLiteral("A"), nullptr);
    m_timeline->setRecipe(m_recipe.get());
    // The first paint has to be over, or it would be taken for the one caused by the language
    // change.
    QVERIFY(waitForPaint(0));
    int const before = m_timeline->paints;
    // Emitted by hand, so no translation has to be loaded to trigger the repaint.
    emit m_core->environment()->translator()->languageChanged();
    QVERIFY(waitForPaint(before));
    // So do the recipe's drip time and volume.
    int const afterLanguage = m_timeline->paints;
    // Adding to the current value makes sure that it really changes, whatever the recipe started
    // with.
    m_recipe->setDripTimeCS(m_recipe->dripTimeCS() + 100);
    QVERIFY(waitForPaint(afterLanguage));
}

void TestRecipeTimeline::recipeChangeResets()
{
    TimedStep *a = addStep(*m_recipe, 10, QStringLiteral("A"), nullptr);
    TimedStep *b = addStep(*m_recipe, 10, QStringLiteral("B"), a);
    m_timeline->setRecipe(m_recipe.get());
    press(QPoint(150, 255));
    release(QPoint(150, 255));
    QCOMPARE(m_timeline->currentStep(), a);
    // Created after the tap, so the single change counted is the reset to -1 caused by the swap.
    QSignalSpy index(m_timeline, &RecipeTimeline::currentIndexChanged);
    QVERIFY(m_recipe->swapPreparationSteps(a, b));
    QCOMPARE(m_timeline->currentStep(), nullptr);
    QCOMPARE(m_timeline->currentIndex(), -1);
    QCOMPARE(index.count(), 1);
    // The press point is gone: no step is found any more.
    QSignalSpy clicked(m_timeline, &RecipeTimeline::clicked);
    render();
    QCOMPARE(clicked.last(), (QVariantList { 0, 0, false }));

    // Another recipe is followed instead of the first.
    Recipe other;
    addStep(other, 10, QStringLiteral("X"), nullptr);
    QSignalSpy recipe(m_timeline, &RecipeTimeline::recipeChanged);
    m_timeline->setRecipe(&other);
    QCOMPARE(recipe.count(), 1);
    // Drops what setRecipe itself may have signalled; from here on, only a reaction to the old
    // recipe could be counted.
    index.clear();
    QVERIFY(m_recipe->swapPreparationSteps(a, b));
    QCOMPARE(index.count(), 0);
    // Without a recipe nothing is drawn.
    m_timeline->setRecipe(nullptr);
    QImage empty(ItemWidth, 400, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    // Having no recipe also detaches the timeline from the local one, which is destroyed on return
    // while the timeline lives until cleanup.
    QCOMPARE(render(), empty);
}

int main(int argc, char **argv)
{
    // Qt Quick reads both variables when it sets up rendering, so they are set before the
    // application exists. The software backend needs no graphics hardware, and the basic loop
    // paints on the main thread, where the tests read the timeline's state.
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication application(argc, argv);
    TestRecipeTimeline test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recipetimeline.moc"
