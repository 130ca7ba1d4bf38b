#include "GuiManagerFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "erogation/ErogationManager.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/GuiManager.h"
#include "guimodule/GuiTimer.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/PlaylistController.h"
#include "guimodule/ServiceMenuModule.h"
#include "guimodule/UserActivityMonitoring.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "media/VideoPlaylist.h"
#include "newsfeeds/NewsFeeds.h"
#include "payment/Payment.h"
#include "product/Product.h"
#include "product/Promotion.h"
#include "reboot/RebootManager.h"
#include "userselection/UserSelectionManager.h"
#include "weather/Weather.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

// The GUI level over the real core: the core objects' signals reach the GUI objects, the configured GUI package
// is selected on every configuration change, the technician menu pauses the information services and the
// playlist follows the selected product.
class TestGuiEnvironmentWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void defaultFontFamily();
    void heatingDialogChecks_data();
    void heatingDialogChecks();
    void activity();
    void startUpScreen();
    void rebootToasts_data();
    void rebootToasts();
    void webuiRestartQueued();
    void technicianMenuPausesInformation();
    void followedPlaylist();
    void promotionPlaylist();
    void translatedShortNames();
    void packageSelection_data();
    void packageSelection();

private:
    Product *firstProduct() const;

    std::unique_ptr<GuiManagerFixture> m_fixture;
};

void TestGuiEnvironmentWiring::initTestCase()
{
    // The offscreen platform draws without OpenGL.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestGuiEnvironmentWiring::cleanupTestCase()
{
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
}

Product *TestGuiEnvironmentWiring::firstProduct() const
{
    for (Product *product : m_fixture->configuration()->products()) {
        if (product->productType() != Product::PromotionType)
            return product;
    }
    return nullptr;
}

void TestGuiEnvironmentWiring::defaultFontFamily()
{
    QCOMPARE(m_fixture->manager()->defaultApplicationFontFamily(), QStringLiteral("DejaVu Sans"));
    QVERIFY(m_fixture->environment()->fontFamilyNames().contains(QStringLiteral("DejaVu Sans")));
}

// Each sender makes the GUI manager check the heating dialog while the machine heats, once.
void TestGuiEnvironmentWiring::heatingDialogChecks_data()
{
    QTest::addColumn<int>("sender");
    QTest::newRow("multi machines active") << 0;
    QTest::newRow("coffee to go active") << 1;
    QTest::newRow("snack availability") << 2;
    QTest::newRow("coffee to go availability") << 3;
}

void TestGuiEnvironmentWiring::heatingDialogChecks()
{
    QFETCH(int, sender);
    Machine *machine = m_fixture->machine();
    if (machine->state() != CpuStateMachine::StateHeating)
        QVERIFY(m_fixture->enterState(CpuStateMachine::StateHeating));
    QSignalSpy checked(m_fixture->manager(), &GuiManager::heatingDialogVisibleChanged);
    UserSelectionManager *selection = m_fixture->environment()->userSelectionManager();
    switch (sender) {
    case 0:
        emit machine->multiMachinesActiveChanged();
        break;
    case 1:
        emit machine->coffeeToGoMachineActiveChanged();
        break;
    case 2:
        emit selection->snackAndFoodAvailabilityChanged({});
        break;
    default:
        emit selection->coffeeToGoAvailabilityChanged({});
        break;
    }
    QCOMPARE(checked.count(), 1);
}

void TestGuiEnvironmentWiring::activity()
{
    UserActivityMonitoring *monitor = m_fixture->manager()->userActivityMonitoring();
    QSignalSpy detected(monitor, &UserActivityMonitoring::activityDetected);
    emit m_fixture->environment()->payment()->creditChanged();
    QCOMPARE(detected.count(), 1);

    // The delivery door restarts the screen saver's count.
    GuiTimer *screenSaver = m_fixture->manager()->screenSaverTimer();
    screenSaver->setInactivityIntervalInMinutes(5);
    screenSaver->setEnabled(true);
    QSignalSpy restarted(screenSaver, &GuiTimer::timerStarted);
    emit m_fixture->machine()->doorOpenedChanged();
    QCOMPARE(restarted.count(), 1);
    screenSaver->setEnabled(false);
}

// The start-up screen follows the machine database, the configuration, the board's start-up and the CPU state,
// each through one connection.
void TestGuiEnvironmentWiring::startUpScreen()
{
    InitLoadingModule *startUp = m_fixture->manager()->initLoadingModule();
    Machine *machine = m_fixture->machine();
    QVERIFY(startUp->configurationLoaded());
    emit machine->machineDbLoadedChanged(false);
    QVERIFY(!startUp->machineDbLoaded());
    emit machine->machineDbLoadedChanged(true);
    QVERIFY(startUp->machineDbLoaded());

    QVERIFY(m_fixture->setErogationState(ErogationManager::StateInitializationDone));
    QVERIFY(startUp->initializationDone());

    QSignalSpy cpuText(startUp, &InitLoadingModule::cpuStateStringChanged);
    QVERIFY(m_fixture->enterState(CpuStateMachine::StateOutOfService));
    QCOMPARE(startUp->cpuStateString(), QStringLiteral("Out of service"));
    QCOMPARE(cpuText.count(), 1);
}

void TestGuiEnvironmentWiring::rebootToasts_data()
{
    QTest::addColumn<bool>("system");
    QTest::newRow("system") << true;
    QTest::newRow("application") << false;
}

void TestGuiEnvironmentWiring::rebootToasts()
{
    QFETCH(bool, system);
    RebootManager *reboot = m_fixture->machine()->rebootManager();
    QString const text = system ? QStringLiteral("System reboots soon") : QStringLiteral("Application restarts soon");
    if (system)
        emit reboot->systemRebootsMessage(text, 5);
    else
        emit reboot->appRebootsMessage(text, 5);
    QCOMPARE(m_fixture->manager()->toastText(), text);
    QVERIFY(m_fixture->manager()->toastVisible());
    m_fixture->manager()->hideToast();
}

// The customisation's request reaches the GUI manager only once the event loop runs.
void TestGuiEnvironmentWiring::webuiRestartQueued()
{
    GuiManager *manager = m_fixture->manager();
    manager->hideToast();
    emit m_fixture->environment()->guiCustomization()->webuiRestartRequired();
    QVERIFY(!manager->toastVisible());
    QVERIFY(!manager->toastText().contains(QStringLiteral("Restarting Web UI ...")));
    QTRY_VERIFY(manager->toastVisible());
    QVERIFY(manager->toastText().endsWith(QStringLiteral("Restarting Web UI ...")));
    manager->hideToast();
}

void TestGuiEnvironmentWiring::technicianMenuPausesInformation()
{
    TestGuiEnvironment *environment = m_fixture->environment();
    ServiceMenuModule *menu = m_fixture->manager()->serviceMenuModule();
    menu->setVisible(false);
    environment->weather()->setIsActive(true);
    environment->newsFeeds()->setIsActive(true);

    menu->setVisible(true);
    QVERIFY(environment->isTechnicalUiVisible());
    QVERIFY(!environment->weather()->isActive());
    QVERIFY(!environment->newsFeeds()->isActive());

    menu->setVisible(false);
    QVERIFY(!environment->isTechnicalUiVisible());
    QVERIFY(environment->weather()->isActive());
    QVERIFY(environment->newsFeeds()->isActive());
}

// The selected product's playlist, and its later changes, until another product is selected.
void TestGuiEnvironmentWiring::followedPlaylist()
{
    TestGuiEnvironment *environment = m_fixture->environment();
    UserSelectionManager *selection = environment->userSelectionManager();
    PlaylistController *controller = environment->playlistController();
    Product *product = firstProduct();
    QVERIFY(product);
    VideoPlaylist first;
    VideoPlaylist second;
    product->setVideoPlaylist(&first);
    emit selection->selectedProductChanged(product);
    QCOMPARE(controller->playlist(), &first);
    product->setVideoPlaylist(&second);
    QCOMPARE(controller->playlist(), &second);

    // Null keeps the playlist and stops following.
    emit selection->selectedProductChanged(nullptr);
    product->setVideoPlaylist(&first);
    QCOMPARE(controller->playlist(), &second);

    // The playlist of the products dispensed one after the other follows the same way.
    emit selection->setDispensingPlaylistForMultipleProductsInExecution(product);
    QCOMPARE(controller->playlist(), &first);
    emit selection->selectedProductChanged(nullptr);
    product->setVideoPlaylist(nullptr);
    controller->setPlaylist(nullptr);
}

void TestGuiEnvironmentWiring::promotionPlaylist()
{
    TestGuiEnvironment *environment = m_fixture->environment();
    UserSelectionManager *selection = environment->userSelectionManager();
    PlaylistController *controller = environment->playlistController();
    Product *product = firstProduct();
    QVERIFY(product);
    VideoPlaylist productPlaylist;
    VideoPlaylist own;
    VideoPlaylist previous;
    product->setVideoPlaylist(&productPlaylist);

    // Without products the playlist stays.
    Promotion empty;
    controller->setPlaylist(&previous);
    emit selection->selectedProductChanged(&empty);
    QCOMPARE(controller->playlist(), &previous);

    Promotion promotion;
    promotion.setFirstProductId(product->dbId());
    promotion.setVideoPlaylist(&own);
    emit selection->selectedProductChanged(&promotion);
    QCOMPARE(controller->playlist(), &productPlaylist);
    // A change of the promotion applies its own playlist.
    emit promotion.videosChanged();
    QCOMPARE(controller->playlist(), &own);

    emit selection->selectedProductChanged(nullptr);
    product->setVideoPlaylist(nullptr);
    controller->setPlaylist(nullptr);
}

// Read through the translator with their comments, and notified again on a change of language.
void TestGuiEnvironmentWiring::translatedShortNames()
{
    TestGuiEnvironment *environment = m_fixture->environment();
    QSignalSpy changed(environment, &GuiEnvironment::dateTimeChanged);
    environment->translator()->setLanguage(QLocale::Italian);
    QVERIFY(changed.count() >= 1);
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months.append(environment->getShortMonthName(month));
    QCOMPARE(months.join(' '), QStringLiteral("gen feb mar apr mag giu lug ago set ott nov dic"));
    QStringList days;
    for (int day = 1; day <= 7; ++day)
        days.append(environment->getShortDayOfWeekName(day));
    QCOMPARE(days.join(' '), QStringLiteral("lun mar mer gio ven sab dom"));
    environment->translator()->setLanguage(QLocale::English);
    QCOMPARE(environment->getShortMonthName(2), QStringLiteral("Feb"));
}

// The configured package, else the first listed one with a Warning; both failing leaves the current one.
void TestGuiEnvironmentWiring::packageSelection_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("packageFile");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<quint64>("key");
    QTest::newRow("configured") << "TestGuiPackage" << ZT_PACKAGE_FILE << "TestGuiPackage" << false << quint64(0);
    QTest::newRow("configured with a key") << "VeltaMiravelTossani" << ZT_KEYED_PACKAGE_FILE << "VeltaMiravelTossani"
                                           << false << quint64(0xFEDCBA9876543210ULL);
    QTest::newRow("missing, first listed")
        << "NoSuchPackage" << ZT_PACKAGE_FILE << "TestGuiPackage" << true << quint64(0);
    QTest::newRow("none at all") << "NoSuchPackage"
                                 << ""
                                 << "" << true << quint64(0);
}

void TestGuiEnvironmentWiring::packageSelection()
{
    QFETCH(QString, configured);
    QFETCH(QString, packageFile);
    QFETCH(QString, selected);
    QFETCH(bool, warning);
    QFETCH(quint64, key);
    // Each case in a fresh environment: a package once loaded stays loaded with its manager.
    m_fixture.reset();
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
    TestGuiEnvironment *environment = m_fixture->environment();
    QString const folder = Path::instance()->guiPackagesPath();
    QVERIFY(QDir().mkpath(folder));
    if (!packageFile.isEmpty()) {
        QString const name = selected.isEmpty() ? configured : selected;
        QVERIFY(QFile::copy(packageFile, folder + QStringLiteral("lib%1.so").arg(name)));
    }
    QVERIFY(environment->guiPackageManager()->updatePackagesList());
    m_fixture->configuration()->generalSettings()->setGuiPackageName(configured);

    LogLineCatcher log;
    // A null configuration selects nothing.
    emit m_fixture->configurationManager()->configurationChanged(nullptr);
    QVERIFY(!anyContains(trimmedMessages(log, LogLevel::Warning), QStringLiteral("Can't load gui package")));
    QCOMPARE(environment->guiPackageManager()->packageName(), QString());

    m_fixture->announceConfiguration();
    QCOMPARE(environment->guiPackageManager()->packageName(), selected);
    QCOMPARE(environment->getInformation(CoreEnvironment::GuiPackageInformation), selected);
    QString const line = QStringLiteral("GuiEnvironment::onConfigurationChanged(const Configuration*) Can't load gui "
                                        "package \"%1\" . Loading default one.")
                             .arg(configured);
    QCOMPARE(anyContains(trimmedMessages(log, LogLevel::Warning), line), warning);
    // The package's key reaches the customisation service.
    QCOMPARE(quint64(environment->guiCustomization()->encryptionKey()), key);
}

int main(int argc, char *argv[])
{
    ZT_GUI_APPLICATION(app)
    TestGuiEnvironmentWiring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guienvironmentwiring.moc"
