/*
 * Qt Test cases that drive a ServiceMenuModule over a real core environment and a menu loaded from
 * QML. Before each test function and each data row, init() builds the environment, loads the menu
 * and logs in; cleanup() checks for QML warnings and tears both down. Toasts never reach a screen:
 * the environment made in init() collects them in a list that the tests compare and clear. Each
 * test builds its own module on the stack, so signal spies and registered trees start fresh.
 */
#include "ActiveConfigurationFixture.h"
#include "MenuQmlFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "Path.h"
#include "TechnicalUser.h"
#include "configuration/GeneralSettings.h"
#include "database/DatabaseSecrets.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/Machine.h"
#include "machine/Maintenance.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// ZT_TEST_DATA_DIR has to be a string literal, because the compiler joins it with the slash; name
// is read as Latin-1.
QString dataFile(char const *name) { return QStringLiteral(ZT_TEST_DATA_DIR "/") + QLatin1String(name); }

class ToastEnvironment : public TestCoreEnvironment
{
public:
    using TestCoreEnvironment::TestCoreEnvironment;
    // Toasts accumulate in order, so a test that expects an exact list clears it first.
    void displayToast(QString const &text) override { toasts.append(text); }
    QStringList toasts;
};

// Missing parent folders are created first, since QFile does not make them. An existing file is
// overwritten, and a failed open or a short write gives false.
bool writeFile(QString const &name, QByteArray const &bytes)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The technician menu's module: leaving the menu over the registered trees, its toasts and the help pages.
class TestServiceMenuModule : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leaving();
    void leavingRefusedByTheMachine();
    void toasts_data();
    void toasts();
    void helpPages_data();
    void helpPages();
    void setters();
    void maintenanceAndHiding();
    void pagePasswords_data();
    void pagePasswords();

private:
    // The cast is unchecked and holds only because the factory in init() makes a ToastEnvironment.
    // Call it only while m_configuration is set.
    QStringList &shownToasts() { return static_cast<ToastEnvironment *>(m_configuration->environment())->toasts; }
    // Tests append file names straight to this path, so it has to end in a separator.
    QString helpFolder() const { return Path::instance()->systemRoot() + ServiceMenuModule::DefaultHelpFolder; }

    // Declared before m_menu so that, if cleanup() did not reset them, the menu is still destroyed
    // first.
    std::unique_ptr<ActiveConfigurationFixture> m_configuration;
    std::unique_ptr<MenuQmlFixture> m_menu;
    // Not owned here: it is fetched from m_menu in init() and must not be used once that fixture
    // is reset.
    ServiceMenuTree *m_tree = nullptr;
};

void TestServiceMenuModule::init()
{
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule;
    // Replaces the environment's creation so that toasts can be recorded; shownToasts() depends on
    // this type.
    options.create = [](HardwareEnvironment::MachineModel model, TestCoreSettings *settings) {
        return std::make_unique<ToastEnvironment>(model, settings);
    };
    // The order matters from here on: settings are loaded before one is changed, and the
    // environment stands before the menu is loaded over it.
    m_configuration = std::make_unique<ActiveConfigurationFixture>(options);
    QVERIFY(m_configuration->isReady());
    QVERIFY(m_configuration->configuration()->loadSettings());
    m_configuration->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    m_menu = std::make_unique<MenuQmlFixture>(dataFile("servicemenu.qml"));
    QVERIFY2(m_menu->isLoaded(), qPrintable(m_menu->errorString()));
    m_tree = qobject_cast<ServiceMenuTree *>(m_menu->tree());
    m_tree->init();
    QVERIFY(m_tree->logWithUserId(TechnicalUser::Factory));
}

void TestServiceMenuModule::cleanup()
{
    // m_menu is still null if init() stopped at an earlier check.
    if (m_menu)
        QVERIFY2(m_menu->warnings.isEmpty(), qPrintable(m_menu->warnings.text()));
    // Reverse order of creation, so the menu is gone before the environment it was loaded over.
    m_menu.reset();
    m_configuration.reset();
}

// Every registered tree is asked, a destroyed one skipped; an unauthorised leave goes at once, and once.
void TestServiceMenuModule::leaving()
{
    ServiceMenuModule module;
    QSignalSpy exited(&module, &ServiceMenuModule::exited);
    // On the heap, so that it can be destroyed while the module still has it registered.
    auto *gone = new ServiceMenuTree();
    module.registerMenuTree(gone);
    module.registerMenuTree(m_tree);
    delete gone;
    QVERIFY(module.canExit());

    // An open page with unsaved changes is what makes the tree refuse to be left.
    m_tree->goToWithHierarchy(m_menu->item(QStringLiteral("general"))->hierarchyIndex());
    m_menu->page(QStringLiteral("general"))->setPageModified(true);
    shownToasts().clear();
    QVERIFY(!module.canExit());
    module.exit();
    QCOMPARE(exited.count(), 0);
    // With false the refusal is not consulted: the page is still modified, yet the signal comes,
    // exactly once and without a toast.
    module.exit(false);
    QCOMPARE(exited.count(), 1);
    QVERIFY(shownToasts().isEmpty());

    // With nothing modified both forms of exit() emit once each, taking the count from 1 to 2 and
    // then to 3.
    m_menu->page(QStringLiteral("general"))->setPageModified(false);
    module.exit(false);
    QCOMPARE(exited.count(), 2);
    module.exit();
    QCOMPARE(exited.count(), 3);

    // Registered twice, unregistered once: gone.
    m_menu->page(QStringLiteral("general"))->setPageModified(true);
    // The tree is already registered from above. The page is modified again, so canExit() would
    // stay false if either registration survived.
    module.registerMenuTree(m_tree);
    module.unregisterMenuTree(m_tree);
    QVERIFY(module.canExit());
}

void TestServiceMenuModule::leavingRefusedByTheMachine()
{
    // No tree is registered, so a refusal can only come from the machine's active failure.
    ServiceMenuModule module;
    QSignalSpy exited(&module, &ServiceMenuModule::exited);
    Machine *machine = gCoreEnv->machine();
    QVERIFY(machine);
    Failure *manual = machine->failure(FailureCommonList::FailureBoilerInstantMustBeManuallyInstalled);
    manual->setIsActive(true);
    module.exit();
    QCOMPARE(exited.count(), 0);
    QCOMPARE(shownToasts(), QStringList { "One boiler or both boilers should be manually installed" });
    manual->setIsActive(false);
    // Emptied so that the last check sees only toasts from the second, permitted exit.
    shownToasts().clear();
    module.exit();
    QCOMPARE(exited.count(), 1);
    QVERIFY(shownToasts().isEmpty());
}

void TestServiceMenuModule::toasts_data()
{
    QTest::addColumn<QString>("kind");
    // -1 stands for the call without an argument, 0 for false and 1 for true. The rows for -1 and
    // 1 expect the same text, which pins the default to success.
    QTest::addColumn<int>("success");
    QTest::addColumn<QString>("text");
    QTest::newRow("save") << "save" << -1 << "Save successful";
    QTest::newRow("save succeeded") << "save" << 1 << "Save successful";
    QTest::newRow("save failed") << "save" << 0 << "Save failed";
    QTest::newRow("discard") << "discard" << -1 << "Previous settings restored";
    QTest::newRow("discard succeeded") << "discard" << 1 << "Previous settings restored";
    QTest::newRow("discard failed") << "discard" << 0 << "Failed to restore previous settings";
}

void TestServiceMenuModule::toasts()
{
    QFETCH(QString, kind);
    QFETCH(int, success);
    QFETCH(QString, text);
    ServiceMenuModule module;
    // Drops anything shown during init(), as the comparison below expects exactly one toast.
    shownToasts().clear();
    if (kind == QLatin1String("save"))
        success < 0 ? module.displaySaveToast() : module.displaySaveToast(success == 1);
    else
        success < 0 ? module.displayDiscardToast() : module.displayDiscardToast(success == 1);
    QCOMPARE(shownToasts(), QStringList { text });
}

// The help folder below the system root: pages inside are read, up to a zero byte; paths that leave it are
// refused and logged; a missing page changes nothing.
void TestServiceMenuModule::helpPages_data()
{
    QTest::addColumn<QString>("page");
    // The html expected after navigation; the start page here means that nothing was loaded.
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("refused");
    QTest::newRow("page") << "first.html"
                          << "<p>First</p>" << false;
    QTest::newRow("subfolder") << "sub/second.html"
                               << "<p>Second</p>" << false;
    QTest::newRow("zero byte") << "zero.html"
                               << "<p>Before" << false;
    // Inside the folder but absent, so the page stays as it was and no warning is logged, unlike
    // the refused rows.
    QTest::newRow("missing") << "missing.html"
                             << "<p>Start</p>" << false;
    QTest::newRow("parent folder") << "../secret.html"
                                   << "<p>Start</p>" << true;
    // Goes into sub, back to the help folder and one level above it, reaching the same file as the
    // row before.
    QTest::newRow("inner parent folder") << "sub/../../secret.html"
                                         << "<p>Start</p>" << true;
    QTest::newRow("absolute") << "/etc/hostname"
                              << "<p>Start</p>" << true;
    // The link's own name lies inside the folder, so the path text alone does not show that its
    // target is outside.
    QTest::newRow("link leaving the folder") << "link.html"
                                             << "<p>Start</p>" << true;
}

void TestServiceMenuModule::helpPages()
{
    QFETCH(QString, page);
    QFETCH(QString, html);
    QFETCH(bool, refused);
    QString const folder = helpFolder();
    QVERIFY(writeFile(folder + "index.html", "<p>Start</p>"));
    QVERIFY(writeFile(folder + "first.html", "<p>First</p>"));
    QVERIFY(writeFile(folder + "sub/second.html", "<p>Second</p>"));
    // The length is given because a plain literal would end at the zero byte: 9 characters before
    // it, the zero, then 9 after it make 19.
    QVERIFY(writeFile(folder + "zero.html", QByteArray("<p>Before\0after</p>", 19)));
    // Its text differs from the start page, so a leak would show in the html comparison.
    QVERIFY(writeFile(folder + "../secret.html", "secret"));
    // QFile::link() fails if the link name exists, so each row relies on a folder without
    // link.html.
    QVERIFY(QFile::link(folder + "../secret.html", folder + "link.html"));

    ServiceMenuModule module;
    QCOMPARE(module.helpFolder(), folder);
    QCOMPARE(module.html(), QStringLiteral("<p>Start</p>"));
    // Attached after the start page is in place, so only navigation is counted: first.html gives
    // 1, missing.html gives 0.
    QSignalSpy changed(&module, &ServiceMenuModule::htmlChanged);
    // Earlier log lines would otherwise add to the warnings counted below.
    m_menu->log.lines.clear();
    module.navigateToPage(page);
    QCOMPARE(module.html(), html);
    QCOMPARE(changed.count(), html == QLatin1String("<p>Start</p>") ? 0 : 1);
    QCOMPARE(trimmedMessages(m_menu->log, LogLevel::Warning).size(), refused ? 1 : 0);
}

void TestServiceMenuModule::setters()
{
    ServiceMenuModule module;
    QVERIFY(module.quitAppAvailable());
    QSignalSpy ignore(&module, &ServiceMenuModule::isIgnoreInactivityTimerChanged);
    QSignalSpy statusBar(&module, &ServiceMenuModule::statusBarVisibleChanged);
    // Both calls repeat the initial values, false and true, and so must emit nothing.
    module.setIsIgnoreInactivityTimer(false);
    module.setStatusBarVisible(true);
    QCOMPARE(ignore.count() + statusBar.count(), 0);
    module.setIsIgnoreInactivityTimer(true);
    module.setStatusBarVisible(false);
    QCOMPARE(ignore.count(), 1);
    QCOMPARE(ignore.first().first().toBool(), true);
    QCOMPARE(statusBar.count(), 1);
    QVERIFY(module.isIgnoreInactivityTimer());
    QVERIFY(!module.statusBarVisible());
}

// The schedule object is the module's own, without a parent, for its whole life; only hiding a visible module
// returns the machine from the menu.
void TestServiceMenuModule::maintenanceAndHiding()
{
    ServiceMenuModule module;
    // Read through the meta-object, as QML does, to check the declared property as well as the
    // getter.
    QMetaProperty const property = module.metaObject()->property(module.metaObject()->indexOfProperty("maintenance"));
    QVERIFY(property.isValid());
    QVERIFY(property.isConstant());
    QVERIFY(!property.isWritable());
    Maintenance *maintenance = property.read(&module).value<Maintenance *>();
    QVERIFY(maintenance);
    QCOMPARE(maintenance, module.maintenance());
    QVERIFY(!maintenance->parent());

    Machine *machine = gCoreEnv->machine();
    QVERIFY(machine);
    QSignalSpy returned(machine, &Machine::technicalInterventionFinished);
    QSignalSpy visibility(&module, &GuiModule::visibleChanged);
    // The module starts hidden, so this changes nothing; of the two calls with true only the first
    // emits, which leaves visibility at 1.
    module.setVisible(false);
    module.setVisible(true);
    module.setVisible(true);
    QCOMPARE(returned.count(), 0);
    QCOMPARE(visibility.count(), 1);
    module.setVisible(false);
    QCOMPARE(returned.count(), 1);
    QCOMPARE(visibility.count(), 2);
    QVERIFY(!module.visible());
    // Hiding a hidden module must neither emit nor send the machine a second return.
    module.setVisible(false);
    QCOMPARE(returned.count(), 1);
    QCOMPARE(visibility.count(), 2);
    QCOMPARE(module.maintenance(), maintenance);
}

void TestServiceMenuModule::pagePasswords_data()
{
    QTest::addColumn<int>("page");
    // A null array leaves the variable unset; an empty but non-null one sets it to an empty value.
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    int const touch = ServiceMenuModule::TouchSimulatorPassword;
    int const scripts = ServiceMenuModule::SimulatorScriptsPassword;
    int const translations = ServiceMenuModule::TranslationFilesPassword;
    QTest::newRow("touch default") << touch << QByteArray() << "vult" << true;
    QTest::newRow("scripts default") << scripts << QByteArray() << "tulbakim" << true;
    QTest::newRow("translations default") << translations << QByteArray() << "7316" << true;
    // Each page has its own password.
    QTest::newRow("touch password on scripts page") << scripts << QByteArray() << "vult" << false;
    QTest::newRow("case matters") << touch << QByteArray() << "Vult" << false;
    QTest::newRow("prefix") << scripts << QByteArray() << "tulba" << false;
    QTest::newRow("longer") << translations << QByteArray() << "73160" << false;
    QTest::newRow("empty") << touch << QByteArray() << "" << false;
    // 7 is no known page, and the null setting keeps it from being used as an index into names.
    QTest::newRow("unknown page") << 7 << QByteArray() << "vult" << false;
    // The environment variable of the setting's name replaces the default.
    QTest::newRow("set, new password") << translations << QByteArray("0042") << "0042" << true;
    QTest::newRow("set, old password refused") << translations << QByteArray("0042") << "7316" << false;
    QTest::newRow("set empty, nothing matches") << touch << QByteArray("") << "" << false;
}

// The page passwords: the defaults, their settings and refusals of anything else.
void TestServiceMenuModule::pagePasswords()
{
    QFETCH(int, page);
    QFETCH(QByteArray, setting);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    // Indexed by the page value, so the order has to follow the module's password constants.
    char const *const names[] = { dbsecrets::TouchSimulatorPasswordName, dbsecrets::SimulatorScriptsPasswordName,
        dbsecrets::TranslationFilesPasswordName };
    // isNull() rather than isEmpty(), or the row with an empty setting would test the default
    // instead.
    if (!setting.isNull()) {
        QVERIFY(page >= 0 && page < 3);
        qputenv(names[page], setting);
    }
    // Built after the variable is set, so the override is in place whenever the module reads it.
    ServiceMenuModule module;
    bool const result = module.checkPagePassword(page, typed);
    // Unset before the comparison, because a failing QCOMPARE returns at once and would leave the
    // override to later rows.
    for (char const *name : names)
        qunsetenv(name);
    QCOMPARE(result, matches);
}

ZT_GUI_TEST_MAIN(TestServiceMenuModule)
#include "tst_servicemenumodule.moc"
