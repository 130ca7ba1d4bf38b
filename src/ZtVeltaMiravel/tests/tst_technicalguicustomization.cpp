/*
 * Drives the GUI customisation, GUI package and web-UI pages through the real QML window and
 * checks both what the pages show and what ends up in the folders. One root window, one page host
 * and one faked mount table serve the whole run; before each data row the folders and the current
 * customisation go back to a known state. A typical test writes files, refreshes the lists that
 * name them, opens a page by name or action, taps its buttons and then compares toasts, properties
 * and file contents. Files must be in place and lists refreshed before a page's rows are
 * addressed, because rows are found by their index in those lists.
 */
#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "Path.h"
#include "PlatformEnvironment.h"
#include "ProgramModelSettings.h"
#include "bridge/NimbexProperties.h"
#include "bridge/OrbixProperties.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "filesystemutility/FileSystemUtility.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/GuiManager.h"
#include "guipackage/GuiPackageInfo.h"
#include "guipackage/GuiPackageManager.h"
#include "launcher/LauncherConnector.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Milliseconds, an upper bound for the polling waits: they end as soon as their condition holds,
// so a large value costs time only when a test fails.
int const Timeout = 10000;
// The configuration row whose stored package packages() reads back from the database.
int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

// Searches inside one item rather than the whole window. Calls are nested where a name repeats per
// row: row(row(body, "customizationFile2"), "currentArrow") finds the arrow of the third row, not
// the first arrow on the page.
QQuickItem *row(QQuickItem *within, QString const &name) { return RootWindowFixture::itemIn(within, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

// A customisation file as the service reads it: the JSON section, then its end marker.
QByteArray customizationText(QString const &darkColor1)
{
    // The baseline the tests count on: a given darkColor1 and a size of 30. The JSON key is
    // titleSize1 and its value a string, while the property read back from it is title1Size with
    // the number 30.
    return "{\n    \"darkColor1\": \"" + darkColor1.toUtf8() + "\",\n    \"titleSize1\": \"30\"\n}\n#EndJson\n";
}

// Creates missing parent folders and replaces an existing file. The result is false when the file
// does not open or when fewer bytes than given were accepted, so callers wrap it in QVERIFY. The
// file is closed when the function returns, so the contents can be read at once.
bool writeFile(QString const &path, QByteArray const &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// A missing file and an empty one both give an empty array. Comparing the result with non-empty
// contents therefore also proves that the file exists.
QByteArray readFile(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sorted, so that the result can be compared with an expected list sorted the same way.
// Sub-folders are left out: the web UI's folders inside the customisation folder do not count as
// customisation files.
QStringList filesIn(QString const &folder, QString const &filter = QStringLiteral("*"))
{
    QStringList names = QDir(folder).entryList({ filter }, QDir::Files);
    names.sort();
    return names;
}

} // namespace

// The GUI customisation, GUI package and web-UI pages in the program's root window, placed by the module's own
// definition (the modify page of the family by its own): the customisation files they select, import, export,
// duplicate, save and restore are real files of the application folder, the USB stick a folder the mount table
// names, and the packages the test GUI packages copied into the packages folder.
class TestTechnicalGuiCustomization : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of declaration: initTestCase() and
    // cleanupTestCase() once, init() and cleanup() around each test, and for a test with a _data
    // function around each of its rows. A new test needs its declaration here to be run.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void entries_data();
    void entries();

    void modifyPageEntry();
    void modifiedRule_data();
    void modifiedRule();
    void modifySave();
    void modifySaveAs_data();
    void modifySaveAs();
    void modifySaveAsAtTheLimit();
    void modifyCancel();
    void modifyRestoreToFactory();
    void modifyColourDialog();
    void familyModifyPage();

    void selectApplyAndDelete();
    void selectDuplicate_data();
    void selectDuplicate();
    void selectDuplicateAtTheLimit();
    void webuiSelectPages_data();
    void webuiSelectPages();
    void remoteDownload_data();
    void remoteDownload();
    void tamberMachine();

    void importPages_data();
    void importPages();
    void importFailure();
    void exportPage();
    void withoutStick_data();
    void withoutStick();
    void webuiConfigExport();
    void webuiConfigExportFolders();

    void packages();

private:
    // Asked from the environment at each call instead of being kept, so a test works with the
    // configuration that is current then.
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    GuiCustomization *customization() const
    {
        // The very object the QML pages are bound to, so a value set here is seen by them. The
        // result is null when the context has no such property, which initTestCase() rules out
        // before the tests start.
        return m_root->environment()->rootContext()->contextProperty("guiCustomization").value<GuiCustomization *>();
    }
    FileSystemUtility *files() const { return m_root->environment()->fileSystemUtility(); }
    QString customizationFolder() const { return Path::instance()->customizationFolderPath(); }
    QString currentPath() const
    {
        // Follows the current file: once a test has applied or saved another one, this path names
        // that one and no longer m_currentName.
        return QDir(customizationFolder()).filePath(customization()->customizationFileName());
    }
    // One level below the temporary folder on purpose of the checks: a name such as "../escaped"
    // would land in m_folder, where a test can look for it.
    QString stick() const { return m_folder.filePath(QStringLiteral("usb")); }
    // The page of that objectName in the loaded definition.
    MenuItem *entryNamed(QString const &name) const
    {
        // Null when the definition has no item of that name, or when the item found is not a menu
        // item.
        return qobject_cast<MenuItem *>(RootWindowFixture::itemIn(m_pages->definition(), name));
    }
    // Loads that definition unless it is the one loaded.
    bool useDefinition(char const *definition)
    {
        // Compares the source's text, so tests that share a definition do not load it again. The
        // open functions below ask for the definition they need, and a test need not put back the
        // one it found.
        return m_pages->source() == QString::fromLatin1(definition) || m_pages->load(definition);
    }
    // The page of that objectName in the module's definition, opened.
    QQuickItem *openNamed(QString const &name)
    {
        if (!useDefinition(TechnicalPagesHost::ModuleDefinition))
            return nullptr;
        // The lookup is by object name because an action does not identify a page here: the
        // customisation and the web-UI select page share ActionSelectGuiCustos.
        MenuItem *item = entryNamed(name);
        if (!item)
            return nullptr;
        QQuickItem *body = m_pages->openItem(item);
        // Lets the window draw the page once before the caller looks for rows and clicks on them.
        m_root->waitForFrame();
        return body;
    }
    // The common modify page, which the tests' own definition places.
    QQuickItem *openModify()
    {
        if (!useDefinition(TechnicalPagesHost::TestPages))
            return nullptr;
        // Found by its action, unlike openNamed(). Null when the definition does not load, so
        // callers check the body before using it.
        QQuickItem *body = m_pages->open(MenuItem::ActionModifyGuiCustos);
        m_root->waitForFrame();
        return body;
    }
    // The checks run before the click: a missing, hidden or disabled item gives false and is not
    // clicked. QVERIFY(tap(...)) thus also asserts that the button could be used at that moment.
    bool tap(QQuickItem *item) { return item && shown(item) && item->isEnabled() && m_root->click(item); }
    bool tap(QQuickItem *body, char const *name) { return tap(row(body, QString::fromLatin1(name))); }
    // The dialogs belong to the root window, not to a page, and are looked up there by name.
    QObject *question() const { return m_root->find(QStringLiteral("globalConfirmDialog")); }
    QObject *keyboard() const { return m_root->find(QStringLiteral("globalKeyboard")); }
    // A page without such a property counts as unmodified, since an invalid QVariant converts to
    // false. cleanup() relies on this, as it asks whatever page is open.
    static bool modified(QQuickItem *body) { return body->property("modified").toBool(); }
    // Chooses the browser's entry of that name (a folder's name in brackets); false when it does not list it.
    bool choose(QQuickItem *browser, QString const &name);
    // The stick announced by the mount table, or no stick.
    void mountStick(bool mounted);
    // The customisation folder holding only the current file, read again.
    void resetCustomizations();

    // Outlives the page host, which is built on a reference to it; cleanupTestCase() therefore
    // resets the host first.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Answers the system commands: the output set for "mount" decides whether a stick is present,
    // and the recorded command lines show what a page ran.
    std::unique_ptr<SystemRootFixture> m_system;
    // Holds the "usb" and "home" folders of the run; QTemporaryDir removes it with its contents
    // when the test object goes.
    QTemporaryDir m_folder;
    // The file each test starts with as the current one, written anew by resetCustomizations().
    QString m_currentName;
    // The HOME of the process before the test replaced it, put back at the end.
    QByteArray m_home;
};

// Asks the browser to list its folder again, then polls its entries until one shows exactly that
// text, and chooses it by index. A null browser gives false at once; a name that does not turn up
// gives false after the timeout.
bool TestTechnicalGuiCustomization::choose(QQuickItem *browser, QString const &name)
{
    if (!browser)
        return false;
    // The tests write and remove files behind the browser's back, so its list may be older than
    // the folder.
    QMetaObject::invokeMethod(browser, "update");
    return QTest::qWaitFor(
        [&] {
            // Read again on each poll, because the list may still grow or shrink while the folder
            // is being read.
            int const count = browser->property("count").toInt();
            for (int i = 0; i < count; ++i) {
                // An entry may not have an item yet although it is counted; it is passed over and
                // looked at again on the next poll.
                QQuickItem *entry = row(browser, QStringLiteral("fileEntry%1").arg(i));
                if (entry && TechnicalPagesHost::visibleTexts(entry).contains(name)) {
                    // Goes through the browser's own function instead of a click, so the entry
                    // need not be in a clickable place. Returning true right after ends the wait,
                    // so the entry is chosen once; that matters for a folder, which is entered.
                    RootWindowFixture::call(browser, "choose", { i });
                    return true;
                }
            }
            return false;
        },
        Timeout);
}

// Fakes the mount table and has the file-system utility read it at once, so a caller can check the
// new state in the next statement.
void TestTechnicalGuiCustomization::mountStick(bool mounted)
{
    // With a stick the output is one line in the form mount prints, "/dev/sdb1 on <stick folder>
    // type vfat (rw)". Empty output stands for no stick.
    m_system->setOutput(QStringLiteral("mount -t vfat"),
        mounted ? (QStringLiteral("/dev/sdb1 on ") + stick() + QStringLiteral(" type vfat (rw)\n")).toLocal8Bit()
                : QByteArray());
    files()->updateUsbPath();
}

// Brings folder, file list, configuration and loaded values back in step, in this order: the file
// must exist before the list is refreshed, and the configuration must name it before the values
// are loaded. A failed QVERIFY leaves this function only; the caller goes on with its next
// statement.
void TestTechnicalGuiCustomization::resetCustomizations()
{
    GuiCustomization *custom = customization();
    // The web UI's folders are inside it.
    TechnicalPagesHost::emptyFolder(customizationFolder(), true);
    // Many tests compare with these values: darkColor1 is #123456 and the title size 30 unless
    // they change them.
    QVERIFY(
        writeFile(QDir(customizationFolder()).filePath(m_currentName), customizationText(QStringLiteral("#123456"))));
    // The folder was changed directly, so the list still names the files of the test before.
    custom->refreshCustomizationFiles();
    // The file the configuration names is the current one again.
    configuration()->generalSettings()->setCustomizationFile(m_currentName);
    // A test that saved or applied another file left that one current, for example "Summer
    // look.json"; handing over the configuration makes the customisation take the name from there
    // again.
    custom->onConfigurationChanged(configuration());
    QCOMPARE(custom->customizationFileName(), m_currentName);
    // The name alone is not enough: values set on the shared object by an earlier test stay until
    // the file is read again.
    QVERIFY(custom->reload(true, true));
}

// Sets up what the whole run shares. The order counts: the root window supplies the environment
// and paths, the folders must exist before they are used, and the mount table and HOME are faked
// before the pages are loaded.
void TestTechnicalGuiCustomization::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    // The accessor gives null without the context property; the calls from here on use it
    // unchecked.
    QVERIFY(customization());
    // The package hands its key over at start; here the plain one, so that the files are read as written.
    if (customization()->encryptionState() == GuiCustomization::EncryptionNotYetKnown)
        customization()->setEncryptionKey(0);
    // Checked whether or not the key was set above: with a key already handed over that is not 0,
    // the plain files the tests write would not be what the service expects, so the run stops
    // here.
    QCOMPARE(customization()->encryptionKey(), 0ULL);
    // The configuration names a file of the folder's kind.
    m_currentName = QStringLiteral("Current.json");
    // The file itself does not exist yet; init() writes it before each test.
    configuration()->generalSettings()->setCustomizationFile(m_currentName);
    // The launcher's web-UI files are in the application folder.
    QFileInfo const launcherImage = LauncherConnector::instance()->webuiAppImageTmpFileInfo();
    // Guards the rest of the run: tests write web-UI files at the launcher's places, which must
    // lie below the application folder and not elsewhere on the computer.
    QVERIFY2(launcherImage.absoluteFilePath().startsWith(QDir(Path::instance()->applicationPath()).absolutePath()),
        qPrintable(launcherImage.absoluteFilePath()));
    QVERIFY(QDir().mkpath(launcherImage.absolutePath()));
    // Tests copy and compare files in these folders without creating them first.
    for (QString const &folder : { customizationFolder(), Path::instance()->customizationFactoryPath(),
             Path::instance()->webuiCustomConfigPath(), Path::instance()->webuiCustomAppImagePath(),
             Path::instance()->guiPackagesPath() })
        QVERIFY(QDir().mkpath(folder));
    // Must exist before mountStick(), which sets the output of the "mount" command on it.
    m_system = std::make_unique<SystemRootFixture>();
    QVERIFY(QDir().mkpath(stick()));
    mountStick(true);
    // Proves that the utility took the folder from the faked mount line. Both sides go through
    // QDir::absolutePath(), so a trailing slash in one of them makes no difference.
    QCOMPARE(QDir(files()->folderPath(FileSystemUtility::USBFolder)).absolutePath(), QDir(stick()).absolutePath());
    // A home folder of the test's own, which the browsers show without a stick.
    m_home = qgetenv("HOME");
    // Created before HOME points to it, so that the home folder is a real one when a browser opens
    // there.
    QVERIFY(QDir().mkpath(m_folder.filePath(QStringLiteral("home/Documents"))));
    // On Unix QDir::home() follows this variable; withoutStick() compares the browser's folder
    // with it.
    qputenv("HOME", m_folder.filePath(QStringLiteral("home")).toLocal8Bit());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::ModuleDefinition), qPrintable(m_pages->error()));
    // Warnings of the start and of the first load are caught here, so they are not charged to the
    // first test.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Takes down in the order of dependence: the page host before the window it was built on, then the
// faked system, and HOME last, when no page can look for the home folder any more.
void TestTechnicalGuiCustomization::cleanupTestCase()
{
    m_pages.reset();
    m_root.reset();
    m_system.reset();
    qputenv("HOME", m_home);
}

// Each test and each data row starts from the same state: factory user, one customisation file, an
// empty stick and empty web-UI folders.
void TestTechnicalGuiCustomization::init()
{
    QVERIFY(configuration());
    // Switched off before the log-in below, so the pages' availability does not depend on the
    // settings of a user management.
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    resetCustomizations();
    TechnicalPagesHost::emptyFolder(stick());
    TechnicalPagesHost::emptyFolder(Path::instance()->webuiCustomConfigPath());
    TechnicalPagesHost::emptyFolder(Path::instance()->webuiCustomAppImagePath());
    // The folders were emptied directly; without these two calls the lists would still name files
    // that are gone.
    customization()->refreshWebuiCustomConfigFiles();
    customization()->refreshWebuiCustomAppImageFiles();
    // Toasts shown up to here, also those of an earlier row, are not taken for an answer to this
    // test's actions.
    m_pages->markToast();
}

// Runs after a failed test too, when a dialog may still be open or a page modified. It closes and
// discards whatever was left, so one failure does not carry over into the next test.
void TestTechnicalGuiCustomization::cleanup()
{
    for (char const *name : { "globalConfirmDialog", "globalStringListDialog", "globalKeyboard" }) {
        // A missing dialog is passed over; closing is asked for whether the dialog is open or not.
        if (QObject *item = m_root->find(QString::fromLatin1(name)))
            QMetaObject::invokeMethod(item, "close");
    }
    MenuItem *current = m_pages->tree()->currentItem();
    // The current item may be a plain menu, which has no body; both null cases are skipped below.
    auto *page = qobject_cast<MenuPage *>(current);
    QQuickItem *body = page ? page->property("contentItem").value<QQuickItem *>() : nullptr;
    // Drops unsaved values before leaving, so that the page is not left in the modified state.
    if (body && modified(body))
        QMetaObject::invokeMethod(body, "discard");
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    // Lets work that closing and leaving have queued run now, so that its warnings are still
    // counted for this test.
    RootWindowFixture::processEvents();
    // A test whose own checks pass still fails here if the window collected a warning.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// One row per item of the two menus and the package page. Titles and subtitles may repeat, as with
// the three "Select" pages, so the object name in the first column is what tells the rows apart.
void TestTechnicalGuiCustomization::entries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");

    // These two names serve as item names in their own rows and as parents in the rows of their
    // pages, which keeps both in step.
    QString const custom = QStringLiteral("guiCustomization");
    QString const replacement = QStringLiteral("guiReplacement");
    QTest::newRow("menu") << custom << int(MenuItem::ActionGuiCustom) << "displaySettingsMenu"
                          << "GUI Customization"
                          << "Graphic User Interface";
    QTest::newRow("select") << "guiCustomizationSelect" << int(MenuItem::ActionSelectGuiCustos) << custom << "Select"
                            << "Choose a new customization template";
    QTest::newRow("import") << "guiCustomizationImport" << int(MenuItem::ActionImportGuiCustos) << custom
                            << "GUI Import"
                            << "From USB";
    QTest::newRow("export") << "guiCustomizationExport" << int(MenuItem::ActionExportGuiCustos) << custom
                            << "Gui Customization Export"
                            << "To USB";
    QTest::newRow("packages") << "guiPackagesView" << int(MenuItem::ActionSelectGuiPackages) << "displaySettingsMenu"
                              << "Gui Package"
                              << "Choose a new gui package template";
    QTest::newRow("replacement") << replacement << int(MenuItem::ActionGuiReplacement) << "displaySettingsMenu"
                                 << "GUI Replacement"
                                 << "WebUI application images";
    // Same action, title and subtitle as the "select" row; the name and the parent menu are the
    // difference.
    QTest::newRow("web-UI select") << "webuiCustomConfigSelect" << int(MenuItem::ActionSelectGuiCustos) << replacement
                                   << "Select"
                                   << "Choose a new customization template";
    QTest::newRow("web-UI import") << "webuiCustomConfigImport" << int(MenuItem::ActionImportGuiCustos) << replacement
                                   << "GUI Import"
                                   << "From USB";
    QTest::newRow("web-UI export") << "webuiCustomConfigExport" << int(MenuItem::ActionExportGuiCustos) << replacement
                                   << "Gui Customization Export"
                                   << "To USB";
    QTest::newRow("app image select") << "webuiCustomAppImageSelect" << int(MenuItem::ActionSelectGuiAppImage)
                                      << replacement << "Select"
                                      << "Choose a new WebUI application image";
    QTest::newRow("app image import") << "webuiCustomAppImageImport" << int(MenuItem::ActionImportGuiAppImage)
                                      << replacement << "Import"
                                      << "From USB";
}

// Each page stands at its place with its action, title and subtitle; the pages hide the frame's Save and Discard
// and open with the configuration loaded.
void TestTechnicalGuiCustomization::entries()
{
    QFETCH(QString, name);
    QFETCH(int, action);
    QFETCH(QString, parent);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    // Needed before the lookup: an earlier test may have left another definition loaded, in which
    // these names need not exist.
    QVERIFY(useDefinition(TechnicalPagesHost::ModuleDefinition));
    MenuItem *item = entryNamed(name);
    QVERIFY(item);
    QCOMPARE(int(item->action()), action);
    QCOMPARE(item->title(), title);
    QCOMPARE(item->property("subtitle").toString(), subtitle);
    // Shows that the item hangs in the expected menu, not merely somewhere in the definition.
    QCOMPARE(item->parentItem()->objectName(), parent);
    QVERIFY(item->isAvailable());
    // An item that is no page has no body to open; for it the checks end with its place and
    // availability.
    if (auto *page = qobject_cast<MenuPage *>(item)) {
        QVERIFY(!page->property("saveDiscardVisible").toBool());
        QVERIFY(openNamed(name));
        // A body alone does not show that the tree moved, so the current item is compared as well.
        QCOMPARE(m_pages->tree()->currentItem(), item);
    }
}

// The common modify page: its title, its own buttons in place of the frame's Save and Discard.
void TestTechnicalGuiCustomization::modifyPageEntry()
{
    QQuickItem *body = openModify();
    QVERIFY(body);
    // Looked up after opening, when the tests' own definition is the loaded one.
    MenuItem *item = m_pages->entry(MenuItem::ActionModifyGuiCustos);
    QCOMPARE(item->objectName(), QStringLiteral("guiCustomizationModify"));
    QCOMPARE(item->title(), QStringLiteral("Modify"));
    QCOMPARE(item->property("subtitle").toString(), QStringLiteral("Change appearance settings"));
    QVERIFY(item->isAvailable());
    QVERIFY(!item->property("saveDiscardVisible").toBool());
    // Visible is enough here; whether the buttons are enabled depends on the modified state, which
    // modifiedRule() covers. The second argument names the button that failed.
    for (char const *button :
        { "customizationSave", "customizationSaveAs", "customizationCancel", "customizationRestore" })
        QVERIFY2(shown(row(body, QString::fromLatin1(button))), button);
}

// Each row changes one value and says whether that counts as a modification. The starting values
// for the colour, the rotation and the header shades are set in modifiedRule(), so rows and that
// function must be changed together.
void TestTechnicalGuiCustomization::modifiedRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("modified");

    QTest::newRow("title colour") << "darkColor1" << QVariant(QStringLiteral("#654321")) << true;
    // The starting colour is #abcdef, so this is the same colour in capitals and Save must stay
    // disabled.
    QTest::newRow("colour in other letters") << "darkColor1" << QVariant(QStringLiteral("#ABCDEF")) << false;
    QTest::newRow("selection tile colour") << "tilesColorOnSelection" << QVariant(QStringLiteral("#112233")) << true;
    QTest::newRow("huge 2") << "huge2Size" << QVariant(71) << true;
    QTest::newRow("title 5") << "title5Size" << QVariant(33) << true;
    QTest::newRow("body 4") << "body4Size" << QVariant(19) << true;
    // 19 differs from the size in use, yet the size counts only with the customer edition's
    // package. packages() sets the same three sizes with that package and expects the opposite.
    QTest::newRow("body 3 without the customer package") << "body3Size" << QVariant(19) << false;
    QTest::newRow("body 5 without the customer package") << "body5Size" << QVariant(19) << false;
    QTest::newRow("body 17 without the customer package") << "body17Size" << QVariant(19) << false;
    QTest::newRow("background") << "backgroundSource" << QVariant(QStringLiteral("file:///b.png")) << true;
    QTest::newRow("footer logo") << "logoTossaniFooterSource" << QVariant(QStringLiteral("file:///f.png")) << true;
    QTest::newRow("own cup picture") << "useOwnCupImageSource" << QVariant(QStringLiteral("file:///c.png")) << true;
    // The starting value is the number 1 and the new one a boolean false: they are compared as
    // values of one kind, true against false.
    QTest::newRow("rotation") << "backgroundBeverageRotation" << QVariant(false) << true;
    QTest::newRow("header shades") << "headerShadesCustomizationTransparent" << QVariant(true) << true;
}

// The modified state follows the values that count: colours without regard to letter case, the customer
// package's extra body sizes only with that package.
void TestTechnicalGuiCustomization::modifiedRule()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(bool, modified);
    // Set before the page opens, because the page takes its initial values from the customisation
    // at that time. A change made after opening would not be the starting point of the comparison.
    customization()->setProperty("darkColor1", QStringLiteral("#abcdef"));
    customization()->setProperty("backgroundBeverageRotation", 1);
    customization()->setProperty("headerShadesCustomizationTransparent", false);
    // The expected results hold only without the customer edition's package. packages() selects
    // the plain one again when it ends, so this does not depend on the order of the tests.
    QVERIFY(!m_root->environment()->guiPackageManager()->specificCustomer1GuiPackage());
    QQuickItem *body = openModify();
    QVERIFY(body);
    // The fetched column "modified" hides the member function of the same name, hence this-> for
    // the function here and below.
    QVERIFY(!this->modified(body));
    // Save as needs no change: an unmodified customisation can be stored under a second name.
    QVERIFY(row(body, QStringLiteral("customizationSaveAs"))->isEnabled());
    QVERIFY(!row(body, QStringLiteral("customizationSave"))->isEnabled());
    // Sets the value through the page's own function, so one test covers colours, sizes, pictures
    // and switches without operating a control for each.
    RootWindowFixture::call(body, "setCurrentValue", { name, value });
    QCOMPARE(this->modified(body), modified);
    // Save and Cancel follow the modified state together; either one alone being enabled would be
    // a failure.
    QCOMPARE(row(body, QStringLiteral("customizationSave"))->isEnabled(), modified);
    QCOMPARE(row(body, QStringLiteral("customizationCancel"))->isEnabled(), modified);
}

// Save writes every current value into the current file, which a customisation of its own reads back.
void TestTechnicalGuiCustomization::modifySave()
{
    QQuickItem *body = openModify();
    QVERIFY(body);
    // One number and one colour in capitals, so that both kinds of value make the way into the
    // file and back.
    RootWindowFixture::call(body, "setCurrentValue", { QStringLiteral("title3Size"), 41 });
    RootWindowFixture::call(body, "setCurrentValue", { QStringLiteral("lightColor2"), QStringLiteral("#A1B2C3") });
    QVERIFY(modified(body));
    QVERIFY(tap(body, "customizationSave"));
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    // The saved value has also reached the shared customisation, not just the file.
    QCOMPARE(customization()->property("title3Size").toInt(), 41);
    // A second object has none of the values held in memory, so what it shows after reload() must
    // come from the file. It gets the plain key as the shared one did.
    GuiCustomization fresh;
    fresh.setEncryptionKey(0);
    QVERIFY(fresh.reload(true, true));
    // It finds the file by the name in the configuration, without being told.
    QCOMPARE(fresh.customizationFileName(), m_currentName);
    QCOMPARE(fresh.property("title3Size").toInt(), 41);
    // The colour was set as #A1B2C3 and comes back in small letters: the comparison without regard
    // to case has its counterpart in the stored form.
    QCOMPARE(fresh.property("lightColor2").toString(), QStringLiteral("#a1b2c3"));
    // What the file held before stays.
    QCOMPARE(fresh.property("darkColor1").toString(), QStringLiteral("#123456"));
    // The baseline's "titleSize1": "30", which the test did not touch, is still there after every
    // value was written.
    QCOMPARE(fresh.property("title1Size").toInt(), 30);
}

// An empty file column means that no new file may appear. The typed name carries no extension:
// "Summer look" becomes "Summer look.json".
void TestTechnicalGuiCustomization::modifySaveAs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("file");

    QTest::newRow("new name") << "Summer look"
                              << "Save successful"
                              << "Summer look.json";
    // Two blanks, not an empty text: a name of blanks counts as no name and is refused with its
    // own message.
    QTest::newRow("empty name") << "  "
                                << "Invalid name"
                                << "";
    // Names are plain file names of the folder: a path is refused by the service.
    QTest::newRow("path") << "../outside"
                          << "Save failed"
                          << "";
    QTest::newRow("parent folder") << ".."
                                   << "Save failed"
                                   << "";
}

// Save as asks for the name, shown first as the current file's without extension, and writes a new file of the
// customisations folder, which becomes the current one.
void TestTechnicalGuiCustomization::modifySaveAs()
{
    QFETCH(QString, typed);
    QFETCH(QString, toast);
    QFETCH(QString, file);
    QQuickItem *body = openModify();
    QVERIFY(body);
    // Makes the new file differ from the current one, so that its contents show that the page's
    // values were written and not the old file copied.
    RootWindowFixture::call(body, "setCurrentValue", { QStringLiteral("body1Size"), 27 });
    QVERIFY(tap(body, "customizationSaveAs"));
    QTRY_VERIFY_WITH_TIMEOUT(m_pages->dialogShown("globalKeyboard"), Timeout);
    QCOMPARE(keyboard()->property("title").toString(), QStringLiteral("Choose the file name"));
    // "Current.json" is offered as "Current". completeBaseName() drops the last extension only, so
    // a name with dots in it would keep the others.
    QCOMPARE(keyboard()->property("text").toString(), QFileInfo(m_currentName).completeBaseName());
    QVERIFY(m_pages->typeOnKeyboard(typed));
    QVERIFY(m_pages->toasted(toast));
    // The whole folder is compared, which also catches a file written under an unexpected name.
    // For "Summer look" the list is Current.json and Summer look.json; for a refused name it is
    // Current.json alone.
    QStringList expected { m_currentName };
    if (!file.isEmpty())
        expected << file;
    expected.sort();
    QCOMPARE(filesIn(customizationFolder()), expected);
    // The folder list cannot show a file written one level higher, so that place is checked by
    // itself.
    QVERIFY(!QFile::exists(QDir(customizationFolder()).filePath(QStringLiteral("../outside.json"))));
    // A refused name ends here: there is no new file to become current or to be read.
    if (file.isEmpty())
        return;
    // After a successful save the new file is the current one, and the old file stays in the
    // folder.
    QCOMPARE(customization()->customizationFileName(), file);
    GuiCustomization fresh;
    fresh.setEncryptionKey(0);
    // The parser is given the JSON alone: section() returns what stands before the first end
    // marker. The file is read by name, so the check does not depend on which one the
    // configuration names.
    QVERIFY(fresh.parseCustomizationJson(QString::fromUtf8(readFile(QDir(customizationFolder()).filePath(file)))
                                             .section(QStringLiteral("#EndJson"), 0, 0)));
    QCOMPARE(fresh.property("body1Size").toInt(), 27);
    // Saving under a new name also settles the page: its values are now those of the current file.
    QVERIFY(!modified(body));
}

// With 20 customisation files "Save as" is disabled and opens no keyboard.
void TestTechnicalGuiCustomization::modifySaveAsAtTheLimit()
{
    // Nineteen files, extra1.json to extra19.json; with the current file the folder holds exactly
    // 20.
    for (int i = 1; i < 20; ++i)
        QVERIFY(writeFile(QDir(customizationFolder()).filePath(QStringLiteral("extra%1.json").arg(i)),
            customizationText(QStringLiteral("#000000"))));
    // States the precondition first, so that a changed limit fails here and not in the checks of
    // the button.
    QVERIFY(customization()->isGuiCustomizationFilesLimitReached());
    QQuickItem *body = openModify();
    QVERIFY(body);
    QVERIFY(!row(body, QStringLiteral("customizationSaveAs"))->isEnabled());
    // Calls the function past the disabled button: it must refuse by itself too.
    RootWindowFixture::call(body, "saveCustomizationAs");
    // A keyboard that opens a turn later would otherwise be missed by the check that it is not
    // shown.
    RootWindowFixture::processEvents();
    QVERIFY(!m_pages->dialogShown("globalKeyboard"));
    QCOMPARE(filesIn(customizationFolder()).size(), 20);
    // One file less: offered again when the page shows.
    QVERIFY(QFile::remove(QDir(customizationFolder()).filePath(QStringLiteral("extra1.json"))));
    // Leaves the page and opens it again, since the state of the button is taken when the page
    // shows. The removal from the folder does not announce itself to an open page.
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    body = openModify();
    QVERIFY(row(body, QStringLiteral("customizationSaveAs"))->isEnabled());
}

// Cancel drops the page's values and the customisation's unsaved ones: the file's values are shown again.
void TestTechnicalGuiCustomization::modifyCancel()
{
    QQuickItem *body = openModify();
    QVERIFY(body);
    // Red differs from the file's #123456, so the page becomes modified and Cancel is enabled, as
    // tap() requires.
    RootWindowFixture::call(body, "setCurrentValue", { QStringLiteral("darkColor1"), QStringLiteral("#ff0000") });
    QVERIFY(modified(body));
    QVERIFY(tap(body, "customizationCancel"));
    QVERIFY(!modified(body));
    // The page's own values and the customisation's properties are two copies; both must have
    // returned to the file's values.
    QVariantMap const current = body->property("currentValues").toMap();
    QCOMPARE(current.value(QStringLiteral("darkColor1")).toString(), QStringLiteral("#123456"));
    QCOMPARE(customization()->property("darkColor1").toString(), QStringLiteral("#123456"));
    QCOMPARE(customization()->property("title1Size").toInt(), 30);
}

// Restore to factory lists the factory copies and replaces the current values by the chosen one's.
void TestTechnicalGuiCustomization::modifyRestoreToFactory()
{
    // The factory copy carries a second extension. It is listed as "Classic" and restored as
    // "Classic.json", without ".factory".
    QString const factory
        = QDir(Path::instance()->customizationFactoryPath()).filePath(QStringLiteral("Classic.json.factory"));
    QVERIFY(writeFile(factory, customizationText(QStringLiteral("#010203"))));
    // init() does not empty the factory folder, so the file would stay for later tests and runs.
    // The guard removes it also when a check fails and leaves the function early.
    auto remove = qScopeGuard([factory] { QFile::remove(factory); });
    QVERIFY(customization()->factoryFilesList().contains(QStringLiteral("Classic")));
    QQuickItem *body = openModify();
    QVERIFY(body);
    QVERIFY(tap(body, "customizationRestore"));
    QObject *list = m_root->find(QStringLiteral("globalStringListDialog"));
    QTRY_VERIFY_WITH_TIMEOUT(list->property("visible").toBool(), Timeout);
    QCOMPARE(list->property("title").toString(), QStringLiteral("Factory customizations"));
    // Chosen by the text that the list shows, the name without both extensions.
    QVERIFY(m_pages->chooseInList(QStringLiteral("Classic")));
    QCOMPARE(customization()->customizationFileName(), QStringLiteral("Classic.json"));
    QCOMPARE(customization()->property("darkColor1").toString(), QStringLiteral("#010203"));
    // The page's initial values move along with the current ones. If only the current values were
    // replaced, the page would compare them with the old file's and count as modified.
    QCOMPARE(body->property("initialValues").toMap().value(QStringLiteral("darkColor1")).toString(),
        QStringLiteral("#010203"));
    // The factory copy is not used in place: an ordinary file now stands in the customisation
    // folder under the name that became current.
    QVERIFY(QFile::exists(QDir(customizationFolder()).filePath(QStringLiteral("Classic.json"))));
    QVERIFY(!modified(body));
}

// The colour dialog writes the chosen colour into the current values; hiding the page closes it.
void TestTechnicalGuiCustomization::modifyColourDialog()
{
    QQuickItem *body = openModify();
    QVERIFY(body);
    QQuickItem *dialog = row(body, QStringLiteral("customizationColorDialog"));
    QVERIFY(dialog);
    // The argument is the key the chosen colour goes to; the dialog serves all colours of the page
    // and has to remember it.
    RootWindowFixture::call(body, "openColorDialog", { QStringLiteral("lightColor3") });
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Choose new color"));
    // Sends the dialog's own signal, as if a colour had been confirmed, so that the test does not
    // depend on the controls inside the dialog.
    QMetaObject::invokeMethod(dialog, "validated", Q_ARG(QString, QStringLiteral("#00ff00")));
    QCOMPARE(body->property("currentValues").toMap().value(QStringLiteral("lightColor3")).toString(),
        QStringLiteral("#00ff00"));
    QVERIFY(modified(body));
    // A second kind of dialog is opened too, so that leaving the page is checked for both.
    RootWindowFixture::call(body, "openImageDialog", { QStringLiteral("logoSource") });
    QQuickItem *images = row(body, QStringLiteral("customizationImageDialog"));
    QVERIFY(images && images->isVisible());
    RootWindowFixture::call(body, "openColorDialog", { QStringLiteral("lightColor3") });
    // The colour set above left the page modified; discarding it lets the page be left in the
    // unmodified state.
    QMetaObject::invokeMethod(body, "discard");
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    RootWindowFixture::processEvents();
    // The pointers stay usable after leaving: the page is hidden, not destroyed, which is why an
    // open dialog would reappear with it.
    QVERIFY(!dialog->isVisible());
    QVERIFY(!images->isVisible());
}

// The family's modify page is the common content with its rows: a colour typed in other letters changes
// nothing, a size does; Cancel shows the file's values again; Save as is the common one.
void TestTechnicalGuiCustomization::familyModifyPage()
{
    // A definition of its own, with the family's modify page under the same action; the message
    // tells why a load failed.
    QVERIFY2(useDefinition(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QQuickItem *body = m_pages->open(MenuItem::ActionModifyGuiCustos);
    QVERIFY(body);
    // The action is the same as on the common page, so the name proves that the family's page was
    // opened.
    QCOMPARE(
        m_pages->entry(MenuItem::ActionModifyGuiCustos)->objectName(), QStringLiteral("veltaMiravelGuiCustomModify"));
    QVERIFY(!m_pages->entry(MenuItem::ActionModifyGuiCustos)->property("saveDiscardVisible").toBool());
    // These rows are the controls themselves. Setting their properties checks the binding from
    // control to page, which the tests of the common page pass by with setCurrentValue().
    QQuickItem *colour = row(body, QStringLiteral("customColor_titles"));
    QQuickItem *size = row(body, QStringLiteral("customSize_titles"));
    QVERIFY(colour && size);
    QVERIFY(shown(row(body, QStringLiteral("customizationSaveAs"))));
    QCOMPARE(colour->property("textFieldText").toString(), QStringLiteral("#123456"));
    colour->setProperty("textFieldText", QStringLiteral("#123456").toUpper());
    QVERIFY(!modified(body));
    // The file says 30, so 44 is a change and enables Cancel.
    size->setProperty("value", 44);
    QVERIFY(modified(body));
    QVERIFY(tap(body, "customizationCancel"));
    QVERIFY(!modified(body));
    // Cancel must also reach the control: after 44 it shows the file's 30 again, which means that
    // its binding survived the value set from outside.
    QCOMPARE(size->property("value").toInt(), 30);
    // Save as writes the rows' values into the new file.
    size->setProperty("value", 35);
    QVERIFY(tap(body, "customizationSaveAs"));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("family copy")));
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    GuiCustomization fresh;
    fresh.setEncryptionKey(0);
    QVERIFY(fresh.parseCustomizationJson(
        QString::fromUtf8(readFile(QDir(customizationFolder()).filePath(QStringLiteral("family copy.json"))))
            .section(QStringLiteral("#EndJson"), 0, 0)));
    // The changed size and the untouched colour are both in the new file, so the rows' values were
    // written in full.
    QCOMPARE(fresh.property("title1Size").toInt(), 35);
    QCOMPARE(fresh.property("darkColor1").toString(), QStringLiteral("#123456"));
}

// Apply and Delete need a row other than the current file; a deletion is confirmed first.
void TestTechnicalGuiCustomization::selectApplyAndDelete()
{
    // With the current file there are three now, and each has its part: Current.json can be
    // neither applied nor deleted, Gone.json is deleted, Other.json is applied.
    QVERIFY(writeFile(QDir(customizationFolder()).filePath(QStringLiteral("Other.json")),
        customizationText(QStringLiteral("#aa0000"))));
    QVERIFY(writeFile(QDir(customizationFolder()).filePath(QStringLiteral("Gone.json")),
        customizationText(QStringLiteral("#bb0000"))));
    customization()->refreshCustomizationFiles();
    QQuickItem *body = openNamed(QStringLiteral("guiCustomizationSelect"));
    QVERIFY(body);
    // Row n of the page shows entry n of this list, and its item is named "customizationFile" plus
    // n. The list is kept for as long as nothing is deleted.
    QStringList const listed = customization()->customizationFiles();
    QCOMPARE(listed.size(), 3);
    int const current = listed.indexOf(m_currentName);
    QVERIFY(shown(row(row(body, QStringLiteral("customizationFile%1").arg(current)), QStringLiteral("currentArrow"))));
    QVERIFY(
        !shown(row(row(body, QStringLiteral("customizationFile%1").arg(listed.indexOf(QStringLiteral("Other.json")))),
            QStringLiteral("currentArrow"))));
    // The current file: neither applied nor deleted.
    QVERIFY(m_root->click(row(body, QStringLiteral("customizationFile%1").arg(current))));
    QCOMPARE(body->property("selectedIndex").toInt(), current);
    QVERIFY(!row(body, QStringLiteral("selectApply"))->isEnabled());
    QVERIFY(!row(body, QStringLiteral("selectDelete"))->isEnabled());
    QVERIFY(row(body, QStringLiteral("selectDuplicate"))->isEnabled());

    QVERIFY(m_root->click(
        row(body, QStringLiteral("customizationFile%1").arg(listed.indexOf(QStringLiteral("Gone.json"))))));
    QVERIFY(tap(body, "selectDelete"));
    QTRY_VERIFY_WITH_TIMEOUT(m_pages->dialogShown("globalConfirmDialog"), Timeout);
    QCOMPARE(question()->property("title").toString(), QStringLiteral("Delete Customization File"));
    // Refused: the file stays.
    QVERIFY(m_pages->answerQuestion(QStringLiteral("cancelButton"), true));
    QVERIFY(QFile::exists(QDir(customizationFolder()).filePath(QStringLiteral("Gone.json"))));
    // The refusal leaves the selection as it was, so Delete can be tapped again without another
    // click on the row.
    QVERIFY(tap(body, "selectDelete"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(m_pages->toasted(QStringLiteral("Deleted")));
    QVERIFY(!QFile::exists(QDir(customizationFolder()).filePath(QStringLiteral("Gone.json"))));
    QCOMPARE(customization()->customizationFiles().size(), 2);
    // A file gone from the folder before the confirmation is not deleted: the list stays.
    QString const other = QDir(customizationFolder()).filePath(QStringLiteral("Other.json"));
    // Kept because the next step removes the file from the folder, and the last part of the test
    // needs it again.
    QByteArray const otherText = readFile(other);
    // The deletion changed the list; the rows are drawn again before one of them is clicked.
    m_root->waitForFrame();
    // The index is asked anew: removing Gone.json may have moved Other.json to another row.
    QVERIFY(m_root->click(row(body,
        QStringLiteral("customizationFile%1")
            .arg(customization()->customizationFiles().indexOf(QStringLiteral("Other.json"))))));
    QVERIFY(tap(body, "selectDelete"));
    // Removed between the question and the answer, the moment in which the page already holds a
    // selection that no longer exists.
    QVERIFY(QFile::remove(other));
    // Starts from the toasts after the earlier "Deleted", so that only the answer to this deletion
    // is looked at.
    m_pages->markToast();
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(m_pages->toasted(QStringLiteral("Failed to Delete")));
    // A failed deletion must not take the entry out of the list, so it still has two.
    QCOMPARE(customization()->customizationFiles().size(), 2);
    // Apply reads the file's values, so it has to be there again with its colour #aa0000.
    QVERIFY(writeFile(other, otherText));

    int const otherIndex = customization()->customizationFiles().indexOf(QStringLiteral("Other.json"));
    m_root->waitForFrame();
    QVERIFY(m_root->click(row(body, QStringLiteral("customizationFile%1").arg(otherIndex))));
    QVERIFY(tap(body, "selectApply"));
    QCOMPARE(customization()->customizationFileName(), QStringLiteral("Other.json"));
    // The colour comes from Other.json, so the values were loaded and not merely the name changed.
    QCOMPARE(customization()->property("darkColor1").toString(), QStringLiteral("#aa0000"));
    m_root->waitForFrame();
    QVERIFY(
        shown(row(row(body, QStringLiteral("customizationFile%1").arg(otherIndex)), QStringLiteral("currentArrow"))));
    // The selected row has become the current file, and the rule from the start of the test
    // applies to it now.
    QVERIFY(!row(body, QStringLiteral("selectApply"))->isEnabled());
}

// An empty toast column means that no message is checked, not that none may come. The added column
// lists what the folder must hold beyond its two starting files.
void TestTechnicalGuiCustomization::selectDuplicate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QStringList>("added");

    QTest::newRow("new name") << "Winter"
                              << "" << QStringList { "Winter.json" };
    // A taken name is numbered.
    QTest::newRow("taken name") << "Other"
                                << "" << QStringList { "Other 1.json" };
    QTest::newRow("empty name") << ""
                                << "Invalid name" << QStringList();
    QTest::newRow("path") << "sub/inside"
                          << "" << QStringList();
    QTest::newRow("parent folder") << ".."
                                   << "" << QStringList();
}

// Duplicate opens the keyboard with the touched file's name without extension and copies the file under the
// typed name; names that are not plain file names are refused by the service.
void TestTechnicalGuiCustomization::selectDuplicate()
{
    QFETCH(QString, typed);
    QFETCH(QString, toast);
    QFETCH(QStringList, added);
    QVERIFY(writeFile(QDir(customizationFolder()).filePath(QStringLiteral("Other.json")),
        customizationText(QStringLiteral("#aa0000"))));
    // The file was written directly, so the list has to learn of it before its index can be asked.
    customization()->refreshCustomizationFiles();
    QQuickItem *body = openNamed(QStringLiteral("guiCustomizationSelect"));
    QVERIFY(body);
    int const other = customization()->customizationFiles().indexOf(QStringLiteral("Other.json"));
    QVERIFY(m_root->click(row(body, QStringLiteral("customizationFile%1").arg(other))));
    QVERIFY(tap(body, "selectDuplicate"));
    QTRY_VERIFY_WITH_TIMEOUT(m_pages->dialogShown("globalKeyboard"), Timeout);
    QCOMPARE(keyboard()->property("title").toString(), QStringLiteral("Choose the file name"));
    // The name of the selected row, not of the current file, which would be "Current".
    QCOMPARE(keyboard()->property("text").toString(), QStringLiteral("Other"));
    QVERIFY(m_pages->typeOnKeyboard(typed));
    if (!toast.isEmpty())
        QVERIFY(m_pages->toasted(toast));
    QStringList expected = QStringList { m_currentName, QStringLiteral("Other.json") } + added;
    expected.sort();
    // For "Winter" the folder holds Current.json, Other.json and Winter.json; for a refused name
    // the first two only.
    QCOMPARE(filesIn(customizationFolder()), expected);
    // A refused "sub/inside" must not leave a new folder behind either. filesIn() does not list
    // folders, so it would not show one.
    QVERIFY(!QFileInfo::exists(QDir(customizationFolder()).filePath(QStringLiteral("sub"))));
    QVERIFY(!QFile::exists(QDir(customizationFolder()).filePath(QStringLiteral("../.json"))));
    // The source has #aa0000 and the current file #123456, so equal bytes prove that the selected
    // file was copied.
    if (!added.isEmpty())
        QCOMPARE(readFile(QDir(customizationFolder()).filePath(added.constFirst())),
            customizationText(QStringLiteral("#aa0000")));
}

// At 20 files, one current and nineteen extra, Duplicate refuses with a message. Save as on the
// modify page differs: its button is disabled and nothing is said.
void TestTechnicalGuiCustomization::selectDuplicateAtTheLimit()
{
    for (int i = 1; i < 20; ++i)
        QVERIFY(writeFile(QDir(customizationFolder()).filePath(QStringLiteral("extra%1.json").arg(i)),
            customizationText(QStringLiteral("#000000"))));
    customization()->refreshCustomizationFiles();
    QQuickItem *body = openNamed(QStringLiteral("guiCustomizationSelect"));
    QVERIFY(body);
    // Selects without a click, so the row need not be within the visible part of the long list.
    body->setProperty("selectedIndex", customization()->customizationFiles().indexOf(QStringLiteral("extra3.json")));
    // tap() succeeds only on an enabled button, so this also shows that Duplicate stays enabled at
    // the limit.
    QVERIFY(tap(body, "selectDuplicate"));
    QVERIFY(m_pages->toasted(QStringLiteral(
        "Limit reached: it is not possible to duplicate the GUI customization file, you have to delete one before")));
    QVERIFY(!m_pages->dialogShown("globalKeyboard"));
    QCOMPARE(filesIn(customizationFolder()).size(), 20);
}

void TestTechnicalGuiCustomization::webuiSelectPages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("appImage");

    QTest::newRow("configuration files") << "webuiCustomConfigSelect" << false;
    QTest::newRow("application images") << "webuiCustomAppImageSelect" << true;
}

// The web-UI pages list their own files and apply and delete them, without a duplicate operation.
void TestTechnicalGuiCustomization::webuiSelectPages()
{
    // Both pages run through the same steps; the flag picks folder, filters, list and current name
    // of one kind throughout.
    QFETCH(QString, page);
    QFETCH(bool, appImage);
    GuiCustomization *custom = customization();
    QString const folder
        = appImage ? Path::instance()->webuiCustomAppImagePath() : Path::instance()->webuiCustomConfigPath();
    // The filters are wildcards, and dropping the first character leaves the extension: "*.json"
    // gives ".json". Taking it from the service keeps the test files within what the page lists.
    QString const suffix
        = (appImage ? custom->webuiCustomAppImageFileFilters() : custom->webuiCustomConfigFileFilters())
              .constFirst()
              .mid(1);
    QStringList const names { QStringLiteral("first") + suffix, QStringLiteral("second") + suffix };
    // Each file holds its own name, so the two can be told apart by their contents.
    for (QString const &name : names)
        QVERIFY(writeFile(QDir(folder).filePath(name), "{ \"look\": \"" + name.toUtf8() + "\" }\n"));
    appImage ? custom->refreshWebuiCustomAppImageFiles() : custom->refreshWebuiCustomConfigFiles();
    QQuickItem *body = openNamed(page);
    QVERIFY(body);
    // Hidden, not just disabled.
    QVERIFY(!shown(row(body, QStringLiteral("selectDuplicate"))));
    QStringList const listed = appImage ? custom->webuiCustomAppImageFiles() : custom->webuiCustomConfigFiles();
    QCOMPARE(listed.size(), 2);
    // The position in the service's list is the row's number; the order in which the files were
    // written does not matter.
    int const second = listed.indexOf(names.at(1));
    QVERIFY(m_root->click(row(body, QStringLiteral("customizationFile%1").arg(second))));
    QVERIFY(tap(body, "selectApply"));
    QCOMPARE(appImage ? custom->webuiCustomAppImageFileName() : custom->webuiCustomConfigFileName(), names.at(1));
    m_root->waitForFrame();
    QVERIFY(shown(row(row(body, QStringLiteral("customizationFile%1").arg(second)), QStringLiteral("currentArrow"))));
    // The applied file is not deleted; the other one is.
    QVERIFY(!row(body, QStringLiteral("selectDelete"))->isEnabled());
    // The earlier list still serves: applying a file changed the current name, not the entries.
    int const first = listed.indexOf(names.at(0));
    QVERIFY(m_root->click(row(body, QStringLiteral("customizationFile%1").arg(first))));
    QVERIFY(tap(body, "selectDelete"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(m_pages->toasted(QStringLiteral("Deleted")));
    // Compared with the folder itself, so the file is gone from the disk and not merely from the
    // list.
    QCOMPARE(filesIn(folder), QStringList { names.at(1) });
}

// The first two columns set up the services, the third says which one sends the message, the
// fourth whether it reports success. An empty toast means that the page must not announce a
// download.
void TestTechnicalGuiCustomization::remoteDownload_data()
{
    QTest::addColumn<bool>("orbixActive");
    QTest::addColumn<bool>("nimbexEnabled");
    QTest::addColumn<bool>("fromOrbix");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QString>("toast");

    QString const message = QStringLiteral("Look.json");
    QTest::newRow("Orbix") << true << false << true << true << message + " - customization file downloaded from Orbix";
    QTest::newRow("Nimbex Hub") << false << true << false << true
                                << message + " - customization file downloaded from Nimbex Hub";
    // Both services are on, and the message comes from the one that does not have priority: it is
    // ignored.
    QTest::newRow("Nimbex Hub while Orbix is active") << true << true << false << true << QString();
    QTest::newRow("Orbix inactive") << false << false << true << true << QString();
    QTest::newRow("failed") << true << false << true << false << QString();
}

// A customisation file the active remote service downloaded and uncompressed is announced on the select page:
// Orbix when it is active, else Nimbex Hub when it is enabled.
void TestTechnicalGuiCustomization::remoteDownload()
{
    QFETCH(bool, orbixActive);
    QFETCH(bool, nimbexEnabled);
    QFETCH(bool, fromOrbix);
    QFETCH(bool, succeeded);
    QFETCH(QString, toast);
    // Local objects in place of the program's services. They are declared before the guard below,
    // so the guard runs first at the end and takes them out of the context while they still exist.
    bridge::qml::OrbixProperties orbix;
    bridge::qml::NimbexProperties nimbex;
    orbix.setActive(orbixActive);
    nimbex.setEnabled(nimbexEnabled);
    QQmlContext *context = m_root->environment()->rootContext();
    auto unpublish = qScopeGuard([this, context] {
        // The page is left first, so that it is no longer the open one when the services become
        // null.
        m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
        context->setContextProperty(QStringLiteral("Orbix"), QVariant::fromValue<QObject *>(nullptr));
        context->setContextProperty(QStringLiteral("Nimbex"), QVariant::fromValue<QObject *>(nullptr));
        RootWindowFixture::processEvents();
    });
    // Published before the page opens, so that it finds the services when it connects to them.
    context->setContextProperty(QStringLiteral("Orbix"), QVariant::fromValue<QObject *>(&orbix));
    context->setContextProperty(QStringLiteral("Nimbex"), QVariant::fromValue<QObject *>(&nimbex));
    QVERIFY(openNamed(QStringLiteral("guiCustomizationSelect")));
    // Sends the signal that follows a download and its unpacking; nothing is downloaded, and no
    // Look.json needs to exist.
    if (fromOrbix)
        emit orbix.uiUpdateUncompressFinished(succeeded, QStringLiteral("Look.json"));
    else
        emit nimbex.uiUpdateUncompressFinished(succeeded, QStringLiteral("Look.json"));
    RootWindowFixture::processEvents();
    // A failure is the root window's to announce, not the page's.
    if (toast.isEmpty())
        QVERIFY2(
            !m_pages->toast().contains(QLatin1String("customization file downloaded")), qPrintable(m_pages->toast()));
    else
        QCOMPARE(m_pages->toast(), toast);
}

// On Tamber machines the customisations come from the model's own tool: no modify page, the select page restores
// the web UI's files to factory; the customer edition has no GUI Customization menu.
void TestTechnicalGuiCustomization::tamberMachine()
{
    // The machine model and subtype are shared by the whole run, so they are saved before the
    // first change and put back by the guard.
    auto *environment = m_root->environment();
    auto *settings = static_cast<HardwareSettings *>(m_root->settings());
    HardwareEnvironment::MachineModel const model = environment->machineModel();
    HardwareSettings::MachineModelSubtype const subtype = settings->modelSubtype();
    // The order matters: the page is left, the machine restored, and then the definition loaded
    // again, so that later tests find pages built for the original machine. A failing QVERIFY in
    // the lambda is recorded but leaves the lambda only.
    auto restore = qScopeGuard([this, environment, settings, model, subtype] {
        m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
        environment->setMachineModel(model);
        settings->setModelSubtype(subtype);
        QVERIFY(m_pages->load(TechnicalPagesHost::ModuleDefinition));
    });
    environment->setMachineModel(HardwareEnvironment::Tamber);
    // Calls load() directly here and below: useDefinition() would keep a definition already loaded
    // under the same source, and the pages are wanted anew for the changed machine.
    QVERIFY(m_pages->load(TechnicalPagesHost::TestPages));
    MenuItem *modify = m_pages->entry(MenuItem::ActionModifyGuiCustos);
    QVERIFY(modify);
    QVERIFY(!modify->availabilityCondition());
    // Called for its effect: it shows the reason as a toast instead of returning it.
    modify->availabilityError();
    QVERIFY(m_pages->toasted(QStringLiteral("editing the graphic elements is possible with the "
                                            "TamberCustomizationTool. Use the following menus to import and select "
                                            "it. ")));

    QVERIFY(m_pages->load(TechnicalPagesHost::ModuleDefinition));
    QVERIFY(entryNamed(QStringLiteral("guiCustomization"))->isAvailable());
    GuiCustomization *custom = customization();
    // The name takes its extension from the first filter without the asterisk, so the list accepts
    // the file.
    QString const applied = QStringLiteral("applied") + custom->webuiCustomConfigFileFilters().constFirst().mid(1);
    QVERIFY(writeFile(QDir(Path::instance()->webuiCustomConfigPath()).filePath(applied), "{}\n"));
    custom->refreshWebuiCustomConfigFiles();
    // An applied web-UI configuration is the starting point: the restore below has to clear its
    // name, which would prove nothing if it were empty from the beginning.
    custom->selectWebuiCustomConfig(custom->webuiCustomConfigFiles().indexOf(applied));
    QCOMPARE(custom->webuiCustomConfigFileName(), applied);
    // The launcher's file goes back to the factory copy.
    QFileInfo const launcherFile = LauncherConnector::instance()->webuiConfigFileInfo();
    // The factory copy has the launcher's file name with ".factory" added. Its content is unlike
    // "{}", so the check of the launcher's file shows which of the two it holds.
    QString const factory = Path::instance()->webuiCustomFactoryPath() + launcherFile.fileName() + ".factory";
    QVERIFY(writeFile(factory, "{\"factory\": true}\n"));
    auto removeFactory = qScopeGuard([factory] { QFile::remove(factory); });
    QQuickItem *body = openNamed(QStringLiteral("guiCustomizationSelect"));
    QVERIFY(body);
    // Set up before the tap, because a spy counts only the signals sent after its creation.
    QSignalSpy restart(custom, &GuiCustomization::webuiRestartRequired);
    m_pages->markToast();
    QVERIFY(tap(body, "selectFactoryReset"));
    QTRY_VERIFY_WITH_TIMEOUT(m_pages->dialogShown("globalConfirmDialog"), Timeout);
    QCOMPARE(question()->property("title").toString(), QStringLiteral("Restore customization to factory state"));
    QCOMPARE(question()->property("text").toString(),
        QStringLiteral("You're going to restore gui customizations to factory state. Do you want to confirm?"));
    // Up to this answer nothing has been restored; the restore happens on confirmation.
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    // The manager adds its restart line to the page's toast.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_pages->toast().startsWith(QLatin1String("Gui customization restored to factory\n")), Timeout);
    // After the restore no file of the folder counts as applied.
    QCOMPARE(custom->webuiCustomConfigFileName(), QString());
    QCOMPARE(readFile(launcherFile.absoluteFilePath()), QByteArray("{\"factory\": true}\n"));
    // One restore asks for one restart of the web UI; a second signal would mean a second restart.
    QCOMPARE(restart.count(), 1);

    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    // The machine stays a Tamber one and only its subtype changes, which is enough to take the
    // menu away that was available a moment ago.
    settings->setModelSubtype(HardwareSettings::SubtypeTamberTossani);
    QVERIFY(m_pages->load(TechnicalPagesHost::ModuleDefinition));
    QVERIFY(!entryNamed(QStringLiteral("guiCustomization"))->availabilityCondition());
}

// The kind column stands for 0 customisation, 1 web-UI configuration and 2 web-UI application
// image. The toasts are listed in the order in which they must appear.
void TestTechnicalGuiCustomization::importPages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("toasts");

    QTest::newRow("customisation") << "guiCustomizationImport" << 0 << QStringList { "Gui customization imported" };
    QTest::newRow("web-UI configuration")
        << "webuiCustomConfigImport" << 1 << QStringList { "Gui customization imported" };
    // Two messages: the copy of an image is announced before it begins and confirmed once it is
    // done.
    QTest::newRow("web-UI application image")
        << "webuiCustomAppImageImport" << 2
        << QStringList { "Copying WebUI image file\nPlease wait...", "WebUI image file imported" };
}

// The import pages browse the stick with their filters and copy the chosen file into their folder, which the
// lists then hold.
void TestTechnicalGuiCustomization::importPages()
{
    QFETCH(QString, page);
    QFETCH(int, kind);
    QFETCH(QStringList, toasts);
    GuiCustomization *custom = customization();
    // The kind picks the target folder here, the extension next and the list to check at the end;
    // a fourth kind would need all three.
    QString const folder = kind == 0 ? customizationFolder()
        : kind == 1                  ? Path::instance()->webuiCustomConfigPath()
                                     : Path::instance()->webuiCustomAppImagePath();
    QString const suffix
        = kind == 2 ? custom->webuiCustomAppImageFileFilters().constFirst().mid(1) : QStringLiteral(".json");
    QString const name = QStringLiteral("Imported") + suffix;
    QByteArray const contents = kind == 0 ? customizationText(QStringLiteral("#0000ff")) : QByteArray("web ui file\n");
    QVERIFY(writeFile(QDir(stick()).filePath(name), contents));
    // A file the filter must hide and a folder it must not, to be told apart in the list below.
    QVERIFY(writeFile(QDir(stick()).filePath(QStringLiteral("notes.txt")), "not listed"));
    QVERIFY(QDir().mkpath(QDir(stick()).filePath(QStringLiteral("folder"))));
    QQuickItem *body = openNamed(page);
    QVERIFY(body);
    QQuickItem *browser = row(body, QStringLiteral("importBrowser"));
    QVERIFY(shown(browser));
    QCOMPARE(QDir(browser->property("rootFolder").toString()).absolutePath(), QDir(stick()).absolutePath());
    // Nothing is chosen yet.
    QVERIFY(!row(body, QStringLiteral("importButton"))->isEnabled());
    // Waits until the browser lists the file, so the texts read next are those of the filled list.
    QVERIFY(choose(browser, name));
    // Folders first; other files are not listed.
    QStringList const texts = TechnicalPagesHost::visibleTexts(browser);
    // The brackets mark a folder. The first comparison is needed because a missing text has index
    // -1, which would also be smaller than the file's.
    QVERIFY2(texts.indexOf(QStringLiteral("[folder]")) >= 0
            && texts.indexOf(QStringLiteral("[folder]")) < texts.indexOf(name),
        qPrintable(texts.join(QLatin1Char(','))));
    QVERIFY(!texts.contains(QStringLiteral("notes.txt")));
    // Collects each toast as it changes, since the wait text of the image copy is replaced before
    // the test could look for it. The same text twice in a row is taken once.
    QStringList shownToasts;
    QMetaObject::Connection const toastWatch = connect(m_root->guiManager(), &GuiManager::toastChanged, this, [&] {
        if (shownToasts.isEmpty() || shownToasts.constLast() != m_pages->toast())
            shownToasts << m_pages->toast();
    });
    // The lambda writes into a local list, and the guard declared after the list disconnects it
    // before the list goes.
    auto unwatch = qScopeGuard([toastWatch] { disconnect(toastWatch); });
    QVERIFY(tap(body, "importButton"));
    // Waiting for the last message means that the copy has finished before the file and the list
    // are checked.
    QVERIFY2(m_pages->toasted(toasts.constLast()), qPrintable(m_pages->toast()));
    // The file is copied byte for byte, whatever its contents: the web-UI kinds get a text that is
    // no JSON.
    QCOMPARE(readFile(QDir(folder).filePath(name)), contents);
    QStringList const listed = kind == 0 ? custom->customizationFiles()
        : kind == 1                      ? custom->webuiCustomConfigFiles()
                                         : custom->webuiCustomAppImageFiles();
    QVERIFY(listed.contains(name));
    // The wait text first where the copy waits for the next turn.
    shownToasts.removeAll(QString());
    QCOMPARE(shownToasts, toasts);
}

// A file gone from the stick before the import: "Import failed", the list unchanged.
void TestTechnicalGuiCustomization::importFailure()
{
    // On the stick the file is a valid customisation, so its disappearance is the one reason for
    // the failure.
    QString const source = QDir(stick()).filePath(QStringLiteral("Lost.json"));
    QVERIFY(writeFile(source, customizationText(QStringLiteral("#0000ff"))));
    QQuickItem *body = openNamed(QStringLiteral("guiCustomizationImport"));
    QVERIFY(body);
    QVERIFY(choose(row(body, QStringLiteral("importBrowser")), QStringLiteral("Lost.json")));
    // Removed after it was chosen: the browser still holds the selection and the Import button
    // stays enabled.
    QVERIFY(QFile::remove(source));
    QStringList const before = customization()->customizationFiles();
    QVERIFY(tap(body, "importButton"));
    QVERIFY(m_pages->toasted(QStringLiteral("Import failed")));
    QCOMPARE(customization()->customizationFiles(), before);
}

// The current file goes into the stick's folder the browser shows, a sub-folder once entered.
void TestTechnicalGuiCustomization::exportPage()
{
    // Created before the page opens; it serves as the sub-folder for the second export.
    QVERIFY(QDir().mkpath(QDir(stick()).filePath(QStringLiteral("looks"))));
    QQuickItem *body = openNamed(QStringLiteral("guiCustomizationExport"));
    QVERIFY(body);
    QQuickItem *browser = row(body, QStringLiteral("exportBrowser"));
    QVERIFY(shown(browser));
    QCOMPARE(row(body, QStringLiteral("exportPrompt"))->property("text").toString(),
        QStringLiteral("Choose the folder where to export the current gui customization file"));
    // Needs no choice in the browser: the folder shown, at first the stick's top, is the target.
    QVERIFY(tap(body, "exportButton"));
    QVERIFY(m_pages->toasted(QStringLiteral("Gui customization exported")));
    QCOMPARE(readFile(QDir(stick()).filePath(m_currentName)), readFile(currentPath()));
    // The second export gives the same message as the first. Without the new mark the earlier
    // toast would satisfy the wait.
    m_pages->markToast();
    // Choosing a folder enters it, which changes the target of the next export.
    QVERIFY(choose(browser, QStringLiteral("[looks]")));
    QVERIFY(tap(body, "exportButton"));
    QVERIFY(m_pages->toasted(QStringLiteral("Gui customization exported")));
    QCOMPARE(readFile(QDir(stick()).filePath(QStringLiteral("looks/") + m_currentName)), readFile(currentPath()));
    // The folder gone meanwhile: the export fails.
    m_pages->markToast();
    // The browser still shows the folder, so the export is sent to a place that no longer exists.
    QVERIFY(QDir(QDir(stick()).filePath(QStringLiteral("looks"))).removeRecursively());
    QVERIFY(tap(body, "exportButton"));
    QVERIFY(m_pages->toasted(QStringLiteral("Export failed")));
    // "Eject USB" unmounts the stick's folder.
    m_system->clearCalls();
    // The recorded commands were cleared just before, so the list holds what this tap ran: a
    // single umount with the path of the stick.
    QVERIFY(tap(body, "exportEject"));
    QCOMPARE(m_system->commandLines(QStringLiteral("umount")),
        QStringList { QStringLiteral("umount ") + files()->usbImportExportPath() });
}

// The last column is the expected result: whether the browser is shown, starting in the home
// folder. A release build on a desktop gives true for the import and false for the export.
void TestTechnicalGuiCustomization::withoutStick_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("home");

    QTest::newRow("import, debug desktop") << "guiCustomizationImport" << true << true << true;
    QTest::newRow("import, release desktop") << "guiCustomizationImport" << false << true << true;
    QTest::newRow("import, release board") << "guiCustomizationImport" << false << false << false;
    QTest::newRow("export, debug") << "guiCustomizationExport" << true << false << true;
    QTest::newRow("export, release desktop") << "guiCustomizationExport" << false << true << false;
}

// Without a stick debug builds (and desktop ones for the import) browse from the home folder; others ask for a
// stick. The stick's return shows it again.
void TestTechnicalGuiCustomization::withoutStick()
{
    QFETCH(QString, page);
    QFETCH(bool, debug);
    QFETCH(bool, desktop);
    QFETCH(bool, home);
    QQmlContext *context = m_root->environment()->rootContext();
    // The two flags are context properties the pages read, which lets one build of the test act as
    // debug or release, desktop or board.
    QVariant const debugMode = context->contextProperty("isDebugMode");
    QVariant const desktopPlatform = context->contextProperty("isDesktopPlatform");
    // Puts back the flags and also the stick, which the other tests expect to be mounted.
    auto restore = qScopeGuard([this, context, debugMode, desktopPlatform] {
        context->setContextProperty("isDebugMode", debugMode);
        context->setContextProperty("isDesktopPlatform", desktopPlatform);
        mountStick(true);
    });
    context->setContextProperty("isDebugMode", debug);
    context->setContextProperty("isDesktopPlatform", desktop);
    // Taken away before the page opens, so the page starts without a stick instead of losing it.
    mountStick(false);
    QVERIFY(!files()->isUsbDeviceAvailable());
    QQuickItem *body = openNamed(page);
    QVERIFY(body);
    // The two pages name their items alike apart from the prefix, so the end of the page's name
    // decides which set to look up.
    bool const import = page.endsWith(QLatin1String("Import"));
    QQuickItem *browser = row(body, import ? QStringLiteral("importBrowser") : QStringLiteral("exportBrowser"));
    QQuickItem *prompt = row(body, import ? QStringLiteral("importPrompt") : QStringLiteral("exportPrompt"));
    QQuickItem *eject = row(body, import ? QStringLiteral("importEject") : QStringLiteral("exportEject"));
    QCOMPARE(shown(browser), home);
    // There is nothing to eject, also where the home folder is shown.
    QVERIFY(!shown(eject));
    if (home)
        QCOMPARE(QDir(browser->property("rootFolder").toString()).absolutePath(), QDir::home().absolutePath());
    else
        QCOMPARE(prompt->property("text").toString(), QStringLiteral("Please insert a USB stick"));
    // The page stays open: it has to notice the stick by itself and move from the home folder or
    // the prompt to the stick.
    mountStick(true);
    QVERIFY(shown(browser));
    QVERIFY(shown(eject));
    QCOMPARE(QDir(browser->property("rootFolder").toString()).absolutePath(), QDir(stick()).absolutePath());
    QVERIFY(prompt->property("text").toString() != QLatin1String("Please insert a USB stick"));
}

// The web-UI configuration export copies the machine's file to the stick without its connectivity identifier;
// a file of the same name there is replaced only once confirmed. Files can be deleted on either side.
void TestTechnicalGuiCustomization::webuiConfigExport()
{
    // The page shows two folders side by side: the machine's on the left, the stick's on the
    // right. The same file name is used on both, so a check must say which side it means.
    QString const machine = QDir(Path::instance()->webuiCustomConfigPath()).filePath(QStringLiteral("web.json"));
    // One value that must not leave the machine and one that must arrive, so that an empty export
    // would not pass.
    QVERIFY(writeFile(machine, "{\"connectivityId\": \"AB-12\", \"theme\": \"dark\"}"));
    QQuickItem *body = openNamed(QStringLiteral("webuiCustomConfigExport"));
    QVERIFY(body);
    QQuickItem *left = row(body, QStringLiteral("leftBrowser"));
    QQuickItem *right = row(body, QStringLiteral("rightBrowser"));
    QVERIFY(shown(left) && shown(right));
    QVERIFY(!row(body, QStringLiteral("exportFileButton"))->isEnabled());
    // Only the file export: nothing comes in, nothing is previewed, no folder is made or removed on the machine.
    for (char const *name : { "importFileButton", "importDirectoryButton", "exportDirectoryButton", "previewButton" }) {
        // The button must exist and be hidden; a name that is not found fails as well instead of
        // passing for a hidden button.
        QQuickItem *button = row(body, QString::fromLatin1(name));
        QVERIFY2(button && !shown(button), name);
    }
    for (char const *name : { "leftCreateFolder", "leftDeleteFolder" }) {
        QQuickItem *button = row(body, QString::fromLatin1(name));
        QVERIFY2(button && !button->isEnabled(), name);
    }
    QVERIFY(shown(row(body, QStringLiteral("exportFileButton"))));
    QVERIFY(choose(left, QStringLiteral("web.json")));
    QVERIFY(tap(body, "exportFileButton"));
    QString const copy = QDir(stick()).filePath(QStringLiteral("web.json"));
    // The file itself is waited for, as the test expects no message here.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), Timeout);
    // Parsed instead of compared as text: the copy is written anew without the identifier, so its
    // spacing and order may differ from the source.
    QJsonObject const exported = QJsonDocument::fromJson(readFile(copy)).object();
    QCOMPARE(exported.value(QStringLiteral("theme")).toString(), QStringLiteral("dark"));
    QVERIFY(!exported.contains(QStringLiteral("connectivityId")));
    // The machine's file keeps its identifier.
    QVERIFY(readFile(machine).contains("AB-12"));
    // The two panes for the overview sheet: the program's definition does not place the page.
    QVERIFY(choose(left, QStringLiteral("web.json")));
    // The file is chosen again first, so the picture shows a selection on the left.
    QVERIFY(!m_pages->picture(QStringLiteral("webuiconfigexport")).isEmpty());

    // Other contents under the same name make it visible whether the file was kept or replaced:
    // "kept" disappears with a replacement.
    QVERIFY(writeFile(copy, "{\"kept\": true}"));
    QVERIFY(choose(left, QStringLiteral("web.json")));
    QVERIFY(tap(body, "exportFileButton"));
    QTRY_VERIFY_WITH_TIMEOUT(m_pages->dialogShown("globalConfirmDialog"), Timeout);
    QCOMPARE(question()->property("title").toString(), QStringLiteral("Filename already exists"));
    QCOMPARE(question()->property("confirmLabel").toString(), QStringLiteral("Replace"));
    QCOMPARE(question()->property("rejectLabel").toString(), QStringLiteral("Discard"));
    // Refusing is the first answer, as it must leave the file on the stick untouched byte for
    // byte.
    QVERIFY(m_pages->answerQuestion(QStringLiteral("cancelButton"), true));
    QCOMPARE(readFile(copy), QByteArray("{\"kept\": true}"));
    // The choice and the export are made again after the refusal, and the same question comes up.
    QVERIFY(choose(left, QStringLiteral("web.json")));
    QVERIFY(tap(body, "exportFileButton"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QCOMPARE(QJsonDocument::fromJson(readFile(copy)).object().value(QStringLiteral("theme")).toString(),
        QStringLiteral("dark"));

    // Selecting a file on one side clears the other's selection.
    QVERIFY(choose(right, QStringLiteral("web.json")));
    QVERIFY(!left->property("isFileSelected").toBool());
    QVERIFY(choose(left, QStringLiteral("web.json")));
    QVERIFY(!right->property("isFileSelected").toBool());
    // The left file was chosen last, so the machine's file goes and the copy on the stick stays.
    QVERIFY(tap(body, "leftDeleteFile"));
    QCOMPARE(question()->property("text").toString(), QStringLiteral("Are you sure you want to delete this file?"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(!QFile::exists(machine));
    QVERIFY(QFile::exists(copy));
    // The same on the other side, now that the left one is empty.
    QVERIFY(choose(right, QStringLiteral("web.json")));
    QVERIFY(tap(body, "rightDeleteFile"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(!QFile::exists(copy));
}

// On the stick folders are created by a typed name and deleted; a name leaving the stick is refused by the
// file-system utility.
void TestTechnicalGuiCustomization::webuiConfigExportFolders()
{
    QQuickItem *body = openNamed(QStringLiteral("webuiCustomConfigExport"));
    QVERIFY(body);
    QQuickItem *right = row(body, QStringLiteral("rightBrowser"));
    // The browser shows the top of the stick, which cannot be deleted; the button becomes usable
    // once a sub-folder is entered.
    QVERIFY(!row(body, QStringLiteral("rightDeleteFolder"))->isEnabled());
    QVERIFY(tap(body, "rightCreateFolder"));
    QTRY_VERIFY_WITH_TIMEOUT(m_pages->dialogShown("globalKeyboard"), Timeout);
    QCOMPARE(keyboard()->property("title").toString(), QStringLiteral("Choose the folder name"));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("themes")));
    QVERIFY(QFileInfo(QDir(stick()).filePath(QStringLiteral("themes"))).isDir());
    QVERIFY(tap(body, "rightCreateFolder"));
    // From the stick's folder this would be "escaped" in the temporary folder, next to "usb". The
    // check below looks there.
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("../escaped")));
    QVERIFY(m_pages->toasted(QStringLiteral("Creating folder failed")));
    QVERIFY(!QFileInfo::exists(QDir(m_folder.path()).filePath(QStringLiteral("escaped"))));

    // Enters the folder. Delete then acts on the folder that is shown, not on an entry of the
    // list.
    QVERIFY(choose(right, QStringLiteral("[themes]")));
    QVERIFY(tap(body, "rightDeleteFolder"));
    QCOMPARE(question()->property("text").toString(), QStringLiteral("Are you sure you want to delete this folder?"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(!QFileInfo::exists(QDir(stick()).filePath(QStringLiteral("themes"))));
    // The folder shown has just been deleted, so the browser must have gone up to the one that
    // held it.
    QCOMPARE(QDir(right->property("folder").toString()).absolutePath(), QDir(stick()).absolutePath());
}

// The packages of the packages folder with an arrow at the selected one; Apply selects and stores the touched
// one, Refresh rescans. With the customer edition's package the extra body sizes count for the modify page.
void TestTechnicalGuiCustomization::packages()
{
    GuiPackageManager *packages = m_root->environment()->guiPackageManager();
    QString const folder = Path::instance()->guiPackagesPath();
    // The build supplies the paths of the two packages; the copies keep their file names in the
    // packages folder.
    QString const plain = QDir(folder).filePath(QFileInfo(QStringLiteral(ZT_PLAIN_PACKAGE_FILE)).fileName());
    QString const keyed = QDir(folder).filePath(QFileInfo(QStringLiteral(ZT_KEYED_PACKAGE_FILE)).fileName());
    // QFile::copy() does not overwrite and fails on an existing target, so a copy left by an
    // earlier run is used as it is.
    QVERIFY(QFile::exists(plain) || QFile::copy(QStringLiteral(ZT_PLAIN_PACKAGE_FILE), plain));
    QVERIFY(packages->updatePackagesList());
    QQuickItem *body = openNamed(QStringLiteral("guiPackagesView"));
    QVERIFY(body);
    // Taken after the plain package is listed and before the keyed one is copied, so that Refresh
    // must raise the count by exactly one.
    int const before = packages->packages().size();
    QVERIFY(QFile::exists(keyed) || QFile::copy(QStringLiteral(ZT_KEYED_PACKAGE_FILE), keyed));
    QVERIFY(tap(body, "packageRefresh"));
    QCOMPARE(packages->packages().size(), before + 1);
    // -1 stands for not found. The package is searched by name because its place in the list
    // depends on what else the folder holds.
    int customer = -1;
    for (int i = 0; i < packages->packages().size(); ++i) {
        if (packages->packages().at(i)->name() == QLatin1String("VeltaMiravelTossani"))
            customer = i;
    }
    QVERIFY(customer >= 0);
    m_root->waitForFrame();
    QQuickItem *customerRow = row(body, QStringLiteral("guiPackage%1").arg(customer));
    QVERIFY(customerRow);
    QVERIFY(TechnicalPagesHost::visibleTexts(customerRow).contains(QStringLiteral("VeltaMiravelTossani")));
    QVERIFY(!shown(row(customerRow, QStringLiteral("currentArrow"))));
    // Without a touched row there is nothing to apply.
    QVERIFY(!row(body, QStringLiteral("packageApply"))->isEnabled());
    QVERIFY(m_root->click(customerRow));
    QVERIFY(tap(body, "packageApply"));
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(packages->specificCustomer1GuiPackage());
    // The database is read directly, so the choice is stored and not merely active. It holds the
    // package's identifier, which differs from the name shown in the row.
    QCOMPARE(m_pages->stored(
                 QStringLiteral("SELECT gui_package FROM General_Settings WHERE id_configuration = %1;").arg(FirstId)),
        QStringLiteral("ZtTestKeyedGuiPackage"));
    m_root->waitForFrame();
    QVERIFY(shown(row(row(body, QStringLiteral("guiPackage%1").arg(customer)), QStringLiteral("currentArrow"))));

    // The plain package again afterwards, so that the customisation files are read without a key.
    auto plainAgain = qScopeGuard([packages] { packages->select(QStringLiteral("TestGuiPackage")); });
    QQuickItem *modify = openModify();
    QVERIFY(modify);
    // The modify page itself must know of the package, since it decides which sizes count.
    QVERIFY(modify->property("customerPackage").toBool());
    // The three sizes that modifiedRule() expects to be ignored without this package.
    for (char const *name : { "body5Size", "body17Size", "body3Size" }) {
        RootWindowFixture::call(modify, "setCurrentValue", { QString::fromLatin1(name), 77 });
        QVERIFY2(modified(modify), name);
        // Undone after each size, so that the next one starts from an unmodified page and is
        // tested by itself.
        RootWindowFixture::call(modify, "cancelStep");
        QVERIFY(!modified(modify));
    }
}

// The include after this line belongs to it: the class with Q_OBJECT is defined in a source file,
// so the code moc makes for it has to be compiled here, behind the definition.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalGuiCustomization)
#include "tst_technicalguicustomization.moc"
