/*
 * Drives the Hi manager through its slots and checks what comes out as signals, properties, log
 * lines and a QML type. Each test function builds its own manager. Transfer reports set the state
 * and percentage, alignment modes and events set a flag, and remote selections and files are
 * passed on as signals. The percentage falls back to 0 some time after a transfer, so tests wait
 * for it with the event loop running. The QML type is registered for the whole process and must
 * first be seen missing, so no other slot may register it.
 */
#include "GuiTestMain.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"

#include "payment/hi/HiManager.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using payment::hi::HiManager;

// The Hi manager: transfer state and percentage, alignment flag, remote selections and staging.
class TestHiManager : public QObject
{
    Q_OBJECT

private slots:
    void transferProgress_data();
    void transferProgress();
    void disabledStateEndsTransfer();
    void alignmentFlag_data();
    void alignmentFlag();
    void remoteSelectionLines();
    void sendFileToDevice();
    void fileFromDeviceWhileSwitchedOff();
    void enabledChangesOnlyOnChange();
    void texts();
    void qmlType();
};

// The percentage is transferred * 100 / total, so 240 of 500 is 48. When both numbers are equal
// the transfer is over: the state is Idle at once, while the percentage still reads 100. A total
// of 0, where the formula would divide by zero, counts as finished too.
void TestHiManager::transferProgress_data()
{
    // Reports "transferred/total[r]" (r: the device writes); states and percentages after each.
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QList<int>>("percentages");
    QTest::newRow("read of 500 bytes") << QStringList { "0/500", "240/500", "480/500", "500/500" }
                                       << QStringList { "Sending", "Sending", "Sending", "Idle" }
                                       << QList<int> { 0, 48, 96, 100 };
    QTest::newRow("write of 500 bytes") << QStringList { "0/500r", "240/500r", "500/500r" }
                                        << QStringList { "Receiving", "Receiving", "Idle" }
                                        << QList<int> { 0, 48, 100 };
    QTest::newRow("total of 0") << QStringList { "0/0" } << QStringList { "Idle" } << QList<int> { 100 };
    QTest::newRow("denied read, then a read")
        << QStringList { "0/0", "0/3", "3/3" } << QStringList { "Idle", "Sending", "Idle" }
        << QList<int> { 100, 0, 100 };
}

void TestHiManager::transferProgress()
{
    QFETCH(QStringList, reports);
    QFETCH(QStringList, states);
    QFETCH(QList<int>, percentages);
    HiManager manager;
    QSignalSpy stateChanges(&manager, &HiManager::stateChanged);
    QStringList gotStates;
    QList<int> gotPercentages;
    // A copy, because the suffix is taken off it. With the r left on, toInt() would fail on "500r"
    // and give 0.
    for (QString report : reports) {
        bool const isRx = report.endsWith('r');
        report.remove('r');
        manager.onFileTransferProgress(report.section('/', 0, 0).toInt(), report.section('/', 1).toInt(), isRx);
        gotStates << manager.stateString(manager.state());
        gotPercentages << manager.fileTransferProgress();
    }
    QCOMPARE(gotStates, states);
    QCOMPARE(gotPercentages, percentages);
    // Holds for the single report 0/0 as well: that one call has to announce two changes, out of
    // Idle and back, although the state read after it is Idle.
    QVERIFY(stateChanges.count() >= 2);
    // Just after a transfer the percentage drops back to 0.
    QTRY_COMPARE(manager.fileTransferProgress(), 0);
    QCOMPARE(manager.state(), HiManager::Idle);
}

// A transfer cut off part-way gets no final report with equal numbers, so entering the disabled
// state has to end it; otherwise the manager would stay in Receiving.
void TestHiManager::disabledStateEndsTransfer()
{
    HiManager manager;
    LogLineCatcher catcher;
    manager.onFileTransferProgress(0, 2592, true);
    manager.onFileTransferProgress(240, 2592, true);
    QCOMPARE(manager.state(), HiManager::Receiving);
    // 240 * 100 / 2592 is 9.26, shown as the whole number 9.
    QCOMPARE(manager.fileTransferProgress(), 9);
    manager.onHiEnteredDisabledState();
    QCOMPARE(manager.state(), HiManager::Idle);
    QTRY_COMPARE(manager.fileTransferProgress(), 0);
    // One line for Idle to Receiving and one for the way back; the second report stays in
    // Receiving and logs no change.
    QCOMPARE(trimmedMessages(catcher, LogLevel::Info).filter("HiManager, state changing from").size(), 2);
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Info), "HiManager, state changing from Receiving to Idle"));
    // Idle already: nothing changes.
    QSignalSpy changes(&manager, &HiManager::stateChanged);
    manager.onHiEnteredDisabledState();
    QCOMPARE(changes.count(), 0);
}

// Modes 1 and 2 raise the flag and mode 0 clears it. Event 0 raises it, event 1 clears it, and
// events 2 and 3 leave it as it was, set or not. Repeating a value announces nothing: flags 1100
// go up once and down once, which makes 2 changes.
void TestHiManager::alignmentFlag_data()
{
    // "m<mode>" or "e<event>"; the flag after each, and how many changes were announced.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("changes");
    QTest::newRow("modes") << QStringList { "m1", "m2", "m0", "m0" } << "1100" << 2;
    QTest::newRow("events") << QStringList { "e0", "e3", "e2", "e1", "e1" } << "11100" << 2;
    QTest::newRow("failure and line change nothing") << QStringList { "e2", "e3" } << "00" << 0;
}

void TestHiManager::alignmentFlag()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, flags);
    QFETCH(int, changes);
    HiManager manager;
    QSignalSpy spy(&manager, &HiManager::executiveAlignmentPendingChanged);
    QString got;
    for (QString const &step : steps) {
        // The first character picks the slot and the rest is the enum value. The other event
        // arguments are the same at each step, so the type alone decides the flag.
        int const value = step.mid(1).toInt();
        if (step.startsWith('m'))
            manager.onExecutiveAlignmentModeChanged(Payment::ExecutiveAlignmentMode(value));
        else
            manager.onExecutiveAlignmentEvent(Payment::ExecutiveAlignmentEventType(value), 10, 2, 150, 2);
        got += manager.executiveAlignmentPending() ? '1' : '0';
    }
    QCOMPARE(got, flags);
    QCOMPARE(spy.count(), changes);
}

// Customisation 3 is inserted before 1, yet the log has to list 1 first: the order is by id, not
// by insertion.
void TestHiManager::remoteSelectionLines()
{
    HiManager manager;
    QSignalSpy relayed(&manager, &HiManager::remoteSelection);
    LogLineCatcher catcher;
    Executive::RemoteSelection selection;
    selection.productId = 12;
    selection.customisations.insert(3, 1);
    selection.customisations.insert(1, 2);
    manager.onRemoteSelection(selection);
    QStringList const info = trimmedMessages(catcher, LogLevel::Info);
    // The product and its customisations form a single message with line breaks inside, hence two
    // messages and not four.
    QCOMPARE(info.size(), 2);
    QVERIFY(info.at(0).endsWith("HiManager, got a remote selection request"));
    QVERIFY2(info.at(1).endsWith("Product id 12\n - customization 1, value 2\n - customization 3, value 1"),
        qPrintable(info.at(1)));
    QCOMPARE(relayed.count(), 1);
    // The spy keeps arguments as QVariant, so reading the selection back needs its type to be
    // known to the meta-type system.
    Executive::RemoteSelection const out = relayed.at(0).at(0).value<Executive::RemoteSelection>();
    QCOMPARE(out.productId, 12);
    QCOMPARE(out.customisations, selection.customisations);
}

// Sender and receiver live in one thread, so the lambdas run inside the emitting call and the list
// records the order of the signals. The file goes out before the switch request, so a listener
// already has it when the switch is asked for.
void TestHiManager::sendFileToDevice()
{
    HiManager manager;
    QStringList order;
    connect(&manager, &HiManager::fileToDevice, this, [&order](HiManager::FileType type, QByteArray file) {
        order << QStringLiteral("file %1 %2").arg(type).arg(file.size());
    });
    connect(&manager, &HiManager::switchToHiRequest, this, [&order] { order << "switch"; });
    manager.sendFileToDevice(HiManager::CompleteConfig, "conf");
    // CompleteConfig is 1 in the manager's numbering, while the frames carry 2 for it, so the
    // manager's file types and the protocol's data types must be mapped and not cast.
    QCOMPARE(order, (QStringList { "file 1 4", "switch" }));
    // A file the protocol cannot carry asks for no switch.
    order.clear();
    // One byte more than a 16-bit size can state. The file signal is still sent, and the switch
    // request alone is held back.
    manager.sendFileToDevice(HiManager::CompleteConfig, QByteArray(65536, 'x'));
    QCOMPARE(order, (QStringList { "file 1 65536" }));
    // Files from and to the device are handed on.
    QSignalSpy from(&manager, &HiManager::fileFromDevice);
    QSignalSpy sent(&manager, &HiManager::fileSentToDevice);
    manager.onFileFromDevice(HiManager::PricesTable, "prices");
    manager.onFileSentToDevice(HiManager::CompleteConfig, "conf");
    QCOMPARE(from.count(), 1);
    QCOMPARE(from.at(0).at(1).toByteArray(), QByteArray("prices"));
    QCOMPARE(sent.at(0).at(0).value<HiManager::FileType>(), HiManager::CompleteConfig);
}

void TestHiManager::fileFromDeviceWhileSwitchedOff()
{
    // The protocol may finish a file just before it hears that Hi went off: the manager does not hand it on.
    HiManager manager;
    QSignalSpy from(&manager, &HiManager::fileFromDevice);
    manager.setEnabled(false);
    LogLineCatcher catcher;
    manager.onFileFromDevice(HiManager::PricesTable, "prices");
    QCOMPARE(from.count(), 0);
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning),
        "Hi is switched off, file from the device dropped: \"PricesTable\" 6 bytes"));
    manager.setEnabled(true);
    manager.onFileFromDevice(HiManager::PricesTable, "prices");
    // One and not two: the file dropped while Hi was off is not kept for later.
    QCOMPARE(from.count(), 1);
}

// A new manager is enabled, so setting true changes nothing. Of the two calls with false the first
// is a change and the second is not, which leaves one signal carrying the new value.
void TestHiManager::enabledChangesOnlyOnChange()
{
    HiManager manager;
    QVERIFY(manager.isEnabled());
    QSignalSpy spy(&manager, &HiManager::enabledChanged);
    manager.setEnabled(true);
    QCOMPARE(spy.count(), 0);
    manager.setEnabled(false);
    manager.setEnabled(false);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
}

void TestHiManager::texts()
{
    HiManager manager;
    QCOMPARE(manager.stateString(HiManager::GeneratingConfig), QStringLiteral("Generating config"));
    // A number outside the enum still has to give a text, here and for the file type below.
    QCOMPARE(manager.stateString(HiManager::State(9)), QStringLiteral("Undefined state"));
    QCOMPARE(HiManager::fileTypeToString(HiManager::PartialConfig), QStringLiteral("PartialConfig"));
    QCOMPARE(HiManager::fileTypeToString(HiManager::FileType(7)), QStringLiteral("Undefined file type"));
    // The fully qualified name must lead to the same type id, because queued connections look up
    // argument types by name.
    QCOMPARE(QMetaType::type("payment::hi::HiManager::FileType"), qMetaTypeId<HiManager::FileType>());
}

// The steps depend on their order. The import has to fail while nothing is registered, and a
// registration lasts as long as the process, so that check comes first, in an engine of its own.
// Registering twice must do no harm. After that a QML object bound to a real manager follows two
// transfers, one in each direction.
void TestHiManager::qmlType()
{
    QByteArray const enumerations = "import QtQml 2.15\nimport com.zt 1.0\nQtObject { property int receiving: "
                                    "HiManager.Receiving }\n";
    // Nothing else makes the type known.
    {
        QQmlEngine engine;
        QQmlComponent unknown(&engine);
        unknown.setData(enumerations, QUrl("qrc:/HiManagerUnknown.qml"));
        QVERIFY(unknown.isError());
    }

    HiManager::registerQmlType();
    HiManager::registerQmlType();
    // Declared before the engine and so destroyed after it; the bindings never outlive the object
    // behind hiManager.
    HiManager manager;
    // In place before the engine is made, so that binding errors from here on reach the check at
    // the end.
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("hiManager", &manager);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        import com.zt 1.0
        QtObject {
            property int state: hiManager.state
            property bool receiving: hiManager.state === HiManager.Receiving
            property bool sending: hiManager.state === HiManager.Sending
            property int progress: hiManager.fileTransferProgress
            property int pricesTable: HiManager.PricesTable
            property int partialConfig: HiManager.PartialConfig
            property int generatingConfig: HiManager.GeneratingConfig
        })",
        QUrl("qrc:/HiManagerObject.qml"));
    // create() hands the object to the caller. Declared after the engine and the component, it is
    // deleted before them.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("state").toInt(), int(HiManager::Idle));
    QVERIFY(!root->property("receiving").toBool());
    // An int property also holds 0 when its binding fails, so for this value the proof is the
    // empty warning list at the end. The 2 and the 1 below speak for themselves.
    QCOMPARE(root->property("pricesTable").toInt(), 0);
    QCOMPARE(root->property("partialConfig").toInt(), 2);
    QCOMPARE(root->property("generatingConfig").toInt(), 1);
    manager.onFileTransferProgress(0, 200, true);
    manager.onFileTransferProgress(50, 200, true);
    // No value is set from here: the manager's change signals make QML evaluate the bindings
    // again. 50 of 200 gives the 25 below.
    QVERIFY(root->property("receiving").toBool());
    QCOMPARE(root->property("progress").toInt(), 25);
    manager.onFileTransferProgress(200, 200, true);
    QCOMPARE(root->property("state").toInt(), int(HiManager::Idle));
    QTRY_COMPARE(root->property("progress").toInt(), 0);
    // With false as the last argument the device reads, so the state is Sending and 240 of 500
    // gives 48.
    manager.onFileTransferProgress(0, 500, false);
    manager.onFileTransferProgress(240, 500, false);
    QVERIFY(root->property("sending").toBool());
    QVERIFY(!root->property("receiving").toBool());
    QCOMPARE(root->property("progress").toInt(), 48);

    // Registered without a reason: QML refuses to create one with its own message.
    QQmlComponent creating(&engine);
    creating.setData("import com.zt 1.0\nHiManager {}\n", QUrl("qrc:/HiManagerCreated.qml"));
    QVERIFY(creating.isError());
    QCOMPARE(creating.errors().size(), 1);
    QCOMPARE(creating.errors().first().description(), QStringLiteral("Element is not creatable."));

    QStringList engineWarnings;
    for (QString const &warning : warnings.warnings()) {
        // The manager's own log lines while no log node is installed.
        if (!warning.startsWith(QLatin1String("LogNode node installed")))
            engineWarnings << warning;
    }
    // Joined into one text, so a failure shows all the warnings at once.
    QVERIFY2(engineWarnings.isEmpty(), qPrintable(engineWarnings.join(QLatin1Char('\n'))));
}

// The QML engines and the QTRY waits need an application object with an event loop.
ZT_GUI_TEST_MAIN(TestHiManager)
#include "tst_himanager.moc"
