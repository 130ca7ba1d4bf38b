/*
 * Checks that three settings operations end the process with a release assertion and exit code 1.
 * The test starts a child for each row through runDeathCase, the child runs deathCase with the
 * row's name, and the test searches the child's output for the assertion text. Row names and the
 * names compared in deathCase have to stay the same.
 */
#include "DeathTest.h"

#include "bridge/interface/EnergySaving.h"
#include "bridge/maintenance/Maintenance.h"
#include "bridge/payment/TimeBands.h"

#include <QTest>

namespace settingsunprovided {

// None of these needs an environment: without one the accessors connect nothing.
void deathCase(QString const &name)
{
    // Each accessor lives on the stack of its branch and gets a null parent. A name that matches
    // no branch returns without a call, so a misspelt row shows up as a missing assertion line.
    if (name == QLatin1String("waterQuantity")) {
        bridge::maintenance::Maintenance maintenance(nullptr);
        maintenance.waterQuantityToNextFilterMaintenance_L();
    } else if (name == QLatin1String("currentTimeBand")) {
        bridge::payment::TimeBands bands(nullptr);
        bands.currentTimeBand();
    } else if (name == QLatin1String("selfModeSalesLimits")) {
        bridge::interface::EnergySaving saving(nullptr);
        saving.selfModeSalesLimits();
    }
}

} // namespace settingsunprovided

// The settings operations this machine does not provide: a release assertion, then exit code 1.
class TestSettingsUnprovided : public QObject
{
    Q_OBJECT

private slots:
    void endsTheProcess_data();
    void endsTheProcess();
};

void TestSettingsUnprovided::endsTheProcess_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("line");
    // Signature, path and line number are compared literally, down to the spelling of the return
    // type. Changing a declaration or moving its assertion means changing the row.
    QTest::newRow("waterQuantity")
        << "waterQuantity"
        << "virtual int bridge::maintenance::Maintenance::waterQuantityToNextFilterMaintenance_L() const"
        << "../../../src/RadOrOvoviz/src/bridge/maintenance/maintenance" << 21;
    QTest::newRow("currentTimeBand")
        << "currentTimeBand"
        << "virtual kio::payment::TimeBands::TimeBand bridge::payment::TimeBands::currentTimeBand() const"
        << "../../../src/RadOrOvoviz/src/bridge/payment/timebands" << 24;
    QTest::newRow("selfModeSalesLimits") << "selfModeSalesLimits"
                                         << "virtual nonstd::optional_lite::optional<QPair<int, int> > "
                                            "bridge::interface::EnergySaving::selfModeSalesLimits() const"
                                         << "../../../src/RadOrOvoviz/src/bridge/interface/energysaving" << 25;
}

void TestSettingsUnprovided::endsTheProcess()
{
    QFETCH(QString, caseName);
    QFETCH(QString, signature);
    QFETCH(QString, path);
    QFETCH(int, line);
    DeathResult const result = runDeathCase(caseName);
    // An unfinished child fails here with its output as the message, before its exit code is
    // looked at.
    QVERIFY2(result.finished, qPrintable(result.output));
    QCOMPARE(result.exitCode, 1);
    QString const expected = QStringLiteral("RELEASE ASSERT failure: %1is not implemented. (  ), file %2 , line %3")
                                 .arg(signature, path)
                                 .arg(line);
    // A substring search, so other output of the child before or after the assertion doesn't
    // matter. On failure both texts are printed, divided by a line of dashes.
    QVERIFY2(result.output.contains(expected), qPrintable(expected + QLatin1String("\n---\n") + result.output));
}

ZT_DEATH_TEST_MAIN(TestSettingsUnprovided, settingsunprovided::deathCase)

#include "tst_settingsunprovided.moc"
