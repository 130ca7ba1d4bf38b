/*
 * Drives a RemoteDisplay against a scripted slave and checks the grid of 8 by 22 characters that
 * the display keeps as a list model. A test fills Row values, the slave sends them as write frames
 * over the link's bus, and the display stores a character and a command per cell, which cells()
 * and command() read back. In the other direction, enabling, disabling and keys reach the slave,
 * which records them as payloads. Frames arrive asynchronously, so tests wait with QTRY macros or
 * through sendAndSettle. The link is built before the display and normally outlives it.
 */
#include "GuiTestMain.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "TestCoreEnvironment.h"

#include "datamodels/ListModel.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/CharItem.h"
#include "multimachines/RemoteDisplay.h"
#include "multimachines/SimulationSlaveMachine.h"

#include "LogLevel.h"
#include "TimerScale.h"

#include "canbus/CanBus.h"
#include "canbus/CanZt.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace MultiMachines;
using Row = ScriptedSlaveMachine::DisplayRow;

namespace {

// Given to the scripted slave and to the display as its remote address; the two have to match for
// frames to be exchanged.
constexpr int SlaveAddress = 1315;
// The grid is stored row by row: row r, column c is cell r * 22 + c, so indexes run from 0 to 175.
constexpr int Cells = 8 * 22;

QByteArray words(QList<int> const &values) { return ScriptedSlaveMachine::words(values); }

} // namespace

Q_DECLARE_METATYPE(QList<ScriptedSlaveMachine::DisplayRow>)

// A slave's character display mirrored as a grid, fed by the slave's write frames over the CAN link.
class TestRemoteDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newGrid();
    void enableAndDisable();
    void rowWrites_data();
    void rowWrites();
    void replacementCharacters();
    void clearing();
    void unhandledRowSkipped();
    void partialWrites_data();
    void partialWrites();
    void rowsOutsideTheGrid();
    void keys();
    void qmlGrid();
    void qmlEnumerations();
    void destroyedWhileEnabled();
    void destroyedAfterTheBus();

private:
    // Joins the characters of count cells starting at first, so first + count may be at most
    // Cells. The run may cross from one grid row into the next.
    QString cells(int first, int count) const;
    int command(int cell) const;
    // Sends the frame and then a marker frame, and waits for the marker: the frame before it was handled.
    void sendAndSettle(int subCommand, QList<Row> const &rows);

    // Made once for the whole test class, unlike the link and the display, which init() builds
    // anew for each test run.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
    // Borrowed from m_link, which owns the slave, so it has to be cleared whenever the link is
    // destroyed.
    ScriptedSlaveMachine *m_slave = nullptr;
    // Declared after m_link, so member destruction also takes the display down before the link.
    std::unique_ptr<RemoteDisplay> m_display;
};

void TestRemoteDisplay::initTestCase()
{
    CoreEnvironmentOptions options;
    // The tests bring their own link and display, so the environment is asked not to create
    // modules.
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
    // Registered as uncreatable, these types give QML access to their enumerations while an
    // attempt to instantiate them fails with the given message. The registration holds for the
    // process, so once is enough.
    qmlRegisterUncreatableType<BaseSlaveMachine>("com.zt", 1, 0, "BaseSlaveMachine", QStringLiteral("uncreatable"));
    qmlRegisterUncreatableType<AbstractSlaveMachine>(
        "com.zt", 1, 0, "AbstractSlaveMachine", QStringLiteral("uncreatable"));
    qmlRegisterUncreatableType<RemoteDisplay>("com.zt", 1, 0, "RemoteDisplay", QStringLiteral("uncreatable"));
    qmlRegisterType<ListModel>("com.zt", 1, 0, "ZTListModel");
}

void TestRemoteDisplay::init()
{
    // The slave is added before the link opens, and the display comes last because it connects to
    // the bus that the link has brought up.
    m_link = std::make_unique<SlaveLink>();
    m_slave = &m_link->addSlave(SlaveAddress);
    QVERIFY(m_link->open());
    m_display = std::make_unique<RemoteDisplay>(CanZt::ChannelSecondSlaveMachine);
    m_display->setRemoteMachineAddress(SlaveAddress);
    m_display->connectToCanBus();
}

void TestRemoteDisplay::cleanup()
{
    // The display goes first because destroying an enabled one still sends frames, which need the
    // bus. Tests that have already reset either pointer are fine: resetting an empty unique_ptr
    // does nothing.
    m_display.reset();
    m_slave = nullptr;
    m_link.reset();
}

void TestRemoteDisplay::cleanupTestCase() { m_core.reset(); }

QString TestRemoteDisplay::cells(int first, int count) const
{
    QString text;
    // A cell holds one character, so the position in the text gives the cell: character i comes
    // from cell first + i.
    for (int cell = first; cell < first + count; ++cell)
        text += m_display->model()->data(m_display->model()->index(cell), CharItem::CharacterRole).toString();
    return text;
}

int TestRemoteDisplay::command(int cell) const
{
    return m_display->model()->data(m_display->model()->index(cell), CharItem::CommandRole).toInt();
}

// Works because frames are handled in the order they were sent: once the marker shows, the frame
// before it has been applied, even if that frame was meant to change nothing. A failed wait
// returns from this helper alone, and the calling test goes on.
void TestRemoteDisplay::sendAndSettle(int subCommand, QList<Row> const &rows)
{
    m_slave->sendDisplayRows(subCommand, rows, true);
    // The marker: a fixed-string write of one "#" in the last cell.
    Row marker;
    // Row 7, column 21 is cell 7 * 22 + 21 = 175, the last one. Whatever a test writes there is
    // lost, so its checks of written content stop at cell 174.
    marker.row = 7;
    marker.column = 21;
    marker.length = 1;
    marker.lcdCommand = RemoteDisplay::CmdStrShowFixed;
    marker.text = "#";
    m_slave->sendDisplayRows(ScriptedSlaveMachine::CommandWritePartial, { marker }, true);
    QTRY_COMPARE(cells(Cells - 1, 1), QStringLiteral("#"));
    // Blanks the marker again; otherwise the next call would find the old "#" and return too
    // early. The command of the last cell is not restored and stays CmdStrShowFixed.
    m_display->model()->setData(m_display->model()->index(Cells - 1), QStringLiteral(" "), CharItem::CharacterRole);
}

void TestRemoteDisplay::newGrid()
{
    QCOMPARE(m_display->rowCount(), 8);
    QCOMPARE(m_display->columnCount(), 22);
    QCOMPARE(m_display->model()->rowCount(), Cells);
    QCOMPARE(cells(0, Cells), QString(Cells, QLatin1Char(' ')));
    // A fresh cell carries the clear command, which later tests use as the sign that a cell was
    // not written.
    QCOMPARE(command(0), int(RemoteDisplay::CmdClearDisplay));
    QVERIFY(!m_display->enabled());
    QCOMPARE(m_display->property("enabled").toBool(), false);
    // The QML delegate in qmlGrid() refers to the roles by these names, so renaming them breaks
    // the bindings there.
    QCOMPARE(m_display->model()->roleNames().value(CharItem::CharacterRole), QByteArray("character"));
    QCOMPARE(m_display->model()->roleNames().value(CharItem::CommandRole), QByteArray("command"));
    // Both ends are inclusive: row 1 starts at 1 * 22 = 22 and ends at 22 + 21 = 43.
    QPair<QModelIndex, QModelIndex> const row = m_display->rowIndexes(1);
    QCOMPARE(row.first.row(), 22);
    QCOMPARE(row.second.row(), 43);
}

void TestRemoteDisplay::enableAndDisable()
{
    QSignalSpy enabled(m_display.get(), &RemoteDisplay::enabledChanged);
    int const master = m_slave->masterAddress();
    m_display->enable();
    // The repeated call must send no frame and emit no signal, which is why two payloads and one
    // signal are expected.
    m_display->enable();
    QTRY_COMPARE(m_slave->payloads().size(), 2);
    // Enabling sends two payloads in a fixed order. The second has the form of a key payload, 12
    // followed by the key, and keys() sees it as key 11.
    QCOMPARE(m_slave->payloads(), (QList<QByteArray> { words({ 14, 1, master }), words({ 12, 11 }) }));
    QVERIFY(m_slave->displayEnabled());
    QCOMPARE(enabled.count(), 1);

    Row row;
    row.row = 0;
    row.text = "HELLO";
    QVERIFY(m_slave->sendDisplayRows(ScriptedSlaveMachine::CommandWriteRows, { row }));
    QTRY_COMPARE(cells(0, 5), QStringLiteral("HELLO"));

    m_display->disable();
    m_display->disable();
    QTRY_COMPARE(m_slave->payloads().size(), 4);
    // The first two payloads are still recorded from enabling, so mid(2) picks out the pair sent
    // by disabling.
    QCOMPARE(m_slave->payloads().mid(2), (QList<QByteArray> { words({ 14, 0, master }), words({ 12, 10 }) }));
    QVERIFY(!m_slave->displayEnabled());
    QCOMPARE(enabled.count(), 2);
    // Disabling leaves the grid as it was.
    QCOMPARE(cells(0, 5), QStringLiteral("HELLO"));
}

void TestRemoteDisplay::rowWrites_data()
{
    QTest::addColumn<int>("lcdCommand");
    // The numeric commands expected to write a full row. The display's own name for a command
    // becomes the name of the test row.
    for (int command : { 3, 1000, 2000, 3000, 4500 })
        QTest::addRow("%s", qPrintable(RemoteDisplay::lcdCommandToString(RemoteDisplay::LCDCommand(command))))
            << command;
}

void TestRemoteDisplay::rowWrites()
{
    QFETCH(int, lcdCommand);
    Row row;
    row.row = 1;
    row.lcdCommand = lcdCommand;
    row.text = "ABCDE";
    sendAndSettle(ScriptedSlaveMachine::CommandWriteRows, { row });
    // The five letters are padded with 17 blanks to the full 22 cells, and the command is stored
    // in the blank cells too, so a row write leaves nothing of the old row behind.
    QCOMPARE(cells(22, 22), QStringLiteral("ABCDE") + QString(17, QLatin1Char(' ')));
    for (int cell = 22; cell < 44; ++cell)
        QCOMPARE(command(cell), lcdCommand);
    // Cells 21 and 44 are the direct neighbours of row 1, so a write one cell too wide would show
    // here.
    QCOMPARE(command(21), int(RemoteDisplay::CmdClearDisplay));
    QCOMPARE(command(44), int(RemoteDisplay::CmdClearDisplay));
}

// A whole-row write replaces what does not print; a partial write keeps every byte.
void TestRemoteDisplay::replacementCharacters()
{
    // The literal is split because a hex escape takes in every hex digit that follows: written as
    // one piece, the b after \x80 would become part of the escape. The result is seven bytes.
    QByteArray const text("a\x80"
                          "b\x7f"
                          "c\x01"
                          "d");
    Row row;
    row.row = 2;
    row.text = text;
    Row part;
    part.row = 3;
    part.column = 0;
    part.length = 7;
    part.lcdCommand = RemoteDisplay::CmdStr_DA_VISUAL_PRG;
    part.text = text;
    sendAndSettle(ScriptedSlaveMachine::CommandWriteRows, { row });
    sendAndSettle(ScriptedSlaveMachine::CommandWritePartial, { part });
    // In the row write byte 0x80 becomes the euro sign, 0x7f becomes U+20A4 and 0x01 becomes a
    // blank.
    QCOMPARE(cells(44, 7), QStringLiteral("a") + QChar(0x20AC) + "b" + QChar(0x20A4) + "c d");
    // The partial write maps each byte to the character with the same Latin-1 code, control
    // characters included.
    QCOMPARE(cells(66, 7), QString::fromLatin1(text));
    QCOMPARE(command(66), int(RemoteDisplay::CmdStr_DA_VISUAL_PRG));
}

void TestRemoteDisplay::clearing()
{
    QList<Row> rows;
    for (int r = 0; r < 8; ++r) {
        Row row;
        row.row = r;
        // The text is 21 characters long, one short of the row, so the last column is blank from
        // the start.
        row.text = QByteArray(21, char('A' + r));
        rows.append(row);
    }
    sendAndSettle(ScriptedSlaveMachine::CommandWriteRows, rows);
    Row menu;
    // This command blanks rows 1 to 7 and leaves row 0 with its text and its command.
    menu.lcdCommand = RemoteDisplay::CmdClearFunctionalMenuArea;
    sendAndSettle(ScriptedSlaveMachine::CommandWriteRows, { menu });
    QCOMPARE(cells(0, 21), QString(21, QLatin1Char('A')));
    QCOMPARE(command(0), int(RemoteDisplay::CmdStrShow));
    // From cell 22 this covers 176 - 23 = 153 cells and so ends at 174, just before the marker
    // cell.
    QCOMPARE(cells(22, Cells - 23), QString(Cells - 23, QLatin1Char(' ')));
    QCOMPARE(command(22), int(RemoteDisplay::CmdClearFunctionalMenuArea));
    QCOMPARE(command(Cells - 2), int(RemoteDisplay::CmdClearFunctionalMenuArea));

    Row all;
    all.lcdCommand = RemoteDisplay::CmdClearDisplay;
    sendAndSettle(ScriptedSlaveMachine::CommandWriteRows, { all });
    QCOMPARE(cells(0, Cells - 1), QString(Cells - 1, QLatin1Char(' ')));
    QCOMPARE(command(0), int(RemoteDisplay::CmdClearDisplay));
    QCOMPARE(command(100), int(RemoteDisplay::CmdClearDisplay));
}

void TestRemoteDisplay::unhandledRowSkipped()
{
    // This row comes first in the frame on purpose: skipping it must not keep the row after it
    // from being written.
    Row unhandled;
    unhandled.row = 0;
    unhandled.lcdCommand = RemoteDisplay::CmdStrShowOk;
    unhandled.text = "NO";
    Row written;
    written.row = 1;
    written.text = "YES";
    LogCatcher log;
    sendAndSettle(ScriptedSlaveMachine::CommandWriteRows, { unhandled, written });
    QVERIFY(log.contains(QStringLiteral("Unhandled LCDCommand 1001"), LogLevel::Warning));
    QCOMPARE(cells(0, 2), QStringLiteral("  "));
    // Skipping leaves the command alone as well as the characters.
    QCOMPARE(command(0), int(RemoteDisplay::CmdClearDisplay));
    QCOMPARE(cells(22, 3), QStringLiteral("YES"));
}

void TestRemoteDisplay::partialWrites_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("expected");
    // Row 0, column 20 with length 4 covers cells 20 to 23, the last two being the start of row 1.
    // The expected text begins at 19 and ends at 24, so it takes in an untouched cell on either
    // side.
    QTest::newRow("into the next row") << 0 << 20 << 4 << QByteArray("WXYZ") << 19 << " WXYZ ";
    // The length decides how many cells are written, not the text: after AB, cells 22 and 23 are
    // filled with blanks.
    QTest::newRow("a shorter text") << 0 << 20 << 4 << QByteArray("AB") << 19 << " AB   ";
    // The run starts at 7 * 22 + 18 = 172, so four of the ten characters fit. The 3 lands in the
    // marker cell and is overwritten, which leaves 012 to compare.
    QTest::newRow("past the end") << 7 << 18 << 10 << QByteArray("0123456789") << 171 << " 012";
}

void TestRemoteDisplay::partialWrites()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, length);
    QFETCH(QByteArray, text);
    QFETCH(int, first);
    QFETCH(QString, expected);
    Row part;
    part.row = row;
    part.column = column;
    part.length = length;
    part.lcdCommand = RemoteDisplay::CmdStrShowFixed;
    part.text = text;
    sendAndSettle(ScriptedSlaveMachine::CommandWritePartial, { part });
    // The column first names the cell before the run, so first + 1 + length is the cell just
    // behind it: 171 + 1 + 10 = 182 is beyond 176, while 19 + 1 + 4 = 24 is not.
    if (first + 1 + length > Cells) {
        // The run stops at the grid's last cell (which the marker wrote over afterwards).
        QCOMPARE(cells(first, expected.size()), expected);
        QCOMPARE(m_display->model()->rowCount(), Cells);
        QCOMPARE(command(first), int(RemoteDisplay::CmdClearDisplay));
        QCOMPARE(command(Cells - 2), int(RemoteDisplay::CmdStrShowFixed));
        return;
    }
    QCOMPARE(cells(first, expected.size()), expected);
    // For the run from 20 to 23 these checks cover both ends and the neighbours at 19 and 24, so a
    // run shifted by one cell or of the wrong length fails.
    QCOMPARE(command(first), int(RemoteDisplay::CmdClearDisplay));
    QCOMPARE(command(first + 1), int(RemoteDisplay::CmdStrShowFixed));
    QCOMPARE(command(first + length), int(RemoteDisplay::CmdStrShowFixed));
    QCOMPARE(command(first + length + 1), int(RemoteDisplay::CmdClearDisplay));
}

void TestRemoteDisplay::rowsOutsideTheGrid()
{
    Row beyond;
    // Valid rows are 0 to 7, so row 8 would begin at cell 176, one past the last.
    beyond.row = 8;
    beyond.text = "BEYOND";
    Row negative;
    // Were 255 taken as a signed byte, it would be -1, and the partial write at column 20 would
    // start at -22 + 20 = -2 and spill into cells 0 to 2. The blank grid below rules that out.
    negative.row = 255;
    negative.text = "NEGATIVE";
    Row part = negative;
    part.lcdCommand = RemoteDisplay::CmdStrShowFixed;
    part.column = 20;
    part.length = 5;
    LogCatcher log;
    sendAndSettle(ScriptedSlaveMachine::CommandWriteRows, { beyond, negative });
    sendAndSettle(ScriptedSlaveMachine::CommandWritePartial, { part });
    // The whole grid can be compared, marker cell included, because sendAndSettle blanks that cell
    // again.
    QCOMPARE(cells(0, Cells), QString(Cells, QLatin1Char(' ')));
    QCOMPARE(command(0), int(RemoteDisplay::CmdClearDisplay));
    // One warning per skipped row: two from the row write and one from the partial write.
    QCOMPARE(log.count(QStringLiteral("outside the display, skipped"), LogLevel::Warning), 3);
}

void TestRemoteDisplay::keys()
{
    // Sent while the display is still disabled: sending a key does not depend on enabling.
    QVERIFY(m_display->sendKey(RemoteDisplay::KeyEnter));
    QTRY_COMPARE(m_slave->keys(), QList<int> { 90 });
    m_display->enable();
    // The 11 was not sent by the test; it comes from enabling the display.
    QTRY_COMPARE(m_slave->keys(), (QList<int> { 90, 11 }));
    QVERIFY(m_display->sendKey(RemoteDisplay::Key7));
    QTRY_COMPARE(m_slave->keys(), (QList<int> { 90, 11, 7 }));
    QCOMPARE(m_slave->payloads(ScriptedSlaveMachine::CommandSendKey).last(), words({ 12, 7 }));
}

void TestRemoteDisplay::qmlGrid()
{
    // Created before the engine and the component, so that warnings from loading the page are
    // collected as well.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    // The context property does not take ownership; the display has to outlive its use by the
    // page.
    engine.rootContext()->setContextProperty(QStringLiteral("display"), m_display.get());
    QQmlComponent component(&engine);
    // The view is exactly as large as 22 columns and 8 rows of cells, so the whole grid fits
    // without scrolling.
    component.setData(R"(
import QtQuick 2.15
import com.zt 1.0
GridView {
    width: display.columnCount * 10
    height: display.rowCount * 20
    cellWidth: 10
    cellHeight: 20
    model: display.model
    delegate: Text {
        text: character
        color: command === 2000 ? "white" : "black"
    }
}
)",
        QUrl());
    std::unique_ptr<QObject> view(component.create());
    QVERIFY2(view, qPrintable(component.errorString()));
    m_display->enable();
    // Waits until the slave has seen the enabling before it sends rows.
    QTRY_VERIFY(m_slave->displayEnabled());
    Row row;
    row.row = 1;
    row.lcdCommand = RemoteDisplay::CmdStrShowInv;
    row.text = "GRID";
    Row part;
    part.row = 2;
    part.column = 3;
    part.length = 2;
    part.lcdCommand = RemoteDisplay::CmdStr_DA_VISUAL_PRG;
    part.text = "OK";
    QVERIFY(m_slave->sendDisplayRows(ScriptedSlaveMachine::CommandWriteRows, { row }));
    QVERIFY(m_slave->sendDisplayRows(ScriptedSlaveMachine::CommandWritePartial, { part }));
    auto const drawn = [&view](int cell) {
        QQuickItem *item = nullptr;
        // GridView lays out its items lazily, and itemAtIndex returns null for an item that does
        // not exist yet, so a layout is forced before asking.
        QMetaObject::invokeMethod(view.get(), "forceLayout");
        QMetaObject::invokeMethod(view.get(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, cell));
        // A missing item gives a text that no cell can match, so the comparison keeps polling or
        // fails readably instead of using a null pointer.
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    };
    // Waits for the last letter of the row, after which the first can be compared directly. The
    // partial write has its own wait for cell 48, row 2, column 4.
    QTRY_COMPARE(drawn(22 + 3), QStringLiteral("D"));
    QCOMPARE(drawn(22), QStringLiteral("G"));
    QTRY_COMPARE(drawn(44 + 4), QStringLiteral("K"));
    QCOMPARE(drawn(44 + 3), QStringLiteral("O"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// A page reads a slave's selectionStatus against the registered enumerations, as the product pages do.
void TestRemoteDisplay::qmlEnumerations()
{
    // Set before the simulated slave is created, so that the factor is in force for its timers
    // from the start.
    TimerScale::setFactor(0.01);
    // Declared before the engine, so it is destroyed after the engine whose context refers to it.
    SimulationSlaveMachine slave;
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("slaveMachine"), &slave);
    engine.rootContext()->setContextProperty(QStringLiteral("display"), m_display.get());
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQml 2.15
import com.zt 1.0
QtObject {
    readonly property bool accepted: slaveMachine.selectionStatus === AbstractSlaveMachine.Dispensing
    readonly property int first: BaseSlaveMachine.FirstSlaveMachine
    readonly property int layout: BaseSlaveMachine.SlaveSelectionType6XX
    readonly property int enter: RemoteDisplay.KeyEnter
    readonly property int show: RemoteDisplay.CmdStrShow
    readonly property int font: RemoteDisplay.BigBold
    readonly property int cells: display.rowCount * display.columnCount
    readonly property bool enabled: display.enabled
}
)",
        QUrl());
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    QCOMPARE(page->property("accepted").toBool(), false);
    QCOMPARE(page->property("first").toInt(), 0);
    QCOMPARE(page->property("layout").toInt(), 2);
    QCOMPARE(page->property("enter").toInt(), 90);
    QCOMPARE(page->property("show").toInt(), 1000);
    QCOMPARE(page->property("font").toInt(), 3);
    QCOMPARE(page->property("cells").toInt(), Cells);
    // The query is more than a read: it sets the simulated slave going, and its selectionStatus
    // later reaches Dispensing, which the binding picks up through its change signal.
    QVERIFY(slave.isSelectionAvailable(20, false));
    QTRY_COMPARE(page->property("accepted").toBool(), true);
    m_display->enable();
    // The enabled property changes within the call to enable(), so the binding is up to date at
    // once and no wait is needed.
    QCOMPARE(page->property("enabled").toBool(), true);
    // A misspelt or unregistered enumeration value is undefined in QML, and assigning that to an
    // int property gives a warning, which this check catches.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestRemoteDisplay::destroyedWhileEnabled()
{
    m_display->enable();
    QTRY_COMPARE(m_slave->payloads().size(), 2);
    // The destructor of an enabled display must send the same two payloads as disable(). The link
    // is still up, so the slave can record them.
    m_display.reset();
    QTRY_COMPARE(m_slave->payloads().size(), 4);
    QCOMPARE(m_slave->payloads().mid(2),
        (QList<QByteArray> { words({ 14, 0, m_slave->masterAddress() }), words({ 12, 10 }) }));
}

void TestRemoteDisplay::destroyedAfterTheBus()
{
    m_display->enable();
    QTRY_COMPARE(m_slave->payloads().size(), 2);
    // Cleared first, because the slave goes away together with the link.
    m_slave = nullptr;
    m_link.reset();
    QVERIFY(!CanBus::hasInstance());
    LogCatcher log;
    // With the bus gone, the destructor of the still enabled display has nowhere to send its
    // frames and must not try to encode them.
    m_display.reset();
    QVERIFY(!log.contains(QStringLiteral("Failed to encode")));
}

// The grid test creates Qt Quick items, which need a GUI application and not just a core one.
ZT_GUI_TEST_MAIN(TestRemoteDisplay)
#include "tst_remotedisplay.moc"
