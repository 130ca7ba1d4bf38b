/*
 * Drives the machine, network manager and settings behind one running root window and checks what
 * the status items show in return. initTestCase() starts the window and adds a host item holding
 * the status bar, door simulator and touch indicator; the tests and their data rows then share
 * both. Each test therefore has to put back what it changes: init() hides the toast, cleanup()
 * lowers the failures, and scope guards restore the model subtype and the Wi-Fi state. Values that
 * may settle later are polled with QTRY macros, the others are compared at once.
 */
#include "RootWindowFixture.h"

#include "FailureCommonList.h"
#include "ProgramModelSettings.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"

#include <QColor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using FC = FailureCommonList;

// The machine status bar, the Wi-Fi indicator, the door simulator, the touch-simulation indicator and the
// language flags, inside the program's root window, driven by the real machine.
class TestStatusItems : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void statusButtonsToastTheirState_data();
    void statusButtonsToastTheirState();
    void fullInstantMachinesHideCoffeeUnits_data();
    void fullInstantMachinesHideCoffeeUnits();
    void wifiIndicatorFollowsTheNetworkManager_data();
    void wifiIndicatorFollowsTheNetworkManager();
    void doorSimulatorTogglesTheDoor();
    void touchIndicatorStaysHiddenWithoutPlayerAndRecorder();
    void everyLanguageHasItsFlag();

private:
    QQuickItem *statusBar() const { return m_root->item(QStringLiteral("machineStatusBar")); }
    QString imageOf(QString const &objectName) const;
    void clearFailures();

    std::unique_ptr<RootWindowFixture> m_root;
    // Owned here, not by the window, and declared after m_root so that it is also destroyed first
    // by default.
    std::unique_ptr<QQuickItem> m_host;
};

namespace {

// The items as a screen of the window declares them, above the machine-state dialogs and the modal mask.
char const HostQml[] = R"(
import QtQuick 2.15

Item {
    objectName: "statusItemsHost"
    z: 150
    width: 1080
    height: 1920

    MachineStatusBar {
        x: 10
        y: 10
    }

    DoorStateSimulator {
        x: 10
        y: 200
    }

    TouchSimulationIndicator {
        width: parent.width
        height: parent.height
    }
}
)";

// clearFailures() lowers just these, so a failure used in a data row below must also be listed
// here, or it would stay active in the rows and tests that follow.
QList<FC::FailureID> const StatusFailures { FC::FailureWaterPressure, FC::FailureNoCoffee, FC::FailureEmptyDoser1,
    FC::FailureEspressoGroup, FC::FailureGrinder };

} // namespace

void TestStatusItems::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QQuickWindow *window = m_root->window();
    QQmlComponent component(qmlEngine(window));
    // Placed among the window's own files, so that their names resolve as they do for main.qml.
    component.setData(HostQml, QUrl(QStringLiteral("qrc:/qml/StatusItemsHost.qml")));
    // Created in the window's own context, so the items can reach the same context properties and
    // ids as the window's root object. If creation fails the pointer is null and the next line
    // reports the component's errors.
    m_host.reset(qobject_cast<QQuickItem *>(component.create(qmlContext(window))));
    QVERIFY2(m_host, qPrintable(component.errorString()));
    // This sets only the visual parent, which makes the items appear in the scene; m_host remains
    // the owner.
    m_host->setParentItem(m_root->mainItem());
    RootWindowFixture::processEvents();
    // Catches warnings from the start and from creating the host, before a test could be blamed
    // for them.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestStatusItems::cleanupTestCase()
{
    // The host lives in the window and engine that the fixture holds, so it has to go before the
    // fixture.
    m_host.reset();
    m_root.reset();
}

void TestStatusItems::init() { m_root->guiManager()->hideToast(); }

void TestStatusItems::cleanup()
{
    // Comes before the check because a failing QVERIFY2 returns at once. Qt Test calls cleanup()
    // after each data row, even a failed one, so the next row starts without these failures.
    clearFailures();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

QString TestStatusItems::imageOf(QString const &objectName) const
{
    // A missing object gives an empty string, which fails the callers' suffix and equality checks
    // instead of crashing.
    QObject const *image = m_root->find(objectName);
    return image ? image->property("source").toUrl().toString() : QString();
}

void TestStatusItems::clearFailures()
{
    // The value 0 lowers a failure and 1 raises it, as the button test does.
    for (FC::FailureID const id : StatusFailures)
        m_root->machine()->setFailure(id, 0);
}

// Each button shows and toasts its unit's state, which the machine derives from its active failures.
void TestStatusItems::statusButtonsToastTheirState_data()
{
    // The failure travels as an int and is cast back to FailureID in the test. Column types must
    // match those given to QFETCH.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QString>("failureText");

    QTest::newRow("water") << "waterButton" << int(FC::FailureWaterPressure) << "Water level OK"
                           << "No water";
    QTest::newRow("coffee") << "coffeeButton" << int(FC::FailureNoCoffee) << "Coffee level OK"
                            << "No coffee";
    QTest::newRow("powder") << "powderButton" << int(FC::FailureEmptyDoser1) << "Powder level OK"
                            << "No powder";
    QTest::newRow("espresso group") << "espressoGroupButton" << int(FC::FailureEspressoGroup) << "Espresso group OK"
                                    << "Espresso group failure";
    QTest::newRow("grinders") << "grindersButton" << int(FC::FailureGrinder) << "Grinders OK"
                              << "Grinders failure";
}

void TestStatusItems::statusButtonsToastTheirState()
{
    QFETCH(QString, button);
    QFETCH(int, failure);
    QFETCH(QString, okText);
    QFETCH(QString, failureText);

    GuiManager *gui = m_root->guiManager();
    // The picture inside a button is named after it: "waterButton" has "waterButtonImage".
    QString const image = button + QStringLiteral("Image");
    // Checked without waiting, so it relies on cleanup() having lowered the failure of the row
    // before.
    QVERIFY(imageOf(image).endsWith(QStringLiteral("_ok.png")));
    QVERIFY(m_root->click(button));
    QVERIFY(gui->toastVisible());
    QCOMPARE(gui->toastText(), okText);

    m_root->machine()->setFailure(FC::FailureID(failure), 1);
    // The picture may follow the failure with a delay, so it is polled; clicking only after the
    // change makes the toast reflect the new state.
    QTRY_VERIFY(imageOf(image).endsWith(QStringLiteral("_ko.png")));
    QVERIFY(m_root->click(button));
    QCOMPARE(gui->toastText(), failureText);
    // The other units stay as they were.
    for (QString const other :
        { "waterButton", "coffeeButton", "powderButton", "espressoGroupButton", "grindersButton" }) {
        // The list holds plain character pointers, each converted to a QString for the loop, so
        // this compares the text of the names. It proves that a failure such as "No water" changes
        // one picture and leaves the other four at "_ok.png".
        if (other != button)
            QVERIFY2(imageOf(other + QStringLiteral("Image")).endsWith(QStringLiteral("_ok.png")), qPrintable(other));
    }

    // Lowering the failure must bring back both picture and text, so the state is shown to be live
    // rather than latched.
    m_root->machine()->setFailure(FC::FailureID(failure), 0);
    QTRY_VERIFY(imageOf(image).endsWith(QStringLiteral("_ok.png")));
    QVERIFY(m_root->click(button));
    QCOMPARE(gui->toastText(), okText);
}

// Coffee, espresso group and grinders leave the bar with their separators on a full-instant machine.
void TestStatusItems::fullInstantMachinesHideCoffeeUnits_data()
{
    QTest::addColumn<int>("subtype");
    QTest::addColumn<bool>("coffeeUnits");
    QTest::addColumn<int>("width");

    // Buttons 60 wide, separators 9.
    QTest::newRow("standard") << int(HardwareSettings::SubtypeNewFenzoStd) << true << 5 * 60 + 4 * 9;
    // Only water and powder remain, with one separator between them: 2 * 60 + 9 = 129, against 300
    // + 36 = 336 for the standard row.
    QTest::newRow("full instant") << int(HardwareSettings::SubtypeVeltaMiravelFullInstant) << false << 2 * 60 + 9;
}

void TestStatusItems::fullInstantMachinesHideCoffeeUnits()
{
    QFETCH(int, subtype);
    QFETCH(bool, coffeeUnits);
    QFETCH(int, width);

    ProgramModelSettings *settings = m_root->settings();
    auto const previous = settings->modelSubtype();
    // A failing QCOMPARE returns from the function early; the guard still restores the subtype, on
    // which the widths expected by the Wi-Fi test depend.
    auto const restore = qScopeGuard([settings, previous] { settings->setModelSubtype(previous); });
    settings->setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));
    RootWindowFixture::processEvents();

    QCOMPARE(RootWindowFixture::isShown(m_root->item(QStringLiteral("waterButton"))), true);
    QCOMPARE(RootWindowFixture::isShown(m_root->item(QStringLiteral("powderButton"))), true);
    for (QString const unit : { "coffeeButton", "espressoGroupButton", "grindersButton" })
        QCOMPARE(RootWindowFixture::isShown(m_root->item(unit)), coffeeUnits);
    // A hidden unit must give up its space as well as its picture, so the width is checked too; it
    // is polled because the layout may settle later.
    QTRY_COMPARE(statusBar()->width(), qreal(width));
    QCOMPARE(statusBar()->height(), qreal(40));
}

// The indicator follows the bar only while the Wi-Fi is connected; its picture follows the signal level.
void TestStatusItems::wifiIndicatorFollowsTheNetworkManager_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("dBm");
    QTest::addColumn<QString>("image");

    // The level of -40 is strong on purpose: in these two rows only the connection status can be
    // what hides the indicator.
    QTest::newRow("disconnected") << int(NetworkManager::Disconnected) << -40 << QString();
    QTest::newRow("connecting") << int(NetworkManager::Connecting) << -40 << QString();
    // A level of 0 counts as not yet read and shows the high picture.
    QTest::newRow("connected, no level read yet") << int(NetworkManager::Connected) << 0 << "wifi_high.png";
    // The rows sit on both sides of each limit: -65 is still high and -66 medium, -75 is still
    // medium and -76 low.
    QTest::newRow("-65 dBm") << int(NetworkManager::Connected) << -65 << "wifi_high.png";
    QTest::newRow("-66 dBm") << int(NetworkManager::Connected) << -66 << "wifi_medium.png";
    QTest::newRow("-75 dBm") << int(NetworkManager::Connected) << -75 << "wifi_medium.png";
    QTest::newRow("-76 dBm") << int(NetworkManager::Connected) << -76 << "wifi_low.png";
}

void TestStatusItems::wifiIndicatorFollowsTheNetworkManager()
{
    QFETCH(int, status);
    QFETCH(int, dBm);
    QFETCH(QString, image);

    NetworkManager *network = m_root->machine()->networkManager();
    // Returns the network to its idle state even when a check fails midway, since the machine is
    // shared with the other tests.
    auto const disconnect = qScopeGuard([network] {
        network->setWifiConnectionStatus(NetworkManager::Disconnected);
        network->setWifiSignalStrength(0);
    });
    qreal const withoutWifi = 5 * 60 + 4 * 9;
    // Waits for the bar to be back at 336, as an earlier row or test may have only just changed
    // its width.
    QTRY_COMPARE(statusBar()->width(), withoutWifi);
    // The level is set before the status, so the indicator already has the row's level when it
    // appears.
    network->setWifiSignalStrength(dBm);
    network->setWifiConnectionStatus(NetworkManager::ConnectionStatus(status));
    RootWindowFixture::processEvents();

    QQuickItem *indicator = m_root->item(QStringLiteral("wifiIndicator"));
    QVERIFY(indicator);
    // An empty image name in the row stands for "not shown".
    QCOMPARE(RootWindowFixture::isShown(indicator), !image.isEmpty());
    if (!image.isEmpty()) {
        QCOMPARE(imageOf(QStringLiteral("wifiImage")), QStringLiteral("qrc:/qml/images/statusbar/") + image);
        // After the units and a separator.
        QTRY_COMPARE(statusBar()->width(), withoutWifi + 9 + 60);
        // With the indicator the bar measures 336 + 9 + 60 = 405. The indicator must start no
        // earlier than the right edge of the grinders button, which is 60 wide.
        QVERIFY(indicator->x() >= m_root->item(QStringLiteral("grindersButton"))->x() + 60);
    }

    // Hiding is expected as soon as the status changes, while the width may take longer to shrink
    // back to 336.
    network->setWifiConnectionStatus(NetworkManager::Disconnected);
    QVERIFY(!RootWindowFixture::isShown(indicator));
    QTRY_COMPARE(statusBar()->width(), withoutWifi);
}

// A click opens the machine's door, the next closes it; the box tells the state.
void TestStatusItems::doorSimulatorTogglesTheDoor()
{
    Machine *machine = m_root->machine();
    QVERIFY(!machine->doorOpened());
    QObject *state = m_root->find(QStringLiteral("doorState"));
    QVERIFY(state);
    QCOMPARE(state->property("text").toString(), QStringLiteral("Closed"));
    QCOMPARE(state->property("color").value<QColor>(), QColor(Qt::red));
    // Counting the signals shows that each click changes the door exactly once: the total goes to
    // 1, then to 2.
    QSignalSpy changes(machine, &Machine::doorOpenedChanged);

    QVERIFY(m_root->click(QStringLiteral("doorStateSimulator")));
    QCOMPARE(changes.count(), 1);
    QVERIFY(machine->doorOpened());
    QCOMPARE(state->property("text").toString(), QStringLiteral("Opened"));
    // The name "green" gives #008000, whereas Qt::green is #00ff00, so the constant would not
    // match here.
    QCOMPARE(state->property("color").value<QColor>(), QColor(QStringLiteral("green")));

    QVERIFY(m_root->click(QStringLiteral("doorStateSimulator")));
    QCOMPARE(changes.count(), 2);
    QVERIFY(!machine->doorOpened());
    QCOMPARE(state->property("text").toString(), QStringLiteral("Closed"));
}

// This system has no touch player nor recorder: the indicator is there, hidden and inert.
void TestStatusItems::touchIndicatorStaysHiddenWithoutPlayerAndRecorder()
{
    QQuickItem *indicator = m_root->item(QStringLiteral("touchSimulationIndicator"));
    QVERIFY(indicator);
    QVERIFY(!indicator->isVisible());
    QVERIFY(!indicator->isEnabled());
    QCOMPARE(indicator->property("active").toBool(), false);
    // On its stop square, where nothing else lies.
    m_root->clickAt(m_host->mapToScene(QPointF(5, 5)));
    // init() hid any earlier toast, so a visible one would mean that something answered the click.
    // The point (5, 5) lies outside the bar, which starts at (10, 10).
    QVERIFY(!m_root->guiManager()->toastVisible());
}

// Every language the family offers shows a picture of the platform's resources; the others show the
// placeholder.
void TestStatusItems::everyLanguageHasItsFlag()
{
    QList<GuiLanguage *> const languages = m_root->guiManager()->allLanguages();
    // Guards against an empty or cut-down list, with which the loop below would prove little.
    QVERIFY(languages.size() > 40);
    // Names are collected rather than checked inside the loop, so one run reports all the
    // languages of a kind.
    QStringList broken;
    QStringList placeholders;
    for (GuiLanguage const *language : languages) {
        QString const source = language->source();
        // QImage opens resource paths, not qrc URLs: dropping "qrc" turns "qrc:/qml/..." into
        // ":/qml/...".
        QString const file = source.mid(QStringLiteral("qrc").size());
        // The placeholder has the right prefix and loads as a picture, so it passes this test and
        // needs the separate branch below.
        if (!source.startsWith(QStringLiteral("qrc:/qml/images/flags/flag_")) || QImage(file).isNull())
            broken << language->name() + QStringLiteral(": ") + source;
        else if (source.endsWith(QStringLiteral("flag_missing.png")))
            placeholders << language->name();
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    QVERIFY2(placeholders.isEmpty(), qPrintable(placeholders.join(QStringLiteral(", "))));

    // Esperanto serves as a language without a flag of its own, which shows that the lookup falls
    // back to the placeholder.
    QString const unknown = GuiManager::languageToImage(QLocale::Esperanto);
    QCOMPARE(unknown, QStringLiteral("qrc:/qml/images/flags/flag_missing.png"));
    // The same "qrc" prefix of 3 characters is cut off here. The picture must really load, as a
    // wrong path would give a null image.
    QImage const missing(unknown.mid(3));
    QVERIFY(!missing.isNull());
    QCOMPARE(missing.size(), QSize(60, 40));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestStatusItems)
#include "tst_statusitems.moc"
