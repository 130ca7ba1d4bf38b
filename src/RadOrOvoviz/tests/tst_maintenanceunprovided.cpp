/*
 * Starts each maintenance case in a process of its own and checks that the process ends with exit
 * code 1 after printing an assertion text. The case name of a data row goes through runDeathCase
 * to deathCase, which builds the accessor and calls the one operation. The text must then name
 * that operation's signature, source path and line.
 */
#include "DeathTest.h"

#include "bridge/maintenance/Cleaning.h"
#include "bridge/maintenance/Failures.h"

#include <QTest>

namespace maintenanceunprovided {

// None of these needs an environment: without one the accessors connect nothing.
void deathCase(QString const &name)
{
    // The names must equal the caseName values of the rows; with any other name nothing is called
    // and no assertion text appears.
    if (name == QLatin1String("setCleanings")) {
        bridge::maintenance::Cleaning cleaning(nullptr);
        cleaning.setCleanings({});
    } else if (name == QLatin1String("states")) {
        bridge::maintenance::Cleaning cleaning(nullptr);
        cleaning.states();
    } else if (name == QLatin1String("failuresHistory")) {
        bridge::maintenance::Failures failures(nullptr);
        failures.failuresHistory();
    }
}

} // namespace maintenanceunprovided

// The cleaning and failure operations this machine does not provide: a release assertion, then exit code 1.
class TestMaintenanceUnprovided : public QObject
{
    Q_OBJECT

private slots:
    void endsTheProcess_data();
    void endsTheProcess();
};

void TestMaintenanceUnprovided::endsTheProcess_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("path");
    // The number the assertion text must report, compared exactly.
    QTest::addColumn<int>("line");
    QString const cleaning = QStringLiteral("../../../src/RadOrOvoviz/src/bridge/maintenance/cleaning");
    QTest::newRow("setCleanings") << "setCleanings"
                                  << "virtual bool bridge::maintenance::Cleaning::setCleanings(const "
                                     "std::vector<kio::maintenance::Cleaning::Settings>&)"
                                  << cleaning << 19;
    QTest::newRow("states") << "states"
                            << "virtual std::vector<kio::maintenance::Cleaning::CleaningState> "
                               "bridge::maintenance::Cleaning::states() const"
                            << cleaning << 21;
    QTest::newRow("failuresHistory") << "failuresHistory"
                                     << "virtual std::vector<kio::maintenance::Failures::FailureHistory> "
                                        "bridge::maintenance::Failures::failuresHistory() const"
                                     << "../../../src/RadOrOvoviz/src/bridge/maintenance/failures" << 21;
}

void TestMaintenanceUnprovided::endsTheProcess()
{
    QFETCH(QString, caseName);
    QFETCH(QString, signature);
    QFETCH(QString, path);
    QFETCH(int, line);
    DeathResult const result = runDeathCase(caseName);
    // An exit code means something only once the process has ended, so this check comes first.
    QVERIFY2(result.finished, qPrintable(result.output));
    QCOMPARE(result.exitCode, 1);
    QString const expected = QStringLiteral("RELEASE ASSERT failure: %1is not implemented. (  ), file %2 , line %3")
                                 .arg(signature, path)
                                 .arg(line);
    QVERIFY2(result.output.contains(expected), qPrintable(expected + QLatin1String("\n---\n") + result.output));
}

ZT_DEATH_TEST_MAIN(TestMaintenanceUnprovided, maintenanceunprovided::deathCase)

#include "tst_maintenanceunprovided.moc"
