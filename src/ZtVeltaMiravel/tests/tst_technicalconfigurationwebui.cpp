/*
 * Runs one factory restore of a configuration group in a program without the native GUI and checks
 * that the launcher's web UI files return to factory content with it. initTestCase() starts the
 * root window and then the pages built on it; the case puts factory copies on disk, applies a
 * custom web UI configuration, restores the group through the page and reads the launcher's files
 * back. The launcher's file paths and the toast text are shared with the running program, so the
 * case sets both to a known state before the restore.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "GuiTestMain.h"

#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/GuiManager.h"
#include "launcher/LauncherConnector.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// The custom configuration written later has other content, so reading one of these back proves
// that the restore put it there.
QByteArray const FactoryConfig = QByteArrayLiteral("{ \"factory\": true }\n");
QByteArray const FactoryImage = QByteArrayLiteral("factory image\n");

// Creates the missing folders first, since QFile does not. Returns false when the file does not
// open or takes fewer bytes than given.
bool writeFile(QString const &path, QByteArray const &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// A missing or unreadable file gives an empty array, which differs from both factory contents, so
// a comparison fails instead of passing by accident.
QByteArray readFile(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The group restore page of a program started with the web interface ("--nogui"): a restore from a factory copy
// puts the web UI's factory configuration and program image in the launcher's place as well.
class TestTechnicalConfigurationWebui : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void factoryRestoreResetsTheWebUi();

private:
    ConfigurationManager *manager() const { return m_root->environment()->configurationManager(); }
    GuiCustomization *customization() const
    {
        // value() gives null when the context property is absent or of another type;
        // initTestCase() checks for that once.
        return m_root->environment()->rootContext()->contextProperty("guiCustomization").value<GuiCustomization *>();
    }
    QByteArray shown() const
    {
        // Joins the last toast and the confirm dialog's question, so that a failed wait reports
        // how far the restore got.
        QObject *question = m_root->find(QStringLiteral("globalConfirmDialog"));
        return (m_pages->toast() + QStringLiteral(" | ") + question->property("text").toString()).toUtf8();
    }

    // The pages are built on the root window. Declared in this order, they are also destroyed
    // before it when cleanupTestCase() has not run.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

void TestTechnicalConfigurationWebui::initTestCase()
{
    // Without FORCE_NATIVE, so that "--nogui" holds.
    RootWindowOptions options;
    options.launcherEnvironment = QByteArrayLiteral("DISABLE_WATCHDOG=1\n"
                                                    "CANBUS_SIMULATION=1\n"
                                                    "PAYMENT_SIMULATION=1\n"
                                                    "CUPSENSOR_SIMULATION=1\n");
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    // The premise of the case: with the native GUI in use, the launcher's web UI files would not
    // be what it sets out to test.
    QVERIFY(!m_root->guiManager()->useNativeGUI());
    QVERIFY(manager()->configuration());
    manager()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    QVERIFY(customization());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // With no warning left from the start, one found at the end of the case comes from the case
    // itself.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalConfigurationWebui::cleanupTestCase()
{
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalConfigurationWebui::factoryRestoreResetsTheWebUi()
{
    LauncherConnector *launcher = LauncherConnector::instance();
    QString const launcherConfig = launcher->webuiConfigFileInfo().absoluteFilePath();
    QString const launcherImage = launcher->webuiAppImageTmpFileInfo().absoluteFilePath();
    // Checked before the first write, because the case overwrites this file: it must lie under the
    // application path of this run.
    QVERIFY2(launcherConfig.startsWith(QDir(Path::instance()->applicationPath()).absolutePath()),
        qPrintable(launcherConfig));
    QVERIFY(QDir().mkpath(QFileInfo(launcherConfig).absolutePath()));
    QVERIFY(QDir().mkpath(QFileInfo(launcherImage).absolutePath()));
    QString const factory = Path::instance()->webuiCustomFactoryPath();
    // The factory name is the launcher's file name plus ".factory", joined straight to the folder,
    // which therefore has to end with a separator. The image takes its name from the final file,
    // while the restored image is read back at the temporary path.
    QVERIFY(
        writeFile(factory + launcher->webuiConfigFileInfo().fileName() + QStringLiteral(".factory"), FactoryConfig));
    QVERIFY(
        writeFile(factory + launcher->webuiAppImageFileInfo().fileName() + QStringLiteral(".factory"), FactoryImage));
    // A custom web-UI configuration is applied.
    QString const custom
        = QStringLiteral("custom") + GuiCustomization::webuiCustomConfigFileFilters().constFirst().mid(1);
    QVERIFY(writeFile(QDir(Path::instance()->webuiCustomConfigPath()).filePath(custom), "{ \"custom\": true }\n"));
    // The file was written after the program started, so the list has to be read again; otherwise
    // indexOf() could give -1.
    customization()->refreshWebuiCustomConfigFiles();
    int const index = customization()->webuiCustomConfigFiles().indexOf(custom);
    QVERIFY(index >= 0);
    QVERIFY(customization()->selectWebuiCustomConfig(index));
    QCOMPARE(customization()->webuiCustomConfigFileName(), custom);
    QTRY_VERIFY2(m_pages->toast().contains(QStringLiteral("Restarting Web UI ...")), qPrintable(m_pages->toast()));
    QVERIFY(writeFile(launcherConfig, "{ \"custom\": true }\n"));
    QFile::remove(launcherImage);

    QString const group = manager()->configurationGroup()->filePath();
    QString const factoryFolder = Path::instance()->configurationsFactoryPath();
    QVERIFY(QDir().mkpath(factoryFolder));
    // Same naming rule as for the web UI files. QFile::copy() refuses to overwrite, so a copy left
    // in the folder would fail the next check.
    QString const factoryCopy = factoryFolder + QFileInfo(group).fileName() + QStringLiteral(".factory");
    QVERIFY(QFile::copy(group, factoryCopy));

    // The restart message of the custom configuration has been shown by now; the last comparison
    // expects just the two lines of the restore.
    m_pages->markToast();
    QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionRestoreGroup);
    QVERIFY(body);
    QQuickItem *browser = RootWindowFixture::itemIn(body, QStringLiteral("restoreBrowser"));
    QString const name = QFileInfo(group).baseName();
    // Polled until the list holds the group's entry. The count is read again on each try and
    // entries not created yet are skipped; the first match is chosen and ends the wait.
    auto choose = [&] {
        int const count = browser->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem *entry = RootWindowFixture::itemIn(browser, QStringLiteral("fileEntry%1").arg(i));
            if (entry && TechnicalPagesHost::visibleTexts(entry).contains(name)) {
                RootWindowFixture::call(browser, "choose", { i });
                return true;
            }
        }
        return false;
    };
    // The copy is named after the group's file, not its signature: listed with all groups.
    RootWindowFixture::itemIn(body, QStringLiteral("showAllGroupsRow"))->setProperty("checked", true);
    QVERIFY2(QTest::qWaitFor(choose, 5000), shown().constData());
    QVERIFY(m_root->click(RootWindowFixture::itemIn(body, QStringLiteral("restoreButton"))));
    QVERIFY2(QTest::qWaitFor([&] { return m_pages->dialogShown("globalConfirmDialog"); }, 5000), shown().constData());
    QVERIFY2(m_pages->answerQuestion(QStringLiteral("confirmButton"), true), shown().constData());
    // The cleared custom name is the sign that the restore has reached the web UI, so the files
    // are read after it.
    QVERIFY2(QTest::qWaitFor([&] { return customization()->webuiCustomConfigFileName().isEmpty(); }, 10000),
        shown().constData());
    // The web UI runs its factory files again, and restarts.
    QCOMPARE(readFile(launcherConfig), FactoryConfig);
    QCOMPARE(readFile(launcherImage), FactoryImage);
    QCOMPARE(customization()->webuiCustomAppImageFileName(), QString());
    // Both are told, the restore first.
    QTRY_VERIFY2(
        m_pages->toast() == QStringLiteral("Configuration group restored to default database\nRestarting Web UI ..."),
        shown().constData());
    // Removed so that the folder offers no factory copy of this group afterwards.
    QFile::remove(factoryCopy);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

ZT_ROOT_WINDOW_NOGUI_TEST_MAIN(TestTechnicalConfigurationWebui)

#include "tst_technicalconfigurationwebui.moc"
