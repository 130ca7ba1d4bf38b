#include "bridge/interface/NativeUI.h"

#include "bridge/interface/InterfaceConverters.h"
#include "bridge/utils/Reports.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/ScreenSaverModule.h"
#include "guimodule/ServiceMenuModule.h"
#include "guimodule/UserActivityMonitoring.h"

namespace bridge {
namespace interface {

namespace {

GuiManager *screensManager() { return gGuiEnv ? gGuiEnv->guiManager() : nullptr; }

char const *const HeaderPath = "../../../src/RadOrOvoviz/src/bridge/interface/nativeui";

} // namespace

NativeUI::NativeUI(QObject *parent)
    : kio::interface::NativeUI(parent)
{
    GuiManager *const gui = screensManager();
    if (!gui)
        return;
    connect(gui->serviceMenuModule(), &GuiModule::visibleChanged, this, &NativeUI::serviceMenuVisibilityChanged);
    connect(gui->initLoadingModule(), &GuiModule::visibleChanged, this, &NativeUI::initLoadingVisibilityChanged);
    connect(gui, &GuiManager::screenSaverInactivityDetected, this, &NativeUI::screensaverInactivityDetected);
    connect(gui->screenSaverModule(), &ScreenSaverModule::exited, this, &NativeUI::screenSaverExited);
    connect(gui, &GuiManager::selectionModeChanged, this, &NativeUI::selectionModeChanged);
}

NativeUI::ModulesVisibility NativeUI::modulesVisibility() const
{
    ModulesVisibility result;
    if (GuiManager *const gui = screensManager()) {
        result.serviceMenu = gui->serviceMenuModule()->visible();
        result.initLoading = gui->initLoadingModule()->visible();
        result.screensaver = gui->screenSaverModule()->visible();
    }
    return result;
}

void NativeUI::leaveServiceMenu() const
{
    GuiManager *const gui = screensManager();
    if (gui && gui->serviceMenuModule()->visible())
        gui->serviceMenuModule()->setVisible(false);
}

void NativeUI::showMessage(QString const &message)
{
    if (GuiManager *const gui = screensManager()) {
        gui->setShowMessageText(message);
        gui->setShowMessage(true);
    }
}

void NativeUI::showCreditMessage(kio::ProductDbId)
{
    utils::abortNotProvided(
        "virtual void bridge::interface::NativeUI::showCreditMessage(kio::ProductDbId)", HeaderPath, 20);
}

void NativeUI::showCupPositionMessage()
{
    utils::warnNotProvided("virtual void bridge::interface::NativeUI::showCupPositionMessage()", HeaderPath, 21);
}

void NativeUI::setUserActivityDetected()
{
    if (GuiManager *const gui = screensManager())
        gui->userActivityMonitoring()->onActivityDetected();
}

void NativeUI::terminateApp()
{
    GuiManager *const gui = screensManager();
    if (gui && gui->serviceMenuModule()->quitAppAvailable())
        gui->stopApplication();
}

NativeUI::SelectionMode NativeUI::selectionMode() const
{
    GuiManager *const gui = screensManager();
    return SelectionModeConverter::toExternalOrThrow(gui ? gui->selectionMode() : GuiManager::Category);
}

void NativeUI::setSelectionMode(SelectionMode mode)
{
    GuiManager::SelectionMode const converted = SelectionModeConverter::toInternalOrThrow(mode);
    if (GuiManager *const gui = screensManager())
        gui->setSelectionMode(converted);
}

} // namespace interface
} // namespace bridge
