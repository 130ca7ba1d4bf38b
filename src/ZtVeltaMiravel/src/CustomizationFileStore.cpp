/*
 * Converts a GUI customisation to and from one text file, reading and writing its values by
 * property name through tables that pair each JSON key with a property. Saving first reads the old
 * file, because pictures that came from it exist there as Base64 text, then builds the whole new
 * text in memory, enciphers it if there is a key and replaces the file. Loading uses just the JSON
 * part and points the picture properties at image provider addresses; the picture data itself is
 * looked up by name in the text. Both directions must use the same key and the same tables, or
 * values no longer find their way back.
 */
#include "CustomizationFileStore.h"

#include "LogFormatter.h"
#include "Path.h"
#include "SimpleCrypt.h"
#include "System.h"
#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guicustomization/GuiCustomization.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>
#include <QtQml>

namespace {

// Stands at the start of its own line. load searches for it with a line break in front, so the
// same characters inside a JSON value do not end the section.
char const Separator[] = "#EndJson";
char const ImagePrefix[] = "image://customizations/";

// One table row: the name in the file and the name of the Qt property. The two often differ, as in
// "background" and "backgroundSource", so neither may be used for the other.
struct Key
{
    char const *key;
    char const *property;
};

// The pictures, in the file's order.
Key const Images[] = { { "application_logo", "logoSource" }, { "tossani_footer_logo", "logoTossaniFooterSource" },
    { "background", "backgroundSource" }, { "second_background", "secondBackgroundSource" },
    { "beverage_circle", "recipeCircleSource" }, { "leftArrowSmall", "leftArrowSmallSource" },
    { "leftArrow", "leftArrowSource" }, { "rightArrow", "rightArrowSource" },
    { "backgroundBeverageOn", "backgroundBeverageOn" }, { "backgroundBeverageOff", "backgroundBeverageOff" },
    { "beverageCarouselBack", "beverageCarouselBack" }, { "beverageCarouselFront", "beverageCarouselFront" },
    { "enterWebPagesIcon", "enterWebPagesImageSource" }, { "leaveWebPagesIcon", "leaveWebPagesImageSource" },
    { "useOwnCupImageIcon", "useOwnCupImageSource" } };
Key const Colours[]
    = { { "lightColor1", "lightColor1" }, { "lightColor2", "lightColor2" }, { "lightColor3", "lightColor3" },
          { "darkColor1", "darkColor1" }, { "darkColor2", "darkColor2" }, { "darkColor3", "darkColor3" } };
// Holds byte arrays instead of pointers because these names are put together at run time and must
// outlive the loop that builds them.
struct SizeKey
{
    QByteArray key;
    QByteArray property;
};

// The font sizes: "hugeSize1" is huge1Size and so on.
QList<SizeKey> const &sizes()
{
    // Built once, on first use: 3 + 5 + 17 = 25 entries. The number moves from the end to the
    // middle, so "title" with 5 gives the key "titleSize5" and the property "title5Size".
    static QList<SizeKey> const keys = [] {
        QList<SizeKey> list;
        for (auto const &[prefix, count] :
            { std::pair<char const *, int>("huge", 3), { "title", 5 }, { "body", 17 } }) {
            for (int i = 1; i <= count; ++i) {
                QByteArray const number = QByteArray::number(i);
                list.append({ prefix + QByteArray("Size") + number, prefix + number + "Size" });
            }
        }
        return list;
    }();
    return keys;
}
Key const Texts[] = { { "tilesColorOnSelection", "tilesColorOnSelection" },
    { "categoriesBackgroundColor", "categoriesBackgroundColor" },
    { "categoriesSelectedTextColor", "categoriesSelectedTextColor" } };
Key const Flags[] = { { "backgroundCustomTransparent", "backgroundCustomizationTransparent" },
    { "nutritionalInformationsSeparatorsTransparent", "nutritionalInformationsSeparatorsTransparent" },
    { "headerShadesCustomTransparent", "headerShadesCustomizationTransparent" } };
char const RotationKey[] = "backgroundBeverageRotation";
char const NameKey[] = "name";

bool hasProperty(QObject const *object, char const *name) { return object->metaObject()->indexOfProperty(name) >= 0; }

// A colour comes out as "#rrggbb", which leaves out its alpha. A property the object lacks gives
// an invalid variant and so an empty string.
QString text(QObject const *object, char const *name)
{
    QVariant const value = object->property(name);
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>().name();
    return value.toString();
}

// setProperty on an undeclared name would quietly add a dynamic property to the object. The check
// skips such names, so a customisation without some of the properties can still be loaded.
void set(QObject *object, char const *name, QVariant const &value)
{
    if (hasProperty(object, name))
        object->setProperty(name, value);
}

QString imageName(QString const &source) { return source.mid(source.lastIndexOf(QLatin1Char('/')) + 1); }

} // namespace

CustomizationFileStore::CustomizationFileStore(QObject *parent)
    : QObject(parent)
{
}

void CustomizationFileStore::registerQmlType()
{
    static int const type = qmlRegisterType<CustomizationFileStore>("com.zt", 1, 0, "CustomizationFileStore");
    Q_UNUSED(type)
}

QString CustomizationFileStore::filePath() const
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    QString name = configuration ? configuration->generalSettings()->customizationFile() : QString();
    // The model's default is asked for only when the configuration is absent or names no file.
    // With no name from either, the path is empty, which save reports as an error and load meets
    // as an unreadable file.
    if (name.isEmpty() && gCoreEnv && gCoreEnv->coreSettings())
        name = gCoreEnv->coreSettings()->stringSetting(QStringLiteral("gui/defaultGuiCustomization"));
    // The configuration names a file of the folder: a name that reaches elsewhere keeps only its last part.
    name = QFileInfo(name).fileName();
    if (name.isEmpty())
        return QString();
    return QDir(Path::instance()->customizationFolderPath()).filePath(name);
}

QByteArray CustomizationFileStore::readText(QString const &path, quint64 key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray const bytes = file.readAll();
    // Key 0 means the file is plain text and is returned as read. Other keys must equal the one
    // used by save, as the text holds nothing outside the cipher that tells which key was used.
    if (key == 0)
        return bytes;
    SimpleCrypt cipher(key);
    return cipher.decryptToByteArray(bytes);
}

// Takes the whole file text: lines of the indented JSON section, the separator and Base64 data do
// not parse as objects by themselves, so they are passed over. The first header with the name
// wins. The loop ends one line early because a header needs a data line after it.
QByteArray CustomizationFileStore::imageData(QByteArray const &text, QString const &name)
{
    QList<QByteArray> const lines = text.split('\n');
    for (int i = 0; i + 1 < lines.size(); ++i) {
        QJsonObject const header = QJsonDocument::fromJson(lines.at(i)).object();
        if (header.contains(QLatin1String(NameKey)) && header.value(QLatin1String(NameKey)).toString() == name)
            return lines.at(i + 1);
    }
    return QByteArray();
}

bool CustomizationFileStore::save(GuiCustomization *customization)
{
    QString const path = filePath();
    if (!customization || path.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Customization) << Q_FUNC_INFO << "Nothing to save or no file";
        return false;
    }
    quint64 const key = customization->encryptionKey();
    // Pictures already in the file are carried over from it.
    QByteArray const previous = readText(path, key);

    QJsonObject json;
    json.insert(QLatin1String(NameKey), text(customization, "customizationName"));
    for (Key const &image : Images)
        json.insert(QLatin1String(image.key), imageName(text(customization, image.property)));
    for (Key const &colour : Colours)
        json.insert(QLatin1String(colour.key), text(customization, colour.property).toLower());
    // Sizes are written as strings, 24 as "24", because load reads every value with toString,
    // which gives an empty string for a JSON number.
    for (SizeKey const &size : sizes())
        json.insert(
            QString::fromLatin1(size.key), QString::number(customization->property(size.property.constData()).toInt()));
    // Rotation counts as on when the customisation has no such property, so "1" is stored;
    // otherwise the property decides between "0" and "1".
    bool const rotation
        = !hasProperty(customization, "backgroundBeverageRotation") || customization->property(RotationKey).toBool();
    json.insert(QLatin1String(RotationKey), QString::number(int(rotation)));
    for (Key const &entry : Texts)
        json.insert(QLatin1String(entry.key), text(customization, entry.property));
    for (Key const &flag : Flags)
        json.insert(QLatin1String(flag.key), QString::number(int(customization->property(flag.property).toBool())));

    // The indented form ends in a line break, which puts the separator on a line of its own as
    // load expects.
    QByteArray content = QJsonDocument(json).toJson(QJsonDocument::Indented);
    content += Separator;
    content += '\n';
    for (Key const &image : Images) {
        QString const source = text(customization, image.property);
        QJsonObject header;
        // The compact form keeps the header on one line. A data line follows even when there is no
        // data, so the next header is not taken for this picture's data.
        header.insert(QLatin1String(NameKey), imageName(source));
        content += QJsonDocument(header).toJson(QJsonDocument::Compact);
        content += '\n';
        QByteArray data;
        if (source.startsWith(QLatin1String(ImagePrefix))) {
            // The source is a picture of the file itself, so its Base64 line is copied without
            // decoding. Trimming drops a carriage return left by splitting at line feeds.
            data = imageData(previous, source.mid(int(qstrlen(ImagePrefix)))).trimmed();
        } else {
            // toLocalFile is empty for an address that is not a local file; opening then fails and
            // the data line stays empty.
            QFile picture(QUrl(source).toLocalFile());
            if (!source.isEmpty() && picture.open(QIODevice::ReadOnly))
                data = picture.readAll().toBase64();
        }
        content += data;
        content += '\n';
    }
    if (key != 0) {
        SimpleCrypt cipher(key);
        content = cipher.encryptToByteArray(content);
    }

    QDir().mkpath(QFileInfo(path).absolutePath());
    // The content goes to a temporary file that commit renames over the target, so a failed or
    // short write leaves the previous customisation in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        LogFormatter(LogLevel::Error).log(Log::Customization)
            << Q_FUNC_INFO << "Failed to write to customization file" << path;
        return false;
    }
    System::syncFile(path);
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote() << tr("Gui Customization Save");
    return true;
}

bool CustomizationFileStore::load(GuiCustomization *customization)
{
    QString const path = filePath();
    if (!customization)
        return false;
    QByteArray const content = readText(path, customization->encryptionKey());
    // For "{}", a line break and the separator, end is 2 and the section is the first 3 bytes.
    // Text that begins with the separator has no JSON; text without one is taken as JSON to its
    // end.
    int const end = content.indexOf(QByteArray("\n") + Separator);
    QByteArray const section = content.startsWith(Separator) ? QByteArray() : end < 0 ? content : content.left(end + 1);
    if (section.trimmed().isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Customization)
            << Q_FUNC_INFO << "Could not open customization: " << path;
        return false;
    }
    QJsonParseError error;
    QJsonObject const json = QJsonDocument::fromJson(section, &error).object();
    if (error.error != QJsonParseError::NoError) {
        LogFormatter(LogLevel::Warning).log(Log::Customization).noquote()
            << Q_FUNC_INFO << "Customization json was invalid: " << error.errorString();
        return false;
    }
    // Name, colours and sizes are set only if their key is present, so an older value survives a
    // file that lacks them. Pictures, texts, rotation and flags are set regardless: a missing key
    // empties the text or picture and turns the switch off.
    auto present = [&json](QByteArray const &key) { return json.contains(QString::fromLatin1(key)); };
    auto value = [&json](QByteArray const &key) { return json.value(QString::fromLatin1(key)).toString(); };
    if (present(NameKey))
        set(customization, "customizationName", value(NameKey));
    for (Key const &colour : Colours) {
        if (present(colour.key))
            set(customization, colour.property, value(colour.key).toLower());
    }
    for (SizeKey const &size : sizes()) {
        if (present(size.key))
            set(customization, size.property.constData(), value(size.key).toInt());
    }
    // A picture without a name keeps the package's own.
    for (Key const &image : Images) {
        // The prefix is the one save looks for: a loaded picture is recognised there and its data
        // carried over under the same name.
        QString const name = value(image.key);
        set(customization, image.property, name.isEmpty() ? QString() : QLatin1String(ImagePrefix) + name);
    }
    for (Key const &entry : Texts)
        set(customization, entry.property, value(entry.key));
    // Must follow the loop above, which has just set this colour to an empty string when the file
    // gives none.
    if (value("categoriesSelectedTextColor").isEmpty())
        set(customization, "categoriesSelectedTextColor", QStringLiteral("#ffffff"));
    set(customization, RotationKey, value(RotationKey).toInt() != 0);
    for (Key const &flag : Flags)
        set(customization, flag.property, value(flag.key).toInt() != 0);
    return true;
}
