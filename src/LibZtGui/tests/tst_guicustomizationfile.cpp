/*
 * Runs a GuiCustomization against real files and checks both sides of it: the lines a save leaves
 * on disk, and the properties, pictures and log messages that a load or lookup gives back. Most
 * tests share one customization object that comes up with the GUI fixture. Before a test, init()
 * names the file and sets key 0; afterwards cleanup() deletes the customisation folders, but
 * property values stay in the object, so a test sets or writes what it depends on. Tests about the
 * time before the first key build their own GuiCustomization, since init() has already given the
 * shared one a key. The _data functions supply the rows, and a test function runs once per row.
 */
#include "FileSystemFixture.h"
#include "SoftwareGuiFixture.h"

#include "GuiTestMain.h"
#include "LogCatcher.h"

#include "Path.h"
#include "SimpleCrypt.h"
#include "System.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "guicustomization/GuiCustomization.h"
#include "guicustomization/GuiCustomizationDefaults.h"
#include "guicustomization/GuiCustomizationImageIndex.h"
#include "guicustomization/GuiCustomizationImageProvider.h"
#include "system/SystemRoot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

char const FileName[] = "theme.json";
// The two keys only have to differ from each other and from 0, which stands for a plain file. Rows
// write under Key and read under OtherKey to see that a wrong key leads to the built-in picture.
quint64 const Key = 0x0c2ad4a4acb9f023ULL;
quint64 const OtherKey = 0x1122334455667788ULL;

using zttools::system::SystemRoot;

// The file keys the library exports.
QSet<QString> exportedKeys()
{
    using namespace GuiCustomizationDefaults;
    QSet<QString> keys;
    // The list has 54 entries, 15 of them pictures (applicationLogoKey to useOwnCupImageIconKey).
    // A new key in the library needs an entry here and a new count in saveWritesTheFile(). As the
    // result is a set, two constants with the same text would fall together and leave 53, which
    // the comparison there would show.
    for (char const *key : { NameKey, LightColor1Key, LightColor2Key, LightColor3Key, DarkColor1Key, DarkColor2Key,
             DarkColor3Key, Huge1SizeKey, Huge2SizeKey, Huge3SizeKey, Title1SizeKey, Title2SizeKey, Title3SizeKey,
             Title4SizeKey, Title5SizeKey, Body1SizeKey, Body2SizeKey, Body3SizeKey, Body4SizeKey, Body5SizeKey,
             Body6SizeKey, Body7SizeKey, Body8SizeKey, Body9SizeKey, Body10SizeKey, Body11SizeKey, Body12SizeKey,
             Body13SizeKey, Body14SizeKey, Body15SizeKey, Body16SizeKey, Body17SizeKey, applicationLogoKey,
             tossaniFooterLogoKey, backgroundKey, secondBackgroundKey, circleKey, leftArrowSmallKey, leftArrowKey,
             rightArrowKey, backgroundBeverageOnKey, backgroundBeverageOffKey, beverageCarouselBackKey,
             beverageCarouselFrontKey, EnterWebPagesIconKey, LeaveWebPagesIconKey, useOwnCupImageIconKey,
             TilesColorOnSelection, CategoriesBGColorKey, CategoriesTextColorKey, bgrdBeveragerotationKey,
             backgroundCustomizationKey, nutritionalInformationSeparatorsKey, headerShadesCustomizationKey })
        keys.insert(QString::fromLatin1(key));
    return keys;
}

// What a lookup answers when the file has no data for the name.
QByteArray builtIn(QString const &name)
{
    // Two steps: a name with a default picture gets that picture, and a name without one, such as
    // "a.png", gets the not-found picture. The expected value is therefore never empty merely
    // because the name is unknown, as long as imageNotFoundArray holds data.
    QByteArray const picture = GuiCustomizationDefaults::builtInImageBase64(name);
    return picture.isEmpty() ? QByteArray(GuiCustomizationDefaults::imageNotFoundArray) : picture;
}

} // namespace

// The GUI customisation's file in the customisations folder of the GUI environment's temporary application,
// with a configuration that names it: what a save writes (plain or enciphered), what a reload reads back, the
// pictures the image provider serves, and the default factory file when the file cannot be read.
class TestGuiCustomizationFile : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these four by name. initTestCase() and cleanupTestCase() run once around the
    // whole class, init() and cleanup() around each row of a test.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // The suffix _data ties a table to the test of the same name, so both have to be renamed
    // together; a table without its partner is not used.
    void saveWritesTheFile_data();
    void saveWritesTheFile();
    void saveKeepsTheTilesColourAlpha_data();
    void saveKeepsTheTilesColourAlpha();
    void reloadReadsTheJsonSection_data();
    void reloadReadsTheJsonSection();
    void cancelReadsOnlyAnotherFile();
    void fileStaysInItsFolder();
    void unwritableFile();
    void unsyncedFile();
    void factoryFallback_data();
    void factoryFallback();
    void imageLookups_data();
    void imageLookups();
    void imageSources_data();
    void imageSources();
    void carriedOverPictures();
    void saveBeforeTheKey();
    void firstKeyAnnouncesThePictures();

private:
    QString path(QString const &name = QString::fromLatin1(FileName)) const
    {
        // QDir::filePath() joins without checking: a plain name lands in the customisations
        // folder, but an absolute name would come back unchanged. Callers pass bare file names.
        return QDir(Path::instance()->customizationFolderPath()).filePath(name);
    }
    // The file's text, deciphered under the customisation's key.
    QByteArray text() const;

    // Owns the GUI environment that the tests run in, including the window whose QML engine loads
    // the picture in saveWritesTheFile().
    std::unique_ptr<GuiManagerFixture> m_fixture;
    // Filled in by startSoftwareGuiFixture() and not deleted by this class; not to be used once
    // endGuiFixture() has run.
    GuiCustomization *m_customization = nullptr;
    // A folder pictures are not taken from.
    std::unique_ptr<QTemporaryDir> m_outside;
};

void TestGuiCustomizationFile::initTestCase()
{
    QVERIFY(startSoftwareGuiFixture(m_fixture, &m_customization));
    // Created here because imageSources_data() already reads its path while building its rows, and
    // QtTest calls initTestCase() before any table function.
    m_outside = std::make_unique<QTemporaryDir>();
}

void TestGuiCustomizationFile::cleanupTestCase() { endGuiFixture(m_fixture); }

void TestGuiCustomizationFile::init()
{
    // The name goes to both the configuration and the object, because a test may have left another
    // one behind: cancelReadsOnlyAnotherFile() ends on "other.json", a successful factory fallback
    // on "factory_house.json".
    m_fixture->configuration()->generalSettings()->setCustomizationFile(QString::fromLatin1(FileName));
    m_customization->setCustomizationFileName(QString::fromLatin1(FileName));
    QCOMPARE(m_customization->customizationFileName(), QString::fromLatin1(FileName));
    // Undoes the key of the enciphered row. After this call the shared object counts as having had
    // its key, even though the key is 0, so EncryptionNotYetKnown can be seen only in a fresh
    // object.
    m_customization->setEncryptionKey(0);
}

void TestGuiCustomizationFile::cleanup()
{
    // factoryFallback() sets this name. Left in place, it would give a later test whose file does
    // not parse a factory file to fall back to.
    m_fixture->configuration()->generalSettings()->setDefaultCustomizationFile(QString());
    // Removing the folders whole also clears the directories that unwritableFile() and the "copy
    // blocked" row put where a file belongs; QFile::remove() would not delete those.
    QDir(Path::instance()->customizationFolderPath()).removeRecursively();
    QDir(Path::instance()->customizationFactoryPath()).removeRecursively();
}

QByteArray TestGuiCustomizationFile::text() const
{
    // Asks the object for its current name instead of using FileName, since a test may have
    // changed it. An unreadable file gives an empty array, so callers look for a line they expect
    // and do not take the result as proof that the file exists.
    QFile file(path(m_customization->customizationFileName()));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray const bytes = file.readAll();
    if (m_customization->encryptionKey() == 0)
        return bytes;
    return SimpleCrypt(m_customization->encryptionKey()).decryptToByteArray(bytes);
}

void TestGuiCustomizationFile::saveWritesTheFile_data()
{
    QTest::addColumn<quint64>("key");
    QTest::newRow("plain") << quint64(0);
    // Both rows run the same checks; only the raw bytes on disk may differ, because text()
    // deciphers before the lines are compared.
    QTest::newRow("enciphered") << Key;
}

// The JSON section with every value as a string, "#EndJson", then a name line and a data line for each of the
// fifteen pictures; a picture chosen from a file is stored with it, served by the image provider once the save
// has read the file back, and carried over by the next save.
void TestGuiCustomizationFile::saveWritesTheFile()
{
    QFETCH(quint64, key);
    m_customization->setEncryptionKey(key);
    // Pictures are taken only from the folders a technician brings them from.
    QDir const pictures(Path::instance()->imagesFolderPath());
    QVERIFY(pictures.mkpath(QStringLiteral(".")));
    // The unusual size of 12 by 8 identifies this picture later: when the QML Image reports it as
    // sourceSize, the provider served the stored file and not the one-pixel picture.
    QImage picture(12, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QString const logo = pictures.filePath(QStringLiteral("Logo.png"));
    QVERIFY(picture.save(logo, "PNG"));
    QFile logoFile(logo);
    QVERIFY(logoFile.open(QIODevice::ReadOnly));
    QByteArray const logoBytes = logoFile.readAll();
    logoFile.close();

    // The values take different conversions on their way into the file: plain text, a colour that
    // is lower-cased (#AB12CD becomes #ab12cd), a number that becomes the string "44", and flags
    // that become "0" and "1".
    m_customization->setProperty("customizationName", QStringLiteral("Evening"));
    m_customization->setProperty("darkColor1", QStringLiteral("#AB12CD"));
    m_customization->setProperty("title1Size", 44);
    m_customization->setProperty("backgroundBeverageRotation", false);
    m_customization->setProperty("headerShadesCustomizationTransparent", true);
    m_customization->setProperty("logoSource", QUrl::fromLocalFile(logo).toString());
    // Not a file: stored with an empty data line.
    m_customization->setProperty("backgroundSource", QStringLiteral("qrc:/nowhere/Back.png"));
    // Caught from here on, so that only messages of the save itself can satisfy the check below.
    LogCatcher log;
    QVERIFY(m_customization->save());
    QVERIFY(log.contains(QStringLiteral("Gui Customization Save"), LogLevel::Event));

    QFile raw(path());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // Reads the bytes as they lie on disk, without text(): the separator must be visible in a
    // plain file and must not be in an enciphered one.
    QCOMPARE(raw.readAll().contains("#EndJson"), key == 0);
    QByteArray const saved = text();
    // Splitting at the line feeds leaves an empty last element after the final one. Together with
    // the separator line that makes the 2 subtracted in the count below: 15 pictures with two
    // lines each give 30.
    QList<QByteArray> const lines = saved.split('\n');
    int const separator = lines.indexOf("#EndJson");
    QVERIFY2(separator > 0, saved.constData());
    // Parsing the section and printing it again has to give the same text, which pins the indented
    // layout as well as the content. The trimming drops the line feed that toJson() puts at the
    // end.
    QByteArray const section = lines.mid(0, separator).join('\n');
    QCOMPARE(section, QJsonDocument::fromJson(section).toJson(QJsonDocument::Indented).trimmed());
    QJsonObject const json = QJsonDocument::fromJson(section).object();
    // The count and the set comparison belong together: the set names a missing or surplus key,
    // the number catches two exported constants that share one text.
    QCOMPARE(json.size(), 54);
    QStringList const keys = json.keys();
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()), exportedKeys());
    for (QString const &name : json.keys())
        QVERIFY2(json.value(name).isString(), qPrintable(name));
    QCOMPARE(json.value(QStringLiteral("name")).toString(), QStringLiteral("Evening"));
    QCOMPARE(json.value(QStringLiteral("darkColor1")).toString(), QStringLiteral("#ab12cd"));
    QCOMPARE(json.value(QStringLiteral("titleSize1")).toString(), QStringLiteral("44"));
    // Not set by this test, so it shows that a value nobody touched is written too, and as a
    // string like the others.
    QCOMPARE(json.value(QStringLiteral("bodySize12")).toString(), QStringLiteral("15"));
    QCOMPARE(json.value(QStringLiteral("backgroundBeverageRotation")).toString(), QStringLiteral("0"));
    QCOMPARE(json.value(QStringLiteral("headerShadesCustomTransparent")).toString(), QStringLiteral("1"));
    QCOMPARE(json.value(QStringLiteral("application_logo")).toString(), QStringLiteral("Logo.png"));
    QCOMPARE(json.value(QStringLiteral("background")).toString(), QStringLiteral("Back.png"));
    // Fifteen pictures, the logo first, then the footer logo and the background.
    QCOMPARE(lines.size() - separator - 2, 30);
    // Offsets count from the separator: +1 and +2 are the logo's name and data, +3 and +4 the
    // footer logo's, +5 and +6 the background's. A change in the picture order shifts these
    // numbers.
    QCOMPARE(lines.at(separator + 1), QByteArray(R"({"name":"Logo.png"})"));
    QCOMPARE(QByteArray::fromBase64(lines.at(separator + 2)), logoBytes);
    QCOMPARE(lines.at(separator + 5), QByteArray(R"({"name":"Back.png"})"));
    QCOMPARE(lines.at(separator + 6), QByteArray());

    // Read back by the save.
    QCOMPARE(m_customization->property("logoSource").toString(), QStringLiteral("image://customizations/Logo.png"));
    QCOMPARE(m_customization->property("darkColor1").toString(), QStringLiteral("#ab12cd"));
    QCOMPARE(m_customization->property("headerShadesCustomizationTransparent").toBool(), true);
    // With the source file gone, the second save can take the logo's bytes only from the
    // customisation file. Decoding what getImage() answers tolerates the line feed at its end,
    // since fromBase64() skips characters outside its alphabet.
    QVERIFY(QFile::remove(logo));
    QVERIFY(m_customization->save());
    QCOMPARE(QByteArray::fromBase64(m_customization->getImage(QStringLiteral("Logo.png"))), logoBytes);

    QQmlEngine *engine = qmlEngine(m_fixture->window());
    QVERIFY(engine);
    // As the GUI environment installs it when it loads the root window.
    if (!engine->imageProvider(QStringLiteral("customizations")))
        engine->addImageProvider(QStringLiteral("customizations"), new GuiCustomizationImageProvider());
    QQmlComponent component(engine);
    component.setData("import QtQuick 2.15\nImage { source: \"image://customizations/Logo.png\" }", QUrl());
    std::unique_ptr<QObject> image(component.create());
    QVERIFY2(image, qPrintable(component.errorString()));
    // Status 1 is Image.Ready. The macro keeps the event loop running until the value appears or a
    // time limit passes, so the test does not depend on the picture being loaded at once.
    QTRY_COMPARE(image->property("status").toInt(), 1);
    QCOMPARE(image->property("sourceSize").toSize(), QSize(12, 8));
    // The engine hands out the base class of image providers, hence the cast. Asking for the
    // pixmap directly avoids a second QML component just to learn the size.
    auto *provider = static_cast<QQuickImageProvider *>(engine->imageProvider(QStringLiteral("customizations")));
    QVERIFY(provider);
    // Stored without data and not a default name: the one-pixel picture.
    QCOMPARE(provider->requestPixmap(QStringLiteral("Back.png"), nullptr, QSize()).size(), QSize(1, 1));
}

void TestGuiCustomizationFile::reloadReadsTheJsonSection_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("property");
    // Set on the object before the load. It differs from the expected value wherever the load must
    // change something, and equals it where the property must be left alone.
    QTest::addColumn<QVariant>("previous");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("parses");
    // A missing size keeps what was there: 77 before, 77 after.
    QTest::newRow("size missing") << QByteArray(R"({"name":"A"})") << QByteArray("huge1Size") << QVariant(77)
                                  << QVariant(77) << true;
    QTest::newRow("size as text") << QByteArray(R"({"bodySize3":"24"})") << QByteArray("body3Size") << QVariant(1)
                                  << QVariant(24) << true;
    // Sizes count only as JSON strings, the form a save writes. The bare number 24 ends as 0,
    // neither 24 nor the previous 1.
    QTest::newRow("size as number") << QByteArray(R"({"bodySize3":24})") << QByteArray("body3Size") << QVariant(1)
                                    << QVariant(0) << true;
    QTest::newRow("colour lower-cased") << QByteArray(R"({"darkColor1":"#ABCDEF"})") << QByteArray("darkColor1")
                                        << QVariant(QString()) << QVariant(QStringLiteral("#abcdef")) << true;
    QTest::newRow("picture named") << QByteArray(R"({"background":"Bg.png"})") << QByteArray("backgroundSource")
                                   << QVariant(QString()) << QVariant(QStringLiteral("image://customizations/Bg.png"))
                                   << true;
    // Unlike a size, a picture source missing from the file is cleared, so the previous file URL
    // does not survive.
    QTest::newRow("picture missing") << QByteArray("{}") << QByteArray("backgroundSource")
                                     << QVariant(QStringLiteral("file:///tmp/Bg.png")) << QVariant(QString()) << true;
    QTest::newRow("selected text colour missing")
        << QByteArray("{}") << QByteArray("categoriesSelectedTextColor") << QVariant(QStringLiteral("#000000"))
        << QVariant(QStringLiteral("#ffffff")) << true;
    QTest::newRow("selected text colour")
        << QByteArray(R"({"categoriesSelectedTextColor":"#123456"})") << QByteArray("categoriesSelectedTextColor")
        << QVariant(QString()) << QVariant(QStringLiteral("#123456")) << true;
    QTest::newRow("tiles colour") << QByteArray(R"({"tilesColorOnSelection":"#123456"})")
                                  << QByteArray("tilesColorOnSelection") << QVariant(QStringLiteral("#ff0000"))
                                  << QVariant(QStringLiteral("#123456")) << true;
    // An unusable colour gives the default #00bfa5, the same as a missing key; the previous red is
    // not kept.
    QTest::newRow("tiles colour invalid")
        << QByteArray(R"({"tilesColorOnSelection":"pale"})") << QByteArray("tilesColorOnSelection")
        << QVariant(QStringLiteral("#ff0000")) << QVariant(QStringLiteral("#00bfa5")) << true;
    QTest::newRow("tiles colour missing")
        << QByteArray("{}") << QByteArray("tilesColorOnSelection") << QVariant(QStringLiteral("#ff0000"))
        << QVariant(QStringLiteral("#00bfa5")) << true;
    QTest::newRow("rotation off") << QByteArray(R"({"backgroundBeverageRotation":"0"})")
                                  << QByteArray("backgroundBeverageRotation") << QVariant(true) << QVariant(false)
                                  << true;
    QTest::newRow("flag on") << QByteArray(R"({"backgroundCustomTransparent":"1"})")
                             << QByteArray("backgroundCustomizationTransparent") << QVariant(false) << QVariant(true)
                             << true;
    // Only the text before the separator is parsed as JSON; the two picture lines after it would
    // make the document invalid.
    QTest::newRow("pictures after the separator")
        << QByteArray("{\n    \"titleSize2\": \"30\"\n}\n#EndJson\n{\"name\":\"a.png\"}\nAAAA\n")
        << QByteArray("title2Size") << QVariant(1) << QVariant(30) << true;
    // Without a separator the whole file counts as the section, so a bare JSON object is enough to
    // load.
    QTest::newRow("no separator") << QByteArray("{\"titleSize2\": \"31\"}\n") << QByteArray("title2Size") << QVariant(1)
                                  << QVariant(31) << true;
    // The whole file is taken here too, but now it holds a second object and a data line, which
    // together are not one JSON document. The load fails and the size stays 1.
    QTest::newRow("no separator before pictures")
        << QByteArray("{\"titleSize2\": \"31\"}\n{\"name\":\"a.png\"}\nAAAA\n") << QByteArray("title2Size")
        << QVariant(1) << QVariant(1) << false;
    // The cut falls at the separator line, leaving an object that opens and never closes. The
    // titleSize2 behind it is not reached, so 1 stays.
    QTest::newRow("separator inside the object")
        << QByteArray("{\n    \"titleSize3\": \"5\",\n#EndJson\n    \"titleSize2\": \"30\"\n}\n")
        << QByteArray("title2Size") << QVariant(1) << QVariant(1) << false;
    QTest::newRow("not JSON") << QByteArray("colours\n") << QByteArray("title2Size") << QVariant(1) << QVariant(1)
                              << false;
}

void TestGuiCustomizationFile::saveKeepsTheTilesColourAlpha_data()
{
    QTest::addColumn<QString>("colour");
    // An opaque colour has to come back with six digits, not with an alpha of ff put in front.
    QTest::newRow("opaque") << QStringLiteral("#123456");
    // Eight digits put the alpha first: 40 is the alpha and 808080 the colour. Writing the colour
    // without it would give #808080 and fail the comparison.
    QTest::newRow("translucent") << QStringLiteral("#40808080");
}

// The tiles' colour is read with its alpha, so a save writes it back with it.
void TestGuiCustomizationFile::saveKeepsTheTilesColourAlpha()
{
    QFETCH(QString, colour);
    QVERIFY(FileSystemFixture::writeFile(
        path(), QStringLiteral("{\"tilesColorOnSelection\":\"%1\"}\n").arg(colour).toUtf8()));
    QVERIFY(m_customization->reload(true, true));
    QVERIFY(m_customization->save());
    QByteArray const saved = text();
    // The file written by the test has no separator, but the saved one does, so the JSON is cut
    // off there before parsing.
    QJsonObject const json = QJsonDocument::fromJson(saved.left(saved.indexOf("#EndJson"))).object();
    QCOMPARE(json.value(QStringLiteral("tilesColorOnSelection")).toString(), colour);
}

// Keys that are read only when present keep the previous value without them; the others are always set.
// A section that does not parse changes nothing.
void TestGuiCustomizationFile::reloadReadsTheJsonSection()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, previous);
    QFETCH(QVariant, expected);
    QFETCH(bool, parses);
    QVERIFY(FileSystemFixture::writeFile(path(), file));
    // setProperty() returns false for a name the class does not declare, and would quietly add a
    // dynamic property instead. Checking the result keeps a misspelt row from testing nothing.
    QVERIFY(m_customization->setProperty(property.constData(), previous));
    LogCatcher log;
    QCOMPARE(m_customization->reload(true, true), parses);
    // Both sides are compared as text, so one table can hold numbers, flags and colours without
    // matching the property's exact type.
    QCOMPARE(m_customization->property(property.constData()).toString(), expected.toString());
    // Both warnings have to appear when the section does not parse, and neither when it does; a
    // missing key alone is no reason to warn.
    QCOMPARE(log.contains(QStringLiteral("Customization json was invalid: "), LogLevel::Warning), !parses);
    QCOMPARE(log.contains(QStringLiteral("Could not open customization: "), LogLevel::Warning), !parses);
}

// A cancel reads nothing while the values come from the current file.
void TestGuiCustomizationFile::cancelReadsOnlyAnotherFile()
{
    QVERIFY(FileSystemFixture::writeFile(path(), R"({"titleSize4":"11"})"));
    QVERIFY(m_customization->reload(true, true));
    // The 12 exists only on disk. If the cancel read the file again, the property would change
    // from 11 to 12.
    QVERIFY(FileSystemFixture::writeFile(path(), R"({"titleSize4":"12"})"));
    m_customization->cancel();
    QCOMPARE(m_customization->property("title4Size").toInt(), 11);
    QVERIFY(FileSystemFixture::writeFile(path(QStringLiteral("other.json")), R"({"titleSize4":"13"})"));
    // The name now differs from the file the values came from, which is what makes the next cancel
    // read: 13 arrives from the other file.
    m_customization->setCustomizationFileName(QStringLiteral("other.json"));
    m_customization->cancel();
    QCOMPARE(m_customization->property("title4Size").toInt(), 13);
}

// Whatever the configuration names, the file is one of the customisations folder.
void TestGuiCustomizationFile::fileStaysInItsFolder()
{
    QTemporaryDir outside;
    QString const reaching = outside.filePath(QStringLiteral("outside.json"));
    // One name climbs out with "..", the other is an absolute path. Both have to shrink to their
    // last part, "outside.json", inside the customisations folder.
    for (QString const &name : { QStringLiteral("../../outside.json"), reaching }) {
        // The name is given through the configuration alone, so the check after the save also
        // shows that the object takes it from there.
        m_fixture->configuration()->generalSettings()->setCustomizationFile(name);
        QVERIFY(m_customization->save());
        QCOMPARE(m_customization->customizationFileName(), QStringLiteral("outside.json"));
        QVERIFY(QFile::exists(path(QStringLiteral("outside.json"))));
        QVERIFY(!QFile::exists(reaching));
        QVERIFY(!QFile::exists(
            QDir(Path::instance()->customizationFolderPath()).absoluteFilePath(QStringLiteral("../../outside.json"))));
        // Removed so that the second name has to produce the file itself; otherwise the one from
        // the first pass would satisfy the existence check.
        QVERIFY(QFile::remove(path(QStringLiteral("outside.json"))));
    }
}

// A file that cannot be written is reported, and not as a save.
void TestGuiCustomizationFile::unwritableFile()
{
    // A directory at the file's path makes opening it for writing fail whoever runs the test,
    // whereas read-only permissions would not stop a superuser.
    QVERIFY(QDir().mkpath(path()));
    LogCatcher log;
    QVERIFY(!m_customization->save());
    QVERIFY(log.contains(QStringLiteral("Failed to write to customization file"), LogLevel::Error));
    QVERIFY(!log.contains(QStringLiteral("Gui Customization Save")));
}

// A file written but not synced is reported, and not as a save.
void TestGuiCustomizationFile::unsyncedFile()
{
    QString const file = path(m_customization->customizationFileName());
    // The hook answers false for this one file and true for others, so only the sync of the
    // customisation file fails. The path is captured by value, so the hook does not depend on the
    // local variable.
    System::setSyncHook([file](QString const &name) { return name != file; });
    LogCatcher log;
    // The result is kept and the hook removed before anything is checked. QVERIFY returns from the
    // function on failure, and a hook left in place would make the saves of later tests fail.
    bool const saved = m_customization->save();
    System::setSyncHook({});
    QVERIFY(!saved);
    QVERIFY(log.contains(QStringLiteral("Failed to sync customization file"), LogLevel::Error));
    QVERIFY(!log.contains(QStringLiteral("Gui Customization Save")));
}

void TestGuiCustomizationFile::factoryFallback_data()
{
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<bool>("factory");
    // A folder of the copy's name in the way.
    QTest::addColumn<bool>("blocked");
    // An empty first column means that no current file is written at all.
    QTest::newRow("missing file") << QByteArray() << true << false;
    QTest::newRow("invalid file") << QByteArray("{ title") << true << false;
    // The configuration still names a factory file in this row, but none exists on disk; that is
    // the case in which the load fails outright.
    QTest::newRow("no factory file") << QByteArray() << false << false;
    // The values can still be read from the factory file here, so the load succeeds, while the
    // copy and the change of name do not happen.
    QTest::newRow("copy blocked") << QByteArray() << true << true;
}

// The file that cannot be read gives way to the default factory file the configuration names, copied into the
// folder under a name of its own; without it nothing changes.
void TestGuiCustomizationFile::factoryFallback()
{
    QFETCH(QByteArray, current);
    QFETCH(bool, factory);
    QFETCH(bool, blocked);
    if (blocked)
        QVERIFY(QDir().mkpath(path(QStringLiteral("factory_house.json"))));
    if (!current.isEmpty())
        QVERIFY(FileSystemFixture::writeFile(path(), current));
    // The name of the copy is derived from this one: the ".factory" ending goes and "factory_" is
    // put in front, so "house.json.factory" becomes "factory_house.json".
    m_fixture->configuration()->generalSettings()->setDefaultCustomizationFile(QStringLiteral("house.json.factory"));
    QByteArray const factoryText = "{\n    \"titleSize5\": \"55\"\n}\n#EndJson\n";
    // The folder path and the name are joined without a slash between them, so the path has to end
    // in one for the file to land in that folder.
    if (factory)
        QVERIFY(FileSystemFixture::writeFile(
            Path::instance()->customizationFactoryPath() + QStringLiteral("house.json.factory"), factoryText));
    // A value unlike the 55 in the factory file, so that 20 afterwards means nothing was read.
    m_customization->setProperty("title5Size", 20);
    LogCatcher log;
    // The return value tells whether values were loaded, not whether the copy worked: the blocked
    // row expects true as well.
    QCOMPARE(m_customization->reload(true, false), factory);
    QCOMPARE(m_customization->property("title5Size").toInt(), factory ? 55 : 20);
    // The factory values are read all the same, but a name is made current only with its file.
    QCOMPARE(m_customization->customizationFileName(),
        factory && !blocked ? QStringLiteral("factory_house.json") : QString::fromLatin1(FileName));
    if (blocked) {
        QVERIFY(log.contains(QStringLiteral("Couldn't copy factory customization file"), LogLevel::Error));
        QVERIFY(!log.contains(QStringLiteral("Successfully extracted factory file: ")));
    } else if (factory) {
        QFile copy(path(QStringLiteral("factory_house.json")));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), factoryText);
        QVERIFY(log.contains(QStringLiteral("Successfully extracted factory file: ")));
    } else {
        QVERIFY(log.contains(QStringLiteral("Failed to load customization AND factory customization files")));
    }
    // The fallback neither creates the missing file nor deletes the invalid one; the name of the
    // copy is used instead.
    QCOMPARE(QFile(path()).exists(), !current.isEmpty());
}

void TestGuiCustomizationFile::imageLookups_data()
{
    QTest::addColumn<QByteArray>("file");
    // The key the file is written under, 0 for plain. It is separate from the key given to the
    // object, so that rows can let the two disagree.
    QTest::addColumn<quint64>("cipherKey");
    // False leaves the object without any key, which is not the same as giving it key 0.
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<quint64>("key");
    QTest::addColumn<QString>("name");
    // Null: the built-in picture of the name.
    QTest::addColumn<QByteArray>("expected");
    QByteArray const section = "{\n    \"name\": \"Night\"\n}\n#EndJson\n";
    // Two entries with one name and different data, to show which of them answers.
    QByteArray const two = section + "{\"name\":\"a.png\"}\nQUFB\n{\"name\":\"a.png\"}\nQkJC\n";
    // The first entry wins, and its line feed belongs to the answer.
    QTest::newRow("first of two entries") << two << quint64(0) << true << quint64(0) << "a.png" << QByteArray("QUFB\n");
    QTest::newRow("case-sensitive name") << two << quint64(0) << true << quint64(0) << "A.png" << QByteArray();
    QTest::newRow("empty data, default name") << section + "{\"name\":\"Background.png\"}\n\n"
                                              << quint64(0) << true << quint64(0) << "Background.png" << QByteArray();
    // The empty line is x.png's data. The lookup must not run on and answer with the data of
    // y.png.
    QTest::newRow("empty data, other name") << section + "{\"name\":\"x.png\"}\n\n{\"name\":\"y.png\"}\nWVlZ\n"
                                            << quint64(0) << true << quint64(0) << "x.png" << QByteArray();
    QTest::newRow("no entry, default name")
        << section << quint64(0) << true << quint64(0) << "btn_web.png" << QByteArray();
    // A line starting with NUL ends the search, so b.png behind it is not found. The length 6 is
    // given because the constructor would otherwise stop at the NUL and yield an empty array.
    QTest::newRow("entry after a line starting with NUL")
        << section + "{\"name\":\"a.png\"}\nQUFB\n" + QByteArray("\0junk\n", 6) + "{\"name\":\"b.png\"}\nQkJC\n"
        << quint64(0) << true << quint64(0) << "b.png" << QByteArray();
    QTest::newRow("entry before a line starting with NUL")
        << section + "{\"name\":\"a.png\"}\nQUFB\n" + QByteArray("\0junk\n", 6) << quint64(0) << true << quint64(0)
        << "a.png" << QByteArray("QUFB\n");
    // The name line is taken only up to the NUL, so the junk behind it does not spoil the match.
    // The length is 27: 16 for the object, 1 for the NUL, 4 for "junk", 1 line feed, then 5 for
    // the data line.
    QTest::newRow("header read up to NUL") << section + QByteArray("{\"name\":\"c.png\"}\0junk\nQ0ND\n", 27)
                                           << quint64(0) << true << quint64(0) << "c.png" << QByteArray("Q0ND\n");
    // The line after a.png's name is its data, yet it also reads as a name line. It still counts
    // as the entry of b.png, so the search may not skip lines in pairs.
    QTest::newRow("data line naming a picture") << section + "{\"name\":\"a.png\"}\n{\"name\":\"b.png\"}\nQkJC\n"
                                                << quint64(0) << true << quint64(0) << "b.png" << QByteArray("QkJC\n");
    // The search starts at the top of the file, not behind the separator. A section on one line
    // therefore matches as an entry, and the line after it, the separator itself, is the answer.
    QTest::newRow("one-line section naming a picture")
        << QByteArray("{\"name\":\"a.png\"}\n#EndJson\n{\"name\":\"a.png\"}\nQUFB\n") << quint64(0) << true
        << quint64(0) << "a.png" << QByteArray("#EndJson\n");
    QTest::newRow("last line without line feed")
        << section + "{\"name\":\"a.png\"}\nQUFB" << quint64(0) << true << quint64(0) << "a.png" << QByteArray("QUFB");
    QTest::newRow("enciphered") << two << Key << true << Key << "a.png" << QByteArray("QUFB\n");
    QTest::newRow("wrong key") << two << Key << true << OtherKey << "a.png" << QByteArray();
    QTest::newRow("wrong key, default name") << section + "{\"name\":\"circle.png\"}\nQUFB\n"
                                             << Key << true << OtherKey << "circle.png" << QByteArray();
    // A plain file does not become readable by accident: under a key its bytes are deciphered, no
    // entry is found, and the built-in picture answers.
    QTest::newRow("plain file under a key") << two << quint64(0) << true << Key << "a.png" << QByteArray();
    // The file is plain and holds the picture, but until a key has been set the lookup does not
    // use it.
    QTest::newRow("state not yet known, plain file")
        << two << quint64(0) << false << quint64(0) << "a.png" << QByteArray();
    QTest::newRow("state not yet known, default name")
        << section << quint64(0) << false << quint64(0) << "left_Arrow.png" << QByteArray();
}

// The data line of the name's first entry, line feed included, else the built-in picture: the same whether the
// file is scanned, looked up in the index of the last load, or scanned again once it changed after that load.
void TestGuiCustomizationFile::imageLookups()
{
    QFETCH(QByteArray, file);
    QFETCH(quint64, cipherKey);
    QFETCH(bool, keyed);
    QFETCH(quint64, key);
    QFETCH(QString, name);
    QFETCH(QByteArray, expected);
    QVERIFY(FileSystemFixture::writeFile(path(), cipherKey ? SimpleCrypt(cipherKey).encryptToByteArray(file) : file));
    // Tests for null, not for empty, because null is the table's mark for "the built-in picture of
    // this name".
    QByteArray const answer = expected.isNull() ? builtIn(name) : expected;

    // A fresh object has had no key yet.
    GuiCustomization customization;
    // The rows without a key rely on this starting state; the shared object could not provide it.
    QCOMPARE(customization.encryptionState(), GuiCustomization::EncryptionNotYetKnown);
    if (keyed)
        customization.setEncryptionKey(key);
    QCOMPARE(customization.customizationFileName(), QString::fromLatin1(FileName));
    // First way: the file is scanned directly, before the test has asked for a load.
    QCOMPARE(customization.getImageFromFile(name, path()), answer);
    customization.reload(true, true);
    // Before the first key the load leaves the pictures to be read when asked for.
    QCOMPARE(customization.images()->isIndexed(), keyed);
    // An index has to exist and match the file once a key is known. Without one, neither holds,
    // and the lookup below must still give the same answer.
    QCOMPARE(customization.images()->isCurrent(), keyed);
    QCOMPARE(customization.getImage(name), answer);
    // A longer file after the load: looked up in the file itself.
    QByteArray const longer = "\n" + file;
    QVERIFY(
        FileSystemFixture::writeFile(path(), cipherKey ? SimpleCrypt(cipherKey).encryptToByteArray(longer) : longer));
    // Only plain rows check this, as their file is certain to be one byte longer. The length of an
    // enciphered file is up to SimpleCrypt.
    if (cipherKey == 0)
        QVERIFY(!customization.images()->isCurrent());
    // The extra line feed moves the entries by one byte. Positions kept from the load would now
    // cut the data wrongly, so an unchanged answer shows that the file was scanned again.
    QCOMPARE(customization.getImage(name), answer);
}

void TestGuiCustomizationFile::imageSources_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("stored");
    QString const usb = SystemRoot::path(QStringLiteral("/run/media"));
    QTest::newRow("USB folder") << usb << "stick/Logo.png" << true;
    QTest::newRow("images folder") << Path::instance()->imagesFolderPath() << "Logo.png" << true;
    QTest::newRow("download folder") << Path::instance()->downloadPath() << "Logo.png" << true;
    QTest::newRow("factory folder") << Path::instance()->customizationFactoryPath() << "Logo.png" << true;
    QTest::newRow("outside") << m_outside->path() << "Logo.png" << false;
    // The path starts under the USB folder as text only: one ".." undoes "stick", the next two
    // leave "media" and "run", so the picture lies two levels above the folder.
    QTest::newRow("leaving the USB folder") << usb << "stick/../../../Logo.png" << false;
    // Nothing in this path looks wrong as text; only following the link shows that the picture
    // lies in the outside folder.
    QTest::newRow("link out of the USB folder") << usb << "link/Logo.png" << false;
}

// A "file:" source is stored only from the folders pictures come from; any other is stored with an empty data
// line and a warning.
void TestGuiCustomizationFile::imageSources()
{
    QFETCH(QString, folder);
    QFETCH(QString, relative);
    QFETCH(bool, stored);
    QByteArray const bytes = "picture bytes";
    // cleanPath() resolves the dots by text alone and does not follow links.
    QString const source = QDir::cleanPath(folder + QLatin1Char('/') + relative);
    QString const usb = SystemRoot::path(QStringLiteral("/run/media"));
    QVERIFY(QDir().mkpath(usb));
    // cleanup() does not touch the USB folder, so the link from the previous row is still there,
    // and QFile::link() fails when the name exists. Removing it deletes the link, not the folder
    // it points to.
    QFile::remove(usb + QStringLiteral("/link"));
    QVERIFY(QFile::link(m_outside->path(), usb + QStringLiteral("/link")));
    QVERIFY(FileSystemFixture::writeFile(
        relative.contains(QLatin1String("..")) ? source : folder + QLatin1Char('/') + relative, bytes));
    // The outside picture really exists and is readable, so an empty data line in those rows comes
    // from the folder rule and not from a missing file.
    QVERIFY(FileSystemFixture::writeFile(m_outside->filePath(QStringLiteral("Logo.png")), bytes));
    // The source is built from the path before cleaning, so the dots and the link reach the save
    // unresolved.
    m_customization->setLogoSource(QUrl::fromLocalFile(folder + QLatin1Char('/') + relative).toString());
    LogCatcher log;
    QVERIFY(m_customization->save());
    QList<QByteArray> const lines = text().split('\n');
    int const entry = lines.indexOf(R"({"name":"Logo.png"})");
    // The name line is present in both cases; a refused picture loses only its data.
    QVERIFY(entry > 0);
    QCOMPARE(QByteArray::fromBase64(lines.value(entry + 1)), stored ? bytes : QByteArray());
    QCOMPARE(
        log.contains(QStringLiteral("Picture outside the allowed folders not stored:"), LogLevel::Warning), !stored);
}

// A picture of the file is carried over as the lookup answers it: its data line without the line feed, the
// built-in picture of a default name without data, the one-pixel picture of any other.
void TestGuiCustomizationFile::carriedOverPictures()
{
    QVERIFY(FileSystemFixture::writeFile(path(),
        "{\n    \"application_logo\": \"Own.png\",\n    \"background\": \"Background.png\",\n"
        "    \"leftArrow\": \"Gone.png\"\n}\n#EndJson\n{\"name\":\"Own.png\"}\nT3du\n"));
    QVERIFY(m_customization->reload(true, true));
    QVERIFY(m_customization->save());
    QList<QByteArray> const lines = text().split('\n');
    // Answers "no entry" for a missing name line, so that a lost entry cannot pass for one with
    // empty data.
    auto dataOf = [&lines](QByteArray const &name) {
        int const entry = lines.indexOf("{\"name\":\"" + name + "\"}");
        return entry < 0 ? QByteArray("no entry") : lines.value(entry + 1);
    };
    // The lookup's answer ends in a line feed. Written along with the save's own, it would leave
    // an empty line and push the next name line out of its place, which the last check of this
    // test guards.
    QCOMPARE(dataOf("Own.png"), QByteArray("T3du"));
    QCOMPARE(dataOf("Background.png"), builtIn(QStringLiteral("Background.png")));
    // The section names Gone.png but the file has no entry for it. The save adds one, filled with
    // the not-found picture.
    QCOMPARE(dataOf("Gone.png"), QByteArray(GuiCustomizationDefaults::imageNotFoundArray));
    // No empty line after a carried-over data line.
    QCOMPARE(lines.value(lines.indexOf(R"({"name":"Own.png"})") + 2).left(1), QByteArray("{"));
}

// Before the first key the file is written plain, and its pictures are carried over as they are (a lookup
// still answers the built-in pictures then).
void TestGuiCustomizationFile::saveBeforeTheKey()
{
    QVERIFY(FileSystemFixture::writeFile(
        path(), "{\n    \"application_logo\": \"Own.png\"\n}\n#EndJson\n{\"name\":\"Own.png\"}\nT3du\n"));
    GuiCustomization customization;
    QCOMPARE(customization.encryptionState(), GuiCustomization::EncryptionNotYetKnown);
    // No reload() was called: the object has already read the section of the file by the time it
    // is constructed.
    QCOMPARE(customization.property("logoSource").toString(), QStringLiteral("image://customizations/Own.png"));
    QCOMPARE(customization.getImage(QStringLiteral("Own.png")), builtIn(QStringLiteral("Own.png")));
    // A save that carried over what the lookup answers would replace the stored picture by the
    // built-in one and lose it for good, so it has to take the data from the file here.
    QVERIFY(customization.save());
    // Read directly instead of with text(), which would use the name and key of the shared object,
    // not those of this one.
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QByteArray> const lines = file.readAll().split('\n');
    QCOMPARE(lines.value(lines.indexOf(R"({"name":"Own.png"})") + 1), QByteArray("T3du"));
}

// Before the first key the pictures are the built-in ones; the key makes them readable, and the sources that stay
// as they were are announced again so that whoever showed a picture reads it anew. A source without picture is not.
void TestGuiCustomizationFile::firstKeyAnnouncesThePictures()
{
    QVERIFY(FileSystemFixture::writeFile(
        path(), "{\n    \"application_logo\": \"Own.png\"\n}\n#EndJson\n{\"name\":\"Own.png\"}\nT3du\n"));
    GuiCustomization customization;
    QCOMPARE(customization.encryptionState(), GuiCustomization::EncryptionNotYetKnown);
    QCOMPARE(customization.logoSource(), QStringLiteral("image://customizations/Own.png"));
    QCOMPARE(customization.getImage(QStringLiteral("Own.png")), builtIn(QStringLiteral("Own.png")));
    // The spies are attached after construction, so the changes made while the file was first read
    // are not counted.
    QSignalSpy logo(&customization, &GuiCustomization::logoSourceChanged);
    QSignalSpy background(&customization, &GuiCustomization::backgroundSourceChanged);
    // Key 0 still counts as the first key: it settles that the file is plain, and that alone makes
    // the pictures readable.
    customization.setEncryptionKey(0);
    // One signal although the source text is the same before and after; without it, a view showing
    // the built-in picture would have no cause to ask again.
    QCOMPARE(logo.count(), 1);
    // The file names no background, so that source is empty and there is no picture to read anew.
    QCOMPARE(background.count(), 0);
    QCOMPARE(customization.logoSource(), QStringLiteral("image://customizations/Own.png"));
    QCOMPARE(customization.getImage(QStringLiteral("Own.png")), QByteArray("T3du\n"));
    // The same key again changes nothing.
    customization.setEncryptionKey(0);
    QCOMPARE(logo.count(), 1);
}

// The arguments are passed on to qExec(), so single tests or rows can be picked on the command
// line, and its result, 0 when nothing failed, becomes the exit code. The .moc include below is
// needed because the Q_OBJECT class is defined in a source file.
int main(int argc, char *argv[])
{
    ZT_GUI_APPLICATION(app)
    TestGuiCustomizationFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guicustomizationfile.moc"
