/*
 * Runs the customer package inside a RootWindowFixture and gives tests access to its shell, page
 * stack, items, mouse input and payment. The constructor only composes the configuration; start()
 * copies the plug-in, starts the window and, if asked, brings the machine past start-up until a
 * page stands still. Lookups go from the loader to the shell, from there to the item named stack
 * and to its current page, and give null or empty values while one of these is absent. The
 * destructor takes things down from the inside out: pages, shell, window.
 */
#include "CustomerPackageFixture.h"

#include "ConfigurationGroupFixture.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/UserSelectionModule.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"
#include "userselection/UserSelectionManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointF>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QTest>

namespace {

// Bounds each wait of start() on its own, not their sum: four such waits and the heating spell can
// come to nearly 243 s on top of the window's own start.
constexpr int StartWaitMs = 60000;
// How long start() watches for heating to begin, not how long heating may last. A machine that
// does not heat in that time costs the full 3 s and is no failure.
constexpr int HeatingSpellMs = 3000;

QString const PackageFileName = QStringLiteral("libVeltaMiravelGuiPackage.so");

// Walks the visual tree depth first and adds an item before its children, so the first match is
// the one item() returns. A null item adds nothing, which makes lookups without a shell come out
// empty.
void collect(QQuickItem *item, QString const &objectName, QList<QQuickItem *> &found)
{
    if (!item)
        return;
    if (item->objectName() == objectName)
        found << item;
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, found);
}

} // namespace

CustomerPackageFixture::CustomerPackageFixture(CustomerPackageOptions const &options)
    : m_options(options)
{
    RootWindowOptions root = m_options.root;
    bool const paid = m_options.paidVend;
    std::function<void(ConfigurationGroupFixture &)> const shape = m_options.group;
    // Captures copies instead of this, so the callback does not depend on the fixture's members.
    // The fixture's statements are appended first; a test's later UPDATE of the same column
    // therefore wins. A group callback already set in the root options is replaced.
    root.group = [paid, shape](ConfigurationGroupFixture &group) {
        group.statements << statements(paid);
        if (shape)
            shape(group);
    };
    m_root = std::make_unique<RootWindowFixture>(root);
}

CustomerPackageFixture::~CustomerPackageFixture()
{
    // The shell goes before the window, while the package's resources are still there.
    if (QQuickItem *loader = m_root->item(QStringLiteral("customerInterface"))) {
        // The stack destroys its pages later: they go first.
        callStack("clear");
        RootWindowFixture::processEvents();
        // Deactivating the loader gives up the shell; the events processed next let deferred
        // deletions run while the window still exists.
        loader->setProperty("active", false);
        RootWindowFixture::processEvents();
        // The released nodes go with the next frame.
        m_root->waitForFrame();
    }
    m_root.reset();
}

QStringList CustomerPackageFixture::statements(bool paidVend)
{
    QStringList statements { QStringLiteral("UPDATE General_Settings SET gui_package = 'VeltaMiravelGuiPackage'"),
        QStringLiteral("UPDATE Espresso_Settings SET brewer_init_on_boot = 0"),
        QStringLiteral("UPDATE Energy_Saving_State SET energy_mode = 0") };
    // Without paid vend only the three statements above are used and the payment settings stay as
    // the group has them. The updates have no WHERE clause, so they apply to every row of their
    // table. With decimalPoint = 2, a maximumCashCredit of 5000 reads as 50.00 EUR.
    if (paidVend) {
        statements << QStringLiteral("UPDATE Physical_Machine SET has_coin = 1")
                   << QStringLiteral(
                          "UPDATE Payment_Settings SET ProtocolSelection = 'MDB', decimalPoint = 2, currency = 'EUR', "
                          "immediateChange = 0, multivend = 0, obligationToBuy = 0, overpayReset = 0, "
                          "reservationTime = 600, maximumChange = 5000, maximumCashCredit = 5000, "
                          "exactChangeAlgorithm = 0, validatorEnabled = 0, alternativePayout = 0, executiveType = 0, "
                          "executiveAlignmentType = 0, coinTubeLevelA = 1, coinTubeLevelB = 1, coinTubeLevelC = 1, "
                          "coinTubeLevelD = 1, coinTubeLevelE = 1, coinTubeLevelF = 1, "
                          // The readers answer on the line too: plain ones, a sale waits for a card or the coins.
                          "always_idle_cashless1 = 0, always_idle_cashless2 = 0, fake_always_idle_cashless1 = 0, "
                          "fake_always_idle_cashless2 = 0");
    }
    return statements;
}

bool CustomerPackageFixture::start()
{
    // The plug-in as the build places it, in the staged application's packages folder.
    QString const packages = Path::instance()->guiPackagesPath();
    // QFile::copy() does not create folders, so the path has to exist first.
    QDir().mkpath(packages);
    QString const target = QDir(packages).filePath(PackageFileName);
    // A file already at the target is kept as it is, since QFile::copy() refuses to overwrite.
    if (!QFile::exists(target) && !QFile::copy(QStringLiteral(ZT_PACKAGE_FILE), target)) {
        m_error = QStringLiteral("the package was not copied from ") + QStringLiteral(ZT_PACKAGE_FILE);
        return false;
    }
    if (!m_root->start()) {
        m_error = m_root->error();
        return false;
    }
    // A started window does not prove that the package was chosen; the current package's main
    // address does.
    if (m_root->environment()->guiPackageManager()->packageQmlPath() != QUrl(QString::fromLatin1(MainUrl))) {
        m_error = QStringLiteral("the package is not the current one");
        return false;
    }
    // Without the ready option nothing below is guaranteed: the machine may still be starting and
    // shell() may be null.
    if (!m_options.ready)
        return true;
    Machine *machine = m_root->machine();
    // Both first-start flags are cleared before nextStep(), so the start-up goes on with them off.
    machine->setIsFactoryFirstStart(false);
    machine->setIsFieldFirstStart(false);
    m_root->guiManager()->initLoadingModule()->initModule()->nextStep();
    auto ready = [machine] { return machine->state() == CpuStateMachine::StateReady; };
    if (!QTest::qWaitFor(ready, StartWaitMs)) {
        m_error = QStringLiteral("the machine is not ready: state %1").arg(machine->state());
        return false;
    }
    // The simulated board begins heating 200 ms after its initialisation, when the machine is already ready (no
    // phase reported yet); cases begin after that heating spell.
    if (QTest::qWaitFor([machine] { return machine->state() == CpuStateMachine::StateHeating; }, HeatingSpellMs)
        && !QTest::qWaitFor(ready, StartWaitMs)) {
        m_error = QStringLiteral("the machine is not ready after heating: state %1").arg(machine->state());
        return false;
    }
    GuiManager *gui = m_root->guiManager();
    if (!QTest::qWaitFor([gui] { return gui->userSelectionModule()->visible(); }, StartWaitMs)) {
        m_error = QStringLiteral("the customer interface is not shown");
        return false;
    }
    // The page is tested as well as the transition, because stackBusy() is also false while there
    // is no stack at all.
    if (!QTest::qWaitFor([this] { return currentPage() != nullptr && !stackBusy(); }, StartWaitMs)) {
        m_error = QStringLiteral("the shell shows no page: ") + m_root->warnings().text();
        return false;
    }
    return true;
}

Payment *CustomerPackageFixture::payment() const { return m_root->environment()->payment(); }

UserSelectionManager *CustomerPackageFixture::selection() const
{
    return m_root->environment()->userSelectionManager();
}

Configuration *CustomerPackageFixture::configuration() const
{
    ConfigurationManager *manager = m_root->environment()->configurationManager();
    return manager ? manager->configuration() : nullptr;
}

QQuickItem *CustomerPackageFixture::shell() const
{
    // Looked up anew on each call instead of being kept, so no pointer to an unloaded shell stays
    // behind.
    QQuickItem *loader = m_root->item(QStringLiteral("customerInterface"));
    return loader ? loader->property("item").value<QQuickItem *>() : nullptr;
}

QQuickItem *CustomerPackageFixture::stack() const { return item(QStringLiteral("stack")); }

QQuickItem *CustomerPackageFixture::currentPage() const
{
    QQuickItem *pages = stack();
    return pages ? pages->property("currentItem").value<QQuickItem *>() : nullptr;
}

QString CustomerPackageFixture::currentPageName() const
{
    QQuickItem *page = currentPage();
    return page ? page->objectName() : QString();
}

int CustomerPackageFixture::stackDepth() const
{
    QQuickItem *pages = stack();
    return pages ? pages->property("depth").toInt() : 0;
}

bool CustomerPackageFixture::stackBusy() const
{
    // Without a stack the answer is false, so waitForIdleStack() succeeds at once before the shell
    // is loaded. Callers that need a page must test for one.
    QQuickItem *pages = stack();
    return pages && pages->property("busy").toBool();
}

bool CustomerPackageFixture::waitForPage(QString const &objectName, int timeoutMs) const
{
    // currentPage() is tested separately because currentPageName() is empty both for an unnamed
    // page and for no page; otherwise waiting for an empty name would succeed without a shell. The
    // page must also have finished its transition.
    return QTest::qWaitFor(
        [this, objectName] { return currentPage() && !stackBusy() && currentPageName() == objectName; }, timeoutMs);
}

// Alternates between two points, (5, 6), (5, 5), (5, 6) and so on, so that consecutive calls
// differ in position and are real moves.
void CustomerPackageFixture::touch() { m_root->moveMouse(QPointF(5, 5 + (++m_touches % 2))); }

QString CustomerPackageFixture::takeWarnings()
{
    QString const warnings = m_root->warnings().text();
    m_root->clearWarnings();
    return warnings;
}

QString CustomerPackageFixture::takeWarningsButTheMaskOpacity()
{
    QStringList warnings = m_root->warnings().warnings();
    // Removes only entries equal to this whole text; a longer warning that merely contains it is
    // still returned.
    warnings.removeAll(QStringLiteral("Floating point comparison needs context sanity check"));
    m_root->clearWarnings();
    return warnings.join(QLatin1Char('\n'));
}

bool CustomerPackageFixture::waitForIdleStack(int timeoutMs) const
{
    return QTest::qWaitFor([this] { return !stackBusy(); }, timeoutMs);
}

QQuickItem *CustomerPackageFixture::item(QString const &objectName) const
{
    QList<QQuickItem *> const found = items(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QList<QQuickItem *> CustomerPackageFixture::items(QString const &objectName) const
{
    QList<QQuickItem *> found;
    collect(shell(), objectName, found);
    return found;
}

bool CustomerPackageFixture::isShown(QString const &objectName) const
{
    return RootWindowFixture::isShown(item(objectName));
}

bool CustomerPackageFixture::click(QString const &objectName) { return m_root->click(item(objectName)); }

bool CustomerPackageFixture::pressAndHold(QQuickItem *item, int milliseconds)
{
    QQuickWindow *window = m_root->window();
    if (!item || !window)
        return false;
    m_root->waitForFrame();
    // Computed after a frame, when the layout has settled, and only once: the release lands on the
    // same point even if the item moves during the hold.
    QPoint const position = m_root->windowPoint(item).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, position);
    // qWait() keeps the event loop running, so the timers behind a long press can fire; a plain
    // sleep would block them.
    QTest::qWait(milliseconds);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, position);
    RootWindowFixture::processEvents();
    return true;
}

QObject *CustomerPackageFixture::shellObject(QString const &id) const
{
    // Ids are resolved in the context of the shell's root item, so those declared inside a page's
    // own file are not found here.
    QQuickItem *root = shell();
    QQmlContext *context = root ? qmlContext(root) : nullptr;
    return context ? context->contextProperty(id).value<QObject *>() : nullptr;
}

QVariant CustomerPackageFixture::componentVariant(QString const &id) const
{
    // An unknown id gives a variant holding a null object pointer, not an invalid variant.
    return QVariant::fromValue(shellObject(id));
}

QStringList CustomerPackageFixture::pageNames() const
{
    QStringList names;
    QQuickItem *pages = stack();
    // Without a stack the depth is 0, so the loop body never uses the null pointer. With depth 2,
    // index 0 is the bottom page and index 1 the top one.
    for (int index = 0; index < stackDepth(); ++index) {
        QVariant page;
        QMetaObject::invokeMethod(
            pages, "get", Q_RETURN_ARG(QVariant, page), Q_ARG(QVariant, index), Q_ARG(QVariant, QVariant(true)));
        auto *item = page.value<QQuickItem *>();
        names << (item ? item->objectName() : QStringLiteral("<none>"));
    }
    return names;
}

bool CustomerPackageFixture::press(QQuickItem *item)
{
    QQuickWindow *window = m_root->window();
    if (!item || !window)
        return false;
    m_root->waitForFrame();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, m_root->windowPoint(item).toPoint());
    RootWindowFixture::processEvents();
    return true;
}

bool CustomerPackageFixture::release(QQuickItem *item)
{
    QQuickWindow *window = m_root->window();
    if (!item || !window)
        return false;
    // The point is computed anew, so the release follows an item that has moved since press();
    // pressAndHold() instead releases where it pressed.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, m_root->windowPoint(item).toPoint());
    RootWindowFixture::processEvents();
    return true;
}

QVariant CustomerPackageFixture::callShell(char const *function, QVariantList const &arguments) const
{
    return RootWindowFixture::call(shell(), function, arguments);
}

QVariant CustomerPackageFixture::callStack(char const *function, QVariantList const &arguments) const
{
    return RootWindowFixture::call(stack(), function, arguments);
}

bool CustomerPackageFixture::acceptsCoins() const
{
    if (m_root->machine()->state() != CpuStateMachine::StateReady)
        return false;
    // The cast gives null when payment does not run on the simulated line. That, like a line
    // without a changer, counts as taking no coins.
    auto *line = qobject_cast<PaymentInterfaceSimulator *>(payment()->currentInterface());
    ChangeGiverDeviceSimulator *simulator = line ? line->router().changeGiverDeviceSimulator() : nullptr;
    return simulator && !simulator->device()->isInhibited();
}

bool CustomerPackageFixture::insertCoin(int value, int timeoutMs)
{
    if (!QTest::qWaitFor([this] { return acceptsCoins(); }, timeoutMs))
        return false;
    // Read after the wait and just before the coin, so that only growth from here on counts: with
    // a credit of 50, a coin of 100 is confirmed at 150 or more. The time-out applies to each of
    // the two waits, so the default allows up to 40 s.
    int const before = payment()->credit();
    if (!payment()->debug_insertCoinWithValue(value))
        return false;
    return QTest::qWaitFor([this, before, value] { return payment()->credit() >= before + value; }, timeoutMs);
}
