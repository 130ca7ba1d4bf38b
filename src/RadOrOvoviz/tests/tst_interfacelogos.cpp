#include "BridgeTestEnvironment.h"
#include "GuiTestMain.h"
#include "LogLineCatcher.h"

#include "Log.h"
#include "LogLevel.h"
#include "Path.h"
#include "SimpleCrypt.h"
#include "bridge/interface/FooterLogo.h"
#include "bridge/interface/Logo.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "guicustomization/GuiCustomization.h"
#include "guienvironment/GuiEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace interfacelogos {

bool writePicture(QString const &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return picture.save(path, "PNG");
}

bool writeText(QString const &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0;
}

int warningsOf(LogLineCatcher const &log, QString const &start)
{
    int count = 0;
    for (LogLineCatcher::Line const &line : log.lines)
        count
            += line.level == LogLevel::Warning && line.modules.contains(Log::Global) && line.message.startsWith(start);
    return count;
}

// The customisation file as the next start reads it: its JSON section and, for each picture, the data stored under
// its name.
struct StoredCustomization
{
    QByteArray bytes;
    QJsonObject json;
    QMap<QString, QByteArray> pictures;
};

StoredCustomization readCustomizationFile(GuiCustomization const &customization)
{
    StoredCustomization stored;
    QFile file(QDir(Path::instance()->customizationFolderPath()).filePath(customization.customizationFileName()));
    if (!file.open(QIODevice::ReadOnly))
        return stored;
    stored.bytes = file.readAll();
    QByteArray const text = customization.encryptionKey() == 0
        ? stored.bytes
        : SimpleCrypt(customization.encryptionKey()).decryptToByteArray(stored.bytes);
    QList<QByteArray> const lines = text.split('\n');
    int const separator = lines.indexOf("#EndJson");
    if (separator < 0)
        return stored;
    stored.json = QJsonDocument::fromJson(lines.mid(0, separator).join('\n')).object();
    for (int at = separator + 1; at + 1 < lines.size(); at += 2) {
        QString const name = QJsonDocument::fromJson(lines.at(at)).object().value(QStringLiteral("name")).toString();
        if (!name.isEmpty())
            stored.pictures.insert(name, QByteArray::fromBase64(lines.at(at + 1)));
    }
    return stored;
}

QByteArray contentOf(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace interfacelogos

using namespace interfacelogos;

// The logo and footer-logo accessors over the GUI customisation: only pictures under the allowed folders
// are taken.
class TestInterfaceLogos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void logoFiles_data();
    void logoFiles();
    void otherSourcesAsTheyAre();
    void refusedSaveKeepsTheSource_data();
    void refusedSaveKeepsTheSource();
    void footerLogoFiles_data();
    void footerLogoFiles();
    void footerFollowsTheNextConfiguration();

private:
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    GuiCustomization *customization() const { return gGuiEnv->guiCustomization(); }
    QString file(QString const &place, QString const &name) const
    {
        if (place == QLatin1String("assets"))
            return Path::instance()->imagesFolderPath() + QStringLiteral("assets/") + name;
        return m_outside.filePath(name);
    }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
    // Outside every folder the image rule allows: below the test's working folder.
    QTemporaryDir m_outside { QDir::currentPath() + QStringLiteral("/logos-XXXXXX") };
};

void TestInterfaceLogos::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(m_outside.isValid());
    QVERIFY(customization());
    // The key the program's GUI package gives at start: a plain customisation file, its pictures served as stored.
    customization()->setEncryptionKey(0);
}

void TestInterfaceLogos::init()
{
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    QVERIFY(configuration());
}

void TestInterfaceLogos::cleanupTestCase()
{
    QStringList const qmlWarnings = m_environment->gui().qmlWarnings().filter(QRegularExpression("qrc:|\\.qml"));
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join('\n')));
    m_environment.reset();
}

void TestInterfaceLogos::logoFiles_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("kind"); // picture, text, link, missing
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a picture among the downloaded logos") << "assets"
                                                          << "picture" << true;
    QTest::newRow("a picture outside the allowed folders") << "outside"
                                                           << "picture" << false;
    QTest::newRow("a text file named as a picture") << "assets"
                                                    << "text" << false;
    QTest::newRow("a link out of the allowed folders") << "assets"
                                                       << "link" << false;
    QTest::newRow("a missing file") << "assets"
                                    << "missing" << false;
}

void TestInterfaceLogos::logoFiles()
{
    QFETCH(QString, place);
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    QString const before = file(QStringLiteral("assets"), QStringLiteral("before.png"));
    QVERIFY(writePicture(before));
    customization()->setLogoSource(QStringLiteral("file://") + before);

    QString const name = QStringLiteral("logo-%1-%2.png").arg(place, kind);
    QString const path = file(place, name);
    if (kind == QLatin1String("picture")) {
        QVERIFY(writePicture(path));
    } else if (kind == QLatin1String("text")) {
        QVERIFY(writeText(path));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(writePicture(file(QStringLiteral("outside"), QStringLiteral("target.png"))));
        QFile::remove(path);
        QVERIFY(QFile::link(file(QStringLiteral("outside"), QStringLiteral("target.png")), path));
    }

    bridge::interface::Logo logo(nullptr);
    QByteArray const fileBefore = readCustomizationFile(*customization()).bytes;
    QSignalSpy changed(&logo, &kio::interface::Logo::changed);
    LogLineCatcher log;
    logo.setLogo(QFileInfo(path));
    StoredCustomization const stored = readCustomizationFile(*customization());
    // The new file's address, then the save's own address of the picture.
    QCOMPARE(changed.count(), accepted ? 2 : 0);
    QCOMPARE(warningsOf(log, QStringLiteral("virtual void bridge::interface::Logo::setLogo(const QFileInfo&)")),
        accepted ? 0 : 1);
    if (accepted) {
        // The save takes the picture into the customisation's file, which serves it from then on.
        QCOMPARE(customization()->logoSource(), QStringLiteral("image://customizations/") + name);
        // Read back, that address is a file of the image store holding the picture set.
        QFileInfo const read = logo.logo();
        QVERIFY2(read.isFile(), qPrintable(read.filePath()));
        QCOMPARE(read.fileName().section(QLatin1Char('.'), 0, 0), name.section(QLatin1Char('.'), 0, 0));
        QCOMPARE(QImage(read.absoluteFilePath()), QImage(path));
        // The file itself names the logo and holds its picture, byte for byte.
        QCOMPARE(stored.json.value(QStringLiteral("application_logo")).toString(), name);
        QVERIFY(stored.pictures.contains(name));
        QCOMPARE(stored.pictures.value(name), contentOf(path));
    } else {
        // Nothing is written for a refused file.
        QVERIFY(!stored.bytes.isEmpty());
        QCOMPARE(stored.bytes, fileBefore);
        QCOMPARE(customization()->logoSource(), QStringLiteral("file://") + before);
        // A "file:" source is given as its local file, which exists.
        QCOMPARE(logo.logo().canonicalFilePath(), QFileInfo(before).canonicalFilePath());
        QVERIFY(logo.logo().exists());
    }
}

void TestInterfaceLogos::refusedSaveKeepsTheSource_data()
{
    QTest::addColumn<bool>("footer");
    QTest::newRow("logo") << false;
    QTest::newRow("footer logo") << true;
}

// The customisation's file cannot be written (a folder stands in its place): the source stays the stored one,
// with one Error line.
void TestInterfaceLogos::refusedSaveKeepsTheSource()
{
    QFETCH(bool, footer);
    QString const picture = file(QStringLiteral("assets"), QStringLiteral("refused-save.png"));
    QVERIFY(writePicture(picture));
    QString const source = footer ? customization()->logoTossaniFooterSource() : customization()->logoSource();
    QString const stored
        = QDir(Path::instance()->customizationFolderPath()).filePath(customization()->customizationFileName());
    QString const aside = stored + QStringLiteral(".aside");
    QVERIFY(QFile::rename(stored, aside));
    QVERIFY(QDir().mkdir(stored));
    LogLineCatcher log;
    if (footer)
        bridge::interface::FooterLogo(nullptr).setFooterLogo(QFileInfo(picture));
    else
        bridge::interface::Logo(nullptr).setLogo(QFileInfo(picture));
    QVERIFY(QDir(stored).removeRecursively());
    QVERIFY(QFile::rename(aside, stored));
    int errors = 0;
    for (LogLineCatcher::Line const &line : log.lines)
        errors += line.level == LogLevel::Error && line.message.contains(QLatin1String("logo was not stored"));
    QCOMPARE(errors, 1);
    QCOMPARE(footer ? customization()->logoTossaniFooterSource() : customization()->logoSource(), source);
}

void TestInterfaceLogos::otherSourcesAsTheyAre()
{
    customization()->setLogoSource(QStringLiteral("qrc:/images/logo.png"));
    bridge::interface::Logo logo(nullptr);
    QCOMPARE(logo.logo().filePath(), QStringLiteral("qrc:/images/logo.png"));
}

void TestInterfaceLogos::footerLogoFiles_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("inside");
    QTest::newRow("switched on") << true << true;
    QTest::newRow("switched off") << false << true;
    QTest::newRow("refused file") << true << false;
}

void TestInterfaceLogos::footerLogoFiles()
{
    QFETCH(bool, shown);
    QFETCH(bool, inside);
    configuration()->generalSettings()->setShowTossaniFooterLogo(shown);
    customization()->setLogoTossaniFooterSource(QString());
    QString const path
        = file(inside ? QStringLiteral("assets") : QStringLiteral("outside"), QStringLiteral("foot.png"));
    QVERIFY(writePicture(path));
    bridge::interface::FooterLogo footer(nullptr);
    QByteArray const fileBefore = readCustomizationFile(*customization()).bytes;
    QSignalSpy changed(&footer, &kio::interface::FooterLogo::changed);
    footer.setFooterLogo(QFileInfo(path));
    StoredCustomization const stored = readCustomizationFile(*customization());
    if (inside) {
        QCOMPARE(stored.json.value(QStringLiteral("tossani_footer_logo")).toString(), QStringLiteral("foot.png"));
        QCOMPARE(stored.pictures.value(QStringLiteral("foot.png")), contentOf(path));
    } else {
        QVERIFY(!stored.bytes.isEmpty());
        QCOMPARE(stored.bytes, fileBefore);
    }
    QCOMPARE(customization()->logoTossaniFooterSource(),
        inside ? QStringLiteral("image://customizations/foot.png") : QString());
    QCOMPARE(changed.count(), inside ? 2 : 0);
    QFileInfo const read = footer.footerLogo();
    if (shown && inside) {
        QVERIFY2(read.exists(), qPrintable(read.filePath()));
        QCOMPARE(read.fileName().section(QLatin1Char('.'), 0, 0), QStringLiteral("foot"));
    } else {
        QCOMPARE(read.filePath(), QString());
    }
}

void TestInterfaceLogos::footerFollowsTheNextConfiguration()
{
    bridge::interface::FooterLogo footer(nullptr);
    QSignalSpy changed(&footer, &kio::interface::FooterLogo::changed);
    GeneralSettings *const general = configuration()->generalSettings();
    // The configuration of construction is not followed.
    general->setShowTossaniFooterLogo(!general->showTossaniFooterLogo());
    QCOMPARE(changed.count(), 0);
    m_environment->gui().announceConfiguration();
    m_environment->gui().announceConfiguration();
    general->setShowTossaniFooterLogo(!general->showTossaniFooterLogo());
    QCOMPARE(changed.count(), 1);
}

ZT_GUI_TEST_MAIN(TestInterfaceLogos)

#include "tst_interfacelogos.moc"

