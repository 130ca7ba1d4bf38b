/*
 * Checks which text the application returns when several translators are installed: catalogues for
 * the model and in general, typed strings of a configuration group, and sample texts. Each test
 * gets a fresh environment with test catalogues in its translations folder, and loadGroup() adds a
 * group whose typed strings answer for user data. Most expected values are read through the
 * application or a QML scene, so one comparison covers loading, order and fallback together. Two
 * switches that apply to the whole process choose the sample mode, and they are cleared before and
 * after each test. Failed loads are judged by the caught log lines as well as by the language that
 * remains.
 */
#include "translation/BaseTranslator.h"
#include "translation/DummyTranslator.h"
#include "translation/EnumTranslations.h"
#include "translation/Translator.h"

#include "ConfigurationGroupFixture.h"
#include "PaginationHelper.h"
#include "TestCatalogues.h"
#include "TestCoreEnvironment.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "database/ConfigurationGroupDatabase.h"
#include "datamodels/FileSystemModel.h"
#include "translation/TranslationsManager.h"

#include "GuiTestMain.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "Path.h"
#include "QmlWarningCollector.h"
#include "envvar/EnvVars.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace EnvVars = zttools::envvar::EnvVars;
using zttools::envvar::EnvVar;

namespace {

// The whole answer in Italian whatever the source text is, so a match shows that the sample text
// was used and no catalogue.
QString const italianSample = QStringLiteral("Una lunga stringa di esempio di traduzione");

// Asks the application and not one translator object, so the installed translators are tried in
// their order and the source text comes back when none of them answers.
QString translated(char const *context, char const *source, char const *disambiguation = nullptr)
{
    return QCoreApplication::translate(context, source, disambiguation);
}

// Leaves both sample switches without a value.
void clearSampleSwitches()
{
    // The casts to the common base pointer give the braced list a single element type.
    for (EnvVar *sampleSwitch : { static_cast<EnvVar *>(&EnvVars::FillAllTranslationsWithSample),
             static_cast<EnvVar *>(&EnvVars::FillMissingTranslationsWithSample) })
        sampleSwitch->setStringValueOpt(EnvVar::ValueType::Env, {});
}

// Keeps the logged order and any repeats, so comparing the whole list also catches a message that
// was logged twice.
QStringList messagesContaining(LogLineCatcher const &catcher, LogLevel::Level level, QString const &part)
{
    QStringList found;
    for (QString const &message : caughtMessages(catcher, level)) {
        if (message.contains(part))
            found.append(message);
    }
    return found;
}

} // namespace

// Lets the enum travel in a QVariant, which addColumn and QFETCH need. It has to stand at global
// scope and before the first such use.
Q_DECLARE_METATYPE(CoreTranslator::SampleMode)

class TestTranslator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sampleTexts_data();
    void sampleTexts();
    void dummyTranslator();
    void disambiguationTypes_data();
    void disambiguationTypes();
    void unknownDisambiguation_data();
    void unknownDisambiguation();
    void languageFiles_data();
    void languageFiles();
    void groupTranslations();

    void resultsPerSampleMode_data();
    void resultsPerSampleMode();
    void sameLanguageWithoutForce();
    void switchWithAndWithoutModelPrefix();
    void englishUsa();
    void languageWithoutTableEntry();
    void fallbackToPreviousLanguage_data();
    void fallbackToPreviousLanguage();
    void forcedFailureStops();
    void sampleSwitchesAtRunTime();
    void translatedMode();
    void updateTranslations();
    void enumTranslations();
    void qmlScene();

private:
    Translator *translator() const { return m_fixture->environment()->translator(); }
    ConfigurationManager *manager() const { return m_fixture->environment()->configurationManager(); }
    // Opens a configuration group whose typed strings translate "Latte" (and "Mocha" with an empty text).
    void loadGroup();
    bool setSample(CoreTranslator::SampleMode mode);

    std::unique_ptr<CoreEnvironmentFixture> m_fixture;
    // Lives as long as the test object and so is shared by all tests, unlike the fixture.
    QTemporaryDir m_groupFolder;
    // Owned here and only lent to the configuration manager as a plain pointer, so cleanup() takes
    // it back from the manager before it is freed.
    std::unique_ptr<ConfigurationGroup> m_group;
};

// An environment with a configuration manager, the test catalogues in its translations folder and the model
// prefix "ZT-Test_" of the test model settings.
void TestTranslator::init()
{
    // Done before the environment exists, so that a value left by the shell or by an earlier test
    // does not steer the new translators.
    clearSampleSwitches();
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::ConfigurationManagerModule;
    m_fixture = std::make_unique<CoreEnvironmentFixture>(options);
    // The catalogues must be in the folder before a test calls setLanguage(), which loads them
    // from there.
    QVERIFY(installTestCatalogues(*m_fixture->environment()));
    QVERIFY(translator()->isInstalled());
    QCOMPARE(translator()->specificTranslationsPrefix(), QStringLiteral("ZT-Test_"));
}

void TestTranslator::cleanup()
{
    if (manager()) {
        // Takes the lent pointers back, the configuration before its group. Then the environment
        // goes, and the group last, so the manager is never left with a pointer to a freed group.
        manager()->installConfiguration(nullptr);
        manager()->installConfigurationGroup(nullptr);
    }
    m_fixture.reset();
    m_group.reset();
    clearSampleSwitches();
}

// Writes a new group file, stores typed strings in it through a temporary manager and then loads
// the group, so the strings take the way through the database. A failing QVERIFY leaves this
// helper only, not the calling test.
void TestTranslator::loadGroup()
{
    QString const file = m_groupFolder.filePath(QStringLiteral("group.sqlite"));
    // The folder outlives a single test, so the file of an earlier test or data row may still be
    // there.
    QFile::remove(file);
    QString error;
    QVERIFY2(ConfigurationGroupFixture().writePlain(file, &error), qPrintable(error));
    // A plain group file.
    EnvVars::EncryptedConfig.set(false);
    m_group = std::make_unique<ConfigurationGroup>();
    QVERIFY(m_group->open(file, AbstractDatabase::MustExist));
    TranslationsManager stored;
    // The same text is stored under two kinds with different translations, so the result shows
    // which kind the disambiguation selected.
    stored.addTranslation("Latte", TypedString::BeveragesNames, QLocale::Italian, "Latte macchiato", false);
    stored.addTranslation("Latte", TypedString::RecipesNames, QLocale::Italian, "Ricetta latte", false);
    // Known to the group but with an empty text, for the case in which a stored string must still
    // count as untranslated.
    stored.addTranslation("Mocha", TypedString::BeveragesNames, QLocale::Italian, QStringLiteral(""), false);
    stored.addTranslation("Bio", TypedString::BioBannerText, QLocale::Italian, "Biologico", false);
    // Has to come before load(), which fills the group's own manager from the database.
    QVERIFY(m_group->database()->saveTranslations(&stored));
    // The group as the configuration manager loads it from its database.
    QVERIFY(m_group->load());
    manager()->installConfigurationGroup(m_group.get());
}

// Sets the mode through the two switches and reports whether all three translators have taken it
// over. NoSample sets both to false, and FillMissing sets the first to false and the second to
// true. The check follows directly, so the change must arrive without an event loop.
bool TestTranslator::setSample(CoreTranslator::SampleMode mode)
{
    EnvVars::FillAllTranslationsWithSample.set(mode == CoreTranslator::FillAll);
    EnvVars::FillMissingTranslationsWithSample.set(mode == CoreTranslator::FillMissing);
    return translator()->sampleMode() == mode && translator()->specificTranslator().sampleMode() == mode
        && translator()->sampleTranslator().sampleMode() == mode;
}

// The languages are plain numbers because the project gives some values a meaning of its own; 311,
// for one, is logged as "English USA".
void TestTranslator::sampleTexts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("English: the source") << 31 << "Caffè «doppio»";
    QTest::newRow("C: the source") << 1 << "Caffè «doppio»";
    QTest::newRow("Italian") << 58 << italianSample;
    QTest::newRow("Swiss German: the Dutch text") << 167 << "Een lange tekenreeks voor vertalingen";
    QTest::newRow("Polish, two blanks kept") << 90 << "ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż  Długi ciąg próbek tłumaczenia";
    QTest::newRow("Greek") << 43
                           << "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ αβγδεζηθικλμνξοπρσςτυφχψω Μια σειρά συμβολοσειρών "
                              "μακράς μετάφρασης";
    QTest::newRow("306: the Arabic text") << 306 << "سلسلة طويلة عينة الترجمة";
    QTest::newRow("305") << 305 << "Satu rentetan sampel terjemahan panjang";
    // Without a sample text the answer names the language number, so the gap can be recognised
    // wherever the text is displayed.
    QTest::newRow("no text for 82") << 82 << "No sample translation for language 82";
    // 311 has a catalogue of its own but no sample text, and it is not treated like English, 31,
    // whose sample is the source text.
    QTest::newRow("no text for 311") << 311 << "No sample translation for language 311";
}

// Asks for the sample text directly, on a translator that is not installed and still in NoSample
// mode. The mode decides when a sample is used, not what it says.
void TestTranslator::sampleTexts()
{
    QFETCH(int, language);
    CoreTranslator core;
    QCOMPARE(core.language(), QLocale::C);
    QCOMPARE(core.sampleMode(), CoreTranslator::NoSample);
    core.setLanguage(QLocale::Language(language), false);
    // Context, disambiguation and count play no part.
    QTEST(core.sampleTranslation("Main", "Caffè «doppio»", "$User:Beverage", 3), "expected");
    QTEST(core.sampleTranslation(nullptr, "Caffè «doppio»", nullptr, -1), "expected");
}

void TestTranslator::dummyTranslator()
{
    DummyTranslator dummy;
    dummy.setLanguage(QLocale::Italian, false);
    QCOMPARE(dummy.translate("Main", "Água"), QStringLiteral("Água"));
    // A null string is how a translator says that it has no translation. An empty source must
    // therefore come back empty but not null.
    QVERIFY(!dummy.translate("Main", "").isNull());
    // No catalogue stands behind this translator, so every text counts as missing and FillMissing
    // gives the same result as FillAll.
    dummy.setSampleMode(CoreTranslator::FillMissing);
    QCOMPARE(dummy.translate("Main", "Água"), italianSample);
    dummy.setSampleMode(CoreTranslator::FillAll);
    QCOMPARE(dummy.translate("Main", "Água"), italianSample);
}

void TestTranslator::disambiguationTypes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    // The position in this list is the expected number of the kind: "Beverage" gives 0,
    // "NutritionalInformations" 1 and "Recipe" 2. A name inserted or moved here shifts the numbers
    // of those after it, so the order must stay that of the enum.
    char const *names[] = { "Beverage", "NutritionalInformations", "Recipe", "PreparationStep", "Canisters",
        "Customization", "CupType", "Category", "Allergenic", "TechnicalUser", "Snack", "Ingredients",
        "CanisterIngredients", "ProductFilter", "Promotions", "CategoryDescription", "CoffeeToGoProduct",
        "UpsellingProduct", "GlobalAllergensInfo", "Questionnaire", "WebViewsNames", "PaymentNames", "Banner:Capsules",
        "Banner:Grains", "Banner:Bio", "Loyalty:ValidityText", "Loyalty:InfoText" };
    int type = 0;
    for (char const *name : names) {
        QString const full = QStringLiteral("$User:") + QLatin1String(name);
        QTest::newRow(qPrintable(full)) << full << type++;
    }
}

void TestTranslator::disambiguationTypes()
{
    QFETCH(QString, name);
    LogLineCatcher catcher;
    QTEST(int(BaseTranslator::disambiguationType(name)), "type");
    // The value alone would not do for "$User:Beverage": an unknown name gives the same kind as a
    // fallback. Only the absence of an error shows that the name was found.
    QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
}

void TestTranslator::unknownDisambiguation_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("QML's pump") << "$User:Pump";
    // Names are compared with their case and with the whole prefix, so a small difference is
    // enough to make a name unknown.
    QTest::newRow("other case") << "$user:beverage";
    QTest::newRow("without $") << "User:Beverage";
}

// An unknown name does not end the program. It logs one error worded like a failed assertion, and
// the kind falls back to BeveragesNames.
void TestTranslator::unknownDisambiguation()
{
    QFETCH(QString, name);
    LogLineCatcher catcher;
    QCOMPARE(BaseTranslator::disambiguationType(name), TypedString::BeveragesNames);
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 1);
    // Compared in parts, so that the text around them may vary: the failed condition, the name
    // asked for and the source file must all stand in the same message.
    for (QString const &part :
        { QStringLiteral("ASSERT failure:"), QStringLiteral("DISAMBIGUATION_TYPES->contains(disambiguationName)"),
            QStringLiteral("Unknown disambiguation name: ") + name,
            QStringLiteral("src/LibZtCore/src/translation/basetranslator"), QStringLiteral("52") })
        QVERIFY2(errors.at(0).contains(part), qPrintable(errors.at(0)));
}

// The base name is shared by the catalogues of a language, with a prefix in front and ".qm"
// behind: German_de_DE becomes ZT-Test_German_de_DE.qm for the test model.
void TestTranslator::languageFiles_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("file");
    QTest::newRow("Afrikaans") << 5 << "Afrikaans_af_ZA";
    QTest::newRow("English") << 31 << "English_en_UK";
    // The name has to match a file on disk letter by letter, so a code such as "iw" or the
    // spelling "Montenegrian" must not be tidied up on one side only.
    QTest::newRow("Hebrew") << 48 << "Hebrew_iw_IL";
    // A language may use the file of another one spoken in the same country: Wolof takes French
    // for Senegal, and Zulu takes English for South Africa.
    QTest::newRow("Wolof") << 135 << "French_fr_SN";
    QTest::newRow("Zulu") << 140 << "English_en_ZA";
    QTest::newRow("Bosnian") << 142 << "Bosnian_sr_BA";
    QTest::newRow("Swiss German") << 167 << "SwissGerman_gsw_CH";
    QTest::newRow("Chinese, traditional") << 233 << "Chinese_zh_TC";
    QTest::newRow("English, Canada") << 308 << "English_en_CA";
    QTest::newRow("English, USA") << 311 << "English_en_US";
    QTest::newRow("Arabic, Emirates") << 330 << "Arabic_ar_AE";
    QTest::newRow("Montenegrin") << 332 << "Montenegrian_sr_ME";
    QTest::newRow("German, Austria") << 334 << "German_de_AT";
    QTest::newRow("Portuguese, Brazil") << 336 << "Portuguese_pt_BR";
    QTest::newRow("Arabic, Qatar") << 339 << "Arabic_ar_QA";
    QTest::newRow("C: default") << 1 << "English_en_UK";
    // 331 lies between the listed values 330 and 332, so the default depends on a missing entry
    // and not on a range of numbers.
    QTest::newRow("331: default") << 331 << "English_en_UK";
    QTest::newRow("Welsh: default") << 133 << "English_en_UK";
}

void TestTranslator::languageFiles()
{
    QFETCH(int, language);
    QTEST(Translator::languageFileBaseName(language), "file");
}

// The group is built but never opened, so this covers the strings in memory, without a file.
void TestTranslator::groupTranslations()
{
    ConfigurationGroup group;
    // Read through the property system, as QML does, and it must give the same object as the
    // getter.
    auto *translations = group.property("translationsManager").value<TranslationsManager *>();
    QCOMPARE(translations, group.translationsManager());
    QVERIFY(translations);
    translations->addTranslation("Latte", TypedString::BeveragesNames, QLocale::Italian, "Latte macchiato", false);
    translations->addTranslation("Mocha", TypedString::BeveragesNames, QLocale::German, "Mokka", false);
    QCOMPARE(translations->translate("Latte", QLocale::Italian, TypedString::BeveragesNames),
        QStringLiteral("Latte macchiato"));
    // Known text without a translation in the language: empty; unknown text or kind: null.
    QString const missing = translations->translate("Latte", QLocale::German, TypedString::BeveragesNames);
    QVERIFY(missing.isEmpty() && !missing.isNull());
    QVERIFY(!translations->translate("Mocha", QLocale::Italian, TypedString::BeveragesNames).isNull());
    QVERIFY(translations->translate("Latte", QLocale::Italian, TypedString::RecipesNames).isNull());
    QVERIFY(translations->translate("Tea", QLocale::Italian, TypedString::BeveragesNames).isNull());
}

// The three installed translators (model, general, sample) answer through the application. The group
// column loads a configuration group with typed strings.
void TestTranslator::resultsPerSampleMode_data()
{
    QTest::addColumn<CoreTranslator::SampleMode>("mode");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("disambiguation");
    QTest::addColumn<QString>("expected");

    // One entry here gives three data rows, one for each sample mode. The loop below works out the
    // expected text, so an entry holds only what the catalogues or the group would answer.
    struct Case
    {
        char const *tag;
        bool group;
        char const *context;
        char const *source;
        char const *disambiguation;
        char const *translation; // null: nothing translates the text
    };
    // Rows with a $ disambiguation use the context "Any", since the disambiguation decides where
    // the text is found. The two namespace rows differ only in the last part of the context, so
    // the hit depends on that part.
    Case const cases[] = {
        { "catalogue", false, "Main", "Coffee", "", "Caffè" },
        { "model catalogue first", false, "Main", "Tea", "", "Tè del modello" },
        { "untranslated", false, "Main", "Water", "", nullptr },
        { "user data, group", true, "Any", "Latte", "$User:Beverage", "Latte macchiato" },
        { "user data, kind chosen", true, "Any", "Latte", "$User:Recipe", "Ricetta latte" },
        { "user data, banner kind", true, "Any", "Bio", "$User:Banner:Bio", "Biologico" },
        { "user data, empty translation", true, "Any", "Mocha", "$User:Beverage", nullptr },
        // With a group loaded, the catalogues are not asked for user data.
        { "user data, not in group", true, "Any", "Espresso", "$User:Beverage", nullptr },
        { "user data, no group: catalogue context", false, "Any", "Espresso", "$User:Beverage", "Espresso (catalogo)" },
        { "user data, no group, no entry", false, "Any", "Latte", "$User:Beverage", nullptr },
        { "$ context", true, "Any", "Door open", "$Machine", "Porta aperta" },
        { "$User name outside the table", true, "Any", "Pump", "$User:Pump", "Pompa" },
        { "namespace retry", false, "core::banner::BannerManager", "Banner", "", "Striscione" },
        { "namespace retry, no entry", false, "core::banner::Other", "Banner", "", nullptr },
    };
    // Fourteen entries in three modes give 42 rows, and three more follow the loop.
    for (auto mode : { CoreTranslator::NoSample, CoreTranslator::FillMissing, CoreTranslator::FillAll }) {
        for (Case const &row : cases) {
            QString expected;
            // FillAll replaces every text, FillMissing only those without a translation. In the
            // order of the modes, "Water" gives "Water", the sample and the sample, while "Coffee"
            // gives "Caffè", "Caffè" and the sample.
            if (mode == CoreTranslator::FillAll || (mode == CoreTranslator::FillMissing && !row.translation))
                expected = italianSample;
            else
                expected = row.translation ? QString::fromUtf8(row.translation) : QString::fromUtf8(row.source);
            QTest::addRow("mode %d, %s", int(mode), row.tag)
                << mode << 58 << row.group << row.context << row.source << row.disambiguation << expected;
        }
    }
    // In English the sample text is the source text.
    QTest::newRow("English, fill all") << CoreTranslator::FillAll << 31 << false << "Main"
                                       << "Coffee"
                                       << ""
                                       << "Coffee";
    // The catalogue text differs from the source here, so this row can tell a catalogue answer
    // from the English sample, which is the source itself.
    QTest::newRow("English, fill missing, translated") << CoreTranslator::FillMissing << 31 << false << "Main"
                                                       << "Coffee"
                                                       << ""
                                                       << "Coffee (UK)";
    QTest::newRow("82, fill missing") << CoreTranslator::FillMissing << 82 << false << "Main"
                                      << "Water"
                                      << ""
                                      << "No sample translation for language 82";
}

// The group is loaded first, then the language is set and the sample mode last, so each row also
// shows that a mode acts on catalogues that are already loaded.
void TestTranslator::resultsPerSampleMode()
{
    QFETCH(CoreTranslator::SampleMode, mode);
    QFETCH(int, language);
    QFETCH(bool, group);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, disambiguation);
    if (group)
        loadGroup();
    translator()->setLanguage(QLocale::Language(language), false);
    QCOMPARE(int(translator()->language()), language);
    QVERIFY(setSample(mode));
    // Named arrays keep the UTF-8 bytes alive for as long as the plain pointers below are in use.
    QByteArray const contextBytes = context.toUtf8();
    QByteArray const sourceBytes = source.toUtf8();
    QByteArray const disambiguationBytes = disambiguation.toUtf8();
    // No disambiguation is passed as null, as in a call that leaves it out, and not as an empty
    // string.
    QTEST(translated(contextBytes.constData(), sourceBytes.constData(),
              disambiguation.isEmpty() ? nullptr : disambiguationBytes.constData()),
        "expected");
}

void TestTranslator::sameLanguageWithoutForce()
{
    translator()->setLanguage(QLocale::Italian, false);
    QSignalSpy changed(translator(), &Translator::languageChanged);
    // Without the catalogues a reload would fail and log.
    QVERIFY(QDir(m_fixture->environment()->getApplicationTranslationFolderPath()).removeRecursively());
    LogLineCatcher catcher;
    translator()->setLanguage(QLocale::Italian, false);
    QCOMPARE(changed.count(), 0);
    // A single debug line, written on entry, and nothing after it: the call returns before it
    // touches a file.
    QCOMPARE(catcher.lines.size(), 1);
    QCOMPARE(catcher.lines.at(0).level, LogLevel::Debug);
    QVERIFY2(catcher.lines.at(0).message.contains(
                 "virtual void Translator::setLanguage(const QLocale::Language&, bool) : to \"Italian\""),
        qPrintable(catcher.lines.at(0).message));
    // The catalogues already in memory go on answering although their files are gone.
    QCOMPARE(translated("Main", "Coffee"), QStringLiteral("Caffè"));
}

void TestTranslator::switchWithAndWithoutModelPrefix()
{
    QSignalSpy changed(translator(), &Translator::languageChanged);
    LogLineCatcher catcher;
    translator()->setLanguage(QLocale::Italian, false);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(translator()->language(), QLocale::Italian);
    QCOMPARE(translator()->property("language").value<QLocale::Language>(), QLocale::Italian);
    // The three translators must move together; a sample translator left behind would answer in
    // the wrong language.
    QCOMPARE(translator()->specificTranslator().language(), QLocale::Italian);
    QCOMPARE(translator()->sampleTranslator().language(), QLocale::Italian);
    // The logged name has no prefix, and there is one line for the whole switch, not one for each
    // catalogue.
    QCOMPARE(messagesContaining(catcher, LogLevel::Info, "Language set to"),
        QStringList { "Language set to \"Italian_it_IT.qm\" " });
    QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
    QCOMPARE(translated("Main", "Milk"), QStringLiteral("Latte"));

    // German has no model catalogue: without a model prefix only the general one is needed.
    translator()->setSpecificTranslationsPrefix(QString());
    // Goes through the property, as an assignment in QML does, where no force argument can be
    // given.
    QVERIFY(translator()->setProperty("language", QVariant::fromValue(QLocale::German)));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(translator()->language(), QLocale::German);
    QCOMPARE(translated("Main", "Coffee"), QStringLiteral("Kaffee"));
    QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
}

void TestTranslator::englishUsa()
{
    // Without the prefix no model catalogue is looked for, so the general one is enough for the
    // switch to succeed.
    translator()->setSpecificTranslationsPrefix(QString());
    LogLineCatcher catcher;
    translator()->setLanguage(QLocale::Language(311), false);
    QCOMPARE(int(translator()->language()), 311);
    // value(0) gives an empty string when no line matches, so the comparison fails in the normal
    // way instead of reading past the end of the list.
    QCOMPARE(messagesContaining(catcher, LogLevel::Debug, ": to").value(0),
        QStringLiteral("virtual void Translator::setLanguage(const QLocale::Language&, bool) : to \"English USA\" "));
    QCOMPARE(translated("Main", "Coffee"), QStringLiteral("Coffee (US)"));
}

// A language without a file name of its own still loads: the default catalogues count as success,
// and no fallback to the previous language takes place. Sample texts go on following the number,
// 82 here.
void TestTranslator::languageWithoutTableEntry()
{
    translator()->setLanguage(QLocale::Language(82), false);
    // The default catalogues, under the language's own value.
    QCOMPARE(int(translator()->language()), 82);
    QCOMPARE(translated("Main", "Coffee"), QStringLiteral("Coffee (UK)"));
    QCOMPARE(translated("Main", "Milk"), QStringLiteral("Milk (UK)"));
}

// Each of the two languages lacks one catalogue, which is enough to make the whole switch fail
// while a model prefix is set.
void TestTranslator::fallbackToPreviousLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("missingFile");
    QTest::newRow("model catalogue missing") << int(QLocale::German) << "ZT-Test_German_de_DE.qm";
    QTest::newRow("general catalogue missing") << int(QLocale::French) << "ZT-freestanding_French_fr_FR.qm";
}

void TestTranslator::fallbackToPreviousLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, missingFile);
    translator()->setLanguage(QLocale::Italian, false);
    QSignalSpy changed(translator(), &Translator::languageChanged);
    LogLineCatcher catcher;
    translator()->setLanguage(QLocale::Language(language), false);

    QString const signature = QStringLiteral("virtual void Translator::setLanguage(const QLocale::Language&, bool)");
    QString const folder = m_fixture->environment()->getApplicationTranslationFolderPath();
    // The whole list is compared, so the order matters too: the missing file, then the failed
    // load, then the fallback.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        (QStringList {
            signature + " : Failed to load translation file \"" + missingFile + "\" in folder \"" + folder + "\" ",
            signature + " : Failed to load translation ", signature + " : Falling back to previous language " }));
    // The previous language is loaded again, with force.
    QCOMPARE(messagesContaining(catcher, LogLevel::Info, "Language set to"),
        QStringList { "Language set to \"Italian_it_IT.qm\" " });
    QCOMPARE(translator()->language(), QLocale::Italian);
    // One signal for the whole attempt: the language that failed is not announced, the return to
    // Italian is.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(translated("Main", "Coffee"), QStringLiteral("Caffè"));
    QCOMPARE(translated("Main", "Milk"), QStringLiteral("Latte"));
}

// The fallback itself loads with force, so a forced load that fails has to stop. If it fell back
// again, two languages with missing files could send it round without end.
void TestTranslator::forcedFailureStops()
{
    translator()->setLanguage(QLocale::Italian, false);
    QSignalSpy changed(translator(), &Translator::languageChanged);
    LogLineCatcher catcher;
    translator()->setLanguage(QLocale::German, true);
    // Two errors instead of the three of an unforced switch, since the line about the fallback is
    // not written.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error).size(), 2);
    QCOMPARE(messagesContaining(catcher, LogLevel::Error, "Falling back"), QStringList());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(translator()->language(), QLocale::Italian);
    // What the attempts left stays: the general German catalogue, and no model catalogue.
    QCOMPARE(translated("Main", "Coffee"), QStringLiteral("Kaffee"));
    QCOMPARE(translated("Main", "Milk"), QStringLiteral("Milk"));
}

// A switch acts as soon as it is set, without a call to setLanguage(): the translators take the
// new mode, and languageChanged makes displayed texts read again.
void TestTranslator::sampleSwitchesAtRunTime()
{
    translator()->setLanguage(QLocale::Italian, false);
    QSignalSpy changed(translator(), &Translator::languageChanged);
    EnvVars::FillAllTranslationsWithSample.set(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(translator()->sampleMode(), CoreTranslator::FillAll);
    QCOMPARE(translator()->specificTranslator().sampleMode(), CoreTranslator::FillAll);
    QCOMPARE(translator()->sampleTranslator().sampleMode(), CoreTranslator::FillAll);
    QCOMPARE(translated("Main", "Coffee"), italianSample);

    // Fill all wins while both are on.
    EnvVars::FillMissingTranslationsWithSample.set(true);
    // Announced although the mode stays FillAll: the signal follows the change of a switch, not
    // the mode that results.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(translator()->sampleMode(), CoreTranslator::FillAll);

    // FillMissing is still on from the step before, so the mode drops to it and not to NoSample.
    // "Coffee" has an Italian text and gets it back, "Water" has none and keeps the sample.
    EnvVars::FillAllTranslationsWithSample.set(false);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(translator()->sampleMode(), CoreTranslator::FillMissing);
    QCOMPARE(translated("Main", "Coffee"), QStringLiteral("Caffè"));
    QCOMPARE(translated("Main", "Water"), italianSample);

    EnvVars::FillMissingTranslationsWithSample.set(false);
    QCOMPARE(translator()->sampleMode(), CoreTranslator::NoSample);
    QCOMPARE(translated("Main", "Water"), QStringLiteral("Water"));
}

// The flag is stored and announced in any state, but it reads true only while a configuration is
// loaded. A caller that sets it to true can therefore still read false.
void TestTranslator::translatedMode()
{
    QSignalSpy changed(translator(), &Translator::translatedModeSelectedChanged);
    translator()->setTranslatedModeSelected(true);
    translator()->setTranslatedModeSelected(true);
    QCOMPARE(changed.count(), 1);
    // Read false while no configuration is loaded.
    QVERIFY(!translator()->translatedModeSelected());
    QVERIFY(!translator()->property("translatedModeSelected").toBool());

    // The typed strings play no part here; the group is there to stand behind the configuration
    // that is installed next.
    loadGroup();
    Configuration configuration(1, nullptr);
    manager()->installConfiguration(&configuration);
    QVERIFY(m_fixture->environment()->hasConfiguration());
    // The value set at the start shows now, without being set again.
    QVERIFY(translator()->translatedModeSelected());
    translator()->setTranslatedModeSelected(false);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!translator()->translatedModeSelected());
    // The configuration is on the stack and ends with this function, so the manager must give up
    // its pointer first.
    manager()->installConfiguration(nullptr);
}

// Loads the catalogues again for the language that is already set, and announces it on each call,
// unlike setLanguage() without force.
void TestTranslator::updateTranslations()
{
    translator()->setLanguage(QLocale::Italian, false);
    QSignalSpy changed(translator(), &Translator::languageChanged);
    QVERIFY(translator()->updateTranslations());
    QVERIFY(translator()->updateTranslations());
    QCOMPARE(changed.count(), 2);
    QVERIFY(translator()->isInstalled());
    // Installed once each, in their order.
    QCOMPARE(translated("Main", "Tea"), QStringLiteral("Tè del modello"));
    // With the translators taken out the source text returns. "Tea" is answered by the model
    // catalogue, so its text after install() shows that this catalogue is asked before the general
    // one again.
    translator()->uninstall();
    QCOMPARE(translated("Main", "Tea"), QStringLiteral("Tea"));
    translator()->install();
    QCOMPARE(translated("Main", "Tea"), QStringLiteral("Tè del modello"));
}

void TestTranslator::enumTranslations()
{
    EnumTranslations none;
    QCOMPARE(none.idEnum(), 0);
    QVERIFY(none.name().isEmpty());
    QVERIFY(none.context().isEmpty());

    EnumTranslations door(QStringLiteral("$Machine"), 3, QStringLiteral("Door open"), this);
    // Has no context of its own and is still translated, as "Riscaldatore" below shows.
    EnumTranslations heater(QString(), 4, QStringLiteral("Heater"));
    QCOMPARE(door.property("idEnum").toInt(), 3);
    // No language has been set in this test, so the name is still the source text.
    QCOMPARE(door.property("translatedName").toString(), QStringLiteral("Door open"));
    QCOMPARE(heater.translatedName(), QStringLiteral("Heater"));
    // Translated again on every read.
    translator()->setLanguage(QLocale::Italian, false);
    QCOMPARE(door.property("translatedName").toString(), QStringLiteral("Porta aperta"));
    QCOMPARE(heater.translatedName(), QStringLiteral("Riscaldatore"));
}

// "tr" and the registrations as the GUI level sets them; every text is qsTr(...) + tr.bind.
void TestTranslator::qmlScene()
{
    // Supplies the Italian text for "Latte" as a beverage, which the scene asks for by its
    // disambiguation.
    loadGroup();
    // Stands outside the block, so that warnings given while the scene and the engine are
    // destroyed are caught too. The check for none comes after the block for the same reason.
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        qmlRegisterType<FileSystemModel>("ZtTest.Core", 1, 0, "FileSystemModel");
        qmlRegisterUncreatableType<PaginationHelper>(
            "ZtTest.Core", 1, 0, "PaginationHelper", QStringLiteral("PaginationHelper cannot be created in QML"));
        qmlRegisterType<EnumTranslations>("ZtTest.Core", 1, 0, "EnumTranslations");
        PaginationHelper pages;
        pages.setPagesNumber(2);
        // Both names have to be known to the context before the scene is created, because its
        // bindings are evaluated at that moment.
        engine.rootContext()->setContextProperty("tr", translator());
        engine.rootContext()->setContextProperty("pages", &pages);
        QQmlComponent component(&engine);
        // A binding runs again only when a property it has read changes, and qsTr() is a plain
        // call that leaves no such trace. Adding tr.bind makes the translator part of each
        // binding; without it the text would stay as it was first evaluated.
        component.setData(R"(
            import QtQml 2.15
            import ZtTest.Core 1.0
            QtObject {
                property string coffee: qsTr("Coffee") + tr.bind
                property string door: qsTr("Door open", "$Machine") + tr.bind
                property string beverage: qsTr("Latte", "$User:Beverage") + tr.bind
                property string water: qsTr("Water") + tr.bind
                property int language: tr.language
                property bool lastPage: pages.lastPage
                property FileSystemModel files: FileSystemModel {}
            })",
            QUrl("qrc:/Main.qml"));
        // Declared after the engine and the page helper and so destroyed before them, which leaves
        // no binding to read an object that is gone.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("coffee").toString(), QStringLiteral("Coffee"));
        QCOMPARE(root->property("beverage").toString(), QStringLiteral("Latte"));
        QVERIFY(!root->property("lastPage").toBool());

        translator()->setLanguage(QLocale::Italian, false);
        // The same scene gives the new texts straight after the switch, without being created
        // again.
        QCOMPARE(root->property("coffee").toString(), QStringLiteral("Caffè"));
        QCOMPARE(root->property("door").toString(), QStringLiteral("Porta aperta"));
        QCOMPARE(root->property("beverage").toString(), QStringLiteral("Latte macchiato"));
        QCOMPARE(root->property("water").toString(), QStringLiteral("Water"));
        QCOMPARE(root->property("language").toInt(), int(QLocale::Italian));

        // Setting the switch is enough to run the bindings again. Only "Water", which has no
        // Italian text, changes to the sample.
        EnvVars::FillMissingTranslationsWithSample.set(true);
        QCOMPARE(root->property("coffee").toString(), QStringLiteral("Caffè"));
        QCOMPARE(root->property("water").toString(), italianSample);

        // Pages are counted from 0, so index 1 is the last of two.
        pages.setSelectedPageIndex(1);
        QVERIFY(root->property("lastPage").toBool());

        // A type registered as uncreatable is refused when the component is compiled, with the
        // reason given at registration. Reading such an object as a context property, as the scene
        // does with pages, still works.
        QQmlComponent creating(&engine);
        creating.setData("import ZtTest.Core 1.0\nPaginationHelper {}\n", QUrl("qrc:/Creating.qml"));
        QVERIFY(creating.isError());
        QVERIFY2(creating.errorString().contains("PaginationHelper cannot be created in QML"),
            qPrintable(creating.errorString()));
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestTranslator)

#include "tst_translator.moc"
