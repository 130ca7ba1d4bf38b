/*
 * Drives UserSelectionModule through the signals it listens to and checks the list models it
 * offers. Each test gets a new fixture with products in four categories; most tests announce these
 * through the configuration manager's signal, then report availability or select a row. The full
 * model follows availability, while the model without direct selection keeps its products. Further
 * tests cover ownership of the listed objects, forwarding of the selection, the product filter
 * query, role names and visibility.
 */
#include "SelectionFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "configuration/ConfigurationManager.h"
#include "datamodels/ListModel.h"
#include "guimodule/UserSelectionModule.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Snack.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// The customer screens' product models following the configuration and the availability of products.
class TestUserSelectionModule : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void productModels();
    void clearingKeepsProducts();
    void availability();
    void selection();
    void filterAttributes_data();
    void filterAttributes();
    void sharedRoleNames();
    void hidingDisablesSelection();

private:
    // Copies a model's items into a list, so that one comparison covers order, number and repeated
    // products.
    QList<AbstractListItem *> rows(ListModel const *model) const;
    void announce(QList<Category *> const &categories);

    // Declared before the module, so that it is also destroyed after it should cleanup() not have
    // run.
    std::unique_ptr<SelectionFixture> m_fixture;
    std::unique_ptr<UserSelectionModule> m_module;
    // Set again by init() for each test; they point to products of the current fixture and must
    // not be used after cleanup().
    Beverage *m_second = nullptr;
    Beverage *m_direct = nullptr;
    Snack *m_snack = nullptr;
    CoffeeToGoProduct *m_coffee = nullptr;
    QList<Category *> m_categories;
};

// Runs before each test. The categories are only collected here; a test that needs filled models
// calls announce() itself. The module is created last, when the fixture's environment is in place.
void TestUserSelectionModule::init()
{
    m_fixture = std::make_unique<SelectionFixture>(CoreEnvironment::ConfigurationManagerModule);
    m_second = m_fixture->addProduct<Beverage>(20, QStringLiteral("Latte"));
    m_direct = m_fixture->addProduct<Beverage>(21, QStringLiteral("Espresso direct"));
    m_snack = m_fixture->addProduct<Snack>(30, QStringLiteral("Crisps"));
    m_coffee = m_fixture->addProduct<CoffeeToGoProduct>(40, QStringLiteral("Cappuccino to go"));
    Beverage *first = &m_fixture->beverage();
    // The first beverage shows in two categories.
    m_categories = { m_fixture->addCategory(Category::BeverageType, { first, m_second }),
        m_fixture->addCategory(Category::DirectSelection, { m_direct, first }),
        m_fixture->addCategory(Category::ColdProductType, { m_snack }),
        m_fixture->addCategory(Category::CoffeeToGoType, { m_coffee }) };
    m_module = std::make_unique<UserSelectionModule>();
}

// The module goes first, because it works with the configuration manager and the selection manager
// that the fixture provides.
void TestUserSelectionModule::cleanup()
{
    m_module.reset();
    m_fixture.reset();
}

QList<AbstractListItem *> TestUserSelectionModule::rows(ListModel const *model) const
{
    QList<AbstractListItem *> items;
    for (int row = 0; row < model->count(); ++row)
        items.append(model->at(row));
    return items;
}

// As the configuration manager announces the displayed categories.
void TestUserSelectionModule::announce(QList<Category *> const &categories)
{
    // Emits the manager's signal directly, so the module can be tested without activating a
    // configuration.
    emit gCoreEnv->configurationManager()->displayedBeveragesCategoriesChanged(categories);
}

// Every type of category; a direct-selection category feeds only the full model; the snack has no active
// snack machine, so the manager's availability update takes it out again.
void TestUserSelectionModule::productModels()
{
    LogLineCatcher log;
    announce(m_categories);
    Beverage *first = &m_fixture->beverage();
    // The first beverage is expected twice, once for each of its categories: the full model does
    // not merge duplicates. The other model lacks the direct-selection category, so it has the
    // beverage once.
    QList<AbstractListItem *> expected { first, m_second, m_direct, first };
    QList<AbstractListItem *> noDirect { first, m_second, m_snack };
    // Whether the coffee is available depends on the fixture's machine, so the full model's
    // expectation follows the product's own flag; the other model lists it in either case.
    if (m_coffee->isAvailable())
        expected.append(m_coffee);
    noDirect.append(m_coffee);
    QVERIFY(!m_snack->isAvailable());
    QCOMPARE(rows(m_module->productsModel()), expected);
    QCOMPARE(rows(m_module->noDirectSelectionProductsModel()), noDirect);
    QVERIFY(trimmedMessages(log, LogLevel::Debug)
                .contains(QStringLiteral("void UserSelectionModule::setProductsModel(QList<Category*>)")));

    // Rebuilt, not appended.
    announce(m_categories);
    QCOMPARE(rows(m_module->productsModel()), expected);
    QCOMPARE(rows(m_module->noDirectSelectionProductsModel()), noDirect);

    QList<CanisterProduct *> canisters { new CanisterProduct(m_module.get()), new CanisterProduct(m_module.get()) };
    emit gCoreEnv->configurationManager()->canisterProductsChanged(canisters);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(rows(m_module->canisterProductsModel()), (QList<AbstractListItem *> { canisters[0], canisters[1] }));
    QVERIFY(
        trimmedMessages(log, LogLevel::Debug)
            .contains(QStringLiteral("void UserSelectionModule::setCanisterProductsModel(QList<CanisterProduct*>)")));
}

void TestUserSelectionModule::clearingKeepsProducts()
{
    announce(m_categories);
    // A QPointer becomes null when its object is deleted, so it can be tested where a plain
    // pointer would dangle.
    QPointer<Beverage> second = m_second;
    announce({});
    QCOMPARE(m_module->productsModel()->count(), 0);
    QCOMPARE(m_module->noDirectSelectionProductsModel()->count(), 0);
    // Carries out pending deleteLater() calls. Without this a wrongly scheduled deletion would
    // still be waiting and the check below would pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(second);

    // The configuration owns its canister products and announces the same list at every activation.
    QPointer<CanisterProduct> first = new CanisterProduct(m_fixture->configuration());
    QPointer<CanisterProduct> other = new CanisterProduct(m_fixture->configuration());
    // The second round replaces the list with the very same objects; if clearing the model deleted
    // its items, the new rows would point to destroyed products.
    for (int activation = 0; activation < 2; ++activation)
        emit gCoreEnv->configurationManager()->canisterProductsChanged({ first, other });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first && other);
    QCOMPARE(rows(m_module->canisterProductsModel()), (QList<AbstractListItem *> { first, other }));
    emit gCoreEnv->configurationManager()->canisterProductsChanged({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first && other);
    QCOMPARE(m_module->canisterProductsModel()->count(), 0);
}

// The manager's availability reports: removal, and a product coming back at the end of the list.
void TestUserSelectionModule::availability()
{
    announce(m_categories);
    UserSelectionManager *manager = m_fixture->manager();
    m_snack->setIsAvailable(true);
    // Changing the flag does not stand for the report: the module is told through the manager's
    // signal, and the product then appears as the last row.
    emit manager->snackAndFoodAvailabilityChanged({ m_snack });
    QCOMPARE(m_module->productsModel()->at(m_module->productsModel()->count() - 1), m_snack);

    m_coffee->setIsAvailable(false);
    emit manager->coffeeToGoAvailabilityChanged({ m_coffee });
    QVERIFY(!m_module->productsModel()->contains(m_coffee));
    // Counted while the coffee is missing. Two reports in a row may add it only once: with 5 rows
    // here, the count becomes 6 and the coffee is at index 5.
    int const count = m_module->productsModel()->count();
    m_coffee->setIsAvailable(true);
    emit manager->coffeeToGoAvailabilityChanged({ m_coffee });
    emit manager->coffeeToGoAvailabilityChanged({ m_coffee });
    QCOMPARE(m_module->productsModel()->count(), count + 1);
    QCOMPARE(m_module->productsModel()->at(count), m_coffee);

    m_snack->setIsAvailable(false);
    emit manager->snackAndFoodAvailabilityChanged({ m_snack });
    QVERIFY(!m_module->productsModel()->contains(m_snack));
    // Only the full model follows availability.
    QVERIFY(m_module->noDirectSelectionProductsModel()->contains(m_snack));
}

// The choice goes to the manager once however often the models were rebuilt; an item that is no product is
// refused.
void TestUserSelectionModule::selection()
{
    // Announcing three times would make one choice arrive three times if each rebuild added
    // another connection; the count below has to be 1.
    announce(m_categories);
    announce(m_categories);
    announce(m_categories);
    QSignalSpy selected(m_module.get(), &UserSelectionModule::selectedItemChanged);
    ListModel *model = m_module->productsModel();
    QVERIFY(model->selectIndex(1));
    QCOMPARE(selected.count(), 1);
    // Row 1 is the second beverage, as the first category lists the first beverage and then this
    // one.
    QCOMPARE(selected.first().first().value<Product *>(), m_second);

    // Caught from here on, so the warnings compared below belong to the second selection alone.
    LogLineCatcher log;
    auto *canister = new CanisterProduct(m_module.get());
    model->appendRow(canister);
    // The canister product is a valid row, so the model accepts the index; the module then refuses
    // to forward it, and the signal count stays at 1.
    QVERIFY(model->selectIndex(model->count() - 1));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(trimmedMessages(log, LogLevel::Warning),
        QStringList { "void UserSelectionModule::onSelectionChanged() : Invalid product for selection" });
}

void TestUserSelectionModule::filterAttributes_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("found");
    QTest::newRow("none") << QString() << false;
    // This product is listed only in the direct-selection category, so its attribute must not
    // count although the full model contains it.
    QTest::newRow("direct selection only") << "direct" << false;
    QTest::newRow("beverage") << "second" << true;
}

void TestUserSelectionModule::filterAttributes()
{
    QFETCH(QString, product);
    QFETCH(bool, found);
    if (product == QLatin1String("direct"))
        m_direct->setProductAttributeRole(4);
    else if (product == QLatin1String("second"))
        m_second->setProductAttributeRole(2);
    announce(m_categories);
    // Created after the announcement, so that the log holds just the one line of the query; the
    // comparison is with the complete list.
    LogLineCatcher log;
    QCOMPARE(m_module->hasAnyProductFilterParameters(), found);
    QCOMPARE(trimmedMessages(log, LogLevel::Info),
        QStringList { QStringLiteral("bool UserSelectionModule::hasAnyProductFilterParameters() const ")
            + (found ? "true" : "false") });
}

// Snacks and coffee-to-go products declare the same role names under different numbers; both rows answer.
void TestUserSelectionModule::sharedRoleNames()
{
    announce(m_categories);
    m_snack->setIsAvailable(true);
    emit m_fixture->manager()->snackAndFoodAvailabilityChanged({ m_snack });
    // The two products get different values, so an answer taken from the wrong one would be
    // noticed.
    m_snack->setPlanogramId(12);
    m_snack->setCode(QStringLiteral("S12"));
    m_coffee->setPlanogramId(3);
    m_coffee->setCode(QStringLiteral("C3"));
    ListModel *model = m_module->noDirectSelectionProductsModel();
    QHash<int, QByteArray> const names = model->roleNames();
    for (QByteArray const &name :
        { QByteArray("planogramId"), QByteArray("code"), QByteArray("barCode"), QByteArray("nutritionalImage") }) {
        // One name can stand under several role numbers, so all of them are collected by searching
        // the hash by value.
        QList<int> const roles = names.keys(name);
        QVERIFY2(!roles.isEmpty(), name.constData());
        // Asks both products for each number, including the one declared by the other's class; the
        // answer has to equal the product's own property of that name.
        for (QObject *product : { static_cast<QObject *>(m_snack), static_cast<QObject *>(m_coffee) }) {
            QModelIndex const index = model->indexFromItem(qobject_cast<AbstractListItem *>(product));
            for (int role : roles)
                QCOMPARE(model->data(index, role), product->property(name.constData()));
        }
    }
}

void TestUserSelectionModule::hidingDisablesSelection()
{
    UserSelectionManager *manager = m_fixture->manager();
    QVERIFY(manager->setCurrentState(UserSelectionManager::BeverageState));
    m_module->setVisible(true);
    QCOMPARE(manager->currentState(), UserSelectionManager::BeverageState);
    m_module->setVisible(false);
    QCOMPARE(manager->currentState(), UserSelectionManager::DisabledState);
    // Selection can be enabled again while the module is hidden; the next setVisible(false)
    // changes no visibility but must still disable it.
    QVERIFY(manager->setCurrentState(UserSelectionManager::BeverageState));
    // Hidden already: disabled again.
    m_module->setVisible(false);
    QCOMPARE(manager->currentState(), UserSelectionManager::DisabledState);
}

ZT_GUI_TEST_MAIN(TestUserSelectionModule)
#include "tst_userselectionmodule.moc"
