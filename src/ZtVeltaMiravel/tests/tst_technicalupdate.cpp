#include "OutsideUpdater.h"
#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "filesystemutility/FileSystemUtility.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "localserver/LocalUpdater.h"
#include "localserver/ZtIpc.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "updater/UpdaterStatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlContext>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

QString const ConfirmDialog = QStringLiteral("globalConfirmDialog");
// TextInput.Password of Qt Quick.
int const PasswordEcho = 2;

QQuickItem *row(QQuickItem *body, char const *name) { return TechnicalPagesHost::row(body, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

// The item of that objectName inside a row of the page.
QQuickItem *inRow(QQuickItem *body, char const *rowName, char const *name)
{
    return RootWindowFixture::itemIn(row(body, rowName), QString::fromLatin1(name));
}

} // namespace

// The software update page in the program's root window over the NewFenzo definition, with an updater process of
// its own on the platform's local socket: the page follows the link's connection, shows what the updater
// reports and sends it the technician's parameters and commands.
class TestTechnicalUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void availability_data();
    void availability();
    void followsTheUpdatersConnection();
    void applicationVersionRow_data();
    void applicationVersionRow();
    void updateProgressAndResult_data();
    void updateProgressAndResult();
    void updaterUpdateStartsAtOnce();
    void usbFolderCheck();
    void usbFolderWithoutStick();
    void ftpParametersAndRemoteCheck();

private:
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    LocalUpdater *link() const { return m_root->environment()->localUpdater(); }
    UpdaterStatus *status() const { return link()->updaterStatus(); }
    FileSystemUtility *files() const { return m_root->environment()->fileSystemUtility(); }
    ServiceMenuModule *module() const { return m_root->guiManager()->serviceMenuModule(); }
    QString socketPath() const { return m_tmp->filePath(QString::fromLatin1(ZtIpc::applicationLocalServer)); }
    // Starts an updater process on the socket and waits until the application knows it.
    bool connectUpdater();
    void disconnectUpdater();
    // What the updater received since the last call.
    QByteArray newlyReceived();
    // Waits until the updater received exactly these lines after the last call.
    bool receives(QByteArray const &lines);
    // A chunk written by the updater, waited for until the application decoded it.
    bool tell(QByteArray const &lines, std::function<bool()> const &decoded);
    QQuickItem *open() { return m_pages->open(MenuItem::ActionSwUpdate); }
    void mountStick(QString const &folder);
    // Touches a text field and enters the text on the keyboard or keypad it opens.
    bool enter(QQuickItem *body, char const *rowName, QString const &text);

    std::unique_ptr<QTemporaryDir> m_tmp;
    QByteArray m_savedTmpDir;
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<SystemRootFixture> m_system;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<OutsideUpdater> m_updater;
    int m_seen = 0;
    QTemporaryDir m_stick;
    QVariant m_debugMode;
};

void TestTechnicalUpdate::initTestCase()
{
    // The socket's folder, private to this program and short (a socket path is limited to about 100 bytes).
    m_tmp = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/zt-up-XXXXXX"));
    QVERIFY(m_tmp->isValid());
    m_savedTmpDir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_tmp->path()));
    QVERIFY(m_stick.isValid());
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(QFileInfo::exists(socketPath()));
    QVERIFY(m_root->environment()->configuration());
    m_root->environment()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    m_system = std::make_unique<SystemRootFixture>();
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    m_debugMode = context()->contextProperty(QStringLiteral("isDebugMode"));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalUpdate::cleanupTestCase()
{
    disconnectUpdater();
    m_pages.reset();
    m_root.reset();
    m_system.reset();
    qputenv("TMPDIR", m_savedTmpDir);
}

void TestTechnicalUpdate::init()
{
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    context()->setContextProperty(QStringLiteral("isDebugMode"), true);
    status()->setLocalUpdateUrl(QUrl());
    status()->setFtpUpdateUrl(QString());
    status()->setFtpPort(0);
    status()->setFtpLogin(QString());
    status()->setFtpPassword(QString());
    status()->setUpdateLocationType(UpdaterStatus::LocalFile);
    QVERIFY(connectUpdater());
}

void TestTechnicalUpdate::cleanup()
{
    for (QString const &name : { ConfirmDialog, QStringLiteral("globalKeyboard"), QStringLiteral("globalKeypad") }) {
        if (QObject *dialog = m_root->find(name))
            QMetaObject::invokeMethod(dialog, "close");
    }
    if (QObject *folders = m_root->find(QStringLiteral("updateFolderDialog")))
        QMetaObject::invokeMethod(folders, "close");
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    RootWindowFixture::processEvents();
    mountStick(QString());
    context()->setContextProperty(QStringLiteral("isDebugMode"), m_debugMode);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

bool TestTechnicalUpdate::connectUpdater()
{
    if (m_updater && link()->isConnected())
        return true;
    disconnectUpdater();
    m_updater = std::make_unique<OutsideUpdater>(socketPath(), QByteArrayList { "2\n" });
    m_seen = 0;
    if (!m_updater->start())
        return false;
    // The application answers the updater's identification with its version line.
    if (!QTest::qWaitFor([this] { return link()->isConnected() && m_updater->received().startsWith("5 "); }, 10000)) {
        qWarning() << "The updater got" << m_updater->received() << m_updater->status();
        return false;
    }
    m_seen = m_updater->received().size();
    return true;
}

void TestTechnicalUpdate::disconnectUpdater()
{
    if (!m_updater)
        return;
    m_updater->finish();
    m_updater.reset();
    if (!QTest::qWaitFor([this] { return !link()->isConnected(); }, 10000))
        qWarning() << "The updater is still connected";
}

QByteArray TestTechnicalUpdate::newlyReceived()
{
    QByteArray const all = m_updater ? m_updater->received() : QByteArray();
    QByteArray const fresh = all.mid(m_seen);
    m_seen = all.size();
    return fresh;
}

bool TestTechnicalUpdate::receives(QByteArray const &lines)
{
    bool const arrived = QTest::qWaitFor(
        [this, &lines] { return m_updater && m_updater->received().size() >= m_seen + lines.size(); }, 10000);
    QByteArray const fresh = newlyReceived();
    if (!arrived || fresh != lines)
        qWarning() << "The updater received" << fresh << "instead of" << lines;
    return arrived && fresh == lines;
}

bool TestTechnicalUpdate::tell(QByteArray const &lines, std::function<bool()> const &decoded)
{
    m_updater->write(lines);
    return QTest::qWaitFor(decoded, 10000);
}

void TestTechnicalUpdate::mountStick(QString const &folder)
{
    m_system->setOutput(QStringLiteral("mount -t vfat"),
        folder.isEmpty() ? QByteArray() : QStringLiteral("/dev/sdb1 on %1 type vfat (rw)\n").arg(folder).toUtf8());
    files()->updateUsbPath();
}

bool TestTechnicalUpdate::enter(QQuickItem *body, char const *rowName, QString const &text)
{
    QQuickItem *field = inRow(body, rowName, "rowTextField");
    if (!field || !m_root->click(field))
        return false;
    if (!field->property("isDecimalKeyboard").toBool())
        return m_pages->typeOnKeyboard(text);
    QObject *keypad = m_root->find(QStringLiteral("globalKeypad"));
    if (!keypad || !QTest::qWaitFor([keypad] { return keypad->property("visible").toBool(); }, 5000))
        return false;
    keypad->setProperty("text", text);
    RootWindowFixture::call(keypad, "enter");
    return QTest::qWaitFor([keypad] { return !keypad->property("visible").toBool(); }, 5000);
}

void TestTechnicalUpdate::availability_data()
{
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("toast");

    QTest::newRow("release build") << false << false << QStringLiteral("Not implemented yet");
    QTest::newRow("debug build") << true << true << QString();
}

void TestTechnicalUpdate::availability()
{
    QFETCH(bool, debug);
    QFETCH(bool, available);
    QFETCH(QString, toast);

    context()->setContextProperty(QStringLiteral("isDebugMode"), debug);
    MenuItem *entry = m_pages->entry(MenuItem::ActionSwUpdate);
    QVERIFY(entry);
    QCOMPARE(entry->property("title").toString(), QStringLiteral("SW Update"));
    QCOMPARE(entry->availabilityCondition(), available);
    if (!available) {
        // With a configuration loaded, the touch explains the build and asks for no configuration.
        QStringList toasts;
        QMetaObject::Connection const shown = QObject::connect(m_root->guiManager(), &GuiManager::toastChanged,
            [this, &toasts] { toasts.append(m_root->guiManager()->toastText()); });
        m_pages->markToast();
        entry->availabilityError();
        QVERIFY(m_pages->toasted(toast));
        QObject::disconnect(shown);
        QCOMPARE(toasts.filter(QStringLiteral("configuration")), QStringList());
    }
}

// Without the updater the page is dimmed and says so when shown; it comes alive when the updater connects, and
// its menu description follows.
void TestTechnicalUpdate::followsTheUpdatersConnection()
{
    MenuItem *entry = m_pages->entry(MenuItem::ActionSwUpdate);
    QCOMPARE(entry->property("description").toString(), QStringLiteral("Updater status => available"));
    disconnectUpdater();
    QVERIFY(!link()->isConnected());
    QCOMPARE(entry->property("description").toString(), QStringLiteral("Updater status => unavailable"));

    m_pages->markToast();
    QQuickItem *body = open();
    QVERIFY(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Updater is not available")));
    QQuickItem *rows = row(body, "updateRows");
    QVERIFY(!rows->isEnabled());
    QVERIFY(rows->opacity() < 1);
    // A touch on the check does nothing while nobody listens.
    QVERIFY(!link()->checkRemoteUpdates());

    QVERIFY(connectUpdater());
    QTRY_VERIFY(rows->isEnabled());
    QCOMPARE(rows->opacity(), 1.0);
    QCOMPARE(entry->property("description").toString(), QStringLiteral("Updater status => available"));
    QVERIFY(m_root->click(row(body, "checkRemote")));
    QVERIFY(receives("2 2 -  12   \n3 1 \n"));
}

void TestTechnicalUpdate::applicationVersionRow_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QByteArray>("statusLine");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("text");

    QString const update = QStringLiteral("Update Application");
    QString const updateText = QStringLiteral("Are you sure you want to update? \n The application will be restarted");
    QString const downgrade = QStringLiteral("Downgrade Application");
    QString const downgradeText
        = QStringLiteral("Are you sure you want to downgrade? \n The application will be restarted");
    QTest::newRow("upgrade") << "1.4.13" << QByteArray("1 1 1 0 none 1.4.14 \n") << "Confirm update to 1.4.14" << update
                             << updateText;
    // As text "1.9.0" sorts after "1.10.0"; as versions it is older.
    QTest::newRow("two-digit part is an upgrade")
        << "1.9.0" << QByteArray("1 1 1 0 none 1.10.0 \n") << "Confirm update to 1.10.0" << update << updateText;
    QTest::newRow("downgrade") << "1.10.0" << QByteArray("1 1 1 0 none 1.9.2 \n") << "Confirm downgrade to 1.9.2"
                               << downgrade << downgradeText;
    QTest::newRow("nothing offered") << "1.4.13" << QByteArray("1 1 0 0 none 1.4.13 \n") << QString() << QString()
                                     << QString();
}

// The version rows as the updater reports them; the application's button asks before it starts the update.
void TestTechnicalUpdate::applicationVersionRow()
{
    QFETCH(QString, current);
    QFETCH(QByteArray, statusLine);
    QFETCH(QString, button);
    QFETCH(QString, question);
    QFETCH(QString, text);

    QByteArray const versions = "7 " + current.toLatin1() + " 2.0.1 \n";
    QVERIFY(tell(versions + statusLine + "1 2 0 0 none 2.0.1 \n", [this, current] {
        return status()->applicationCurrentVersion() == current && !status()->updaterUpdateAvailable();
    }));
    QQuickItem *body = open();
    QVERIFY(body);
    QCOMPARE(inRow(body, "applicationVersion", "rowText")->property("text").toString(), current);
    QCOMPARE(inRow(body, "updaterVersion", "rowText")->property("text").toString(), QStringLiteral("2.0.1"));
    QVERIFY(shown(inRow(body, "updaterVersion", "noUpdates")));
    QVERIFY(!shown(inRow(body, "updaterVersion", "updateButton")));
    QQuickItem *updateButton = inRow(body, "applicationVersion", "updateButton");
    if (button.isEmpty()) {
        QVERIFY(!shown(updateButton));
        QVERIFY(shown(inRow(body, "applicationVersion", "noUpdates")));
        return;
    }
    QVERIFY(shown(updateButton));
    QVERIFY(!shown(inRow(body, "applicationVersion", "noUpdates")));
    QCOMPARE(updateButton->property("text").toString(), button);
    // The program never reaches the page (no updater beside it on the desktop): its picture is taken here.
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("upgrade"))
        QVERIFY(!m_pages->picture(QStringLiteral("swupdate")).isEmpty());

    QVERIFY(m_root->click(updateButton));
    QObject *dialog = m_root->find(ConfirmDialog);
    QTRY_VERIFY(m_pages->dialogShown("globalConfirmDialog"));
    QCOMPARE(dialog->property("title").toString(), question);
    QCOMPARE(dialog->property("text").toString(), text);
    // Cancelled: nothing goes to the updater (the link keeps its order: the confirmed start arrives alone).
    QVERIFY(m_pages->answerQuestion(QStringLiteral("cancelButton"), true));
    QVERIFY(!shown(row(body, "updateLayer")));

    QVERIFY(m_root->click(updateButton));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(receives("3 3 1 \n"));
    QVERIFY(shown(row(body, "updateLayer")));
    QVERIFY(tell("4 1 0 \n", [body] { return !shown(row(body, "updateLayer")); }));
}

void TestTechnicalUpdate::updateProgressAndResult_data()
{
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<QString>("toast");

    QTest::newRow("success") << QByteArray("4 1 0 \n") << QStringLiteral("Update succeed");
    QTest::newRow("failure") << QByteArray("4 1 7 \n") << QStringLiteral("Update failed with error 7");
}

// The modal layer from the start to the updater's result: its first line follows the progress, the menu's
// inactivity timer is ignored meanwhile, the result closes it with its toast.
void TestTechnicalUpdate::updateProgressAndResult()
{
    QFETCH(QByteArray, result);
    QFETCH(QString, toast);

    QVERIFY(tell("7 1.4.13 2.0.1 \n1 1 1 0 none 1.4.14 \n",
        [this] { return status()->applicationUpdateVersion() == QLatin1String("1.4.14"); }));
    QQuickItem *body = open();
    QVERIFY(body);
    QQuickItem *layer = row(body, "updateLayer");
    QQuickItem *progress = row(body, "updateProgressText");
    QVERIFY(!shown(layer));
    QVERIFY(!module()->isIgnoreInactivityTimer());

    QVERIFY(m_root->click(inRow(body, "applicationVersion", "updateButton")));
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QVERIFY(receives("3 3 1 \n"));
    QVERIFY(shown(layer));
    QCOMPARE(progress->property("text").toString(), QStringLiteral("Updating..."));
    QCOMPARE(row(body, "updateWaitText")->property("text").toString(), QStringLiteral("Please wait during the update"));
    QVERIFY(module()->isIgnoreInactivityTimer());

    QVERIFY(tell("6 2 40 \n",
        [progress] { return progress->property("text").toString() == QLatin1String("Downloading...  40%"); }));
    QVERIFY(tell("6 2 75 \n",
        [progress] { return progress->property("text").toString() == QLatin1String("Downloading...  75%"); }));
    QVERIFY(tell(
        "6 3 90 \n", [progress] { return progress->property("text").toString() == QLatin1String("Installing..."); }));
    QVERIFY(shown(layer));

    m_pages->markToast();
    m_updater->write(result);
    QVERIFY(m_pages->toasted(toast));
    QVERIFY(!shown(layer));
    QVERIFY(!module()->isIgnoreInactivityTimer());
}

// The updater's own update has no question; progress reported by the updater opens the layer by itself.
void TestTechnicalUpdate::updaterUpdateStartsAtOnce()
{
    QVERIFY(tell("7 1.4.13 2.0.1 \n1 2 1 0 none 2.1.0 \n", [this] { return status()->updaterUpdateAvailable(); }));
    QQuickItem *body = open();
    QVERIFY(body);
    QQuickItem *button = inRow(body, "updaterVersion", "updateButton");
    QVERIFY(shown(button));
    QCOMPARE(button->property("text").toString(), QStringLiteral("update to 2.1.0"));
    QVERIFY(m_root->click(button));
    QVERIFY(!m_pages->dialogShown("globalConfirmDialog"));
    QVERIFY(receives("3 3 2 \n"));
    QVERIFY(shown(row(body, "updateLayer")));
    QVERIFY(tell("4 2 0 \n", [body] { return !shown(row(body, "updateLayer")); }));

    // An update the page did not start (reported under way) shows the layer too.
    QVERIFY(tell("6 2 10 \n", [body] { return shown(row(body, "updateLayer")); }));
    QCOMPARE(row(body, "updateProgressText")->property("text").toString(), QStringLiteral("Downloading...  10%"));
    QVERIFY(module()->isIgnoreInactivityTimer());
    QVERIFY(tell("4 2 3 \n", [body] { return !shown(row(body, "updateLayer")); }));
    QVERIFY(!module()->isIgnoreInactivityTimer());
}

// A folder chosen on the stick becomes the update location, is sent to the updater and checked there.
void TestTechnicalUpdate::usbFolderCheck()
{
    QString const folder = m_stick.filePath(QStringLiteral("update-1.4.14"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(m_stick.filePath(QStringLiteral("other"))));
    QFile noise(m_stick.filePath(QStringLiteral("readme.txt")));
    QVERIFY(noise.open(QIODevice::WriteOnly));
    noise.close();
    mountStick(m_stick.path());
    QVERIFY(files()->isUsbDeviceAvailable());

    QQuickItem *body = open();
    QVERIFY(body);
    QVERIFY(!shown(row(body, "usbFolder")));
    QVERIFY(m_root->click(row(body, "selectFolder")));
    QQuickItem *dialog = m_root->item(QStringLiteral("updateFolderDialog"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Choose the folder containing update"));
    // Only the stick, only its folders.
    QObject *browser = dialog->property("browser").value<QObject *>();
    QVERIFY(browser);
    QCOMPARE(QDir::cleanPath(browser->property("folder").toString()), QDir::cleanPath(m_stick.path()));
    QVERIFY(!shown(RootWindowFixture::itemIn(dialog, QStringLiteral("usbButton"))));
    QVERIFY(!browser->property("showFiles").toBool());

    browser->setProperty("folder", folder);
    QVERIFY(m_root->click(dialog, QStringLiteral("okButton")));
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(status()->localUpdateUrl().toLocalFile(), folder);
    QCOMPARE(status()->updateLocationType(), UpdaterStatus::LocalFile);
    QVERIFY(receives("2 1 " + QFile::encodeName(folder) + "  0   \n3 2 \n"));
    QVERIFY(shown(row(body, "usbFolder")));
    QCOMPARE(row(body, "usbFolder")->property("text").toString(), QStringLiteral("Folder : ") + folder);
}

// Without a stick the folder dialog has nothing to offer and nothing is sent.
void TestTechnicalUpdate::usbFolderWithoutStick()
{
    mountStick(QString());
    QQuickItem *body = open();
    QVERIFY(body);
    QVERIFY(m_root->click(row(body, "selectFolder")));
    QQuickItem *dialog = m_root->item(QStringLiteral("updateFolderDialog"));
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(shown(RootWindowFixture::itemIn(dialog, QStringLiteral("noUsbText"))));
    QVERIFY(!RootWindowFixture::itemIn(dialog, QStringLiteral("okButton"))->isEnabled());
    QVERIFY(m_root->click(dialog, QStringLiteral("cancelButton")));
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(status()->localUpdateUrl().isEmpty());
    // Nothing went before the next command.
    QVERIFY(m_root->click(row(body, "checkRemote")));
    QVERIFY(receives("2 2 -  12   \n3 1 \n"));
}

// The FTP fields write into the status at once (the port starts at 12 in debug builds, a value with a blank is
// refused and the field shows the kept one); the password is masked on the page and on the keyboard and never
// logged; the check sends the parameters, then the remote check.
void TestTechnicalUpdate::ftpParametersAndRemoteCheck()
{
    QString const password = QStringLiteral("Pw0rd-4711");
    m_root->clearLogs();
    QQuickItem *body = open();
    QVERIFY(body);
    QCOMPARE(inRow(body, "ftpPort", "rowTextField")->property("text").toString(), QStringLiteral("12"));

    QVERIFY(enter(body, "ftpAddress", QStringLiteral("updates.example.org/zt")));
    QCOMPARE(status()->ftpUpdateUrl(), QStringLiteral("updates.example.org/zt"));
    QVERIFY(enter(body, "ftpPort", QStringLiteral("2121")));
    QCOMPARE(status()->ftpPort(), 2121);
    QVERIFY(enter(body, "ftpLogin", QStringLiteral("tech")));
    QCOMPARE(status()->ftpLogin(), QStringLiteral("tech"));
    QVERIFY(enter(body, "ftpLogin", QStringLiteral("two words")));
    QCOMPARE(status()->ftpLogin(), QStringLiteral("tech"));
    QCOMPARE(inRow(body, "ftpLogin", "rowTextField")->property("text").toString(), QStringLiteral("tech"));

    QQuickItem *passwordField = inRow(body, "ftpPassword", "rowTextField");
    QCOMPARE(passwordField->property("echoMode").toInt(), PasswordEcho);
    QVERIFY(m_root->click(passwordField));
    QObject *keyboard = m_root->find(QStringLiteral("globalKeyboard"));
    QTRY_VERIFY(keyboard->property("visible").toBool());
    QCOMPARE(keyboard->property("echoMode").toInt(), PasswordEcho);
    QVERIFY(m_pages->typeOnKeyboard(password));
    QCOMPARE(status()->ftpPassword(), password);

    QVERIFY(m_root->click(row(body, "checkRemote")));
    QCOMPARE(status()->updateLocationType(), UpdaterStatus::Ftp);
    QVERIFY(receives("2 2 - updates.example.org/zt 2121 tech " + password.toLatin1() + " \n3 1 \n"));
    for (LogLevel::Level level : { LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error }) {
        for (QString const &line : m_root->logs(level))
            QVERIFY2(!line.contains(password), qPrintable(line));
    }
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalUpdate)
#include "tst_technicalupdate.moc"
