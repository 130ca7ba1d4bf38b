#include "RootWindowFixture.h"

#include "configuration/ConfigurationManager.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ScreenSaverModule.h"
#include "guimodule/ServiceMenuModule.h"
#include "guimodule/TaskRunnerModule.h"
#include "webview/WebViews.h"

#include <QColor>
#include <QFont>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The layers that follow a module, bottom to top.
QStringList const moduleLayers { QStringLiteral("customerInterface"), QStringLiteral("technicalUiLoader"),
    QStringLiteral("taskRunner"), QStringLiteral("screenSaver") };

} // namespace

// The root window's layers: each one shows under its module or flag; the modal mask and the toast above them.
class TestRootWindowLayers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void layersFollowTheirModules_data();
    void layersFollowTheirModules();
    void layersAreStackedInOrder();
    void customerInterfaceLoads_data();
    void customerInterfaceLoads();
    void pleaseWaitWhileRecoveryWaitsForTheTechnicianMenu_data();
    void pleaseWaitWhileRecoveryWaitsForTheTechnicianMenu();
    void technicianMenuClosesGlobalDialogs();
    void taskRunnerText();
    void screenSaverChoice_data();
    void screenSaverChoice();
    void clickLeavesTheScreenSaver();
    void modalMaskFollowsTheTopMostDialog_data();
    void modalMaskFollowsTheTopMostDialog();
    void modalMaskSwallowsClicks_data();
    void modalMaskSwallowsClicks();
    void toastIsAboveEverything();
    void touchSimulationIndicatorOnLinuxOnly();
    // Last: it replaces the menu frame's source binding.
    void failedMenuFrameLeavesTheRecoveryScreenFree();

private:
    void show(char const *slot) { QVERIFY(QMetaObject::invokeMethod(m_root->guiManager(), slot)); }
    QString shownLayers() const;
    void setContextValue(char const *name, QVariant const &value)
    {
        m_root->environment()->rootContext()->setContextProperty(QString::fromLatin1(name), value);
    }

    std::unique_ptr<RootWindowFixture> m_root;
    // The task runner's run, 100 ms after each showing, reloads the configuration's settings and returns to the
    // customer screens: each case waits for the runs of its showings, or they land in a later case.
    std::unique_ptr<QSignalSpy> m_tasksFinished;
    int m_taskRunnerShowings = 0;
};

void TestRootWindowLayers::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    TaskRunnerModule *runner = m_root->guiManager()->taskRunnerModule();
    m_tasksFinished = std::make_unique<QSignalSpy>(runner, &TaskRunnerModule::finished);
    connect(runner, &GuiModule::visibleChanged, this, [this, runner] {
        if (runner->visible())
            ++m_taskRunnerShowings;
    });
}

void TestRootWindowLayers::cleanupTestCase()
{
    m_tasksFinished.reset();
    m_root.reset();
}

void TestRootWindowLayers::init()
{
    show("showUserSelection");
    // The factory group's web screen saver is on; the cases choose.
    auto *webViews = m_root->windowProperty("webViews").value<webview::WebViews *>();
    QVERIFY(webViews);
    webViews->setEnabled(false);
    webViews->setScreenSaverEnabled(false);
    webViews->setUrlScreenSaver(QString());
}

void TestRootWindowLayers::cleanup()
{
    QTRY_COMPARE(m_tasksFinished->count(), m_taskRunnerShowings);
    setContextValue("minimizeMemoryUsage", false);
    setContextValue("userSelectionManagerModuleEnabled", true);
    m_root->window()->setProperty("loadUI", true);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

QString TestRootWindowLayers::shownLayers() const
{
    QStringList shown;
    for (QString const &name : moduleLayers) {
        QQuickItem *layer = m_root->item(name);
        if (!layer)
            shown << QStringLiteral("missing:") + name;
        else if (layer->isVisible())
            shown << name;
    }
    return shown.join(QLatin1Char(' '));
}

void TestRootWindowLayers::layersFollowTheirModules_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("shown");
    QTest::newRow("user selection") << QByteArray("showUserSelection") << "customerInterface";
    QTest::newRow("technician menu") << QByteArray("showServiceMenu") << "technicalUiLoader";
    QTest::newRow("task runner") << QByteArray("showTaskRunner") << "taskRunner";
    QTest::newRow("screen saver") << QByteArray("showScreenSaver") << "screenSaver";
    QTest::newRow("start-up screen") << QByteArray("showInitLoading") << "";
    QTest::newRow("configuration recovery") << QByteArray("showForceToFactoryModule") << "";
}

// One module at a time, and exactly its layer.
void TestRootWindowLayers::layersFollowTheirModules()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, shown);
    show(slot.constData());
    QCOMPARE(shownLayers(), shown);
}

// Bottom to top: customer interface, technician menu, task runner, screen saver, the global dialogs, then the
// modal mask and the toast.
void TestRootWindowLayers::layersAreStackedInOrder()
{
    QQuickItem *content = m_root->mainItem();
    QList<QQuickItem *> const children = content->childItems();
    QList<int> positions;
    for (QString const &name : moduleLayers + QStringList { QStringLiteral("globalConfirmDialog") }) {
        QQuickItem *item = m_root->item(name);
        QVERIFY2(item, qPrintable(name));
        // The technician menu's loader is inside its component.
        while (item && item->parentItem() != content)
            item = item->parentItem();
        positions << children.indexOf(item);
    }
    QVERIFY(!positions.contains(-1));
    QList<int> sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(positions, sorted);
    QCOMPARE(m_root->item(QStringLiteral("modalMask"))->z(), 100.0);
    QCOMPARE(m_root->item(QStringLiteral("toast"))->z(), 200.0);
}

void TestRootWindowLayers::customerInterfaceLoads_data()
{
    QTest::addColumn<bool>("loadUI");
    QTest::addColumn<bool>("moduleEnabled");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("active");
    QTest::newRow("before the interfaces are asked for") << false << true << false << true << false;
    QTest::newRow("asked for and shown") << true << true << false << true << true;
    QTest::newRow("asked for, hidden") << true << true << false << false << true;
    QTest::newRow("user-selection module off") << true << false << false << true << false;
    QTest::newRow("memory minimised, shown") << true << true << true << true << true;
    QTest::newRow("memory minimised, hidden") << true << true << true << false << false;
}

// The package's interface is created once the GUI manager asks for the interfaces, with the user-selection
// module enabled, and only while shown when memory is minimised.
void TestRootWindowLayers::customerInterfaceLoads()
{
    QFETCH(bool, loadUI);
    QFETCH(bool, moduleEnabled);
    QFETCH(bool, minimised);
    QFETCH(bool, shown);
    QFETCH(bool, active);
    m_root->window()->setProperty("loadUI", loadUI);
    setContextValue("userSelectionManagerModuleEnabled", moduleEnabled);
    setContextValue("minimizeMemoryUsage", minimised);
    show(shown ? "showUserSelection" : "showServiceMenu");
    QQuickItem *loader = m_root->item(QStringLiteral("customerInterface"));
    QCOMPARE(loader->isVisible(), shown);
    QCOMPARE(loader->property("active").toBool(), active);
    QCOMPARE(loader->property("source").toUrl(), m_root->environment()->guiPackageManager()->packageQmlPath());
}

void TestRootWindowLayers::pleaseWaitWhileRecoveryWaitsForTheTechnicianMenu_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<bool>("pleaseWait");
    // With memory minimised the technician menu is not loaded while hidden.
    QTest::newRow("recovery, menu not loaded") << QByteArray("showForceToFactoryModule") << true << true;
    QTest::newRow("recovery, menu ready") << QByteArray("showForceToFactoryModule") << false << false;
    QTest::newRow("another screen, menu not loaded") << QByteArray("showInitLoading") << true << false;
}

void TestRootWindowLayers::pleaseWaitWhileRecoveryWaitsForTheTechnicianMenu()
{
    QFETCH(QByteArray, slot);
    QFETCH(bool, minimised);
    QFETCH(bool, pleaseWait);
    setContextValue("minimizeMemoryUsage", minimised);
    show(slot.constData());
    QObject *technicalUi = m_root->find(QStringLiteral("technicalUI"));
    QTRY_COMPARE(technicalUi->property("isReady").toBool(), !minimised);
    QQuickItem *dialog = m_root->item(QStringLiteral("globalPleaseWaitDialog"));
    QCOMPARE(dialog->isVisible(), pleaseWait);
    // Once the technician menu is shown and loaded, the box goes.
    show("showServiceMenu");
    QTRY_VERIFY(technicalUi->property("isReady").toBool());
    QVERIFY(!dialog->isVisible());
}

// A menu frame that cannot be loaded never gets ready: the recovery screen does not wait for it behind the box.
void TestRootWindowLayers::failedMenuFrameLeavesTheRecoveryScreenFree()
{
    QObject *technicalUi = m_root->find(QStringLiteral("technicalUI"));
    auto *loader = technicalUi->property("loader").value<QObject *>();
    QVERIFY(loader);
    QUrl const frame = loader->property("source").toUrl();
    show("showForceToFactoryModule");
    QTRY_VERIFY(technicalUi->property("isReady").toBool());
    QQuickItem *dialog = m_root->item(QStringLiteral("globalPleaseWaitDialog"));

    QVERIFY(loader->setProperty("source", QUrl::fromLocalFile(m_root->rootPath() + QStringLiteral("/none/Frame.qml"))));
    QTRY_COMPARE(loader->property("status").toInt(), int(QQmlComponent::Error));
    QVERIFY(!technicalUi->property("isReady").toBool());
    QVERIFY(!dialog->isVisible());
    // The menu frame's complaint.
    m_root->clearWarnings();

    QVERIFY(loader->setProperty("source", frame));
    QTRY_VERIFY(technicalUi->property("isReady").toBool());
    QVERIFY(!dialog->isVisible());
}

// Leaving the technician menu closes the global confirmation and list dialogs it may have opened.
void TestRootWindowLayers::technicianMenuClosesGlobalDialogs()
{
    show("showServiceMenu");
    QTRY_VERIFY(m_root->find(QStringLiteral("testServiceMenuFrame")));
    QObject *confirm = m_root->find(QStringLiteral("globalConfirmDialog"));
    QObject *list = m_root->find(QStringLiteral("globalStringListDialog"));
    QObject *keypad = m_root->find(QStringLiteral("globalKeypad"));
    for (QObject *dialog : { confirm, list, keypad }) {
        RootWindowFixture::call(dialog, "show");
        QVERIFY(dialog->property("visible").toBool());
    }
    show("showUserSelection");
    QCOMPARE(confirm->property("visible").toBool(), false);
    QCOMPARE(list->property("visible").toBool(), false);
    QCOMPARE(keypad->property("visible").toBool(), true);
    RootWindowFixture::call(keypad, "close");
    QCOMPARE(m_root->guiManager()->topMostDialog(), nullptr);
}

// A black screen with the text at the bottom right.
void TestRootWindowLayers::taskRunnerText()
{
    show("showTaskRunner");
    QQuickItem *screen = m_root->item(QStringLiteral("taskRunner"));
    QQuickItem *text = m_root->item(QStringLiteral("taskRunnerText"));
    QVERIFY(RootWindowFixture::isShown(text));
    QCOMPARE(screen->property("color").value<QColor>(), QColor(Qt::black));
    QCOMPARE(QSizeF(screen->width(), screen->height()), QSizeF(1080, 1920));
    QCOMPARE(text->property("text").toString(), QStringLiteral("Updating configuration…"));
    QCOMPARE(text->property("color").value<QColor>(), QColor(Qt::white));
    QCOMPARE(text->property("font").value<QFont>().pixelSize(), 25);
    QCOMPARE(text->x() + text->width(), screen->width() - 45);
    QCOMPARE(text->y() + text->height(), screen->height() - 45);
}

void TestRootWindowLayers::screenSaverChoice_data()
{
    QTest::addColumn<bool>("webViewsEnabled");
    QTest::addColumn<bool>("screenSaverEnabled");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("file");
    QString const video = QStringLiteral("qrc:/qml/ScreenSaver.qml");
    QString const web = QStringLiteral("qrc:/qml/ScreenSaverWebView.qml");
    QString const address = QStringLiteral("http://127.0.0.1:9/saver.html");
    QTest::newRow("web views and their screen saver on") << true << true << address << web;
    QTest::newRow("web views off") << false << true << address << video;
    QTest::newRow("web screen saver off") << true << false << address << video;
    QTest::newRow("empty address") << true << true << QString() << video;
    QTest::newRow("all off") << false << false << QString() << video;
}

// With the native screens: the web screen saver only when web views, their screen saver and an address are set.
void TestRootWindowLayers::screenSaverChoice()
{
    QFETCH(bool, webViewsEnabled);
    QFETCH(bool, screenSaverEnabled);
    QFETCH(QString, address);
    QFETCH(QString, file);
    QVERIFY(m_root->guiManager()->useNativeGUI());
    auto *webViews = m_root->windowProperty("webViews").value<webview::WebViews *>();
    QVERIFY(webViews);
    webViews->setEnabled(webViewsEnabled);
    webViews->setScreenSaverEnabled(screenSaverEnabled);
    webViews->setUrlScreenSaver(address);
    QQuickItem *saver = m_root->item(QStringLiteral("screenSaver"));
    QCOMPARE(saver->property("source").toUrl(), QUrl(file));
    // Loaded only while shown.
    QCOMPARE(saver->property("active").toBool(), false);
}

// The video screen saver plays while shown; a click anywhere leaves it.
void TestRootWindowLayers::clickLeavesTheScreenSaver()
{
    // The pointer is there before the screen saver shows: a move would leave it before the click.
    m_root->moveMouse(QPointF(100, 1800));
    show("showScreenSaver");
    QQuickItem *saver = m_root->item(QStringLiteral("screenSaver"));
    QVERIFY(saver->property("active").toBool());
    QTRY_VERIFY(m_root->item(QStringLiteral("videoScreenSaver")));
    QQuickItem *video = m_root->item(QStringLiteral("videoScreenSaver"));
    QVERIFY(RootWindowFixture::isShown(video));
    QCOMPARE(video->property("color").value<QColor>(), QColor(Qt::black));
    QQuickItem *player = m_root->item(QStringLiteral("screenSaverVideo"));
    QCOMPARE(player->isVisible(), m_root->guiManager()->screenSaverModule()->useQmlScreenSaver());
    // Any input leaves the screen saver through the GUI manager's activity watch too: the screen saver's own
    // area is seen taking the click.
    QQuickItem *area = m_root->item(QStringLiteral("screenSaverExitArea"));
    QSignalSpy pressed(area, SIGNAL(pressed(QQuickMouseEvent *)));
    QSignalSpy exited(m_root->guiManager()->screenSaverModule(), &ScreenSaverModule::exited);
    // The click goes where the window has drawn the area, not where a busy machine has yet to put it.
    QTRY_VERIFY(RootWindowFixture::isShown(area));
    QVERIFY(m_root->waitForFrame());
    m_root->clickAt(QPointF(100, 1800));
    QCOMPARE(pressed.count(), 1);
    QVERIFY(exited.count() >= 1);
    QVERIFY(!m_root->guiManager()->screenSaverModule()->visible());
}

void TestRootWindowLayers::modalMaskFollowsTheTopMostDialog_data()
{
    QTest::addColumn<bool>("animate");
    QTest::newRow("animated dialog") << true;
    QTest::newRow("dialog without animation") << false;
}

// The mask shows while a dialog is on top, in that dialog's colour and opacity, faded in when it animates.
void TestRootWindowLayers::modalMaskFollowsTheTopMostDialog()
{
    QFETCH(bool, animate);
    QQuickItem *mask = m_root->item(QStringLiteral("modalMask"));
    QVERIFY(!mask->isVisible());
    QObject *dialog = m_root->find(QStringLiteral("globalConfirmDialog"));
    dialog->setProperty("animateDialog", animate);
    dialog->setProperty("modalMaskColor", QColor(QStringLiteral("#204060")));
    dialog->setProperty("modalMaskOpacity", 0.5);
    // The dialog's opacity setter writes this line itself.
    QCOMPARE(m_root->warnings().warnings(),
        QStringList { QStringLiteral("Floating point comparison needs context sanity check") });
    m_root->clearWarnings();
    RootWindowFixture::call(dialog, "show");
    QCOMPARE(m_root->guiManager()->topMostDialog(), dialog);
    QVERIFY(mask->isVisible());
    QCOMPARE(mask->property("color").value<QColor>(), QColor(QStringLiteral("#204060")));
    if (animate)
        QVERIFY(mask->opacity() < 0.5);
    else
        QCOMPARE(mask->opacity(), 0.5);
    QTRY_COMPARE(mask->opacity(), 0.5);
    // A second dialog on top gives its own values.
    QObject *keypad = m_root->find(QStringLiteral("globalKeypad"));
    keypad->setProperty("animateDialog", false);
    keypad->setProperty("modalMaskOpacity", 0.25);
    RootWindowFixture::call(keypad, "show");
    QCOMPARE(m_root->guiManager()->topMostDialog(), keypad);
    QCOMPARE(mask->opacity(), 0.25);
    QCOMPARE(mask->property("color").value<QColor>(), QColor(Qt::black));
    // Back to the first dialog's values, then the mask goes with the last dialog.
    RootWindowFixture::call(keypad, "close");
    QCOMPARE(m_root->guiManager()->topMostDialog(), dialog);
    QTRY_COMPARE(mask->opacity(), 0.5);
    QCOMPARE(mask->property("color").value<QColor>(), QColor(QStringLiteral("#204060")));
    RootWindowFixture::call(dialog, "close");
    QVERIFY(!mask->isVisible());
    keypad->setProperty("animateDialog", true);
    keypad->setProperty("modalMaskOpacity", 0.9);
    dialog->setProperty("animateDialog", true);
    dialog->setProperty("modalMaskColor", QColor(Qt::black));
    dialog->setProperty("modalMaskOpacity", 0.9);
    m_root->clearWarnings();
}

void TestRootWindowLayers::modalMaskSwallowsClicks_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

// While a dialog is up, a click beside it reaches nothing below the mask (a probe area of the test below it).
void TestRootWindowLayers::modalMaskSwallowsClicks()
{
    QFETCH(int, button);
    QQmlComponent component(m_root->environment()->viewer());
    component.setData("import QtQuick 2.15\n"
                      "MouseArea { z: 50; anchors.fill: parent; acceptedButtons: Qt.AllButtons }\n",
        QUrl());
    std::unique_ptr<QQuickItem> probe(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(probe, qPrintable(component.errorString()));
    probe->setParentItem(m_root->mainItem());
    QSignalSpy pressed(probe.get(), SIGNAL(pressed(QQuickMouseEvent *)));
    QObject *dialog = m_root->find(QStringLiteral("globalConfirmDialog"));
    RootWindowFixture::call(dialog, "show");
    m_root->clickAt(QPointF(20, 20), Qt::MouseButton(button));
    QCOMPARE(pressed.count(), 0);
    RootWindowFixture::call(dialog, "close");
    m_root->clickAt(QPointF(20, 20), Qt::MouseButton(button));
    QCOMPARE(pressed.count(), 1);
}

// The toast shows the GUI manager's text while it says so, above the top-most dialog and the mask.
void TestRootWindowLayers::toastIsAboveEverything()
{
    QQuickItem *toast = m_root->item(QStringLiteral("toast"));
    QObject *dialog = m_root->find(QStringLiteral("globalConfirmDialog"));
    RootWindowFixture::call(dialog, "show");
    m_root->guiManager()->displayToast(QStringLiteral("Door opened"), 5);
    QVERIFY(toast->isVisible());
    QCOMPARE(toast->property("message").toString(), QStringLiteral("Door opened"));
    qreal highest = 0;
    for (QQuickItem *child : m_root->mainItem()->childItems()) {
        if (child != toast)
            highest = std::max(highest, child->z());
    }
    QVERIFY2(toast->z() > highest, qPrintable(QString::number(highest)));
    QVERIFY(toast->parentItem() == m_root->mainItem());
    RootWindowFixture::call(dialog, "close");
}

// Loaded on Linux only, above the mask and below the toast; without a touch player or recorder it stays hidden.
void TestRootWindowLayers::touchSimulationIndicatorOnLinuxOnly()
{
    QQuickItem *loader = m_root->item(QStringLiteral("touchSimulationIndicatorLoader"));
    QVERIFY(loader);
    QVERIFY(loader->property("active").toBool());
    QQuickItem *indicator = loader->property("item").value<QQuickItem *>();
    QVERIFY(indicator);
    QVERIFY(!indicator->isVisible());
    QVERIFY(loader->z() > m_root->item(QStringLiteral("modalMask"))->z());
    QVERIFY(loader->z() < m_root->item(QStringLiteral("toast"))->z());
    setContextValue("isLinux", false);
    QCOMPARE(loader->property("active").toBool(), false);
    setContextValue("isLinux", true);
    QVERIFY(loader->property("active").toBool());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestRootWindowLayers)
#include "tst_rootwindowlayers.moc"
