/*
 * Checks TechnicalUser by direct C++ calls and, in most tests, again through a QQmlEngine. The
 * _data functions supply rows of ids, setter calls or codes, and the test of the same name builds
 * a fresh user for each row. recordSignals turns the signals of one change into an ordered list of
 * texts, so their number, order and arguments are checked in one comparison. A QmlWarningCollector
 * is declared before the engine's block and read after it, once the engine is gone. The language
 * and code tests also start a CoreEnvironmentFixture, whose translator switches to Italian.
 */
#include "LogCatcher.h"
#include "QmlEvaluate.h"
#include "QmlWarningCollector.h"
#include "TestCatalogues.h"
#include "TestCoreEnvironment.h"

#include "TechnicalUser.h"
#include "translation/Translator.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Setter = std::function<void(TechnicalUser &)>;
// QTest keeps its columns in the meta-type system, so addColumn and QFETCH need this declaration
// for a std::function. The macro specialises a Qt template and has to stay outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Setter)

namespace {

// Every id a user may hold, the unset -1 and two outside the levels among them.
QList<int> const Ids { -1, 0, 1, 2, 3, 4, 5, 6 };

// The signals of a user, with their arguments, in the order they came.
QStringList recordSignals(TechnicalUser &user, std::function<void()> const &change)
{
    QStringList record;
    // A connection to a lambda without a context object is direct: the lambda runs inside the
    // emit, so record keeps the order of emission without an event loop.
    QList<QMetaObject::Connection> connections {
        QObject::connect(
            &user, &TechnicalUser::idChanged, [&record](int id) { record << QStringLiteral("id %1").arg(id); }),
        QObject::connect(&user, &TechnicalUser::nameChanged,
            [&record](QString const &name) { record << QStringLiteral("name ") + name; }),
        QObject::connect(
            &user, &TechnicalUser::translatedNameChanged, [&record] { record << QStringLiteral("translatedName"); }),
        QObject::connect(&user, &TechnicalUser::passwordChanged,
            [&record](QString const &code) { record << QStringLiteral("password ") + code; }),
    };
    change();
    // The lambdas refer to the local record, while the user outlives this call. Left connected, a
    // later signal would write to a list that no longer exists.
    for (auto const &connection : connections)
        QObject::disconnect(connection);
    return record;
}

} // namespace

// The users of the technician menu: levels and management, favourites, names in the interface language and the
// access code, which QML only checks.
class TestTechnicalUser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void construction();
    void canManage_data();
    void canManage();
    void favorites();
    void setters_data();
    void setters();
    void translatedNameFollowsTheLanguage();
    void checkPassword_data();
    void checkPassword();
    void codeStaysInCpp();
};

// Runs once before the first test. The document in construction() imports com.zt 1.0 and would not
// load without this registration.
void TestTechnicalUser::initTestCase() { qmlRegisterType<TechnicalUser>("com.zt", 1, 0, "TechnicalUser"); }

void TestTechnicalUser::construction()
{
    TechnicalUser unset;
    QCOMPARE(unset.id(), -1);
    QVERIFY(unset.name().isEmpty());
    QVERIFY(unset.password().isEmpty());
    QVERIFY(unset.favoritesList().isEmpty());
    QVERIFY(unset.isVisible());

    QObject owner;
    // The user belongs to owner and is deleted with it at the end of the test.
    auto *user = new TechnicalUser(TechnicalUser::Filler, QStringLiteral("Filler"), QStringLiteral("4417"), &owner);
    QCOMPARE(user->parent(), &owner);
    QCOMPARE(user->id(), int(TechnicalUser::Filler));
    QCOMPARE(user->name(), QStringLiteral("Filler"));
    QCOMPARE(user->password(), QStringLiteral("4417"));
    // Without a translation the name is its own.
    QCOMPARE(user->translatedName(), QStringLiteral("Filler"));
    QVERIFY(user->favoritesList().isEmpty());

    // QML knows the levels by name.
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport com.zt 1.0\nQtObject {\n"
                          "    property var levels: [TechnicalUser.Factory, TechnicalUser.Technician,\n"
                          "        TechnicalUser.Distributor, TechnicalUser.Filler, TechnicalUser.User]\n"
                          "    property TechnicalUser made: TechnicalUser { name: \"Distributor\" }\n}",
            QUrl());
        // Declared after the engine and the component, the scene is destroyed before them. A
        // document that does not load gives a null pointer here, and errorString says why.
        std::unique_ptr<QObject> scene(component.create());
        QVERIFY2(scene, qPrintable(component.errorString()));
        // Pins the numbers behind the names, from Factory 1 to User 5. The literal ids in
        // canManage_data and the signal texts in setters_data rest on them.
        QCOMPARE(scene->property("levels").toList(), (QVariantList { 1, 2, 3, 4, 5 }));
        auto *made = scene->property("made").value<TechnicalUser *>();
        QVERIFY(made);
        // The document sets only the name, so the id is still the -1 of the default constructor.
        QCOMPARE(made->id(), -1);
        QCOMPARE(made->name(), QStringLiteral("Distributor"));
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestTechnicalUser::canManage_data()
{
    QTest::addColumn<int>("id");
    // An id of Ids missing from this list is expected to be refused. For Distributor, 3, the
    // answer is true for 3, 4 and 5 and false for -1, 0, 1, 2 and 6.
    QTest::addColumn<QList<int>>("managed");

    // A user manages its own level and those below; an id outside the levels manages nobody and is nobody's.
    QTest::newRow("unset") << -1 << QList<int>();
    QTest::newRow("0") << 0 << QList<int>();
    QTest::newRow("Factory") << int(TechnicalUser::Factory) << QList<int> { 1, 2, 3, 4, 5 };
    QTest::newRow("Technician") << int(TechnicalUser::Technician) << QList<int> { 2, 3, 4, 5 };
    QTest::newRow("Distributor") << int(TechnicalUser::Distributor) << QList<int> { 3, 4, 5 };
    QTest::newRow("Filler") << int(TechnicalUser::Filler) << QList<int> { 4, 5 };
    QTest::newRow("User") << int(TechnicalUser::User) << QList<int> { 5 };
    QTest::newRow("6") << 6 << QList<int>();
}

void TestTechnicalUser::canManage()
{
    QFETCH(int, id);
    QFETCH(QList<int>, managed);

    QmlWarningCollector warnings;
    {
        TechnicalUser user(id, QStringLiteral("manager"), QString());
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("manager"), &user);
        // No user at all is answered with false by both routes; the null of QML arrives as a null
        // pointer.
        QVERIFY(!user.canManage(nullptr));
        QCOMPARE(evaluateQml(engine.rootContext(), QStringLiteral("manager.canManage(null)")).toBool(), false);
        for (int otherId : Ids) {
            // This user lives for one pass. The next pass puts its own under the same context name
            // before it evaluates, so no expression meets a destroyed one.
            TechnicalUser other(otherId, QStringLiteral("other"), QString());
            engine.rootContext()->setContextProperty(QStringLiteral("other"), &other);
            bool const expected = managed.contains(otherId);
            QVERIFY2(user.canManage(&other) == expected, qPrintable(QStringLiteral("other id %1").arg(otherId)));
            QCOMPARE(evaluateQml(engine.rootContext(), QStringLiteral("manager.canManage(other)")).toBool(), expected);
        }
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestTechnicalUser::favorites()
{
    TechnicalUser user(TechnicalUser::Technician, QStringLiteral("Technician"), QString());
    // Switching on appends without looking for a duplicate, so 7 is held twice.
    user.toggleFavorite(7, true);
    user.toggleFavorite(7, true);
    user.appendFavoritesList(3);
    QCOMPARE(user.favoritesList(), (QList<int> { 7, 7, 3 }));
    // Switching off removes every occurrence at once: 7, 7, 3 becomes 3. An id that is not in the
    // list, 8 below, changes nothing.
    user.toggleFavorite(7, false);
    QCOMPARE(user.favoritesList(), QList<int> { 3 });
    user.toggleFavorite(8, false);
    QCOMPARE(user.favoritesList(), QList<int> { 3 });

    // The menu's favourite switch calls the slot from QML.
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("user"), &user);
        // The list holds 3 at this point: switching 9 on gives 3, 9, and switching 3 off leaves 9.
        evaluateQml(
            engine.rootContext(), QStringLiteral("user.toggleFavorite(9, true); user.toggleFavorite(3, false)"));
        QCOMPARE(user.favoritesList(), QList<int> { 9 });
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
    user.clearAllFavorites();
    QVERIFY(user.favoritesList().isEmpty());
}

void TestTechnicalUser::setters_data()
{
    // The rows count on the user built in setters(): id 2, name Technician, code 2871. Each "same"
    // row repeats one of these values and expects no signal, so the two places must change
    // together.
    QTest::addColumn<Setter>("setter");
    QTest::addColumn<QStringList>("expected");

    auto const none = QStringList();
    QTest::newRow("new id") << Setter([](TechnicalUser &user) { user.setId(TechnicalUser::Filler); })
                            << QStringList { "id 4" };
    QTest::newRow("same id") << Setter([](TechnicalUser &user) { user.setId(TechnicalUser::Technician); }) << none;
    // A new name also changes the displayed text, so translatedNameChanged has to follow
    // nameChanged; the reverse order fails the comparison.
    QTest::newRow("new name") << Setter([](TechnicalUser &user) { user.setName(QStringLiteral("Service")); })
                              << QStringList { "name Service", "translatedName" };
    QTest::newRow("same name") << Setter([](TechnicalUser &user) { user.setName(QStringLiteral("Technician")); })
                               << none;
    QTest::newRow("new code") << Setter([](TechnicalUser &user) { user.setPassword(QStringLiteral("5190")); })
                              << QStringList { "password 5190" };
    QTest::newRow("same code") << Setter([](TechnicalUser &user) { user.setPassword(QStringLiteral("2871")); }) << none;
    // setProperty writes by name through the meta-object, without an engine. It must emit the same
    // signal as setId.
    QTest::newRow("id from QML") << Setter([](TechnicalUser &user) { user.setProperty("id", 1); })
                                 << QStringList { "id 1" };
    QTest::newRow("name from QML") << Setter([](TechnicalUser &user) { user.setProperty("name", "Boss"); })
                                   << QStringList { "name Boss", "translatedName" };
}

void TestTechnicalUser::setters()
{
    QFETCH(Setter, setter);
    QFETCH(QStringList, expected);

    TechnicalUser user(TechnicalUser::Technician, QStringLiteral("Technician"), QStringLiteral("2871"));
    QCOMPARE(recordSignals(user, [&] { setter(user); }), expected);
}

void TestTechnicalUser::translatedNameFollowsTheLanguage()
{
    CoreEnvironmentFixture fixture;
    // The Italian texts expected below need the catalogues in place before the language changes.
    QVERIFY(installTestCatalogues(*fixture.environment()));
    QObject owner;
    // Two names have an Italian text, one of them beyond ASCII. Filler has none and keeps its own
    // name, and the last user has no name to translate.
    QList<TechnicalUser *> const users { new TechnicalUser(TechnicalUser::Technician, QStringLiteral("Technician"),
                                             QStringLiteral("1"), &owner),
        new TechnicalUser(TechnicalUser::Distributor, QStringLiteral("Café owner"), QStringLiteral("2"), &owner),
        new TechnicalUser(TechnicalUser::Filler, QStringLiteral("Filler"), QStringLiteral("3"), &owner),
        new TechnicalUser(&owner) };
    // QSignalSpy cannot be copied, so the list holds shared pointers. A spy counts from its
    // creation, hence before the language changes.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (TechnicalUser *user : users)
        spies.append(std::make_shared<QSignalSpy>(user, &TechnicalUser::translatedNameChanged));

    // The environment's log takes the process's messages: the engine's own warnings are watched instead.
    QQmlEngine engine;
    QStringList qmlWarnings;
    // Connected before the component is created, so that an error in the first evaluation of the
    // binding is caught too.
    connect(&engine, &QQmlEngine::warnings, this, [&qmlWarnings](QList<QQmlError> const &errors) {
        for (QQmlError const &error : errors)
            qmlWarnings.append(error.toString());
    });
    // The binding reads technician while the component is created, so the property has to exist by
    // then.
    engine.rootContext()->setContextProperty(QStringLiteral("technician"), users.at(0));
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nQtObject { property string shown: technician.translatedName }", QUrl());
    std::unique_ptr<QObject> scene(component.create());
    QVERIFY2(scene, qPrintable(component.errorString()));
    QCOMPARE(scene->property("shown").toString(), QStringLiteral("Technician"));

    // Nothing waits for the event loop after this call: the users must have signalled before it
    // returns.
    fixture.environment()->translator()->setLanguage(QLocale::Italian, false);
    // One signal for each user, even for Filler and the unnamed one, whose texts stay the same.
    for (auto const &spy : spies)
        QCOMPARE(spy->count(), 1);
    QCOMPARE(users.at(0)->translatedName(), QStringLiteral("Tecnico"));
    QCOMPARE(users.at(1)->translatedName(), QStringLiteral("Gestore del bar"));
    QCOMPARE(users.at(2)->translatedName(), QStringLiteral("Filler"));
    QCOMPARE(users.at(3)->translatedName(), QString());
    QCOMPARE(users.at(0)->name(), QStringLiteral("Technician"));
    // Nobody wrote to shown: the change signal made the engine evaluate the binding again.
    QCOMPARE(scene->property("shown").toString(), QStringLiteral("Tecnico"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join(QLatin1Char('\n'))));
}

void TestTechnicalUser::checkPassword_data()
{
    // QTest stores a char const * cell as a QString read from UTF-8, which is why the literals
    // below fit this column, those beyond ASCII included.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("the code") << "713305"
                              << "713305" << true;
    QTest::newRow("one digit off") << "713305"
                                   << "713306" << false;
    QTest::newRow("first digit off") << "713305"
                                     << "813305" << false;
    // 7133 matches the first four digits and 7133051 starts with the whole code. A comparison that
    // stops at the shorter text would accept both.
    QTest::newRow("a beginning") << "713305"
                                 << "7133" << false;
    QTest::newRow("longer") << "713305"
                            << "7133051" << false;
    QTest::newRow("nothing typed") << "713305"
                                   << "" << false;
    QTest::newRow("letters by case") << "Ab12"
                                     << "aB12" << false;
    QTest::newRow("beyond ASCII") << "pässwörd"
                                  << "pässwörd" << true;
    QTest::newRow("the same letters otherwise written") << "pässwörd"
                                                        << "passwörd" << false;
}

void TestTechnicalUser::checkPassword()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    TechnicalUser user(TechnicalUser::Technician, QStringLiteral("Technician"), stored);
    QCOMPARE(user.checkPassword(typed), accepted);
    // Asked in both orders, because the answer must not depend on which text is the longer one.
    QCOMPARE(TechnicalUser::sameCode(typed, stored), accepted);
    QCOMPARE(TechnicalUser::sameCode(stored, typed), accepted);

    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("user"), &user);
        // The typed text goes in as a context property, not as part of the script, so no quoting
        // or escaping can alter it.
        engine.rootContext()->setContextProperty(QStringLiteral("typed"), typed);
        QCOMPARE(evaluateQml(engine.rootContext(), QStringLiteral("user.checkPassword(typed)")).toBool(), accepted);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestTechnicalUser::codeStaysInCpp()
{
    QString const code = QStringLiteral("590317");
    // Both collectors outlive the inner block, so they are still in place while the fixture and
    // the engine are torn down, and are read after that.
    LogCatcher catcher;
    QmlWarningCollector warnings;
    {
        CoreEnvironmentFixture fixture;
        TechnicalUser user(TechnicalUser::Technician, QStringLiteral("Technician"), code);
        TechnicalUser other;
        // indexOfProperty gives -1 for a name the meta-object does not know, and QML then reads
        // undefined.
        QVERIFY(user.metaObject()->indexOfProperty("password") < 0);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("user"), &user);
        engine.rootContext()->setContextProperty(QStringLiteral("other"), &other);
        QCOMPARE(evaluateQml(engine.rootContext(), QStringLiteral("user.password === undefined")).toBool(), true);
        QCOMPARE(evaluateQml(engine.rootContext(), QStringLiteral("JSON.stringify(user).indexOf('%1') < 0").arg(code))
                     .toBool(),
            true);
        QCOMPARE(
            evaluateQml(engine.rootContext(), QStringLiteral("user.checkPassword('%1')").arg(code)).toBool(), true);
        // A write from QML reaches no code.
        evaluateQml(engine.rootContext(), QStringLiteral("user.password = '1111'"));
        QCOMPARE(user.password(), code);
        // A refusal, id 2 against the unset -1, so that anything reported on this path is searched
        // as well.
        QVERIFY(!user.canManage(&other));
        // Setting the same code again signals nothing, so the code is changed and then put back,
        // which makes two real changes. The value in between, 5903179, still contains 590317, so a
        // message quoting either one is found.
        user.setPassword(code + QLatin1Char('9'));
        user.setPassword(code);
        fixture.environment()->translator()->setLanguage(QLocale::Italian, false);
    }
    for (QString const &message : catcher.messages())
        QVERIFY2(!message.contains(code), qPrintable(message));
    for (QString const &warning : warnings.warnings())
        QVERIFY2(!warning.contains(code), qPrintable(warning));
}

// Runs the tests with a QCoreApplication, without a GUI. The moc output is included below because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestTechnicalUser)
#include "tst_technicaluser.moc"
