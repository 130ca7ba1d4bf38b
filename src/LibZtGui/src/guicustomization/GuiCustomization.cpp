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
#include "filesystemutility/FileSystemUtility.h"
#include "guicustomization/GuiCustomizationDefaults.h"
#include "guicustomization/GuiCustomizationImageIndex.h"
#include "guimodule/GuiManager.h"
#include "system/SystemRoot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMutexLocker>
#include <QSaveFile>
#include <QUrl>

// Named, not anonymous: the folder's sources are built as one unit.
namespace guicustomizationcore {

using namespace GuiCustomizationDefaults;

char const ImagePrefix[] = "image://customizations/";
char const FactorySuffix[] = ".factory";
// The colour of a tapped tile when the file gives none that is valid.
QColor const DefaultTilesColor(0x00, 0xbf, 0xa5);
char const DefaultSelectedTextColor[] = "#ffffff";

struct Key
{
    char const *key;
    char const *property;
};

// The pictures, in the file's order.
Key const Images[] = { { applicationLogoKey, "logoSource" }, { tossaniFooterLogoKey, "logoTossaniFooterSource" },
    { backgroundKey, "backgroundSource" }, { secondBackgroundKey, "secondBackgroundSource" },
    { circleKey, "recipeCircleSource" }, { leftArrowSmallKey, "leftArrowSmallSource" },
    { leftArrowKey, "leftArrowSource" }, { rightArrowKey, "rightArrowSource" },
    { backgroundBeverageOnKey, "backgroundBeverageOn" }, { backgroundBeverageOffKey, "backgroundBeverageOff" },
    { beverageCarouselBackKey, "beverageCarouselBack" }, { beverageCarouselFrontKey, "beverageCarouselFront" },
    { EnterWebPagesIconKey, "enterWebPagesImageSource" }, { LeaveWebPagesIconKey, "leaveWebPagesImageSource" },
    { useOwnCupImageIconKey, "useOwnCupImageSource" } };
Key const Colours[]
    = { { LightColor1Key, "lightColor1" }, { LightColor2Key, "lightColor2" }, { LightColor3Key, "lightColor3" },
          { DarkColor1Key, "darkColor1" }, { DarkColor2Key, "darkColor2" }, { DarkColor3Key, "darkColor3" } };
Key const Sizes[] = { { Huge1SizeKey, "huge1Size" }, { Huge2SizeKey, "huge2Size" }, { Huge3SizeKey, "huge3Size" },
    { Title1SizeKey, "title1Size" }, { Title2SizeKey, "title2Size" }, { Title3SizeKey, "title3Size" },
    { Title4SizeKey, "title4Size" }, { Title5SizeKey, "title5Size" }, { Body1SizeKey, "body1Size" },
    { Body2SizeKey, "body2Size" }, { Body3SizeKey, "body3Size" }, { Body4SizeKey, "body4Size" },
    { Body5SizeKey, "body5Size" }, { Body6SizeKey, "body6Size" }, { Body7SizeKey, "body7Size" },
    { Body8SizeKey, "body8Size" }, { Body9SizeKey, "body9Size" }, { Body10SizeKey, "body10Size" },
    { Body11SizeKey, "body11Size" }, { Body12SizeKey, "body12Size" }, { Body13SizeKey, "body13Size" },
    { Body14SizeKey, "body14Size" }, { Body15SizeKey, "body15Size" }, { Body16SizeKey, "body16Size" },
    { Body17SizeKey, "body17Size" } };
Key const Flags[] = { { backgroundCustomizationKey, "backgroundCustomizationTransparent" },
    { nutritionalInformationSeparatorsKey, "nutritionalInformationsSeparatorsTransparent" },
    { headerShadesCustomizationKey, "headerShadesCustomizationTransparent" } };

// The last part of a customization file name; empty when it names no file.
QString customizationFileNameOf(QString const &name)
{
    QString const fileName = QFileInfo(name).fileName();
    return fileName == QLatin1String(".") || fileName == QLatin1String("..") ? QString() : fileName;
}

} // namespace guicustomizationcore

using namespace guicustomizationcore;

Configuration *GuiCustomization::currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

bool GuiCustomization::isPlainFileName(QString const &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0)) && name != QLatin1String(".") && name != QLatin1String("..");
}

GuiCustomization::GuiCustomization(QObject *parent)
    : QObject(parent)
{
    construct();
}

GuiCustomization::GuiCustomization(DeferredConstruction, QObject *parent)
    : QObject(parent)
{
}

GuiCustomization::~GuiCustomization() = default;

void GuiCustomization::construct()
{
    QString const defaultName = gCoreEnv && gCoreEnv->coreSettings()
        ? gCoreEnv->coreSettings()->stringOptionalSetting(QStringLiteral("gui/defaultGuiCustomization"), QString())
        : QString();
    m_defaultFactoryName = defaultName + QLatin1String(FactorySuffix);
    m_customizationFolder = Path::instance()->customizationFolderPath();
    // The model's default file until the configuration names one; not stored into the configuration.
    m_customizationFileName = QFileInfo(defaultName).fileName();
    if (!m_customizationFileName.isEmpty())
        m_customizationFilePath = makeFilePath(m_customizationFolder, m_customizationFileName);
    publishImages(false);
    if (!QDir().mkpath(m_customizationFolder)) {
        LogFormatter(LogLevel::Error).log(Log::Customization)
            << Q_FUNC_INFO << "Could not create the customization folder" << m_customizationFolder;
    }
    if (Configuration *configuration = currentConfiguration())
        setCustomizationFileName(configuration->generalSettings()->customizationFile());
    reload(false, false);
    refreshCustomizationFiles();
    createWebuiFolders();
}

bool GuiCustomization::usesNativeGui() const { return GuiManager::useNativeGUI(); }

template <typename T> void GuiCustomization::assign(T &member, T const &value, void (GuiCustomization::*changed)())
{
    if (member == value)
        return;
    member = value;
    emit(this->*changed)();
}

void GuiCustomization::setCustomizationFiles(QStringList const &files)
{
    assign(m_customizationFiles, files, &GuiCustomization::customizationFilesChanged);
}

QString GuiCustomization::customizationName() const
{
    return m_customizationName.mid(m_customizationName.lastIndexOf(QLatin1Char('/')) + 1);
}

void GuiCustomization::setCustomizationName(QString const &value)
{
    assign(m_customizationName, value, &GuiCustomization::customizationNameChanged);
}
void GuiCustomization::setLogoSource(QString const &value)
{
    assign(m_logoSource, value, &GuiCustomization::logoSourceChanged);
}
void GuiCustomization::setLogoTossaniFooterSource(QString const &value)
{
    assign(m_logoTossaniFooterSource, value, &GuiCustomization::logoTossaniFooterSourceChanged);
}
void GuiCustomization::setBackgroundSource(QString const &value)
{
    assign(m_backgroundSource, value, &GuiCustomization::backgroundSourceChanged);
}
void GuiCustomization::setSecondBackgroundSource(QString const &value)
{
    assign(m_secondBackgroundSource, value, &GuiCustomization::secondBackgroundSourceChanged);
}
void GuiCustomization::setRecipeCircleSource(QString const &value)
{
    assign(m_recipeCircleSource, value, &GuiCustomization::recipeCircleSourceChanged);
}
void GuiCustomization::setLightColor1(QString const &value)
{
    assign(m_lightColor1, value.toLower(), &GuiCustomization::lightColor1Changed);
}
void GuiCustomization::setLightColor2(QString const &value)
{
    assign(m_lightColor2, value.toLower(), &GuiCustomization::lightColor2Changed);
}
void GuiCustomization::setLightColor3(QString const &value)
{
    assign(m_lightColor3, value.toLower(), &GuiCustomization::lightColor3Changed);
}
void GuiCustomization::setDarkColor1(QString const &value)
{
    assign(m_darkColor1, value.toLower(), &GuiCustomization::darkColor1Changed);
}
void GuiCustomization::setDarkColor2(QString const &value)
{
    assign(m_darkColor2, value.toLower(), &GuiCustomization::darkColor2Changed);
}
void GuiCustomization::setDarkColor3(QString const &value)
{
    assign(m_darkColor3, value.toLower(), &GuiCustomization::darkColor3Changed);
}
void GuiCustomization::setHuge1Size(int value) { assign(m_huge1Size, value, &GuiCustomization::huge1SizeChanged); }
void GuiCustomization::setHuge2Size(int value) { assign(m_huge2Size, value, &GuiCustomization::huge2SizeChanged); }
void GuiCustomization::setHuge3Size(int value) { assign(m_huge3Size, value, &GuiCustomization::huge3SizeChanged); }
void GuiCustomization::setTitle1Size(int value) { assign(m_title1Size, value, &GuiCustomization::title1SizeChanged); }
void GuiCustomization::setTitle2Size(int value) { assign(m_title2Size, value, &GuiCustomization::title2SizeChanged); }
void GuiCustomization::setTitle3Size(int value) { assign(m_title3Size, value, &GuiCustomization::title3SizeChanged); }
void GuiCustomization::setTitle4Size(int value) { assign(m_title4Size, value, &GuiCustomization::title4SizeChanged); }
void GuiCustomization::setTitle5Size(int value) { assign(m_title5Size, value, &GuiCustomization::title5SizeChanged); }
void GuiCustomization::setBody1Size(int value) { assign(m_body1Size, value, &GuiCustomization::body1SizeChanged); }
void GuiCustomization::setBody2Size(int value) { assign(m_body2Size, value, &GuiCustomization::body2SizeChanged); }
void GuiCustomization::setBody3Size(int value) { assign(m_body3Size, value, &GuiCustomization::body3SizeChanged); }
void GuiCustomization::setBody4Size(int value) { assign(m_body4Size, value, &GuiCustomization::body4SizeChanged); }
void GuiCustomization::setBody5Size(int value) { assign(m_body5Size, value, &GuiCustomization::body5SizeChanged); }
void GuiCustomization::setBody6Size(int value) { assign(m_body6Size, value, &GuiCustomization::body6SizeChanged); }
void GuiCustomization::setBody7Size(int value) { assign(m_body7Size, value, &GuiCustomization::body7SizeChanged); }
void GuiCustomization::setBody8Size(int value) { assign(m_body8Size, value, &GuiCustomization::body8SizeChanged); }
void GuiCustomization::setBody9Size(int value) { assign(m_body9Size, value, &GuiCustomization::body9SizeChanged); }
void GuiCustomization::setBody10Size(int value) { assign(m_body10Size, value, &GuiCustomization::body10SizeChanged); }
void GuiCustomization::setBody11Size(int value) { assign(m_body11Size, value, &GuiCustomization::body11SizeChanged); }
void GuiCustomization::setBody12Size(int value) { assign(m_body12Size, value, &GuiCustomization::body12SizeChanged); }
void GuiCustomization::setBody13Size(int value) { assign(m_body13Size, value, &GuiCustomization::body13SizeChanged); }
void GuiCustomization::setBody14Size(int value) { assign(m_body14Size, value, &GuiCustomization::body14SizeChanged); }
void GuiCustomization::setBody15Size(int value) { assign(m_body15Size, value, &GuiCustomization::body15SizeChanged); }
void GuiCustomization::setBody16Size(int value) { assign(m_body16Size, value, &GuiCustomization::body16SizeChanged); }
void GuiCustomization::setBody17Size(int value) { assign(m_body17Size, value, &GuiCustomization::body17SizeChanged); }
void GuiCustomization::setLeftArrowSmallSource(QString const &value)
{
    assign(m_leftArrowSmallSource, value, &GuiCustomization::leftArrowSmallSourceChanged);
}
void GuiCustomization::setLeftArrowSource(QString const &value)
{
    assign(m_leftArrowSource, value, &GuiCustomization::leftArrowSourceChanged);
}
void GuiCustomization::setRightArrowSource(QString const &value)
{
    assign(m_rightArrowSource, value, &GuiCustomization::rightArrowSourceChanged);
}
void GuiCustomization::setBackgroundBeverageOn(QString const &value)
{
    assign(m_backgroundBeverageOn, value, &GuiCustomization::backgroundBeverageOnChanged);
}
void GuiCustomization::setBackgroundBeverageOff(QString const &value)
{
    assign(m_backgroundBeverageOff, value, &GuiCustomization::backgroundBeverageOffChanged);
}
void GuiCustomization::setBeverageCarouselFront(QString const &value)
{
    assign(m_beverageCarouselFront, value, &GuiCustomization::beverageCarouselFrontChanged);
}
void GuiCustomization::setBeverageCarouselBack(QString const &value)
{
    assign(m_beverageCarouselBack, value, &GuiCustomization::beverageCarouselBackChanged);
}
void GuiCustomization::setBackgroundBeverageRotation(int value)
{
    assign(m_backgroundBeverageRotation, value, &GuiCustomization::backgroundBeverageRotationChanged);
}
void GuiCustomization::setBackgroundCustomizationTransparent(bool value)
{
    assign(m_backgroundCustomizationTransparent, value, &GuiCustomization::backgroundCustomizationTransparentChanged);
}
void GuiCustomization::setNutritionalInformationsSeparatorsTransparent(bool value)
{
    assign(m_nutritionalInformationsSeparatorsTransparent, value,
        &GuiCustomization::nutritionalInformationsSeparatorsTransparentChanged);
}
void GuiCustomization::setHeaderShadesCustomizationTransparent(bool value)
{
    assign(
        m_headerShadesCustomizationTransparent, value, &GuiCustomization::headerShadesCustomizationTransparentChanged);
}
void GuiCustomization::setCategoriesBackgroundColor(QString const &value)
{
    assign(m_categoriesBackgroundColor, value, &GuiCustomization::categoriesBackgroundColorChanged);
}
void GuiCustomization::setCategoriesSelectedTextColor(QString const &value)
{
    assign(m_categoriesSelectedTextColor, value, &GuiCustomization::categoriesSelectedTextColorChanged);
}
void GuiCustomization::setEnterWebPagesImageSource(QString const &value)
{
    assign(m_enterWebPagesImageSource, value, &GuiCustomization::enterWebPagesImageSourceChanged);
}
void GuiCustomization::setLeaveWebPagesImageSource(QString const &value)
{
    assign(m_leaveWebPagesImageSource, value, &GuiCustomization::leaveWebPagesImageSourceChanged);
}
void GuiCustomization::setUseOwnCupImageSource(QString const &value)
{
    assign(m_useOwnCupImageSource, value, &GuiCustomization::useOwnCupImageSourceChanged);
}

void GuiCustomization::setTilesColorOnSelection(QColor const &value)
{
    if (value.isValid())
        assign(m_tilesColorOnSelection, value, &GuiCustomization::tilesColorOnSelectionChanged);
}

QString GuiCustomization::logoTossaniFooter() const
{
    Configuration *configuration = currentConfiguration();
    return configuration && configuration->generalSettings()->showTossaniFooterLogo() ? m_logoTossaniFooterSource
                                                                                      : QString();
}

void GuiCustomization::setEncryptionKey(unsigned long long key)
{
    if (m_encryptionState != EncryptionNotYetKnown && key == m_encryptionKey)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Customization)
        << Q_FUNC_INFO << "New customization encryption key has been set";
    m_encryptionKey = key;
    m_encryptionState = key != 0 ? EncryptionEnciphered : EncryptionPlain;
    QStringList sources;
    for (Key const &image : Images)
        sources.append(property(image.property).toString());
    publishImages(false);
    reload(true, false);
    // A source the reload left as it was now names a picture read under the new key (before the first key every
    // picture is the built-in one): its change signal tells the views and the bridge to read it again.
    QMetaObject const *const meta = metaObject();
    for (int index = 0; index < sources.size(); ++index) {
        char const *const name = Images[index].property;
        if (!sources.at(index).isEmpty() && property(name).toString() == sources.at(index))
            meta->property(meta->indexOfProperty(name)).notifySignal().invoke(this, Qt::DirectConnection);
    }
}

void GuiCustomization::onConfigurationChanged(Configuration const *)
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return;
    setCustomizationFileName(configuration->generalSettings()->customizationFile());
    if (!m_customizationFilePath.isEmpty() && !QFileInfo::exists(m_customizationFilePath)) {
        LogFormatter(LogLevel::Info).log(Log::Global)
            << Q_FUNC_INFO
            << "Customization file in configuration does not exist in user folder, searching associated factory file";
        QString const factoryFolder = Path::instance()->customizationFactoryPath();
        // The name as kept by setCustomizationFileName: a name from the configuration reaches no other folder.
        QString const associated = makeFilePath(factoryFolder, m_customizationFileName + QLatin1String(FactorySuffix));
        auto copyIn = [this](QString const &factory) {
            QString const name = QFileInfo(factory).completeBaseName();
            QString const target = makeFilePath(m_customizationFolder, name);
            bool const copied = QFile::copy(factory, target);
            System::syncFileSystem();
            // A name without its file would be current with nothing to read or export.
            if (!copied && !QFileInfo(target).isFile()) {
                LogFormatter(LogLevel::Error).log(Log::Global)
                    << Q_FUNC_INFO << "Couldn't copy factory customization file" << factory << "to" << target;
                return;
            }
            setCustomizationFileName(name);
        };
        if (QFileInfo(associated).isFile()) {
            copyIn(associated);
        } else {
            LogFormatter(LogLevel::Info).log(Log::Global)
                << Q_FUNC_INFO << "No associated factory file found, using default file";
            QString const fallback = defaultFactoryFile();
            if (QFileInfo(fallback).isFile()) {
                copyIn(fallback);
            } else {
                LogFormatter(LogLevel::Error).log(Log::Global)
                    << Q_FUNC_INFO << "Couldn't find factory default customization file " << m_defaultFactoryName;
            }
        }
        // Also after the associated copy: the list follows every change of the folder.
        refreshCustomizationFiles();
    }
    followWebuiConfiguration();
}

void GuiCustomization::setCustomizationFileName(QString const &name)
{
    QString const fileName = customizationFileNameOf(name);
    if (fileName.isEmpty() || fileName == m_customizationFileName)
        return;
    if (fileName != name) {
        LogFormatter(LogLevel::Warning).log(Log::Customization)
            << Q_FUNC_INFO << ": a customization file name keeps only its last part:" << name;
    }
    m_customizationFilePath = makeFilePath(m_customizationFolder, fileName);
    m_customizationFileName = fileName;
    publishImages(false);
    Configuration *configuration = currentConfiguration();
    if (configuration && gCoreEnv->isDataLoaded()
        && configuration->generalSettings()->customizationFile() != m_customizationFileName) {
        configuration->generalSettings()->setCustomizationFile(m_customizationFileName);
        // The file is current all the same; the next save of the general settings stores its name.
        if (!configuration->saveGeneralSettings()) {
            LogFormatter(LogLevel::Error).log(Log::Customization)
                << Q_FUNC_INFO << ": Couldn't store the customization file name" << m_customizationFileName;
        }
    }
    emit customizationFileNameChanged();
}

void GuiCustomization::refreshCustomizationFiles()
{
    setCustomizationFiles(
        QDir(m_customizationFolder).entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Unsorted));
}

bool GuiCustomization::isGuiCustomizationFilesLimitReached() const
{
    QStringList const entries
        = QDir(m_customizationFolder)
              .entryList({ QStringLiteral("*.json") }, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    return entries.size() > 19;
}

QString GuiCustomization::makeFilePath(QString const &folder, QString const &name)
{
    return folder.endsWith(QDir::separator()) ? folder + name : folder + QDir::separator() + name;
}

void GuiCustomization::normalizeFilenameAsJson(QString &name)
{
    QStringList const parts = name.split(QLatin1Char('.'));
    if (parts.size() < 2 || parts.last() != QLatin1String("json"))
        name += QLatin1String(".json");
}

QString GuiCustomization::defaultFactoryFile() const
{
    Configuration *configuration = currentConfiguration();
    QString name = configuration ? configuration->generalSettings()->defaultCustomizationFile() : QString();
    // The column comes with imported groups: only a plain name stays in the factory folder.
    if (!name.isEmpty() && !isPlainFileName(name)) {
        LogFormatter(LogLevel::Warning).log(Log::Customization)
            << Q_FUNC_INFO
            << ": default customization file is not a plain file name, using the default factory file:" << name;
        name.clear();
    }
    return Path::instance()->customizationFactoryPath() + (name.isEmpty() ? m_defaultFactoryName : name);
}

bool GuiCustomization::extractCustomizationJson(QString const &path, QString &text) const
{
    bool const enciphered = m_encryptionState == EncryptionEnciphered;
    QByteArray bytes;
    if (!GuiCustomizationImageIndex::readFile(path, enciphered, m_encryptionKey, bytes) && enciphered)
        return false;
    return appendJsonSection(bytes, text);
}

bool GuiCustomization::appendJsonSection(QByteArray const &bytes, QString &text)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    while (true) {
        QByteArray const line = buffer.readLine();
        int const nul = line.indexOf('\0');
        QString const lineText = QString::fromUtf8(nul < 0 ? line : line.left(nul));
        if (lineText.isEmpty() || lineText.startsWith(QLatin1String(jsonSeparator)))
            break;
        text += lineText;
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
    auto present = [&json](char const *key) { return json.contains(QLatin1String(key)); };
    auto value = [&json](char const *key) { return json.value(QLatin1String(key)).toString(); };
    if (present(NameKey))
        setCustomizationName(value(NameKey));
    for (Key const &colour : Colours) {
        if (present(colour.key))
            setProperty(colour.property, value(colour.key));
    }
    for (Key const &size : Sizes) {
        if (present(size.key))
            setProperty(size.property, value(size.key).toInt());
    }
    // A picture without a name keeps the package's own.
    for (Key const &image : Images) {
        QString const name = value(image.key);
        setProperty(image.property, name.isEmpty() ? QString() : QLatin1String(ImagePrefix) + name);
    }
    QColor const tiles(value(TilesColorOnSelection));
    setTilesColorOnSelection(tiles.isValid() ? tiles : DefaultTilesColor);
    setCategoriesBackgroundColor(value(CategoriesBGColorKey));
    // Set once: an empty text is the default, with no change signal in between.
    QString const selectedText = value(CategoriesTextColorKey);
    setCategoriesSelectedTextColor(selectedText.isEmpty() ? QLatin1String(DefaultSelectedTextColor) : selectedText);
    setBackgroundBeverageRotation(value(bgrdBeveragerotationKey).toInt());
    for (Key const &flag : Flags)
        setProperty(flag.property, value(flag.key).toInt() != 0);
    return true;
}

bool GuiCustomization::reload(bool force, bool noFallback)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << ": will reload customization if necessary";
    if (!force && m_lastLoadedPath == m_customizationFilePath) {
        if (!images()->isIndexed() && m_encryptionState != EncryptionNotYetKnown)
            publishImages(true);
        return true;
    }
    std::shared_ptr<GuiCustomizationImageIndex const> indexed;
    bool const loaded = [this, force, noFallback, &indexed] {
        QString text;
        bool extracted = false;
        if (m_encryptionState == EncryptionNotYetKnown) {
            extracted = extractCustomizationJson(m_customizationFilePath, text);
        } else {
            // Pictures and JSON section are read alike once the key is known: the file is read and deciphered once.
            bool const enciphered = m_encryptionState == EncryptionEnciphered;
            QByteArray bytes;
            bool read = false;
            indexed = GuiCustomizationImageIndex::build(
                m_customizationFilePath, enciphered, m_encryptionKey, &bytes, &read);
            extracted = (read || !enciphered) && appendJsonSection(bytes, text);
        }
        if (extracted) {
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
            = QStringLiteral("factory_") + QFileInfo(factory).fileName().remove(QLatin1String(FactorySuffix));
        QDir().mkpath(m_customizationFolder);
        QString const target = makeFilePath(m_customizationFolder, userName);
        // A file of that name already there is kept, and is the copy.
        if (!QFile::copy(factory, target) && !QFileInfo(target).isFile()) {
            LogFormatter(LogLevel::Error).log(Log::Customization)
                << Q_FUNC_INFO << "Couldn't copy factory customization file" << factory << "to" << target;
            // The factory values are shown, but no name is made current without its file.
            LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "Loading" << factory;
            return parseCustomizationJson(factoryText);
        }
        setCustomizationFileName(userName);
        System::syncFileSystem();
        refreshCustomizationFiles();
        LogFormatter(LogLevel::Warning).log(Log::Customization)
            << Q_FUNC_INFO << "Successfully extracted factory file: " << userName;
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "Loading" << m_customizationFilePath;
        return parseCustomizationJson(factoryText);
    }();
    // Each load indexes the pictures of the file that is current after it; before the first key they are read only
    // when asked for, since a plain file read as cipher text before the key would only warn.
    if (indexed && indexed->path() == m_customizationFilePath)
        setImages(std::move(indexed));
    else
        publishImages(m_encryptionState != EncryptionNotYetKnown);
    return loaded;
}

void GuiCustomization::cancel() { reload(false, false); }

bool GuiCustomization::selectCustomization(int index)
{
    if (index < 0 || index >= m_customizationFiles.size())
        return false;
    QString const previous = m_customizationFileName;
    QString const selected = m_customizationFiles.at(index);
    setCustomizationFileName(selected);
    if (!reload(false, true)) {
        if (gCoreEnv) {
            gCoreEnv->displayToast(
                tr("Could not open customization json: %1", "Customization json selection failed").arg(selected));
        }
        setCustomizationFileName(previous);
        reload(false, false);
    }
    return false;
}

void GuiCustomization::publishImages(bool indexed)
{
    bool const decipher = m_encryptionState != EncryptionPlain;
    setImages(indexed ? GuiCustomizationImageIndex::build(m_customizationFilePath, decipher, m_encryptionKey)
                      : GuiCustomizationImageIndex::unbuilt(m_customizationFilePath, decipher, m_encryptionKey));
}

void GuiCustomization::setImages(std::shared_ptr<GuiCustomizationImageIndex const> images)
{
    QMutexLocker const lock(&m_imagesMutex);
    m_images = std::move(images);
}

std::shared_ptr<GuiCustomizationImageIndex const> GuiCustomization::images() const
{
    QMutexLocker const lock(&m_imagesMutex);
    return m_images;
}

QByteArray GuiCustomization::getImageFromFile(QString const &imageName, QString const &path) const
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << ":" << imageName;
    QByteArray text;
    GuiCustomizationImageIndex::readFile(path, m_encryptionState != EncryptionPlain, m_encryptionKey, text);
    return GuiCustomizationImageIndex::orBuiltIn(GuiCustomizationImageIndex::scan(text, imageName), imageName);
}

QByteArray GuiCustomization::getImage(QString const &imageName) const
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO << ":" << imageName;
    return images()->image(imageName);
}

QByteArray GuiCustomization::getImageBase64(QString const &source, QString const &path) const
{
    // Read as the save writes: before the first key a plain file's pictures are kept, not replaced.
    bool const decipher = m_encryptionState == EncryptionEnciphered;
    std::shared_ptr<GuiCustomizationImageIndex const> current = images();
    // The index of the current file when it is that one and still as indexed.
    if (current->path() != path || current->decipher() != decipher || !current->isCurrent())
        current = GuiCustomizationImageIndex::unbuilt(path, decipher, m_encryptionKey);
    return imageBase64(source, *current);
}

QByteArray GuiCustomization::imageBase64(QString const &source, GuiCustomizationImageIndex const &previous)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "get image base 64 " << source;
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "get image base 64 " << QUrl(source).toLocalFile();
    // A picture of the file is carried over without its line feed.
    if (source.startsWith(QLatin1String(ImagePrefix)))
        return previous.image(source.mid(int(qstrlen(ImagePrefix)))).trimmed();
    QString const local = QUrl(source).toLocalFile();
    if (local.isEmpty())
        return QByteArray();
    if (!isAllowedImageFile(local)) {
        LogFormatter(LogLevel::Warning).log(Log::Customization)
            << Q_FUNC_INFO << "Picture outside the allowed folders not stored:" << local;
        return QByteArray();
    }
    QFile picture(local);
    if (!picture.open(QIODevice::ReadOnly))
        return QByteArray();
    return picture.readAll().toBase64();
}

bool GuiCustomization::isAllowedImageFile(QString const &path)
{
    Path const *paths = Path::instance();
    QStringList folders { paths->customizationFolderPath(), paths->customizationFactoryPath(),
        paths->imagesFolderPath(), paths->downloadPath() };
    if (gCoreEnv && gCoreEnv->hardwareSettings()) {
        QString const usb
            = gCoreEnv->hardwareSettings()->stringOptionalSetting(QStringLiteral("hardware/usbPath"), QString());
        if (!usb.isEmpty())
            folders.append(zttools::system::SystemRoot::path(usb));
    }
    for (QString const &folder : folders) {
        if (FileSystemUtility::isInFolder(path, folder))
            return true;
    }
    return false;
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

bool GuiCustomization::saveAs(QString name)
{
    if (!isPlainFileName(name)) {
        LogFormatter(LogLevel::Warning).log(Log::Customization)
            << Q_FUNC_INFO << "Refused customization file name:" << name;
        return false;
    }
    normalizeFilenameAsJson(name);
    bool const saved = _save(name);
    refreshCustomizationFiles();
    return saved;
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
    for (Key const &size : Sizes)
        json.insert(QLatin1String(size.key), QString::number(property(size.property).toInt()));
    json.insert(QLatin1String(bgrdBeveragerotationKey), QString::number(m_backgroundBeverageRotation));
    // A translucent colour keeps its alpha; an opaque one is written as before.
    json.insert(QLatin1String(TilesColorOnSelection),
        m_tilesColorOnSelection.name(m_tilesColorOnSelection.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb));
    json.insert(QLatin1String(CategoriesBGColorKey), m_categoriesBackgroundColor);
    json.insert(QLatin1String(CategoriesTextColorKey), m_categoriesSelectedTextColor);
    for (Key const &flag : Flags)
        json.insert(QLatin1String(flag.key), QString::number(int(property(flag.property).toBool())));

    QByteArray content = QJsonDocument(json).toJson(QJsonDocument::Indented);
    content += jsonSeparator;
    content += '\n';
    // Pictures of the file are carried over from the file current before a new name takes effect, read once for
    // all of them (its index when it is still current). They are read as the text is written: before the first key
    // the file is plain, and deciphering it would replace each of its pictures by a built-in one.
    bool const decipher = m_encryptionState == EncryptionEnciphered;
    std::shared_ptr<GuiCustomizationImageIndex const> previous = images();
    if (previous->decipher() != decipher || !previous->isCurrent())
        previous = GuiCustomizationImageIndex::build(m_customizationFilePath, decipher, m_encryptionKey);
    for (Key const &image : Images) {
        QString const source = textOf(image.property);
        insertImageInFile(content, getImageName(source), imageBase64(source, *previous));
    }
    if (m_encryptionState == EncryptionEnciphered) {
        SimpleCrypt cipher(m_encryptionKey);
        content = cipher.encryptToByteArray(content);
    }

    // A new name becomes current, and reaches the configuration, only once its file is written.
    QString path = m_customizationFilePath;
    QString const fileName = customizationFileNameOf(name);
    if (!fileName.isEmpty())
        path = makeFilePath(m_customizationFolder, fileName);
    QDir().mkpath(m_customizationFolder);
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        LogFormatter(LogLevel::Error).log(Log::Customization)
            << Q_FUNC_INFO << "Failed to write to customization file" << path;
        return false;
    }
    if (!System::syncFile(path)) {
        LogFormatter(LogLevel::Error).log(Log::Customization)
            << Q_FUNC_INFO << "Failed to sync customization file" << path;
        return false;
    }
    if (!name.isEmpty())
        setCustomizationFileName(name);
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote() << tr("Gui Customization Save");
    reload(true, false);
    return true;
}
