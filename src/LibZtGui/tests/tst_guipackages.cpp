/*
 * Runs GuiPackageManager against real plug-in files copied into a temporary folder tree and checks
 * what it lists, loads, refuses and stores. initTestCase() builds the tree, the GUI environment
 * and the loaded configuration once, and each function or data row then works on a manager of its
 * own. Results are read from the manager's getters and signals, from log lines, and from two root
 * context properties, guiPackageStarts and startedGuiPackage, that tell how often and which
 * package was started. The folder, the environment and the configuration are shared, so a function
 * that moves a file, changes the system or removes the configuration has to put it back before its
 * checks can return.
 */
#include "ConfigurationGroupFixture.h"
#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"
#include "SqliteShell.h"
#include "TestGuiEnvironment.h"
#include "TestFonts.h"

#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "envvar/EnvVars.h"
#include "guipackage/GuiPackageInfo.h"
#include "guipackage/GuiPackageManager.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml>

#include <algorithm>
#include <memory>

namespace {

// Compared as the whole message, function signature included, so a change to the signature of
// select(QString) or to its text has to be repeated here.
QString const FailedLine = QStringLiteral("bool GuiPackageManager::select(QString) : Failed to load GUI package");
// The top bit is set and the value needs more bits than a double holds, so it arrives unchanged
// only when it travels as an unsigned 64-bit number all the way. It has to equal the key the keyed
// package reports.
quint64 const CustomerKey = 0xFEDCBA9876543210ULL;

} // namespace

// The package manager over real plug-ins in the GUI-packages folder of a temporary application: the test
// package (three builds: "TestGuiPackage" and "veltaMiravelTossani" with key 0, the customer's
// "VeltaMiravelTossani" with a key), a plug-in of another interface, a file that is no plug-in, a copy
// writable by others and a link to a copy outside the folder. One GUI environment with a loaded
// configuration for the whole test; a new manager for each function.
class TestGuiPackages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name: initTestCase() and cleanupTestCase() run once around
    // everything, init() and cleanup() around each function and, where there is a _data() slot,
    // around each of its rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void scanning();
    void scanningWithoutFolder();
    void selectedNames_data();
    void selectedNames();
    void refusedNames_data();
    void refusedNames();
    void keptPackage();
    void selectIndex_data();
    void selectIndex();
    void save();
    void customerPackageFlag_data();
    void customerPackageFlag();

private:
    // File names are appended to this by plain concatenation, so the path has to end with a
    // separator.
    QString folder() const { return Path::instance()->guiPackagesPath(); }
    bool place(QString const &source, QString const &name) const;
    // The package's main QML file builds in the engine without a warning.
    bool mainQmlBuilds(QUrl const &url) const;

    // Declared before the environment and the manager, so the folders are removed after both are
    // destroyed.
    QTemporaryDir m_root;
    QTemporaryDir m_outside;
    QtMessageHandler m_previousHandler = nullptr;
    // The environment gets this as a raw pointer, so the settings have to outlive it; both the
    // declaration order and cleanupTestCase() see to that.
    std::unique_ptr<TestGuiSettings> m_settings;
    std::unique_ptr<TestGuiEnvironment> m_environment;
    std::unique_ptr<GuiPackageManager> m_manager;
    // Path of the group file, kept so that save() can read the stored name from disk.
    QString m_groupFile;
};

// QFile::copy() refuses to overwrite, so an older target is removed first. The result of remove()
// is ignored because the target normally does not exist; a target that could not be removed makes
// the copy return false.
bool TestGuiPackages::place(QString const &source, QString const &name) const
{
    QString const target = folder() + name;
    QFile::remove(target);
    return QFile::copy(source, target);
}

// Builds the root object and looks at three things: that it exists, that it has the object name of
// the test packages' main file, and that nothing was warned about. The reason is logged here, as
// the caller's QVERIFY would only show a false.
bool TestGuiPackages::mainQmlBuilds(QUrl const &url) const
{
    // Created before the component, so that warnings from loading the file are caught as well as
    // those from creating the object.
    QmlWarningCollector warnings;
    QQmlComponent component(m_environment->engine(), url);
    // create() hands an object without a parent to the caller, who has to delete it; declared
    // last, it goes before its component.
    std::unique_ptr<QObject> const item(component.create());
    if (!item || item->objectName() != QLatin1String("testGuiPackageMain") || !warnings.isEmpty()) {
        qWarning("%s: %s", qPrintable(url.toString()), qPrintable(component.errorString() + warnings.text()));
        return false;
    }
    return true;
}

void TestGuiPackages::initTestCase()
{
    // Installing a handler is the way to learn the current one: the first call returns it and the
    // second puts it straight back. cleanupTestCase() reinstalls it at the very end.
    m_previousHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(m_previousHandler);
    initTestPaths(m_root);
    QDir().mkpath(m_root.filePath(QStringLiteral("app/bin/plugins")));
    // The group file below is written with writePlain() and read back by the sqlite shell in
    // save(), so configurations have to be handled unencrypted.
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    QVERIFY(installTestFont(QStringLiteral("DejaVuSans.ttf")));
    m_settings = std::make_unique<TestGuiSettings>();
    m_environment = std::make_unique<TestGuiEnvironment>(HardwareEnvironment::NewFenzo, m_settings.get());
    // Chosen before createEnvironment(), since the configuration manager fetched further down
    // comes from this module.
    m_environment->setCoreModules(CoreEnvironment::ConfigurationManagerModule);
    m_environment->createEnvironment();
    // As the GUI level registers it.
    qmlRegisterType<GuiPackageInfo>("com.zt", 1, 0, "GuiPackageInfo");

    ConfigurationManager *configurations = m_environment->configurationManager();
    QVERIFY(configurations);
    ConfigurationGroupFixture group;
    // Taken from the environment rather than spelled out, so the group belongs to the model that
    // is running.
    group.modelName = m_environment->databaseModelName();
    group.loadable = true;
    m_groupFile = configurations->configurationGroupsFolder() + QStringLiteral("Cafe.sqlite");
    QString error;
    QVERIFY2(group.writePlain(m_groupFile, &error), qPrintable(error));
    // The group comes first: the configuration is then chosen by its id within that group.
    QVERIFY(configurations->setConfigurationGroup(m_groupFile));
    QVERIFY(configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));

    QVERIFY(QDir().mkpath(folder()));
    // File names differ from the names the packages report: libCustomerGuiPackage.so calls itself
    // VeltaMiravelTossani. That lets the tests tell currentName(), which follows the file, from
    // packageName(), which comes from the plug-in.
    QVERIFY(place(QStringLiteral(ZT_PACKAGE_FILE), QStringLiteral("libTestGuiPackage.so")));
    QVERIFY(place(QStringLiteral(ZT_KEYED_PACKAGE_FILE), QStringLiteral("libCustomerGuiPackage.so")));
    QVERIFY(place(QStringLiteral(ZT_CASE_PACKAGE_FILE), QStringLiteral("libCaseGuiPackage.so")));
    QVERIFY(place(QStringLiteral(ZT_OTHER_PLUGIN_FILE), QStringLiteral("libOtherPlugin.so")));
    // What a Windows machine's folder holds; a package of its own, to tell which file was loaded.
    QVERIFY(place(QStringLiteral(ZT_KEYED_PACKAGE_FILE), QStringLiteral("TestGuiPackage.dll")));
    // Named like a library on purpose, so only its content can rule it out.
    QFile junk(folder() + QStringLiteral("libJunk.so"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a library\n");
    junk.close();
    QVERIFY(place(QStringLiteral(ZT_PACKAGE_FILE), QStringLiteral("libShared.so")));
    QFile shared(folder() + QStringLiteral("libShared.so"));
    // The content is the same as that of the accepted libTestGuiPackage.so, and the extra
    // permission bit is what sets it apart.
    QVERIFY(shared.setPermissions(shared.permissions() | QFileDevice::WriteOther));
    QString const outside = m_outside.filePath(QStringLiteral("libTestGuiPackage.so"));
    QVERIFY(QFile::copy(QStringLiteral(ZT_PACKAGE_FILE), outside));
    // The link has a proper name and leads to a working package, so the refusal has to come from
    // where the link ends.
    QVERIFY(QFile::link(outside, folder() + QStringLiteral("libOutside.so")));
    // A name climbing out through a folder of the packages folder reaches a copy beside it.
    QVERIFY(QDir().mkpath(folder() + QStringLiteral("lib")));
    // From the packages folder, lib/../../outside leads to this sibling folder. The system follows
    // ".." only through a directory that exists, so without lib the file would just be missing and
    // the refusal would show nothing about climbing.
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("app/bin/outside"))));
    QVERIFY(QFile::copy(
        QStringLiteral(ZT_PACKAGE_FILE), m_root.filePath(QStringLiteral("app/bin/outside/libTestGuiPackage.so"))));
}

// Users go before what they use: the manager before the environment, and the environment before
// the settings it points to. The handler comes back last, after the messages of the teardown.
void TestGuiPackages::cleanupTestCase()
{
    m_manager.reset();
    m_environment.reset();
    m_settings.reset();
    qInstallMessageHandler(m_previousHandler);
}

void TestGuiPackages::init()
{
    // Rows of selectedNames() leave the shared environment set to Windows, so the system is set
    // anew each time.
    m_environment->setOperatingSystem(HardwareEnvironment::Linux);
    m_manager = std::make_unique<GuiPackageManager>();
}

// The root context outlives the manager, so the marks of the last package would leak into the next
// test. With the counter back at 0, a test can expect exactly 1 after its first selection.
void TestGuiPackages::cleanup()
{
    m_manager.reset();
    m_environment->rootContext()->setContextProperty(QStringLiteral("guiPackageStarts"), 0);
    m_environment->rootContext()->setContextProperty(QStringLiteral("startedGuiPackage"), QString());
}

// Only the packages are listed, in name order; the refused files are not even offered to the loader, and
// a scan leaves the current package loaded.
void TestGuiPackages::scanning()
{
    // Connected before the scan, as a spy counts only what is emitted after it was made.
    QSignalSpy changed(m_manager.get(), &GuiPackageManager::packagesChanged);
    QVERIFY(m_manager->updatePackagesList());
    QCOMPARE(changed.count(), 1);
    // Collects text instead of checking, because QVERIFY and QCOMPARE return from the enclosing
    // function without a value and cannot be used in a lambda that returns one. An info with
    // another parent adds a row, which makes the comparison fail and shows why.
    auto const listed = [this] {
        QStringList rows;
        for (GuiPackageInfo const *info : m_manager->packages()) {
            rows.append(info->name() + QLatin1Char('|') + info->description() + QLatin1Char('|') + info->filename());
            if (info->parent() != m_manager.get())
                rows.append(QStringLiteral("not owned"));
        }
        return rows;
    };
    // The rows follow the file names, libCase, libCustomer, libTest; ordered by package name,
    // TestGuiPackage would not be last. selectIndex_data() relies on the same positions. The .dll
    // is absent because the system is Linux here.
    QStringList const expected { "veltaMiravelTossani|veltaMiravelTossani for the tests|libCaseGuiPackage.so",
        "VeltaMiravelTossani|VeltaMiravelTossani for the tests|libCustomerGuiPackage.so",
        "TestGuiPackage|TestGuiPackage for the tests|libTestGuiPackage.so" };
    QCOMPARE(listed(), expected);

    // The list as QML reads it.
    m_environment->rootContext()->setContextProperty(QStringLiteral("packages"), m_manager.get());
    // Reading filename from a list element also needs GuiPackageInfo to be known to QML, which
    // initTestCase() arranges with qmlRegisterType().
    QQmlComponent component(m_environment->engine());
    component.setData("import QtQml 2.15\nQtObject { property var names: "
                      "[packages.packagesList.length, packages.packagesList[2].filename] }",
        QUrl());
    std::unique_ptr<QObject> const reader(component.create());
    QVERIFY2(reader, qPrintable(component.errorString()));
    QCOMPARE(reader->property("names").toList(), (QVariantList { 3, "libTestGuiPackage.so" }));

    QVERIFY(m_manager->select(QStringLiteral("TestGuiPackage")));
    // A QPointer turns null when its object is deleted, so the old infos can be watched without
    // touching freed memory.
    QList<QPointer<GuiPackageInfo>> before;
    for (GuiPackageInfo *info : m_manager->packages())
        before.append(info);
    QVERIFY(m_manager->updatePackagesList());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(listed(), expected);
    // The check is repeated while the event loop runs, so infos released with deleteLater() pass
    // as well as those deleted at once.
    QTRY_VERIFY(std::all_of(before.cbegin(), before.cend(), [](QPointer<GuiPackageInfo> const &p) { return !p; }));
    // The infos were replaced, yet the selection does not depend on them: name and QML of the
    // package are still usable.
    QCOMPARE(m_manager->packageName(), QStringLiteral("TestGuiPackage"));
    QVERIFY(mainQmlBuilds(m_manager->packageQmlPath()));
}

void TestGuiPackages::scanningWithoutFolder()
{
    // Fills the list first, so that the empty list further down is the work of the second scan and
    // not the initial state.
    QVERIFY(m_manager->updatePackagesList());
    QString const parked = m_root.filePath(QStringLiteral("parked"));
    QVERIFY(QDir().rename(folder(), parked));
    QSignalSpy changed(m_manager.get(), &GuiPackageManager::packagesChanged);
    // The result is only kept here and checked after the folder is back; a failing QVERIFY returns
    // at once and would leave the following tests without their packages.
    bool const scanned = m_manager->updatePackagesList();
    QVERIFY(QDir().rename(parked, folder()));
    QVERIFY(!scanned);
    // The scan reports failure but still announces the change, because the old rows are gone.
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_manager->packages().isEmpty());
    QVERIFY(!m_manager->selectIndex(0));
}

void TestGuiPackages::selectedNames_data()
{
    // The system travels as an int and is cast back to the enumeration in selectedNames().
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("package");

    int const linux = HardwareEnvironment::Linux;
    int const windows = HardwareEnvironment::Windows;
    // Linux loads libTestGuiPackage.so, any other system TestGuiPackage.dll (here the customer's package).
    QTest::newRow("Linux, bare") << linux << "TestGuiPackage"
                                 << "TestGuiPackage";
    QTest::newRow("Linux, prefix") << linux << "libTestGuiPackage"
                                   << "TestGuiPackage";
    QTest::newRow("Linux, file name") << linux << "libTestGuiPackage.so"
                                      << "TestGuiPackage";
    QTest::newRow("Linux, suffix") << linux << "TestGuiPackage.so"
                                   << "TestGuiPackage";
    // The ending of the other system is dropped too: "TestGuiPackage.dll" becomes
    // "TestGuiPackage", which on Linux is completed to libTestGuiPackage.so.
    QTest::newRow("Linux, Windows file name") << linux << "TestGuiPackage.dll"
                                              << "TestGuiPackage";
    // The .dll is a copy of the keyed plug-in, so the reported name VeltaMiravelTossani proves
    // that this file was loaded and not libTestGuiPackage.so.
    QTest::newRow("Windows, bare") << windows << "TestGuiPackage"
                                   << "VeltaMiravelTossani";
    QTest::newRow("Windows, file name") << windows << "TestGuiPackage.dll"
                                        << "VeltaMiravelTossani";
    QTest::newRow("Windows, prefix") << windows << "libTestGuiPackage.dll"
                                     << "VeltaMiravelTossani";
}

// The name is normalised to "TestGuiPackage" for any of its forms; the context is set before start().
void TestGuiPackages::selectedNames()
{
    QFETCH(int, system);
    QFETCH(QString, given);
    QFETCH(QString, package);

    // Set before select(), which picks the file name by system; the next init() sets it back to
    // Linux.
    m_environment->setOperatingSystem(HardwareEnvironment::OperatingSystem(system));
    QSignalSpy changed(m_manager.get(), &GuiPackageManager::currentPackageChanged);
    QVERIFY(m_manager->select(given));
    QCOMPARE(changed.count(), 1);
    // The same for all rows, as it is the normalised name asked for, whichever file it led to.
    QCOMPARE(m_manager->currentName(), QStringLiteral("TestGuiPackage"));
    QCOMPARE(m_manager->packageName(), package);
    QCOMPARE(m_manager->packageQmlPath().scheme(), QStringLiteral("qrc"));
    QVERIFY(mainQmlBuilds(m_manager->packageQmlPath()));
    QQmlContext *context = m_environment->rootContext();
    // cleanup() or a fresh environment left no start behind, so both values stem from this one
    // selection.
    QCOMPARE(context->contextProperty("startedGuiPackage").toString(), package);
    QCOMPARE(context->contextProperty("guiPackageStarts").toInt(), 1);
}

void TestGuiPackages::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    // A bare name, completed to libJunk.so, so the file is found and fails for its content.
    QTest::newRow("no plug-in") << "Junk";
    QTest::newRow("plug-in without the interface") << "libOtherPlugin.so";
    QTest::newRow("missing file") << "Missing";
    QTest::newRow("writable by others") << "Shared";
    QTest::newRow("link leaving the folder") << "Outside";
    // If the leading "lib" is taken for the prefix and added again, the path becomes
    // lib/../../outside/libTestGuiPackage.so below the packages folder. That file exists and is a
    // working package, so the refusal cannot be due to a missing file.
    QTest::newRow("climbing out of the folder") << "lib/../../outside/libTestGuiPackage";
    QTest::newRow("blank in the name") << "Test GuiPackage";
    QTest::newRow("empty") << "";
}

// Nothing is loaded, with the error line and no signal, and the package chosen before stays current.
void TestGuiPackages::refusedNames()
{
    QFETCH(QString, name);

    // The keyed package is chosen first because its name and its key differ from a fresh
    // manager's, so a refused selection that reset either of them would show. The spies and the
    // log catcher come after it and see only the refused attempt.
    QVERIFY(m_manager->select(QStringLiteral("CustomerGuiPackage")));
    QSignalSpy changed(m_manager.get(), &GuiPackageManager::currentPackageChanged);
    QSignalSpy key(m_manager.get(), &GuiPackageManager::guiCustomizationEncryptionKeyChanged);
    LogLineCatcher log;
    QVERIFY(!m_manager->select(name));
    // The whole list is compared: one error line, no more and no fewer.
    QCOMPARE(trimmedMessages(log, LogLevel::Error), QStringList { FailedLine });
    QCOMPARE(changed.count(), 0);
    QCOMPARE(key.count(), 0);
    QCOMPARE(m_manager->currentName(), QStringLiteral("CustomerGuiPackage"));
    QCOMPARE(m_manager->packageName(), QStringLiteral("VeltaMiravelTossani"));
    QCOMPARE(m_manager->packageGuiCustomizationEncryptionKey(), CustomerKey);
    // The one start is that of the customer's package; a refused file must not get as far as being
    // started.
    QCOMPARE(m_environment->rootContext()->contextProperty("guiPackageStarts").toInt(), 1);
    QVERIFY(mainQmlBuilds(m_manager->packageQmlPath()));
}

// The same name keeps the package without a new start or signal; another package comes with its key
// before the change, and the one before stays loaded for the QML built from it.
void TestGuiPackages::keptPackage()
{
    // What a manager reports before any selection: an empty name, an empty URL and key 0.
    QCOMPARE(m_manager->packageName(), QString());
    QCOMPARE(m_manager->packageQmlPath(), QUrl());
    QCOMPARE(m_manager->packageGuiCustomizationEncryptionKey(), quint64(0));

    // Both signals write into one list, which records their order as well as their number. The key
    // is written in hexadecimal without a prefix, so CustomerKey appears as "fedcba9876543210".
    QStringList order;
    connect(m_manager.get(), &GuiPackageManager::guiCustomizationEncryptionKeyChanged, this,
        [&order](quint64 key) { order.append(QStringLiteral("key %1").arg(key, 0, 16)); });
    // The name is read while the signal is being delivered, so the list also proves that the
    // manager has already switched by then.
    connect(m_manager.get(), &GuiPackageManager::currentPackageChanged, this,
        [&order, this] { order.append(QStringLiteral("package ") + m_manager->packageName()); });

    QVERIFY(m_manager->select(QStringLiteral("TestGuiPackage")));
    QUrl const first = m_manager->packageQmlPath();
    // Another form of the same name, which normalises to the current one and therefore changes
    // nothing.
    QVERIFY(m_manager->select(QStringLiteral("libTestGuiPackage.so")));
    QCOMPARE(m_environment->rootContext()->contextProperty("guiPackageStarts").toInt(), 1);
    // The key is announced even though it was 0 before: the first selection gives two entries, and
    // the repeated one adds none.
    QCOMPARE(order, (QStringList { "key 0", "package TestGuiPackage" }));

    // A live object from the first package is held across the switch, as a GUI on screen would do.
    QQmlComponent component(m_environment->engine(), first);
    std::unique_ptr<QObject> const shown(component.create());
    QVERIFY(shown);
    QVERIFY(m_manager->select(QStringLiteral("CustomerGuiPackage")));
    QCOMPARE(order,
        (QStringList { "key 0", "package TestGuiPackage", "key fedcba9876543210", "package VeltaMiravelTossani" }));
    QCOMPARE(m_manager->packageGuiCustomizationEncryptionKey(), CustomerKey);
    QCOMPARE(m_environment->rootContext()->contextProperty("guiPackageStarts").toInt(), 2);
    // Each package needs a URL of its own, or the engine could not tell the two main files apart.
    QVERIFY(m_manager->packageQmlPath() != first);
    // The first package's resources are still there for what QML holds of it.
    QVERIFY(mainQmlBuilds(first));
    QVERIFY(mainQmlBuilds(m_manager->packageQmlPath()));

    // Back to the first one: loaded and started again.
    QVERIFY(m_manager->select(QStringLiteral("TestGuiPackage")));
    QCOMPARE(m_manager->packageName(), QStringLiteral("TestGuiPackage"));
    QCOMPARE(m_environment->rootContext()->contextProperty("guiPackageStarts").toInt(), 3);
    QCOMPARE(order.last(), QStringLiteral("package TestGuiPackage"));
    QVERIFY(m_manager->select(QStringLiteral("CustomerGuiPackage")));
    QCOMPARE(m_manager->packageGuiCustomizationEncryptionKey(), CustomerKey);
    QCOMPARE(m_environment->rootContext()->contextProperty("guiPackageStarts").toInt(), 4);
    QVERIFY(mainQmlBuilds(first));
}

void TestGuiPackages::selectIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("removed"); // the listed file is gone before the selection
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("package");
    // Index 0 is libCaseGuiPackage.so, the first by file name.
    QTest::newRow("first") << 0 << false << true << "veltaMiravelTossani";
    QTest::newRow("last") << 2 << false << true << "TestGuiPackage";
    QTest::newRow("gone since the scan") << 2 << true << false << "";
    // Three packages are listed, so 3 is the first index out of range.
    QTest::newRow("past the end") << 3 << false << false << "";
    QTest::newRow("negative") << -1 << false << false << "";
}

void TestGuiPackages::selectIndex()
{
    QFETCH(int, index);
    QFETCH(bool, removed);
    QFETCH(bool, selected);
    QFETCH(QString, package);

    QVERIFY(m_manager->updatePackagesList());
    QString const file = folder() + QStringLiteral("libTestGuiPackage.so");
    QString const parked = m_root.filePath(QStringLiteral("parked.so"));
    // The list still holds the entry while its file is away, so the failure has to come from
    // loading. The file goes back before the result is checked, since other functions need it.
    if (removed)
        QVERIFY(QFile::rename(file, parked));
    bool const result = m_manager->selectIndex(index);
    if (removed)
        QVERIFY(QFile::rename(parked, file));
    QCOMPARE(result, selected);
    QCOMPARE(m_manager->packageName(), package);
}

// The current name goes into the configuration's general settings and its file.
void TestGuiPackages::save()
{
    // Asks the database file itself, past everything the application holds in memory; the shell's
    // output ends with a newline, hence the trimming.
    auto const stored = [this] {
        return sqliteshell::run(m_groupFile,
            QStringLiteral("SELECT gui_package FROM General_Settings WHERE id_configuration = %1")
                .arg(ConfigurationGroupFixture::FirstConfigurationId))
            .trimmed();
    };
    QVERIFY(m_manager->select(QStringLiteral("libCustomerGuiPackage.so")));
    QVERIFY(m_manager->save());
    // The name of the file without prefix and ending is stored, not the VeltaMiravelTossani the
    // package reports, since this is the form select() takes again.
    QCOMPARE(m_environment->configuration()->generalSettings()->guiPackageName(), QStringLiteral("CustomerGuiPackage"));
    QCOMPARE(stored(), QStringLiteral("CustomerGuiPackage"));

    ConfigurationManager *configurations = m_environment->configurationManager();
    Configuration *configuration = configurations->configuration();
    // The pointer is kept to install the same object again below, as the environment is shared
    // with the functions that follow.
    configurations->installConfiguration(nullptr);
    QVERIFY(m_manager->select(QStringLiteral("TestGuiPackage")));
    LogLineCatcher log;
    bool const saved = m_manager->save();
    // Before the configuration comes back: the objects that follow it log their own reloads.
    QStringList const warnings = trimmedMessages(log, LogLevel::Warning);
    // Put back before the first check, which would return on failure and leave the later tests
    // without a configuration.
    configurations->installConfiguration(configuration);
    QVERIFY(!saved);
    QCOMPARE(warnings, QStringList { "bool GuiPackageManager::save() : No configuration to store the GUI package in" });
    // The current package is TestGuiPackage by now, so the old name shows that the failed save()
    // wrote nothing.
    QCOMPARE(stored(), QStringLiteral("CustomerGuiPackage"));
}

void TestGuiPackages::customerPackageFlag_data()
{
    QTest::addColumn<QString>("name"); // empty: nothing selected
    QTest::addColumn<bool>("specific");
    QTest::newRow("no package") << "" << false;
    QTest::newRow("customer's package") << "CustomerGuiPackage" << true;
    // This package reports veltaMiravelTossani, which differs from the customer's name in its
    // first letter only, so the comparison has to be case-sensitive.
    QTest::newRow("same name in other letter case") << "CaseGuiPackage" << false;
    QTest::newRow("another package") << "TestGuiPackage" << false;
}

void TestGuiPackages::customerPackageFlag()
{
    QFETCH(QString, name);
    QFETCH(bool, specific);
    if (!name.isEmpty())
        QVERIFY(m_manager->select(name));
    QCOMPARE(m_manager->specificCustomer1GuiPackage(), specific);
    // Read through the meta-object as QML does. A property that is not declared would give an
    // invalid value and so false, which the customer's row would notice.
    QCOMPARE(m_manager->property("specificCustomer1GuiPackage").toBool(), specific);
}

int main(int argc, char *argv[])
{
    ZT_GUI_APPLICATION(app)
    TestGuiPackages test;
    // The result of qExec() becomes the exit code; zero means that no test failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guipackages.moc"
