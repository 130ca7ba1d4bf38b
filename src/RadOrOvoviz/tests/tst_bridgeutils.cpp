/*
 * Checks the bridge::utils helpers against a loaded configuration group and its SQLite file:
 * reading, comparing and storing translations, converting ids, and following the current
 * configuration. One environment serves the whole run, and init() brings back the first group and
 * three offered languages before a test starts. The translation tests begin with storeMocha(),
 * call a helper, then compare what the program holds, through texts(), with what the file holds,
 * through sqliteCli(). Some tests put triggers into the group file to count or refuse writes, and
 * must drop them again because later tests use the same file.
 */
#include "BridgeTestEnvironment.h"
#include "LogCatcher.h"
#include "TestDatabase.h"

#include "LogLevel.h"
#include "bridge/utils/SharedSignal.h"
#include "bridge/utils/Utils.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/SharedNames.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "parameters/ParametersLimits.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/Recipe.h"
#include "translation/TranslationsManager.h"
#include "translation/Translator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <sqlite3.h>

#include <climits>
#include <memory>

namespace bridgeutils {

// The SQL in storedMocha() and in several triggers spells 'Mocha' out, so a change of this text
// has to be made there as well.
QString const Mocha = QStringLiteral("Mocha");
TypedString::StringType const Kind = TypedString::BeveragesNames;

// Both extra fields stay unset, so texts() adds no line for them.
kio::Translation translation(QLocale::Language language, QString const &text)
{
    return kio::Translation { language, nonstd::nullopt, text, nonstd::nullopt };
}

// Language and text of each entry, for comparisons that show what differs.
QStringList texts(std::vector<kio::Translation> const &list)
{
    QStringList result;
    for (kio::Translation const &entry : list) {
        result.append(QString::number(int(entry.language)) + QLatin1Char('=') + entry.text);
        // A set extra field adds a line of its own, so a list that should carry plain texts no
        // longer matches: "31=Tea" with extra1 set gives two lines instead of one.
        if (entry.extra1 || entry.extra2)
            result.append(QStringLiteral("extra field set"));
    }
    return result;
}

// Looked up anew at each call, because tests unload and change the group; null while no group is
// loaded.
TranslationsManager *groupTranslations()
{
    ConfigurationGroup const *group = gCoreEnv->configurationManager()->configurationGroup();
    return group ? group->translationsManager() : nullptr;
}

// Statements on the group file through SQLite's own connection, beside the program's.
bool execute(QString const &path, QString const &statement)
{
    sqlite3 *db = nullptr;
    // Opened without the create flag, so a wrong path fails here instead of leaving a new empty
    // database behind.
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    // Runs several statements separated by semicolons and stops at the first that fails; skipped
    // when the file did not open.
    ok = ok && sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed after a failure too, since SQLite may hand out a handle even when opening fails;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return ok;
}

// The lists of the comparison table, by row.
std::vector<std::pair<std::vector<kio::Translation>, std::vector<kio::Translation>>> &compareCases()
{
    // compare_data() fills this list and the test rows carry just an index into it, so the lists
    // themselves need not be a type that QTest can hold in a column.
    static std::vector<std::pair<std::vector<kio::Translation>, std::vector<kio::Translation>>> cases;
    return cases;
}

// A receiver of configuration signals, counting its reactions.
class Receiver : public QObject
{
    Q_OBJECT

public:
    int reactions = 0;

    void onUsedProductsChanged() { ++reactions; }

signals:
    // Target for a connection from signal to signal: followsConfiguration() has a configuration
    // signal passed on through it and counts the result with a spy.
    void changed();
};

// An object of a class that shares one change notice among its objects.
class Notified : public QObject
{
    Q_OBJECT

public:
    static bridge::SharedSignal &shared()
    {
        // Created at first use and kept until the program ends, so it outlives the Notified
        // objects that connect to it in the tests.
        static bridge::SharedSignal notice;
        return notice;
    }

    Notified() { connect(&shared(), &bridge::SharedSignal::signal, this, &Notified::changed); }
    // Emits the shared notice and not the object's own signal; the connection made in the
    // constructor then turns it into changed() on all living objects, the caller included.
    void change() { emit shared().signal(); }

signals:
    void changed();
};

} // namespace bridgeutils

using namespace bridgeutils;

// QtTest runs the private slots in the order of their declaration, init() before each test and
// each data row. The helpers below stand outside the slots section, so they are not run as tests.
class TestBridgeUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void translations();
    void translationsWithoutConfiguration();
    void stringTranslations();
    void translationsFromQm();
    void compare_data();
    void compare();
    void updateEqualLeavesDatabase();
    void updateStoresOnce();
    void updateEmptyRemoves();
    void updateWritesOnlyThatString();
    void updateRefused_data();
    void updateRefused();
    void idConversions_data();
    void idConversions();
    void followsConfiguration();
    void followingEndsWithReceiver();
    void sharedSignal();
    void limitKeys();
    void sharedNames();

private:
    // Mocha: English and an empty French text, an Italian one the GUI does not offer.
    void storeMocha();
    QStringList storedMocha() const;
    int writes() const;
    // The row id and the translations of one stored typed string of the kind.
    QStringList storedRows(QString const &original) const;

    // Made in initTestCase() and destroyed in cleanupTestCase(); the tests between them use it
    // without a null check.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
};

void TestBridgeUtils::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    // When this fails QtTest skips the test functions, so they can count on an environment that
    // came up without an error.
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

void TestBridgeUtils::init()
{
    // A test may end with another group or none loaded, also by failing halfway; the first group
    // is then loaded again.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    // English, French and German offered.
    m_environment->gui().setLanguages({ 31, 37, 42 }, 31, 31);
    // Waits with the event loop running, so a list that changes a little later is accepted too.
    // The tests rely on Italian being absent here.
    QTRY_COMPARE(m_environment->gui().manager()->languages().size(), 3);
}

void TestBridgeUtils::cleanupTestCase()
{
    // Only messages that mention a qrc: address or a .qml file count. They are read before the
    // reset below, which destroys the object that collected them.
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestBridgeUtils::storeMocha()
{
    TranslationsManager *manager = groupTranslations();
    QVERIFY(manager);
    // Clears what an earlier test left, so the three entries below are the whole set.
    manager->removeTranslations(Mocha, Kind, false);
    // The entries go in as 58, 37, 31 while the tests expect 31, 37, 58, so a result in order of
    // insertion would be noticed.
    manager->addTranslation(Mocha, Kind, QLocale::Italian, QStringLiteral("Moka"), false);
    // An empty text is still an entry: it reads back as "37=" from memory and "37|" from the file,
    // unlike a language without a translation.
    manager->addTranslation(Mocha, Kind, QLocale::French, QStringLiteral(""), false);
    manager->addTranslation(Mocha, Kind, QLocale::English, QStringLiteral("Mocha EN"), false);
    QVERIFY(manager->save());
}

QStringList TestBridgeUtils::storedMocha() const
{
    // Gives one line per translation, such as "31|Mocha EN", in the order of the language id. The
    // inner join yields no line both for a missing string and for a string without translations.
    return sqliteCli(m_environment->gui().groupFile(),
        QStringLiteral("SELECT t.language_id, t.typed_strings_translation FROM Typed_Strings s JOIN "
                       "Typed_Strings_Translations t ON t.id_typed_strings = s.id_typed_strings WHERE "
                       "s.typed_strings = 'Mocha' AND s.string_type = %1 ORDER BY t.language_id")
            .arg(int(Kind)));
}

QStringList TestBridgeUtils::storedRows(QString const &original) const
{
    // The left join keeps a string that has no translations visible as one row. The row id is
    // included so that rows deleted and written again with equal texts under a new id differ. The
    // original goes between quotes as it is, so it must not contain an apostrophe.
    return sqliteCli(m_environment->gui().groupFile(),
        QStringLiteral("SELECT s.id_typed_strings, t.language_id, t.typed_strings_translation FROM Typed_Strings s "
                       "LEFT JOIN Typed_Strings_Translations t ON t.id_typed_strings = s.id_typed_strings WHERE "
                       "s.typed_strings = '%1' AND s.string_type = %2 ORDER BY t.language_id")
            .arg(original)
            .arg(int(Kind)));
}

int TestBridgeUtils::writes() const
{
    QStringList const rows
        = sqliteCli(m_environment->gui().groupFile(), QStringLiteral("SELECT count(*) FROM bridge_writes"));
    // Counting gives one row even for an empty table; no row at all becomes -1, so it cannot be
    // taken for zero writes.
    return rows.isEmpty() ? -1 : rows.first().toInt();
}

void TestBridgeUtils::translations()
{
    storeMocha();
    // Italian is stored but not offered, so it is left out; the empty French text stays in the
    // list.
    QCOMPARE(texts(bridge::utils::translations(Mocha, Kind)), QStringList({ "31=Mocha EN", "37=" }));
    // The type and the exact text select the typed string.
    QVERIFY(bridge::utils::translations(Mocha, TypedString::RecipesNames).empty());
    QVERIFY(bridge::utils::translations(QStringLiteral("mocha"), Kind).empty());
    // The core list is not limited to the offered languages, so the Italian text appears here.
    QCOMPARE(texts(bridge::utils::coreTranslationsToKioTranslations(
                 bridge::utils::coreTranslationsForTypeAndOriginalString(Kind, Mocha))),
        QStringList({ "31=Mocha EN", "37=", "58=Moka" }));
}

void TestBridgeUtils::translationsWithoutConfiguration()
{
    storeMocha();
    QVERIFY(m_environment->unloadGroup());
    QVERIFY(bridge::utils::translations(Mocha, Kind).empty());
    QVERIFY(bridge::utils::coreTranslationsForTypeAndOriginalString(Kind, Mocha).isEmpty());
    // With no group to ask, the original text stands in for the translation: "Mocha" and not the
    // stored "Mocha EN".
    QCOMPARE(
        texts(bridge::utils::getStringTranslations(Mocha, { QLocale::English }, Kind)), QStringList({ "31=Mocha" }));
    // Without a group nothing is stored.
    bridge::utils::updateTranslations(Mocha, Kind, { translation(QLocale::English, QStringLiteral("Other")) });
    QVERIFY(m_environment->loadFirstGroup());
    // The three texts from storeMocha() are still in the file, so "Other" was not written.
    QCOMPARE(storedMocha(), QStringList({ "31|Mocha EN", "37|", "58|Moka" }));
}

void TestBridgeUtils::stringTranslations()
{
    storeMocha();
    // Mixes an empty text (French), a stored text (English), a language not offered (Italian), one
    // without an entry (German) and a repetition.
    std::vector<QLocale::Language> const asked { QLocale::French, QLocale::English, QLocale::Italian, QLocale::German,
        QLocale::English };
    // One entry comes back for each language asked, in the order asked, repetition included. Where
    // no usable text exists the original is given: French is empty, German has none, and Italian
    // yields "Mocha" although "Moka" is stored.
    QCOMPARE(texts(bridge::utils::getStringTranslations(Mocha, asked, Kind)),
        QStringList({ "37=Mocha", "31=Mocha EN", "58=Mocha", "42=Mocha", "31=Mocha EN" }));
    QVERIFY(bridge::utils::getStringTranslations(Mocha, {}, Kind).empty());
}

void TestBridgeUtils::translationsFromQm()
{
    // Italian has the test catalogues.
    m_environment->gui().setLanguages({ 31, 42, 58 }, 31, 31);
    GuiManager *gui = m_environment->gui().manager();
    QTRY_COMPARE(gui->languages().size(), 3);
    // Finds an offered language in the manager's own list, or null if it is not offered.
    auto languageOf = [gui](QLocale::Language wanted) -> GuiLanguage * {
        for (GuiLanguage *language : gui->languages()) {
            if (language->language() == wanted)
                return language;
        }
        return nullptr;
    };
    QVERIFY(languageOf(QLocale::Italian));

    gui->setCurrentLanguage(languageOf(QLocale::Italian));
    // The answer holds one entry, for the current language alone. It is polled because the switch
    // of language may take effect only after events have run.
    QTRY_COMPARE(texts(bridge::utils::translationsFromQm(QStringLiteral("Canister"), QStringLiteral("Milk"))),
        QStringList({ "58=Latte in polvere" }));
    // A text no catalogue holds comes back as it is, also one known in another context.
    QCOMPARE(texts(bridge::utils::translationsFromQm(QStringLiteral("Main"), QStringLiteral("Unknown text"))),
        QStringList({ "58=Unknown text" }));
    // "Milk" is known in the context "Canister", as shown above, but not in "Machine".
    QCOMPARE(texts(bridge::utils::translationsFromQm(QStringLiteral("Machine"), QStringLiteral("Milk"))),
        QStringList({ "58=Milk" }));

    // No language at all.
    m_environment->gui().setLanguages({}, 31, 31);
    QTRY_VERIFY(!gui->currentLanguage());
    // Without a current language the list is empty; the fallback to the given text needs a
    // language to put it under.
    QVERIFY(bridge::utils::translationsFromQm(QStringLiteral("Canister"), QStringLiteral("Milk")).empty());
}

void TestBridgeUtils::compare_data()
{
    using List = std::vector<kio::Translation>;
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("equal");
    std::vector<std::pair<List, List>> &cases = compareCases();
    // The list is static, so it is emptied first to keep the indexes starting at 0.
    cases.clear();
    kio::Translation const en = translation(QLocale::English, QStringLiteral("Tea"));
    kio::Translation const fr = translation(QLocale::French, QStringLiteral("Thé"));
    kio::Translation withExtras = en;
    withExtras.extra1 = 4;
    withExtras.extra2 = 5;
    auto add = [&cases](char const *name, List left, List right, bool equal) {
        // The pair is stored before the row is made, so size() - 1 is its index: the first row
        // gets 0, the second 1.
        cases.emplace_back(std::move(left), std::move(right));
        QTest::newRow(name) << int(cases.size() - 1) << equal;
    };
    add("both empty", {}, {}, true);
    add("same order", { en, fr }, { en, fr }, true);
    add("other order", { fr, en }, { en, fr }, true);
    add("letter case differs", { en }, { translation(QLocale::English, QStringLiteral("tea")) }, false);
    add("text differs", { en, fr }, { en, translation(QLocale::French, QStringLiteral("The")) }, false);
    add("language differs", { en }, { translation(QLocale::German, QStringLiteral("Tea")) }, false);
    add("sizes differ", { en, fr }, { en }, false);
    add("empty against one", {}, { en }, false);
    add("extra fields ignored", { withExtras }, { en }, true);
    // Both lists have two entries and each left entry occurs on the right, so a check by size and
    // lookup from the left alone would call them equal.
    add("a language twice against two", { en, en }, { en, fr }, false);
}

void TestBridgeUtils::compare()
{
    QFETCH(int, index);
    QFETCH(bool, equal);
    auto const &[left, right] = compareCases().at(std::size_t(index));
    QCOMPARE(bridge::utils::compareKioTranslations(left, right), equal);
    // The result must not depend on the order of the arguments; this matters for the row with a
    // repeated language, where a lookup in one direction finds everything.
    QCOMPARE(bridge::utils::compareKioTranslations(right, left), equal);
}

void TestBridgeUtils::updateEqualLeavesDatabase()
{
    storeMocha();
    QString const file = m_environment->gui().groupFile();
    // Triggers are kept in the database file, so they also log writes made through the program's
    // own connection. They are created after storeMocha(), whose writes are therefore not counted.
    QVERIFY(execute(file,
        QStringLiteral("CREATE TABLE IF NOT EXISTS bridge_writes (event TEXT); DELETE FROM bridge_writes; "
                       "CREATE TRIGGER IF NOT EXISTS bridge_insert AFTER INSERT ON Typed_Strings BEGIN INSERT INTO "
                       "bridge_writes VALUES ('INSERT'); END; CREATE TRIGGER IF NOT EXISTS bridge_delete AFTER "
                       "DELETE ON Typed_Strings BEGIN INSERT INTO bridge_writes VALUES ('DELETE'); END;")));
    QCOMPARE(writes(), 0);
    // The same translations in another order.
    bridge::utils::updateTranslations(Mocha, Kind,
        { translation(QLocale::Italian, QStringLiteral("Moka")),
            translation(QLocale::English, QStringLiteral("Mocha EN")), translation(QLocale::French, QString()) });
    QCOMPARE(writes(), 0);
    QCOMPARE(storedMocha(), QStringList({ "31|Mocha EN", "37|", "58|Moka" }));

    // A different list is written.
    bridge::utils::updateTranslations(Mocha, Kind, { translation(QLocale::English, QStringLiteral("Mocha EN")) });
    // The English text is unchanged, but French and Italian are missing from the new list, which
    // is enough to make it different. The log takes inserts and deletes alike, so the exact number
    // is left open.
    QVERIFY(writes() > 0);
    // The triggers go before the table they write to, as a write that fires them without it would
    // fail. updateStoresOnce() also creates a table and a trigger of these names and needs them
    // gone.
    QVERIFY(execute(file,
        QStringLiteral("DROP TRIGGER bridge_insert; DROP TRIGGER bridge_delete; DROP TABLE "
                       "bridge_writes;")));
}

void TestBridgeUtils::updateStoresOnce()
{
    storeMocha();
    QString const file = m_environment->gui().groupFile();
    // Counts inserts of this one string and no deletes, so replacing it once adds exactly one row.
    QVERIFY(execute(file,
        QStringLiteral("CREATE TABLE bridge_writes (event TEXT); CREATE TRIGGER bridge_insert AFTER INSERT ON "
                       "Typed_Strings WHEN NEW.typed_strings = 'Mocha' BEGIN INSERT INTO bridge_writes VALUES "
                       "('INSERT'); END;")));
    bridge::utils::updateTranslations(Mocha, Kind,
        { translation(QLocale::German, QStringLiteral("Mokka")),
            translation(QLocale::English, QStringLiteral("Mocca")) });
    // One save: the typed string written once, with exactly the given texts.
    QCOMPARE(writes(), 1);
    // The new list replaces the old set as a whole: French and Italian are gone, not merged with
    // the new texts.
    QCOMPARE(storedMocha(), QStringList({ "31|Mocca", "42|Mokka" }));
    QCOMPARE(texts(bridge::utils::translations(Mocha, Kind)), QStringList({ "31=Mocca", "42=Mokka" }));

    // A null text is stored as an empty one, not refused with the whole save.
    bridge::utils::updateTranslations(Mocha, Kind, { translation(QLocale::French, QString()) });
    // The log is not cleared between the updates: one insert from the first and one from this make
    // 2.
    QCOMPARE(writes(), 2);
    QCOMPARE(storedMocha(), QStringList({ "37|" }));
    QVERIFY(execute(file, QStringLiteral("DROP TRIGGER bridge_insert; DROP TABLE bridge_writes;")));
}

void TestBridgeUtils::updateEmptyRemoves()
{
    storeMocha();
    bridge::utils::updateTranslations(Mocha, Kind, {});
    QVERIFY(storedMocha().isEmpty());
    // storedMocha() is also empty for a string that has merely lost its translations, so the row
    // of the string itself is looked for here.
    QVERIFY(sqliteCli(m_environment->gui().groupFile(),
        QStringLiteral("SELECT 1 FROM Typed_Strings WHERE typed_strings = 'Mocha' AND string_type = %1").arg(int(Kind)))
                .isEmpty());
    QVERIFY(bridge::utils::translations(Mocha, Kind).empty());
}

void TestBridgeUtils::updateWritesOnlyThatString()
{
    storeMocha();
    TranslationsManager *manager = groupTranslations();
    manager->removeTranslations(QStringLiteral("Latte"), Kind, false);
    manager->addTranslation(QStringLiteral("Latte"), Kind, QLocale::English, QStringLiteral("Latte EN"), false);
    manager->addTranslation(QStringLiteral("Latte"), Kind, QLocale::German, QStringLiteral("Milchkaffee"), false);
    QVERIFY(manager->save());
    // Taken with the row ids before the update, to be compared with the same query afterwards.
    QStringList const latte = storedRows(QStringLiteral("Latte"));
    QCOMPARE(latte.size(), 2);

    // One text is stored in the translator's current language, since that is the language
    // QCoreApplication::translate() answers in below.
    QLocale::Language const current = gCoreEnv->translator()->language();
    QVERIFY(bridge::utils::updateTranslations(Mocha, Kind,
        { translation(current, QStringLiteral("Mocha now")), translation(QLocale::German, QStringLiteral("Mokka")) }));
    // The other string's rows are the same rows, not written anew.
    QCOMPARE(storedRows(QStringLiteral("Latte")), latte);
    QStringList expected = storedMocha();
    // Two rows also prove that the current language is not German; otherwise both texts would
    // share one language.
    QCOMPARE(expected.size(), 2);
    QVERIFY(expected.contains(QStringLiteral("42|Mokka")));

    // The system's translator answers the new text at once, and so does the group read again.
    QCOMPARE(QCoreApplication::translate("Beverage", "Mocha", "$User:Beverage"), QStringLiteral("Mocha now"));
    // Drops what the manager holds, so the lookups below show what reached the file.
    QVERIFY(manager->discard());
    // No event loop runs here, so objects marked with deleteLater() would otherwise stay alive
    // during the lookups below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(manager->translate(Mocha, current, Kind), QStringLiteral("Mocha now"));
    QCOMPARE(manager->translate(Mocha, QLocale::German, Kind), QStringLiteral("Mokka"));
    // For a language without an entry the manager itself answers an empty text, not the original.
    QCOMPARE(manager->translate(Mocha, QLocale::Italian, Kind), QString(""));
    QCOMPARE(manager->translate(QStringLiteral("Latte"), QLocale::German, Kind), QStringLiteral("Milchkaffee"));
    QCOMPARE(QCoreApplication::translate("Beverage", "Mocha", "$User:Beverage"), QStringLiteral("Mocha now"));
}

void TestBridgeUtils::updateRefused_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<bool>("empty");
    QTest::newRow("other texts") << Mocha << false;
    QTest::newRow("no texts left") << Mocha << true;
    // Unlike Mocha, this string has no row to delete, so the insert is what gets refused.
    QTest::newRow("a string not held yet") << QStringLiteral("Ristretto") << false;
}

void TestBridgeUtils::updateRefused()
{
    QFETCH(QString, original);
    QFETCH(bool, empty);
    storeMocha();
    TranslationsManager *manager = groupTranslations();
    // Looks the string up at each call instead of keeping a pointer, because an update may replace
    // the object. "none" tells a string that is not held from one held without translations.
    auto heldTexts = [manager, &original]() {
        TypedString const *typed = manager->typedString(original, Kind);
        return typed ? texts(bridge::utils::coreTranslationsToKioTranslations(typed->translations()))
                     : QStringList({ "none" });
    };
    QStringList const held = heldTexts();
    QStringList const stored = storedRows(original);
    int const strings = manager->typedStrings().size();
    QString const file = m_environment->gui().groupFile();
    // RAISE(ABORT) makes the statement fail with an error, which the update has to handle. Both
    // triggers are limited to the one string, and arg() fills in both places marked %1.
    QVERIFY(execute(file,
        QStringLiteral("CREATE TRIGGER bridge_refuse_insert BEFORE INSERT ON Typed_Strings WHEN NEW.typed_strings = "
                       "'%1' BEGIN SELECT RAISE(ABORT, 'refused'); END; CREATE TRIGGER bridge_refuse_delete BEFORE "
                       "DELETE ON Typed_Strings WHEN OLD.typed_strings = '%1' BEGIN SELECT RAISE(ABORT, 'refused'); "
                       "END;")
            .arg(original)));

    // Created after the preparations, so the count below covers the update and what follows it.
    LogCatcher log;
    std::vector<kio::Translation> const given = empty
        ? std::vector<kio::Translation>()
        : std::vector<kio::Translation> { translation(QLocale::English, QStringLiteral("Refused")) };
    bool const answer = bridge::utils::updateTranslations(original, Kind, given);
    // Dropped before the first check: a failing QVERIFY leaves the function at once, and the file
    // would go on refusing writes in later tests.
    QVERIFY(execute(file, QStringLiteral("DROP TRIGGER bridge_refuse_insert; DROP TRIGGER bridge_refuse_delete;")));
    QVERIFY(!answer);
    QCOMPARE(log.count(QStringLiteral(": Failed to store the translations of"), int(LogLevel::Error)), 1);
    // Memory as stored: the same texts, no string gained or lost; the rows untouched.
    QCOMPARE(heldTexts(), held);
    QCOMPARE(manager->typedStrings().size(), strings);
    QCOMPARE(storedRows(original), stored);
    // A refused update leaves the earlier view: English and French for Mocha, nothing for the
    // string that was never stored.
    QCOMPARE(texts(bridge::utils::translations(original, Kind)),
        original == Mocha ? QStringList({ "31=Mocha EN", "37=" }) : QStringList());

    // Refused, then accepted: the change goes through as usual.
    QVERIFY(bridge::utils::updateTranslations(original, Kind, given));
    QCOMPARE(texts(bridge::utils::translations(original, Kind)), empty ? QStringList() : QStringList({ "31=Refused" }));
    // The comparison before this line sees the texts held in memory; the one after it sees them
    // read from the file again.
    QVERIFY(manager->discard());
    QCOMPARE(texts(bridge::utils::translations(original, Kind)), empty ? QStringList() : QStringList({ "31=Refused" }));
}

void TestBridgeUtils::idConversions_data()
{
    QTest::addColumn<int>("core");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<bool>("asserted");
    QTest::newRow("zero") << 0 << 0u << false;
    QTest::newRow("positive") << 42 << 42u << false;
    QTest::newRow("largest") << INT_MAX << quint32(INT_MAX) << false;
    // A negative id wraps modulo 2^32: -1 becomes 4294967295, and INT_MIN becomes 2147483648 in
    // the next row.
    QTest::newRow("none") << -1 << 0xffffffffu << true;
    QTest::newRow("smallest") << INT_MIN << 0x80000000u << true;
}

void TestBridgeUtils::idConversions()
{
    QFETCH(int, core);
    QFETCH(quint32, id);
    QFETCH(bool, asserted);
    LogCatcher log;
    // For a negative id the assertion is logged in this setup and does not end the program, so the
    // converted value can still be compared.
    QCOMPARE(bridge::utils::idFromCore<kio::RecipeDbId>(core).get(), id);
    QStringList const assertions = log.messages().filter(QStringLiteral("ASSERT failure:"));
    if (asserted) {
        QCOMPARE(assertions.size(), 1);
        QVERIFY2(assertions.first().startsWith(
                     QStringLiteral("ASSERT failure: Expected valid identifier ( coreId >= 0 ), file ")),
            qPrintable(assertions.first()));
        // The message names the place of the check, so moving that check within the header means
        // adjusting this text.
        QVERIFY2(assertions.first().contains(QStringLiteral("bridge/utils/Utils.h , line 29")),
            qPrintable(assertions.first()));
    } else {
        QVERIFY2(assertions.isEmpty(), qPrintable(assertions.join('\n')));
    }

    auto const optional = bridge::utils::idFromCoreOpt<kio::CategoryDbId>(core);
    // Here a negative id gives an empty optional instead of a wrapped number; 0 is a valid id.
    QCOMPARE(optional.has_value(), core >= 0);
    if (optional)
        QCOMPARE(optional->get(), id);
    // The way back is exact for ids from 0 up. All negative ones return as -1, so INT_MIN does not
    // survive the round trip.
    QCOMPARE(bridge::utils::idToCoreOpt(optional), core >= 0 ? core : -1);
    QCOMPARE(bridge::utils::idToCoreOpt(nonstd::optional<kio::CategoryDbId>()), -1);
}

void TestBridgeUtils::followsConfiguration()
{
    Receiver receiver;
    QSignalSpy forwarded(&receiver, &Receiver::changed);
    bridge::utils::connectToConfiguration(
        &Configuration::usedProductsChanged, &receiver, &Receiver::onUsedProductsChanged);
    // The target may be a signal as well as a slot; the receiver then passes the notice on.
    bridge::utils::connectToConfiguration(&Configuration::recipesChanged, &receiver, &Receiver::changed);

    // Becomes null if loading another group deletes this configuration, so the later comparison
    // cannot be misled by a new object at the same address.
    QPointer<Configuration> first = m_environment->gui().configuration();
    emit first->usedProductsChanged();
    QCOMPARE(receiver.reactions, 1);
    emit first->recipesChanged({});
    QCOMPARE(forwarded.count(), 1);

    // Announced twice, reloaded in place: still connected once.
    m_environment->gui().announceConfiguration();
    m_environment->gui().announceConfiguration();
    QVERIFY(m_environment->gui().configurationManager()->reloadPostEditor());
    // The reload keeps the same object, so a helper that connected again without care would double
    // the reactions below.
    QCOMPARE(m_environment->gui().configuration(), first.data());
    receiver.reactions = 0;
    emit first->usedProductsChanged();
    // The counter was set to 0 just before, so a second connection would show as 2.
    QCOMPARE(receiver.reactions, 1);
    forwarded.clear();
    emit first->recipesChanged({});
    QCOMPARE(forwarded.count(), 1);

    // Another group: its configuration is followed, once per emission.
    QVERIFY(m_environment->loadSecondGroup());
    Configuration *second = m_environment->gui().configuration();
    QVERIFY(second && second != first.data());
    receiver.reactions = 0;
    emit second->usedProductsChanged();
    QCOMPARE(receiver.reactions, 1);
    QVERIFY(m_environment->loadFirstGroup());
    Configuration *third = m_environment->gui().configuration();
    receiver.reactions = 0;
    emit third->usedProductsChanged();
    // Coming back to the first group is one more change of configuration, and it too must leave
    // exactly one connection.
    QCOMPARE(receiver.reactions, 1);
}

void TestBridgeUtils::followingEndsWithReceiver()
{
    auto receiver = std::make_unique<Receiver>();
    QPointer<Receiver> const watched = receiver.get();
    bridge::utils::connectToConfiguration(
        &Configuration::usedProductsChanged, receiver.get(), &Receiver::onUsedProductsChanged);
    receiver.reset();
    QVERIFY(watched.isNull());
    // Neither the configuration's signal nor a change of configuration reaches it any more.
    emit m_environment->gui().configuration()->usedProductsChanged();
    // Loading a group is the moment when the helper turns to the new configuration. No counter is
    // left to read, so the test consists of getting through these emissions without touching the
    // destroyed receiver.
    QVERIFY(m_environment->loadSecondGroup());
    emit m_environment->gui().configuration()->usedProductsChanged();
    QVERIFY(m_environment->loadFirstGroup());
}

void TestBridgeUtils::sharedSignal()
{
    Notified first;
    Notified second;
    QSignalSpy firstChanged(&first, &Notified::changed);
    QSignalSpy secondChanged(&second, &Notified::changed);
    first.change();
    // One emission by either object reaches both, once each, so the counts rise together from 1 to
    // 2.
    QCOMPARE(firstChanged.count(), 1);
    QCOMPARE(secondChanged.count(), 1);
    second.change();
    QCOMPARE(firstChanged.count(), 2);
    QCOMPARE(secondChanged.count(), 2);
    // A parent would delete the notice when it is destroyed itself, but a static object is
    // destroyed by the program's end and must not be deleted.
    QVERIFY(!Notified::shared().parent());
}

void TestBridgeUtils::limitKeys()
{
    QCOMPARE(bridge::utils::MIN_LIMIT_KEY, QStringLiteral("min"));
    QCOMPARE(bridge::utils::MAX_LIMIT_KEY, QStringLiteral("max"));
    QVariantMap const espresso = Parameters::ParametersLimits::instance()->espressoTemp_dC();
    // Presence is checked first, because toInt() gives 0 for a missing key and would hide the
    // absence.
    QVERIFY(espresso.contains(bridge::utils::MIN_LIMIT_KEY) && espresso.contains(bridge::utils::MAX_LIMIT_KEY));
    QVERIFY(
        espresso.value(bridge::utils::MIN_LIMIT_KEY).toInt() < espresso.value(bridge::utils::MAX_LIMIT_KEY).toInt());
    PowderDosageAdjustment const powder(nullptr, static_cast<Canister::LogicalCanisterId>(1), 90, 110);
    QVariantMap const minimum = powder.powderMinLimits();
    QCOMPARE(minimum.value(bridge::utils::MIN_LIMIT_KEY).toInt(), 80);
    QCOMPARE(minimum.value(bridge::utils::MAX_LIMIT_KEY).toInt(), 100);
    // A QVariantMap lists its keys in sorted order, so "max" comes before "min"; the comparison
    // also rules out further keys.
    QCOMPARE(minimum.keys(), QStringList({ bridge::utils::MAX_LIMIT_KEY, bridge::utils::MIN_LIMIT_KEY }));
}

void TestBridgeUtils::sharedNames()
{
    // The expected names are spelled out instead of being taken from the constants, so a changed
    // constant is noticed.
    QCOMPARE(QString::fromLatin1(configdb::ConfigurationGroup_Infos), QStringLiteral("ConfigurationGroup_Infos"));
    QCOMPARE(QString::fromLatin1(configdb::connectivity_id), QStringLiteral("connectivity_id"));
}

QTEST_MAIN(TestBridgeUtils)
#include "tst_bridgeutils.moc"
