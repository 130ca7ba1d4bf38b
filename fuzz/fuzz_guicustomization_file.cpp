// links: ZtGui1
// max_len: 65536
// A GUI customisation file as the customisation object reads it: the JSON section, the "#EndJson" line, the picture
// header lines and their data lines, plain or enciphered (GuiCustomization::reload, getImage, save).
//
// Input: a mode byte, then the file's bytes. Mode bit 0: a key is in force; the bytes are the plain text that the
// target enciphers under it, or with bit 1 the file as given (a plain file or a broken cipher text under the key).
// Checks: a file that does not load changes no property; a file that loads, saved and read again, gives the same
// properties (a picture's name keeps only its part after the last "/", as the writer stores it) and, for each
// picture source of the file named without a folder, the same picture.
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the customisation tests' kinds of files and the program's
// factory theme) and exits.

#include "FuzzSupport.h"

#include "Path.h"
#include "SimpleCrypt.h"
#include "ZtAssert.h"
#include "guicustomization/GuiCustomization.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QMetaProperty>
#include <QVariantMap>

namespace {

quint64 const kKey = Q_UINT64_C(0x0c2ad4a4acb9f023);
char const kFileName[] = "fuzz.json";
char const kImagePrefix[] = "image://customizations/";

enum Mode : uint8_t
{
    Keyed = 1,
    AsGiven = 2
};

char const *const kPictureProperties[] = { "logoSource", "logoTossaniFooterSource", "backgroundSource",
    "secondBackgroundSource", "recipeCircleSource", "leftArrowSmallSource", "leftArrowSource", "rightArrowSource",
    "backgroundBeverageOn", "backgroundBeverageOff", "beverageCarouselBack", "beverageCarouselFront",
    "enterWebPagesImageSource", "leaveWebPagesImageSource", "useOwnCupImageSource" };

void quietAssertion(char const *, char const *, char const *, int) {}

bool isPicture(char const *name)
{
    for (char const *picture : kPictureProperties) {
        if (qstrcmp(picture, name) == 0)
            return true;
    }
    return false;
}

// The theme's values as QML reads them: colours as their full text (alpha included), picture sources by the name
// the writer keeps, the file list and the web-UI lists left out.
QVariantMap properties(GuiCustomization const &customization)
{
    QVariantMap values;
    QMetaObject const *meta = customization.metaObject();
    for (int i = GuiCustomization::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        QMetaProperty const property = meta->property(i);
        QString const name = QString::fromLatin1(property.name());
        if (name.startsWith(QLatin1String("webui")) || name == QLatin1String("customizationFiles")
            || name == QLatin1String("customizationFileName") || name == QLatin1String("factoryFilesList"))
            continue;
        QVariant value = property.read(&customization);
        if (value.userType() == QMetaType::QColor)
            value = value.value<QColor>().name(QColor::HexArgb);
        else if (isPicture(property.name()))
            value = value.toString().startsWith(QLatin1String(kImagePrefix))
                ? QVariant(GuiCustomization::getImageName(value.toString()))
                : value;
        values.insert(name, value);
    }
    return values;
}

// The decoded picture of each source of the file, by its property. A name with a folder is left out: the writer
// keeps only its last part, which may be empty or another picture's name.
QVariantMap pictures(GuiCustomization const &customization)
{
    QVariantMap images;
    for (char const *property : kPictureProperties) {
        QString const source = customization.property(property).toString();
        QString const name = source.mid(int(qstrlen(kImagePrefix)));
        if (!source.startsWith(QLatin1String(kImagePrefix)) || name.contains(QLatin1Char('/')))
            continue;
        images.insert(QLatin1String(property), QByteArray::fromBase64(customization.getImage(name)));
    }
    return images;
}

// Every value before is the same after; with all, nothing else is there either.
void compare(QVariantMap const &before, QVariantMap const &after, char const *what, bool all = true)
{
    bool same = !all || before.size() == after.size();
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        if (!after.contains(it.key()) || after.value(it.key()) != it.value()) {
            std::fprintf(stderr, "%s: %s was %s, is %s\n", what, qPrintable(it.key()),
                qPrintable(it.value().toString().left(200)), qPrintable(after.value(it.key()).toString().left(200)));
            same = false;
        }
    }
    FUZZ_CHECK(same, what);
}

QString filePath()
{
    return GuiCustomization::makeFilePath(Path::instance()->customizationFolderPath(), QLatin1String(kFileName));
}

QByteArray pngBase64(QColor const &colour, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

// The kinds of files the customisation tests read: a whole saved file, a JSON section alone, a file without the
// separator, pictures carried over (an empty line after the data), two entries of one name, data lines that are
// empty or begin with NUL, values of other JSON types, upper-case colours, names with folders.
QList<QByteArray> seedTexts()
{
    QByteArray const json = "{\n"
                            "    \"application_logo\": \"Logo.png\",\n"
                            "    \"background\": \"Back.png\",\n"
                            "    \"backgroundBeverageRotation\": \"0\",\n"
                            "    \"beverage_circle\": \"circle.png\",\n"
                            "    \"bodySize12\": \"15\",\n"
                            "    \"categoriesSelectedTextColor\": \"\",\n"
                            "    \"darkColor1\": \"#AB12CD\",\n"
                            "    \"headerShadesCustomTransparent\": \"1\",\n"
                            "    \"hugeSize1\": \"90\",\n"
                            "    \"name\": \"Evening\",\n"
                            "    \"tilesColorOnSelection\": \"#40808080\",\n"
                            "    \"titleSize1\": \"44\"\n"
                            "}\n";
    QByteArray const logo = pngBase64(Qt::red, 12, 8);
    QByteArray const other = pngBase64(Qt::blue, 3, 5);
    QList<QByteArray> texts;
    texts << json + "#EndJson\n{\"name\":\"Logo.png\"}\n" + logo + "\n{\"name\":\"Back.png\"}\n\n";
    texts << json;
    texts << json + "{\"name\":\"Logo.png\"}\n" + logo + "\n";
    texts << json + "#EndJson\n{\"name\":\"Logo.png\"}\n" + logo + "\n\n{\"name\":\"circle.png\"}\n\n";
    texts << json + "#EndJson\n{\"name\":\"Logo.png\"}\n" + logo + "\n{\"name\":\"Logo.png\"}\n" + other + "\n";
    texts << json + "#EndJson\n{\"name\":\"Logo.png\"}\n" + QByteArray(1, '\0') + logo + "\n";
    texts << QByteArray(
                 "{\n    \"bodySize3\": 24,\n    \"titleSize5\": \"41\",\n    \"background\": \"a/b/Back.png\"\n}\n"
                 "#EndJson\n{\"name\":\"a/b/Back.png\"}\n")
            + other + "\n";
    texts << QByteArray("{\n    \"name\": \"x\",\n#EndJson\n    \"hugeSize2\": \"3\"\n}\n");
    QFile factory(QStringLiteral(ZT_SOURCE_DIR "/src/ZtVeltaMiravel/veltamiravel.json.factory"));
    if (factory.open(QIODevice::ReadOnly))
        texts << factory.readAll();
    return texts;
}

void writeSeeds(QString const &folder)
{
    int index = 0;
    for (QByteArray const &text : seedTexts()) {
        for (uint8_t mode : { uint8_t(0), uint8_t(Keyed) })
            fuzz::writeFile(QStringLiteral("%1/seed-%2").arg(folder).arg(index++), char(mode) + text);
    }
    // A plain file under a key, and a cipher text under no key.
    QByteArray const text = seedTexts().first();
    fuzz::writeFile(QStringLiteral("%1/seed-%2").arg(folder).arg(index++), char(Keyed | AsGiven) + text);
    fuzz::writeFile(
        QStringLiteral("%1/seed-%2").arg(folder).arg(index++), char(0) + SimpleCrypt(kKey).encryptToByteArray(text));
}

void initialise()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fuzz::initialise();
    installZtAssertionHandler(quietAssertion);
    Path::instance()->init(fuzz::scratchDir() + QStringLiteral("/app/bin"), QStringLiteral("default"), QString());
    FUZZ_CHECK(QDir().mkpath(Path::instance()->customizationFolderPath()), "customisations folder");
    fuzz::writeSeedsIfAsked(writeSeeds);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    initialise();
    fuzz::Input input(data, size);
    uint8_t const mode = input.byte();
    QByteArray const text = input.rest();
    bool const keyed = mode & Keyed;
    fuzz::writeFile(filePath(), keyed && !(mode & AsGiven) ? SimpleCrypt(kKey).encryptToByteArray(text) : text);

    GuiCustomization customization;
    QVariantMap const initial = properties(customization);
    customization.setCustomizationFileName(QLatin1String(kFileName));
    customization.setEncryptionKey(keyed ? kKey : 0);
    if (!customization.reload(true, true)) {
        compare(initial, properties(customization), "a file that does not load changes no property");
        return 0;
    }
    QVariantMap const read = properties(customization);
    QVariantMap const images = pictures(customization);
    FUZZ_CHECK(customization.save(), "a loaded file saves");
    compare(read, properties(customization), "saved and read again, the same properties");
    // A name cut at its folder may show a picture of the file after the save.
    compare(images, pictures(customization), "saved and read again, the same pictures", false);
    return 0;
}
