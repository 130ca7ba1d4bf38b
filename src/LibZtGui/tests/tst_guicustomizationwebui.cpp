/*
 * Drives the web UI side of GuiCustomization against real folders, a real group database and shell
 * scripts in the role of the launched programs. One GUI fixture and one script folder last for the
 * whole run, while the custom folders, factory copies and launcher targets are set up before and
 * cleared after each test run. Most tests build their own WebCustomization, so each starts with
 * nothing applied; the last uses the environment's object, whose restart request reaches the GUI
 * manager. Results are read back from the launcher's target files, the database file and a record
 * file to which the scripts append. The settings object is shared, so a configured name outlives
 * the test that set it until init() empties it.
 */
#include "ConfigurationGroupFixture.h"
#include "FileSystemFixture.h"
#include "SoftwareGuiFixture.h"

#include "GuiTestMain.h"
#include "LogCatcher.h"
#include "SqliteShell.h"

#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "database/ConfigurationGroupDatabase.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/GuiManager.h"
#include "launcher/WindowsLauncherConnector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Set as the configured customisation file in initTestCase(); no test here writes a file of this
// name.
char const ThemeName[] = "theme.json";
// Written as the factory configuration by init(). Its text differs from what the tests put into
// their own files, so finding it at the launcher's target shows that the factory copy was applied.
QByteArray const FactoryConfig = QByteArrayLiteral("{ \"factory\": true }\n");

// The GUI customisation with the interface chosen by the test; its construction steps run with that choice.
class WebCustomization : public GuiCustomization
{
public:
    explicit WebCustomization(bool native)
        : GuiCustomization(DeferredConstruction(), nullptr)
        , m_native(native)
    {
        // Called from this body because a virtual call made during the base constructor would not
        // reach the override below, and m_native would not be initialised yet.
        construct();
    }

protected:
    bool usesNativeGui() const override { return m_native; }

private:
    bool m_native;
};

} // namespace

// The web UI's configuration files and program images: listed from their folders, imported from a USB stick (a
// folder of the test's own), applied over the launcher's files below the test's application folder, deleted,
// reset to the factory copies. The launcher runs small scripts in place of its programs, so a restart that
// reaches the GUI manager is seen as the deployed program running.
class TestGuiCustomizationWebui : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name: the first pair runs once around the whole run, init() and
    // cleanup() around each test function, and once per row where a function has data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the test function of the same name without the
    // suffix.
    void filters_data();
    void filters();
    void appImageCompatible_data();
    void appImageCompatible();
    void foldersOnlyForTheWebInterface();
    void configurationChange();
    void applyWithAndWithoutForce();
    void failedApplyKeepsTheApplied();
    void refusedNames_data();
    void refusedNames();
    void refusedNameStore();
    void select_data();
    void select();
    void importConfig();
    void importAppImage();
    void deleteEntries();
    void factoryResetRestartsTheWebUi();

private:
    // File names are joined to these three folder paths with a plain +, so the paths have to end
    // in a separator; otherwise a file would land beside the folder.
    static QString configFolder() { return Path::instance()->webuiCustomConfigPath(); }
    static QString imageFolder() { return Path::instance()->webuiCustomAppImagePath(); }
    static QString factoryFolder() { return Path::instance()->webuiCustomFactoryPath(); }
    static QString launcherConfig() { return LauncherConnector::instance()->webuiConfigFileInfo().absoluteFilePath(); }
    static QString launcherImage() { return LauncherConnector::instance()->webuiAppImageFileInfo().absoluteFilePath(); }
    // An applied program image is copied here first. launcherImage() is where it ends up after a
    // restart, when the launcher has moved it into place.
    static QString launcherTemporaryImage()
    {
        return LauncherConnector::instance()->webuiAppImageTmpFileInfo().absoluteFilePath();
    }
    // A program that appends its marker to the record file.
    QByteArray program(QString const &marker) const;
    // Returns false if either the write or the change of permissions fails.
    bool writeProgram(QString const &path, QString const &marker) const;
    // One entry for each finished run of a script, in the order in which they wrote.
    QStringList records() const;
    // The web-UI file name stored in the configuration group.
    QString storedWebuiName() const;
    // Sets the name on the shared settings object directly, without any customisation object
    // taking part.
    void setConfiguredWebuiName(QString const &name) const;
    Configuration *configuration() const { return m_fixture->configuration(); }

    // Shared by all tests; started in initTestCase() and ended in cleanupTestCase().
    std::unique_ptr<GuiManagerFixture> m_fixture;
    // Lives as long as the test object, so the record file in it keeps growing across tests.
    QTemporaryDir m_programs;
    // Stands for the USB stick. A fresh folder for each test run; resetting the pointer deletes
    // the folder with its files.
    std::unique_ptr<QTemporaryDir> m_usb;
};

// A failed check in here keeps Qt Test from running the test functions at all.
void TestGuiCustomizationWebui::initTestCase()
{
    QVERIFY(startSoftwareGuiFixture(m_fixture));
    QVERIFY(m_programs.isValid());
    // setPrograms() is called on the Windows connector, so a launcher of another kind ends the run
    // here.
    auto *launcher = dynamic_cast<WindowsLauncherConnector *>(LauncherConnector::instance());
    QVERIFY(launcher);
    // Only the SDK launcher and the kill program are replaced. The webui entry keeps its default,
    // because the last test has to see the deployed image itself run.
    WindowsLauncherConnector::Programs programs;
    programs.sdkLauncher = m_programs.filePath(QStringLiteral("cmd.exe"));
    programs.kill = m_programs.filePath(QStringLiteral("taskkill"));
    QVERIFY(writeProgram(programs.sdkLauncher, QStringLiteral("cmd")));
    QVERIFY(writeProgram(programs.kill, QStringLiteral("taskkill")));
    launcher->setPrograms(programs);
    // The tests overwrite these two files and cleanup() deletes them, so their place is checked
    // before any test touches them.
    QVERIFY(launcherConfig().startsWith(Path::instance()->applicationPath()));
    QVERIFY(launcherTemporaryImage().startsWith(Path::instance()->applicationPath()));
    // No theme file: the objects of the tests read nothing before a key is known.
    configuration()->generalSettings()->setCustomizationFile(QString::fromLatin1(ThemeName));
}

void TestGuiCustomizationWebui::cleanupTestCase()
{
    // Nothing of the test's is run once its folders are gone.
    if (auto *launcher = dynamic_cast<WindowsLauncherConnector *>(LauncherConnector::instance())) {
        WindowsLauncherConnector::Programs missing;
        // No test writes a file called none, so a start attempted while the fixture shuts down
        // finds no program. This has to be set before the fixture ends.
        missing.sdkLauncher = missing.sdk = missing.webui = missing.kill = m_programs.filePath(QStringLiteral("none"));
        launcher->setPrograms(missing);
    }
    endGuiFixture(m_fixture);
}

void TestGuiCustomizationWebui::init()
{
    m_usb = std::make_unique<QTemporaryDir>();
    QVERIFY(m_usb->isValid());
    // cleanup() removed these folders, and several tests put files into them before any
    // customisation object exists that could make them.
    QVERIFY(QDir().mkpath(configFolder()));
    QVERIFY(QDir().mkpath(imageFolder()));
    // An apply copies into this folder. With it in place, a copy that fails in a test does so
    // because of its source.
    QVERIFY(QDir().mkpath(QFileInfo(launcherConfig()).absolutePath()));
    // The empty file name stands for these two factory copies. They are written anew each time
    // because cleanup() removes the folder and one test deletes the program image.
    QVERIFY(FileSystemFixture::writeFile(factoryFolder() + QStringLiteral("webui-config.json.factory"), FactoryConfig));
    QVERIFY(writeProgram(factoryFolder() + QStringLiteral("webui.exe.factory"), QStringLiteral("factory-webui")));
    // filters() switches the platform and other tests set a configured name; both live in the
    // shared fixture, so they are put back to known values here.
    m_fixture->environment()->setPlatform(HardwareEnvironment::PlatformDesktop);
    setConfiguredWebuiName(QString());
}

// Runs after a failed test too, since a failing check merely returns from the test function. That
// is why the platform is put back here rather than at the end of filters().
void TestGuiCustomizationWebui::cleanup()
{
    m_usb.reset();
    m_fixture->environment()->setPlatform(HardwareEnvironment::PlatformDesktop);
    // The configuration and image folders lie below this path and go with it.
    QDir(Path::instance()->webuiCustomPath()).removeRecursively();
    QDir(factoryFolder()).removeRecursively();
    // Many tests leave no file at these targets, so the result of the removal is not checked.
    QFile::remove(launcherConfig());
    QFile::remove(launcherTemporaryImage());
}

// For the marker kiosk the second line of the script is echo "kiosk" >> followed by the quoted
// path of record.txt. The same marker gives the same bytes every time, so tests also compare a
// copied image with program() to tell which one was copied. The marker goes between double quotes
// unescaped, so it should be a plain word.
QByteArray TestGuiCustomizationWebui::program(QString const &marker) const
{
    // The two-argument form of arg() fills both places in one pass, so text in the marker is not
    // taken for a placeholder.
    return QStringLiteral("#!/bin/sh\necho \"%1\" >> '%2'\n")
        .arg(marker, m_programs.filePath(QStringLiteral("record.txt")))
        .toUtf8();
}

bool TestGuiCustomizationWebui::writeProgram(QString const &path, QString const &marker) const
{
    // Without the execute permission the launcher could not start the script.
    return FileSystemFixture::writeFile(path, program(marker))
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QStringList TestGuiCustomizationWebui::records() const
{
    // Two lines ending in a newline split into three parts, the last one empty; skipping empty
    // parts leaves exactly one entry per run.
    return QString::fromUtf8(FileSystemFixture::readFile(m_programs.filePath(QStringLiteral("record.txt"))))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Reads the group file through the SQLite shell rather than the settings object, so it shows what
// has reached the file and not what is held in memory.
QString TestGuiCustomizationWebui::storedWebuiName() const
{
    QString error;
    QString const text = sqliteshell::run(m_fixture->groupFile(),
        QStringLiteral("SELECT webui_customization_file FROM General_Settings WHERE id_configuration = %1")
            .arg(ConfigurationGroupFixture::FirstConfigurationId),
        &error);
    // Trimming drops the line end of the shell's output. An error is returned as text, so that a
    // failed query shows up in the comparison and cannot pass for an empty name.
    return error.isEmpty() ? text.trimmed() : QStringLiteral("error: ") + error;
}

void TestGuiCustomizationWebui::setConfiguredWebuiName(QString const &name) const
{
    configuration()->generalSettings()->setWebInterfaceCustomizationFile(name);
}

void TestGuiCustomizationWebui::filters_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<QStringList>("configFilters");
    QTest::newRow("desktop") << HardwareEnvironment::PlatformDesktop << QStringList { "*.json" };
    // The board follows the launcher's own configuration file.
    QTest::newRow("board") << HardwareEnvironment::PlatformBoard
                           << QStringList { QStringLiteral("*.")
                                  + LauncherConnector::instance()->webuiConfigFileInfo().completeSuffix() };
}

// One filter each, read at each call; the lists hold the folder's files that match it.
void TestGuiCustomizationWebui::filters()
{
    QFETCH(int, platform);
    QFETCH(QStringList, configFilters);
    // The platform changes while the environment's object already exists, so a filter remembered
    // from its construction would fail the comparisons below.
    m_fixture->environment()->setPlatform(platform);
    GuiCustomization *customization = m_fixture->environment()->guiCustomization();
    QCOMPARE(GuiCustomization::webuiCustomConfigFileFilters(), configFilters);
    QCOMPARE(customization->property("webuiCustomConfigFileFilters").toStringList(), configFilters);
    // Derived from the launcher's image name and then compared with the literal, so a change of
    // that name is noticed here.
    QStringList const imageFilters { QStringLiteral("*.") + QFileInfo(launcherImage()).completeSuffix() };
    QCOMPARE(imageFilters, QStringList { "*.exe" });
    QCOMPARE(customization->property("webuiCustomAppImageFileFilters").toStringList(), imageFilters);

    WebCustomization web(false);
    // The same three names go into both folders, and each folder has one match: a.json among the
    // configurations, c.exe among the images.
    for (QString const &name : QStringList { "a.json", "b.txt", "c.exe" }) {
        QVERIFY(FileSystemFixture::writeFile(configFolder() + name, "{}"));
        QVERIFY(FileSystemFixture::writeFile(imageFolder() + name, "x"));
    }
    // Folders whose names match the filters must not be listed.
    QVERIFY(QDir().mkpath(configFolder() + QStringLiteral("folder.json")));
    QVERIFY(QDir().mkpath(imageFolder() + QStringLiteral("folder.exe")));
    QSignalSpy configFiles(&web, &GuiCustomization::webuiCustomConfigFilesChanged);
    QSignalSpy imageFiles(&web, &GuiCustomization::webuiCustomAppImageFilesChanged);
    web.refreshWebuiCustomConfigFiles();
    web.refreshWebuiCustomAppImageFiles();
    // Expected for both rows, so on the board the launcher's own suffix has to match a.json as
    // well.
    QCOMPARE(web.webuiCustomConfigFiles(), QStringList { "a.json" });
    QCOMPARE(web.property("webuiCustomAppImageFiles").toStringList(), QStringList { "c.exe" });
    // The same lists again: no signal.
    web.refreshWebuiCustomConfigFiles();
    web.refreshWebuiCustomAppImageFiles();
    QCOMPARE(configFiles.count(), 1);
    QCOMPARE(imageFiles.count(), 1);
}

void TestGuiCustomizationWebui::appImageCompatible_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("compatible");
    QTest::newRow("empty: the factory copy") << "" << true;
    QTest::newRow("program") << "kiosk.exe" << true;
    // The suffix is compared without regard to case.
    QTest::newRow("upper case") << "KIOSK.EXE" << true;
    QTest::newRow("other suffix") << "kiosk.json" << false;
    QTest::newRow("no suffix") << "kiosk" << false;
}

// An incompatible program image is refused without a copy.
void TestGuiCustomizationWebui::appImageCompatible()
{
    QFETCH(QString, name);
    QFETCH(bool, compatible);
    QCOMPARE(GuiCustomization::webuiAppImageCompatible(name), compatible);
    // With an empty name the path below would be the folder itself, so that row ends after the
    // static check.
    if (name.isEmpty())
        return;
    // The file exists for the incompatible names too, so a refusal cannot come from a missing
    // source.
    QVERIFY(writeProgram(imageFolder() + name, QStringLiteral("image")));
    WebCustomization web(false);
    QCOMPARE(web.applyWebuiCustomAppImageFileName(name, false), compatible);
    QCOMPARE(QFileInfo::exists(launcherTemporaryImage()), compatible);
    // undefined.file is the name an object reports before anything was applied. It differs from
    // the empty name, which means the factory copy.
    QCOMPARE(web.webuiCustomAppImageFileName(), compatible ? name : QStringLiteral("undefined.file"));
}

// The web UI's two folders are made at construction, unless the interface is the native one.
void TestGuiCustomizationWebui::foldersOnlyForTheWebInterface()
{
    // init() has already made both folders; they are removed so that construction alone can bring
    // them back.
    QVERIFY(QDir(Path::instance()->webuiCustomPath()).removeRecursively());
    {
        // The inner scope ends the native object before the web one is built.
        WebCustomization native(true);
        QVERIFY(!QFileInfo::exists(configFolder()));
        QVERIFY(!QFileInfo::exists(imageFolder()));
    }
    WebCustomization web(false);
    QVERIFY(QFileInfo(configFolder()).isDir());
    QVERIFY(QFileInfo(imageFolder()).isDir());
    QCOMPARE(web.webuiCustomConfigFileName(), QStringLiteral("undefined.file"));
    QCOMPARE(web.webuiCustomAppImageFileName(), QStringLiteral("undefined.file"));
}

// The first configuration change records the configured name without a copy or a restart; the next with another
// name copies it and asks for one. With the native interface the step does nothing.
void TestGuiCustomizationWebui::configurationChange()
{
    QVERIFY(FileSystemFixture::writeFile(configFolder() + QStringLiteral("a.json"), "{ \"a\": 1 }"));
    QVERIFY(FileSystemFixture::writeFile(configFolder() + QStringLiteral("b.json"), "{ \"b\": 1 }"));
    QVERIFY(writeProgram(imageFolder() + QStringLiteral("kiosk.exe"), QStringLiteral("kiosk")));
    setConfiguredWebuiName(QStringLiteral("a.json"));

    WebCustomization native(true);
    // The files and the configured name are already there, so an empty list and an unchanged name
    // show that the step was left out.
    native.onConfigurationChanged(configuration());
    QCOMPARE(native.webuiCustomConfigFileName(), QStringLiteral("undefined.file"));
    QCOMPARE(native.webuiCustomConfigFiles(), QStringList());

    WebCustomization web(false);
    QSignalSpy restart(&web, &GuiCustomization::webuiRestartRequired);
    // The name goes from undefined.file to a.json and both lists are filled, yet the launcher's
    // target stays absent.
    web.onConfigurationChanged(configuration());
    QCOMPARE(web.webuiCustomConfigFileName(), QStringLiteral("a.json"));
    QStringList listed = web.webuiCustomConfigFiles();
    // Sorted because the test does not rely on the order of the listing.
    listed.sort();
    QCOMPARE(listed, QStringList({ "a.json", "b.json" }));
    QCOMPARE(web.webuiCustomAppImageFiles(), QStringList { "kiosk.exe" });
    QVERIFY(!QFileInfo::exists(launcherConfig()));
    QCOMPARE(restart.count(), 0);

    setConfiguredWebuiName(QStringLiteral("b.json"));
    // b.json differs from the recorded a.json, so this call copies and sends the one restart
    // request.
    web.onConfigurationChanged(configuration());
    QCOMPARE(FileSystemFixture::readFile(launcherConfig()), QByteArray("{ \"b\": 1 }"));
    QCOMPARE(web.webuiCustomConfigFileName(), QStringLiteral("b.json"));
    QCOMPARE(restart.count(), 1);
    // The same name again: nothing to copy.
    web.onConfigurationChanged(configuration());
    QCOMPARE(restart.count(), 1);
}

// Without force the applied name is not copied again; with force it is. A copied configuration file's name is
// stored in the configuration.
void TestGuiCustomizationWebui::applyWithAndWithoutForce()
{
    QVERIFY(FileSystemFixture::writeFile(configFolder() + QStringLiteral("a.json"), "first"));
    WebCustomization web(false);
    QSignalSpy name(&web, &GuiCustomization::webuiCustomConfigFileNameChanged);
    // The first call only records.
    QVERIFY(!web.applyWebuiCustomConfigFileName(QStringLiteral("a.json"), true));
    QVERIFY(!QFileInfo::exists(launcherConfig()));
    QCOMPARE(name.count(), 1);
    QVERIFY(!web.applyWebuiCustomConfigFileName(QStringLiteral("a.json"), false));
    QVERIFY(!QFileInfo::exists(launcherConfig()));
    QVERIFY(web.applyWebuiCustomConfigFileName(QStringLiteral("a.json"), true));
    QCOMPARE(FileSystemFixture::readFile(launcherConfig()), QByteArray("first"));
    QCOMPARE(storedWebuiName(), QStringLiteral("a.json"));
    // The forced copy left the name at a.json, so no second signal was sent.
    QCOMPARE(name.count(), 1);

    QVERIFY(FileSystemFixture::writeFile(configFolder() + QStringLiteral("a.json"), "second"));
    // Without force the names are compared, not the contents: the source now reads second, but the
    // applied name is still a.json, so the launcher keeps first.
    QVERIFY(!web.applyWebuiCustomConfigFileName(QStringLiteral("a.json"), false));
    QCOMPARE(FileSystemFixture::readFile(launcherConfig()), QByteArray("first"));
    QVERIFY(web.applyWebuiCustomConfigFileName(QStringLiteral("a.json"), true));
    QCOMPARE(FileSystemFixture::readFile(launcherConfig()), QByteArray("second"));

    // The empty name is the factory copy.
    QVERIFY(web.applyWebuiCustomConfigFileName(QString(), false));
    QCOMPARE(FileSystemFixture::readFile(launcherConfig()), FactoryConfig);
    QCOMPARE(web.webuiCustomConfigFileName(), QString());
    QCOMPARE(storedWebuiName(), QString());

    // Program images have no first-call rule.
    QVERIFY(writeProgram(imageFolder() + QStringLiteral("kiosk.exe"), QStringLiteral("kiosk")));
    // The first image call on this object, and it copies at once.
    QVERIFY(web.applyWebuiCustomAppImageFileName(QStringLiteral("kiosk.exe"), false));
    QCOMPARE(FileSystemFixture::readFile(launcherTemporaryImage()), program(QStringLiteral("kiosk")));
    QVERIFY(!web.applyWebuiCustomAppImageFileName(QStringLiteral("kiosk.exe"), false));
    QVERIFY(web.applyWebuiCustomAppImageFileName(QStringLiteral("kiosk.exe"), true));
    // Still empty after applying kiosk.exe: the name of a program image is not stored in this
    // field.
    QCOMPARE(storedWebuiName(), QString());
}

// A copy that fails leaves the launcher's file and the stored name as they were.
void TestGuiCustomizationWebui::failedApplyKeepsTheApplied()
{
    QVERIFY(FileSystemFixture::writeFile(configFolder() + QStringLiteral("a.json"), "applied"));
    QVERIFY(QDir().mkpath(configFolder() + QStringLiteral("folder.json")));
    WebCustomization web(false);
    // Uses up the first call, which only records; without it the next line would copy nothing.
    QVERIFY(!web.applyWebuiCustomConfigFileName(QString(), false));
    QVERIFY(web.applyWebuiCustomConfigFileName(QStringLiteral("a.json"), false));
    QCOMPARE(storedWebuiName(), QStringLiteral("a.json"));

    for (QString const &name : QStringList { "missing.json", "folder.json" }) {
        // A new catcher for each name, so the warning for the missing file cannot satisfy the
        // check for the folder.
        LogCatcher log;
        QVERIFY(!web.applyWebuiCustomConfigFileName(name, false));
        // The two failures may be reported in different words; either warning is accepted.
        QVERIFY(log.contains(QStringLiteral("Failed to copy"), LogLevel::Warning)
            || log.contains(QStringLiteral("does not exist"), LogLevel::Warning));
        QCOMPARE(web.webuiCustomConfigFileName(), QStringLiteral("a.json"));
        QCOMPARE(FileSystemFixture::readFile(launcherConfig()), QByteArray("applied"));
        QCOMPARE(storedWebuiName(), QStringLiteral("a.json"));
    }

    QVERIFY(writeProgram(imageFolder() + QStringLiteral("kiosk.exe"), QStringLiteral("kiosk")));
    QVERIFY(web.applyWebuiCustomAppImageFileName(QStringLiteral("kiosk.exe"), false));
    QVERIFY(QDir().mkpath(imageFolder() + QStringLiteral("folder.exe")));
    QVERIFY(!web.applyWebuiCustomAppImageFileName(QStringLiteral("folder.exe"), false));
    QCOMPARE(FileSystemFixture::readFile(launcherTemporaryImage()), program(QStringLiteral("kiosk")));
    QCOMPARE(web.webuiCustomAppImageFileName(), QStringLiteral("kiosk.exe"));
    // The factory copy missing as well.
    QVERIFY(QFile::remove(factoryFolder() + QStringLiteral("webui.exe.factory")));
    // The empty name differs from kiosk.exe, so a copy is tried and fails for want of its source;
    // the earlier image must survive at the target.
    QVERIFY(!web.applyWebuiCustomAppImageFileName(QString(), false));
    QCOMPARE(FileSystemFixture::readFile(launcherTemporaryImage()), program(QStringLiteral("kiosk")));
}

void TestGuiCustomizationWebui::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("upwards") << "../outside.json";
    QTest::newRow("in a folder") << "sub/inside.json";
    // A backslash separates folders on Windows and is an ordinary character elsewhere; the name is
    // refused in either case.
    QTest::newRow("backslash") << "sub\\inside.json";
    QTest::newRow("dot dot") << "..";
    // A QString can hold a NUL, but C file functions end a path there, so this name would open a
    // file called a. It is joined from parts because a plain C string would be cut off at the NUL.
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral(".json");
}

// A name that would leave its folder is refused with a Warning, before anything else: not even the first call
// records it, and the configuration keeps its name.
void TestGuiCustomizationWebui::refusedNames()
{
    QFETCH(QString, name);
    // Real files outside the configuration folder and in a subfolder of it, so that such names are
    // refused for what they are and not because nothing is there.
    QVERIFY(
        FileSystemFixture::writeFile(Path::instance()->webuiCustomPath() + QStringLiteral("outside.json"), "outside"));
    QVERIFY(writeProgram(Path::instance()->webuiCustomPath() + QStringLiteral("outside.exe"), QStringLiteral("x")));
    QVERIFY(FileSystemFixture::writeFile(configFolder() + QStringLiteral("sub/inside.json"), "inside"));
    setConfiguredWebuiName(QStringLiteral("kept.json"));
    WebCustomization web(false);
    LogCatcher log;
    QVERIFY(!web.applyWebuiCustomConfigFileName(name, false));
    QCOMPARE(web.webuiCustomConfigFileName(), QStringLiteral("undefined.file"));
    // The empty name is acceptable, yet this returns false: it is the object's first accepted
    // call, which shows that the refused one did not count. It also lets the forced call below get
    // past the first-call rule.
    QVERIFY(!web.applyWebuiCustomConfigFileName(QString(), false));
    QVERIFY(!web.applyWebuiCustomConfigFileName(name, true));
    QString image = name;
    // Turns ../outside.json into ../outside.exe; the row with two dots has nothing to replace and
    // is used as it is.
    image.replace(QLatin1String(".json"), QLatin1String(".exe"));
    QVERIFY(!web.applyWebuiCustomAppImageFileName(image, true));
    GuiCustomization::saveWebuiConfigFile(name);
    // Two configuration applies, one image apply and one save were refused, which makes four; the
    // empty name adds no warning.
    QCOMPARE(log.count(QStringLiteral("refused web UI file name"), LogLevel::Warning), 4);
    QVERIFY(!QFileInfo::exists(launcherConfig()));
    QVERIFY(!QFileInfo::exists(launcherTemporaryImage()));
    // Also shows that the call with the empty name, which only recorded, did not write it to the
    // settings.
    QCOMPARE(configuration()->generalSettings()->webInterfaceCustomizationFile(), QStringLiteral("kept.json"));
}

// A name the group file refuses is reported and not kept: the configured name stays.
void TestGuiCustomizationWebui::refusedNameStore()
{
    setConfiguredWebuiName(QStringLiteral("kept.json"));
    // Through the group's own connection: the shell opens the file read-only.
    ConfigurationGroupDatabase *database = m_fixture->configurationManager()->configurationGroup()->database();
    QSqlQuery query(database->db());
    // Both kinds of statement are blocked, so the test does not depend on which one the store
    // uses.
    for (char const *when : { "UPDATE", "INSERT" }) {
        // Both places take the same word, giving for instance refuse_UPDATE BEFORE UPDATE.
        // RAISE(ABORT) makes the statement fail and undoes its changes.
        QVERIFY(query.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON General_Settings BEGIN SELECT "
                                          "RAISE(ABORT, 'refused'); END")
                               .arg(QLatin1String(when))));
    }
    LogCatcher log;
    GuiCustomization::saveWebuiConfigFile(QStringLiteral("other.json"));
    // Dropped before the results are checked: a failing check leaves the function, and triggers
    // left in the shared group file would block the saves of later tests.
    QVERIFY(query.exec(QStringLiteral("DROP TRIGGER refuse_UPDATE")));
    QVERIFY(query.exec(QStringLiteral("DROP TRIGGER refuse_INSERT")));
    QVERIFY(log.contains(QStringLiteral("Couldn't store the web UI customization file name"), LogLevel::Error));
    QCOMPARE(configuration()->generalSettings()->webInterfaceCustomizationFile(), QStringLiteral("kept.json"));
}

void TestGuiCustomizationWebui::select_data()
{
    QTest::addColumn<bool>("image");
    QTest::newRow("configuration file") << false;
    QTest::newRow("program image") << true;
}

// A list entry is applied without force: true when it copied (with a restart request) or was applied already
// (without one), false for no entry and for a copy that failed.
void TestGuiCustomizationWebui::select()
{
    QFETCH(bool, image);
    QString const folder = image ? imageFolder() : configFolder();
    QString const suffix = image ? QStringLiteral(".exe") : QStringLiteral(".json");
    QString const target = image ? launcherTemporaryImage() : launcherConfig();
    // The scripts serve as configuration files too; what counts is that the contents of a and b
    // differ, so the copy at the target can be told apart.
    for (QString const &base : QStringList { "a", "b" })
        QVERIFY(writeProgram(folder + base + suffix, base));
    WebCustomization web(false);
    // These three lambdas choose the image or the configuration methods by row, so both kinds go
    // through the same steps.
    auto refresh = [&] { image ? web.refreshWebuiCustomAppImageFiles() : web.refreshWebuiCustomConfigFiles(); };
    auto selectAt
        = [&](int index) { return image ? web.selectWebuiCustomAppImage(index) : web.selectWebuiCustomConfig(index); };
    auto applied = [&] { return image ? web.webuiCustomAppImageFileName() : web.webuiCustomConfigFileName(); };
    refresh();
    QStringList const files = image ? web.webuiCustomAppImageFiles() : web.webuiCustomConfigFiles();
    QCOMPARE(files.size(), 2);
    // Looked up by name because the order of the list is not assumed.
    int const a = files.indexOf(QStringLiteral("a") + suffix);
    int const b = files.indexOf(QStringLiteral("b") + suffix);
    // Spends the first call, which for configuration files only records; images have no such rule.
    if (!image)
        QVERIFY(!web.applyWebuiCustomConfigFileName(QString(), false));
    QSignalSpy restart(&web, &GuiCustomization::webuiRestartRequired);

    // With two entries the valid indexes are 0 and 1, so -1 and 2 lie just outside on either side.
    QVERIFY(!selectAt(-1));
    QVERIFY(!selectAt(files.size()));
    QCOMPARE(restart.count(), 0);
    QVERIFY(!QFileInfo::exists(target));

    QVERIFY(selectAt(a));
    QCOMPARE(FileSystemFixture::readFile(target), program(QStringLiteral("a")));
    QCOMPARE(applied(), files.at(a));
    QCOMPARE(restart.count(), 1);

    // The target is overwritten by hand, so a second copy of a would be seen.
    QVERIFY(FileSystemFixture::writeFile(target, "unchanged"));
    QVERIFY(selectAt(a));
    QCOMPARE(FileSystemFixture::readFile(target), QByteArray("unchanged"));
    QCOMPARE(restart.count(), 1);

    // Listed, but gone from the folder.
    QVERIFY(QFile::remove(folder + files.at(b)));
    // The list was not refreshed, so the index is still valid and the failure comes from the copy,
    // not from the range check.
    QVERIFY(!selectAt(b));
    QCOMPARE(FileSystemFixture::readFile(target), QByteArray("unchanged"));
    QCOMPARE(applied(), files.at(a));
    QCOMPARE(restart.count(), 1);
}

// Stored under its own name, numbered when it is taken; only a regular file.
void TestGuiCustomizationWebui::importConfig()
{
    WebCustomization web(false);
    QString const source = m_usb->filePath(QStringLiteral("kiosk.json"));
    QVERIFY(FileSystemFixture::writeFile(source, "{ \"kiosk\": 1 }"));
    QVERIFY(web.importWebuiCustomConfig(source));
    // The second import of the same source finds kiosk.json taken and stores kiosk_1.json. No
    // refresh is called here: the import updates the list itself.
    QVERIFY(web.importWebuiCustomConfig(source));
    QStringList listed = web.webuiCustomConfigFiles();
    listed.sort();
    QCOMPARE(listed, QStringList({ "kiosk.json", "kiosk_1.json" }));
    QCOMPARE(FileSystemFixture::readFile(configFolder() + QStringLiteral("kiosk_1.json")),
        FileSystemFixture::readFile(source));
    QVERIFY(!(QFile::permissions(configFolder() + QStringLiteral("kiosk.json")) & QFile::ExeOwner));

    QVERIFY(QDir().mkpath(m_usb->filePath(QStringLiteral("folder.json"))));
    QVERIFY(!web.importWebuiCustomConfig(m_usb->filePath(QStringLiteral("folder.json"))));
    QVERIFY(!web.importWebuiCustomConfig(m_usb->filePath(QStringLiteral("missing.json"))));
    // Exists, but is a device and not a regular file.
    QVERIFY(!web.importWebuiCustomConfig(QStringLiteral("/dev/null")));
    // Counts entries of any suffix, folders included, and not the filtered list, so a visible
    // leftover of a refused import would show.
    QCOMPARE(QDir(configFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 2);
}

// A program image is stored executable for everyone and writable by its owner only, numbered when taken.
void TestGuiCustomizationWebui::importAppImage()
{
    WebCustomization web(false);
    QString const source = m_usb->filePath(QStringLiteral("kiosk.exe"));
    QVERIFY(FileSystemFixture::writeFile(source, program(QStringLiteral("kiosk"))));
    // The source is readable and writable for everyone and executable for no one, so the stored
    // file passes the checks below only if its permissions are set and not taken over.
    QVERIFY(QFile::setPermissions(source,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther
            | QFile::WriteOther));
    QSignalSpy listed(&web, &GuiCustomization::webuiCustomAppImageFilesChanged);
    QVERIFY(web.importWebuiCustomAppImage(source));
    QVERIFY(web.importWebuiCustomAppImage(source));
    // The list grows from none to one and from one to two, which sends one signal per import.
    QCOMPARE(listed.count(), 2);
    QStringList files = web.webuiCustomAppImageFiles();
    files.sort();
    QCOMPARE(files, QStringList({ "kiosk.exe", "kiosk_1.exe" }));
    for (QString const &name : files) {
        QFile::Permissions const permissions = QFile::permissions(imageFolder() + name);
        QCOMPARE(permissions & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther),
            QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        // The write permission of group and others must be gone, although the source had both.
        QCOMPARE(permissions & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
        QCOMPARE(FileSystemFixture::readFile(imageFolder() + name), FileSystemFixture::readFile(source));
    }
    QVERIFY(QDir().mkpath(m_usb->filePath(QStringLiteral("folder.exe"))));
    QVERIFY(!web.importWebuiCustomAppImage(m_usb->filePath(QStringLiteral("folder.exe"))));
    QCOMPARE(web.webuiCustomAppImageFiles().size(), 2);
}

// By index; the applied file may go, and its copy at the launcher's target stays.
void TestGuiCustomizationWebui::deleteEntries()
{
    QVERIFY(FileSystemFixture::writeFile(configFolder() + QStringLiteral("a.json"), "a"));
    QVERIFY(writeProgram(imageFolder() + QStringLiteral("kiosk.exe"), QStringLiteral("kiosk")));
    WebCustomization web(false);
    web.refreshWebuiCustomConfigFiles();
    web.refreshWebuiCustomAppImageFiles();
    // Spends the recording first call, so that the selection below copies a.json.
    QVERIFY(!web.applyWebuiCustomConfigFileName(QString(), false));
    QVERIFY(web.selectWebuiCustomConfig(0));
    QVERIFY(web.selectWebuiCustomAppImage(0));

    // Both lists hold one entry, so -1 and 1 are the nearest indexes out of range.
    QVERIFY(!web.deleteWebuiCustomConfig(-1));
    QVERIFY(!web.deleteWebuiCustomConfig(1));
    QVERIFY(!web.deleteWebuiCustomAppImage(-1));
    QVERIFY(!web.deleteWebuiCustomAppImage(1));
    QVERIFY(QFileInfo::exists(configFolder() + QStringLiteral("a.json")));

    QVERIFY(web.deleteWebuiCustomConfig(0));
    QVERIFY(web.deleteWebuiCustomAppImage(0));
    // No refresh in between: a deletion updates the list itself.
    QCOMPARE(web.webuiCustomConfigFiles(), QStringList());
    QCOMPARE(web.webuiCustomAppImageFiles(), QStringList());
    QVERIFY(!QFileInfo::exists(configFolder() + QStringLiteral("a.json")));
    QCOMPARE(FileSystemFixture::readFile(launcherConfig()), QByteArray("a"));
    QCOMPARE(FileSystemFixture::readFile(launcherTemporaryImage()), program(QStringLiteral("kiosk")));
    // The name goes on describing the copy at the launcher's target, even though its source is
    // deleted.
    QCOMPARE(web.webuiCustomConfigFileName(), QStringLiteral("a.json"));
}

// Right after start the environment's object records the empty configuration name without a copy, copies the
// factory program image and asks for a restart, which reaches the GUI manager once the call has returned: the
// launcher puts the image in place and runs it. The next reset copies the configuration file too.
void TestGuiCustomizationWebui::factoryResetRestartsTheWebUi()
{
    GuiCustomization *customization = m_fixture->environment()->guiCustomization();
    GuiManager *manager = m_fixture->manager();
    // Holds only as long as no earlier test applies a configuration file through the environment's
    // object; they use objects of their own for that.
    QCOMPARE(customization->webuiCustomConfigFileName(), QStringLiteral("undefined.file"));
    QSignalSpy restart(customization, &GuiCustomization::webuiRestartRequired);
    // cleanup() does not remove the image in place, so an older one is cleared here; otherwise it
    // could pass for the one deployed by this test.
    QFile::remove(launcherImage());

    customization->webuiFactoryReset();
    // One request for the whole reset, not one for each kind of file.
    QCOMPARE(restart.count(), 1);
    QCOMPARE(customization->webuiCustomConfigFileName(), QString());
    QCOMPARE(customization->webuiCustomAppImageFileName(), QString());
    QVERIFY(!QFileInfo::exists(launcherConfig()));
    QCOMPARE(FileSystemFixture::readFile(launcherTemporaryImage()), program(QStringLiteral("factory-webui")));
    // Queued: nothing has reached the GUI manager yet.
    QVERIFY(manager->toastText() != QLatin1String("Restarting Web UI ..."));
    QVERIFY(!records().contains(QStringLiteral("factory-webui")));

    // Runs the event loop until the text appears or the wait times out, which lets the queued
    // request through.
    QTRY_COMPARE(manager->toastText(), QStringLiteral("Restarting Web UI ..."));
    // The script runs in a process of its own, so its record may come later than the message.
    QTRY_VERIFY(records().contains(QStringLiteral("factory-webui")));
    QCOMPARE(FileSystemFixture::readFile(launcherImage()), program(QStringLiteral("factory-webui")));
    // The image was moved into place, not copied, so nothing is left at the temporary path.
    QVERIFY(!QFileInfo::exists(launcherTemporaryImage()));

    // Both applied names are already empty, and the files are copied all the same: a reset does
    // not stop at an unchanged name. The two copies still share one restart request.
    customization->webuiFactoryReset();
    QCOMPARE(restart.count(), 2);
    QCOMPARE(FileSystemFixture::readFile(launcherConfig()), FactoryConfig);
    // The exact total for the whole run, one per reset: tests that merely copy the factory image
    // must not start it.
    QTRY_COMPARE(records().count(QStringLiteral("factory-webui")), 2);
}

// The include after this line is needed because a class with Q_OBJECT is defined in a source file
// and not in a header.
ZT_GUI_TEST_MAIN(TestGuiCustomizationWebui)

#include "tst_guicustomizationwebui.moc"
