/*
 * Drives the snack keypad page of a customer package. options() shapes the catalogue, the
 * categories and the platform before the start; home() then brings the running package back to a
 * known state, and openPage() clicks through from the category grid to the keypad page. The page,
 * its keypad, keys and dialog are looked up anew on each call instead of being stored, so page()
 * and dialog() give null once another page is on top. home() also opens the link that attach() and
 * checks() use, so it must have succeeded before either is called.
 */
#include "SnackKeypadDriver.h"

#include "ConfigurationGroupFixture.h"
#include "LogLevel.h"
#include "PaidBeverageFixture.h"
#include "PlatformChild.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "product/Category.h"
#include "product/Snack.h"
#include "userselection/UserSelectionManager.h"

#include <QQuickItem>
#include <QTest>

using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachinesManager;

namespace {

// The numbers of Product.type in the fixture's database; nthProduct() puts them into its query.
int const SnackKind = 2;
int const BeverageKind = 1;

// The id of the n-th product of a kind.
QString nthProduct(int kind, int n)
{
    // n counts from 0 in id order, so (SnackKind, 3) is the fourth snack. With fewer products of
    // that kind the subquery yields NULL.
    return QStringLiteral("(SELECT id_product FROM Product WHERE type = %1 ORDER BY id_product LIMIT 1 OFFSET %2)")
        .arg(kind)
        .arg(n);
}

QString categoryJson(int index, int type, QString const &products)
{
    // products is an SQL expression giving JSON text; json() turns that text into a nested array,
    // where it would otherwise end up as a quoted string. index picks the category row by its
    // place in id order, from 0.
    return QStringLiteral("json_object('id', (SELECT product_category_id FROM Product_Category ORDER BY "
                          "product_category_id LIMIT 1 OFFSET %1), 'type', %2, 'columns', 2, 'rows', 2, "
                          "'displayed', json('true'), 'beverages', json(%3))")
        .arg(index)
        .arg(type)
        .arg(products);
}

// Each id is itself an SQL subquery, so the result is an expression for the database to evaluate,
// not finished JSON.
QString products(QStringList const &ids)
{
    QStringList objects;
    for (QString const &id : ids)
        objects << QStringLiteral("json_object('id', %1)").arg(id);
    return QStringLiteral("json_array(%1)").arg(objects.join(QStringLiteral(", ")));
}

} // namespace

CustomerPackageOptions SnackKeypadDriver::options()
{
    CustomerPackageOptions options;
    // Captures nothing, so it stays valid after options() has returned.
    options.group = [](ConfigurationGroupFixture &group) {
        // Four snacks among the fixture's kinds.
        group.products = 6 * SnackCount;
        group.categories = CategoryCount;
        group.loadable = true;
        int const root = 4;
        int const cold = 2;
        // The order matters twice: openPage() clicks the first cell, which has to be the snack
        // group, and category() counts the cold categories from FirstSnacks.
        QStringList const categories = {
            categoryJson(SnackGroup, root, QStringLiteral("'[]'")),
            categoryJson(FirstSnacks, cold, products({ nthProduct(SnackKind, 0), nthProduct(SnackKind, 1) })),
            categoryJson(SecondSnacks, cold, products({ nthProduct(SnackKind, 2), nthProduct(SnackKind, 3) })),
            categoryJson(BeverageOnly, cold, products({ nthProduct(BeverageKind, 0) })),
        };
        // The joined categories replace %1 first, so they must contain no place marker of their
        // own, or the second arg() would fill it with the configuration id.
        group.statements << QStringLiteral("UPDATE Configuration SET categories_displayed = json_object('categories', "
                                           "json_array(%1), 'columns', 2, 'rows', 2, 'enabled', json('true')) WHERE "
                                           "id_configuration = %2")
                                .arg(categories.join(QStringLiteral(", ")))
                                .arg(ConfigurationGroupFixture::FirstConfigurationId);
    };
    options.root.beforeStart = [](TestPlatformEnvironment &environment) {
        environment.setCoreModuleEnabled(CoreEnvironment::MultiMachinesModule, true);
        return true;
    };
    return options;
}

SnackKeypadDriver::SnackKeypadDriver(CustomerPackageFixture &package)
    : m_package(package)
{
}

SnackKeypadDriver::~SnackKeypadDriver() = default;

// Returns false at the first state that is not reached in time, leaving the later steps undone. A
// case should go on only after true.
bool SnackKeypadDriver::home()
{
    // A heating spell of the simulated boilers puts its dialog above the pages: cases begin after it.
    GuiManager *gui = m_package.root().guiManager();
    if (!QTest::qWaitFor([gui] { return !gui->heatingDialogVisible(); }, 20000))
        return false;
    // dialog() looks on the top page only, so this has to come before the pages are popped.
    if (QQuickItem *shown = dialog())
        QMetaObject::invokeMethod(shown, "close");
    if (QQuickItem *shown = m_package.item(QStringLiteral("notAvailableDialogOnNotBlockingFailure")))
        QMetaObject::invokeMethod(shown, "close");
    if (m_package.payment()->isReservationActive())
        QMetaObject::invokeMethod(m_package.payment(), "cancelVendByUser");
    // Cancelling only asks for the end of the reservation; the pages are left alone until it has
    // really ended.
    if (!QTest::qWaitFor([this] { return !m_package.payment()->isReservationActive(); }, 10000))
        return false;
    // The stack must stand still before the pop, and again after it, so that the page name read
    // below is that of the page which stays.
    if (!m_package.waitForIdleStack())
        return false;
    m_package.popToInitialItem();
    if (!m_package.waitForIdleStack())
        return false;
    if (m_package.currentPageName() != QLatin1String("RootCategories"))
        m_package.callShell("initUi");
    if (!m_package.waitForPage(QStringLiteral("RootCategories")))
        return false;
    m_package.selection()->resetSelectedProduct();

    SlaveMachinesManager *slaves = manager();
    // The link is opened on the first call and kept for later ones. It is stored only once open,
    // so a failed attempt is repeated by the next home().
    if (!m_link) {
        auto link = std::make_unique<AttachedMachinesLink>(slaves);
        if (!slaves || !link->open())
            return false;
        m_link = std::move(link);
    }
    slaves->setEnabled(false);
    // Cases attach their machines after home(), as the link is reset here.
    m_link->reset();
    // Numbers no case types; a price the credit must cover, so that a purchase waits on the credit prompt.
    for (int s = 0; s < SnackCount; ++s) {
        snack(s)->setSlaveMachineNumber(BaseSlaveMachine::FirstSlaveMachine);
        // The four snacks get 500 to 503.
        snack(s)->setPlanogramId(500 + s);
        PaidBeverageFixture::setPrice(*snack(s), Price);
    }
    m_package.configuration()->slaveMachinesSettings()->setSkipProductCustomization(false);
    // Last, so that eventLines() gives what the case logged and not the steps above.
    m_package.root().clearLogs();
    return true;
}

// Works from the category grid only, so home() comes first.
bool SnackKeypadDriver::openPage()
{
    QQuickItem *grid = m_package.currentPage();
    if (!grid || grid->objectName() != QLatin1String("RootCategories"))
        return false;
    QList<QQuickItem *> const cells = m_package.items(QStringLiteral("delegate"));
    if (cells.isEmpty() || !m_package.click(cells.first()))
        return false;
    // The page carries no object name of its own.
    return m_package.waitForPage(QString()) && page();
}

// Told by two marks together, the missing object name and the keypad inside it, since a missing
// name alone could fit another page.
QQuickItem *SnackKeypadDriver::page() const
{
    QQuickItem *top = m_package.currentPage();
    return top && top->objectName().isEmpty() && top->findChild<QQuickItem *>(QStringLiteral("snackKeypad")) ? top
                                                                                                             : nullptr;
}

QQuickItem *SnackKeypadDriver::keypad() const
{
    return RootWindowFixture::itemIn(page(), QStringLiteral("snackKeypad"));
}

QQuickItem *SnackKeypadDriver::key(QString const &digit) const
{
    return RootWindowFixture::itemIn(keypad(), QStringLiteral("keypadKey_") + digit);
}

// A space stands for the key whose name has no digit after the prefix: "12 " clicks keypadKey_1,
// keypadKey_2 and keypadKey_. Typing stops at the first key that cannot be clicked, and the keys
// before it stay typed.
bool SnackKeypadDriver::type(QString const &keys)
{
    for (QChar const c : keys) {
        if (!m_package.click(key(c == QLatin1Char(' ') ? QString() : QString(c))))
            return false;
    }
    return true;
}

QString SnackKeypadDriver::number() const { return keypad() ? keypad()->property("number").toString() : QString(); }

bool SnackKeypadDriver::keypadEnabled() const { return keypad() && keypad()->isEnabled(); }

// The page's dialog whether visible or not; dialogShown() tells if it is on screen.
QQuickItem *SnackKeypadDriver::dialog() const
{
    QQuickItem *shown = page();
    return shown ? shown->property("selectionDialog").value<QQuickItem *>() : nullptr;
}

bool SnackKeypadDriver::dialogShown() const { return dialog() && RootWindowFixture::isShown(dialog()); }

// An invalid variant means either that the page is not on top or that it has no such property.
QVariant SnackKeypadDriver::pageProperty(char const *name) const
{
    return page() ? page()->property(name) : QVariant();
}

SlaveMachinesManager *SnackKeypadDriver::manager() const { return m_package.root().machine()->slaveMachinesManager(); }

void SnackKeypadDriver::attach(
    BaseSlaveMachine::SlaveMachinesNumber number, int selectionsType, QHash<int, int> const &table)
{
    // The selections type is set only when the link returns a machine; otherwise nothing is
    // reported to the caller.
    if (MultiMachines::AbstractSlaveMachine *slave = m_link->attach(number, table))
        slave->setSelectionsType(BaseSlaveMachine::SlaveSelectionType(selectionsType));
}

QStringList SnackKeypadDriver::checks() const { return m_link->checks(); }

// Null for an index outside the configuration's snacks. home() uses the first SnackCount of them
// unchecked, which the catalogue size in options() provides for.
Snack *SnackKeypadDriver::snack(int index) const { return m_package.configuration()->snacks().value(index); }

Category *SnackKeypadDriver::category(int index) const
{
    Configuration *configuration = m_package.configuration();
    if (index == SnackGroup)
        return configuration->categoryList().value(0);
    // Cold categories have a list of their own, so the index is shifted: FirstSnacks is its entry
    // 0. An index outside the list gives null.
    return configuration->coldCategoryList().value(index - FirstSnacks);
}

QStringList SnackKeypadDriver::eventLines() const { return m_package.root().logs(LogLevel::Event); }
