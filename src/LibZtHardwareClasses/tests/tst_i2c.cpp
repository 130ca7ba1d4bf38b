#include "LogCounting.h"

#include "Log.h"
#include "Path.h"
#include "i2c/I2C.h"
#include "i2c/I2CInterface.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

class TestI2C : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void interfaceNamedAfterDevice();
    void dumpSwitches_data();
    void dumpSwitches();
    void registryOwnsItsInterfaces();
    void receptionRunsUntilStopped();

private:
    QTemporaryDir m_root;
};

void TestI2C::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Dump files go to the debug-log folder of an installation inside the temporary folder.
    Path::instance()->setSystemRoot(m_root.path());
    Path::instance()->init(m_root.filePath(QStringLiteral("opt/zt/bin")), QStringLiteral("default"), QString());
}

void TestI2C::cleanup()
{
    qunsetenv("DUMP_I2C_TO_LOG");
    qunsetenv("DUMP_I2C_TO_FILE");
}

void TestI2C::interfaceNamedAfterDevice()
{
    LogLineCatcher log;
    I2C registry;
    I2CInterface *interface = registry.interfaceForPath(QStringLiteral("/dev/i2c-1"));
    QVERIFY(interface);
    QCOMPARE(interface->name(), QStringLiteral("i2c-1"));
    QCOMPARE(interface->interfaceType(), 2);
    QCOMPARE(interface->parent(), &registry);
    QCOMPARE(interface->dumpFile().file.fileName(), Path::instance()->debugLogsPath() + QStringLiteral("i2c-1.txt"));
    QCOMPARE(countLines(log, LogLevel::Debug, Log::Hardware, QStringLiteral(": Opened device ")), 1);
    QVERIFY(hasLine(log, QStringLiteral("I2CInterface* I2C::interfaceForPath(QString)")));
}

void TestI2C::dumpSwitches_data()
{
    QTest::addColumn<QByteArray>("value"); // null: unset
    QTest::addColumn<bool>("on");
    QTest::newRow("unset") << QByteArray() << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("empty") << QByteArray("") << true;
    QTest::newRow("00") << QByteArray("00") << true;
}

void TestI2C::dumpSwitches()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, on);
    if (!value.isNull()) {
        qputenv("DUMP_I2C_TO_LOG", value);
        qputenv("DUMP_I2C_TO_FILE", value);
    }
    I2C registry;
    I2CInterface *interface = registry.interfaceForPath(QStringLiteral("/dev/i2c-2"));
    QVERIFY(interface);
    QCOMPARE(interface->dumpFile().file.isOpen(), on);

    LogLineCatcher log;
    interface->logString(QStringLiteral("TX 0A 01"));
    QCOMPARE(countLines(log, LogLevel::Info, Log::Hardware, QStringLiteral("TX 0A 01")), on ? 1 : 0);
}

void TestI2C::registryOwnsItsInterfaces()
{
    QPointer<I2CInterface> first;
    QPointer<I2CInterface> second;
    {
        I2C registry;
        first = registry.interfaceForPath(QStringLiteral("/dev/i2c-1"));
        // The desktop interface records no path, so the same path gives a further interface.
        second = registry.interfaceForPath(QStringLiteral("/dev/i2c-1"));
        QVERIFY(first && second);
        QVERIFY(first != second);
        QCOMPARE(registry.interfaces().size(), 2);
    }
    QVERIFY(!first);
    QVERIFY(!second);
}

// The desktop loop returns at once without a report, so the interface counts as receiving until stopped.
void TestI2C::receptionRunsUntilStopped()
{
    LogLineCatcher log;
    I2C registry;
    I2CInterface *interface = registry.interfaceForPath(QStringLiteral("/dev/i2c-3"));
    QVERIFY(interface);
    QVERIFY(interface->startReception(10));
    QTest::qWait(50);
    QVERIFY(!interface->startReception(true));
    QCOMPARE(countLines(log, LogLevel::Error, QStringLiteral("Reception is already running !")), 1);
    QVERIFY(interface->stopReception());
    QVERIFY(!interface->stopReception());
    // Left running: the registry's destruction stops it.
    QVERIFY(interface->startReception(10));
}

QTEST_GUILESS_MAIN(TestI2C)
#include "tst_i2c.moc"
