/*
 * Drives the service menu's import and export pages inside a running root window and checks what
 * they show, copy and store, with a temporary folder as the USB stick and controlled answers for
 * mount, df and ffmpeg. The window, the fake system root and the page host are built once in
 * initTestCase and shared by the tests, so init and cleanup put the stick, the media folders, the
 * free space, the user and the context flags back around each one. A test typically prepares files
 * on disk, reaches a page with open, selects entries with choose, presses buttons with click, then
 * looks at toasts, dialogs and files. Listings and many operations finish after the click has
 * returned, which is why results are often polled with the QTRY macros instead of being read once.
 */
#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"
#include "TestCatalogues.h"

#include "BackupManager.h"
#include "LogLevel.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "filesystemutility/FileSystemUtility.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/Machine.h"
#include "media/PlaylistUsbImport.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "product/Product.h"
#include "statistics/Statistics.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QtEndian>

#include <memory>

namespace {

// Milliseconds granted to an operation whose end shows in a toast or a status text. Backups and
// the EVA-DTS generation pass longer limits of their own.
int const Timeout = 10000;
// The compiler joins the adjacent literals, so ZT_TEST_DATA_DIR has to be a string literal itself,
// holding an absolute path for the result to be a valid file URL.
char const Definition[] = "file://" ZT_TEST_DATA_DIR "/ImportExportPagesDefinition.qml";
// The listing role of a file's name.
int const FileNameRole = 257;
// Free space the fake "df" reports by default, in KiB: plenty for every copy.
qint64 const PlentyKib = 104857600;

// Searches below the given item and not in the whole window, so a name that several pages use,
// such as pageLock, is found in the page the test has just opened. The functions click and text
// accept a null result; a direct call such as isEnabled() on it does not.
QQuickItem *row(QQuickItem *within, QString const &name) { return RootWindowFixture::itemIn(within, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

// A missing item gives an empty string, so a comparison with the expected text fails with a
// readable message instead of crashing. An item without a text property reads as empty too.
QString text(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }

// Creates the missing parent folders, replaces any earlier contents and is true only when the
// whole array was written. The file closes on return, so a page or a child process started
// afterwards reads the complete contents.
bool writeFile(QString const &name, QByteArray const &contents)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    // The order matters: nothing is written unless the file could be opened.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// A missing or unreadable file reads as an empty array, the same as an empty file. Two absent
// files therefore compare equal, so a test comparing copies needs to know that one side exists or
// is not empty.
QByteArray readFile(QString const &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QImage picks the format from the name's suffix, so "banner.jpg" becomes a real JPEG and
// "logo.png" a real PNG. The plain fill keeps the files small; the width and height matter where a
// page displays the resolution.
bool writeImage(QString const &name, int width, int height)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(name);
}


} // namespace

// The import and export pages in the program's root window, on a folder standing for the USB stick: the
// single-folder exports, the two-pane browser of the media and script pages with its checks and copies, the
// EVA-DTS export and audit settings, complete backups through the backup manager's worker, and the translation
// files behind their page password.
class TestTechnicalImportExport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase first and cleanupTestCase last, init and cleanup around each data
    // row, and the other slots in the order declared here. A slot ending in _data is not a test:
    // it fills the table for the slot whose name it extends.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void entries_data();
    void entries();
    void machineDatabaseRefusedOnWindowsRelease();
    void singleFolderExports_data();
    void singleFolderExports();
    void withoutStick();
    void evadtsConfigurationImport();
    void imageTransfers();
    void nameConflicts_data();
    void nameConflicts();
    void directories();
    void folderOperations();
    void largeFileAndSpace_data();
    void largeFileAndSpace();
    void freeSpaceText();
    void imagePreview();
    void videoPreview_data();
    void videoPreview();
    void videoImport();
    void evadtsFileExport();
    void serialSettings_data();
    void serialSettings();
    void simulatorScripts();
    void translationFiles();
    void playlistImport();
    void requestedImport_data();
    void requestedImport();
    void completeBackup();

private:
    // The flags isDebugMode and isWindows live in this root context, where the pages' conditions
    // read them; a test changes the platform by setting them here.
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    FileSystemUtility *files() const { return m_root->environment()->fileSystemUtility(); }
    // Where the model's settings look for sticks.
    QString stick() const { return m_system->path(QStringLiteral("/run/media/STICK")); }
    // Going through QDir gives a cleaned absolute path without a trailing slash, so that tests can
    // append "/logo.png" directly.
    QString images() const { return QDir(path->imagesFolderPath()).absolutePath(); }
    QString videos() const { return QDir(path->videosFolderPath()).absolutePath(); }
    // Null when the tree refused to go there: the host would show the page all the same.
    QQuickItem *open(int action)
    {
        // Waits for a frame after the change of page, so that the page has been laid out before
        // the caller looks for its items or clicks on them.
        QQuickItem *body = m_pages->openAfterDiscard(action);
        m_root->waitForFrame();
        return m_pages->tree()->currentItem() == m_pages->entry(action) ? body : nullptr;
    }
    // True only for an item that exists, is shown and is enabled, so a test cannot pass by
    // pressing something a user could not touch. The null check comes first because the other
    // checks use the item.
    bool click(QQuickItem *item) { return item && shown(item) && item->isEnabled() && m_root->click(item); }
    // The pages share this one dialog and only change its texts. Its title and text are worth
    // reading only once the dialog is known to be shown for the current question.
    QObject *confirm() const { return m_root->find(QStringLiteral("globalConfirmDialog")); }
    void setFreeSpace(qint64 kib)
    {
        // The fake df reads this file each time it runs, so a new value counts from the next query
        // on, without installing the program again. A failed QVERIFY here marks the test as failed
        // but returns only from this helper.
        QVERIFY(writeFile(m_programs.filePath(QStringLiteral("available")), QByteArray::number(kib)));
    }
    // Plugs or unplugs the stick by changing what mount reports, not by touching the folder. The
    // folder stays on disk while "unplugged", so a test can still prepare files in it.
    void mountStick(bool mounted)
    {
        // One line in the form mount prints, for example "/dev/sdb1 on <stick> type vfat (rw)",
        // means a stick is there; empty output means none.
        m_system->setOutput(QStringLiteral("mount -t vfat"),
            mounted ? (QStringLiteral("/dev/sdb1 on ") + stick() + QStringLiteral(" type vfat (rw)\n")).toLocal8Bit()
                    : QByteArray());
        // Makes the program read the mount list again. Without this call the pages would go on
        // showing the previous state of the stick.
        files()->updateUsbPath();
    }
    // Selects the entry of that name in a file browser, as a touch on it does.
    bool choose(QQuickItem *browser, QString const &name)
    {
        // The browser may be null or not have a model yet; both end in false, so that the caller's
        // QVERIFY reports it.
        auto *model = browser ? browser->property("fileModel").value<QAbstractItemModel *>() : nullptr;
        if (!model)
            return false;
        // Listings are filled in the background, so the first rows get up to two seconds to come.
        // The result is dropped on purpose: if the list stays empty, the loop below finds nothing
        // and the function returns false.
        static_cast<void>(QTest::qWaitFor([&] { return model->rowCount() > 0; }, 2000));
        // Looks only at the rows present now. After copying or creating a file, wait for its name
        // in listed() before choosing it, since a list that already has other rows ends the wait
        // above at once.
        for (int i = 0; i < model->rowCount(); ++i) {
            if (model->data(model->index(i, 0), FileNameRole).toString() == name) {
                // The page's own choose function takes the row's index, not the name: in a list of
                // "a.png" and "logo.png", choosing "logo.png" passes 1. For a folder this opens
                // it, and for a file it selects it.
                RootWindowFixture::call(browser, "choose", { i });
                return true;
            }
        }
        return false;
    }
    // Gives the names in the order the pane shows them, and an empty list while there is no
    // browser or model. That makes it fit for QTRY_COMPARE, which calls it again until the listing
    // has caught up.
    QStringList listed(QQuickItem *browser) const
    {
        QStringList names;
        auto *model = browser ? browser->property("fileModel").value<QAbstractItemModel *>() : nullptr;
        for (int i = 0; model && i < model->rowCount(); ++i)
            names << model->data(model->index(i, 0), FileNameRole).toString();
        return names;
    }

    // A complete backup exported by the backup manager, whose archive is then damaged: the page asks about it as
    // about any, and its import fails on the worker. Written once, outside the stick.
    QString damagedBackup();

    // Shared by all tests and released by hand in cleanupTestCase, because the order in which
    // these three go matters.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<SystemRootFixture> m_system;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Lies outside the stick and the media folders, so what is kept here, such as the damaged
    // backup, survives the emptying done in init.
    QTemporaryDir m_folder;
    // Holds the df script and the number it reports.
    QTemporaryDir m_programs;
    // The context flags as they were before the first test; cleanup writes them back after each
    // one.
    QVariant m_debugMode;
    QVariant m_windows;
    // Path of the damaged backup once it has been made, empty until then.
    QString m_damagedBackup;
};

// Builds the shared surroundings step by step: the window, the fake system root with its programs,
// the mounted stick, the machine folders and finally the pages. The pages come last so that they
// find the stick and the folders in place when they are loaded.
void TestTechnicalImportExport::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(m_root->environment()->configuration());
    m_system = std::make_unique<SystemRootFixture>();
    // A name registered this way runs a real program instead of giving a prepared answer. The
    // archives of backups and playlists have to be packed and unpacked for real, so tar is one of
    // these.
    m_system->setRealProgram(QStringLiteral("tar"), QStringLiteral("tar"));
    // What the system-state export reads of the machine.
    QVERIFY(m_system->write(QStringLiteral("/proc/meminfo"), "MemTotal: 1024000 kB\nMemFree: 512000 kB\n"));
    QVERIFY(m_system->write(QStringLiteral("/proc/cpuinfo"), "processor : 0\nmodel name : test\n"));
    QVERIFY(m_system->write(QStringLiteral("/sys/devices/virtual/input/input0/name"), "touch\n"));
    // "df" reports the free space written in a file, for every folder.
    QString const df = m_programs.filePath(QStringLiteral("df"));
    // Prints the usual df header and one line whose fourth column is read from the file
    // "available" at each run: with 1024 in the file the line is "fake 1 0 1024 0% /". The file
    // name is quoted inside the command, so a temporary path with spaces works as well.
    QVERIFY(writeFile(df,
        QByteArray("#!/bin/sh\necho 'Filesystem 1K-blocks Used Available Use% Mounted on'\necho \"fake 1 0 $(cat '")
            + m_programs.filePath(QStringLiteral("available")).toLocal8Bit() + "') 0% /\"\n"));
    // The call replaces the whole set of permissions, so reading has to be named beside executing:
    // the shell must read the script in order to run it.
    QVERIFY(QFile::setPermissions(df, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_system->setRealProgram(QStringLiteral("df"), df);
    // The file must exist before the first query, otherwise the script would print a line without
    // a number.
    setFreeSpace(PlentyKib);
    // "ffmpeg" asked for a copy without sound writes its last argument; asked about a file ("-i" file), it reads it.
    m_system->setAction(QStringLiteral("ffmpeg"), [](WindowsTools::Invocation const &call) {
        // A question about a file has just two arguments, "-i" and the name. Without this test on
        // the count, asking about a clip would overwrite that clip.
        if (call.arguments.size() > 2)
            writeFile(call.arguments.constLast(), "video only");
    });
    QVERIFY(QDir().mkpath(stick()));
    mountStick(true);
    // Checks that the program's own idea of the USB folder is the folder the tests write to. If
    // the two differed, later tests would fail with empty listings that say little about the
    // cause.
    QCOMPARE(QDir(files()->folderPath(FileSystemUtility::USBFolder)).absolutePath(), QDir(stick()).absolutePath());
    // The pages browse these machine folders, so they have to exist before the pages are loaded.
    for (QString const &folder : { images(), videos(), path->simulatorScriptsPath(), path->translationsPath() })
        QVERIFY(QDir().mkpath(folder));
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(Definition), qPrintable(m_pages->error()));
    // Read before any test changes them, so that cleanup has the original values to put back.
    m_debugMode = context()->contextProperty(QStringLiteral("isDebugMode"));
    m_windows = context()->contextProperty(QStringLiteral("isWindows"));
    // Loading the pages must not produce a single QML warning. Checking it here keeps a loading
    // problem from being blamed on the first test.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalImportExport::cleanupTestCase()
{
    // The pages go first because they were built on the window. The fake system root goes last, so
    // that its paths and programs are still there while the window's environment shuts down.
    m_pages.reset();
    m_root.reset();
    m_system.reset();
}

void TestTechnicalImportExport::init()
{
    // The factory user, as the frame logs one in: a configuration loaded anew (the complete backup's import) logs
    // the tree's last user in again, and without one that is the customer user, who may open none of these pages.
    m_root->environment()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // Undoes what an earlier test may have left, such as an unplugged stick or a nearly full
    // destination.
    mountStick(true);
    setFreeSpace(PlentyKib);
    // Many tests compare a complete listing, so one file left by another test would break them.
    // The script and translation folders are not emptied here; the tests using those look after
    // them.
    TechnicalPagesHost::emptyFolder(stick());
    TechnicalPagesHost::emptyFolder(images());
    TechnicalPagesHost::emptyFolder(videos());
    // Puts a marker in place of the last toast, so that a message from an earlier test cannot be
    // taken for the result of this one.
    m_pages->markToast();
    // Failure messages quote the logs; clearing them limits the quote to the current test.
    m_root->clearLogs();
}

// Runs after a failed test as well, where a dialog may still be open or a flag still changed, and
// so keeps one failure from spreading to the next test.
void TestTechnicalImportExport::cleanup()
{
    for (char const *name : { "globalConfirmDialog", "globalKeyboard", "globalKeypad" }) {
        // The dialogs belong to the whole window and outlive a page, so leaving the page is not
        // relied on to close them. One that cannot be found is skipped.
        if (QObject *dialog = m_root->find(QString::fromLatin1(name)))
            QMetaObject::invokeMethod(dialog, "close");
    }
    context()->setContextProperty(QStringLiteral("isDebugMode"), m_debugMode);
    context()->setContextProperty(QStringLiteral("isWindows"), m_windows);
    // Going back to the root of the menu hides the page under test, and the events processed next
    // let what follows from that happen before the warnings are read.
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    RootWindowFixture::processEvents();
    // Any QML warning raised during the test, or while leaving its page, fails the test even if
    // its own checks passed.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// One row for each menu entry, with the texts expected in it. They are compared exactly, so a
// changed label has to be changed here too.
void TestTechnicalImportExport::entries_data()
{
    using M = MenuItem;
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<bool>("saveDiscard");

    QTest::newRow("menu") << int(M::ActionImportExport) << "Import/Export"
                          << "Statistics, Files and Packages" << false;
    // The title ends with a space, which belongs to the expected text; trimming it here would make
    // the comparison fail.
    QTest::newRow("evadts") << int(M::ActionEvadts) << "EVA-DTS export "
                            << "Export EVA-DTS data to file or serial port" << false;
    QTest::newRow("file") << int(M::EvadtsFileExport) << "File export"
                          << "Export EVA-DTS to file" << false;
    // The only row that expects save and discard, because this page edits settings while the
    // others act at once.
    QTest::newRow("serial") << int(M::EvadtsSerialExport) << "Serial port export"
                            << "Export EVA-DTS to serial port" << true;
    QTest::newRow("videos") << int(M::ActionVideoImportExport) << "Videos"
                            << "Manage Video files" << false;
    QTest::newRow("images") << int(M::ActionImageImportExport) << "Images"
                            << "Manage Image files" << false;
    QTest::newRow("backup") << int(M::ActionEnvironmentImportExport) << "Backup"
                            << "Export/Import current environment" << false;
    QTest::newRow("failures") << int(M::ActionExportErrorLog) << "Failures Logs"
                              << "Export failures information" << false;
    QTest::newRow("playlist") << int(M::ActionPlaylistImportExport) << "Playlist"
                              << "Manage Playlist import" << false;
    QTest::newRow("logs") << int(M::ActionDevelopmentExport) << "Export Logs"
                          << "Export logs, dmesg..." << false;
    QTest::newRow("menu tree") << int(M::ActionExportMenu) << "Export menu"
                               << "Export menu tree in a file" << false;
    QTest::newRow("doses") << int(M::ActionExportDosesTableMenu) << "Export doses table"
                           << "Export doses table in a file" << false;
    QTest::newRow("database") << int(M::ActionExportMachineDatabase) << "Export machine database"
                              << "Export machine database" << false;
    QTest::newRow("evadts configuration") << int(M::ActionImportEvadtsConf) << "Import EVA-DTS configuration report"
                                          << "Import EVA-DTS configuration report from USB" << false;
    QTest::newRow("scripts") << int(M::ActionFingerTestsImportExport) << "Simulator tests Import/Export"
                             << "Manage Finger simulator files" << false;
    QTest::newRow("translations") << int(M::ActionTranslationImportExport) << "SW Translations Import/Export"
                                  << "Manage translation files" << false;
}

// Each entry has its title and subtitle; the serial settings alone save and discard, and only with the
// QR-code mode off.
void TestTechnicalImportExport::entries()
{
    QFETCH(int, action);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(bool, saveDiscard);
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->title(), title);
    QCOMPARE(entry->property("subtitle").toString(), subtitle);
    // Entries without this property are not compared, so the last column of the table counts only
    // for entries that define it.
    if (entry->property("saveDiscardVisible").isValid())
        QCOMPARE(entry->property("saveDiscardVisible").toBool(), saveDiscard);
    // With the factory user logged in by init and the original context flags, the entry has to be
    // available.
    QVERIFY(entry->availabilityCondition());
    if (action != MenuItem::EvadtsSerialExport)
        return;
    GeneralSettings *general = m_root->environment()->configuration()->generalSettings();
    // The guard switches the mode off again however the function is left, including the early
    // return of a failing QVERIFY; otherwise the serial page would stay unavailable to the later
    // tests.
    auto restore = qScopeGuard([general] { general->setQrcodeMode(GeneralSettings::QRCodeOff); });
    general->setQrcodeMode(GeneralSettings::QRCodeOn);
    QVERIFY(!entry->availabilityCondition());
}

// Tries three combinations of the two flags: Windows with debug is allowed, Windows without debug
// is refused, and another system without debug is allowed. The refusal thus needs both Windows and
// a release build. The flags need no guard, as cleanup restores them.
void TestTechnicalImportExport::machineDatabaseRefusedOnWindowsRelease()
{
    MenuItem *entry = m_pages->entry(MenuItem::ActionExportMachineDatabase);
    context()->setContextProperty(QStringLiteral("isWindows"), true);
    context()->setContextProperty(QStringLiteral("isDebugMode"), true);
    QVERIFY(entry->availabilityCondition());
    context()->setContextProperty(QStringLiteral("isDebugMode"), false);
    QVERIFY(!entry->availabilityCondition());
    // Asking for the error is what shows the toast; the condition checked before it only answers
    // yes or no.
    entry->availabilityError();
    QCOMPARE(m_pages->toast(), QStringLiteral("Not allowed on this operating system"));
    context()->setContextProperty(QStringLiteral("isWindows"), false);
    QVERIFY(entry->availabilityCondition());
}

void TestTechnicalImportExport::singleFolderExports_data()
{
    using M = MenuItem;
    // Prompt, button and success message are compared exactly. The failure message has no column,
    // because the test only asks that it differ from the success.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("success");

    QTest::newRow("logs") << int(M::ActionDevelopmentExport) << "Choose the folder where to export all files."
                          << "Export"
                          << "Files exported";
    QTest::newRow("failures") << int(M::ActionExportErrorLog) << "Choose the folder where to export data"
                              << "Export"
                              << "Files exported";
    QTest::newRow("menu tree") << int(M::ActionExportMenu) << "Choose the folder where to export the menu"
                               << "Export to Text File"
                               << "Export menu complete";
    QTest::newRow("doses") << int(M::ActionExportDosesTableMenu) << "Choose the folder where to export the doses table"
                           << "Export to CSV"
                           << "Export doses complete";
    QTest::newRow("database") << int(M::ActionExportMachineDatabase)
                              << "Choose the folder where to export the machine database"
                              << "Export machine database"
                              << "Machine database exported";
}

// Each export writes into the folder opened on the stick and reports its success; a folder that is gone makes
// it report its failure.
void TestTechnicalImportExport::singleFolderExports()
{
    QFETCH(int, action);
    QFETCH(QString, prompt);
    QFETCH(QString, button);
    QFETCH(QString, success);
    // Created before the page opens, so that it is in the first listing of the stick.
    QVERIFY(QDir().mkpath(stick() + QStringLiteral("/exports")));
    QQuickItem *body = open(action);
    QVERIFY(body);
    QCOMPARE(text(row(body, "usbOperationPrompt")), prompt);
    QQuickItem *browser = row(body, "usbOperationBrowser");
    QVERIFY(shown(browser));
    QTRY_COMPARE(listed(browser), QStringList { QStringLiteral("exports") });
    // Choosing the folder opens it, which makes it the destination of the export.
    QVERIFY(choose(browser, QStringLiteral("exports")));
    QQuickItem *start = row(body, "usbOperationButton");
    QCOMPARE(text(start), button);
    QVERIFY(click(start));
    // The export reports its end in the toast, so the files are looked at only after this wait.
    QVERIFY2(m_pages->toasted(success, Timeout), qPrintable(m_pages->toast()));
    QDir const written(stick() + QStringLiteral("/exports"));
    QVERIFY(!written.entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // The menu export is the one row whose contents are checked too: exactly one text file,
    // containing the expected heading.
    if (action == MenuItem::ActionExportMenu) {
        QStringList const texts = written.entryList({ QStringLiteral("*.txt") }, QDir::Files);
        QCOMPARE(texts.size(), 1);
        QVERIFY(readFile(written.filePath(texts.constFirst())).contains("Export menu"));
    }
    // The opened folder removed behind the page's back.
    QVERIFY(QDir(written).removeRecursively());
    // The success message of the first export is still the last toast. The marker replaces it, so
    // that the result of the second export can be told from it.
    m_pages->markToast();
    QVERIFY(click(start));
    // Waits for some message to replace the marker before judging it. Comparing with the success
    // text straight away would pass at once, since the marker itself differs from it.
    QVERIFY(QTest::qWaitFor(
        [this] { return m_pages->toast() != QLatin1String(TechnicalPagesHost::ToastMarker); }, Timeout));
    QVERIFY(m_pages->toast() != success);
}

// The two kinds of page react differently to a missing stick: the single-folder page changes its
// prompt and hides its browser and button, while the two-pane page shows a notice and keeps its
// transfer buttons, disabled.
void TestTechnicalImportExport::withoutStick()
{
    mountStick(false);
    QQuickItem *body = open(MenuItem::ActionExportErrorLog);
    QVERIFY(body);
    QCOMPARE(text(row(body, "usbOperationPrompt")), QStringLiteral("Please plug in an USB Stick"));
    QVERIFY(!shown(row(body, "usbOperationButton")));
    QVERIFY(!shown(row(body, "usbOperationBrowser")));
    body = open(MenuItem::ActionImageImportExport);
    QVERIFY(body);
    QVERIFY(shown(row(body, "insertUsbText")));
    QCOMPARE(text(row(body, "insertUsbText")), QStringLiteral("Please insert a USB stick"));
    QVERIFY(!row(body, "importFileButton")->isEnabled());
    QVERIFY(!row(body, "exportFileButton")->isEnabled());
    // The stick comes back: the right pane shows it.
    QVERIFY(writeImage(stick() + QStringLiteral("/back.png"), 4, 4));
    mountStick(true);
    // Read without waiting, because the notice has to go as soon as the stick's path is updated.
    // Only the listing after it may take time.
    QVERIFY(!shown(row(body, "insertUsbText")));
    QTRY_COMPARE(listed(row(body, "rightBrowser")), QStringList { QStringLiteral("back.png") });
}

// A report of the stick renames a product of the running configuration, in memory and in the group file; a
// file gone before it is read fails.
void TestTechnicalImportExport::evadtsConfigurationImport()
{
    Configuration *configuration = m_root->environment()->configuration();
    QVERIFY(!configuration->usedProducts().isEmpty());
    // A beverage: the list's order is not fixed, and an upselling item stores no name of its own.
    Product *product = nullptr;
    // Takes the first beverage in the list and ignores the rest. Any beverage will do, since the
    // report is written for the item number of the chosen one.
    for (Product *candidate : configuration->usedProducts()) {
        if (!product && candidate->productType() == Product::BeverageType)
            product = candidate;
    }
    QVERIFY(product);
    QString const original = product->name();
    QString const renamed = QStringLiteral("Ristretto from USB");
    // If the product already had the new name, the checks after the import would pass without
    // anything having been imported.
    QVERIFY(original != renamed);
    // The import changes both the product in memory and its stored record, so both are put back,
    // whichever check ends the test. The lambda copies the old name, so it does not depend on the
    // product's current one.
    auto restore = qScopeGuard([configuration, product, original] {
        product->setName(original);
        QVERIFY(configuration->saveProduct(product));
    });
    // Reads the name straight from the stored JSON, which shows what was really written and not
    // what the running program holds.
    QString const storedName
        = QStringLiteral("SELECT json_extract(data, '$.product.name') FROM Product WHERE id_product = %1")
              .arg(product->dbId());
    QCOMPARE(m_pages->stored(storedName), original);
    // The middle record carries the item number and the new name: for item 12 it reads
    // "PC6*12*Ristretto from USB". The records are separated by CR LF and stand between a DXS
    // header and a DXE trailer.
    QVERIFY(writeFile(stick() + QStringLiteral("/report.txt"),
        QStringLiteral("DXS*TERM000001*VA*V0/6*1\r\nPC6*%1*%2\r\nDXE*1*1\r\n")
            .arg(product->itemNumber())
            .arg(renamed)
            .toUtf8()));
    QVERIFY(writeFile(stick() + QStringLiteral("/junk.txt"), "not a report\n"));
    QQuickItem *body = open(MenuItem::ActionImportEvadtsConf);
    QVERIFY(body);
    QCOMPARE(text(row(body, "usbOperationPrompt")), QStringLiteral("Choose the EVADTS configuration file to import"));
    QQuickItem *parse = row(body, "usbOperationButton");
    QCOMPARE(text(parse), QStringLiteral("Parse File"));
    // Nothing is selected yet, so there is nothing to parse; choosing a file below enables the
    // button.
    QVERIFY(!parse->isEnabled());
    QQuickItem *browser = row(body, "usbOperationBrowser");
    QTRY_VERIFY(listed(browser).contains(QStringLiteral("junk.txt")));
    QVERIFY(choose(browser, QStringLiteral("report.txt")));
    QVERIFY(parse->isEnabled());
    QVERIFY(click(parse));
    QVERIFY2(
        m_pages->toasted(QStringLiteral("Configuration parsing successful"), Timeout), qPrintable(m_pages->toast()));
    // The pointer was taken before the import, so the running product itself must have the new
    // name, and the database must agree with it.
    QCOMPARE(product->name(), renamed);
    QCOMPARE(m_pages->stored(storedName), renamed);

    m_pages->markToast();
    QVERIFY(choose(browser, QStringLiteral("junk.txt")));
    QVERIFY(parse->isEnabled());
    // The chosen file gone before it is read.
    QVERIFY(QFile::remove(stick() + QStringLiteral("/junk.txt")));
    // The selection is still there although the file is not, so the button can be pressed and the
    // failure has to come from reading the file.
    QVERIFY(click(parse));
    QVERIFY2(
        m_pages->toasted(QStringLiteral("Failed to parse configuration file"), Timeout), qPrintable(m_pages->toast()));
}

// A file goes each way under its own name; the panes list it afterwards and the selections exclude each other.
void TestTechnicalImportExport::imageTransfers()
{
    QVERIFY(writeImage(images() + QStringLiteral("/logo.png"), 40, 20));
    QVERIFY(writeImage(stick() + QStringLiteral("/banner.jpg"), 30, 10));
    QQuickItem *body = open(MenuItem::ActionImageImportExport);
    QVERIFY(body);
    QVERIFY(text(row(body, "supportedFormats")) == files()->supportedImageFormatsInfo());
    QQuickItem *left = row(body, "leftBrowser");
    QQuickItem *right = row(body, "rightBrowser");
    QTRY_COMPARE(listed(left), QStringList { QStringLiteral("logo.png") });
    QTRY_COMPARE(listed(right), QStringList { QStringLiteral("banner.jpg") });
    m_root->waitForFrame();
    // Takes a picture of the page and requires that there is one; the picture's contents are not
    // compared.
    QVERIFY(!m_pages->picture(QStringLiteral("importexportimages")).isEmpty());

    QVERIFY(choose(left, QStringLiteral("logo.png")));
    // Only one side may hold the selected file, because the selection decides the direction.
    // Choosing on the right therefore clears the left and leaves import as the only enabled
    // transfer.
    QVERIFY(choose(right, QStringLiteral("banner.jpg")));
    QVERIFY(!left->property("isFileSelected").toBool());
    QVERIFY(row(body, "importFileButton")->isEnabled());
    QVERIFY(!row(body, "exportFileButton")->isEnabled());
    QVERIFY(click(row(body, "importFileButton")));
    QTRY_VERIFY(QFileInfo::exists(images() + QStringLiteral("/banner.jpg")));
    // The copy must match the original byte for byte. The wait before it ensures that the file
    // exists, as two missing files would read as equal.
    QCOMPARE(readFile(images() + QStringLiteral("/banner.jpg")), readFile(stick() + QStringLiteral("/banner.jpg")));
    QTRY_VERIFY(listed(left).contains(QStringLiteral("banner.jpg")));

    // The same the other way round: a choice on the left clears the right one and allows the
    // export.
    QVERIFY(choose(left, QStringLiteral("logo.png")));
    QVERIFY(!right->property("isFileSelected").toBool());
    QVERIFY(click(row(body, "exportFileButton")));
    QTRY_VERIFY(QFileInfo::exists(stick() + QStringLiteral("/logo.png")));
    QCOMPARE(readFile(stick() + QStringLiteral("/logo.png")), readFile(images() + QStringLiteral("/logo.png")));
    QTRY_VERIFY(listed(right).contains(QStringLiteral("logo.png")));

    // The stick is unmounted through the process runner.
    QVERIFY(click(row(body, "ejectUsbButton")));
    // The command is looked for among those the fake system recorded, so no real device is
    // unmounted.
    QVERIFY(m_system->commandLines(QStringLiteral("umount")).contains(QStringLiteral("umount ") + stick()));
}

void TestTechnicalImportExport::nameConflicts_data()
{
    // The column typed is the name entered after Rename and stays empty for the other answers;
    // onStick is the complete sorted list of files expected afterwards; replaced tells whether the
    // stick's logo.png must equal the machine's.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("onStick");
    QTest::addColumn<bool>("replaced");

    // Only "copy" is typed and "copy.png" is expected, so the page has to add the extension of the
    // original file.
    QTest::newRow("rename keeps the extension") << "firstButton"
                                                << "copy" << QStringList { "copy.png", "logo.png" } << false;
    QTest::newRow("replace") << "secondButton"
                             << "" << QStringList { "logo.png" } << true;
    QTest::newRow("discard") << "thirdButton"
                             << "" << QStringList { "logo.png" } << false;
    // A name leading to the parent folder is refused: the stick keeps its single file, unchanged,
    // and nothing appears beside it.
    QTest::newRow("rename out of the stick") << "firstButton"
                                             << "../escaped" << QStringList { "logo.png" } << false;
}

// Exporting a file whose name is on the stick offers Rename, Replace and Discard.
void TestTechnicalImportExport::nameConflicts()
{
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QStringList, onStick);
    QFETCH(bool, replaced);
    QVERIFY(writeImage(images() + QStringLiteral("/logo.png"), 40, 20));
    // Has the same name but different contents, so that replacing it can be told from leaving it
    // alone.
    QVERIFY(writeFile(stick() + QStringLiteral("/logo.png"), "older"));
    QQuickItem *body = open(MenuItem::ActionImageImportExport);
    QVERIFY(body);
    QQuickItem *left = row(body, "leftBrowser");
    QTRY_VERIFY(listed(left).contains(QStringLiteral("logo.png")));
    QVERIFY(choose(left, QStringLiteral("logo.png")));
    QVERIFY(click(row(body, "exportFileButton")));
    QQuickItem *conflict = row(body, "nameConflictDialog");
    QTRY_VERIFY(conflict->isVisible());
    QCOMPARE(conflict->property("title").toString(), QStringLiteral("Filename already exists"));
    QCOMPARE(conflict->property("text").toString(),
        QStringLiteral("The filename already exists in the destination, Are you sure you want to erase it ?"));
    QCOMPARE(conflict->property("firstLabel").toString(), QStringLiteral("Rename"));
    QCOMPARE(conflict->property("secondLabel").toString(), QStringLiteral("Replace"));
    QCOMPARE(conflict->property("thirdLabel").toString(), QStringLiteral("Discard"));
    // Emits the button's signal directly instead of sending a mouse click. The button is searched
    // inside the dialog, so another one of the same name elsewhere is not hit.
    QVERIFY(QMetaObject::invokeMethod(row(conflict, button), "clicked"));
    QTRY_VERIFY(!conflict->isVisible());
    // Only the rename rows go on to the keyboard; the other answers finish the question by
    // themselves.
    if (!typed.isEmpty()) {
        QQuickItem *keyboard = qobject_cast<QQuickItem *>(m_root->find(QStringLiteral("globalKeyboard")));
        QTRY_VERIFY(keyboard && keyboard->isVisible());
        QCOMPARE(keyboard->property("title").toString(), QStringLiteral("Choose the new name of the Image file"));
        QVERIFY(m_pages->typeOnKeyboard(typed));
    }
    // The names are sorted so that they can be compared with the table. For "replace" and
    // "discard" the list is right from the start, so it says nothing yet about the copy.
    QTRY_COMPARE(QDir(stick()).entryList(QDir::Files, QDir::Name), onStick);
    // The copy runs once the please-wait dialog is painted.
    RootWindowFixture::processEvents();
    m_root->waitForFrame();
    RootWindowFixture::processEvents();
    // Compares the equality of the two files with the expected flag, which covers the rows where
    // nothing may be copied. For those the condition holds at once, so the copy must have had its
    // chance to run before, through the events and the frame above.
    QTRY_COMPARE(
        readFile(stick() + QStringLiteral("/logo.png")) == readFile(images() + QStringLiteral("/logo.png")), replaced);
    if (onStick.contains(QStringLiteral("copy.png")))
        QCOMPARE(readFile(stick() + QStringLiteral("/copy.png")), readFile(images() + QStringLiteral("/logo.png")));
    // For the refused name, the parent of the stick is searched as well, with the extension the
    // page would have added.
    if (typed.contains(QLatin1String(".."))) {
        QVERIFY2(m_pages->toasted(QStringLiteral("Exporting failed")), qPrintable(m_pages->toast()));
        QVERIFY(!QFileInfo::exists(QFileInfo(stick()).absolutePath() + QStringLiteral("/escaped.png")));
    }
}

// A folder opened on the stick is imported whole, and merged into one of the same name.
void TestTechnicalImportExport::directories()
{
    // The stick's folder holds an image, a nested image and a text file, and the machine already
    // has a folder of the same name with another image. Together they show recursion, filtering
    // and merging in one import.
    QVERIFY(writeImage(stick() + QStringLiteral("/set/a.png"), 4, 4));
    QVERIFY(writeImage(stick() + QStringLiteral("/set/deep/b.png"), 4, 4));
    QVERIFY(writeFile(stick() + QStringLiteral("/set/notes.txt"), "not an image"));
    QVERIFY(writeImage(images() + QStringLiteral("/set/kept.png"), 4, 4));
    QQuickItem *body = open(MenuItem::ActionImageImportExport);
    QVERIFY(body);
    QQuickItem *right = row(body, "rightBrowser");
    QTRY_VERIFY(listed(right).contains(QStringLiteral("set")));
    // The button acts on the folder that is open in the pane, so it stays disabled at the top of
    // the stick and is enabled once "set" is open.
    QVERIFY(!row(body, "importDirectoryButton")->isEnabled());
    QVERIFY(choose(right, QStringLiteral("set")));
    QVERIFY(row(body, "importDirectoryButton")->isEnabled());
    QVERIFY(click(row(body, "importDirectoryButton")));
    QQuickItem *conflict = row(body, "nameConflictDialog");
    QTRY_VERIFY(conflict->isVisible());
    QCOMPARE(conflict->property("text").toString(),
        QStringLiteral("The directory already exists in the destination. Do you want to rename it or merge it?"));
    QCOMPARE(conflict->property("secondLabel").toString(), QStringLiteral("Merge"));
    QVERIFY(QMetaObject::invokeMethod(row(conflict, "secondButton"), "clicked"));
    // The nested file is the one to wait for; its presence shows that the subfolders were followed
    // too.
    QTRY_VERIFY(QFileInfo::exists(images() + QStringLiteral("/set/deep/b.png")));
    QVERIFY(QFileInfo::exists(images() + QStringLiteral("/set/a.png")));
    // Merging adds to the folder and removes nothing, so the machine's own image must still be
    // there.
    QVERIFY(QFileInfo::exists(images() + QStringLiteral("/set/kept.png")));
    // The text file is not an image and must be left behind even though the folder is imported as
    // a whole.
    QVERIFY(!QFileInfo::exists(images() + QStringLiteral("/set/notes.txt")));
}

// Folders are created and deleted in the pane's own folder; a name climbing out of it is refused.
void TestTechnicalImportExport::folderOperations()
{
    QVERIFY(writeImage(stick() + QStringLiteral("/old.png"), 4, 4));
    QQuickItem *body = open(MenuItem::ActionImageImportExport);
    QVERIFY(body);
    QQuickItem *right = row(body, "rightBrowser");
    QVERIFY(click(row(body, "rightCreateFolder")));
    // One keyboard serves the whole window, so the same object is used for each of the names typed
    // below; its title tells what is being asked.
    QQuickItem *keyboard = qobject_cast<QQuickItem *>(m_root->find(QStringLiteral("globalKeyboard")));
    QTRY_VERIFY(keyboard->isVisible());
    QCOMPARE(keyboard->property("title").toString(), QStringLiteral("Choose the folder name"));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("fresh")));
    // Read without waiting: the folder is made as part of accepting the name. Only the pane's
    // listing follows later.
    QVERIFY(QFileInfo(stick() + QStringLiteral("/fresh")).isDir());
    QTRY_VERIFY(listed(right).contains(QStringLiteral("fresh")));

    m_pages->markToast();
    QVERIFY(click(row(body, "rightCreateFolder")));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("../escaped")));
    QCOMPARE(m_pages->toast(), QStringLiteral("Creating folder failed"));
    // Looks in the parent of the stick, where the folder would have appeared if the name had been
    // followed.
    QVERIFY(!QFileInfo::exists(QFileInfo(stick()).absolutePath() + QStringLiteral("/escaped")));

    // The button of the left pane must create in the machine's folder, although the right pane was
    // used last.
    QVERIFY(click(row(body, "leftCreateFolder")));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("album")));
    QVERIFY(QFileInfo(images() + QStringLiteral("/album")).isDir());

    // The file deleted after the question.
    QVERIFY(choose(right, QStringLiteral("old.png")));
    QVERIFY(click(row(body, "rightDeleteFile")));
    QTRY_VERIFY(m_pages->dialogShown("globalConfirmDialog"));
    QCOMPARE(confirm()->property("text").toString(), QStringLiteral("Are you sure you want to delete this file?"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(!QFileInfo::exists(stick() + QStringLiteral("/old.png")));

    // The folder opened, then deleted: the pane is back in its parent.
    QVERIFY(!row(body, "rightDeleteFolder")->isEnabled());
    // Choosing the folder opens it, and the delete button removes the open folder. At the top of
    // the stick the button is disabled, so the stick's own folder cannot be deleted this way.
    QVERIFY(choose(right, QStringLiteral("fresh")));
    QVERIFY(row(body, "rightDeleteFolder")->isEnabled());
    QVERIFY(click(row(body, "rightDeleteFolder")));
    QTRY_VERIFY(m_pages->dialogShown("globalConfirmDialog"));
    QCOMPARE(confirm()->property("title").toString(), QStringLiteral("Confirmation"));
    QCOMPARE(confirm()->property("text").toString(), QStringLiteral("Are you sure you want to delete this folder?"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(!QFileInfo::exists(stick() + QStringLiteral("/fresh")));
    // The pane cannot stay in a folder that no longer exists. Both sides go through QDir, so a
    // trailing slash does not count as a difference.
    QCOMPARE(QDir(right->property("folder").toString()).absolutePath(), QDir(stick()).absolutePath());
}

void TestTechnicalImportExport::largeFileAndSpace_data()
{
    // The file to create and the entry to choose are separate columns: the directory row creates
    // "album/huge.png" but chooses "album", and so expects the warning about directories.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("warning");

    QTest::newRow("file") << "huge.png"
                          << "huge.png"
                          << "exportFileButton"
                          << "File is large and transfer might take a while. Continue?";
    QTest::newRow("directory") << "album/huge.png"
                               << "album"
                               << "exportDirectoryButton"
                               << "Directory is large and transfer might take a while. Continue?";
}

// A large file or folder asks first; a destination without room refuses before anything is copied.
void TestTechnicalImportExport::largeFileAndSpace()
{
    QFETCH(QString, file);
    QFETCH(QString, chosen);
    QFETCH(QString, button);
    QFETCH(QString, warning);
    QVERIFY(QDir().mkpath(QFileInfo(images() + QLatin1Char('/') + file).absolutePath()));
    QFile large(images() + QLatin1Char('/') + file);
    QVERIFY(large.open(QIODevice::WriteOnly));
    // Sets the length without writing any contents, one byte above the limit, which is the
    // smallest file that must cause the warning. Following the program's constant keeps the test
    // valid when the limit changes.
    QVERIFY(large.resize(FileSystemUtility::m_FileSizeWarningLimit + 1));
    large.close();
    QQuickItem *body = open(MenuItem::ActionImageImportExport);
    QVERIFY(body);
    QQuickItem *left = row(body, "leftBrowser");
    QTRY_VERIFY(listed(left).contains(chosen));
    QVERIFY(choose(left, chosen));
    // Leaves 1 MiB free, too little for the file, so that agreeing to the question leads to the
    // refusal.
    setFreeSpace(1024);
    QVERIFY(click(row(body, qPrintable(button))));
    QTRY_VERIFY(m_pages->dialogShown("globalConfirmDialog"));
    QCOMPARE(confirm()->property("title").toString(), QStringLiteral("Warning"));
    QCOMPARE(confirm()->property("text").toString(), warning);
    // The question comes first and the space is looked at only after the yes, so both messages are
    // met in one attempt.
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QCOMPARE(m_pages->toast(), QStringLiteral("Not enough space in destination"));
    QVERIFY(!QFileInfo::exists(stick() + QLatin1Char('/') + chosen));
    // Declined: nothing either.
    m_pages->markToast();
    QVERIFY(click(row(body, qPrintable(button))));
    // The destination is still too small, yet no message comes: after a no, the space is not
    // examined at all and the marker stays in place.
    QVERIFY(m_pages->answerQuestion(QStringLiteral("cancelButton"), true));
    QCOMPARE(m_pages->toast(), QLatin1String(TechnicalPagesHost::ToastMarker));
}

// The machine folder's free space, by 1024 through the units with three decimals, follows every change.
void TestTechnicalImportExport::freeSpaceText()
{
    // The fake df counts in KiB, so 1 means 1024 bytes. The text stays "1024.000 B" because the
    // next unit is used only above 1024, not at it.
    setFreeSpace(1);
    QQuickItem *body = open(MenuItem::ActionImageImportExport);
    QVERIFY(body);
    QCOMPARE(text(row(body, "availableMemory")), QStringLiteral("Available memory space: 1024.000 B"));
    setFreeSpace(1536);
    // Creating a folder changes the machine's side, which makes the page query the free space
    // again; the new number alone would not update the text.
    QVERIFY(click(row(body, "leftCreateFolder")));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("refresh")));
    // 1536 KiB are 1572864 bytes; divided by 1024 twice they give 1.5, shown with three decimals
    // as "1.500 MB".
    QCOMPARE(text(row(body, "availableMemory")), QStringLiteral("Available memory space: 1.500 MB"));
    QCOMPARE(RootWindowFixture::call(body, "formatBytes", { 1536 }).toString(), QStringLiteral("1.500 KB"));
    // Five times 1024 to the fourth power. Starting with 5.0 makes the product a double; as an int
    // it would overflow.
    QCOMPARE(RootWindowFixture::call(body, "formatBytes", { 5.0 * 1024 * 1024 * 1024 * 1024 }).toString(),
        QStringLiteral("5.000 TB"));
}

void TestTechnicalImportExport::imagePreview()
{
    // The two sides differ, so that width and height shown in the wrong order would be noticed.
    QVERIFY(writeImage(stick() + QStringLiteral("/wide.png"), 64, 24));
    QQuickItem *body = open(MenuItem::ActionImageImportExport);
    QVERIFY(body);
    QVERIFY(!row(body, "previewButton")->isEnabled());
    QQuickItem *right = row(body, "rightBrowser");
    QTRY_VERIFY(listed(right).contains(QStringLiteral("wide.png")));
    QVERIFY(choose(right, QStringLiteral("wide.png")));
    QVERIFY(click(row(body, "previewButton")));
    QQuickItem *dialog = row(body, "imagePreviewDialog");
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Preview"));
    // Polled because the size is known only after the picture has been loaded.
    QTRY_COMPARE(text(row(dialog, "imageResolution")), QStringLiteral("64 x 24"));
    QVERIFY(click(row(dialog, "previewOk")));
    QTRY_VERIFY(!dialog->isVisible());
}

void TestTechnicalImportExport::videoPreview_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("resolution");

    // The duration is taken from the text up to the first comma, "00:00:12.50", and the size
    // "640x360" is shown with spaces as "640 x 360". The other numbers in the report must not be
    // mistaken for either.
    QTest::newRow("described") << QByteArray("Input #0, mov,mp4, from 'clip.mp4':\n  Duration: 00:00:12.50, start: "
                                             "0.000000, bitrate: 1000 kb/s\n    Stream #0:0: Video: h264, yuv420p, "
                                             "640x360, 25 fps\n")
                               << "00:00:12.50"
                               << "640 x 360";
    // Neither a duration nor a size can be found in this text, so both fields have to fall back to
    // "NA".
    QTest::newRow("unknown") << QByteArray("clip.mp4: Invalid data found when processing input\n") << "NA"
                             << "NA";
}

// The preview's title is the file's name; what the tool does not tell shows "NA"; the size in Mo is rounded.
void TestTechnicalImportExport::videoPreview()
{
    QFETCH(QByteArray, report);
    QFETCH(QString, duration);
    QFETCH(QString, resolution);
    QString const clip = stick() + QStringLiteral("/clip.mp4");
    // 2.6 MiB: "3 Mo".
    QVERIFY(writeFile(clip, QByteArray(2662 * 1024, 'v')));
    // The report is given on the error output, where ffmpeg writes its description of a file. It
    // is tied to the exact command line, so the page has to pass the absolute path for it to be
    // returned.
    m_system->setErrorOutput(QStringLiteral("ffmpeg -i ") + QFileInfo(clip).absoluteFilePath(), report);
    QQuickItem *body = open(MenuItem::ActionVideoImportExport);
    QVERIFY(body);
    QQuickItem *right = row(body, "rightBrowser");
    QTRY_VERIFY(listed(right).contains(QStringLiteral("clip.mp4")));
    QVERIFY(choose(right, QStringLiteral("clip.mp4")));
    // Looked up while the dialog is still closed, because its player has to be switched off before
    // the preview opens.
    QQuickItem *dialog = row(body, "videoPreviewDialog");
    QVERIFY(dialog);
    // Without a sound server and a real video the player only complains: the dialog is judged without it.
    QQuickItem *player = row(dialog, "previewVideo");
    QVERIFY(player);
    // Assigned in the page's own language, so that the binding goes.
    QQmlExpression(qmlContext(player), player, QStringLiteral("active = false")).evaluate();
    QVERIFY(!player->property("active").toBool());
    QVERIFY(click(row(body, "previewButton")));
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("clip.mp4"));
    // The dialog takes a URL while the tests work with paths, hence the conversion before
    // comparing.
    QCOMPARE(dialog->property("source").toUrl(), QUrl::fromLocalFile(QFileInfo(clip).absoluteFilePath()));
    QCOMPARE(text(row(dialog, "videoDuration")), duration);
    QCOMPARE(text(row(dialog, "videoResolution")), resolution);
    // The clip has 2662 KiB, which is about 2.6 MiB: rounding gives 3, while cutting off the
    // decimals would give 2.
    QCOMPARE(text(row(dialog, "videoSize")), QStringLiteral("3 Mo"));
    QVERIFY(click(row(dialog, "videoPreviewOk")));
    QTRY_VERIFY(!dialog->isVisible());
}

// A video comes in without its sound track (the stand-in "ffmpeg" writes the copy).
void TestTechnicalImportExport::videoImport()
{
    // These contents differ from what the fake ffmpeg writes, so a plain copy of the file would
    // not pass the check below.
    QVERIFY(writeFile(stick() + QStringLiteral("/clip.mp4"), "video with sound"));
    QQuickItem *body = open(MenuItem::ActionVideoImportExport);
    QVERIFY(body);
    QCOMPARE(text(row(body, "supportedFormats")), files()->supportedVideoFormatsInfo());
    QQuickItem *right = row(body, "rightBrowser");
    QTRY_VERIFY(listed(right).contains(QStringLiteral("clip.mp4")));
    QVERIFY(choose(right, QStringLiteral("clip.mp4")));
    QVERIFY(click(row(body, "importFileButton")));
    // The text comes from the action installed in initTestCase, which writes to the last argument
    // of the command. Finding it here shows that ffmpeg was run with the machine's video folder as
    // its target.
    QTRY_COMPARE(readFile(videos() + QStringLiteral("/clip.mp4")), QByteArray("video only"));
    QTRY_VERIFY(listed(row(body, "leftBrowser")).contains(QStringLiteral("clip.mp4")));
}

// The report is written into the opened folder of the stick while the panel follows it to its end.
void TestTechnicalImportExport::evadtsFileExport()
{
    QVERIFY(QDir().mkpath(stick() + QStringLiteral("/audit")));
    QQuickItem *body = open(MenuItem::EvadtsFileExport);
    QVERIFY(body);
    QCOMPARE(text(row(body, "evadtsExportPrompt")), QStringLiteral("Choose the folder where to export EVA-DTS file."));
    QQuickItem *right = row(body, "rightBrowser");
    QTRY_VERIFY(listed(right).contains(QStringLiteral("audit")));
    QVERIFY(choose(right, QStringLiteral("audit")));
    QVERIFY(click(row(body, "evadtsExportButton")));
    QQuickItem *panel = row(body, "evadtsExportPanel");
    // The panel has to be there as soon as the export has been started, before the report is
    // complete.
    QVERIFY(panel->isVisible());
    QCOMPARE(text(row(panel, "evadtsExportTitle")),
        QStringLiteral("Exporting EVA-DTS to ") + stick() + QStringLiteral("/audit"));
    // The generation may take longer than the usual limit, so it gets 30 seconds. The wait ends on
    // any state other than "In progress", and the next check tells success from failure, quoting
    // the warnings logged.
    QTRY_VERIFY_WITH_TIMEOUT(text(row(panel, "evadtsExportState")) != QStringLiteral("In progress"), 30000);
    QVERIFY2(text(row(panel, "evadtsExportState")) == QStringLiteral("Success"),
        qPrintable(m_root->logs(LogLevel::Warning).join(QLatin1Char('\n'))));
    QStringList const reports = QDir(stick() + QStringLiteral("/audit")).entryList({ QStringLiteral("report_*.txt") });
    // Exactly one file: a second one would mean that the export had run twice.
    QCOMPARE(reports.size(), 1);
    QByteArray const report = readFile(stick() + QStringLiteral("/audit/") + reports.constFirst());
    QVERIFY(report.startsWith("DXS*"));
    QVERIFY(text(row(panel, "evadtsExportSize")).startsWith(QStringLiteral("Generated ")));
    QVERIFY(row(panel, "evadtsExportClose")->isEnabled());
    QVERIFY(click(row(panel, "evadtsExportClose")));
    QVERIFY(!panel->isVisible());
    // Held in the middle of a generation: the count goes down to a multiple of the block size, Close waits.
    panel->setProperty("generated", 1234);
    // The state is set by hand because a running generation could not be stopped at a chosen
    // count. The values are set before the panel is shown, so it appears directly in the middle of
    // the work.
    panel->setProperty("finished", false);
    panel->setVisible(true);
    QCOMPARE(text(row(panel, "evadtsExportState")), QStringLiteral("In progress"));
    // While unfinished, 1234 is shown as 1000; the exact number appears only when the generation
    // is over.
    QCOMPARE(text(row(panel, "evadtsExportSize")), QStringLiteral("Generated 1000 bytes"));
    QVERIFY(!row(panel, "evadtsExportClose")->isEnabled());
    m_root->waitForFrame();
    QVERIFY(!m_pages->picture(QStringLiteral("evadtsfileexport"), panel).isEmpty());
    // Finishing changes the text to the exact count and enables Close, which is pressed to prove
    // it.
    panel->setProperty("finished", true);
    QCOMPARE(text(row(panel, "evadtsExportSize")), QStringLiteral("Generated 1234 bytes"));
    QVERIFY(click(row(panel, "evadtsExportClose")));
    QVERIFY(!panel->isVisible());
}

void TestTechnicalImportExport::serialSettings_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");

    // The typed number is above the limit, so the limit is both shown and stored.
    QTest::newRow("above the limit") << 70000.0 << "65535" << 65535;
    // The leading zeros belong to the display only: the stored value is the plain number 12.
    QTest::newRow("short") << 12.0 << "00012" << 12;
}

// The codes are clamped and shown with five digits; save writes the settings, the code fields follow the
// protocol.
void TestTechnicalImportExport::serialSettings()
{
    QFETCH(double, typed);
    // This local variable hides the function of the same name for the rest of the test. The method
    // click still calls the function, as it is defined outside this scope.
    QFETCH(QString, shown);
    QFETCH(int, stored);
    Statistics *statistics = m_root->machine()->statistics();
    int const protocol = int(statistics->auditProtocol());
    int const passcode = statistics->passcode();
    // The lambda copies the old protocol and passcode at this point. It also saves them, because
    // the test itself saves its own settings and setting them in memory alone would leave those
    // stored.
    auto restore = qScopeGuard([=] {
        statistics->setAuditProtocol(AbstractAuditProtocol::AuditProtocol(protocol));
        statistics->setPasscode(passcode);
        QVERIFY(statistics->saveStatsAuditSettings());
    });
    // Set before the page opens: a protocol for which the code fields are enabled, and a known
    // short code whose padding can be checked.
    statistics->setAuditProtocol(AbstractAuditProtocol::AuditProtocol(1));
    statistics->setPasscode(7);
    QQuickItem *body = open(MenuItem::EvadtsSerialExport);
    QVERIFY(body);
    QQuickItem *pass = row(body, "passcode");
    QCOMPARE(pass->property("textFieldText").toString(), QStringLiteral("00007"));
    QVERIFY(pass->isEnabled());
    // The inner field may be found by name or only through the property of its owner, so both ways
    // are tried before the test gives up.
    QQuickItem *field = row(pass, "textField");
    if (!field)
        field = pass->property("textField").value<QQuickItem *>();
    QVERIFY(field);
    RootWindowFixture::call(field, "openKeyboard");
    QObject *keypad = m_root->find(QStringLiteral("globalKeypad"));
    QTRY_VERIFY(m_pages->dialogShown("globalKeypad"));
    // The value is put into the keypad directly, without pressing digits. Clamping happens when it
    // is entered, so the excessive number has to get as far as the call below.
    keypad->setProperty("text", QString::number(typed));
    QMetaObject::invokeMethod(keypad, "enterValue");
    QMetaObject::invokeMethod(keypad, "close");
    QCOMPARE(pass->property("textFieldText").toString(), shown);
    // The new code is so far only an edit on the page; saving has to store it and clear this flag.
    QVERIFY(body->property("modified").toBool());
    TechnicalPagesHost::save(body);
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    QCOMPARE(statistics->passcode(), stored);
    QVERIFY(!body->property("modified").toBool());
    // A code changed elsewhere shows at once.
    statistics->setPasscode(42);
    // The page must follow the settings after a save too, and not keep the text the user last
    // entered.
    QCOMPARE(pass->property("textFieldText").toString(), QStringLiteral("00042"));
    // Disabled outside the DDCMP protocols.
    QVERIFY(m_pages->chooseIndex(row(body, "auditProtocol"), 0));
    QVERIFY(!pass->isEnabled());
    QVERIFY(!row(body, "useSelectFlag")->isEnabled());
    // Discarding brings back the saved protocol, and with it the enabled code field.
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(pass->isEnabled());
}

// Locked until the page's own password; unlocked, a script goes to the stick and comes back over an older
// copy after the question. Hidden, the page locks again.
void TestTechnicalImportExport::simulatorScripts()
{
    QString const scripts = QDir(path->simulatorScriptsPath()).absolutePath();
    // init does not empty this folder, and the listing is compared as a whole further down.
    TechnicalPagesHost::emptyFolder(scripts);
    QVERIFY(writeFile(scripts + QStringLiteral("/touch.txt"), "tap 10 10\n"));
    QVERIFY(writeFile(scripts + QStringLiteral("/other.log"), "no script"));
    QQuickItem *body = open(MenuItem::ActionFingerTestsImportExport);
    QVERIFY(body);
    QQuickItem *lock = row(body, "pageLock");
    QQuickItem *browser = row(body, "simulatorScriptsBrowser");
    QVERIFY(shown(lock));
    // While locked, the browser is hidden altogether, so nothing can be selected or copied past
    // the password.
    QVERIFY(!shown(browser));
    // The touch simulator's password does not open this page.
    QVERIFY(click(row(lock, "enterPassword")));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("vult")));
    QCOMPARE(m_pages->toast(), QStringLiteral("Incorrect password"));
    QVERIFY(!shown(browser));
    QVERIFY(click(row(lock, "enterPassword")));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("tulbakim")));
    // The check is made when the typed text is accepted, so the toast and the visible browser are
    // read without waiting.
    QCOMPARE(m_pages->toast(), QStringLiteral("Correct password"));
    QVERIFY(shown(browser));

    QQuickItem *left = row(browser, "leftBrowser");
    // The exact list shows that the pane filters: the .log file written above lies in the same
    // folder but must not appear.
    QTRY_COMPARE(listed(left), QStringList { QStringLiteral("touch.txt") });
    QVERIFY(choose(left, QStringLiteral("touch.txt")));
    QVERIFY(click(row(browser, "exportFileButton")));
    QTRY_COMPARE(readFile(stick() + QStringLiteral("/touch.txt")), QByteArray("tap 10 10\n"));

    // Different contents on the stick show which of the two versions is on the machine after each
    // answer.
    QVERIFY(writeFile(stick() + QStringLiteral("/touch.txt"), "tap 20 20\n"));
    QQuickItem *right = row(browser, "rightBrowser");
    QTRY_VERIFY(listed(right).contains(QStringLiteral("touch.txt")));
    QVERIFY(choose(right, QStringLiteral("touch.txt")));
    QVERIFY(click(row(browser, "importFileButton")));
    // This page asks with the common confirmation dialog, which offers only replacing or
    // discarding; renaming is not offered as it is on the media pages.
    QTRY_VERIFY(m_pages->dialogShown("globalConfirmDialog"));
    QCOMPARE(confirm()->property("title").toString(), QStringLiteral("Filename already exists"));
    QCOMPARE(confirm()->property("confirmLabel").toString(), QStringLiteral("Replace"));
    QCOMPARE(confirm()->property("rejectLabel").toString(), QStringLiteral("Discard"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("cancelButton"), true));
    // After the refusal the machine must still have its own version.
    QCOMPARE(readFile(scripts + QStringLiteral("/touch.txt")), QByteArray("tap 10 10\n"));
    QVERIFY(click(row(browser, "importFileButton")));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QTRY_COMPARE(readFile(scripts + QStringLiteral("/touch.txt")), QByteArray("tap 20 20\n"));

    // Opening another page hides this one. Coming back must show the lock again, since a password
    // counts only for one visit.
    body = open(MenuItem::ActionExportErrorLog);
    QVERIFY(body);
    body = open(MenuItem::ActionFingerTestsImportExport);
    QVERIFY(shown(row(body, "pageLock")));
    QVERIFY(!shown(row(body, "simulatorScriptsBrowser")));
}

// The translation page opens with its four digits on the keypad; its machine side only lists the catalogues.
void TestTechnicalImportExport::translationFiles()
{
    QString const translations = QDir(path->translationsPath()).absolutePath();
    // Puts the test catalogues into the machine's translation folder, where the page lists them;
    // the Italian one then serves as the source for the file on the stick.
    QVERIFY(installTestCatalogues(*m_root->environment()));
    QString const catalogue = translations + QStringLiteral("/ZT-Test_French_fr_FR.qm");
    QVERIFY(QFileInfo::exists(catalogue));
    // Another catalogue under a name the machine has not.
    QString const imported = translations + QStringLiteral("/ZT-Test_Spanish_es_ES.qm");
    QVERIFY(QFile::copy(translations + QStringLiteral("/ZT-Test_Italian_it_IT.qm"),
        stick() + QStringLiteral("/ZT-Test_Spanish_es_ES.qm")));
    // init does not empty the translation folder, so the imported catalogue is removed here, also
    // when a check fails on the way.
    auto removeImported = qScopeGuard([imported] { QFile::remove(imported); });
    QQuickItem *body = open(MenuItem::ActionTranslationImportExport);
    QVERIFY(body);
    QQuickItem *lock = row(body, "pageLock");
    QQuickItem *browser = row(body, "translationsBrowser");
    QObject *keypad = m_root->find(QStringLiteral("globalKeypad"));
    // The first code is wrong and the second right. The check at the start of the second pass
    // shows that the wrong one left the page locked.
    for (QString const &typed : { QStringLiteral("7315"), QStringLiteral("7316") }) {
        QVERIFY(!shown(browser));
        QVERIFY(click(row(lock, "enterPassword")));
        QTRY_VERIFY(m_pages->dialogShown("globalKeypad"));
        QCOMPARE(keypad->property("title").toString(), QStringLiteral("Insert password"));
        QCOMPARE(keypad->property("maximumLength").toInt(), 4);
        QVERIFY(keypad->property("passwordField").toBool());
        // The digits are set as text and then entered, which runs the page's check; closing is a
        // separate step, done here as for the other keypads.
        keypad->setProperty("text", typed);
        QMetaObject::invokeMethod(keypad, "enterValue");
        QMetaObject::invokeMethod(keypad, "close");
        QCOMPARE(m_pages->toast(),
            typed == QLatin1String("7316") ? QStringLiteral("Correct password") : QStringLiteral("Incorrect password"));
    }
    QVERIFY(shown(browser));
    // Folders cannot be created nor files deleted on the machine's side. The second delete check,
    // made with a file selected, shows that the button is not disabled merely for want of a
    // selection.
    QVERIFY(!row(browser, "leftCreateFolder")->isEnabled());
    QVERIFY(!row(browser, "leftDeleteFile")->isEnabled());

    QQuickItem *left = row(browser, "leftBrowser");
    QTRY_VERIFY(listed(left).contains(QStringLiteral("ZT-Test_French_fr_FR.qm")));
    QVERIFY(choose(left, QStringLiteral("ZT-Test_French_fr_FR.qm")));
    QVERIFY(!row(browser, "leftDeleteFile")->isEnabled());
    QVERIFY(click(row(browser, "exportFileButton")));
    // If the catalogue were missing or empty, the comparison that follows could succeed without
    // any copy having been made.
    QVERIFY(!readFile(catalogue).isEmpty());
    QTRY_COMPARE(readFile(stick() + QStringLiteral("/ZT-Test_French_fr_FR.qm")), readFile(catalogue));

    QQuickItem *right = row(browser, "rightBrowser");
    QTRY_VERIFY(listed(right).contains(QStringLiteral("ZT-Test_Spanish_es_ES.qm")));
    m_root->waitForFrame();
    QVERIFY(!m_pages->picture(QStringLiteral("swtranslationsimportexport")).isEmpty());
    QVERIFY(choose(right, QStringLiteral("ZT-Test_Spanish_es_ES.qm")));
    QVERIFY(click(row(browser, "importFileButton")));
    QTRY_COMPARE(readFile(imported), readFile(stick() + QStringLiteral("/ZT-Test_Spanish_es_ES.qm")));
    // Loading the copy proves more than equal bytes: Qt must recognise it as a translation
    // catalogue.
    QTranslator translator;
    QVERIFY(translator.load(imported));

    // Hidden, locked again.
    QVERIFY(open(MenuItem::ActionExportErrorLog));
    body = open(MenuItem::ActionTranslationImportExport);
    QVERIFY(shown(row(body, "pageLock")));
    QVERIFY(!shown(row(body, "translationsBrowser")));
}

// Goes through the states of the page in one test: no stick, a stick without an archive, an
// archive without a description, and a complete one. Each step builds on the stick left by the one
// before.
void TestTechnicalImportExport::playlistImport()
{
    mountStick(false);
    QQuickItem *body = open(MenuItem::ActionPlaylistImportExport);
    QVERIFY(body);
    QCOMPARE(text(row(body, "playlistImportPrompt")), QStringLiteral("USB device is not available"));
    QVERIFY(!shown(row(body, "playlistImportButton")));
    mountStick(true);
    QTRY_COMPARE(text(row(body, "playlistImportPrompt")),
        QStringLiteral("USB device available, but no archive containing playlists information found."));
    QVERIFY(!shown(row(body, "playlistImportButton")));

    // An archive without a description: unpacked for real, refused in red, the button offered again.
    QTemporaryDir packed;
    QVERIFY(writeFile(packed.filePath(QStringLiteral("notes.txt")), "no playlist here"));
    // Packed by the real tar, so that the import has a true compressed archive to open. The call
    // returns the exit code, and 0 means that the archive was written.
    QCOMPARE(QProcess::execute(QStringLiteral("tar"),
                 { QStringLiteral("-czf"), stick() + QStringLiteral("/playlist.tgz"), QStringLiteral("-C"),
                     packed.path(), QStringLiteral("notes.txt") }),
        0);
    // Unplugging and plugging in again makes the program look at the stick anew, now that the
    // archive is on it.
    mountStick(false);
    mountStick(true);
    QQuickItem *start = row(body, "playlistImportButton");
    QTRY_VERIFY(shown(start));
    QVERIFY(!shown(row(body, "playlistImportPrompt")));
    QCOMPARE(text(start), QStringLiteral("Import playlists found on the USB device"));
    QVERIFY(click(start));
    // Disabled during the import, so that a second one cannot be started over the first.
    QVERIFY(!start->isEnabled());
    QQuickItem *status = row(body, "playlistImportStatus");
    QTRY_VERIFY_WITH_TIMEOUT(shown(status), Timeout);
    QCOMPARE(text(status), QStringLiteral("Json file impossible to find."));
    QCOMPARE(status->property("color").value<QColor>(), QColor("#FF0000"));
    // After a failure the button is available again, which the second part of the test uses to
    // import the corrected archive.
    QVERIFY(start->isEnabled());

    // A described archive: its media copied below the media folders, the description handed on, green, the
    // button left disabled.
    QByteArray const clip(64 * 1024, 'v');
    QVERIFY(writeImage(packed.filePath(QStringLiteral("pic.png")), 16, 8));
    QVERIFY(writeFile(packed.filePath(QStringLiteral("clip.mp4")), clip));
    // A list with a single playlist of two steps. One step names its clip by a full address and
    // the other gives only the file name; both files are at the top of the archive, so the address
    // has to be reduced to its last part to find the clip.
    QJsonArray const description { QJsonObject { { QStringLiteral("id"), QStringLiteral("usb-morning") },
        { QStringLiteral("name"), QStringLiteral("Morning") },
        { QStringLiteral("steps"),
            QJsonArray { QJsonObject { { QStringLiteral("url"), QStringLiteral("http://cloud/x/clip.mp4") },
                             { QStringLiteral("type"), 1 } },
                QJsonObject {
                    { QStringLiteral("url"), QStringLiteral("pic.png") }, { QStringLiteral("type"), 2 } } } } } };
    QVERIFY(writeFile(packed.filePath(QStringLiteral("playlists.json")), QJsonDocument(description).toJson()));
    QVERIFY(QFile::remove(stick() + QStringLiteral("/playlist.tgz")));
    QCOMPARE(
        QProcess::execute(QStringLiteral("tar"),
            { QStringLiteral("-czf"), stick() + QStringLiteral("/playlist.tgz"), QStringLiteral("-C"), packed.path(),
                QStringLiteral("playlists.json"), QStringLiteral("clip.mp4"), QStringLiteral("pic.png") }),
        0);
    PlaylistUsbImport *importer = m_root->environment()->playlistUsbImport();
    QVERIFY(importer);
    // Created before the click, so that the message is counted however early it is sent.
    QSignalSpy handed(importer, &PlaylistUsbImport::simulateNewMessageIncomming);
    QVERIFY(click(start));
    QVERIFY(!start->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(text(status), QStringLiteral("Playlists and medias successfully imported"), Timeout);
    QCOMPARE(status->property("color").value<QColor>(), QColor("#00FF00"));
    // Unlike after the failure, the button stays disabled, as these playlists have been imported.
    QVERIFY(!start->isEnabled());
    // The media go into a subfolder of their own, the clip below the videos and the picture below
    // the images, apart from the user's files.
    QCOMPARE(readFile(videos() + QStringLiteral("/playlistMedia/clip.mp4")), clip);
    QCOMPARE(readFile(images() + QStringLiteral("/playlistMedia/pic.png")),
        readFile(packed.filePath(QStringLiteral("pic.png"))));
    // The description must be handed on once; a second message would announce the same playlists
    // again.
    QCOMPARE(handed.count(), 1);
    // The message is a JSON object whose payload is itself JSON held in a string, so it has to be
    // parsed twice before it can be compared with the description.
    QJsonObject const message = QJsonDocument::fromJson(handed.constFirst().constFirst().toByteArray()).object();
    QCOMPARE(message.value(QStringLiteral("payloadUUID")).toString(), QStringLiteral("PLAYLIST_DOWNLOAD"));
    QCOMPARE(
        QJsonDocument::fromJson(message.value(QStringLiteral("payload")).toString().toUtf8()).array(), description);
    // The unpacked files do not stay behind.
    QVERIFY(QDir(importer->downloadFolder()).entryList(QDir::Files).isEmpty());
}

// A complete backup goes to the stick as an archive tar reads, and comes back with the statistics question.
void TestTechnicalImportExport::completeBackup()
{
    QVERIFY(QDir().mkpath(stick() + QStringLiteral("/backups")));
    // Media enough for a backup of its least size.
    QByteArray video(3 * 1024 * 1024, Qt::Uninitialized);
    // Random bytes hardly compress, so the archive keeps about the size of the video. The fixed
    // seed makes the same data on each run.
    QRandomGenerator generator(179);
    for (char &byte : video)
        byte = char(generator.bounded(256));
    QVERIFY(writeFile(videos() + QStringLiteral("/intro.mp4"), video));
    QQuickItem *body = open(MenuItem::ActionEnvironmentImportExport);
    QVERIFY(body);
    QCOMPARE(
        text(row(body, "environmentPrompt")), QStringLiteral("Choose the folder where to export your environment"));
    QQuickItem *right = row(body, "rightBrowser");
    QTRY_VERIFY(listed(right).contains(QStringLiteral("backups")));
    QVERIFY(choose(right, QStringLiteral("backups")));
    // With a folder open there is something to export into but nothing to import; further down,
    // with a backup chosen, it is the other way round.
    QVERIFY(!row(body, "environmentImport")->isEnabled());
    // A stick without room for twice the media refuses before the question.
    setFreeSpace(1024);
    QVERIFY(click(row(body, "environmentExport")));
    // The video has 3 MiB, so twice the media is at least 6144 KiB against the 1024 reported. Here
    // the space is checked before the question, unlike in the file transfers, and the dialog must
    // not appear.
    QCOMPARE(m_pages->toast(), QStringLiteral("Not enough space in destination"));
    QVERIFY(!m_pages->dialogShown("globalConfirmDialog"));
    setFreeSpace(PlentyKib);
    QVERIFY(click(row(body, "environmentExport")));
    QTRY_VERIFY(m_pages->dialogShown("globalConfirmDialog"));
    QCOMPARE(confirm()->property("title").toString(), QStringLiteral("Exporting"));
    QCOMPARE(confirm()->property("text").toString(),
        QStringLiteral("This operation could take several minutes.\nContinue?"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QQuickItem *progress = row(body, "backupProgressDialog");
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->property("title").toString(), QStringLiteral("Exporting progression"));
    ServiceMenuModule *module = m_root->guiManager()->serviceMenuModule();
    // The service menu must not close itself for lack of touches during a long backup. The timer
    // is expected to count again once the progress has gone.
    QVERIFY(module->isIgnoreInactivityTimer());
    m_root->waitForFrame();
    QVERIFY(!m_pages->picture(QStringLiteral("environmentbackup")).isEmpty());
    // The bar stays grey while the worker runs, so any other colour marks the end. Green is then
    // required, and on failure the message quotes the dialog's text and the errors logged.
    QTRY_VERIFY_WITH_TIMEOUT(progress->property("barColor").value<QColor>() != QColor("#808080"), 60000);
    QVERIFY2(progress->property("barColor").value<QColor>() == QColor("green"),
        qPrintable(progress->property("text").toString() + m_root->logs(LogLevel::Error).join(QLatin1Char('\n'))));
    QStringList const written
        = QDir(stick() + QStringLiteral("/backups")).entryList({ QStringLiteral("*.completeBackup") }, QDir::Files);
    QCOMPARE(written.size(), 1);
    QString const backup = stick() + QStringLiteral("/backups/") + written.constFirst();
    // The archive follows the backup's header (two bytes, the metadata's length and its complement, its SHA-1,
    // the metadata, one byte and a SHA-1): tar lists it.
    QByteArray const bytes = readFile(backup);
    // The fixed parts of the header add up to 51 bytes: 2, then 4 and 4 for the length and its
    // complement, 20 for a SHA-1, 1, and 20 for the second SHA-1. A file of no more than that
    // cannot contain an archive.
    QVERIFY(bytes.size() > 51);
    // The length is stored little-endian right after the first two bytes and is read as such
    // whatever the byte order of the machine running the test.
    qint32 const metadata = qFromLittleEndian<qint32>(bytes.constData() + 2);
    // Refuses a length that would put the start of the archive at or beyond the end of the file.
    // With 100 bytes of metadata the archive starts at byte 151.
    QVERIFY(metadata > 0 && 51 + metadata < bytes.size());
    QString const archive = m_folder.filePath(QStringLiteral("backup.tar"));
    QVERIFY(writeFile(archive, bytes.mid(51 + metadata)));
    QProcess tar;
    tar.start(QStringLiteral("tar"), { QStringLiteral("-tf"), archive });
    // The exit code and the output count only once the process has ended.
    QVERIFY(tar.waitForFinished(30000));
    QByteArray const members = tar.readAllStandardOutput();
    QVERIFY2(tar.exitCode() == 0 && !members.isEmpty(), tar.readAllStandardError().constData());
    QVERIFY(QFile::remove(archive));
    // The dialog closes by itself after the success; the page can be used again only then.
    QTRY_VERIFY_WITH_TIMEOUT(!progress->isVisible(), 10000);
    QVERIFY(!module->isIgnoreInactivityTimer());

    // Back in: the question, the progress, then the statistics question without cancel.
    QTRY_VERIFY(listed(right).contains(written.constFirst()));
    // The pane is still in the folder of the export, so the new backup can be chosen there
    // directly.
    QVERIFY(choose(right, written.constFirst()));
    QVERIFY(!row(body, "environmentExport")->isEnabled());
    QVERIFY(click(row(body, "environmentImport")));
    QTRY_VERIFY(m_pages->dialogShown("globalConfirmDialog"));
    QCOMPARE(confirm()->property("title").toString(), QStringLiteral("Importing"));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->property("title").toString(), QStringLiteral("Importing progression"));
    QTRY_VERIFY_WITH_TIMEOUT(progress->property("barColor").value<QColor>() != QColor("#808080"), 60000);
    QVERIFY2(progress->property("barColor").value<QColor>() == QColor("green"),
        qPrintable(progress->property("text").toString() + m_root->logs(LogLevel::Error).join(QLatin1Char('\n'))));
    // The import ends with a question of its own about the statistics, which must be answered: its
    // cancel button is hidden.
    QQuickItem *reset = row(body, "backupStatisticReset");
    QTRY_VERIFY_WITH_TIMEOUT(reset->isVisible(), 10000);
    QVERIFY(!progress->isVisible());
    QVERIFY(!shown(row(reset, "cancelButton")));
    QVERIFY(click(row(reset, "okButton")));
    // The import loads the configuration anew, so for a while there may be none. Waiting for it
    // keeps the next test from starting without a configuration.
    QTRY_VERIFY(m_root->environment()->configurationManager()->hasConfiguration());
}

// Exports a real backup straight through the manager, without the page, and then changes bytes in
// it. An empty string means that some step failed; nothing is remembered in that case, so the next
// call tries again.
QString TestTechnicalImportExport::damagedBackup()
{
    // A backup takes long to make, so the tests share one. It stays valid between them because its
    // folder is not emptied.
    if (!m_damagedBackup.isEmpty())
        return m_damagedBackup;
    QByteArray video(3 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(199);
    for (char &byte : video)
        byte = char(generator.bounded(256));
    if (!writeFile(videos() + QStringLiteral("/requested.mp4"), video))
        return QString();
    // The slash at the end is needed: the name of the backup is appended directly to this folder
    // below.
    QString const folder = m_folder.filePath(QStringLiteral("requested/"));
    QDir().mkpath(folder);
    BackupManager *const backups = gCoreEnv->backupManager();
    // Has to exist before the export is requested, or an early completion would go unnoticed.
    QSignalSpy completion(backups, &BackupManager::operationCompleted);
    emit backups->emitExportBackup(folder);
    // The first argument of the signal tells whether the export succeeded. It is read only after
    // the wait has seen a signal, as the list would be empty otherwise.
    if (!completion.wait(60000) || !completion.constFirst().constFirst().toBool())
        return QString();
    QStringList const written = QDir(folder).entryList({ QStringLiteral("*.completeBackup") }, QDir::Files);
    // With more than one backup, or none, it would not be clear which file to damage.
    if (written.size() != 1)
        return QString();
    QString const file = folder + written.constFirst();
    QByteArray bytes = readFile(file);
    // Changes the bytes at 4096, 4103, 4110 and so on. XOR with a value other than zero always
    // changes a byte, for example 0x00 to 0x5a. The first 4096 bytes stay as they were, so a
    // header shorter than that remains intact and the damage lies in the archive.
    for (int i = 4096; i < bytes.size(); i += 7)
        bytes[i] = char(bytes.at(i) ^ 0x5a);
    if (!writeFile(file, bytes))
        return QString();
    // Remembered only now, when the damaged contents have been written, so an intact backup is
    // never handed out in its place.
    m_damagedBackup = file;
    return file;
}

void TestTechnicalImportExport::requestedImport_data()
{
    // The word selects the branch of the test: answering yes, answering no, or leaving the page
    // while the question is open.
    QTest::addColumn<QString>("answer");
    QTest::newRow("confirmed") << "confirm";
    QTest::newRow("declined") << "decline";
    QTest::newRow("page left while asking") << "leave";
}

// An import a cloud service requests while the page is shown is asked as the page's own: confirmed it starts
// that file, declined (or dropped with the page) the page answers the request with its decline.
void TestTechnicalImportExport::requestedImport()
{
    QFETCH(QString, answer);
    // Made before the spies below are created, so that the completion of its export is not counted
    // as one of the import's.
    QString const file = damagedBackup();
    QVERIFY(!file.isEmpty());
    BackupManager *const backups = gCoreEnv->backupManager();
    QQuickItem *body = open(MenuItem::ActionEnvironmentImportExport);
    QVERIFY(body);
    // The manager must know that a page is there to ask the user; a request is heard only while
    // the page is open.
    QVERIFY(backups->isImportRequestHeard());
    QSignalSpy started(backups, &BackupManager::emitImportBackup);
    QSignalSpy declined(backups, &BackupManager::importDeclined);
    QSignalSpy completion(backups, &BackupManager::operationCompleted);
    // Sent the way a service would send it; the test does not press anything on the page to start
    // the import.
    emit backups->importRequested(file);
    QTRY_VERIFY(m_pages->dialogShown("globalConfirmDialog"));
    QCOMPARE(confirm()->property("title").toString(), QStringLiteral("Importing"));
    // The request alone must not start anything: the worker is called only after the user's yes.
    QVERIFY(started.isEmpty());
    if (answer == QLatin1String("confirm")) {
        QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
        QCOMPARE(started.size(), 1);
        // The file passed on is the one named in the request, and not something selected in the
        // page's browser.
        QCOMPARE(started.constFirst().constFirst().toString(), file);
        QQuickItem *progress = row(body, "backupProgressDialog");
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->property("title").toString(), QStringLiteral("Importing progression"));
        // Waits for the worker to give up on the damaged archive. The bar then turns red, and
        // since the user had agreed, no decline is sent even though the import failed.
        QVERIFY(completion.wait(60000));
        QTRY_VERIFY(progress->property("barColor").value<QColor>() == QColor("red"));
        QVERIFY(declined.isEmpty());
    } else {
        if (answer == QLatin1String("decline")) {
            QVERIFY(m_pages->answerQuestion(QStringLiteral("cancelButton"), true));
        } else {
            // Leaving the page takes its open question away without an answer from the user.
            m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
            RootWindowFixture::processEvents();
            QTRY_VERIFY(!m_pages->dialogShown("globalConfirmDialog"));
        }
        // Whoever made the request gets exactly one decline, naming the file, whether the user
        // said no or the page went away.
        QCOMPARE(declined.size(), 1);
        QCOMPARE(declined.constFirst().constFirst().toString(), file);
        QVERIFY(started.isEmpty());
        QVERIFY(completion.isEmpty());
    }
    // Left, the page declines nothing more.
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    RootWindowFixture::processEvents();
    // Leaving again must not send a second decline: the count stays 0 after a confirmed import and
    // 1 in the other two cases.
    QCOMPARE(declined.size(), answer == QLatin1String("confirm") ? 0 : 1);
}

// The class with Q_OBJECT is defined in a .cpp, so the generated .moc has to be included after it;
// without that its slots would have no meta-object code to run through.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalImportExport)
#include "tst_technicalimportexport.moc"
