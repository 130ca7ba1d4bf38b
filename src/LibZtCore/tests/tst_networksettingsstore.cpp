/*
 * Checks how network settings travel between a NetworkManager, the machine database and the
 * system's network files. StoreFixture builds a board environment with those files and a database.
 * A test fills one machine's manager and saves it, may alter the stored row with plain SQL, then
 * loads the same file into a second machine and compares values through valuesOf(). The protected
 * form of the Wi-Fi key and the setting of its cipher key are tested on their own first. The
 * fixture registers its configuration with dbenv and the key test sets an environment variable, so
 * both are undone after use.
 */
#include "LogCatcher.h"
#include "RawFile.h"
#include "TestCoreEnvironment.h"
#include "TestDatabase.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "database/DatabaseEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "database/MachineDatabase.h"
#include "database/StoredSecret.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// A file below the path table's system root.
void writeSystemFile(QString const &absoluteName, QByteArray const &contents = QByteArray())
{
    QString const name = zttools::system::SystemRoot::path(absoluteName);
    // QFile creates a missing file but not a missing directory, so the path is made first.
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    // The size comparison also catches a short write. A failure here marks the test as failed but
    // returns only from this helper, so the caller runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size());
}

// The board platform with the recording runner, the system's network files, the firewall script and the
// Ethernet carrier present, and a machine on a new machine database.
class StoreFixture
{
public:
    StoreFixture()
    {
        CoreEnvironmentOptions options;
        options.platform = HardwareEnvironment::PlatformBoard;
        options.createModules = false;
        m_core = std::make_unique<CoreEnvironmentFixture>(options);
        writeSystemFile(NetworkManager::InterfacesFile);
        writeSystemFile(NetworkManager::WpaSupplicantFile);
        writeSystemFile(NetworkManager::ResolverFile);
        writeSystemFile(NetworkManager::IptablesScript, "#!/bin/sh\n");
        writeSystemFile(NetworkManager::CarrierFile, "1\n");
        dbenv::setDodivevavModuleEnabled(false);
        m_configuration = std::make_unique<Configuration>(1, nullptr);
        // dbenv gets a bare pointer while the fixture keeps ownership, which is why the destructor
        // has to clear it.
        dbenv::setConfiguration(m_configuration.get());
        QDir().mkpath(path->machineDatabasePath());
        m_file = m_core->root().filePath(QStringLiteral("machine"));
        machine = newMachine(AbstractDatabase::CreateIfMissing);
        // After creation m_file holds the path the database really uses, so the SQL helpers and
        // later machines open that same file. On failure machine stays null, which the tests check
        // first.
        if (machine)
            m_file = machine->machineDatabase()->fileInfoConst().absoluteFilePath();
    }
    ~StoreFixture()
    {
        // Members are destroyed in reverse order of declaration, so machine, declared first, would
        // go last. Resetting it here ends it while the configuration and the environment still
        // exist.
        machine.reset();
        dbenv::setConfiguration(nullptr);
    }
    StoreFixture(StoreFixture const &) = delete;
    StoreFixture &operator=(StoreFixture const &) = delete;

    // Another machine on the same file, its manager seeing no system interface.
    std::unique_ptr<Machine> newMachine(AbstractDatabase::FileCreationRule mode = AbstractDatabase::MustExist)
    {
        auto made = std::make_unique<Machine>();
        // The lookup answers with a default InterfaceInfo for whatever name is asked, so results
        // do not depend on the network hardware of the computer running the test.
        made->networkManager()->setInterfaceLookup([](QString const &) { return NetworkManager::InterfaceInfo(); });
        if (!made->machineDatabase()->open(m_file, mode))
            return nullptr;
        return made;
    }

    // Loads what the file holds into the machine's manager and waits for the Ethernet update.
    static bool load(Machine *target)
    {
        // True means that both reads succeeded and the manager went idle within 20 seconds, not
        // that the settings were accepted: a refused row also gives true, so callers look at the
        // values, the log or lastError().
        NetworkManager *manager = target->networkManager();
        if (!target->machineDatabase()->loadFirewallSettings(manager)
            || !target->machineDatabase()->loadNetworkSettings(manager))
            return false;
        return QTest::qWaitFor([manager] { return !manager->isWorking(); }, 20000);
    }

    QStringList stored(QString const &columns) const
    {
        return sqliteCli(m_file, QStringLiteral("SELECT %1 FROM Network_Informations;").arg(columns));
    }
    // There is no WHERE clause, so the change applies to the whole table. The text goes into the
    // statement as it is and must be valid SQL; an empty answer counts as success.
    bool change(QString const &assignments) const
    {
        return runOnFile(m_file, { QStringLiteral("UPDATE Network_Informations SET %1").arg(assignments) }).isEmpty();
    }
    QStringList commandLines() const { return m_core->system()->commandLines(); }
    // Lets a test drop what its preparation ran, so that a later look at commandLines() shows only
    // the step of interest.
    void forgetCommands() { m_core->system()->clearCalls(); }
    TestCoreEnvironment *environment() const { return m_core->environment(); }

    std::unique_ptr<Machine> machine;

private:
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<Configuration> m_configuration;
    QString m_file;
};

void makeValidSettings(NetworkManager *manager)
{
    // The values are put straight into the manager's parameter objects; nothing reaches the
    // database until a test calls saveNetworkSettings().
    NetworkParameters *ethernet = manager->ethernetParameters();
    ethernet->setIsActive(true);
    ethernet->setIsDHCP(false);
    ethernet->setIpAddress(QStringLiteral("10.0.0.5"));
    ethernet->setMaskIpAddress(QStringLiteral("255.255.255.0"));
    ethernet->setGatewayIpAddress(QStringLiteral("10.0.0.1"));
    ethernet->setDNSIpAddress(QStringLiteral("10.0.0.53"));
    WifiParameters *wifi = manager->wifiParameters();
    wifi->setIsActive(true);
    wifi->setIsDHCP(false);
    wifi->setIpAddress(QStringLiteral("192.168.4.7"));
    wifi->setMaskIpAddress(QStringLiteral("255.255.255.0"));
    wifi->setGatewayIpAddress(QStringLiteral("192.168.4.1"));
    wifi->setDNSIpAddress(QStringLiteral("192.168.4.1"));
    wifi->setSSID(QStringLiteral("Cafe"));
    // The quote would end an SQL string early if the key were pasted into a statement. The part
    // "1=1" also serves as a marker that the round trip looks for in the stored key and in the
    // log.
    wifi->setPass(QStringLiteral("pw' OR 1=1 --"));
    wifi->setUsername(QStringLiteral("barista"));
    // The round trip expects this method as 3 in the row and the inner authentication GTC as 2.
    wifi->setEncryptionMethod(AccessPoint::WPAenterprise);
    wifi->setAuthentication(AccessPoint::LEAP);
    wifi->setInnerAuthentication(AccessPoint::GTC);
}

// The stored values of both interfaces, as the load gives them back.
QStringList valuesOf(NetworkManager *manager)
{
    // The order is fixed: entries 0 to 5 are Ethernet and 6 to 17 are Wi-Fi. refusedStoredValues()
    // cuts the list at 6, so a value added to the Ethernet part means changing that cut too.
    NetworkParameters const *e = manager->ethernetParameters();
    WifiParameters const *w = manager->wifiParameters();
    auto flag = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    return { flag(e->isActive()), flag(e->isDHCP()), e->ipAddress(), e->maskIpAddress(), e->gatewayIpAddress(),
        e->dnsIpAddress(), flag(w->isActive()), flag(w->isDHCP()), w->ipAddress(), w->maskIpAddress(),
        w->gatewayIpAddress(), w->dnsIpAddress(), w->SSID(), w->pass(), w->username(),
        QString::number(w->encryptionMethod()), QString::number(w->authentication()),
        QString::number(w->innerAuthentication()) };
}

// The names are spelled as the table spells them. Note ip_adress here but wifi_ip_address below; a
// changed spelling would make the SELECT fail.
QString const EthernetColumns
    = QStringLiteral("is_enabled, is_dhcp, ip_adress, mask_ip_adress, gateway_ip_adress, dns_ip_adress");
QString const WifiColumns = QStringLiteral(
    "wifi_is_enabled, wifi_is_dhcp, wifi_ip_address, wifi_mask_ip_adress, wifi_gateway_ip_adress, "
    "wifi_dns_ip_adress, wifi_ssid, wifi_pass, wifi_username, wifi_encryption, wifi_authentication, wifi_inner_auth");

// A file that cannot be opened reads as empty, so the callers' contains() checks fail instead of
// passing unnoticed.
QString interfacesFile()
{
    QFile file(zttools::system::SystemRoot::path(NetworkManager::InterfacesFile));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString resolverFile()
{
    QFile file(zttools::system::SystemRoot::path(NetworkManager::ResolverFile));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Qt Test runs initTestCase() once before the tests and cleanup() after each test function and
// each of its data rows. A slot ending in _data fills the table for the test of the same name.
class TestNetworkSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void protectedForm_data();
    void protectedForm();
    void keyFromItsSetting();

    void roundTripThroughTheMachine();
    void olderPlainKeyStillRead();
    void refusedStoredValues_data();
    void refusedStoredValues();
    void desktopLoadRunsNothing();
};

void TestNetworkSettingsStore::initTestCase()
{
    LogNode::instance(); // lines go to the node, not to the console
    // Set once for the run, before a fixture opens a database; cleanup() leaves it alone.
    EncryptedMachine.set(false);
}

// Done here and not at the end of the key test, because a failed check returns early and would
// leave its key set for the tests that follow.
void TestNetworkSettingsStore::cleanup() { qunsetenv(dbsecrets::StoredSecretKeyName); }

void TestNetworkSettingsStore::protectedForm_data()
{
    QTest::addColumn<QString>("secret");

    QTest::newRow("pass phrase") << "correct horse battery staple";
    QTest::newRow("single character") << "%"; // outside the Base64 alphabet
    QTest::newRow("quote and semicolon") << "pw' OR 1=1 --;";
    // Written as UTF-8 escapes, so the row does not depend on the encoding of the source file. It
    // holds a two-byte and a three-byte character.
    QTest::newRow("not ascii") << QString::fromUtf8("caff\xc3\xa8-\xe2\x82\xac");
    // Looks like the protected form's Base64 but is no cipher text.
    QTest::newRow("base64 looking") << "QUJDRA==";
}

void TestNetworkSettingsStore::protectedForm()
{
    QFETCH(QString, secret);

    QString const stored = dbsecrets::protectSecret(secret);
    QVERIFY(!stored.isEmpty());
    // This is why the one-character row uses a sign that Base64 lacks: a letter could turn up in
    // the protected form by chance and fail the check.
    QVERIFY(!stored.contains(secret));
    QCOMPARE(dbsecrets::revealSecret(stored), secret);
    // What an earlier version stored plainly is read as it is.
    QCOMPARE(dbsecrets::revealSecret(secret), secret);
    // A damaged protected form cannot be taken for the secret.
    QString damaged = stored;
    // Picking B when the middle character is already A makes sure that the text really changes.
    // Both letters belong to Base64, so the damage hits the content and not the alphabet.
    damaged[damaged.size() / 2] = damaged.at(damaged.size() / 2) == QLatin1Char('A') ? 'B' : 'A';
    QVERIFY(dbsecrets::revealSecret(damaged) != secret);
}

void TestNetworkSettingsStore::keyFromItsSetting()
{
    // The longest WPA key fits the width the key's column declares.
    QVERIFY(dbsecrets::protectSecret(QString(63, QLatin1Char('k'))).size() <= 100);

    // An empty secret stays empty both ways, so a network without a key is not stored as cipher
    // text.
    QVERIFY(dbsecrets::protectSecret(QString()).isEmpty());
    QVERIFY(dbsecrets::revealSecret(QString()).isEmpty());
    QCOMPARE(dbsecrets::storedSecretKey(), dbsecrets::machineDatabaseKey());

    // Made before the variable is set, hence under the default key. It serves twice below: it must
    // not open under the other key and must open again once the default is back.
    QString const underDefault = dbsecrets::protectSecret(QStringLiteral("s3cret"));
    qputenv(dbsecrets::StoredSecretKeyName, "0x1122334455667788");
    // The same call gave the default a moment ago, so the variable is read anew on each call and
    // not kept from the first one. The 0x prefix is understood.
    QCOMPARE(dbsecrets::storedSecretKey(), 0x1122334455667788ULL);
    QString const underSetting = dbsecrets::protectSecret(QStringLiteral("s3cret"));
    QCOMPARE(dbsecrets::revealSecret(underSetting), QStringLiteral("s3cret"));
    // Another key does not decipher it: the text is then taken for a plain one.
    QCOMPARE(dbsecrets::revealSecret(underDefault), underDefault);
    // A zero or unreadable key keeps the default.
    qputenv(dbsecrets::StoredSecretKeyName, "0");
    QCOMPARE(dbsecrets::storedSecretKey(), dbsecrets::machineDatabaseKey());
    qputenv(dbsecrets::StoredSecretKeyName, "key");
    // Opening the text made under the default key shows that the unreadable setting was passed
    // over.
    QCOMPARE(dbsecrets::revealSecret(underDefault), QStringLiteral("s3cret"));
}

void TestNetworkSettingsStore::roundTripThroughTheMachine()
{
    StoreFixture fixture;
    QVERIFY(fixture.machine);
    NetworkManager *manager = fixture.machine->networkManager();
    // Created before the settings are filled in, so that lines logged by the setters are caught as
    // well.
    LogCatcher log;
    makeValidSettings(manager);
    // Off here and on in the second machine before its load, so the final "off" can only have come
    // from the database.
    manager->setFirewallIsActive(false);
    QVERIFY(fixture.machine->saveNetworkSettings());
    QVERIFY(fixture.machine->saveFirewallSettings());
    QStringList const saved = valuesOf(manager);

    // The outside judge sees every value but the key as it was given.
    QCOMPARE(fixture.stored(QStringLiteral("is_enabled, is_dhcp, ip_adress, mask_ip_adress, wifi_ssid, "
                                           "wifi_username, wifi_encryption, wifi_inner_auth, firewall_enabled")),
        QStringList { QStringLiteral("1|0|10.0.0.5|255.255.255.0|Cafe|barista|3|2|0") });
    // value(0) yields an empty string when the query returns no row, and the next check then fails
    // cleanly.
    QString const storedKey = fixture.stored(QStringLiteral("wifi_pass")).value(0);
    QVERIFY(!storedKey.isEmpty());
    QVERIFY2(!storedKey.contains(QStringLiteral("1=1")), qPrintable(storedKey));

    // The second machine shares no memory with the first, so what it shows after the load has
    // passed through the file.
    std::unique_ptr<Machine> other = fixture.newMachine();
    QVERIFY(other);
    other->networkManager()->setFirewallIsActive(true);
    QVERIFY(StoreFixture::load(other.get()));
    QCOMPARE(valuesOf(other->networkManager()), saved);
    QVERIFY(!other->networkManager()->firewallIsActive());
    QVERIFY2(other->networkManager()->lastError().isEmpty(), qPrintable(other->networkManager()->lastError()));
    // No key in any log line, the setters' and the load's included.
    QVERIFY(!log.messages().join(QLatin1Char('\n')).contains(QStringLiteral("1=1")));
    // The protected form must stay out of the log too, since it can be turned back into the key by
    // whoever has the cipher key.
    QVERIFY(!log.messages().join(QLatin1Char('\n')).contains(storedKey));
}

void TestNetworkSettingsStore::olderPlainKeyStillRead()
{
    StoreFixture fixture;
    QVERIFY(fixture.machine);
    makeValidSettings(fixture.machine->networkManager());
    QVERIFY(fixture.machine->saveNetworkSettings());
    // Puts plain text into the column behind the machine's back, as a row from before the
    // protected form would have it.
    QVERIFY(fixture.change(QStringLiteral("wifi_pass = 'plain-key-1'")));

    std::unique_ptr<Machine> other = fixture.newMachine();
    QVERIFY(StoreFixture::load(other.get()));
    QCOMPARE(other->networkManager()->wifiParameters()->pass(), QStringLiteral("plain-key-1"));
    // Saved again, it is protected.
    QVERIFY(other->saveNetworkSettings());
    QString const storedKey = fixture.stored(QStringLiteral("wifi_pass")).value(0);
    QVERIFY(!storedKey.contains(QStringLiteral("plain-key-1")));
    // Not containing the plain text would also hold for an empty column, so the key is revealed
    // once more.
    QCOMPARE(dbsecrets::revealSecret(storedKey), QStringLiteral("plain-key-1"));
}

void TestNetworkSettingsStore::refusedStoredValues_data()
{
    // The text becomes the SET part of an UPDATE on a row that is otherwise valid, so a refusal
    // can be traced to the values named here.
    QTest::addColumn<QString>("assignments"); // SQL, on a row of valid settings
    QTest::addColumn<bool>("wifi"); // the refused side
    QTest::addColumn<QString>("refusal");

    QTest::newRow("ethernet address with a line break")
        << "ip_adress = '10.0.0.5' || char(10) || 'up reboot'" << false << "Invalid IP address";
    QTest::newRow("ethernet netmask missing") << "mask_ip_adress = ''" << false << "Incorrect netmask address";
    QTest::newRow("ethernet gateway not dotted")
        << "gateway_ip_adress = 'router'" << false << "Invalid gateway address";
    QTest::newRow("wifi address of three parts")
        << "wifi_ip_address = '192.168.4'" << true << "Incorrect IP address length";
    QTest::newRow("wifi name with a quote")
        << "wifi_ssid = 'Ca\"fe'" << true << "Invalid character in the network name (SSID)";
    // The text is no protected form, so it is taken as a plain key; the character check therefore
    // has to work on the revealed key.
    QTest::newRow("wifi plain key with a line break")
        << "wifi_pass = 'pw' || char(10) || '}'" << true << "Invalid character in the Wi-Fi key";
    // Two columns change because the valid row uses enterprise encryption, while the length rule
    // concerns a personal key. "short" has 5 characters, below the minimum of 8.
    QTest::newRow("wifi short personal key")
        << "wifi_encryption = 2, wifi_pass = 'short'" << true << "The WPA key needs 8 to 63 printable ASCII characters";
    QTest::newRow("wifi encryption 7") << "wifi_encryption = 7" << true << "Invalid Wi-Fi encryption method";
    QTest::newRow("wifi inner authentication 5")
        << "wifi_inner_auth = 5" << true << "Invalid Wi-Fi inner authentication method";
}

// A refused side keeps the manager's defaults and runs nothing; the other side loads; the row stays.
void TestNetworkSettingsStore::refusedStoredValues()
{
    QFETCH(QString, assignments);
    QFETCH(bool, wifi);
    QFETCH(QString, refusal);

    StoreFixture fixture;
    QVERIFY(fixture.machine);
    makeValidSettings(fixture.machine->networkManager());
    QStringList const valid = valuesOf(fixture.machine->networkManager());
    QVERIFY(fixture.machine->saveNetworkSettings());
    QVERIFY(fixture.change(assignments));
    // Taken after the damage and compared again after the load, to show that loading neither
    // repairs nor overwrites a refused row.
    QStringList const row = fixture.stored(QStringLiteral("*"));
    // The interfaces file as the valid settings wrote it.
    NetworkManager const *first = fixture.machine->networkManager();
    // Built from the first manager, which still has the valid settings in memory; the SQL change
    // touched only the database.
    QString const heldBlock = wifi ? first->getWlan0Config() : first->getEth0Config();
    writeSystemFile(NetworkManager::InterfacesFile,
        (first->getLocalhostConfig() + first->getEth0Config() + first->getWlan0Config()).toUtf8());
    // And the resolver file.
    writeSystemFile(NetworkManager::ResolverFile, first->getDnsConfig().toUtf8());
    QString const heldServer
        = wifi ? QStringLiteral("nameserver 192.168.4.1\n") : QStringLiteral("nameserver 10.0.0.53\n");

    std::unique_ptr<Machine> other = fixture.newMachine();
    // Read before the load, since these are the values a refused side has to show afterwards.
    QStringList const defaults = valuesOf(other->networkManager());
    LogCatcher log;
    QVERIFY(StoreFixture::load(other.get()));
    QString const line
        = wifi ? QStringLiteral("Stored Wi-Fi settings refused:") : QStringLiteral("Stored Ethernet settings refused:");
    QVERIFY2(log.contains(line, LogLevel::Error), qPrintable(log.messages().join(QLatin1Char('\n'))));
    QVERIFY(log.contains(refusal, LogLevel::Error));
    // The Wi-Fi values follow the six Ethernet ones.
    QStringList const loaded = valuesOf(other->networkManager());
    // With Wi-Fi refused, entries 0 to 5 must equal the valid settings and the rest the defaults;
    // with Ethernet refused it is the other way round.
    QCOMPARE(loaded.mid(0, 6), (wifi ? valid : defaults).mid(0, 6));
    QCOMPARE(loaded.mid(6), (wifi ? defaults : valid).mid(6));
    // Checked for a refused Ethernet side only: when Wi-Fi is refused, the Ethernet settings are
    // applied and may rightly run commands on eth0.
    if (!wifi)
        QVERIFY2(!fixture.commandLines().join(QLatin1Char('\n')).contains(QStringLiteral("eth0")),
            qPrintable(fixture.commandLines().join(QLatin1Char('\n'))));
    QCOMPARE(fixture.stored(QStringLiteral("*")), row);

    // The other side applied and stored: the refused side's columns, its block of the interfaces file and its
    // name server stay.
    NetworkManager *manager = other->networkManager();
    QString const heldColumns = wifi ? WifiColumns : EthernetColumns;
    QStringList const heldRow = fixture.stored(heldColumns);
    QVERIFY2(interfacesFile().contains(heldBlock), qPrintable(interfacesFile()));
    if (wifi) {
        // The edit is made on a duplicate, which the test owns and frees; the manager learns of it
        // through the set call below.
        std::unique_ptr<NetworkParameters> ethernet(
            qobject_cast<NetworkParameters *>(manager->getEthernetParametersDuplicate()));
        ethernet->setIpAddress(QStringLiteral("10.0.0.6"));
        ethernet->setDNSIpAddress(QStringLiteral("10.0.0.54"));
        QVERIFY(manager->setEthernetParameters(ethernet.get(), false));
        // The Ethernet update goes on after the call returns, so lastError() and the files are
        // worth reading only once the manager is idle.
        QVERIFY(QTest::qWaitFor([manager] { return !manager->isWorking(); }, 20000));
    } else {
        std::unique_ptr<WifiParameters> wireless(qobject_cast<WifiParameters *>(manager->getWifiParametersDuplicate()));
        wireless->setIpAddress(QStringLiteral("192.168.4.8"));
        wireless->setDNSIpAddress(QStringLiteral("192.168.4.2"));
        QVERIFY(manager->setWifiParameters(wireless.get(), false));
    }
    QVERIFY2(manager->lastError().isEmpty(), qPrintable(manager->lastError()));
    // Both sides asked for: the held one is not written.
    QVERIFY(other->saveNetworkSettings());
    // The manager holds defaults for the refused side, so a save that did not hold it back would
    // replace the stored values with them.
    QCOMPARE(fixture.stored(heldColumns), heldRow);
    QCOMPARE(fixture.stored(wifi ? QStringLiteral("ip_adress") : QStringLiteral("wifi_ip_address")),
        QStringList { wifi ? QStringLiteral("10.0.0.6") : QStringLiteral("192.168.4.8") });
    QString const written = interfacesFile();
    QVERIFY2(written.contains(heldBlock), qPrintable(written));
    QVERIFY2(written.contains(wifi ? QStringLiteral("address 10.0.0.6\n") : QStringLiteral("address 192.168.4.8\n")),
        qPrintable(written));
    // The wired line first: the Ethernet side's new one, or the held one.
    QString const resolver = resolverFile();
    QVERIFY2(resolver.contains(heldServer), qPrintable(resolver));
    if (wifi)
        QCOMPARE(resolver, QStringLiteral("nameserver 10.0.0.54\n") + heldServer);
}

// On the desktop platform the stored settings reach the manager refused, and nothing runs.
void TestNetworkSettingsStore::desktopLoadRunsNothing()
{
    StoreFixture fixture;
    QVERIFY(fixture.machine);
    makeValidSettings(fixture.machine->networkManager());
    QVERIFY(fixture.machine->saveNetworkSettings());
    std::unique_ptr<Machine> other = fixture.newMachine();
    QVERIFY(other);
    // Switched only after the valid row was saved and the second machine opened, so the load is
    // the step that meets the desktop platform.
    fixture.environment()->setPlatform(HardwareEnvironment::PlatformDesktop);
    fixture.forgetCommands();
    QStringList const defaults = valuesOf(other->networkManager());
    // The load itself still succeeds; the refusal shows in the unchanged defaults and in
    // lastError().
    QVERIFY(StoreFixture::load(other.get()));
    QCOMPARE(valuesOf(other->networkManager()), defaults);
    QVERIFY2(fixture.commandLines().isEmpty(), qPrintable(fixture.commandLines().join(QLatin1Char('\n'))));
    QCOMPARE(other->networkManager()->lastError(), QStringLiteral("This feature works only on platform board"));
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestNetworkSettingsStore)
#include "tst_networksettingsstore.moc"
