/*
 * Drives the development pages of the technician menu through touches, the on-screen keyboard and
 * menu actions, and checks what they show, write and play. One root window, one temporary system
 * root and one page host serve the whole run, while init() puts the files, scripts, variables and
 * login back to a known state before each data row. A case opens a page by its menu action, finds
 * items in its body by object name, and compares their properties, the toasts, the written files
 * or the simulation log. cleanup() then leaves the page, closes shared dialogs, stops the player
 * and recorder, and restores changed context values, so a case may stop anywhere on a failed
 * check.
 */
#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "LogManager.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/AbstractEventPlayer.h"
#include "coreenvironment/AbstractEventRecorder.h"
#include "envvar/EnvVarBool.h"
#include "envvar/EnvVarInt.h"
#include "envvar/EnvVarStore.h"
#include "envvar/EnvVarString.h"
#include "guienvironment/GuiEnvironment.h"
#include "menu/MenuItem.h"
#include "menu/MenuNode.h"
#include "menu/ServiceMenuTree.h"
#include "monitoring/MonitoringTools.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

using zttools::envvar::EnvVar;
using zttools::envvar::EnvVarBool;
using zttools::envvar::EnvVarInt;
using zttools::envvar::EnvVarStore;
using zttools::envvar::EnvVarString;
using zttools::envvar::Flag;
using ValueType = zttools::envvar::EnvVar::ValueType;
namespace envvar = zttools::envvar;

namespace {

QQuickItem *row(QQuickItem *body, char const *name) { return TechnicalPagesHost::row(body, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same to
// the caller. The simulation log relies on this: before anything is played it simply holds zero
// steps.
QByteArray readFile(QString const &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file and makes its parent folders first. A short write counts as a failure,
// as the number of bytes written must equal the size asked for.
bool writeFile(QString const &name, QByteArray const &contents)
{
    // The result is not checked here; if the folder could not be made, the open below fails and
    // false is returned.
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// TextInput.PasswordEchoOnEdit: the typed text shows only while it is typed.
int const PasswordEchoOnEdit = 3;

// A script of the touch player that only writes one step line into the simulation log, and one that also waits a
// little, so that an endless run goes on.
QByteArray const OneStepScript = "* * PRINT \"step\"\n";
QByteArray const WaitingScript = "* * PRINT \"step\"\n* * DELAY 20\n";

} // namespace

// The development pages of the technician menu in the program's root window, over the program's definition: the
// logs, the system status through the monitoring tools on a temporary system root, the environment-variable editor
// writing the launcher's environment file, the end-of-line test switch, and the touch simulator with the real touch
// player and recorder (the touch-simulator switch is on) playing and recording scripts of the simulator folder.
class TestTechnicalDevelopment : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots by name: initTestCase() and cleanupTestCase() once around
    // the run, init() and cleanup() around each data row of each case. A slot named like a case
    // with "_data" at its end supplies that case's rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void developmentEntries();
    void availability_data();
    void availability();

    void showLogReadsAgainWhenShown();
    void dmesgMonitoredWhileShown();
    void systemStatus();

    void environmentTable();
    void environmentEditorByType_data();
    void environmentEditorByType();
    void environmentEditorNotes_data();
    void environmentEditorNotes();
    void environmentSave_data();
    void environmentSave();
    void environmentSaveFailure();
    void environmentDiscard();
    void environmentOnWindows();

    void endLineTest_data();
    void endLineTest();

    void touchLock();
    void touchScripts();
    void touchStart_data();
    void touchStart();
    void touchRecord();
    void touchDelete_data();
    void touchDelete();
    void touchWithoutSimulator();

private:
    // Goes through the environment on each call, so m_root must be alive and started.
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    // Sets a context value for the current case; cleanup() gives the program's value back.
    void setContextValue(QString const &name, QVariant const &value);
    // Needed for entries that have no action of their own, such as the end-of-line test, which
    // m_pages->entry() could not tell by action.
    MenuItem *entryNamed(QString const &objectName) const;
    QObject *dialog(QString const &name) const { return m_root->find(name); }
    // Whether no toast came since the last marker.
    bool noToast() const { return m_pages->toast() == QLatin1String(TechnicalPagesHost::ToastMarker); }
    QString scriptsFolder() const
    {
        // Taken from the context property on each call, so the files made here lie in the folder
        // the root context names.
        return context()->contextProperty(QStringLiteral("SimulatorScriptsPath")).toString();
    }
    // The script browser's entries as shown, in order.
    QStringList browserEntries(QQuickItem *browser) const;
    // A touch on the browser's entry of that text.
    bool chooseEntry(QQuickItem *browser, QString const &text);
    // Opens the touch simulator page and unlocks it with its password; its body.
    QQuickItem *openUnlockedTouchPage();
    // The editor of a variable, opened by a touch on its row of the opened page.
    QObject *openEditor(QQuickItem *body, QString const &name);
    // The callers use the result without a null check, so the name must be that of a variable that
    // already exists.
    EnvVar *variable(QString const &name) const { return EnvVarStore::instance()->findEnvVar(name); }
    // Reads the file anew on each call, which lets QTRY_VERIFY poll it while a script is still
    // adding lines.
    QString simulationLog() const { return QString::fromUtf8(readFile(Path::instance()->canTestPath() + "test.dat")); }

    // Declared before m_pages, which is built on it. Members are destroyed in reverse order, so
    // the window outlives the page host even when cleanupTestCase() does not release them.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<SystemRootFixture> m_system;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Owns the TST_DEV_ variables for the whole run. The store finds them by name though nothing
    // here hands them over, so creating one is enough to make it known.
    std::vector<std::unique_ptr<EnvVar>> m_variables;
    // The program's own values of the context properties that the current case has changed, by
    // name; empty between cases.
    QMap<QString, QVariant> m_contextValues;
    QString m_environmentFile;
    // The content of the environment file as it was before the first case; init() writes it back
    // each time.
    QByteArray m_environment;
};

// Builds what the whole run shares. The order matters: the window must be started before its
// environment, paths and context are used, and the page host comes last because it works on the
// started window.
void TestTechnicalDevelopment::initTestCase()
{
    RootWindowOptions options;
    // The touch player and recorder of the board; the desktop has none.
    options.touchSimulator = true;
    // The options are read when the fixture is built, so the touch simulator has to be switched on
    // before this line.
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(m_root->environment()->configuration());
    m_root->environment()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // Checked once here because the touch cases use the player and recorder without a null check
    // of their own.
    QVERIFY(m_root->environment()->eventPlayer());
    QVERIFY(m_root->environment()->eventRecorder());
    m_system = std::make_unique<SystemRootFixture>();

    // Variables of each type and kind the editor tells apart, beside the program's own.
    auto const all = Flag::Visible | Flag::Editable;
    // The last argument is the build's value. With "1" the table shows "1" under "Define value"
    // while "Env value" reads "Not set", and the editor's check box starts checked as long as the
    // environment says nothing.
    m_variables.push_back(std::make_unique<EnvVarBool>(
        "TST_DEV_FLAG", "A switch read at start", envvar::Category::Test, all | Flag::NeedsRestart, "1"));
    // No build value and no restart flag: both value columns can read "Not set", and saving it
    // gives the plain toast without the restart hint.
    m_variables.push_back(
        std::make_unique<EnvVarString>("TST_DEV_TEXT", "A text", envvar::Category::Test, all, nullptr));
    // Has no value at all until a case sets one, which gives the editor an empty number to open.
    m_variables.push_back(std::make_unique<EnvVarInt>(
        "TST_DEV_NUMBER", "A number", envvar::Category::Test, all | Flag::NeedsRestart, nullptr));
    // Visible but not editable: its row and editor open, with the unset and apply buttons
    // disabled.
    m_variables.push_back(
        std::make_unique<EnvVarBool>("TST_DEV_LOCKED", "Shown only", envvar::Category::Test, Flag::Visible, nullptr));
    // Editable but not visible: the table must show no row for it.
    m_variables.push_back(
        std::make_unique<EnvVarString>("TST_DEV_HIDDEN", "Not shown", envvar::Category::Test, Flag::Editable, nullptr));
    m_environmentFile = Path::instance()->launcherEnvironmentFile();
    // Kept before any case can change the file. It must not be empty, because environmentSave()
    // later looks for the program's own CANBUS_SIMULATION line in the file built from it.
    m_environment = readFile(m_environmentFile);
    QVERIFY(!m_environment.isEmpty());

    // mkpath() also succeeds when the folder is already there, so a second run in the same place
    // passes.
    QVERIFY(QDir().mkpath(scriptsFolder()));
    QVERIFY(QDir().mkpath(Path::instance()->canTestPath()));

    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // Warnings from starting the window and loading the pages fail here, and are not blamed on the
    // first case, whose cleanup() makes the same check.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// The page host goes first since it was built on the root window, and the variables are released
// while the window still exists. Each reset also works when initTestCase() stopped early and left
// a pointer null.
void TestTechnicalDevelopment::cleanupTestCase()
{
    m_pages.reset();
    m_variables.clear();
    m_root.reset();
    m_system.reset();
}

void TestTechnicalDevelopment::init()
{
    // The login is repeated for each case, so a case may not count on the user left by the one
    // before.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // Every case starts from the program's environment file, the test variables unset.
    QFileInfo const file(m_environmentFile);
    // environmentSaveFailure() leaves a folder where the environment file belongs. It must go
    // first, as a file cannot be opened for writing in its place.
    if (file.isDir())
        QVERIFY(QDir(m_environmentFile).removeRecursively());
    QVERIFY(writeFile(m_environmentFile, m_environment));
    // Clears only the environment's value. TST_DEV_FLAG keeps its build value "1", which the cases
    // with an unset switch count on.
    for (auto const &envVar : m_variables)
        envVar->setStringValueOpt(ValueType::Env, {});
    // Loaded after the file has been written back, so the store takes the restored lines and not
    // those a previous case saved.
    QVERIFY(EnvVarStore::instance()->load(m_environmentFile));
    // The scripts of the simulator folder.
    QDir scripts(scriptsFolder());
    // Removes recordings made by touchRecord() and brings back scripts that touchDelete() removed,
    // by building the folder from nothing.
    QVERIFY(scripts.removeRecursively());
    // Makes the scripts folder again too, as mkpath() creates the missing parents. The subfolder
    // is there to show how the browser lists folders.
    QVERIFY(QDir().mkpath(scripts.filePath(QStringLiteral("nightly"))));
    // One PRINT per run, so the number of step lines in the log equals the number of cycles
    // played.
    QVERIFY(writeFile(scripts.filePath(QStringLiteral("coffee.txt")), OneStepScript));
    QVERIFY(writeFile(scripts.filePath(QStringLiteral("tea.txt")), WaitingScript));
    // Present only to be filtered out: the folder holds four entries, the browser must list three.
    QVERIFY(writeFile(scripts.filePath(QStringLiteral("notes.log")), "not a script\n"));
    // touchStart() counts lines in this log, so lines of an earlier run must not remain. The file
    // may not exist yet, hence the unchecked result.
    QFile::remove(Path::instance()->canTestPath() + "test.dat");
    m_system->clearCalls();
    // Placed last so that a toast raised by the login or the loading above is not taken for one of
    // the case.
    m_pages->markToast();
}

// Runs after failed cases as well, so it assumes nothing about the page, dialogs or playback the
// case left behind.
void TestTechnicalDevelopment::cleanup()
{
    // Leaving the page first lets it react to being hidden, for example by stopping its monitoring
    // timer, before the rest is put back.
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    RootWindowFixture::processEvents();
    // These dialogs belong to the window and not to a page, so one left open would cover the next
    // case.
    for (QString const &name :
        { QStringLiteral("globalConfirmDialog"), QStringLiteral("globalKeyboard"), QStringLiteral("globalKeypad") }) {
        if (QObject *shownDialog = dialog(name))
            QMetaObject::invokeMethod(shownDialog, "close");
    }
    // An endless script would otherwise go on writing to the log that the next init() removes.
    if (core::AbstractEventPlayer *player = m_root->environment()->eventPlayer())
        player->stopPlaying();
    if (core::AbstractEventRecorder *recorder = m_root->environment()->eventRecorder())
        recorder->stopRecording();
    // Put back only after the page has been left, so an open page does not see its platform or
    // debug flag change.
    for (auto it = m_contextValues.cbegin(); it != m_contextValues.cend(); ++it)
        context()->setContextProperty(it.key(), it.value());
    // Without this the next case would find the name already saved and would restore a value that
    // may no longer be the program's.
    m_contextValues.clear();
    // Checked at the very end, so warnings caused by leaving the page and closing the dialogs
    // count too.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalDevelopment::setContextValue(QString const &name, QVariant const &value)
{
    // Only the first change in a case saves the old value. If a case set isDebugMode to true and
    // then to false, the second call must not store true as the program's own value.
    if (!m_contextValues.contains(name))
        m_contextValues.insert(name, context()->contextProperty(name));
    context()->setContextProperty(name, value);
}

// Walks the Development menu breadth first and returns the first entry with that object name, or
// null. Submenus are searched as well.
MenuItem *TestTechnicalDevelopment::entryNamed(QString const &objectName) const
{
    auto *node = qobject_cast<MenuNode *>(m_pages->entry(MenuItem::ActionDevelopment));
    // A missing Development entry, or one that is not a node, gives an empty list, so the walk
    // ends at once with null.
    QList<MenuItem *> pending = node ? node->menuChildren() : QList<MenuItem *>();
    while (!pending.isEmpty()) {
        MenuItem *item = pending.takeFirst();
        if (item->objectName() == objectName)
            return item;
        // Children go to the end of the list, so entries of the upper level are all looked at
        // before those of a submenu.
        if (auto *child = qobject_cast<MenuNode *>(item))
            pending += child->menuChildren();
    }
    return nullptr;
}

// Reads the rows fileEntry0, fileEntry1 and so on, up to the browser's count. chooseEntry() uses a
// position in this list as a row number, which holds as long as each row shows exactly one text.
QStringList TestTechnicalDevelopment::browserEntries(QQuickItem *browser) const
{
    QStringList entries;
    int const count = browser->property("count").toInt();
    for (int i = 0; i < count; ++i)
        entries += TechnicalPagesHost::visibleTexts(
            RootWindowFixture::itemIn(browser, QStringLiteral("fileEntry%1").arg(i)));
    return entries;
}

// Looks the text up as shown, so a folder has to be given with its brackets, as in "[nightly]".
// False means the entry is not listed or the touch failed.
bool TestTechnicalDevelopment::chooseEntry(QQuickItem *browser, QString const &text)
{
    int const index = browserEntries(browser).indexOf(text);
    // The index is tested first, so an unknown text never leads to a search for "fileEntry-1".
    return index >= 0 && m_root->click(RootWindowFixture::itemIn(browser, QStringLiteral("fileEntry%1").arg(index)));
}

// Returns null as soon as one step fails, so the callers only need to verify the result. On
// success the toast marker is fresh and the script list is filled.
QQuickItem *TestTechnicalDevelopment::openUnlockedTouchPage()
{
    QQuickItem *body = m_pages->open(MenuItem::ActionTouchSimulatorTest);
    if (!body || !m_root->click(row(body, "enterPassword")) || !m_pages->typeOnKeyboard(QStringLiteral("vult")))
        return nullptr;
    QQuickItem *browser = row(body, "touchScriptBrowser");
    // The folder's listing may arrive later than the page. Three is what init() prepares, namely
    // the nightly folder, coffee.txt and tea.txt, so a script added there must be counted here.
    if (!QTest::qWaitFor([browser] { return browser->property("count").toInt() == 3; }, 5000))
        return nullptr;
    m_root->waitForFrame();
    // The unlocking itself raises a toast; the marker hides it from cases that go on to check for
    // none.
    m_pages->markToast();
    return body;
}

// Null means that the row is missing or that the editor did not show within five seconds.
QObject *TestTechnicalDevelopment::openEditor(QQuickItem *body, QString const &name)
{
    QQuickItem *entry = RootWindowFixture::itemIn(body, QStringLiteral("envVarRow_") + name);
    if (!entry)
        return nullptr;
    // The row's own touch: the table is taller than the host, as the frame's page area scrolls it.
    QMetaObject::invokeMethod(entry, "clicked");
    QObject *editor = dialog(QStringLiteral("environmentVariableEditor"));
    // The pointer is tested before the wait, since the dialog may not be found at all.
    if (!editor || !QTest::qWaitFor([this] { return m_pages->dialogShown("environmentVariableEditor"); }, 5000))
        return nullptr;
    // A frame has to pass before touches on the dialog's controls, so that they lie where they are
    // drawn.
    m_root->waitForFrame();
    return editor;
}

void TestTechnicalDevelopment::developmentEntries()
{
    auto *node = qobject_cast<MenuNode *>(m_pages->entry(MenuItem::ActionDevelopment));
    QVERIFY(node);
    QCOMPARE(node->title(), QStringLiteral("Development"));
    QCOMPARE(node->subtitle(), QStringLiteral("generic SW development information"));
    // Each entry becomes one "action|title|subtitle" string, so a single list comparison checks
    // the number, order, actions and texts, and a failure names the entry that differs.
    QStringList entries;
    // Title and subtitle go in through one two-argument arg() call, so a percent sign with a digit
    // in a title is not taken for the next placeholder.
    for (MenuItem *item : node->menuChildren())
        entries += QStringLiteral("%1|%2|%3").arg(int(item->action())).arg(item->title(), item->subtitle());
    // Builds an expected entry in the same form. Inside this case it hides the row() helper of the
    // top of the file.
    auto const row = [](MenuItem::Action action, char const *title, char const *subtitle) {
        return QStringLiteral("%1|%2|%3").arg(int(action)).arg(QLatin1String(title), QLatin1String(subtitle));
    };
    // Covers the first level of the menu only. The two touch simulator pages lie one level deeper
    // and are checked by their parent below.
    QStringList const expected { row(MenuItem::ActionExportMenu, "Export menu", "Export menu tree in a file"),
        row(MenuItem::ActionShowLog, "Show log", "Show System log"),
        row(MenuItem::ActionFingerSimulatorTestMenu, "Finger simulator tests", ""),
        row(MenuItem::ActionShowDMesg, "Show dmesg", "Show System dmesg command"),
        row(MenuItem::ActionDevelopmentExport, "Export Logs", "Export logs, dmesg..."),
        row(MenuItem::ActionExportSytemState, "System Status Info", "Show free and df command"),
        row(MenuItem::ActionTranslationImportExport, "SW Translations Import/Export", "Manage translation files"),
        row(MenuItem::ActionExportDosesTableMenu, "Export doses table", "Export doses table in a file"),
        row(MenuItem::ActionExportMachineDatabase, "Export machine database", "Export machine database"),
        row(MenuItem::ActionEnvironmentVariable, "Environment Variables", "Set Application environment variables"),
        row(MenuItem::ActionImportEvadtsConf, "Import EVA-DTS configuration report",
            "Import EVA-DTS configuration report from USB"),
        row(MenuItem::ActionNone, "End Line Test", "End of line test variables") };
    QCOMPARE(entries, expected);
    MenuItem *touch = m_pages->entry(MenuItem::ActionTouchSimulatorTest);
    QVERIFY(touch);
    QCOMPARE(touch->title(), QStringLiteral("Finger simulator tests"));
    // Both pages must hang under the finger simulator submenu; the second is compared through the
    // first one's parent.
    QCOMPARE(touch->parentMenu(), m_pages->entry(MenuItem::ActionFingerSimulatorTestMenu));
    MenuItem *scripts = m_pages->entry(MenuItem::ActionFingerTestsImportExport);
    QVERIFY(scripts);
    QCOMPARE(scripts->title(), QStringLiteral("Simulator tests Import/Export"));
    QCOMPARE(scripts->parentMenu(), touch->parentMenu());
}

// Each row sets one context flag and gives the availability expected from it. An empty toast on an
// unavailable entry means it must stay silent when chosen.
void TestTechnicalDevelopment::availability_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("toast");
    QString const none;
    QString const platform = QStringLiteral("Not available on this platform");
    QTest::newRow("log, debug") << "developmentShowLog"
                                << "isDebugMode" << true << true << none;
    QTest::newRow("log, release") << "developmentShowLog"
                                  << "isDebugMode" << false << false << none;
    QTest::newRow("dmesg, debug") << "developmentShowDMesg"
                                  << "isDebugMode" << true << true << none;
    QTest::newRow("dmesg, release") << "developmentShowDMesg"
                                    << "isDebugMode" << false << false << none;
    QTest::newRow("status, board") << "systemStatusInfoView"
                                   << "isBoardPlatform" << true << true << none;
    // The one unavailable entry here that explains itself; the debug-only and Windows rows expect
    // no toast.
    QTest::newRow("status, desktop") << "systemStatusInfoView"
                                     << "isBoardPlatform" << false << false << platform;
    QTest::newRow("finger, linux") << "fingerSimulatorTestsMenuView"
                                   << "isWindows" << false << true << none;
    QTest::newRow("finger, windows") << "fingerSimulatorTestsMenuView"
                                     << "isWindows" << true << false << none;
    // The variable page still opens on Windows. Only editing is refused there, which
    // environmentOnWindows() checks.
    QTest::newRow("environment, windows") << "environmentVariableView"
                                          << "isWindows" << true << true << none;
    QTest::newRow("end line, release") << "endLineTestView"
                                       << "isDebugMode" << false << true << none;
}

void TestTechnicalDevelopment::availability()
{
    QFETCH(QString, entry);
    QFETCH(QString, flag);
    QFETCH(bool, value);
    QFETCH(bool, available);
    QFETCH(QString, toast);
    // Set before the entry is asked, as the condition depends on this flag.
    setContextValue(flag, value);
    MenuItem *item = entryNamed(entry);
    QVERIFY(item);
    QCOMPARE(item->availabilityCondition(), available);
    if (available)
        return;
    // Calls what the menu would do for an unavailable entry, then checks whether a toast came of
    // it.
    item->availabilityError();
    if (toast.isEmpty())
        QVERIFY(noToast());
    else
        QVERIFY(m_pages->toasted(toast));
}

void TestTechnicalDevelopment::showLogReadsAgainWhenShown()
{
    setContextValue(QStringLiteral("isDebugMode"), true);
    // The application log file, as a debug run on the desktop writes it.
    LogManager *logs = LogManager::instance();
    logs->initLogFiles();
    logs->enableLogToFile(true);
    // A failed check returns from the function at once, so the guard is what switches file logging
    // off again in that case too.
    auto const restore = qScopeGuard([logs] {
        logs->enableLogToFile(false);
        logs->finalizeLogFiles();
    });
    // Lines of the application log (the fixture takes the program's own lines for itself).
    logs->log(QStringLiteral("Before the log page"));
    QQuickItem *body = m_pages->open(MenuItem::ActionShowLog);
    QVERIFY(body);
    QQuickItem *text = row(body, "logText");
    QVERIFY(text);
    QString const first = text->property("text").toString();
    // Compared with the log manager's content and not with fixed text, since other lines may be in
    // the log as well.
    QCOMPARE(first, LogManager::instance()->logContent());
    QVERIFY2(first.contains(QLatin1String("Before the log page")), qPrintable(first.right(500)));
    // The page height is a whole number, so the body's height is cut to one before the comparison.
    QCOMPARE(m_pages->entry(MenuItem::ActionShowLog)->pageHeight(), int(body->implicitHeight()));
    QVERIFY(body->implicitHeight() >= text->implicitHeight());

    // A line written while the page shows appears once the page is shown again.
    logs->log(QStringLiteral("While the log page shows"));
    // The page takes the log when it is shown and does not follow it: the text stays equal to the
    // first reading although a line was added.
    QCOMPARE(text->property("text").toString(), first);
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    // The body and its text are fetched again after reopening; the earlier pointers are not used
    // for the second showing.
    body = m_pages->open(MenuItem::ActionShowLog);
    QVERIFY(body);
    QVERIFY(row(body, "logText")->property("text").toString().contains(QLatin1String("While the log page shows")));
    // The picture with lines as the program writes them at its start.
    for (char const *line : { "02/01/2027 01:22:38:069| Info     | ==================[ Starting application ]=====",
             "02/01/2027 01:22:38:069| Info     | =========== Initializing modules ============",
             "02/01/2027 01:22:38:070| Info     | [Core modules]--------------------------",
             "02/01/2027 01:22:38:070| Info     |     ConfigurationManagerModule [ ON  ]",
             "02/01/2027 01:22:38:070| Info     |                  PaymentModule [ ON  ]",
             "02/01/2027 01:22:38:085| Info     | [Gui modules]---------------------------",
             "02/01/2027 01:22:38:085| Info     |               GuiManagerModule [ ON  ]" })
        logs->log(QString::fromLatin1(line));
    // Leaving and reopening is needed once more, because the lines just logged appear only on a
    // new reading.
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    QVERIFY(m_pages->open(MenuItem::ActionShowLog));
    QVERIFY(!m_pages->picture(QStringLiteral("showlog")).isEmpty());
}

void TestTechnicalDevelopment::dmesgMonitoredWhileShown()
{
    setContextValue(QStringLiteral("isDebugMode"), true);
    MonitoringTools *tools = m_root->environment()->monitoringTools();
    QVERIFY(tools);
    auto *timer = tools->findChild<QTimer *>(QStringLiteral("dmesgTimer"));
    QVERIFY(timer);
    // Checked before the page opens, so that the active timer further down can only come from
    // opening it.
    QVERIFY(!timer->isActive());
    // Prepared before the page opens, so the first reading already finds this output.
    m_system->setOutput(
        QStringLiteral("dmesg"), "[    0.000000] Linux version 5.10\n[    1.250000] usb 1-1: new device\n");
    QQuickItem *body = m_pages->open(MenuItem::ActionShowDMesg);
    QVERIFY(body);
    QVERIFY(timer->isActive());
    QQuickItem *text = row(body, "dmesgText");
    // The output arrives after the page opens, so the text is polled and not read once.
    QTRY_VERIFY(text->property("text").toString().contains(QLatin1String("usb 1-1: new device")));
    QCOMPARE(text->property("text").toString(), tools->dmesg());

    // The kernel log followed while shown.
    m_system->setOutput(QStringLiteral("dmesg"), "[    2.500000] eth0: link up\n");
    // An exact comparison: the new output replaces the old text, so the two lines of the first
    // reading must be gone.
    QTRY_COMPARE(text->property("text").toString(), QStringLiteral("[    2.500000] eth0: link up\n"));

    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    // Monitoring belongs to the shown page; without this check a timer running on in the
    // background would go unnoticed.
    QTRY_VERIFY(!timer->isActive());
}

void TestTechnicalDevelopment::systemStatus()
{
    setContextValue(QStringLiteral("isBoardPlatform"), true);
    MonitoringTools *tools = m_root->environment()->monitoringTools();
    auto *timer = tools->findChild<QTimer *>(QStringLiteral("systemInfoTimer"));
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    // The outputs are set for the complete command, arguments included, as with "df -h" below.
    m_system->setOutput(QStringLiteral("uptime"), " 10:42:01 up 3 days,  2:05,  load average: 0.10\n");
    m_system->setOutput(
        QStringLiteral("df -h"), "Filesystem Size Used Avail Use% Mounted on\n/dev/root 7.1G 2.0G 4.8G 30% /\n");
    QQuickItem *body = m_pages->open(MenuItem::ActionExportSytemState);
    QVERIFY(body);
    QVERIFY(timer->isActive());
    // Waits for the two outputs prepared above before the fields are compared, because the
    // readings come in after the page opens.
    QTRY_VERIFY(row(body, "upTimeStatus")->property("contentText").toString().contains(QLatin1String("up 3 days")));
    QTRY_VERIFY(row(body, "dfStatus")->property("contentText").toString().contains(QLatin1String("/dev/root")));
    // One expected field of the page: object name, heading, content and whether long lines wrap.
    struct Section
    {
        char const *name;
        QString header;
        QString content;
        bool wraps;
    };
    // Comes from the environment and not from the monitoring tools, unlike the other contents.
    QString const firmware = m_root->environment()->firmwareInfo();
    // The contents are compared with what the tools hold at this moment, so the page must pass
    // them on unchanged. The CPU information is the one field that does not wrap.
    for (Section const &section : { Section { "upTimeStatus", "Up Time", tools->uptime(), true },
             Section { "bootReasonStatus", "Boot reason", tools->bootReasonString(), true },
             Section { "freeStatus", "Free", tools->memoryStatus(), true },
             Section { "dfStatus", "df", tools->df(), true },
             Section { "cpuInfoStatus", "CpuInfo board", tools->cpuInfo(), false },
             Section { "firmwareStatus", "Fimware Info", firmware, true } }) {
        QQuickItem *field = row(body, section.name);
        QVERIFY2(shown(field), section.name);
        QCOMPARE(field->property("headerText").toString(), section.header);
        QCOMPARE(field->property("contentText").toString(), section.content);
        QCOMPARE(field->property("wrapContent").toBool(), section.wraps);
    }
    QVERIFY(!firmware.isEmpty());

    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    QTRY_VERIFY(!timer->isActive());
}

void TestTechnicalDevelopment::environmentTable()
{
    // Set on the variable itself and not through the editor, so the table shows a value in effect,
    // not a pending one.
    variable(QStringLiteral("TST_DEV_TEXT"))->setStringValueOpt(ValueType::Env, QStringLiteral("kept"));
    QQuickItem *body = m_pages->open(MenuItem::ActionEnvironmentVariable);
    QVERIFY(body);
    QCOMPARE(TechnicalPagesHost::visibleTexts(row(body, "envVarHeader")),
        (QStringList { QStringLiteral("Name"), QStringLiteral("Define value"), QStringLiteral("Env value") }));
    // Gives the three cells of a row as text with "/i" for italic and "/b" for bold. An unset
    // value with a pending change reads "Not set/i/b". A missing or hidden row gives an empty
    // list.
    auto cells = [body](QString const &name) {
        QQuickItem *entry = RootWindowFixture::itemIn(body, QStringLiteral("envVarRow_") + name);
        QStringList texts;
        if (!entry || !entry->isVisible())
            return texts;
        for (char const *cell : { "envVarName", "envVarDefine", "envVarValue" }) {
            QQuickItem *text = RootWindowFixture::itemIn(entry, QString::fromLatin1(cell));
            QFont const font = text->property("font").value<QFont>();
            texts += text->property("text").toString() + (font.italic() ? "/i" : "") + (font.bold() ? "/b" : "");
        }
        return texts;
    };
    QCOMPARE(cells(QStringLiteral("TST_DEV_FLAG")),
        (QStringList { QStringLiteral("TST_DEV_FLAG"), QStringLiteral("1"), QStringLiteral("Not set/i") }));
    QCOMPARE(cells(QStringLiteral("TST_DEV_TEXT")),
        (QStringList { QStringLiteral("TST_DEV_TEXT"), QStringLiteral("Not set/i"), QStringLiteral("kept") }));
    // value(2) yields an empty string when the list is too short, so a missing row shows as a
    // failed comparison and not as an access outside the list.
    QCOMPARE(cells(QStringLiteral("CANBUS_SIMULATION")).value(2), QStringLiteral("1"));
    // A variable that is not visible has no row shown.
    QCOMPARE(cells(QStringLiteral("TST_DEV_HIDDEN")), QStringList());

    // A pending change shows in bold, a pending unset as "Not set".
    QObject *editor = openEditor(body, QStringLiteral("TST_DEV_TEXT"));
    QVERIFY(editor);
    // Unset closes the editor by itself; no touch on apply follows.
    QVERIFY(m_root->click(editor, QStringLiteral("envVarUnset")));
    QTRY_VERIFY(!m_pages->dialogShown("environmentVariableEditor"));
    // The whole row turns bold, the name and the untouched build value included, while only the
    // last cell changes from "kept" to "Not set".
    QCOMPARE(cells(QStringLiteral("TST_DEV_TEXT")),
        (QStringList {
            QStringLiteral("TST_DEV_TEXT/b"), QStringLiteral("Not set/i/b"), QStringLiteral("Not set/i/b") }));
    QVERIFY(body->property("modified").toBool());
    QVERIFY(m_pages->entry(MenuItem::ActionEnvironmentVariable)->property("pageHeight").toInt() > 1000);
    // Drops the pending unset, so the row shows "kept" again in plain type and no change is left
    // when the page closes.
    QMetaObject::invokeMethod(body, "discard");
    QCOMPARE(cells(QStringLiteral("TST_DEV_TEXT")),
        (QStringList { QStringLiteral("TST_DEV_TEXT"), QStringLiteral("Not set/i"), QStringLiteral("kept") }));
}

// A row gives the environment's value before, the one editor that must show, the text to enter and
// the pending value expected after apply. An empty current value means unset, and an empty typed
// text means nothing is entered.
void TestTechnicalDevelopment::environmentEditorByType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("shownEditor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pending");
    auto const add
        = [](char const *row, QString const &name, QString const &current, QString const &editor, QString const &typed,
              QString const &pending) { QTest::newRow(row) << name << current << editor << typed << pending; };
    QString const text = QStringLiteral("envVarTextEditor");
    QString const box = QStringLiteral("envVarBoolEditor");
    QString const number = QStringLiteral("envVarIntEditor");
    QString const flag = QStringLiteral("TST_DEV_FLAG");
    add("text", QStringLiteral("TST_DEV_TEXT"), QStringLiteral("old"), text, QStringLiteral("new"),
        QStringLiteral("new"));
    // A switch has nothing to type: one touch turns "1" into a pending "0".
    add("switch on to off", flag, QStringLiteral("1"), box, QString(), QStringLiteral("0"));
    add("switch off to on", flag, QStringLiteral("0"), box, QString(), QStringLiteral("1"));
    // Unset in the environment, the build's "1" is in effect.
    add("switch of the build", flag, QString(), box, QString(), QStringLiteral("0"));
    add("number", QStringLiteral("TST_DEV_NUMBER"), QStringLiteral("12"), number, QStringLiteral("-250"),
        QStringLiteral("-250"));
    // An empty value opens the number at 0.
    add("empty number", QStringLiteral("TST_DEV_NUMBER"), QString(), number, QString(), QStringLiteral("0"));
}

void TestTechnicalDevelopment::environmentEditorByType()
{
    QFETCH(QString, name);
    QFETCH(QString, current);
    QFETCH(QString, shownEditor);
    QFETCH(QString, typed);
    QFETCH(QString, pending);
    // An empty value is not set as an empty string; the variable stays unset as init() left it.
    if (!current.isEmpty())
        variable(name)->setStringValueOpt(ValueType::Env, current);
    QQuickItem *body = m_pages->open(MenuItem::ActionEnvironmentVariable);
    QVERIFY(body);
    QObject *editor = openEditor(body, name);
    QVERIFY(editor);
    QCOMPARE(editor->property("title").toString(), QStringLiteral("Variable ") + name);
    // Collects the editors that show and compares the list, which proves both that the right one
    // is there and that the other two are hidden.
    QStringList editors;
    for (char const *kind : { "envVarTextEditor", "envVarBoolEditor", "envVarIntEditor" }) {
        if (shown(RootWindowFixture::itemIn(editor, QString::fromLatin1(kind))))
            editors += QString::fromLatin1(kind);
    }
    QCOMPARE(editors, QStringList { shownEditor });
    QQuickItem *control = RootWindowFixture::itemIn(editor, shownEditor);
    if (shownEditor == QLatin1String("envVarTextEditor")) {
        QCOMPARE(control->property("text").toString(), current);
        QVERIFY(m_root->click(control));
        QVERIFY(m_pages->typeOnKeyboard(typed));
    } else if (shownEditor == QLatin1String("envVarBoolEditor")) {
        // The touch below flips the box, so it must start as the opposite of the pending value.
        // For the build's "1" with an unset environment it starts checked, and the touch makes the
        // pending value "0".
        QCOMPARE(control->property("checked").toBool(), pending == QLatin1String("0"));
        QVERIFY(m_root->click(control));
    } else {
        // An empty value opens the number at 0.
        QCOMPARE(control->property("value").toInt(), current.isEmpty() ? 0 : current.toInt());
        QCOMPARE(control->property("min").toInt(), -1000000);
        QCOMPARE(control->property("max").toInt(), 1000000);
        // With nothing typed the number is applied as it opened, so an unset variable gets a
        // pending "0" without the keypad being used.
        if (!typed.isEmpty())
            QVERIFY(m_pages->pickOnKeypad(control, typed.toDouble()));
    }
    QVERIFY(m_root->click(editor, QStringLiteral("envVarApply")));
    QTRY_VERIFY(!m_pages->dialogShown("environmentVariableEditor"));
    QQuickItem *rowItem = RootWindowFixture::itemIn(body, QStringLiteral("envVarRow_") + name);
    // The row carries the object that holds the pending change, which is read directly to tell it
    // from the value in effect.
    QObject *entry = rowItem->property("envVar").value<QObject *>();
    QVERIFY(entry);
    QVERIFY(entry->property("isModified").toBool());
    // Tells a pending value from a pending unset, which an empty string alone could not do.
    QVERIFY(entry->property("isNewStringValueEnvSet").toBool());
    QCOMPARE(entry->property("newStringValueEnv").toString(), pending);
    // Nothing reaches the environment before the page is saved.
    QCOMPARE(variable(name)->stringValueOpt(ValueType::Env).value_or(QString()), current);
    QVERIFY(body->property("modified").toBool());
    // Takes the pending change back, so the page is left unmodified.
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(!body->property("modified").toBool());
}

void TestTechnicalDevelopment::environmentEditorNotes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("restart");
    QTest::newRow("editable, read at start") << "TST_DEV_FLAG"
                                             << "A switch read at start" << true << true;
    QTest::newRow("editable at once") << "TST_DEV_TEXT"
                                      << "A text" << true << false;
    QTest::newRow("not editable") << "TST_DEV_LOCKED"
                                  << "Shown only" << false << false;
}

// Opens the editor of one variable and checks which notes and buttons its flags bring: the "not
// editable" and "needs restart" notes, and whether unset and apply can be touched. Closing stays
// possible in each row.
void TestTechnicalDevelopment::environmentEditorNotes()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, editable);
    QFETCH(bool, restart);
    QQuickItem *body = m_pages->open(MenuItem::ActionEnvironmentVariable);
    QVERIFY(body);
    QObject *editor = openEditor(body, name);
    QVERIFY(editor);
    QQuickItem *text = RootWindowFixture::itemIn(editor, QStringLiteral("envVarDescription"));
    QCOMPARE(text->property("text").toString(), description);
    QVERIFY(text->property("font").value<QFont>().italic());
    QCOMPARE(shown(RootWindowFixture::itemIn(editor, QStringLiteral("envVarNotEditable"))), !editable);
    QCOMPARE(shown(RootWindowFixture::itemIn(editor, QStringLiteral("envVarNeedsRestart"))), restart);
    // A variable that cannot be edited keeps both buttons in the dialog but disabled, so the
    // lookup must still find them.
    QCOMPARE(RootWindowFixture::itemIn(editor, QStringLiteral("envVarUnset"))->isEnabled(), editable);
    QCOMPARE(RootWindowFixture::itemIn(editor, QStringLiteral("envVarApply"))->isEnabled(), editable);
    QVERIFY(RootWindowFixture::itemIn(editor, QStringLiteral("envVarClose"))->isEnabled());
    // Close leaves nothing pending.
    QVERIFY(m_root->click(editor, QStringLiteral("envVarClose")));
    QTRY_VERIFY(!m_pages->dialogShown("environmentVariableEditor"));
    QVERIFY(!body->property("modified").toBool());
}

// "line" is the line the file must hold after saving. The unset row leaves it empty, which turns
// the check round: no line for that variable may remain.
void TestTechnicalDevelopment::environmentSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unset");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("toast");
    QTest::newRow("at once") << "TST_DEV_TEXT" << false << QByteArray("TST_DEV_TEXT=kept\n") << "Modifications saved";
    QTest::newRow("read at start") << "TST_DEV_FLAG" << false << QByteArray("TST_DEV_FLAG=0\n")
                                   << "Modifications saved, application needs to be restarted";
    QTest::newRow("unset") << "TST_DEV_TEXT" << true << QByteArray() << "Modifications saved";
}

void TestTechnicalDevelopment::environmentSave()
{
    QFETCH(QString, name);
    QFETCH(bool, unset);
    QFETCH(QByteArray, line);
    QFETCH(QString, toast);
    // Saved to the file first, so that the unset row has a line to remove and the "kept" row an
    // old value to replace.
    variable(QStringLiteral("TST_DEV_TEXT"))->setStringValueOpt(ValueType::Env, QStringLiteral("before"));
    QVERIFY(EnvVarStore::instance()->save(m_environmentFile).success);
    // Makes sure the starting point is real. Without it the unset row would also pass if the line
    // had never been written.
    QVERIFY(readFile(m_environmentFile).contains("TST_DEV_TEXT=before\n"));
    QQuickItem *body = m_pages->open(MenuItem::ActionEnvironmentVariable);
    QVERIFY(body);
    QObject *editor = openEditor(body, name);
    QVERIFY(editor);
    if (unset) {
        QVERIFY(m_root->click(editor, QStringLiteral("envVarUnset")));
    } else {
        if (name == QLatin1String("TST_DEV_TEXT")) {
            QVERIFY(m_root->click(editor, QStringLiteral("envVarTextEditor")));
            QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("kept")));
        } else {
            // The build's "1" unchecked.
            QVERIFY(m_root->click(editor, QStringLiteral("envVarBoolEditor")));
        }
        QVERIFY(m_root->click(editor, QStringLiteral("envVarApply")));
    }
    QTRY_VERIFY(!m_pages->dialogShown("environmentVariableEditor"));
    // Applying in the editor only made the change pending; this is the step that writes the file.
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(toast), qPrintable(m_pages->toast()));
    QByteArray const written = readFile(m_environmentFile);
    // Searches for the name with the equals sign, so a line for the variable fails the check
    // whatever value it has.
    if (line.isEmpty())
        QVERIFY2(!written.contains(name.toLatin1() + "="), written.constData());
    else
        QVERIFY2(written.contains(line), written.constData());
    // The program's own lines stay.
    QVERIFY2(written.contains("CANBUS_SIMULATION=1"), written.constData());
    QVERIFY(!body->property("modified").toBool());
}

void TestTechnicalDevelopment::environmentSaveFailure()
{
    // The environment file cannot be written where a folder stands.
    QVERIFY(QFile::remove(m_environmentFile));
    // The folder takes the file's exact path. init() removes it again before the next case.
    QVERIFY(QDir().mkpath(m_environmentFile));
    QQuickItem *body = m_pages->open(MenuItem::ActionEnvironmentVariable);
    QVERIFY(body);
    QObject *editor = openEditor(body, QStringLiteral("TST_DEV_TEXT"));
    QVERIFY(editor);
    QVERIFY(m_root->click(editor, QStringLiteral("envVarTextEditor")));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("lost")));
    QVERIFY(m_root->click(editor, QStringLiteral("envVarApply")));
    QTRY_VERIFY(!m_pages->dialogShown("environmentVariableEditor"));
    TechnicalPagesHost::save(body);
    // The expected text is taken from the store's interface object, because the reason for the
    // failure can differ between systems. The toast must show that same text.
    QString const error = m_root->environment()
                              ->rootContext()
                              ->contextProperty(QStringLiteral("envVarStoreUi"))
                              .value<QObject *>()
                              ->property("saveError")
                              .toString();
    QVERIFY(!error.isEmpty());
    QVERIFY2(m_pages->toasted(error), qPrintable(m_pages->toast()));
    // A failed save must not change the running program either: "lost" stays out of the
    // environment.
    QVERIFY(!variable(QStringLiteral("TST_DEV_TEXT"))->stringValueOpt(ValueType::Env).has_value());
}

void TestTechnicalDevelopment::environmentDiscard()
{
    // Only the variable in memory is changed, not the file, so the comparison at the end is about
    // the file's own content.
    variable(QStringLiteral("TST_DEV_FLAG"))->setStringValueOpt(ValueType::Env, QStringLiteral("0"));
    QQuickItem *body = m_pages->open(MenuItem::ActionEnvironmentVariable);
    QVERIFY(body);
    QObject *editor = openEditor(body, QStringLiteral("TST_DEV_FLAG"));
    QVERIFY(editor);
    QVERIFY(m_root->click(editor, QStringLiteral("envVarUnset")));
    QTRY_VERIFY(!m_pages->dialogShown("environmentVariableEditor"));
    QVERIFY(body->property("modified").toBool());
    // Read while the change is pending, so the last check shows that discarding writes nothing.
    QByteArray const before = readFile(m_environmentFile);
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(!body->property("modified").toBool());
    QVERIFY(m_pages->toasted(QStringLiteral("Previous settings restored")));
    QCOMPARE(readFile(m_environmentFile), before);
}

void TestTechnicalDevelopment::environmentOnWindows()
{
    setContextValue(QStringLiteral("isWindows"), true);
    QQuickItem *body = m_pages->open(MenuItem::ActionEnvironmentVariable);
    QVERIFY(body);
    QQuickItem *entry = RootWindowFixture::itemIn(body, QStringLiteral("envVarRow_TST_DEV_TEXT"));
    QVERIFY(entry);
    // openEditor() is not used because it waits for the dialog and would only return null after
    // five seconds.
    QMetaObject::invokeMethod(entry, "clicked");
    // Gives a dialog the chance to open before its absence is checked.
    RootWindowFixture::processEvents();
    QVERIFY(!m_pages->dialogShown("environmentVariableEditor"));
    QVERIFY(m_pages->toasted(QStringLiteral("Environment variables cannot be edited on this platform")));
}

// "before" is the setting when the page opens, and "save" chooses between saving and discarding
// the changed box.
void TestTechnicalDevelopment::endLineTest_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("save");
    QTest::newRow("switched on") << false << true;
    QTest::newRow("switched off") << true << true;
    QTest::newRow("discarded") << false << false;
}

void TestTechnicalDevelopment::endLineTest()
{
    QFETCH(bool, before);
    QFETCH(bool, save);
    Configuration *configuration = m_root->environment()->configuration();
    configuration->setEndLineTestEnabled(before);
    // The configuration outlives the case, so the switch is turned off again also when a check
    // fails.
    auto const restore = qScopeGuard([configuration] { configuration->setEndLineTestEnabled(false); });
    // Opened through the entry itself, since this one has no action to open it by.
    QQuickItem *body = m_pages->openItem(entryNamed(QStringLiteral("endLineTestView")));
    QVERIFY(body);
    QQuickItem *enable = row(body, "endLineTestEnabled");
    QVERIFY(enable);
    QCOMPARE(enable->property("label").toString(), QStringLiteral("Enable end line test operations"));
    QCOMPARE(
        enable->property("description").toString(), QStringLiteral("Set if end line test variable is enable or not"));
    QCOMPARE(enable->property("checked").toBool(), before);
    // The touch goes to the check box inside the row.
    QVERIFY(m_root->click(RootWindowFixture::itemIn(enable, QStringLiteral("rowCheckBox"))));
    QVERIFY(body->property("modified").toBool());
    // The touch alone changes only the page; the configuration keeps its value until the page is
    // saved.
    QCOMPARE(configuration->endLineTestEnabled(), before);
    QMetaObject::invokeMethod(body, save ? "save" : "discard");
    // With "before" false, saving leaves true, while discarding leaves false in both the
    // configuration and the box.
    QCOMPARE(configuration->endLineTestEnabled(), save ? !before : before);
    QCOMPARE(enable->property("checked").toBool(), save ? !before : before);
    QVERIFY(!body->property("modified").toBool());
    QVERIFY(m_pages->toasted(save ? QStringLiteral("Save successful") : QStringLiteral("Previous settings restored")));
}

void TestTechnicalDevelopment::touchLock()
{
    QQuickItem *body = m_pages->open(MenuItem::ActionTouchSimulatorTest);
    QVERIFY(body);
    QQuickItem *enter = row(body, "enterPassword");
    QQuickItem *scripts = row(body, "touchSimulatorScripts");
    QVERIFY(shown(enter));
    QVERIFY(!shown(scripts));
    QStringList texts = TechnicalPagesHost::visibleTexts(body);
    // The same words may show in more than one item. What matters is that the locked page shows no
    // other text.
    texts.removeDuplicates();
    QCOMPARE(texts, QStringList { QStringLiteral("Enter password") });

    // The script import/export page's password is not this page's.
    QVERIFY(m_root->click(enter));
    QQuickItem *keyboard = m_root->item(QStringLiteral("globalKeyboard"));
    QTRY_VERIFY(keyboard->isVisible());
    QCOMPARE(keyboard->property("title").toString(), QStringLiteral("Enter password"));
    // The typed characters must not stay readable on the keyboard after entry.
    QCOMPARE(keyboard->property("echoMode").toInt(), PasswordEchoOnEdit);
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("tulbakim")));
    QVERIFY(m_pages->toasted(QStringLiteral("Incorrect password")));
    QVERIFY(!shown(scripts));
    // An empty entry says nothing.
    m_pages->markToast();
    QVERIFY(m_root->click(enter));
    QVERIFY(m_pages->typeOnKeyboard(QString()));
    QVERIFY(noToast());
    QVERIFY(!shown(scripts));

    QVERIFY(m_root->click(enter));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("vult")));
    QVERIFY(m_pages->toasted(QStringLiteral("Correct password")));
    QVERIFY(shown(scripts));
    QVERIFY(!shown(enter));

    // Leaving the page locks it again.
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    RootWindowFixture::processEvents();
    // The body is fetched anew, and both parts are checked: the entry button is back and the
    // scripts are hidden.
    body = m_pages->open(MenuItem::ActionTouchSimulatorTest);
    QVERIFY(body);
    QVERIFY(shown(row(body, "enterPassword")));
    QVERIFY(!shown(row(body, "touchSimulatorScripts")));
}

void TestTechnicalDevelopment::touchScripts()
{
    QQuickItem *body = openUnlockedTouchPage();
    QVERIFY(body);
    QVERIFY(TechnicalPagesHost::visibleTexts(body).contains(QStringLiteral("Select the script to use.")));
    QQuickItem *browser = row(body, "touchScriptBrowser");
    // Folders first, scripts only.
    QCOMPARE(browserEntries(browser),
        (QStringList { QStringLiteral("[nightly]"), QStringLiteral("coffee.txt"), QStringLiteral("tea.txt") }));
    QQuickItem *start = row(body, "startScript");
    QQuickItem *record = row(body, "recordScript");
    QQuickItem *remove = row(body, "deleteScript");
    // The labels hold whole on their buttons.
    for (QQuickItem *button : { start, record, remove })
        QVERIFY2(!button->property("label").value<QObject *>()->property("truncated").toBool(),
            qPrintable(button->property("text").toString()));
    // Starting and deleting need a chosen script, recording does not. The two change to enabled
    // only after the choice below.
    QVERIFY(!start->isEnabled());
    QVERIFY(record->isEnabled());
    QVERIFY(!remove->isEnabled());
    QVERIFY(chooseEntry(browser, QStringLiteral("tea.txt")));
    // Canonical paths are compared because the browser and the test may spell the same file
    // differently, for instance through a link.
    QCOMPARE(QFileInfo(browser->property("selectedFile").toString()).canonicalFilePath(),
        QFileInfo(QDir(scriptsFolder()).filePath(QStringLiteral("tea.txt"))).canonicalFilePath());
    QVERIFY(start->isEnabled());
    QVERIFY(remove->isEnabled());
}

// The number of cycles counts only for the row that is not endless; the others carry 0. The last
// row leaves the page during the wait, and the script must start all the same.
void TestTechnicalDevelopment::touchStart_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("endless");
    QTest::addColumn<int>("cycles");
    QTest::addColumn<bool>("leavePage");
    QTest::newRow("cycles") << "coffee.txt" << false << 3 << false;
    QTest::newRow("endless") << "tea.txt" << true << 0 << false;
    QTest::newRow("endless, page left") << "tea.txt" << true << 0 << true;
}

void TestTechnicalDevelopment::touchStart()
{
    QFETCH(QString, script);
    QFETCH(bool, endless);
    QFETCH(int, cycles);
    QFETCH(bool, leavePage);
    core::AbstractEventPlayer *player = m_root->environment()->eventPlayer();
    MenuItem *page = m_pages->entry(MenuItem::ActionTouchSimulatorTest);
    // The menu entry outlives the case, so the shortened delay must be put back for the cases that
    // expect ten seconds.
    auto const restore = qScopeGuard([page] { page->setProperty("startDelay", 10000); });
    // The timer is a child of the menu entry and not of the page's body, which fits the wait going
    // on after the page is left.
    auto *wait = page->findChild<QObject *>(QStringLiteral("touchScriptTimer"));
    QVERIFY(wait);
    QQuickItem *body = openUnlockedTouchPage();
    QVERIFY(body);
    QVERIFY(chooseEntry(row(body, "touchScriptBrowser"), script));
    QVERIFY(m_root->click(row(body, "startScript")));
    QObject *settings = dialog(QStringLiteral("simulationSettingsDialog"));
    QTRY_VERIFY(m_pages->dialogShown("simulationSettingsDialog"));
    m_root->waitForFrame();
    QCOMPARE(settings->property("title").toString(), QStringLiteral("Simulation Settings"));
    QQuickItem *endlessRow = RootWindowFixture::itemIn(settings, QStringLiteral("repeatInfinitely"));
    QQuickItem *cyclesRow = RootWindowFixture::itemIn(settings, QStringLiteral("scriptCycles"));
    QCOMPARE(endlessRow->property("label").toString(), QStringLiteral("Repeat infinitly"));
    QCOMPARE(endlessRow->property("description").toString(), QStringLiteral("set if iteration never finish"));
    // Endless is the default, so the number of cycles is hidden until the box is unchecked.
    QVERIFY(endlessRow->property("checked").toBool());
    QVERIFY(!shown(cyclesRow));
    // Only the run with a fixed number needs the touch. It also brings up the cycles field, whose
    // start value and limits are checked before the number is entered.
    if (!endless) {
        QVERIFY(m_root->click(RootWindowFixture::itemIn(endlessRow, QStringLiteral("rowCheckBox"))));
        QVERIFY(shown(cyclesRow));
        QCOMPARE(cyclesRow->property("label").toString(), QStringLiteral("Cycles"));
        QCOMPARE(cyclesRow->property("description").toString(), QStringLiteral("set repeater number"));
        QCOMPARE(cyclesRow->property("value").toInt(), 100);
        QCOMPARE(cyclesRow->property("min").toInt(), 1);
        QCOMPARE(cyclesRow->property("max").toInt(), 5000);
        QVERIFY(m_pages->pickOnKeypad(cyclesRow, cycles));
    }
    QVERIFY(m_root->click(settings, QStringLiteral("confirmButton")));
    QTRY_VERIFY(!m_pages->dialogShown("simulationSettingsDialog"));
    QVERIFY(m_pages->toasted(QStringLiteral("Starting script in 10 seconds")));
    QVERIFY(wait->property("running").toBool());
    QCOMPARE(wait->property("interval").toInt(), 10000);
    // Confirming must start the wait only, not the script.
    QVERIFY(!player->isPlaying());
    if (leavePage)
        m_pages->tree()->goToWithAction(MenuItem::ActionRoot);

    // The rest of the wait made short.
    page->setProperty("startDelay", 50);
    QVERIFY(m_pages->toasted(QStringLiteral("Touch simulation script starting!")));
    // An endless run cannot be waited out. Three steps in the log show that the script of a single
    // step was repeated, and the player must still be busy then.
    if (endless) {
        // Still playing once the script has run several times.
        QTRY_VERIFY(simulationLog().count(QStringLiteral("Test Step: step")) >= 3);
        QVERIFY(player->isPlaying());
    } else {
        // The steps are counted only after the player has stopped. With one step in coffee.txt,
        // three cycles must give exactly three lines, neither fewer nor more.
        QTRY_VERIFY(!player->isPlaying());
        QCOMPARE(simulationLog().count(QStringLiteral("Test Step: step")), cycles);
    }
}

void TestTechnicalDevelopment::touchRecord()
{
    core::AbstractEventRecorder *recorder = m_root->environment()->eventRecorder();
    MenuItem *page = m_pages->entry(MenuItem::ActionTouchSimulatorTest);
    // Restores the delay shared with the playing of scripts, also when the case ends on a failed
    // check.
    auto const restore = qScopeGuard([page] { page->setProperty("startDelay", 10000); });
    auto *wait = page->findChild<QObject *>(QStringLiteral("touchRecordTimer"));
    QVERIFY(wait);
    QQuickItem *body = openUnlockedTouchPage();
    QVERIFY(body);
    QQuickItem *record = row(body, "recordScript");
    QVERIFY(m_root->click(record));
    QVERIFY(m_pages->toasted(QStringLiteral("Starting recording in 10 seconds")));
    QVERIFY(wait->property("running").toBool());
    QCOMPARE(wait->property("interval").toInt(), 10000);
    // During the wait nothing may be recorded yet.
    QVERIFY(!recorder->isRecording());
    // The rest of the wait made short.
    page->setProperty("startDelay", 50);
    QTRY_VERIFY(recorder->isRecording());
    QVERIFY(m_pages->toasted(QStringLiteral("Recording starting!")));
    // The button stays disabled while a recording runs, so a second one cannot be started from it.
    QVERIFY(!record->isEnabled());
    // The new script shows in the browser.
    QQuickItem *browser = row(body, "touchScriptBrowser");
    // The three entries from init() and the new recording. The count is polled because the browser
    // notices the new file by itself, without the page being opened again.
    QTRY_COMPARE(browser->property("count").toInt(), 4);
    QStringList const entries = browserEntries(browser);
    // The new file's name is not known beforehand, so it is looked up on disk by its pattern and
    // then searched for in the browser.
    QStringList const recorded = QDir(scriptsFolder()).entryList({ QStringLiteral("Test*.txt") }, QDir::Files);
    QCOMPARE(recorded.size(), 1);
    QVERIFY2(entries.contains(recorded.first()), qPrintable(entries.join(QLatin1Char(','))));
    // Stopped through the recorder and not through the page; the button must follow that state by
    // itself.
    recorder->stopRecording();
    QTRY_VERIFY(record->isEnabled());
}

// "goneBefore" removes the file while the question is open, so that the confirmed deletion has
// nothing left to delete and must report it.
void TestTechnicalDevelopment::touchDelete_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("goneBefore");
    QTest::addColumn<QString>("toast");
    QTest::newRow("confirmed") << true << false << QString();
    QTest::newRow("cancelled") << false << false << QString();
    QTest::newRow("gone meanwhile") << true << true << "Deleting file failed";
}

void TestTechnicalDevelopment::touchDelete()
{
    QFETCH(bool, confirm);
    QFETCH(bool, goneBefore);
    QFETCH(QString, toast);
    QString const file = QDir(scriptsFolder()).filePath(QStringLiteral("coffee.txt"));
    QQuickItem *body = openUnlockedTouchPage();
    QVERIFY(body);
    QQuickItem *browser = row(body, "touchScriptBrowser");
    QVERIFY(chooseEntry(browser, QStringLiteral("coffee.txt")));
    m_pages->markToast();
    QVERIFY(m_root->click(row(body, "deleteScript")));
    QObject *question = dialog(QStringLiteral("globalConfirmDialog"));
    QTRY_VERIFY(m_pages->dialogShown("globalConfirmDialog"));
    QCOMPARE(question->property("title").toString(), QStringLiteral("Confirmation"));
    QCOMPARE(question->property("text").toString(), QStringLiteral("Delete the file?"));
    // Done after the dialog has opened, as the file must still be there to be chosen in the
    // browser.
    if (goneBefore)
        QVERIFY(QFile::remove(file));
    QVERIFY(m_root->click(question, confirm ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton")));
    QTRY_VERIFY(!m_pages->dialogShown("globalConfirmDialog"));
    // The file survives only in the cancelled row, the one with neither a confirmation nor a
    // removal beforehand.
    QCOMPARE(QFile::exists(file), !confirm && !goneBefore);
    if (toast.isEmpty())
        QVERIFY(noToast());
    else
        QVERIFY(m_pages->toasted(toast));
    QStringList expected { QStringLiteral("[nightly]"), QStringLiteral("tea.txt") };
    // Position 1 lies between the folder and tea.txt, which keeps the browser's order.
    if (!confirm)
        expected.insert(1, QStringLiteral("coffee.txt"));
    // Polled because the browser takes up the change in the folder after the deletion, not at the
    // same moment.
    QTRY_COMPARE(browserEntries(browser), expected);
}

void TestTechnicalDevelopment::touchWithoutSimulator()
{
    // As on the desktop, which has no player nor recorder.
    setContextValue(QStringLiteral("eventSimulator"), QVariant::fromValue<QObject *>(nullptr));
    setContextValue(QStringLiteral("eventRecorder"), QVariant::fromValue<QObject *>(nullptr));
    QQuickItem *body = openUnlockedTouchPage();
    QVERIFY(body);
    QVERIFY(chooseEntry(row(body, "touchScriptBrowser"), QStringLiteral("tea.txt")));
    // A script is chosen, so only the missing player can keep the start button disabled. Deleting
    // needs neither object and stays possible.
    QVERIFY(!row(body, "startScript")->isEnabled());
    QVERIFY(!row(body, "recordScript")->isEnabled());
    QVERIFY(row(body, "deleteScript")->isEnabled());
}

// Provides the program's entry point for this test class. The moc output is included after it
// because a class with Q_OBJECT that is defined in a source file needs its generated code in the
// same file.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalDevelopment)
#include "tst_technicaldevelopment.moc"
