#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "SecoB40/SecoHardwareController.h"
#include "SpeakerController.h"
#include "Tamber/HardwareControllerTamber.h"
#include "TestHardware.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestHardwareControllers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void backlightFormulas_data();
    void backlightFormulas();
    void secoFormulaOutOfRangeIsReported();
    void brightnessOnTheBoard_data();
    void brightnessOnTheBoard();
    void brightnessOnTheDesktopTouchesNothing();
    void desktopWithoutSystemRootReadsNoBoardFile();
    void unreadableMaximumFailsEveryRequest();
    void readIntFromFile_data();
    void readIntFromFile();
    void writeIntToFileReportsFailure();
    void baseOperationsAreUnavailable();
    void tamberSettings();

private:
    QString systemFile(QString const &name) const { return Path::instance()->systemRoot() + name; }
    QString readBrightness() const { return readTextFile(systemFile(brightnessPath())); }

    QTemporaryDir m_root;
    std::unique_ptr<TestHardwareSettings> m_settings;
    std::unique_ptr<TestHardwareEnvironment> m_environment;
};

void TestHardwareControllers::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{}}"));
    m_settings = std::make_unique<TestHardwareSettings>();
    m_environment = std::make_unique<TestHardwareEnvironment>(HardwareEnvironment::NewFenzo, m_settings.get());
}

void TestHardwareControllers::cleanupTestCase()
{
    m_environment.reset();
    m_settings.reset();
}

void TestHardwareControllers::init()
{
    m_environment->setPlatform(HardwareEnvironment::PlatformBoard);
    QFile::remove(systemFile(brightnessPath()));
    QVERIFY(writeFile(systemFile(maxBrightnessPath()), "64\n"));
}

void TestHardwareControllers::backlightFormulas_data()
{
    QTest::addColumn<bool>("tamber");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("expected");

    QTest::newRow("seco brightest") << false << 64 << 100 << 0;
    QTest::newRow("seco darkest") << false << 64 << 0 << 63;
    QTest::newRow("seco half") << false << 64 << 50 << 31;
    QTest::newRow("tamber full") << true << 255 << 100 << 255;
    QTest::newRow("tamber half") << true << 255 << 50 << 127;
    QTest::newRow("tamber off") << true << 255 << 0 << 0;
}

void TestHardwareControllers::backlightFormulas()
{
    QFETCH(bool, tamber);
    QFETCH(int, maximum);
    QFETCH(int, percent);
    QFETCH(int, expected);

    QVERIFY(writeFile(systemFile(maxBrightnessPath()), QByteArray::number(maximum)));
    std::unique_ptr<AbstractHardwareController> controller;
    if (tamber)
        controller = std::make_unique<HardwareControllerTamber>(brightnessPath(), maxBrightnessPath());
    else
        controller = std::make_unique<SecoHardwareController>(brightnessPath(), maxBrightnessPath());
    QCOMPARE(controller->maxBrightness(), maximum);
    LogLineCatcher catcher;
    QCOMPARE(controller->calculateFinalBrightness(percent), expected);
    QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
}

void TestHardwareControllers::secoFormulaOutOfRangeIsReported()
{
    QVERIFY(writeFile(systemFile(maxBrightnessPath()), "101"));
    SecoHardwareController seco(brightnessPath(), maxBrightnessPath());
    LogLineCatcher catcher;
    QCOMPARE(seco.calculateFinalBrightness(0), 100); // reported, still returned
    QCOMPARE(
        caughtMessages(catcher, LogLevel::Error).filter(QStringLiteral("Final value must be smaller than 63")).size(),
        1);
}

void TestHardwareControllers::brightnessOnTheBoard_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("written");

    QTest::newRow("half") << 50 << true << "31";
    QTest::newRow("full") << 100 << true << "0";
    QTest::newRow("above 100") << 101 << false << "";
    QTest::newRow("negative") << -1 << false << "";
}

void TestHardwareControllers::brightnessOnTheBoard()
{
    QFETCH(int, percent);
    QFETCH(bool, accepted);
    QFETCH(QString, written);

    SecoHardwareController seco(brightnessPath(), maxBrightnessPath());
    LogLineCatcher catcher;
    QCOMPARE(m_environment->setDeviceSetting(HardwareEnvironment::DeviceSettingBrightness, percent), false);
    QCOMPARE(seco.setDeviceSetting(HardwareEnvironment::DeviceSettingBrightness, percent), accepted);
    QCOMPARE(readBrightness(), written);
    QCOMPARE(seco.deviceSetting(HardwareEnvironment::DeviceSettingBrightness), 0);
    if (accepted) {
        QCOMPARE(caughtMessages(catcher, LogLevel::Debug),
            QStringList {
                QStringLiteral("bool AbstractHardwareController::setBrightness(int) value = %1 ").arg(written) });
    } else {
        QCOMPARE(caughtMessages(catcher, LogLevel::Error),
            QStringList {
                QStringLiteral("bool AbstractHardwareController::setBrightness(int) Cannot set brightness to:  %1 ")
                    .arg(percent) });
    }
}

void TestHardwareControllers::brightnessOnTheDesktopTouchesNothing()
{
    m_environment->setPlatform(HardwareEnvironment::PlatformDesktop);
    SecoHardwareController seco(brightnessPath(), maxBrightnessPath());
    QVERIFY(seco.setBrightness(50));
    QVERIFY(seco.setBrightness(250));
    QVERIFY(!QFile::exists(systemFile(brightnessPath())));
}

// Without a system root the desktop's own /sys is left alone: no maximum is read and no Error reported.
void TestHardwareControllers::desktopWithoutSystemRootReadsNoBoardFile()
{
    m_environment->setPlatform(HardwareEnvironment::PlatformDesktop);
    QString const root = Path::instance()->systemRoot();
    Path::instance()->setSystemRoot(QString());
    LogLineCatcher catcher;
    SecoHardwareController seco(brightnessPath(), maxBrightnessPath());
    HardwareControllerTamber tamber(brightnessPath(), maxBrightnessPath());
    Path::instance()->setSystemRoot(root);
    QCOMPARE(seco.maxBrightness(), -1);
    QCOMPARE(tamber.maxBrightness(), -1);
    QCOMPARE(caughtMessages(catcher, LogLevel::Error), QStringList());
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning), QStringList());
    QVERIFY(seco.setBrightness(50));
}

void TestHardwareControllers::unreadableMaximumFailsEveryRequest()
{
    QFile::remove(systemFile(maxBrightnessPath()));
    LogLineCatcher catcher;
    SecoHardwareController seco(brightnessPath(), maxBrightnessPath());
    QCOMPARE(seco.maxBrightness(), -1);
    QVERIFY(!seco.setBrightness(50));
    QVERIFY(!seco.setBrightness(60));
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 3);
    QVERIFY(errors.at(0).startsWith(
        QStringLiteral("static int AbstractHardwareController::readIntFromFile(const QString&) Could not read:  ")));
    QCOMPARE(errors.at(2),
        QStringLiteral("bool AbstractHardwareController::setBrightness(int) MaxBrightness value has not been correctly "
                       "initialized "));
    QVERIFY(!QFile::exists(systemFile(brightnessPath())));
}

void TestHardwareControllers::readIntFromFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("value");

    QTest::newRow("line feed") << QByteArray("64\n") << 64;
    QTest::newRow("blanks") << QByteArray("  7 \t\n") << 7;
    QTest::newRow("nul ends the text") << QByteArray("12\0"
                                                     "99",
        5) << 12;
    QTest::newRow("letters") << QByteArray("abc\n") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

void TestHardwareControllers::readIntFromFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, value);

    QString const file = systemFile(QStringLiteral("/tmp/value"));
    QVERIFY(writeFile(file, content));
    LogLineCatcher catcher;
    QCOMPARE(AbstractHardwareController::readIntFromFile(file), value);
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    if (value >= 0) {
        QVERIFY(errors.isEmpty());
    } else {
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first(),
            QStringLiteral("static int AbstractHardwareController::readIntFromFile(const QString&) Could not parse "
                           "content of \"%1\"! The following content could not be converted into number: %2 ")
                .arg(file, QString::fromUtf8(content).trimmed()));
    }
}

void TestHardwareControllers::writeIntToFileReportsFailure()
{
    QString const file = systemFile(QStringLiteral("/tmp/written"));
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(AbstractHardwareController::writeIntToFile(file, 42));
    QCOMPARE(readTextFile(file), QStringLiteral("42"));
    QVERIFY(AbstractHardwareController::writeIntToFile(file, 7));
    QCOMPARE(readTextFile(file), QStringLiteral("7"));

    QString const missing = systemFile(QStringLiteral("/no/such/folder/file"));
    LogLineCatcher catcher;
    QVERIFY(!AbstractHardwareController::writeIntToFile(missing, 1));
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { QStringLiteral("static bool AbstractHardwareController::writeIntToFile(const QString&, int)  "
                                     "Could not open file for writing: \"%1\"! ")
                          .arg(missing) });

    // A value the file refuses fails in the write itself.
    if (QFile::exists(QStringLiteral("/dev/full")))
        QVERIFY(!AbstractHardwareController::writeIntToFile(QStringLiteral("/dev/full"), 3));
}

void TestHardwareControllers::baseOperationsAreUnavailable()
{
    SecoHardwareController seco(brightnessPath(), maxBrightnessPath());
    LogLineCatcher catcher;
    QVERIFY(!seco.setDeviceSetting(HardwareEnvironment::DeviceSettingBuzzerPeriod, 3));
    QVERIFY(!seco.setDeviceSetting(HardwareEnvironment::DeviceSettingSpeakerVolume, 3));
    QCOMPARE(seco.deviceSetting(HardwareEnvironment::DeviceSettingSpeakerVolume), 0);
    QCOMPARE(seco.deviceGpio(HardwareEnvironment::OutputDispensingLight), -1);
    QVERIFY(!seco.setDeviceEnabled(HardwareEnvironment::OutputDispensingLight, true));
    seco.createBoardDigitalIOController();
    QVERIFY(!seco.boardDigitalIO());
    QCOMPARE(caughtMessages(catcher, LogLevel::Debug),
        (QStringList {
            "virtual bool AbstractHardwareController::setBuzzerPeriod(int) BuzzerPeriod not implemented yet ",
            "virtual bool AbstractHardwareController::setSpeakerVolume(int) Speaker volume adjustment unavailable ",
            "virtual int AbstractHardwareController::speakerVolume() const Speaker volume reader unavailable " }));
}

void TestHardwareControllers::tamberSettings()
{
    QVERIFY(writeFile(systemFile(maxBrightnessPath()), "255"));
    HardwareControllerTamber tamber(brightnessPath(), maxBrightnessPath());
    LogLineCatcher catcher;
    QVERIFY(tamber.setDeviceSetting(HardwareEnvironment::DeviceSettingContrast, 4));
    QVERIFY(tamber.setDeviceSetting(HardwareEnvironment::DeviceSettingSpeakerVolume, 40));
    QCOMPARE(tamber.settingScale(HardwareEnvironment::DeviceSettingSpeakerVolume), std::make_pair(0, 100));
    QCOMPARE(tamber.settingScale(HardwareEnvironment::DeviceSettingBrightness), std::make_pair(0, 0));
    QCOMPARE(tamber.deviceSetting(HardwareEnvironment::DeviceSettingSpeakerVolume), 0);
    QVERIFY(tamber.setBrightness(50));
    QCOMPARE(readBrightness(), QStringLiteral("127"));

    SpeakerController::instance()->applyVolume(10);
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning),
        (QStringList { "long int SpeakerController::readVolume() Operation not supported on this platform! ",
            "void SpeakerController::applyVolume(int) Operation not supported on this platform! " }));
}

QTEST_GUILESS_MAIN(TestHardwareControllers)

#include "tst_hardwarecontrollers.moc"
