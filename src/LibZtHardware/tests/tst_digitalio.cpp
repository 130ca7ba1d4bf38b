/*
 * Runs the board's GPIO classes and the physical button classes without hardware, with a temporary
 * directory taking the place of the GPIO file tree. The path table, settings and environment are
 * made once for the run, while init() rebuilds the pin directories before every test function and
 * data row. The GPIO tests call an I/O object and then check its return value, the files it wrote
 * and the log lines it left. The button tests use a reader that counts its calls and notes its
 * thread, and drive it through the event loop.
 */
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "SecoB40/SecoB40IO.h"
#include "Tamber/DigitalIOTamber.h"
#include "TestHardware.h"
#include "physicalbuttons/AbstractPhysicalButtonsReader.h"
#include "physicalbuttons/PhysicalButtons.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

// A reader that counts its reads and reports the buttons a test asks for, from its own thread.
class CountingReader : public AbstractPhysicalButtonsReader
{
    Q_OBJECT

public:
    bool openDevice() override { return true; }
    void readInput() override
    {
        // The thread is stored before the count goes up, so a test that has seen the count reach 1
        // can rely on the thread being set.
        readThread = QThread::currentThread();
        ++reads;
    }

    // Atomic because readInput() may run on the buttons' thread while the test thread polls these
    // values.
    std::atomic<int> reads { 0 };
    std::atomic<QThread *> readThread { nullptr };

public slots:
    // The parameter is a plain int so that the slot can be invoked by name with Q_ARG(int, ...),
    // and the cast turns it back into the signal's type.
    void press(int button) { emit buttonPressed(PhysicalButtonId(button)); }
    void release(int button) { emit buttonReleased(PhysicalButtonId(button)); }
};

} // namespace

class TestDigitalIO : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void pinFilesAreWritten_data();
    void pinFilesAreWritten();
    void exportAndUnexport();
    void missingFilesAreReported();
    void gpioValue_data();
    void gpioValue();
    void configurationOnBoardAndDesktop();
    void outputStateThroughTheController_data();
    void outputStateThroughTheController();
    void boardControllersAndTheirThread();
    void readerStartsOnceAndKeepsItsInterval();
    void buttonsRelayTheReaderAcrossThreads();
    void buttonsSingleton();

private:
    QString gpioFile(QString const &name) const { return Path::instance()->gpioPath() + name; }

    QTemporaryDir m_root;
    std::unique_ptr<TestHardwareSettings> m_settings;
    std::unique_ptr<TestHardwareEnvironment> m_environment;
};

void TestDigitalIO::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{}}"));
    m_settings = std::make_unique<TestHardwareSettings>();
    m_environment = std::make_unique<TestHardwareEnvironment>(HardwareEnvironment::NewFenzo, m_settings.get());
}

void TestDigitalIO::cleanupTestCase()
{
    // The environment was given a raw pointer to the settings, so it goes before them.
    m_environment.reset();
    m_settings.reset();
}

void TestDigitalIO::init()
{
    // A desktop row of outputStateThroughTheController() leaves the platform changed, and this
    // puts it back.
    m_environment->setPlatform(HardwareEnvironment::PlatformBoard);
    // Opening a file for writing creates the file but not its directory. Pins 5, 17 and 23 can
    // therefore be written, while pins 4 and 99 fail to open in the tests that need a failure.
    QDir(Path::instance()->gpioPath()).removeRecursively();
    for (int pin : { 5, 17, 23 })
        QVERIFY(QDir().mkpath(gpioFile(QStringLiteral("gpio%1").arg(pin))));
    // The kernel's export files exist already.
    for (char const *name : { "export", "unexport" }) {
        QFile file(gpioFile(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void TestDigitalIO::pinFilesAreWritten_data()
{
    // The argument is a GpioEdge number for the edge rows and a flag for the others: direction 1
    // becomes true and means input, 0 becomes false and means output.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("content");

    QTest::newRow("edge both") << "edge" << 2 << "gpio17/edge"
                               << "both";
    QTest::newRow("edge rising") << "edge" << 0 << "gpio17/edge"
                                 << "rising";
    QTest::newRow("edge falling") << "edge" << 1 << "gpio17/edge"
                                  << "falling";
    QTest::newRow("edge none") << "edge" << 3 << "gpio17/edge"
                               << "none";
    QTest::newRow("direction in") << "direction" << 1 << "gpio17/direction"
                                  << "in";
    QTest::newRow("direction out") << "direction" << 0 << "gpio17/direction"
                                   << "out";
    QTest::newRow("value on") << "value" << 1 << "gpio17/value"
                              << "1";
    QTest::newRow("value off") << "value" << 0 << "gpio17/value"
                               << "0";
}

void TestDigitalIO::pinFilesAreWritten()
{
    QFETCH(QString, operation);
    QFETCH(int, argument);
    QFETCH(QString, file);
    QFETCH(QString, content);

    BoardDigitalIO io;
    bool written = false;
    if (operation == QLatin1String("edge"))
        written = io.setGpioEdge(17, BoardDigitalIO::GpioEdge(argument));
    else if (operation == QLatin1String("direction"))
        written = io.setGpioDirection(17, argument != 0);
    else
        written = io.setGpioValue(17, argument != 0);
    QVERIFY(written);
    QCOMPARE(readTextFile(gpioFile(file)), content);
}

void TestDigitalIO::exportAndUnexport()
{
    BoardDigitalIO io;
    QVERIFY(io.enableGpio(23));
    QCOMPARE(readTextFile(gpioFile(QStringLiteral("export"))), QStringLiteral("23"));
    QVERIFY(io.disableGpio(5));
    QCOMPARE(readTextFile(gpioFile(QStringLiteral("unexport"))), QStringLiteral("5"));

    // An unknown edge opens the file but writes nothing.
    QVERIFY(!io.setGpioEdge(17, BoardDigitalIO::GpioEdge(7)));
    QCOMPARE(readTextFile(gpioFile(QStringLiteral("gpio17/edge"))), QString());
}

void TestDigitalIO::missingFilesAreReported()
{
    // With the whole tree gone even export and unexport cannot be created, as their directory is
    // missing.
    QDir(Path::instance()->gpioPath()).removeRecursively();
    BoardDigitalIO io;
    LogLineCatcher catcher;
    QVERIFY(!io.enableGpio(4));
    QVERIFY(!io.disableGpio(4));
    QVERIFY(!io.setGpioValue(4, true));
    QVERIFY(!io.openGpioFile(4, "value", nullptr, QIODevice::ReadOnly));
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 4);
    QVERIFY(errors.at(0).contains(QStringLiteral("Failed to open GPIO export file '%1'").arg(gpioFile("export"))));
    QVERIFY(errors.at(1).contains(QStringLiteral("Failed to open GPIO unexport file '%1'").arg(gpioFile("unexport"))));
    QVERIFY(errors.at(2).contains(QStringLiteral("Failed to open file '%1'").arg(gpioFile("gpio4/value"))));
    QVERIFY(errors.at(3).contains(QStringLiteral("Null GPIO QFile ( gpioFile )")));
}

void TestDigitalIO::gpioValue_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("value");

    // Text that is not a number reads as 0, just like a low pin, whereas a file that cannot be
    // opened gives -1.
    QTest::newRow("line feed") << QByteArray("1\n") << 1;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("not a number") << QByteArray("x\n") << 0;
}

void TestDigitalIO::gpioValue()
{
    QFETCH(QByteArray, content);
    QFETCH(int, value);

    QFile file(gpioFile(QStringLiteral("gpio5/value")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the buffered bytes, so that gpioValue() finds them when it opens the file
    // itself.
    file.close();
    BoardDigitalIO io;
    QCOMPARE(io.gpioValue(5), value);

    LogLineCatcher catcher;
    QCOMPARE(io.gpioValue(99), -1);
    // The full line is compared, with the function signature and the trailing space, so renaming
    // the function or changing its parameters means changing this text.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { QStringLiteral("int BoardDigitalIO::gpioValue(int) Failed to open GPIO file \"%1\" for GPIO 99 ")
                          .arg(gpioFile(QStringLiteral("gpio99/value"))) });
}

void TestDigitalIO::configurationOnBoardAndDesktop()
{
    BoardDigitalIO io;
    io.init({ 5, 17 }, { 23 });
    QCOMPARE(io.inputPins(), (QList<int> { 5, 17 }));

    m_environment->setPlatform(HardwareEnvironment::PlatformDesktop);
    LogLineCatcher catcher;
    io.configureDigitalOutputs();
    io.configureDigitalInputs();
    QCOMPARE(caughtMessages(catcher, LogLevel::Debug),
        (QStringList {
            "void BoardDigitalIO::configureDigitalOutputs() ", "void BoardDigitalIO::configureDigitalInputs() " }));
    QVERIFY(!QFile::exists(gpioFile(QStringLiteral("gpio23/direction"))));
    // init() ran while the platform was still the board, so the empty file also shows that init()
    // itself exports nothing.
    QCOMPARE(readTextFile(gpioFile(QStringLiteral("export"))), QString());

    // The same object now writes the files, so the platform is looked up at each configure call
    // and not kept from init().
    m_environment->setPlatform(HardwareEnvironment::PlatformBoard);
    io.configureDigitalOutputs();
    QCOMPARE(readTextFile(gpioFile(QStringLiteral("export"))), QStringLiteral("23"));
    QCOMPARE(readTextFile(gpioFile(QStringLiteral("gpio23/direction"))), QStringLiteral("out"));
    io.configureDigitalInputs();
    QCOMPARE(readTextFile(gpioFile(QStringLiteral("export"))), QStringLiteral("17")); // the last one written
    // The export file holds just the last number, 17 over 5, so the files of each pin are what
    // prove that both inputs were configured.
    for (QString const pin : { "gpio5", "gpio17" }) {
        QCOMPARE(readTextFile(gpioFile(pin + QStringLiteral("/direction"))), QStringLiteral("in"));
        QCOMPARE(readTextFile(gpioFile(pin + QStringLiteral("/edge"))), QStringLiteral("both"));
    }
}

void TestDigitalIO::outputStateThroughTheController_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("written");

    // Output 9 is the one the controller maps to pin 17, and 4 has no entry. On the desktop a
    // known output still counts as success although nothing is written.
    QTest::newRow("board: known output") << 2 << 9 << true << "1";
    QTest::newRow("desktop: known output, no file") << 1 << 9 << true << "";
    QTest::newRow("unknown output") << 2 << 4 << false << "";
}

void TestDigitalIO::outputStateThroughTheController()
{
    QFETCH(int, platform);
    QFETCH(int, output);
    QFETCH(bool, result);
    QFETCH(QString, written);

    m_environment->setPlatform(platform);
    // Created before the I/O object, which is handed its address, and so destroyed after it.
    TestOutputController controller({ { HardwareEnvironment::OutputCupLightDevice, 17 } });
    BoardDigitalIO io;
    io.setHardwareController(&controller);
    LogLineCatcher catcher;
    QCOMPARE(io.setDigitalOutputState(HardwareEnvironment::Output(output), true), result);
    // init() made the pin's directory without a value file, so empty text means that nothing
    // reached the pin.
    QCOMPARE(readTextFile(gpioFile(QStringLiteral("gpio17/value"))), written);
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    if (result) {
        QVERIFY(warnings.isEmpty());
    } else {
        QCOMPARE(warnings,
            QStringList {
                QStringLiteral("bool BoardDigitalIO::setDigitalOutputState(HardwareEnvironment::Output, bool) "
                               "Device %1 is not known on current hardware ")
                    .arg(output) });
    }
}

void TestDigitalIO::boardControllersAndTheirThread()
{
    // Held by pointer so that the destructor can run while the catcher still listens; its wait
    // message is part of the check.
    auto io = std::make_unique<DigitalIOTamber>();
    io->init({ 1 }, { 2, 3 });
    QCOMPARE(io->outputPins(), (QList<int> { 2, 3 }));
    LogLineCatcher catcher;
    io->start();
    QVERIFY(QMetaObject::invokeMethod(io.get(), "setEnableParallelCoinDevice", Q_ARG(bool, true)));
    io.reset(); // waits for the reception thread
    QCOMPARE(caughtMessages(catcher, LogLevel::Info),
        (QStringList { "void DigitalIOTamber::setEnableParallelCoinDevice(bool) Doing nothing ",
            "Waiting for GPIO reception thread " }));
    QCOMPARE(caughtMessages(catcher, LogLevel::Debug),
        QStringList { "void BoardDigitalIO::start() Started GPIO reception thread " });

    SecoB40IO seco;
    seco.init({ 4 }, {});
    QCOMPARE(seco.inputPins(), QList<int> { 4 });
}

void TestDigitalIO::readerStartsOnceAndKeepsItsInterval()
{
    CountingReader reader;
    // A negative interval does not get through and the value reads 100, whereas 0 is accepted as
    // it is.
    reader.setReadInterval(-5);
    QCOMPARE(reader.readInterval(), 100);
    reader.setReadInterval(0);
    QCOMPARE(reader.readInterval(), 0);

    reader.startReading();
    reader.startReading();
    QVERIFY(reader.isReading());
    QCOMPARE(reader.reads.load(), 0); // scheduled, not called
    QTRY_COMPARE(reader.reads.load(), 1);
    // With an interval of 0, a repeated read or a second one from the doubled start would show up
    // within this wait.
    QTest::qWait(50);
    QCOMPARE(reader.reads.load(), 1);
}

void TestDigitalIO::buttonsRelayTheReaderAcrossThreads()
{
    // Created without a parent, because Qt does not move an object with a parent to another
    // thread.
    auto *reader = new CountingReader();
    PhysicalButtons buttons(reader);
    QSignalSpy pressed(&buttons, &PhysicalButtons::buttonPressed);
    QSignalSpy released(&buttons, &PhysicalButtons::buttonReleased);

    // The thread's start begins the reading on the buttons' thread.
    QTRY_COMPARE_WITH_TIMEOUT(reader->reads.load(), 1, 20000);
    QVERIFY(reader->readThread.load() != QThread::currentThread());
    QCOMPARE(reader->thread(), reader->readThread.load());

    // Queued, so the slot runs on the reader's thread and the button signals start there, as the
    // reading does.
    QVERIFY(QMetaObject::invokeMethod(reader, "press", Qt::QueuedConnection, Q_ARG(int, BUTTON_VOLUME_UP)));
    QVERIFY(QMetaObject::invokeMethod(reader, "release", Qt::QueuedConnection, Q_ARG(int, BUTTON_ON_OFF)));
    QTRY_COMPARE_WITH_TIMEOUT(pressed.count(), 1, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(released.count(), 1, 20000);
    QCOMPARE(pressed.first().first().value<PhysicalButtonId>(), BUTTON_VOLUME_UP);
    QCOMPARE(released.first().first().value<PhysicalButtonId>(), BUTTON_ON_OFF);
}

void TestDigitalIO::buttonsSingleton()
{
    PhysicalButtons *buttons = PhysicalButtons::instance();
    QCOMPARE(PhysicalButtons::instance(), buttons);
    QVERIFY(!buttons->parent());
    QVERIFY(!buttons->reader());
    QVERIFY(QMetaType::type("PhysicalButtonId") != QMetaType::UnknownType);
    delete buttons;
    // If instance() still returned the deleted object, the second delete would hit freed memory.
    PhysicalButtons *again = PhysicalButtons::instance();
    QVERIFY(again);
    delete again;
}

QTEST_GUILESS_MAIN(TestDigitalIO)

#include "tst_digitalio.moc"
