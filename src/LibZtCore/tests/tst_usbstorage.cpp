/*
 * Drives USB stick detection and ejection through a fixture that replaces external commands with
 * prepared outputs and records each call. Detection reads "mount" on Linux or "wmic" on Windows,
 * extracts a folder, and publishes availability and the import/export path by signals. It can be
 * started directly, shortly after construction, by a file watcher or by a poll timer. Tests must
 * set the prepared output before the trigger, and clear recorded calls when they check what ran.
 * Ejecting runs "umount" on Linux and no command on Windows.
 */
#include "FileSystemFixture.h"
#include "LogTestHelpers.h"

#include "Path.h"
#include "filesystemutility/FileSystemUtility.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// These strings are both the keys for prepared outputs and the expected command lines, so they
// must match what the utility runs character for character, blanks included.
QString const c_mount = QStringLiteral("mount -t vfat");
QString const c_wmic = QStringLiteral("wmic logicaldisk where drivetype=2 get deviceid, freespace");

} // namespace

// Finding the USB stick from the outputs of "mount" and "wmic", publishing it, and ejecting it.
class TestUsbStorage : public QObject
{
    Q_OBJECT

private slots:
    void linuxDetection_data();
    void linuxDetection();
    void windowsDetection_data();
    void windowsDetection();
    void pathMounted();

    void publicationOrderAndRepeats();
    void watcherAndFirstDetection_data();
    void watcherAndFirstDetection();
    void pollOnlyWhileTechnicianInterfaceVisible();

    void ejectUnmountsTheFolderAsOneArgument();
    void ejectFailureKeepsTheStick();
    void ejectWithoutStickOrOnWindows();
};

// Rows hold raw "mount" output and the folder expected from it. An empty expectation means that no
// stick was found.
void TestUsbStorage::linuxDetection_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing mounted") << QByteArray() << QString();
    // The device name decides, not the folder: this card is mounted below /run/media like the
    // sticks, yet it is skipped.
    QTest::newRow("memory card ignored") << FileSystemFixture::mountLine(
        QStringLiteral("/dev/mmcblk0p1"), QStringLiteral("/run/media/card"))
                                         << QString();
    // The folder comes back with a slash appended, whereas the published import/export path has
    // none.
    QTest::newRow("one stick") << FileSystemFixture::mountLine(
        QStringLiteral("/dev/sdb1"), QStringLiteral("/run/media/A"))
                               << QStringLiteral("/run/media/A/");
    // The card between the two sticks shows that a skipped line neither ends the search nor clears
    // an earlier find. A is found first and then replaced by B.
    QTest::newRow("two sticks: the last wins")
        << FileSystemFixture::mountLine(QStringLiteral("/dev/sdb1"), QStringLiteral("/run/media/A"))
            + FileSystemFixture::mountLine(QStringLiteral("/dev/mmcblk0p1"), QStringLiteral("/run/media/card"))
            + FileSystemFixture::mountLine(QStringLiteral("/dev/sdc1"), QStringLiteral("/run/media/B"))
        << QStringLiteral("/run/media/B/");
    // Splitting the line at blanks alone would cut this folder to "/run/media/MY", so the words up
    // to the type column have to be put together again.
    QTest::newRow("blanks in the folder")
        << FileSystemFixture::mountLine(QStringLiteral("/dev/sdb1"), QStringLiteral("/run/media/MY STICK"))
        << QStringLiteral("/run/media/MY STICK/");
    // The explicit length keeps the zero byte and what follows; without it the array would end at
    // the zero. The count is 40 characters, the zero byte, and 36 more including the line end, 77
    // in all. The second stick lies behind the zero and must not be found, or Z would win as the
    // last one.
    QTest::newRow("line cut at a zero byte")
        << QByteArray("/dev/sdb1 on /run/media/A type vfat (rw)\0/dev/sdc1 on /run/media/Z type vfat\n", 77)
        << QStringLiteral("/run/media/A/");
    // Without "type" to mark the end of the folder, the third word alone is used. The next row has
    // just three words in total, which is too short to count as a mount line.
    QTest::newRow("no type column") << QByteArray("/dev/sdb1 on /media/usb (rw) x\n") << QStringLiteral("/media/usb/");
    QTest::newRow("too few columns") << QByteArray("/dev/sdb1 on /media/usb\n") << QString();
}

void TestUsbStorage::linuxDetection()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, expected);
    FileSystemFixture fixture;
    fixture.system.setOutput(c_mount, output);
    // Drops whatever was recorded during the setup, so that the list below holds the commands of
    // this one detection.
    fixture.system.clearCalls();

    QCOMPARE(fixture.utility()->getUsbPath(), expected);
    QCOMPARE(fixture.system.commandLines(), QStringList { c_mount });
    QCOMPARE(fixture.system.calls().constFirst().program, QStringLiteral("mount"));
}

void TestUsbStorage::windowsDetection_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("debugMode");
    QTest::addColumn<QString>("expected");

    // The lines end in two carriage returns and a line feed, so the parser has to cope with the
    // extra one.
    QByteArray const header("DeviceID  FreeSpace    \r\r\n");
    QByteArray const cardReader("D:                     \r\r\n");
    // A drive letter without a number behind it has no medium inserted. Such a drive must not hide
    // the real stick in the line after it.
    QByteArray const stick("E:        31457280000  \r\r\n");
    QTest::newRow("card reader and stick") << header + cardReader + stick << false << QStringLiteral("E:/");
    QTest::newRow("empty drive only") << header + cardReader << false << QString();
    QTest::newRow("zero free space is no medium") << header + QByteArray("F:        0  \r\r\n") << false << QString();
    // In debug mode the application folder stands in when no stick is found; the next row shows
    // that a real stick still comes first. The expected text is a placeholder, since the folder is
    // known only at run time.
    QTest::newRow("nothing, debug mode") << header << true << QStringLiteral("<application>");
    QTest::newRow("stick, debug mode") << header + stick << true << QStringLiteral("E:/");
}

void TestUsbStorage::windowsDetection()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, debugMode);
    QFETCH(QString, expected);
    FileSystemHost host;
    host.operatingSystem = HardwareEnvironment::Windows;
    host.debugMode = debugMode;
    FileSystemFixture fixture(host);
    fixture.system.setOutput(c_wmic, output);
    // Swapped in after the fixture is built, so the path object is asked in the same state the
    // utility sees.
    if (expected == QLatin1String("<application>"))
        expected = path->applicationPath();

    QCOMPARE(fixture.utility()->getUsbPath(), expected);
    // The calls were not cleared here, so only the last one is compared.
    QCOMPARE(fixture.system.commandLines().constLast(), c_wmic);
}

void TestUsbStorage::pathMounted()
{
    FileSystemFixture fixture;
    fixture.system.setOutput(c_mount,
        FileSystemFixture::mountLine(QStringLiteral("/dev/sdb1"), QStringLiteral("/run/media/STICK"))
            + FileSystemFixture::mountLine(QStringLiteral("/dev/sdc1"), QStringLiteral("/run/media/OTHERSTICK2")));
    // The folder must match as a whole word. "/run/media/OTHER" is the beginning of
    // "/run/media/OTHERSTICK2", so a plain text search would report it as mounted.
    QVERIFY(fixture.utility()->isPathMounted(QStringLiteral("/run/media/STICK")));
    // Only inside a longer word, or in other letters: not mounted.
    QVERIFY(!fixture.utility()->isPathMounted(QStringLiteral("/run/media/OTHER")));
    QVERIFY(!fixture.utility()->isPathMounted(QStringLiteral("/run/media/stick")));
}

// Follows the two signals through one stick, a repeat, a second stick, removal and a folder that
// does not exist. The events list is cleared before the steps whose signals would otherwise mix
// with earlier ones.
void TestUsbStorage::publicationOrderAndRepeats()
{
    FileSystemFixture fixture;
    FileSystemUtility *utility = fixture.utility();
    QStringList events;
    connect(utility, &FileSystemUtility::usbDeviceAvailableChanged, this,
        [&events](bool available) { events << QStringLiteral("available %1").arg(available); });
    connect(utility, &FileSystemUtility::usbImportExportPathChanged, this,
        [&events](QString path) { events << QStringLiteral("path ") + path; });
    // Without a stick the published path is ".", not an empty string.
    QCOMPARE(utility->usbImportExportPath(), QStringLiteral("."));
    QVERIFY(!utility->isUsbDeviceAvailable());

    fixture.mountStick();
    // Availability is announced before the path, so a listener to the first signal must not expect
    // the second to have arrived yet.
    QCOMPARE(events, QStringList({ QStringLiteral("available 1"), QStringLiteral("path ") + fixture.stick() }));
    QVERIFY(utility->property("usbDeviceAvailable").toBool());
    QCOMPARE(utility->property("usbImportExportPath").toString(), fixture.stick());

    events.clear();
    fixture.mountStick();
    QCOMPARE(events, QStringList());

    // Another stick: the folder changes, availability stays.
    QTemporaryDir other;
    // The second stick needs a real folder, because detection rejects one that does not exist.
    fixture.system.setOutput(c_mount, FileSystemFixture::mountLine(QStringLiteral("/dev/sdc1"), other.path()));
    utility->updateUsbPath();
    // Availability is announced again with the same value when the folder changes. Listeners must
    // cope with a repeated "true".
    QCOMPARE(events, QStringList({ QStringLiteral("available 1"), QStringLiteral("path ") + other.path() }));

    events.clear();
    fixture.mountStick(false);
    QCOMPARE(events, QStringList({ QStringLiteral("available 0"), QStringLiteral("path .") }));
    QVERIFY(!utility->isUsbDeviceAvailable());

    // A folder that "mount" names but that does not exist is no stick.
    fixture.system.setOutput(
        c_mount, FileSystemFixture::mountLine(QStringLiteral("/dev/sdb1"), fixture.stick() + QStringLiteral("/gone")));
    events.clear();
    utility->updateUsbPath();
    // The stick was already gone before this step, yet its absence is announced once more, because
    // the reported folder differs from the earlier empty result.
    QCOMPARE(events.constFirst(), QStringLiteral("available 0"));
    // folderPath answers with an empty string here, unlike the published path with its ".".
    QCOMPARE(utility->folderPath(FileSystemUtility::USBFolder), QString());
}

void TestUsbStorage::watcherAndFirstDetection_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<QString>("watched");

    // A plain Linux desktop watches the device node, so plugging in is noticed there.
    QTest::newRow("Linux desktop") << HardwareEnvironment::PlatformDesktop << QStringLiteral("/dev/sdb");
    // The board watches the folder of the model setting "hardware/usbPath".
    QTest::newRow("board") << HardwareEnvironment::PlatformBoard << QStringLiteral("/run/media/sdb1");
}

void TestUsbStorage::watcherAndFirstDetection()
{
    QFETCH(int, platform);
    QFETCH(QString, watched);
    FileSystemHost host;
    host.platform = platform;
    FileSystemFixture fixture(host);
    FileSystemUtility *utility = fixture.utility();
    // The first detection follows the construction.
    fixture.system.setOutput(c_mount, FileSystemFixture::mountLine(QStringLiteral("/dev/sdb1"), fixture.stick()));
    // The output could be set after construction because the first detection is delayed. The
    // generous limit only bounds a failure; the macro returns as soon as the condition holds.
    QTRY_VERIFY_WITH_TIMEOUT(utility->isUsbDeviceAvailable(), 5000);

    // A change of the watched folder below the system root starts a detection.
    QSignalSpy available(utility, &FileSystemUtility::usbDeviceAvailableChanged);
    // The output has to change before the file is written, or the detection might still read the
    // old one. The spy is created after the first detection, so it counts the removal alone.
    fixture.system.setOutput(c_mount, QByteArray());
    // The path is mapped below the system root, so the real /dev and /run stay untouched.
    QVERIFY(FileSystemFixture::writeFile(zttools::system::SystemRoot::path(watched)));
    QTRY_COMPARE_WITH_TIMEOUT(available.count(), 1, 5000);
    QCOMPARE(available.constFirst().constFirst().toBool(), false);
}

// Hidden and visible states are compared on the same stick, which is mounted the whole time in
// between.
void TestUsbStorage::pollOnlyWhileTechnicianInterfaceVisible()
{
    FileSystemFixture fixture;
    // The first detection, 500 ms after construction, finds nothing.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.system.commandLines(), QStringList { c_mount }, 5000);
    fixture.system.setOutput(c_mount, FileSystemFixture::mountLine(QStringLiteral("/dev/sdb1"), fixture.stick()));
    // Clearing comes after the delayed first detection has run; otherwise its command could land
    // in the counts below.
    fixture.system.clearCalls();

    fixture.environment()->technicalUiVisible = false;
    fixture.utility()->updateUsbPathIfNeeded();
    // While the interface is hidden not even the command is run, so the stick stays unnoticed
    // although "mount" would report it.
    QCOMPARE(fixture.system.calls().size(), 0);
    QVERIFY(!fixture.utility()->isUsbDeviceAvailable());

    fixture.environment()->technicalUiVisible = true;
    fixture.utility()->updateUsbPathIfNeeded();
    QCOMPARE(fixture.system.commandLines(), QStringList { c_mount });
    QVERIFY(fixture.utility()->isUsbDeviceAvailable());

    // The poll timer alone finds the stick going while the interface is visible.
    fixture.system.setOutput(c_mount, QByteArray());
    // The test calls nothing here and leaves the event loop to the timer.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.utility()->isUsbDeviceAvailable(), 10000);
}

void TestUsbStorage::ejectUnmountsTheFolderAsOneArgument()
{
    FileSystemFixture fixture;
    // The blank in the name is the point of the test: as part of one command text it would split
    // into two arguments.
    QString const folder = fixture.stick() + QStringLiteral("/MY STICK");
    QVERIFY(QDir().mkpath(folder));
    fixture.system.setOutput(c_mount, FileSystemFixture::mountLine(QStringLiteral("/dev/sdb1"), folder));
    fixture.utility()->updateUsbPath();
    QCOMPARE(fixture.utility()->usbImportExportPath(), folder);

    fixture.system.clearCalls();
    // The stick must already be missing from "mount" when ejectUsb is called, because a new
    // detection follows the unmount and would otherwise find it again.
    fixture.system.setOutput(c_mount, QByteArray());
    QVERIFY(fixture.utility()->ejectUsb());
    QCOMPARE(fixture.system.calls().constFirst().program, QStringLiteral("umount"));
    // A list with one element proves that the folder reached "umount" whole.
    QCOMPARE(fixture.system.calls().constFirst().arguments, QStringList { folder });
    // Waiting is needed because the stick may disappear from the published state only after
    // ejectUsb has returned.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.utility()->isUsbDeviceAvailable(), 5000);
    QCOMPARE(fixture.utility()->usbImportExportPath(), QStringLiteral("."));
}

void TestUsbStorage::ejectFailureKeepsTheStick()
{
    FileSystemFixture fixture;
    fixture.mountStick();
    // The exit code is tied to the full command line including the folder, so it applies to this
    // unmount alone. A nonzero code is what makes the ejection fail.
    fixture.system.setExitCode(QStringLiteral("umount ") + fixture.stick(), 32);
    // With an empty "mount" output any new detection would drop the stick. The wait of 300 ms
    // below gives such a detection time to run, so a stick still present shows that failure does
    // not start one.
    fixture.system.setOutput(c_mount, QByteArray());

    QVERIFY(!fixture.utility()->ejectUsb());
    QCOMPARE(fixture.environment()->toasts, QStringList { QStringLiteral("Failed to eject USB") });
    QTest::qWait(300);
    QVERIFY(fixture.utility()->isUsbDeviceAvailable());
    QCOMPARE(fixture.utility()->usbImportExportPath(), fixture.stick());
}

void TestUsbStorage::ejectWithoutStickOrOnWindows()
{
    {
        // The inner block ends this fixture before the Windows one is built, so the two do not
        // exist at the same time.
        FileSystemFixture fixture;
        fixture.system.clearCalls();
        LogLineCatcher catcher;
        QVERIFY(!fixture.utility()->ejectUsb());
        QVERIFY(caughtMessages(catcher, LogLevel::Error).join(QString()).contains(QLatin1String("NO PATH VALID")));
        // Without a stick the call stops before running "umount", which would have no folder to
        // work on.
        QCOMPARE(fixture.system.calls().size(), 0);
    }
    FileSystemHost host;
    host.operatingSystem = HardwareEnvironment::Windows;
    FileSystemFixture fixture(host);
    fixture.system.setOutput(c_wmic, QByteArray());
    fixture.system.setOutput(c_mount, FileSystemFixture::mountLine(QStringLiteral("/dev/sdb1"), fixture.stick()));
    // The Windows stick is the folder that wmic names; here one that exists.
    fixture.system.setOutput(
        c_wmic, QByteArray("DeviceID  FreeSpace\r\r\n") + fixture.stick().toLocal8Bit() + QByteArray(" 1000\r\r\n"));
    // The prepared line puts a folder where a drive letter normally stands, with 1000 as free
    // space. Both are needed: the folder must exist and the space must be above 0.
    fixture.utility()->updateUsbPath();
    QVERIFY(fixture.utility()->isUsbDeviceAvailable());
    fixture.system.clearCalls();
    // On Windows ejecting reports success without running a command, and the stick stays
    // published. A true result therefore does not mean the stick is gone.
    QVERIFY(fixture.utility()->ejectUsb());
    QCOMPARE(fixture.system.calls().size(), 0);
    QVERIFY(fixture.utility()->isUsbDeviceAvailable());
}

QTEST_GUILESS_MAIN(TestUsbStorage)
#include "tst_usbstorage.moc"
