#include <QProcess>
#include <QTest>

// A host process that loads the package and ends without unloading it: the package object then goes at the
// process's end, after the application and the QML type registry, and must not take the host down with it.
class TestPackageHost : public QObject
{
    Q_OBJECT

private slots:
    void hostEndsNormally_data();
    void hostEndsNormally();
};

void TestPackageHost::hostEndsNormally_data()
{
    QTest::addColumn<QString>("ending");

    QTest::newRow("returns from main") << QStringLiteral("return");
    QTest::newRow("exits inside the event loop") << QStringLiteral("exit");
    // A real unload still takes the types away when no application is left.
    QTest::newRow("unloads after the application") << QStringLiteral("unload");
}

void TestPackageHost::hostEndsNormally()
{
    QFETCH(QString, ending);

    QProcess host;
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(QStringLiteral(ZT_PACKAGE_HOST), { QStringLiteral(ZT_PACKAGE_FILE), ending });
    QVERIFY2(host.waitForFinished(120000), qPrintable(host.errorString()));
    QByteArray const output = host.readAll();
    QVERIFY2(host.exitStatus() == QProcess::NormalExit, output.constData());
    QVERIFY2(host.exitCode() == 0,
        qPrintable(QStringLiteral("status %1: %2").arg(host.exitCode()).arg(QString::fromLocal8Bit(output))));
}

QTEST_GUILESS_MAIN(TestPackageHost)
#include "tst_packagehost.moc"
