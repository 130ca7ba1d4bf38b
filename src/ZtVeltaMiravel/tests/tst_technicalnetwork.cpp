/*
 * Drives the network pages by clicks and property writes, then compares the toast, the page's
 * "modified" flag and the objects behind the page. One running program, one temporary system root
 * and one pages host are shared by the whole run, so a case sets up the parameters it compares,
 * opens its page, edits, and saves or discards. Before a case the user is logged in and the three
 * interfaces are switched off; after it edits are dropped, the menu returns to its root, and
 * changed context flags and the platform are put back. Table functions feed rows to the case of
 * the same name, where an empty refusal or toast text means that the input must be accepted.
 */
#include "BluetoothServiceStandIn.h"
#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "database/MachineDatabase.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// Object name of the list dialog shared by the Wi-Fi scan and Bluetooth discovery. It is looked up
// from the root window, not from a page.
QString const ListDialog = QStringLiteral("globalStringListDialog");
// The network manager's answer when the platform is not the board. wifiRules also uses it as a
// sign of success: seeing this text means the values got past the page's own rules and reached the
// manager.
QString const BoardOnly = QStringLiteral("This feature works only on platform board");

QQuickItem *row(QQuickItem *body, char const *name) { return TechnicalPagesHost::row(body, name); }

// Tells whether the row is displayed, which is a different question from whether it exists.
// connectionTestHidden therefore looks up the row itself before it expects a false here.
bool shown(QQuickItem *body, char const *name) { return RootWindowFixture::isShown(row(body, name)); }

// Finds the text field nested inside a named row. setText uses the result without a null check, so
// the name has to be that of a row holding a "rowTextField".
QQuickItem *field(QQuickItem *body, char const *name)
{
    return RootWindowFixture::itemIn(row(body, name), QStringLiteral("rowTextField"));
}

// Sets the property in one step instead of sending key events, so a value such as a 33-character
// SSID arrives whole, and a field can be filled while its row is hidden.
void setText(QQuickItem *body, char const *name, QString const &text) { field(body, name)->setProperty("text", text); }

// An active wired interface on DHCP, with the shop's fixed address kept for a switch to it.
void setShopEthernet(NetworkParameters *parameters)
{
    parameters->setIsActive(true);
    parameters->setIsDHCP(true);
    parameters->setIpAddress(QStringLiteral("192.168.1.20"));
    parameters->setMaskIpAddress(QStringLiteral("255.255.255.0"));
    parameters->setGatewayIpAddress(QStringLiteral("192.168.1.1"));
    parameters->setDNSIpAddress(QStringLiteral("192.168.1.1"));
}

} // namespace

// The network pages (Ethernet, Wi-Fi, modem, firewall, Bluetooth) in the program's root window over the NewFenzo
// definition. The network tools go to a recording runner over a temporary system root: nothing reaches the host's
// network or firewall.
class TestTechnicalNetwork : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the cases through these private slots and runs them in the order declared.
    // initTestCase and cleanupTestCase run once; init and cleanup run around each table row, not
    // just around each function. A slot ending in _data is not a case but supplies the rows for
    // its namesake.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void menus();
    void addressDialog_data();
    void addressDialog();
    void exclusions_data();
    void exclusions();
    void connectionTestHidden();
    void ethernetSave();
    void storeRefused_data();
    void storeRefused();
    void wifiRules_data();
    void wifiRules();
    void wifiRows();
    void wifiScanFailure();
    void wifiScanChoice();
    void modemPin_data();
    void modemPin();
    void modemSignal_data();
    void modemSignal();
    void firewallRefusals_data();
    void firewallRefusals();
    void firewallSave();
    void bluetoothUnavailable();
    void bluetoothSettings();
    void bluetoothDevices();

private:
    // These accessors go through m_root on every call, so they can be used from the start in
    // initTestCase until cleanupTestCase resets the pointer.
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    Machine *machine() const { return m_root->machine(); }
    NetworkManager *network() const { return machine()->networkManager(); }
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    // Gives the body of the opened page; the cases check it for null before using it.
    QQuickItem *open(int action) { return m_pages->open(action); }
    // Reads the toast text as it stands now, which may still be that of an earlier action. Where a
    // new toast has to be proved, a spy on toastChanged is set up before the action.
    QString toast() const { return m_pages->toast(); }
    // Calls the page's discard by name through the meta-object system, so a renamed QML function
    // would not fail to compile here; it would show up at run time.
    void discard(QQuickItem *body) { QMetaObject::invokeMethod(body, "discard"); }
    // Clicks the check box inside the row rather than writing "checked", so that the page's own
    // handling of a click runs. The refusals in exclusions and firewallRefusals depend on that.
    bool tap(QQuickItem *body, char const *name)
    {
        return m_root->click(RootWindowFixture::itemIn(row(body, name), QStringLiteral("rowCheckBox")));
    }
    // Saves the page and gives the toast it showed.
    QString saveAndToast(QQuickItem *body)
    {
        // The spy has to exist before the save, because the toast may be raised while save() is
        // still running and would then be missed. With no toast in five seconds the result is an
        // empty string, which fails the comparison with the text a caller expects.
        QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
        TechnicalPagesHost::save(body);
        if (!QTest::qWaitFor([&toasts] { return !toasts.isEmpty(); }, 5000))
            return QString();
        return toast();
    }
    // A context flag set for the case and restored after it.
    void setFlag(char const *name, bool on)
    {
        // Only the value found first is remembered. firewallSave sets "isDesktopPlatform" to false
        // and later to true; storing again the second time would put the case's own false in place
        // of the program's value, and cleanup would restore the wrong one.
        if (!m_flags.contains(QString::fromLatin1(name)))
            m_flags.insert(QString::fromLatin1(name), context()->contextProperty(QString::fromLatin1(name)));
        context()->setContextProperty(QString::fromLatin1(name), on);
    }
    // Runs a statement on the machine database the program has open; false when it failed.
    bool executeMachine(QString const &statement)
    {
        // Uses the program's own connection, so a trigger created here acts on the program's next
        // save. queryExecuted() stands to the left of && and is therefore called after a failed
        // statement too.
        MachineDatabase *database = machine()->machineDatabase();
        QSqlQuery query(database->db());
        bool const done = query.exec(statement);
        return database->queryExecuted() && done;
    }
    // Writes the settings objects directly and so goes round the pages' exclusion rules. That
    // allows states a release page would refuse, such as Ethernet and Wi-Fi on together. The order
    // Ethernet, Wi-Fi, modem is the one used by the "others" column of exclusions.
    void setActive(bool ethernet, bool wifi, bool modem)
    {
        network()->ethernetParameters()->setIsActive(ethernet);
        network()->wifiParameters()->setIsActive(wifi);
        machine()->modemManager()->modemSettings()->setIsEnabled(modem);
    }

    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<SystemRootFixture> m_system;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Context flags changed by the running case, each with the value it had before the first
    // change. cleanup writes them back and empties the map.
    QVariantMap m_flags;
};

void TestTechnicalNetwork::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    // A failed check in initTestCase makes Qt Test skip the cases, so none of them has to allow
    // for a program that did not start.
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    m_system = std::make_unique<SystemRootFixture>();
    // The host works on the started root window, so it is created after start() and released
    // before m_root.
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // Warnings raised while the program starts and the pages load are caught here. Otherwise the
    // check in cleanup would blame them on the first case.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalNetwork::cleanupTestCase()
{
    // The pages go first because they were built on *m_root, and the program goes before the
    // temporary system root it works over. Leaving this to the member destructors would release
    // the system root before the program. reset() on an empty pointer does nothing, so this also
    // holds after a start that failed halfway.
    m_pages.reset();
    m_root.reset();
    m_system.reset();
}

void TestTechnicalNetwork::init()
{
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // Drops the commands recorded so far, so that the "start" line firewallSave looks for has to
    // come from its own save.
    m_system->clearCalls();
    // Just the three active flags are reset. SSIDs, addresses, passwords and the DHCP setting
    // survive from one case to the next, so a case that compares such a value has to set it first.
    setActive(false, false, false);
}

void TestTechnicalNetwork::cleanup()
{
    // A failed QVERIFY leaves its case at once, so cleanup may find a page open and half edited.
    // The current item may also be null.
    MenuItem *current = m_pages->tree()->currentItem();
    QQuickItem *body = current ? m_pages->body(current->action()) : nullptr;
    // Edits are dropped while the page is still the current one, since the lookup goes through the
    // current item's action. A later case that opens the same page then starts unmodified.
    if (body && body->property("modified").toBool())
        discard(body);
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    // Lets pending events run before the list dialog is looked up and the flags are put back.
    RootWindowFixture::processEvents();
    // Reached with the list still open when a scan or discovery case stopped early; left open, it
    // would be in the way of the next case.
    if (QObject *list = m_root->find(ListDialog))
        QMetaObject::invokeMethod(list, "close");
    // The flags are written back after the page has been left, so the restored values do not act
    // on a page still under test.
    for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it)
        context()->setContextProperty(it.key(), it.value());
    m_flags.clear();
    // The cases that expect the BoardOnly error do not set a platform themselves; they count on
    // finding the desktop here after a case that switched to the board.
    m_root->environment()->setPlatform(HardwareEnvironment::PlatformDesktop);
    // Checked last, so that warnings caused by the discard, the navigation and the restored flags
    // count as failures too.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Both menu levels open with a configuration, under their titles.
void TestTechnicalNetwork::menus()
{
    // The local variable hides the network() accessor inside this case.
    MenuItem *network = m_pages->entry(MenuItem::ActionNetworkSettings);
    MenuItem *connectivity = m_pages->entry(MenuItem::ActionConnectivity);
    QVERIFY(network);
    QVERIFY(connectivity);
    QCOMPARE(network->property("title").toString(), QStringLiteral("Network"));
    QCOMPARE(connectivity->property("title").toString(), QStringLiteral("Connectivity"));
    QCOMPARE(connectivity->property("subtitle").toString(), QStringLiteral("generic connectivity system settings"));
    // Both conditions are true without any preparation, in contrast to the Bluetooth entry, whose
    // condition is false in bluetoothUnavailable.
    QVERIFY(network->property("availabilityCondition").toBool());
    QVERIFY(connectivity->property("availabilityCondition").toBool());
    m_pages->tree()->goToWithAction(MenuItem::ActionNetworkSettings);
    // Compares object pointers: the tree must have moved to this very entry, not just to one with
    // an equal title.
    QCOMPARE(m_pages->tree()->currentItem(), network);
}

void TestTechnicalNetwork::addressDialog_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<QStringList>("bytes");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("address");

    // The two pages word the same refusals differently, so each has its own pair of texts.
    QString const ethernetValue = QStringLiteral("Not valid value");
    QString const ethernetEmpty = QStringLiteral("All text are not correctly filled");
    QString const wifiValue = QStringLiteral("IP block should be a number between 0 and 255");
    QString const wifiEmpty = QStringLiteral("All blocks must be filled");
    int const ethernet = MenuItem::ActionEthernetSettings;
    int const wifi = MenuItem::ActionWifiSettings;
    QTest::newRow("ethernet address") << ethernet << "ethernetIp" << QStringList { "10", "0", "0", "7" } << QString()
                                      << "10.0.0.7";
    // 255 is the largest part allowed and 256, in the next row, the smallest one refused, so the
    // two rows pin the limit from both sides.
    QTest::newRow("ethernet 255 kept") << ethernet << "ethernetMask" << QStringList { "255", "255", "255", "0" }
                                       << QString() << "255.255.255.0";
    QTest::newRow("ethernet 256") << ethernet << "ethernetGateway" << QStringList { "192", "168", "256", "1" }
                                  << ethernetValue << "192.168.1.1";
    // The gap is the second part here and the last one in the Wi-Fi row below, so the check for
    // empty parts cannot be limited to one position.
    QTest::newRow("ethernet empty") << ethernet << "ethernetDns" << QStringList { "8", "", "8", "8" } << ethernetEmpty
                                    << "192.168.1.1";
    QTest::newRow("wifi address") << wifi << "wifiIp" << QStringList { "172", "16", "0", "9" } << QString()
                                  << "172.16.0.9";
    QTest::newRow("wifi 300") << wifi << "wifiGateway" << QStringList { "300", "168", "1", "1" } << wifiValue
                              << "192.168.1.1";
    QTest::newRow("wifi empty") << wifi << "wifiDns" << QStringList { "8", "8", "8", "" } << wifiEmpty << "192.168.1.1";
}

// The address dialog of a static interface: a valid entry replaces the row's address; a part above 255 is refused
// and refilled from the address, an empty one refuses "Ok"; the dialog then stays open and the row unchanged.
void TestTechnicalNetwork::addressDialog()
{
    QFETCH(int, action);
    QFETCH(QString, rowName);
    QFETCH(QStringList, bytes);
    QFETCH(QString, toast);
    QFETCH(QString, address);
    bool const ethernet = action == MenuItem::ActionEthernetSettings;
    NetworkParameters *parameters = ethernet ? network()->ethernetParameters() : network()->wifiParameters();
    parameters->setIsActive(true);
    // The edit button is hidden while DHCP is on, as ethernetSave shows, so the click below needs
    // a static interface.
    parameters->setIsDHCP(false);
    // The four addresses get the same value, so whichever row the table names, the dialog has to
    // open with 192, 168, 1 and 1. The loop works because the four setters share one signature.
    for (auto setter : { &NetworkParameters::setIpAddress, &NetworkParameters::setMaskIpAddress,
             &NetworkParameters::setGatewayIpAddress, &NetworkParameters::setDNSIpAddress })
        (parameters->*setter)(QStringLiteral("192.168.1.1"));
    QQuickItem *page = open(action);
    QVERIFY(page);
    // Keeps the Latin-1 bytes alive in a local, because constData() points into them and is passed
    // on as a plain char pointer.
    QByteArray const name = rowName.toLatin1();
    QQuickItem *addressRow = row(page, name.constData());
    QVERIFY(RootWindowFixture::isShown(addressRow));
    QVERIFY(m_root->click(RootWindowFixture::itemIn(addressRow, QStringLiteral("addressEdit"))));
    QQuickItem *dialog = RootWindowFixture::itemIn(page, QStringLiteral("networkAddressDialog"));
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000));
    QObject *fields[4];
    for (int i = 0; i < 4; ++i) {
        fields[i] = RootWindowFixture::itemIn(dialog, QStringLiteral("addressByte%1").arg(i));
        QVERIFY(fields[i]);
        // The dialog must be filled from the row's address in order: addressByte0 holds "192",
        // addressByte1 "168", and so on. Without this the refill check further down would have no
        // proven starting point.
        QCOMPARE(fields[i]->property("text").toString(), QStringLiteral("192.168.1.1").split('.').at(i));
    }
    for (int i = 0; i < 4; ++i)
        fields[i]->setProperty("text", bytes.at(i));
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(dialog, QStringLiteral("networkAddressOk"))));
    if (toast.isEmpty()) {
        QVERIFY(!dialog->isVisible());
        QCOMPARE(addressRow->property("address").toString(), address);
        QVERIFY(page->property("modified").toBool());
        return;
    }
    // this-> is needed because the fetched column named toast hides the member function.
    QCOMPARE(this->toast(), toast);
    QVERIFY(dialog->isVisible());
    QCOMPARE(addressRow->property("address").toString(), address);
    // A refused part was refilled from the address.
    for (int i = 0; i < 4; ++i) {
        // toInt() gives 0 for an empty text, so the rows with a gap pass over this check. For 192,
        // 168, 256, 1 it looks at the third field, which must read "1" again; for 300 in front,
        // the first must read "192".
        if (bytes.at(i).toInt() > 255)
            QCOMPARE(fields[i]->property("text").toString(), QStringLiteral("192.168.1.1").split('.').at(i));
    }
    // After a refusal the dialog can still be left by Cancel, and the page then counts as
    // unmodified.
    QVERIFY(m_root->click(RootWindowFixture::itemIn(dialog, QStringLiteral("networkAddressCancel"))));
    QVERIFY(!dialog->isVisible());
    QVERIFY(!page->property("modified").toBool());
}

void TestTechnicalNetwork::exclusions_data()
{
    // "others" holds the states prepared before the page opens. The interface under test is false
    // in each row, because the case first expects its box to be unchecked and then taps it on.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<bool>("release");
    QTest::addColumn<QList<bool>>("others"); // Ethernet, Wi-Fi, modem
    QTest::addColumn<QString>("refusal");
    int const ethernet = MenuItem::ActionEthernetSettings;
    int const wifi = MenuItem::ActionWifiSettings;
    int const modem = MenuItem::ActionModemSettings;
    QTest::newRow("ethernet, modem on") << ethernet << "ethernetActive" << true << QList<bool> { false, false, true }
                                        << "Disable 4G modem before enabling Ethernet";
    QTest::newRow("ethernet, wifi on") << ethernet << "ethernetActive" << true << QList<bool> { false, true, false }
                                       << "Disable WiFi before enabling Ethernet";
    QTest::newRow("wifi, modem on") << wifi << "wifiActive" << true << QList<bool> { false, false, true }
                                    << "Disable 4G modem before enabling WiFi";
    QTest::newRow("wifi, ethernet on") << wifi << "wifiActive" << true << QList<bool> { true, false, false }
                                       << "Disable Ethernet before enabling WiFi";
    QTest::newRow("modem, wifi on") << modem << "modemActive" << true << QList<bool> { false, true, false }
                                    << "Disable WiFi before enabling 4G";
    QTest::newRow("modem, ethernet on") << modem << "modemActive" << true << QList<bool> { true, false, false }
                                        << "Disable Ethernet before enabling 4G";
    // Release mode with nothing else on must accept the box; this shows that the refusals above
    // come from the other interface and not from the mode itself.
    QTest::newRow("ethernet alone") << ethernet << "ethernetActive" << true << QList<bool> { false, false, false }
                                    << QString();
    // The three debug rows switch on both of the other interfaces, the strongest conflict there
    // is, and still expect no refusal.
    QTest::newRow("debug: ethernet beside both")
        << ethernet << "ethernetActive" << false << QList<bool> { false, true, true } << QString();
    QTest::newRow("debug: wifi beside both")
        << wifi << "wifiActive" << false << QList<bool> { true, false, true } << QString();
    QTest::newRow("debug: modem beside both")
        << modem << "modemActive" << false << QList<bool> { true, true, false } << QString();
}

// A release build keeps at most one of Ethernet, Wi-Fi and the modem on: a refused box goes back unchecked with the
// refusal; other builds switch them on together.
void TestTechnicalNetwork::exclusions()
{
    QFETCH(int, action);
    QFETCH(QString, rowName);
    QFETCH(bool, release);
    QFETCH(QList<bool>, others);
    QFETCH(QString, refusal);
    // The flag and the other interfaces are set before the page opens, so the page meets the
    // finished state from the start.
    setFlag("isReleaseMode", release);
    setActive(others.at(0), others.at(1), others.at(2));
    QQuickItem *page = open(action);
    QVERIFY(page);
    QByteArray const name = rowName.toLatin1();
    QVERIFY(!row(page, name.constData())->property("checked").toBool());
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(tap(page, name.constData()));
    if (refusal.isEmpty()) {
        QVERIFY(row(page, name.constData())->property("checked").toBool());
        QVERIFY(page->property("modified").toBool());
        return;
    }
    // There is no wait here: the refusal has to be raised by the time the click returns.
    QVERIFY(!toasts.isEmpty());
    QCOMPARE(toast(), refusal);
    // The box must be back to unchecked and the page unmodified, so a refused click leaves nothing
    // behind for a later save.
    QVERIFY(!row(page, name.constData())->property("checked").toBool());
    QVERIFY(!page->property("modified").toBool());
}

// The connection test only ever answers true: its rows stay hidden on both pages.
void TestTechnicalNetwork::connectionTestHidden()
{
    // Written directly to the settings, so the exclusion between Ethernet and Wi-Fi does not come
    // into play and both pages can be looked at in one case.
    setActive(true, true, false);
    QQuickItem *ethernet = open(MenuItem::ActionEthernetSettings);
    QVERIFY(ethernet);
    // Control check: with the address row displayed, a hidden test row cannot be explained by the
    // whole page being hidden. The row is also looked up on its own, so that "hidden" is not
    // confused with "absent".
    QVERIFY(shown(ethernet, "ethernetIp"));
    QVERIFY(row(ethernet, "ethernetTest"));
    QVERIFY(!shown(ethernet, "ethernetTest"));
    QQuickItem *wifi = open(MenuItem::ActionWifiSettings);
    QVERIFY(wifi);
    QVERIFY(shown(wifi, "wifiIp"));
    QVERIFY(row(wifi, "wifiTest"));
    QVERIFY(!shown(wifi, "wifiTest"));
}

// Ethernet's save hands the page's values to the network manager: off the board the manager's error is shown and
// nothing changes; on the board the values become the manager's, the interfaces file below the system root is
// written and the shell's save toast shows.
void TestTechnicalNetwork::ethernetSave()
{
    NetworkParameters *parameters = network()->ethernetParameters();
    setShopEthernet(parameters);
    // The starting file has a loopback entry and no address, so an address found in it later must
    // come from the save.
    QVERIFY(m_system->write(NetworkManager::InterfacesFile, "auto lo\niface lo inet loopback\n"));
    QQuickItem *page = open(MenuItem::ActionEthernetSettings);
    QVERIFY(page);
    // While DHCP is on the address cannot be edited; the tap below turns DHCP off and must bring
    // the edit button back.
    QVERIFY(!RootWindowFixture::isShown(RootWindowFixture::itemIn(row(page, "ethernetIp"), "addressEdit")));
    QVERIFY(tap(page, "ethernetDhcp"));
    QVERIFY(RootWindowFixture::isShown(RootWindowFixture::itemIn(row(page, "ethernetIp"), "addressEdit")));
    // Sets the row's address directly; the way through the dialog is covered by addressDialog.
    row(page, "ethernetIp")->setProperty("address", QStringLiteral("192.168.1.30"));

    QCOMPARE(saveAndToast(page), BoardOnly);
    QVERIFY(parameters->isDHCP());
    QCOMPARE(parameters->ipAddress(), QStringLiteral("192.168.1.20"));
    QVERIFY(page->property("modified").toBool());

    // Only the platform changes between the two saves, so the different outcome is due to it
    // alone.
    m_root->environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    QCOMPARE(saveAndToast(page), QStringLiteral("Save successful"));
    QVERIFY(!parameters->isDHCP());
    QCOMPARE(parameters->ipAddress(), QStringLiteral("192.168.1.30"));
    // The parameters change as soon as the save is accepted, but the manager may still be working
    // afterwards. The page's flag and the interfaces file are therefore read once isWorking() is
    // false.
    QVERIFY(QTest::qWaitFor([this] { return !network()->isWorking(); }, 10000));
    RootWindowFixture::processEvents();
    QVERIFY(!page->property("modified").toBool());
    QVERIFY(QFile::exists(m_system->path(NetworkManager::InterfacesFile)));
    QVERIFY(NetworkManager::readSystemFile(NetworkManager::InterfacesFile).contains(QStringLiteral("192.168.1.30")));
}

void TestTechnicalNetwork::storeRefused_data()
{
    QTest::addColumn<bool>("ethernet");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("kept");

    QTest::newRow("Ethernet") << true << "is_dhcp, ip_adress" << "1|192.168.1.20";
    QTest::newRow("Wi-Fi") << false << "wifi_ssid" << "Workshop";
}

// A save the machine database refuses: the interface takes the page's values all the same, the page shows the
// manager's reason and stays modified, the file keeps the stored values.
void TestTechnicalNetwork::storeRefused()
{
    QFETCH(bool, ethernet);
    QFETCH(QString, columns);
    QFETCH(QString, kept);
    NetworkParameters *wired = network()->ethernetParameters();
    setShopEthernet(wired);
    WifiParameters *wifi = network()->wifiParameters();
    wifi->setSSID(QStringLiteral("Workshop"));
    // Without encryption the page asks for no password, so the Wi-Fi save gets past the page's
    // rules and reaches the database.
    wifi->setEncryptionMethod(AccessPoint::None);
    // Stores the starting values while updates are still possible. The comparison two lines below
    // makes sure they are in the table, so that finding them again at the end means something.
    QVERIFY(machine()->saveNetworkSettings());
    QString const select = QStringLiteral("SELECT %1 FROM Network_Informations;").arg(columns);
    QCOMPARE(m_pages->storedMachine(select), kept);
    QVERIFY(m_system->write(NetworkManager::InterfacesFile, "auto lo\niface lo inet loopback\n"));
    // On the desktop the save would end with the BoardOnly error, not with the database's refusal.
    m_root->environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    QQuickItem *page = open(ethernet ? MenuItem::ActionEthernetSettings : MenuItem::ActionWifiSettings);
    QVERIFY(page);
    if (ethernet) {
        QVERIFY(tap(page, "ethernetDhcp"));
        row(page, "ethernetIp")->setProperty("address", QStringLiteral("192.168.1.30"));
    } else {
        setText(page, "wifiSsid", QStringLiteral("Bar"));
    }
    // RAISE(ABORT) makes SQLite fail each update of the table, so the save runs its normal path up
    // to the database. The trigger has to come after saveNetworkSettings() above, which it would
    // refuse as well.
    QVERIFY(executeMachine(QStringLiteral("CREATE TRIGGER refuse_network BEFORE UPDATE ON Network_Informations "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // Drops the trigger on every way out, including a failed QVERIFY; otherwise it would go on
    // refusing network saves in later cases. IF EXISTS keeps the statement valid when there is
    // nothing to drop.
    auto const drop
        = qScopeGuard([this] { QVERIFY(executeMachine(QStringLiteral("DROP TRIGGER IF EXISTS refuse_network"))); });

    QCOMPARE(saveAndToast(page), QStringLiteral("Failed to save the network settings"));
    QVERIFY(page->property("modified").toBool());
    if (ethernet) {
        QVERIFY(!wired->isDHCP());
        QCOMPARE(wired->ipAddress(), QStringLiteral("192.168.1.30"));
        // The manager may still be busy with the interface although storing failed; waiting keeps
        // that work from running into the next case.
        QVERIFY(QTest::qWaitFor([this] { return !network()->isWorking(); }, 10000));
    } else {
        QCOMPARE(wifi->SSID(), QStringLiteral("Bar"));
    }
    // The same SELECT as before the save must give the same text, for either interface.
    QCOMPARE(m_pages->storedMachine(select), kept);
}

void TestTechnicalNetwork::wifiRules_data()
{
    // "encryption" is an AccessPoint value that the case also uses as the index in the page's
    // list. An empty "refusal" means that the page must let the values through.
    QTest::addColumn<int>("encryption");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("pass");
    QTest::addColumn<QString>("refusal");
    QString const ssidRule = QStringLiteral("SSID length must be 1-32 characters");
    QString const wep = QStringLiteral("WEP password length must be 5 or 13 characters");
    QString const wpa = QStringLiteral("WPA password length must be 8-63 characters");
    QString const name = QStringLiteral("Office");
    // Without encryption even an empty SSID passes; the length rule for the SSID applies to the
    // encrypted rows below.
    QTest::newRow("none, empty SSID") << int(AccessPoint::None) << QString() << QString() << QString() << QString();
    QTest::newRow("WEP, empty SSID") << int(AccessPoint::WEP) << QString() << QString() << "abcde" << ssidRule;
    // 33 characters are refused and 32, in the next row, accepted, with the same valid password in
    // both, so the SSID's length alone decides.
    QTest::newRow("WPA, SSID of 33") << int(AccessPoint::WPApersonal) << QString(33, 'n') << QString() << "12345678"
                                     << ssidRule;
    QTest::newRow("WPA, SSID of 32") << int(AccessPoint::WPApersonal) << QString(32, 'n') << QString() << "12345678"
                                     << QString();
    // The password has a valid length, so the missing user name is the one thing left to refuse.
    QTest::newRow("enterprise, no user") << int(AccessPoint::WPAenterprise) << name << QString() << "12345678"
                                         << "Please insert username";
    // An empty password breaks the WEP length rule too, but the expected text is the request for a
    // password, so that check has to come first.
    QTest::newRow("WEP, no password") << int(AccessPoint::WEP) << name << QString() << QString()
                                      << "Please insert password";
    // WEP takes exactly 5 or 13 characters, not a range: 10 lies between them and is refused.
    QTest::newRow("WEP of 10") << int(AccessPoint::WEP) << name << QString() << "0123456789" << wep;
    QTest::newRow("WEP of 5") << int(AccessPoint::WEP) << name << QString() << "01234" << QString();
    QTest::newRow("WEP of 13") << int(AccessPoint::WEP) << name << QString() << "0123456789abc" << QString();
    // 7 is one below the smallest WPA length and 63, in the next row, the largest. The enterprise
    // rows repeat the lower limit with 7 and 8.
    QTest::newRow("WPA of 7") << int(AccessPoint::WPApersonal) << name << QString() << "1234567" << wpa;
    QTest::newRow("WPA of 63") << int(AccessPoint::WPApersonal) << name << QString() << QString(63, 'p') << QString();
    QTest::newRow("enterprise of 7") << int(AccessPoint::WPAenterprise) << name << "tech"
                                     << "1234567" << wpa;
    QTest::newRow("enterprise of 8") << int(AccessPoint::WPAenterprise) << name << "tech"
                                     << "12345678" << QString();
}

// Wi-Fi's save rules, in order: a refusal writes nothing; values that pass reach the network manager (which, off
// the board, answers with its error).
void TestTechnicalNetwork::wifiRules()
{
    QFETCH(int, encryption);
    QFETCH(QString, ssid);
    QFETCH(QString, username);
    QFETCH(QString, pass);
    QFETCH(QString, refusal);
    WifiParameters *parameters = network()->wifiParameters();
    parameters->setIsActive(true);
    // These stored values differ from each row's input, so a value that slipped through to the
    // manager would show in the last two checks.
    parameters->setSSID(QStringLiteral("Stored"));
    parameters->setEncryptionMethod(AccessPoint::WPApersonal);
    parameters->setPass(QStringLiteral("stored-pass"));
    QQuickItem *page = open(MenuItem::ActionWifiSettings);
    QVERIFY(page);
    // Writes the enum value as a list index, so the order of the page's list has to follow the
    // order of the enum.
    row(page, "wifiEncryption")->setProperty("currentIndex", encryption);
    setText(page, "wifiSsid", ssid);
    setText(page, "wifiUsername", username);
    setText(page, "wifiPassword", pass);
    // The password row shows for any encryption, the user name for enterprise alone. The fields
    // were filled either way, since setText does not need a visible row.
    QCOMPARE(shown(page, "wifiPassword"), encryption != AccessPoint::None);
    QCOMPARE(shown(page, "wifiUsername"), encryption == AccessPoint::WPAenterprise);
    QVERIFY(page->property("modified").toBool());
    // With no refusal expected the toast must be the manager's error. As the manager refuses
    // everything off the board, the stored SSID and password must be unchanged for accepted rows
    // too.
    QCOMPARE(saveAndToast(page), refusal.isEmpty() ? BoardOnly : refusal);
    QCOMPARE(parameters->SSID(), QStringLiteral("Stored"));
    QCOMPARE(parameters->pass(), QStringLiteral("stored-pass"));
}

// The Wi-Fi rows follow the encryption: enterprise brings the user name and authentication, PEAP the inner
// authentication; a connection message names the stored network. Showing the page pauses the link check.
void TestTechnicalNetwork::wifiRows()
{
    WifiParameters *parameters = network()->wifiParameters();
    parameters->setIsActive(true);
    parameters->setSSID(QStringLiteral("Workshop"));
    parameters->setEncryptionMethod(AccessPoint::None);
    QQuickItem *page = open(MenuItem::ActionWifiSettings);
    QVERIFY(page);
    // Each row's name is passed as the failure message; without it a failure inside the loop would
    // not tell which row was wrong.
    for (char const *name : { "wifiSsid", "wifiEncryption", "wifiDhcp", "wifiIp", "wifiMac" })
        QVERIFY2(shown(page, name), name);
    for (char const *name : { "wifiPassword", "wifiUsername", "wifiAuthentication", "wifiInnerAuthentication" })
        QVERIFY2(!shown(page, name), name);
    QCOMPARE(field(page, "wifiSsid")->property("text").toString(), QStringLiteral("Workshop"));
    // The displayed text is compared with the manager's list at the enum's position, which ties
    // the page's list to the manager's order.
    QCOMPARE(row(page, "wifiEncryption")->property("currentValue").toString(),
        network()->encryptionMethodList().value(AccessPoint::None));

    row(page, "wifiEncryption")->setProperty("currentIndex", int(AccessPoint::WPAenterprise));
    QVERIFY(shown(page, "wifiPassword"));
    QVERIFY(shown(page, "wifiUsername"));
    QVERIFY(shown(page, "wifiAuthentication"));
    row(page, "wifiAuthentication")->setProperty("currentIndex", int(AccessPoint::PEAP));
    QVERIFY(shown(page, "wifiInnerAuthentication"));
    // Going from PEAP to LEAP must hide the inner authentication again, so the row follows the
    // selection and does not merely appear once.
    row(page, "wifiAuthentication")->setProperty("currentIndex", int(AccessPoint::LEAP));
    QVERIFY(!shown(page, "wifiInnerAuthentication"));
    // The password is masked unless asked for.
    int const password = 2; // TextInput.Password
    QCOMPARE(field(page, "wifiPassword")->property("echoMode").toInt(), password);
    QVERIFY(tap(page, "wifiShowPassword"));
    // 0 is TextInput.Normal: the characters are displayed as typed.
    QCOMPARE(field(page, "wifiPassword")->property("echoMode").toInt(), 0);
    // Drops the encryption and authentication choices made above, so the page is back on the
    // stored network before the connection messages are checked.
    discard(page);
    QVERIFY(!page->property("modified").toBool());

    // The status is set by hand in place of a real connection. The wait is for the exact text, so
    // an unrelated toast in between does no harm.
    network()->setWifiConnectionStatus(NetworkManager::Connected);
    QVERIFY(QTest::qWaitFor([this] { return toast() == QStringLiteral("Connection to 'Workshop' successful"); }, 5000));
    // The error has to be set before the status, because the toast raised on Disconnected takes
    // its text from the last error.
    network()->setLastError(QStringLiteral("Link lost"));
    network()->setWifiConnectionStatus(NetworkManager::Disconnected);
    QVERIFY(QTest::qWaitFor([this] { return toast() == QStringLiteral("Link lost"); }, 5000));
}

// A scan that fails shows the manager's error and no list.
void TestTechnicalNetwork::wifiScanFailure()
{
    network()->wifiParameters()->setIsActive(true);
    QQuickItem *page = open(MenuItem::ActionWifiSettings);
    QVERIFY(page);
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    // The platform is the desktop here, so the scan ends with the BoardOnly error before any
    // result could be listed.
    QVERIFY(m_root->click(RootWindowFixture::itemIn(row(page, "wifiSsid"), QStringLiteral("wifiScan"))));
    QVERIFY(QTest::qWaitFor([&toasts] { return !toasts.isEmpty(); }, 5000));
    QCOMPARE(toast(), BoardOnly);
    QVERIFY(!m_root->find(ListDialog)->property("visible").toBool());
}

// On the board with the safety switch on, a scan lists the named access points; the one chosen fills the SSID and
// its encryption and empties the password.
void TestTechnicalNetwork::wifiScanChoice()
{
    m_root->environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    machine()->emulateSafetySwitch(true);
    // Releases the switch on every way out, as the emulated state belongs to the machine shared by
    // all cases.
    auto switchOff = qScopeGuard([this] { machine()->emulateSafetySwitch(false); });
    // The switch's new state reaches its driver with a delay, so the case waits for it; a scan
    // started earlier could still find the switch off.
    QTRY_COMPARE(machine()->connectivitySwitch()->driverState(), DriverScript::StateOn);
    // The answer is tied to this exact command line and must be in place before the scan is
    // clicked. Cell 02 has an empty ESSID and must be left out, so "Office", the third cell,
    // becomes the second entry of the list. Its WPA2 line with PSK has to be read as WPApersonal.
    m_system->setOutput(QStringLiteral("iwlist wlan0 scan"),
        "wlan0     Scan completed :\n"
        "          Cell 01 - Address: 00:11:22:33:44:55\n"
        "                    ESSID:\"Workshop\"\n"
        "                    Quality=70/70  Signal level=-40 dBm\n"
        "                    Encryption key:off\n"
        "          Cell 02 - Address: 00:11:22:33:44:56\n"
        "                    ESSID:\"\"\n"
        "          Cell 03 - Address: 00:11:22:33:44:57\n"
        "                    ESSID:\"Office\"\n"
        "                    Quality=35/70  Signal level=-66 dBm\n"
        "                    IE: IEEE 802.11i/WPA2 Version 1\n"
        "                    Authentication Suites (1) : PSK\n");
    WifiParameters *parameters = network()->wifiParameters();
    parameters->setIsActive(true);
    // "Old" without encryption differs from the access point picked below in both respects, so
    // each field has to change visibly.
    parameters->setSSID(QStringLiteral("Old"));
    parameters->setEncryptionMethod(AccessPoint::None);
    QQuickItem *page = open(MenuItem::ActionWifiSettings);
    QVERIFY(page);
    // Gives the choice something to empty; without it the check for an empty password would pass
    // even if nothing was cleared.
    setText(page, "wifiPassword", QStringLiteral("secret123"));
    // A toast of an earlier case would cover the list.
    QTRY_VERIFY_WITH_TIMEOUT(!m_root->guiManager()->toastVisible(), 20000);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(row(page, "wifiSsid"), QStringLiteral("wifiScan"))));
    QQuickItem *list = m_root->item(ListDialog);
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible());
    // Two names from three cells, in the order of the scan.
    QCOMPARE(list->property("model").toStringList(), QStringList({ "Workshop", "Office" }));
    QVERIFY(!m_pages->picture(QStringLiteral("wifi"), m_root->mainItem()).isEmpty());
    // The entries may appear a moment after the list itself, so the lookup is repeated until it
    // finds one. The assignment inside the condition is intended: it keeps the item found for the
    // click. listEntry1 is the second entry, "Office".
    QQuickItem *office = nullptr;
    QTRY_VERIFY((office = RootWindowFixture::itemIn(list, QStringLiteral("listEntry1"))));
    QVERIFY(m_root->click(office));
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(field(page, "wifiSsid")->property("text").toString(), QStringLiteral("Office"));
    // The index goes from None to WPApersonal, taken from the scan text and not from user input.
    QCOMPARE(row(page, "wifiEncryption")->property("currentIndex").toInt(), int(AccessPoint::WPApersonal));
    QCOMPARE(field(page, "wifiPassword")->property("text").toString(), QString());
    QVERIFY(page->property("modified").toBool());
}

void TestTechnicalNetwork::modemPin_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("saved");
    // The accepted rows are the two ends of the rule, no PIN and a full one; three digits are a
    // partly entered PIN.
    QTest::newRow("3 digits") << "123" << false;
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("4 digits") << "4321" << true;
}

// The modem's PIN is four digits or none; a saved page becomes the modem's settings with roaming kept.
void TestTechnicalNetwork::modemPin()
{
    QFETCH(QString, pin);
    QFETCH(bool, saved);
    ModemParameters *settings = machine()->modemManager()->modemSettings();
    settings->setIsEnabled(true);
    // The old PIN and APN differ from the values typed below, so it can be seen whether a save
    // took effect.
    settings->setPin(QStringLiteral("1111"));
    settings->setApn(QStringLiteral("old.apn"));
    settings->setRoaming(true);
    QQuickItem *page = open(MenuItem::ActionModemSettings);
    QVERIFY(page);
    QVERIFY(shown(page, "modemPin"));
    QVERIFY(shown(page, "modemNetwork"));
    setText(page, "modemPin", pin);
    setText(page, "modemApn", QStringLiteral("new.apn"));
    QString const shownToast = saveAndToast(page);
    // A bad PIN refuses the whole page: the APN was valid, yet it must remain "old.apn", so
    // nothing is saved in part.
    if (!saved) {
        QCOMPARE(shownToast, QStringLiteral("PIN must be composed of 4 digits or empty"));
        QCOMPARE(settings->pin(), QStringLiteral("1111"));
        QCOMPARE(settings->apn(), QStringLiteral("old.apn"));
        return;
    }
    // The platform was not switched, so unlike the network pages the modem's settings can be saved
    // on the desktop.
    QCOMPARE(shownToast, QStringLiteral("Save Complete"));
    QCOMPARE(settings->pin(), pin);
    QCOMPARE(settings->apn(), QStringLiteral("new.apn"));
    // Roaming was set before the page opened and is not touched here; it has to survive a save
    // that replaces the PIN and the APN.
    QVERIFY(settings->roaming());
    QVERIFY(!page->property("modified").toBool());
    if (!pin.isEmpty())
        QVERIFY(!m_pages->picture(QStringLiteral("modem")).isEmpty());
}

void TestTechnicalNetwork::modemSignal_data()
{
    // The rows stand on both sides of each step: 0 to 7 give one bar, 8 to 12 two, 13 to 17 three,
    // 18 to 21 four and 22 to 31 five. 99 means unknown and must give none, although it is the
    // largest number.
    QTest::addColumn<int>("rssi");
    QTest::addColumn<int>("bars");
    QTest::newRow("unknown") << 99 << 0;
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("7") << 7 << 1;
    QTest::newRow("8") << 8 << 2;
    QTest::newRow("12") << 12 << 2;
    QTest::newRow("13") << 13 << 3;
    QTest::newRow("17") << 17 << 3;
    QTest::newRow("18") << 18 << 4;
    QTest::newRow("21") << 21 << 4;
    QTest::newRow("22") << 22 << 5;
    QTest::newRow("31") << 31 << 5;
}

// The signal bars of an RSSI; with none known the network line reads "Not available" and no bars show.
void TestTechnicalNetwork::modemSignal()
{
    QFETCH(int, rssi);
    QFETCH(int, bars);
    machine()->modemManager()->modemSettings()->setIsEnabled(true);
    QQuickItem *page = open(MenuItem::ActionModemSettings);
    QVERIFY(page);
    // Calls the menu entry's function directly with the row's value, because the modem itself has
    // no signal to report in this test. The checks below are independent of the row: they look at
    // the page with the manager still at 99.
    QCOMPARE(
        RootWindowFixture::call(m_pages->entry(MenuItem::ActionModemSettings), "signalBars", { rssi }).toInt(), bars);
    QCOMPARE(machine()->modemManager()->rssi(), 99);
    QCOMPARE(row(page, "modemNetwork")->property("text").toString(), QStringLiteral("Not available"));
    QVERIFY(!shown(page, "modemSignal"));
}

void TestTechnicalNetwork::firewallRefusals_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("refusal");
    // The tool is installed in this row, so the refusal can only come from the platform.
    QTest::newRow("desktop") << true << true << "Firewall is not available on this platform";
    QTest::newRow("no firewall tool") << false << false << "Firewall is not available on this current version system";
    QTest::newRow("board with the tool") << false << true << QString();
}

// Checking the firewall is refused on a desktop or without the firewall tool.
void TestTechnicalNetwork::firewallRefusals()
{
    QFETCH(bool, desktop);
    QFETCH(bool, installed);
    QFETCH(QString, refusal);
    // The page takes the platform from this context flag. It is separate from the environment's
    // platform, which stays on the desktop in this case, even for the row called "board with the
    // tool".
    setFlag("isDesktopPlatform", desktop);
    // An earlier row or case may have left the script behind. Removing a file that is not there
    // just returns false, which is of no interest here.
    QFile::remove(m_system->path(NetworkManager::IptablesScript));
    if (installed)
        QVERIFY(m_system->write(NetworkManager::IptablesScript, "#!/bin/sh\n"));
    QQuickItem *page = open(MenuItem::ActionFirewallSettings);
    QVERIFY(page);
    QVERIFY(!row(page, "firewallActive")->property("checked").toBool());
    QVERIFY(tap(page, "firewallActive"));
    if (refusal.isEmpty()) {
        QVERIFY(row(page, "firewallActive")->property("checked").toBool());
        QVERIFY(page->property("modified").toBool());
        return;
    }
    QCOMPARE(toast(), refusal);
    QVERIFY(!row(page, "firewallActive")->property("checked").toBool());
    QVERIFY(!page->property("modified").toBool());
}

// The firewall's save runs its script through the process runner; a failing stop says so in the manager's words.
// The debug build's safety-switch box is refused on a desktop.
void TestTechnicalNetwork::firewallSave()
{
    // Two settings are needed for the board: the context flag lets the page accept the box, and
    // the environment's platform further down lets the manager carry out the save.
    setFlag("isDesktopPlatform", false);
    setFlag("isDebugMode", true);
    // The page takes the firewall for installed once this file exists. Its content does not
    // matter, since the runner records the command instead of starting it.
    QVERIFY(m_system->write(NetworkManager::IptablesScript, "#!/bin/sh\n"));
    m_root->environment()->setPlatform(HardwareEnvironment::PlatformBoard);
    QQuickItem *page = open(MenuItem::ActionFirewallSettings);
    QVERIFY(page);
    QVERIFY(tap(page, "firewallActive"));
    QCOMPARE(saveAndToast(page), QStringLiteral("Save Complete"));
    QString const script = m_system->path(NetworkManager::IptablesScript);
    // The recorded line must be the script's full path below the system root followed by " start".
    // On a failure the recorded lines are printed, joined by "|".
    QVERIFY2(m_system->commandLines().contains(script + QStringLiteral(" start")),
        qPrintable(m_system->commandLines().join('|')));
    QVERIFY(network()->firewallIsActive());
    QVERIFY(!m_pages->picture(QStringLiteral("firewall")).isEmpty());

    // The second tap unchecks the box, so the save calls the script with " stop"; exit code 1
    // makes that call fail. The code is set back to 0 after the save, because the runner is shared
    // with the other cases.
    m_system->setExitCode(script + QStringLiteral(" stop"), 1);
    QVERIFY(tap(page, "firewallActive"));
    QCOMPARE(saveAndToast(page), QStringLiteral("Failed to stop the firewall"));
    m_system->setExitCode(script + QStringLiteral(" stop"), 0);
    // Refused, the page keeps the edit; Discard shows the firewall as it still runs.
    QVERIFY(page->property("modified").toBool());
    // The firewall was started and never stopped, so Discard must bring the box back to checked,
    // not to the unchecked state it had when the page opened.
    discard(page);
    QVERIFY(row(page, "firewallActive")->property("checked").toBool());
    QVERIFY(!page->property("modified").toBool());

    QVERIFY(shown(page, "safetySwitchEmulator"));
    QVERIFY(row(page, "safetySwitchEmulator")->property("checked").toBool());
    // Changed while the page is open, so the page has to take the new value at the next tap. The
    // refused box goes back to checked here, the state it had before the tap.
    setFlag("isDesktopPlatform", true);
    QVERIFY(tap(page, "safetySwitchEmulator"));
    QCOMPARE(toast(), QStringLiteral("SAFETY SWITCH EMULATOR not available on this platform"));
    QVERIFY(row(page, "safetySwitchEmulator")->property("checked").toBool());
}

// This machine has no Bluetooth service: the page does not open and says why.
void TestTechnicalNetwork::bluetoothUnavailable()
{
    QVERIFY(!machine()->bluetoothAvailable());
    MenuItem *entry = m_pages->entry(MenuItem::ActionBluetoothSettings);
    QVERIFY(entry);
    QVERIFY(!entry->property("availabilityCondition").toBool());
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    // Asks the entry for its reason directly, as the condition that would let the page open is
    // false.
    entry->availabilityError();
    QVERIFY(QTest::qWaitFor([&toasts] { return !toasts.isEmpty(); }, 5000));
    QCOMPARE(toast(), QStringLiteral("Bluetooth is not available on this platform"));
}

// Over a Bluetooth service: its settings on the rows, the save handing them over, storing BlueRedManager and
// saving the machine's information, with the toast of the first enabling; a failed information save says so.
void TestTechnicalNetwork::bluetoothSettings()
{
    BluetoothServiceStandIn service;
    // The arguments are the name, discoverable, PIN in use, and the PIN. The recorded calls are
    // cleared afterwards, so the list compared below starts with what the page does.
    service.setSettings(QStringLiteral("Machine 7"), true, false, QStringLiteral("0000"));
    service.clearCalls();
    MenuItem *entry = m_pages->entry(MenuItem::ActionBluetoothSettings);
    QVERIFY(entry);
    // Declared after the service and therefore run before the service is destroyed: the entry lets
    // go of bluetoothServices while the object still exists. It also makes the entry unavailable
    // again, as it was before.
    auto restore = qScopeGuard([entry] {
        entry->setProperty("bluetoothServices", QVariant());
        entry->setProperty("bluetoothAvailable", false);
    });
    entry->setProperty("bluetoothAvailable", true);
    entry->setProperty("bluetoothServices", QVariant::fromValue<QObject *>(&service));
    // One object serves as Bluetooth service and as information store, so both calls land in a
    // single list and their order can be checked.
    entry->setProperty("informationStore", QVariant::fromValue<QObject *>(&service));
    GeneralSettings *general = configuration()->generalSettings();
    // Off at the start, so that the tap below is an enabling and brings the longer toast.
    general->setBlueRedManagerEnabled(false);
    QQuickItem *page = open(MenuItem::ActionBluetoothSettings);
    QVERIFY(page);
    QCOMPARE(field(page, "bluetoothName")->property("text").toString(), QStringLiteral("Machine 7"));
    QVERIFY(row(page, "bluetoothDiscoverable")->property("checked").toBool());
    // The service starts with its PIN out of use, so the PIN row must be hidden until the box is
    // tapped.
    QVERIFY(!shown(page, "bluetoothPin"));
    QVERIFY(tap(page, "bluetoothPinEnabled"));
    QVERIFY(shown(page, "bluetoothPin"));
    setText(page, "bluetoothPin", QStringLiteral("4567"));
    QVERIFY(tap(page, "blueRedManager"));
    QCOMPARE(saveAndToast(page),
        QStringLiteral("Save Complete! Wait 20 seconds before attempting new bluetooth connection"));
    // The two ones are discoverable, left as it was, and the PIN in use, switched on by the tap.
    // The settings must be handed over before the information is saved, or the old values would be
    // stored.
    QCOMPARE(service.calls(),
        QStringList({ QStringLiteral("setSettings Machine 7 1 1 4567"), QStringLiteral("saveBluetoothInformations") }));
    QVERIFY(general->blueRedManagerEnabled());
    QVERIFY(!page->property("modified").toBool());

    setText(page, "bluetoothName", QStringLiteral("Machine 8"));
    // BlueRedManager was already on before this save, so the toast is the plain one without the
    // 20-second notice.
    QCOMPARE(saveAndToast(page), QStringLiteral("Save Complete"));
    QCOMPARE(service.name(), QStringLiteral("Machine 8"));
    // From here the information save reports a failure, which the page has to pass on in its
    // toast.
    service.setSaveResult(false);
    setText(page, "bluetoothName", QStringLiteral("Machine 9"));
    QCOMPARE(saveAndToast(page), QStringLiteral("Save failed"));

    // Without the service enabled only BlueRedManager shows.
    service.setEnabled(false);
    QVERIFY(shown(page, "blueRedManager"));
    for (char const *name : { "bluetoothName", "bluetoothDiscoverable", "bluetoothPinEnabled", "bluetoothDiscover" })
        QVERIFY2(!shown(page, name), name);
    // The save above left BlueRedManager on in the configuration the cases share; it is switched
    // off and stored again.
    general->setBlueRedManagerEnabled(false);
    QVERIFY(configuration()->saveGeneralSettings());
}

// Discovery lists the devices found; picking one stops discovery and starts pairing with the PIN message; closing
// the list stops discovery. A paired device's icon unpairs it.
void TestTechnicalNetwork::bluetoothDevices()
{
    BluetoothServiceStandIn service;
    service.setSettings(QStringLiteral("Machine 7"), true, true, QStringLiteral("2468"));
    // Paired before the page opens, so that it is there as pairedDevice0. clearCalls() then
    // removes the preparation from the record.
    service.pair(QStringLiteral("Phone A"));
    service.clearCalls();
    MenuItem *entry = m_pages->entry(MenuItem::ActionBluetoothSettings);
    // Runs before the service above is destroyed, so the entry does not keep a pointer to it after
    // the case.
    auto restore = qScopeGuard([entry] {
        entry->setProperty("bluetoothServices", QVariant());
        entry->setProperty("bluetoothAvailable", false);
    });
    entry->setProperty("bluetoothAvailable", true);
    entry->setProperty("bluetoothServices", QVariant::fromValue<QObject *>(&service));
    QQuickItem *page = open(MenuItem::ActionBluetoothSettings);
    QVERIFY(page);
    QObject *list = m_root->find(ListDialog);
    QVERIFY(list);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(row(page, "bluetoothDiscover"), QStringLiteral("rowButton"))));
    QVERIFY(QTest::qWaitFor([list] { return list->property("visible").toBool(); }, 5000));
    QCOMPARE(list->property("title").toString(), QStringLiteral("Available Devices"));
    // Opening the list must start discovery once and do nothing else yet.
    QCOMPARE(service.calls(), QStringList { QStringLiteral("startDiscovery") });
    // The devices turn up while the list is already open, so the list has to grow as they are
    // found. Tablet B becomes listEntry0 and Phone C listEntry1, the entry picked below.
    service.discover(QStringLiteral("Tablet B"));
    service.discover(QStringLiteral("Phone C"));
    QQuickItem *entryItem = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] { return (entryItem = RootWindowFixture::itemIn(list, QStringLiteral("listEntry1"))) != nullptr; }, 5000));
    QVERIFY(m_root->click(entryItem));
    QVERIFY(QTest::qWaitFor([list] { return !list->property("visible").toBool(); }, 5000));
    // Discovery must be stopped before pairing begins, and the name must be that of the entry
    // clicked, not of the first one found.
    QCOMPARE(service.calls(),
        QStringList({ QStringLiteral("startDiscovery"), QStringLiteral("stopDiscovery"),
            QStringLiteral("initiatePairing Phone C") }));
    // The PIN in the message is the 2468 given to the service above, so the page reads it from the
    // service's settings.
    QCOMPARE(
        toast(), QStringLiteral("Pairing initiated, please enter pin code 2468 on your mobile device when prompted"));

    service.clearCalls();
    QVERIFY(m_root->click(RootWindowFixture::itemIn(row(page, "bluetoothDiscover"), QStringLiteral("rowButton"))));
    QVERIFY(QTest::qWaitFor([list] { return list->property("visible").toBool(); }, 5000));
    // Leaves the list without picking a device: discovery must stop, and no pairing call may
    // follow.
    QVERIFY(m_root->click(list, QStringLiteral("discardButton")));
    QVERIFY(QTest::qWaitFor([list] { return !list->property("visible").toBool(); }, 5000));
    QCOMPARE(service.calls(), QStringList({ QStringLiteral("startDiscovery"), QStringLiteral("stopDiscovery") }));

    service.clearCalls();
    // Rows of paired devices are numbered from 0. The name is compared first, so the removal below
    // is known to be meant for Phone A.
    QQuickItem *paired = row(page, "pairedDevice0");
    QVERIFY(paired);
    QCOMPARE(paired->property("label").toString(), QStringLiteral("Phone A"));
    QVERIFY(m_root->click(RootWindowFixture::itemIn(paired, QStringLiteral("rowImageButton"))));
    QCOMPARE(service.calls(), QStringList { QStringLiteral("removeDevice Phone A") });
}

// The class with Q_OBJECT is defined in this source and not in a header, so the moc output is
// included after it; without that include its meta-object would be missing at link time.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalNetwork)
#include "tst_technicalnetwork.moc"
