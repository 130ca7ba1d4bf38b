#include "GuiTestMain.h"
#include "HardwareEnvironment.h"
#include "SharedQmlFixture.h"

#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"

#include <QFileInfo>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The technician-menu entry of the root window over the real GUI manager: it loads the GUI settings' menu frame
// (here a small frame of the test) once the window loads its interfaces, only while shown when memory is
// minimised, shows it with the technician module, sets it up by machine model or as a one-page menu, and
// closes the global confirmation and list dialogs when it hides.
class TestTechnicalUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void loading_data();
    void loading();
    void minimisedMemoryFollowsModule();
    void menuSourceByModel_data();
    void menuSourceByModel();
    void onePageMenu();
    void hidingClosesGlobalDialogs();

private:
    QQuickItem *createHost(bool minimizeMemory, int model = HardwareEnvironment::NewFenzo);
    void showMenu(bool shown);
    QQuickItem *technicalUi() const { return SharedQmlFixture::find(m_host, QStringLiteral("technicalUi")); }
    QObject *frame() const { return technicalUi()->property("frame").value<QObject *>(); }

    QTemporaryDir m_frameFolder;
    std::unique_ptr<SharedQmlFixture> m_fixture;
    QQuickItem *m_host = nullptr;
};

namespace {

char const TestFrame[] = R"(import QtQuick 2.15

Item {
    objectName: "testFrame"
    property string menuSource: ""
    property bool isStaticMenu: true
    property Component menuComponent: null
    property Component contentComponent: null
    property bool buttonsBarVisible: true
    property bool historyVisible: true
    property bool searchVisible: true
    property int rootIndex: -1
    property bool showItemHierarchy: true
    property bool forceAllMenuVisible: false
    property QtObject serviceMenuTree: QtObject {
        property bool checkActions: false
        property int maxPagesLoaded: 5
    }
    property int exitCount: 0
    signal exit()
    onExit: exitCount++
}
)";

char const Host[] = R"(import QtQuick 2.15
import com.zt.dialogs 1.0
import Zt.ServiceMenu 1.0

Item {
    id: window

    property bool loadUI: false

    width: 800
    height: 600

    TechnicalUI {
        objectName: "technicalUi"
        anchors.fill: parent
        menuRoot: Component { Item { } }
        content: Component { Item { } }
    }
    ZTConfirmDialog { id: globalConfirmDialog; objectName: "confirm" }
    ZTListStringChoiceDialog { id: globalStringListDialog; objectName: "list" }
}
)";

} // namespace

void TestTechnicalUi::initTestCase()
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QString const frameFile = m_frameFolder.filePath(QStringLiteral("TestFrame.qml"));
    QFile file(frameFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(TestFrame);
    file.close();
    m_fixture = std::make_unique<SharedQmlFixture>([frameFile](TestGuiSettings &settings) {
        settings.m_serviceMenuQmlFile = QUrl::fromLocalFile(frameFile).toString();
    });
    QVERIFY(m_fixture->isReady());
}

void TestTechnicalUi::cleanupTestCase()
{
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
}

void TestTechnicalUi::cleanup()
{
    m_fixture->clear();
    m_host = nullptr;
    showMenu(false);
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
}

QQuickItem *TestTechnicalUi::createHost(bool minimizeMemory, int model)
{
    m_host = m_fixture->create(
        Host, { { QStringLiteral("minimizeMemoryUsage"), minimizeMemory }, { QStringLiteral("machineModel"), model } });
    return m_host;
}

void TestTechnicalUi::showMenu(bool shown)
{
    if (shown)
        m_fixture->manager()->showServiceMenu();
    else
        m_fixture->manager()->showUserSelection();
}

// Loaded once the window loads its interfaces: always without memory minimising, only while shown with it;
// visible exactly with the technician module.
void TestTechnicalUi::loading_data()
{
    QTest::addColumn<bool>("loadUI");
    QTest::addColumn<bool>("minimizeMemory");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("before the interfaces load, shown") << false << false << true << false;
    QTest::newRow("before the interfaces load, minimised and shown") << false << true << true << false;
    QTest::newRow("loaded, hidden") << true << false << false << true;
    QTest::newRow("loaded, shown") << true << false << true << true;
    QTest::newRow("minimised, hidden") << true << true << false << false;
    QTest::newRow("minimised, shown") << true << true << true << true;
}

void TestTechnicalUi::loading()
{
    QFETCH(bool, loadUI);
    QFETCH(bool, minimizeMemory);
    QFETCH(bool, shown);
    QFETCH(bool, loaded);
    showMenu(shown);
    QCOMPARE(m_fixture->manager()->serviceMenuModule()->visible(), shown);
    QVERIFY(createHost(minimizeMemory));
    QVERIFY(!technicalUi()->property("isReady").toBool());
    QVERIFY(m_host->setProperty("loadUI", loadUI));
    QTRY_COMPARE(technicalUi()->property("isReady").toBool(), loaded);
    QCOMPARE(frame() != nullptr, loaded);
    auto *loader = SharedQmlFixture::find(technicalUi(), QStringLiteral("technicalUiLoader"));
    QVERIFY(loader);
    QCOMPARE(loader->isVisible(), shown);
    QCOMPARE(technicalUi()->isVisible(), shown);
    if (loaded)
        QCOMPARE(frame()->objectName(), QStringLiteral("testFrame"));
}

// With memory minimised the frame comes with the technician module and goes with it.
void TestTechnicalUi::minimisedMemoryFollowsModule()
{
    QVERIFY(createHost(true));
    QVERIFY(m_host->setProperty("loadUI", true));
    QVERIFY(!technicalUi()->property("isReady").toBool());
    QSignalSpy ready(technicalUi(), SIGNAL(isReadyChanged()));
    showMenu(true);
    QTRY_VERIFY(technicalUi()->property("isReady").toBool());
    showMenu(false);
    QTRY_VERIFY(!technicalUi()->property("isReady").toBool());
    QCOMPARE(frame(), nullptr);
    showMenu(true);
    QTRY_VERIFY(technicalUi()->property("isReady").toBool());
    QCOMPARE(ready.count(), 3);
}

void TestTechnicalUi::menuSourceByModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("source");
    QTest::newRow("VeltaMiravel") << int(HardwareEnvironment::VeltaMiravel)
                                  << "qrc:/qml/Technical/ServiceMenuDefinitionVeltaMiravel.qml";
    QTest::newRow("NewFenzo") << int(HardwareEnvironment::NewFenzo)
                              << "qrc:/qml/Technical/ServiceMenuDefinitionNewFenzo.qml";
    QTest::newRow("Tamber") << int(HardwareEnvironment::Tamber) << "qrc:/Zt/ServiceMenu/ServiceMenuDefinition.qml";
}

// The frame reads the model's menu definition; the rest of it is left as it is.
void TestTechnicalUi::menuSourceByModel()
{
    QFETCH(int, model);
    QFETCH(QString, source);
    QVERIFY(createHost(false, model));
    QVERIFY(m_host->setProperty("loadUI", true));
    QTRY_VERIFY(technicalUi()->property("isReady").toBool());
    // The module's own definition for the other models, beside it in the plug-in's collection.
    QCOMPARE(frame()->property("menuSource").toString(), source);
    QVERIFY(frame()->property("isStaticMenu").toBool());
    QVERIFY(frame()->property("buttonsBarVisible").toBool());
}

// Without the menu from QML the frame becomes a one-page menu of the entry's components; hide() leaves it,
// and the frame's exit is the entry's.
void TestTechnicalUi::onePageMenu()
{
    QVERIFY(createHost(false));
    QVERIFY(technicalUi()->setProperty("menuFromQml", false));
    QVERIFY(technicalUi()->setProperty("actionRoot", 42));
    QVERIFY(technicalUi()->setProperty("checkActions", false));
    QVERIFY(m_host->setProperty("loadUI", true));
    QTRY_VERIFY(technicalUi()->property("isReady").toBool());
    QObject *menu = frame();
    QCOMPARE(menu->property("menuSource").toString(), QString());
    QVERIFY(!menu->property("isStaticMenu").toBool());
    QVERIFY(!menu->property("buttonsBarVisible").toBool());
    QVERIFY(!menu->property("historyVisible").toBool());
    QVERIFY(!menu->property("searchVisible").toBool());
    QVERIFY(!menu->property("showItemHierarchy").toBool());
    QVERIFY(menu->property("forceAllMenuVisible").toBool());
    QCOMPARE(menu->property("rootIndex").toInt(), 42);
    QCOMPARE(
        menu->property("menuComponent").value<QObject *>(), technicalUi()->property("menuRoot").value<QObject *>());
    QCOMPARE(
        menu->property("contentComponent").value<QObject *>(), technicalUi()->property("content").value<QObject *>());
    auto *tree = menu->property("serviceMenuTree").value<QObject *>();
    QCOMPARE(tree->property("maxPagesLoaded").toInt(), 1);
    QVERIFY(!tree->property("checkActions").toBool());
    QVERIFY(technicalUi()->setProperty("checkActions", true));
    QVERIFY(tree->property("checkActions").toBool());

    QSignalSpy exit(technicalUi(), SIGNAL(exit()));
    SharedQmlFixture::evaluate(technicalUi(), "hide()");
    QCOMPARE(menu->property("exitCount").toInt(), 1);
    QCOMPARE(exit.count(), 1);
}

// Leaving the technician menu closes the global confirmation and list dialogs that it may have opened.
void TestTechnicalUi::hidingClosesGlobalDialogs()
{
    showMenu(true);
    QVERIFY(createHost(false));
    QVERIFY(m_host->setProperty("loadUI", true));
    QTRY_VERIFY(technicalUi()->property("isReady").toBool());
    QQuickItem *confirm = SharedQmlFixture::find(m_host, QStringLiteral("confirm"));
    QQuickItem *list = SharedQmlFixture::find(m_host, QStringLiteral("list"));
    SharedQmlFixture::evaluate(confirm, "show()");
    SharedQmlFixture::evaluate(list, "show()");
    QCOMPARE(m_fixture->manager()->dialogs().size(), 2);
    showMenu(false);
    QVERIFY(!confirm->isVisible());
    QVERIFY(!list->isVisible());
    QCOMPARE(m_fixture->manager()->topMostDialog(), nullptr);
    // Still loaded: only hidden.
    QVERIFY(technicalUi()->property("isReady").toBool());
}

ZT_GUI_TEST_MAIN(TestTechnicalUi)
#include "tst_technicalui.moc"
