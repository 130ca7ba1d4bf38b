/*
 * Drives the technician's configuration pages by clicks and typed keys in one root window kept for
 * the whole run, and judges each outcome by toasts, by files on disk and by SQL on the open group.
 * A case opens a page through m_pages, picks a file in its browser, presses the button, answers
 * the dialogs and waits for the toast. The cases share the window, the stick folder and the
 * manager's current group, so init goes back to the start group before each one. Cases that build
 * groups clear up with scope guards or explicit removals, because a leftover file would turn a
 * later import into a name conflict.
 */
#include "CloudRemoteSide.h"
#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "FileSystemFixture.h"
#include "Path.h"
#include "ProgramModelSettings.h"
#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "filesystemutility/FileSystemUtility.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "translation/TranslationsManager.h"
#include "translation/TypedString.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// The configuration pages over the program's configuration manager: the group and configuration selection, the
// group import and export on a folder standing for the USB stick, the restore from factory copies, and the
// translation editor; the group files are judged on disk and in the group database.
class TestTechnicalConfiguration : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test takes these four names as its hooks: the first two run once around the whole run,
    // the other two around each case and each data row. The slots after them are the cases, run in
    // the order declared here.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void selection();
    void importGroup();
    // Qt Test pairs this slot with the case by its _data suffix and calls it first; the case then
    // runs once for each row it adds.
    void importRefusesTypedPaths_data();
    void importRefusesTypedPaths();
    void importChoices();
    void remoteImportTakeover_data();
    void remoteImportTakeover();
    void refusedFolders();
    void exportGroup();
    void factoryRestoreWarning();
    void backups();
    void editTranslations();
    void deleteUnusedTranslation();
    void searchTranslations();

private:
    // Reads through m_root, so it and the helpers built on it work only between initTestCase and
    // the reset in cleanupTestCase.
    ConfigurationManager *manager() const { return m_root->environment()->configurationManager(); }
    // The cases append file names to this straight away, so they count on the path ending with a
    // separator.
    QString groupsFolder() const { return manager()->configurationGroupsFolder(); }
    // A subfolder and not the temporary folder itself: a name such as ../Escaped typed during an
    // export would land one level up, still inside m_folder, where exportGroup looks for it.
    QString usb() const { return m_folder.filePath(QStringLiteral("usb")); }
    // Gives null when no item of that name is found under the body. The translation cases use this
    // to wait for a row to appear or to go away.
    QQuickItem *item(QQuickItem *body, char const *name) const
    {
        return RootWindowFixture::itemIn(body, QString::fromLatin1(name));
    }
    // Taps the browser's entry of that shown name; false when none shows it.
    bool chooseFile(QQuickItem *browser, QString const &name);
    // What the failure of a step shows: the last toast and the open question.
    QByteArray shown() const
    {
        // Returned by value: the temporary lives until the end of the full expression, so
        // shown().constData() stays valid inside QVERIFY2. The dialog object has to exist even
        // when no question is open, as its text is read in both situations.
        return (m_pages->toast() + QStringLiteral(" | ") + question()->property("text").toString()).toUtf8();
    }
    // One dialog serves all the confirmations, so seeing it open does not tell which question is
    // asked. The cases therefore compare its text or title as well.
    QObject *question() const { return m_root->find(QStringLiteral("globalConfirmDialog")); }
    // Back to the fixture's group and its first configuration.
    void restoreStart();
    void publishRemote(bool published);

    // These objects live for the whole run. m_pages is built on *m_root and must go before it;
    // cleanupTestCase resets them by hand in the order they need.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<SystemRootFixture> m_system;
    // The remote services' objects, published to the pages.
    std::unique_ptr<CloudRemoteSide> m_remote;
    QTemporaryDir m_folder;
    // The path noted once at the start. restoreStart goes back to it, and several cases copy this
    // file to have a ready group under another name.
    QString m_startGroup;
};

// Walks the entries fileEntry0, fileEntry1 and so on up to the browser's count and chooses the
// first whose visible texts contain the name. If fileEntry1 shows Salon, choose is called with 1.
// It is written to be polled: a failed try selects nothing, and a successful one ends the wait, so
// choose runs once.
bool TestTechnicalConfiguration::chooseFile(QQuickItem *browser, QString const &name)
{
    int const count = browser->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem *entry = RootWindowFixture::itemIn(browser, QStringLiteral("fileEntry%1").arg(i));
        // The item can be null for an index the browser counts but has no item for; such an index
        // is passed over and a later try can still find it.
        if (entry && TechnicalPagesHost::visibleTexts(entry).contains(name)) {
            RootWindowFixture::call(browser, "choose", { i });
            return true;
        }
    }
    return false;
}

// The group comes first because setConfiguration takes only an id, which has a meaning only within
// the open group. Each step is skipped when the state is already right. A QVERIFY that fails in
// here returns from this helper alone: the failure is recorded, but the caller carries on.
void TestTechnicalConfiguration::restoreStart()
{
    if (!manager()->configurationGroup() || manager()->configurationGroup()->filePath() != m_startGroup)
        QVERIFY(manager()->setConfigurationGroup(m_startGroup));
    // No configuration at all is an expected state: importChoices ends up with a group open and
    // nothing loaded, so the pointer is tested before its id is read.
    if (!manager()->configuration()
        || manager()->configuration()->id() != ConfigurationGroupFixture::FirstConfigurationId)
        QVERIFY(manager()->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
}

// Publishes both services under the names the QML looks up, or sets those names to null. A null
// keeps the name defined, so QML that tests it gets null and not a reference error. It needs
// m_root, and m_remote as well when publishing.
void TestTechnicalConfiguration::publishRemote(bool published)
{
    QQmlContext *context = m_root->environment()->rootContext();
    context->setContextProperty(
        QStringLiteral("Orbix"), QVariant::fromValue<QObject *>(published ? &m_remote->orbix : nullptr));
    context->setContextProperty(
        QStringLiteral("Nimbex"), QVariant::fromValue<QObject *>(published ? &m_remote->nimbex : nullptr));
}

// The order matters: the window and its manager come first, then the answers of the system
// commands, then the stick, which is detected from those answers, then the remote services, and
// the pages last. A failing check returns at once and leaves the later members unset.
void TestTechnicalConfiguration::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(manager()->configuration());
    // This setting belongs to the loaded configuration and not to the program, which is why init
    // applies it again after restoreStart may have loaded a configuration anew.
    manager()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    m_startGroup = manager()->configurationGroup()->filePath();
    // The USB stick: a folder the mount table names.
    m_system = std::make_unique<SystemRootFixture>();
    // Group files travel as archives.
    m_system->setRealProgram(QStringLiteral("tar"), QStringLiteral("tar"));
    QVERIFY(QDir().mkpath(usb()));
    // The answer is keyed by the whole command line. Its single line puts the usb folder where the
    // mount point stands: for a temporary folder /tmp/t it reads /dev/sdb1 on /tmp/t/usb type vfat
    // (rw).
    m_system->setOutput(QStringLiteral("mount -t vfat"),
        (QStringLiteral("/dev/sdb1 on ") + usb() + QStringLiteral(" type vfat (rw)\n")).toLocal8Bit());
    // Room for group backups.
    m_system->setOutput(QStringLiteral("df -k -- ") + Path::instance()->configurationsBackupPath(),
        FileSystemFixture::dfOutput(1024 * 1024));
    FileSystemUtility *files = m_root->environment()->fileSystemUtility();
    // Has to follow the prepared mount answer, since that is where the stick's path comes from.
    // The check after it stops the run here, before the import and export cases fail one by one
    // for want of a stick.
    files->updateUsbPath();
    QVERIFY(files->isUsbDeviceAvailable());
    // The customisation file the configuration names travels with an exported group.
    QString const customization = manager()->configuration()->generalSettings()->customizationFile();
    // The name is appended to the folder path just below. If it were empty, the path would name
    // the folder itself and no file could be written there.
    QVERIFY(!customization.isEmpty());
    QVERIFY(QDir().mkpath(Path::instance()->customizationFolderPath()));
    QFile custom(Path::instance()->customizationFolderPath() + customization);
    QVERIFY(custom.open(QIODevice::WriteOnly));
    custom.write("{}");
    custom.close();
    // The objects must exist before their addresses are published, and the names must be set
    // before the pages load: QML that meets an unknown name raises a warning, and the last check
    // of this function fails on any warning.
    m_remote = std::make_unique<CloudRemoteSide>();
    publishRemote(true);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Takes things down against their dependencies. The pages go before the window they are built on;
// the services are unpublished while the root context still exists and before they are destroyed;
// the system fixture goes last, so the command answers outlive the program that may ask for them.
void TestTechnicalConfiguration::cleanupTestCase()
{
    m_pages.reset();
    publishRemote(false);
    m_remote.reset();
    m_root.reset();
    m_system.reset();
}

// Runs before every case and every data row. A case may therefore leave another group or
// configuration current, but what it leaves on the stick or in the groups folder is its own to
// clear. When a check fails here, Qt Test does not run the case.
void TestTechnicalConfiguration::init()
{
    restoreStart();
    manager()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // Separates the toasts of this case from earlier ones. Cases that wait for the same text
    // several times set the mark again before each attempt, or an old toast could pass for the new
    // one.
    m_pages->markToast();
    // Checked before the case starts, so that a warning raised by going back to the start group or
    // by logging in is reported here and not as the case's own.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// A case's warnings fail that case, the last one's too.
void TestTechnicalConfiguration::cleanup()
{
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// The group and configuration chosen on the page become the manager's; the inactivity timer runs again.
void TestTechnicalConfiguration::selection()
{
    QQuickItem *body = m_pages->open(MenuItem::ActionSelect);
    QVERIFY(body);
    // The browser shows names without their suffix, so it is searched by baseName(), which cuts at
    // the first dot: a file Salon.abc is looked up as Salon.
    QQuickItem *browser = item(body, "groupBrowser");
    // qWaitFor keeps the event loop running between two tries, so the browser can fill its list
    // while the lambda asks again, for at most 5000 ms. The other waits in these cases work the
    // same way.
    QVERIFY2(QTest::qWaitFor([&] { return chooseFile(browser, QFileInfo(m_startGroup).baseName()); }, 5000),
        shown().constData());
    QVERIFY(m_root->click(item(body, "openGroupButton")));
    QObject *chooser = RootWindowFixture::itemIn(body, QStringLiteral("configurationChooser"));
    QVERIFY2(QTest::qWaitFor([&] { return chooser->property("visible").toBool(); }, 5000), shown().constData());
    // Switched on by hand so that the last check of the case means something: without it, the flag
    // could be off simply because nobody had set it.
    m_root->guiManager()->serviceMenuModule()->setIsIgnoreInactivityTimer(true);
    QList<QObject *> const configurations = manager()->configurationGroup()->configurationsQml();
    // The chooser wants a position in the list and not an id, so the position is searched. With
    // the second configuration listed after the first, this ends at 1; if the id is absent it
    // stays at -1 and the check below stops the case.
    int second = -1;
    for (int i = 0; i < configurations.size(); ++i) {
        if (configurations.at(i)->property("id").toInt() == ConfigurationGroupFixture::SecondConfigurationId)
            second = i;
    }
    QVERIFY(second >= 0);
    // The index must be set before accept is called, since accept acts on the current selection.
    chooser->setProperty("selectedIndex", second);
    RootWindowFixture::call(chooser, "accept");
    QVERIFY2(m_pages->toasted(QStringLiteral("Configuration loaded.")), shown().constData());
    QCOMPARE(manager()->configuration()->id(), ConfigurationGroupFixture::SecondConfigurationId);
    QVERIFY(!m_root->guiManager()->serviceMenuModule()->isIgnoreInactivityTimer());
}

// A group file of the stick is copied into the groups folder, under its own name and then under a typed one when it
// exists; without loading its configuration the technician goes on to the selection.
void TestTechnicalConfiguration::importGroup()
{
    ConfigurationGroupFixture fixture;
    fixture.modelName = QString::fromLatin1(ProgramModelSettings::Name);
    fixture.loadable = true;
    fixture.label = QStringLiteral("Imported group");
    QString error;
    ConfigurationGroupFixture::Files const files = fixture.build(usb(), QStringLiteral("Salon"), true, &error);
    // A failed build shows itself by an empty path, with the reason in error.
    QVERIFY2(!files.enciphered.isEmpty(), qPrintable(error));
    // Only the enciphered file stays on the stick. All three come from the same build name, and
    // chooseFile takes the first entry showing it, so a remaining sibling could be picked instead.
    QFile::remove(files.plain);
    QFile::remove(files.factory);
    QString const suffix = QFileInfo(files.enciphered).suffix();

    // Round 0 finds no Salon in the groups folder and imports it under that name. The file it
    // leaves there is what makes round 1 meet the conflict dialog, where Salon2 is typed. Each
    // round starts again from the start group, because an import makes the imported group the
    // current one.
    for (int round = 0; round < 2; ++round) {
        restoreStart();
        m_pages->markToast();
        QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionImportGroup);
        QVERIFY(body);
        QQuickItem *browser = item(body, "usbBrowser");
        QVERIFY2(
            QTest::qWaitFor([&] { return chooseFile(browser, QStringLiteral("Salon")); }, 5000), shown().constData());
        QVERIFY(m_root->click(item(body, "importButton")));
        QVERIFY2(m_pages->answerQuestion(QStringLiteral("confirmButton"), true), shown().constData());
        if (round == 1) {
            QObject *conflict = RootWindowFixture::itemIn(body, QStringLiteral("importConflictDialog"));
            QVERIFY2(
                QTest::qWaitFor([&] { return conflict->property("visible").toBool(); }, 5000), shown().constData());
            QVERIFY(m_root->click(conflict, QStringLiteral("firstButton")));
            QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("Salon2")));
        }
        // The group has a last configuration: loading it is offered, and declined.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         // The dialog has just served the import confirmation, so being open is
                         // not enough: the text must already be that of the load question. The
                         // import itself happens between the two questions, and the limit here is
                         // 10 s instead of 5 s.
                         return m_pages->dialogShown("globalConfirmDialog")
                             && question()->property("text").toString().startsWith(
                                 QStringLiteral("Do you want to load the Configuration Group Imported group"));
                     },
                     10000),
            shown().constData());
        QVERIFY2(m_pages->answerQuestion(QStringLiteral("cancelButton"), true), shown().constData());
        QVERIFY2(m_pages->toasted(QStringLiteral("Configuration group imported, Select new configuration")),
            shown().constData());
        QCOMPARE(m_pages->tree()->currentItem()->action(), MenuItem::ActionSelect);
        // Round 0 expects Salon and round 1 Salon2, both with the suffix of the file on the stick:
        // the typed name replaces the base name only.
        QString const imported
            = groupsFolder() + (round == 0 ? QStringLiteral("Salon.") : QStringLiteral("Salon2.")) + suffix;
        QVERIFY2(QFileInfo::exists(imported), qPrintable(imported));
        // The label is stored in the group's database, so it stays Imported group in both rounds
        // although the file name differs.
        QCOMPARE(manager()->configurationGroup()->label(), QStringLiteral("Imported group"));
        QCOMPARE(m_pages->stored(QStringLiteral("SELECT count(*) FROM Configuration")), QStringLiteral("2"));
    }
    // Salon and Salon2 remain in the groups folder. The later cases use other names; a new case
    // importing either of these would meet the conflict dialog.
    restoreStart();
}

// A typed name that is a path is refused by the manager: nothing lands outside the groups folder.
void TestTechnicalConfiguration::importRefusesTypedPaths_data()
{
    // One name climbs out of the groups folder and the other goes down into a subfolder. The two
    // checks on disk at the end of the case answer to them: the listing of the parent folder for
    // ../Escaped, and the absence of sub for sub/Escaped.
    QTest::addColumn<QString>("typed");
    QTest::newRow("up") << QStringLiteral("../Escaped");
    QTest::newRow("separator") << QStringLiteral("sub/Escaped");
}

void TestTechnicalConfiguration::importRefusesTypedPaths()
{
    QFETCH(QString, typed);
    ConfigurationGroupFixture fixture;
    fixture.modelName = QString::fromLatin1(ProgramModelSettings::Name);
    fixture.loadable = true;
    QString const name = QStringLiteral("Doublon");
    QString error;
    // Empties the stick of what an earlier case or data row left there, so that the fixture builds
    // into a clean folder.
    QDir(usb()).removeRecursively();
    QVERIFY(QDir().mkpath(usb()));
    ConfigurationGroupFixture::Files const files = fixture.build(usb(), name, true, &error);
    QVERIFY2(!files.enciphered.isEmpty(), qPrintable(error));
    QFile::remove(files.plain);
    QFile::remove(files.factory);
    // The groups folder holds a group of that name: importing it conflicts.
    QString const present = groupsFolder() + QFileInfo(files.enciphered).fileName();
    // QFile::copy never overwrites and returns false when the target exists, so a stale file of
    // that name is removed first.
    QFile::remove(present);
    QVERIFY(QFile::copy(files.enciphered, present));
    // A failing QVERIFY returns from the middle of the case; the guard removes the file on that
    // path too. It holds its own copy of the path, so it depends on no other local.
    auto const removePresent = qScopeGuard([present] { QFile::remove(present); });
    // Listed before the import, so that any file appearing beside the groups folder shows up as a
    // difference, whatever its name or suffix.
    QStringList const before = QDir(groupsFolder() + QStringLiteral("..")).entryList(QDir::Files);

    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionImportGroup);
    QVERIFY(body);
    QVERIFY2(QTest::qWaitFor([&] { return chooseFile(item(body, "usbBrowser"), name); }, 5000), shown().constData());
    QVERIFY(m_root->click(item(body, "importButton")));
    QVERIFY2(m_pages->answerQuestion(QStringLiteral("confirmButton"), true), shown().constData());
    QObject *conflict = RootWindowFixture::itemIn(body, QStringLiteral("importConflictDialog"));
    QVERIFY2(QTest::qWaitFor([&] { return conflict->property("visible").toBool(); }, 5000), shown().constData());
    QVERIFY(m_root->click(conflict, QStringLiteral("firstButton")));
    QVERIFY(m_pages->typeOnKeyboard(typed));
    QVERIFY2(m_pages->toasted(QStringLiteral("Import failed : The file name is not valid")), shown().constData());
    QCOMPARE(QDir(groupsFolder() + QStringLiteral("..")).entryList(QDir::Files), before);
    QVERIFY(!QFileInfo::exists(groupsFolder() + QStringLiteral("sub")));
    // A refused import must also leave the current group alone, not just the disk.
    QCOMPARE(manager()->configurationGroup()->filePath(), m_startGroup);
    QDir(usb()).removeRecursively();
    QVERIFY(QDir().mkpath(usb()));
}

// Replace takes the place of the group of that name; loading the imported group's last configuration goes through
// the statistics question; a group without a last configuration goes straight to the selection.
void TestTechnicalConfiguration::importChoices()
{
    QString error;
    ConfigurationGroupFixture fixture;
    fixture.modelName = QString::fromLatin1(ProgramModelSettings::Name);
    fixture.loadable = true;
    fixture.label = QStringLiteral("Replacing group");
    ConfigurationGroupFixture::Files const files = fixture.build(usb(), QStringLiteral("Terrace"), true, &error);
    QVERIFY2(!files.enciphered.isEmpty(), qPrintable(error));
    QFile::remove(files.plain);
    QFile::remove(files.factory);
    QString const present = groupsFolder() + QFileInfo(files.enciphered).fileName();
    QFile::remove(present);
    // The file that stands in the way is a copy of the start group. Reading the label Replacing
    // group later on therefore tells that the content was exchanged and not merely the old file
    // opened.
    QVERIFY(QFile::copy(m_startGroup, present));
    auto const removed = qScopeGuard([present] { QFile::remove(present); });

    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionImportGroup);
    QVERIFY(body);
    QVERIFY2(QTest::qWaitFor([&] { return chooseFile(item(body, "usbBrowser"), QStringLiteral("Terrace")); }, 5000),
        shown().constData());
    QVERIFY(m_root->click(item(body, "importButton")));
    QVERIFY2(m_pages->answerQuestion(QStringLiteral("confirmButton"), true), shown().constData());
    QObject *conflict = RootWindowFixture::itemIn(body, QStringLiteral("importConflictDialog"));
    QVERIFY2(QTest::qWaitFor([&] { return conflict->property("visible").toBool(); }, 5000), shown().constData());
    QVERIFY(m_root->click(conflict, QStringLiteral("secondButton")));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return m_pages->dialogShown("globalConfirmDialog")
                         && question()->property("text").toString().startsWith(
                             QStringLiteral("Do you want to load the Configuration Group Replacing group"));
                 },
                 10000),
        shown().constData());
    // Canonical paths are compared because the same file can be spelled in several ways, for
    // example with a doubled separator or through a symbolic link.
    QCOMPARE(QFileInfo(manager()->configurationGroup()->filePath()).canonicalFilePath(),
        QFileInfo(present).canonicalFilePath());
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT label FROM ConfigurationGroup_Infos")),
        QStringLiteral("Replacing group"));
    // Read before the question is answered, so that it is the id being offered, whatever loading a
    // configuration does to the stored value.
    int const last = manager()->configurationGroup()->lastConfigurationId();
    QVERIFY2(m_pages->answerQuestion(QStringLiteral("confirmButton"), true), shown().constData());
    QObject *reset = RootWindowFixture::itemIn(body, QStringLiteral("importStatisticReset"));
    QVERIFY2(QTest::qWaitFor([&] { return reset->property("visible").toBool(); }, 5000), shown().constData());
    QVERIFY(m_root->click(reset, QStringLiteral("okButton")));
    QVERIFY2(m_pages->toasted(QStringLiteral("Configuration loaded.")), shown().constData());
    QCOMPARE(manager()->configuration()->id(), last);

    // A group without a last configuration.
    restoreStart();
    // A copy of the first fixture keeps its model name and label. The added statement writes -1 as
    // the last configuration, which is the one difference that makes the page skip the load
    // question.
    ConfigurationGroupFixture unused = fixture;
    unused.statements << QStringLiteral("UPDATE ConfigurationGroup_Infos SET last_config_id = -1");
    ConfigurationGroupFixture::Files const porch = unused.build(usb(), QStringLiteral("Porch"), true, &error);
    QVERIFY2(!porch.enciphered.isEmpty(), qPrintable(error));
    QFile::remove(porch.plain);
    QFile::remove(porch.factory);
    QString const imported = groupsFolder() + QFileInfo(porch.enciphered).fileName();
    auto const removedToo = qScopeGuard([imported] { QFile::remove(imported); });
    // The first half of the case has already produced toasts, so the mark is set again before the
    // second import.
    m_pages->markToast();
    body = m_pages->openAfterDiscard(MenuItem::ActionImportGroup);
    QVERIFY(body);
    QVERIFY2(QTest::qWaitFor([&] { return chooseFile(item(body, "usbBrowser"), QStringLiteral("Porch")); }, 5000),
        shown().constData());
    QVERIFY(m_root->click(item(body, "importButton")));
    QVERIFY2(m_pages->answerQuestion(QStringLiteral("confirmButton"), true), shown().constData());
    QVERIFY2(m_pages->toasted(QStringLiteral("Configuration group imported, Select new configuration")),
        shown().constData());
    // The toast and the selection page would also follow a declined question; this check tells
    // that none was left open on the way.
    QVERIFY(!m_pages->dialogShown("globalConfirmDialog"));
    QCOMPARE(m_pages->tree()->currentItem()->action(), MenuItem::ActionSelect);
    QCOMPARE(QFileInfo(manager()->configurationGroup()->filePath()).canonicalFilePath(),
        QFileInfo(imported).canonicalFilePath());
    QVERIFY(!manager()->configuration());
    // Has to come before the function returns: the two guards then delete the imported files, and
    // neither should still be the open group.
    restoreStart();
    QDir(usb()).removeRecursively();
    QVERIFY(QDir().mkpath(usb()));
}

// A group a remote service imported is taken over when the import page shows, once: the service's pending flag is
// cleared and loading the group's last configuration is offered. A service that is off is not heard.
void TestTechnicalConfiguration::remoteImportTakeover_data()
{
    // The rows are the four combinations of service and state. The first column picks the service,
    // the second says whether it is on; Orbix calls that state active and Nimbex calls it enabled.
    QTest::addColumn<bool>("orbix");
    QTest::addColumn<bool>("on");
    QTest::newRow("Orbix active") << true << true;
    QTest::newRow("Nimbex enabled") << false << true;
    QTest::newRow("Orbix inactive") << true << false;
    QTest::newRow("Nimbex disabled") << false << false;
}

void TestTechnicalConfiguration::remoteImportTakeover()
{
    QFETCH(bool, orbix);
    QFETCH(bool, on);
    // The cast gives the two branches a common type. They are pointers to different classes, which
    // do not convert to each other, but the second converts to the base class once the first has
    // it.
    bridge::qml::CloudUpdateProperties *service
        = orbix ? static_cast<bridge::qml::CloudUpdateProperties *>(&m_remote->orbix) : &m_remote->nimbex;
    // The service objects live for the whole run, so a flag left on would reach the next row. The
    // guard resets both services, whichever the row used, and also clears the flag that the off
    // rows leave pending on purpose.
    auto const off = qScopeGuard([this] {
        m_remote->orbix.setActive(false);
        m_remote->nimbex.setEnabled(false);
        m_remote->orbix.setConfigGroupPending(false);
        m_remote->nimbex.setConfigGroupPending(false);
    });
    // Only the chosen branch is evaluated, so one service is switched and the other stays off, as
    // the previous row's guard left it.
    orbix ? m_remote->orbix.setActive(on) : m_remote->nimbex.setEnabled(on);
    // The service has imported a group and loaded it, as the cloud import does.
    ConfigurationGroupFixture fixture;
    fixture.modelName = QString::fromLatin1(ProgramModelSettings::Name);
    fixture.loadable = true;
    fixture.label = QStringLiteral("Remote group");
    // A folder apart from the stick: the group reaches the manager directly and not through the
    // page's browser. It is deleted when the row ends, after the manager has imported the file.
    QTemporaryDir download;
    QString error;
    ConfigurationGroupFixture::Files const files
        = fixture.build(download.path(), QStringLiteral("Remote"), true, &error);
    QVERIFY2(!files.enciphered.isEmpty(), qPrintable(error));
    QString const imported = groupsFolder() + QFileInfo(files.enciphered).fileName();
    // Goes back to the start group first, so that the file being deleted is not the open one.
    // Guards run in reverse order of declaration, so this happens before the services are reset.
    auto const removeImported = qScopeGuard([this, imported] {
        restoreStart();
        QFile::remove(imported);
    });
    QVERIFY2(manager()->importConfigurationGroup(files.enciphered, true), qPrintable(manager()->lastErrorString()));
    QCOMPARE(manager()->configurationGroup()->label(), QStringLiteral("Remote group"));
    // Set once the group is current and before the page opens, since showing the page is what
    // triggers the takeover.
    service->setConfigGroupPending(true);

    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionImportGroup);
    QVERIFY(body);
    // With the service off, the page must leave everything as it is: the flag still pending, no
    // question asked and the technician still on the import page.
    if (!on) {
        QVERIFY(service->configGroupPending());
        QVERIFY(!m_pages->dialogShown("globalConfirmDialog"));
        QCOMPARE(m_pages->tree()->currentItem()->action(), MenuItem::ActionImportGroup);
        return;
    }
    // Checked without a wait: the flag is already cleared when the page has opened, before the
    // question is answered. That is why declining does not make the offer come back.
    QVERIFY(!service->configGroupPending());
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return m_pages->dialogShown("globalConfirmDialog")
                         && question()->property("text").toString().startsWith(
                             QStringLiteral("Do you want to load the Configuration Group Remote group"));
                 },
                 10000),
        shown().constData());
    QVERIFY2(m_pages->answerQuestion(QStringLiteral("cancelButton"), true), shown().constData());
    QVERIFY2(m_pages->toasted(QStringLiteral("Configuration group imported, Select new configuration")),
        shown().constData());
    QCOMPARE(m_pages->tree()->currentItem()->action(), MenuItem::ActionSelect);
    // Shown again, the page has nothing more to take over.
    m_pages->markToast();
    body = m_pages->openAfterDiscard(MenuItem::ActionImportGroup);
    QVERIFY(body);
    QVERIFY(!m_pages->dialogShown("globalConfirmDialog"));
    QCOMPARE(m_pages->tree()->currentItem()->action(), MenuItem::ActionImportGroup);
}

// A group file of the groups folder itself is neither imported nor exported into it.
void TestTechnicalConfiguration::refusedFolders()
{
    // cleanPath drops the trailing separator for the browser's folder properties. The messages
    // expected below quote groupsFolder() as it is, so the two spellings must not be swapped.
    QString const folder = QDir::cleanPath(groupsFolder());
    QString const stick = m_root->environment()->fileSystemUtility()->usbImportExportPath();
    QList<QQuickItem *> moved;
    // The list is captured by reference because browsers are added to it after the guard is made,
    // and it is declared earlier so that it outlives the guard. Without the reset, the pages would
    // keep pointing at the groups folder in the following cases.
    auto const back = qScopeGuard([&moved, stick] {
        for (QQuickItem *browser : qAsConst(moved)) {
            browser->setProperty("rootFolder", stick);
            browser->setProperty("folder", stick);
        }
    });
    QString const refusal = QStringLiteral("You can't import a configuration group which is in this folder (%1)");
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionImportGroup);
    QVERIFY(body);
    QQuickItem *browser = item(body, "usbBrowser");
    moved << browser;
    // The root moves along with the folder, because the groups folder lies outside the stick the
    // browser is normally rooted at.
    browser->setProperty("rootFolder", folder);
    browser->setProperty("folder", folder);
    QVERIFY2(QTest::qWaitFor([&] { return chooseFile(browser, QFileInfo(m_startGroup).baseName()); }, 5000),
        shown().constData());
    // The listing taken here serves both halves: the refused import must not change it, so it is
    // still the right one to compare after the refused export.
    QStringList const before = QDir(groupsFolder()).entryList(QDir::Files);
    QVERIFY(m_root->click(item(body, "importButton")));
    QVERIFY2(m_pages->answerQuestion(QStringLiteral("confirmButton"), true), shown().constData());
    QVERIFY2(m_pages->toasted(refusal.arg(groupsFolder())), shown().constData());
    QCOMPARE(QDir(groupsFolder()).entryList(QDir::Files), before);

    body = m_pages->openAfterDiscard(MenuItem::ActionExportGroup);
    QVERIFY(body);
    browser = item(body, "usbBrowser");
    moved << browser;
    browser->setProperty("rootFolder", folder);
    browser->setProperty("folder", folder);
    // Export needs neither a chosen file nor a confirmation: the target is the folder the browser
    // shows, which is now the one holding the current group.
    QVERIFY(m_root->click(item(body, "exportButton")));
    QVERIFY2(
        m_pages->toasted(QStringLiteral("You cannot export a configuration group database its original folder (%1)")
                             .arg(groupsFolder())),
        shown().constData());
    QVERIFY(!m_pages->dialogShown("globalPleaseWaitDialog"));
    QCOMPARE(QDir(groupsFolder()).entryList(QDir::Files), before);
}

// The current group is exported to the stick; its name taken, the copy replaces it or goes under a typed plain
// name, and a typed path is refused. The result shows once the wait ends.
void TestTechnicalConfiguration::exportGroup()
{
    QString const name = QFileInfo(m_startGroup).baseName();
    QString const exported = QDir(usb()).filePath(name + QLatin1Char('.') + manager()->encryptedGroupExtension());
    // A file of that name would open the conflict dialog, and this first export is meant to run
    // without one.
    QFile::remove(exported);
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionExportGroup);
    QVERIFY(body);
    QObject *wait = m_root->find(QStringLiteral("globalPleaseWaitDialog"));
    QVERIFY(m_root->click(item(body, "exportButton")));
    QVERIFY2(QTest::qWaitFor([&] { return QFileInfo::exists(exported); }, 5000), qPrintable(m_pages->toast()));
    // The file is already on disk while the wait dialog is still up. After the toast has been
    // seen, the dialog must be closed, so the two checks together fix the order: file, end of the
    // wait, message.
    QVERIFY(wait->property("visible").toBool());
    QVERIFY2(m_pages->toasted(QStringLiteral("Configuration group exported")), shown().constData());
    QVERIFY(!wait->property("visible").toBool());
    // The export is a group the manager imports.
    QVERIFY(manager()->isConfigurationGroupImportable(exported));

    QObject *conflict = RootWindowFixture::itemIn(body, QStringLiteral("exportConflictDialog"));
    // Both names start from the same conflict, because the first export still holds the group's
    // own name. The path is tried first and refused; Copy is free on the stick and goes through.
    // The mark is set in each turn to tell the two results apart.
    for (QString const &typed : { QStringLiteral("../Escaped"), QStringLiteral("Copy") }) {
        m_pages->markToast();
        QVERIFY(m_root->click(item(body, "exportButton")));
        QVERIFY2(QTest::qWaitFor([&] { return conflict->property("visible").toBool(); }, 5000), shown().constData());
        QVERIFY(m_root->click(conflict, QStringLiteral("firstButton")));
        QVERIFY(m_pages->typeOnKeyboard(typed));
        QVERIFY2(m_pages->toasted(typed == QLatin1String("Copy")
                         ? QStringLiteral("Configuration group exported")
                         : QStringLiteral("Export failed : The file name is not valid")),
            shown().constData());
    }
    QVERIFY(QFileInfo::exists(QDir(usb()).filePath(QStringLiteral("Copy.") + manager()->encryptedGroupExtension())));
    // From the usb folder, ../Escaped would lead to m_folder itself. The wildcard is there because
    // an export would add a suffix to the typed name.
    QVERIFY(QDir(m_folder.path()).entryList({ QStringLiteral("Escaped*") }, QDir::Files).isEmpty());
    // Replace writes the same name again.
    QFile::resize(exported, 10);
    m_pages->markToast();
    QVERIFY(m_root->click(item(body, "exportButton")));
    QVERIFY2(QTest::qWaitFor([&] { return conflict->property("visible").toBool(); }, 5000), shown().constData());
    QVERIFY(m_root->click(conflict, QStringLiteral("secondButton")));
    // The file was cut to 10 bytes above, so anything larger can only come from a new write. The
    // size is checked once more after the toast, when the export is reported as finished.
    QVERIFY(QTest::qWaitFor([&] { return QFileInfo(exported).size() > 10; }, 10000));
    QVERIFY2(m_pages->toasted(QStringLiteral("Configuration group exported")), shown().constData());
    QVERIFY(QFileInfo(exported).size() > 10);
    QVERIFY(!wait->property("visible").toBool());
    QDir(usb()).removeRecursively();
    QVERIFY(QDir().mkpath(usb()));
}

// A factory copy named as the loaded group warns that it erases it; one of another original database says so. The
// confirmed restore puts the factory values back into the group file.
void TestTechnicalConfiguration::factoryRestoreWarning()
{
    QString const factoryFolder = Path::instance()->configurationsFactoryPath();
    QVERIFY(QDir().mkpath(factoryFolder));
    QString const name = QFileInfo(m_startGroup).fileName();
    // Taken before the label is changed further down, so this copy still holds the old value the
    // restore has to bring back.
    QVERIFY(QFile::copy(m_startGroup, factoryFolder + name + QStringLiteral(".factory")));
    ConfigurationGroupFixture other;
    other.modelName = QString::fromLatin1(ProgramModelSettings::Name);
    other.loadable = true;
    other.signature = QStringLiteral("OTHER-SIGNATURE");
    QTemporaryDir work;
    QString error;
    ConfigurationGroupFixture::Files const files = other.build(work.path(), QStringLiteral("Other"), true, &error);
    QVERIFY2(!files.factory.isEmpty(), qPrintable(error));
    // The same factory file goes into both folders, in the groups folder under the name of the
    // enciphered file. The removals at the end of the case take away these two and the copy of the
    // start group.
    QVERIFY(QFile::copy(files.factory, factoryFolder + QFileInfo(files.factory).fileName()));
    QVERIFY(QFile::copy(files.factory, groupsFolder() + QFileInfo(files.enciphered).fileName()));

    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionRestoreGroup);
    QVERIFY(body);
    QQuickItem *browser = item(body, "restoreBrowser");
    // Only the loaded group's signature is listed until all groups are asked for.
    QVERIFY(!chooseFile(browser, QStringLiteral("Other")));
    // The browser's list follows this switch with a delay, hence the wait for an entry that could
    // not be found a moment ago.
    item(body, "showAllGroupsRow")->setProperty("checked", true);
    QVERIFY2(QTest::qWaitFor([&] { return chooseFile(browser, QStringLiteral("Other")); }, 5000), shown().constData());
    QVERIFY(m_root->click(item(body, "restoreButton")));
    QVERIFY2(QTest::qWaitFor([&] { return m_pages->dialogShown("globalConfirmDialog"); }, 5000), shown().constData());
    QVERIFY(question()->property("text").toString().startsWith(QStringLiteral(
        "Caution, the Configuration Group you are about to restore have a different original database")));
    // Declining leaves the page and the current group as they were, so the second half goes on
    // with the same body and browser.
    QVERIFY2(m_pages->answerQuestion(QStringLiteral("cancelButton"), true), shown().constData());

    // Marks the open group so that the restore can be noticed: the label must no longer be Changed
    // afterwards. Without the mark, a restore that did nothing would look the same as one that
    // worked.
    QVERIFY(m_pages->execute(QStringLiteral("UPDATE Configuration SET label = 'Changed' WHERE id_configuration = 7")));
    QVERIFY2(QTest::qWaitFor([&] { return chooseFile(browser, QFileInfo(m_startGroup).baseName()); }, 5000),
        shown().constData());
    QVERIFY(m_root->click(item(body, "restoreButton")));
    QVERIFY2(QTest::qWaitFor([&] { return m_pages->dialogShown("globalConfirmDialog"); }, 5000), shown().constData());
    QVERIFY(question()->property("text").toString().startsWith(QStringLiteral(
        "Caution, the configuration group you want to restore will erase the active configuration group.")));
    QVERIFY2(m_pages->answerQuestion(QStringLiteral("confirmButton"), true), shown().constData());
    QVERIFY2(m_pages->toasted(QStringLiteral("Configuration group restored to default database")), shown().constData());
    QVERIFY(m_pages->stored(QStringLiteral("SELECT label FROM Configuration WHERE id_configuration = 7"))
        != QStringLiteral("Changed"));
    QFile::remove(factoryFolder + name + QStringLiteral(".factory"));
    QFile::remove(factoryFolder + QFileInfo(files.factory).fileName());
    QFile::remove(groupsFolder() + QFileInfo(files.enciphered).fileName());
}

// Where the model keeps technician backups: backup now writes one of the current group; its restore, after the
// warning that it erases the active group, puts the group back as it was; delete removes it after its question.
void TestTechnicalConfiguration::backups()
{
    QString const folder = Path::instance()->configurationsBackupPath();
    // The folder is emptied first because the case counts exactly: one backup after the click, two
    // entries with the foreign one, and none after the deletion.
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    QObject *view = m_pages->entry(MenuItem::ActionRestoreGroup);
    // Set before the page opens and taken back by the guard, as the view is kept between cases and
    // other cases open the same page without backups.
    view->setProperty("hasBackups", true);
    auto const reset = qScopeGuard([view] { view->setProperty("hasBackups", false); });
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionRestoreGroup);
    QVERIFY(body);
    QVERIFY(m_root->click(item(body, "backupTab")));
    QVERIFY(m_root->click(item(item(body, "backupNowRow"), "rowButton")));
    QVERIFY2(m_pages->toasted(QStringLiteral("Configuration group database backed up")), shown().constData());
    QStringList const written
        = QDir(folder).entryList({ QStringLiteral("*") + manager()->backupFileExt() }, QDir::Files);
    QCOMPARE(written.size(), 1);

    QString const label = QStringLiteral("SELECT label FROM Configuration WHERE id_configuration = %1")
                              .arg(ConfigurationGroupFixture::FirstConfigurationId);
    // Read after the backup and before the change, so it is the value the backup contains. The
    // restore is judged against it.
    QString const before = m_pages->stored(label);
    QVERIFY(m_pages->execute(QStringLiteral("UPDATE Configuration SET label = 'Changed' WHERE id_configuration = %1")
                                 .arg(ConfigurationGroupFixture::FirstConfigurationId)));
    // A backup of another group is listed only with all groups.
    ConfigurationGroupFixture other;
    other.modelName = QString::fromLatin1(ProgramModelSettings::Name);
    other.signature = QStringLiteral("OTHER-SIGNATURE");
    QTemporaryDir work;
    QString error;
    ConfigurationGroupFixture::Files const files = other.build(work.path(), QStringLiteral("Other"), true, &error);
    QVERIFY2(!files.factory.isEmpty(), qPrintable(error));
    // The name follows the shape of a backup, with the group's name, _backup_, a time and the
    // database suffix, and ends with the extension the manager gives its backups. The group inside
    // carries another signature, and that is what keeps it off the short list.
    QString const strange
        = folder + QStringLiteral("/Other_backup_2024-01-02_03_04_05.sqlite") + manager()->backupFileExt();
    QVERIFY(QFile::copy(files.factory, strange));
    auto const removeStrange = qScopeGuard([strange] { QFile::remove(strange); });
    // The group's own backup is named after its file, not its signature: it is listed all the same.
    QQuickItem *browser = item(body, "restoreBrowser");
    QQuickItem *showAll = item(body, "showAllGroupsRow");
    showAll->setProperty("checked", false);
    QVERIFY2(QTest::qWaitFor([&] { return browser->property("count").toInt() == 1; }, 5000), shown().constData());
    // The count alone would not say which backup is listed. Nothing gets chosen here, because
    // chooseFile acts only on a match.
    QVERIFY(!chooseFile(browser, QStringLiteral("Other_backup_2024-01-02_03_04_05")));
    showAll->setProperty("checked", true);
    QVERIFY2(QTest::qWaitFor([&] { return browser->property("count").toInt() == 2; }, 5000), shown().constData());
    showAll->setProperty("checked", false);
    QVERIFY(QFile::remove(strange));
    // The switch and the removal of the file both bring the list back to one entry. Waiting for it
    // makes index 0 below stand for the group's own backup.
    QVERIFY2(QTest::qWaitFor([&] { return browser->property("count").toInt() == 1; }, 5000), shown().constData());
    RootWindowFixture::call(browser, "choose", { 0 });
    QVERIFY(m_root->click(item(body, "restoreButton")));
    QVERIFY2(QTest::qWaitFor([&] { return m_pages->dialogShown("globalConfirmDialog"); }, 5000), shown().constData());
    // The title separates this question from the one for deletion, which later appears in the same
    // dialog.
    QCOMPARE(question()->property("title").toString(), QStringLiteral("Restore confirmation"));
    QVERIFY2(m_pages->answerQuestion(QStringLiteral("confirmButton"), true), shown().constData());
    QVERIFY2(m_pages->toasted(QStringLiteral("Configuration group restored")), shown().constData());
    // The restored group is opened, as it was when backed up.
    QCOMPARE(m_pages->stored(label), before);
    // The restore may open the group under a file other than the start group's. Its path is noted
    // before restoreStart moves away, and the file is removed only when it really is another one,
    // or the start group itself would be lost.
    QString const restored = manager()->configurationGroup()->filePath();
    restoreStart();
    if (QFileInfo(restored).canonicalFilePath() != QFileInfo(m_startGroup).canonicalFilePath())
        QVERIFY(QFile::remove(restored));

    // Restoring does not use the backup up: it is still listed and can now be deleted.
    QVERIFY2(QTest::qWaitFor([&] { return browser->property("count").toInt() == 1; }, 5000), shown().constData());
    RootWindowFixture::call(browser, "choose", { 0 });
    QVERIFY(m_root->click(item(body, "deleteButton")));
    QVERIFY2(QTest::qWaitFor([&] { return m_pages->dialogShown("globalConfirmDialog"); }, 5000), shown().constData());
    QCOMPARE(question()->property("title").toString(), QStringLiteral("Delete Backup"));
    QVERIFY2(m_pages->answerQuestion(QStringLiteral("confirmButton"), true), shown().constData());
    QVERIFY2(m_pages->toasted(QStringLiteral("Backup deleted")), shown().constData());
    QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
}

// A translation typed in a section is stored in the group on save; discard drops an unsaved one.
void TestTechnicalConfiguration::editTranslations()
{
    TranslationsManager *translations = manager()->configurationGroup()->translationsManager();
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionEditTranslations);
    QVERIFY(body);
    QQuickItem *extend = item(body, "extend_beverages");
    QVERIFY(extend);
    QVERIFY(m_root->click(extend));
    QList<TypedString *> const beverages = translations->typedStringsFromType(TypedString::BeveragesNames);
    QVERIFY(!beverages.isEmpty());
    QString const original = beverages.first()->originalString();
    QQuickItem *row = nullptr;
    // The assignment inside the lambda is intended: it keeps the row for later use, and its result
    // is the wait's condition. Rows are named translation_ followed by the original text and
    // appear some time after the section is opened.
    QVERIFY2(
        QTest::qWaitFor(
            [&] { return (row = item(body, qPrintable(QStringLiteral("translation_") + original))) != nullptr; }, 5000),
        shown().constData());
    int const language = body->property("firstLanguage").toInt();
    // The number is used as a language id in the SQL and in a cast to QLocale::Language, so an
    // unset selector must stop the case here.
    QVERIFY(language > 0);
    QQuickItem *field = item(row, "firstTranslation");
    QVERIFY(m_root->click(field));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("Traduit")));
    QVERIFY(body->property("modified").toBool());
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Saved")), shown().constData());
    QVERIFY(!body->property("modified").toBool());
    // Asks the group's database and not the translations manager, which would also give a text
    // that is only held in memory.
    QString const judged = QStringLiteral("SELECT t.typed_strings_translation FROM Typed_Strings s JOIN "
                                          "Typed_Strings_Translations t USING (id_typed_strings) WHERE s.typed_strings "
                                          "= '%1' AND s.string_type = 0 AND t.language_id = %2")
                               .arg(original)
                               .arg(language);
    QCOMPARE(m_pages->stored(judged), QStringLiteral("Traduit"));

    // Looked up again and not taken from the old pointer, which is good only if the save kept that
    // item.
    row = item(body, qPrintable(QStringLiteral("translation_") + original));
    QVERIFY(m_root->click(item(row, "firstTranslation")));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("Jamais")));
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(!body->property("modified").toBool());
    // Discard has to hold in two places: the manager answers with the saved text again, and the
    // database never received the other one.
    QCOMPARE(translations->translate(original, QLocale::Language(language), TypedString::BeveragesNames),
        QStringLiteral("Traduit"));
    QCOMPARE(m_pages->stored(judged), QStringLiteral("Traduit"));
    // Hiding the page collapses its sections.
    m_pages->openAfterDiscard(MenuItem::ActionSelect);
    QVERIFY(!extend->property("expanded").toBool());
}

// An unused text loses its translations through its delete icon, which a used text has disabled; the second
// language's field stores its own translation, and a language chosen again refreshes the fields.
void TestTechnicalConfiguration::deleteUnusedTranslation()
{
    TranslationsManager *translations = manager()->configurationGroup()->translationsManager();
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionEditTranslations);
    QVERIFY(body);
    int const first = body->property("firstLanguage").toInt();
    int const second = body->property("secondLanguage").toInt();
    // The two languages must differ, because the case stores one text under the first and another
    // under the second, then reads them back by language.
    QVERIFY(first > 0 && second > 0 && first != second);
    QString const unused = QStringLiteral("Retired beverage");
    // No configuration uses this text, which is what enables its delete icon. It is saved before
    // the section is opened, so the later removal has to reach a stored translation.
    translations->addTranslation(
        unused, TypedString::BeveragesNames, QLocale::Language(first), QStringLiteral("Ancienne"), true);
    QVERIFY(translations->save());
    QVERIFY(m_root->click(item(body, "extend_beverages")));
    QQuickItem *row = nullptr;
    QVERIFY2(
        QTest::qWaitFor(
            [&] { return (row = item(body, qPrintable(QStringLiteral("translation_") + unused))) != nullptr; }, 5000),
        shown().constData());
    QString const used = translations->typedStringsFromType(TypedString::BeveragesNames).first()->originalString();
    // If the added text were first in the list, the checks for a used text would run on the unused
    // one.
    QVERIFY(used != unused);
    QQuickItem *usedRow = item(body, qPrintable(QStringLiteral("translation_") + used));
    QVERIFY(usedRow);
    QVERIFY(!item(usedRow, "deleteTranslation")->isEnabled());

    // A new translation and a deletion are made in the same round of editing, so the one save must
    // carry out both.
    QVERIFY(m_root->click(item(usedRow, "secondTranslation")));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("Secondo")));
    QVERIFY(m_root->click(item(row, "deleteTranslation")));
    QVERIFY(body->property("modified").toBool());
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(QStringLiteral("Saved")), shown().constData());
    QString const judged = QStringLiteral("SELECT t.typed_strings_translation FROM Typed_Strings s JOIN "
                                          "Typed_Strings_Translations t USING (id_typed_strings) WHERE s.typed_strings "
                                          "= '%1' AND t.language_id = %2");
    // The placeholders are filled per query: the unused text in the first language gives an empty
    // result, the used text in the second gives what was typed.
    QCOMPARE(m_pages->stored(judged.arg(unused).arg(first)), QString());
    QCOMPARE(m_pages->stored(judged.arg(used).arg(second)), QStringLiteral("Secondo"));

    // The second language chosen in the first selector: its fields and the search follow.
    QList<GuiLanguage *> const languages = m_root->guiManager()->languages();
    // The selector takes a position in the language list, so the language id is turned into an
    // index first; -1 means the list does not contain it.
    int index = -1;
    for (int i = 0; i < languages.size(); ++i) {
        if (int(languages.at(i)->language()) == second)
            index = i;
    }
    QVERIFY(index >= 0);
    QVERIFY(m_pages->chooseIndex(item(body, "firstLanguageRow"), index));
    QCOMPARE(body->property("firstLanguage").toInt(), second);
    // The search must follow the selector too, or it would go on matching texts in the language
    // shown before.
    QCOMPARE(translations->firstSearchLanguage(), second);
    usedRow = item(body, qPrintable(QStringLiteral("translation_") + used));
    QCOMPARE(item(usedRow, "firstTranslation")->property("text").toString(), QStringLiteral("Secondo"));
}

// While searching, a section lists only its texts that match; the rows it keeps show and edit the texts they list
// then, and ending the search lists every text again, each row with its own text and translation.
void TestTechnicalConfiguration::searchTranslations()
{
    TranslationsManager *translations = manager()->configurationGroup()->translationsManager();
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionEditTranslations);
    QVERIFY(body);
    QList<TypedString *> const beverages = translations->typedStringsFromType(TypedString::BeveragesNames);
    QVERIFY(!beverages.isEmpty());
    QString const other = beverages.at(0)->originalString();
    // A second text of the kind, found by its translation; listed after the others, so that the search shows it
    // in a row that showed another text.
    QString const wanted = QStringLiteral("zz entry");
    // QString compares by character code, where capitals come before small letters, so a text such
    // as Retired beverage sorts before zz entry. The check stops the case when the group's first
    // text would not come before the added one.
    QVERIFY(other < wanted);
    translations->addTranslation(wanted, TypedString::BeveragesNames,
        QLocale::Language(body->property("firstLanguage").toInt()), QStringLiteral("Zetaword"), true);
    // The added text is never saved, so dropping the unsaved changes removes it on every way out
    // of the case.
    auto const dropped = qScopeGuard([translations] { translations->discard(); });
    QVERIFY(m_root->click(item(body, "extend_beverages")));
    QVERIFY2(QTest::qWaitFor([&] { return item(body, qPrintable(QStringLiteral("translation_") + other)); }, 5000),
        shown().constData());
    QVERIFY(item(body, qPrintable(QStringLiteral("translation_") + wanted)));
    QVERIFY(m_root->click(item(body, "searchField")));
    // The letter case differs from the stored Zetaword on purpose: the search has to find it all
    // the same.
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("zetaWORD")));
    QCOMPARE(translations->searchString(), QStringLiteral("zetaWORD"));
    QVERIFY2(QTest::qWaitFor([&] { return !item(body, qPrintable(QStringLiteral("translation_") + other)); }, 5000),
        shown().constData());
    QQuickItem *const section = item(body, "section_beverages");
    QVERIFY(section);
    // Read from the page and not assumed, because the selectors can be changed by an earlier case.
    int const first = body->property("firstLanguage").toInt();
    int const second = body->property("secondLanguage").toInt();
    auto const text = [](QQuickItem *row, char const *name) {
        return RootWindowFixture::itemIn(row, QString::fromLatin1(name))->property("text").toString();
    };
    // The rows shown, top to bottom: text, first and second translation.
    auto const shownRows = [section, text] {
        // Child items are not promised to be in reading order, so they are sorted by their
        // vertical position. Hidden rows and children that are no translation rows are left out
        // below.
        QList<QQuickItem *> children = section->childItems();
        std::sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        QStringList rows;
        for (QQuickItem *child : children) {
            if (child->isVisible() && child->objectName().startsWith(QLatin1String("translation_"))) {
                // Joins name and fields into one string, such as translation_zz entry|zz
                // entry|Zetaword| followed by the second translation. Since the object name is
                // part of it, a reused row that took over only some of its new values makes the
                // comparison fail.
                rows << child->objectName() + QLatin1Char('|') + text(child, "originalText") + QLatin1Char('|')
                        + text(child, "firstTranslation") + QLatin1Char('|') + text(child, "secondTranslation");
            }
        }
        return rows;
    };
    // What the rows of the kind's texts in listed (all when empty) should show.
    auto const rowsOf = [&](QStringList const &listed) {
        QStringList rows;
        // The texts are fetched at each call. The list taken at the top of the case holds pointers
        // that must not be used after the discard below, when the texts are read again.
        for (TypedString *typed : translations->typedStringsFromType(TypedString::BeveragesNames)) {
            QString const original = typed->originalString();
            if (listed.isEmpty() || listed.contains(original)) {
                rows << QStringLiteral("translation_") + original + QLatin1Char('|') + original + QLatin1Char('|')
                        + typed->getTranslation(first) + QLatin1Char('|') + typed->getTranslation(second);
            }
        }
        return rows;
    };
    QCOMPARE(shownRows(), rowsOf({ wanted }));
    QString const otherSecond = beverages.at(0)->getTranslation(second);
    QVERIFY(m_root->click(item(item(body, qPrintable(QStringLiteral("translation_") + wanted)), "secondTranslation")));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("Zweitwort")));
    QCOMPARE(translations->translate(wanted, QLocale::Language(second), TypedString::BeveragesNames),
        QStringLiteral("Zweitwort"));
    // The row that now shows the found text may have shown this other one before. Its second
    // translation being unchanged tells that the typing went to the text the row lists now.
    QCOMPARE(translations->translate(other, QLocale::Language(second), TypedString::BeveragesNames), otherSecond);
    QCOMPARE(shownRows(), rowsOf({ wanted }));

    translations->setSearchString(QString());
    // QTRY_COMPARE evaluates both sides again until they agree or its time runs out, which leaves
    // the rows time to follow the change.
    QTRY_COMPARE(shownRows(), rowsOf({}));

    // Texts dropped while their rows are hidden: the rows show the texts read again.
    translations->setSearchString(QStringLiteral("zetaWORD"));
    QTRY_COMPARE(shownRows(), rowsOf({ wanted }));
    QMetaObject::invokeMethod(body, "discard");
    // Objects released with deleteLater are destroyed now and not at some later turn of the event
    // loop, so a row still bound to a dropped text would show it in the comparison below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    translations->setSearchString(QString());
    // Two empty lists would compare equal, so it is first made sure that there are texts to show.
    QVERIFY(!rowsOf({}).isEmpty());
    QTRY_COMPARE(shownRows(), rowsOf({}));
}

// The test class is declared in this source file, so the code moc generates for it has to be
// included after the class; without it the Q_OBJECT members would be undefined.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalConfiguration)
#include "tst_technicalconfiguration.moc"
