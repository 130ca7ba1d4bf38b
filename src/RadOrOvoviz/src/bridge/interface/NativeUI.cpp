/*
 * Connects the kio interface to the GUI manager and its modules. Signals of the modules are
 * relayed from the constructor on, while each method looks the manager up again and does nothing,
 * or gives a default, when there is none. Ending the application is the guarded path: it needs the
 * service menu's permission and no sale under way. Two message methods only report that they are
 * not provided.
 */
#include "bridge/interface/NativeUI.h"

#include "bridge/interface/InterfaceConverters.h"
#include "bridge/utils/Reports.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/ScreenSaverModule.h"
#include "guimodule/ServiceMenuModule.h"
#include "guimodule/UserActivityMonitoring.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "userselection/UserSelectionManager.h"

#include "Log.h"
#include "LogFormatter.h"

namespace bridge {
namespace interface {

namespace {

GuiManager *screensManager() { return gGuiEnv ? gGuiEnv->guiManager() : nullptr; }

// Goes with a line number into the reports of methods that are not provided.
char const *const HeaderPath = "../../../src/RadOrOvoviz/src/bridge/interface/nativeui";

// From payment's reservation of a product to the end of its dispensing: quitting then would leave the sale
// unfinished (credit taken, nothing made or nothing recorded).
bool saleInProgress()
{
    Payment const *const payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    UserSelectionManager const *const selection = utils::currentSelectionManager();
    Machine const *const machine = utils::currentMachine();
    // One of the three is enough, since they cover different stages of a sale. A source that is
    // absent counts as idle, so with no payment, selection manager or machine the answer is false.
    return (payment && payment->isReservationActive()) || (selection && selection->isVendRunning())
        || (machine && machine->isErogating());
}

} // namespace

NativeUI::NativeUI(QObject *parent)
    : kio::interface::NativeUI(parent)
{
    // The connections are made only here, so the GUI manager must exist before this object for its
    // signals to be relayed.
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
    // Without a GUI manager the result is returned as constructed.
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
    // A menu that is already hidden is left alone.
    if (gui && gui->serviceMenuModule()->visible())
        gui->serviceMenuModule()->setVisible(false);
}

void NativeUI::showMessage(QString const &message)
{
    if (GuiManager *const gui = screensManager()) {
        // The text goes in before the flag, so that the message does not appear with the previous
        // text.
        gui->setShowMessageText(message);
        gui->setShowMessage(true);
    }
}

void NativeUI::showCreditMessage(kio::ProductDbId)
{
    // The signature is written out by hand and must follow the method if that is renamed or its
    // parameters change.
    utils::warnNotProvided(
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
    // Without the menu's permission to quit, the request is dropped without a log line; the
    // refusal below, for a running sale, is logged.
    if (!gui || !gui->serviceMenuModule()->quitAppAvailable())
        return;
    if (saleInProgress()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": A vend is in progress. Operation canceled.";
        return;
    }
    // Reached only with the permission given and no sale found at this moment.
    gui->stopApplication();
}

NativeUI::SelectionMode NativeUI::selectionMode() const
{
    GuiManager *const gui = screensManager();
    // Category stands in when there is no GUI manager, so callers get a valid mode either way.
    return SelectionModeConverter::toExternalOrThrow(gui ? gui->selectionMode() : GuiManager::Category);
}

void NativeUI::setSelectionMode(SelectionMode mode)
{
    // Converted before the manager is looked up, so a mode without a counterpart is rejected even
    // when there is no GUI to set it on.
    GuiManager::SelectionMode const converted = SelectionModeConverter::toInternalOrThrow(mode);
    if (GuiManager *const gui = screensManager())
        gui->setSelectionMode(converted);
}

} // namespace interface
} // namespace bridge
