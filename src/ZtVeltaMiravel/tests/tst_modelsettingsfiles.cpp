/*
 * Checks the two JSON settings resources by reading them both through ProgramModelSettings and as
 * raw JSON. The expected values sit in shared constants: values() compares what the reader returns
 * with them, and noOtherKeys() flattens the raw document into paths so that an added or dropped
 * key fails. filesDifferOnlyInModelAndLanguages() then compares the two documents directly. The
 * remaining tests build the settings object without a file name, to read it from a QML engine and
 * to load the fonts it lists. A new key, language or font in the files therefore has to be entered
 * here too.
 */
#include "ProgramModelSettings.h"

#include "GuiTestMain.h"
#include "QmlWarningCollector.h"

#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QTest>

using Pairs = QList<std::pair<QString, int>>;
// Lets the list serve as a column type of the test table in values_data() and be fetched again
// with QFETCH.
Q_DECLARE_METATYPE(Pairs)

// The two model settings files carried as resources, read key by key by the settings reader and from QML, and
// the fonts they name as the build ships them.
class TestModelSettingsFiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data: the data slot runs first, and
    // the test then runs once for each row it added.
    void values_data();
    void values();
    void noOtherKeys_data();
    void noOtherKeys();
    void filesDifferOnlyInModelAndLanguages();
    void readFromQml();
    void fontsShipped();
};

namespace {

QString const kNewFenzo = QStringLiteral(":/settingsNewFenzo.json");
QString const kVeltaMiravel = QStringLiteral(":/settingsVeltaMiravel.json");

// Name and id in file order. Names repeat with different ids, for example Arabic with 335, 337 and
// 8, so this has to stay a list of pairs; a map keyed by name would lose entries.
Pairs const kLanguages { { "English", 31 }, { "French", 37 }, { "German", 42 }, { "Italian", 58 }, { "Spanish", 111 },
    { "Dutch", 30 }, { "Polish", 90 }, { "Czech", 28 }, { "Portuguese", 91 }, { "Catalan", 24 }, { "Croatian", 27 },
    { "Russian", 96 }, { "Slovenian", 109 }, { "Basque", 14 }, { "Danish", 29 }, { "Finnish", 36 }, { "Icelandic", 51 },
    { "Norwegian", 85 }, { "Swedish", 114 }, { "Bosnian", 142 }, { "Latvian", 71 }, { "Lithuanian", 73 },
    { "Estonian", 33 }, { "Macedonian", 74 }, { "Montenegrin", 332 }, { "Romanian", 95 }, { "Serbian", 100 },
    { "Slovak", 108 }, { "SwissGerman", 167 }, { "Albanian", 6 }, { "Chinese", 25 }, { "Chinese (Singapore)", 333 },
    { "Korean", 66 }, { "Bulgarian", 20 }, { "Greek", 43 }, { "Hungarian", 50 }, { "Hebrew", 48 }, { "Turkish", 125 },
    { "German", 334 }, { "Arabic", 335 }, { "Portuguese", 336 }, { "Arabic", 337 }, { "Arabic", 338 },
    { "Arabic", 339 }, { "Arabic", 330 }, { "Arabic", 8 }, { "Persian", 89 }, { "French", 135 }, { "English", 140 } };

// The free fonts in file order; the first is the default.
QStringList const kFonts { "Roboto-Light.ttf", "Roboto-Regular.ttf", "Roboto-Italic.ttf", "Roboto-Medium.ttf",
    "RobotoCondensed-Regular.ttf", "NotoKufiArabic-Regular.ttf", "NotoSansCJK-Regular.ttc", "OpenSans-Bold.ttf",
    "OpenSans-Semibold.ttf", "OpenSans-Italic.ttf", "OpenSans-Light.ttf", "OpenSans-Regular.ttf", "Garuda.ttf",
    "DejaVuSans.ttf", "FreeSans.ttf", "FreeSerif.ttf", "KhmerOS.ttf" };

// Reads the raw JSON without the settings reader. A resource that can't be opened, or text that
// doesn't parse, gives an empty object, so callers have to notice emptiness themselves.
QJsonObject document(QString const &file)
{
    QFile resource(file);
    if (!resource.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(resource.readAll()).object();
}

// "rows x columns" of each layout of the list.
QStringList layouts(AbstractSettings const &settings, QString const &key)
{
    QStringList result;
    for (QJsonObject const &layout : settings.objectListSetting(key)) {
        result.append(QStringLiteral("%1x%2")
                          .arg(layout.value(QStringLiteral("rows")).toInt())
                          .arg(layout.value(QStringLiteral("columns")).toInt()));
    }
    return result;
}

// Paths of every member, objects walked into, arrays taken whole.
QStringList keys(QJsonObject const &object, QString const &prefix = QString())
{
    QStringList result;
    for (auto it = object.begin(); it != object.end(); ++it) {
        QString const path = prefix + it.key();
        if (it.value().isObject())
            result += keys(it.value().toObject(), path + QLatin1Char('/'));
        else
            result.append(path);
    }
    return result;
}

QVariant evaluate(QQmlEngine &engine, QString const &expression)
{
    QQmlExpression evaluation(engine.rootContext(), nullptr, expression);
    QVariant const value = evaluation.evaluate();
    // A failed expression comes back as text, so the caller's comparison fails and prints the QML
    // error instead of just an invalid value.
    if (evaluation.hasError())
        return QStringLiteral("error: ") + evaluation.error().toString();
    return value;
}

} // namespace

void TestModelSettingsFiles::values_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<Pairs>("languages");
    QTest::newRow("NewFenzo") << kNewFenzo << QStringLiteral("NewFenzo") << kLanguages;
    // The longer list is the common one with three entries at its end;
    // filesDifferOnlyInModelAndLanguages() relies on the same order.
    QTest::newRow("VeltaMiravel") << kVeltaMiravel << QStringLiteral("VeltaMiravel")
                                  << kLanguages
            + Pairs { { "Chinese (TC)", 233 }, { "Ukraine", 129 }, { "Ugaritic", 311 } };
}

void TestModelSettingsFiles::values()
{
    QFETCH(QString, file);
    QFETCH(QString, modelName);
    QFETCH(Pairs, languages);
    ProgramModelSettings settings(file);

    QCOMPARE(settings.stringSetting(QStringLiteral("hardware/usbPath")), QStringLiteral("/run/media"));
    QCOMPARE(settings.stringSetting(QStringLiteral("hardware/paymentSerialPath")), QStringLiteral("/dev/ttymxc0"));
    QCOMPARE(settings.stringSetting(QStringLiteral("hardware/statisticsSerialPath")), QStringLiteral("/dev/ttymxc2"));
    QCOMPARE(settings.stringSetting(QStringLiteral("hardware/qrcodeModemSerialPath")), QStringLiteral("/dev/ttymxc2"));
    QCOMPARE(settings.boolSetting(QStringLiteral("hardware/isWifiAvailable")), true);
    QCOMPARE(settings.boolSetting(QStringLiteral("hardware/hasRotatedTargetDisplay")), true);

    QCOMPARE(settings.specificTranslationsPrefix(), QStringLiteral("ZT-VeltaMiravel_"));
    QCOMPARE(settings.stringSetting(QStringLiteral("core/statistics/supplierIdCode")), QStringLiteral("VKT"));
    // Besides the language list, this is the one expectation that changes with the row.
    QCOMPARE(settings.stringSetting(QStringLiteral("core/statistics/evadtsModelName")), modelName);
    QString const modes = QStringLiteral("core/statistics/evadtsCustomizationModesAvailability");
    QCOMPARE(settings.intListSetting(modes, QStringLiteral("id")), QList<int>({ 0, 1, 3, 4 }));
    for (QJsonObject const &mode : settings.objectListSetting(modes)) {
        QCOMPARE(mode.value(QStringLiteral("available")), QJsonValue(true));
        // Exactly two members per entry, the id compared above and the availability; noOtherKeys()
        // doesn't look inside arrays, so an extra member is caught here.
        QCOMPARE(mode.size(), 2);
    }

    QCOMPARE(
        settings.stringSetting(QStringLiteral("gui/layoutFile")), QStringLiteral("qrc:/qml/AppLayoutVeltaMiravel.qml"));
    QCOMPARE(
        settings.stringSetting(QStringLiteral("gui/defaultGuiCustomization")), QStringLiteral("veltamiravel.json"));
    QCOMPARE(settings.technicalStylePath(), QStringLiteral("qrc:/qml/Technical/VeltaMiravelTechnicalStyle.qml"));

    QStringList fonts;
    QStringList defaults;
    for (QJsonObject const &font : settings.objectListSetting(QStringLiteral("gui/fonts"))) {
        fonts.append(font.value(QStringLiteral("font")).toString());
        // A missing flag reads as false, so an entry needs an explicit true to count as a default.
        if (font.value(QStringLiteral("isDefaultFont")).toBool())
            defaults.append(fonts.last());
    }
    QCOMPARE(fonts, kFonts);
    // Comparing whole lists requires exactly one default, and it must be the first font; a second
    // flagged font fails as well.
    QCOMPARE(defaults, QStringList { kFonts.first() });

    QCOMPARE(layouts(settings, QStringLiteral("gui/categoriesLayoutsSupported")), QStringList({ "2x1", "2x2", "3x2" }));
    QCOMPARE(layouts(settings, QStringLiteral("gui/productsLayoutsSupported")), QStringList({ "5x2", "4x2", "3x2" }));
    QCOMPARE(
        layouts(settings, QStringLiteral("gui/directSelectionLayouts/short")), QStringList({ "6x3", "5x3", "4x3" }));
    QCOMPARE(
        layouts(settings, QStringLiteral("gui/directSelectionLayouts/tall")), QStringList({ "8x3", "7x3", "6x3" }));
    QCOMPARE(layouts(settings, QStringLiteral("gui/bestSellerLayouts")), QStringList({ "4x3" }));

    // A text, not a number.
    bool found = false;
    // Fetched as a raw JSON value because its type matters: the string "3" and the number 3 are
    // different QJsonValues.
    QJsonValue const maximum
        = settings.findSetting(QStringLiteral("gui/maximumPossibleLanguages"), false, found, nullptr);
    QVERIFY(found);
    QCOMPARE(maximum, QJsonValue(QStringLiteral("3")));

    Pairs read;
    for (QJsonObject const &language : settings.objectListSetting(QStringLiteral("gui/languagesSupported"))) {
        read.append(
            { language.value(QStringLiteral("name")).toString(), language.value(QStringLiteral("id")).toInt() });
        // toInt() turns a quoted id into 0; checking the type stops at that entry, before the long
        // list comparison.
        QVERIFY(language.value(QStringLiteral("id")).isDouble());
    }
    QCOMPARE(read, languages);
}

void TestModelSettingsFiles::noOtherKeys_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("NewFenzo") << kNewFenzo;
    QTest::newRow("VeltaMiravel") << kVeltaMiravel;
}

void TestModelSettingsFiles::noOtherKeys()
{
    QFETCH(QString, file);
    ProgramModelSettings settings(file);
    // If the file can't be read, this list is empty and the comparison with the expected paths
    // fails.
    QStringList found = keys(document(file));
    found.sort();
    QStringList expected { "hardware/usbPath", "hardware/paymentSerialPath", "hardware/statisticsSerialPath",
        "hardware/qrcodeModemSerialPath", "hardware/isWifiAvailable", "hardware/hasRotatedTargetDisplay",
        "core/specificTranslationsPrefix", "core/statistics/supplierIdCode", "core/statistics/evadtsModelName",
        "core/statistics/evadtsCustomizationModesAvailability", "gui/layoutFile", "gui/defaultGuiCustomization",
        "gui/technicalStylePath", "gui/fonts", "gui/categoriesLayoutsSupported", "gui/productsLayoutsSupported",
        "gui/directSelectionLayouts/short", "gui/directSelectionLayouts/tall", "gui/bestSellerLayouts",
        "gui/maximumPossibleLanguages", "gui/languagesSupported" };
    // Both lists are sorted because the expected paths are grouped by section, while the found
    // ones follow the JSON object's own key order.
    expected.sort();
    QCOMPARE(found, expected);
}

void TestModelSettingsFiles::filesDifferOnlyInModelAndLanguages()
{
    QJsonObject newFenzo = document(kNewFenzo);
    QJsonObject veltaMiravel = document(kVeltaMiravel);
    // Two unreadable files would both be empty and look alike, so one must be shown to have
    // content first.
    QVERIFY(!newFenzo.isEmpty());
    // Removes the two permitted differences from the object passed in and returns the language
    // list. Qt's JSON getters return copies, so each changed object must be inserted back into its
    // parent, innermost first; otherwise the root would keep the old values.
    auto strip = [](QJsonObject &root) {
        QJsonObject core = root.value(QStringLiteral("core")).toObject();
        QJsonObject statistics = core.value(QStringLiteral("statistics")).toObject();
        statistics.remove(QStringLiteral("evadtsModelName"));
        core.insert(QStringLiteral("statistics"), statistics);
        root.insert(QStringLiteral("core"), core);
        QJsonObject gui = root.value(QStringLiteral("gui")).toObject();
        QJsonArray languages = gui.value(QStringLiteral("languagesSupported")).toArray();
        gui.remove(QStringLiteral("languagesSupported"));
        root.insert(QStringLiteral("gui"), gui);
        return languages;
    };
    QJsonArray const shorter = strip(newFenzo);
    QJsonArray longer = strip(veltaMiravel);
    QCOMPARE(newFenzo, veltaMiravel);
    QCOMPARE(longer.size(), shorter.size() + 3);
    // Cuts the three extra entries off the end, from 52 to 49 with the lists expected above, so
    // the shorter list must be an exact prefix of the longer.
    while (longer.size() > shorter.size())
        longer.removeLast();
    QCOMPARE(longer, shorter);
}

// QML reads the loaded file through the settings object's slots.
void TestModelSettingsFiles::readFromQml()
{
    // No file is named here; the model name expected below requires the default to be the NewFenzo
    // file. Declared before the engine, the object outlives it, which matters because a context
    // property doesn't take ownership.
    ProgramModelSettings settings;
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("guiSettings"), &settings);
    QCOMPARE(evaluate(engine, QStringLiteral("guiSettings.stringSetting('gui/maximumPossibleLanguages')")),
        QVariant(QStringLiteral("3")));
    QCOMPARE(evaluate(engine, QStringLiteral("guiSettings.boolSetting('hardware/isWifiAvailable')")), QVariant(true));
    QCOMPARE(evaluate(engine, QStringLiteral("guiSettings.stringSetting('core/statistics/evadtsModelName')")),
        QVariant(QStringLiteral("NewFenzo")));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Every font the file names is in the build's fonts folder and loads; the default has a family.
void TestModelSettingsFiles::fontsShipped()
{
    ProgramModelSettings settings;
    // The macro must expand to a string literal, since QStringLiteral works only on literals.
    QString const folder = QStringLiteral(ZT_MACHINE_FONTS_DIR) + QLatin1Char('/');
    for (QJsonObject const &font : settings.objectListSetting(QStringLiteral("gui/fonts"))) {
        QString const path = folder + font.value(QStringLiteral("font")).toString();
        QVERIFY2(QFile::exists(path), qPrintable(path));
        int const id = QFontDatabase::addApplicationFont(path);
        // addApplicationFont() returns -1 when a font can't be loaded, so a file that exists but
        // is damaged fails here.
        QVERIFY2(id != -1, qPrintable(path));
        QVERIFY2(!QFontDatabase::applicationFontFamilies(id).isEmpty(), qPrintable(path));
    }
    int const defaultId = QFontDatabase::addApplicationFont(folder + kFonts.first());
    // The light font file must report the plain family name "Roboto" and no other.
    QCOMPARE(QFontDatabase::applicationFontFamilies(defaultId), QStringList { QStringLiteral("Roboto") });
}

// The font database and QML need a running GUI application, so a plain main won't do. The moc
// output is included below because the Q_OBJECT class is declared in a .cpp file.
ZT_GUI_TEST_MAIN(TestModelSettingsFiles)
#include "tst_modelsettingsfiles.moc"
