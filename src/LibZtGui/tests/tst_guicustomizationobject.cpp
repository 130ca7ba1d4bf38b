#include "ConfigurationGroupFixture.h"
#include "FileSystemFixture.h"
#include "GuiTestMain.h"
#include "LogCatcher.h"
#include "SoftwareGuiFixture.h"
#include "SqliteShell.h"

#include "Path.h"
#include "SimpleCrypt.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "database/ConfigurationGroupDatabase.h"
#include "guicustomization/GuiCustomization.h"
#include "guicustomization/GuiCustomizationDefaults.h"
#include "guicustomization/GuiCustomizationImageIndex.h"
#include "guicustomization/GuiCustomizationImageProvider.h"
#include "guipackage/GuiPackageManager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

char const FileName[] = "theme.json";
quint64 const Key = 0x0c2ad4a4acb9f023ULL;

// A theme whose JSON section sets the first title size, with one picture entry per name.
QByteArray theme(int titleSize, QList<QPair<QByteArray, QByteArray>> const &pictures = {})
{
    QByteArray text = "{\n    \"titleSize1\": \"" + QByteArray::number(titleSize) + "\"\n}\n#EndJson\n";
    for (auto const &[name, data] : pictures)
        text += "{\"name\":\"" + name + "\"}\n" + data + "\n";
    return text;
}

QByteArray png(QSize const &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

// The object as the web UI's start ("--nogui") sees it.
class WebGuiCustomization : public GuiCustomization
{
public:
    WebGuiCustomization()
        : GuiCustomization(DeferredConstruction(), nullptr)
    {
        construct();
    }

protected:
    bool usesNativeGui() const override { return false; }
};

} // namespace

// The GUI customisation object on the GUI environment's temporary application with its configuration: what it
// reads at construction, the key, saving under a new name, choosing a file of the folder, following a
// configuration change, its setters, and the pictures it hands to the image provider.
class TestGuiCustomizationObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void construction_data();
    void construction();
    void keys();
    void saveAs_data();
    void saveAs();
    void saveAsFailedWrite();
    void selection();
    void refusedNameStore();
    void configurationChange_data();
    void configurationChange();
    void setters();
    void footerLogo();
    void filesLimit();
    void imageSnapshot();
    void qmlReadsTheValues();
    void providerPixmaps_data();
    void providerPixmaps();
    void webuiFoldersAtConstruction();
    void keyFromPackage();
    void constructionWithoutConfiguration_data();
    void constructionWithoutConfiguration();

private:
    static QString folder() { return Path::instance()->customizationFolderPath(); }
    static QString path(QString const &name = QString::fromLatin1(FileName)) { return QDir(folder()).filePath(name); }
    static QString factoryPath(QString const &name) { return Path::instance()->customizationFactoryPath() + name; }
    // The general settings' customisation file as stored in the configuration group.
    QString storedFileName() const;
    GeneralSettings *settings() const { return m_fixture->configuration()->generalSettings(); }

    std::unique_ptr<GuiManagerFixture> m_fixture;
    GuiCustomization *m_customization = nullptr;
};

void TestGuiCustomizationObject::initTestCase()
{
    QVERIFY(startSoftwareGuiFixture(m_fixture, &m_customization));
    // Names chosen from now on are stored into the configuration.
    m_fixture->environment()->setDataLoaded(true);
}

void TestGuiCustomizationObject::cleanupTestCase() { endGuiFixture(m_fixture); }

void TestGuiCustomizationObject::init()
{
    QVERIFY(QDir().mkpath(folder()));
    settings()->setCustomizationFile(QString::fromLatin1(FileName));
    m_customization->setCustomizationFileName(QString::fromLatin1(FileName));
    m_customization->setEncryptionKey(0);
    m_fixture->environment()->toasts.clear();
}

void TestGuiCustomizationObject::cleanup()
{
    settings()->setDefaultCustomizationFile(QString());
    settings()->setShowTossaniFooterLogo(false);
    QDir(folder()).removeRecursively();
    QDir(Path::instance()->customizationFactoryPath()).removeRecursively();
}

QString TestGuiCustomizationObject::storedFileName() const
{
    QString error;
    QString const text = sqliteshell::run(m_fixture->groupFile(),
        QStringLiteral("SELECT customization_file FROM General_Settings WHERE id_configuration = %1")
            .arg(ConfigurationGroupFixture::FirstConfigurationId),
        &error);
    return error.isEmpty() ? text.trimmed() : error;
}

void TestGuiCustomizationObject::construction_data()
{
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("factory");
    QTest::addColumn<int>("titleSize");
    QTest::addColumn<QString>("current");
    QTest::newRow("the configuration's file") << true << true << 31 << QString::fromLatin1(FileName);
    QTest::newRow("missing: the default factory file") << false << true << 41 << "factory_house.json";
    QTest::newRow("missing, no factory file") << false << false << 0 << QString::fromLatin1(FileName);
}

// A new object names the configuration's file, reads it (the default factory file in its place when it is
// missing) and lists the folder.
void TestGuiCustomizationObject::construction()
{
    QFETCH(bool, file);
    QFETCH(bool, factory);
    QFETCH(int, titleSize);
    QFETCH(QString, current);
    settings()->setDefaultCustomizationFile(QStringLiteral("house.json.factory"));
    if (file)
        QVERIFY(FileSystemFixture::writeFile(path(), theme(31)));
    if (factory)
        QVERIFY(FileSystemFixture::writeFile(factoryPath(QStringLiteral("house.json.factory")), theme(41)));
    QVERIFY(FileSystemFixture::writeFile(path(QStringLiteral("other.json")), theme(51)));
    QVERIFY(FileSystemFixture::writeFile(path(QStringLiteral("notes.txt")), "notes"));

    LogCatcher log;
    GuiCustomization customization;
    QCOMPARE(customization.customizationFileName(), current);
    QCOMPARE(customization.property("title1Size").toInt(), titleSize);
    QStringList expected { QStringLiteral("other.json") };
    if (file)
        expected.append(QString::fromLatin1(FileName));
    if (factory && !file)
        expected.append(QStringLiteral("factory_house.json"));
    QStringList listed = customization.customizationFiles();
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
    QCOMPARE(log.contains(QStringLiteral("Failed to load customization AND factory customization files")),
        !file && !factory);
    // Before the package's key the plain file's pictures are not read as cipher text.
    QVERIFY(!log.contains(QStringLiteral("Customization decryption failed!")));
    // A cancel right after a load reads nothing; after none it reads the file.
    QVERIFY(FileSystemFixture::writeFile(path(current), theme(61)));
    customization.cancel();
    QCOMPARE(customization.property("title1Size").toInt(), titleSize != 0 ? titleSize : 61);
    QCOMPARE(customization.encryptionState(), GuiCustomization::EncryptionNotYetKnown);
}

// The package's key: the first one, even zero, fixes the state and reads the file again; the same key again does
// nothing; a new key reads the file again, deciphered under it.
void TestGuiCustomizationObject::keys()
{
    QVERIFY(FileSystemFixture::writeFile(path(), theme(12)));
    GuiCustomization customization;
    QCOMPARE(customization.property("title1Size").toInt(), 12);
    QVERIFY(FileSystemFixture::writeFile(path(), theme(13)));
    {
        LogCatcher log;
        customization.setEncryptionKey(0);
        QCOMPARE(customization.encryptionState(), GuiCustomization::EncryptionPlain);
        QCOMPARE(customization.property("title1Size").toInt(), 13);
        QVERIFY(log.contains(QStringLiteral("New customization encryption key has been set")));
    }
    QVERIFY(FileSystemFixture::writeFile(path(), theme(14)));
    {
        LogCatcher log;
        customization.setEncryptionKey(0);
        QCOMPARE(customization.property("title1Size").toInt(), 13);
        QVERIFY(!log.contains(QStringLiteral("New customization encryption key has been set")));
    }
    QVERIFY(
        FileSystemFixture::writeFile(path(), SimpleCrypt(Key).encryptToByteArray(theme(15, { { "a.png", "QUFB" } }))));
    {
        LogCatcher log;
        customization.setEncryptionKey(Key);
        QCOMPARE(customization.encryptionState(), GuiCustomization::EncryptionEnciphered);
        QCOMPARE(customization.property("title1Size").toInt(), 15);
        QCOMPARE(customization.getImage(QStringLiteral("a.png")), QByteArray("QUFB\n"));
        // The key itself is never logged.
        QVERIFY(!log.contains(QString::number(Key)));
        QVERIFY(!log.contains(QString::number(Key, 16)));
    }
    QVERIFY(FileSystemFixture::writeFile(path(), SimpleCrypt(Key).encryptToByteArray(theme(16))));
    customization.setEncryptionKey(Key);
    QCOMPARE(customization.property("title1Size").toInt(), 15);
    // Saved under the key.
    QVERIFY(customization.save());
    QFile saved(path());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(SimpleCrypt(Key).decryptToByteArray(saved.readAll()).startsWith("{\n"));
}

void TestGuiCustomizationObject::saveAs_data()
{
    QTest::addColumn<QString>("name");
    // Empty: refused.
    QTest::addColumn<QString>("expected");
    QTest::newRow("no suffix") << "evening"
                               << "evening.json";
    QTest::newRow("upper-case suffix") << "evening.JSON"
                                       << "evening.JSON.json";
    QTest::newRow("json suffix") << "evening.json"
                                 << "evening.json";
    QTest::newRow("other suffix") << "evening.png"
                                  << "evening.png.json";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("parent folder") << "../evening.json"
                                   << "";
    QTest::newRow("folder") << "a/evening.json"
                            << "";
    QTest::newRow("backslash") << "a\\evening.json"
                               << "";
    QTest::newRow("dot") << "."
                         << "";
    QTest::newRow("dot dot") << ".."
                             << "";
    QTest::newRow("NUL") << QStringLiteral("even") + QChar(0) + QStringLiteral("ing.json") << "";
}

// The values go into a new file of the folder that becomes current, listed and stored in the configuration; a
// name that is not a plain file name changes nothing.
void TestGuiCustomizationObject::saveAs()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QVERIFY(FileSystemFixture::writeFile(path(), theme(21)));
    QVERIFY(m_customization->reload(true, true));
    QString const stored = storedFileName();
    m_customization->setTitle1Size(22);
    LogCatcher log;
    QSignalSpy files(m_customization, &GuiCustomization::customizationFilesChanged);
    QCOMPARE(m_customization->saveAs(name), !expected.isEmpty());
    if (expected.isEmpty()) {
        QVERIFY(log.contains(QStringLiteral("Refused customization file name:"), LogLevel::Warning));
        QCOMPARE(m_customization->customizationFileName(), QString::fromLatin1(FileName));
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList { QString::fromLatin1(FileName) });
        QCOMPARE(storedFileName(), stored);
        QCOMPARE(files.count(), 0);
        return;
    }
    QCOMPARE(m_customization->customizationFileName(), expected);
    QVERIFY(m_customization->customizationFiles().contains(expected));
    QCOMPARE(files.count(), 1);
    QCOMPARE(storedFileName(), expected);
    QVERIFY(log.contains(QStringLiteral("Gui Customization Save"), LogLevel::Event));
    // Read back from the new file; the old one is untouched.
    QCOMPARE(m_customization->property("title1Size").toInt(), 22);
    QVERIFY(FileSystemFixture::writeFile(path(), theme(23)));
    m_customization->setCustomizationFileName(QString::fromLatin1(FileName));
    QVERIFY(m_customization->reload(false, true));
    QCOMPARE(m_customization->property("title1Size").toInt(), 23);
}

// A new file that cannot be written: false, the error line, no event line; the current name stays, in the object
// and in the configuration, and so do the values.
void TestGuiCustomizationObject::saveAsFailedWrite()
{
    QVERIFY(FileSystemFixture::writeFile(path(), theme(21)));
    QVERIFY(m_customization->reload(true, true));
    QString const stored = storedFileName();
    QVERIFY(QDir().mkpath(path(QStringLiteral("blocked.json"))));
    m_customization->setTitle1Size(22);
    QSignalSpy renamed(m_customization, &GuiCustomization::customizationFileNameChanged);
    LogCatcher log;
    QVERIFY(!m_customization->saveAs(QStringLiteral("blocked")));
    QVERIFY(log.contains(QStringLiteral("Failed to write to customization file"), LogLevel::Error));
    QVERIFY(!log.contains(QStringLiteral("Gui Customization Save")));
    QVERIFY(QFileInfo(path(QStringLiteral("blocked.json"))).isDir());
    QCOMPARE(m_customization->customizationFileName(), QString::fromLatin1(FileName));
    QCOMPARE(renamed.count(), 0);
    QCOMPARE(storedFileName(), stored);
    QCOMPARE(m_customization->property("title1Size").toInt(), 22);
    // The current file is still the one written by the next save.
    QVERIFY(m_customization->save());
    QVERIFY(m_customization->reload(true, true));
    QCOMPARE(m_customization->property("title1Size").toInt(), 22);
    QVERIFY(QFileInfo(path(QStringLiteral("blocked.json"))).isDir());
}

// A file of the list that cannot be read is not taken: a toast names it, the previous file stays current and
// its values stay; no factory file comes in its place.
void TestGuiCustomizationObject::selection()
{
    QVERIFY(FileSystemFixture::writeFile(path(), theme(31)));
    QVERIFY(FileSystemFixture::writeFile(path(QStringLiteral("good.json")), theme(32)));
    QVERIFY(FileSystemFixture::writeFile(path(QStringLiteral("bad.json")), "{ title"));
    settings()->setDefaultCustomizationFile(QStringLiteral("house.json.factory"));
    QVERIFY(FileSystemFixture::writeFile(factoryPath(QStringLiteral("house.json.factory")), theme(33)));
    QVERIFY(m_customization->reload(true, true));
    m_customization->refreshCustomizationFiles();
    QStringList const files = m_customization->customizationFiles();
    QCOMPARE(files.size(), 3);

    QVERIFY(!m_customization->selectCustomization(-1));
    QVERIFY(!m_customization->selectCustomization(files.size()));
    QCOMPARE(m_customization->customizationFileName(), QString::fromLatin1(FileName));

    QVERIFY(!m_customization->selectCustomization(files.indexOf(QStringLiteral("bad.json"))));
    QCOMPARE(m_fixture->environment()->toasts,
        QStringList { QStringLiteral("Could not open customization json: bad.json") });
    QCOMPARE(m_customization->customizationFileName(), QString::fromLatin1(FileName));
    QCOMPARE(m_customization->property("title1Size").toInt(), 31);
    QCOMPARE(storedFileName(), QString::fromLatin1(FileName));
    QVERIFY(!QFile::exists(path(QStringLiteral("factory_house.json"))));

    QVERIFY(!m_customization->selectCustomization(files.indexOf(QStringLiteral("good.json"))));
    QCOMPARE(m_customization->customizationFileName(), QStringLiteral("good.json"));
    QCOMPARE(m_customization->property("title1Size").toInt(), 32);
    QCOMPARE(storedFileName(), QStringLiteral("good.json"));
    QCOMPARE(m_fixture->environment()->toasts.size(), 1);
}

// A name the group file refuses is reported; the file is current all the same.
void TestGuiCustomizationObject::refusedNameStore()
{
    QString const stored = storedFileName();
    // Through the group's own connection: the shell opens the file read-only.
    ConfigurationGroupDatabase *database = m_fixture->configurationManager()->configurationGroup()->database();
    QSqlQuery query(database->db());
    for (char const *when : { "UPDATE", "INSERT" }) {
        QVERIFY(query.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON General_Settings BEGIN SELECT "
                                          "RAISE(ABORT, 'refused'); END")
                               .arg(QLatin1String(when))));
    }
    LogCatcher log;
    m_customization->setCustomizationFileName(QStringLiteral("other.json"));
    QVERIFY(query.exec(QStringLiteral("DROP TRIGGER refuse_UPDATE")));
    QVERIFY(query.exec(QStringLiteral("DROP TRIGGER refuse_INSERT")));
    QVERIFY(log.contains(QStringLiteral("Couldn't store the customization file name"), LogLevel::Error));
    QCOMPARE(m_customization->customizationFileName(), QStringLiteral("other.json"));
    QCOMPARE(storedFileName(), stored);
}

void TestGuiCustomizationObject::configurationChange_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QStringList>("factoryFiles");
    QTest::addColumn<QString>("defaultFile");
    // Empty: the configured name stays, with no file.
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("line");
    // The first title size once read.
    QTest::addColumn<int>("loaded");
    QTest::newRow("present") << "present.json" << QStringList() << QString() << "present.json" << QString() << 41;
    QTest::newRow("associated factory file")
        << "shop.json" << QStringList { "shop.json.factory", "house.json.factory" } << "house.json.factory"
        << "shop.json"
        << "Customization file in configuration does not exist in user folder" << 42;
    QTest::newRow("default factory file") << "shop.json" << QStringList { "house.json.factory" } << "house.json.factory"
                                          << "house.json"
                                          << "No associated factory file found, using default file" << 42;
    QTest::newRow("no factory file") << "shop.json" << QStringList() << "house.json.factory" << QString()
                                     << "Couldn't find factory default customization file " << 40;
    QTest::newRow("name reaching out") << "../../shop.json" << QStringList { "shop.json.factory" } << QString()
                                       << "shop.json"
                                       << "a customization file name keeps only its last part" << 42;
    // An imported group's default file is a plain name in the factory folder or nothing: the default factory file,
    // which this folder lacks, stands in.
    QString const refused = QStringLiteral("default customization file is not a plain file name");
    QTest::newRow("default file reaching out") << "shop.json" << QStringList { "../outside.json.factory" }
                                               << "../outside.json.factory" << QString() << refused << 40;
    QString const absolute = QDir::cleanPath(
        Path::instance()->customizationFactoryPath() + QStringLiteral("../elsewhere/outside.json.factory"));
    QTest::newRow("default file as an absolute path")
        << "shop.json" << QStringList { absolute } << absolute << QString() << refused << 40;
    // Folders of the copies' names block the copies: the configured name stays, with no file, and the reload
    // shows the factory values all the same.
    QTest::newRow("copy blocked") << "shop.json" << QStringList { "house.json.factory" } << "house.json.factory"
                                  << QString() << "Couldn't copy factory customization file" << 42;
}

// The configuration's file is taken; when the folder lacks it, its factory copy, else the default factory file,
// is copied in under its name without ".factory". The file is read at the next reload.
void TestGuiCustomizationObject::configurationChange()
{
    QFETCH(QString, configured);
    QFETCH(QStringList, factoryFiles);
    QFETCH(QString, defaultFile);
    QFETCH(QString, current);
    QFETCH(QString, line);
    QFETCH(int, loaded);
    QVERIFY(FileSystemFixture::writeFile(path(), theme(40)));
    QVERIFY(FileSystemFixture::writeFile(path(QStringLiteral("present.json")), theme(41)));
    int size = 42;
    for (QString const &name : factoryFiles)
        QVERIFY(FileSystemFixture::writeFile(
            QDir::cleanPath(QFileInfo(name).isAbsolute() ? name : factoryPath(name)), theme(size++)));
    settings()->setDefaultCustomizationFile(defaultFile);
    settings()->setCustomizationFile(configured);
    if (line.startsWith(QStringLiteral("Couldn't copy"))) {
        QVERIFY(QDir().mkpath(path(QStringLiteral("house.json"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("factory_house.json"))));
    }
    QVERIFY(m_customization->reload(true, true));
    LogCatcher log;
    m_customization->onConfigurationChanged(m_fixture->configuration());
    if (!line.isEmpty())
        QVERIFY2(log.contains(line), qPrintable(line));
    QString const name = current.isEmpty() ? QFileInfo(configured).fileName() : current;
    QCOMPARE(m_customization->customizationFileName(), name);
    QCOMPARE(settings()->customizationFile(), name);
    QCOMPARE(QFile::exists(path(name)), !current.isEmpty());
    if (!factoryFiles.isEmpty())
        QCOMPARE(m_customization->customizationFiles().contains(name), !current.isEmpty());
    // Nothing read yet.
    QCOMPARE(m_customization->property("title1Size").toInt(), 40);
    m_fixture->environment()->reloadGuiCustomization();
    QCOMPARE(m_customization->property("title1Size").toInt(), loaded);
    QCOMPARE(m_customization->customizationFileName(), name);
    // Nothing from outside the factory folder came in, by the change or by the reload's fallback.
    QVERIFY(QDir(folder()).entryList({ QStringLiteral("*outside*") }, QDir::Files).isEmpty());
}

// Each setter stores and signals only a changed value; colours are lower-cased, from C++ and from QML.
void TestGuiCustomizationObject::setters()
{
    QSignalSpy colour(m_customization, &GuiCustomization::lightColor2Changed);
    m_customization->setLightColor2(QStringLiteral("#FFFFFF"));
    QCOMPARE(m_customization->property("lightColor2").toString(), QStringLiteral("#ffffff"));
    m_customization->setLightColor2(QStringLiteral("#ffffff"));
    QCOMPARE(colour.count(), 1);
    QVERIFY(m_customization->setProperty("darkColor3", QStringLiteral("#ABCDEF")));
    QCOMPARE(m_customization->property("darkColor3").toString(), QStringLiteral("#abcdef"));

    QSignalSpy size(m_customization, &GuiCustomization::body9SizeChanged);
    m_customization->setBody9Size(33);
    m_customization->setBody9Size(33);
    QCOMPARE(size.count(), 1);
    QCOMPARE(m_customization->property("body9Size").toInt(), 33);

    m_customization->setBackgroundBeverageRotation(1);
    QSignalSpy rotation(m_customization, &GuiCustomization::backgroundBeverageRotationChanged);
    m_customization->setBackgroundBeverageRotation(0);
    QCOMPARE(m_customization->property("backgroundBeverageRotation").toBool(), false);
    m_customization->setBackgroundBeverageRotation(7);
    QCOMPARE(m_customization->property("backgroundBeverageRotation").toBool(), true);
    QCOMPARE(rotation.count(), 2);

    QSignalSpy tiles(m_customization, &GuiCustomization::tilesColorOnSelectionChanged);
    m_customization->setTilesColorOnSelection(QColor(QStringLiteral("#112233")));
    m_customization->setTilesColorOnSelection(QColor());
    QCOMPARE(m_customization->property("tilesColorOnSelection").value<QColor>(), QColor(QStringLiteral("#112233")));
    QCOMPARE(tiles.count(), 1);

    m_customization->setCustomizationName(QStringLiteral("themes/Evening"));
    QCOMPARE(m_customization->property("customizationName").toString(), QStringLiteral("Evening"));

    // An empty file name changes nothing and signals nothing.
    QSignalSpy fileName(m_customization, &GuiCustomization::customizationFileNameChanged);
    m_customization->setCustomizationFileName(QString());
    QCOMPARE(fileName.count(), 0);
    QCOMPARE(m_customization->customizationFileName(), QString::fromLatin1(FileName));
}

// The footer logo only while the configuration shows it.
void TestGuiCustomizationObject::footerLogo()
{
    m_customization->setLogoTossaniFooterSource(QStringLiteral("image://customizations/Footer.png"));
    QCOMPARE(m_customization->logoTossaniFooter(), QString());
    settings()->setShowTossaniFooterLogo(true);
    QCOMPARE(m_customization->logoTossaniFooter(), QStringLiteral("image://customizations/Footer.png"));
}

// Twenty "*.json" entries reach the limit, nineteen do not.
void TestGuiCustomizationObject::filesLimit()
{
    for (int i = 0; i < 19; ++i)
        QVERIFY(FileSystemFixture::writeFile(path(QStringLiteral("t%1.json").arg(i)), "{}"));
    QVERIFY(FileSystemFixture::writeFile(path(QStringLiteral("notes.txt")), "notes"));
    QVERIFY(!m_customization->isGuiCustomizationFilesLimitReached());
    QVERIFY(FileSystemFixture::writeFile(path(QStringLiteral("t19.json")), "{}"));
    QVERIFY(m_customization->isGuiCustomizationFilesLimitReached());
}

// Each load indexes the current file's pictures; a snapshot already handed out keeps its file's pictures when
// another file becomes current, and a file changed after its load is read again.
void TestGuiCustomizationObject::imageSnapshot()
{
    QVERIFY(FileSystemFixture::writeFile(path(), theme(51, { { "a.png", "QUFB" } })));
    QVERIFY(FileSystemFixture::writeFile(path(QStringLiteral("other.json")), theme(52, { { "a.png", "Wlla" } })));
    QVERIFY(m_customization->reload(true, true));
    std::shared_ptr<GuiCustomizationImageIndex const> first = m_customization->images();
    QVERIFY(first->isIndexed());
    QCOMPARE(first->path(), path());

    m_customization->setCustomizationFileName(QStringLiteral("other.json"));
    QCOMPARE(m_customization->getImage(QStringLiteral("a.png")), QByteArray("Wlla\n"));
    QVERIFY(m_customization->reload(false, true));
    std::shared_ptr<GuiCustomizationImageIndex const> second = m_customization->images();
    QVERIFY(second->isIndexed());
    QCOMPARE(second->path(), path(QStringLiteral("other.json")));
    QCOMPARE(second->image(QStringLiteral("a.png")), QByteArray("Wlla\n"));
    QCOMPARE(first->image(QStringLiteral("a.png")), QByteArray("QUFB\n"));

    // Rewritten without a load: no longer the indexed file.
    QVERIFY(FileSystemFixture::writeFile(path(QStringLiteral("other.json")), theme(53, { { "a.png", "Q0NDQw==" } })));
    QVERIFY(!second->isCurrent());
    QCOMPARE(m_customization->getImage(QStringLiteral("a.png")), QByteArray("Q0NDQw==\n"));
    m_customization->cancel();
    QVERIFY(m_customization->reload(true, true));
    QVERIFY(m_customization->images()->isCurrent());
    QCOMPARE(m_customization->getImage(QStringLiteral("a.png")), QByteArray("Q0NDQw==\n"));
}

// QML reads the loaded values and writes through the setters.
void TestGuiCustomizationObject::qmlReadsTheValues()
{
    QVERIFY(FileSystemFixture::writeFile(path(),
        "{\n    \"name\": \"Dusk\",\n    \"darkColor1\": \"#102030\",\n    \"bodySize4\": \"17\",\n"
        "    \"backgroundBeverageRotation\": \"0\",\n    \"background\": \"Bg.png\"\n}\n#EndJson\n"));
    QVERIFY(m_customization->reload(true, true));
    QQmlEngine *engine = qmlEngine(m_fixture->window());
    QVERIFY(engine);
    QQmlContext context(engine->rootContext());
    context.setContextProperty(QStringLiteral("guiCustomization"), m_customization);
    QQmlComponent component(engine);
    component.setData(R"(import QtQuick 2.15
QtObject {
    property string name: guiCustomization.customizationName
    property color dark: guiCustomization.darkColor1
    property int body: guiCustomization.body4Size
    property bool rotation: guiCustomization.backgroundBeverageRotation
    property string background: guiCustomization.backgroundSource
    property string footer: guiCustomization.logoTossaniFooterSource
    Component.onCompleted: guiCustomization.lightColor1 = "#AABBCC"
})",
        QUrl());
    std::unique_ptr<QObject> object(component.create(&context));
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("name").toString(), QStringLiteral("Dusk"));
    QCOMPARE(object->property("dark").value<QColor>(), QColor(QStringLiteral("#102030")));
    QCOMPARE(object->property("body").toInt(), 17);
    QCOMPARE(object->property("rotation").toBool(), false);
    QCOMPARE(object->property("background").toString(), QStringLiteral("image://customizations/Bg.png"));
    // A picture the file does not name: the package keeps its own.
    QCOMPARE(object->property("footer").toString(), QString());
    QCOMPARE(m_customization->property("lightColor1").toString(), QStringLiteral("#aabbcc"));
}

void TestGuiCustomizationObject::providerPixmaps_data()
{
    QTest::addColumn<bool>("asynchronous");
    QTest::newRow("main thread") << false;
    QTest::newRow("loader thread") << true;
}

// Images of QML on "image://customizations/" show the file's pictures, the built-in one of a default name
// without data, and the one-pixel picture otherwise; after a change of file, the new file's.
void TestGuiCustomizationObject::providerPixmaps()
{
    QFETCH(bool, asynchronous);
    QVERIFY(FileSystemFixture::writeFile(
        path(), theme(61, { { "Logo.png", png(QSize(12, 8)) }, { "Background.png", QByteArray() } })));
    QVERIFY(FileSystemFixture::writeFile(
        path(QStringLiteral("other.json")), theme(62, { { "Logo.png", png(QSize(30, 20)) } })));
    QVERIFY(m_customization->reload(true, true));
    QQmlEngine *engine = qmlEngine(m_fixture->window());
    QVERIFY(engine);
    if (!engine->imageProvider(QStringLiteral("customizations")))
        engine->addImageProvider(QStringLiteral("customizations"), new GuiCustomizationImageProvider());
    QImage background;
    QVERIFY(background.loadFromData(QByteArray::fromBase64(
        GuiCustomizationDefaults::builtInImageBase64(QString::fromLatin1(GuiCustomizationDefaults::backgroundValue)))));

    auto load = [&](QString const &id, QSize const &expected) {
        QQmlComponent component(engine);
        component.setData(QStringLiteral("import QtQuick 2.15\nImage { cache: false; asynchronous: %1; source: "
                                         "\"image://customizations/%2\" }")
                              .arg(asynchronous ? QStringLiteral("true") : QStringLiteral("false"), id)
                              .toUtf8(),
            QUrl());
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));
        QTRY_COMPARE(image->property("status").toInt(), 1);
        QCOMPARE(image->property("sourceSize").toSize(), expected);
    };
    load(QStringLiteral("Logo.png"), QSize(12, 8));
    load(QStringLiteral("Background.png"), background.size());
    load(QStringLiteral("Unknown.png"), QSize(1, 1));
    m_customization->setCustomizationFileName(QStringLiteral("other.json"));
    QVERIFY(m_customization->reload(false, true));
    load(QStringLiteral("Logo.png"), QSize(30, 20));
}

// Only a start for the web UI creates the web UI's folders.
void TestGuiCustomizationObject::webuiFoldersAtConstruction()
{
    QString const config = Path::instance()->webuiCustomConfigPath();
    QString const appImage = Path::instance()->webuiCustomAppImagePath();
    QDir(Path::instance()->webuiCustomPath()).removeRecursively();
    {
        GuiCustomization native;
        QVERIFY(!QFileInfo::exists(config));
        QVERIFY(!QFileInfo::exists(appImage));
    }
    WebGuiCustomization web;
    QVERIFY(QFileInfo(config).isDir());
    QVERIFY(QFileInfo(appImage).isDir());
}

// The key of the package the configuration selects reaches the object through the package manager's signal: the
// file is read again, deciphered under it.
void TestGuiCustomizationObject::keyFromPackage()
{
    quint64 const packageKey = 0xFEDCBA9876543210ULL;
    QVERIFY(FileSystemFixture::writeFile(path(), SimpleCrypt(packageKey).encryptToByteArray(theme(81))));
    QString const packages = Path::instance()->guiPackagesPath();
    QVERIFY(QDir().mkpath(packages));
    QString const name = QStringLiteral("VeltaMiravelTossani");
    QFile::remove(packages + QStringLiteral("lib%1.so").arg(name));
    QVERIFY(QFile::copy(QStringLiteral(ZT_KEYED_PACKAGE_FILE), packages + QStringLiteral("lib%1.so").arg(name)));
    QVERIFY(m_fixture->environment()->guiPackageManager()->updatePackagesList());
    settings()->setGuiPackageName(name);
    m_fixture->announceConfiguration();
    QCOMPARE(quint64(m_customization->encryptionKey()), packageKey);
    QCOMPARE(m_customization->encryptionState(), GuiCustomization::EncryptionEnciphered);
    QCOMPARE(m_customization->property("title1Size").toInt(), 81);
}

void TestGuiCustomizationObject::constructionWithoutConfiguration_data()
{
    QTest::addColumn<bool>("file");
    QTest::newRow("model's default file") << true;
    QTest::newRow("no file") << false;
}

// Without a configuration the model's default file is read, with no factory file in its place; without the
// file the values stay as they start and the failure is logged.
void TestGuiCustomizationObject::constructionWithoutConfiguration()
{
    QFETCH(bool, file);
    endGuiFixture(m_fixture);
    m_customization = nullptr;
    {
        QJsonObject model = QJsonDocument::fromJson(TestGuiSettings::defaultModelSettings()).object();
        QJsonObject gui = model.value(QStringLiteral("gui")).toObject();
        gui.insert(QStringLiteral("defaultGuiCustomization"), QStringLiteral("house.json"));
        model.insert(QStringLiteral("gui"), gui);
        GuiEnvironmentFixture environment(true, HardwareEnvironment::NewFenzo, QJsonDocument(model).toJson());
        QVERIFY(!environment.environment()->configuration());
        if (file)
            QVERIFY(FileSystemFixture::writeFile(path(QStringLiteral("house.json")), theme(71)));
        QVERIFY(FileSystemFixture::writeFile(factoryPath(QStringLiteral("house.json.factory")), theme(72)));
        LogCatcher log;
        GuiCustomization customization;
        QCOMPARE(customization.customizationFileName(), QStringLiteral("house.json"));
        QCOMPARE(customization.property("title1Size").toInt(), file ? 71 : 0);
        QCOMPARE(customization.property("title5Size").toInt(), 20);
        QCOMPARE(log.contains(QStringLiteral("Could not open customization: "), LogLevel::Warning), !file);
        QCOMPARE(customization.reload(true, false), file);
        QVERIFY(!QFile::exists(path(QStringLiteral("factory_house.json"))));
        QCOMPARE(
            customization.customizationFiles(), file ? QStringList { QStringLiteral("house.json") } : QStringList());
        QDir(folder()).removeRecursively();
        QDir(Path::instance()->customizationFactoryPath()).removeRecursively();
    }
    initTestCase();
}

int main(int argc, char *argv[])
{
    ZT_GUI_APPLICATION(app)
    TestGuiCustomizationObject test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guicustomizationobject.moc"
