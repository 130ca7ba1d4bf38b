/*
 * Tests the boxes that stand for the states of a weekly schedule, the day that owns and sorts
 * them, and the header that names the day. Data, signal and ownership checks work on bare objects,
 * while gestures and painting go through an offscreen window whose grabbed pixels are compared
 * with colours and text computed here. Tests that need translated or configured texts start one
 * shared fixture on demand and leave it running for the tests after them. The software backend and
 * the shortened timers are set once before the first test, and the language is put back to English
 * after each one. Deletions in a day are deferred, so tests flush the deferred-delete events
 * before they check which states are gone.
 */
#include "GuiManagerFixture.h"
#include "GuiTestMain.h"
#include "SoftwareGuiFixture.h"
#include "TestGuiEnvironment.h"
#include "TimerScale.h"

#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "timebandgraph/AbstractTimeBandState.h"
#include "timebandgraph/EnergySavingState.h"
#include "timebandgraph/PaymentTimeBandState.h"
#include "timebandgraph/TimeBandDay.h"
#include "timebandgraph/TimeBandDayHeader.h"
#include "translation/Translator.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using StateAction = std::function<void(AbstractTimeBandState &)>;
// QTest keeps the cells of a data table as QVariants, so the function type has to be registered
// before setters_data() can use it as a column.
Q_DECLARE_METATYPE(StateAction)

namespace {

// A state of the base class alone: its two-argument constructor leaves the colour as it is.
class BareState : public AbstractTimeBandState
{
public:
    // The arguments go to the base class unchanged. constructors() uses this to show that the
    // colour stays invalid when no derived constructor sets one.
    BareState(int mode, QTime time, QQuickItem *parent = nullptr)
        : AbstractTimeBandState(mode, time, parent)
    {
    }
    QString readableState() const override { return QStringLiteral("bare"); }
    // Cyan is a marker: it would turn up in constructors() if the colour had been taken from here.
    QColor defaultColor(int) const override { return Qt::cyan; }
    // No test clones a bare state, so a null result is enough to make the class concrete.
    AbstractTimeBandState *clone(QQuickPaintedItem *) override { return nullptr; }
};

// The names of the state's signals, in the order they are emitted.
void recordSignals(AbstractTimeBandState &state, QStringList *names)
{
    // Builds one slot per signal. Each slot holds the list's pointer, so the list must exist
    // whenever the state emits, and the name's pointer, which is fine for string literals because
    // they last as long as the program.
    auto record = [names](char const *name) { return [names, name]() { names->append(QLatin1String(name)); }; };
    QObject::connect(&state, &AbstractTimeBandState::modeChanged, record("mode"));
    QObject::connect(&state, &AbstractTimeBandState::timeChanged, record("time"));
    QObject::connect(&state, &AbstractTimeBandState::colorChanged, record("color"));
    QObject::connect(&state, &AbstractTimeBandState::displayModeChanged, record("displayMode"));
    QObject::connect(&state, &AbstractTimeBandState::checkedChanged, record("checked"));
}

// An offscreen window on the software scene graph, grabbed over white, with one container item at (20, 10) as the
// parent of the items under test, so that mapping to the parent is not the identity.
class ItemWindow
{
public:
    // The container becomes a child of the window's content item and is destroyed with it. Tests
    // declare their items after the ItemWindow, so the items are destroyed first and have left the
    // container by then.
    ItemWindow()
    {
        m_window.setColor(Qt::white);
        m_window.resize(400, 300);
        m_container = new QQuickItem(m_window.contentItem());
        // With this offset a point in the container differs from the same point in the window by
        // (20, 10), so code that mixes up the two systems gives wrong numbers in gestures().
        m_container->setPosition(QPointF(20, 10));
        m_container->setSize(QSizeF(380, 290));
        m_window.show();
    }
    // Call this before grab() and before sending mouse events: an item can only be grabbed while
    // its window is showing. It gives false if the window is not exposed within the wait.
    bool exposed() { return QTest::qWaitForWindowExposed(&m_window); }
    QQuickWindow *window() { return &m_window; }
    QQuickItem *container() const { return m_container; }
    // The window's content as the scene graph renders it.
    QImage grab()
    {
        // The grab is asynchronous: the picture exists only once the scene graph has rendered a
        // frame and ready has been emitted. On a refused grab or a timeout the result is a null
        // picture, whose pixels read as (0, 0, 0), so the retrying checks see a mismatch and grab
        // again.
        QSharedPointer<QQuickItemGrabResult> result = m_window.contentItem()->grabToImage();
        if (!result)
            return QImage();
        // The spy can be connected after the call because ready comes from a later pass of the
        // event loop, which wait() runs.
        QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
        if (!ready.wait(5000))
            return QImage();
        // The content item has no background: the window's white goes under it.
        QImage picture(result->image().size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so it has let go of the
        // picture before the picture is returned.
        QPainter(&picture).drawImage(0, 0, result->image());
        return picture;
    }
    // The window point of a point of the item.
    QPoint at(QQuickItem *item, QPoint local) const { return item->mapToScene(QPointF(local)).toPoint(); }

private:
    QQuickWindow m_window;
    QQuickItem *m_container = nullptr;
};

// Compares red, green and blue one by one and ignores alpha. The default tolerance of 2 absorbs
// the rounding of blended colours.
bool near(QColor const &actual, QColor const &expected, int tolerance = 2)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
        && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// Used in failure messages, where the three channels tell more than a bare "false".
QString colorText(QColor const &color)
{
    return QStringLiteral("(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue());
}

// A colour drawn at the given opacity over another.
QColor over(QColor const &color, QColor const &below, qreal opacity)
{
    // Each channel is a weighted mean. Pink (255, 192, 203) at 0.3 over white gives 192 * 0.3 +
    // 255 * 0.7 = 236.1 for green, so the result is (255, 236, 239).
    auto mix = [opacity](int top, int bottom) { return qRound(top * opacity + bottom * (1 - opacity)); };
    return QColor(mix(color.red(), below.red()), mix(color.green(), below.green()), mix(color.blue(), below.blue()));
}

QColor overWhite(QColor const &color, qreal opacity) { return over(color, Qt::white, opacity); }

// The text alone as the box draws it, black on the given fill, in a picture of the box's size.
QImage textPicture(QString const &text, QSize size, QColor const &fill, int pixelSize, int weight)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(fill);
    QPainter painter(&picture);
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The text rectangle is one pixel smaller than the picture in both directions, like the
    // rectangle the box draws. Centring in the full size could shift the glyphs by a pixel and
    // make textDifferences() count them.
    painter.drawText(QRectF(0, 0, size.width() - 1, size.height() - 1), Qt::AlignCenter | Qt::TextWordWrap, text);
    return picture;
}

// Pixels of the box's inside (off its outline) whose text pixels differ from the reference.
int textDifferences(QImage const &grab, QPoint topLeft, QImage const &reference)
{
    // The two outer pixels on each side are skipped, so for a 90 by 60 box columns 2 to 87 and
    // rows 2 to 57 are compared. The tolerance is 8 here, wider than for flat colours, since glyph
    // edges are blended. Zero means the text has the same wording, font and place as the
    // reference.
    int differences = 0;
    for (int y = 2; y < reference.height() - 2; ++y)
        for (int x = 2; x < reference.width() - 2; ++x)
            if (!near(grab.pixelColor(topLeft + QPoint(x, y)), reference.pixelColor(x, y), 8))
                ++differences;
    return differences;
}

} // namespace

// One state of a weekly schedule as a box (its data, its gestures and its painting), the states of one day,
// the day header, and the texts and colours of the energy-saving and price states in two languages.
class TestTimeBandStates : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs initTestCase() before all tests, cleanupTestCase() after them, and cleanup()
    // after each test function, once per data row. The others run in the order declared, and a
    // slot ending in _data fills the table of the slot it is named after.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void textsWithoutConfiguration();
    void constructors();
    void copyAndClone();
    void setters_data();
    void setters();
    void gestures_data();
    void gestures();
    void painting_data();
    void painting();
    void repaintOnLanguageChange();
    void daySortedAfterEveryChange();
    void dayNeighbours();
    void daySetStates();
    void dayRemovals_data();
    void dayRemovals();
    void dayClones();
    void dayNames_data();
    void dayNames();
    void headerPainting_data();
    void headerPainting();
    void headerClickAndSignals();
    void energySavingTextsAndColours_data();
    void energySavingTextsAndColours();
    void priceTextsAndColours_data();
    void priceTextsAndColours();

private:
    // Gives false if the environment can't be started, so tests call it inside QVERIFY and stop
    // there.
    bool startFixture();
    // Needs a running environment, because it reaches the translator through gCoreEnv.
    void setItalian(bool italian);

    // Empty until the first test that calls startFixture(), then kept for the later ones.
    // cleanup() also reads it to know whether there is a translator to reset.
    std::unique_ptr<GuiManagerFixture> m_fixture;
};

void TestTimeBandStates::initTestCase()
{
    // The backend has to be chosen before the first QQuickWindow is created, so it is done here
    // and not in ItemWindow. Software rendering gives pixels that can be compared with a QPainter
    // picture.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    // The hold of 350 ms passes in a few milliseconds.
    TimerScale::setFactor(0.01);
}

void TestTimeBandStates::cleanupTestCase()
{
    // The fixture may still be running from the last test that needed it.
    endGuiFixture(m_fixture);
    TimerScale::setFactor(1);
}

void TestTimeBandStates::cleanup()
{
    // Runs after a failed test too, so an Italian row that stops half way does not leave its
    // language to the next row. Without a fixture there is no language to reset.
    if (m_fixture)
        setItalian(false);
    // deleteLater() only posts an event, and no event loop may run between two tests. Flushing
    // here keeps one test's deletions from happening in the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TestTimeBandStates::startFixture()
{
    // Later calls reuse the running fixture, so the many language rows do not each pay for a
    // start.
    if (m_fixture)
        return true;
    return startSoftwareGuiFixture(m_fixture);
}

void TestTimeBandStates::setItalian(bool italian)
{
    // Takes effect at once for texts read afterwards. Boxes already on screen have to be painted
    // again, which repaintOnLanguageChange() checks.
    gCoreEnv->translator()->setLanguage(italian ? QLocale::Italian : QLocale::English, false);
}

// The energy-saving texts are the state's own, the price texts the configuration's: blank without one.
void TestTimeBandStates::textsWithoutConfiguration()
{
    // gCoreEnv is a single global, so a fixture left by another test is ended before the bare
    // environment is built. A later test gets a new one through startFixture().
    endGuiFixture(m_fixture);
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    GuiEnvironmentFixture environment(false);
    QVERIFY(gCoreEnv);
    QVERIFY(!gCoreEnv->configuration());
    // The loop goes one past TIME_BAND_ALL, so a mode outside the bands is covered as well: it
    // gives an empty text too, not a failed lookup.
    for (int mode = PaymentSettings::TIME_BAND_STANDARD; mode <= PaymentSettings::TIME_BAND_ALL + 1; ++mode) {
        PaymentTimeBandState price;
        price.setMode(mode);
        QCOMPARE(price.readableState(), QString());
    }
    EnergySavingState energy(EnergySavingSettings::SelfMode);
    // The space at the end belongs to the text, and QCOMPARE is exact.
    QCOMPARE(energy.readableState(), QStringLiteral("Self Learning mode "));
}

void TestTimeBandStates::constructors()
{
    // Declared before the states that use it as parent, so it is destroyed after them.
    QQuickItem parent;
    EnergySavingState plain(&parent);
    QCOMPARE(plain.mode(), 0);
    QCOMPARE(plain.time(), QTime(0, 0));
    // White, although the default colour of mode 0 is light green: this constructor does not ask
    // for the mode's colour. energySavingTextsAndColours() relies on the same difference.
    QCOMPARE(plain.color(), QColor("white"));
    QCOMPARE(plain.displayMode(), AbstractTimeBandState::ShowTime);
    QCOMPARE(plain.parentItem(), &parent);

    EnergySavingState soft(EnergySavingSettings::SoftMode);
    QCOMPARE(soft.mode(), int(EnergySavingSettings::SoftMode));
    QCOMPARE(soft.time(), QTime(0, 0));
    // A constructor that is given a mode does take that mode's colour.
    QCOMPARE(soft.color(), QColor("yellow"));

    PaymentTimeBandState band(PaymentSettings::TIME_BAND3, QTime(13, 30), &parent);
    QCOMPARE(band.mode(), int(PaymentSettings::TIME_BAND3));
    QCOMPARE(band.time(), QTime(13, 30));
    QCOMPARE(band.color(), QColor("darkCyan"));

    // No parent, and a mode and time that the base class stores without choosing a colour.
    BareState bare(2, QTime(7, 5));
    QVERIFY(!bare.color().isValid());

    // These defaults must hold whichever constructor was used, so all four objects go through the
    // same checks by pointer to the base class.
    for (AbstractTimeBandState const *state :
        std::initializer_list<AbstractTimeBandState const *> { &plain, &soft, &band, &bare }) {
        QCOMPARE(state->width(), 70.0);
        QCOMPARE(state->height(), 150.0);
        QVERIFY(state->isDraggable());
        QVERIFY(!state->isChecked());
        QCOMPARE(state->pressPhase(), int(AbstractTimeBandState::PressIdle));
        QCOMPARE(state->pressPosition(), QPointF());
        // Only the left button is accepted, which is why the right button row of gestures()
        // expects no signal at all.
        QCOMPARE(state->acceptedMouseButtons(), Qt::MouseButtons(Qt::LeftButton));
    }
}

// The copy takes the data and the truncated size, and starts unchecked and idle.
void TestTimeBandStates::copyAndClone()
{
    QQuickItem first;
    TimeBandDayHeader second; // any painted item
    EnergySavingState original(EnergySavingSettings::DeepMode, QTime(21, 45), &first);
    // Chosen so that truncating and rounding differ: the copy must be 33 by 80, while rounding
    // would give 34 by 81.
    original.setSize(QSizeF(33.7, 80.9));
    // Orange is not the default of any mode used here, so a copy that recomputed its colour from
    // the mode would show light blue instead.
    original.setColor(QColor("orange"));
    original.setDisplayMode(AbstractTimeBandState::ShowReadableState);
    // Set on the original so that the unchecked copy below proves the flag is left behind.
    original.setChecked(true);

    EnergySavingState copy(original, &second);
    QCOMPARE(copy.mode(), int(EnergySavingSettings::DeepMode));
    QCOMPARE(copy.time(), QTime(21, 45));
    QCOMPARE(copy.color(), QColor("orange"));
    QCOMPARE(copy.displayMode(), AbstractTimeBandState::ShowReadableState);
    QCOMPARE(copy.width(), 33.0);
    QCOMPARE(copy.height(), 80.0);
    QVERIFY(!copy.isChecked());
    QCOMPARE(copy.parentItem(), &second);

    // The pointer owns the clone although the clone also has a parent item. It is declared after
    // that parent, so the clone is deleted first and has left the parent when the parent goes.
    std::unique_ptr<AbstractTimeBandState> energyClone(original.clone(&second));
    // clone() returns the base type. The cast shows that the clone kept the concrete class, and
    // with it its own texts and colours.
    QVERIFY(qobject_cast<EnergySavingState *>(energyClone.get()));
    QCOMPARE(energyClone->parentItem(), &second);
    QCOMPARE(energyClone->time(), QTime(21, 45));
    QCOMPARE(energyClone->color(), QColor("orange"));

    PaymentTimeBandState band(PaymentSettings::TIME_BAND1, QTime(6, 15));
    std::unique_ptr<AbstractTimeBandState> priceClone(band.clone(&second));
    QVERIFY(qobject_cast<PaymentTimeBandState *>(priceClone.get()));
    QCOMPARE(priceClone->mode(), int(PaymentSettings::TIME_BAND1));
    QCOMPARE(priceClone->time(), QTime(6, 15));
    QCOMPARE(priceClone->parentItem(), &second);
}

// Each row runs an action on a fresh state and gives the signals expected in order, then the final
// colour and draggability.
void TestTimeBandStates::setters_data()
{
    QTest::addColumn<StateAction>("action");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("draggable");

    // The state starts as Soft (yellow) at 8:00.
    QTest::newRow("same mode") << StateAction([](AbstractTimeBandState &s) { s.setMode(1); }) << QStringList()
                               << QColor("yellow") << true;
    // The colour changes before the mode is announced, so a listener of modeChanged already reads
    // light blue.
    QTest::newRow("new mode recolours first") << StateAction([](AbstractTimeBandState &s) { s.setMode(2); })
                                              << QStringList { "color", "mode" } << QColor("lightblue") << true;
    // Modes 7 and 9 are both outside the known ones and share red. The first call goes from yellow
    // to red and emits both signals, the second finds red already set and emits only mode.
    QTest::newRow("new mode of the same colour") << StateAction([](AbstractTimeBandState &s) {
        s.setMode(7);
        s.setMode(9);
    }) << QStringList { "color", "mode", "mode" } << QColor("red")
                                                 << true;
    // A colour set by hand does not survive a change of mode: yellow becomes orange, then light
    // green, which makes two colour signals.
    QTest::newRow("mode after another colour") << StateAction([](AbstractTimeBandState &s) {
        s.setColor(QColor("orange"));
        s.setMode(0);
    }) << QStringList { "color", "color", "mode" }
                                               << QColor("lightgreen") << true;
    QTest::newRow("same time") << StateAction([](AbstractTimeBandState &s) { s.setTime(QTime(8, 0)); }) << QStringList()
                               << QColor("yellow") << true;
    QTest::newRow("new time") << StateAction([](AbstractTimeBandState &s) { s.setTime(QTime(8, 15)); })
                              << QStringList { "time" } << QColor("yellow") << true;
    QTest::newRow("same colour") << StateAction([](AbstractTimeBandState &s) { s.setColor(QColor("yellow")); })
                                 << QStringList() << QColor("yellow") << true;
    // The display mode drives draggability as a side effect: a box showing its readable text can't
    // be dragged.
    QTest::newRow("readable text is not draggable")
        << StateAction([](AbstractTimeBandState &s) { s.setDisplayMode(AbstractTimeBandState::ShowReadableState); })
        << QStringList { "displayMode" } << QColor("yellow") << false;
    // The repeated call in the middle is ignored, so three calls give two signals.
    QTest::newRow("back to the time is draggable again") << StateAction([](AbstractTimeBandState &s) {
        s.setDisplayMode(AbstractTimeBandState::ShowReadableState);
        s.setDisplayMode(AbstractTimeBandState::ShowReadableState);
        s.setDisplayMode(AbstractTimeBandState::ShowTime);
    }) << QStringList { "displayMode", "displayMode" } << QColor("yellow")
                                                         << true;
    // Again three calls and two signals, as setting the value already held emits nothing.
    QTest::newRow("checked twice") << StateAction([](AbstractTimeBandState &s) {
        s.setChecked(true);
        s.setChecked(true);
        s.setChecked(false);
    }) << QStringList { "checked", "checked" }
                                   << QColor("yellow") << true;
    // None of the recorded signals reports this change, so code that depends on draggability has
    // to ask for it.
    QTest::newRow("draggable without a signal") << StateAction([](AbstractTimeBandState &s) { s.setDraggable(false); })
                                                << QStringList() << QColor("yellow") << false;
}

void TestTimeBandStates::setters()
{
    QFETCH(StateAction, action);
    QFETCH(QStringList, expected);
    QFETCH(QColor, color);
    QFETCH(bool, draggable);

    EnergySavingState state(EnergySavingSettings::SoftMode, QTime(8, 0));
    // Recording starts after construction, so only the signals of the action are in the list.
    QStringList names;
    recordSignals(state, &names);
    action(state);
    QCOMPARE(names, expected);
    QCOMPARE(state.color(), color);
    QCOMPARE(state.isDraggable(), draggable);
}

void TestTimeBandStates::gestures_data()
{
    // The first four columns describe the input, the last three how often clicked, pressAndHold
    // and dragged must be emitted.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("hold");
    QTest::addColumn<bool>("move");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("holds");
    QTest::addColumn<int>("drags");

    QTest::newRow("tap") << int(Qt::LeftButton) << false << false << false << 1 << 0 << 0;
    // Moving before the hold is reached does not start a drag, and the release still counts as a
    // click.
    QTest::newRow("move before the hold") << int(Qt::LeftButton) << false << false << true << 1 << 0 << 0;
    // Once the hold has been reported, the release is no longer a click.
    QTest::newRow("release after the hold") << int(Qt::LeftButton) << false << true << false << 0 << 1 << 0;
    QTest::newRow("drag when held") << int(Qt::LeftButton) << false << true << true << 0 << 1 << 1;
    // The readable text makes the box undraggable. The hold is still reported, but the move is
    // ignored, and there is no click either.
    QTest::newRow("held but not draggable") << int(Qt::LeftButton) << true << true << true << 0 << 1 << 0;
    QTest::newRow("right button") << int(Qt::RightButton) << false << false << false << 0 << 0 << 0;
}

// Each gesture goes through the window's event path. The state sits at (50, 40) in a container at (20, 10):
// a press 10, 20 into the box and a move by (33, 17) propose the corner (83, 57) in the container.
void TestTimeBandStates::gestures()
{
    QFETCH(int, button);
    QFETCH(bool, readable);
    QFETCH(bool, hold);
    QFETCH(bool, move);
    QFETCH(int, clicks);
    QFETCH(int, holds);
    QFETCH(int, drags);

    // Each row has its own window and state, so no phase or grab is carried over from the row
    // before.
    ItemWindow window;
    QVERIFY(window.exposed());
    EnergySavingState state(EnergySavingSettings::OnMode, QTime(9, 0), window.container());
    state.setPosition(QPointF(50, 40));
    if (readable)
        state.setDisplayMode(AbstractTimeBandState::ShowReadableState);
    QSignalSpy pressed(&state, &AbstractTimeBandState::pressed);
    QSignalSpy held(&state, &AbstractTimeBandState::pressAndHold);
    QSignalSpy dragged(&state, &AbstractTimeBandState::dragged);
    QSignalSpy released(&state, &AbstractTimeBandState::released);
    QList<QPointF> clickPositions;
    // The event pointer is only good while the signal is being emitted. The position is copied out
    // here, where a QSignalSpy would keep just the pointer.
    connect(&state, &AbstractTimeBandState::clicked, this,
        [&clickPositions](QMouseEvent *event) { clickPositions.append(event->localPos()); });

    // Without a hold the delay is the real one, far longer than the gesture.
    TimerScale::setFactor(hold ? 0.01 : 1);
    // In window coordinates this is (20 + 50 + 10, 10 + 40 + 20) = (80, 70).
    QPoint const start = window.at(&state, QPoint(10, 20));
    QTest::mousePress(window.window(), Qt::MouseButton(button), Qt::NoModifier, start);
    // A button that is not accepted gives no press, and so no release further down either.
    int const pressCount = button == Qt::LeftButton ? 1 : 0;
    QCOMPARE(pressed.count(), pressCount);
    if (pressCount)
        QCOMPARE(state.pressPosition(), QPointF(10, 20));
    if (hold) {
        // Runs the event loop until the hold timer fires, after about 3.5 ms at the factor 0.01.
        // The move must come later than this, or it would be the "move before the hold" case.
        QTRY_COMPARE(held.count(), 1);
        QCOMPARE(state.pressPhase(), int(AbstractTimeBandState::PressHeld));
    }
    QPoint end = start;
    if (move) {
        // The end point is (113, 87). Taking off the container's offset and the point where the
        // box was gripped gives the corner: 113 - 20 - 10 = 83 and 87 - 10 - 20 = 57.
        end = start + QPoint(33, 17);
        QTest::mouseMove(window.window(), end);
    }
    QTest::mouseRelease(window.window(), Qt::MouseButton(button), Qt::NoModifier, end);
    TimerScale::setFactor(0.01);

    // A failed comparison returns from the test at once, so the short factor is put back before
    // these checks.
    QCOMPARE(held.count(), holds);
    QCOMPARE(dragged.count(), drags);
    if (drags) {
        QCOMPARE(dragged.first().at(0).value<AbstractTimeBandState *>(), &state);
        QCOMPARE(dragged.first().at(1).toInt(), 83);
        QCOMPARE(dragged.first().at(2).toInt(), 57);
        // dragged only proposes a corner. The box stays where it was, and moving it is left to
        // whoever receives the signal.
        QCOMPARE(state.position(), QPointF(50, 40));
    }
    QCOMPARE(clickPositions.count(), clicks);
    // The click carries the position of the release in the box's own coordinates: (10, 20) for the
    // tap, and (43, 37) after a move, since the box's corner is at (70, 50) in the window.
    if (clicks)
        QCOMPARE(clickPositions.first(), QPointF(end - window.at(&state, QPoint())));
    QCOMPARE(released.count(), pressCount);
    // Whatever the gesture was, the release leaves no phase or position behind for the next press.
    QCOMPARE(state.pressPhase(), int(AbstractTimeBandState::PressIdle));
    QCOMPARE(state.pressPosition(), QPointF());
}

void TestTimeBandStates::painting_data()
{
    // checked and held are two separate ways to the same faded look, so each has a row of its own.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("time without a leading zero")
        << int(EnergySavingSettings::SoftMode) << QTime(7, 5) << false << false << false << "7:05" << QColor("yellow");
    // Hours have no leading zero and minutes have two digits, so midnight is "0:00".
    QTest::newRow("midnight") << int(EnergySavingSettings::OnMode) << QTime(0, 0) << false << false << false << "0:00"
                              << QColor("lightgreen");
    QTest::newRow("afternoon") << int(EnergySavingSettings::DeepMode) << QTime(13, 30) << false << false << false
                               << "13:30" << QColor("lightblue");
    // Same mode and time as the row above. Only the display mode decides which text is painted.
    QTest::newRow("readable text") << int(EnergySavingSettings::DeepMode) << QTime(13, 30) << true << false << false
                                   << "Deep" << QColor("lightblue");
    QTest::newRow("checked is faded") << int(EnergySavingSettings::SoftMode) << QTime(7, 5) << false << true << false
                                      << "7:05" << QColor("yellow");
    QTest::newRow("held is faded") << int(EnergySavingSettings::SelfMode) << QTime(22, 0) << false << false << true
                                   << "22:00" << QColor("pink");
}

// The fill inside, the outline at the box's last whole pixel, and the text fully opaque over a faded fill.
void TestTimeBandStates::painting()
{
    QFETCH(int, mode);
    QFETCH(QTime, time);
    QFETCH(bool, readable);
    QFETCH(bool, checked);
    QFETCH(bool, held);
    QFETCH(QString, text);
    QFETCH(QColor, fill);

    ItemWindow window;
    QVERIFY(window.exposed());
    EnergySavingState state(EnergySavingSettings::EnergyMode(mode), time, window.container());
    state.setPosition(QPointF(50, 40));
    // The fractions are dropped before painting: the box covers 90 by 60 whole pixels.
    state.setSize(QSizeF(90.6, 60.4));
    if (readable)
        state.setDisplayMode(AbstractTimeBandState::ShowReadableState);
    state.setChecked(checked);
    if (held) {
        // The held look comes from a real press and not from a setter. The button stays down while
        // the picture is taken and is released at the end of the test.
        QTest::mousePress(window.window(), Qt::LeftButton, Qt::NoModifier, window.at(&state, QPoint(3, 3)));
        QTRY_COMPARE(state.pressPhase(), int(AbstractTimeBandState::PressHeld));
    }
    // One factor for both causes, and it applies to the fill and the outline but not to the text.
    qreal const opacity = checked || held ? 0.3 : 1;
    QPoint const topLeft = window.at(&state, QPoint());
    // Assigned inside the retried condition below, so the grab that finally shows the right fill
    // is the one all later checks use. The point (3, 3) lies clear of the outline and of the
    // centred text.
    QImage picture;
    // The first frames may still show the box before the last repaint.
    QTRY_VERIFY2(near((picture = window.grab()).pixelColor(topLeft + QPoint(3, 3)), overWhite(fill, opacity)),
        qPrintable(colorText(picture.pixelColor(topLeft + QPoint(3, 3)))));

    // The rectangle is 89 by 59 pixels. Its outline runs on columns 0 and 89, rows 0 and 59: over the fill's
    // edge on the left and the top, beside it on the right and the bottom, faded alike.
    QColor const outlineOverFill = over(fill.darker(200), overWhite(fill, opacity), opacity);
    // The two only differ when faded. With yellow at 0.3 the outline's blue channel comes to 179
    // on white, but to 179 * 0.7 = 125 where it lies over the faded fill.
    QColor const outlineAlone = overWhite(fill.darker(200), opacity);
    // One point in the middle of each side: left, top, right and bottom.
    QList<QPair<QPoint, QColor>> const outline { { QPoint(0, 30), outlineOverFill }, { QPoint(45, 0), outlineOverFill },
        { QPoint(89, 30), outlineAlone }, { QPoint(45, 59), outlineAlone } };
    for (auto const &point : outline) {
        QColor const actual = picture.pixelColor(topLeft + point.first);
        QVERIFY2(near(actual, point.second), qPrintable(colorText(actual) + " for " + colorText(point.second)));
    }
    // Column 90 is past the last whole pixel. It must stay white although the item is 90.6 wide.
    QVERIFY(near(picture.pixelColor(topLeft + QPoint(90, 30)), Qt::white));

    // The reference gets the already faded fill as its background and solid black text on top, so
    // text that faded with the box would count as different.
    QImage const reference = textPicture(text, QSize(90, 60), overWhite(fill, opacity), 20, QFont::Normal);
    QCOMPARE(textDifferences(picture, topLeft, reference), 0);
    if (held)
        QTest::mouseRelease(window.window(), Qt::LeftButton, Qt::NoModifier, window.at(&state, QPoint(3, 3)));
}

// The readable text follows the translator's language on the next paint.
void TestTimeBandStates::repaintOnLanguageChange()
{
    // The Italian text needs the translator that comes with the fixture.
    QVERIFY(startFixture());
    ItemWindow window;
    QVERIFY(window.exposed());
    EnergySavingState state(EnergySavingSettings::SoftMode, QTime(0, 0), window.container());
    state.setSize(QSizeF(200, 60));
    state.setDisplayMode(AbstractTimeBandState::ShowReadableState);
    QPoint const topLeft = window.at(&state, QPoint());
    QImage const english = textPicture(QStringLiteral("Soft"), QSize(200, 60), QColor("yellow"), 20, QFont::Normal);
    QImage const italian = textPicture(QStringLiteral("Leggero"), QSize(200, 60), QColor("yellow"), 20, QFont::Normal);
    // Waiting for the English picture first proves that the Italian one below results from a
    // repaint and was not there from the start.
    QTRY_COMPARE(textDifferences(window.grab(), topLeft, english), 0);
    // Nothing here asks the box to update. The second wait can only succeed if the change of
    // language itself leads to a new paint.
    setItalian(true);
    QTRY_COMPARE(textDifferences(window.grab(), topLeft, italian), 0);
}

void TestTimeBandStates::daySortedAfterEveryChange()
{
    TimeBandDay day(Qt::Wednesday);
    QSignalSpy changes(&day, &TimeBandDay::statesChanged);
    // Reads the times in the day's order, so comparing the list checks the sorting as well as the
    // content.
    auto times = [&day]() {
        QList<QTime> result;
        for (AbstractTimeBandState const *state : day.states())
            result.append(state->time());
        return result;
    };
    // The day takes ownership and deletes the states later. A QPointer turns null at that moment,
    // which the end of the test looks for.
    QPointer<EnergySavingState> noon = new EnergySavingState(EnergySavingSettings::SoftMode, QTime(12, 0));
    QPointer<EnergySavingState> morning = new EnergySavingState(EnergySavingSettings::DeepMode, QTime(8, 0));
    QPointer<EnergySavingState> evening = new EnergySavingState(EnergySavingSettings::OnMode, QTime(20, 0));
    // A null state is ignored and does not count as a change.
    day.addState(nullptr);
    QCOMPARE(changes.count(), 0);
    // Added as 12:00, 20:00, 8:00, and expected back as 8:00, 12:00, 20:00, with one signal per
    // addition.
    day.addState(noon);
    day.addState(evening);
    day.addState(morning);
    QCOMPARE(changes.count(), 3);
    QCOMPARE(times(), (QList<QTime> { QTime(8, 0), QTime(12, 0), QTime(20, 0) }));
    for (AbstractTimeBandState const *state : day.states()) {
        // Adding makes the day the QObject parent of the state. Visibility follows the day's
        // toggled flag, which is still off here.
        QCOMPARE(state->parent(), &day);
        QVERIFY(!state->isVisible());
    }

    // A time changed after the addition sorts the day again.
    morning->setTime(QTime(23, 0));
    QCOMPARE(changes.count(), 4);
    QCOMPARE(day.states(), (QList<AbstractTimeBandState *> { noon, evening, morning }));

    day.setToggled(true);
    QVERIFY(day.isToggled());
    for (AbstractTimeBandState const *state : day.states())
        QVERIFY(state->isVisible());
    // A state added while the day is toggled is shown at once, and 1:00 puts it in front of the
    // others.
    auto late = new EnergySavingState(EnergySavingSettings::SelfMode, QTime(1, 0));
    day.addState(late);
    QVERIFY(late->isVisible());
    QCOMPARE(day.states().first(), late);
    day.setToggled(false);
    QVERIFY(!late->isVisible());

    // Index 0 is the sorted position, so this removes the state of 1:00, the one added last.
    day.removeState(0);
    QCOMPARE(times(), (QList<QTime> { QTime(12, 0), QTime(20, 0), QTime(23, 0) }));
    day.clear();
    QVERIFY(day.states().isEmpty());
    // Three additions, one change of time, the late addition, the removal and the clearing make
    // seven. Toggling adds none, and clear() emits once although it drops three states.
    QCOMPARE(changes.count(), 7);
    // Until the posted deletions are carried out the pointers are still set, so the check has to
    // come after the flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!noon && !morning && !evening);
}

void TestTimeBandStates::dayNeighbours()
{
    TimeBandDay day;
    TimeBandDay other(Qt::Sunday);
    QCOMPARE(day.day(), Qt::Monday);
    QList<AbstractTimeBandState *> states;
    for (int hour : { 6, 12, 18 }) {
        states.append(new PaymentTimeBandState(PaymentSettings::TIME_BAND1, QTime(hour, 0)));
        day.addState(states.last());
    }
    // Has the same time as the middle state of the other day. A lookup by time would find
    // neighbours for it, a lookup by identity finds none.
    auto stranger = new PaymentTimeBandState(PaymentSettings::TIME_BAND2, QTime(12, 0));
    other.addState(stranger);

    // There is no wrapping round: the first state has no predecessor and the last no successor,
    // and null is the answer in both cases.
    QCOMPARE(day.previousState(states.at(0)), nullptr);
    QCOMPARE(day.previousState(states.at(1)), states.at(0));
    QCOMPARE(day.previousState(states.at(2)), states.at(1));
    QCOMPARE(day.nextState(states.at(0)), states.at(1));
    QCOMPARE(day.nextState(states.at(1)), states.at(2));
    QCOMPARE(day.nextState(states.at(2)), nullptr);
    // A null argument is allowed and gives null back.
    QCOMPARE(day.previousState(nullptr), nullptr);
    QCOMPARE(day.nextState(nullptr), nullptr);
    QCOMPARE(day.previousState(stranger), nullptr);
    QCOMPARE(day.nextState(stranger), nullptr);
}

void TestTimeBandStates::daySetStates()
{
    TimeBandDay day(Qt::Friday);
    QPointer<AbstractTimeBandState> kept = new EnergySavingState(EnergySavingSettings::SoftMode, QTime(10, 0));
    QPointer<AbstractTimeBandState> dropped = new EnergySavingState(EnergySavingSettings::DeepMode, QTime(11, 0));
    day.addState(kept);
    day.addState(dropped);
    // Created after the two additions, so the counts below start from zero.
    QSignalSpy changes(&day, &TimeBandDay::statesChanged);

    // The list the day already holds: nothing deleted, nothing emitted.
    day.setStates(day.states());
    // Had any state been scheduled for deletion by the call, it would be gone after this flush.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(changes.count(), 0);
    QVERIFY(kept && dropped);

    // A new list, unsorted, that keeps one of the old states: only the others are deleted.
    day.setToggled(true);
    // Earlier than the kept state but passed after it, so the expected order below shows that
    // setStates() sorts its input.
    QPointer<AbstractTimeBandState> added = new EnergySavingState(EnergySavingSettings::OnMode, QTime(5, 0));
    day.setStates({ kept, added });
    // The exchange counts as one change, however many states come and go.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(day.states(), (QList<AbstractTimeBandState *> { added, kept }));
    QCOMPARE(added->parent(), &day);
    QVERIFY(added->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only the state missing from the new list is deleted. The kept one is the same object as
    // before.
    QVERIFY(!dropped);
    QVERIFY(kept && added);

    // An empty list empties the day and deletes all it held, again with one signal.
    day.setStates({});
    QCOMPARE(changes.count(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!kept && !added);
}

void TestTimeBandStates::dayRemovals_data()
{
    QTest::addColumn<int>("index");
    // The position of the state that disappears, or -1 when the index is out of range and nothing
    // must happen.
    QTest::addColumn<int>("removed");

    QTest::newRow("before the first") << -1 << -1;
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 1 << 1;
    QTest::newRow("the count") << 2 << -1;
}

void TestTimeBandStates::dayRemovals()
{
    QFETCH(int, index);
    QFETCH(int, removed);

    TimeBandDay day;
    // The times are already in order, so a state has the same index in this list and in the day.
    QList<QPointer<AbstractTimeBandState>> states { new EnergySavingState(EnergySavingSettings::SoftMode, QTime(3, 0)),
        new EnergySavingState(EnergySavingSettings::DeepMode, QTime(4, 0)) };
    for (AbstractTimeBandState *state : states)
        day.addState(state);
    QSignalSpy changes(&day, &TimeBandDay::statesChanged);
    day.removeState(index);
    QCOMPARE(changes.count(), removed < 0 ? 0 : 1);
    QCOMPARE(day.states().count(), removed < 0 ? 2 : 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With removed at -1 no index matches, so both states must still exist. Otherwise just the one
    // at that index may be gone.
    for (int i = 0; i < states.count(); ++i)
        QCOMPARE(states.at(i).isNull(), i == removed);

    // A removed state no longer moves the day.
    if (removed >= 0) {
        // The count starts again, so the one signal expected below can only come from the state
        // that is left.
        changes.clear();
        day.states().first()->setTime(QTime(5, 0));
        QCOMPARE(changes.count(), 1);
    }
}

void TestTimeBandStates::dayClones()
{
    TimeBandDayHeader graph; // any painted item
    TimeBandDay empty;
    // A day without states gives an empty list of clones.
    QVERIFY(empty.cloneStates(&graph).isEmpty());

    TimeBandDay day(Qt::Tuesday);
    // Makes the originals visible, so that the hidden clones below stand out from them.
    day.setToggled(true);
    day.addState(new PaymentTimeBandState(PaymentSettings::TIME_BAND2, QTime(9, 15)));
    day.addState(new PaymentTimeBandState(PaymentSettings::TIME_BAND_STANDARD, QTime(17, 45)));
    QSignalSpy changes(&day, &TimeBandDay::statesChanged);
    QList<AbstractTimeBandState *> const clones = day.cloneStates(&graph);
    // Cloning only reads the day, so it must not be announced as a change.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(clones.count(), 2);
    for (int i = 0; i < clones.count(); ++i) {
        QVERIFY(clones.at(i) != day.states().at(i));
        QVERIFY(qobject_cast<PaymentTimeBandState *>(clones.at(i)));
        QCOMPARE(clones.at(i)->mode(), day.states().at(i)->mode());
        QCOMPARE(clones.at(i)->time(), day.states().at(i)->time());
        // The graph is the item the clones are shown in. They stay hidden until a day takes them
        // over.
        QCOMPARE(clones.at(i)->parentItem(), &graph);
        QVERIFY(!clones.at(i)->isVisible());
        QVERIFY(day.states().at(i)->isVisible());
    }

    TimeBandDay target(Qt::Thursday);
    target.setToggled(true);
    // Hands the clones to another day, which becomes their QObject parent and shows them because
    // it is toggled. The graph is declared before the target, so the target is destroyed first and
    // takes the clones with it.
    target.setStates(clones);
    QCOMPARE(target.states(), clones);
    for (AbstractTimeBandState const *clone : clones) {
        QVERIFY(clone->isVisible());
        QCOMPARE(clone->parent(), &target);
    }
}

void TestTimeBandStates::dayNames_data()
{
    QTest::addColumn<bool>("italian");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<QStringList>("headers");

    // Both lists begin with Monday because Qt::Monday is 1: the name for a value is at value - 1.
    QStringList const english { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };
    QStringList const italian { "Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica" };
    QStringList italianHeaders;
    for (QString const &name : italian)
        italianHeaders.append(name.toUpper());
    QTest::newRow("english") << false << english << english;
    // The test catalogue spells the header's names in capitals: a name from the other context would show.
    QTest::newRow("italian") << true << italian << italianHeaders;
}

void TestTimeBandStates::dayNames()
{
    QFETCH(bool, italian);
    QFETCH(QStringList, days);
    QFETCH(QStringList, headers);

    QVERIFY(startFixture());
    setItalian(italian);
    TimeBandDay day;
    TimeBandDayHeader header;
    // The spies are created after the objects, so the starting day itself is not counted.
    QSignalSpy dayChanges(&day, &TimeBandDay::dayChanged);
    QSignalSpy headerChanges(&header, &TimeBandDayHeader::dayChanged);
    for (int value = Qt::Monday; value <= Qt::Sunday; ++value) {
        day.setDay(Qt::DayOfWeek(value));
        header.setDay(Qt::DayOfWeek(value));
        QCOMPARE(day.readableDay(), days.at(value - 1));
        QCOMPARE(header.readableDay(), headers.at(value - 1));
        // The name must also be readable as a property, the way QML asks for it.
        QCOMPARE(header.property("readableDay").toString(), headers.at(value - 1));
    }
    // Monday is the starting day: six changes.
    QCOMPARE(dayChanges.count(), 6);
    QCOMPARE(headerChanges.count(), 6);
    // The loop ended on Sunday, so setting it again changes nothing and the count stays at six.
    day.setDay(Qt::Sunday);
    QCOMPARE(dayChanges.count(), 6);
    {
        // 0 is not a day of the week. Both classes accept it and give an empty name.
        day.setDay(Qt::DayOfWeek(0));
        header.setDay(Qt::DayOfWeek(0));
        QCOMPARE(day.readableDay(), QString());
        QCOMPARE(header.readableDay(), QString());
    }
}

void TestTimeBandStates::headerPainting_data()
{
    QTest::addColumn<bool>("toggled");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("outline");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");

    // Toggling changes four things together: the fill, the outline, the text size and the weight.
    QTest::newRow("plain") << false << QColor("orange") << QColor("black") << 20 << int(QFont::Normal);
    QTest::newRow("toggled") << true << QColor("gray") << QColor("white") << 24 << int(QFont::Bold);
}

void TestTimeBandStates::headerPainting()
{
    QFETCH(bool, toggled);
    QFETCH(QColor, fill);
    QFETCH(QColor, outline);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);

    ItemWindow window;
    QVERIFY(window.exposed());
    TimeBandDayHeader header(Qt::Saturday, window.container());
    // Orange is the colour when the constructor gets none. A toggled header is painted gray,
    // though its colour was not set to that here.
    QCOMPARE(header.color(), QColor("orange"));
    header.setPosition(QPointF(30, 30));
    // Drawn as 150 by 50 whole pixels, so the outline is looked for in columns 0 and 149 and in
    // rows 0 and 49.
    header.setSize(QSizeF(150.5, 50.5));
    header.setToggled(toggled);
    QCOMPARE(header.isToggled(), toggled);
    QPoint const topLeft = window.at(&header, QPoint());
    QImage picture;
    QTRY_VERIFY(near((picture = window.grab()).pixelColor(topLeft + QPoint(3, 3)), fill));
    for (QPoint const point : { QPoint(0, 25), QPoint(149, 25), QPoint(75, 0), QPoint(75, 49) })
        QVERIFY2(near(picture.pixelColor(topLeft + point), outline),
            qPrintable(colorText(picture.pixelColor(topLeft + point))));

    // The text is drawn with the outline's pen.
    QImage reference(QSize(150, 50), QImage::Format_ARGB32_Premultiplied);
    // textPicture() has a fixed black pen, and a toggled header writes in white, so this reference
    // is painted here.
    reference.fill(fill);
    {
        // The inner block ends the painter before the picture is read below.
        QPainter painter(&reference);
        QFont font;
        font.setPixelSize(pixelSize);
        font.setWeight(weight);
        painter.setFont(font);
        painter.setPen(outline);
        painter.drawText(QRectF(0, 0, 149, 49), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Saturday"));
    }
    QCOMPARE(textDifferences(picture, topLeft, reference), 0);
}

void TestTimeBandStates::headerClickAndSignals()
{
    ItemWindow window;
    QVERIFY(window.exposed());
    TimeBandDayHeader header(Qt::Tuesday, QColor("teal"), window.container());
    header.setSize(QSizeF(100, 40));
    QSignalSpy clicked(&header, &TimeBandDayHeader::clicked);
    QSignalSpy colors(&header, &TimeBandDayHeader::colorChanged);
    QSignalSpy days(&header, &TimeBandDayHeader::dayChanged);

    // Only the left button counts for the header, as for a state.
    QTest::mouseClick(window.window(), Qt::RightButton, Qt::NoModifier, window.at(&header, QPoint(50, 20)));
    QCOMPARE(clicked.count(), 0);
    QTest::mousePress(window.window(), Qt::LeftButton, Qt::NoModifier, window.at(&header, QPoint(50, 20)));
    // The header reports its click on the press already, and the release that follows must not add
    // a second one.
    QCOMPARE(clicked.count(), 1);
    QTest::mouseRelease(window.window(), Qt::LeftButton, Qt::NoModifier, window.at(&header, QPoint(50, 20)));
    QCOMPARE(clicked.count(), 1);

    // Setting the values the constructor was given emits nothing.
    header.setColor(QColor("teal"));
    header.setDay(Qt::Tuesday);
    QCOMPARE(colors.count(), 0);
    QCOMPARE(days.count(), 0);
    // setProperty() gives true only for a declared property that could be written, so these lines
    // also check that colour and day can be set by name.
    QVERIFY(header.setProperty("color", QColor("navy")));
    QVERIFY(header.setProperty("day", QVariant::fromValue(Qt::Friday)));
    QCOMPARE(colors.count(), 1);
    QCOMPARE(days.count(), 1);
    QCOMPARE(header.day(), Qt::Friday);
    QCOMPARE(header.color(), QColor("navy"));
}

void TestTimeBandStates::energySavingTextsAndColours_data()
{
    QTest::addColumn<bool>("italian");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");

    struct Row
    {
        int mode;
        char const *english;
        char const *italian;
        char const *color;
    };
    // Modes 5 and -1 lie on either side of the known range and share one fallback, "None" in red.
    // The spaces at the end of the texts for mode 3 are part of them.
    Row const rows[] = { { 0, "Normal Mode", "Modalità normale", "lightgreen" }, { 1, "Soft", "Leggero", "yellow" },
        { 2, "Deep", "Profondo", "lightblue" }, { 3, "Self Learning mode ", "Autoapprendimento ", "pink" },
        { 4, "Machine Off", "Macchina spenta", "lightgrey" }, { 5, "None", "Nessuno", "red" },
        { -1, "None", "Nessuno", "red" } };
    for (Row const &row : rows) {
        // The mode goes into the row's name, so each row can be told apart and run alone.
        QTest::addRow("english %d", row.mode) << false << row.mode << row.english << QColor(row.color);
        QTest::addRow("italian %d", row.mode)
            << true << row.mode << QString::fromUtf8(row.italian) << QColor(row.color);
    }
}

void TestTimeBandStates::energySavingTextsAndColours()
{
    QFETCH(bool, italian);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QColor, color);

    QVERIFY(startFixture());
    setItalian(italian);
    EnergySavingState state;
    state.setMode(mode);
    QCOMPARE(state.readableState(), text);
    QCOMPARE(state.defaultColor(mode), color);
    // The state starts in mode 0, so setMode(0) changes nothing and the white from the constructor
    // stays. Every other mode brings its default colour with it.
    QCOMPARE(state.color(), mode == 0 ? QColor("white") : color);
}

void TestTimeBandStates::priceTextsAndColours_data()
{
    QTest::addColumn<bool>("italian");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");

    struct Row
    {
        int mode;
        char const *english;
        char const *italian;
        char const *color;
    };
    // Out of range modes differ from the energy-saving ones: the text is empty, and only the
    // colour falls back to red.
    Row const rows[] = { { 0, "Standard", "Prezzi standard", "darkGreen" },
        { 1, "Time band 1", "Fascia oraria 1", "darkRed" }, { 2, "Time band 2", "Fascia oraria 2", "darkMagenta" },
        { 3, "Time band 3", "Fascia oraria 3", "darkCyan" }, { 4, "All Time band", "Tutte le fasce", "red" },
        { 5, "", "", "red" }, { -1, "", "", "red" } };
    for (Row const &row : rows) {
        QTest::addRow("english %d", row.mode) << false << row.mode << row.english << QColor(row.color);
        QTest::addRow("italian %d", row.mode)
            << true << row.mode << QString::fromUtf8(row.italian) << QColor(row.color);
    }
}

void TestTimeBandStates::priceTextsAndColours()
{
    QFETCH(bool, italian);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QColor, color);

    QVERIFY(startFixture());
    setItalian(italian);
    PaymentTimeBandState state;
    state.setMode(mode);
    QCOMPARE(state.readableState(), text);
    // The text must also be the entry of the configuration's own list. That list is only read for
    // 0 to 4, because at() must not be called with an index outside it.
    QCOMPARE(state.readableState(),
        mode >= 0 && mode <= 4 ? m_fixture->configuration()->paymentSettings()->timeBandEnumModel().at(mode)
                               : QString());
    QCOMPARE(state.defaultColor(mode), color);
}

// Supplies main() for the class. The class has Q_OBJECT in a source file, so moc's output for it
// is included right after.
ZT_GUI_TEST_MAIN(TestTimeBandStates)
#include "tst_timebandstates.moc"
