#include "RootWindowFixture.h"

#include "ConfigurationGroupFixture.h"
#include "HardwareSettings.h"
#include "Path.h"
#include "ProgramModelSettings.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "guimodule/GuiManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace {

// The technician backups, as models that offer them.
struct RecoverySettings : ProgramModelSettings
{
    using HardwareSettings::m_solidSmartResetAutoReset;
};

bool writeFile(QString const &name, QByteArray const &contents)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

// The recovery screen of a machine whose last configuration group cannot be opened, with a factory file, stored
// groups and a technician backup in their folders.
class TestStartupScreensRecovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void showsTheFileViewOnFactoryFiles();
    void fileListPerTab_data();
    void fileListPerTab();
    void nextWithoutSelectionChangesNothing();
    void refusedCallsShowTheManagersError_data();
    void refusedCallsShowTheManagersError();
    void factoryFileRestoredThenConfigurationChosen();
    void storedGroupLoaded();

private:
    // Stages the root's folders before the start; false when a file could not be written.
    bool stage();
    bool backUpStoredGroup();
    // The warnings collected, but for the expected complaint about the unreadable group files.
    QStringList warnings() const;
    ConfigurationManager *manager() const { return m_root->environment()->configurationManager(); }
    // The names the file browser shows, in its order.
    QStringList browserEntries() const;
    bool selectTab(QString const &tab);
    bool selectFile(QString const &name);
    // Taps "Next" and waits for the answer: the please-wait box gone and a toast.
    bool pressNext();

    std::unique_ptr<RootWindowFixture> m_root;
    QString m_brokenGroup;
    QString m_stageError;
    QString m_storedGroup;
};

bool TestStartupScreensRecovery::stage()
{
    auto fail = [this](QString const &step, QString const &error) {
        m_stageError = step + QLatin1Char(' ') + error;
        return false;
    };
    m_root->settings()->*(&RecoverySettings::m_solidSmartResetAutoReset) = true;

    Path const *paths = Path::instance();
    for (QString const &folder :
        { paths->configurationsFactoryPath(), paths->configurationsPath(), paths->configurationsBackupPath() })
        QDir().mkpath(folder);
    // Enciphered group files carry the model's group name as their suffix.
    QString const suffix = QLatin1Char('.') + QLatin1String(ProgramModelSettings::ConfigurationGroup);
    ConfigurationGroupFixture group;
    group.modelName = QString::fromLatin1(ProgramModelSettings::Name);
    group.loadable = true;
    QString error;
    // The factory file "Cafe", and a factory file that is no group at all.
    ConfigurationGroupFixture::Files const factory
        = group.build(paths->configurationsFactoryPath(), QStringLiteral("Cafe"), true, &error);
    if (factory.factory.isEmpty())
        return fail(QStringLiteral("factory"), error);
    QFile::remove(factory.plain);
    QFile::remove(factory.enciphered);
    if (!QFile::rename(factory.factory,
            paths->configurationsFactoryPath() + QStringLiteral("Cafe") + suffix + QStringLiteral(".factory"))
        || !writeFile(
            paths->configurationsFactoryPath() + QStringLiteral("Broken") + suffix + QStringLiteral(".factory"),
            QByteArray(2048, 'x')))
        return fail(QStringLiteral("factory files"), paths->configurationsFactoryPath());
    // The last group, which cannot be opened.
    m_brokenGroup = paths->configurationsPath() + QStringLiteral("Cafe") + suffix;
    if (!writeFile(m_brokenGroup, QByteArray(4096, '\x5a'))
        || !writeFile(paths->configurationsPath() + QStringLiteral("init.ini"),
            "[General]\nconfigurationGroup=Cafe" + suffix.toUtf8() + "\nconfigurationId=7\n"))
        return fail(QStringLiteral("last group"), m_brokenGroup);
    // A stored group, and a plain file of another model that the manager cannot decipher.
    ConfigurationGroupFixture::Files const stored
        = group.build(paths->configurationsPath(), QStringLiteral("Stored"), true, &error);
    if (stored.enciphered.isEmpty())
        return fail(QStringLiteral("stored"), error);
    QFile::remove(stored.plain);
    QFile::remove(stored.factory);
    m_storedGroup = paths->configurationsPath() + QStringLiteral("Stored") + suffix;
    if (!QFile::rename(stored.enciphered, m_storedGroup))
        return fail(QStringLiteral("stored name"), m_storedGroup);
    ConfigurationGroupFixture foreign;
    foreign.modelName = QStringLiteral("Tamber");
    foreign.signature = QStringLiteral("ZT-FOREIGN-SIGNATURE");
    if (foreign.build(paths->configurationsPath(), QStringLiteral("Foreign"), false, &error).plain.isEmpty())
        return fail(QStringLiteral("foreign"), error);
    return true;
}

// The technician's backup of the stored group, as the group makes it; after the start, which empties the backup
// folder of a new application version.
bool TestStartupScreensRecovery::backUpStoredGroup()
{
    ConfigurationGroup stored;
    return stored.setFilePath(m_storedGroup) && stored.backup(Path::instance()->configurationsBackupPath());
}

void TestStartupScreensRecovery::initTestCase()
{
    RootWindowOptions options;
    options.configuration = false;
    options.beforeStart = [this](TestPlatformEnvironment &) { return stage(); };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error() + QLatin1Char(' ') + m_stageError));
    QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(QLatin1Char('\n'))));
    QVERIFY(!manager()->hasConfigurationGroup());
    QVERIFY(backUpStoredGroup());
    QVERIFY(m_root->machine()->isFailureActive(FailureCommonList::FailureNoConfigurationLoaded));
    QCOMPARE(manager()->lastErrorCode(), 4);
    // The failure, raised during the machine's first transition, asks for a technical intervention, which the GUI
    // manager answers with the recovery screen.
    QTRY_COMPARE(m_root->machine()->state(), int(CpuStateMachine::StateTechnicalIntervention));
    QTRY_VERIFY(m_root->guiManager()->forceToFactoryModule()->visible());
}

void TestStartupScreensRecovery::cleanupTestCase() { m_root.reset(); }

void TestStartupScreensRecovery::init()
{
    QTRY_VERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("forceToFactoryUi"))));
    // The technician menu behind the screen is ready: no please-wait box in front of it.
    QTRY_VERIFY(!m_root->find(QStringLiteral("globalPleaseWaitDialog"))->property("visible").toBool());
    m_root->guiManager()->hideToast();
}

void TestStartupScreensRecovery::cleanup()
{
    QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(QLatin1Char('\n'))));
}

QStringList TestStartupScreensRecovery::warnings() const
{
    QStringList lines = m_root->warnings().warnings();
    // The complaint about the files that are no groups, which the cases write on purpose.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                    [](QString const &line) { return line.contains(QLatin1String("SimpleCrypt::decryptFileSmart")); }),
        lines.end());
    return lines;
}

QStringList TestStartupScreensRecovery::browserEntries() const
{
    QStringList names;
    QQuickItem *browser = m_root->item(QStringLiteral("groupFileBrowser"));
    if (!browser)
        return { QStringLiteral("no browser") };
    int const count = browser->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QQuickItem *entry = m_root->item(QStringLiteral("fileEntry%1").arg(index));
        if (!entry)
            continue;
        for (QQuickItem *child : entry->childItems()) {
            if (child->property("text").isValid())
                names << child->property("text").toString();
        }
    }
    return names;
}

// A busy machine (the whole suite side by side) can take seconds for a screen to answer.
static int const s_waitMs = 20000;

bool TestStartupScreensRecovery::selectTab(QString const &tab)
{
    if (!m_root->click(tab))
        return false;
    return QTest::qWaitFor([this, tab] { return m_root->item(tab)->property("active").toBool(); }, s_waitMs);
}

bool TestStartupScreensRecovery::selectFile(QString const &name)
{
    QQuickItem *browser = m_root->item(QStringLiteral("groupFileBrowser"));
    if (!QTest::qWaitFor([&] { return browserEntries().contains(name); }, s_waitMs))
        return false;
    int const index = browserEntries().indexOf(name);
    return m_root->click(QStringLiteral("fileEntry%1").arg(index)) && browser->property("isFileSelected").toBool();
}

bool TestStartupScreensRecovery::pressNext()
{
    QObject *pleaseWait = m_root->find(QStringLiteral("globalPleaseWaitDialog"));
    GuiManager *gui = m_root->guiManager();
    gui->hideToast();
    // The answer's toast shows for two seconds: on a busy machine it may be gone again before the please-wait box
    // is, so its showing is heard rather than looked for.
    bool toasted = false;
    QMetaObject::Connection const heard = QObject::connect(
        gui, &GuiManager::toastChanged, gui, [gui, &toasted] { toasted = toasted || gui->toastVisible(); });
    auto const stopHearing = qScopeGuard([heard] { QObject::disconnect(heard); });
    if (!m_root->click(QStringLiteral("forceToFactoryNextButton")) || !pleaseWait->property("visible").toBool())
        return false;
    return QTest::qWaitFor([&] { return !pleaseWait->property("visible").toBool() && toasted; }, s_waitMs);
}

// The title, the file view without a group, the factory tab chosen and the backup tab offered.
void TestStartupScreensRecovery::showsTheFileViewOnFactoryFiles()
{
    QQuickItem *title = m_root->item(QStringLiteral("forceToFactoryTitle"));
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(),
        QStringLiteral("Configuration group couldn't be loaded, please use one of the backup, or factory database."));
    QVERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("groupFileView"))));
    QVERIFY(!RootWindowFixture::isShown(m_root->item(QStringLiteral("configurationView"))));
    QVERIFY(!RootWindowFixture::isShown(m_root->item(QStringLiteral("forceToFactoryBackButton"))));
    QStringList const tabs
        = { QStringLiteral("factoryTab"), QStringLiteral("loadedGroupTab"), QStringLiteral("backupTab") };
    QStringList const texts = { QStringLiteral("Factory Settings"), QStringLiteral("Loaded ConfigurationGroup"),
        QStringLiteral("Technician Backup") };
    for (int index = 0; index < tabs.size(); ++index) {
        QQuickItem *tab = m_root->item(tabs.at(index));
        QVERIFY2(RootWindowFixture::isShown(tab), qPrintable(tabs.at(index)));
        QCOMPARE(tab->property("text").toString(), texts.at(index));
        QCOMPARE(tab->property("active").toBool(), index == 0);
    }
}

void TestStartupScreensRecovery::fileListPerTab_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("technician backups") << QStringLiteral("backupTab") << QStringList { QStringLiteral("Stored") };
    QTest::newRow("stored groups") << QStringLiteral("loadedGroupTab")
                                   << QStringList { QStringLiteral("Cafe"), QStringLiteral("Foreign"),
                                          QStringLiteral("Stored") };
    QTest::newRow("factory files") << QStringLiteral("factoryTab")
                                   << QStringList { QStringLiteral("Broken"), QStringLiteral("Cafe") };
}

// Each tab lists its folder's files of its kind, without folders and extensions; the tabs are one choice and a
// change drops the selection.
void TestStartupScreensRecovery::fileListPerTab()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, entries);

    QVERIFY(selectFile(browserEntries().value(0)));
    QVERIFY(selectTab(tab));
    for (QString const &other :
        { QStringLiteral("factoryTab"), QStringLiteral("loadedGroupTab"), QStringLiteral("backupTab") })
        QCOMPARE(m_root->item(other)->property("active").toBool(), other == tab);
    QVERIFY(!m_root->item(QStringLiteral("groupFileBrowser"))->property("isFileSelected").toBool());
    QTRY_VERIFY2(browserEntries().size() == entries.size(), qPrintable(browserEntries().join(QLatin1Char(','))));
    QStringList shown = browserEntries();
    for (int index = 0; index < shown.size(); ++index) {
        QVERIFY2(shown.at(index).startsWith(entries.at(index)), qPrintable(shown.join(QLatin1Char(','))));
        QVERIFY2(!shown.at(index).contains(QLatin1Char('.')), qPrintable(shown.at(index)));
    }
}

// Without a chosen file "Next" toasts and no group opens.
void TestStartupScreensRecovery::nextWithoutSelectionChangesNothing()
{
    QVERIFY(selectTab(QStringLiteral("loadedGroupTab")));
    QVERIFY(pressNext());
    QCOMPARE(m_root->guiManager()->toastText(), QStringLiteral("Please select a Configuration Group"));
    QVERIFY(!manager()->hasConfigurationGroup());
    QVERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("groupFileView"))));
}

void TestStartupScreensRecovery::refusedCallsShowTheManagersError_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("file");

    QTest::newRow("plain group of another model") << QStringLiteral("loadedGroupTab") << QStringLiteral("Foreign");
    QTest::newRow("last group, unreadable") << QStringLiteral("loadedGroupTab") << QStringLiteral("Cafe");
    QTest::newRow("factory file that is no group") << QStringLiteral("factoryTab") << QStringLiteral("Broken");
}

// The manager's own checks refuse the file: its last error is toasted and no group opens.
void TestStartupScreensRecovery::refusedCallsShowTheManagersError()
{
    QFETCH(QString, tab);
    QFETCH(QString, file);

    QVERIFY(selectTab(tab));
    QVERIFY(selectFile(file));
    QVERIFY(pressNext());
    QVERIFY(!manager()->hasConfigurationGroup());
    QVERIFY(!manager()->lastErrorString().isEmpty());
    QCOMPARE(m_root->guiManager()->toastText(), manager()->lastErrorString());
    QVERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("groupFileView"))));
}

// The factory file replaces the group and opens it; its configurations are listed, "Next" wants one, "Back"
// closes the group again.
void TestStartupScreensRecovery::factoryFileRestoredThenConfigurationChosen()
{
    QVERIFY(selectTab(QStringLiteral("factoryTab")));
    QVERIFY(selectFile(QStringLiteral("Cafe")));
    QVERIFY(pressNext());
    QCOMPARE(m_root->guiManager()->toastText(), QStringLiteral("Configuration group restored and opened"));
    QVERIFY(manager()->hasConfigurationGroup());
    QCOMPARE(QFileInfo(manager()->configurationGroup()->filePath()).canonicalFilePath(),
        QFileInfo(m_brokenGroup).canonicalFilePath());
    QTRY_VERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("configurationView"))));
    QVERIFY(!RootWindowFixture::isShown(m_root->item(QStringLiteral("groupFileView"))));

    for (int id : ConfigurationGroupFixture::configurationIds()) {
        QQuickItem *entry = m_root->item(QStringLiteral("configuration_%1").arg(id));
        QVERIFY2(entry, qPrintable(QString::number(id)));
        QStringList texts;
        for (QQuickItem *column : entry->childItems()) {
            for (QQuickItem *text : column->childItems())
                texts << text->property("text").toString();
        }
        Configuration const *configuration = manager()->configurationGroup()->configuration(id);
        QCOMPARE(texts,
            QStringList(
                { configuration->label(), QStringLiteral("(#%1) %2").arg(id).arg(configuration->description()) }));
    }

    QVERIFY(pressNext());
    QCOMPARE(m_root->guiManager()->toastText(), QStringLiteral("Please select a Configuration"));
    QVERIFY(!manager()->hasConfiguration());

    QVERIFY(m_root->click(QStringLiteral("forceToFactoryBackButton")));
    QTRY_VERIFY(!manager()->hasConfigurationGroup());
    QTRY_VERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("groupFileView"))));
}

// A stored group is opened as it is; choosing a configuration loads it.
void TestStartupScreensRecovery::storedGroupLoaded()
{
    QVERIFY(selectTab(QStringLiteral("loadedGroupTab")));
    QVERIFY(selectFile(QStringLiteral("Stored")));
    QVERIFY(pressNext());
    QCOMPARE(m_root->guiManager()->toastText(), QStringLiteral("Configuration group load successfully"));
    QVERIFY(manager()->hasConfigurationGroup());
    QCOMPARE(manager()->configurationGroup()->filePath(), QFileInfo(m_storedGroup).absoluteFilePath());

    // The configurations are listed once their view shows; the tap chooses one.
    int const id = ConfigurationGroupFixture::SecondConfigurationId;
    QTRY_VERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("configurationView"))));
    QVERIFY(m_root->click(QStringLiteral("configuration_%1").arg(id)));
    QTRY_COMPARE(m_root->item(QStringLiteral("forceToFactoryUi"))->property("selectedConfigurationId").toInt(), id);
    QVERIFY(pressNext());
    QCOMPARE(m_root->guiManager()->toastText(), QStringLiteral("Configuration group restored and opened"));
    QVERIFY(manager()->hasConfiguration());
    QCOMPARE(manager()->configuration()->id(), id);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestStartupScreensRecovery)
#include "tst_startupscreens_recovery.moc"
