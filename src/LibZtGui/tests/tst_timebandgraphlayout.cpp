/*
 * Checks how a week graph of timed mode states turns sizes, times and modes into pixels, and what
 * it paints from them. The expected numbers hang together: row height and header width fix the box
 * size, the plot width fixes the hour width, and time and mode then place a box, from which
 * connection points and painted pixels follow. A change to one layout margin therefore shifts the
 * expectations of several tests at once. The tests share the page in m_page, which is rebuilt
 * around each run; most open it with Monday selected, fill some days with states, and then compare
 * computed geometry or read colours from a grabbed image.
 */
#include "GuiTestMain.h"
#include "TimeBandGraphPage.h"
#include "TimerScale.h"
#include "timebandgraph/AbstractTimeBandState.h"
#include "timebandgraph/TimeBandDay.h"

#include <QImage>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using timebandgraphpage::hasColorNear;
using timebandgraphpage::sameColor;

namespace tst_timebandgraphlayout {

// One stored entry of a test week, used as table data so that a row can describe states on several
// days before a graph exists. The test bodies turn each entry into a state with createState() and
// addStateToDay().
struct WeekState
{
    // A Qt::DayOfWeek value, 1 for Monday to 7 for Sunday, cast back to the enum when the state is
    // added.
    int day;
    QTime time;
    // Also the row index: mode 0 is the top row and mode 3 the bottom one.
    int mode;
};

} // namespace tst_timebandgraphlayout

using tst_timebandgraphlayout::WeekState;
// The macro specialises a Qt template and has to stand at global scope, after the namespace is
// closed. It lets lists of this type travel through QTest::addColumn() and QFETCH.
Q_DECLARE_METATYPE(WeekState)

class TestTimeBandGraphLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this pair around each data row, not just around each test function, so no row
    // sees states or a selected day left by the row before it.
    void init();
    void cleanup();

    // Qt Test pairs a slot with the table of the same name plus _data and runs the slot once per
    // row. Renaming one of the two without the other breaks the pairing.
    void geometry_data();
    void geometry();
    void beforeLayout();
    void xFromTime_data();
    void xFromTime();
    void timeFromX_data();
    void timeFromX();
    void modeFromY_data();
    void modeFromY();
    void placement_data();
    void placement();
    void modeAtDayStart_data();
    void modeAtDayStart();
    void stateConnections_data();
    void stateConnections();
    void dayBeforeConnections_data();
    void dayBeforeConnections();
    void queries();

    void paintedCanvas();
    void paintedEmptyDay_data();
    void paintedEmptyDay();
    void paintedSchedule();
    void paintedFades();
    void paintedAfterColourChange();

private:
    // The default arguments are the "default 1000x428" row of geometry_data(): plot from x 139,
    // hours 33 pixels wide and rows 100 high. The pixel numbers in the other tests rely on them.
    bool openPage(qreal width = 1000, qreal height = 428, int headerWidth = 85);
    std::unique_ptr<TimeBandGraphPage> m_page;
};

void TestTimeBandGraphLayout::init() { m_page = std::make_unique<TimeBandGraphPage>(); }

// Turns warnings collected by the page into a test failure, even when the checks in the test
// itself passed.
void TestTimeBandGraphLayout::cleanup()
{
    // Copied out before the page is destroyed. The check comes after the reset because a failing
    // QVERIFY2 returns at once, which would otherwise leave the page alive.
    QStringList const warnings = m_page->warnings();
    m_page.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// Returns a bool instead of using QVERIFY, since a QVERIFY failing in a helper only leaves the
// helper. Callers wrap the call in their own QVERIFY so that the test stops.
bool TestTimeBandGraphLayout::openPage(qreal width, qreal height, int headerWidth)
{
    if (!m_page->open(width, height, headerWidth))
        return false;
    return m_page->graph()->setSelectedDay(Qt::Monday, false);
}

// The rows follow one calculation. With 1000x428 and a header of 85, 28 pixels are kept below the
// rows, so a row is (428 - 28) / 4 = 100 high; a box is 85 - 2 = 83 wide and 100 - 6 = 94 high.
// The plot is inset from the canvas by two thirds of the box width, truncated: 55 on both sides,
// giving 139 to 945.
void TestTimeBandGraphLayout::geometry_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<int>("headerWidth");
    QTest::addColumn<QRect>("header");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("canvas");
    QTest::addColumn<QRect>("plot");
    QTest::addColumn<QRect>("hourScale");
    QTest::addColumn<int>("hourWidth");
    QTest::addColumn<int>("rowHeight");

    // A QRect built from two points includes both corners, so its width is right - left + 1. The
    // header from 0 to 84 is thus 85 pixels wide, and the default plot from 139 to 945 is 807.
    auto edges
        = [](int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom)); };
    QTest::newRow("default 1000x428") << 1000.0 << 428.0 << 85 << edges(0, 0, 84, 399) << QSize(83, 94)
                                      << edges(84, 0, 1000, 399) << edges(139, 0, 945, 399) << edges(139, 399, 945, 826)
                                      << 33 << 100;
    // The fractions must be cut off, not rounded: 1000.75 still ends the canvas at 1000, and 428.5
    // still gives rows of 100.
    QTest::newRow("fractional size") << 1000.75 << 428.5 << 85 << edges(0, 0, 84, 399) << QSize(83, 94)
                                     << edges(84, 0, 1000, 399) << edges(139, 0, 945, 399) << edges(139, 399, 945, 826)
                                     << 33 << 100;
    QTest::newRow("small 800x328") << 800.0 << 328.0 << 85 << edges(0, 0, 84, 299) << QSize(83, 69)
                                   << edges(84, 0, 800, 299) << edges(139, 0, 745, 299) << edges(139, 299, 745, 626)
                                   << 25 << 75;
    QTest::newRow("wide header 1280x600")
        << 1280.0 << 600.0 << 120 << edges(0, 0, 119, 571) << QSize(118, 137) << edges(119, 0, 1280, 571)
        << edges(197, 0, 1202, 571) << edges(197, 571, 1202, 1170) << 41 << 143;
    // This row shows that the hour width uses the inclusive plot width: 975 - 64 + 1 = 912, and
    // 912 / 24 is exactly 38, while 911 / 24 would truncate to 37.
    QTest::newRow("narrow header 1000x428")
        << 1000.0 << 428.0 << 40 << edges(0, 0, 39, 399) << QSize(38, 94) << edges(39, 0, 1000, 399)
        << edges(64, 0, 975, 399) << edges(64, 399, 975, 826) << 38 << 100;
}

// Opens the page tiny, adds a state, and only then applies the size under test, so the expected
// values come from a second layout and not from the first one.
void TestTimeBandGraphLayout::geometry()
{
    QFETCH(qreal, width);
    QFETCH(qreal, height);
    QFETCH(int, headerWidth);
    QFETCH(QRect, header);
    QFETCH(QSize, box);
    QFETCH(QRect, canvas);
    QFETCH(QRect, plot);
    QFETCH(QRect, hourScale);
    QFETCH(int, hourWidth);
    QFETCH(int, rowHeight);

    // A state that exists before the layout gets the new box size with it.
    QVERIFY(m_page->open(10, 10 + 28 + 4 * 10, headerWidth));
    TestTimeBandGraph *graph = m_page->graph();
    QVERIFY(graph->setSelectedDay(Qt::Tuesday, false));
    AbstractTimeBandState *early = m_page->addState(1, QTime(8, 0));
    QVERIFY(early);

    // The window takes whole pixels, so it is rounded up to cover a fractional item, while the
    // graph's parent gets the exact size. With 1000.75 the window is 1001 wide.
    m_page->window()->resize(int(std::ceil(width)), int(std::ceil(height)));
    graph->parentItem()->setSize(QSizeF(width, height));

    QCOMPARE(graph->headerRect(), header);
    QCOMPARE(graph->stateBoxWidth(), box.width());
    QCOMPARE(graph->stateBoxHeight(), box.height());
    QCOMPARE(graph->canvasRect(), canvas);
    QCOMPARE(graph->plotRect(), plot);
    QCOMPARE(graph->hourScaleRect(), hourScale);
    QCOMPARE(graph->hourWidth(), hourWidth);
    QCOMPARE(graph->statesHeaderHeight(), rowHeight);
    QCOMPARE(early->size(), QSizeF(box));

    QCOMPARE(graph->headerStates().size(), 4);
    for (int i = 0; i < 4; ++i) {
        AbstractTimeBandState const *row = graph->headerStates().at(i);
        QCOMPARE(row->position(), QPointF(0, i * rowHeight));
        // The row headers take the full header width, 85 in the default layout, unlike the boxes,
        // which are 2 pixels narrower.
        QCOMPARE(row->size(), QSizeF(headerWidth, rowHeight));
    }
}

// Uses a bare graph with no page or parent, so that the starting values are seen before any layout
// has replaced them.
void TestTimeBandGraphLayout::beforeLayout()
{
    TestTimeBandGraph graph;
    QVERIFY(graph.canvasRect().isNull());
    QVERIFY(graph.plotRect().isNull());
    // A starting value that differs from a laid-out one: with the same header width of 85, the
    // layout in geometry() gives a box width of 83.
    QCOMPARE(graph.stateBoxWidth(), 75);
    QCOMPARE(graph.stateBoxHeight(), 94);
    QCOMPARE(graph.statesHeaderHeight(), 100);
    QCOMPARE(graph.widthStateHeaderRect(), 85);
    // Without a selected day the graph reports -1, which lies outside Qt::DayOfWeek, hence the
    // comparison as int.
    QCOMPARE(int(graph.selectedDay()), -1);
    QCOMPARE(graph.editionMode(), AbstractTimeBandGraph::None);
    QCOMPARE(graph.connectionsColor(), QColor(QStringLiteral("darkblue")));
    QCOMPARE(graph.timeLineColor(), QColor(QStringLiteral("black")));
    QCOMPARE(graph.timeStep(), 15);

    // The header width and row height are only stored until the next layout.
    graph.setStatesHeaderHeight(75);
    QCOMPARE(graph.statesHeaderHeight(), 75);
    graph.setWidthStateHeaderRect(120);
    QCOMPARE(graph.widthStateHeaderRect(), 120);
    QVERIFY(graph.headerRect().isNull());
}

// The x is the plot left plus hours times the truncated hour width of 33, cut to a whole pixel at
// the end. For 12:30 that is 139 + 12.5 * 33 = 551.5, so 551; for 10:07 it is 139 + 330 + 3.85, so
// 472.
void TestTimeBandGraphLayout::xFromTime_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("x");

    QTest::newRow("midnight") << QTime(0, 0) << 139;
    QTest::newRow("12:30 with the whole-pixel hour") << QTime(12, 30) << 551;
    QTest::newRow("10:07 truncated") << QTime(10, 7) << 472;
    QTest::newRow("seconds ignored") << QTime(10, 7, 59) << 472;
    QTest::newRow("23:00") << QTime(23, 0) << 898;
    QTest::newRow("23:45") << QTime(23, 45) << 922;
}

void TestTimeBandGraphLayout::xFromTime()
{
    QFETCH(QTime, time);
    QFETCH(int, x);
    QVERIFY(openPage());
    QCOMPARE(m_page->graph()->xFromTime(time), x);
}

// Goes from pixel to time with the exact plot width of 807, not 24 times 33, then snaps down to
// the 15-minute step and clamps to the day. It is therefore not the inverse of xFromTime(): 12:30
// maps to 551, but 551 maps back to 12:15.
void TestTimeBandGraphLayout::timeFromX_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<QTime>("time");

    QTest::newRow("left of the plot") << 0 << QTime(0, 0);
    QTest::newRow("far left") << -500 << QTime(0, 0);
    QTest::newRow("plot left") << 139 << QTime(0, 0);
    QTest::newRow("x of 12:30 with the exact width") << 551 << QTime(12, 15);
    // Pixel 542 is 403 pixels into the plot, and 403 / 807 of a day is just under 11:59:10, which
    // snaps to 11:45. A width of 806 would make it exactly noon, so this row guards the inclusive
    // width.
    QTest::newRow("last pixel before noon") << 542 << QTime(11, 45);
    QTest::newRow("noon") << 543 << QTime(12, 0);
    QTest::newRow("10:52 snapped down") << 505 << QTime(10, 45);
    QTest::newRow("plot right") << 945 << QTime(23, 45);
    QTest::newRow("far right, never 24:00") << 5000 << QTime(23, 45);
}

void TestTimeBandGraphLayout::timeFromX()
{
    QFETCH(int, x);
    QFETCH(QTime, time);
    QVERIFY(openPage());
    QCOMPARE(m_page->graph()->timeFromX(x), time);
}

// A y is divided by the row height and held to rows 0 to 3, so positions above the plot or on the
// hour scale still give a usable mode.
void TestTimeBandGraphLayout::modeFromY_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("mode");

    QTest::newRow("above the plot") << -50 << 0;
    QTest::newRow("just above") << -1 << 0;
    QTest::newRow("top") << 0 << 0;
    QTest::newRow("end of row 0") << 99 << 0;
    QTest::newRow("start of row 1") << 100 << 1;
    QTest::newRow("row 2") << 250 << 2;
    QTest::newRow("last row") << 399 << 3;
    QTest::newRow("on the hour scale") << 410 << 3;
    QTest::newRow("far below") << 5000 << 3;
}

void TestTimeBandGraphLayout::modeFromY()
{
    QFETCH(int, y);
    QFETCH(int, mode);
    QVERIFY(openPage());
    QCOMPARE(m_page->graph()->energyModeFromY(y), mode);
    // The way back gives the top of the row, not the y that was passed in: 250 gives mode 2, and
    // mode 2 gives 200.
    QCOMPARE(m_page->graph()->yFromEnergyMode(mode), mode * 100);
}

// A box starts 42 pixels left of its time's x and 3 below the top of its row, half of the 6 pixels
// by which it is lower than the row. For 12:30 in row 2 that is 551 - 42 = 509 and 200 + 3 = 203.
void TestTimeBandGraphLayout::placement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QPointF>("position");

    QTest::newRow("12:30 row 2") << 2 << QTime(12, 30) << QPointF(509, 203);
    QTest::newRow("midnight row 0") << 0 << QTime(0, 0) << QPointF(97, 3);
    QTest::newRow("23:45 row 3") << 3 << QTime(23, 45) << QPointF(880, 303);
    // A stored mode without a row stands one row below the last.
    QTest::newRow("mode 4 below the rows") << 4 << QTime(6, 0) << QPointF(295, 403);
}

void TestTimeBandGraphLayout::placement()
{
    QFETCH(int, mode);
    QFETCH(QTime, time);
    QFETCH(QPointF, position);
    QVERIFY(openPage());
    TestTimeBandGraph *graph = m_page->graph();

    AbstractTimeBandState *state = m_page->addState(mode, time);
    QVERIFY(state);
    QCOMPARE(state->position(), position);

    // Only the selected day's states are placed; a paint re-places them from their data.
    AbstractTimeBandState *other = graph->createState(mode, time, graph);
    other->setSize(QSizeF(graph->stateBoxWidth(), graph->stateBoxHeight()));
    graph->addStateToDay(Qt::Friday, other);
    // Both boxes are moved to the same wrong place. After the paint, the one on the selected
    // Monday must be back, while the Friday one keeps this position and stays hidden.
    other->setPosition(QPointF(1, 2));
    state->setPosition(QPointF(1, 2));
    m_page->grab();
    QCOMPARE(state->position(), position);
    QCOMPARE(other->position(), QPointF(1, 2));
    QVERIFY(!other->isVisible());
}

// The mode at the start of a day is that of the latest state on the nearest earlier day that has
// one, searched backwards around the week. If no state is found, it is 0.
void TestTimeBandGraphLayout::modeAtDayStart_data()
{
    QTest::addColumn<QList<WeekState>>("week");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("mode");

    QTest::newRow("empty week") << QList<WeekState>() << int(Qt::Wednesday) << 0;
    QTest::newRow("day before") << QList<WeekState> { { Qt::Tuesday, QTime(6, 0), 3 },
        { Qt::Tuesday, QTime(20, 0), 2 } }
                                << int(Qt::Wednesday) << 2;
    QTest::newRow("nearest earlier day wins")
        << QList<WeekState> { { Qt::Monday, QTime(6, 0), 3 }, { Qt::Tuesday, QTime(6, 0), 1 } } << int(Qt::Thursday)
        << 1;
    QTest::newRow("across the week's start")
        << QList<WeekState> { { Qt::Sunday, QTime(22, 0), 3 } } << int(Qt::Monday) << 3;
    // From Tuesday the search passes Monday, Sunday and Saturday and meets Friday before
    // Wednesday, so mode 2 wins although Wednesday has the smaller day number.
    QTest::newRow("back to the Friday before")
        << QList<WeekState> { { Qt::Friday, QTime(22, 0), 2 }, { Qt::Wednesday, QTime(22, 0), 1 } } << int(Qt::Tuesday)
        << 2;
    // The search goes all the way round to the selected day itself and takes its last state, 21:00
    // with mode 3, as the one left over from the previous week.
    QTest::newRow("only the day itself, a week earlier")
        << QList<WeekState> { { Qt::Thursday, QTime(6, 0), 1 }, { Qt::Thursday, QTime(21, 0), 3 } } << int(Qt::Thursday)
        << 3;
}

void TestTimeBandGraphLayout::modeAtDayStart()
{
    QFETCH(QList<WeekState>, week);
    QFETCH(int, selected);
    QFETCH(int, mode);
    QVERIFY(openPage());
    TestTimeBandGraph *graph = m_page->graph();
    for (WeekState const &entry : week) {
        AbstractTimeBandState *state = graph->createState(entry.mode, entry.time, graph);
        state->setSize(QSizeF(graph->stateBoxWidth(), graph->stateBoxHeight()));
        graph->addStateToDay(Qt::DayOfWeek(entry.day), state);
    }
    // The day is chosen after the states are stored, so the result must reflect the week as it
    // stands then.
    QVERIFY(graph->setSelectedDay(selected, true));
    QCOMPARE(graph->modeAtDayStart(), mode);
}

// The points come in pairs, one pair per line segment, so a corner is listed twice. In the first
// row the line leaves the 06:00 box at x 376 and half height, 203 + 47 = 250, runs to the middle
// of the 12:00 box, 493 + 41.5 = 534.5, and ends at that box's bottom edge, 3 + 94 = 97.
void TestTimeBandGraphLayout::stateConnections_data()
{
    QTest::addColumn<int>("firstMode");
    QTest::addColumn<QTime>("firstTime");
    QTest::addColumn<int>("secondMode");
    QTest::addColumn<QTime>("secondTime");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<qreal>("height");

    // In the default layout the box is 83 x 94 and a row 100 pixels high: a box of mode m stands at y 100 m + 3.
    QTest::newRow("above, to the right") << 2 << QTime(6, 0) << 0 << QTime(12, 0)
                                         << QList<QPointF> { { 376, 250 }, { 534.5, 250 }, { 534.5, 250 },
                                                { 534.5, 97 } }
                                         << 428.0;
    // The 06:15 box starts at 303, before the 06:00 box ends at 378, so there is no room for a
    // horizontal part. One vertical segment at the second box's middle joins the facing edges, 203
    // and 197.
    QTest::newRow("above, overlapping") << 2 << QTime(6, 0) << 1 << QTime(6, 15)
                                        << QList<QPointF> { { 344.5, 203 }, { 344.5, 197 } } << 428.0;
    // Boxes in one row are joined edge to edge: the first ends at 295 + 83 = 378 and the second
    // starts at 436 - 42 = 394.
    QTest::newRow("same row") << 2 << QTime(6, 0) << 2 << QTime(9, 0) << QList<QPointF> { { 378, 250 }, { 394, 250 } }
                              << 428.0;
    QTest::newRow("below, to the right") << 0 << QTime(6, 0) << 3 << QTime(12, 0)
                                         << QList<QPointF> { { 376, 50 }, { 534.5, 50 }, { 534.5, 50 }, { 534.5, 303 } }
                                         << 428.0;
    QTest::newRow("below, overlapping") << 0 << QTime(6, 0) << 1 << QTime(6, 15)
                                        << QList<QPointF> { { 344.5, 97 }, { 344.5, 103 } } << 428.0;
    // At a height of 328, boxes of 83 x 69 in rows of 75: the half height is truncated.
    QTest::newRow("same row, odd box height")
        << 1 << QTime(6, 0) << 1 << QTime(12, 0) << QList<QPointF> { { 378, 112 }, { 493, 112 } } << 328.0;
}

void TestTimeBandGraphLayout::stateConnections()
{
    QFETCH(int, firstMode);
    QFETCH(QTime, firstTime);
    QFETCH(int, secondMode);
    QFETCH(QTime, secondTime);
    QFETCH(QList<QPointF>, points);
    QFETCH(qreal, height);
    QVERIFY(openPage(1000, height));
    TestTimeBandGraph *graph = m_page->graph();
    AbstractTimeBandState *first = m_page->addState(firstMode, firstTime);
    AbstractTimeBandState *second = m_page->addState(secondMode, secondTime);
    QVERIFY(first && second);

    QCOMPARE(graph->stateConnectionPoints(first, second).toList(), points);
    // A missing box at either end gives an empty list, so the first and last states of a day need
    // no special case in the call.
    QVERIFY(graph->stateConnectionPoints(nullptr, second).isEmpty());
    QVERIFY(graph->stateConnectionPoints(first, nullptr).isEmpty());
}

// These lines start at the canvas's left edge, x 84, at mid-height of the row in force when the
// day begins. They end at the top, bottom or left edge of the 06:00 box, depending on whether it
// lies below, above or in that row.
void TestTimeBandGraphLayout::dayBeforeConnections_data()
{
    QTest::addColumn<int>("startMode");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<QPointF>>("points");

    QTest::newRow("box below the line") << 0 << 2
                                        << QList<QPointF> { { 84, 50 }, { 336.5, 50 }, { 336.5, 50 }, { 336.5, 203 } };
    QTest::newRow("box above the line") << 3 << 0
                                        << QList<QPointF> { { 84, 350 }, { 336.5, 350 }, { 336.5, 350 },
                                               { 336.5, 97 } };
    QTest::newRow("line meets the box") << 1 << 1 << QList<QPointF> { { 84, 150 }, { 295, 150 } };
}

void TestTimeBandGraphLayout::dayBeforeConnections()
{
    QFETCH(int, startMode);
    QFETCH(int, mode);
    QFETCH(QList<QPointF>, points);
    QVERIFY(openPage());
    AbstractTimeBandState *state = m_page->addState(mode, QTime(6, 0));
    QVERIFY(state);
    // The start mode is passed in directly, so no state on an earlier day is needed.
    QCOMPARE(m_page->graph()->dayBeforeConnectionPoints(startMode, state).toList(), points);
    QVERIFY(m_page->graph()->dayBeforeConnectionPoints(startMode, nullptr).isEmpty());
}

// Covers counting, lookup and day arithmetic, including day numbers just outside 1 to 7.
void TestTimeBandGraphLayout::queries()
{
    QVERIFY(openPage());
    TestTimeBandGraph *graph = m_page->graph();
    // Added out of order on purpose: 08:00 goes in before 06:00, and the check on first() below
    // shows that a day's states are kept sorted by time.
    QVERIFY(m_page->addState(1, QTime(8, 0)));
    QVERIFY(m_page->addState(2, QTime(6, 0)));
    AbstractTimeBandState *friday = graph->createState(0, QTime(7, 0), graph);
    graph->addStateToDay(Qt::Friday, friday);

    QCOMPARE(graph->stateCount(), 3);
    QCOMPARE(graph->stateCountForCurrentDay(), 2);
    QCOMPARE(graph->statesPerDay(Qt::Monday).size(), 2);
    QCOMPARE(graph->statesPerDay(Qt::Monday).first()->time(), QTime(6, 0));
    QCOMPARE(graph->statesPerDay(Qt::Friday), QList<AbstractTimeBandState *> { friday });
    QVERIFY(graph->statesPerDay(0).isEmpty());
    QVERIFY(graph->statesPerDay(8).isEmpty());
    QCOMPARE(graph->days().size(), 7);
    QCOMPARE(graph->days().firstKey(), Qt::Monday);
    QCOMPARE(graph->days().lastKey(), Qt::Sunday);
    QCOMPARE(graph->daysHeader(),
        QStringList({ QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
            QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
            QStringLiteral("Sunday") }));
    QCOMPARE(graph->property("stateCountForCurrentDay").toInt(), 2);

    QCOMPARE(AbstractTimeBandGraph::dayBeforeCurrent(Qt::Monday), Qt::Sunday);
    QCOMPARE(AbstractTimeBandGraph::dayBeforeCurrent(Qt::Thursday), Qt::Wednesday);
    QCOMPARE(AbstractTimeBandGraph::dayAfterCurrent(Qt::Sunday), Qt::Monday);
    QCOMPARE(AbstractTimeBandGraph::dayAfterCurrent(Qt::Thursday), Qt::Friday);
    // Day 0 is rejected, not wrapped to Sunday; only the valid days 1 and 7 wrap around the week.
    QCOMPARE(int(AbstractTimeBandGraph::dayBeforeCurrent(0)), -1);
    QCOMPARE(int(AbstractTimeBandGraph::dayAfterCurrent(8)), -1);
    QCOMPARE(graph->dayBeforeCurrent(), Qt::Sunday);
    QCOMPARE(graph->dayAfterCurrent(), Qt::Tuesday);
    QVERIFY(!AbstractTimeBandGraph::isDayIndexValid(0));
    QVERIFY(AbstractTimeBandGraph::isDayIndexValid(1));
    QVERIFY(AbstractTimeBandGraph::isDayIndexValid(7));
    QVERIFY(!AbstractTimeBandGraph::isDayIndexValid(8));

    TestTimeBandGraph unselected;
    QCOMPARE(unselected.stateCountForCurrentDay(), 0);
    QCOMPARE(int(unselected.dayBeforeCurrent()), -1);
}

// Paints a week without states, so the only connection line is the one of mode 0 at y 50. The
// canvas is sampled at y 30 to miss it.
void TestTimeBandGraphLayout::paintedCanvas()
{
    QVERIFY(openPage());
    QImage const image = m_page->grab();
    QColor const black(Qt::black);
    QColor const lightGray(Qt::lightGray);

    // The row headers fill the header column, one row each.
    QVERIFY(sameColor(image.pixelColor(4, 4), QColor(QStringLiteral("lightgreen"))));
    QVERIFY(sameColor(image.pixelColor(4, 104), QColor(QStringLiteral("yellow"))));
    QVERIFY(sameColor(image.pixelColor(4, 204), QColor(QStringLiteral("lightblue"))));
    QVERIFY(sameColor(image.pixelColor(4, 304), QColor(QStringLiteral("pink"))));

    // The canvas: light grey, outlined, with a separator above each row and at the bottom.
    QVERIFY(sameColor(image.pixelColor(600, 30), lightGray));
    QVERIFY(sameColor(image.pixelColor(600, 1), black));
    QVERIFY(sameColor(image.pixelColor(600, 99), black));
    QVERIFY(sameColor(image.pixelColor(600, 199), black));
    QVERIFY(sameColor(image.pixelColor(600, 299), black));
    QVERIFY(sameColor(image.pixelColor(600, 399), black));
    // One pixel above the separator at 99 must be plain canvas again, which catches a separator
    // that is too thick or drawn one pixel early.
    QVERIFY(sameColor(image.pixelColor(600, 98), lightGray));

    // The hour scale: a tick at each hour's x from 0 to 24, the last one an hour width after 23:00.
    TestTimeBandGraph *graph = m_page->graph();
    int const tickY = graph->hourScaleRect().top() + 5;
    for (int hour = 0; hour <= 24; ++hour) {
        // QTime has no 24:00, so the last tick is computed: 898 + 33 = 931. It falls short of the
        // plot's right edge, 945, because the hour width is truncated.
        int const x = hour < 24 ? graph->xFromTime(QTime(hour, 0)) : graph->xFromTime(QTime(23, 0)) + 33;
        QVERIFY2(sameColor(image.pixelColor(x, tickY), black), qPrintable(QString::number(hour)));
        // Half an hour width further on there must be no black, otherwise a solid line would pass
        // as a row of ticks.
        QVERIFY2(!sameColor(image.pixelColor(x + 16, tickY), black), qPrintable(QString::number(hour)));
    }
    // Labels below the ticks, 24 one hour width right of 23.
    auto hasInk = [&image](int left, int top, int width, int height) {
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                if (image.pixelColor(x, y).lightness() < 128)
                    return true;
            }
        }
        return false;
    };
    // The searched areas are one hour width wide and centred on their ticks: for 24 from 915,
    // around 931, and for 0 from 123, around 139.
    int const labelTop = graph->hourScaleRect().top() + 10;
    QVERIFY(hasInk(graph->xFromTime(QTime(23, 0)) + 17, labelTop, 33, 20));
    QVERIFY(hasInk(graph->xFromTime(QTime(0, 0)) - 16, labelTop, 33, 20));
}

// With nothing stored on Monday, the mode carried over from the earlier days holds all day. In the
// last row Sunday's mode 3 beats Friday's mode 1, as Sunday is nearer.
void TestTimeBandGraphLayout::paintedEmptyDay_data()
{
    QTest::addColumn<QList<WeekState>>("week");
    QTest::addColumn<int>("row");

    QTest::newRow("empty week") << QList<WeekState>() << 0;
    QTest::newRow("mode left by Saturday") << QList<WeekState> { { Qt::Saturday, QTime(10, 0), 2 } } << 2;
    QTest::newRow("mode left by the last earlier day")
        << QList<WeekState> { { Qt::Friday, QTime(10, 0), 1 }, { Qt::Sunday, QTime(10, 0), 3 } } << 3;
}

void TestTimeBandGraphLayout::paintedEmptyDay()
{
    QFETCH(QList<WeekState>, week);
    QFETCH(int, row);
    QVERIFY(openPage());
    TestTimeBandGraph *graph = m_page->graph();
    for (WeekState const &entry : week) {
        AbstractTimeBandState *state = graph->createState(entry.mode, entry.time, graph);
        state->setSize(QSizeF(graph->stateBoxWidth(), graph->stateBoxHeight()));
        graph->addStateToDay(Qt::DayOfWeek(entry.day), state);
    }
    QImage const image = m_page->grab();
    QColor const blue(QStringLiteral("blue"));
    // One straight line across the whole canvas at the middle of the row.
    for (int x : { 86, 300, 600, 998 })
        QVERIFY2(hasColorNear(image, QPoint(x, row * 100 + 50), blue), qPrintable(QString::number(x)));
    // The middles of the other rows must stay free of the line, so a line drawn in the wrong row,
    // or in several, fails.
    for (int other = 0; other < 4; ++other) {
        if (other != row)
            QVERIFY(!hasColorNear(image, QPoint(600, other * 100 + 50), blue, 2));
    }
}

// Follows one day's line from the carried-over mode to the end of the canvas, with sample points
// chosen between the boxes. The boxes start at x 295, 493 and 592.
void TestTimeBandGraphLayout::paintedSchedule()
{
    QVERIFY(openPage());
    TestTimeBandGraph *graph = m_page->graph();
    // Sunday leaves mode 1 in force; Monday: 06:00 row 2, 12:00 row 0, 15:00 row 0.
    AbstractTimeBandState *sunday = graph->createState(1, QTime(20, 0), graph);
    // This state gets no size, unlike those in paintedEmptyDay(): it lies on a day that is not
    // shown, and only its mode matters.
    graph->addStateToDay(Qt::Sunday, sunday);
    QVERIFY(m_page->addState(2, QTime(6, 0)));
    QVERIFY(m_page->addState(0, QTime(12, 0)));
    QVERIFY(m_page->addState(0, QTime(15, 0)));
    QImage const image = m_page->grab();
    QColor const blue(QStringLiteral("blue"));
    QColor const black(Qt::black);

    // Boxes filled in their modes' colours.
    QVERIFY(sameColor(image.pixelColor(300, 210), QColor(QStringLiteral("lightblue"))));
    QVERIFY(sameColor(image.pixelColor(498, 10), QColor(QStringLiteral("lightgreen"))));

    // From the start of the day in row 1, down into the 06:00 box from the top.
    QVERIFY(hasColorNear(image, QPoint(150, 150), blue));
    QVERIFY(hasColorNear(image, QPoint(336, 180), blue));
    // Out of the 06:00 box at half its height, up into the 12:00 box from below.
    QVERIFY(hasColorNear(image, QPoint(450, 250), blue));
    QVERIFY(hasColorNear(image, QPoint(534, 150), blue));
    // The same row: straight at mid-height, then on to the canvas end.
    QVERIFY(hasColorNear(image, QPoint(590, 50), blue));
    QVERIFY(hasColorNear(image, QPoint(990, 50), blue));
    QVERIFY(!hasColorNear(image, QPoint(990, 150), blue, 2));

    // A dashed marker from the bottom of each box down to the axis.
    int const x = graph->xFromTime(QTime(15, 0));
    int dark = 0;
    int light = 0;
    for (int y = 110; y < 395; ++y) {
        // The row separators at 199 and 299 are black as well and would be counted as dashes.
        if (y % 100 == 99)
            continue;
        QColor const pixel = image.pixelColor(x, y);
        if (sameColor(pixel, black))
            ++dark;
        else if (sameColor(pixel, QColor(Qt::lightGray)))
            ++light;
    }
    // Both counts must be well above zero: a solid marker would leave no light pixels, and a
    // missing one no dark pixels.
    QVERIFY2(dark > 20 && light > 20, qPrintable(QStringLiteral("%1 %2").arg(dark).arg(light)));
    // At y 20 the column is inside the box, which spans 3 to 97, and the marker must not run
    // through it.
    QVERIFY(!sameColor(image.pixelColor(x, 20), black));
}

// Compares the same point of a box in its normal, removal and held looks, and checks that the full
// colour returns after the last two.
void TestTimeBandGraphLayout::paintedFades()
{
    QVERIFY(openPage());
    TestTimeBandGraph *graph = m_page->graph();
    AbstractTimeBandState *state = m_page->addState(1, QTime(12, 0));
    QVERIFY(state);
    // Six pixels in from the corner, clear of the box's edge and away from its middle.
    QPoint const inside(state->x() + 6, state->y() + 6);
    QColor const yellow(QStringLiteral("yellow"));
    QVERIFY(sameColor(m_page->grab().pixelColor(inside), yellow));

    // Removal: item opacity 0.7 over a fill at 0.3, on the light grey canvas.
    m_page->call("remove");
    QCOMPARE(graph->editionMode(), AbstractTimeBandGraph::Removal);
    // The two opacities multiply to 0.21. Yellow over light grey, which is 192 in each channel,
    // gives 192 + 0.21 * 63 = 205 for red and green and 192 * 0.79 = 152 for blue.
    QVERIFY(sameColor(m_page->grab().pixelColor(inside), QColor(205, 205, 152), 4));
    m_page->call("remove");
    QVERIFY(sameColor(m_page->grab().pixelColor(inside), yellow));

    // Held: the fill alone at 0.3.
    TimerScale::setFactor(0.01);
    QTest::mousePress(m_page->window(), Qt::LeftButton, {}, QPoint(state->x() + 40, state->y() + 47));
    QTRY_COMPARE(state->pressPhase(), int(AbstractTimeBandState::PressHeld));
    // Grabbed while the button is still down, since the release ends the held look. With 0.3
    // alone, red and green are 192 + 0.3 * 63 = 211 and blue is 192 * 0.7 = 134.
    QVERIFY(sameColor(m_page->grab().pixelColor(inside), QColor(211, 211, 134), 4));
    QTest::mouseRelease(m_page->window(), Qt::LeftButton, {}, QPoint(state->x() + 40, state->y() + 47));
    TimerScale::setFactor(1);
    QVERIFY(sameColor(m_page->grab().pixelColor(inside), yellow));
}

void TestTimeBandGraphLayout::paintedAfterColourChange()
{
    QVERIFY(openPage());
    TestTimeBandGraph *graph = m_page->graph();
    QSignalSpy connections(graph, &AbstractTimeBandGraph::connectionsColorChanged);
    QSignalSpy timeLine(graph, &AbstractTimeBandGraph::timeLineColorChanged);
    graph->setConnectionsColor(QColor(QStringLiteral("red")));
    // Setting the same colour again must not emit the signal a second time, which is why the count
    // below is 1 after two calls.
    graph->setConnectionsColor(QColor(QStringLiteral("red")));
    graph->setTimeLineColor(QColor(QStringLiteral("darkgreen")));
    QCOMPARE(connections.count(), 1);
    QCOMPARE(timeLine.count(), 1);

    QImage const image = m_page->grab();
    // With no states stored, the line of mode 0 crosses the canvas at y 50 and shows the new
    // connection colour, while the separator at 199 shows the time line colour.
    QVERIFY(hasColorNear(image, QPoint(600, 50), QColor(QStringLiteral("red"))));
    QVERIFY(sameColor(image.pixelColor(600, 199), QColor(QStringLiteral("darkgreen"))));
    // Every paint re-reads the comparison with the stored week.
    QSignalSpy initialState(graph, &AbstractTimeBandGraph::isInitialStateChanged);
    // The spy is created after the first grab, so the signal it counts can only come from this
    // second paint.
    graph->update();
    m_page->grab();
    QVERIFY(initialState.count() >= 1);
}

ZT_GUI_TEST_MAIN(TestTimeBandGraphLayout)

#include "tst_timebandgraphlayout.moc"
