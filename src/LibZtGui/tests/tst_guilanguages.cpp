/*
 * Runs a live GuiManager through its language functions and compares its lists, defaults, signals,
 * log lines and stored rows with fixed expectations. One fixture is built before the first test
 * and shared by them all, so init() puts the same configuration back before each test function and
 * each data row. Languages are named by their QLocale number and looked up again through
 * language() when needed, because a rebuild of the lists replaces the GuiLanguage objects.
 * Functions ending in _data fill the rows which the function of the same name then fetches.
 */
#include "GuiManagerFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "TestDatabase.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "guimodule/GuiManager.h"
#include "translation/Translator.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <climits>

// The languages of both interfaces: the identifier tables, the lists, the current language and the
// defaults, the language page's editing, saving and cancelling against the configuration.
class TestGuiLanguages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: initTestCase() once at the start, cleanupTestCase() once
    // at the end, and init() before every test function and every data row.
    void initTestCase();
    void cleanupTestCase();
    void init();

    // Qt Test pairs a slot with its _data slot by name alone, so both have to be renamed together.
    void identifierTables_data();
    void identifierTables();
    void fonts_data();
    void fonts();
    void lists_data();
    void lists();
    void currentLanguage();
    void translatorFollows();
    void fallbacks();
    void defaultsFromNames();
    void editing();
    void removing();
    void initialState();
    void initialStateWithoutStoredDefault_data();
    void initialStateWithoutStoredDefault();
    void saveAndCancel();
    void saveWithoutDefault();
    void lockLanguage();
    void maximumLanguages_data();
    void maximumLanguages();
    void guardedDefaults();

private:
    // Valid only between initTestCase() and cleanupTestCase(), since both accessors go through
    // m_fixture.
    GuiManager *manager() const { return m_fixture->manager(); }
    GeneralSettings *general() const { return m_fixture->configuration()->generalSettings(); }
    // Finds a language whether it is used or not. The pointer should not be kept across
    // setLanguages(), which rebuilds the objects unless the lock is set.
    GuiLanguage *language(int id) const;
    static QList<int> ids(QList<GuiLanguage *> const &languages);

    // Created in initTestCase() rather than in the constructor, after the rendering backend has
    // been chosen.
    std::unique_ptr<GuiManagerFixture> m_fixture;
};

void TestGuiLanguages::initTestCase()
{
    // The backend has to be set before the first Quick window creates its scene graph, hence
    // before the fixture. The software renderer needs no graphics hardware.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
    // A made-up family that serves as the marker in fonts(): a language without a font of its own
    // has to come back to exactly this name.
    manager()->setDefaultApplicationFont(QStringLiteral("Test Sans"));
}

void TestGuiLanguages::cleanupTestCase()
{
    // A QML warning collected during any of the tests fails the run here. The list belongs to the
    // fixture, so it is read before the reset.
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
}

void TestGuiLanguages::init()
{
    // The lock goes first: while it is set the manager keeps its old lists when the configuration
    // changes, and the next line would have no effect after lockLanguage().
    manager()->setLockLanguage(false);
    // The starting point the tests count on: 42 and 31 are used in that order, 31 is the customer
    // default and 42 the technician default. That leaves 37 and 58 not selected.
    m_fixture->setLanguages({ 42, 31 }, 31, 42);
    // Objects released with deleteLater() go away only when their event is delivered. Asking for
    // that event type explicitly does it here without returning to an event loop, so languages of
    // the previous test do not linger.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

GuiLanguage *TestGuiLanguages::language(int id) const
{
    // Searches the used and the unused languages together, so a result does not mean that the
    // language is selected.
    for (GuiLanguage *each : manager()->allLanguages()) {
        if (each->language() == id)
            return each;
    }
    return nullptr;
}

QList<int> TestGuiLanguages::ids(QList<GuiLanguage *> const &languages)
{
    // Keeps the order of the list, so comparing the result checks the sequence as well as the
    // members.
    QList<int> result;
    for (GuiLanguage const *each : languages)
        result.append(each->language());
    return result;
}

void TestGuiLanguages::identifierTables_data()
{
    // The streamed values of a row must follow the order of these columns, and the names must
    // match the QFETCH calls. A plain string literal in a row is stored as a QString.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("keyboard");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << 31 << "uk"
                             << "QWERTY"
                             << "English";
    QTest::newRow("French") << 37 << "france"
                            << "AZERTY"
                            << "French";
    QTest::newRow("Arabic") << 8 << "arabic"
                            << "ARABIC"
                            << "Arabic";
    QTest::newRow("Russian") << 96 << "russia"
                             << "JCUKEN"
                             << "Russian";
    QTest::newRow("Serbian") << 100 << "serbian"
                             << "SERBIAN"
                             << "Serbian";
    QTest::newRow("Icelandic") << 51 << "iceland"
                               << "ICELANDIC"
                               << "Icelandic";
    QTest::newRow("Norwegian") << 85 << "norway"
                               << "QWERTY"
                               << "Norwegian";
    QTest::newRow("Afrikaans: South Africa") << 5 << "southafrica"
                                             << "QWERTY"
                                             << "Afrikaans";
    // In the regional rows the flag follows the country while the name stays that of the language:
    // 140 expects the South African flag with the name "English".
    QTest::newRow("regional: South Africa") << 140 << "southafrica"
                                            << "QWERTY"
                                            << "English";
    QTest::newRow("regional: Senegal") << 135 << "senegal"
                                       << "AZERTY"
                                       << "French";
    QTest::newRow("regional: tc") << 233 << "tc"
                                  << "QWERTY"
                                  << "Chinese";
    // The expected name is asked from QLocale at run time instead of being written out, so it
    // follows the Qt version in use.
    QTest::newRow("Bosnian") << 142 << "bosnian"
                             << "SOUTH_SLAVIC_LATIN" << QLocale::languageToString(QLocale::Language(142));
    QTest::newRow("Canada") << 308 << "canada"
                            << "QWERTY"
                            << "English Canada";
    QTest::newRow("Porto Rico") << 309 << "portorico"
                                << "QWERTY"
                                << "Porto Rico";
    QTest::newRow("USA") << 311 << "usa"
                         << "QWERTY"
                         << "English USA";
    QTest::newRow("Emirates") << 330 << "unitedarabemirates"
                              << "ARABIC"
                              << "Arabic";
    QTest::newRow("Montenegrin") << 332 << "montenegrin"
                                 << "SOUT_SLAVIC_LATIN"
                                 << "Montenegrin";
    QTest::newRow("Brazil") << 336 << "brazil"
                            << "QWERTY"
                            << "Portuguese";
    QTest::newRow("Qatar") << 339 << "qatar"
                           << "ARABIC"
                           << "Arabic";
    // An identifier without an entry of its own expects the "missing" flag, the QWERTY layout and
    // Qt's own name for the language.
    QTest::newRow("unknown: Welsh") << 134 << "missing"
                                    << "QWERTY" << QLocale::languageToString(QLocale::Language(134));
}

void TestGuiLanguages::identifierTables()
{
    QFETCH(int, id);
    QFETCH(QString, flag);
    QFETCH(QString, keyboard);
    QFETCH(QString, name);
    auto const language = static_cast<QLocale::Language>(id);
    // The column holds only the middle of the path: "uk" expects
    // qrc:/qml/images/flags/flag_uk.png.
    QCOMPARE(GuiManager::languageToImage(language), QStringLiteral("qrc:/qml/images/flags/flag_%1.png").arg(flag));
    QCOMPARE(GuiManager::languageToKeyboardLayout(language), keyboard);
    GuiLanguage item;
    // The name is written into the item passed in, so a local one without a parent is enough and
    // the manager's own languages stay untouched.
    GuiManager::adjustLanguageName(language, &item);
    QCOMPARE(item.name(), name);
}

void TestGuiLanguages::fonts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("family");
    QTest::newRow("Arabic") << 8 << "Noto Kufi Arabic";
    QTest::newRow("Chinese") << 25 << "Noto Sans CJK TC";
    QTest::newRow("Japanese") << 59 << "Noto Sans CJK JP";
    QTest::newRow("Korean") << 66 << "Noto Sans CJK KR";
    QTest::newRow("Thai") << 120 << "Garuda";
    // Unlike 25, this Chinese entry has no font of its own and expects the default family.
    QTest::newRow("tc keeps the default") << 233 << "Test Sans";
    QTest::newRow("English") << 31 << "Test Sans";
}

void TestGuiLanguages::fonts()
{
    QFETCH(int, id);
    QFETCH(QString, family);
    // Catcher and spy have to exist before the call, as they record only what happens after their
    // construction.
    LogLineCatcher log;
    QSignalSpy changed(manager(), &GuiManager::applicationFontChanged);
    manager()->updateFont(static_cast<QLocale::Language>(id));
    QCOMPARE(manager()->applicationFontFamily(), family);
    // One signal is expected in the "Test Sans" rows too, so a listener hears of every update and
    // not only of a different family.
    QCOMPARE(changed.count(), 1);
    // The family stands in quotes because QDebug quotes a QString. The second space before it is
    // the one QDebug puts between two items.
    QVERIFY(trimmedMessages(log, LogLevel::Debug)
                .contains(QStringLiteral("void GuiManager::updateFont(QLocale::Language) new applicationFont:  \"%1\"")
                              .arg(family)));
}

void TestGuiLanguages::lists_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("languages");
    QTest::addColumn<QList<int>>("notSelected");
    QTest::newRow("configured order") << QList<int> { 58, 31, 37 } << QList<int> { 58, 31, 37 } << QList<int> { 42 };
    // 99 is not among the four languages the manager offers here, so it is dropped without leaving
    // a gap, and 37 becomes the first entry.
    QTest::newRow("unsupported ignored") << QList<int> { 99, 37 } << QList<int> { 37 } << QList<int> { 31, 42, 58 };
    QTest::newRow("none") << QList<int> {} << QList<int> {} << QList<int> { 31, 37, 42, 58 };
}

void TestGuiLanguages::lists()
{
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, languages);
    QFETCH(QList<int>, notSelected);
    QList<QLocale::Language> list;
    for (int id : selected)
        list.append(static_cast<QLocale::Language>(id));
    QSignalSpy changed(manager(), &GuiManager::languagesChanged);
    manager()->createLanguagesList(list);
    // The rebuild is announced once as a whole, not once for each language added.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(ids(manager()->languages()), languages);
    QCOMPARE(ids(manager()->languagesNotSelected()), notSelected);
    // The full list keeps its own order whatever was selected, even for the row that selects 58
    // before 31.
    QCOMPARE(ids(manager()->allLanguages()), (QList<int> { 31, 37, 42, 58 }));
    for (GuiLanguage const *each : manager()->allLanguages()) {
        // The manager is the QObject parent of every language, so it owns them and the tests must
        // not delete them.
        QCOMPARE(each->parent(), manager());
        QCOMPARE(each->source(), GuiManager::languageToImage(each->language()));
    }
    QCOMPARE(language(31)->name(), QStringLiteral("English"));
    QCOMPARE(language(37)->keyboardLayout(), QStringLiteral("AZERTY"));
}

// The configuration's change made the customer default current; switching goes through every step.
void TestGuiLanguages::currentLanguage()
{
    QCOMPARE(ids(manager()->languages()), (QList<int> { 42, 31 }));
    QCOMPARE(manager()->currentLanguage(), language(31));
    // The index is the position in the used list, not in the full one: in { 42, 31 } the language
    // 31 stands at 1.
    QCOMPARE(manager()->currentLanguageIndex(), 1);
    QCOMPARE(manager()->currentDefaultLanguageUserUi(), language(31));
    QCOMPARE(manager()->currentDefaultLanguageTechUi(), language(42));
    QCOMPARE(int(manager()->defaultLanguageTechUi()), 42);

    QSignalSpy about(manager(), &GuiManager::currentLanguageAboutToChange);
    QSignalSpy changed(manager(), &GuiManager::languagesChanged);
    QSignalSpy font(manager(), &GuiManager::applicationFontChanged);
    manager()->setCurrentLanguage(language(42));
    QCOMPARE(manager()->currentLanguageIndex(), 0);
    QCOMPARE(about.count(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(font.count(), 1);
    // Also when it already is current.
    manager()->setCurrentLanguage(language(42));
    // Setting the current language again is not filtered out and announces itself a second time.
    // Null, tried next, is ignored and adds no signal.
    QCOMPARE(about.count(), 2);
    manager()->setCurrentLanguage(nullptr);
    QCOMPARE(about.count(), 2);

    // Through QML's writable property.
    QVERIFY(manager()->setProperty("currentLanguage", QVariant::fromValue(language(31))));
    QCOMPARE(manager()->currentLanguage(), language(31));
}

// The current language switches the translator: the catalogue's text changes.
void TestGuiLanguages::translatorFollows()
{
    // Both languages have to be used ones, because setting a language that is not selected falls
    // back to the technician default, as fallbacks() shows.
    m_fixture->setLanguages({ 31, 58 }, 31, 31);
    QCOMPARE(int(gCoreEnv->translator()->language()), 31);
    // Read while English is current, as the reference for the way back.
    QString const english = QCoreApplication::translate("Main", "Tea");
    manager()->setCurrentLanguageFromId(58);
    QCOMPARE(int(gCoreEnv->translator()->language()), 58);
    // The two escapes are the UTF-8 bytes of an e with a grave accent, which keeps the expected
    // text independent of the encoding of the source.
    QCOMPARE(QCoreApplication::translate("Main", "Tea"), QString::fromUtf8("T\xC3\xA8 del modello"));
    manager()->setCurrentLanguage(language(31));
    QCOMPARE(QCoreApplication::translate("Main", "Tea"), english);
    // Without this check a catalogue that was never loaded for English could pass the comparison
    // above by returning the same text for both.
    QVERIFY(english != QString::fromUtf8("T\xC3\xA8 del modello"));
}

void TestGuiLanguages::fallbacks()
{
    LogLineCatcher log;
    // 58 exists but is not in the used list { 42, 31 }, which counts as not found: the technician
    // default 42 becomes current and a warning is logged.
    manager()->setCurrentLanguageFromId(58);
    QCOMPARE(manager()->currentLanguage(), language(42));
    QVERIFY(trimmedMessages(log, LogLevel::Warning)
                .contains(QStringLiteral("void GuiManager::setCurrentLanguageFromId(int) 58 not found")));

    // Not selected: back to the technician default, with an error.
    manager()->setCurrentLanguage(language(31));
    manager()->setCurrentLanguage(language(37));
    // The switch to 31 just before makes this fallback visible, since the previous case had
    // already left 42 current.
    QCOMPARE(manager()->currentLanguage(), language(42));
    QVERIFY(trimmedMessages(log, LogLevel::Error)
                .contains(QStringLiteral(
                    "void GuiManager::setCurrentLanguage(GuiLanguage*) : Failed to set language to \"French\"")));

    // The technician default itself not selected: only the error.
    manager()->setCurrentLanguage(language(31));
    // Now the fallback target 37 is not used either, so there is nothing to fall back to and 31
    // stays current.
    manager()->setDefaultLanguageTechUi(static_cast<QLocale::Language>(37));
    manager()->setCurrentLanguage(language(37));
    QCOMPARE(manager()->currentLanguage(), language(31));
    QVERIFY(trimmedMessages(log, LogLevel::Error)
                .contains(QStringLiteral(
                    "void GuiManager::setCurrentLanguage(GuiLanguage*) : Failed to set default language")));
    // Puts the technician default back to 42 for the cases that follow.
    manager()->setDefaultLanguageTechUi(static_cast<QLocale::Language>(42));

    manager()->setCurrentDefaultLanguageUserUiFromId(static_cast<QLocale::Language>(58));
    QCOMPARE(manager()->currentDefaultLanguageUserUi(), language(42));
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Warning), QStringLiteral("58 not found")));
    QSignalSpy techDefault(manager(), &GuiManager::currentDefaultLanguageTechUiChanged);
    manager()->setCurrentDefaultLanguageTechUiFromId(static_cast<QLocale::Language>(31));
    QCOMPARE(manager()->currentDefaultLanguageTechUi(), language(31));
    QCOMPARE(techDefault.count(), 1);
    // Choosing the same default again emits nothing, unlike setting the current language again.
    manager()->setCurrentDefaultLanguageTechUiFromId(static_cast<QLocale::Language>(31));
    QCOMPARE(techDefault.count(), 1);

    QSignalSpy defaults(manager(), &GuiManager::defaultLanguageChanged);
    // 31 already is the customer default, so no signal is expected. The step to 42 then gives
    // exactly one.
    manager()->setDefaultLanguageUserUi(static_cast<QLocale::Language>(31));
    QCOMPARE(defaults.count(), 0);
    manager()->setDefaultLanguageUserUi(static_cast<QLocale::Language>(42));
    QCOMPARE(defaults.count(), 1);
    manager()->setDefaultLanguageUserUi(static_cast<QLocale::Language>(31));
}

// By name: a not-selected language of that name is selected as well.
void TestGuiLanguages::defaultsFromNames()
{
    QSignalSpy changed(manager(), &GuiManager::languagesChanged);
    // Italian is 58 and not selected yet. It is appended to { 42, 31 } and the list changes once,
    // whereas English below is already used and leaves the count at 1.
    manager()->setCurrentDefaultLanguageUserUiFromString(QStringLiteral("Italian"));
    QCOMPARE(manager()->currentDefaultLanguageUserUi(), language(58));
    QCOMPARE(ids(manager()->languages()), (QList<int> { 42, 31, 58 }));
    QCOMPARE(changed.count(), 1);
    manager()->setCurrentDefaultLanguageTechUiFromString(QStringLiteral("English"));
    QCOMPARE(manager()->currentDefaultLanguageTechUi(), language(31));
    QCOMPARE(changed.count(), 1);
    // A name that matches no language leaves the default as it was.
    manager()->setCurrentDefaultLanguageTechUiFromString(QStringLiteral("Klingon"));
    QCOMPARE(manager()->currentDefaultLanguageTechUi(), language(31));
}

void TestGuiLanguages::editing()
{
    QSignalSpy changed(manager(), &GuiManager::languagesChanged);
    QSignalSpy initial(manager(), &GuiManager::isLanguagesIsInitialStateChanged);
    // Selecting a used language is refused, and so is deselecting an unused one further down. The
    // return value tells whether anything changed.
    QVERIFY(!manager()->selectLanguage(language(42)));
    QVERIFY(manager()->selectLanguage(language(37)));
    QCOMPARE(ids(manager()->languages()), (QList<int> { 42, 31, 37 }));
    QCOMPARE(ids(manager()->languagesNotSelected()), (QList<int> { 58 }));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(initial.count(), 1);
    QVERIFY(!manager()->deselectLanguage(language(58)));
    QVERIFY(manager()->deselectLanguage(language(42)));
    // A deselected language goes to the end of the other list and does not return to its place by
    // number.
    QCOMPARE(ids(manager()->languagesNotSelected()), (QList<int> { 58, 42 }));

    // With 42 gone, 31 already stands at position 0, so there is nothing to move and the call
    // returns false.
    QVERIFY(!manager()->moveSelectLanguage(language(31), 0));
    QVERIFY(manager()->moveSelectLanguage(language(37), 0));
    QCOMPARE(ids(manager()->languages()), (QList<int> { 37, 31 }));
    QVERIFY(!manager()->moveSelectLanguage(language(58), -1));

    // The argument is an index into the not selected list, here { 58, 42 }, so 0 takes 58 and
    // appends it to the used ones.
    QVERIFY(manager()->moveSelectLanguageToUsed(0));
    QCOMPARE(ids(manager()->languages()), (QList<int> { 37, 31, 58 }));
    QCOMPARE(ids(manager()->languagesNotSelected()), (QList<int> { 42 }));
    int const count = manager()->languagesNotSelected().size();
    // The size is the first index past the end. It is refused with a message to the user, not just
    // a return value.
    QVERIFY(!manager()->moveSelectLanguageToUsed(count));
    QCOMPARE(manager()->toastText(), QStringLiteral("Error, language unknown"));
    QVERIFY(manager()->toastVisible());

    // Taken from the other list it stays there too: the page selects before it moves.
    QVERIFY(manager()->moveSelectLanguage(language(42), 1));
    QCOMPARE(ids(manager()->languages()), (QList<int> { 37, 42, 31, 58 }));
    QVERIFY(manager()->languagesNotSelected().contains(language(42)));

    manager()->setCurrentLanguage(language(37));
    // 37 is current and heads the list, so the next entry, 42, is the expected answer.
    QCOMPARE(manager()->firstNotDefaultlanguage(), language(42));
}

void TestGuiLanguages::removing()
{
    manager()->removeLanguage(language(31));
    QCOMPARE(ids(manager()->languages()), (QList<int> { 42 }));
    // 31 joins the end of the unselected languages, behind 37 and 58.
    QCOMPARE(ids(manager()->languagesNotSelected()), (QList<int> { 37, 58, 31 }));
    // The removed customer default passes to the first remaining language.
    QCOMPARE(manager()->currentDefaultLanguageUserUi(), language(42));
    QCOMPARE(manager()->currentDefaultLanguageTechUi(), language(42));

    // Clears an earlier message, so the text checked below comes from the refused removal.
    manager()->hideToast();
    // 42 is the last used language and has to stay, since the used list may not become empty
    // through removal.
    manager()->removeLanguage(language(42));
    QCOMPARE(ids(manager()->languages()), (QList<int> { 42 }));
    QCOMPARE(manager()->toastText(), QStringLiteral("You can't delete this language\nOne language is mandatory"));
    QCOMPARE(manager()->toastTimer()->interval(), 2000);
    // With a single used language there is no other to offer, and the technician default is
    // returned instead.
    QCOMPARE(manager()->firstNotDefaultlanguage(), manager()->currentDefaultLanguageTechUi());
}

void TestGuiLanguages::initialState()
{
    QVERIFY(manager()->isLanguagesIsInitialState());
    // The order counts as well: { 31, 42 } differs from the configured { 42, 31 }. Moving 42 back
    // restores the initial state, so the lists are compared by content and no "was edited" flag
    // sticks.
    QVERIFY(manager()->moveSelectLanguage(language(31), 0));
    QVERIFY(!manager()->isLanguagesIsInitialState());
    QVERIFY(manager()->moveSelectLanguage(language(42), 0));
    QVERIFY(manager()->isLanguagesIsInitialState());
    manager()->setCurrentDefaultLanguageUserUi(language(42));
    QVERIFY(!manager()->isLanguagesIsInitialState());
    manager()->setCurrentDefaultLanguageUserUi(language(31));
    // A language listed in the configuration but moved to the other side.
    manager()->deselectLanguage(language(31));
    QVERIFY(!manager()->isLanguagesIsInitialState());
}

// A stored default that names no used language loads as the first one: the page opens unchanged, and only a
// real choice changes it.
void TestGuiLanguages::initialStateWithoutStoredDefault_data()
{
    QTest::addColumn<int>("userDefault");
    QTest::addColumn<int>("technicianDefault");
    QTest::newRow("no technician default") << 31 << 0;
    // 58 is a known language but not among the used { 42, 31 }, so it is treated like the 0 in the
    // other rows.
    QTest::newRow("technician default not used") << 31 << 58;
    QTest::newRow("no customer default") << 0 << 31;
}

void TestGuiLanguages::initialStateWithoutStoredDefault()
{
    QFETCH(int, userDefault);
    QFETCH(int, technicianDefault);
    // Each row leaves one of the two defaults without a used language and sets the other to 31.
    // The branch below picks the one that is missing, so choosing 31 for it is a change from 42.
    m_fixture->setLanguages({ 42, 31 }, userDefault, technicianDefault);
    QVERIFY(manager()->isLanguagesIsInitialState());
    // The first used language (42) stands for the missing default; the other one is a change.
    if (technicianDefault != 31)
        manager()->setCurrentDefaultLanguageTechUi(language(31));
    else
        manager()->setCurrentDefaultLanguageUserUi(language(31));
    QVERIFY(!manager()->isLanguagesIsInitialState());
}

// Saved to the group file as the outside judge reads it; cancelling rebuilds from the configuration.
void TestGuiLanguages::saveAndCancel()
{
    manager()->selectLanguage(language(58));
    // Selecting appended 58 behind 42 and 31; moving it to the front gives the order 58, 42, 31
    // that is saved.
    manager()->moveSelectLanguage(language(58), 0);
    manager()->setCurrentDefaultLanguageUserUi(language(58));
    manager()->setCurrentDefaultLanguageTechUi(language(31));
    // Created after the edits, so the two signals counted come from saving: the customer default
    // goes from 31 to 58 and the technician default from 42 to 31.
    QSignalSpy defaults(manager(), &GuiManager::defaultLanguageChanged);
    QVERIFY(manager()->saveLanguages());
    QCOMPARE(defaults.count(), 2);
    QCOMPARE(int(manager()->defaultLanguageUserUi()), 58);
    QCOMPARE(int(manager()->defaultLanguageTechUi()), 31);
    // The saved values are the new reference, so the page counts as unchanged again.
    QVERIFY(manager()->isLanguagesIsInitialState());
    QStringList const rows = sqliteCli(m_fixture->groupFile(),
        QStringLiteral("SELECT language_list, default_language, default_language_Technical_UI FROM General_Settings"));
    // The stored list ends every identifier with a semicolon, the last one included, and the
    // client separates the columns with a bar.
    QVERIFY2(rows.contains(QStringLiteral("58;42;31;|58|31")), qPrintable(rows.join('\n')));

    manager()->deselectLanguage(language(42));
    manager()->setCurrentDefaultLanguageTechUi(language(58));
    QVERIFY(!manager()->isLanguagesIsInitialState());
    // Drops the two unsaved edits above; the saved order 58, 42, 31 returns, not the one set by
    // init().
    manager()->cancelLanguages();
    QCOMPARE(ids(manager()->languages()), (QList<int> { 58, 42, 31 }));
    // Compared by number, because cancelling rebuilds the languages.
    QCOMPARE(manager()->currentDefaultLanguageTechUi()->language(), QLocale::Language(31));
    QCOMPARE(manager()->currentLanguage()->language(), QLocale::Language(31));
    QVERIFY(manager()->isLanguagesIsInitialState());
}

void TestGuiLanguages::saveWithoutDefault()
{
    manager()->setCurrentDefaultLanguageTechUi(nullptr);
    LogLineCatcher log;
    // Taken before the edit, to prove that the refused save leaves the stored list alone.
    QString const before
        = sqliteCli(m_fixture->groupFile(), QStringLiteral("SELECT language_list FROM General_Settings")).join('|');
    manager()->selectLanguage(language(37));
    QVERIFY(!manager()->saveLanguages());
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Warning), QStringLiteral("bool GuiManager::saveLanguages()")));
    QCOMPARE(sqliteCli(m_fixture->groupFile(), QStringLiteral("SELECT language_list FROM General_Settings")).join('|'),
        before);
    // The selection of 37 no longer counts as a pending change after the refused save.
    QVERIFY(manager()->isLanguagesIsInitialState());
}

void TestGuiLanguages::lockLanguage()
{
    QSignalSpy locked(manager(), &GuiManager::lockLanguageChanged);
    manager()->setLockLanguage(true);
    manager()->setLockLanguage(true);
    QCOMPARE(locked.count(), 1);
    QVERIFY(manager()->property("lockLanguage").toBool());
    // Holds the pointers themselves, so the comparison below also fails if equal languages were
    // created anew.
    QList<GuiLanguage *> const before = manager()->allLanguages();
    m_fixture->setLanguages({ 37 }, 37, 37);
    QCOMPARE(manager()->allLanguages(), before);
    QCOMPARE(ids(manager()->languages()), (QList<int> { 42, 31 }));
    manager()->setLockLanguage(false);
    // The configuration already holds { 37 } from the locked phase. Announcing it once more after
    // unlocking makes the manager take it over.
    m_fixture->announceConfiguration();
    QCOMPARE(ids(manager()->languages()), (QList<int> { 37 }));
}

void TestGuiLanguages::maximumLanguages_data()
{
    QTest::addColumn<QByteArray>("gui");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("reported");
    QTest::newRow("three") << QByteArray(R"("maximumPossibleLanguages": "3")") << 3 << false;
    // Without the key there is no limit, expressed as INT_MAX, and a log message naming the key is
    // expected. A value that is not a number gives 0 with no such message.
    QTest::newRow("absent") << QByteArray(R"("layoutFile": "x")") << INT_MAX << true;
    QTest::newRow("not a number") << QByteArray(R"("maximumPossibleLanguages": "many")") << 0 << false;
}

void TestGuiLanguages::maximumLanguages()
{
    QFETCH(QByteArray, gui);
    QFETCH(int, maximum);
    QFETCH(bool, reported);
    // Replaces the settings as a whole with a document that holds just this one "gui" entry.
    AbstractSettings::setSettings("{ \"gui\": { " + gui + " } }");
    LogLineCatcher log;
    int const value = manager()->maximumPossibleLanguages();
    // Restored before the first comparison: a failing QCOMPARE leaves the function at once and the
    // following tests would run with this row's settings.
    AbstractSettings::setSettings(GuiManagerFixture::defaultModelSettings());
    QCOMPARE(value, maximum);
    // The message may come at any of the three levels; what counts is whether one names the key.
    QCOMPARE(anyContains(caughtMessages(log, LogLevel::Error) + caughtMessages(log, LogLevel::Warning)
                     + caughtMessages(log, LogLevel::Critical),
                 QStringLiteral("gui/maximumPossibleLanguages")),
        reported);
}

// A rebuild releases the languages; defaults that find nothing new read null once theirs are gone, and
// saving then refuses.
void TestGuiLanguages::guardedDefaults()
{
    // A QPointer turns null when its object is destroyed, which makes the release of the old
    // language observable.
    QPointer<GuiLanguage> old = language(31);
    m_fixture->setLanguages({}, 31, 42);
    QVERIFY(manager()->languages().isEmpty());
    // The old languages are only scheduled for deletion by the rebuild, so the event has to be
    // delivered before the null checks below can hold.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    QCOMPARE(manager()->currentDefaultLanguageUserUi(), nullptr);
    QCOMPARE(manager()->currentDefaultLanguageTechUi(), nullptr);
    QCOMPARE(manager()->currentLanguage(), nullptr);
    // An empty list that matches an empty configuration counts as unchanged, even though 31 and 42
    // are still configured as defaults.
    QVERIFY(manager()->isLanguagesIsInitialState());
    QVERIFY(!manager()->saveLanguages());
}

// The class is declared in a source file, so the moc output has to be included at the end, where
// the complete class is visible.
ZT_GUI_TEST_MAIN(TestGuiLanguages)
#include "tst_guilanguages.moc"
