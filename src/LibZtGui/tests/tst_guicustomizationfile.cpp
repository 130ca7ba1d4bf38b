#include "GuiManagerFixture.h"

#include "GuiTestMain.h"
#include "LogCatcher.h"

#include "Path.h"
#include "SimpleCrypt.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "guicustomization/GuiCustomization.h"
#include "guicustomization/GuiCustomizationImageProvider.h"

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
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

char const FileName[] = "theme.json";
quint64 const Key = 0x0c2ad4a4acb9f023ULL;

} // namespace

// The GUI customisation's file in the customisations folder of the GUI environment's temporary application,
// with a configuration that names it: what a save writes (plain or enciphered), what a reload reads back, the
// pictures the image provider serves, and the default factory file when the file cannot be read.
class TestGuiCustomizationFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void saveWritesTheFile_data();
    void saveWritesTheFile();
    void reloadReadsTheJsonSection_data();
    void reloadReadsTheJsonSection();
    void cancelReadsOnlyAnotherFile();
    void fileStaysInItsFolder();
    void unwritableFile();
    void factoryFallback_data();
    void factoryFallback();

private:
    QString path(QString const &name = QString::fromLatin1(FileName)) const
    {
        return QDir(Path::instance()->customizationFolderPath()).filePath(name);
    }
    // The file's text, deciphered under the customisation's key.
    QByteArray text() const;
    static bool write(QString const &path, QByteArray const &bytes);

    std::unique_ptr<GuiManagerFixture> m_fixture;
    GuiCustomization *m_customization = nullptr;
};

void TestGuiCustomizationFile::initTestCase()
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
    m_customization = m_fixture->environment()->guiCustomization();
    QVERIFY(m_customization);
}

void TestGuiCustomizationFile::cleanupTestCase()
{
    if (m_fixture)
        QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
}

void TestGuiCustomizationFile::init()
{
    m_fixture->configuration()->generalSettings()->setCustomizationFile(QString::fromLatin1(FileName));
    m_customization->setCustomizationFileName(QString::fromLatin1(FileName));
    QCOMPARE(m_customization->customizationFileName(), QString::fromLatin1(FileName));
    m_customization->setEncryptionKey(0);
}

void TestGuiCustomizationFile::cleanup()
{
    m_fixture->configuration()->generalSettings()->setDefaultCustomizationFile(QString());
    QDir(Path::instance()->customizationFolderPath()).removeRecursively();
    QDir(Path::instance()->customizationFactoryPath()).removeRecursively();
}

QByteArray TestGuiCustomizationFile::text() const
{
    QFile file(path(m_customization->customizationFileName()));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray const bytes = file.readAll();
    if (m_customization->encryptionKey() == 0)
        return bytes;
    return SimpleCrypt(m_customization->encryptionKey()).decryptToByteArray(bytes);
}

bool TestGuiCustomizationFile::write(QString const &path, QByteArray const &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void TestGuiCustomizationFile::saveWritesTheFile_data()
{
    QTest::addColumn<quint64>("key");
    QTest::newRow("plain") << quint64(0);
    QTest::newRow("enciphered") << Key;
}

// The JSON section with every value as a string, "#EndJson", then a name line and a data line for each of the
// fifteen pictures; a picture chosen from a file is stored with it, served by the image provider once the save
// has read the file back, and carried over by the next save.
void TestGuiCustomizationFile::saveWritesTheFile()
{
    QFETCH(quint64, key);
    m_customization->setEncryptionKey(key);
    QTemporaryDir pictures;
    QImage picture(12, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QString const logo = pictures.filePath(QStringLiteral("Logo.png"));
    QVERIFY(picture.save(logo, "PNG"));
    QFile logoFile(logo);
    QVERIFY(logoFile.open(QIODevice::ReadOnly));
    QByteArray const logoBytes = logoFile.readAll();
    logoFile.close();

    m_customization->setProperty("customizationName", QStringLiteral("Evening"));
    m_customization->setProperty("darkColor1", QStringLiteral("#AB12CD"));
    m_customization->setProperty("title1Size", 44);
    m_customization->setProperty("backgroundBeverageRotation", false);
    m_customization->setProperty("headerShadesCustomizationTransparent", true);
    m_customization->setProperty("logoSource", QUrl::fromLocalFile(logo).toString());
    // Not a file: stored with an empty data line.
    m_customization->setProperty("backgroundSource", QStringLiteral("qrc:/nowhere/Back.png"));
    LogCatcher log;
    QVERIFY(m_customization->save());
    QVERIFY(log.contains(QStringLiteral("Gui Customization Save"), LogLevel::Event));

    QFile raw(path());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QCOMPARE(raw.readAll().contains("#EndJson"), key == 0);
    QByteArray const saved = text();
    QList<QByteArray> const lines = saved.split('\n');
    int const separator = lines.indexOf("#EndJson");
    QVERIFY2(separator > 0, saved.constData());
    QByteArray const section = lines.mid(0, separator).join('\n');
    QCOMPARE(section, QJsonDocument::fromJson(section).toJson(QJsonDocument::Indented).trimmed());
    QJsonObject const json = QJsonDocument::fromJson(section).object();
    QCOMPARE(json.size(), 54);
    for (QString const &name : json.keys())
        QVERIFY2(json.value(name).isString(), qPrintable(name));
    QCOMPARE(json.value(QStringLiteral("name")).toString(), QStringLiteral("Evening"));
    QCOMPARE(json.value(QStringLiteral("darkColor1")).toString(), QStringLiteral("#ab12cd"));
    QCOMPARE(json.value(QStringLiteral("titleSize1")).toString(), QStringLiteral("44"));
    QCOMPARE(json.value(QStringLiteral("bodySize12")).toString(), QStringLiteral("15"));
    QCOMPARE(json.value(QStringLiteral("backgroundBeverageRotation")).toString(), QStringLiteral("0"));
    QCOMPARE(json.value(QStringLiteral("headerShadesCustomTransparent")).toString(), QStringLiteral("1"));
    QCOMPARE(json.value(QStringLiteral("application_logo")).toString(), QStringLiteral("Logo.png"));
    QCOMPARE(json.value(QStringLiteral("background")).toString(), QStringLiteral("Back.png"));
    // Fifteen pictures, the logo first, then the footer logo and the background.
    QCOMPARE(lines.size() - separator - 2, 30);
    QCOMPARE(lines.at(separator + 1), QByteArray(R"({"name":"Logo.png"})"));
    QCOMPARE(QByteArray::fromBase64(lines.at(separator + 2)), logoBytes);
    QCOMPARE(lines.at(separator + 5), QByteArray(R"({"name":"Back.png"})"));
    QCOMPARE(lines.at(separator + 6), QByteArray());

    // Read back by the save.
    QCOMPARE(m_customization->property("logoSource").toString(), QStringLiteral("image://customizations/Logo.png"));
    QCOMPARE(m_customization->property("darkColor1").toString(), QStringLiteral("#ab12cd"));
    QCOMPARE(m_customization->property("headerShadesCustomizationTransparent").toBool(), true);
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
    QTRY_COMPARE(image->property("status").toInt(), 1);
    QCOMPARE(image->property("sourceSize").toSize(), QSize(12, 8));
    auto *provider = static_cast<QQuickImageProvider *>(engine->imageProvider(QStringLiteral("customizations")));
    QVERIFY(provider);
    QVERIFY(provider->requestPixmap(QStringLiteral("Back.png"), nullptr, QSize()).isNull());
}

void TestGuiCustomizationFile::reloadReadsTheJsonSection_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("previous");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("parses");
    QTest::newRow("size missing") << QByteArray(R"({"name":"A"})") << QByteArray("huge1Size") << QVariant(77)
                                  << QVariant(77) << true;
    QTest::newRow("size as text") << QByteArray(R"({"bodySize3":"24"})") << QByteArray("body3Size") << QVariant(1)
                                  << QVariant(24) << true;
    QTest::newRow("size as number") << QByteArray(R"({"bodySize3":24})") << QByteArray("body3Size") << QVariant(1)
                                    << QVariant(0) << true;
    QTest::newRow("colour lower-cased") << QByteArray(R"({"darkColor1":"#ABCDEF"})") << QByteArray("darkColor1")
                                        << QVariant(QString()) << QVariant(QStringLiteral("#abcdef")) << true;
    QTest::newRow("picture named") << QByteArray(R"({"background":"Bg.png"})") << QByteArray("backgroundSource")
                                   << QVariant(QString()) << QVariant(QStringLiteral("image://customizations/Bg.png"))
                                   << true;
    QTest::newRow("picture missing") << QByteArray("{}") << QByteArray("backgroundSource")
                                     << QVariant(QStringLiteral("file:///tmp/Bg.png")) << QVariant(QString()) << true;
    QTest::newRow("selected text colour missing")
        << QByteArray("{}") << QByteArray("categoriesSelectedTextColor") << QVariant(QStringLiteral("#000000"))
        << QVariant(QStringLiteral("#ffffff")) << true;
    QTest::newRow("selected text colour")
        << QByteArray(R"({"categoriesSelectedTextColor":"#123456"})") << QByteArray("categoriesSelectedTextColor")
        << QVariant(QString()) << QVariant(QStringLiteral("#123456")) << true;
    QTest::newRow("rotation off") << QByteArray(R"({"backgroundBeverageRotation":"0"})")
                                  << QByteArray("backgroundBeverageRotation") << QVariant(true) << QVariant(false)
                                  << true;
    QTest::newRow("flag on") << QByteArray(R"({"backgroundCustomTransparent":"1"})")
                             << QByteArray("backgroundCustomizationTransparent") << QVariant(false) << QVariant(true)
                             << true;
    QTest::newRow("pictures after the separator")
        << QByteArray("{\n    \"titleSize2\": \"30\"\n}\n#EndJson\n{\"name\":\"a.png\"}\nAAAA\n")
        << QByteArray("title2Size") << QVariant(1) << QVariant(30) << true;
    QTest::newRow("no separator") << QByteArray("{\"titleSize2\": \"31\"}\n") << QByteArray("title2Size") << QVariant(1)
                                  << QVariant(31) << true;
    QTest::newRow("no separator before pictures")
        << QByteArray("{\"titleSize2\": \"31\"}\n{\"name\":\"a.png\"}\nAAAA\n") << QByteArray("title2Size")
        << QVariant(1) << QVariant(1) << false;
    QTest::newRow("separator inside the object")
        << QByteArray("{\n    \"titleSize3\": \"5\",\n#EndJson\n    \"titleSize2\": \"30\"\n}\n")
        << QByteArray("title2Size") << QVariant(1) << QVariant(1) << false;
    QTest::newRow("not JSON") << QByteArray("colours\n") << QByteArray("title2Size") << QVariant(1) << QVariant(1)
                              << false;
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
    QVERIFY(write(path(), file));
    QVERIFY(m_customization->setProperty(property.constData(), previous));
    LogCatcher log;
    QCOMPARE(m_customization->reload(true, true), parses);
    QCOMPARE(m_customization->property(property.constData()).toString(), expected.toString());
    QCOMPARE(log.contains(QStringLiteral("Customization json was invalid: "), LogLevel::Warning), !parses);
    QCOMPARE(log.contains(QStringLiteral("Could not open customization: "), LogLevel::Warning), !parses);
}

// A cancel reads nothing while the values come from the current file.
void TestGuiCustomizationFile::cancelReadsOnlyAnotherFile()
{
    QVERIFY(write(path(), R"({"titleSize4":"11"})"));
    QVERIFY(m_customization->reload(true, true));
    QVERIFY(write(path(), R"({"titleSize4":"12"})"));
    m_customization->cancel();
    QCOMPARE(m_customization->property("title4Size").toInt(), 11);
    QVERIFY(write(path(QStringLiteral("other.json")), R"({"titleSize4":"13"})"));
    m_customization->setCustomizationFileName(QStringLiteral("other.json"));
    m_customization->cancel();
    QCOMPARE(m_customization->property("title4Size").toInt(), 13);
}

// Whatever the configuration names, the file is one of the customisations folder.
void TestGuiCustomizationFile::fileStaysInItsFolder()
{
    QTemporaryDir outside;
    QString const reaching = outside.filePath(QStringLiteral("outside.json"));
    for (QString const &name : { QStringLiteral("../../outside.json"), reaching }) {
        m_fixture->configuration()->generalSettings()->setCustomizationFile(name);
        QVERIFY(m_customization->save());
        QCOMPARE(m_customization->customizationFileName(), QStringLiteral("outside.json"));
        QVERIFY(QFile::exists(path(QStringLiteral("outside.json"))));
        QVERIFY(!QFile::exists(reaching));
        QVERIFY(!QFile::exists(
            QDir(Path::instance()->customizationFolderPath()).absoluteFilePath(QStringLiteral("../../outside.json"))));
        QVERIFY(QFile::remove(path(QStringLiteral("outside.json"))));
    }
}

// A file that cannot be written is reported, and not as a save.
void TestGuiCustomizationFile::unwritableFile()
{
    QVERIFY(QDir().mkpath(path()));
    LogCatcher log;
    QVERIFY(!m_customization->save());
    QVERIFY(log.contains(QStringLiteral("Failed to write to customization file"), LogLevel::Error));
    QVERIFY(!log.contains(QStringLiteral("Gui Customization Save")));
}

void TestGuiCustomizationFile::factoryFallback_data()
{
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<bool>("factory");
    QTest::newRow("missing file") << QByteArray() << true;
    QTest::newRow("invalid file") << QByteArray("{ title") << true;
    QTest::newRow("no factory file") << QByteArray() << false;
}

// The file that cannot be read gives way to the default factory file the configuration names, copied into the
// folder under a name of its own; without it nothing changes.
void TestGuiCustomizationFile::factoryFallback()
{
    QFETCH(QByteArray, current);
    QFETCH(bool, factory);
    if (!current.isEmpty())
        QVERIFY(write(path(), current));
    m_fixture->configuration()->generalSettings()->setDefaultCustomizationFile(QStringLiteral("house.json.factory"));
    QByteArray const factoryText = "{\n    \"titleSize5\": \"55\"\n}\n#EndJson\n";
    if (factory)
        QVERIFY(
            write(Path::instance()->customizationFactoryPath() + QStringLiteral("house.json.factory"), factoryText));
    m_customization->setProperty("title5Size", 20);
    LogCatcher log;
    QCOMPARE(m_customization->reload(true, false), factory);
    QCOMPARE(m_customization->property("title5Size").toInt(), factory ? 55 : 20);
    QCOMPARE(m_customization->customizationFileName(),
        factory ? QStringLiteral("factory_house.json") : QString::fromLatin1(FileName));
    if (factory) {
        QFile copy(path(QStringLiteral("factory_house.json")));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), factoryText);
        QVERIFY(log.contains(QStringLiteral("Successfully extracted factory file: ")));
    } else {
        QVERIFY(log.contains(QStringLiteral("Failed to load customization AND factory customization files")));
    }
    QCOMPARE(QFile(path()).exists(), !current.isEmpty());
}

int main(int argc, char *argv[])
{
    ZT_GUI_APPLICATION(app)
    TestGuiCustomizationFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guicustomizationfile.moc"
