/*
 * Checks the list of typed strings that a TranslationsManager keeps: adding, replacing, removing,
 * looking up, sorting per kind, searching, storing, and collecting texts from a configuration.
 * Most tests build a bare manager on the stack, with no group behind it, and count its signals;
 * the ones that need stored data or a configuration open a fixture group file first. The
 * environment built before each test also supplies the Translator, whose languageChanged signal
 * shows whether a change made the displayed texts reload. Removed strings are deleted through the
 * event loop, so a test flushes the pending deletions before it checks that an object is gone.
 */
#include "translation/TranslationsManager.h"

#include "ConfigurationManagerFixture.h"
#include "RawFile.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/Category.h"
#include "recipes/Recipe.h"
#include "translation/Translator.h"
#include "translation/TypedString.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The source texts of a list property, in its order.
QStringList texts(QQmlListProperty<TypedString> property)
{
    QStringList result;
    // Goes through the property's own count and at functions, as the QML engine does, so these
    // callbacks are tested along with the content.
    for (int i = 0; i < property.count(&property); ++i)
        result.append(property.at(&property, i)->originalString());
    return result;
}

// deleteLater() only posts an event, and no event loop runs inside a test function. Asking for
// this event type by name delivers the deletions at once, and the null receiver means for all
// objects of the thread.
void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Walks the list itself instead of calling typedString(), so a check does not depend on the
// look-up under test. Gives the first match in list order, or null when text and kind do not both
// match.
TypedString *findTyped(TranslationsManager const &manager, QString const &text, TypedString::StringType type)
{
    for (TypedString *typed : manager.typedStrings()) {
        if (typed->originalString() == text && typed->stringType() == type)
            return typed;
    }
    return nullptr;
}

} // namespace

// Qt Test calls init() and cleanup() around every test function, and around each data row of
// search(), so no test sees the strings or the group of another.
class TestTranslationsManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedString();
    void addAndReplace();
    void removeFirstMatchOnly();
    void translate();
    void lookupFollowsChanges();
    void sortedPerKind();
    void search_data();
    void search();
    void hierarchicHash();
    void saveAndDiscard();
    void withoutGroup();
    void collectFromConfiguration();
    void repeatedCollectionKeepsCategories();

private:
    Translator *translator() const { return m_fixture->environment()->translator(); }
    // Opens a plain copy of the fixture group and makes its first configuration current.
    void openFixtureGroup();

    // Null between cleanup() and the next init(). Pointers taken from it, such as the translator
    // or the current group, are for use within one test only.
    std::unique_ptr<ConfigurationManagerFixture> m_fixture;
};

void TestTranslationsManager::init()
{
    // No core module is requested from the environment. The tests reach the configuration manager
    // through the fixture, and open a group only where they need one.
    m_fixture = std::make_unique<ConfigurationManagerFixture>(false, CoreEnvironment::NoCoreModule);
}

void TestTranslationsManager::cleanup()
{
    // The flush comes after the fixture is gone, so that deletions posted during its teardown run
    // now and not in the middle of the next test.
    m_fixture.reset();
    flushDeferredDeletes();
}

// A failing QVERIFY returns from this helper only, and the calling test goes on. That is why
// callers check the group or configuration pointer before they use it.
void TestTranslationsManager::openFixtureGroup()
{
    QString const file = m_fixture->addGroup(QStringLiteral("Cafe"));
    QVERIFY(!file.isEmpty());
    ConfigurationManager *manager = m_fixture->manager();
    // The name from addGroup() is relative to the fixture's folder, while the manager is given the
    // full path.
    QVERIFY(manager->setConfigurationGroup(m_fixture->folder() + file));
    QVERIFY(manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
}

// Each setter is called twice with the same value, and one signal in total shows that the second
// call changes nothing and stays silent.
void TestTranslationsManager::typedString()
{
    // QSignalSpy keeps signal arguments as QVariant, so the enum type has to be registered before
    // the spy on stringTypeChanged is built.
    qRegisterMetaType<TypedString::StringType>();
    TypedString typed;
    // QCOMPARE wants the same type on both sides: the getter gives an int, while the signal
    // checked below carries the enum itself.
    QCOMPARE(typed.stringType(), int(TypedString::BeveragesNames));
    QVERIFY(typed.isUsed());
    QSignalSpy textSpy(&typed, &TypedString::originalStringChanged);
    QSignalSpy typeSpy(&typed, &TypedString::stringTypeChanged);
    QSignalSpy usedSpy(&typed, &TypedString::usedChanged);
    QSignalSpy translationsSpy(&typed, &TypedString::translationsChanged);

    typed.setOriginalString(QStringLiteral("Latte"));
    typed.setOriginalString(QStringLiteral("Latte"));
    typed.setStringType(TypedString::RecipesNames);
    typed.setStringType(TypedString::RecipesNames);
    typed.setUsed(false);
    typed.setUsed(false);
    QCOMPARE(textSpy.count(), 1);
    QCOMPARE(textSpy.first().first().toString(), QStringLiteral("Latte"));
    QCOMPARE(typeSpy.count(), 1);
    QCOMPARE(typeSpy.first().first().value<TypedString::StringType>(), TypedString::RecipesNames);
    QCOMPARE(usedSpy.count(), 1);

    // Every translation is announced, also an unchanged one; the int overloads are the language's number.
    typed.addTranslation(QLocale::Italian, QStringLiteral("Latte"));
    typed.addTranslation(int(QLocale::Italian), QStringLiteral("Latte"));
    typed.addTranslation(QLocale::German, QStringLiteral("Milch"));
    QCOMPARE(translationsSpy.count(), 3);
    // Two entries from three calls: both Italian calls, one with the enum and one with the int,
    // reach the same key.
    QCOMPARE(typed.translations().size(), 2);
    QCOMPARE(typed.getTranslation(int(QLocale::German)), QStringLiteral("Milch"));
    // A language without a translation gives a string that is empty but not null. translate() uses
    // the same difference to tell a known text without translation from an unknown text.
    QString const missing = typed.getTranslation(QLocale::French);
    QVERIFY(missing.isEmpty());
    QVERIFY(!missing.isNull());
}

void TestTranslationsManager::addAndReplace()
{
    TranslationsManager manager;
    // The spies count over the whole test, so a later check that a count is still 1 proves that
    // the calls in between were silent.
    QSignalSpy modelSpy(&manager, &TranslationsManager::modelChanged);
    QSignalSpy searchSpy(&manager, &TranslationsManager::searchStringChanged);
    // The manager under test was built without parent or group, and its change still reaches the
    // translator of the environment.
    QSignalSpy reloadSpy(translator(), &Translator::languageChanged);

    manager.addTranslation(
        QStringLiteral("Latte"), TypedString::BeveragesNames, QLocale::Italian, QStringLiteral("Latte caldo"));
    QCOMPARE(modelSpy.count(), 1);
    QCOMPARE(searchSpy.count(), 1); // every model change refreshes the search result
    QCOMPARE(reloadSpy.count(), 1);
    TypedString *latte = findTyped(manager, QStringLiteral("Latte"), TypedString::BeveragesNames);
    QVERIFY(latte);
    // A string made by addTranslation() starts unused, whereas a TypedString built on its own
    // starts used.
    QVERIFY(!latte->isUsed());
    // As a child of the manager the string is deleted with it. Strings made by collecting from a
    // configuration have no parent, as a later test checks.
    QCOMPARE(latte->parent(), &manager);

    // The same text and kind again: the existing string takes the translation, silently for the manager.
    QSignalSpy translationsSpy(latte, &TypedString::translationsChanged);
    manager.addTranslation(
        QStringLiteral("Latte"), TypedString::BeveragesNames, QLocale::Italian, QStringLiteral("Latte macchiato"));
    QCOMPARE(manager.typedStrings().size(), 1);
    QCOMPARE(latte->getTranslation(QLocale::Italian), QStringLiteral("Latte macchiato"));
    QCOMPARE(translationsSpy.count(), 1);
    QCOMPARE(modelSpy.count(), 1);
    QCOMPARE(reloadSpy.count(), 1);

    // The same text of another kind is another typed string; without the flag nothing is announced.
    manager.addTranslation(
        QStringLiteral("Latte"), TypedString::RecipesNames, QLocale::Italian, QStringLiteral("Ricetta"), false);
    QCOMPARE(manager.typedStrings().size(), 2);
    QCOMPARE(modelSpy.count(), 1);
    QCOMPARE(reloadSpy.count(), 1);
    // Texts compare case-sensitively.
    manager.addTranslation(
        QStringLiteral("latte"), TypedString::BeveragesNames, QLocale::Italian, QStringLiteral("x"), false);
    QCOMPARE(manager.typedStrings().size(), 3);
}

void TestTranslationsManager::removeFirstMatchOnly()
{
    TranslationsManager manager;
    manager.addTranslation(QStringLiteral("Tea"), TypedString::BeveragesNames, QLocale::German, QStringLiteral("Tee"));
    // Adding "Tea" a second time would only update the first string, so the pair of equal strings
    // is made by adding another text and renaming it.
    manager.addTranslation(
        QStringLiteral("Chai"), TypedString::BeveragesNames, QLocale::German, QStringLiteral("Gewürztee"));
    // A renamed string now matches as well.
    manager.typedStrings().last()->setOriginalString(QStringLiteral("Tea"));
    // A QPointer turns null when its object is deleted, which lets the test see the deletion
    // without touching freed memory.
    QPointer<TypedString> first = manager.typedStrings().first();
    QPointer<TypedString> second = manager.typedStrings().last();
    // The per-kind list, read before the removal, points at both.
    QCOMPARE(texts(manager.beveragesTypedStrings()).size(), 2);

    QSignalSpy modelSpy(&manager, &TranslationsManager::modelChanged);
    QSignalSpy reloadSpy(translator(), &Translator::languageChanged);
    manager.removeTranslations(QStringLiteral("Tea"), TypedString::BeveragesNames, true);
    QCOMPARE(manager.typedStrings(), QList<TypedString *> { second.data() });
    QCOMPARE(modelSpy.count(), 1);
    QCOMPARE(reloadSpy.count(), 1);
    QVERIFY(first); // deleted only on the next turn of the event loop
    flushDeferredDeletes();
    QVERIFY(!first);
    // The per-kind list has to be built anew after a removal. Kept from the earlier read, it would
    // still point at the deleted string.
    QCOMPARE(texts(manager.beveragesTypedStrings()), QStringList { QStringLiteral("Tea") });

    // Nothing matches: still announced with the flag, silent without it.
    manager.removeTranslations(QStringLiteral("Mocha"), TypedString::BeveragesNames, true);
    manager.removeTranslations(QStringLiteral("Tea"), TypedString::RecipesNames, false);
    QCOMPARE(manager.typedStrings().size(), 1);
    // The real removal brought the count to 1. The announced call without a match makes it 2, and
    // the silent one leaves it there.
    QCOMPARE(modelSpy.count(), 2);
    QCOMPARE(reloadSpy.count(), 2);
}

// There are three outcomes: the translation, an empty string when the text is known but not in
// this language, and a null string when no typed string has this text and kind.
void TestTranslationsManager::translate()
{
    TranslationsManager manager;
    manager.addTranslation(
        QStringLiteral("Mocha"), TypedString::BeveragesNames, QLocale::Italian, QStringLiteral("Moka"), false);
    QCOMPARE(manager.translate(QStringLiteral("Mocha"), QLocale::Italian, TypedString::BeveragesNames),
        QStringLiteral("Moka"));
    QString const noLanguage = manager.translate(QStringLiteral("Mocha"), QLocale::French, TypedString::BeveragesNames);
    QVERIFY(noLanguage.isEmpty() && !noLanguage.isNull());
    QVERIFY(manager.translate(QStringLiteral("Mocha"), QLocale::Italian, TypedString::RecipesNames).isNull());
    QVERIFY(manager.translate(QStringLiteral("Espresso"), QLocale::Italian, TypedString::BeveragesNames).isNull());
}

// Look-ups are mixed with the changes on purpose. An index filled at the first look-up and not
// kept up to date would give stale answers here, after a rename, a change of kind, an addition, a
// removal or a discard.
void TestTranslationsManager::lookupFollowsChanges()
{
    TypedString::StringType const beverage = TypedString::BeveragesNames;
    TypedString::StringType const recipe = TypedString::RecipesNames;
    TranslationsManager manager;
    manager.addTranslation(QStringLiteral("Tea"), beverage, QLocale::German, QStringLiteral("Tee"), false);
    manager.addTranslation(QStringLiteral("Chai"), beverage, QLocale::German, QStringLiteral("Gewürztee"), false);
    QCOMPARE(manager.translate(QStringLiteral("Tea"), QLocale::German, beverage), QStringLiteral("Tee"));
    // The list keeps the order added, so first() is "Tea" and last() is "Chai".
    TypedString *tea = manager.typedStrings().first();
    TypedString *chai = manager.typedStrings().last();

    // Renamed and moved to another kind, as the translation page may do.
    tea->setOriginalString(QStringLiteral("Green tea"));
    QVERIFY(manager.translate(QStringLiteral("Tea"), QLocale::German, beverage).isNull());
    QCOMPARE(manager.typedString(QStringLiteral("Green tea"), beverage), tea);
    tea->setStringType(recipe);
    QVERIFY(!manager.typedString(QStringLiteral("Green tea"), beverage));
    QCOMPARE(manager.translate(QStringLiteral("Green tea"), QLocale::German, recipe), QStringLiteral("Tee"));

    // Two alike: the first added answers, here and at the head of the kind's list; once it is removed, the other.
    chai->setOriginalString(QStringLiteral("Green tea"));
    chai->setStringType(recipe);
    QCOMPARE(manager.typedString(QStringLiteral("Green tea"), recipe), tea);
    QCOMPARE(manager.typedStringsFromType(recipe), (QList<TypedString *> { tea, chai }));
    // French is new to both strings, so finding it on the first shows that addTranslation()
    // chooses the same string as the look-up does.
    manager.addTranslation(QStringLiteral("Green tea"), recipe, QLocale::French, QStringLiteral("Thé vert"), false);
    QCOMPARE(tea->getTranslation(QLocale::French), QStringLiteral("Thé vert"));
    manager.removeTranslations(QStringLiteral("Green tea"), recipe, false);
    QCOMPARE(manager.typedString(QStringLiteral("Green tea"), recipe), chai);
    // The German answer changes from "Tee" to "Gewürztee", the text of the string that remains.
    QCOMPARE(manager.translate(QStringLiteral("Green tea"), QLocale::German, recipe), QStringLiteral("Gewürztee"));

    // Added after a look-up, and gone with a discard.
    manager.addTranslation(QStringLiteral("Latte"), beverage, QLocale::German, QStringLiteral("Milchkaffee"), false);
    QCOMPARE(manager.translate(QStringLiteral("Latte"), QLocale::German, beverage), QStringLiteral("Milchkaffee"));
    // There is no group to load from, yet the list is emptied all the same, and the look-up must
    // forget its strings too.
    manager.discard();
    QVERIFY(manager.translate(QStringLiteral("Latte"), QLocale::German, beverage).isNull());
    QVERIFY(!manager.typedString(QStringLiteral("Green tea"), recipe));
}

void TestTranslationsManager::sortedPerKind()
{
    TranslationsManager manager;
    for (QString const &text :
        { QStringLiteral("b"), QStringLiteral("É"), QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("Z") })
        manager.addTranslation(text, TypedString::CupTypeName, QLocale::German, text, false);
    // "A" would sort before all the cup types, so it would show up at once if the kinds were
    // mixed.
    manager.addTranslation(QStringLiteral("A"), TypedString::SnacksNames, QLocale::German, QString(), false);

    // Code-unit order: capitals, then small letters, then accented ones.
    QStringList const expected { QStringLiteral("B"), QStringLiteral("Z"), QStringLiteral("a"), QStringLiteral("b"),
        QStringLiteral("É") };
    // The UTF-16 values are 66 for B, 90 for Z, 97 for a, 98 for b and 201 for É. A locale-aware
    // sort would place É near e, and so before Z.
    QCOMPARE(texts(manager.cupTypesTypedStrings()), expected);
    QCOMPARE(texts(manager.snacksTypedStrings()), QStringList { QStringLiteral("A") });
    QVERIFY(texts(manager.beveragesTypedStrings()).isEmpty());
    // A list property reflects the strings as they are at its read.
    manager.addTranslation(QStringLiteral("0"), TypedString::CupTypeName, QLocale::German, QString(), false);
    // "0" has the value 48 and comes before every capital letter, so it must head a list that is
    // read again.
    QCOMPARE(texts(manager.cupTypesTypedStrings()).first(), QStringLiteral("0"));
    // The list order stays the order added.
    QCOMPARE(manager.typedStrings().first()->originalString(), QStringLiteral("b"));
}

// The rows run against the strings set up in search(): a beverage "Latte" and a recipe "Coffee"
// with German, French and Dutch texts, of which German and French are the two search languages.
void TestTranslationsManager::search_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("source text in other case") << QStringLiteral("LATTE") << QStringList { QStringLiteral("Latte") };
    QTest::newRow("first language") << QStringLiteral("kaffee") << QStringList { QStringLiteral("Coffee") };
    QTest::newRow("second language") << QStringLiteral("CAFÉ") << QStringList { QStringLiteral("Coffee") };
    // "Koffie" is stored as the Dutch text, so the empty result comes from the choice of languages
    // and not from missing data.
    QTest::newRow("other language is not searched") << QStringLiteral("koffie") << QStringList();
    QTest::newRow("several, in list order")
        << QStringLiteral("e") << QStringList { QStringLiteral("Latte"), QStringLiteral("Coffee") };
    // An empty search finds nothing; it does not list everything.
    QTest::newRow("empty") << QString() << QStringList();
}

void TestTranslationsManager::search()
{
    QFETCH(QString, search);
    QFETCH(QStringList, expected);

    TranslationsManager manager;
    manager.addTranslation(
        QStringLiteral("Latte"), TypedString::BeveragesNames, QLocale::Italian, QStringLiteral("Latte"), false);
    manager.addTranslation(
        QStringLiteral("Coffee"), TypedString::RecipesNames, QLocale::German, QStringLiteral("Kaffee"), false);
    manager.addTranslation(
        QStringLiteral("Coffee"), TypedString::RecipesNames, QLocale::French, QStringLiteral("Café"), false);
    manager.addTranslation(
        QStringLiteral("Coffee"), TypedString::RecipesNames, QLocale::Dutch, QStringLiteral("Koffie"), false);
    manager.setFirstSearchLanguage(QLocale::German);
    manager.setSecondSearchLanguage(QLocale::French);

    // Built after the languages are set, so the count belongs to setSearchString() alone.
    QSignalSpy searchSpy(&manager, &TranslationsManager::searchStringChanged);
    // The second call with the same text must stay silent. In the empty row the text equals what a
    // new manager starts with, so even the first call gives no signal.
    manager.setSearchString(search);
    manager.setSearchString(search);
    QCOMPARE(searchSpy.count(), search.isEmpty() ? 0 : 1);
    QCOMPARE(manager.isSearching(), !search.isEmpty());
    QCOMPARE(texts(manager.searchedTypedStrings()), expected);
}

// The hash leads from the kind to the source text and then to the string. A kind without strings
// gets no entry, so two kinds in use give a size of 2.
void TestTranslationsManager::hierarchicHash()
{
    TranslationsManager manager;
    manager.addTranslation(QStringLiteral("One"), TypedString::Users, QLocale::German, QStringLiteral("Eins"), false);
    manager.addTranslation(QStringLiteral("Two"), TypedString::Users, QLocale::German, QStringLiteral("Zwei"), false);
    manager.addTranslation(QStringLiteral("One"), TypedString::Questionnaire, QLocale::German, QString(), false);
    // Makes two equal strings of one kind, for which the hash has a single place. The later one
    // takes it, whereas typedString() answers with the first; code that uses both must allow for
    // this.
    manager.typedStrings().at(1)->setOriginalString(QStringLiteral("One"));

    auto const hash = manager.typedStringsHierarchicHash();
    QCOMPARE(hash.size(), 2);
    QCOMPARE(hash.value(TypedString::Users).size(), 1);
    // Two strings alike: the later one in the list.
    QCOMPARE(hash.value(TypedString::Users).value(QStringLiteral("One")), manager.typedStrings().at(1));
    QCOMPARE(hash.value(TypedString::Questionnaire).value(QStringLiteral("One")), manager.typedStrings().at(2));
}

// Uses the manager that belongs to the group, since save() and discard() need a database behind
// them.
void TestTranslationsManager::saveAndDiscard()
{
    openFixtureGroup();
    ConfigurationGroup *group = m_fixture->manager()->configurationGroup();
    QVERIFY(group);
    TranslationsManager *translations = group->translationsManager();
    translations->addTranslation(
        QStringLiteral("Ristretto"), TypedString::BeveragesNames, QLocale::Italian, QStringLiteral("Ristretto"));
    // Built after the string was added, so the one signal belongs to save(), which announces a
    // reload even though the strings are the same as before the call.
    QSignalSpy reloadSpy(translator(), &Translator::languageChanged);
    QVERIFY(translations->save());
    QCOMPARE(reloadSpy.count(), 1);

    // An unsaved edit, then discard: the stored state comes back, through the group's real file.
    translations->addTranslation(
        QStringLiteral("Ristretto"), TypedString::BeveragesNames, QLocale::Italian, QStringLiteral("Corto"));
    translations->addTranslation(
        QStringLiteral("Lungo"), TypedString::BeveragesNames, QLocale::Italian, QStringLiteral("Lungo"));
    // Shows that discard() gets rid of the object as well, not only of its place in the list.
    QPointer<TypedString> unsaved = findTyped(*translations, QStringLiteral("Lungo"), TypedString::BeveragesNames);
    QSignalSpy modelSpy(translations, &TranslationsManager::modelChanged);
    // The two edits have already been announced. With a new spy for the model and a cleared one
    // for the reload, the counts below are those of discard() alone.
    reloadSpy.clear();
    QVERIFY(translations->discard());
    QCOMPARE(modelSpy.count(), 1);
    QCOMPARE(reloadSpy.count(), 1);
    flushDeferredDeletes();
    QVERIFY(!unsaved);
    QVERIFY(!findTyped(*translations, QStringLiteral("Lungo"), TypedString::BeveragesNames));
    QCOMPARE(translations->translate(QStringLiteral("Ristretto"), QLocale::Italian, TypedString::BeveragesNames),
        QStringLiteral("Ristretto"));

    // What another reader of the file sees.
    TranslationsManager stored;
    // Reads the database into a second manager, so the result does not rest on what the group's
    // own manager holds in memory.
    QVERIFY(group->database()->loadTranslations(&stored));
    QCOMPARE(stored.translate(QStringLiteral("Ristretto"), QLocale::Italian, TypedString::BeveragesNames),
        QStringLiteral("Ristretto"));
    // Null, not merely empty: the unsaved text is unknown to the file in any language.
    QVERIFY(stored.translate(QStringLiteral("Lungo"), QLocale::Italian, TypedString::BeveragesNames).isNull());
}

void TestTranslationsManager::withoutGroup()
{
    TranslationsManager manager;
    manager.addTranslation(QStringLiteral("Tea"), TypedString::BeveragesNames, QLocale::German, QStringLiteral("Tee"));
    QSignalSpy modelSpy(&manager, &TranslationsManager::modelChanged);
    QVERIFY(!manager.save());
    QVERIFY(!manager.discard());
    // discard() reports failure because there is nothing to load, but it has dropped the strings
    // by then. A false result therefore does not mean that the list is unchanged.
    QVERIFY(manager.typedStrings().isEmpty());
    // One signal for the failed save and the discard together.
    QCOMPARE(modelSpy.count(), 1);
    // Without a configuration the collection only announces the model.
    manager.addMissingStringFromConfiguration();
    QCOMPARE(modelSpy.count(), 2);
    QVERIFY(manager.typedStrings().isEmpty());
}

void TestTranslationsManager::collectFromConfiguration()
{
    // Opened step by step instead of through openFixtureGroup(), because the extra row has to be
    // in the file before the group is read.
    QString const file = m_fixture->addGroup(QStringLiteral("Cafe"));
    QVERIFY(!file.isEmpty());
    // The row of the default category (id -1), which every configuration lists.
    QCOMPARE(runOnFile(m_fixture->folder() + file,
                 { QStringLiteral("INSERT INTO Product_Category (product_category_id, title, description) "
                                  "VALUES (-1, 'Default title', 'Default text')") }),
        QStringList());
    ConfigurationManager *configurations = m_fixture->manager();
    QVERIFY(configurations->setConfigurationGroup(m_fixture->folder() + file));
    QVERIFY(configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    Configuration *configuration = configurations->configuration();
    QVERIFY(!configuration->recipes().isEmpty());
    QString const recipeName = configuration->recipes().first()->name();
    QStringList categoryTitles;
    for (Category const *category : configuration->fullCategoryList()) {
        // The default category is left out because its texts are not added as new strings, which
        // is checked further down.
        if (!category->isDefault() && !category->title().isEmpty())
            categoryTitles.append(category->title());
    }
    // Without a single title the loop over the titles would pass and check nothing.
    QVERIFY(!categoryTitles.isEmpty());

    TranslationsManager manager;
    // A stored string that the configuration still has, one it no longer has, one of a kind not collected, and
    // the default category's description, which is marked but was stored before.
    manager.addTranslation(recipeName, TypedString::RecipesNames, QLocale::German, QStringLiteral("Rezept"), false);
    manager.addTranslation(
        QStringLiteral("Gone"), TypedString::RecipesNames, QLocale::German, QStringLiteral("Weg"), false);
    manager.addTranslation(
        QStringLiteral("Survey"), TypedString::Questionnaire, QLocale::German, QStringLiteral("Umfrage"), false);
    manager.addTranslation(QStringLiteral("Default text"), TypedString::CategoryDescription, QLocale::German,
        QStringLiteral("Standard"), false);
    // addTranslation() leaves strings unused. With all of them set to used first, a false
    // afterwards shows that the collection cleared the flag.
    for (TypedString *typed : manager.typedStrings())
        typed->setUsed(true);

    QSignalSpy modelSpy(&manager, &TranslationsManager::modelChanged);
    QSignalSpy reloadSpy(translator(), &Translator::languageChanged);
    manager.addMissingStringFromConfiguration();
    QCOMPARE(modelSpy.count(), 1);
    // The collection adds source texts without translations, so nothing on display can change and
    // no reload is announced.
    QCOMPARE(reloadSpy.count(), 0);

    QVERIFY(findTyped(manager, recipeName, TypedString::RecipesNames)->isUsed());
    QVERIFY(!findTyped(manager, QStringLiteral("Gone"), TypedString::RecipesNames)->isUsed());
    QVERIFY(!findTyped(manager, QStringLiteral("Survey"), TypedString::Questionnaire)->isUsed());
    // Both texts belong to the default category. The description was stored before and is only
    // marked as used; the title was not, and no string is made for it.
    QVERIFY(findTyped(manager, QStringLiteral("Default text"), TypedString::CategoryDescription)->isUsed());
    QVERIFY(!findTyped(manager, QStringLiteral("Default title"), TypedString::CategoryTitle));
    for (QString const &title : categoryTitles)
        QVERIFY2(findTyped(manager, title, TypedString::CategoryTitle), qPrintable(title));
    // Every other recipe name is new, used and untranslated, without parent.
    for (Recipe const *recipe : configuration->recipes()) {
        TypedString const *typed = findTyped(manager, recipe->name(), TypedString::RecipesNames);
        QVERIFY2(typed, qPrintable(recipe->name()));
        QVERIFY(typed->isUsed());
        // The recipe stored at the start keeps its German text and its parent, so these two checks
        // are not for it.
        if (recipe->name() != recipeName) {
            QVERIFY(typed->translations().isEmpty());
            QVERIFY(!typed->parent());
        }
    }
    // No empty text is collected.
    for (TypedString const *typed : manager.typedStrings())
        QVERIFY(!typed->originalString().isEmpty());
    // Collecting again adds nothing.
    int const count = manager.typedStrings().size();
    manager.addMissingStringFromConfiguration();
    QCOMPARE(manager.typedStrings().size(), count);
}

// Counts the Category objects below the configuration, to catch a collection that leaves new ones
// behind on every run. The number to compare with is taken after a first run, so objects made once
// and then kept do no harm.
void TestTranslationsManager::repeatedCollectionKeepsCategories()
{
    openFixtureGroup();
    Configuration *configuration = m_fixture->manager()->configuration();
    QVERIFY(configuration);
    TranslationsManager manager;
    manager.addMissingStringFromConfiguration();
    // Objects given to deleteLater() are still found as children until they are deleted, so the
    // pending deletions must run before each count.
    flushDeferredDeletes();
    int const categories = configuration->findChildren<Category *>().size();
    for (int i = 0; i < 3; ++i)
        manager.addMissingStringFromConfiguration();
    flushDeferredDeletes();
    QCOMPARE(configuration->findChildren<Category *>().size(), categories);
}

// A QCoreApplication is enough, as nothing is displayed. The moc output is included below because
// the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTranslationsManager)
#include "tst_translationsmanager.moc"
