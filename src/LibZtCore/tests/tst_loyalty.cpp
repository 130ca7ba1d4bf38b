/*
 * Drives the loyalty Manager with the clock set to a known moment and with the signing key and
 * address prefixes in the process environment, then reads what it puts into its QR code. init()
 * and cleanup() set and remove that state, so a test may change it. LoyaltyFixture supplies a
 * selected beverage and an enabled programme; its dispense() hands the Manager the dispensing
 * state directly, while some clearing steps go through the selection manager. The token is taken
 * apart twice: in C++ for the product type, and by a Python process for the signature and the
 * whole payload.
 */
#include "LogCatcher.h"
#include "SelectionFixture.h"
#include "TestClock.h"

#include "LogLevel.h"
#include "envvar/EnvVars.h"
#include "loyalty/DeploymentSettings.h"
#include "loyalty/Manager.h"
#include "loyalty/Token.h"
#include "machine/Machine.h"
#include "recipes/EspressoPreparationStep.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using core::loyalty::Manager;
using Step = AbstractPreparationStep;
using zttools::envvar::EnvVars::ModelNewFenzoTossani;

// The loyalty programme of the customer edition: its dates, the QR code shown while a qualifying beverage is
// dispensed and the signed token it carries, checked by an independent implementation.
class TestLoyalty : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around every data row, not just around every test
    // function, so a row never sees settings changed by the one before.
    void init();
    void cleanup();

    void datesValid_data();
    void datesValid();
    void currentDate_data();
    void currentDate();
    void writers();
    void codes_data();
    void codes();
    void tokenVerifiedIndependently();
    void disabledOrExpiredProgramme();
    void environmentSwitch();
    void unusableSettings_data();
    void unusableSettings();

private:
    std::unique_ptr<TestClock> m_clock;
};

namespace {

// Exactly 32 characters, which unusableSettings_data() builds on: left(31) is one short, and one
// more character makes it one too long.
QByteArray const Key = "k3Y-for/Tests_only+0123456789abc";
// Both prefixes end where the token starts, so the tests get the token by cutting off
// prefix.size() characters.
QString const ProductionPrefix = QStringLiteral("https://loyalty.example.test/vending?token=");
QString const TestPrefix = QStringLiteral("https://loyalty-beta.example.test/vending?token=");
// In the middle of a day, so that comparing moments and comparing days give different results; the
// 250 milliseconds show up in the token's time.
QDateTime const Now(QDate(2026, 3, 10), QTime(14, 25, 30, 250));

// Midnight of the day that many days from Now. day(0) is therefore already 14 hours and 25 minutes
// in the past, although it is today.
QDateTime day(int offset) { return QDateTime(Now.date().addDays(offset), QTime(0, 0)); }

// Checks the token as the consumer app's service does, with Python's standard library and the key of the
// process environment; prints the payload.
char const *const Verifier = R"(
import base64, hashlib, hmac, json, os, sys
def decode(part):
    return base64.urlsafe_b64decode(part + '=' * (-len(part) % 4))
parts = sys.argv[1].split('.')
if len(parts) != 3 or any(p.endswith('=') or not p for p in parts):
    sys.exit('not three unpadded parts')
key = os.environ['ZT_LOYALTY_SIGNING_KEY'].encode('ascii')
signature = hmac.new(key, (parts[0] + '.' + parts[1]).encode('ascii'), hashlib.sha256).digest()
if not hmac.compare_digest(signature, decode(parts[2])):
    sys.exit('bad signature')
if json.loads(decode(parts[0])) != {'alg': 'HS256', 'typ': 'JWT'}:
    sys.exit('bad header')
sys.stdout.write(decode(parts[1]).decode('utf-8'))
)";

// The customer edition's selection with the fixture's beverage selected; its recipe gets the step asked for.
struct LoyaltyFixture
{
    // A negative step leaves the recipe without an espresso step. The type is an int because the
    // data tables carry it that way.
    explicit LoyaltyFixture(int espressoStep = -1)
    {
        // Selected first: an espresso step without its machine parts would make the beverage unselectable.
        selection.manager()->setSelectedProduct(&selection.beverage());
        if (espressoStep >= 0)
            selection.recipe().addPreparationStep(new EspressoPreparationStep(Step::PreparationStepType(espressoStep)));
        // Tomorrow is the earliest first date that loyaltyDatesValid() accepts, so the default
        // programme is a valid one and not expired.
        manager()->setEnabled(true);
        manager()->setFirstLoyaltyDate(day(1));
        manager()->setSecondLoyaltyDate(day(10));
    }

    Manager *manager() const { return gCoreEnv->loyaltyManager(); }
    QString code() const { return manager()->qrCode()->data(); }
    // Bypasses the selection manager's signal, so a test can repeat the dispensing state without
    // leading the selection through a real dispensing.
    void dispense() { manager()->handleSelectionStateChanged(UserSelectionManager::ErogationState); }

    SelectionFixture selection;
};

} // namespace

// The tests add seconds to midnights. On a day shortened to 23 hours by summer time,
// day(n).addSecs(23 * 3600) would land on the next date.
void TestLoyalty::initTestCase() { TestClock::useZoneWithoutSummerTime(); }

void TestLoyalty::init()
{
    m_clock = std::make_unique<TestClock>(Now);
    // Set before the test builds its fixture, so the core environment is created with this model
    // switch already on.
    ModelNewFenzoTossani.set(true);
    qputenv(core::loyalty::deployment::SigningKeyName, Key);
    qputenv(core::loyalty::deployment::ProductionUrlName, ProductionPrefix.toUtf8());
    qputenv(core::loyalty::deployment::TestUrlName, TestPrefix.toUtf8());
}

// Runs after a failed test too, so a row that stops at a failed check still leaves the process
// environment clear for the next one.
void TestLoyalty::cleanup()
{
    qunsetenv(core::loyalty::deployment::SigningKeyName);
    qunsetenv(core::loyalty::deployment::ProductionUrlName);
    qunsetenv(core::loyalty::deployment::TestUrlName);
    ModelNewFenzoTossani.set(false);
    m_clock.reset();
}

void TestLoyalty::datesValid_data()
{
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("secondary");
    QTest::addColumn<bool>("valid");

    // The first date has to be later than today (1 passes, 0 fails) and the second strictly later
    // than the first (1 and 2 pass, 10 and 10 fail).
    QTest::newRow("10 and 20 days ahead") << 10 << 20 << true;
    QTest::newRow("tomorrow and the day after") << 1 << 2 << true;
    QTest::newRow("first date today") << 0 << 20 << false;
    QTest::newRow("first date yesterday") << -1 << 20 << false;
    QTest::newRow("equal dates") << 10 << 10 << false;
    QTest::newRow("reversed dates") << 20 << 10 << false;
}

void TestLoyalty::datesValid()
{
    QFETCH(int, primary);
    QFETCH(int, secondary);
    QFETCH(bool, valid);
    QCOMPARE(Manager::loyaltyDatesValid(Now.date().addDays(primary), Now.date().addDays(secondary)), valid);
}

void TestLoyalty::currentDate_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<QDateTime>("shown");

    // The first date is shown until its day is over, then the second until its day is over, then
    // an invalid date. With offsets -1 and 10 the second is shown; with -5 and 0 the programme is
    // in its last day and not expired.
    QTest::newRow("both ahead") << 3 << 10 << false << day(3);
    QTest::newRow("first today") << 0 << 10 << false << day(0);
    QTest::newRow("first yesterday") << -1 << 10 << false << day(10);
    QTest::newRow("second today") << -5 << 0 << false << day(0);
    QTest::newRow("both past") << -10 << -1 << true << QDateTime();
}

void TestLoyalty::currentDate()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, expired);
    QFETCH(QDateTime, shown);

    Manager manager;
    // 09:00 today lies before the clock's 14:25, yet the row "first today" still shows day(0).
    // Dates must therefore be compared by day, and the time of day given to a setter must not come
    // back in loyaltyDate().
    manager.setFirstLoyaltyDate(day(first).addSecs(9 * 3600));
    manager.setSecondLoyaltyDate(day(second).addSecs(23 * 3600));
    QCOMPARE(manager.loyaltyDatesExpired(), expired);
    QCOMPARE(manager.loyaltyDate(), shown);
}

void TestLoyalty::writers()
{
    Manager manager;
    QSignalSpy first(&manager, &Manager::firstLoyaltyDateChanged);
    manager.setFirstLoyaltyDate(day(4));
    // The same value again must not signal, hence the count of 1.
    manager.setFirstLoyaltyDate(day(4));
    QCOMPARE(first.count(), 1);
    // Any time of day is kept as the day's start.
    manager.setFirstLoyaltyDate(day(5).addSecs(3600 + 7));
    QCOMPARE(manager.firstLoyaltyDate(), day(5));
    QCOMPARE(first.count(), 2);

    QSignalSpy enabled(&manager, &Manager::enabledChanged);
    QSignalSpy grains(&manager, &Manager::enabledForGrainsChanged);
    QSignalSpy environment(&manager, &Manager::useTestEnvironmentChanged);
    QSignalSpy validity(&manager, &Manager::loyaltyValidityTextChanged);
    // The first round changes the four values from their defaults, the second writes what is
    // already there. A count of 1 thus shows both that a change signals and that a repetition
    // doesn't.
    for (int round = 0; round < 2; ++round) {
        manager.setEnabled(true);
        manager.setEnabledForGrains(true);
        manager.setUseTestEnvironment(true);
        manager.setLoyaltyValidityText(QStringLiteral("Until spring"));
    }
    QCOMPARE(enabled.count(), 1);
    QCOMPARE(grains.count(), 1);
    QCOMPARE(environment.count(), 1);
    QCOMPARE(validity.count(), 1);
    QVERIFY(manager.useTestEnvironment());

    // The translated texts are user data; writing one sets the text itself.
    QVERIFY(manager.setProperty("translatedloyaltyInfoText", QStringLiteral("Scan me")));
    QCOMPARE(manager.loyaltyInfoText(), QStringLiteral("Scan me"));
    QCOMPARE(manager.property("translatedloyaltyInfoText").toString(), QStringLiteral("Scan me"));
    // This text was written through the plain setter and is read through the translated property,
    // the reverse of the info text above.
    QCOMPARE(manager.property("translatedloyaltyValidityText").toString(), QStringLiteral("Until spring"));

    QStringList properties;
    QMetaObject const *meta = manager.metaObject();
    // Starting at propertyOffset() leaves out what QObject declares itself. The names come in
    // order of declaration, so adding, renaming or moving a property means changing the list
    // below.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        properties << QString::fromLatin1(meta->property(i).name());
    QCOMPARE(properties,
        QStringList({ "enabled", "enabledForGrains", "useTestEnvironment", "firstLoyaltyDate", "secondLoyaltyDate",
            "loyaltyValidityText", "translatedloyaltyValidityText", "loyaltyInfoText", "translatedloyaltyInfoText",
            "qrCode" }));
}

void TestLoyalty::codes_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("grains");
    QTest::addColumn<QString>("productType");

    // An empty product type marks the rows that expect no code. The brewer step qualifies with
    // either grains setting and gives "1"; the bean step qualifies only with grains enabled and
    // gives "0".
    QTest::newRow("Tossani brewer") << int(Step::EspressoTossaniPreparation) << false << QStringLiteral("1");
    QTest::newRow("Tossani brewer, grains too") << int(Step::EspressoTossaniPreparation) << true << QStringLiteral("1");
    QTest::newRow("bean espresso") << int(Step::EspressoPreparation) << false << QString();
    QTest::newRow("bean espresso, grains too") << int(Step::EspressoPreparation) << true << QStringLiteral("0");
    QTest::newRow("no espresso") << -1 << true << QString();
}

void TestLoyalty::codes()
{
    QFETCH(int, step);
    QFETCH(bool, grains);
    QFETCH(QString, productType);

    LoyaltyFixture loyalty(step);
    loyalty.manager()->setEnabledForGrains(grains);
    // The step was added after the selection. If that had unselected the beverage, the rows
    // expecting no code would pass for the wrong reason.
    QCOMPARE(loyalty.selection.manager()->beverageFromSelection(), &loyalty.selection.beverage());
    QSignalSpy validity(loyalty.manager()->qrCode(), &AbstractQrCode::isValidChanged);

    loyalty.dispense();
    if (productType.isEmpty()) {
        QVERIFY(loyalty.code().isEmpty());
        // The spy has to stay empty as well: a code shown briefly and cleared again would leave
        // code() empty but be counted here.
        QVERIFY(validity.isEmpty());
        return;
    }
    QVERIFY(loyalty.code().startsWith(ProductionPrefix));
    QString const token = loyalty.code().mid(ProductionPrefix.size());
    // The payload is the second of the three parts separated by dots. It has no padding, which
    // fromBase64() accepts.
    QJsonObject const payload = QJsonDocument::fromJson(
        QByteArray::fromBase64(token.section(QLatin1Char('.'), 1, 1).toLatin1(), QByteArray::Base64UrlEncoding))
                                    .object();
    QCOMPARE(payload.value(QStringLiteral("pType")).toString(), productType);
    // One change when the code becomes valid; clearing it below makes two.
    QCOMPARE(validity.count(), 1);

    // Any other state, or a dispensing of another product, clears the code: through the selection's signal.
    loyalty.selection.manager()->setCurrentState(UserSelectionManager::DisabledState);
    QVERIFY(loyalty.code().isEmpty());
    QCOMPARE(validity.count(), 2);
    loyalty.dispense();
    QVERIFY(!loyalty.code().isEmpty());
    // With no product selected, the dispensing state must clear the code that the previous call
    // has just shown.
    loyalty.selection.manager()->setSelectedProduct(nullptr);
    loyalty.dispense();
    QVERIFY(loyalty.code().isEmpty());
}

void TestLoyalty::tokenVerifiedIndependently()
{
    QString const python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Without the interpreter the test fails instead of being skipped, so a missing check can't
    // pass unnoticed.
    QVERIFY2(!python.isEmpty(), "python3 is needed to check the token");
    LoyaltyFixture loyalty(Step::EspressoTossaniPreparation);
    // The machine's serial number, with characters JSON escapes.
    loyalty.selection.machine()->setMachineSerialNumber(QStringLiteral("SN-0042/\"7\""));
    QCOMPARE(loyalty.manager()->machineSerialNumber(), QStringLiteral("SN-0042/\"7\""));

    // Started before the dispensing, so that lines written while the token is being signed are
    // searched for the key.
    LogCatcher log;
    loyalty.dispense();
    QString const token = loyalty.code().mid(ProductionPrefix.size());
    QCOMPARE(log.count(QString::fromLatin1(Key)), 0);
    QProcess verifier;
    // With "-c" the script sees the token as sys.argv[1]. The key is not an argument: the child
    // process inherits it from the environment set in init().
    verifier.start(python, { QStringLiteral("-c"), QString::fromLatin1(Verifier), token });
    // Also false when the process can't be started, so the exit code below belongs to a run that
    // ended.
    QVERIFY(verifier.waitForFinished(30000));
    // sys.exit() with a text writes it to standard error and ends with code 1, so the failure
    // message names the check that refused the token.
    QVERIFY2(verifier.exitCode() == 0, verifier.readAllStandardError().constData());
    QJsonObject const payload = QJsonDocument::fromJson(verifier.readAllStandardOutput()).object();
    // The time is in nanoseconds: milliseconds times 1000000, so Now's 250 ms make it end in
    // 250000000. The value is about 1.8e18, above 2^53, where a JSON number held as a double is no
    // longer exact; as a string it is compared digit by digit.
    QJsonObject const expected { { QStringLiteral("sn"), QStringLiteral("SN-0042/\"7\"") },
        { QStringLiteral("iat"), QString::number(Now.toMSecsSinceEpoch() * 1000000) },
        { QStringLiteral("vendorId"), QStringLiteral("Solvane") }, { QStringLiteral("pType"), QStringLiteral("1") } };
    // Whole objects are compared, so a claim added to the payload fails here as well as a wrong or
    // missing one.
    QCOMPARE(payload, expected);
    // The header is always the same text.
    QCOMPARE(token.section(QLatin1Char('.'), 0, 0), QStringLiteral("eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9"));

    // A later dispensing is another token.
    m_clock->set(Now.addSecs(60));
    // Leaves the dispensing state first, so that the next call has to build a code instead of
    // keeping the old one. The serial number and product are unchanged, which leaves the time to
    // make the difference.
    loyalty.selection.manager()->setCurrentState(UserSelectionManager::DisabledState);
    loyalty.dispense();
    QVERIFY(!loyalty.code().endsWith(token));
    QVERIFY(loyalty.code().startsWith(ProductionPrefix));
}

void TestLoyalty::disabledOrExpiredProgramme()
{
    LoyaltyFixture loyalty(Step::EspressoTossaniPreparation);
    LogCatcher log;
    QString const unavailable = QStringLiteral("Loyalty management is not available, QrCode is not displayed");

    // No code has been shown yet, so an empty one proves that a disabled programme doesn't create
    // any.
    loyalty.manager()->setEnabled(false);
    loyalty.dispense();
    QVERIFY(loyalty.code().isEmpty());

    // On the last day codes are still shown; the next day the content stays as it was and a line says why.
    loyalty.manager()->setEnabled(true);
    // The first date stays at day(1). After the clock moves a day it is today while the second is
    // yesterday, and the programme must still count as over: the second date decides.
    loyalty.manager()->setSecondLoyaltyDate(day(0));
    loyalty.dispense();
    QString const shown = loyalty.code();
    QVERIFY(!shown.isEmpty());
    m_clock->set(Now.addDays(1));
    // With the programme running, this state would clear the code, as codes() shows for leaving
    // the dispensing. Expired, the handler stops before that.
    loyalty.manager()->handleSelectionStateChanged(UserSelectionManager::BeverageState);
    QCOMPARE(loyalty.code(), shown);
    QCOMPARE(log.count(unavailable, LogLevel::Info), 1);

    // Disabled, nothing happens at all.
    loyalty.manager()->setEnabled(false);
    loyalty.manager()->handleSelectionStateChanged(UserSelectionManager::BeverageState);
    QCOMPARE(loyalty.code(), shown);
    // Counted without a level, so a second line of any kind would show. The disabled state must be
    // tested before the expiry, because these dates are still expired.
    QCOMPARE(log.count(unavailable), 1);
}

void TestLoyalty::environmentSwitch()
{
    LoyaltyFixture loyalty(Step::EspressoTossaniPreparation);
    QSignalSpy data(loyalty.manager()->qrCode(), &AbstractQrCode::dataChanged);
    loyalty.dispense();
    QVERIFY(loyalty.code().startsWith(ProductionPrefix));

    loyalty.manager()->setUseTestEnvironment(true);
    QVERIFY(loyalty.code().isEmpty());
    // One change from showing the code, one from clearing it at the switch. Switching doesn't
    // build a code for the other address; the next dispensing does.
    QCOMPARE(data.count(), 2);
    QCOMPARE(data.last().at(0).toString(), QString());
    loyalty.dispense();
    QVERIFY(loyalty.code().startsWith(TestPrefix));

    loyalty.manager()->setUseTestEnvironment(false);
    QVERIFY(loyalty.code().isEmpty());
}

void TestLoyalty::unusableSettings_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("value");

    // QByteArray() is null and makes the test remove the variable, while QByteArray("") is empty
    // but not null and sets it to an empty text.
    QTest::newRow("no key") << QByteArray(core::loyalty::deployment::SigningKeyName) << QByteArray();
    QTest::newRow("empty key") << QByteArray(core::loyalty::deployment::SigningKeyName) << QByteArray("");
    QTest::newRow("short key") << QByteArray(core::loyalty::deployment::SigningKeyName) << Key.left(31);
    QTest::newRow("long key") << QByteArray(core::loyalty::deployment::SigningKeyName) << Key + "d";
    // 31 characters and the tab make 32, so the length is right and the refusal must come from the
    // character.
    QTest::newRow("key with a tab") << QByteArray(core::loyalty::deployment::SigningKeyName) << Key.left(31) + '\t';
    // The appended character takes two bytes in UTF-8: 30 and 2 are 32 bytes, again the right
    // length.
    QTest::newRow("key beyond ASCII") << QByteArray(core::loyalty::deployment::SigningKeyName)
                                      << Key.left(30) + "\xc3\xa9";
    QTest::newRow("no production address") << QByteArray(core::loyalty::deployment::ProductionUrlName) << QByteArray();
}

void TestLoyalty::unusableSettings()
{
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, value);

    LoyaltyFixture loyalty(Step::EspressoTossaniPreparation);
    // A code with the usable settings comes first. It shows that the altered setting is what stops
    // the later one, and that the settings are read again for a new code instead of being kept
    // from the first use.
    loyalty.dispense();
    QVERIFY(!loyalty.code().isEmpty());

    if (value.isNull())
        qunsetenv(setting.constData());
    else
        qputenv(setting.constData(), value);
    LogCatcher log;
    loyalty.manager()->handleSelectionStateChanged(UserSelectionManager::DisabledState);
    loyalty.dispense();
    QVERIFY(loyalty.code().isEmpty());
    // One Warning in total, and the next check finds the setting's name in it: the maintainer is
    // told which variable to mend.
    QCOMPARE(log.count(QString(), LogLevel::Warning), 1);
    QCOMPARE(log.count(QString::fromLatin1(setting), LogLevel::Warning), 1);
    // Searching for the first 20 characters also finds a key that was logged cut short. The value
    // is searched for only when it has characters, as an empty text is part of any string.
    QVERIFY(!log.contains(QString::fromLatin1(Key.left(20))));
    if (!value.isEmpty())
        QVERIFY(!log.contains(QString::fromLatin1(value.left(20))));
    // Called directly, the token is refused too: never signed with an unusable key.
    if (setting == core::loyalty::deployment::SigningKeyName)
        QVERIFY(core::loyalty::Token::generate(QStringLiteral("SN"), core::loyalty::Token::Grains).isEmpty());
}

QTEST_GUILESS_MAIN(TestLoyalty)

#include "tst_loyalty.moc"
