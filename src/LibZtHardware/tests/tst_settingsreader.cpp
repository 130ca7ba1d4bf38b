/*
 * Tests how AbstractSettings finds, converts and defaults values in a JSON document shared by its
 * instances. init() reloads Document before each test function and data row, so a test may replace
 * it freely. A key is a path split at slashes; when a mandatory one is not found, an assertion is
 * logged and the program goes on, while optional reads log at Debug level. Loads that end the
 * process are run apart through runDeathCase(), and fatalLoads() compares their exit code and
 * output.
 */
#include "AbstractSettings.h"
#include "DeathTest.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The odd members are deliberate inputs: digits held in a string, an explicit null, an outlet
// without an id, and a string where a path expects an object. Several tests depend on these exact
// values and on the order of the outlets.
QByteArray const Document = R"({
    "hardware": { "usbPath": "/run/media", "isWifiAvailable": true, "count": 12, "ratio": 2.5,
                  "twelve": "12", "nothing": null, "list": [1, 2],
                  "outlets": [ { "id": 3 }, { "name": "x" }, { "id": 7 } ] },
    "core": { "statistics": { "supplierIdCode": "ZT" } },
    "gui": "not an object",
    "top": "root value"
})";

// Filtering on the assertion prefix keeps other Error lines out of the count.
int errorLines(LogLineCatcher const &catcher)
{
    return caughtMessages(catcher, LogLevel::Error).filter(QStringLiteral("ASSERT failure:")).size();
}

// Performs the load that runDeathCase() names. Returning from here means that the load did not end
// the process, which fatalLoads() expects to see as exit code 99 for the valid case. A name with
// no branch would return in the same way.
void deathCase(QString const &name)
{
    if (name == QLatin1String("missingFile"))
        AbstractSettings::setSettingsFile(QStringLiteral("/nonexistent/settings.json"));
    else if (name == QLatin1String("invalidJson"))
        AbstractSettings::setSettings(QByteArrayLiteral("{ \"hardware\": { \"usbPath\": } }"));
    else if (name == QLatin1String("emptyObject"))
        AbstractSettings::setSettings(QByteArrayLiteral("{}"));
    else if (name == QLatin1String("emptyArray"))
        AbstractSettings::setSettings(QByteArrayLiteral("[]"));
    else if (name == QLatin1String("valid"))
        AbstractSettings::setSettings(QByteArrayLiteral("{\"a\":1}"));
}

} // namespace

class TestSettingsReader : public QObject
{
    Q_OBJECT

private slots:
    void init() { AbstractSettings::setSettings(Document); }

    void lookupByPath_data();
    void lookupByPath();
    void optionalFormsReturnDefaultOnlyWhenMissing_data();
    void optionalFormsReturnDefaultOnlyWhenMissing();
    void missingOptionalKeyLogsOnlyDebug();
    void readersShareOneDocument();
    void intListSettingReadsMembers();
    void objectAndArrayReaders();
    void settingsFileFromDisk();
    void fatalLoads_data();
    void fatalLoads();
};

void TestSettingsReader::lookupByPath_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("text");

    QTest::newRow("nested string") << "hardware/usbPath" << true << "/run/media";
    QTest::newRow("two levels") << "core/statistics/supplierIdCode" << true << "ZT";
    QTest::newRow("root member") << "top" << true << "root value";
    // The key exists, so ok is true and nothing is asserted, even though a null has no text.
    QTest::newRow("explicit null is found") << "hardware/nothing" << true << "";
    // Finding and converting are separate steps: 12 is found, but a number is not turned into
    // text.
    QTest::newRow("number read as text is empty") << "hardware/count" << true << "";
    // The path needs an object at gui, and a string has no members to search.
    QTest::newRow("parent is a string") << "gui/layoutFile" << false << "";
    // The slash leaves an empty last part, which names no member; the lookup does not fall back to
    // the hardware object.
    QTest::newRow("trailing slash") << "hardware/" << false << "";
    QTest::newRow("missing parent") << "nothere/usbPath" << false << "";
    QTest::newRow("missing value") << "hardware/paymentSerialPath" << false << "";
    // An empty part is neither skipped nor used as a wildcard, so statistics is not searched.
    QTest::newRow("empty middle part") << "core//supplierIdCode" << false << "";
}

void TestSettingsReader::lookupByPath()
{
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(QString, text);

    AbstractSettings settings;
    LogLineCatcher catcher;
    // Starts as the opposite of the expected result, so the check fails if stringSetting() leaves
    // the flag untouched.
    bool ok = !found;
    // The last argument tells whether the key is optional; false makes it mandatory.
    QCOMPARE(settings.stringSetting(key, &ok, false), text);
    QCOMPARE(ok, found);
    // A missing mandatory key is an assertion, and the program goes on.
    QCOMPARE(errorLines(catcher), found ? 0 : 1);
    if (!found) {
        QVERIFY(caughtMessages(catcher, LogLevel::Error)
                    .first()
                    .contains(QStringLiteral("Couldn't find setting '%1' in JSON settings").arg(key)));
    }
}

void TestSettingsReader::optionalFormsReturnDefaultOnlyWhenMissing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("int present") << "hardware/count" << QVariant(12);
    // The key is found, so the default is not used. Its value is a string, which reads as the int
    // 0.
    QTest::newRow("int of a string: found, wrong type") << "hardware/twelve" << QVariant(0);
    QTest::newRow("int missing") << "hardware/missing" << QVariant(7);
}

void TestSettingsReader::optionalFormsReturnDefaultOnlyWhenMissing()
{
    QFETCH(QString, key);
    QFETCH(QVariant, expected);

    AbstractSettings settings;
    // With 7 as default the three cases stay apart: 12 when present, 0 for a wrong type, 7 when
    // the key is absent.
    QCOMPARE(settings.intOptionalSetting(key, 7), expected.toInt());
}

void TestSettingsReader::missingOptionalKeyLogsOnlyDebug()
{
    AbstractSettings settings;
    LogLineCatcher catcher;
    QCOMPARE(settings.boolOptionalSetting(QStringLiteral("hardware/hasRotatedTargetDisplay"), true), true);
    QCOMPARE(settings.stringOptionalSetting(QStringLiteral("hardware/x"), QStringLiteral("d")), QStringLiteral("d"));
    // The defaults here and in the next check differ from the stored values, so returning a
    // default by mistake would be noticed.
    QCOMPARE(settings.doubleOptionalSetting(QStringLiteral("hardware/ratio"), 1.0), 2.5);
    QCOMPARE(settings.boolOptionalSetting(QStringLiteral("hardware/isWifiAvailable"), false), true);

    QCOMPARE(errorLines(catcher), 0);
    QStringList const debug = caughtMessages(catcher, LogLevel::Debug);
    // The two absent keys log one line each, and the two found ones log nothing.
    QCOMPARE(debug.size(), 2);
    QCOMPARE(debug.first(),
        QStringLiteral("QJsonValue AbstractSettings::findSetting(const QString&, bool, bool&, bool*) const : "
                       "Couldn't find setting \"hardware/hasRotatedTargetDisplay\" "));
}

void TestSettingsReader::readersShareOneDocument()
{
    AbstractSettings first;
    AbstractSettings second;
    // Loaded after both readers exist, so they must consult the shared document when they read and
    // not a copy taken at construction.
    AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{\"count\":3}}"));
    QCOMPARE(first.intSetting(QStringLiteral("hardware/count")), 3);
    QCOMPARE(second.intSetting(QStringLiteral("hardware/count")), 3);
    // A second load replaces the whole document.
    LogLineCatcher catcher;
    QCOMPARE(first.stringSetting(QStringLiteral("hardware/usbPath")), QString());
    QCOMPARE(errorLines(catcher), 1);
}

void TestSettingsReader::intListSettingReadsMembers()
{
    AbstractSettings settings;
    LogLineCatcher catcher;
    bool ok = true;
    // The middle outlet has no id and contributes 0, so positions in the result match positions in
    // the array. The flag is set anew for each element: that gap leaves ok true, and a caller
    // cannot use it to learn that an earlier member was absent.
    QCOMPARE(settings.intListSetting(QStringLiteral("hardware/outlets"), QStringLiteral("id"), &ok, true),
        (QList<int> { 3, 0, 7 }));
    QVERIFY(ok); // the last element has the member
    QStringList const debug = caughtMessages(catcher, LogLevel::Debug);
    QCOMPARE(debug.size(), 1);
    QVERIFY(debug.first().contains(QStringLiteral(": Couldn't find value \"id\" in specific json oject")));
    QVERIFY(debug.first().contains(QStringLiteral("{\"name\":\"x\"}")));

    // The outer outlets have no name, and the middle one holds a string, which reads as 0. The
    // list alone cannot tell these cases apart.
    QCOMPARE(settings.intListSetting(QStringLiteral("hardware/outlets"), QStringLiteral("name"), &ok, true),
        (QList<int> { 0, 0, 0 }));
    QVERIFY(!ok); // the last element lacks it

    ok = true;
    QVERIFY(settings.intListSetting(QStringLiteral("hardware/none"), QStringLiteral("id"), &ok, true).isEmpty());
    QVERIFY(!ok);

    // An array that exists but is empty counts as found, so ok becomes true, whereas the absent
    // key above gives the same empty list with ok false.
    AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{\"outlets\":[]}}"));
    ok = false;
    QVERIFY(settings.intListSetting(QStringLiteral("hardware/outlets"), QStringLiteral("id"), &ok, true).isEmpty());
    QVERIFY(ok);

    // A mandatory member that is missing is an assertion.
    AbstractSettings::setSettings(Document);
    LogLineCatcher strict;
    // With the last two arguments left out, the member is mandatory. One of the three outlets
    // lacks it, hence one assertion.
    settings.intListSetting(QStringLiteral("hardware/outlets"), QStringLiteral("id"));
    QCOMPARE(errorLines(strict), 1);
    QVERIFY(caughtMessages(strict, LogLevel::Error)
                .first()
                .contains(QStringLiteral("Couldn't find value 'id' in specific json oject")));
}

void TestSettingsReader::objectAndArrayReaders()
{
    AbstractSettings settings;
    QCOMPARE(settings.arraySetting(QStringLiteral("hardware/list")).size(), 2);
    // The key is found but holds a string, so the result is an empty array.
    QVERIFY(settings.arraySetting(QStringLiteral("hardware/usbPath"), nullptr, true).isEmpty());
    // Elements that are not objects become empty objects and are not dropped, so the length stays
    // 2.
    QList<QJsonObject> const objects = settings.objectListSetting(QStringLiteral("hardware/list"));
    QCOMPARE(objects.size(), 2);
    QVERIFY(objects.first().isEmpty()); // a number is no object
    QCOMPARE(
        settings.objectListSetting(QStringLiteral("hardware/outlets")).at(2).value(QStringLiteral("id")).toInt(), 7);
    // Mandatory readers also return the zero value of their type when the key is found with
    // another type.
    QCOMPARE(settings.doubleSetting(QStringLiteral("hardware/usbPath")), 0.0);
    QCOMPARE(settings.boolSetting(QStringLiteral("hardware/count")), false);
}

void TestSettingsReader::settingsFileFromDisk()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("settings.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"hardware":{"paymentSerialPath":"/dev/ttymxc0"}})");
    // Closing flushes the buffered text to disk; without it the load below could find an empty
    // file and end the process.
    file.close();
    AbstractSettings::setSettingsFile(file.fileName());
    AbstractSettings settings;
    QCOMPARE(settings.stringSetting(QStringLiteral("hardware/paymentSerialPath")), QStringLiteral("/dev/ttymxc0"));
}

void TestSettingsReader::fatalLoads_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << "missingFile" << 1
                                  << "RELEASE ASSERT failure: Settings file not accessible /nonexistent/settings.json";
    // The text stops before the parser's own error description, so the row does not depend on Qt's
    // wording.
    QTest::newRow("invalid JSON") << "invalidJson" << 1 << "JSON settings parsing failed with error '";
    QTest::newRow("empty object") << "emptyObject" << 1
                                  << "Invalid JSON settings file. JSON document is empty, invalid or doesn't have a "
                                     "single root object ( ! m_settings.isEmpty() )";
    // The JSON is valid here, but the root must be an object.
    QTest::newRow("array root") << "emptyArray" << 1 << "Invalid JSON settings file.";
    QTest::newRow("valid document goes on") << "valid" << 99 << "";
}

void TestSettingsReader::fatalLoads()
{
    QFETCH(QString, caseName);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    DeathResult const result = runDeathCase(caseName);
    // Checked first because an exit code means something only for a process that has ended.
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, exitCode);
    // On failure the captured output is printed, as the process that wrote it is gone by then.
    QVERIFY2(result.output.contains(message), qPrintable(result.output));
}

// Takes deathCase along with the test class, so that the names given to runDeathCase() reach it.
ZT_DEATH_TEST_MAIN(TestSettingsReader, deathCase)

#include "tst_settingsreader.moc"
