/*
 * Exercises small settings classes through their setters, properties and signals, often checking
 * that a repeated value raises no second signal. Objects that can stand alone are tested directly.
 * Where a setting depends on the current configuration, a fixture is first activated with none and
 * then with the loaded one. The speaker test puts its own controller into the environment to
 * record what reaches the hardware. Log catchers count debug messages and check that secrets stay
 * out of the log.
 */
#include "ActiveConfigurationFixture.h"
#include "LogCatcher.h"
#include "TestHardware.h"

#include "configuration/CupDispenserSettings.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/NimbexSettings.h"
#include "configuration/PriceUIVisibilitySettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "configuration/SpeakerSetup.h"
#include "configuration/StatsAuditSettings.h"
#include "configuration/TelevendSettings.h"
#include "media/VideoPlaylist.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A controller whose speaker volume lies on the scale 2 to 9 and records every volume applied.
class VolumeController : public TestOutputController
{
public:
    // Accepts every value without a range check, so a volume outside the scale would show up in
    // the applied list if SpeakerSetup let it through.
    bool setSpeakerVolume(int volume) override
    {
        applied.append(volume);
        current = volume;
        return true;
    }
    int speakerVolume() const override { return current; }
    std::pair<int, int> speakerVolumeScale() const override { return { 2, 9 }; }

    QList<int> applied;
    // Starts inside the scale but away from both ends, so that the volume, minimum and maximum
    // read by SpeakerSetup cannot be confused.
    int current = 4;
};

// Returns the path, or an empty string if the file cannot be opened. The local QFile closes on
// return, which flushes the content before the caller has the file read.
QString writeFile(QTemporaryDir const &dir, QByteArray const &content)
{
    QString const name = dir.filePath(QStringLiteral("secret.txt"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return name;
}

} // namespace

class TestSmallSettings : public QObject
{
    Q_OBJECT

private slots:
    void priceVisibilityFromBits_data();
    void priceVisibilityFromBits();
    void priceVisibilitySwitches();
    void priceVisibilityAvailability();
    void cupDispenserDurations_data();
    void cupDispenserDurations();
    void speakerVolume();
    void televendAndNimbexSignals();
    void credentialsSecretImport_data();
    void credentialsSecretImport();
    void secretsAreNeverLogged();
    void screenSaverPlaylist();
    void directSelectionAndAuditDefaults();
};

void TestSmallSettings::priceVisibilityFromBits_data()
{
    QTest::addColumn<uint>("options");
    QTest::addColumn<QList<bool>>("flags");
    // The bits are 1 for the selection, 2 for coin, 4 for cashless 1 and 8 for cashless 2, and the
    // flags are listed in that order. So 11 = 1 + 2 + 8 leaves only cashless 1 off.
    QTest::newRow("none") << 0u << QList<bool> { false, false, false, false };
    QTest::newRow("all") << 15u << QList<bool> { true, true, true, true };
    QTest::newRow("coin and cashless 2") << 11u << QList<bool> { true, true, false, true };
    // The show flags need the selection: without bit 1 they are switched off again.
    QTest::newRow("show flags without the selection") << 6u << QList<bool> { false, true, true, false };
}

void TestSmallSettings::priceVisibilityFromBits()
{
    QFETCH(uint, options);
    QFETCH(QList<bool>, flags);
    LogCatcher catcher;
    PriceUIVisibilitySettings settings(options);
    QCOMPARE((QList<bool> { settings.isSelectPricesOnUI(), settings.isShowCoinOnUI(), settings.isShowCashless1OnUI(),
                 settings.isShowCashless2OnUI() }),
        flags);
    // The bits come back as they were given. For 6 = 2 + 4 this means that the coin and cashless 1
    // flags stay set although the selection is off.
    QCOMPARE(settings.options(), options);
    // No configuration is active in this test, so the settings are not available whatever the
    // options are.
    QVERIFY(!settings.available());
    if (options == 0)
        QVERIFY(catcher.count(QStringLiteral("Flag wasn't applied at all"), LogLevel::Debug) >= 4);
}

void TestSmallSettings::priceVisibilitySwitches()
{
    PriceUIVisibilitySettings settings(15);
    QSignalSpy select(&settings, &PriceUIVisibilitySettings::selectPricesOnUIChanged);
    QSignalSpy coin(&settings, &PriceUIVisibilitySettings::showCoinOnUIChanged);
    QSignalSpy cashless1(&settings, &PriceUIVisibilitySettings::showCashless1OnUIChanged);
    QSignalSpy cashless2(&settings, &PriceUIVisibilitySettings::showCashless2OnUIChanged);
    // Switching the selection off clears the three show flags with it: 15 becomes 0, and each of
    // the four signals is raised once. The repeated call below finds nothing to change and raises
    // none.
    settings.selectPricesOnUI(false);
    QCOMPARE(settings.options(), 0u);
    QCOMPARE((QList<int> { select.count(), coin.count(), cashless1.count(), cashless2.count() }),
        (QList<int> { 1, 1, 1, 1 }));
    settings.selectPricesOnUI(false);
    QCOMPARE((QList<int> { select.count(), coin.count(), cashless1.count(), cashless2.count() }),
        (QList<int> { 1, 1, 1, 1 }));

    LogCatcher catcher;
    // The first call sets the flag and brings the coin count from 1 to 2. The second only logs
    // that the flag is already applied.
    settings.showCoinOnUI(true);
    settings.showCoinOnUI(true);
    QCOMPARE(coin.count(), 2);
    QCOMPARE(catcher.count(QStringLiteral("Flag already applied!"), LogLevel::Debug), 1);
    // Coin alone is bit 2. Setting a show flag does not switch the selection on.
    QCOMPARE(settings.options(), 2u);

    PriceUIVisibilitySettings copy;
    copy = settings;
    QCOMPARE(copy.options(), 2u);
}

void TestSmallSettings::priceVisibilityAvailability()
{
    ActiveConfigurationFixture loaded;
    // Starts without a current configuration, so that the activation further down is itself a
    // change that the spy can count.
    loaded.activate(nullptr);
    PriceUIVisibilitySettings *settings = loaded.configuration()->generalSettings()->priceUIVisibilitySettings();
    PaymentSettings *payment = loaded.configuration()->paymentSettings();
    // The protocol and the coin mechanism are both in place before activation, yet the settings
    // stay unavailable until their configuration is the current one.
    payment->setProtocol(Payment::GeneralProtocolMdb);
    loaded.configuration()->physicalMachine()->setHasCoin(true);
    QSignalSpy available(settings, &PriceUIVisibilitySettings::availableChanged);
    QVERIFY(!settings->available());
    loaded.activate(loaded.configuration());
    QVERIFY(settings->available());
    payment->setProtocol(Payment::GeneralProtocolExe);
    QVERIFY(!settings->available());
    payment->setProtocol(Payment::GeneralProtocolMdb);
    QVERIFY(settings->available());
    loaded.configuration()->physicalMachine()->setHasCoin(false);
    QVERIFY(!settings->available());
    // The four changes are activation, the switch to Exe, the switch back to Mdb, and the loss of
    // the coin mechanism.
    QCOMPARE(available.count(), 4);
    // A second configuration change connects nothing twice.
    loaded.environment()->configurationChanged(loaded.configuration());
    loaded.configuration()->physicalMachine()->setHasCoin(true);
    // One change of the coin mechanism adds one signal. A doubled connection could show here as a
    // higher count.
    QCOMPARE(available.count(), 5);
}

void TestSmallSettings::cupDispenserDurations_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<qint64>("milliseconds");
    // The rows use values above zero because the test expects one change signal, and the stored
    // time starts at 0.
    QTest::newRow("1.5") << 1.5 << qint64(1500);
    // 1.5004 s is 1500.4 ms; the part below a millisecond is dropped.
    QTest::newRow("truncated") << 1.5004 << qint64(1500);
    // 2.3 has no exact double, and the nearest one lies slightly below it, so a plain cut of an
    // inexact product could lose a millisecond.
    QTest::newRow("2.3 is 2300, not 2299") << 2.3 << qint64(2300);
    QTest::newRow("0.001") << 0.001 << qint64(1);
    QTest::newRow("large") << 86400.0 << qint64(86400000);
}

void TestSmallSettings::cupDispenserDurations()
{
    QFETCH(double, seconds);
    QFETCH(qint64, milliseconds);
    CupDispenserSettings settings;
    QCOMPARE(settings.milliseconds(CupDispenserSettings::CupSettling), qint64(0));
    QSignalSpy settling(&settings, &CupDispenserSettings::cupSettlingTimeChanged);
    QSignalSpy other(&settings, &CupDispenserSettings::cup2CarrierDelayChanged);
    // setProperty() returns true only for a declared property that accepts the value, so this also
    // checks the property's name and that it can be written.
    QVERIFY(settings.setProperty("cupSettlingTime", seconds));
    QCOMPARE(settings.milliseconds(CupDispenserSettings::CupSettling), milliseconds);
    // The property reads back the stored milliseconds, not the number that was set: 1.5004 returns
    // as 1.5.
    QCOMPARE(settings.property("cupSettlingTime").toDouble(), milliseconds / 1000.0);
    QCOMPARE(settings.milliseconds(CupDispenserSettings::Cup2CarrierDelay), qint64(0));
    QCOMPARE(settling.count(), 1);
    // The same milliseconds again: nothing stored, nothing signalled.
    settings.setCupSettlingTime(milliseconds / 1000.0 + 0.0004);
    // For the first row the value was 1.5004 s, which again comes to 1500 ms. Changes are judged
    // by the stored milliseconds, not by the double.
    QCOMPARE(settling.count(), 1);
    QCOMPARE(other.count(), 0);
    // A value beyond any duration is refused.
    settings.setCup2CarrierDelay(1e300);
    // 1e300 seconds exceed what a qint64 of milliseconds can hold, about 9.2e18, and converting
    // such a double is undefined in C++. The absent signal shows that no new value was announced.
    QCOMPARE(other.count(), 0);
}

void TestSmallSettings::speakerVolume()
{
    VolumeController *controller = nullptr;
    auto coreSettings = std::make_unique<TestCoreSettings>();
    // The factory hands the controller to the environment and keeps its address for the checks
    // below. It must be set before the fixture is built, because the controller is created during
    // that construction.
    coreSettings->controllerFactory = [&controller] { return controller = new VolumeController; };
    CoreEnvironmentFixture fixture(CoreEnvironmentOptions(), std::move(coreSettings));
    QVERIFY(controller);
    // Created after the fixture, since its volume and limits come from the controller in the
    // environment.
    SpeakerSetup speaker;
    QCOMPARE(speaker.volume(), 4);
    QCOMPARE(speaker.minVolume(), 2);
    QCOMPARE(speaker.maxVolume(), 9);
    // The slot connected below reads the list with value(0), which gives 0 for an empty list. A
    // signal raised before the hardware call would therefore fail the comparison instead of
    // reading out of range.
    QSignalSpy changed(&speaker, &SpeakerSetup::volumeChanged);
    // The hardware gets the value before it is stored and announced.
    connect(&speaker, &SpeakerSetup::volumeChanged, [&] { QCOMPARE(controller->applied.value(0), 9); });
    // 10 and 1 lie just outside the scale of 2 to 9. They are ignored, not moved to the nearest
    // limit, so nothing reaches the controller.
    speaker.setVolume(10);
    speaker.setVolume(1);
    QVERIFY(controller->applied.isEmpty());
    speaker.setVolume(9);
    speaker.setVolume(9);
    // The second call with 9 neither reaches the hardware nor raises a signal.
    QCOMPARE(controller->applied, QList<int> { 9 });
    QCOMPARE(speaker.volume(), 9);
    QCOMPARE(changed.count(), 1);
}

void TestSmallSettings::televendAndNimbexSignals()
{
    TelevendSettings televend;
    QSignalSpy televendChanged(&televend, &TelevendSettings::enabledChanged);
    televend.setEnabled(true);
    televend.setEnabled(true);
    QCOMPARE(televendChanged.count(), 1);
    // The signal carries the new value as its first argument.
    QCOMPARE(televendChanged.at(0).at(0).toBool(), true);

    NimbexSettings nimbex;
    QSignalSpy device(&nimbex, &NimbexSettings::deviceIdChanged);
    QSignalSpy verbose(&nimbex, &NimbexSettings::verboseLogsEnabledChanged);
    nimbex.setDeviceId(QStringLiteral("machine-7"));
    nimbex.setDeviceId(QStringLiteral("machine-7"));
    nimbex.setVerboseLogsEnabled(true);
    QCOMPARE(device.count(), 1);
    QCOMPARE(device.at(0).at(0).toString(), QStringLiteral("machine-7"));
    QCOMPARE(verbose.count(), 1);
    // No property reaches the secret.
    QCOMPARE(nimbex.metaObject()->indexOfProperty("credentialsSecret"), -1);
}

void TestSmallSettings::credentialsSecretImport_data()
{
    // The error column holds only the start of the message, because the path of the temporary file
    // that follows it differs from run to run.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("secret");
    QTest::newRow("first line") << QByteArray("abc-123\nsecond\n") << false << QString() << "abc-123";
    QTest::newRow("no line end") << QByteArray("only") << false << QString() << "only";
    // Only the first line counts: a secret on the second line is not looked for, and the import
    // fails.
    QTest::newRow("empty first line") << QByteArray("\nabc\n") << false
                                      << "Error: No credentials secret in first line of file "
                                      << "old";
    QTest::newRow("empty file") << QByteArray() << false << "Error: No credentials secret in first line of file "
                                << "old";
    QTest::newRow("missing file") << QByteArray() << true << "Error: Can't open file "
                                  << "old";
}

void TestSmallSettings::credentialsSecretImport()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, missing);
    QFETCH(QString, error);
    QFETCH(QString, secret);
    QTemporaryDir dir;
    // For the missing file the path is built but nothing is written there.
    QString const file = missing ? dir.filePath(QStringLiteral("none.txt")) : writeFile(dir, content);
    NimbexSettings nimbex;
    // A known earlier secret makes it visible that a failed import leaves the stored one alone.
    nimbex.setCredentialsSecret(QStringLiteral("old"));
    QSignalSpy changed(&nimbex, &NimbexSettings::credentialsSecretChanged);
    QSignalSpy imported(&nimbex, &NimbexSettings::credentialsSecretImported);
    QString result;
    // Called by name through the meta-object, which works only while the method stays invokable
    // and keeps a QString argument and a QString result.
    QVERIFY(QMetaObject::invokeMethod(
        &nimbex, "importCredentialsSecret", Q_RETURN_ARG(QString, result), Q_ARG(QString, file)));
    QCOMPARE(result, error.isEmpty() ? QString() : error + file);
    QCOMPARE(nimbex.credentialsSecret(), secret);
    // Both signals belong to a successful import. A failed one is reported through the returned
    // text alone.
    QCOMPARE(changed.count(), error.isEmpty() ? 1 : 0);
    QCOMPARE(imported.count(), error.isEmpty() ? 1 : 0);
}

void TestSmallSettings::secretsAreNeverLogged()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    loaded.activate(loaded.configuration());
    // The values differ from each other, so the text printed by a failing check tells which one
    // was logged.
    QString const secrets[] = { "free-all-4711", "free-one-0815", "lock-pw-42", "unlock-pw-43", "nimbex-s3cr3t" };
    // Installed after the activation, so the messages examined are those of the setters,
    // applyPaymentSettings() and the import.
    LogCatcher catcher;
    PaymentSettings *payment = loaded.configuration()->paymentSettings();
    payment->setFreeVendCodeEnabled(true);
    payment->setFreeVendCode(secrets[0]);
    payment->setFreeVendSingleCode(secrets[1]);
    QVERIFY(payment->applyPaymentSettings());
    GeneralSettings *general = loaded.configuration()->generalSettings();
    general->setUserUILockEnabled(true);
    general->setUserUILockPassword(secrets[2]);
    // Replacing a password that is already set covers a message that would show the old value as
    // well as one that would show the new.
    general->setUserUILockPassword(secrets[3]);
    general->setUserUIUnlockPassword(secrets[3]);
    QTemporaryDir dir;
    NimbexSettings *nimbex = loaded.configuration()->nimbexSettings();
    QCOMPARE(nimbex->importCredentialsSecret(writeFile(dir, secrets[4].toUtf8())), QString());
    // Makes sure the secret really was imported; otherwise its absence from the log would prove
    // nothing.
    QCOMPARE(nimbex->credentialsSecret(), secrets[4]);
    QString const all = catcher.messages().join(QLatin1Char('\n'));
    for (QString const &secret : secrets)
        QVERIFY2(!all.contains(secret), qPrintable(secret));
}

void TestSmallSettings::screenSaverPlaylist()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    ScreenSaverSettings *saver = loaded.configuration()->generalSettings()->screenSaverSettings();
    QCOMPARE(saver->time(), 10);
    QCOMPARE(saver->playlistId(), -1);
    auto *playlist = new VideoPlaylist;
    playlist->setDbId(3);
    loaded.configuration()->addPlaylist(playlist);
    QSignalSpy changed(saver, &ScreenSaverSettings::playlistChanged);
    // The id is stored and signalled even while no configuration is current; the second call with
    // the same id raises no signal.
    saver->setIdVideoPlaylist(3);
    saver->setIdVideoPlaylist(3);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(saver->playlist(), nullptr); // no current configuration
    loaded.activate(loaded.configuration());
    // The id is looked up in the current configuration when the playlist is asked for, so
    // activation is enough and the id need not be set again.
    QCOMPARE(saver->playlist(), playlist);
    QCOMPARE(saver->property("playlist").value<VideoPlaylist *>(), playlist);
    // No playlist has this id, so the lookup gives null instead of the earlier playlist.
    saver->setIdVideoPlaylist(4);
    QCOMPARE(saver->playlist(), nullptr);
    QSignalSpy time(saver, &ScreenSaverSettings::timeChanged);
    saver->setTime(15);
    QCOMPARE(time.at(0).at(0).toInt(), 15);
}

void TestSmallSettings::directSelectionAndAuditDefaults()
{
    DirectSelectionSettings direct;
    QCOMPARE(direct.selectionModeSetup(), DirectSelectionSettings::CategoryOnly);
    QCOMPARE(direct.defaultSugarPreselection(), -1);
    QCOMPARE(direct.returnToDirectSelectionTime(), qint64(0));
    QSignalSpy mode(&direct, &DirectSelectionSettings::selectionModeSetupChanged);
    // Sets the mode through the property and then through the setter. Both reach the same value,
    // so the second call raises no signal.
    QVERIFY(direct.setProperty("selectionModeSetup", DirectSelectionSettings::Mixed));
    direct.setSelectionModeSetup(DirectSelectionSettings::Mixed);
    QCOMPARE(mode.count(), 1);

    StatsAuditSettings audit;
    QCOMPARE(audit.id, -1);
    QCOMPARE(audit.baudRate, 9600);
    QCOMPARE(audit.evadtsMode, AbstractAuditProtocol::EvadtsModeSerialRS232);
    QVERIFY(!audit.limitBlockSize && !audit.synchronizeDate && !audit.extendAckTimeout);
    QSignalSpy protocol(&audit, &StatsAuditSettings::auditProtocolChanged);
    audit.setAuditProtocol(AbstractAuditProtocol::AuditProtocolDexucs);
    audit.setAuditProtocol(AbstractAuditProtocol::AuditProtocolDexucs);
    QCOMPARE(protocol.count(), 1);
}

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSmallSettings)

#include "tst_smallsettings.moc"
