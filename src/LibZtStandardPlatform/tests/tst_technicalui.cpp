/*
 * Runs the TechnicalUI item inside a small QML host and checks what it does to the frame it loads,
 * to the global dialogs and to the GUI manager. The frame is written to a temporary folder once,
 * and each test creates a fresh host through SharedQmlFixture. Tests push state in from three
 * sides: showMenu() switches the manager's module, loadUI starts the loading, and the two bridge
 * objects carry flags, downloads and answers. Results are read from the frame's recording
 * properties, the dialogs and signal spies. The bridge objects live through the whole run, so
 * cleanup() empties them after each test.
 */
#include "GuiTestMain.h"
#include "HardwareEnvironment.h"
#include "SharedQmlFixture.h"

#include "bridge/NimbexProperties.h"
#include "bridge/OrbixProperties.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "menu/MenuItem.h"

#include <QFileInfo>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The technician-menu entry of the root window over the real GUI manager: it loads the GUI settings' menu frame
// (here a small frame of the test) once the window loads its interfaces, only while shown when memory is
// minimised, shows it with the technician module, sets it up by machine model or as a one-page menu, and
// closes the global confirmation and list dialogs when it hides. It follows the cloud service's answers (the
// bridge's Orbix and Nimbex objects) and, when the menu is entered, offers the service's downloads.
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
    void cloudFollowUp_data();
    void cloudFollowUp();
    void installOffer_data();
    void installOffer();
    void installOfferHeightFollowsTheLayout();
    void installOfferWaitsForAnOpenList();
    void chosenDownload_data();
    void chosenDownload();
    void completeBackupAsksFirst();

private:
    // Does not start the loading: the test sets loadUI itself, after whatever it wants to prepare
    // or check first.
    QQuickItem *createHost(bool minimizeMemory, int model = HardwareEnvironment::NewFenzo);
    // A loaded host over the test's cloud services, with the frame ready.
    bool createLoadedHost();
    // Gives the common base type, so the data rows can name a service by a string. The result is
    // null for any other name.
    bridge::qml::CloudUpdateProperties *service(QString const &name) const;
    QList<bridge::qml::CloudUpdateProperties *> services() const { return { m_orbix.get(), m_nimbex.get() }; }
    QQuickItem *listDialog() const { return SharedQmlFixture::find(m_host, QStringLiteral("list")); }
    QQuickItem *confirmDialog() const { return SharedQmlFixture::find(m_host, QStringLiteral("confirm")); }
    // Enters the menu, opens the offer and picks the entry of that label with its OK button.
    bool chooseOffered(QString const &label);
    void showMenu(bool shown);
    QQuickItem *technicalUi() const { return SharedQmlFixture::find(m_host, QStringLiteral("technicalUi")); }
    // Null while no frame is loaded, which the tests use as a check. technicalUi() itself must
    // exist, so a host has to be created first.
    QObject *frame() const { return technicalUi()->property("frame").value<QObject *>(); }

    QTemporaryDir m_frameFolder;
    std::unique_ptr<SharedQmlFixture> m_fixture;
    // The bridge's objects as the program publishes them, here the test's own.
    std::unique_ptr<bridge::qml::OrbixProperties> m_orbix;
    std::unique_ptr<bridge::qml::NimbexProperties> m_nimbex;
    // Not owned: the fixture creates the host and discards it in clear(). It is null between
    // tests, and the find helpers above all start from it.
    QQuickItem *m_host = nullptr;
};

namespace {

// The frame's defaults are the opposite of what a one-page menu needs, for example five pages
// against one and a visible buttons bar against a hidden one, so a setting that is not applied
// shows. goToWithAction() and onExit only record their calls, for the tests to read.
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
        property var actions: []
        function goToWithAction(action) { actions = actions.concat([action]) }
    }
    property int exitCount: 0
    signal exit()
    signal entered()
    onExit: exitCount++
}
)";

// The dialogs keep the ids globalConfirmDialog and globalStringListDialog and the host the id
// window, names that the tested item can reach from its surroundings. loadUI starts false, so
// nothing loads on creation. The list's height goes back to 400 when it closes.
char const Host[] = R"(import QtQuick 2.15
import com.zt.dialogs 1.0
import Zt.ServiceMenu 1.0

Item {
    id: window

    property bool loadUI: false
    property QtObject appLayout: null

    width: 800
    height: 600

    TechnicalUI {
        objectName: "technicalUi"
        anchors.fill: parent
        menuRoot: Component { Item { } }
        content: Component { Item { } }
    }
    // The root window's global dialogs: they answer their target and forget it when they close.
    ZTConfirmDialog {
        id: globalConfirmDialog
        objectName: "confirm"
        property var target: null
        onConfirmed: if (target && typeof target.confirmed === "function") target.confirmed()
        onVisibleChanged: if (!visible) { target = null; title = ""; text = "" }
    }
    ZTListStringChoiceDialog {
        id: globalStringListDialog
        objectName: "list"
        property var target: null
        onItemClicked: if (target && typeof target.onItemSelected === "function") target.onItemSelected(index, label)
        onVisibleChanged: if (!visible) { target = null; model = []; title = ""; buttonOkLabel = ""; height = 400 }
    }
}
)";

} // namespace

void TestTechnicalUi::initTestCase()
{
    // The scene graph backend can be chosen only before the first window is created, so this comes
    // ahead of the fixture.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QString const frameFile = m_frameFolder.filePath(QStringLiteral("TestFrame.qml"));
    QFile file(frameFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(TestFrame);
    // Closed before the fixture is made, so that the whole text is on disk when QML reads the
    // file.
    file.close();
    // The settings callback puts the test's frame file in place of the service menu file, as a URL
    // string. It holds its own copy of the path.
    m_fixture = std::make_unique<SharedQmlFixture>([frameFile](TestGuiSettings &settings) {
        settings.m_serviceMenuQmlFile = QUrl::fromLocalFile(frameFile).toString();
    });
    QVERIFY(m_fixture->isReady());
    m_orbix = std::make_unique<bridge::qml::OrbixProperties>();
    m_nimbex = std::make_unique<bridge::qml::NimbexProperties>();
}

void TestTechnicalUi::cleanupTestCase()
{
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    // The fixture goes before the bridge objects, because hosts receive plain pointers to those
    // and must not outlive them.
    m_fixture.reset();
    m_orbix.reset();
    m_nimbex.reset();
}

void TestTechnicalUi::cleanup()
{
    // The host goes first, together with the pointer to it, so that the resets below are not
    // followed by the old host.
    m_fixture->clear();
    m_host = nullptr;
    showMenu(false);
    // Takes the downloads from both services. A leftover one would be offered by the next test
    // that emits entered().
    for (bridge::qml::CloudUpdateProperties *each : services()) {
        for (QString const &name : each->softwareUpdateAvailableList())
            each->removeSoftwareUpdateAvailable(name);
    }
    m_orbix->setActive(false);
    m_nimbex->setEnabled(false);
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
}

QQuickItem *TestTechnicalUi::createHost(bool minimizeMemory, int model)
{
    // Passes only the memory setting and the model. Orbix and Nimbex are not handed over here, so
    // tests about the cloud services use createLoadedHost().
    m_host = m_fixture->create(
        Host, { { QStringLiteral("minimizeMemoryUsage"), minimizeMemory }, { QStringLiteral("machineModel"), model } });
    return m_host;
}

void TestTechnicalUi::showMenu(bool shown)
{
    // The module is hidden by going to the user selection, the way the program leaves the menu,
    // instead of by setting a flag.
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
    // The rows follow one rule: loaded = loadUI and (not minimizeMemory or shown). For example,
    // minimised and hidden gives false even with loadUI set, while hidden without minimising gives
    // true.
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
    // The module's state is set before the host exists, so the item has to read the state at
    // creation and not only follow later changes.
    showMenu(shown);
    QCOMPARE(m_fixture->manager()->serviceMenuModule()->visible(), shown);
    QVERIFY(createHost(minimizeMemory));
    // Nothing may be ready before loadUI is set, whatever the row says about memory and
    // visibility.
    QVERIFY(!technicalUi()->property("isReady").toBool());
    QVERIFY(m_host->setProperty("loadUI", loadUI));
    QTRY_COMPARE(technicalUi()->property("isReady").toBool(), loaded);
    QCOMPARE(frame() != nullptr, loaded);
    auto *loader = SharedQmlFixture::find(technicalUi(), QStringLiteral("technicalUiLoader"));
    QVERIFY(loader);
    // Visibility follows the module alone. In the rows before the interfaces load, the loader is
    // visible although it holds no frame.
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
    // The string form of the signal is used because isReady is reached through the item's
    // meta-object, with no C++ class to name. The spy starts before the first change, so that one
    // is counted too.
    QSignalSpy ready(technicalUi(), SIGNAL(isReadyChanged()));
    showMenu(true);
    QTRY_VERIFY(technicalUi()->property("isReady").toBool());
    showMenu(false);
    QTRY_VERIFY(!technicalUi()->property("isReady").toBool());
    QCOMPARE(frame(), nullptr);
    showMenu(true);
    QTRY_VERIFY(technicalUi()->property("isReady").toBool());
    // One change each for loading, unloading and loading again. A further one would mean that the
    // frame had been reloaded without need.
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
    // Stands for the models without a definition of their own, which get the general one.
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
    // These are the test frame's own defaults: with a menu definition the entry must leave them
    // alone. onePageMenu() checks the opposite case.
    QVERIFY(frame()->property("isStaticMenu").toBool());
    QVERIFY(frame()->property("buttonsBarVisible").toBool());
}

// Without the menu from QML the frame becomes a one-page menu of the entry's components; hide() leaves it,
// and the frame's exit is the entry's.
void TestTechnicalUi::onePageMenu()
{
    QVERIFY(createHost(false));
    // Set before loadUI, so that the frame is set up as a one-page menu from its first moment.
    QVERIFY(technicalUi()->setProperty("menuFromQml", false));
    // 42 is an arbitrary value, different from the frame's default of -1, that has to arrive as
    // its rootIndex.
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
    // Compared as pointers: the frame must hold the very components that the host gave to the
    // entry.
    QCOMPARE(
        menu->property("menuComponent").value<QObject *>(), technicalUi()->property("menuRoot").value<QObject *>());
    QCOMPARE(
        menu->property("contentComponent").value<QObject *>(), technicalUi()->property("content").value<QObject *>());
    auto *tree = menu->property("serviceMenuTree").value<QObject *>();
    QCOMPARE(tree->property("maxPagesLoaded").toInt(), 1);
    QVERIFY(!tree->property("checkActions").toBool());
    // The frame is already loaded here, so this shows that the setting keeps following the entry
    // and is not just copied once.
    QVERIFY(technicalUi()->setProperty("checkActions", true));
    QVERIFY(tree->property("checkActions").toBool());

    QSignalSpy exit(technicalUi(), SIGNAL(exit()));
    // hide() has to raise the frame's exit signal, counted by exitCount, and that signal has to
    // come out as the entry's own exit. Each is expected exactly once.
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
    // Both dialogs are opened directly, without the menu having asked for them, and they register
    // with the manager, hence the two entries checked next.
    SharedQmlFixture::evaluate(confirm, "show()");
    SharedQmlFixture::evaluate(list, "show()");
    QCOMPARE(m_fixture->manager()->dialogs().size(), 2);
    showMenu(false);
    // Checked without waiting, so the dialogs have to close within the call that hides the module.
    QVERIFY(!confirm->isVisible());
    QVERIFY(!list->isVisible());
    QCOMPARE(m_fixture->manager()->topMostDialog(), nullptr);
    // Still loaded: only hidden.
    QVERIFY(technicalUi()->property("isReady").toBool());
}

bool TestTechnicalUi::createLoadedHost()
{
    // The services are handed over as QObject pointers under the names that the QML code looks up.
    // Flags and downloads can be set on them before or after this call.
    m_host = m_fixture->create(Host,
        { { QStringLiteral("minimizeMemoryUsage"), false },
            { QStringLiteral("machineModel"), HardwareEnvironment::NewFenzo },
            { QStringLiteral("Orbix"), QVariant::fromValue<QObject *>(m_orbix.get()) },
            { QStringLiteral("Nimbex"), QVariant::fromValue<QObject *>(m_nimbex.get()) } });
    // setProperty() returns false when the QML item does not declare the property, so a renamed
    // loadUI fails here and not after the time-out.
    if (!m_host || !m_host->setProperty("loadUI", true))
        return false;
    // Waits for the frame for up to 5 s and returns false if it does not come, which the callers
    // turn into a test failure.
    return QTest::qWaitFor([this] { return technicalUi()->property("isReady").toBool(); }, 5000);
}

bridge::qml::CloudUpdateProperties *TestTechnicalUi::service(QString const &name) const
{
    if (name == QLatin1String("Orbix"))
        return m_orbix.get();
    if (name == QLatin1String("Nimbex"))
        return m_nimbex.get();
    return nullptr;
}

namespace {

// The enumerators travel through the data table as int, which is why answer() takes an int.
enum Answer
{
    ApplicationUpdate,
    ConfigGroupUncompress,
    ConfigGroupImport,
    CompleteBackupUncompress,
    UiUpdateUncompress
};

// Emits the service's own signal directly, so no cloud connection takes part. The import of a
// configuration group is the one answer without a message, and its text is dropped.
void answer(bridge::qml::CloudUpdateProperties *service, int which, bool succeeded, QString const &message)
{
    switch (which) {
    case ApplicationUpdate:
        emit service->applicationUpdateFinished(succeeded, message);
        break;
    case ConfigGroupUncompress:
        emit service->configGroupUncompressFinished(succeeded, message);
        break;
    case ConfigGroupImport:
        emit service->configGroupImportFinished(succeeded);
        break;
    case CompleteBackupUncompress:
        emit service->completeBackupUncompressFinished(succeeded, message);
        break;
    case UiUpdateUncompress:
        emit service->uiUpdateUncompressFinished(succeeded, message);
        break;
    }
}

} // namespace

// The answers of the followed service (Orbix while active, else Nimbex while enabled): failures toasted with the
// service's message, successes that lead on to the page of the imported item; the other service is not heard.
void TestTechnicalUi::cloudFollowUp_data()
{
    QTest::addColumn<bool>("orbixActive");
    QTest::addColumn<bool>("nimbexEnabled");
    QTest::addColumn<QString>("answering");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("action");
    // Marks a row that must not lead to any page. The test turns a negative action into an empty
    // list.
    int const none = -1;
    struct Row
    {
        // One kind of answer with both outcomes: failure is the whole toast expected when it
        // fails, empty for none, and successAction the page expected when it succeeds.
        char const *name;
        int answer;
        char const *failure;
        int successAction;
    };
    Row const rows[] = {
        { "application update", ApplicationUpdate, "Failed to start software update : disk full", none },
        { "configuration group unzip", ConfigGroupUncompress,
            "Configuration group import failed (archive unzip not possible) : disk full", none },
        { "configuration group import", ConfigGroupImport, "", MenuItem::ActionImportGroup },
        { "complete backup unzip", CompleteBackupUncompress,
            "Complete backup import failed (archive unzip not possible) : disk full",
            MenuItem::ActionEnvironmentImportExport },
        { "UI update unzip", UiUpdateUncompress, "UI update import failed : disk full",
            MenuItem::ActionSelectGuiCustos },
    };
    // Two services with five answers, each failed and succeeded, make 20 rows. In these the
    // answering service is the only one switched on.
    for (char const *serviceName : { "Orbix", "Nimbex" }) {
        bool const orbix = QByteArray(serviceName) == "Orbix";
        for (Row const &row : rows) {
            // A failure row expects the toast and no page; the success row below expects no toast
            // and the page, if there is one.
            QTest::addRow("%s, %s failed", serviceName, row.name)
                << orbix << !orbix << serviceName << row.answer << false << row.failure << none;
            QTest::addRow("%s, %s succeeded", serviceName, row.name)
                << orbix << !orbix << serviceName << row.answer << true << "" << row.successAction;
        }
    }
    QTest::newRow("Orbix inactive") << false << false << "Orbix" << int(ApplicationUpdate) << false << "" << none;
    QTest::newRow("Nimbex disabled") << false << false << "Nimbex" << int(UiUpdateUncompress) << true << "" << none;
    // With both switched on only Orbix is followed, so this failure must pass without a toast,
    // while the Orbix answer in the next row must still lead to its page.
    QTest::newRow("Nimbex beside an active Orbix")
        << true << true << "Nimbex" << int(ApplicationUpdate) << false << "" << none;
    QTest::newRow("Orbix beside an enabled Nimbex")
        << true << true << "Orbix" << int(ConfigGroupImport) << true << "" << int(MenuItem::ActionImportGroup);
}

void TestTechnicalUi::cloudFollowUp()
{
    QFETCH(bool, orbixActive);
    QFETCH(bool, nimbexEnabled);
    QFETCH(QString, answering);
    QFETCH(int, answer);
    QFETCH(bool, succeeded);
    QFETCH(QString, toast);
    QFETCH(int, action);
    // Set before the host is created, so the item has to choose the service to follow from the
    // state it finds.
    m_orbix->setActive(orbixActive);
    m_nimbex->setEnabled(nimbexEnabled);
    QVERIFY(createLoadedHost());
    // Made after loading, so it counts only the toasts of the answer. The leading :: in the call
    // below reaches the helper function, which the local variable of the same name hides.
    QSignalSpy toasts(m_fixture->manager(), &GuiManager::toastChanged);
    ::answer(service(answering), answer, succeeded, QStringLiteral("disk full"));
    // A toast must come exactly when the row has a text. The service's message, here "disk full",
    // ends up after the colon.
    QCOMPARE(toasts.isEmpty(), toast.isEmpty());
    if (!toast.isEmpty())
        QCOMPARE(m_fixture->manager()->toastText(), toast);
    auto *tree = frame()->property("serviceMenuTree").value<QObject *>();
    QVariantList const actions = tree->property("actions").toList();
    // The whole recorded list is compared, so a second jump or a wrong page fails as well.
    QCOMPARE(actions, action < 0 ? QVariantList() : QVariantList { action });
}

// Entering the menu lists the waiting downloads of the service that has them, Orbix first; none without one.
void TestTechnicalUi::installOffer_data()
{
    QTest::addColumn<bool>("orbixActive");
    QTest::addColumn<bool>("orbixDownloads");
    QTest::addColumn<bool>("nimbexEnabled");
    QTest::addColumn<bool>("nimbexDownloads");
    QTest::addColumn<QString>("offering");
    // A service can offer only when it is switched on and has downloads. An empty last column
    // means that no list may open.
    QTest::newRow("Orbix active") << true << true << false << false << "Orbix";
    QTest::newRow("Orbix and Nimbex") << true << true << true << true << "Orbix";
    QTest::newRow("Nimbex enabled") << false << false << true << true << "Nimbex";
    // Orbix has downloads but is inactive, so they are passed over. In the next row it is active
    // with nothing to install, and Nimbex gets its turn as well.
    QTest::newRow("Nimbex, Orbix inactive with downloads") << false << true << true << true << "Nimbex";
    QTest::newRow("Nimbex, Orbix active without downloads") << true << false << true << true << "Nimbex";
    QTest::newRow("neither") << false << true << false << true << "";
    QTest::newRow("nothing downloaded") << true << false << true << false << "";
}

void TestTechnicalUi::installOffer()
{
    QFETCH(bool, orbixActive);
    QFETCH(bool, orbixDownloads);
    QFETCH(bool, nimbexEnabled);
    QFETCH(bool, nimbexDownloads);
    QFETCH(QString, offering);
    m_orbix->setActive(orbixActive);
    m_nimbex->setEnabled(nimbexEnabled);
    if (orbixDownloads)
        m_orbix->addSoftwareUpdateAvailable(m_orbix->applicationUpdateName());
    // Two entries here against one for Orbix, so the comparison of the list's model can tell the
    // services apart.
    if (nimbexDownloads) {
        m_nimbex->addSoftwareUpdateAvailable(m_nimbex->uiUpdateName());
        m_nimbex->addSoftwareUpdateAvailable(m_nimbex->completeBackupName());
    }
    QVERIFY(createLoadedHost());
    // Having downloads must not open the list by itself: only entering the menu does, which the
    // frame reports through its entered() signal.
    QVERIFY(!listDialog()->isVisible());
    SharedQmlFixture::evaluate(frame(), QStringLiteral("entered()"));
    QCOMPARE(listDialog()->isVisible(), !offering.isEmpty());
    if (offering.isEmpty())
        return;
    QCOMPARE(listDialog()->property("model").toStringList(), service(offering)->softwareUpdateAvailableList());
    QCOMPARE(
        listDialog()->property("title").toString(), QStringLiteral("Some downloaded software update are available."));
    QCOMPARE(listDialog()->property("buttonOkLabel").toString(), QStringLiteral("Install"));
    // A third of the layout's dialog height; 400 without a layout.
    QCOMPARE(listDialog()->height(), 400.0);
}

void TestTechnicalUi::installOfferHeightFollowsTheLayout()
{
    m_orbix->setActive(true);
    m_orbix->addSoftwareUpdateAvailable(m_orbix->configGroupName());
    QVERIFY(createLoadedHost());
    // A layout with a dialog height of 960 gives 960 / 3 = 320, clearly different from the 400
    // used without one. It is set after loading, so the height has to be worked out when the list
    // opens.
    QQuickItem *layout = m_fixture->create("import QtQuick 2.15\nItem { property real dialogsHeight: 960 }");
    QVERIFY(layout);
    QVERIFY(m_host->setProperty("appLayout", QVariant::fromValue<QObject *>(layout)));
    SharedQmlFixture::evaluate(frame(), QStringLiteral("entered()"));
    QVERIFY(listDialog()->isVisible());
    QCOMPARE(listDialog()->height(), 320.0);
}

// A list dialog already open stays as it is.
void TestTechnicalUi::installOfferWaitsForAnOpenList()
{
    m_orbix->setActive(true);
    m_orbix->addSoftwareUpdateAvailable(m_orbix->applicationUpdateName());
    QVERIFY(createLoadedHost());
    // Plays another part of the program that is using the list. Title and target must stay
    // untouched, or its answer would go to the wrong receiver.
    QVERIFY(listDialog()->setProperty("title", QStringLiteral("Choose playlist")));
    SharedQmlFixture::evaluate(listDialog(), QStringLiteral("show()"));
    SharedQmlFixture::evaluate(frame(), QStringLiteral("entered()"));
    QCOMPARE(listDialog()->property("title").toString(), QStringLiteral("Choose playlist"));
    QVERIFY(!listDialog()->property("target").value<QObject *>());
}

// Goes the way a user does: enter, click the entry, click OK. False means that the list did not
// open, a click failed, or the list was still open afterwards.
bool TestTechnicalUi::chooseOffered(QString const &label)
{
    SharedQmlFixture::evaluate(frame(), QStringLiteral("entered()"));
    QQuickItem *list = listDialog();
    if (!list->isVisible())
        return false;
    // The entries are named by their position in the model, so the label is turned into an index
    // first.
    int const index = list->property("model").toStringList().indexOf(label);
    QQuickItem *entry = SharedQmlFixture::find(list, QStringLiteral("listEntry%1").arg(index));
    // The entry is clicked before the OK button, since OK answers with the selected entry. When
    // the first click fails the second is not tried.
    if (!m_fixture->click(entry) || !m_fixture->click(SharedQmlFixture::find(list, QStringLiteral("okButton"))))
        return false;
    return !list->isVisible();
}

// The chosen label asks the offering service for its installation.
void TestTechnicalUi::chosenDownload_data()
{
    QTest::addColumn<QString>("offering");
    QTest::addColumn<QString>("label");
    // The request is kept in the form the SIGNAL() macro produces, so it can be compared directly
    // with the list of signals that the test spies on.
    QTest::addColumn<QByteArray>("request");
    for (char const *offering : { "Orbix", "Nimbex" }) {
        QTest::addRow("%s application", offering)
            << offering << "Application update" << QByteArray(SIGNAL(updateApplication()));
        QTest::addRow("%s configuration group", offering)
            << offering << "Configuration group" << QByteArray(SIGNAL(importConfigGroup()));
        QTest::addRow("%s GUI update", offering) << offering << "GUI update" << QByteArray(SIGNAL(importUiUpdate()));
    }
}

void TestTechnicalUi::chosenDownload()
{
    QFETCH(QString, offering);
    QFETCH(QString, label);
    QFETCH(QByteArray, request);
    bool const orbix = offering == QLatin1String("Orbix");
    m_orbix->setActive(orbix);
    // Nimbex is enabled in all rows. In the Orbix rows it must stay silent beside an active Orbix,
    // and in the Nimbex rows Orbix is inactive.
    m_nimbex->setEnabled(true);
    bridge::qml::CloudUpdateProperties *offered = service(offering);
    // The cast gives both branches of the conditional the same base type, as the two pointer types
    // have no common one by themselves.
    bridge::qml::CloudUpdateProperties *other
        = orbix ? static_cast<bridge::qml::CloudUpdateProperties *>(m_nimbex.get()) : m_orbix.get();
    // Both services hold the same three downloads, so a request sent to the wrong one is not
    // hidden by a missing entry.
    for (bridge::qml::CloudUpdateProperties *each : { offered, other }) {
        each->addSoftwareUpdateAvailable(each->applicationUpdateName());
        each->addSoftwareUpdateAvailable(each->configGroupName());
        each->addSoftwareUpdateAvailable(each->uiUpdateName());
    }
    QVERIFY(createLoadedHost());
    QList<QByteArray> const requests { SIGNAL(updateApplication()), SIGNAL(importConfigGroup()),
        SIGNAL(importUiUpdate()), SIGNAL(importCompleteBackup()) };
    // QSignalSpy is a QObject and can be neither copied nor moved, so the vectors hold pointers to
    // the spies.
    std::vector<std::unique_ptr<QSignalSpy>> offeredSpies;
    std::vector<std::unique_ptr<QSignalSpy>> otherSpies;
    for (QByteArray const &signal : requests) {
        offeredSpies.push_back(std::make_unique<QSignalSpy>(offered, signal.constData()));
        otherSpies.push_back(std::make_unique<QSignalSpy>(other, signal.constData()));
    }
    QVERIFY(chooseOffered(label));
    // Exactly one request is expected, from the offering service and for the chosen label. The
    // other three signals and the whole other service must stay silent.
    for (int i = 0; i < requests.size(); ++i) {
        QCOMPARE(offeredSpies[i]->count(), requests[i] == request ? 1 : 0);
        QCOMPARE(otherSpies[i]->count(), 0);
    }
    // These three downloads install without a question. Only the complete backup asks, as the next
    // test shows.
    QVERIFY(!confirmDialog()->isVisible());
}

// A complete backup replaces the playlists and the factory settings: imported only once the technician confirms.
void TestTechnicalUi::completeBackupAsksFirst()
{
    m_orbix->setActive(true);
    m_orbix->addSoftwareUpdateAvailable(m_orbix->completeBackupName());
    QVERIFY(createLoadedHost());
    QSignalSpy imports(m_orbix.get(), &bridge::qml::OrbixProperties::importCompleteBackup);
    QVERIFY(chooseOffered(m_orbix->completeBackupName()));
    QVERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Importing"));
    QCOMPARE(confirmDialog()->property("text").toString(),
        QStringLiteral("This operation will remove all current playlists files.\nThe default factory settings will be "
                       "lost, including the optimized energy performances for specific codes.\nContinue?"));
    // Cancelling must send nothing. The download also stays on offer, since the same label can be
    // chosen again below.
    QVERIFY(m_fixture->click(SharedQmlFixture::find(confirmDialog(), QStringLiteral("cancelButton"))));
    QVERIFY(!confirmDialog()->isVisible());
    QCOMPARE(imports.count(), 0);

    QVERIFY(chooseOffered(m_orbix->completeBackupName()));
    QVERIFY(m_fixture->click(SharedQmlFixture::find(confirmDialog(), QStringLiteral("confirmButton"))));
    // The count covers both rounds, so one import means that the confirmation caused it and the
    // cancelled round added none.
    QCOMPARE(imports.count(), 1);
}

ZT_GUI_TEST_MAIN(TestTechnicalUi)
#include "tst_technicalui.moc"
