#include "guicustomization/GuiCustomization.h"

#include "JsonText.h"
#include "LogFormatter.h"
#include "Path.h"
#include "SimpleCrypt.h"
#include "System.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "configuration/CoreSettings.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>

namespace {

char const JsonSeparator[] = "#EndJson";
char const ImagePrefix[] = "image://customizations/";
char const ImageNameKey[] = "name";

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
Key const Texts[] = { { "tilesColorOnSelection", "tilesColorOnSelection" },
    { "categoriesBackgroundColor", "categoriesBackgroundColor" },
    { "categoriesSelectedTextColor", "categoriesSelectedTextColor" } };
Key const Flags[] = { { "backgroundCustomTransparent", "backgroundCustomizationTransparent" },
    { "nutritionalInformationsSeparatorsTransparent", "nutritionalInformationsSeparatorsTransparent" },
    { "headerShadesCustomTransparent", "headerShadesCustomizationTransparent" } };
char const RotationKey[] = "backgroundBeverageRotation";
char const NameKey[] = "name";

struct SizeKey
{
    QByteArray key;
    QByteArray property;
};

// The font sizes: "hugeSize1" is huge1Size and so on.
QList<SizeKey> const &sizes()
{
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

Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// A line of the file as text: up to its first NUL byte.
QString lineText(QByteArray const &line)
{
    int const nul = line.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? line : line.left(nul));
}

} // namespace

GuiCustomization::GuiCustomization(QObject *parent)
    : QObject(parent)
{
    QString const defaultName = gCoreEnv && gCoreEnv->coreSettings()
        ? gCoreEnv->coreSettings()->stringOptionalSetting(QStringLiteral("gui/defaultGuiCustomization"), QString())
        : QString();
    m_defaultFactoryName = defaultName + QStringLiteral(".factory");
    m_customizationFolder = Path::instance()->customizationFolderPath();
    // The model's default file until the configuration names one; not stored into the configuration.
    m_customizationFileName = QFileInfo(defaultName).fileName();
    if (!m_customizationFileName.isEmpty())
        m_customizationFilePath = makeFilePath(m_customizationFolder, m_customizationFileName);
    if (Configuration *configuration = currentConfiguration())
        setCustomizationFileName(configuration->generalSettings()->customizationFile());
}

void GuiCustomization::setEncryptionKey(unsigned long long key) { m_encryptionKey = key; }

void GuiCustomization::onConfigurationChanged(Configuration const *)
{
    if (Configuration *configuration = currentConfiguration())
        setCustomizationFileName(configuration->generalSettings()->customizationFile());
}

void GuiCustomization::setCustomizationFileName(QString const &name)
{
    QString const fileName = QFileInfo(name).fileName();
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..")
        || fileName == m_customizationFileName)
        return;
    if (fileName != name) {
        LogFormatter(LogLevel::Warning).log(Log::Customization)
            << Q_FUNC_INFO << ": a customization file name keeps only its last part:" << name;
    }
    m_customizationFilePath = makeFilePath(m_customizationFolder, fileName);
    m_customizationFileName = fileName;
    Configuration *configuration = currentConfiguration();
    if (configuration && gCoreEnv->isDataLoaded()
        && configuration->generalSettings()->customizationFile() != m_customizationFileName) {
        configuration->generalSettings()->setCustomizationFile(m_customizationFileName);
        configuration->saveGeneralSettings();
    }
    emit customizationFileNameChanged();
}

QString GuiCustomization::makeFilePath(QString const &folder, QString const &name)
{
    return folder.endsWith(QDir::separator()) ? folder + name : folder + QDir::separator() + name;
}

QString GuiCustomization::defaultFactoryFile() const
{
    Configuration *configuration = currentConfiguration();
    QString const name = configuration ? configuration->generalSettings()->defaultCustomizationFile() : QString();
    return Path::instance()->customizationFactoryPath() + (name.isEmpty() ? m_defaultFactoryName : name);
}

QByteArray GuiCustomization::readFile(QString const &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray const bytes = file.readAll();
    if (m_encryptionKey == 0)
        return bytes;
    SimpleCrypt cipher(m_encryptionKey);
    QByteArray const plain = cipher.decryptToByteArray(bytes);
    if (cipher.lastError() != SimpleCrypt::ErrorNoError)
        LogFormatter(LogLevel::Warning).log(Log::Customization) << Q_FUNC_INFO << "Customization decryption failed!";
    return plain;
}

bool GuiCustomization::extractCustomizationJson(QString const &path, QString &text) const
{
    QByteArray bytes = readFile(path);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    while (true) {
        QString const line = lineText(buffer.readLine());
        if (line.isEmpty() || line.startsWith(QLatin1String(JsonSeparator)))
            break;
        text += line;
    }
    return !text.isEmpty();
}

bool GuiCustomization::parseCustomizationJson(QString const &text)
{
    QJsonParseError error;
    QJsonDocument const document = JsonText::parse(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        LogFormatter(LogLevel::Warning).log(Log::Customization).noquote()
            << Q_FUNC_INFO << "Customization json was invalid: " << error.errorString();
        return false;
    }
    m_lastLoadedPath = m_customizationFilePath;
    QJsonObject const json = document.object();
    auto present = [&json](QByteArray const &key) { return json.contains(QString::fromLatin1(key)); };
    auto value = [&json](QByteArray const &key) { return json.value(QString::fromLatin1(key)).toString(); };
    if (present(NameKey))
        setProperty("customizationName", value(NameKey));
    for (Key const &colour : Colours) {
        if (present(colour.key))
            setProperty(colour.property, value(colour.key).toLower());
    }
    for (SizeKey const &size : sizes()) {
        if (present(size.key))
            setProperty(size.property.constData(), value(size.key).toInt());
    }
    // A picture without a name keeps the package's own.
    for (Key const &image : Images) {
        QString const name = value(image.key);
        setProperty(image.property, name.isEmpty() ? QString() : QLatin1String(ImagePrefix) + name);
    }
    for (Key const &entry : Texts)
        setProperty(entry.property, value(entry.key));
    setProperty(RotationKey, value(RotationKey).toInt() != 0);
    for (Key const &flag : Flags)
        setProperty(flag.property, value(flag.key).toInt() != 0);
    if (m_categoriesSelectedTextColor.isEmpty())
        setProperty("categoriesSelectedTextColor", QStringLiteral("#ffffff"));
    return true;
}

bool GuiCustomization::reload(bool force, bool noFallback)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << ": will reload customization if necessary";
    if (!force && m_lastLoadedPath == m_customizationFilePath)
        return true;
    QString text;
    if (extractCustomizationJson(m_customizationFilePath, text)) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "Loading" << m_customizationFilePath;
        if (parseCustomizationJson(text))
            return true;
    }
    if (noFallback || !currentConfiguration()) {
        LogFormatter(LogLevel::Warning).log(Log::Customization)
            << Q_FUNC_INFO << "Could not open customization: " << m_customizationFilePath;
        return false;
    }
    QString const factory = defaultFactoryFile();
    if (!force && m_lastLoadedPath == factory)
        return true;
    // The factory text alone: a current file that did not parse is not read with it.
    QString factoryText;
    if (!extractCustomizationJson(factory, factoryText)) {
        printAssertMsg("", "Failed to load customization AND factory customization files", __FILE__, __LINE__);
        LogFormatter(LogLevel::Error).log(Log::Customization)
            << Q_FUNC_INFO << "Failed to load customization AND factory customization files";
        return false;
    }
    QString const userName
        = QStringLiteral("factory_") + QFileInfo(factory).fileName().remove(QLatin1String(".factory"));
    QDir().mkpath(m_customizationFolder);
    QFile::copy(factory, makeFilePath(m_customizationFolder, userName));
    setCustomizationFileName(userName);
    System::syncFileSystem();
    LogFormatter(LogLevel::Warning).log(Log::Customization)
        << Q_FUNC_INFO << "Successfully extracted factory file: " << userName;
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "Loading" << m_customizationFilePath;
    return parseCustomizationJson(factoryText);
}

void GuiCustomization::cancel() { reload(false, false); }

QByteArray GuiCustomization::getImageFromFile(QString const &imageName, QString const &path) const
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << ":" << imageName;
    return imageInText(readFile(path), imageName);
}

QByteArray GuiCustomization::getImage(QString const &imageName) const
{
    return getImageFromFile(imageName, m_customizationFilePath);
}

QByteArray GuiCustomization::getImageBase64(QString const &source, QString const &path) const
{
    return imageBase64(source, source.startsWith(QLatin1String(ImagePrefix)) ? readFile(path) : QByteArray());
}

QByteArray GuiCustomization::imageBase64(QString const &source, QByteArray const &fileText)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "get image base 64 " << source;
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "get image base 64 " << QUrl(source).toLocalFile();
    // A picture of the file is carried over without its line feed.
    if (source.startsWith(QLatin1String(ImagePrefix)))
        return imageInText(fileText, source.mid(int(qstrlen(ImagePrefix)))).trimmed();
    QString const local = QUrl(source).toLocalFile();
    QFile picture(local);
    if (local.isEmpty() || !picture.open(QIODevice::ReadOnly))
        return QByteArray();
    return picture.readAll().toBase64();
}

QByteArray GuiCustomization::imageInText(QByteArray text, QString const &imageName)
{
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    while (true) {
        QString const line = lineText(buffer.readLine());
        if (line.isEmpty())
            break;
        QJsonDocument const header = JsonText::parse(line.toUtf8());
        if (header.isObject() && header.object().contains(QLatin1String(ImageNameKey))
            && header.object().value(QLatin1String(ImageNameKey)).toString() == imageName)
            return buffer.readLine();
    }
    return QByteArray();
}

QString GuiCustomization::getImageName(QString const &source)
{
    return source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
}

void GuiCustomization::insertImageInFile(QByteArray &text, QString const &imageName, QByteArray const &data)
{
    QJsonObject header;
    header.insert(QLatin1String(ImageNameKey), imageName);
    text += QJsonDocument(header).toJson(QJsonDocument::Compact);
    text += '\n';
    text += data;
    text += '\n';
}

bool GuiCustomization::save()
{
    if (Configuration *configuration = currentConfiguration())
        setCustomizationFileName(configuration->generalSettings()->customizationFile());
    return _save(QString());
}

bool GuiCustomization::_save(QString const &name)
{
    auto textOf = [this](char const *property) {
        QVariant const value = this->property(property);
        return value.userType() == QMetaType::QColor ? value.value<QColor>().name() : value.toString();
    };
    QJsonObject json;
    json.insert(QLatin1String(NameKey), m_customizationName);
    for (Key const &image : Images)
        json.insert(QLatin1String(image.key), getImageName(textOf(image.property)));
    for (Key const &colour : Colours)
        json.insert(QLatin1String(colour.key), textOf(colour.property).toLower());
    for (SizeKey const &size : sizes())
        json.insert(QString::fromLatin1(size.key), QString::number(property(size.property.constData()).toInt()));
    json.insert(QLatin1String(RotationKey), QString::number(int(m_backgroundBeverageRotation)));
    for (Key const &entry : Texts)
        json.insert(QLatin1String(entry.key), textOf(entry.property));
    for (Key const &flag : Flags)
        json.insert(QLatin1String(flag.key), QString::number(int(property(flag.property).toBool())));

    QByteArray content = QJsonDocument(json).toJson(QJsonDocument::Indented);
    content += JsonSeparator;
    content += '\n';
    // Pictures of the file are carried over from the file current before a new name takes effect.
    // The file is read once for all of them.
    QByteArray const previous = readFile(m_customizationFilePath);
    for (Key const &image : Images) {
        QString const source = textOf(image.property);
        insertImageInFile(content, getImageName(source), imageBase64(source, previous));
    }
    if (!name.isEmpty())
        setCustomizationFileName(name);
    if (m_encryptionKey != 0) {
        SimpleCrypt cipher(m_encryptionKey);
        content = cipher.encryptToByteArray(content);
    }

    QString const path = m_customizationFilePath;
    QDir().mkpath(m_customizationFolder);
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        LogFormatter(LogLevel::Error).log(Log::Customization)
            << Q_FUNC_INFO << "Failed to write to customization file" << path;
        return false;
    }
    System::syncFile(path);
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote() << tr("Gui Customization Save");
    reload(true, false);
    return true;
}
