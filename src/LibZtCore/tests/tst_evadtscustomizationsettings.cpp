#include "ActiveConfigurationFixture.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"
#include "TestCoreEnvironment.h"

#include "configuration/Configuration.h"
#include "statistics/EvadtsCustomizationSettings.h"

#include "AbstractSettings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml>

#include <memory>

using Mode = BaseEvadtsCustomizationSettings::EvadtsCustomizationMode;
using ResetMode = BaseEvadtsCustomizationSettings::EvadtsIntervalResetMode;

namespace {

QString familyFile(char const *name) { return QStringLiteral(ZT_FAMILY_SETTINGS_DIR "/") + QLatin1String(name); }

QString const signature = QStringLiteral("void EvadtsCustomizationSettings::loadModeAvailabilityMap() : ");

QStringList const familyTexts { QStringLiteral("Off"), QStringLiteral("Hallvik"),
    QStringLiteral("LA cash and 4 cashless list"), QStringLiteral("LA list cashless 1-2") };

QList<Mode> const allModes { BaseEvadtsCustomizationSettings::Off, BaseEvadtsCustomizationSettings::Hallvik,
    BaseEvadtsCustomizationSettings::Pux_Ira, BaseEvadtsCustomizationSettings::Pa7ToLa1,
    BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2 };

// A model settings file of the tests' defaults whose "core/statistics" holds the availability array given as
// JSON text; without the key when the text is empty.
QString writeSettings(QTemporaryDir const &folder, QByteArray const &availability)
{
    QJsonObject document = QJsonDocument::fromJson(TestCoreSettings::defaultModelSettings()).object();
    if (!availability.isEmpty()) {
        QJsonObject core = document.value(QStringLiteral("core")).toObject();
        QJsonObject statistics;
        statistics.insert(QStringLiteral("evadtsModelName"), QStringLiteral("VeltaMiravel"));
        statistics.insert(QStringLiteral("evadtsCustomizationModesAvailability"),
            QJsonDocument::fromJson("{\"a\":" + availability + "}").object().value(QStringLiteral("a")));
        core.insert(QStringLiteral("statistics"), statistics);
        document.insert(QStringLiteral("core"), core);
    }
    QString const name = folder.filePath(QStringLiteral("settings.json"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(QJsonDocument(document).toJson());
    return name;
}

} // namespace

// The customisation modes a configuration offers, read from the model settings file, the texts and index
// conversions of the technician menu over them, their storage with the configuration and their use in QML.
class TestEvadtsCustomizationSettings : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void availableModes_data();
    void availableModes();
    void texts();
    void storedWithTheConfiguration_data();
    void storedWithTheConfiguration();
    void unknownStoredValues_data();
    void unknownStoredValues();
    void readInQml();
};

void TestEvadtsCustomizationSettings::cleanup()
{
    AbstractSettings::setSettings(TestCoreSettings::defaultModelSettings());
}

void TestEvadtsCustomizationSettings::availableModes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("availability");
    QTest::addColumn<QList<Mode>>("modes");
    QTest::addColumn<QStringList>("warnings");
    using S = BaseEvadtsCustomizationSettings;
    QList<Mode> const family { S::Off, S::Hallvik, S::Pa7ToLa1, S::Pa7ToLa1CashLess1_2 };
    QTest::newRow("VeltaMiravel family file")
        << familyFile("settingsVeltaMiravel.json") << QByteArray() << family << QStringList();
    QTest::newRow("NewFenzo family file")
        << familyFile("settingsNewFenzo.json") << QByteArray() << family << QStringList();
    QTest::newRow("unsorted") << QString()
                              << QByteArray(R"([{"id":4,"available":true},{"id":0,"available":true},)"
                                            R"({"id":3,"available":true},{"id":1,"available":true}])")
                              << family << QStringList();
    QTest::newRow("duplicates") << QString()
                                << QByteArray(R"([{"id":1,"available":true},{"id":1,"available":true},)"
                                              R"({"id":0,"available":true},{"id":1,"available":false}])")
                                << QList<Mode> { S::Off, S::Hallvik } << QStringList();
    QTest::newRow("unknown ids") << QString()
                                 << QByteArray(R"([{"id":7,"available":true},{"id":-1,"available":true},)"
                                               R"({"id":2.5,"available":true},{"id":"3","available":true},)"
                                               R"({"id":9,"available":false},{"id":2,"available":true}])")
                                 << QList<Mode> { S::Pux_Ira }
                                 << QStringList { signature + "skipped the unknown customization mode id 7",
                                        signature + "skipped the unknown customization mode id -1",
                                        signature + "skipped the unknown customization mode id 2.5",
                                        signature + "skipped a customization mode id that is not a number: \"3\"" };
    QTest::newRow("missing keys") << QString()
                                  << QByteArray(R"([{"id":1,"available":false},{"id":3},{"available":true},{},)"
                                                R"({"id":4,"available":"yes"}])")
                                  << QList<Mode> { S::Off } << QStringList();
    QTest::newRow("elements that are no objects")
        << QString() << QByteArray(R"([3,"4",true,null,[{"id":1,"available":true}]])") << QList<Mode>()
        << QStringList();
    QTest::newRow("key that is no array")
        << QString() << QByteArray(R"({"id":1,"available":true})") << QList<Mode>() << QStringList();
    QTest::newRow("empty array") << QString() << QByteArray("[]") << QList<Mode>() << QStringList();
    QTest::newRow("no key") << QString() << QByteArray() << QList<Mode>() << QStringList();
}

void TestEvadtsCustomizationSettings::availableModes()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, availability);
    QFETCH(QList<Mode>, modes);
    QFETCH(QStringList, warnings);
    CoreEnvironmentFixture core;
    QTemporaryDir folder;
    if (file.isEmpty())
        file = writeSettings(folder, availability);
    QVERIFY(QFile::exists(file));
    AbstractSettings::setSettingsFile(file);

    LogLineCatcher catcher;
    EvadtsCustomizationSettings const settings;
    QCOMPARE(trimmedMessages(catcher, LogLevel::Warning), warnings);
    QCOMPARE(settings.availableCustomizationModes(), modes);

    // The menu's texts follow the modes' order, its selection the list's: entry for entry they agree.
    QStringList const texts = settings.customizationModeModelStrings();
    QCOMPARE(texts.size(), modes.size());
    for (int index = 0; index < modes.size(); ++index) {
        QCOMPARE(settings.customizationModeFromIndex(index), modes.at(index));
        QCOMPARE(settings.evadtsCustomizationModeToString(settings.customizationModeFromIndex(index)), texts.at(index));
        QCOMPARE(settings.customizationIndexFromMode(modes.at(index)), index);
    }
    for (Mode const mode : allModes) {
        if (!modes.contains(mode))
            QCOMPARE(settings.customizationIndexFromMode(mode), -1);
    }
    if (file.endsWith(QLatin1String("settingsVeltaMiravel.json"))) {
        QCOMPARE(texts, familyTexts);
        QCOMPARE(settings.customizationModeFromIndex(2), BaseEvadtsCustomizationSettings::Pa7ToLa1);
    }

    // Loading again gives the same list, and says so by no change.
    EvadtsCustomizationSettings again;
    QSignalSpy changes(&again, &BaseEvadtsCustomizationSettings::updateCustomizationModeTrad);
    again.loadModeAvailabilityMap();
    QCOMPARE(again.availableCustomizationModes(), modes);
    QCOMPARE(changes.count(), 0);
}

void TestEvadtsCustomizationSettings::texts()
{
    CoreEnvironmentFixture core;
    EvadtsCustomizationSettings const settings;
    QStringList modeTexts;
    for (Mode const mode : allModes)
        modeTexts.append(settings.evadtsCustomizationModeToString(mode));
    QCOMPARE(
        modeTexts, QStringList({ "Off", "Hallvik", "Pux_Ira", "LA cash and 4 cashless list", "LA list cashless 1-2" }));
    QCOMPARE(settings.evadtsResetModeModel(), QStringList({ "Auto mode", "Save mode" }));
    QCOMPARE(settings.evadtsResetModeToString(BaseEvadtsCustomizationSettings::SaveMode), QStringLiteral("Save mode"));
    // A new object starts at Off and Auto mode; without the key nothing is offered.
    QCOMPARE(settings.customizationMode(), BaseEvadtsCustomizationSettings::Off);
    QCOMPARE(settings.evadtsResetMode(), BaseEvadtsCustomizationSettings::AutoResetMode);
    QVERIFY(settings.customizationModeModelStrings().isEmpty());
    QCOMPARE(settings.customizationIndexFromMode(BaseEvadtsCustomizationSettings::Off), -1);
}

void TestEvadtsCustomizationSettings::storedWithTheConfiguration_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<ResetMode>("resetMode");
    QTest::addColumn<int>("index");
    using S = BaseEvadtsCustomizationSettings;
    QTest::newRow("Off") << S::Off << S::SaveMode << 0;
    QTest::newRow("Hallvik") << S::Hallvik << S::AutoResetMode << 1;
    // Kept, though the family does not offer it: the menu shows no selection.
    QTest::newRow("Pux_Ira") << S::Pux_Ira << S::SaveMode << -1;
    QTest::newRow("LA cash and 4 cashless list") << S::Pa7ToLa1 << S::AutoResetMode << 2;
    QTest::newRow("LA list cashless 1-2") << S::Pa7ToLa1CashLess1_2 << S::SaveMode << 3;
}

void TestEvadtsCustomizationSettings::storedWithTheConfiguration()
{
    QFETCH(Mode, mode);
    QFETCH(ResetMode, resetMode);
    QFETCH(int, index);
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    Configuration *configuration = fixture.configuration();
    EvadtsCustomizationSettings *settings = configuration->evadtsCustomizationSettings();
    // Stored twice: the module stays one row.
    settings->setCustomizationMode(BaseEvadtsCustomizationSettings::Hallvik);
    QVERIFY(configuration->saveEvadtsCustomizationSettings());
    settings->setCustomizationMode(mode);
    settings->setEvadtsResetMode(resetMode);
    QVERIFY(configuration->saveEvadtsCustomizationSettings());

    QJsonObject const stored
        = QJsonDocument::fromJson(fixture.storedModule(QStringLiteral("evadtsCustomization")).toUtf8()).object();
    QCOMPARE(stored, QJsonObject({ { "CustomizationMode", int(mode) }, { "ResetMode", int(resetMode) } }));
    QCOMPARE(fixture.value(QStringLiteral("SELECT count(*) FROM Json_Persistent_Settings WHERE module = "
                                          "'Database:evadtsCustomization' AND id_configuration = %1")
                               .arg(configuration->id())),
        QStringLiteral("1"));

    // Restored by a configuration of the same file on a machine of the family.
    AbstractSettings::setSettingsFile(familyFile("settingsVeltaMiravel.json"));
    std::unique_ptr<Configuration> const again = fixture.sameConfiguration();
    EvadtsCustomizationSettings *restored = again->evadtsCustomizationSettings();
    QCOMPARE(restored->customizationMode(), BaseEvadtsCustomizationSettings::Off);
    QVERIFY(again->loader()->loadSerializedSettings(again->id()));
    QSignalSpy modeChanges(restored, &BaseEvadtsCustomizationSettings::customizationModeChanged);
    QVERIFY(again->loadEvadtsCustomizationSettings());
    QCOMPARE(restored->customizationMode(), mode);
    QCOMPARE(restored->evadtsResetMode(), resetMode);
    QCOMPARE(modeChanges.count(), mode == BaseEvadtsCustomizationSettings::Off ? 0 : 1);
    QCOMPARE(restored->customizationModeModelStrings(), familyTexts);
    QCOMPARE(restored->customizationIndexFromMode(restored->customizationMode()), index);
}

void TestEvadtsCustomizationSettings::unknownStoredValues_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<ResetMode>("resetMode");
    QTest::addColumn<QStringList>("warnings");
    using S = BaseEvadtsCustomizationSettings;
    QString const load = QStringLiteral("bool Configuration::loadEvadtsCustomizationSettings() : ");
    QTest::newRow("nothing stored") << QStringLiteral("{}") << S::Off << S::AutoResetMode << QStringList();
    QTest::newRow("mode outside the modes")
        << QStringLiteral(R"({"CustomizationMode":9,"ResetMode":1})") << S::Off << S::SaveMode
        << QStringList { load + "the stored customization mode 9 is unknown, Off used" };
    QTest::newRow("reset mode outside the reset modes")
        << QStringLiteral(R"({"CustomizationMode":3,"ResetMode":-1})") << S::Pa7ToLa1 << S::AutoResetMode
        << QStringList { load + "the stored reset mode -1 is unknown, Auto mode used" };
    QTest::newRow("values that are no numbers") << QStringLiteral(R"({"CustomizationMode":"3","ResetMode":true})")
                                                << S::Off << S::AutoResetMode << QStringList();
}

void TestEvadtsCustomizationSettings::unknownStoredValues()
{
    QFETCH(QString, json);
    QFETCH(Mode, mode);
    QFETCH(ResetMode, resetMode);
    QFETCH(QStringList, warnings);
    ActiveConfigurationFixture fixture;
    QVERIFY(fixture.isReady());
    QVERIFY(fixture.writeModule(QStringLiteral("evadtsCustomization"), json));
    Configuration *configuration = fixture.configuration();
    EvadtsCustomizationSettings *settings = configuration->evadtsCustomizationSettings();
    settings->setCustomizationMode(BaseEvadtsCustomizationSettings::Hallvik);
    settings->setEvadtsResetMode(BaseEvadtsCustomizationSettings::SaveMode);
    LogLineCatcher catcher;
    QVERIFY(configuration->loadEvadtsCustomizationSettings());
    QCOMPARE(trimmedMessages(catcher, LogLevel::Warning), warnings);
    QCOMPARE(settings->customizationMode(), mode);
    QCOMPARE(settings->evadtsResetMode(), resetMode);
    // Loading writes nothing back.
    QCOMPARE(fixture.storedModule(QStringLiteral("evadtsCustomization")), json);
}

void TestEvadtsCustomizationSettings::readInQml()
{
    CoreEnvironmentFixture core;
    AbstractSettings::setSettingsFile(familyFile("settingsVeltaMiravel.json"));
    EvadtsCustomizationSettings settings;
    settings.setCustomizationMode(BaseEvadtsCustomizationSettings::Pa7ToLa1);
    // Registered as the GUI environment registers it.
    qmlRegisterType<EvadtsCustomizationSettings>("com.zt", 1, 0, "EvadtsCustomizationSettings");
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("evadts"), &settings);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml 2.15
            import com.zt 1.0
            QtObject {
                property EvadtsCustomizationSettings typed: evadts
                property bool laCash: typed.customizationMode === EvadtsCustomizationSettings.Pa7ToLa1
                property var texts: typed.customizationModeModelStrings
                property int selected: typed.customizationIndexFromMode(typed.customizationMode)
                property int puxIra: typed.customizationIndexFromMode(EvadtsCustomizationSettings.Pux_Ira)
                property bool second: typed.customizationModeFromIndex(1) === EvadtsCustomizationSettings.Hallvik
                property var resetTexts: typed.evadtsResetModeModel
                property bool saveMode: typed.evadtsResetMode === EvadtsCustomizationSettings.SaveMode
                property QtObject made: EvadtsCustomizationSettings {}
                function choose(index) { typed.customizationMode = typed.customizationModeFromIndex(index) }
            })",
            QUrl(QStringLiteral("qrc:/EvadtsCustomization.qml")));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("laCash").toBool(), true);
        QCOMPARE(root->property("texts").toStringList(), familyTexts);
        QCOMPARE(root->property("selected").toInt(), 2);
        QCOMPARE(root->property("puxIra").toInt(), -1);
        QCOMPARE(root->property("second").toBool(), true);
        QCOMPARE(root->property("resetTexts").toStringList(), QStringList({ "Auto mode", "Save mode" }));
        QCOMPARE(root->property("saveMode").toBool(), false);
        auto const *made = qobject_cast<EvadtsCustomizationSettings *>(root->property("made").value<QObject *>());
        QVERIFY(made);
        QCOMPARE(made->customizationModeModelStrings(), familyTexts);

        // The technician page's choice, from a position of its list.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "choose", Q_ARG(QVariant, 1)));
        QCOMPARE(settings.customizationMode(), BaseEvadtsCustomizationSettings::Hallvik);
        QCOMPARE(root->property("laCash").toBool(), false);
        QCOMPARE(root->property("selected").toInt(), 1);
        settings.setEvadtsResetMode(BaseEvadtsCustomizationSettings::SaveMode);
        QCOMPARE(root->property("saveMode").toBool(), true);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

QTEST_GUILESS_MAIN(TestEvadtsCustomizationSettings)

#include "tst_evadtscustomizationsettings.moc"
