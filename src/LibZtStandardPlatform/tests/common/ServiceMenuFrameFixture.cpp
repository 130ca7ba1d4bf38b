/*
 * Puts up a root window over a configuration with technical users and drives the technician menu
 * inside it. The constructor turns the options into those of the root window, and start() brings
 * the machine to its ready state, then waits for the frame and a filled menu tree. frame() and
 * tree() look their objects up anew at each call, and the door, page and keypad helpers build on
 * them, so start() has to succeed first. Waits poll against a deadline while the event loop runs,
 * because the menu changes through events.
 */
#include "ServiceMenuFrameFixture.h"

#include "ConfigurationGroupFixture.h"
#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitModule.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuNode.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>
#include <QUrl>

namespace {

// Users with their codes, the technician kept out of the machine settings, the technician's favourites.
QStringList technicalStatements()
{
    int const configuration = ConfigurationGroupFixture::FirstConfigurationId;
    // The configuration's rows in the three tables go first, so that the inserts below replace
    // them instead of adding to them.
    QStringList statements {
        QStringLiteral("DELETE FROM Users_Settings WHERE id_configuration = %1").arg(configuration),
        QStringLiteral("DELETE FROM User_Access WHERE id_configuration = %1").arg(configuration),
        QStringLiteral("DELETE FROM Technical_Menu_Favorite WHERE id_configuration = %1").arg(configuration)
    };
    QList<QPair<int, QString>> const users { { TechnicalUser::Factory, QLatin1String(technicalcodes::Factory) },
        { TechnicalUser::Technician, QLatin1String(technicalcodes::Technician) },
        { TechnicalUser::Distributor, QStringLiteral("333333") },
        { TechnicalUser::Filler, QLatin1String(technicalcodes::Filler) }, { TechnicalUser::User, QString() } };
    // The label is the enum's key name and the password the plain code, so the factory row ends in
    // 1, 'Factory', '111111'. The last user has a null string, which arg() puts in as an empty
    // password ''.
    for (auto const &user : users) {
        statements << QStringLiteral(
            "INSERT INTO Users_Settings (id_configuration, id_user, user_label, user_password) "
            "VALUES (%1, %2, '%3', '%4')")
                          .arg(configuration)
                          .arg(user.first)
                          .arg(QLatin1String(QMetaEnum::fromType<TechnicalUser::UserID>().valueToKey(user.first)))
                          .arg(user.second);
    }
    // The users column is a list of user numbers separated by semicolons: '1;3' admits factory and
    // distributor and so keeps out the technician, number 2.
    statements << QStringLiteral("INSERT INTO User_Access (id_configuration, action, users) VALUES (%1, %2, '1;3')")
                      .arg(configuration)
                      .arg(int(MenuItem::ActionMachineSettings));
    for (int action : { int(MenuItem::ActionFilling), int(MenuItem::ActionCleaning) }) {
        statements << QStringLiteral("INSERT INTO Technical_Menu_Favorite (id_configuration, id_user, action) "
                                     "VALUES (%1, %2, %3)")
                          .arg(configuration)
                          .arg(int(TechnicalUser::Technician))
                          .arg(action);
    }
    return statements;
}

RootWindowOptions rootOptions(ServiceMenuFrameFixture::Options const &options)
{
    RootWindowOptions root;
    root.platform = options.platform;
    root.configuration = options.configuration;
    if (options.frame.isEmpty()) {
        root.serviceMenuFrame = QByteArray();
    } else {
        // The frame is named by file but created by type: "qrc:/qml/Technical/Abc.qml" gives
        // "Abc", and the document becomes "Abc { }" below the import of the folder. The cut is at
        // the first dot of the file name.
        QString const name = QUrl(options.frame).fileName().section(QLatin1Char('.'), 0, 0);
        root.serviceMenuFrame
            = QStringLiteral("import QtQuick 2.15\nimport \"qrc:/qml/Technical\"\n%1 { }\n").arg(name).toUtf8();
    }
    // The statements are appended when the root fixture calls this with its group, after whatever
    // the group holds by then.
    root.group = [](ConfigurationGroupFixture &group) { group.statements << technicalStatements(); };
    return root;
}

} // namespace

ServiceMenuFrameFixture::ServiceMenuFrameFixture(Options const &options)
    : m_options(options)
    , m_root(std::make_unique<RootWindowFixture>(rootOptions(options)))
{
}

// The toast handler writes to m_toasts, which is destroyed before m_root because it is declared
// after it. Cutting the connection here keeps a toast raised while the root window goes down from
// reaching a dead list.
ServiceMenuFrameFixture::~ServiceMenuFrameFixture() { QObject::disconnect(m_toastConnection); }

// Returns false as soon as one stage fails or runs out of time. Without a configuration the run to
// the ready state is left out and only the frame and its menu are waited for.
bool ServiceMenuFrameFixture::start()
{
    if (!m_root->start())
        return false;
    GuiManager *manager = m_root->guiManager();
    Machine *machine = m_root->machine();
    if (m_options.configuration) {
        // The first-use set-up done, no energy saving: the start runs to the ready state through the brewer
        // prompt, whose countdown runs out.
        gCoreEnv->configuration()->machineSettings()->energySavingSettings()->setEnable(false);
        QObject *brewer = m_root->find(QStringLiteral("brewerOnInitDialog"));
        if (brewer)
            brewer->setProperty("stepInterval", 20);
        // Both first-start flags have to be down before nextStep(), which sets the start going
        // again.
        machine->setIsFactoryFirstStart(false);
        machine->setIsFieldFirstStart(false);
        manager->initLoadingModule()->initModule()->nextStep();
        QDeadlineTimer const ready(30000);
        while (machine->state() != CpuStateMachine::StateReady && !ready.hasExpired())
            QTest::qWait(10);
        // The countdown's step is set back before the state is checked, so a start that timed out
        // does not leave the dialog with the short step.
        if (brewer)
            brewer->setProperty("stepInterval", 1000);
        if (machine->state() != CpuStateMachine::StateReady)
            return false;
    }
    // Connected only now, so toasts of the run to the ready state are not collected. The signal
    // also comes with an empty text, which is not recorded.
    m_toastConnection = QObject::connect(manager, &GuiManager::toastChanged, manager, [this, manager]() {
        if (!manager->toastText().isEmpty())
            m_toasts << manager->toastText();
    });
    // The frame is loaded with the window's interfaces.
    QDeadlineTimer const deadline(20000);
    // One deadline covers this wait and the next: if the frame takes 15 of the 20 seconds, the
    // menu entries have 5 left.
    while (!frame() && !deadline.hasExpired())
        QTest::qWait(10);
    if (!frame())
        return false;
    // A frame without a tree ends this loop at once, and the last line then reports the failure.
    while (tree() && tree()->menuList().isEmpty() && !deadline.hasExpired())
        QTest::qWait(10);
    return tree() && !tree()->menuList().isEmpty();
}

// Null until the technical UI exists and has set its frame property, so callers can poll it during
// the start.
QQuickItem *ServiceMenuFrameFixture::frame() const
{
    QQuickItem *technicalUi = m_root->item(QStringLiteral("technicalUI"));
    return technicalUi ? technicalUi->property("frame").value<QQuickItem *>() : nullptr;
}

ServiceMenuTree *ServiceMenuFrameFixture::tree() const
{
    QQuickItem *menu = frame();
    return menu ? qobject_cast<ServiceMenuTree *>(menu->property("serviceMenuTree").value<QObject *>()) : nullptr;
}

QObject *ServiceMenuFrameFixture::currentItem() const { return tree() ? tree()->currentItem() : nullptr; }

// The environment's flag serves the C++ side and the two context properties the QML side. They are
// set together, with isReleaseMode as the opposite of isDebugMode, so that both sides see the same
// build.
void ServiceMenuFrameFixture::setDebugBuild(bool debug)
{
    m_root->environment()->setDebugMode(debug);
    QQmlContext *context = m_root->environment()->rootContext();
    context->setContextProperty(QStringLiteral("isDebugMode"), debug);
    context->setContextProperty(QStringLiteral("isReleaseMode"), !debug);
}

void ServiceMenuFrameFixture::setAccessManagement(bool enabled)
{
    Configuration *configuration = m_root->environment()->configurationManager()->configuration();
    if (configuration)
        configuration->generalSettings()->setUserAccessManagementEnabled(enabled);
}

// Both sides have to agree: the module's flag can change before the QML frame has followed it.
bool ServiceMenuFrameFixture::menuShown() const
{
    return m_root->guiManager()->serviceMenuModule()->visible() && frame() && frame()->isVisible();
}

// The result is asked anew after the pending events have run, so a menu that vanishes again in
// that moment counts as not shown.
bool ServiceMenuFrameFixture::openDoor()
{
    m_root->machine()->setDoorOpened(true);
    QDeadlineTimer const deadline(20000);
    while (!menuShown() && !deadline.hasExpired())
        QTest::qWait(10);
    RootWindowFixture::processEvents();
    return menuShown();
}

// Waits for the machine to report the door closed, for at most five seconds. The menu's own
// disappearance is waited for in leaveMenu().
bool ServiceMenuFrameFixture::closeDoor()
{
    m_root->machine()->setDoorOpened(false);
    QDeadlineTimer const deadline(5000);
    while (m_root->machine()->doorOpened() && !deadline.hasExpired())
        QTest::qWait(10);
    RootWindowFixture::processEvents();
    return !m_root->machine()->doorOpened();
}

bool ServiceMenuFrameFixture::leaveMenu()
{
    // Dialogs are closed before the door, so that none is left over the customer screen.
    for (char const *dialog : { "globalConfirmDialog", "globalKeypad" }) {
        if (QObject *shown = m_root->find(QLatin1String(dialog)))
            QMetaObject::invokeMethod(shown, "close");
    }
    if (!closeDoor())
        return false;
    // Closing the door may already have taken the menu away, so exit() is called only while it
    // still shows.
    if (m_root->guiManager()->serviceMenuModule()->visible())
        m_root->guiManager()->serviceMenuModule()->exit(false);
    QDeadlineTimer const deadline(20000);
    while (m_root->guiManager()->serviceMenuModule()->visible() && !deadline.hasExpired())
        QTest::qWait(10);
    RootWindowFixture::processEvents();
    return !m_root->guiManager()->serviceMenuModule()->visible();
}

QStringList ServiceMenuFrameFixture::events() const
{
    QStringList lines;
    for (QString const &line : m_root->logs(LogLevel::Event))
        lines << line.trimmed();
    return lines;
}

// Clicks one key per character and then enter: "246802" presses key2, key4, key6, key8, key0, key2
// and keyEnter. The keypad must already be visible, as it is not waited for. True means that the
// clicks were made, not that the code was accepted.
bool ServiceMenuFrameFixture::typeCode(QString const &code)
{
    QObject *keypad = m_root->find(QStringLiteral("globalKeypad"));
    if (!keypad || !keypad->property("visible").toBool())
        return false;
    for (QChar digit : code) {
        if (!m_root->click(keypad, QStringLiteral("key") + digit))
            return false;
    }
    return m_root->click(keypad, QStringLiteral("keyEnter"));
}

bool ServiceMenuFrameFixture::goToPage(int action)
{
    ServiceMenuTree *menu = tree();
    auto *page = menu ? qobject_cast<MenuPage *>(menu->itemFromAction(MenuItem::Action(action))) : nullptr;
    if (!page)
        return false;
    menu->goToWithAction(action);
    // May be null in a frame without such a pop-up, which then counts as gone. The current item is
    // compared before any waiting, so a navigation that the tree did not follow fails at once
    // instead of after 30 seconds.
    QQuickItem const *popUp = item(QStringLiteral("technicalWaitPopUp"));
    // Bounded generously: a busy machine delays the page's timer and the frames alike.
    return menu->currentItem() == page
        && QTest::qWaitFor(
            [page, popUp] {
                return !page->isDelayTimerRunning() && page->pageLoaded() && !(popUp && popUp->isVisible());
            },
            30000);
}

MenuPage *ServiceMenuFrameFixture::addTestPage(int parentAction)
{
    ServiceMenuTree *menu = tree();
    auto *parent = menu ? qobject_cast<MenuNode *>(menu->itemFromAction(MenuItem::Action(parentAction))) : nullptr;
    if (!parent)
        return nullptr;
    int action = MenuItem::ActionUndefined;
    // Takes the first candidate the loaded definition has no entry for. A second entry with the
    // same action would make itemFromAction() ambiguous.
    for (int candidate : { int(MenuItem::ActionDocumentation), int(MenuItem::ActionMixerUnpack),
             int(MenuItem::ActionFingerSimulatorTestMenu), int(MenuItem::ActionEnvironmentImportExport) }) {
        if (!menu->itemFromAction(MenuItem::Action(candidate))) {
            action = candidate;
            break;
        }
    }
    if (action == MenuItem::ActionUndefined)
        return nullptr;
    // The page is created in the parent's own context, so its bindings see the same names as the
    // entries of the definition. No context means no engine to create it with.
    QQmlContext *context = QQmlEngine::contextForObject(parent);
    if (!context)
        return nullptr;
    QQmlComponent component(context->engine());
    component.setData(
        QStringLiteral("import QtQuick 2.15\nimport com.zt 1.0\nimport Zt.ServiceMenu 1.0\n"
                       "BaseView {\n"
                       "    objectName: \"testPage\"\n"
                       "    action: MenuItem.%1\n"
                       "    title: \"Test page\"\n"
                       "    subtitle: \"A page of the test\"\n"
                       "    content: Component { TechnicalPageContent { objectName: \"testPageBody\" } }\n"
                       "}\n")
            .arg(QLatin1String(QMetaEnum::fromType<MenuItem::Action>().valueToKey(action)))
            .toUtf8(),
        QUrl());
    auto *page = qobject_cast<MenuPage *>(component.create(context));
    if (!page) {
        m_error = component.errorString();
        return nullptr;
    }
    // The two parents do different jobs: the QObject parent owns the page and deletes it with the
    // menu, while the parent item only places it in the visual tree.
    page->setParent(parent);
    page->setParentItem(parent);
    // error() prefers this text over the root's, so an old message must not outlive a success.
    m_error.clear();
    return page;
}
