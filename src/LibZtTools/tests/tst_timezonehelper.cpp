/*
 * Checks how time zones are listed, split, validated and set, using a fake system root in place of
 * the real system folders. The files that a test installs there decide which way a change takes:
 * through timedatectl, through the zone files directly, or to a refusal. Commands are recorded by
 * the fixture, so a test can check both what was run and that nothing was run. The starting zone
 * is taken from the TZ variable of the test run, which is expected to be Europe/Rome.
 */
#include "Log.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "SystemRootFixture.h"
#include "system/PackagesManager.h"
#include "system/TimeZoneHelper.h"

#include <QSignalSpy>
#include <QTest>

#include <ctime>

using zttools::system::PackagesManager;
using zttools::system::TimeZoneHelper;

namespace {
// Log lines from setCurrentTimeZone() begin with this signature, so the tests put it before the
// message they expect.
char const setPrefix[] = "void zttools::system::TimeZoneHelper::setCurrentTimeZone(const QString&) ";
}

class TestTimeZoneHelper : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() before and cleanup() after each test function and each data row, so no
    // row sees files left by another.
    void init();
    void cleanup();
    void areaAndLocation_data();
    void areaAndLocation();
    void listsInstalledZonesOnly();
    void refusedZones_data();
    void refusedZones();
    void sameZoneDoesNothing();
    void missingZonePackage();
    void setThroughTimedatectl();
    void setThroughFiles();
    void unwritableZoneNameKeepsThePreviousZone_data();
    void unwritableZoneNameKeepsThePreviousZone();
    void offsetInWholeHours_data();
    void offsetInWholeHours();

private:
    void installZones(QStringList const &zones);
    // Null between cleanup() and the next init(). It is a pointer so that each test can get a new
    // root.
    std::unique_ptr<SystemRootFixture> m_fixture;
};

void TestTimeZoneHelper::init()
{
    // The availability cache is static and outlives a test. Without this an answer found under one
    // root would be reused under the next.
    PackagesManager::clearAvailabilityCache();
    m_fixture = std::make_unique<SystemRootFixture>();
}

void TestTimeZoneHelper::cleanup()
{
    m_fixture.reset();
    PackagesManager::clearAvailabilityCache();
}

void TestTimeZoneHelper::installZones(QStringList const &zones)
{
    // The path below the zone folder is the zone's name, and the four letters are all the content
    // these tests need.
    for (QString const &zone : zones)
        QVERIFY(m_fixture->write("/usr/share/zoneinfo/" + zone, "TZif"));
}

void TestTimeZoneHelper::areaAndLocation_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("location");
    QTest::newRow("two parts") << "Europe/Rome"
                               << "Europe"
                               << "Rome";
    // Only a name of exactly two parts is split. Others give an empty area and an empty location,
    // not a partial result.
    QTest::newRow("one part") << "UTC" << QString() << QString();
    QTest::newRow("three parts") << "America/Argentina/Buenos_Aires" << QString() << QString();
    // The empty part between the two slashes counts, so this has three parts and is not taken for
    // Europe/Rome.
    QTest::newRow("doubled separator") << "Europe//Rome" << QString() << QString();
}

void TestTimeZoneHelper::areaAndLocation()
{
    QFETCH(QString, zone);
    QFETCH(QString, area);
    QFETCH(QString, location);
    QCOMPARE(TimeZoneHelper::area(zone), area);
    QCOMPARE(TimeZoneHelper::location(zone), location);
}

void TestTimeZoneHelper::listsInstalledZonesOnly()
{
    // Berlin is known to the platform but has no file; a three-level zone never appears.
    installZones({ "Europe/Rome", "Europe/Paris", "America/New_York", "UTC", "America/Argentina/Buenos_Aires" });
    TimeZoneHelper helper;
    // The list is sorted. UTC is in it but has no area, so it adds nothing to areas() below.
    QCOMPARE(TimeZoneHelper::timeZones(), QStringList({ "America/New_York", "Europe/Paris", "Europe/Rome", "UTC" }));
    QCOMPARE(helper.areas(), QStringList({ "America", "Europe" }));
    QCOMPARE(helper.locations("Europe"), QStringList({ "Paris", "Rome" }));
    // Areas are matched with regard to case, and an unknown one gives an empty list.
    QCOMPARE(helper.locations("europe"), QStringList());
}

void TestTimeZoneHelper::refusedZones_data()
{
    QTest::addColumn<QString>("zone");
    QTest::newRow("unknown zone") << "Mars/Base";
    QTest::newRow("climbing out") << "../../etc/passwd";
    QTest::newRow("climbing out of an existing folder") << "Europe/../../../etc/localtime";
    QTest::newRow("shell characters") << "Europe/Rome;reboot";
    QTest::newRow("quote") << "Europe/Rome\"";
    // The folder exists because Europe/Rome is installed in it, so a check for mere existence
    // would let this name through.
    QTest::newRow("folder, not a file") << "Europe";
    // The link's target does exist, so this row shows that the place it leads to matters as well.
    QTest::newRow("link out of the zone folder") << "Elsewhere";
    // This entry leads to /etc/localtime. Accepting it as a zone would make the system link refer
    // to itself.
    QTest::newRow("link back to the system zone") << "localtime";
}

void TestTimeZoneHelper::refusedZones()
{
    QFETCH(QString, zone);
    installZones({ "Europe/Rome" });
    // With this file present the call cannot end at the missing package instead, so the zone
    // itself is what gets refused.
    QVERIFY(m_fixture->write("/etc/localtime"));
    QVERIFY(m_fixture->write("/outside/Zone"));
    QVERIFY(QFile::link(m_fixture->path("/outside/Zone"), m_fixture->path("/usr/share/zoneinfo/Elsewhere")));
    QVERIFY(QFile::link(m_fixture->path("/etc/localtime"), m_fixture->path("/usr/share/zoneinfo/localtime")));
    TimeZoneHelper helper;
    QSignalSpy changed(&helper, &TimeZoneHelper::currentTimeZoneChanged);
    LogLineCatcher catcher;
    helper.setCurrentTimeZone(zone);
    // The message quotes the requested path under the fake root as it was given, without resolving
    // dots or links.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { setPrefix
            + QStringLiteral("Not existing zone info file:  \"%1/usr/share/zoneinfo/%2\" ")
                  .arg(m_fixture->root(), zone) });
    // The refusal comes before any effect: no command, no signal and no zone name file.
    QVERIFY(m_fixture->calls().isEmpty());
    QCOMPARE(changed.count(), 0);
    QVERIFY(!QFileInfo::exists(m_fixture->path("/etc/timezone")));
}

void TestTimeZoneHelper::sameZoneDoesNothing()
{
    // No zone is installed in this test, so the call has to return before it looks for a zone
    // file; otherwise it would log an error.
    TimeZoneHelper helper;
    QCOMPARE(helper.currentTimeZone(), QStringLiteral("Europe/Rome")); // TZ of the test run
    QSignalSpy changed(&helper, &TimeZoneHelper::currentTimeZoneChanged);
    LogLineCatcher catcher;
    helper.setCurrentTimeZone("Europe/Rome");
    QVERIFY(catcher.lines.isEmpty());
    QCOMPARE(changed.count(), 0);
}

void TestTimeZoneHelper::missingZonePackage()
{
    // The zone file is there but /etc/localtime is not, and that is what the helper reports as a
    // missing package.
    installZones({ "Europe/Paris" });
    TimeZoneHelper helper;
    QSignalSpy changed(&helper, &TimeZoneHelper::currentTimeZoneChanged);
    LogLineCatcher catcher;
    helper.setCurrentTimeZone("Europe/Paris");
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { setPrefix + QStringLiteral("Missing tzdata package! SystemKey does not support timezones! ") });
    QCOMPARE(changed.count(), 0);
    QVERIFY(m_fixture->calls().isEmpty());
}

void TestTimeZoneHelper::setThroughTimedatectl()
{
    installZones({ "Europe/Paris" });
    QVERIFY(m_fixture->write("/etc/localtime"));
    // Together with /etc/localtime this file selects timedatectl. Without it, as in
    // setThroughFiles(), the helper changes the files itself.
    QVERIFY(m_fixture->write("/etc/systemd/timesyncd.conf"));
    TimeZoneHelper helper;
    QSignalSpy changed(&helper, &TimeZoneHelper::currentTimeZoneChanged);
    LogLineCatcher catcher;
    helper.setCurrentTimeZone("Europe/Paris");
    QCOMPARE(m_fixture->commandLines(), QStringList { "timedatectl set-timezone Europe/Paris" });
    QCOMPARE(changed.count(), 1);
    // The marker %1 appears twice and one arg() call fills both. That works because Rome and Paris
    // have the same offset all year.
    QString const expected = setPrefix
        + QStringLiteral("Changed Timezone from \"Europe/Rome\" offset: %1 into \"Europe/Paris\" offset: %1 ")
              .arg(helper.timeZoneOffset().count());
    QVERIFY(caughtMessages(catcher, LogLevel::Info).contains(expected));
    // The files are the service's business then.
    QVERIFY(!QFileInfo::exists(m_fixture->path("/etc/timezone")));
}

void TestTimeZoneHelper::setThroughFiles()
{
    installZones({ "Europe/Paris", "Asia/Tokyo" });
    // Starts as a plain file, so the first change has to replace a file with a link and the second
    // a link with another link.
    QVERIFY(m_fixture->write("/etc/localtime", "old"));
    TimeZoneHelper helper;
    QSignalSpy changed(&helper, &TimeZoneHelper::currentTimeZoneChanged);
    helper.setCurrentTimeZone("Europe/Paris");
    helper.setCurrentTimeZone("Asia/Tokyo");
    QVERIFY(m_fixture->calls().isEmpty());
    QCOMPARE(changed.count(), 2);
    QFileInfo const link(m_fixture->path("/etc/localtime"));
    QVERIFY(link.isSymLink());
    QCOMPARE(link.symLinkTarget(), m_fixture->path("/usr/share/zoneinfo/Asia/Tokyo"));
    QCOMPARE(readTextFile(m_fixture->path("/etc/timezone")), QStringLiteral("Asia/Tokyo\n"));
    // No temporary entry may remain beside the finished link.
    QVERIFY(!QFileInfo::exists(m_fixture->path("/etc/localtime.new")));
}

void TestTimeZoneHelper::unwritableZoneNameKeepsThePreviousZone_data()
{
    QTest::addColumn<QString>("previous"); // "file" or "link": what /etc/localtime was before
    QTest::newRow("zone file") << "file";
    QTest::newRow("link to a zone") << "link";
}

// Setting a zone changes both the link and the name file. When the name cannot be written, the
// link must go back to what it was, whether that was a plain file or a link. The folder blocking
// the name file is not empty, so it cannot simply be replaced by a file.
void TestTimeZoneHelper::unwritableZoneNameKeepsThePreviousZone()
{
    QFETCH(QString, previous);
    installZones({ "Europe/Paris", "Asia/Tokyo" });
    QString const localtime = m_fixture->path("/etc/localtime");
    // QFile::link does not create missing folders, so the link row needs /etc to be made first.
    QVERIFY(QDir().mkpath(m_fixture->path("/etc")));
    if (previous == "file")
        QVERIFY(m_fixture->write("/etc/localtime", "old"));
    else
        QVERIFY(QFile::link(m_fixture->path("/usr/share/zoneinfo/Europe/Paris"), localtime));
    // A folder in place of the zone name file: the name cannot be written, even by root.
    QVERIFY(QDir().mkpath(m_fixture->path("/etc/timezone/held")));
    TimeZoneHelper helper;
    QSignalSpy changed(&helper, &TimeZoneHelper::currentTimeZoneChanged);
    LogLineCatcher catcher;
    helper.setCurrentTimeZone("Asia/Tokyo");

    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(setPrefix + QStringLiteral("Failed writing")), qPrintable(errors.first()));
    QVERIFY(errors.first().contains(QStringLiteral("(previous zone kept)")));
    // A change that was taken back must not be reported as done, either in the log or by the
    // signal.
    QVERIFY(!anyContains(caughtMessages(catcher, LogLevel::Info), QStringLiteral("Changed Timezone")));
    QCOMPARE(changed.count(), 0);
    QFileInfo const entry(localtime);
    if (previous == "file") {
        QVERIFY(!entry.isSymLink());
        QCOMPARE(readTextFile(localtime), QStringLiteral("old"));
    } else {
        QVERIFY(entry.isSymLink());
        QCOMPARE(entry.symLinkTarget(), m_fixture->path("/usr/share/zoneinfo/Europe/Paris"));
    }
    // The entries come sorted by name. QDir::System also lists broken links, so a leftover of any
    // kind would make the list longer.
    QStringList const expected { "localtime", "timezone" };
    QCOMPARE(QDir(m_fixture->path("/etc")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), expected);
}

void TestTimeZoneHelper::offsetInWholeHours_data()
{
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<int>("hours");
    // In a TZ string the sign is reversed: "IST-5:30" lies east of Greenwich, which is an offset
    // of +5:30. The minutes are cut towards zero, so +5:30 gives 5 and -3:30 gives -3, not -4.
    QTest::newRow("+5:30") << QByteArray("IST-5:30") << 5;
    QTest::newRow("-3:30") << QByteArray("NST3:30") << -3;
    QTest::newRow("+1") << QByteArray("CET-1") << 1;
}

void TestTimeZoneHelper::offsetInWholeHours()
{
    QFETCH(QByteArray, tz);
    QFETCH(int, hours);
    QByteArray const old = qgetenv("TZ");
    qputenv("TZ", tz);
    // The C library keeps the zone it has read, so it must be told to read the changed variable
    // again.
    tzset();
    // The value is stored and compared only after TZ is restored. A failing QCOMPARE returns at
    // once and would otherwise leave the wrong zone for later tests.
    int const offset = int(TimeZoneHelper().timeZoneOffset().count());
    qputenv("TZ", old);
    tzset();
    QCOMPARE(offset, hours);
}

// The helper's signals work with a core application, so no display is needed to run these tests.
QTEST_GUILESS_MAIN(TestTimeZoneHelper)
#include "tst_timezonehelper.moc"
