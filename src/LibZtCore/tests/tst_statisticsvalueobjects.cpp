/*
 * Checks the small objects that carry ingredient, vend token and satisfaction statistics, and the
 * per-tube coin record of the audit report. The setter and satisfaction tests work on plain stack
 * objects, while the others open a StatisticsFixture and go through its hub and database. The last
 * test joins the parts: it fills a shared extractor array, walks the report in chunks or over a
 * pseudo-terminal while a timer keeps logging events, and then puts the array back. The fixture
 * and the encryption flag are state shared by the tests, so openFixture sets them in a fixed order
 * and cleanup drops them after each data row.
 */
#include "LogCatcher.h"
#include "PtyPair.h"
#include "QmlWarningCollector.h"
#include "RawFile.h"
#include "StatisticsFixture.h"
#include "TerminalProcess.h"
#include "TestCatalogues.h"

#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "database/Transaction.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"
#include "recipes/Canister.h"
#include "statistics/AuditDevicesManager.h"
#include "statistics/Evadts.h"
#include "statistics/EvadtsWalkObjects.h"
#include "statistics/IngredientStatistics.h"
#include "statistics/SatisfactionStatistics.h"
#include "statistics/Statistics.h"
#include "statistics/StatisticsDatabasePlugin.h"
#include "statistics/VendTokenStatistics.h"
#include "translation/Translator.h"

#include "HardwareInterface.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <new>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace valueobjects {

// The change signals of the three objects, in the order they came.
struct SignalRecorder
{
    // Listens to all three objects at once, so a signal from an object the test did not touch
    // would show up in the list too. The lambdas hold this and are connected without a context
    // object, so they stay connected as long as the sender lives. The recorder must therefore stay
    // at its address while signals can still come, and must not be copied or moved.
    SignalRecorder(IngredientStatistics &ingredient, VendTokenStatistics &token, SatisfactionStatistics &satisfaction)
    {
        // Returns a functor without parameters, which Qt accepts for a signal whatever arguments
        // that signal carries. The captured name is a string literal, so the pointer stays valid
        // for as long as the connection does.
        auto record = [this](char const *name) { return [this, name] { received.append(QLatin1String(name)); }; };
        QObject::connect(&ingredient, &IngredientStatistics::productIdChanged, record("productIdChanged"));
        QObject::connect(&ingredient, &IngredientStatistics::logicalIdChanged, record("logicalIdChanged"));
        QObject::connect(&ingredient, &IngredientStatistics::quantityVendedSinceLastResetChanged,
            record("quantityVendedSinceLastResetChanged"));
        QObject::connect(&ingredient, &IngredientStatistics::quantityVendedSinceInitChanged,
            record("quantityVendedSinceInitChanged"));
        QObject::connect(&ingredient, &IngredientStatistics::stringIdChanged, record("stringIdChanged"));
        QObject::connect(&token, &VendTokenStatistics::valueChanged, record("valueChanged"));
        QObject::connect(&token, &VendTokenStatistics::acceptedCountChanged, record("acceptedCountChanged"));
        QObject::connect(
            &token, &VendTokenStatistics::acceptedCountSinceResetChanged, record("acceptedCountSinceResetChanged"));
        QObject::connect(&satisfaction, &SatisfactionStatistics::deliveriesSinceLastQuestionnaireChanged,
            record("deliveriesSinceLastQuestionnaireChanged"));
        QObject::connect(&satisfaction, &SatisfactionStatistics::reseted, record("reseted"));
    }

    QStringList received;
};

// Writes an entry of the data dictionary in place.
template <typename... Args> void fill(EvadtsExtr &entry, Args &&...args)
{
    // The old entry is destroyed and a new one built at the same address, so pointers to the array
    // element stay usable. With no further arguments the entry becomes a default-constructed one,
    // which is how the walk test empties the array again.
    entry.~EvadtsExtr();
    new (&entry) EvadtsExtr(std::forward<Args>(args)...);
}

// Makes an entry whose value comes from calling a method by name on the object being walked. The
// name is looked up at run time, so a misspelt method is not caught by the compiler.
void fillMethod(EvadtsExtr &entry, char const *name, char const *method)
{
    fill(entry, QLatin1String(name), AbstractEvadtsExtr::ExtractorTypeMethod, QLatin1String(method), QString(), 40,
        BaseEvadtsCustomizationSettings::Off);
}

// The token is made without a parent. The walk test passes its tokens straight to setCoinsFromMDB
// and keeps no pointer to them.
Token *coin(int value, int count, bool routable)
{
    auto *token = new Token;
    token->setValue(value);
    token->setCount(count);
    token->setRoutable(routable);
    token->setTokenType(Token::TokenTypeCoin);
    return token;
}

} // namespace valueobjects

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, and cleanup runs after each row, so no row sees the
// fixture of the row before.
class TestStatisticsValueObjects : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void setterSignals_data();
    void setterSignals();
    void stringIdInTwoLanguages();
    void satisfactionAnswers();
    void satisfactionReset_data();
    void satisfactionReset();
    void propertiesFromQml();
    void perTubeRecord_data();
    void perTubeRecord();
    void perTubeRecordInTheWalk_data();
    void perTubeRecordInTheWalk();

private:
    // Replaces any open fixture by a new one, on an enciphered or a plain database. Must be called
    // before m_fixture is used, because cleanup leaves that pointer null.
    void openFixture(bool enciphered);
    void exec(QStringList const &statements) const;

    // Null in the tests that need no database, such as setterSignals and the two satisfaction
    // tests.
    std::unique_ptr<StatisticsFixture> m_fixture;
};

void TestStatisticsValueObjects::initTestCase()
{
    // Registration holds for the whole process, so once before the first test is enough.
    qmlRegisterType<IngredientStatistics>("com.zt", 1, 0, "IngredientStatistics");
    qmlRegisterType<VendTokenStatistics>("com.zt", 1, 0, "VendTokenStatistics");
}

void TestStatisticsValueObjects::cleanup()
{
    // The fixture goes first, so that its teardown still runs under the encryption setting it was
    // opened with. Clearing the flag afterwards keeps an enciphered row from affecting the next
    // test.
    m_fixture.reset();
    EncryptedMachine.set(false);
}

void TestStatisticsValueObjects::openFixture(bool enciphered)
{
    // The explicit reset matters: assigning the result of make_unique alone would build the new
    // fixture while the old one is still alive. The flag has to be set before the constructor
    // runs, since the fixture has already tried to open its database when the constructor returns.
    m_fixture.reset();
    EncryptedMachine.set(enciphered);
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->opened);
}

// Runs all the statements in one transaction. The first failing statement ends the method before
// commit is reached, and its text becomes the failure message.
void TestStatisticsValueObjects::exec(QStringList const &statements) const
{
    StatisticsDatabasePlugin *plugin = m_fixture->hub()->plugin();
    Transaction transaction(plugin);
    for (QString const &statement : statements) {
        // A new query for each statement, gone at the end of the loop body, so no query is still
        // active when the transaction commits.
        QSqlQuery query(plugin->db());
        QVERIFY2(query.exec(statement), qPrintable(statement));
    }
    QVERIFY(transaction.commit());
}

// The rows named unchanged pass 0, the value a new object already has, and expect no signal at
// all. The other rows expect the exact signals in their exact order, because setterSignals
// compares the whole list.
void TestStatisticsValueObjects::setterSignals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("setter");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("expected");

    // The string id is built from the product id and the logical id, so a change of either must
    // also announce stringIdChanged, after the signal of the property itself. The quantities are
    // not part of that text and announce only themselves.
    QTest::newRow("product id") << "ingredient" << QByteArray("setProductId") << 12
                                << QStringList { "productIdChanged", "stringIdChanged" };
    QTest::newRow("product id unchanged") << "ingredient" << QByteArray("setProductId") << 0 << QStringList();
    QTest::newRow("logical id") << "ingredient" << QByteArray("setLogicalId") << 2
                                << QStringList { "logicalIdChanged", "stringIdChanged" };
    QTest::newRow("logical id unchanged") << "ingredient" << QByteArray("setLogicalId") << 0 << QStringList();
    QTest::newRow("quantity since reset") << "ingredient" << QByteArray("setQuantityVendedSinceLastReset") << 30
                                          << QStringList { "quantityVendedSinceLastResetChanged" };
    QTest::newRow("quantity since init") << "ingredient" << QByteArray("setQuantityVendedSinceInit") << 40
                                         << QStringList { "quantityVendedSinceInitChanged" };
    QTest::newRow("quantity unchanged") << "ingredient" << QByteArray("setQuantityVendedSinceInit") << 0
                                        << QStringList();
    QTest::newRow("token value") << "token" << QByteArray("setValue") << 50 << QStringList { "valueChanged" };
    QTest::newRow("token value unchanged") << "token" << QByteArray("setValue") << 0 << QStringList();
    QTest::newRow("accepted count") << "token" << QByteArray("setAcceptedCount") << 3
                                    << QStringList { "acceptedCountChanged" };
    QTest::newRow("accepted since reset")
        << "token" << QByteArray("setAcceptedCountSinceReset") << 1 << QStringList { "acceptedCountSinceResetChanged" };
    QTest::newRow("deliveries") << "satisfaction" << QByteArray("setDeliveriesSinceLastQuestionnaire") << 4
                                << QStringList { "deliveriesSinceLastQuestionnaireChanged" };
    QTest::newRow("deliveries unchanged")
        << "satisfaction" << QByteArray("setDeliveriesSinceLastQuestionnaire") << 0 << QStringList();
}

void TestStatisticsValueObjects::setterSignals()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, setter);
    QFETCH(int, value);
    QFETCH(QStringList, expected);
    IngredientStatistics ingredient;
    VendTokenStatistics token;
    SatisfactionStatistics satisfaction;
    valueobjects::SignalRecorder recorder(ingredient, token, satisfaction);
    // Maps the setter name of the data row to a call on the matching local object. The lambdas
    // hold the locals by reference, so the map must not outlive this method.
    QMap<QByteArray, std::function<void(int)>> const setters {
        { "setProductId", [&](int v) { ingredient.setProductId(v); } },
        { "setLogicalId", [&](int v) { ingredient.setLogicalId(v); } },
        { "setQuantityVendedSinceLastReset", [&](int v) { ingredient.setQuantityVendedSinceLastReset(v); } },
        { "setQuantityVendedSinceInit", [&](int v) { ingredient.setQuantityVendedSinceInit(v); } },
        { "setValue", [&](int v) { token.setValue(v); } },
        { "setAcceptedCount", [&](int v) { token.setAcceptedCount(v); } },
        { "setAcceptedCountSinceReset", [&](int v) { token.setAcceptedCountSinceReset(v); } },
        { "setDeliveriesSinceLastQuestionnaire", [&](int v) { satisfaction.setDeliveriesSinceLastQuestionnaire(v); } },
    };
    // QMap::value gives an empty std::function for an unknown key, and calling that throws. The
    // check turns a misspelt name in a data row into an ordinary test failure.
    QVERIFY(setters.contains(setter));
    setters.value(setter)(value);
    QCOMPARE(recorder.received, expected);
    // A type that is neither ingredient nor token falls through to the satisfaction object. The
    // casts give the branches a common type, which the conditional operator needs here.
    QObject const *object = type == QLatin1String("ingredient") ? static_cast<QObject const *>(&ingredient)
        : type == QLatin1String("token")                        ? static_cast<QObject const *>(&token)
                                                                : static_cast<QObject const *>(&satisfaction);
    // The property of the setter reads the value.
    QByteArray property = setter.mid(3);
    // The property name follows from the setter name: setProductId loses its first three
    // characters, giving ProductId, and the lower-case first letter makes it productId. A new row
    // works only if its property keeps to this naming.
    property[0] = char(QChar::toLower(ushort(property.at(0))));
    QCOMPARE(object->property(property.constData()).toInt(), value);
    // The same value again says nothing.
    recorder.received.clear();
    setters.value(setter)(value);
    QVERIFY(recorder.received.isEmpty());
    // The ingredient name is stored without a signal.
    ingredient.setIngredientName(QStringLiteral("Cocoa"));
    QCOMPARE(ingredient.ingredientName(), QStringLiteral("Cocoa"));
    QVERIFY(recorder.received.isEmpty());
}

void TestStatisticsValueObjects::stringIdInTwoLanguages()
{
    openFixture(false);
    CoreEnvironment *environment = m_fixture->group->environment();
    // The catalogues are installed before a language is chosen, so that the texts compared below
    // can be found in them.
    QVERIFY(installTestCatalogues(*environment));
    environment->translator()->setLanguage(QLocale::English, true);
    IngredientStatistics ingredient;
    ingredient.setProductId(12);
    ingredient.setLogicalId(Canister::MilkCanister);
    ingredient.setIngredientName(QStringLiteral("Skimmed milk"));
    // The first part is the translated name of the canister for the logical id, the last part the
    // product id. The ingredient name, Skimmed milk, does not enter the text.
    QCOMPARE(ingredient.stringId(), QStringLiteral("Milk ID : 12"));
    environment->translator()->setLanguage(QLocale::Italian, false);
    // No setter was called since the English text was read, so the text has to be made anew in the
    // current language when it is read, not kept from the time the ids were set.
    QCOMPARE(ingredient.stringId(), QStringLiteral("Latte in polvere ID : 12"));
    QCOMPARE(ingredient.property("stringId").toString(), QStringLiteral("Latte in polvere ID : 12"));
    // A logical id no canister has.
    ingredient.setLogicalId(999);
    // An unknown logical id still gives a usable text: the canister name becomes Not Code, while
    // the product id 12 stays. Italian is the current language here.
    QCOMPARE(ingredient.stringId(), QStringLiteral("Not Code ID : 12"));
    QCOMPARE(ingredient.ingredientName(), QStringLiteral("Skimmed milk"));
    // Goes back to English, the language in which propertiesFromQml later expects its canister
    // name.
    environment->translator()->setLanguage(QLocale::English, false);
}

void TestStatisticsValueObjects::satisfactionAnswers()
{
    SatisfactionStatistics statistics;
    QSignalSpy deliveries(&statistics, &SatisfactionStatistics::deliveriesSinceLastQuestionnaireChanged);
    QSignalSpy reseted(&statistics, &SatisfactionStatistics::reseted);
    // Answers outside 0 to 4 are dropped, here 5 and -1. What remains is 0 once, 2 once and 4
    // three times, which gives the counts 1, 0, 1, 0, 3.
    for (int answer : { 4, 4, 4, 5, -1, 0, 2 })
        statistics.addAnswer(answer);
    // The dictionary calls the counts by name for an integer.
    QList<int> counts;
    // The methods are listed in the order of the answers they count, from 0 for no answer to 4 for
    // very happy, so the collected list can be compared directly with counts().
    for (char const *method : { "answerNoAnswerCount", "answerVeryUnhappyCount", "answerUnhappyCount",
             "answerHappyCount", "answerVeryHappyCount" }) {
        // Starts at -1, which no count can be, so a call that left the variable alone would not
        // pass for a count of 0.
        qint32 count = -1;
        QVERIFY(QMetaObject::invokeMethod(&statistics, method, Qt::DirectConnection, Q_RETURN_ARG(qint32, count)));
        counts.append(count);
    }
    QCOMPARE(counts, (QList<int> { 1, 0, 1, 0, 3 }));
    QCOMPARE(statistics.counts(), counts);
    QCOMPARE(statistics.answerCount(4), 3);
    // Adding answers is silent: neither the deliveries signal nor the reset signal may come from
    // it.
    QCOMPARE(deliveries.count() + reseted.count(), 0);
}

void TestStatisticsValueObjects::satisfactionReset_data()
{
    QTest::addColumn<int>("deliveries");
    QTest::addColumn<QStringList>("expected");
    // Both signals are expected when there were deliveries to clear, with reseted last. With 0
    // deliveries the number does not change, so only reseted comes.
    QTest::newRow("deliveries counted") << 3 << QStringList { "deliveriesSinceLastQuestionnaireChanged", "reseted" };
    QTest::newRow("no deliveries") << 0 << QStringList { "reseted" };
}

void TestStatisticsValueObjects::satisfactionReset()
{
    QFETCH(int, deliveries);
    QFETCH(QStringList, expected);
    SatisfactionStatistics statistics;
    statistics.addAnswer(1);
    statistics.addAnswer(3);
    statistics.setDeliveriesSinceLastQuestionnaire(deliveries);
    QStringList received;
    connect(&statistics, &SatisfactionStatistics::deliveriesSinceLastQuestionnaireChanged, this, [&] {
        // The counts are clear before anyone hears of the reset.
        QCOMPARE(statistics.counts(), (QList<int> { 0, 0, 0, 0, 0 }));
        // A failed comparison above leaves the lambda before this line, so the entry is then
        // missing from the received list as well.
        received.append(QStringLiteral("deliveriesSinceLastQuestionnaireChanged"));
    });
    connect(&statistics, &SatisfactionStatistics::reseted, this, [&] { received.append(QStringLiteral("reseted")); });
    statistics.reset();
    QCOMPARE(received, expected);
    QCOMPARE(statistics.counts(), (QList<int> { 0, 0, 0, 0, 0 }));
    QCOMPARE(statistics.deliveriesSinceLastQuestionnaire(), 0);
}

void TestStatisticsValueObjects::propertiesFromQml()
{
    openFixture(false);
    Statistics *hub = m_fixture->hub();
    // The stored JSON must be in place before the reload calls below, which build the lists from
    // it. Id becomes the product id, Count the quantity since init and ResettableCount the
    // quantity since the last reset, so this entry reads 4, 2, 70 and 5 in the QML text.
    m_fixture->writeSetting(QStringLiteral("ingredientStatistics"),
        QStringLiteral(R"({"array":[{"Name":"Milk","Id":4,"LogicalId":2,"Count":70,"ResettableCount":5}]})"));
    m_fixture->writeSetting(QStringLiteral("vendTokenStatistics"),
        QStringLiteral(R"({"array":[{"Id":50,"Count":3,"ResettableCount":1}]})"));
    QVERIFY(hub->reloadIngredientStatistics());
    QVERIFY(hub->reloadVendTokenStatistics());
    // Clears whatever the hub holds, so that the single answer 3 makes the happy count exactly 1.
    hub->satisfactionStatistics()->reset();
    hub->satisfactionStatistics()->addAnswer(3);

    // Lives outside the block that holds the engine, so it also collects the warnings raised while
    // the engine and the root object are torn down.
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        // The context property has to exist before the component is created, because the bindings
        // look up hub as soon as they are evaluated.
        engine.rootContext()->setContextProperty(QStringLiteral("hub"), hub);
        QQmlComponent component(&engine);
        component.setData(QByteArrayLiteral(R"(
            import QtQml 2.15
            QtObject {
                readonly property var ingredient: hub.ingredientStatistics[0]
                readonly property var token: hub.vendTokenStatistics[0]
                readonly property int ingredients: hub.ingredientStatistics.length
                readonly property string ingredientText: ingredient.stringId + "|" + ingredient.productId + "|"
                    + ingredient.logicalId + "|" + ingredient.quantityVendedSinceInit + "|"
                    + ingredient.quantityVendedSinceLastReset
                readonly property string tokenText: token.value + "|" + token.acceptedCount + "|"
                    + token.acceptedCountSinceReset
                readonly property int deliveries: hub.satisfactionStatistics.deliveriesSinceLastQuestionnaire
                function happy() { return hub.satisfactionStatistics.answerHappyCount() }
            }
        )"),
            QUrl(QStringLiteral("qrc:/valueobjects.qml")));
        // Declared after the engine and the component, so the root object is destroyed before both
        // of them.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("ingredients").toInt(), 1);
        QCOMPARE(root->property("ingredientText").toString(), QStringLiteral("Milk ID : 4|4|2|70|5"));
        QCOMPARE(root->property("tokenText").toString(), QStringLiteral("50|3|1"));
        // The bindings follow the setters' signals.
        IngredientStatistics *ingredient = hub->ingredientStatisticsList().first();
        ingredient->setProductId(8);
        ingredient->setQuantityVendedSinceInit(71);
        // Product id 4 becomes 8 and the quantity 70 becomes 71, in the string id as well as in
        // the plain fields. Nothing reloads the list in between, so the text can only follow
        // through the notify signals.
        QCOMPARE(root->property("ingredientText").toString(), QStringLiteral("Milk ID : 8|8|2|71|5"));
        hub->vendTokenStatisticsList().first()->setAcceptedCount(4);
        QCOMPARE(root->property("tokenText").toString(), QStringLiteral("50|4|1"));
        hub->satisfactionStatistics()->setDeliveriesSinceLastQuestionnaire(2);
        QCOMPARE(root->property("deliveries").toInt(), 2);
        QVariant happy;
        // A function written in QML without type annotations returns a QVariant to C++, so the
        // return argument must be declared as one, not as an int.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "happy", Q_RETURN_ARG(QVariant, happy)));
        QCOMPARE(happy.toInt(), 1);
        // The properties are read-only to QML.
        QVERIFY(
            !ingredient->metaObject()->property(ingredient->metaObject()->indexOfProperty("productId")).isWritable());
        QVERIFY(
            !ingredient->metaObject()->property(ingredient->metaObject()->indexOfProperty("stringId")).isWritable());
    }
    // Checked only after the block has ended, when the engine is already gone.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestStatisticsValueObjects::perTubeRecord_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("dispensed");
    QTest::addColumn<bool>("sqlError");

    // Common start of the insert statements. Each row adds its value, inserted count and dispensed
    // count in that order, and the tube under test holds coins of 50.
    QString const insert = QStringLiteral("INSERT INTO Evadts_Count_Coins_Manual_Invent (Value, "
                                          "CountCoinsInsertedManualInvent, CountCoinsDispensedManualInvent) VALUES ");
    // Each case runs on a plain and on an enciphered database with the same expectations. The
    // suffix keeps the row names apart.
    for (bool enciphered : { false, true }) {
        char const *const form = enciphered ? " (enciphered)" : "";
        auto row = [&](char const *name) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(name) + form)) << enciphered;
        };
        row("a row") << QStringList { insert + "(20, 1, 1)", insert + "(50, 12, 3)" } << 12 << 3 << false;
        // Only a row for coins of 20 exists, so the tube of 50 must read 0 and not take over the
        // numbers of another coin.
        row("no row") << QStringList { insert + "(20, 1, 1)" } << 0 << 0 << false;
        // With two rows for one coin value the result is 4 and 5, those of the row inserted first;
        // the rows are not summed to 13 and 14.
        row("two rows") << QStringList { insert + "(50, 4, 5)", insert + "(50, 9, 9)" } << 4 << 5 << false;
        // A NULL count reads as 0 without an error, whereas the missing table in the next row also
        // reads as 0 but must leave an error in the log.
        row("NULL counts") << QStringList { insert + "(50, NULL, NULL)" } << 0 << 0 << false;
        row("no table") << QStringList { "DROP TABLE Evadts_Count_Coins_Manual_Invent" } << 0 << 0 << true;
    }
}

void TestStatisticsValueObjects::perTubeRecord()
{
    QFETCH(bool, enciphered);
    QFETCH(QStringList, setup);
    QFETCH(int, inserted);
    QFETCH(int, dispensed);
    QFETCH(bool, sqlError);
    openFixture(enciphered);
    exec(setup);
    // Starts after the setup statements, so only messages from reading the tube are caught.
    LogCatcher log;
    // Index 2, value 50 and count 7 are returned as given. The inserted and dispensed counts are
    // read from the database by coin value. The object has no parent, so the stack alone owns it.
    CoinsManualInventObject tube(2, 50, 7, m_fixture->hub()->plugin());
    QCOMPARE(tube.parent(), nullptr);
    // Read as the walk's extractors read them: by name, for an integer.
    QList<int> values;
    for (char const *method :
        { "tubeIndex", "coinValueInTube", "coinCountInTube", "coinsCountInserted", "coinsCountDispensed" }) {
        int value = -1;
        QVERIFY(QMetaObject::invokeMethod(&tube, method, Qt::DirectConnection, Q_RETURN_ARG(int, value)));
        values.append(value);
    }
    QCOMPARE(values, (QList<int> { 2, 50, 7, inserted, dispensed }));
    // Compared with the expected flag instead of just verified, so a good read must also be free
    // of this error.
    QCOMPARE(log.contains(QStringLiteral("no such table"), LogLevel::Error), sqlError);
    // Without the plug-in, or with the database closed, every count is 0.
    QCOMPARE(CoinsManualInventObject(0, 50, 0, nullptr).coinsCountInserted(), 0);
    // Closed last, because the reads above need the open database. In the first row the dispensed
    // count was 3 before and is 0 now, so it is read on each call and not remembered.
    QVERIFY(m_fixture->machine()->machineDatabase()->close());
    QCOMPARE(tube.coinsCountDispensed(), 0);
}

void TestStatisticsValueObjects::perTubeRecordInTheWalk_data()
{
    // The two flags give four rows: each way of reading the report, on each kind of database.
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<bool>("overLine");
    QTest::newRow("chunked walk, plain") << false << false;
    QTest::newRow("chunked walk, enciphered") << true << false;
    QTest::newRow("read-out over the line, plain") << false << true;
    QTest::newRow("read-out over the line, enciphered") << true << true;
}

void TestStatisticsValueObjects::perTubeRecordInTheWalk()
{
    using namespace valueobjects;
    QFETCH(bool, enciphered);
    QFETCH(bool, overLine);
    // Only the rows over the line need socat; the chunked rows run without it. The skip comes
    // before the fixture is opened.
    if (overLine && !PtyPair::socatAvailable())
        QSKIP("socat is needed for the audit line");
    openFixture(enciphered);
    Payment *payment = gCoreEnv->payment();
    QVERIFY(payment);
    // Sets up a simulated change giver only when the payment has none yet, since the tubes below
    // are given to that device.
    if (!payment->changeGiverDevice())
        QVERIFY(payment->setup(
            HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbChangeGiver, 0));
    QVERIFY(payment->changeGiverDevice());
    // The tube index is the position in this list, counted from 0. Only the routable coins get a
    // record, so 10 appears with index 1 and 50 with index 3, while 5 and 20 appear nowhere.
    QVERIFY(payment->changeGiverDevice()->setCoinsFromMDB(
        { coin(5, 3, false), coin(10, 4, true), coin(20, 0, false), coin(50, 7, true) }));
    // Tube 10 has counts, tube 50 has none yet.
    exec({ "INSERT INTO Evadts_Count_Coins_Manual_Invent (Value, CountCoinsInsertedManualInvent, "
           "CountCoinsDispensedManualInvent) VALUES (10, 6, 2)" });
    char const *const names[] = { "CA1701", "CA1702", "CA1703", "CA1704", "CA1705" };
    char const *const methods[]
        = { "tubeIndex", "coinValueInTube", "coinCountInTube", "coinsCountInserted", "coinsCountDispensed" };
    // The extractor array is static and so shared by the whole process. It has to be filled before
    // setupExtractors is called, and emptied again after the walk.
    for (int i = 0; i < 5; ++i)
        fillMethod(Evadts::evadtsCoinsManualInventExtractors[i], names[i], methods[i]);
    Statistics *hub = m_fixture->hub();
    Evadts *evadts = hub->evadts();
    evadts->setupExtractors(hub->plugin());

    // Vends and manual fills are recorded on the main thread while the report is walked.
    Product *product = m_fixture->configuration()->products().first();
    // The timer fires only while the event loop runs, so the events are logged between the steps
    // of the main thread and never in the middle of one.
    QTimer busy;
    int rounds = 0;
    connect(&busy, &QTimer::timeout, this, [&] {
        Statistics::CashEvent event;
        // An event of this type adds 1 to the inserted count of its coin value, here 50, so after
        // the walk that count must equal the number of rounds.
        event.type = 0x200000;
        event.value = 50;
        event.paymentDevice = Payment::coinDeviceName;
        hub->logCashEvent(event);
        // The price list runs through 1, 2, 3, 4 and starts again. It must not be 0, which the hub
        // refuses for a paid vend.
        hub->logVendEvent(StatisticsFixture::paidVend(product, 100, 1 + rounds % 4));
        ++rounds;
    });
    LogCatcher log;
    QString text;
    if (overLine) {
        PtyPair pty;
        QVERIFY2(pty.start(), qPrintable(pty.error()));
        QTemporaryDir dir;
        AuditDevicesManager *manager = hub->auditsDeviceManager();
        manager->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDexucs);
        manager->setEvadtsMode(AbstractAuditProtocol::EvadtsModeSerialRS232);
        manager->setBaudrate(9600);
        manager->setPortName(pty.first());
        // Applies the protocol, mode, baud rate and port set just before, so it has to come after
        // the setters.
        QVERIFY(manager->initFromSettings());
        // Set up before the terminal starts reading, so that a report finished early is not
        // missed.
        QSignalSpy done(manager, &AuditDevicesManager::transmitAuditReportDone);
        busy.start(5);
        QString const out = dir.filePath(QStringLiteral("read.txt"));
        // The script reads from the second end of the pseudo-terminal while the manager writes to
        // the first. The timer runs only between start and stop, so the rounds counted in this
        // branch come from events handled during this call.
        QJsonObject const result = runTerminalScript(
            QStringLiteral(ZT_AUDIT_TERMINAL), { pty.second(), QStringLiteral("read"), QStringLiteral("--out"), out });
        busy.stop();
        QVERIFY2(
            result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        text = QString::fromLatin1(file.readAll());
        // The script may end before the manager has announced the end of the transfer, so the
        // signal is waited for.
        QTRY_COMPARE(done.size(), 1);
        // Switches the audit off and applies that while the pseudo-terminal still exists, since
        // pty goes out of scope at the end of this branch.
        manager->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDisabled);
        manager->initFromSettings();
    } else {
        bool ended = false;
        connect(evadts, &AbstractEvadts::generationProgressChanged, this, [&](bool terminated, int) {
            if (terminated)
                ended = true;
        });
        // The lock is held from before the generation until the text has been copied, so the
        // report is read before another user can take it.
        QVERIFY(evadts->lock(this));
        // An interval of 0 fires on every pass of the event loop, which puts as many events as
        // possible between the chunks of the walk.
        busy.start(0);
        QVERIFY(evadts->generate(this, 3));
        QTRY_VERIFY(ended);
        busy.stop();
        text = evadts->toString();
        evadts->unlock(this);
    }
    // Puts default entries back before the report is checked, because a failing check returns from
    // the method at once. The setupExtractors call that follows makes the walk use the emptied
    // array.
    for (int i = 0; i < 5; ++i)
        fill(Evadts::evadtsCoinsManualInventExtractors[i]);
    evadts->setupExtractors(hub->plugin());

    QStringList tubes;
    for (QString const &line : text.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QStringLiteral("CA17*")))
            tubes.append(line);
    }
    QCOMPARE(tubes.size(), 2);
    // Reads as tube index 1, coin value 10, 4 coins in the tube, 6 inserted and 2 dispensed. The
    // timer logs only coins of 50, so this record is the same in every run.
    QCOMPARE(tubes.first(), QStringLiteral("CA17*1*10*4*6*2"));
    // The coins of 50 counted so far when the walk read that tube.
    QVERIFY2(tubes.last().startsWith(QStringLiteral("CA17*3*50*7*")), qPrintable(tubes.last()));
    // Without at least one round the report would have been walked undisturbed and the test would
    // show nothing about events arriving meanwhile.
    QVERIFY(rounds > 0);
    QCOMPARE(log.count(QString(), LogLevel::Error), 0);
    // Qt logs this text when a database connection is used from a thread other than the one that
    // opened it, so a walk on the wrong connection is noticed even if its numbers are right.
    for (QString const &message : log.messages())
        QVERIFY2(!message.contains(QStringLiteral("does not belong to the calling thread")), qPrintable(message));
    // There must be one row for coins of 50, with every fill of the timer in it, so none was lost
    // while the report was being read.
    if (!enciphered)
        QCOMPARE(m_fixture->rows(QStringLiteral("SELECT CountCoinsInsertedManualInvent FROM "
                                                "Evadts_Count_Coins_Manual_Invent WHERE Value = 50")),
            QStringList { QString::number(rounds) });
}

// Runs the tests with a QCoreApplication, which gives them the event loop they need without a
// display.
QTEST_GUILESS_MAIN(TestStatisticsValueObjects)
#include "tst_statisticsvalueobjects.moc"
