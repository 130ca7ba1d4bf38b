/*
 * Builds the GUI environment inside a test fixture and checks it through its C++ accessors, its
 * signals, its log lines and the QML context it fills. Since a process can hold one GUI
 * environment at a time, a test that needs one creates its own fixture and lets it end before the
 * next test starts. Failures that end the process are checked from outside: runDeathCase() names a
 * case, main() finds that name in ZT_DEATH_CASE and runs deathCase() instead of the tests, and the
 * parent reads exit code and output. The QML tests collect engine warnings while they load small
 * inline documents or files written to temporary folders.
 */
#include "TestGuiEnvironment.h"

#include "DeathTest.h"
#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "Path.h"
#include "QmlWarningCollector.h"
#include "RecorderTestProviders.h"
#include "TestFonts.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "envvar/EnvVars.h"
#include "guicustomization/GuiCustomization.h"
#include "guienvironment/PrivateQuickEnvironment.h"
#include "guimodule/GuiManager.h"
#include "guimodule/PlaylistController.h"
#include "keysignalgenerator/KeySignalGenerator.h"
#include "newsfeeds/NewsFeeds.h"
#include "settings/GuiSettings.h"
#include "touchsimulator/EventRecorder.h"
#include "touchsimulator/EventSimulator.h"
#include "touchsimulator/TouchSimulatorFactory.h"
#include "weather/Weather.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTime>
#include <QWindow>

#include <memory>

namespace {

// The model settings with the font list and the test's technician style.
QByteArray fontSettings(QByteArray const &fonts = R"([ { "font": "DejaVuSans.ttf", "isDefaultFont": true } ])")
{
    // The path goes into the JSON as an encoded file URL, so spaces and other special characters
    // in the data folder arrive percent-encoded inside the quoted value.
    QByteArray const style = QUrl::fromLocalFile(QStringLiteral(ZT_TEST_DATA_DIR "/TechnicianStyle.qml")).toEncoded();
    return QByteArrayLiteral(R"({ "gui": { "technicalStylePath": ")") + style + QByteArrayLiteral(R"(", "fonts": )")
        + fonts + QByteArrayLiteral(" } }");
}

// A root window file in the folder: its path, empty when it could not be written.
QString writtenRoot(QTemporaryDir const &folder, QByteArray const &window)
{
    // The two import lines are put in front here, so callers pass only the Window element. The
    // file object closes on return, which puts the text on disk before a caller loads the path.
    QFile root(folder.filePath(QStringLiteral("root.qml")));
    if (!root.open(QIODevice::WriteOnly)
        || root.write(QByteArrayLiteral("import QtQuick 2.15\nimport QtQuick.Window 2.15\n") + window) < 0)
        return QString();
    return root.fileName();
}

// Milliseconds from now to the next minute of the local clock.
int msecsToNextMinute()
{
    // The clock is read once, so seconds and milliseconds belong to the same instant. At
    // 12:34:50.250 the result is 60000 - 50250 = 9750. Exactly on a minute it is 60000 and not 0,
    // so the range is 1 to 60000.
    QTime const now = QTime::currentTime();
    return 60000 - (now.second() * 1000 + now.msec());
}

// Runs in the process started for a death case, where a matching branch is expected to end the
// process itself. A name that matches no branch, or a case that survives, returns to main(), which
// then exits with 99.
void deathCase(QString const &name)
{
    if (name == QLatin1String("noDefaultFont") || name == QLatin1String("emptyFontList")) {
        // Two ways to end up without a default font: no entries at all, or an entry without the
        // default mark next to a marked one that names Missing.ttf. The second shows that an
        // unmarked font does not step in as the default.
        QByteArray const fonts = name == QLatin1String("emptyFontList")
            ? QByteArrayLiteral("[]")
            : QByteArrayLiteral(
                R"([ { "font": "DejaVuSans.ttf" }, { "font": "Missing.ttf", "isDefaultFont": true } ])");
        // The font list has to be in the settings before loadFonts() is called, so it is passed to
        // the fixture's constructor. The fixture stays on the heap, and no destructor runs between
        // loadFonts() and the end of the process.
        auto *fixture = new GuiEnvironmentFixture(true, HardwareEnvironment::NewFenzo, fontSettings(fonts));
        fixture->environment()->loadFonts();
    }
    if (name == QLatin1String("secondGuiLevel")) {
        // The first fixture is not deleted, so gGuiEnv still points to its environment when the
        // second one is constructed.
        new GuiEnvironmentFixture(false);
        // The hardware and core levels check first; only the GUI level's check is left.
        gHardwareEnv = nullptr;
        gCoreEnv = nullptr;
        new GuiEnvironmentFixture(false);
    }
}

} // namespace

// The GUI level of the environment chain: one per process, what QML hands back, the services and the hooks.
class TestGuiEnvironmentLevel : public QObject
{
    Q_OBJECT

private slots:
    void secondEnvironmentEndsTheProcess();
    void engineAndServices();
    void setOnce();
    void toastsWithoutGuiManager();
    void keyReceiverAndRecorder();
    void touchSimulatorSwitch_data();
    void touchSimulatorSwitch();
    void moduleTable_data();
    void moduleTable();
    void fonts();
    void noUsableDefaultFontEndsTheProcess_data();
    void noUsableDefaultFontEndsTheProcess();
    void informationAndTechnicianMenu();
    void keyboardLink_data();
    void keyboardLink();
    void keyboardFieldDestroyed();
    void shortNames();
    void minuteTimer();
    void assertionToast();
    void windowFit_data();
    void windowFit();
    void quickEnvironment();
    void unloadOrder();
    void styleOutlivesThePages_data();
    void styleOutlivesThePages();
    void loadRoot_data();
    void loadRoot();
};

// The expected exit code 1 tells a refused construction from the 99 that main() returns when the
// case runs through. The message check then makes sure it was the GUI level that refused, and not
// one of the levels below it.
void TestGuiEnvironmentLevel::secondEnvironmentEndsTheProcess()
{
    DeathResult const result = runDeathCase(QStringLiteral("secondGuiLevel"));
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.output.contains(QStringLiteral("GuiEnvironment already created !")), qPrintable(result.output));
}

void TestGuiEnvironmentLevel::engineAndServices()
{
    GuiEnvironmentFixture fixture;
    TestGuiEnvironment *environment = fixture.environment();
    // The global pointer, the free function and the member accessors must all lead to the same
    // objects as the fixture.
    QCOMPARE(gGuiEnv, environment);
    QCOMPARE(guiSettings(), fixture.settings());
    QCOMPARE(environment->guiSettings(), static_cast<GuiSettings *>(fixture.settings()));
    QVERIFY(environment->engine());
    QCOMPARE(environment->viewer(), environment->engine());
    QCOMPARE(environment->rootContext(), environment->engine()->rootContext());
    // The engine's import list is searched for the canonical form, without ".." parts or symbolic
    // links. canonicalPath() gives an empty string for a folder that does not exist, so the
    // plugins folder has to be present beside the application.
    QString const plugins = QDir(Path::instance()->applicationPath() + "/plugins").canonicalPath();
    QVERIFY2(environment->engine()->importPathList().contains(plugins),
        qPrintable(environment->engine()->importPathList().join(' ') + " / " + plugins));
    // The services have unrelated types, so each is cast to QObject to share one list. Having the
    // environment as parent means that they are deleted with it at the latest.
    for (QObject *service : { static_cast<QObject *>(environment->playlistController()),
             static_cast<QObject *>(environment->keySignalGenerator()),
             static_cast<QObject *>(environment->guiCustomization()), static_cast<QObject *>(environment->weather()),
             static_cast<QObject *>(environment->newsFeeds()) }) {
        QVERIFY(service);
        QCOMPARE(service->parent(), environment);
    }
    QCOMPARE(environment->eventPlayer(), nullptr);
    QCOMPARE(environment->eventRecorder(), nullptr);
    // The core's answer: no configuration, no leaving.
    QVERIFY(!environment->canExitServiceMenu());
}

void TestGuiEnvironmentLevel::setOnce()
{
    GuiEnvironmentFixture fixture;
    TestGuiEnvironment *environment = fixture.environment();
    QWindow window;
    QWindow other;
    QQuickItem item;
    QQuickItem otherItem;
    // Caught from before the first calls, so that the empty error list further down proves the
    // first assignment of window, screen and item to be silent.
    LogLineCatcher log;
    environment->setMainWindow(&window);
    environment->setMainItem(&item);
    QCOMPARE(environment->mainWindow(), &window);
    QCOMPARE(environment->mainScreen(), window.screen());
    QCOMPARE(environment->mainItem(), &item);
    QCOMPARE(environment->rootContext()->contextProperty("mainWindow").value<QObject *>(), &window);
    QCOMPARE(environment->rootContext()->contextProperty("mainItem").value<QObject *>(), &item);
    // The screen was never set directly in this test: setMainWindow() also took it from the window
    // and published it to QML.
    QVERIFY(environment->rootContext()->contextProperty("mainScreen").value<QObject *>());
    QVERIFY(trimmedMessages(log, LogLevel::Error).isEmpty());

    // The second round must change nothing and log one error per call. setMainScreen() is refused
    // although it was not called before, because the first setMainWindow() had already set the
    // screen. The refused setMainWindow() stops before the screen part, otherwise there would be
    // four errors instead of three.
    environment->setMainWindow(&other);
    environment->setMainScreen(&other);
    environment->setMainItem(&otherItem);
    QCOMPARE(environment->mainWindow(), &window);
    QCOMPARE(environment->mainItem(), &item);
    QCOMPARE(trimmedMessages(log, LogLevel::Error),
        (QStringList { "void GuiEnvironment::setMainWindow(QWindow*) Main window shouldn't be set twice",
            "void GuiEnvironment::setMainScreen(QWindow*) Main screen shouldn't be set twice",
            "void GuiEnvironment::setMainItem(QQuickItem*) Main Item shouldn't be set twice" }));
}

// No GUI manager: the hooks take the toasts and show nothing, without a log line.
void TestGuiEnvironmentLevel::toastsWithoutGuiManager()
{
    GuiEnvironmentFixture fixture;
    LogLineCatcher log;
    // Called through the core level's pointer, as code without knowledge of the GUI would do it.
    // Both forms, with and without the second argument, must reach the override that fills the
    // toasts list.
    gCoreEnv->displayToast(QStringLiteral("Saved"));
    gCoreEnv->displayToast(QStringLiteral("Rebooting"), 5);
    QCOMPARE(fixture.environment()->toasts, (QStringList { "Saved", "Rebooting" }));
    QVERIFY(log.lines.isEmpty());
}

void TestGuiEnvironmentLevel::keyReceiverAndRecorder()
{
    GuiEnvironmentFixture fixture;
    KeySignalGenerator *keys = fixture.environment()->keySignalGenerator();
    // The spy is connected before the first call. Setting the same window twice must notify once,
    // so the count below is 1.
    QSignalSpy receiverChanged(keys, &KeySignalGenerator::receiverChanged);
    QWindow window;
    keys->setReceiver(&window);
    keys->setReceiver(&window);
    QCOMPARE(keys->receiver(), &window);
    QCOMPARE(receiverChanged.count(), 1);

    Weather *weather = fixture.environment()->weather();
    // It starts active.
    QSignalSpy active(weather, &Weather::isActiveChanged);
    // Switching off and on gives two signals; the repeated true changes nothing and gives none,
    // hence the count of 2.
    weather->setIsActive(false);
    weather->setIsActive(true);
    weather->setIsActive(true);
    QCOMPARE(active.count(), 2);

    // The environment owns the recorder it is given: a new one deletes the previous.
    QString const file = fixture.root().filePath(QStringLiteral("keys.txt"));
    // The clock is moved by hand, so the delays written to the recording are exact numbers and do
    // not depend on how fast the test runs.
    auto clock = std::make_shared<ManualRecorderClock>();
    auto first = std::make_unique<gui::EventRecorder>(clock, std::make_shared<FixedRecordingFile>(file));
    // A QPointer turns null when its object is deleted. It is taken before the unique_ptr is moved
    // away and later shows that the environment deleted the first recorder on receiving the
    // second.
    QPointer<gui::EventRecorder> previous = first.get();
    fixture.environment()->setEventRecorder(std::move(first));
    QCOMPARE(fixture.environment()->eventRecorder(), previous.data());
    auto second = std::make_unique<gui::EventRecorder>(clock, std::make_shared<FixedRecordingFile>(file));
    // The raw pointer must be read before std::move() empties the unique_ptr. It stays usable
    // because the environment keeps this recorder until the fixture ends.
    gui::EventRecorder *recorder = second.get();
    fixture.environment()->setEventRecorder(std::move(second));
    QVERIFY(previous.isNull());
    QCOMPARE(fixture.environment()->eventRecorder(), recorder);

    // Connected before startRecording(), so the expected 2 is one change for the start and one for
    // the stop.
    QSignalSpy recordingChanged(recorder, &core::AbstractEventRecorder::isRecordingChanged);
    QVERIFY(!recorder->recordingOngoing());
    recorder->startRecording();
    QVERIFY(recorder->recordingOngoing());
    // The press comes at 70, which gives the line DELAY 70. The release comes at another point,
    // 11, 21, while the printed click keeps the press position 10, 20.
    clock->now = 70;
    recorder->handleMousePress(10, 20);
    clock->now = 90;
    recorder->handleMouseRelease(11, 21);
    recorder->stopRecording();
    QCOMPARE(recordingChanged.count(), 2);
    QCOMPARE(recordedLines(file),
        recordingHeader(QStringLiteral("keys.txt"))
            << QStringLiteral("* * DELAY 70") << QStringLiteral("* * PRINT \"Click on X:10 Y:20\"")
            << recordedTouchLine(1, 10, 20, 0));
}

// The desktop's factory gives neither a player nor a recorder, and QML sees null; a pair handed to the environment
// (as the board's factory gives it) is what QML reaches through their interfaces.
void TestGuiEnvironmentLevel::touchSimulatorSwitch_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("desktop factory") << false;
    QTest::newRow("handed in") << true;
}

// One body serves both rows: everything QML sees must be there when a pair was handed in, and must
// be null without an error when it was not.
void TestGuiEnvironmentLevel::touchSimulatorSwitch()
{
    QFETCH(bool, on);
    // Asked before any environment exists, so the answer is the factory's own and not the result
    // of something the fixture set up.
    QVERIFY(!gui::TouchSimulatorFactory::getEventPlayer());
    QVERIFY(!gui::TouchSimulatorFactory::getEventRecorder());
    GuiEnvironmentFixture fixture(true, HardwareEnvironment::NewFenzo, fontSettings());
    TestGuiEnvironment *environment = fixture.environment();
    QCOMPARE(environment->eventPlayer(), nullptr);
    QCOMPARE(environment->eventRecorder(), nullptr);
    if (on) {
        // The environment takes both objects as unique_ptr. They must have no QObject parent,
        // since a parent would be a second owner that deletes them too.
        environment->setEventPlayer(std::make_unique<EventSimulator>());
        environment->setEventRecorder(std::make_unique<gui::EventRecorder>());
        QCOMPARE(environment->eventPlayer()->parent(), nullptr);
        QCOMPARE(environment->eventRecorder()->parent(), nullptr);
    }
    // Called after the pair is handed in, so that the context properties compared below are set
    // from the objects the environment holds now.
    environment->initializeQmlContext();
    for (auto const &[name, object] :
        { std::pair<char const *, QObject *>("eventSimulator", environment->eventPlayer()),
            std::pair<char const *, QObject *>("eventRecorder", environment->eventRecorder()) }) {
        QVariant const value = environment->rootContext()->contextProperty(QString::fromLatin1(name));
        // A valid value that holds a null pointer differs from a property that was never set. QML
        // can test the first with "eventSimulator ?", whereas an unknown name raises a
        // ReferenceError there.
        QVERIFY2(value.isValid(), name);
        QCOMPARE(value.value<QObject *>(), object);
    }

    // A script that waits long after its first line, so that it is still playing when QML looks.
    QString const script = fixture.root().filePath(QStringLiteral("wait.txt"));
    {
        // The inner block ends the QFile before the player opens the script, so the line is closed
        // and on disk by then.
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("* * DELAY 100000\n");
    }
    QmlWarningCollector warnings;
    QQmlComponent component(environment->engine());
    // The conditions let the same document run in both rows. The two properties are bindings, so
    // they follow the objects' isPlaying and isRecording without being read again by hand.
    component.setData(
        "import QtQuick 2.15\n"
        "QtObject {\n"
        "    property bool playing: eventSimulator ? eventSimulator.isPlaying : false\n"
        "    property bool recording: eventRecorder ? eventRecorder.isRecording : false\n"
        "    function start(path) {\n"
        "        if (eventSimulator) eventSimulator.startPlaying(path)\n"
        "        if (eventRecorder) { eventRecorder.setExitAreaSize(25, 25); eventRecorder.startRecording() }\n"
        "    }\n"
        "    function stop() {\n"
        "        if (eventSimulator) eventSimulator.stopPlaying()\n"
        "        if (eventRecorder) eventRecorder.stopRecording()\n"
        "    }\n"
        "}\n",
        QUrl(QStringLiteral("qrc:/TouchSimulatorUser.qml")));
    std::unique_ptr<QObject> user(component.create(environment->rootContext()));
    QVERIFY2(user, qPrintable(component.errorString()));
    // Functions declared in QML without parameter types take QVariant arguments, so the path has
    // to be wrapped with Q_ARG(QVariant, ...). invokeMethod() returns false when no function with
    // that signature exists.
    QVERIFY(QMetaObject::invokeMethod(user.get(), "start", Q_ARG(QVariant, script)));
    QCOMPARE(user->property("playing").toBool(), on);
    QCOMPARE(user->property("recording").toBool(), on);
    QVERIFY(QMetaObject::invokeMethod(user.get(), "stop"));
    // In the "desktop factory" row both values were false all along. In the other row this shows
    // that the stop calls arrived and that the bindings were updated.
    QCOMPARE(user->property("playing").toBool(), false);
    QCOMPARE(user->property("recording").toBool(), false);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));

    // The default recorder names its file from the model and the local time, in the touch-simulator folder.
    QStringList const recordings
        = QDir(Path::instance()->simulatorScriptsPath()).entryList({ QStringLiteral("*.txt") }, QDir::Files);
    // The recorder was created without a file of its own choosing, so starting it must have made
    // exactly one file. Without a recorder the folder must hold no script.
    QCOMPARE(recordings.size(), on ? 1 : 0);
    if (on) {
        QString const name = recordings.first();
        // The model name is escaped because it may hold characters with a meaning in a regular
        // expression. The anchors make the whole name count, so nothing may stand before "Test" or
        // after ".txt".
        QVERIFY2(QRegularExpression(QStringLiteral("^Test%1-\\d{4}-\\d{2}-\\d{2}_\\d{2}_\\d{2}_\\d{2}\\.txt$")
                                        .arg(QRegularExpression::escape(environment->modelName())))
                     .match(name)
                     .hasMatch(),
            qPrintable(name));
        // No press happened between start and stop, so the file must contain the header lines and
        // nothing else.
        QCOMPARE(recordedLines(QDir(Path::instance()->simulatorScriptsPath()).filePath(name)), recordingHeader(name));
    }
}

void TestGuiEnvironmentLevel::moduleTable_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

void TestGuiEnvironmentLevel::moduleTable()
{
    QFETCH(bool, on);
    // The fixture is created without initialising the environment, because the module choice has
    // to be in place before initialize() and instantiateModules() run.
    GuiEnvironmentFixture fixture(false);
    TestGuiEnvironment *environment = fixture.environment();
    environment->setGuiModules(on ? GuiEnvironment::GuiManagerModule : GuiEnvironment::NoGuiModule);
    environment->initialize();
    LogLineCatcher log;
    environment->instantiateModules();
    QStringList const info = caughtMessages(log, LogLevel::Info);
    // The row is looked up relative to the table's header line, so other Info messages before it
    // do not disturb the test. indexOf() gives -1 when no line matches, which the next check turns
    // into a failure showing the whole log.
    int const header = info.indexOf(QRegularExpression(QStringLiteral("^\\[Gui modules\\]-{27}\\s*$")));
    QVERIFY2(header != -1, qPrintable(info.join('\n')));
    QVERIFY(header + 1 < info.size());
    // GuiManagerModule has 16 characters and is padded on the left to 30. Both sides are trimmed,
    // so those 14 spaces do not count, while the spaces inside the brackets do: "ON " is filled up
    // to the length of "OFF".
    QCOMPARE(info.at(header + 1).trimmed(),
        QStringLiteral("%1 [ %2 ]").arg(QStringLiteral("GuiManagerModule"), 30).arg(on ? "ON " : "OFF").trimmed());
    QCOMPARE(environment->guiManager() != nullptr, on);
    if (on)
        QCOMPARE(environment->guiManager()->parent(), environment);
}

// The fonts folder, then "ttf/", then "truetype/": each miss is a Warning, a font found nowhere an Error.
void TestGuiEnvironmentLevel::fonts()
{
    // Each entry stands for one way through the search. DejaVuSerif.ttf is found in "ttf/" after
    // one miss, DejaVuSansMono.ttf in "truetype/" after two, Nowhere.ttf misses in all three
    // folders, and the remaining two load from the fonts folder at once. That makes 1 + 2 + 3 = 6
    // warnings.
    QByteArray const fonts = QByteArrayLiteral(R"([
        { "font": "DejaVuSerif.ttf" },
        { "font": "DejaVuSansMono.ttf", "isDefaultFont": true },
        { "font": "Nowhere.ttf", "isDefaultFont": true },
        { "font": "DejaVuSans.ttf" },
        { "font": "DejaVuSans-Bold.ttf", "isDefaultFont": true }
    ])");
    GuiEnvironmentFixture fixture(true, HardwareEnvironment::NewFenzo, fontSettings(fonts));
    QVERIFY(installTestFont(QStringLiteral("DejaVuSerif.ttf"), QStringLiteral("ttf/")));
    QVERIFY(installTestFont(QStringLiteral("DejaVuSansMono.ttf"), QStringLiteral("truetype/")));
    QVERIFY(installTestFont(QStringLiteral("DejaVuSans-Bold.ttf")));
    // A file that is no font is refused like a missing one.
    QFile junk(Path::instance()->fontsPath() + QStringLiteral("Nowhere.ttf"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a font");
    // Closed explicitly, since the object lives until the end of the test and the text could
    // otherwise still sit in its buffer when loadFonts() reads the file.
    junk.close();
    TestGuiEnvironment *environment = fixture.environment();
    QSignalSpy families(environment, &GuiEnvironment::fontFamilyNamesChanged);
    LogLineCatcher log;
    environment->loadFonts();

    QString const base = Path::instance()->fontsPath();
    auto missing = [](QString const &name, QString const &path) {
        return QStringLiteral("void GuiEnvironment::loadFonts() Font \"%1\" not found at path \"%2\"").arg(name, path);
    };
    QCOMPARE(trimmedMessages(log, LogLevel::Warning),
        (QStringList { missing("DejaVuSerif.ttf", base + "DejaVuSerif.ttf"),
            missing("DejaVuSansMono.ttf", base + "DejaVuSansMono.ttf"),
            missing("DejaVuSansMono.ttf", base + "ttf/DejaVuSansMono.ttf"),
            missing("Nowhere.ttf", base + "Nowhere.ttf"), missing("Nowhere.ttf", base + "ttf/Nowhere.ttf"),
            missing("Nowhere.ttf", base + "truetype/Nowhere.ttf") }));
    // The error comes once per font and not once per folder. The failed font does not stop the
    // loop: the two entries after it are still loaded.
    QCOMPARE(trimmedMessages(log, LogLevel::Error),
        QStringList { QStringLiteral("void GuiEnvironment::loadFonts() Failed to load font \"Nowhere.ttf\"") });
    // Regular and bold add their family once.
    QCOMPARE(environment->fontFamilyNames(), (QStringList { "DejaVu Serif", "DejaVu Sans Mono", "DejaVu Sans" }));
    // Five entries, one of them unusable, leave four loaded fonts. DejaVuSans.ttf and
    // DejaVuSans-Bold.ttf share a family, so three names are added with one signal each.
    QCOMPARE(families.count(), 3);
    // The first loaded font marked default wins; a later mark does not.
    QCOMPARE(QGuiApplication::font().family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(QGuiApplication::font().pointSize(), 12);

    // Names are compared with their case: "dejavu sans" is new and makes four, while "DejaVu Sans"
    // is already in the list and is dropped.
    environment->appendFontFamilyName(QStringLiteral("dejavu sans"));
    environment->appendFontFamilyName(QStringLiteral("DejaVu Sans"));
    QCOMPARE(environment->fontFamilyNames().size(), 4);
}

void TestGuiEnvironmentLevel::noUsableDefaultFontEndsTheProcess_data()
{
    QTest::addColumn<QString>("deathCase");
    QTest::newRow("empty list") << "emptyFontList";
    QTest::newRow("default missing") << "noDefaultFont";
}

void TestGuiEnvironmentLevel::noUsableDefaultFontEndsTheProcess()
{
    QFETCH(QString, deathCase);
    // The row's value is the name that deathCase() compares, so the two must be changed together.
    // A misspelt name would run no case and show up here as exit code 99.
    DeathResult const result = runDeathCase(deathCase);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(
        result.output.contains(QStringLiteral("No valid default font defined or found")), qPrintable(result.output));
}

void TestGuiEnvironmentLevel::informationAndTechnicianMenu()
{
    GuiEnvironmentFixture fixture;
    TestGuiEnvironment *environment = fixture.environment();
    QCOMPARE(environment->getInformation(CoreEnvironment::GuiPackageInformation), QString());
    QCOMPARE(environment->getInformation(CoreEnvironment::UpdaterVersionInformation), QString());
    // No GUI manager: no technician menu.
    QVERIFY(!environment->isTechnicalUiVisible());
    // No result is checked here; the call only has to return while there is no GUI manager.
    environment->reloadGuiCustomization();
}

namespace {

// A QtQuick Controls 2 text field of a real engine.
struct TextFieldFixture
{
    // When the document does not compile or its root is no QQuickItem, field stays null. Tests
    // therefore check it first and print the component's errorString().
    explicit TextFieldFixture(QQmlEngine *engine)
        : component(engine)
    {
        component.setData("import QtQuick 2.15\nimport QtQuick.Controls 2.15\nTextField { text: \"abc\" }", QUrl());
        field.reset(qobject_cast<QQuickItem *>(component.create()));
    }
    // Declared before field, so it is destroyed after the item it created. The engine passed in
    // must outlive the fixture, which the tests get by creating their environment first.
    QQmlComponent component;
    std::unique_ptr<QQuickItem> field;
};

} // namespace

void TestGuiEnvironmentLevel::keyboardLink_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("set") << "set";
    QTest::newRow("same item") << "same";
    QTest::newRow("null") << "null";
    QTest::newRow("hidden") << "hidden";
    QTest::newRow("both directions") << "text";
}

// Each row shares the first part, in which a field is linked, and then follows one branch. The
// branches build on the counts reached there: one item change, one keyboard request and one text
// change.
void TestGuiEnvironmentLevel::keyboardLink()
{
    QFETCH(QString, step);
    GuiEnvironmentFixture fixture;
    TestGuiEnvironment *environment = fixture.environment();
    QmlWarningCollector warnings;
    TextFieldFixture text(environment->engine());
    QVERIFY2(text.field, qPrintable(text.component.errorString()));
    QQuickItem *field = text.field.get();
    QSignalSpy itemChanged(environment, &GuiEnvironment::editionTextItemChanged);
    QSignalSpy keyboard(environment, &GuiEnvironment::keyboardTextChanged);
    QSignalSpy shown(environment, &GuiEnvironment::showKeyboard);

    // Null while none is held: nothing.
    environment->setEditionTextItem(nullptr);
    QCOMPARE(itemChanged.count(), 0);

    // Linking copies the field's text to the keyboard at once, so "abc" is there before anyone
    // types.
    environment->setEditionTextItem(field);
    QCOMPARE(environment->editionTextItem(), field);
    QCOMPARE(environment->keyboardText(), QStringLiteral("abc"));
    QCOMPARE(itemChanged.count(), 1);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(keyboard.count(), 1);

    if (step == QLatin1String("same")) {
        // Setting the held item again must not count as a change, and must not ask for the
        // keyboard a second time.
        environment->setEditionTextItem(field);
        QCOMPARE(itemChanged.count(), 1);
        QCOMPARE(shown.count(), 1);
    } else if (step == QLatin1String("null")) {
        environment->setEditionTextItem(nullptr);
        QCOMPARE(environment->editionTextItem(), nullptr);
        QCOMPARE(itemChanged.count(), 2);
        // Disconnected: the field's own edits no longer reach the keyboard.
        field->setProperty("text", QStringLiteral("typed"));
        // The keyboard keeps the last text it had; releasing the item does not clear it.
        QCOMPARE(environment->keyboardText(), QStringLiteral("abc"));
    } else if (step == QLatin1String("hidden")) {
        // Losing the focus alone keeps the link; it takes hiding the field to drop it.
        field->setProperty("focus", true);
        field->setProperty("focus", false);
        QCOMPARE(environment->editionTextItem(), field);
        field->setVisible(false);
        QCOMPARE(environment->editionTextItem(), nullptr);
        // Hiding drops the item without the change signal, so the count stays at 1. The explicit
        // null afterwards finds no held item and is silent too.
        QCOMPARE(itemChanged.count(), 1);
        environment->setEditionTextItem(nullptr);
        QCOMPARE(itemChanged.count(), 1);
    } else if (step == QLatin1String("text")) {
        // The signal count runs from 1 after linking to 3 here, one for the written text and one
        // for the field's echo, and to 4 with the field's own change to "xyz". An echo that was
        // written back again would push it higher.
        environment->setKeyboardText(QStringLiteral("abcd"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("abcd"));
        field->setProperty("text", QStringLiteral("xyz"));
        QCOMPARE(environment->keyboardText(), QStringLiteral("xyz"));
        // The field echoes a written text once and the echo stops there; an unchanged text still notifies.
        QCOMPARE(keyboard.count(), 4);
        // The field already holds "xyz", so writing it causes no change there and no echo. Only
        // the keyboard's own notification is added, from 4 to 5.
        environment->setKeyboardText(QStringLiteral("xyz"));
        QCOMPARE(keyboard.count(), 5);
        QCOMPARE(field->property("text").toString(), QStringLiteral("xyz"));
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestGuiEnvironmentLevel::keyboardFieldDestroyed()
{
    GuiEnvironmentFixture fixture;
    TestGuiEnvironment *environment = fixture.environment();
    // Created after the fixture and so destroyed before it, while the engine still exists.
    TextFieldFixture text(environment->engine());
    QVERIFY(text.field);
    environment->setEditionTextItem(text.field.get());
    // The field dies while it is still linked. The environment must notice and report null, and
    // the following setKeyboardText() must store its text without touching the dead item.
    text.field.reset();
    QCOMPARE(environment->editionTextItem(), nullptr);
    environment->setKeyboardText(QStringLiteral("after"));
    QCOMPARE(environment->keyboardText(), QStringLiteral("after"));
}

void TestGuiEnvironmentLevel::shortNames()
{
    GuiEnvironmentFixture fixture;
    TestGuiEnvironment *environment = fixture.environment();
    QStringList months;
    // Months count from 1 to 12 and days from 1 for Monday to 7 for Sunday, the same numbering
    // that QDate::month() and QDate::dayOfWeek() use. The results can therefore be passed on
    // without an offset.
    for (int month = 1; month <= 12; ++month)
        months.append(environment->getShortMonthName(month));
    QCOMPARE(months.join(' '), QStringLiteral("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"));
    QStringList days;
    for (int day = 1; day <= 7; ++day)
        days.append(environment->getShortDayOfWeekName(day));
    QCOMPARE(days.join(' '), QStringLiteral("Mon Tue Wed Thu Fri Sat Sun"));

    // Caught only from here on, so the valid calls above do not mix with the four errors expected
    // below.
    LogLineCatcher log;
    // Both sides just outside the range are tried: 13 and 0 for months, 0 and 8 for days. Each
    // gives an empty name and one error. The errors come in call order, so index 0 is the first
    // month error and index 2 the first day error.
    QCOMPARE(environment->getShortMonthName(13), QString());
    QCOMPARE(environment->getShortMonthName(0), QString());
    QCOMPARE(environment->getShortDayOfWeekName(0), QString());
    QCOMPARE(environment->getShortDayOfWeekName(8), QString());
    QStringList const errors = caughtMessages(log, LogLevel::Error);
    QCOMPARE(errors.size(), 4);
    QVERIFY(errors.at(0).contains(QStringLiteral("Invalid month index")));
    QVERIFY(errors.at(2).contains(QStringLiteral("Invalid day index")));

    // The date is taken before getShortDate() is called and compared again after it. When midnight
    // falls between the two, the expected text would belong to another day and the comparison is
    // left out.
    QDate const today = QDate::currentDate();
    QString const date = environment->getShortDate();
    // Read again at midnight.
    if (QDate::currentDate() == today)
        QCOMPARE(date,
            QStringLiteral("%1 %2 %3")
                .arg(environment->getShortDayOfWeekName(today.dayOfWeek()))
                .arg(today.day())
                .arg(environment->getShortMonthName(today.month())));
    QCOMPARE(environment->property("date").toString(), environment->getShortDate());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(environment->getTime()).hasMatch());
    // The format string reaches the date formatting as given: "yyyy" alone yields the four-digit
    // year.
    QCOMPARE(environment->currentDateTime(QStringLiteral("yyyy")), QString::number(QDate::currentDate().year()));
}

// Single shots, each armed for the next minute of the clock; a language change only notifies.
void TestGuiEnvironmentLevel::minuteTimer()
{
    GuiEnvironmentFixture fixture;
    TestGuiEnvironment *environment = fixture.environment();
    QTimer const *timer = environment->minuteTimer();
    // The timer's remaining time may differ from the computed one by less than a second. At 50.250
    // seconds past the minute, 9750 ms are expected and anything above 8750 and below 10750
    // passes.
    auto aligned = [timer] { return qAbs(timer->remainingTime() - msecsToNextMinute()) < 1000; };
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QVERIFY2(aligned(), qPrintable(QString::number(timer->remainingTime())));

    QSignalSpy changed(environment, &GuiEnvironment::dateTimeChanged);
    environment->loadFonts();
    // The slot is called by name, so the test does not have to wait for real minutes. Both calls
    // must notify and leave the timer armed for the next minute of the clock, not for a fixed span
    // after the call.
    for (int tick = 0; tick < 2; ++tick)
        QVERIFY(QMetaObject::invokeMethod(environment, "minuteTimeout"));
    QCOMPARE(changed.count(), 2);
    QVERIFY(timer->isSingleShot());
    QVERIFY(aligned());

    // Emitted by hand in place of a real language change. It adds one notification, from 2 to 3,
    // since the texts of date and time depend on the language.
    emit environment->translator()->languageChanged();
    QCOMPARE(changed.count(), 3);
    QVERIFY(timer->isSingleShot());
    QVERIFY(aligned());
}

void TestGuiEnvironmentLevel::assertionToast()
{
    GuiEnvironmentFixture fixture;
    TestGuiEnvironment *environment = fixture.environment();
    // The factor is shared by the whole process, so its former value is kept and put back at the
    // end of the test for the tests that follow.
    double const factor = TimerScale::factor();
    TimerScale::setFactor(0.001);
    printAssertMsg("a == b", "Values differ", "file.cpp", 12);
    // Without debug mode a failed assertion raises no toast. The same call is repeated with the
    // mode on to show that the mode alone makes the difference.
    QVERIFY(environment->toasts.isEmpty());

    environment->setDebugMode(true);
    printAssertMsg("a == b", "Values differ", "file.cpp", 12);
    QCOMPARE(environment->toasts, QStringList { QStringLiteral("ASSERT 'a == b' failed, Values differ. file.cpp:12") });

    // An assertion can fail in any thread, while the toast belongs to the main one. wait() blocks
    // the main thread and handles no events, so the toast is awaited afterwards with QTRY_COMPARE,
    // which runs the event loop until it arrives or the time is up.
    std::unique_ptr<QThread> thread(QThread::create([] { printAssertMsg("x", "Off the main thread", "t.cpp", 3); }));
    thread->start();
    QVERIFY(thread->wait(10000));
    QTRY_COMPARE(environment->toasts.size(), 2);
    QCOMPARE(environment->toasts.last(), QStringLiteral("ASSERT 'x' failed, Off the main thread. t.cpp:3"));
    environment->setDebugMode(false);
    TimerScale::setFactor(factor);
}

void TestGuiEnvironmentLevel::windowFit_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("display");
    QTest::addColumn<QRect>("geometry");
    // The expected rectangles start at 10, 20 in every row; only the size depends on the input.
    // Here the window already has the display's proportions, so its size stays.
    QTest::newRow("half") << QSize(540, 960) << QSize(1080, 1920) << QRect(10, 20, 540, 960);
    // The height is kept and the width follows the display's proportions: 800 * 1080 / 1920 = 450.
    // In the next row, 400 * 1080 / 1920 = 225.
    QTest::newRow("square") << QSize(800, 800) << QSize(1080, 1920) << QRect(10, 20, 450, 800);
    QTest::newRow("wide") << QSize(1000, 400) << QSize(1080, 1920) << QRect(10, 20, 225, 400);
    // A window larger than the display is not reduced, because only the proportions are fitted.
    QTest::newRow("larger") << QSize(2160, 3840) << QSize(1080, 1920) << QRect(10, 20, 2160, 3840);
    // A display size of 0 x 0 offers no proportions to divide by, so the window keeps its size.
    QTest::newRow("no display") << QSize(300, 200) << QSize(0, 0) << QRect(10, 20, 300, 200);
}

void TestGuiEnvironmentLevel::windowFit()
{
    QFETCH(QSize, window);
    QFETCH(QSize, display);
    QFETCH(QRect, geometry);
    QCOMPARE(GuiEnvironment::fittedWindowGeometry(window, display), geometry);
}

void TestGuiEnvironmentLevel::quickEnvironment()
{
    QTemporaryDir folder;
    // Gives false when the file cannot be opened or when fewer bytes were written than given. The
    // file closes at the end of the lambda, before the environment loads it.
    auto write = [&folder](QString const &name, QByteArray const &text) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    QVERIFY(write("window.qml", "import QtQuick 2.15\nimport QtQuick.Window 2.15\nWindow { width: 10; height: 10 }"));
    QVERIFY(write("item.qml", "import QtQuick 2.15\nItem { }"));
    QmlWarningCollector warnings;
    {
        // Each environment lives in its own block, so its destruction is over before the warnings
        // are checked at the end, and warnings from tearing it down count as well.
        PrivateQuickEnvironment quick;
        QCOMPARE(quick.rootObject(), nullptr);
        quick.load(QUrl::fromLocalFile(folder.filePath("window.qml")));
        QVERIFY(quick.rootObject());
        // The two accessors return different pointer types; the cast brings them to QObject so
        // that QCOMPARE can compare them.
        QCOMPARE(static_cast<QObject *>(quick.window()), quick.rootObject());
    }
    {
        PrivateQuickEnvironment quick;
        quick.load(QUrl::fromLocalFile(folder.filePath("item.qml")));
        QVERIFY(quick.rootObject());
        // A root that is an Item still loads and is available as root object, but there is no
        // window to hand out.
        QCOMPARE(quick.window(), nullptr);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// The engine and every QML object go first, while the services they read still exist.
void TestGuiEnvironmentLevel::unloadOrder()
{
    GuiEnvironmentFixture fixture(false);
    TestGuiEnvironment *environment = fixture.environment();
    // The GUI manager is switched on before createEnvironment(), so that its deletion can be
    // followed too.
    environment->setGuiModules(GuiEnvironment::GuiManagerModule);
    environment->createEnvironment();
    QQmlComponent component(environment->engine());
    component.setData("import QtQuick 2.15\nItem { }", QUrl());
    QPointer<QObject> item(component.create(environment->rootContext()));
    QVERIFY(item);
    QPointer<QObject> weather(environment->weather());
    // Filled by the item's destroyed() signal with whether the weather service still existed at
    // that moment. A list, unlike a single flag, also shows that the signal came exactly once.
    QList<bool> servicesAtItemEnd;
    connect(item, &QObject::destroyed, this, [&] { servicesAtItemEnd.append(!weather.isNull()); });
    // With the engine as parent, the item is deleted together with the engine, which puts its end
    // at the point this test is about.
    item->setParent(environment->engine());
    QPointer<QObject> manager(environment->guiManager());
    QPointer<QObject> playlist(environment->playlistController());
    environment->unloadModules();
    QCOMPARE(servicesAtItemEnd, QList<bool> { true });
    // After unloading, the accessors must give null and not a pointer to something deleted, so
    // code that still asks can test for it.
    QCOMPARE(environment->engine(), nullptr);
    QCOMPARE(environment->rootContext(), nullptr);
    QVERIFY(manager.isNull());
    QVERIFY(playlist.isNull());
    QVERIFY(weather.isNull());
    QCOMPARE(environment->guiManager(), nullptr);
    QCOMPARE(environment->weather(), nullptr);
}

void TestGuiEnvironmentLevel::styleOutlivesThePages_data()
{
    QTest::addColumn<bool>("unload");
    QTest::newRow("modules unloaded") << true;
    QTest::newRow("environment ended") << false;
}

// The pages go before the technician style their bindings read: neither the unloading nor the end warns.
void TestGuiEnvironmentLevel::styleOutlivesThePages()
{
    QFETCH(bool, unload);
    // Held by a unique_ptr so that the second row can end the environment in the middle of the
    // test, with the warning collector still listening.
    auto fixture = std::make_unique<GuiEnvironmentFixture>(false, HardwareEnvironment::NewFenzo, fontSettings());
    TestGuiEnvironment *environment = fixture->environment();
    environment->createEnvironment();
    QTemporaryDir folder;
    // Both elements have bindings on techStyle. If the style went first, they would be evaluated
    // again against null and the engine would report a TypeError for each.
    QString const root = writtenRoot(folder,
        "Window { width: 64; height: 40; color: techStyle.background\n"
        "    Text { font.pixelSize: techStyle.fontSize; text: \"style\" } }\n");
    QVERIFY(!root.isEmpty());
    QmlWarningCollector warnings;
    QVERIFY(environment->load(QUrl::fromLocalFile(root)));
    QPointer<QObject> style(environment->techStyle());
    QVERIFY(style);
    // The two rows reach the same end by different ways. After reset() the environment pointer is
    // dangling, so the checks below use only the QPointer and the collected warnings.
    if (unload)
        environment->unloadModules();
    else
        fixture.reset();
    QVERIFY(style.isNull());
    // Only TypeErrors are counted, as these are what a binding on a vanished style produces. Other
    // warnings do not fail this test.
    QStringList const typeErrors = warnings.warnings().filter(QStringLiteral("TypeError"));
    QVERIFY2(typeErrors.isEmpty(), qPrintable(typeErrors.join(QLatin1Char('\n'))));
}

void TestGuiEnvironmentLevel::loadRoot_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("platform");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<bool>("fullUiSupport");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QRect>("geometry");
    // The same numbers as in the root file that loadRoot() writes; the two have to be changed
    // together.
    QRect const unchanged(0, 0, 640, 400);
    // The window fit, at half the display of 1280 x 800; full screen is never asked for on Windows.
    QTest::newRow("windows") << int(HardwareEnvironment::Windows) << HardwareEnvironment::PlatformDesktop << true
                             << true << false << QRect(10, 20, 640, 400);
    QTest::newRow("linux desktop") << int(HardwareEnvironment::Linux) << HardwareEnvironment::PlatformDesktop << false
                                   << true << false << unchanged;
    // Full interface support is off here, so the full screen can only come from the forced
    // setting.
    QTest::newRow("linux forced") << int(HardwareEnvironment::Linux) << HardwareEnvironment::PlatformDesktop << true
                                  << false << true << unchanged;
    QTest::newRow("board, full interface")
        << int(HardwareEnvironment::Linux) << HardwareEnvironment::PlatformBoard << false << true << true << unchanged;
    // On the board the support flag decides: with it the window goes full screen, without it the
    // size from the root file stays. The Linux desktop row shows that the flag alone has no such
    // effect there.
    QTest::newRow("board, no full interface") << int(HardwareEnvironment::Linux) << HardwareEnvironment::PlatformBoard
                                              << false << false << false << unchanged;
}

void TestGuiEnvironmentLevel::loadRoot()
{
    QFETCH(int, system);
    QFETCH(int, platform);
    QFETCH(bool, forced);
    QFETCH(bool, fullUiSupport);
    QFETCH(bool, fullScreen);
    QFETCH(QRect, geometry);
    GuiEnvironmentFixture fixture(false, HardwareEnvironment::NewFenzo, fontSettings());
    TestGuiEnvironment *environment = fixture.environment();
    // System, platform, support flag and forced full screen are all set before the window is
    // loaded, since they decide how it is shown.
    environment->setOperatingSystem(static_cast<HardwareEnvironment::OperatingSystem>(system));
    environment->setPlatform(platform);
    fixture.settings()->m_hasFullUserInterfaceOSSupport = fullUiSupport;
    zttools::envvar::EnvVars::ForceFullScreen.set(forced);
    environment->createEnvironment();
    QTemporaryDir folder;
    // The window registers itself with the environment as soon as it is complete. Without that
    // line mainWindow() would stay null and there would be nothing to check.
    QString const root = writtenRoot(folder,
        "Window { x: 0; y: 0; width: 640; height: 400\n"
        "    Component.onCompleted: gGuiEnv.setMainWindow(this) }\n");
    QVERIFY(!root.isEmpty());
    QmlWarningCollector warnings;
    QVERIFY(environment->load(QUrl::fromLocalFile(root)));
    // The variable is process-wide and is reset right after the load, before the checks on the
    // window. A check that fails there returns early and would otherwise leave it on for the next
    // row.
    zttools::envvar::EnvVars::ForceFullScreen.set(false);
    QWindow *window = environment->mainWindow();
    QVERIFY(window);
    QCOMPARE(window->visibility() == QWindow::FullScreen, fullScreen);
    // A full-screen window takes its size from the screen, so the geometry is compared only for
    // the other rows.
    if (!fullScreen)
        QCOMPARE(window->geometry(), geometry);
    QCOMPARE(environment->mainScreen(), window->screen());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

int main(int argc, char *argv[])
{
    // The application object comes first in both modes, since the death cases also load fonts and
    // create environments that need it. The scene graph backend has to be chosen before the first
    // QQuickWindow is created.
    ZT_GUI_APPLICATION(app)
    // The offscreen platform draws without OpenGL.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    // The same executable plays both parts: with the variable set it runs that one case and no
    // tests. The 99 is reached only when the case did not end the process, and it differs from the
    // 1 that the tests expect.
    if (qEnvironmentVariableIsSet("ZT_DEATH_CASE")) {
        deathCase(qEnvironmentVariable("ZT_DEATH_CASE"));
        return 99;
    }
    TestGuiEnvironmentLevel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guienvironment.moc"
