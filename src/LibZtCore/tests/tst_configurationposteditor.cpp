/*
 * Changes the database under a loaded configuration and reloads that configuration in place, first
 * with a plain edit and then with several kinds of damage. A test takes a fresh
 * LoadedGroupFixture, loads its configuration, makes it current, runs SQL on the database and
 * calls reloadPostEditor(). The flag signal is recorded and the log is caught from just before
 * that call. Deferred deletes are delivered by hand before the lists are examined, because no
 * event loop runs between the steps.
 */
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"

#include "LogNode.h"
#include "configuration/Configuration.h"
#include "product/Product.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// The reload in place after the beverages editor changed the database: its steps, its flag on every exit and
// the lists left after a failure.
class TestConfigurationPostEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LogNode::instance(); }
    // Runs after each test function and each data row, so an object given to deleteLater() in one
    // row is gone before the next one begins.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void reloadTakesTheEditedCatalogue();
    void failures_data();
    void failures();
};

void TestConfigurationPostEditor::reloadTakesTheEditedCatalogue()
{
    LoadedGroupFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->load());
    fixture.makeCurrent(configuration);
    QString const label = configuration->label();
    int const products = configuration->products().size();
    // A QPointer turns null when its object is destroyed, which shows further down that the
    // removed product was really freed and not just dropped from the list.
    QPointer<Product> const before = configuration->products().last();

    // The editor removes a product of the configuration.
    QVERIFY(fixture.execute({ QStringLiteral("DELETE FROM Product WHERE id_product = %1").arg(before->dbId()) }));

    QList<bool> flags;
    // Declared after the list of flags, so it is destroyed first and takes the connection with it
    // before the list that the lambda writes to goes.
    QObject context;
    connect(configuration, &Configuration::isReloadingPostEditorChanged, &context,
        [&flags, configuration] { flags << configuration->isReloadingPostEditor(); });
    LogCatcher log;
    QVERIFY(configuration->reloadPostEditor());
    QCOMPARE(flags, QList<bool>({ true, false }));
    QVERIFY(!configuration->isReloadingPostEditor());
    QCOMPARE(log.count(QStringLiteral("bool Configuration::reloadPostEditor()")), 0);
    QCOMPARE(configuration->products().size(), products - 1);
    QVERIFY(configuration->isLoaded());
    QCOMPARE(configuration->label(), label);
    QCOMPARE(configuration->id(), 7);
    // The available lists are rebuilt on the new catalogue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!before);
    QVERIFY(configuration->availableSnacks()->rowCount() > 0);
    for (Product *product : configuration->availableSnackList())
        QVERIFY(configuration->products().contains(product));
    fixture.makeCurrent(nullptr);
}

void TestConfigurationPostEditor::failures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("level");
    // True where the failure comes after the old products were given up: the available snacks must
    // then be empty, otherwise they must still be filled.
    QTest::addColumn<bool>("productsReplaced");
    QTest::newRow("physical layout") << "DELETE FROM Physical_Machine"
                                     << ": failed to load physical layout !" << int(LogLevel::Error) << false;
    QTest::newRow("cup types") << "ALTER TABLE Cup_Type RENAME TO Gone"
                               << ": failed to load cup types !" << int(LogLevel::Error) << true;
    // The general settings log their own line.
    QTest::newRow("general settings") << "DELETE FROM General_Settings"
                                      << ": No General Settings found in database for Configuration #" << -1 << true;
}

void TestConfigurationPostEditor::failures()
{
    QFETCH(QString, damage);
    QFETCH(QString, line);
    QFETCH(int, level);
    QFETCH(bool, productsReplaced);
    LoadedGroupFixture fixture;
    QVERIFY2(fixture.isReady(), qPrintable(fixture.error()));
    Configuration *configuration = fixture.configuration();
    QVERIFY(configuration->load());
    fixture.makeCurrent(configuration);
    QVERIFY(configuration->loadAvailableSnacks());
    QVERIFY(configuration->availableSnacks()->rowCount() > 0);
    QVERIFY(fixture.execute({ damage }));

    QList<bool> flags;
    QObject context;
    connect(configuration, &Configuration::isReloadingPostEditorChanged, &context,
        [&flags, configuration] { flags << configuration->isReloadingPostEditor(); });
    LogCatcher log;
    QVERIFY(!configuration->reloadPostEditor());
    // A negative level marks a step that reports for itself: its own line must be there and
    // reloadPostEditor() must add none. Otherwise exactly one line with the method's prefix and
    // the given level is expected.
    if (level < 0) {
        QVERIFY(log.contains(line));
        QCOMPARE(log.count(QStringLiteral("bool Configuration::reloadPostEditor()")), 0);
    } else {
        QCOMPARE(log.count(QStringLiteral("bool Configuration::reloadPostEditor() ") + line, level), 1);
    }
    // The flag is cleared on failure too.
    QCOMPARE(flags, QList<bool>({ true, false }));
    QVERIFY(!configuration->isReloadingPostEditor());
    QVERIFY(configuration->isLoaded());

    // No list keeps a product that the reload released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // For "cup types" both sides are true and the loop below has nothing to visit. For "physical
    // layout" both are false, and each remaining snack must still belong to the configuration.
    QCOMPARE(configuration->availableSnackList().isEmpty(), productsReplaced);
    QCOMPARE(configuration->availableSnacks()->rowCount() == 0, productsReplaced);
    for (Product *product : configuration->availableSnackList())
        QVERIFY(configuration->products().contains(product));
    fixture.makeCurrent(nullptr);
}

QTEST_GUILESS_MAIN(TestConfigurationPostEditor)
#include "tst_configurationposteditor.moc"
