/*
 * Checks the paths a Path object derives from an application directory, a videos root and a media
 * name, and the folders its init creates on disk. The expected texts are templates with {A} and
 * {R}, which Installation fills in with its own temporary folders. For the table test, rows_data
 * supplies an accessor name and a template, and rows finds the member function under that name in
 * accessors() and calls it on a fresh Path. The tests share the global pointer path, and
 * instanceAndSecondConstruction needs it to be null when it starts, so a test that runs earlier
 * must not leave an instance behind.
 */
#include "Log.h"
#include "LogLineCatcher.h"
#include "Path.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Accessor = QString (Path::*)() const;

// Maps a name to a pointer to the member function, so that a data row, which can only carry plain
// values, can select the call to make. The names here and in rows_data must be spelled alike.
QMap<QString, Accessor> const &accessors()
{
    // Built on the first call and kept for the whole run, which is why a reference to it can be
    // returned.
    static QMap<QString, Accessor> const table {
        { "applicationPath", &Path::applicationPath },
        { "rootFolderPath", &Path::rootFolderPath },
        { "shareFolderPath", &Path::shareFolderPath },
        { "dataBasesPath", &Path::dataBasesPath },
        { "configurationsPath", &Path::configurationsPath },
        { "configurationsBackupPath", &Path::configurationsBackupPath },
        { "configurationsAutoBackupPath", &Path::configurationsAutoBackupPath },
        { "configurationsFactoryPath", &Path::configurationsFactoryPath },
        { "machineDatabasePath", &Path::machineDatabasePath },
        { "machineAutoBackupPath", &Path::machineAutoBackupPath },
        { "timeSettingsFile", &Path::timeSettingsFile },
        { "machineFactorySettingsFile", &Path::machineFactorySettingsFile },
        { "translationsPath", &Path::translationsPath },
        { "customizationFolderPath", &Path::customizationFolderPath },
        { "customizationFactoryPath", &Path::customizationFactoryPath },
        { "resFolderPath", &Path::resFolderPath },
        { "videosFolderPath", &Path::videosFolderPath },
        { "defaultVideosPath", &Path::defaultVideosPath },
        { "imagesFolderPath", &Path::imagesFolderPath },
        { "defaultImagesPath", &Path::defaultImagesPath },
        { "appLoadedFile", &Path::appLoadedFile },
        { "updaterLoadedFile", &Path::updaterLoadedFile },
        { "simulatorScriptsPath", &Path::simulatorScriptsPath },
        { "debugLogsPath", &Path::debugLogsPath },
        { "eventLogsPath", &Path::eventLogsPath },
        { "tempPath", &Path::tempPath },
        { "guiPackagesPath", &Path::guiPackagesPath },
        { "touchTestPath", &Path::touchTestPath },
        { "systemKeyVersionsFile", &Path::systemKeyVersionsFile },
        { "launcherEnvironmentFile", &Path::launcherEnvironmentFile },
        { "gpioPath", &Path::gpioPath },
        { "fontsPath", &Path::fontsPath },
        { "ffmpegPath", &Path::ffmpegPath },
        { "bootReasonFile", &Path::bootReasonFile },
        { "downloadPath", &Path::downloadPath },
        { "softwarePath", &Path::softwarePath },
        { "salesPath", &Path::salesPath },
        { "applicativeSoftwarePath", &Path::applicativeSoftwarePath },
        { "creditsPath", &Path::creditsPath },
        { "tavloPath", &Path::tavloPath },
        { "vornaPath", &Path::vornaPath },
        { "nimbexPersistentPath", &Path::nimbexPersistentPath },
        { "nimbexPath", &Path::nimbexPath },
        { "playlistUpdatePath", &Path::playlistUpdatePath },
        { "webuiCustomPath", &Path::webuiCustomPath },
        { "webuiCustomConfigPath", &Path::webuiCustomConfigPath },
        { "webuiCustomAppImagePath", &Path::webuiCustomAppImagePath },
        { "webuiCustomFactoryPath", &Path::webuiCustomFactoryPath },
        { "televendAppPath", &Path::televendAppPath },
        { "televendPermanentFilesPath", &Path::televendPermanentFilesPath },
        { "databaseResourcesPath", &Path::databaseResourcesPath },
        { "canTestPath", &Path::canTestPath },
        { "licensesPath", &Path::licensesPath },
    };
    return table;
}

// A temporary installation: "<tmp>/opt/app/bin" is the application directory, "<tmp>/root" the system root.
struct Installation
{
    // Owns the tree on disk: its destructor deletes everything below it, so the paths in app and
    // systemRoot are of no use once the Installation is gone.
    QTemporaryDir dir;
    QString app;
    QString systemRoot;

    Installation()
    {
        app = dir.path() + QStringLiteral("/opt/app/bin");
        systemRoot = dir.path() + QStringLiteral("/root");
        // Both folders exist before a Path is initialised, so opt, opt/app, opt/app/bin and root
        // belong to the starting state in folderCreation and not to what init adds.
        QDir().mkpath(app);
        QDir().mkpath(systemRoot);
    }

    // Takes a copy because QString::replace changes the string in place. A text without
    // placeholders, such as "Defaultres/videos/", comes back unchanged.
    QString expand(QString text) const
    {
        return text.replace(QStringLiteral("{A}"), app).replace(QStringLiteral("{R}"), systemRoot);
    }

    // Every folder below the temporary root, relative to it.
    QSet<QString> folders() const
    {
        QSet<QString> result;
        // Visits every level, so a nested folder appears together with its parents. Hidden folders
        // are left out and links to folders are not followed, since the flags for them are not
        // given.
        QDirIterator it(dir.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            result.insert(QDir(dir.path()).relativeFilePath(it.next()));
        return result;
    }
};

} // namespace

// Qt Test runs the private slots in the order declared here and pairs a test with its rows through
// the _data suffix, so both names have to change together.
class TestPath : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void videoAndImageRows_data();
    void videoAndImageRows();
    void canTestFolder();
    void folderCreation();
    void instanceAndSecondConstruction();
    void desktopStubs();
};

void TestPath::rows_data()
{
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("expected");
    // The "../.." stays in the expected text because accessor results are compared as strings, not
    // as resolved paths. From <tmp>/opt/app/bin it leads to <tmp>/opt/share, which is the form
    // folderCreation sees on disk.
    QString const s = QStringLiteral("{A}/../../share/");
    QString const d = s + QStringLiteral("databases/");
    QList<QPair<char const *, QString>> const rows {
        { "applicationPath", "{A}" },
        { "rootFolderPath", "{A}/../../" },
        { "shareFolderPath", s },
        { "dataBasesPath", d },
        { "configurationsPath", d + "configurations/" },
        { "configurationsBackupPath", d + "configbackup/" },
        { "configurationsAutoBackupPath", d + "autoconfigbackup/" },
        { "configurationsFactoryPath", "{A}/databases/configfactory/" },
        { "machineDatabasePath", d + "machine/" },
        { "machineAutoBackupPath", d + "automachinebackup/" },
        { "timeSettingsFile", d + "machine/timeSettings.ini" },
        { "machineFactorySettingsFile", d + "machine/factorySettings.ini" },
        { "translationsPath", "{A}/translations/" },
        { "customizationFolderPath", s + "customizations/" },
        { "customizationFactoryPath", "{A}/guicustomfactory/" },
        { "resFolderPath", s + "res/" },
        { "videosFolderPath", s + "res/videos/" },
        { "defaultVideosPath", s + "res/videos/defaultVideos/" },
        { "imagesFolderPath", s + "res/images/" },
        { "defaultImagesPath", s + "res/images/defaultImages/" },
        { "appLoadedFile", "{A}/../../launcher/application_loaded" },
        { "updaterLoadedFile", "{A}/../../launcher/updater_loaded" },
        { "simulatorScriptsPath", s + "touchsimulator/" },
        { "debugLogsPath", s + "zt/logs/debug/" },
        { "eventLogsPath", s + "zt/logs/events/" },
        { "tempPath", s + "temp/" },
        { "guiPackagesPath", "{A}/guipackages/" },
        { "touchTestPath", s + "zt/touchtest/" },
        { "systemKeyVersionsFile", s + "zt/systemkey/versions.txt" },
        { "launcherEnvironmentFile", "{A}/../../launcher/environment" },
        { "gpioPath", "{R}/sys/class/gpio/" },
        { "fontsPath", s + "fonts/" },
        { "ffmpegPath", "{A}/FFmpeg/" },
        { "bootReasonFile", "{R}/var/run/ztbootreason.txt" },
        { "downloadPath", s + "res/download/" },
        { "softwarePath", s + "res/software/" },
        { "salesPath", s + "res/sales/" },
        { "applicativeSoftwarePath", s + "res/software/applicative/" },
        { "creditsPath", d + "credits/" },
        { "tavloPath", d + "tavlo/" },
        { "vornaPath", d + "vorna/" },
        { "nimbexPersistentPath", d + "nimbex/" },
        { "nimbexPath", "{A}/nimbex/" },
        { "playlistUpdatePath", s + "res/playlistUpdate/" },
        { "webuiCustomPath", s + "customizations/webui/" },
        { "webuiCustomConfigPath", s + "customizations/webui/config/" },
        { "webuiCustomAppImagePath", s + "customizations/webui/appImage/" },
        { "webuiCustomFactoryPath", "{A}/guicustomfactory/webui/" },
        { "televendAppPath", "{A}/televend_app/" },
        { "televendPermanentFilesPath", "{A}/televend_app/permanent_files" },
        { "databaseResourcesPath", "{A}/databases/resources" },
        { "canTestPath", s + "cantest/" },
        { "licensesPath", s + "zt/licenses" },
    };
    // An accessor added to only one of the two tables makes the counts differ and stops here,
    // before any row is added. A misspelled name keeps the counts equal and is caught by the
    // lookup in rows instead.
    QCOMPARE(rows.size(), accessors().size());
    for (auto const &row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << row.second;
}

void TestPath::rows()
{
    QFETCH(QString, accessor);
    QFETCH(QString, expected);
    // Must come first: QMap::value returns a null member pointer for an unknown name, and calling
    // through that is undefined behaviour.
    QVERIFY(accessors().contains(accessor));
    Installation installation;
    Path table;
    // Before init every accessor in the table has to return an empty string.
    QVERIFY((table.*accessors().value(accessor))().isEmpty());
    // Set before init so that the {R} rows, gpioPath and bootReasonFile, can expect the temporary
    // root in front of "/sys" and "/var".
    table.setSystemRoot(installation.systemRoot);
    table.init(installation.app, QStringLiteral("default"), QString());
    QCOMPARE((table.*accessors().value(accessor))(), installation.expand(expected));
}

void TestPath::videoAndImageRows_data()
{
    QTest::addColumn<QString>("videosRoot");
    QTest::addColumn<QString>("media");
    QTest::addColumn<QStringList>("expected"); // videos, default videos, images, default images
    QString const s = QStringLiteral("{A}/../../share/");
    QTest::newRow("default, no media") << "default"
                                       << ""
                                       << QStringList { s + "res/videos/", s + "res/videos/defaultVideos/",
                                              s + "res/images/", s + "res/images/defaultImages/" };
    // The media name is appended without a separator, and the default folder name follows it
    // directly: "res/videos/" with "m1" gives "res/videos/m1" and then
    // "res/videos/m1defaultVideos/".
    QTest::newRow("default, media m1") << "default"
                                       << "m1"
                                       << QStringList { s + "res/videos/m1", s + "res/videos/m1defaultVideos/",
                                              s + "res/images/m1", s + "res/images/m1defaultImages/" };
    // Only the exact lower-case word "default" selects the share folder. Any other text is used as
    // the root itself, here a relative one, while the images stay under share.
    QTest::newRow("capital Default is a folder")
        << "Default"
        << ""
        << QStringList { "Defaultres/videos/", "Defaultres/videos/defaultVideos/", s + "res/images/",
               s + "res/images/defaultImages/" };
    QTest::newRow("other root, no separator added")
        << "{R}/usb"
        << "m2"
        << QStringList { "{R}/usbres/videos/m2", "{R}/usbres/videos/m2defaultVideos/", s + "res/images/m2",
               s + "res/images/m2defaultImages/" };
}

void TestPath::videoAndImageRows()
{
    QFETCH(QString, videosRoot);
    QFETCH(QString, media);
    QFETCH(QStringList, expected);
    Installation installation;
    // A relative videos root resolves against the current folder: keep it inside the installation.
    QString const previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(installation.dir.path()));
    Path table;
    // No system root is set here. The {R} in a videos root is expanded by the test, so init
    // receives an ordinary absolute path.
    table.init(installation.app, installation.expand(videosRoot), media);
    // Restored before the first comparison, because a failing QCOMPARE leaves the function at once
    // and later tests would then run in a folder that has been deleted.
    QDir::setCurrent(previous);
    QStringList const actual { table.videosFolderPath(), table.defaultVideosPath(), table.imagesFolderPath(),
        table.defaultImagesPath() };
    QStringList wanted;
    for (QString const &text : qAsConst(expected))
        wanted.append(installation.expand(text));
    QCOMPARE(actual, wanted);
    // Looks the default videos folder up from the temporary root, which covers both kinds of row:
    // a relative path resolves against that root, as it did during init, and an absolute one is
    // taken as it is.
    QVERIFY(QDir(installation.dir.path()).exists(actual.at(1)));
}

// The result depends on what exists when init runs: /home/root/cantest below the system root wins
// if it is there, otherwise the path falls back to share.
void TestPath::canTestFolder()
{
    Installation installation;
    Path table;
    table.setSystemRoot(installation.systemRoot);
    table.init(installation.app, QStringLiteral("default"), QString());
    QCOMPARE(table.canTestPath(), table.shareFolderPath() + QStringLiteral("cantest/"));
    // The fallback is only a name; init does not create that folder.
    QVERIFY(!QDir(table.canTestPath()).exists());

    QVERIFY(QDir().mkpath(installation.systemRoot + QStringLiteral("/home/root/cantest")));
    // The choice is made inside init, so it has to run again to notice the new folder.
    table.init(installation.app, QStringLiteral("default"), QString());
    QCOMPARE(table.canTestPath(), installation.systemRoot + QStringLiteral("/home/root/cantest/"));
}

void TestPath::folderCreation()
{
    Installation installation;
    QSet<QString> const before = installation.folders();
    Path table;
    table.setSystemRoot(installation.systemRoot);
    table.init(installation.app, QStringLiteral("default"), QString());

    // Parents are listed as well, since folders() reports every level. Paths that init only names,
    // such as configurations, machine, customizations and fonts, are absent, so creating one of
    // them would break the comparison.
    QSet<QString> const expectedNew {
        "opt/share",
        "opt/share/databases",
        "opt/share/databases/configbackup",
        "opt/share/databases/autoconfigbackup",
        "opt/share/databases/credits",
        "opt/share/databases/tavlo",
        "opt/share/databases/vorna",
        "opt/share/zt",
        "opt/share/zt/logs",
        "opt/share/zt/logs/events",
        "opt/share/zt/logs/debug",
        "opt/share/zt/touchtest",
        "opt/share/touchsimulator",
        "opt/share/temp",
        "opt/share/res",
        "opt/share/res/download",
        "opt/share/res/software",
        "opt/share/res/sales",
        "opt/share/res/playlistUpdate",
        "opt/share/res/images",
        "opt/share/res/images/defaultImages",
        "opt/share/res/videos",
        "opt/share/res/videos/defaultVideos",
        "opt/app/bin/televend_app",
        "opt/app/bin/televend_app/permanent_files",
    };
    QCOMPARE(installation.folders() - before, expectedNew);
    // The reverse difference shows that init removed none of the folders that were there before.
    QCOMPARE(before - installation.folders(), QSet<QString>());

    // A second init over the existing tree changes nothing on disk.
    table.init(installation.app, QStringLiteral("default"), QString());
    QCOMPARE(installation.folders() - before, expectedNew);
}

void TestPath::instanceAndSecondConstruction()
{
    // Holds only if the Path objects of the earlier tests have left the global pointer null.
    QVERIFY(path == nullptr);
    Path *first = Path::instance();
    QVERIFY(first != nullptr);
    QCOMPARE(path, first);
    QCOMPARE(Path::instance(), first);

    {
        // Declared before the second Path, so it is already listening when that constructor
        // reports and goes away after it.
        LogLineCatcher catcher;
        Path second;
        QCOMPARE(path, first);
        // Checked before at(0), which must not be called on an empty list.
        QCOMPARE(catcher.lines.size(), 1);
        QCOMPARE(catcher.lines.at(0).level, LogLevel::Error);
        QVERIFY(catcher.lines.at(0).modules == Log::Global);
        // The text is compared to the letter, including the backslashes, the line number and the
        // trailing space.
        QCOMPARE(catcher.lines.at(0).message,
            QStringLiteral("ASSERT failure: Constructor was already called ! ( path == nullptr ), "
                           "file ..\\..\\..\\src\\LibZtTools\\src\\path , line 14 "));
    }
    // Destroying the second object must not clear the pointer, which still belongs to the first.
    QCOMPARE(path, first);

    // The caller may delete the instance. The pointer then becomes null, and the next instance()
    // call builds a new object.
    delete first;
    QVERIFY(path == nullptr);
    std::unique_ptr<Path> recreated(Path::instance());
    QVERIFY(path != nullptr);
    recreated.reset();
    QVERIFY(path == nullptr);
}

// Pins how these calls behave in this build: they report success, and some of them do little or
// nothing on disk.
void TestPath::desktopStubs()
{
    Installation installation;
    QDir().mkpath(installation.dir.filePath("keep"));
    Path table;
    table.init(installation.app, QStringLiteral("default"), QString());
    // Removes the folder that init has just created, so that the next call has to bring it back.
    // The call after that covers the case where it already exists.
    QVERIFY(QDir(table.televendPermanentFilesPath()).removeRecursively());
    QVERIFY(table.fixTelevendPermanentFilesLink());
    QVERIFY(QDir(table.televendPermanentFilesPath()).exists());
    QVERIFY(table.fixTelevendPermanentFilesLink());
    QVERIFY(table.fixMachineDataLink());
    QVERIFY(table.fixDefaultVideosPath());
    // Returns true although the folder stays in place; the next line fixes that second half.
    QVERIFY(table.deleteFileOrFolder(installation.dir.filePath("keep")));
    QVERIFY(QDir(installation.dir.filePath("keep")).exists());
    // Has no result to compare, so the test only shows that the call returns.
    table.copyDbusConfigFile();
}

// Starts a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPath)
#include "tst_path.moc"
