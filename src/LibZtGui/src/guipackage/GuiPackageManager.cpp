/*
 * Finds, loads and switches GUI package plug-ins. updatePackagesList() loads each candidate just
 * long enough to copy its texts into the list, while select() loads one library for good and makes
 * its root object current. Both accept a file only through isLoadableFile(). Names are compared
 * and stored in the bare form made by normalizedName(), and fileNameOf() turns that form back into
 * a file name. The current package pointer is valid only while its library stays loaded, so
 * loaders and pointer change together.
 */
#include "guipackage/GuiPackageManager.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guienvironment/GuiEnvironment.h"
#include "guipackage/GuiPackageInfo.h"
#include "guipackage/GuiPackageInterface.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString const LinuxPrefix = QStringLiteral("lib");
QString const LinuxSuffix = QStringLiteral(".so");
QString const WindowsSuffix = QStringLiteral(".dll");

// The libraries the plug-in loader of this build can load.
QString pluginSuffix()
{
#if defined(OS_WINDOWS)
    return WindowsSuffix;
#else
    return LinuxSuffix;
#endif
}

bool isLinux()
{
    return gHardwareEnv ? gHardwareEnv->operatingSystem() == HardwareEnvironment::Linux
                        : HardwareEnvironment::getOperatingSystemVariable() == HardwareEnvironment::Linux;
}

// Empty when the folder does not exist, which makes isLoadableFile() refuse every file.
QString canonicalPackagesFolder() { return QFileInfo(Path::instance()->guiPackagesPath()).canonicalFilePath(); }

int packageCount(QQmlListProperty<GuiPackageInfo> *list)
{
    return static_cast<QList<GuiPackageInfo *> *>(list->data)->size();
}

GuiPackageInfo *packageAt(QQmlListProperty<GuiPackageInfo> *list, int index)
{
    // value() gives null for an index outside the list, where at() would assert.
    return static_cast<QList<GuiPackageInfo *> *>(list->data)->value(index);
}

} // namespace

GuiPackageManager::GuiPackageManager(QObject *parent)
    : QObject(parent)
    , m_loader(std::make_unique<QPluginLoader>())
{
}

GuiPackageManager::~GuiPackageManager()
{
    // Unloading deletes each package's root object.
    m_pCurrentPackage = nullptr;
    // Destroying a QPluginLoader does not unload its library, so each loader is told to.
    m_loader->unload();
    for (auto const &loader : m_previousLoaders)
        loader->unload();
}

QString GuiPackageManager::packageName() const { return m_pCurrentPackage ? m_pCurrentPackage->name() : QString(); }

QUrl GuiPackageManager::packageQmlPath() const { return m_pCurrentPackage ? m_pCurrentPackage->mainUrl() : QUrl(); }

// Compares the name the plug-in reports, not the file name kept in m_currentName.
bool GuiPackageManager::specificCustomer1GuiPackage() const
{
    return m_pCurrentPackage && m_pCurrentPackage->name() == QLatin1String("VeltaMiravelTossani");
}

QQmlListProperty<GuiPackageInfo> GuiPackageManager::packagesList()
{
    return QQmlListProperty<GuiPackageInfo>(this, &m_packages, &packageCount, &packageAt);
}

quint64 GuiPackageManager::packageGuiCustomizationEncryptionKey() const
{
    return m_pCurrentPackage ? m_pCurrentPackage->guiCustomizationEncryptionKey() : 0;
}

bool GuiPackageManager::updatePackagesList()
{
    // Deleted later, not at once, so that QML still showing the old entries keeps valid objects
    // until packagesChanged() makes it read the new list.
    for (GuiPackageInfo *info : qAsConst(m_packages))
        info->deleteLater();
    m_packages.clear();

    QDir const folder(Path::instance()->guiPackagesPath());
    bool const exists = folder.exists();
    if (exists) {
        QString const canonicalFolder = canonicalPackagesFolder();
        QFileInfoList const entries = folder.entryInfoList();
        for (QFileInfo const &entry : entries) {
            if (!entry.fileName().endsWith(pluginSuffix()) || !isLoadableFile(entry, canonicalFolder))
                continue;
            // Name and description come from the plug-in's root object, so the library has to be
            // loaded to list it. A library without the package interface is left out.
            QPluginLoader loader(entry.absoluteFilePath());
            QObject *root = loader.instance();
            if (auto *package = qobject_cast<GuiPackageInterface *>(root))
                m_packages.append(new GuiPackageInfo(package->name(), package->description(), entry.fileName(), this));
            // A library the manager's own loader holds stays loaded.
            if (loader.isLoaded())
                loader.unload();
        }
    }
    emit packagesChanged();
    return exists;
}

bool GuiPackageManager::select(QString packageName)
{
    QString const name = normalizedName(packageName);
    // Selecting the current package again succeeds without another start() or any signal.
    if (m_pCurrentPackage && name == m_currentName)
        return true;

    // Only plain library names: the file must stay in the packages folder.
    static QRegularExpression const allowed(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    GuiPackageInterface *package = nullptr;
    auto loader = std::make_unique<QPluginLoader>();
    if (allowed.match(name).hasMatch()) {
        // Joined without a separator, so the packages path has to end with one.
        QFileInfo const file(Path::instance()->guiPackagesPath() + fileNameOf(name));
        if (isLoadableFile(file, canonicalPackagesFolder())) {
            loader->setFileName(file.absoluteFilePath());
            package = qobject_cast<GuiPackageInterface *>(loader->instance());
        }
    }
    if (!package) {
        // Reached with a loaded library when its root object does not offer the package interface.
        if (loader->isLoaded())
            loader->unload();
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << ": Failed to load GUI package";
        return false;
    }

    // The previous package is let go only now, and kept loaded (see the header) by one loader per library.
    if (m_loader->isLoaded()) {
        // Selecting A, B, A and then C shows both cases: leaving A and B the first time keeps
        // their loaders, but on leaving A again a loader for the same file is already kept, so the
        // second one is released and the list holds A and B once each.
        QString const previous = m_loader->fileName();
        bool const held = std::any_of(m_previousLoaders.cbegin(), m_previousLoaders.cend(),
            [&previous](std::unique_ptr<QPluginLoader> const &kept) { return kept->fileName() == previous; });
        if (held)
            m_loader->unload();
        else
            m_previousLoaders.push_back(std::move(m_loader));
    }
    m_loader = std::move(loader);
    m_pCurrentPackage = package;
    m_currentName = name;
    // The context must be set before start(), which may use it. The signals come last, when
    // pointer and name already describe the new package, and the key is announced before QML is
    // told to read the new main file.
    m_pCurrentPackage->context = gGuiEnv ? gGuiEnv->rootContext() : nullptr;
    m_pCurrentPackage->start();
    emit guiCustomizationEncryptionKeyChanged(m_pCurrentPackage->guiCustomizationEncryptionKey());
    emit currentPackageChanged();
    return true;
}

bool GuiPackageManager::selectIndex(int index)
{
    if (index < 0 || index >= m_packages.size())
        return false;
    // The listed file name includes prefix and extension; select() strips them.
    return select(m_packages.at(index)->filename());
}

bool GuiPackageManager::save()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": No configuration to store the GUI package in";
        return false;
    }
    // Before the first successful select() this name is empty.
    configuration->generalSettings()->setGuiPackageName(m_currentName);
    return configuration->saveGeneralSettings();
}

// On Linux libFoo.so becomes Foo, and Foo.dll becomes Foo as well, so a name stored on one
// platform can be used on the other.
QString GuiPackageManager::normalizedName(QString name)
{
    if (name.endsWith(LinuxSuffix))
        name.chop(LinuxSuffix.size());
    if (name.startsWith(LinuxPrefix))
        name.remove(0, LinuxPrefix.size());
    if (name.endsWith(WindowsSuffix))
        name.chop(WindowsSuffix.size());
    return name;
}

QString GuiPackageManager::fileNameOf(QString const &normalizedName)
{
    QString file = normalizedName;
    if (isLinux()) {
        if (!file.endsWith(LinuxSuffix))
            file += LinuxSuffix;
        if (!file.startsWith(LinuxPrefix))
            file.prepend(LinuxPrefix);
    } else if (!file.endsWith(WindowsSuffix)) {
        file += WindowsSuffix;
    }
    return file;
}

// Links are resolved first, so the checks apply to the real file; a missing file has an empty
// canonical path and fails isFile(). The added slash keeps a sibling folder out: with /opt/gui as
// the folder, /opt/gui-old/x.so does not match. An empty folder is refused early because the
// prefix would shrink to a slash alone.
bool GuiPackageManager::isLoadableFile(QFileInfo const &file, QString const &canonicalFolder)
{
    if (canonicalFolder.isEmpty())
        return false;
    QFileInfo const target(file.canonicalFilePath());
    return target.isFile() && target.absoluteFilePath().startsWith(canonicalFolder + QLatin1Char('/'))
        && !target.permission(QFileDevice::WriteOther);
}
