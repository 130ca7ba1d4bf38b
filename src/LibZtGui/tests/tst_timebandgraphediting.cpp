/*
 * Plays taps, holds and drags on a time band graph shown in a real window and checks the states
 * they leave in each day. init() creates a fresh page for each test and data row, and openPage()
 * shows it with Monday selected, which most of the editing depends on. Input goes through the
 * window at fixed pixel positions, so the layout described below is part of the expected values. A
 * refused, removed or replaced state is deleted later, which is why such checks wait with QTRY
 * macros. cleanup() restores the timer scale and fails the test on any QML warning.
 */
#include "GuiTestMain.h"
#include "Log.h"
#include "LogTestHelpers.h"
#include "TimeBandGraphPage.h"
#include "TimerScale.h"
#include "timebandgraph/AbstractTimeBandState.h"
#include "timebandgraph/TimeBandDay.h"

#include <QPointer>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The default layout (1000 x 428, header width 85): rows of 100 pixels, boxes of 83 x 94, the plot from x 139
// to 945 with 33 pixels per hour. Monday is selected and holds the state under test at 12:00 in row 1, whose box
// stands at (493, 103) with its centre at (534, 150).
namespace tst_timebandgraphediting {

// The box is placed by the hour scale, but a tap at its centre is read on the finer time grid as
// 11:30. That is why a tap here in Addition can add a second state next to the one at 12:00.
QPoint const boxCentre(534, 150);

// Empty canvas in row 2 at 04:45.
QPoint const canvasPoint(300, 250);
// Canvas in row 3 at the x of 12:00, below the box.
QPoint const canvasAtBoxTime(548, 350);
// The hour scale, below the canvas.
QPoint const scalePoint(300, 410);
// The row header of row 2.
QPoint const headerPoint(40, 250);
// In the box, where the time under the tap is 12:00 again.
QPoint const boxAtItsTime(548, 150);

// Keeps the order of the given list, so comparing the result checks the order of the states as
// well as their times.
QList<QTime> timesOf(QList<AbstractTimeBandState *> const &states)
{
    QList<QTime> times;
    for (AbstractTimeBandState const *state : states)
        times << state->time();
    return times;
}

// Parallel to timesOf(): the entry at a position belongs to the same state in both lists.
QList<int> modesOf(QList<AbstractTimeBandState *> const &states)
{
    QList<int> modes;
    for (AbstractTimeBandState const *state : states)
        modes << state->mode();
    return modes;
}

} // namespace tst_timebandgraphediting

using namespace tst_timebandgraphediting;

// QSignalSpy stores signal arguments as QVariant, so a pointer to a mouse event has to be known as
// a meta type before a spy can record it.
Q_DECLARE_METATYPE(QMouseEvent *)

class TestTimeBandGraphEditing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editionModes_data();
    void editionModes();
    void removalMarks();
    void addAndRemoveCalls();
    void withoutSelectedDay();

    void drag_data();
    void drag();
    void dragOutsideSelectedDay();

    void daySelection();
    void reselectionNeverDoubles();

    void copyAndPaste();
    void pasteToAllDays();
    void pasteAfterReload();

private:
    // Not for tests that need a graph without a selected day; those open the page directly.
    bool openPage();
    TestTimeBandGraph *graph() const { return m_page->graph(); }
    // Goes through the window, so the item lying on top at that point gets the click, as with a
    // real tap. The point is in window coordinates.
    void tap(QPoint point) { QTest::mouseClick(m_page->window(), Qt::LeftButton, {}, point); }

    std::unique_ptr<TimeBandGraphPage> m_page;
};

void TestTimeBandGraphEditing::init()
{
    // Has to come before the first spy on a signal with this argument.
    qRegisterMetaType<QMouseEvent *>();
    // Creates the page object; nothing is shown until open() is called.
    m_page = std::make_unique<TimeBandGraphPage>();
}

void TestTimeBandGraphEditing::cleanup()
{
    // drag() shortens the hold time, and a failed check there leaves the function early, so the
    // scale is restored here for the next row.
    TimerScale::setFactor(1);
    // Read before the page goes and checked after it has gone: QVERIFY2 returns on failure, and
    // the page must be released even then.
    QStringList const warnings = m_page->warnings();
    m_page.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// Selecting without force succeeds because a page just opened has no day selected; selecting the
// day already shown would return false.
bool TestTimeBandGraphEditing::openPage() { return m_page->open() && graph()->setSelectedDay(Qt::Monday, false); }

void TestTimeBandGraphEditing::editionModes_data()
{
    // The steps are played in order on a Monday that holds one state at 12:00 in row 1. The other
    // columns give the mode and the states expected at the end.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<QTime>>("times");
    QTest::addColumn<QList<int>>("modes");

    QTime const noon(12, 0);
    using Steps = QStringList;
    QTest::newRow("Add") << Steps { "add" } << int(AbstractTimeBandGraph::Addition) << QList<QTime> { noon }
                         << QList<int> { 1 };
    // The same button pressed again switches its mode off.
    QTest::newRow("Add twice") << Steps { "add", "add" } << int(AbstractTimeBandGraph::None) << QList<QTime> { noon }
                               << QList<int> { 1 };
    // The other button changes straight to its own mode, with no stop at None needed.
    QTest::newRow("Add then Remove") << Steps { "add", "remove" } << int(AbstractTimeBandGraph::Removal)
                                     << QList<QTime> { noon } << QList<int> { 1 };
    QTest::newRow("Remove then Add") << Steps { "remove", "add" } << int(AbstractTimeBandGraph::Addition)
                                     << QList<QTime> { noon } << QList<int> { 1 };
    QTest::newRow("Remove twice") << Steps { "remove", "remove" } << int(AbstractTimeBandGraph::None)
                                  << QList<QTime> { noon } << QList<int> { 1 };
    // The press lands in row 2, and the row gives the new state its mode, hence mode 2 at 04:45.
    // Adding one state ends Addition.
    QTest::newRow("Add, press on the canvas") << Steps { "add", "canvas" } << int(AbstractTimeBandGraph::None)
                                              << QList<QTime> { QTime(4, 45), noon } << QList<int> { 2, 1 };
    // The hour scale lies outside the canvas: nothing is added and Addition goes on, so a later
    // press on the canvas still counts, as the next row shows.
    QTest::newRow("Add, press on the hour scale") << Steps { "add", "scale" } << int(AbstractTimeBandGraph::Addition)
                                                  << QList<QTime> { noon } << QList<int> { 1 };
    QTest::newRow("Add, press on the scale, then on the canvas")
        << Steps { "add", "scale", "canvas" } << int(AbstractTimeBandGraph::None) << QList<QTime> { QTime(4, 45), noon }
        << QList<int> { 2, 1 };
    QTest::newRow("Add, press on a row header") << Steps { "add", "header" } << int(AbstractTimeBandGraph::Addition)
                                                << QList<QTime> { noon } << QList<int> { 1 };
    // The time under the press is 12:00, which is taken although the row is a different one.
    // Nothing is added, yet the press ends Addition.
    QTest::newRow("Add, refused press on the canvas")
        << Steps { "add", "canvasAtBoxTime" } << int(AbstractTimeBandGraph::None) << QList<QTime> { noon }
        << QList<int> { 1 };
    // A box does not block adding: the tap counts at its own time, 11:30, in the row of the box.
    QTest::newRow("Add, tap on a box") << Steps { "add", "box" } << int(AbstractTimeBandGraph::None)
                                       << QList<QTime> { QTime(11, 30), noon } << QList<int> { 1, 1 };
    // Unlike a refused press on the canvas, a refused tap on a box leaves Addition on.
    QTest::newRow("Add, refused tap on a box")
        << Steps { "add", "boxAtItsTime" } << int(AbstractTimeBandGraph::Addition) << QList<QTime> { noon }
        << QList<int> { 1 };
    // A day may become empty; the last state is not protected.
    QTest::newRow("Remove, tap on the last box")
        << Steps { "remove", "box" } << int(AbstractTimeBandGraph::None) << QList<QTime>() << QList<int>();
    // Removal waits for a box, so a press beside it changes nothing.
    QTest::newRow("Remove, press on the canvas") << Steps { "remove", "canvas" } << int(AbstractTimeBandGraph::Removal)
                                                 << QList<QTime> { noon } << QList<int> { 1 };
    // With no mode active, taps and presses neither add nor remove.
    QTest::newRow("tap on a box") << Steps { "box" } << int(AbstractTimeBandGraph::None) << QList<QTime> { noon }
                                  << QList<int> { 1 };
    QTest::newRow("press on the canvas") << Steps { "canvas" } << int(AbstractTimeBandGraph::None)
                                         << QList<QTime> { noon } << QList<int> { 1 };
}

void TestTimeBandGraphEditing::editionModes()
{
    QFETCH(QStringList, steps);
    QFETCH(int, mode);
    QFETCH(QList<QTime>, times);
    QFETCH(QList<int>, modes);
    QVERIFY(openPage());
    // The state all rows start from, at 12:00 in row 1.
    QVERIFY(m_page->addState(1, QTime(12, 0)));
    QSignalSpy changed(graph(), &AbstractTimeBandGraph::editionModeChanged);

    // Turns the words of the row into button calls and taps. A word that is not known fails the
    // test, so a misspelt step cannot pass unnoticed.
    for (QString const &step : steps) {
        if (step == QLatin1String("add"))
            m_page->call("add");
        else if (step == QLatin1String("remove"))
            m_page->call("remove");
        else if (step == QLatin1String("canvas"))
            tap(canvasPoint);
        else if (step == QLatin1String("canvasAtBoxTime"))
            tap(canvasAtBoxTime);
        else if (step == QLatin1String("scale"))
            tap(scalePoint);
        else if (step == QLatin1String("header"))
            tap(headerPoint);
        else if (step == QLatin1String("box"))
            tap(boxCentre);
        else if (step == QLatin1String("boxAtItsTime"))
            tap(boxAtItsTime);
        else
            QFAIL(qPrintable(step));
    }

    QCOMPARE(int(graph()->editionMode()), mode);
    // Read once more through the property system, which is how QML sees the mode.
    QCOMPARE(graph()->property("editionMode").toInt(), mode);
    QList<AbstractTimeBandState *> const states = graph()->statesPerDay(Qt::Monday);
    QCOMPARE(timesOf(states), times);
    QCOMPARE(modesOf(states), modes);
    // Refused and removed states are deleted later.
    QTRY_COMPARE(graph()->findChildren<AbstractTimeBandState *>().size(), 4 + times.size());
    // States made by a tap must have the same box size as the one added by the page.
    for (AbstractTimeBandState const *state : states)
        QCOMPARE(state->size(), QSizeF(83, 94));
    // A row that ends in None may never have changed the mode, so no signal is demanded of it.
    QVERIFY(changed.count() >= (mode == int(AbstractTimeBandGraph::None) ? 0 : 1));
}

void TestTimeBandGraphEditing::removalMarks()
{
    QVERIFY(openPage());
    AbstractTimeBandState *first = m_page->addState(1, QTime(8, 0));
    AbstractTimeBandState *second = m_page->addState(2, QTime(12, 0));
    QVERIFY(first && second);

    m_page->call("remove");
    // In Removal the states of the shown day are checked, faded and fixed in place, so a press on
    // one cannot turn into a drag.
    for (AbstractTimeBandState const *state : { first, second }) {
        QVERIFY(state->isChecked());
        QCOMPARE(state->opacity(), 0.7);
        QVERIFY(!state->isDraggable());
    }
    // Any mode change clears the marks first: Removal straight to Addition.
    m_page->call("add");
    QCOMPARE(graph()->editionMode(), AbstractTimeBandGraph::Addition);
    for (AbstractTimeBandState const *state : { first, second }) {
        QVERIFY(!state->isChecked());
        QCOMPARE(state->opacity(), 1.0);
        QVERIFY(state->isDraggable());
    }

    // A removal ends Removal with the other state left unmarked.
    m_page->call("remove");
    // Becomes null by itself when the state is deleted, so the end of the object can be checked
    // without touching it.
    QPointer<AbstractTimeBandState> removed(first);
    // The middle of the box: 41 and 47 are half of its 83 by 94 pixels, rounded down.
    tap(QPoint(int(first->x()) + 41, int(first->y()) + 47));
    QCOMPARE(graph()->editionMode(), AbstractTimeBandGraph::None);
    // The state leaves the day at once, while the object itself is deleted later, as the wait at
    // the end shows.
    QCOMPARE(graph()->statesPerDay(Qt::Monday), QList<AbstractTimeBandState *> { second });
    QVERIFY(!second->isChecked());
    QCOMPARE(second->opacity(), 1.0);
    QTRY_VERIFY(removed.isNull());
}

void TestTimeBandGraphEditing::addAndRemoveCalls()
{
    QVERIFY(openPage());
    QSignalSpy statesChanged(graph(), &AbstractTimeBandGraph::onStatesChanged);
    AbstractTimeBandState *noon = m_page->addState(1, QTime(12, 0));
    QVERIFY(noon);
    // Adding a state is announced exactly once.
    QCOMPARE(statesChanged.count(), 1);

    // The same start time is refused at once and leaves the mode as it was.
    m_page->call("add");
    // Made for mode 3, while the existing state has mode 1: the start time alone decides about the
    // refusal.
    AbstractTimeBandState *again = graph()->createState(3, QTime(12, 0), graph());
    QVERIFY(!graph()->addState(again));
    // A refused state stays with the caller, which has to delete it.
    delete again;
    QCOMPARE(graph()->editionMode(), AbstractTimeBandGraph::Addition);
    QCOMPARE(statesChanged.count(), 1);
    // A null state is refused as well.
    QVERIFY(!graph()->addState(nullptr));

    // An index out of range removes nothing, still succeeds and ends Removal.
    for (int index : { -1, 1, 5 }) {
        // The day holds one state, so 0 would be the valid index; -1, 1 and 5 lie on both sides of
        // it. Removal is switched on again each time because the call before ended it.
        m_page->call("remove");
        QCOMPARE(graph()->editionMode(), AbstractTimeBandGraph::Removal);
        QVERIFY(graph()->removeState(index));
        QCOMPARE(graph()->editionMode(), AbstractTimeBandGraph::None);
        QCOMPARE(graph()->stateCountForCurrentDay(), 1);
    }
    // A state of another day is not in the selected one.
    AbstractTimeBandState *friday = graph()->createState(0, QTime(7, 0), graph());
    graph()->addStateToDay(Qt::Friday, friday);
    // Succeeds although nothing is removed, just like an index out of range: the result does not
    // tell whether a state was found.
    QVERIFY(graph()->removeState(friday));
    QCOMPARE(graph()->statesPerDay(Qt::Friday).size(), 1);

    QVERIFY(graph()->removeState(noon));
    QCOMPARE(graph()->stateCountForCurrentDay(), 0);
    // The property must follow the removal too, not just the C++ getter.
    QCOMPARE(graph()->property("stateCountForCurrentDay").toInt(), 0);
}

void TestTimeBandGraphEditing::withoutSelectedDay()
{
    QVERIFY(m_page->open());
    // -1 stands for no selected day.
    QCOMPARE(int(graph()->selectedDay()), -1);

    graph()->setEditionMode(AbstractTimeBandGraph::Removal);
    // Without a day the call fails, while an index out of range in a selected day succeeds.
    // Removal ends in both cases.
    QVERIFY(!graph()->removeState(0));
    QCOMPARE(graph()->editionMode(), AbstractTimeBandGraph::None);

    graph()->setEditionMode(AbstractTimeBandGraph::Addition);
    AbstractTimeBandState *state = graph()->createState(1, QTime(8, 0), graph());
    // Fails for lack of a day and ends Addition, whereas a start time already taken leaves
    // Addition on.
    QVERIFY(!graph()->addState(state));
    delete state;
    QCOMPARE(graph()->editionMode(), AbstractTimeBandGraph::None);
    QVERIFY(!graph()->removeState(static_cast<AbstractTimeBandState *>(nullptr)));

    // A press in Addition makes nothing without a day.
    graph()->setEditionMode(AbstractTimeBandGraph::Addition);
    tap(canvasPoint);
    QCOMPARE(graph()->editionMode(), AbstractTimeBandGraph::None);
    QCOMPARE(graph()->stateCount(), 0);
    // No state is left over from the press: these are the four children the graph has anyway.
    QTRY_COMPARE(graph()->findChildren<AbstractTimeBandState *>().size(), 4);
}

void TestTimeBandGraphEditing::drag_data()
{
    // Default-constructed times are invalid and mean that there is no neighbour on that side;
    // drag() tests them with isValid().
    QTest::addColumn<QTime>("previous");
    QTest::addColumn<QTime>("next");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("mode");

    QTime const none;
    QTime const eight(8, 0);
    QTime const four(16, 0);
    // The time follows the box's centre on the exact plot width: 66 pixels are 2 hours on the hour scale but
    // one and a half on the time grid.
    QTest::newRow("right") << eight << four << boxCentre << QPoint(66, 0) << true << QTime(13, 30) << 1;
    // The same move gives the same time as with neighbours: they set limits and do not pull the
    // state.
    QTest::newRow("right, alone in the day")
        << none << none << boxCentre << QPoint(66, 0) << true << QTime(13, 30) << 1;
    // Moving straight down still turns 12:00 into 11:30, because the time is read anew under the
    // centre of the box. The row gives mode 2.
    QTest::newRow("one row down") << eight << four << boxCentre << QPoint(0, 100) << true << QTime(11, 30) << 2;
    // Rows are limited to 0 at the top and 3 at the bottom, however far the pointer goes.
    QTest::newRow("up past the top row") << eight << four << boxCentre << QPoint(0, -300) << true << QTime(11, 30) << 0;
    QTest::newRow("down past the bottom row")
        << eight << four << boxCentre << QPoint(0, 270) << true << QTime(11, 30) << 3;
    // A state cannot reach or pass its neighbour: it stops one step of 15 minutes after 08:00. On
    // the other side it stops at 15:45, a step before 16:00.
    QTest::newRow("past the previous state")
        << eight << four << boxCentre << QPoint(-500, 0) << true << QTime(8, 15) << 1;
    QTest::newRow("past the next state") << eight << four << boxCentre << QPoint(400, 0) << true << QTime(15, 45) << 1;
    // With no neighbour the start of the day is the limit.
    QTest::newRow("left, alone in the day") << none << none << boxCentre << QPoint(-500, 0) << true << QTime(0, 0) << 1;
    // Between 11:45 and 12:15 the one free time is 12:00, so the state stays there. The press is
    // at x 496 because the box of 12:15 starts a quarter of an hour, about 8 pixels, further right
    // and overlaps the centre of the box under test.
    QTest::newRow("neighbours a step away, right")
        << QTime(11, 45) << QTime(12, 15) << QPoint(496, 150) << QPoint(66, 0) << true << QTime(12, 0) << 1;
    // The time is held fast by the neighbours, but the row can still change.
    QTest::newRow("neighbours a step away, left")
        << QTime(11, 45) << QTime(12, 15) << QPoint(496, 150) << QPoint(-500, 100) << true << QTime(12, 0) << 2;
    // A press that moves before the hold has passed is no drag: time and row stay, and drag()
    // expects a click instead.
    QTest::newRow("moved before the hold")
        << eight << four << boxCentre << QPoint(66, 100) << false << QTime(12, 0) << 1;
}

void TestTimeBandGraphEditing::drag()
{
    QFETCH(QTime, previous);
    QFETCH(QTime, next);
    QFETCH(QPoint, press);
    QFETCH(QPoint, offset);
    QFETCH(bool, held);
    QFETCH(QTime, time);
    QFETCH(int, mode);
    QVERIFY(openPage());
    if (previous.isValid())
        QVERIFY(m_page->addState(1, previous));
    AbstractTimeBandState *state = m_page->addState(1, QTime(12, 0));
    QVERIFY(state);
    if (next.isValid())
        QVERIFY(m_page->addState(1, next));
    // Created before the press, so that the click at its end is counted.
    QSignalSpy clicked(state, &AbstractTimeBandState::clicked);

    // The hold passes quickly; a move before it keeps the full hold time.
    if (held)
        TimerScale::setFactor(0.01);
    // The press starts the hold time, so the scale has to be set before it.
    QTest::mousePress(m_page->window(), Qt::LeftButton, {}, press);
    // The shortened hold may already have passed on a busy machine.
    if (held) {
        QVERIFY(state->pressPhase() != int(AbstractTimeBandState::PressIdle));
        // The move must wait for this phase; one made earlier would not drag the state.
        QTRY_COMPARE(state->pressPhase(), int(AbstractTimeBandState::PressHeld));
    } else {
        // The hold time is at full length here, so the move below comes well within it.
        QCOMPARE(state->pressPhase(), int(AbstractTimeBandState::PressPressed));
    }
    // The move does the dragging; the release follows at the same point and adds no distance.
    QTest::mouseMove(m_page->window(), press + offset);
    QTest::mouseRelease(m_page->window(), Qt::LeftButton, {}, press + offset);

    QCOMPARE(state->time(), time);
    QCOMPARE(state->mode(), mode);
    QCOMPARE(state->color(), state->defaultColor(mode));
    // After the drop the box sits where its time and row put it, not where the pointer left it.
    // 41.5 is half the box width, and 3 is the gap above a box of 94 in a row of 100. For 12:00 in
    // row 1 that is 535 - 41.5, cut to 493, and 103.
    QCOMPARE(state->position(), QPointF(int(graph()->xFromTime(time) - 41.5), mode * 100 + 3));
    // A held press ends as a drag and must not also count as a click.
    QCOMPARE(clicked.count(), held ? 0 : 1);
    // The day keeps its order: the dragged state stays between its neighbours.
    QList<AbstractTimeBandState *> const states = graph()->statesPerDay(Qt::Monday);
    // Position 1 behind the previous state, or 0 when there is none.
    QCOMPARE(states.indexOf(state), previous.isValid() ? 1 : 0);
    QList<QTime> const times = timesOf(states);
    for (int i = 1; i < times.size(); ++i)
        QVERIFY(times.at(i - 1) < times.at(i));
}

void TestTimeBandGraphEditing::dragOutsideSelectedDay()
{
    QVERIFY(openPage());
    AbstractTimeBandState *friday = graph()->createState(1, QTime(12, 0), graph());
    // Monday is the selected day, so this state is known to the graph but not part of the day
    // being edited.
    graph()->addStateToDay(Qt::Friday, friday);

    LogLineCatcher catcher;
    // Called by name through the meta-object. The check covers just that the method was found and
    // called; the refusal shows in the unchanged time and in the log.
    QVERIFY(QMetaObject::invokeMethod(
        graph(), "setStateTimeFromX", Q_ARG(AbstractTimeBandState *, friday), Q_ARG(int, 700)));
    QCOMPARE(friday->time(), QTime(12, 0));
    QStringList const errors = trimmedMessages(catcher, LogLevel::Error);
    // The expected text contains the method's signature, so changing that changes the message as
    // well.
    QCOMPARE(errors,
        QStringList { QStringLiteral("void AbstractTimeBandGraph::setStateTimeFromX(AbstractTimeBandState*, int) "
                                     "State is not in current day's states") });
    QVERIFY(catcher.lines.first().modules == Log::Global);
}

void TestTimeBandGraphEditing::daySelection()
{
    QVERIFY(openPage());
    AbstractTimeBandState *monday = m_page->addState(1, QTime(12, 0));
    AbstractTimeBandState *tuesday = graph()->createState(2, QTime(9, 0), graph());
    // The position expected further down takes half of this width off the x of 09:00.
    tuesday->setSize(QSizeF(83, 94));
    graph()->addStateToDay(Qt::Tuesday, tuesday);
    QVERIFY(monday->isVisible());
    // A state put into a day that is not selected stays hidden until the day is.
    QVERIFY(!tuesday->isVisible());

    QSignalSpy selected(graph(), &AbstractTimeBandGraph::selectedDayChanged);
    QSignalSpy statesChanged(graph(), &AbstractTimeBandGraph::onStatesChanged);
    // Written through QQmlProperty, the way a QML assignment reaches the setter.
    QVERIFY(QQmlProperty::write(graph(), QStringLiteral("selectedDay"), int(Qt::Tuesday)));
    QCOMPARE(graph()->selectedDay(), Qt::Tuesday);
    QCOMPARE(graph()->property("selectedDay").toInt(), int(Qt::Tuesday));
    QCOMPARE(selected.count(), 1);
    // Another day means other states, so the change of day is announced through this signal as
    // well.
    QCOMPARE(statesChanged.count(), 1);
    QVERIFY(!monday->isVisible());
    QVERIFY(tuesday->isVisible());
    // Placed in its row when shown.
    QCOMPARE(tuesday->position(), QPointF(int(graph()->xFromTime(QTime(9, 0)) - 41.5), 203));

    // The same day written again emits nothing.
    QVERIFY(QQmlProperty::write(graph(), QStringLiteral("selectedDay"), int(Qt::Tuesday)));
    // False means that nothing changed, not that the day is invalid.
    QVERIFY(!graph()->setSelectedDay(Qt::Tuesday, false));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(statesChanged.count(), 1);

    // Forced, the day is selected again.
    QVERIFY(graph()->setSelectedDay(Qt::Tuesday, true));
    QCOMPARE(selected.count(), 2);
    QCOMPARE(statesChanged.count(), 2);

    // Invalid days change nothing, forced or not.
    for (int day : { 0, 8, -1 }) {
        // Days run from 1 to 7, so 0 and 8 are the nearest values outside. Force repeats a valid
        // selection but does not let these through.
        QVERIFY(!graph()->setSelectedDay(day, true));
        QVERIFY(!graph()->setSelectedDay(day, false));
    }
    QCOMPARE(graph()->selectedDay(), Qt::Tuesday);
    QCOMPARE(graph()->property("selectedDay").toInt(), int(Qt::Tuesday));
    QCOMPARE(selected.count(), 2);
    QVERIFY(tuesday->isVisible());

    // The boxes of the day left are no longer connected: their taps and drags do not reach the graph.
    QSignalSpy graphChanged(graph(), &AbstractTimeBandGraph::graphChanged);
    // Emitted directly, because a hidden box gets no real taps. The graph would react if it were
    // still connected to it.
    emit monday->clicked(nullptr);
    emit monday->dragged(monday, 700, 103);
    QCOMPARE(graphChanged.count(), 0);
    QCOMPARE(monday->time(), QTime(12, 0));
    // A tap where the hidden Monday box stands reaches the graph itself.
    graph()->setEditionMode(AbstractTimeBandGraph::Addition);
    // Hidden items get no mouse events, so the press falls through to the canvas and adds a state
    // to Tuesday, the selected day, and not to Monday.
    tap(boxCentre);
    QCOMPARE(graphChanged.count(), 1);
    QCOMPARE(graph()->statesPerDay(Qt::Tuesday).size(), 2);
    QCOMPARE(graph()->statesPerDay(Qt::Monday).size(), 1);
}

void TestTimeBandGraphEditing::reselectionNeverDoubles()
{
    QVERIFY(openPage());
    AbstractTimeBandState *state = m_page->addState(1, QTime(12, 0));
    QVERIFY(state);
    // Each round selects Monday by force, leaves it and comes back. If connections were added
    // without removing the old ones, they would pile up here and one tap would be handled several
    // times.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(graph()->setSelectedDay(Qt::Monday, true));
        QVERIFY(graph()->setSelectedDay(Qt::Sunday, false));
        QVERIFY(graph()->setSelectedDay(Qt::Monday, false));
    }
    // The spies are created after the rounds, so their counts start at zero.
    QSignalSpy graphChanged(graph(), &AbstractTimeBandGraph::graphChanged);
    QSignalSpy dayChanged(graph()->days().value(Qt::Monday), &TimeBandDay::statesChanged);
    QSignalSpy selected(graph(), &AbstractTimeBandGraph::selectedDayChanged);

    tap(boxCentre);
    // A tap without any mode is announced too, exactly once.
    QCOMPARE(graphChanged.count(), 1);

    // One tap in Addition adds one state.
    m_page->call("add");
    tap(boxCentre);
    QCOMPARE(graphChanged.count(), 2);
    // A second handler would have tried to add at 11:30 again or announced the change twice; the
    // day has just one new state.
    QCOMPARE(timesOf(graph()->statesPerDay(Qt::Monday)), (QList<QTime> { QTime(11, 30), QTime(12, 0) }));
    // Tapping and adding do not select the day again.
    QCOMPARE(selected.count(), 0);
    QVERIFY(dayChanged.count() >= 1);
}

void TestTimeBandGraphEditing::copyAndPaste()
{
    QVERIFY(openPage());
    // 0 means that no day has been copied. Until then both ways of pasting return false.
    QCOMPARE(graph()->copiedDay(), 0);
    QCOMPARE(m_page->call("pasteDay", int(Qt::Wednesday)).toBool(), false);
    QVERIFY(!graph()->onPasteToAllDaysConfirmed());

    AbstractTimeBandState *early = m_page->addState(2, QTime(6, 0));
    AbstractTimeBandState *late = m_page->addState(0, QTime(18, 0));
    // Wednesday gets a state of its own, to show that a paste replaces the day's states and does
    // not merge them.
    QPointer<AbstractTimeBandState> wednesday(graph()->createState(3, QTime(10, 0), graph()));
    graph()->addStateToDay(Qt::Wednesday, wednesday);

    // Copying returns false even when it works; the effect is seen in copiedDay().
    QCOMPARE(m_page->call("copyDay").toBool(), false);
    QCOMPARE(graph()->copiedDay(), int(Qt::Monday));
    QVERIFY(!graph()->pasteToDay(0));
    QVERIFY(!graph()->pasteToDay(8));
    QCOMPARE(m_page->call("pasteDay", int(Qt::Wednesday)).toBool(), true);

    QList<AbstractTimeBandState *> const pasted = graph()->statesPerDay(Qt::Wednesday);
    QCOMPARE(timesOf(pasted), (QList<QTime> { QTime(6, 0), QTime(18, 0) }));
    QCOMPARE(modesOf(pasted), (QList<int> { 2, 0 }));
    // The pasted states are clones: Monday keeps its own objects, so editing one day cannot change
    // the other.
    QVERIFY(!pasted.contains(early) && !pasted.contains(late));
    for (AbstractTimeBandState const *clone : pasted) {
        QVERIFY(!clone->isVisible());
        // Two different parents: the day owns the clone as a QObject, while the graph is the item
        // it is drawn in.
        QCOMPARE(clone->parent(), static_cast<QObject *>(graph()->days().value(Qt::Wednesday)));
        QCOMPARE(clone->parentItem(), static_cast<QQuickItem *>(graph()));
    }
    QCOMPARE(graph()->statesPerDay(Qt::Monday), (QList<AbstractTimeBandState *> { early, late }));
    // The replaced state is deleted later, not during the paste.
    QTRY_VERIFY(wednesday.isNull());

    // The copied day is a reference: a later change of Monday is what the next paste takes.
    QVERIFY(m_page->addState(1, QTime(9, 0)));
    QVERIFY(graph()->copyDayClicked(Qt::Monday) == false);
    // An invalid day is refused and leaves the day copied before in place.
    QVERIFY(!graph()->copyDayClicked(9));
    QCOMPARE(graph()->copiedDay(), int(Qt::Monday));
    QVERIFY(graph()->pasteToDay(Qt::Wednesday));
    // The state added to Monday at 09:00 after the first copy is pasted as well, in its place
    // between the other two.
    QCOMPARE(timesOf(graph()->statesPerDay(Qt::Wednesday)), (QList<QTime> { QTime(6, 0), QTime(9, 0), QTime(18, 0) }));

    // Pasted onto the shown day, the new boxes are shown, placed and take taps.
    QVERIFY(graph()->copyDayClicked(Qt::Wednesday) == false);
    // Friday has to be shown before the paste, so that the clones go to the visible day.
    QVERIFY(graph()->setSelectedDay(Qt::Friday, false));
    QVERIFY(graph()->pasteToDay(Qt::Friday));
    QList<AbstractTimeBandState *> const friday = graph()->statesPerDay(Qt::Friday);
    QCOMPARE(friday.size(), 3);
    QVERIFY(friday.first()->isVisible());
    // 06:00 is at 139 + 198 = 337; less 41.5 and cut this is 295. Mode 2 gives row 2 and so 203.
    QCOMPARE(friday.first()->position(), QPointF(295, 203));
    m_page->call("remove");
    // The centre of that box: 295 + 41 and 203 + 47. The box disappears only if the clone was
    // connected to the graph when pasted.
    tap(QPoint(336, 250));
    QCOMPARE(timesOf(graph()->statesPerDay(Qt::Friday)), (QList<QTime> { QTime(9, 0), QTime(18, 0) }));
}

void TestTimeBandGraphEditing::pasteToAllDays()
{
    QVERIFY(openPage());
    QPointer<AbstractTimeBandState> early(m_page->addState(2, QTime(6, 0)));
    QPointer<AbstractTimeBandState> late(m_page->addState(0, QTime(18, 0)));
    // One day gets a state of its own, which must be replaced by the copied ones.
    graph()->addStateToDay(Qt::Sunday, graph()->createState(1, QTime(3, 0), graph()));
    m_page->call("copyDay");

    m_page->call("pasteToAllConfirmed");
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        QList<AbstractTimeBandState *> const states = graph()->statesPerDay(Qt::DayOfWeek(day));
        QCOMPARE(timesOf(states), (QList<QTime> { QTime(6, 0), QTime(18, 0) }));
        QCOMPARE(modesOf(states), (QList<int> { 2, 0 }));
        // Monday is still the selected day, so its clones alone are visible.
        QCOMPARE(states.first()->isVisible(), day == Qt::Monday);
    }
    // The copied day's own states were replaced by clones too.
    QVERIFY(!graph()->statesPerDay(Qt::Monday).contains(early.data()));
    // The originals go even though they were the source of the copy, so they have to stay alive
    // until their day has been cloned.
    QTRY_VERIFY(early.isNull() && late.isNull());
    // Pasting again works after the originals are gone, because the graph remembers the day and
    // not its old states.
    QVERIFY(graph()->onPasteToAllDaysConfirmed());
    // Seven days with two states each; a paste that added without replacing would give more.
    QCOMPARE(graph()->stateCount(), 14);
}

void TestTimeBandGraphEditing::pasteAfterReload()
{
    QVERIFY(openPage());
    QVERIFY(m_page->addState(2, QTime(6, 0)));
    // The graph's own slot, called directly; it copies the selected day.
    graph()->onCopyDayClicked();
    QCOMPARE(graph()->copiedDay(), int(Qt::Monday));

    QVERIFY(graph()->reloadSettings());
    // Reloading forgets the copied day, so both ways of pasting are refused again until a new copy
    // is made.
    QCOMPARE(graph()->copiedDay(), 0);
    QVERIFY(!graph()->pasteToDay(Qt::Tuesday));
    QVERIFY(!graph()->onPasteToAllDaysConfirmed());
}

ZT_GUI_TEST_MAIN(TestTimeBandGraphEditing)

#include "tst_timebandgraphediting.moc"
