#include "bridge/localimagestore/LocalImageStore.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guicustomization/GuiCustomization.h"
#include "guienvironment/GuiEnvironment.h"
#include "machine/LocalClock.h"
#include "system/SystemRoot.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace bridge {

QString const LocalImageStore::TamberFolder = QStringLiteral("/tmp/tamber/");
QString const LocalImageStore::ImageFolder = LocalImageStore::TamberFolder + QStringLiteral("images/");
QString const LocalImageStore::NutritionalFolder = LocalImageStore::ImageFolder + QStringLiteral("nutritional/");
QString const LocalImageStore::CanisterProductFolder
    = LocalImageStore::ImageFolder + QStringLiteral("canister_product/");
QString const LocalImageStore::BeverageFolder = LocalImageStore::ImageFolder + QStringLiteral("beverage/");
QString const LocalImageStore::CanisterFolder = LocalImageStore::ImageFolder + QStringLiteral("canister/");
QString const LocalImageStore::CupTypeFolder = LocalImageStore::ImageFolder + QStringLiteral("cup_type/");
QString const LocalImageStore::CategoryFolder = LocalImageStore::ImageFolder + QStringLiteral("category/");
QString const LocalImageStore::ProductFilterFolder = LocalImageStore::ImageFolder + QStringLiteral("product_filter/");

uint qHash(LocalImageStore::Key const &key, uint seed)
{
    return ::qHash(key.name.value_or(QString()), seed) ^ (::qHash(key.id.value_or(-1), seed) << 1);
}

uint qHash(LocalImageStore::ImgEntity entity, uint seed) { return ::qHash(static_cast<int>(entity), seed); }

namespace {

// The folders from the store's top folder down to the folder itself, each ending with "/".
QStringList foldersOnTheWay(QString const &folder)
{
    QStringList folders;
    if (!folder.startsWith(LocalImageStore::TamberFolder))
        return { folder };
    folders.append(LocalImageStore::TamberFolder);
    QStringList const parts
        = folder.mid(LocalImageStore::TamberFolder.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = LocalImageStore::TamberFolder;
    for (QString const &part : parts) {
        current += part + QLatin1Char('/');
        folders.append(current);
    }
    return folders;
}

// A real folder of this process's user that nobody else may enter.
bool isPrivateFolder(QString const &path)
{
    struct stat status
    {
    };
    // Without its trailing "/", so that a link is looked at, not followed.
    QString const plain = path.endsWith(QLatin1Char('/')) ? path.chopped(1) : path;
    QByteArray const name = QFile::encodeName(plain);
    if (::lstat(name.constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

// Creates the missing folders on the way, closed to others; an existing one is left as it is.
bool makeFolders(QString const &folder)
{
    QString const root = zttools::system::SystemRoot::root();
    if (!root.isEmpty())
        QDir().mkpath(root + QStringLiteral("/tmp"));
    bool made = true;
    for (QString const &each : foldersOnTheWay(folder)) {
        QByteArray const name = QFile::encodeName(LocalImageStore::rootedFolder(each));
        if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
            made = false;
    }
    return made;
}

// Every folder on the way to the store's folder (below the system root) passes isPrivateFolder; the first
// that fails is logged.
bool checkFolders(QString const &folder)
{
    for (QString const &each : foldersOnTheWay(folder)) {
        QString const rooted = LocalImageStore::rootedFolder(each);
        if (!isPrivateFolder(rooted)) {
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << "Refusing image folder that is not a private folder of this user:" << rooted;
            return false;
        }
    }
    return true;
}

// A plain base name: not empty, no folder separator, no "..", no NUL.
bool isPlainBaseName(QString const &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QStringLiteral("..")) && !name.contains(QChar(0));
}

QString const emptyPath;

} // namespace

LocalImageStore::LocalImageStore()
{
    m_entities.insert(ImgEntity::NutritionalImage, { {}, NutritionalFolder });
    m_entities.insert(ImgEntity::CanisterProductImage, { {}, CanisterProductFolder });
    m_entities.insert(ImgEntity::BeverageImage, { {}, BeverageFolder });
    m_entities.insert(ImgEntity::CanisterImage, { {}, CanisterFolder });
    m_entities.insert(ImgEntity::CupTypeImage, { {}, CupTypeFolder });
    m_entities.insert(ImgEntity::CategoryImage, { {}, CategoryFolder });
    m_entities.insert(ImgEntity::GuiCustomizationImage, { {}, ImageFolder });
    m_entities.insert(ImgEntity::ProductFilterImage, { {}, ProductFilterFolder });
    createDirectories();
}

LocalImageStore::~LocalImageStore()
{
    // The core and the log manager may be gone by now: delete quietly.
    removeFiles(false);
}

LocalImageStore &LocalImageStore::instance()
{
    static LocalImageStore store;
    store.switchTo(gCoreEnv ? gCoreEnv->configuration() : nullptr);
    return store;
}

void LocalImageStore::setConfiguration(Configuration *configuration) { switchTo(configuration); }

void LocalImageStore::switchTo(Configuration *configuration)
{
    bool const servedIsGone = m_serving && m_configuration.isNull();
    if (m_configuration.data() == configuration && !servedIsGone)
        return;
    clear();
    m_configuration = configuration;
    m_serving = configuration != nullptr;
}

void LocalImageStore::clear() { removeFiles(true); }

void LocalImageStore::removeFiles(bool report)
{
    for (ImgEntityData &entity : m_entities) {
        for (CacheData const &data : qAsConst(entity.cache)) {
            if (report) {
                if (QFile::exists(data.path) && !QFile::remove(data.path))
                    LogFormatter(LogLevel::Error).log(Log::Configuration)
                        << Q_FUNC_INFO << "Unable to remove " << data.path;
            } else {
                std::remove(QFile::encodeName(data.path).constData());
            }
        }
        entity.cache.clear();
    }
}

QString LocalImageStore::rootedFolder(QString const &folder) { return zttools::system::SystemRoot::path(folder); }

void LocalImageStore::createDirectories()
{
    for (ImgEntityData const &entity : qAsConst(m_entities)) {
        if (!makeFolders(entity.folder))
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << "Unable to create path " << rootedFolder(entity.folder);
    }
}

QString LocalImageStore::imageNameFromId(int id)
{
    return QStringLiteral("%1_%2").arg(id).arg(LocalClock::now().toString(QStringLiteral("yyyyMMddhhmmss")));
}

QString LocalImageStore::imageNameFromTypeId(QString const &field, int id)
{
    return QStringLiteral("%1_%2").arg(field, imageNameFromId(id));
}

QString const &LocalImageStore::getImage(
    CacheMap &cache, Key const &key, QString const &fileName, QString const &folder, Loader const &loader)
{
    QByteArray const text = loader(key);
    quint16 const checksum = qChecksum(text.constData(), static_cast<uint>(text.size()));
    if (text.isEmpty())
        return emptyPath;
    auto const found = cache.find(key);
    if (found != cache.end()) {
        if (found->checksum == checksum && QFileInfo::exists(found->path))
            return found->path;
        QFile::remove(found->path);
    }
    QString const path = saveImage(text, folder, fileName);
    CacheData &data = cache[key];
    data.path = path;
    data.checksum = checksum;
    return data.path;
}

QString LocalImageStore::saveImage(QByteArray const &base64, QString const &folder, QString const &fileName)
{
    if (!folder.endsWith(QLatin1Char('/'))) {
        printReleaseAssertMsg("directoryAbsolutePath.endsWith(\"/\")",
            "LocalImageStore::saveImage accepts only directory path ending with \u201c/\u201d.", __FILE__, __LINE__);
        std::exit(1);
    }
    QImage const image = QImage::fromData(QByteArray::fromBase64(base64));
    QString const rooted = rootedFolder(folder);
    QString const path = rooted + fileName + QStringLiteral(".PNG");
    makeFolders(folder);
    if (!checkFolders(folder))
        throw std::runtime_error(QStringLiteral("Could not open %1").arg(path).toStdString());

    // Written beside the name and renamed over it: a link at the name is replaced, not followed.
    QTemporaryFile file(rooted + QStringLiteral(".") + fileName + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(true);
    if (!file.open())
        throw std::runtime_error(QStringLiteral("Could not open %1").arg(path).toStdString());
    if (image.isNull() || !image.save(&file, "PNG") || !file.flush())
        throw std::runtime_error(QStringLiteral("Could not save %1").arg(path).toStdString());
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        throw std::runtime_error(QStringLiteral("Could not save %1").arg(path).toStdString());
    file.setAutoRemove(false);
    return path;
}

QString LocalImageStore::configurationImage(ImgEntity entity, Key const &key, QString const &fileName,
    std::function<QByteArray(Configuration *)> const &load) const
{
    Configuration *const configuration = m_configuration.data();
    if (!configuration)
        return QString();
    ImgEntityData &data = m_entities[entity];
    return getImage(
        data.cache, key, fileName, data.folder, [configuration, &load](Key const &) { return load(configuration); });
}

QString LocalImageStore::getNutritionalImage(QString const &field, int id) const
{
    return configurationImage(ImgEntity::NutritionalImage, { field, id }, imageNameFromTypeId(field, id),
        [&](Configuration *configuration) { return configuration->loader()->loadNutritionalImage(field, id); });
}

QString LocalImageStore::getCanisterProductImage(QString const &field, int id) const
{
    return configurationImage(ImgEntity::CanisterProductImage, { field, id }, imageNameFromTypeId(field, id),
        [&](Configuration *configuration) { return configuration->loader()->loadCanisterProductImage(field, id); });
}

QString LocalImageStore::getBeverageImage(QString const &field, int id) const
{
    return configurationImage(ImgEntity::BeverageImage, { field, id }, imageNameFromTypeId(field, id),
        [&](Configuration *configuration) { return configuration->loader()->loadBeverageImage(field, id); });
}

QString LocalImageStore::getCanisterImage(QString const &field, int id) const
{
    return configurationImage(ImgEntity::CanisterImage, { field, id }, imageNameFromTypeId(field, id),
        [&](Configuration *configuration) { return configuration->loader()->loadCanisterImage(field, id); });
}

QString LocalImageStore::getCupTypeImage(int id) const
{
    return configurationImage(ImgEntity::CupTypeImage, { std::nullopt, id }, imageNameFromId(id),
        [&](Configuration *configuration) { return configuration->loader()->loadCupTypeImage(id); });
}

QString LocalImageStore::getCategoryImage(int id) const
{
    return configurationImage(ImgEntity::CategoryImage, { std::nullopt, id }, imageNameFromId(id),
        [&](Configuration *configuration) { return configuration->loader()->loadCategoryImage(id); });
}

QString LocalImageStore::getProductFilterImage(int id)
{
    return configurationImage(ImgEntity::ProductFilterImage, { std::nullopt, id }, imageNameFromId(id),
        [&](Configuration *configuration) { return configuration->loader()->loadProductFilterImage(id); });
}

QString LocalImageStore::getGuiCustomizationImage(QString const &name)
{
    if (!isPlainBaseName(name)) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration)
            << Q_FUNC_INFO << "Refusing image name that is not a plain file name:" << name;
        return QString();
    }
    GuiCustomization *const customization = gGuiEnv ? gGuiEnv->guiCustomization() : nullptr;
    if (!customization)
        return QString();
    ImgEntityData &data = m_entities[ImgEntity::GuiCustomizationImage];
    return getImage(data.cache, { name, std::nullopt }, name, data.folder,
        [customization, &name](Key const &) { return customization->getImage(name); });
}

} // namespace bridge
