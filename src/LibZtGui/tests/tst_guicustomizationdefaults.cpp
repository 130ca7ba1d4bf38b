#include "GuiManagerFixture.h"

#include "GuiTestMain.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "guicustomization/GuiCustomization.h"
#include "guicustomization/GuiCustomizationDefaults.h"

#include "Path.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace GuiCustomizationDefaults;

namespace {

struct Picture
{
    char const *name; // the default name, also the committed file's name
    QByteArray base64;
    char const *format;
    int width; // 0: not fixed
    int height;
};

QList<Picture> pictures()
{
    auto raw = [](char const *text) { return QByteArray(text); };
    return { { applicationLogoValue, raw(logoDefaultArray), "PNG", 197, 46 },
        { backgroundValue, raw(backgroundDefaultArray), "JPEG", 1280, 800 },
        { secondBackgroundValue, raw(secondBackgroundDefault), "JPEG", 800, 480 },
        { circleValue, raw(circleDefaultArray), "PNG", 0, 0 }, { leftArrowValue, raw(leftArrowArray), "PNG", 76, 76 },
        { rightArrowValue, raw(rightArrowArray), "PNG", 76, 76 },
        { backgroundBeverageOnValue, raw(backgroundBeverageOnArray), "PNG", 240, 516 },
        { backgroundBeverageOffValue, raw(backgroundBeverageOffArray), "PNG", 240, 516 },
        { beverageCarouselBackValue, raw(beverageCarouselBackArray), "PNG", 170, 244 },
        { beverageCarouselFrontValue, raw(beverageCarouselFrontArray), "PNG", 210, 328 },
        { webPageEnterValue, raw(webPageEnterDefaultArray), "PNG", 84, 52 },
        { webPageLeaveValue, raw(webPageLeaveDefaultArray), "PNG", 84, 52 },
        { "image_not_found.png", raw(imageNotFoundArray), "PNG", 1, 1 } };
}

// The keys of the JSON section, those of the pictures in the order of the file's image entries.
QStringList const pictureKeys
    = { applicationLogoKey, tossaniFooterLogoKey, backgroundKey, secondBackgroundKey, circleKey, leftArrowSmallKey,
          leftArrowKey, rightArrowKey, backgroundBeverageOnKey, backgroundBeverageOffKey, beverageCarouselBackKey,
          beverageCarouselFrontKey, EnterWebPagesIconKey, LeaveWebPagesIconKey, useOwnCupImageIconKey };
QStringList const otherKeys = { NameKey, LightColor1Key, LightColor2Key, LightColor3Key, DarkColor1Key, DarkColor2Key,
    DarkColor3Key, Huge1SizeKey, Huge2SizeKey, Huge3SizeKey, Title1SizeKey, Title2SizeKey, Title3SizeKey, Title4SizeKey,
    Title5SizeKey, Body1SizeKey, Body2SizeKey, Body3SizeKey, Body4SizeKey, Body5SizeKey, Body6SizeKey, Body7SizeKey,
    Body8SizeKey, Body9SizeKey, Body10SizeKey, Body11SizeKey, Body12SizeKey, Body13SizeKey, Body14SizeKey,
    Body15SizeKey, Body16SizeKey, Body17SizeKey, TilesColorOnSelection, CategoriesBGColorKey, CategoriesTextColorKey,
    bgrdBeveragerotationKey, backgroundCustomizationKey, nutritionalInformationSeparatorsKey,
    headerShadesCustomizationKey };

// The picture properties of the customisation, in the order of pictureKeys.
char const *const pictureProperties[] = { "logoSource", "logoTossaniFooterSource", "backgroundSource",
    "secondBackgroundSource", "recipeCircleSource", "leftArrowSmallSource", "leftArrowSource", "rightArrowSource",
    "backgroundBeverageOn", "backgroundBeverageOff", "beverageCarouselBack", "beverageCarouselFront",
    "enterWebPagesImageSource", "leaveWebPagesImageSource", "useOwnCupImageSource" };

} // namespace

// The data-only unit of the customisation files: the built-in pictures as the build embeds them, judged by
// ImageMagick, and the key names as the customisation writes them.
class TestGuiCustomizationDefaults : public QObject
{
    Q_OBJECT

private slots:
    void builtInPictures();
    void builtInImageByName_data();
    void builtInImageByName();
    void keysOfASavedFile();
};

// Each constant decodes to the committed picture; one run of identify over all of them gives their formats and
// sizes. The circle's size is not fixed, only that it is about 1.5 MB.
void TestGuiCustomizationDefaults::builtInPictures()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QStringList files;
    for (Picture const &picture : pictures()) {
        QByteArray const bytes = QByteArray::fromBase64(picture.base64, QByteArray::AbortOnBase64DecodingErrors);
        QVERIFY2(!bytes.isEmpty(), picture.name);
        QCOMPARE(picture.base64, bytes.toBase64());
        QFile committed(QStringLiteral(ZT_CUSTOMIZATION_PICTURES_DIR "/") + QLatin1String(picture.name));
        QVERIFY2(committed.open(QIODevice::ReadOnly), qPrintable(committed.fileName()));
        QVERIFY2(committed.readAll() == bytes, picture.name);
        QFile file(folder.filePath(QLatin1String(picture.name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        files << file.fileName();
    }
    QByteArray const circle = QByteArray::fromBase64(circleDefaultArray);
    QVERIFY2(circle.size() > 1200 * 1000 && circle.size() < 1800 * 1000, QByteArray::number(circle.size()));

    QProcess identify;
    identify.start(
        QStringLiteral("identify"), QStringList { QStringLiteral("-format"), QStringLiteral("%f %m %w %h\n") } + files);
    QVERIFY2(identify.waitForStarted(), "ImageMagick's identify is missing (scripts/install-deps.sh installs it)");
    QVERIFY(identify.waitForFinished(60000));
    QCOMPARE(identify.exitCode(), 0);
    QList<QByteArray> const lines = identify.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), pictures().size());
    for (int i = 0; i < lines.size(); ++i) {
        Picture const picture = pictures().at(i);
        QList<QByteArray> const fields = lines.at(i).split(' ');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields.at(0), QByteArray(picture.name));
        QCOMPARE(fields.at(1), QByteArray(picture.format));
        if (picture.width == 0)
            continue;
        QCOMPARE(fields.at(2).toInt(), picture.width);
        QCOMPARE(fields.at(3).toInt(), picture.height);
    }
}

void TestGuiCustomizationDefaults::builtInImageByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("expected");
    for (Picture const &picture : pictures()) {
        if (qstrcmp(picture.name, "image_not_found.png") != 0)
            QTest::newRow(picture.name) << QString::fromLatin1(picture.name) << picture.base64;
    }
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("other case") << QStringLiteral("Circle.png") << QByteArray();
    QTest::newRow("other suffix case") << QStringLiteral("btn_web.PNG") << QByteArray();
    QTest::newRow("with a folder") << QStringLiteral("images/circle.png") << QByteArray();
    QTest::newRow("trailing blank") << QStringLiteral("btn_home.png ") << QByteArray();
    QTest::newRow("the not-found picture's file") << QStringLiteral("image_not_found.png") << QByteArray();
    QTest::newRow("a picture without a built-in one") << QStringLiteral("footer.png") << QByteArray();
}

// The twelve default names, exactly as written, have their built-in pictures; any other name has none.
void TestGuiCustomizationDefaults::builtInImageByName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, expected);
    QByteArray const found = builtInImageBase64(name);
    QCOMPARE(found.size(), expected.size());
    QVERIFY(found == expected);
}

// A saved file holds exactly the keys of the constants, every key once; its separator line and its image
// header lines are made of the constants, the pictures in the order of their keys.
void TestGuiCustomizationDefaults::keysOfASavedFile()
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    auto fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(fixture->isReady());
    GuiCustomization *customization = fixture->environment()->guiCustomization();
    QVERIFY(customization);
    QString const fileName = QStringLiteral("keys.json");
    fixture->configuration()->generalSettings()->setCustomizationFile(fileName);
    customization->setCustomizationFileName(fileName);
    customization->setEncryptionKey(0);
    for (int i = 0; i < pictureKeys.size(); ++i) {
        QString const source = QStringLiteral("image://customizations/%1.png").arg(pictureKeys.at(i));
        QVERIFY(customization->setProperty(pictureProperties[i], source));
    }
    QVERIFY(customization->save());

    QFile file(QDir(Path::instance()->customizationFolderPath()).filePath(fileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QByteArray> const lines = file.readAll().split('\n');
    int const separator = lines.indexOf(jsonSeparator);
    QVERIFY(separator > 0);
    QJsonParseError error {};
    QJsonObject const json = QJsonDocument::fromJson(lines.mid(0, separator).join('\n'), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QStringList const written = json.keys();
    QSet<QString> const expected
        = QSet<QString>(pictureKeys.begin(), pictureKeys.end()) + QSet<QString>(otherKeys.begin(), otherKeys.end());
    QCOMPARE(expected.size(), pictureKeys.size() + otherKeys.size());
    QCOMPARE(QSet<QString>(written.begin(), written.end()), expected);
    for (int i = 0; i < pictureKeys.size(); ++i) {
        QCOMPARE(json.value(pictureKeys.at(i)).toString(), pictureKeys.at(i) + QStringLiteral(".png"));
        QJsonObject const header = QJsonDocument::fromJson(lines.value(separator + 1 + 2 * i)).object();
        QCOMPARE(header.keys(), QStringList { QLatin1String(ImageNameKey) });
        QCOMPARE(header.value(QLatin1String(ImageNameKey)).toString(), pictureKeys.at(i) + QStringLiteral(".png"));
    }
    QVERIFY2(fixture->qmlWarnings().isEmpty(), qPrintable(fixture->qmlWarnings().join('\n')));
}

ZT_GUI_TEST_MAIN(TestGuiCustomizationDefaults)

#include "tst_guicustomizationdefaults.moc"
