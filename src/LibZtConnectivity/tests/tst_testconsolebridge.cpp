/*
 * Tests the console from the outside: commands go through a socat process to the port this process
 * listens on, and the effect of a change is read from the database file rather than believed from
 * the reply. The environment with its loaded configuration group and the manager are built once
 * and shared by all slots. Client and console meet only through the event loop of this process, so
 * the waits inside SocatClient are also what lets the console work. Later slots also drive the
 * payment line and the machine states directly, and the log slot comes last because it fills the
 * log files until they rotate.
 */
#include "BridgeTestEnvironment.h"
#include "GuiManagerFixture.h"
#include "LogCatcher.h"
#include "ProcNetTcp.h"
#include "SocatClient.h"
#include "SqliteShell.h"

#include "bridge/Bridge.h"
#include "common/ConnectivityLog.h"
#include "common/Manager.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "kio/staticsettings/Paths.h"
#include "machine/CpuStateMachine.h"
#include "payment/Executive.h"
#include "payment/Payment.h"
#include "payment/hi/HiManager.h"
#include "product/Product.h"
#include "userselection/UserSelectionManager.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using LinesOrder = kio::persistence::Logs::LinesOrder;

// The console end to end: an outside socat client against the real bridge on the fixture's configuration
// group, every change judged in the group file by the in-process SQLite judge.
class TestTestConsoleBridge : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: the switch is set before the manager reads it, the group is loaded before
    // the manager gets the bridge, and the port is checked for other owners before the console
    // tries to take it.
    void initTestCase()
    {
        qputenv("KIO_ENABLE_TEST_CONSOLE", "1");
        m_environment = std::make_unique<BridgeTestEnvironment>();
        QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
        QVERIFY(m_environment->loadFirstGroup());
        // Without this check a listener of another process would look like a fault of the console,
        // or would answer the tests in its place.
        QString const taken = foreignListeners(5133);
        QVERIFY2(taken.isEmpty(), qPrintable(QStringLiteral("Port 5133 is taken: ") + taken));
        m_manager = std::make_unique<connectivity::Manager>(m_environment->bridge(), nullptr);
        // Checked without running the event loop in between: the console has to listen by the time
        // the constructor returns.
        QVERIFY2(listensInProcess(5133),
            qPrintable(QStringLiteral("The console did not listen: ") + foreignListeners(5133)));
        // The list must hold exactly this entry, so listening on a further address, beyond the
        // loopback one, fails the test.
        QCOMPARE(listeningAddresses(5133), QStringList { QStringLiteral("127.0.0.1:5133") });
        // The typed null carries no object; its type tells createImp() which interface is wanted.
        // No parent is given, so the result belongs to the unique_ptr and only the folder name is
        // kept.
        std::unique_ptr<kio::staticsettings::Paths> const paths(
            m_environment->bridge().staticSettingsFactory->createImp(
                static_cast<kio::staticsettings::Paths *>(nullptr), nullptr));
        m_logsFolder = paths->logs();
        // Some recipe of the fixture that surely exists, for the commands that need one. An empty
        // or failed query converts to 0, which the check below refuses.
        m_recipe = sql(QStringLiteral("SELECT MIN(id_recipe) FROM Recipe")).toInt();
        QVERIFY(m_recipe > 0);
    }

    // Takes down in reverse order: the manager works on the bridge, so it goes before the group is
    // unloaded and the environment is destroyed.
    void cleanupTestCase()
    {
        m_manager.reset();
        QVERIFY(m_environment->unloadGroup());
        m_environment.reset();
    }

    // Follows one recipe through its life: step, ingredient, recipe, then listing, updates and
    // deletion. Each stage uses the ids returned by the earlier ones.
    void recipesStepsAndIngredients()
    {
        SocatClient client;
        QVERIFY(client.started());
        QString const stepReply = client.result("createStep Milk 4 150 200 7");
        // The blank after OK is part of the check: it demands a number, so a bare "OK", a "NOK"
        // and the empty text of a timeout all fail here.
        QVERIFY2(stepReply.startsWith(QLatin1String("OK ")), qPrintable(stepReply));
        // Skips the three characters of "OK ", so "OK 12" gives 12.
        int const step = stepReply.mid(3).toInt();
        QCOMPARE(sql(QStringLiteral("SELECT description FROM Preparation_Step WHERE id_preparation = %1").arg(step)),
            QStringLiteral("Milk"));
        QString const ingredientReply
            = client.result(QStringLiteral("createIngredient Cocoa %1 2 2 70 90 50").arg(step).toLatin1());
        QVERIFY2(ingredientReply.startsWith(QLatin1String("OK ")), qPrintable(ingredientReply));
        int const ingredient = ingredientReply.mid(3).toInt();
        // The two columns are joined into one text, so one comparison covers the owning step and
        // the dose; 70 is the fifth word after the command name.
        QCOMPARE(sql(QStringLiteral("SELECT id_preparation || '|' || dose FROM Ingredient WHERE id_ingredient = %1")
                         .arg(ingredient)),
            QStringLiteral("%1|70").arg(step));
        QString const recipeReply = client.result(QStringLiteral("createRecipe Latte %1 0").arg(step).toLatin1());
        QVERIFY2(recipeReply.startsWith(QLatin1String("OK ")), qPrintable(recipeReply));
        int const recipe = recipeReply.mid(3).toInt();
        // The step is tied to the recipe by a row of the link table; exactly one is expected, so a
        // doubled link fails as well.
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Recipe_link_Preparation WHERE id_recipe = %1 AND "
                                    "id_preparation = %2")
                         .arg(recipe)
                         .arg(step)),
            QStringLiteral("1"));
        // Creating the recipe also stores translations of its name, one row per language, sorted
        // by language id.
        QCOMPARE(translations(QStringLiteral("Latte")), QStringLiteral("111|Latte-es\n140|Latte-zu"));

        // The bridge names an ingredient after its canister and bounds its weight by the canister's.
        QRegularExpression const whole(
            QStringLiteral("       \\* Ingredient: \\n          - id: %1\\n          - name: "
                           "[^\\n]*\\n          - type: 2\\n          - ingredient: 2\\n"
                           "          - weight \\(dg\\): 70\\n          - max weight "
                           "\\(dg\\): [0-9]+\\n$")
                .arg(ingredient));
        // The listing may arrive in pieces. The pattern is anchored at the end, so the wait goes
        // on until the last line, the maximum weight, is complete; its number is left open because
        // it comes from the canister.
        QByteArray const listing = client.textMatching(QStringLiteral("showRecipe %1").arg(recipe).toLatin1(), whole);
        // Matched again because textMatching() also returns what it has when the time runs out;
        // the listing is then printed with the failure.
        QVERIFY2(whole.match(QString::fromLatin1(listing)).hasMatch(), listing.constData());
        // The pattern covers only the tail, so the head of the listing, with recipe and step, is
        // compared here literally.
        QVERIFY2(
            listing.startsWith(QStringLiteral(
                " * Recipe: \n    - id: %1\n    - name: Latte\n    * Step: \n       - id: %2\n       - desc: Milk\n")
                                   .arg(recipe)
                                   .arg(step)
                                   .toLatin1()),
            listing.constData());

        // An update answers with the id it was given, which shows that the step was changed in
        // place and not replaced.
        QCOMPARE(client.result(QStringLiteral("updateStep %1 Strong 40 60").arg(step).toLatin1()),
            QStringLiteral("OK %1").arg(step));
        QCOMPARE(sql(QStringLiteral("SELECT description FROM Preparation_Step WHERE id_preparation = %1").arg(step)),
            QStringLiteral("Strong"));
        // Moves the dose from 70 to 80; the query below shows that the new value reached the file.
        QCOMPARE(
            client.result(QStringLiteral("updateIngredient %1 %2 Cocoa 2 80 95").arg(ingredient).arg(step).toLatin1()),
            QStringLiteral("OK %1").arg(ingredient));
        QCOMPARE(sql(QStringLiteral("SELECT dose FROM Ingredient WHERE id_ingredient = %1").arg(ingredient)),
            QStringLiteral("80"));
        // A step type without counterpart: the bridge throws, the console answers "NOK" and serves on.
        QCOMPARE(client.result("createStep Bad 5 1 2 3"), QStringLiteral("NOK"));
        // Deletions answer with a bare "OK", without an id, so the whole reply is compared.
        QCOMPARE(client.result(QStringLiteral("deleteIngredient %1 %2").arg(ingredient).arg(step).toLatin1()),
            QStringLiteral("OK"));
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Ingredient WHERE id_ingredient = %1").arg(ingredient)),
            QStringLiteral("0"));
        QCOMPARE(client.result(QStringLiteral("deleteRecipe %1").arg(recipe).toLatin1()), QStringLiteral("OK"));
        QCOMPARE(
            sql(QStringLiteral("SELECT COUNT(*) FROM Recipe WHERE id_recipe = %1").arg(recipe)), QStringLiteral("0"));
        // Once deleted, the recipe is unknown to the console too, not just gone from the file.
        QCOMPARE(client.result(QStringLiteral("showRecipe %1").arg(recipe).toLatin1()), QStringLiteral("NOK"));
    }

    // Creates a customization on the fixture's recipe and an adjustment below it, then removes
    // them from the inside out.
    void customizationsAndAdjustments()
    {
        SocatClient client;
        QVERIFY(client.started());
        QString const reply
            = client.result(QStringLiteral("createCustomization 9 1 0 Sweet 5 3 0 %1").arg(m_recipe).toLatin1());
        QVERIFY2(reply.startsWith(QLatin1String("OK ")), qPrintable(reply));
        int const customization = reply.mid(3).toInt();
        // The label and the step count are the fourth and fifth words after the command name:
        // Sweet and 5.
        QCOMPARE(sql(QStringLiteral("SELECT label || '|' || step_count FROM Customization WHERE id_customization = %1")
                         .arg(customization)),
            QStringLiteral("Sweet|5"));
        QString const adjustmentReply = client.result(
            QStringLiteral("createWaterAdjustment %1 %2 4 20 80").arg(customization).arg(m_recipe).toLatin1());
        QVERIFY2(adjustmentReply.startsWith(QLatin1String("OK ")), qPrintable(adjustmentReply));
        int const adjustment = adjustmentReply.mid(3).toInt();
        // Reads the owner from the adjustment's row, so an adjustment stored under another
        // customization does not pass.
        QCOMPARE(sql(QStringLiteral("SELECT id_customization FROM Customization_Adjustment WHERE "
                                    "id_customization_adjustment = %1")
                         .arg(adjustment)),
            QString::number(customization));
        // The awaited end carries the deeper indentation of the adjustment and its type 2; the
        // customization's own line, "    - type: 9", therefore does not end the wait early.
        QCOMPARE(
            client.text(QStringLiteral("showCustomization %1").arg(customization).toLatin1(), "       - type: 2\n"),
            QStringLiteral(" * Customization: \n    - id: %1\n    - name: Sweet\n    - type: 9\n    * Adjustment: \n"
                           "       - id: %2\n       - type: 2\n")
                .arg(customization)
                .arg(adjustment)
                .toLatin1());
        // A customisation type without counterpart.
        QCOMPARE(client.result(QStringLiteral("createCustomization 3 1 0 Odd 5 3 0 %1").arg(m_recipe).toLatin1()),
            QStringLiteral("NOK"));
        // Deleted while its customization still exists, so the missing row is the work of
        // deleteAdjustment and not a consequence of the next deletion.
        QCOMPARE(client.result(QStringLiteral("deleteAdjustment %1").arg(adjustment).toLatin1()), QStringLiteral("OK"));
        QCOMPARE(
            sql(QStringLiteral("SELECT COUNT(*) FROM Customization_Adjustment WHERE id_customization_adjustment = %1")
                    .arg(adjustment)),
            QStringLiteral("0"));
        QCOMPARE(client.result(QStringLiteral("deleteCustomization %1").arg(customization).toLatin1()),
            QStringLiteral("OK"));
        QCOMPARE(
            sql(QStringLiteral("SELECT COUNT(*) FROM Customization WHERE id_customization = %1").arg(customization)),
            QStringLiteral("0"));
    }

    // Builds a beverage and a category around it, then changes the category, the global layout and
    // the displayed list.
    void categoriesAndBeverages()
    {
        SocatClient client;
        QVERIFY(client.started());
        // The beverage is made from the fixture's recipe; its id is needed for the category that
        // lists it.
        QString const beverageReply = client.result(QStringLiteral("createBeverage Mocha %1").arg(m_recipe).toLatin1());
        QVERIFY2(beverageReply.startsWith(QLatin1String("OK ")), qPrintable(beverageReply));
        int const product = beverageReply.mid(3).toInt();
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Product WHERE id_product = %1").arg(product)),
            QStringLiteral("1"));
        // The languages differ from those of a recipe name: here the rows belong to 37 and 58, in
        // the recipe test to 111 and 140.
        QCOMPARE(translations(QStringLiteral("Mocha")), QStringLiteral("37|Mocha-fr\n58|Mocha-it"));

        QString const categoryReply
            = client.result(QStringLiteral("createCategory Hot 1 1 2 3 %1").arg(product).toLatin1());
        QVERIFY2(categoryReply.startsWith(QLatin1String("OK ")), qPrintable(categoryReply));
        int const category = categoryReply.mid(3).toInt();
        QCOMPARE(sql(QStringLiteral("SELECT title FROM Product_Category WHERE product_category_id = %1").arg(category)),
            QStringLiteral("Hot"));
        // Unlike updateStep, this command answers without an id. The title changes from Hot to
        // Cold and the product stays in the category.
        QCOMPARE(
            client.result(QStringLiteral("updateCategory %1 Cold 1 1 2 2 %2").arg(category).arg(product).toLatin1()),
            QStringLiteral("OK"));
        QCOMPARE(sql(QStringLiteral("SELECT title FROM Product_Category WHERE product_category_id = %1").arg(category)),
            QStringLiteral("Cold"));
        // The new title gets translations of its own, just as a name given at creation does.
        QCOMPARE(translations(QStringLiteral("Cold")), QStringLiteral("37|Cold-fr\n58|Cold-it"));
        // The displayed categories are kept as JSON text in one column; both spellings, with and
        // without a blank after the colon, are accepted.
        QString const display = sql(QStringLiteral("SELECT categories_displayed FROM Configuration"));
        QVERIFY2(display.contains(QStringLiteral("\"id\":%1").arg(category))
                || display.contains(QStringLiteral("\"id\": %1").arg(category)),
            qPrintable(display));
        // The three words are the switch, the rows and the columns: 1 3 4 comes back below as
        // true, 3 and 4.
        QCOMPARE(client.result("updateCategoriesConfig 1 3 4"), QStringLiteral("OK"));
        QByteArray const config = client.text("showCategoriesConfig", "    - columns: 4\n");
        QCOMPARE(config,
            QByteArray(" * Categories global configuration: \n    - enabled: true\n    - rows: 3\n    - columns: 4\n"));
        // The wait ends with the product lines of Mocha, and the renamed category is then looked
        // for in everything that came up to there, since the fixture's own categories may be
        // listed as well.
        QByteArray const listing = client.text("showCategories",
            QStringLiteral("    * Product: \n       - id: %1\n       - name: Mocha\n").arg(product).toLatin1());
        QVERIFY2(listing.contains(
                     QStringLiteral(" * Category: \n    - id: %1\n    - name: Cold\n").arg(category).toLatin1()),
            listing.constData());
        // Outside the images folder: refused, nothing changes.
        QCOMPARE(client.result(QStringLiteral("setCategoryImage %1 /etc/passwd").arg(category).toLatin1()),
            QStringLiteral("NOK"));
        // Where the accepted command above has 1 after the title, this one has 12; the console
        // refuses it and goes on serving the same client.
        QCOMPARE(client.result("createCategory Odd 12 1 2 3 0"), QStringLiteral("NOK"));
        // No reply at all: the row goes.
        client.sendOnly(QStringLiteral("deleteCategory %1").arg(category).toLatin1());
        // With no reply to wait for, the file is polled for up to 20 seconds; the polling also
        // runs the events in which the console reads and executes the command.
        QTRY_COMPARE_WITH_TIMEOUT(
            sql(QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE product_category_id = %1").arg(category)),
            QStringLiteral("0"), 20000);
        // This reply also shows that the connection still works after the silent deletion.
        QCOMPARE(client.result("setDisplayedCategories 0"), QStringLiteral("OK"));
    }

    // The Tavlo device's files and remote selections through the payment line's Hi manager and the machine's
    // states, as the bridge re-emits them.
    void tavloAnswers()
    {
        using Hi = payment::hi::HiManager;
        // Without a payment object the pointer is null, and the check below ends the test instead
        // of a crash.
        Hi *const hi = m_environment->payment() ? m_environment->payment()->hiManager() : nullptr;
        QVERIFY(hi);
        hi->setEnabled(true);
        QList<QPair<int, QByteArray>> sent;
        // The handle is kept because the lambda writes to the local list by reference, while the
        // test object lives on; the connection has to be cut before this function returns.
        QMetaObject::Connection const sending
            = connect(hi, &Hi::fileToDevice, this, [&sent](Hi::FileType type, QByteArray const &file) {
                  sent.append({ int(type), file });
              });
        // A bare price table goes in and a complete configuration comes out: a generated head
        // starting with "Configuration-", followed by the table unchanged at the end.
        hi->onFileFromDevice(Hi::PricesTable, QByteArrayLiteral("prices"));
        QTRY_COMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).first, int(Hi::CompleteConfig));
        QVERIFY2(sent.at(0).second.startsWith("Configuration-") && sent.at(0).second.endsWith("prices"),
            sent.at(0).second.constData());

        // Leaving technical intervention sends the latest table again, as a complete configuration.
        QVERIFY(m_environment->gui().enterState(CpuStateMachine::StateTechnicalIntervention));
        // Reaching the ready state is what leaves technical intervention and triggers the second
        // sending; no new table is handed in between.
        QVERIFY(m_environment->gui().enterState(CpuStateMachine::StateReady));
        QTRY_COMPARE(sent.size(), 2);
        QCOMPARE(sent.at(1).first, int(Hi::CompleteConfig));
        QVERIFY(sent.at(1).second.endsWith("prices"));
        // The table is the same, so the difference lies in the part before it: a repeated sending
        // is not a byte-for-byte copy of the first.
        QVERIFY(sent.at(1).second != sent.at(0).second);
        // From here on nothing is added to the list, whatever the remote selection below sets off.
        disconnect(sending);

        // A remote selection by item number selects that product.
        Product *chosen = nullptr;
        // The first product of the beverage type is enough; the others are passed over, and a
        // configuration without a beverage fails the check after the loop.
        for (Product *product : gCoreEnv->configuration()->products()) {
            if (product->productType() == Product::BeverageType) {
                chosen = product;
                break;
            }
        }
        QVERIFY(chosen);
        // Available as the selection asks, whatever the fixture's canisters say.
        chosen->setIsAvailable(true);
        // Reads the flag back, because a product that stayed unavailable would make the selection
        // fail further down for a less obvious reason.
        QVERIFY2(chosen->isAvailable(), qPrintable(chosen->name()));
        QVERIFY(chosen->setItemNumber(4321));
        // The customer selection takes the product (its own copy: the delivery that follows may end it again).
        LogCatcher lines;
        // The field is called productId but is filled with the item number given to the product
        // above, 4321, and not with its database id.
        Executive::RemoteSelection selection;
        selection.productId = 4321;
        hi->onRemoteSelection(selection);
        // The selection is seen by its log line, which names the product; exactly one is expected,
        // so a selection carried out twice fails.
        QTRY_COMPARE(lines.count(QStringLiteral("Beverage selected \"%1\"").arg(chosen->name())), 1);
    }

    // Works on the real files: first the contents of two short lines, then rotation under load.
    void connectivityLogFile()
    {
        connectivity::ConnectivityLog &log = connectivity::ConnectivityLog::instance();
        // The wildcard catches the primary file along with any rotated ones.
        QStringList const files = QDir(logsFolder()).entryList({ QStringLiteral("Connectivity*") }, QDir::Files);
        QVERIFY2(files.contains(QStringLiteral("Connectivity.log")), qPrintable(logsFolder()));
        log.write(QStringLiteral("Console"), QStringLiteral("first"));
        // The accented letter has to come back unchanged, which tests the encoding on the way to
        // the file and back.
        log.write(QStringLiteral("Console"), QStringLiteral("second \u00e9"));
        QStringList const lines = log.totalContent(LinesOrder::OldestFirst);
        // Earlier slots may have logged lines too, so only the last two are judged; the size is
        // checked first because they are addressed from the end.
        QVERIFY2(lines.size() >= 2, qPrintable(lines.join('\n')));
        QVERIFY(lines.at(lines.size() - 2).endsWith(QStringLiteral(" || Console | first")));
        QVERIFY(lines.last().endsWith(QStringLiteral(" || Console | second \u00e9")));
        QCOMPARE(log.pageContent(0, 1, LinesOrder::NewestFirst), QStringList { lines.last() });
        // Rotated at its size, five files kept beside the primary one.
        QString const big(100000, QLatin1Char('x'));
        // 200 lines of 100000 characters make about 20 MB, the volume of eight files of 2.5 MB.
        // That is more than six files hold, so the oldest have to be dropped.
        for (int i = 0; i < 200; ++i)
            log.write(QStringLiteral("Fill"), big);
        QStringList const rotated = QDir(logsFolder()).entryList({ QStringLiteral("Connectivity*") }, QDir::Files);
        // The primary file and five older ones: fewer would mean lost history, more would mean
        // that old files are not removed.
        QCOMPARE(rotated.size(), 6);
        // A file may pass its limit by one line. Such a line has 100035 bytes: 23 for the stamp,
        // 11 for the separators and the word Fill, the text and the line break. The margin of
        // 100100 covers it. The names are appended directly, so the folder text has to end with a
        // separator.
        for (QString const &name : rotated)
            QVERIFY(QFileInfo(logsFolder() + name).size() <= 2500000 + 100100);
    }

private:
    // Runs the statement on the group file itself, independently of the bridge. The trimming
    // removes the final line break, so a single value compares directly; no row gives an empty
    // text.
    QString sql(QString const &statement) const
    {
        return sqliteshell::run(m_environment->gui().groupFile(), statement).trimmed();
    }
    // Gives one line per language, as "id|text". The sorting makes the result comparable as a
    // whole. The text is placed between single quotes in the statement, so it must not contain
    // one.
    QString translations(QString const &text) const
    {
        return sql(
            QStringLiteral("SELECT t.language_id || '|' || t.typed_strings_translation FROM Typed_Strings s JOIN "
                           "Typed_Strings_Translations t ON t.id_typed_strings = s.id_typed_strings WHERE "
                           "s.typed_strings = '%1' ORDER BY t.language_id")
                .arg(text));
    }
    QString logsFolder() const { return m_logsFolder; }

    // Declared before the manager so that it is destroyed after it, even when cleanupTestCase()
    // did not get to reset them.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
    std::unique_ptr<connectivity::Manager> m_manager;
    // Stays at -1, which is no valid id, until initTestCase() has read a recipe from the group
    // file.
    int m_recipe = -1;
    // Filled in initTestCase() after the manager is built; empty until then.
    QString m_logsFolder;
};

QTEST_MAIN(TestTestConsoleBridge)

#include "tst_testconsolebridge.moc"
