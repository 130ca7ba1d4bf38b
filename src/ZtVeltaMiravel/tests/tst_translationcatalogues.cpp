/*
 * Links the built translations folder into a temporary program folder and checks its catalogues
 * twice: first as a set of files, then through a Translator as a language is chosen. QtTest runs
 * initTestCase first, and the other tests depend on the linked folder and the model prefix it
 * leaves behind. Each _data function fills the table for the test of the same name, which then
 * runs once per row. A language travels as a plain number and becomes a QLocale::Language only at
 * the setLanguage call.
 */
#include "ProgramModelSettings.h"
#include "translation/Translator.h"

#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "Path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// The only underscore is the last character. everyCatalogueHasItsPair relies on that when it cuts
// a file name at its first underscore.
QString const kGeneralPrefix = QStringLiteral("ZT-freestanding_");

} // namespace

// The catalogues the build installs beside the program, read from a program folder by the system's translator.
class TestTranslationCatalogues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCatalogueHasItsPair();
    void languageSwitchesWithoutError_data();
    void languageSwitchesWithoutError();
    void customerTexts_data();
    void customerTexts();

private:
    QTemporaryDir m_root;
    QString m_modelPrefix;
};

void TestTranslationCatalogues::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The model's own prefix, as the program's model settings give it to the translator.
    m_modelPrefix = ProgramModelSettings().specificTranslationsPrefix();
    // An empty prefix would turn the pattern in everyCatalogueHasItsPair into a bare "^", which
    // matches every file, so the general catalogues would be counted as the model's too.
    QVERIFY(!m_modelPrefix.isEmpty());
    // Only the parent folder is made, because QFile::link fails when something already exists
    // under the link's name.
    QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("app/bin"))));
    QVERIFY(QFile::link(
        QStringLiteral(ZT_MACHINE_TRANSLATIONS_DIR), m_root.filePath(QStringLiteral("app/bin/translations"))));
    initTestPaths(m_root);
}

// Each language's general catalogue comes with the model's, both valid catalogues under a name of the language table.
void TestTranslationCatalogues::everyCatalogueHasItsPair()
{
    QDir const folder(Path::instance()->translationsPath());
    QStringList const files = folder.entryList({ QStringLiteral("*.qm") }, QDir::Files);
    QStringList general = files.filter(QRegularExpression(QStringLiteral("^") + kGeneralPrefix));
    QStringList model = files.filter(QRegularExpression(QStringLiteral("^") + m_modelPrefix));
    // Guards against an empty or wrong folder: with no files at all, the counts and the two lists
    // below would still agree and the loop would check nothing.
    QVERIFY(general.contains(kGeneralPrefix + QStringLiteral("English_en_UK.qm")));
    // The two counts add up to the whole only if no catalogue carries a third prefix.
    QCOMPARE(general.size() + model.size(), files.size());
    general.replaceInStrings(kGeneralPrefix, QString());
    model.replaceInStrings(m_modelPrefix, QString());
    // QDir lists by name, so once the prefixes are gone both lists run in the same order and can
    // be compared entry by entry. A language present in just one of them makes the lists differ.
    QCOMPARE(general, model);

    QStringList known;
    for (int language = 0; language <= 400; ++language)
        known << Translator::languageFileBaseName(language) + QStringLiteral(".qm");
    for (QString const &file : files) {
        // Only the first underscore ends the prefix, the later ones belong to the name:
        // "ZT-freestanding_English_en_UK.qm" is looked up as "English_en_UK.qm".
        QVERIFY2(known.contains(file.mid(file.indexOf(QLatin1Char('_')) + 1)), qPrintable(file));
        QTranslator catalogue;
        QVERIFY2(catalogue.load(folder.filePath(file)), qPrintable(file));
    }
}

void TestTranslationCatalogues::languageSwitchesWithoutError_data()
{
    QTest::addColumn<int>("language");
    // A bare literal streamed into a row is stored as a QString, which is the type this column
    // needs.
    QTest::addColumn<QString>("file");

    // Each number stands for one catalogue, not for one language: 31 and 311 are both English but
    // expect different files.
    QTest::newRow("English") << 31 << "English_en_UK.qm";
    QTest::newRow("English USA") << 311 << "English_en_US.qm";
    QTest::newRow("English Canada") << 308 << "English_en_CA.qm";
    QTest::newRow("English Australia") << 310 << "English_en_AU.qm";
    QTest::newRow("English South Africa") << 140 << "English_en_ZA.qm";
    QTest::newRow("Italian") << 58 << "Italian_it_IT.qm";
    QTest::newRow("German") << 42 << "German_de_DE.qm";
    QTest::newRow("German Austria") << 334 << "German_de_AT.qm";
    QTest::newRow("French") << 37 << "French_fr_FR.qm";
    QTest::newRow("French Senegal") << 135 << "French_fr_SN.qm";
    QTest::newRow("Spanish") << 111 << "Spanish_es_ES.qm";
}

// A language the customer chooses loads both its catalogues: no Error line, the language is the current one.
void TestTranslationCatalogues::languageSwitchesWithoutError()
{
    QFETCH(int, language);
    QFETCH(QString, file);

    Translator translator;
    translator.setSpecificTranslationsPrefix(m_modelPrefix);
    // The spy and the log catcher must exist before setLanguage, or they would miss what it emits
    // and logs.
    QSignalSpy changed(&translator, &Translator::languageChanged);
    LogLineCatcher catcher;
    translator.setLanguage(QLocale::Language(language));
    QVERIFY2(caughtMessages(catcher, LogLevel::Error).isEmpty(),
        qPrintable(caughtMessages(catcher, LogLevel::Error).join(QLatin1Char('\n'))));
    QCOMPARE(int(translator.language()), language);
    QCOMPARE(changed.count(), 1);
    // The line names the file without a prefix, for instance German_de_AT.qm for 334.
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Info), QStringLiteral("Language set to \"%1\"").arg(file)));
}

void TestTranslationCatalogues::customerTexts_data()
{
    QTest::addColumn<int>("language");
    // Context and source are wrapped in QByteArray in each row, since a bare literal would arrive
    // as a QString and not fit the column. They are byte strings because
    // QCoreApplication::translate takes char pointers.
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("text");

    // The customer package's texts come from the model's catalogue, the platform's dialogs from the general one.
    QTest::newRow("English is the source")
        << 31 << QByteArray("Dispensing") << QByteArray("please take your beverage") << "please take your beverage";
    QTest::newRow("German") << 42 << QByteArray("Dispensing") << QByteArray("please take your beverage")
                            << "Bitte entnehmen Sie Ihr Getränk";
    QTest::newRow("German Austria") << 334 << QByteArray("Product") << QByteArray("CONFIRM") << "BESTÄTIGEN";
    QTest::newRow("French") << 37 << QByteArray("Product") << QByteArray("CONFIRM") << "CONFIRMER";
    QTest::newRow("Italian") << 58 << QByteArray("ShellHeader") << QByteArray("credit") << "credito";
    QTest::newRow("Spanish dialog") << 111 << QByteArray("HeatingDialog") << QByteArray("machine heating up")
                                    << "la máquina se está calentando";
    QTest::newRow("Italian dialog") << 58 << QByteArray("OutOfServiceDialog") << QByteArray("Machine out of service")
                                    << "Macchina fuori servizio";
    // The weekly schedules' day texts, each in its own class's context.
    QTest::newRow("Italian schedule day") << 58 << QByteArray("TaskTime") << QByteArray("Monday") << "Lunedì";
    QTest::newRow("French cleaning day")
        << 37 << QByteArray("TimeCleaning") << QByteArray("Weekend Days") << "Week-end";
    QTest::newRow("untranslated text stays English")
        << 42 << QByteArray("LoyaltyView") << QByteArray("Loyalty QR code") << "Loyalty QR code";
}

void TestTranslationCatalogues::customerTexts()
{
    QFETCH(int, language);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, text);

    Translator translator;
    translator.setSpecificTranslationsPrefix(m_modelPrefix);
    translator.setLanguage(QLocale::Language(language));
    // Needed because translate() returns the source text when it finds no translation. The rows
    // that expect their own source text back would otherwise pass with no catalogue installed.
    QVERIFY(translator.isInstalled());
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), text);
}

// Creates the QCoreApplication that translators are installed into; no window system is needed.
QTEST_GUILESS_MAIN(TestTranslationCatalogues)
#include "tst_translationcatalogues.moc"
