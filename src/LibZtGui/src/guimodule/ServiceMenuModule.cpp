/*
 * Controls when a service menu may be left, keeps the HTML of one help page and checks the
 * passwords of single pages. Leaving is a request: exit asks canExit, which asks the registered
 * menu trees and then the core environment, and on success the module only emits exited without
 * hiding itself. Hiding goes through setVisible, which informs the machine. Help pages are read by
 * navigateToPage from a folder fixed in the constructor.
 */
#include "guimodule/ServiceMenuModule.h"

#include "HardwareSettings.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/DatabaseSecrets.h"
#include "machine/Machine.h"
#include "menu/ServiceMenuTree.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString const ServiceMenuModule::HelpFolderSetting = QStringLiteral("gui/helpFolder");
QString const ServiceMenuModule::DefaultHelpFolder = QStringLiteral("/usr/share/HelpMobile/");

namespace {

void showToast(QString const &text)
{
    if (gCoreEnv)
        gCoreEnv->displayToast(text);
}

} // namespace

ServiceMenuModule::ServiceMenuModule(QObject *parent)
    : GuiModule(parent)
{
    HardwareSettings const *settings = hardwareSettings();
    QString const folder
        = settings ? settings->stringOptionalSetting(HelpFolderSetting, DefaultHelpFolder) : DefaultHelpFolder;
    // Must be set before navigateToPage, which builds its path from it. Page names are appended
    // without a separator, so a configured folder needs its trailing slash, as the default has.
    m_helpFolder = Path::instance()->systemRoot() + folder;
    navigateToPage(QStringLiteral("index.html"));
}

ServiceMenuModule::~ServiceMenuModule() = default;

void ServiceMenuModule::setVisible(bool visible)
{
    // Looks at the state before the base class changes it, so hiding an already hidden module does
    // not call the machine again.
    if (!visible && this->visible()) {
        if (Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr)
            machine->backFromServiceMenu();
    }
    GuiModule::setVisible(visible);
}

// The list holds QPointers: it does not own the tree, and a tree deleted without unregistering
// becomes a null entry that canExit skips.
void ServiceMenuModule::registerMenuTree(ServiceMenuTree *tree) { m_menuTrees.append(tree); }

void ServiceMenuModule::unregisterMenuTree(ServiceMenuTree *tree) { m_menuTrees.removeAll(tree); }

void ServiceMenuModule::setIsIgnoreInactivityTimer(bool arg)
{
    if (m_isIgnoreInactivityTimer == arg)
        return;
    m_isIgnoreInactivityTimer = arg;
    emit isIgnoreInactivityTimerChanged(arg);
}

void ServiceMenuModule::setStatusBarVisible(bool arg)
{
    if (m_statusBarVisible == arg)
        return;
    m_statusBarVisible = arg;
    emit statusBarVisibleChanged();
}

bool ServiceMenuModule::canExit()
{
    // The first refusal ends the search; the core environment is asked only when no tree refuses,
    // and without one the answer is yes.
    for (QPointer<ServiceMenuTree> const &tree : qAsConst(m_menuTrees)) {
        if (tree && !tree->canExitCurrentPage(false))
            return false;
    }
    return gCoreEnv ? gCoreEnv->canExitServiceMenu() : true;
}

void ServiceMenuModule::exit(bool authorised)
{
    if (!authorised) {
        // Leaves whatever the pages say; never twice for one call.
        emit exited();
        return;
    }
    if (canExit()) {
        emit exited();
        return;
    }
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    // Only this reason is explained to the user; after any other refusal exit returns without a
    // toast.
    if (machine && machine->manualBoilersInstallationNotFinished())
        showToast(
            QCoreApplication::translate("ServiceMenuModule", "One boiler or both boilers should be manually installed",
                "Message shown when user cannot exit from technical menu"));
}

void ServiceMenuModule::displaySaveToast(bool success)
{
    showToast(success ? QCoreApplication::translate(
                  "ServiceMenuModule", "Save successful", "Message shown when technical page save succeeds")
                      : QCoreApplication::translate(
                          "ServiceMenuModule", "Save failed", "Message shown when technical page save fails"));
}

void ServiceMenuModule::displayDiscardToast(bool success)
{
    showToast(success ? QCoreApplication::translate("ServiceMenuModule", "Previous settings restored",
                  "Message shown when technical page 'discard' succeeds")
                      : QCoreApplication::translate("ServiceMenuModule", "Failed to restore previous settings",
                          "Message shown when technical page 'discard' fails"));
}

void ServiceMenuModule::navigateToPage(QString const &filePath)
{
    QString const fileName = m_helpFolder + filePath;
    QFileInfo const file(fileName);
    QString const folder = QFileInfo(m_helpFolder).canonicalFilePath();
    // Judged on the text alone, so it also covers files that do not exist. A ".." between
    // separators is refused even if the path would stay inside, as in a/../b.html, while a..b.html
    // passes.
    bool const escapes = QDir::isAbsolutePath(filePath)
        || filePath.split(QRegExp(QStringLiteral("[/\\\\]"))).contains(QStringLiteral(".."));
    // canonicalFilePath resolves symbolic links, so a link pointing out of the folder is caught.
    // The added slash keeps a sibling such as HelpMobileOld from passing as HelpMobile.
    bool const outside
        = file.exists() && (folder.isEmpty() || !file.canonicalFilePath().startsWith(folder + QLatin1Char('/')));
    if (escapes || outside) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Help page outside the help folder refused:" << filePath;
        return;
    }
    QFile page(fileName);
    // A page that cannot be opened leaves the previous html in place and emits nothing.
    if (!page.open(QIODevice::ReadOnly))
        return;
    QByteArray const bytes = page.readAll();
    int const end = bytes.indexOf('\0');
    m_html = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
    emit htmlChanged();
}

bool ServiceMenuModule::checkPagePassword(int page, QString const &typed) const
{
    QString expected;
    switch (page) {
    case TouchSimulatorPassword:
        expected = dbsecrets::touchSimulatorPassword();
        break;
    case SimulatorScriptsPassword:
        expected = dbsecrets::simulatorScriptsPassword();
        break;
    case TranslationFilesPassword:
        expected = dbsecrets::translationFilesPassword();
        break;
    default:
        return false;
    }
    if (typed.isEmpty() || expected.isEmpty())
        return false;
    // Digests of equal length: neither the length nor the first differing character shows in the time taken.
    QByteArray const a = QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256);
    QByteArray const b = QCryptographicHash::hash(expected.toUtf8(), QCryptographicHash::Sha256);
    unsigned char difference = 0;
    // Runs through all 32 bytes without an early exit; a single differing bit leaves difference
    // nonzero to the end.
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}
