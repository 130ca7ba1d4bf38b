#pragma once

#include "RootWindowFixture.h"

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Configuration;
class ConfigurationGroupFixture;
class Payment;
class UserSelectionManager;

// What a test program chooses of the package's start.
struct CustomerPackageOptions
{
    // The root window's own options; its group callback is the fixture's, see group below.
    RootWindowOptions root;
    // Changes the factory group before it is staged (products, categories, settings as SQL statements), after
    // the fixture's own statements.
    std::function<void(ConfigurationGroupFixture &)> group;
    // A coin mechanism on the simulated MDB line, prices in cents, paid vend; false keeps the group's payment.
    bool paidVend = true;
    // Waits for the machine's ready state and the customer interface in start().
    bool ready = true;
};

// The customer package as the program shows it, once per test program: the built plug-in copied into the staged
// root's guipackages/ and named by the configuration's general settings, the real root window of the family
// (RootWindowFixture) past its start-up, the package's main file in the root window's customer loader. Payment
// runs on the simulated line with the MDB coin changer; coins come through the payment's debug hook.
//
//   std::unique_ptr<CustomerPackageFixture> m_package;          // in the test object
//   m_package = std::make_unique<CustomerPackageFixture>();     // initTestCase
//   QVERIFY2(m_package->start(), qPrintable(m_package->error()));
class CustomerPackageFixture
{
public:
    static constexpr char const *MainUrl = "qrc:/view/VeltaMiravelUserUI.qml";
    // The bound of a wait for a state the package reaches by itself: it ends as soon as the state is there, and
    // leaves room for a machine busy with other tests.
    static constexpr int StateTimeout = 30000;

    explicit CustomerPackageFixture(CustomerPackageOptions const &options = CustomerPackageOptions());
    ~CustomerPackageFixture();

    CustomerPackageFixture(CustomerPackageFixture const &) = delete;
    CustomerPackageFixture &operator=(CustomerPackageFixture const &) = delete;

    // Starts the root window, brings the machine to its ready state and waits for the shell's first page; false
    // with error() when anything failed.
    bool start();
    QString error() const { return m_error; }

    RootWindowFixture &root() { return *m_root; }
    Payment *payment() const;
    UserSelectionManager *selection() const;
    Configuration *configuration() const;

    // The shell (the customer loader's item), null before it is loaded.
    QQuickItem *shell() const;
    // The shell's page stack and its top page.
    QQuickItem *stack() const;
    QQuickItem *currentPage() const;
    QString currentPageName() const;
    int stackDepth() const;
    bool stackBusy() const;
    // Waits until the stack stands still with a page of that object name on top (an empty name: a page without
    // one); false on time-out.
    bool waitForPage(QString const &objectName, int timeoutMs = StateTimeout) const;
    // Waits until no transition runs.
    bool waitForIdleStack(int timeoutMs = StateTimeout) const;

    // The first item of that object name in the package's tree (the shell and everything below it), null when none.
    QQuickItem *item(QString const &objectName) const;
    // Every item of that object name in the package's tree, in tree order (the delegates of a repeater).
    QList<QQuickItem *> items(QString const &objectName) const;
    // Whether the item of that name exists and is shown (visible with all its parents, not transparent).
    bool isShown(QString const &objectName) const;
    // A customer's touch (a small pointer move): the GUI manager's inactivity return stays away for a while.
    void touch();
    // The QML warnings collected since the start or the last call, forgotten.
    QString takeWarnings();
    // The same without the modal item's own warning, which every write of the mask opacity gives (a dialog opening).
    QString takeWarningsButTheMaskOpacity();
    // A click at the centre of the package's item of that name; false when there is none or it is off the window.
    bool click(QString const &objectName);
    bool click(QQuickItem *item) { return m_root->click(item); }
    // A press held for that long at the item's centre, then released.
    bool pressAndHold(QQuickItem *item, int milliseconds);
    // A press, and later its release, at the item's centre.
    bool press(QQuickItem *item);
    bool release(QQuickItem *item);

    // The object of that id in the shell's file (a page component such as "productComponent", the "dispatcher"),
    // null when none.
    QObject *shellObject(QString const &id) const;
    // The stack operations by the component's id in the shell ("productComponent", "chooseCup", ...).
    void pushSafe(QString const &componentId) { callStack("pushSafe", { componentVariant(componentId), QVariant() }); }
    void pushDelayed(QString const &componentId)
    {
        callStack("pushDelayed", { componentVariant(componentId), QVariant() });
    }
    void popSafe() { callStack("popSafe"); }
    void popToInitialItem() { callStack("popToInitialItem"); }
    // The stack's pages, bottom to top, by object name.
    QStringList pageNames() const;

    // Calls a function of the shell or of its stack by name.
    QVariant callShell(char const *function, QVariantList const &arguments = QVariantList()) const;
    QVariant callStack(char const *function, QVariantList const &arguments = QVariantList()) const;

    // The simulated changer takes coins: the machine is ready and the master enabled some coin type.
    bool acceptsCoins() const;
    // A coin of that value through payment.debug_insertCoinWithValue once the changer takes coins; waits for the
    // credit to grow by it; false when it did not.
    bool insertCoin(int value, int timeoutMs = 20000);

    // The fixture's statements on the factory group: the package named, no brewer prompt and no energy saving,
    // and with paid vend the payment settings of a coin mechanism on the MDB line.
    static QStringList statements(bool paidVend);

private:
    QVariant componentVariant(QString const &id) const;

    CustomerPackageOptions m_options;
    int m_touches = 0;
    std::unique_ptr<RootWindowFixture> m_root;
    QString m_error;
};
