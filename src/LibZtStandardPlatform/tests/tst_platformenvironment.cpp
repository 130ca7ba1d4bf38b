/*
 * Runs the start-up of the platform environment in child processes and checks what each one leaves
 * behind. The functions in the unnamed namespace are the child side: dispatch picks one by its
 * case name, the function drives the real environment, prints tagged lines with report and ends
 * the process with std::exit. The test class is the parent side: it stages a root folder with
 * environment settings, runs a case by name and compares the tagged lines, the log and the success
 * of the run with its data rows. Tags, their bit order and the case names are therefore a contract
 * between the two halves and have to change together. Runs on the same staged root see what
 * earlier runs stored there, which the version tests rely on.
 */
#include "DeathTest.h"
#include "FakeDodivevavBoard.h"
#include "LogManager.h"
#include "PlatformChild.h"

#include "BeveragesEditor.h"
#include "QmlWarningCollector.h"
#include "SqliteShell.h"
#include "StagedPlatformRoot.h"

#include "AbstractHardwareController.h"
#include "Path.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanInterface_Dodivevav.h"
#include "canbus/CanInterface_Dummy.h"
#include "canbus/CanProtocol_Zt.h"
#include "configuration/ConfigurationManager.h"
#include "dodivevav/Dodivevav.h"
#include "envvar/EnvVars.h"
#include "gpio/BoardDigitalIO.h"
#include "guienvironment/GuiEnvironment.h"
#include "keysignalgenerator/KeySignalGenerator.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/devices/Token.h"
#include "physicalbuttons/PhysicalButtons.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>

namespace EnvVars = zttools::envvar::EnvVars;

namespace {

// The parent finds this line again with tagged(), under the same tag, and compares the text
// exactly.
void report(char const *tag, QString const &text) { StagedPlatformRoot::report(QLatin1String(tag), text); }
// Prints 1 or 0. A bare string literal passed as the value would also land here, because pointer
// to bool is a standard conversion and beats the QString constructor; wrap texts in
// QStringLiteral.
void report(char const *tag, bool value) { report(tag, QString::number(int(value))); }

// Packs several checks into one tagged line, first value leftmost: { true, false, true } gives
// "101". The position is the only label a check has, so inserting one shifts the expected strings
// in the tests.
QString bits(QList<bool> const &values)
{
    QString text;
    for (bool value : values)
        text += value ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

bool creatable(QQmlEngine *engine, QByteArray const &type)
{
    QQmlComponent component(engine);
    component.setData("import com.zt 1.0\n" + type + " {}\n", QUrl());
    std::unique_ptr<QObject> object(component.create());
    return object != nullptr;
}

// Construction: version, revisions, modules, debugging, QML types, the answers of the level, the quit connection.
void constructCase()
{
    PlatformChild child;
    TestPlatformEnvironment *environment = child.environment();
    report("VERSION", environment->applicationVersionString());
    // The pattern also accepts an empty text, so the hash sizes are reported on the same line;
    // together they rule out missing hashes.
    QRegularExpression const hex(QStringLiteral("^[0-9a-f]*$"));
    report("HASHES",
        QStringLiteral("%1 %2 %3 %4 %5")
            .arg(environment->applicationGitShortHash().size())
            .arg(environment->applicationGitHash().size())
            .arg(environment->commonGitShortHash().size())
            .arg(environment->commonGitHash().size())
            .arg(int(hex.match(environment->applicationGitHash() + environment->commonGitHash()).hasMatch())));
    // The short hash has to be a prefix of the full one, which sizes and character set alone would
    // not show.
    report("SHORT", environment->applicationGitHash().startsWith(environment->applicationGitShortHash()));
    // With default settings this prints "15 1 3": four core bits, one GUI bit and two platform
    // bits.
    report("FLAGS",
        QStringLiteral("%1 %2 %3")
            .arg(environment->coreModules())
            .arg(int(environment->guiModules()))
            .arg(int(environment->platformModules())));
    LogModules const debugging = LogManager::instance()->debugModules();
    report("DEBUG", bits({ debugging.contains(Log::CanBus), debugging.contains(Log::Statistics) }));
    // The first two bits compare the environment's member and the free function with the settings
    // object the child supplied; the third checks that the global pointer names this environment.
    report("SETTINGS",
        bits({ environment->platformSettings() == child.settings(), platformSettings() == child.settings(),
            gPlatformEnv == environment }));
    QQmlEngine *engine = environment->viewer();
    report("QMLTYPES", bits({ creatable(engine, "UpdaterStatus"), creatable(engine, "LocalUpdater") }));

    // The updater's versions and updating state as the updater sends them.
    UpdaterStatus updaterSide(UpdaterStatus::UpdaterSide);
    UpdaterStatus *status = environment->localUpdater()->updaterStatus();
    // Read before anything is decoded, so that the report can show the answer going from empty to
    // the version received.
    QString const before = environment->getInformation(CoreEnvironment::UpdaterVersionInformation);
    // The encoded message goes straight into the receiving status object, without a socket. The
    // second argument, 2.7.1, is the one that has to come back as the updater version.
    status->decode(updaterSide.encodeVersion(QStringLiteral("1.4.13"), QStringLiteral("2.7.1")));
    report("INFORMATION",
        QStringLiteral("[%1] [%2] [%3]")
            .arg(before, environment->getInformation(CoreEnvironment::UpdaterVersionInformation),
                environment->getInformation(CoreEnvironment::GuiPackageInformation)));
    QStringList exits;
    // Each state gives a triple "state:platform answer:GUI answer". The qualified call
    // GuiEnvironment::canExitServiceMenu() bypasses the platform's override, so the parent can
    // tell a refusal by the platform from one by the GUI level.
    for (int state : { 0, 1, 2, 3 }) {
        status->decode(updaterSide.encodeUpdatingState(state, 10));
        exits << QStringLiteral("%1:%2:%3")
                     .arg(state)
                     .arg(int(environment->canExitServiceMenu()))
                     .arg(int(environment->GuiEnvironment::canExitServiceMenu()));
    }
    report("EXIT", exits.join(QLatin1Char(' ')));
    // Queued rather than called directly: quit() has no effect before exec() is running, so a
    // direct call would leave the loop below without an end.
    QTimer::singleShot(0, qGuiApp, &QCoreApplication::quit);
    qGuiApp->exec();
    // std::exit does not destroy automatic objects, so the child object and its environment are
    // not torn down here. The same holds for the other cases.
    std::exit(0);
}

// A second environment: the hardware level refuses it, or with the lower levels' pointers cleared, the platform.
void secondCase(bool clearLower)
{
    PlatformChild child;
    // With the pointers in place the hardware level objects first and the platform's own check is
    // not reached. Clearing the three lower ones while gPlatformEnv stays set lets construction
    // get as far as that check.
    if (clearLower) {
        gHardwareEnv = nullptr;
        gCoreEnv = nullptr;
        gGuiEnv = nullptr;
    }
    // This constructor is expected to end the process with code 1. The exit with 0 after it is
    // reached only if the second environment was accepted, and then the parent's comparison of the
    // exit code fails.
    TestPlatformEnvironment second(*qGuiApp, HardwareEnvironment::NewFenzo, child.settings());
    std::exit(0);
}

// Polls a condition for up to five seconds and tells whether it became true. The condition is
// tested before the deadline, so one that already holds returns at once, without running the event
// loop.
bool waitUntil(std::function<bool()> const &condition)
{
    QDeadlineTimer const deadline(5000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // qWait processes events while it waits; a plain sleep would keep signals and socket
        // traffic handled in this thread from arriving, and the condition could not change.
        QTest::qWait(10);
    }
    return true;
}

// The board's digital inputs with the validator lines in byte 2 (door closed, microswitches inactive).
QByteArray validatorLines(quint8 lines)
{
    // Eight bytes, zero unless set below: validatorLines(0x01) gives 18 04 01 00 00 00 00 00, and
    // validatorLines(0) the same with no validator line set.
    QByteArray inputs(8, char(0));
    inputs[0] = char(0x18);
    inputs[1] = char(0x04);
    inputs[2] = char(lines);
    return inputs;
}

// Through what the platform wired: the validator opened, a coin on its first line, the validator closed. For the
// Tamber model the Dodivevav board's output frames and its polled lines, otherwise the board's input object and
// the hardware level's enable line. Reports the credits and what reached the enable line.
void coinThroughTheWiring(TestPlatformEnvironment *environment, FakeDodivevavBoard *board)
{
    ParallelCoinValidatorDevice *validator = environment->payment()->parallelCoinValidatorDevice();
    auto *controller = qobject_cast<TestBoardController *>(environment->hardwareController());
    BoardDigitalIO *inputs = controller ? controller->boardDigitalIO() : nullptr;
    // Without a validator, a test controller or one of the two routes there is nothing to drive.
    // No COIN line is printed then, which the parent tells apart from a COIN line without credits.
    if (!validator || !controller || (!board && !inputs))
        return;
    // The validator is handed the address of this local token. Its value of 50 is the credit the
    // tests expect for a coin on the first line.
    Token line;
    line.setValue(50);
    validator->updateCoinsFromPaymentSettings({ &line });
    QSignalSpy credits(validator, &ParallelCoinValidatorDevice::creditInserted);
    // Configured but held closed, as the machine keeps it before a sale: only what the test emits opens it.
    validator->setInhibited(true);
    validator->setConfigEnabled(true);
    // Cleared after the two calls above, so whatever they sent to the enable line stays out of the
    // report.
    controller->validatorEnables.clear();
    QStringList enables;
    // Does two things: adds the data of the newest 0x32 frame as hex to the report, or an empty
    // entry if there is none, and returns how many such frames exist so that the caller can wait
    // for a later one.
    auto lastOutputFrame = [board, &enables] {
        QList<FakeDodivevavBoard::ReceivedFrame> const frames = board->frames(0x32);
        enables << (frames.isEmpty() ? QString() : QString::fromLatin1(frames.last().data.toHex()));
        return frames.size();
    };
    // Emitted by hand, so that what happens next depends on the connections the platform made and
    // not on the validator's own state.
    emit validator->enabledChanged(true);
    int outputFrames = 0;
    if (board) {
        // Polled frames follow the output frame that opened the validator on the same channel.
        waitUntil([board] { return board->frames(0x31).size() >= 2; });
        board->setInputs(validatorLines(0x01));
        // The result of the wait is not checked: if it times out, the credit is simply missing
        // from the COIN line and the comparison in the parent fails.
        waitUntil([&credits] { return credits.count() >= 1; });
        // Takes the frame count before the validator is closed. If two output frames are there
        // now, the wait further down ends with the third, so the frame reported for closing cannot
        // be the one that opened it.
        outputFrames = lastOutputFrame();
    } else {
        // Index 0 is the validator's first line. If the platform did not connect the signal,
        // nothing is credited and the report reads " []".
        emit inputs->coinInserted(0);
    }
    emit validator->enabledChanged(false);
    if (board) {
        waitUntil([board, outputFrames] { return board->frames(0x32).size() > outputFrames; });
        lastOutputFrame();
    }
    QStringList values;
    for (QList<QVariant> const &credit : qAsConst(credits))
        values << credit.first().toString();
    // Enables that reached the hardware level come after the board frames in the same list. The
    // board inputs route gives "1,0"; on the Tamber route the expected list holds just two frames,
    // so an enable arriving here as well would fail the test.
    for (bool enable : qAsConst(controller->validatorEnables))
        enables << QString::number(int(enable));
    report("COIN", QStringLiteral("%1 [%2]").arg(values.join(QLatin1Char(',')), enables.join(QLatin1Char(','))));
}

// The three phases; what the platform set up, read back from the bus, the payment and the root context. Options
// after the four flags: "tamber" (the model, its Dodivevav client on a fake board), "inputs" (board digital
// inputs).
void phasesCase(QStringList const &parts)
{
    // Counts from the case name at index 0: 1 is the platform number, 2 the buttons, 3 the door
    // switch, 4 the Dodivevav client. A missing position reads as an empty string and so as off,
    // which is why "phases 1 0 0" is a complete case name.
    auto flag = [&](int index) { return parts.value(index) == QLatin1String("1"); };
    bool const buttons = flag(2);
    bool const dodivevav = flag(4);
    bool const tamber = parts.contains(QLatin1String("tamber"));
    // The model goes in through the options because the child takes them in its constructor; the
    // setters below come after that.
    PlatformChildOptions options;
    if (tamber)
        options.model = HardwareEnvironment::Tamber;
    PlatformChild child(options);
    TestPlatformEnvironment *environment = child.environment();
    // The platform number, module switches and settings are all put in place before the first
    // phase runs, since the phases are what act on them.
    environment->setPlatform(parts.value(1).toInt());
    environment->setHardwareModuleEnabled(HardwareEnvironment::PhysicalButtonsModule, buttons);
    environment->setHardwareModuleEnabled(HardwareEnvironment::DodivevavModule, dodivevav);
    // One word in the case name sets both the module flag and the settings entry, so the two
    // cannot disagree.
    bool const boardInputs = parts.contains(QLatin1String("inputs"));
    environment->setHardwareModuleEnabled(HardwareEnvironment::BoardDigitalOutputModule, boardInputs);
    child.settings()->boardInputs = boardInputs;
    child.settings()->m_hasABDoorSwitch = flag(3);
    std::unique_ptr<FakeDodivevavBoard> board;
    if (tamber) {
        board = std::make_unique<FakeDodivevavBoard>();
        // Starts with no line active, so that the later change to 0x01 is seen as a coin pulse.
        board->setInputs(validatorLines(0));
        // Code 3 is used where the scenario itself could not be staged, as opposed to a result of
        // the start-up under test.
        if (!board->start())
            std::exit(3);
    }
    // The phases one by one: the Dodivevav client goes to the fake board before it starts.
    environment->initialize();
    environment->instantiateModules();
    // A Tamber whose Dodivevav module is switched off has no client to attach, and then takes the
    // plain path.
    if (board && environment->dodivevav()) {
        board->attach(*environment->dodivevav());
        // The spy is created before initializeModules so that it is listening when the connection
        // comes up. wait() runs the event loop for up to five seconds.
        QSignalSpy connected(environment->dodivevav(), &Dodivevav::dodivevavServerConnectedChanged);
        environment->initializeModules();
        if (!connected.wait(5000))
            std::exit(3);
    } else {
        environment->initializeModules();
    }
    // Unwired, the Dodivevav path would only wait for polls that never come.
    coinThroughTheWiring(environment, EnvVars::PaymentSimulation() ? nullptr : board.get());
    {
        // A disconnection answers whether the connection was there; the change giver's is made once only.
        Payment *payment = environment->payment();
        ParallelCoinValidatorDevice *validator = payment->parallelCoinValidatorDevice();
        BoardDigitalIO *inputs = environment->hardwareController()->boardDigitalIO();
        Dodivevav *client = environment->dodivevav();
        ChangeGiverDevice *changeGiver = payment->changeGiverDevice();
        ConfigurationManager *configurations = environment->configurationManager();
        // Disconnecting is used as a question here, and it removes what it finds. This block
        // therefore has to stay behind coinThroughTheWiring, which needs the coin and enable
        // connections intact. The null tests come first, so an absent device reads as not wired.
        bool const coin = inputs && validator
            && QObject::disconnect(
                inputs, &BoardDigitalIO::coinInserted, validator, &ParallelCoinValidatorDevice::onCoinInserted);
        bool const enabled = validator
            && QObject::disconnect(validator, &ParallelCoinValidatorDevice::enabledChanged, environment,
                &HardwareEnvironment::setParallelCoinValidatorDeviceEnabled);
        bool const boardCoin = client && validator
            && QObject::disconnect(
                client, &Dodivevav::coinInserted, validator, &ParallelCoinValidatorDevice::onCoinInserted);
        bool const boardEnabled = client && validator
            && QObject::disconnect(
                validator, &ParallelCoinValidatorDevice::enabledChanged, client, &Dodivevav::readInputForValidator);
        bool const once = changeGiver
            && QObject::disconnect(configurations, &ConfigurationManager::configurationChanged, changeGiver,
                &ChangeGiverDevice::onConfigurationChanged);
        bool const twice = changeGiver
            && QObject::disconnect(configurations, &ConfigurationManager::configurationChanged, changeGiver,
                &ChangeGiverDevice::onConfigurationChanged);
        // For example "1110010": board inputs exist, their coin line and the hardware level's
        // enable line were wired, neither Dodivevav connection was, and the change giver's
        // connection was found by the first of its two attempts.
        report("WIRING", bits({ inputs != nullptr, coin, enabled, boardCoin, boardEnabled, once, twice }));
        // Wired again for what follows.
        if (changeGiver)
            QObject::connect(configurations, &ConfigurationManager::configurationChanged, changeGiver,
                &ChangeGiverDevice::onConfigurationChanged);
    }
    report("INITIALIZED", environment->modulesInitialized());
    report("PAYTYPE", QString::number(int(environment->getPaymentInterfaceType())));
    report("CANBUS", CanBus::hasInstance());
    // Without a bus the four tags inside are not printed at all, so the parent sees an empty list
    // for them rather than a 0.
    if (CanBus::hasInstance()) {
        CanBus *bus = CanBus::instance();
        // A null result means another kind of interface is in use. Both bits of CANINTERFACE are
        // then 0, which is what the real board's case expects.
        auto *dummy = qobject_cast<CanInterface_Dummy *>(bus->canInterface());
        report("CANINTERFACE", bits({ dummy != nullptr, dummy && dummy->isSimulationEnabled() }));
        report("CANPROTOCOL", qobject_cast<CanProtocol_Zt *>(bus->canProtocol()) != nullptr);
        report("CANDODIVEVAV", qobject_cast<CanInterface_Dodivevav *>(bus->canInterface()) != nullptr);
        QList<bool> simulated;
        // Channel numbers start at 1. A channel that does not exist counts as not simulated, so
        // "1000" means that channel 1 alone is simulated.
        for (int channel = 1; channel <= 4; ++channel)
            simulated << (CanBusChannel::channel(channel) && CanBusChannel::channel(channel)->isSimulated());
        report("CHANNELS", bits(simulated));
    }
    Payment *payment = environment->payment();
    report("DUMP", bits({ payment->dumpMdbToFile(), payment->dumpMdbToLog() }));
    // Changed after the set-up is finished: the second report has to read "11" whatever the first
    // one said, which shows that payment follows the variables while running and does not keep the
    // values from start-up.
    EnvVars::PaymentDumpToLog.set(true);
    EnvVars::PaymentDumpToFile.set(true);
    report("DUMPCHANGED", bits({ payment->dumpMdbToFile(), payment->dumpMdbToLog() }));
    QQmlContext *context = environment->rootContext();
    // An unset context property comes back as an invalid QVariant, while this one is expected to
    // be set and to hold a null object. Both are tested because a missing property also converts
    // to null: when the platform phase stops early the line reads "0001", its last bit still 1.
    QVariant const connectivity = context->contextProperty(QStringLiteral("connectivityManager"));
    report("CONTEXT",
        bits({ context->contextProperty(QStringLiteral("updater")).value<QObject *>() == environment->localUpdater(),
            context->contextProperty(QStringLiteral("updaterStatus")).value<QObject *>()
                == environment->localUpdater()->updaterStatus(),
            connectivity.isValid(), connectivity.value<QObject *>() == nullptr }));
    // The editor: the model's helper, published, its category changes relayed to the machine once.
    BeveragesEditor *editor = environment->beveragesEditor();
    // The lambda below counts into this local by reference, which stays valid because the function
    // ends in std::exit and not by returning.
    int relayed = 0;
    if (editor && environment->machine()) {
        QObject::connect(environment->machine(), &Machine::categoriesProductsDisplayedChanged, environment,
            [&relayed] { ++relayed; });
        // The count is read right after the emit, so the editor's signal has to reach the machine
        // synchronously. No relay gives 0 and a doubled one gives 2; both fail the comparison with
        // 1.
        emit editor->categoriesChanged();
    }
    report("EDITOR",
        bits({ editor != nullptr,
            editor && editor->physicalLayoutHelper()->objectName() == QLatin1String("model helper")
                && editor->physicalLayoutHelper()->parent() == editor,
            editor && context->contextProperty(QStringLiteral("beveragesEditor")).value<QObject *>() == editor,
            relayed == 1 }));
    if (buttons) {
        Machine *machine = environment->machine();
        // Starts with the state before any press, so five presses give six digits. Without a door
        // switch: closed 0, on/off 1, on/off 0, none 0, volume down 0, on/off 1, hence "010001".
        QList<bool> doors { machine->doorOpened() };
        for (PhysicalButtonId button :
            { BUTTON_ON_OFF, BUTTON_ON_OFF, BUTTON_NONE, BUTTON_VOLUME_DOWN, BUTTON_ON_OFF }) {
            emit PhysicalButtons::instance()->buttonPressed(button);
            doors << machine->doorOpened();
        }
        report("DOORS", bits(doors));
    }
    std::exit(0);
}

// The interface type the payment set-up would use, without any phase.
void paymentTypeCase()
{
    PlatformChild child;
    report("PAYTYPE", QString::number(int(child.environment()->getPaymentInterfaceType())));
    std::exit(0);
}

// The start-up sequence; what it left behind.
void loadAllCase(bool loadGui, bool withConfiguration, QString const &layout)
{
    PlatformChildOptions options;
    // An empty layout keeps the default of the options.
    if (!layout.isEmpty())
        options.layoutFile = layout;
    PlatformChild child(options);
    // A marker left by an earlier run keeps its content.
    QFile earlier(Path::instance()->appLoadedFile());
    // Opening for writing creates the file but not its folder, so the folder is checked first.
    // Where the launcher folder is missing, no marker is staged.
    if (QFileInfo(Path::instance()->appLoadedFile()).dir().exists() && earlier.open(QIODevice::WriteOnly)) {
        earlier.write("earlier");
        earlier.close();
    }
    TestPlatformEnvironment *environment = child.environment();
    // Staged before the start because loadAll is what opens the last configuration. Without the
    // flag nothing is staged, and the start has to raise the failure reported further down.
    if (withConfiguration && !PlatformChild::stageLastConfiguration())
        std::exit(3);
    // Installed before loadAll so that warnings raised while the QML is being loaded are caught
    // too.
    std::unique_ptr<QmlWarningCollector> warnings = std::make_unique<QmlWarningCollector>();
    bool const loaded = environment->loadAll(loadGui);
    report("LOADED", loaded);
    report("DATALOADED", environment->isDataLoaded());
    // Line breaks become bars because a tagged report is one line; several warnings would
    // otherwise be cut apart.
    report("QMLWARNINGS", warnings->text().replace(QLatin1Char('\n'), QLatin1Char('|')));
    QList<QObject *> const roots = environment->viewer()->rootObjects();
    report("WINDOWS", QString::number(roots.size()));
    // A start without a GUI has no root object, and the window reports from WINDOW to MASK are
    // then left out.
    if (auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first())) {
        // The window's layout object; inside this block it hides the string parameter of the same
        // name.
        QObject *layout = window->property("appLayout").value<QObject *>();
        QQuickItem *item = environment->mainItem();
        // Reads for example "1080x1920 1 11 1080x1920": window size, visible, the two bits for
        // being the main window and the receiver of key signals, then the size of the main item.
        report("WINDOW",
            QStringLiteral("%1x%2 %3 %4%5 %6")
                .arg(window->width())
                .arg(window->height())
                .arg(window->isVisible())
                .arg(int(environment->mainWindow() == window))
                .arg(int(environment->keySignalGenerator()->receiver() == window))
                .arg(item ? QStringLiteral("%1x%2").arg(item->width()).arg(item->height()) : QString()));
        if (layout) {
            QStringList values;
            // A property the layout does not define yields an invalid value and so an empty text,
            // as in "priceVolumeMargins=". That is how the tests tell the default layout from the
            // Tamber one.
            for (char const *name : { "controlHeight", "screenSize", "dialogsWidth", "keyboardHeight", "col6",
                     "buttonsRowHeight", "timeBandComponentHeight", "rotationAngle", "imageCatWidth",
                     "priceVolumeLogoMargins", "priceVolumeMargins", "isVertical", "firstUseFontFactor" })
                values << QStringLiteral("%1=%2").arg(QLatin1String(name), layout->property(name).toString());
            report("LAYOUT", values.join(QLatin1Char(' ')));
        }
        // A landscape desktop window shows the whole portrait content, never enlarged.
        window->resize(1920, 1080);
        // Lets the resize take effect before the scale is read.
        QCoreApplication::processEvents();
        report("FIT", item ? item->property("fitScale").toString() : QString());
        auto *toast = window->findChild<QQuickItem *>(QStringLiteral("toast"));
        // Sampled before displayToast, so that the report shows a change and not a toast that was
        // visible from the beginning.
        bool const hiddenBefore = toast && !toast->isVisible();
        environment->displayToast(QStringLiteral("Door opened"), 5000);
        QCoreApplication::processEvents();
        report("TOAST", bits({ hiddenBefore, toast && toast->isVisible(), toast && toast->z() == 200 }));
        auto *mask = window->findChild<QQuickItem *>(QStringLiteral("modalMask"));
        report("MASK", bits({ mask && !mask->isVisible(), mask && mask->z() == 100 }));
    }
    report("MARKER", QFile::exists(Path::instance()->appLoadedFile()));
    QFile marker(Path::instance()->appLoadedFile());
    report("MARKERCONTENT", marker.open(QIODevice::ReadOnly) ? QString::fromUtf8(marker.readAll()) : QString());
    // Read through the machine of this process, after the start has compared and saved the
    // version.
    if (environment->machine())
        report("STORED", environment->machine()->loadApplicationVersion());
    report("FAILURE",
        environment->machine()
            && environment->machine()->isFailureActive(FailureCommonList::FailureNoConfigurationLoaded));
    // An empty list means the folder was emptied. Entries are not followed into subfolders, so a
    // folder left behind shows up by its own name.
    report("BACKUP",
        QDir(Path::instance()->configurationsBackupPath())
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
            .join(QLatin1Char(',')));
    // Ends with 0 even if loadAll returned false: the parent judges by the LOADED line and can
    // still read the other reports.
    std::exit(0);
}

// Without write access: the start-up error window, closed with its button.
void noAccessCase()
{
    PlatformChild child;
    TestPlatformEnvironment *environment = child.environment();
    environment->writable = false;
    // loadAll shows the error window and runs the event loop itself, so the check and the click
    // have to come from a timer that is already running when it is called.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QList<QObject *> const roots = environment->viewer()->rootObjects();
        auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
        // Before the window exists and is exposed there is nothing to click on; the next tick, 20
        // ms later, tries again.
        if (!window || !window->isExposed())
            return;
        // Stopped first, so that the reports and the click happen once.
        poll.stop();
        report("ERRORWINDOW", QStringLiteral("%1 %2").arg(window->width()).arg(int(window->isVisible())));
        report("ERRORMESSAGE", environment->rootContext()->contextProperty(QStringLiteral("errorMessage")).toString());
        auto *button = window->findChild<QQuickItem *>(QStringLiteral("okButton"));
        if (button) {
            // The click needs window coordinates, so the button's centre is mapped to the scene
            // instead of being taken from its x and y, which are relative to its parent.
            QPointF const centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        }
    });
    poll.start(20);
    environment->loadAll(true);
    // Reached only if loadAll came back. The parent expects this tag to be missing, because
    // closing the error window has to end the process.
    report("RETURNED", true);
    std::exit(0);
}

// Stores an older version and leaves a file in the configuration backup folder for the next start.
void olderVersionCase()
{
    PlatformChild child;
    // A full start first, so that the machine database exists and can take the older version.
    child.environment()->loadAll(false);
    bool const saved = child.environment()->machine()->saveApplicationVersion(QStringLiteral("1.4.12"));
    QString const backup = Path::instance()->configurationsBackupPath();
    // A subfolder with a file in it, so that the next start has to delete recursively; removing
    // plain files alone would leave "older" behind.
    QDir().mkpath(backup + QStringLiteral("/older"));
    QFile file(backup + QStringLiteral("/older/group.sqlite"));
    bool const written = file.open(QIODevice::WriteOnly) && file.write("old") == 3;
    // Code 2 tells the parent that the preparation failed, before it goes on to the runs that
    // depend on it.
    std::exit(saved && written ? 0 : 2);
}

// The machine database's folder is a plain file: no database can be opened or created there.
void blockedDatabaseCase()
{
    PlatformChild child;
    QString folder = Path::instance()->machineDatabasePath();
    // With the slash, absolutePath() below would return the folder itself and not its parent, and
    // the file could not be created under that name.
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // The order matters: the folder has to go before a file can take its name, and the parent has
    // to exist for that file to be created. A plain file in this place stops every user, root
    // included, where withdrawn permissions would not.
    QDir(folder).removeRecursively();
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QFile blocker(folder);
    if (!blocker.open(QIODevice::WriteOnly))
        std::exit(3);
    blocker.close();
    bool const loaded = child.environment()->loadAll(false);
    report("LOADED", loaded);
    report("DATALOADED", child.environment()->isDataLoaded());
    report("MARKER", QFile::exists(Path::instance()->appLoadedFile()));
    // A refused load ends with 4, so the parent expects the run to fail and still finds the tagged
    // lines printed before.
    std::exit(loaded ? 0 : 4);
}

// A stop signal ends the event loop through the orderly shutdown.
void stopSignalCase(int signalNumber)
{
    PlatformChild child;
    if (!child.environment()->loadAll(false))
        std::exit(2);
    // Raised from inside the running loop, the signal meets the state of a started application. If
    // it kept its default action it would kill the process, and STOPPED would never be printed.
    QTimer::singleShot(0, [signalNumber] { ::raise(signalNumber); });
    int const code = qGuiApp->exec();
    report("STOPPED", QString::number(code));
    std::exit(0);
}

// The updater link's server cannot start: its socket folder does not exist.
void updaterFailsCase()
{
    PlatformChild child;
    // On Unix, Qt takes its temporary folder from TMPDIR and QLocalServer creates sockets with
    // relative names there. The variable is set before createEnvironment, which is what starts the
    // server.
    qputenv("TMPDIR", QFile::encodeName(Path::instance()->applicationPath() + QStringLiteral("/no/such/folder")));
    child.environment()->createEnvironment();
    report("INITIALIZED", child.environment()->modulesInitialized());
    QQmlContext *context = child.environment()->rootContext();
    // Both names have to be absent: after the failed server start the updater must not have been
    // published.
    report("CONTEXT",
        bits({ context->contextProperty(QStringLiteral("updater")).isValid(),
            context->contextProperty(QStringLiteral("updaterStatus")).isValid() }));
    std::exit(0);
}

// The configuration backup folder is a link to a folder outside: the link goes, its target stays.
void backupLinkCase()
{
    PlatformChild child;
    QString backup = Path::instance()->configurationsBackupPath();
    // A trailing slash makes the path resolve to the link's target, so the link could neither be
    // created under this name nor recognised by isSymLink().
    if (backup.endsWith(QLatin1Char('/')))
        backup.chop(1);
    QString const outside = Path::instance()->applicationPath() + QStringLiteral("/../../outside");
    QDir().mkpath(outside);
    QFile kept(outside + QStringLiteral("/kept.txt"));
    if (!kept.open(QIODevice::WriteOnly))
        std::exit(3);
    kept.close();
    // QFile::link fails if the name is taken, so the real folder goes first; its parent is then
    // made sure of.
    QDir(backup).removeRecursively();
    QDir().mkpath(QFileInfo(backup).absolutePath());
    if (!QFile::link(outside, backup))
        std::exit(3);
    bool const loaded = child.environment()->loadAll(false);
    report("LOADED", loaded);
    // isDir() follows links and would be 1 for the untouched link too, so the first bit is needed
    // to show that a real folder took its place. The expected "011" is no link, a folder, the
    // outside file still there.
    report("BACKUPLINK",
        bits({ QFileInfo(backup).isSymLink(), QFileInfo(backup).isDir(), QFile::exists(kept.fileName()) }));
    std::exit(0);
}

// Turns a case name such as "loadall 1 1 qrc:/qml/AppLayoutTamber.qml" into a call. The words are
// split at spaces, so an argument cannot contain one. Missing arguments read as off or empty, and
// an unknown name runs nothing and returns.
void dispatch(QString const &caseName)
{
    QStringList const parts = caseName.split(QLatin1Char(' '));
    QString const name = parts.first();
    auto flag = [&](int index) { return parts.value(index) == QLatin1String("1"); };
    if (name == QLatin1String("construct"))
        constructCase();
    else if (name == QLatin1String("second"))
        secondCase(flag(1));
    else if (name == QLatin1String("phases"))
        phasesCase(parts);
    else if (name == QLatin1String("paytype"))
        paymentTypeCase();
    else if (name == QLatin1String("loadall"))
        loadAllCase(flag(1), flag(2), parts.value(3));
    else if (name == QLatin1String("noaccess"))
        noAccessCase();
    else if (name == QLatin1String("olderversion"))
        olderVersionCase();
    else if (name == QLatin1String("blockeddatabase"))
        blockedDatabaseCase();
    else if (name == QLatin1String("stopsignal"))
        stopSignalCase(parts.value(1).toInt());
    else if (name == QLatin1String("updaterfails"))
        updaterFailsCase();
    else if (name == QLatin1String("backuplink"))
        backupLinkCase();
}

// Finds a text anywhere within a line, where contains() on the list itself would need the whole
// line to be equal. An empty list gives false, so a negative check on it passes.
bool anyContains(QStringList const &lines, QString const &text)
{
    for (QString const &line : lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

} // namespace

// The parent side. The trailing underscore keeps the name apart from TestPlatformEnvironment, the
// environment class the cases drive. Qt Test calls a slot once for each row of its _data partner,
// and each call stages its own root, so tests do not share files. Q_OBJECT in a .cpp file is why
// the .moc file is included at the end.
class TestPlatformEnvironment_ : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void secondEnvironmentEndsTheProcess_data();
    void secondEnvironmentEndsTheProcess();
    void paymentInterfaceType_data();
    void paymentInterfaceType();
    void phases_data();
    void phases();
    void refusedSetUpsEndTheProcess_data();
    void refusedSetUpsEndTheProcess();
    void boardCanBusOverTheDodivevavBoard();
    void buttonsAndDoorMessages_data();
    void buttonsAndDoorMessages();
    void watchdogModuleStopsThePlatformPhase();
    void loadAll_data();
    void loadAll();
    void withoutWriteAccess();
    void versionChange();
    void refusedVersionSaveEndsTheStart();
    void unopenableMachineDatabase();
    void missingLauncherFolder();
    void stopSignalShutsDownInOrder_data();
    void stopSignalShutsDownInOrder();
    void updaterLinkThatCannotStart();
    void backupFolderLinkIsNotFollowed();
};

void TestPlatformEnvironment_::construction_data()
{
    // Holds NAME=value lines, each ended by a line break, that the staged root hands to the child
    // as its settings.
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<int>("platformModules");
    QTest::addColumn<QString>("debugging");

    // The beverages editor (1) and the connectivity manager (2) are always on.
    QTest::newRow("desktop defaults") << QByteArray("") << 3 << QStringLiteral("00");
    // 7 is the usual 3 plus 4 for the watchdog module.
    QTest::newRow("watchdog kept") << QByteArray("DISABLE_WATCHDOG=0\n") << 7 << QStringLiteral("00");
    QTest::newRow("debug switch and field test")
        << QByteArray("ZT_DEBUG_CANBUS=1\nFIELD_TEST_LOG=1\n") << 3 << QStringLiteral("11");
}

void TestPlatformEnvironment_::construction()
{
    QFETCH(QByteArray, environment);
    QFETCH(int, platformModules);
    QFETCH(QString, debugging);

    StagedPlatformRoot start(environment, QString());
    QVERIFY2(start.run(QStringLiteral("construct")), qPrintable(start.output()));
    // Comparing with a list of one element also checks that the tag was printed exactly once.
    QCOMPARE(start.tagged(QStringLiteral("VERSION")), QStringList { QStringLiteral("1.4.13") });
    // Eleven and 40 characters for the application's hashes, 9 and 40 for the common code's, and 1
    // for hexadecimal digits throughout.
    QCOMPARE(start.tagged(QStringLiteral("HASHES")), QStringList { QStringLiteral("11 40 9 40 1") });
    QCOMPARE(start.tagged(QStringLiteral("SHORT")), QStringList { QStringLiteral("1") });
    // Core: configuration manager, user selection, payment, machine; GUI: the GUI manager.
    QCOMPARE(start.tagged(QStringLiteral("FLAGS")), QStringList { QStringLiteral("15 1 %1").arg(platformModules) });
    QCOMPARE(start.tagged(QStringLiteral("DEBUG")), QStringList { debugging });
    QCOMPARE(start.tagged(QStringLiteral("SETTINGS")), QStringList { QStringLiteral("111") });
    QCOMPARE(start.tagged(QStringLiteral("QMLTYPES")), QStringList { QStringLiteral("11") });
    QCOMPARE(start.tagged(QStringLiteral("INFORMATION")), QStringList { QStringLiteral("[] [2.7.1] []") });
    // Downloading and installing keep the menu open whatever the GUI level says.
    QStringList const exits = start.tagged(QStringLiteral("EXIT")).value(0).split(QLatin1Char(' '));
    // Checked before indexing, because at() past the end is a fatal assertion. If the EXIT line is
    // missing, the split gives a single empty element and the test fails here.
    QCOMPARE(exits.size(), 4);
    for (int state = 0; state < 4; ++state) {
        QStringList const answers = exits.at(state).split(QLatin1Char(':'));
        QCOMPARE(answers.size(), 3);
        // States 0 and 1 pass on the GUI level's answer; 2 and 3 have to give 0 even where the GUI
        // level says 1.
        QCOMPARE(answers.at(1), state < 2 ? answers.at(2) : QStringLiteral("0"));
    }

    QStringList const info = start.logs(LogLevel::Info);
    int const banner
        = info.indexOf(QStringLiteral("==================[ Starting application v1.4.13 ]====================="));
    QVERIFY2(banner >= 0, qPrintable(start.output()));
    // The hash has to be on the line right after the banner. value() returns an empty string past
    // the end, so a log that stops early fails the check without an assertion.
    QVERIFY(info.value(banner + 1).startsWith(QStringLiteral("                   Git hash [")));
    // One message for each of the states 2 and 3. The qualified calls to the GUI level must not
    // add any.
    QCOMPARE(info.filter(QStringLiteral(
                             "Cannot exit technical menu, because updater is downloading or installing an update"))
                 .size(),
        2);
    QVERIFY2(info.contains(QStringLiteral("Quitting application...")), qPrintable(start.output()));
}

void TestPlatformEnvironment_::secondEnvironmentEndsTheProcess_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("message");

    QTest::newRow("hardware level first")
        << QStringLiteral("second 0") << QStringLiteral("HardwareEnvironment already created !");
    // "second 1" clears the lower levels' pointers, so the message has to come from the platform
    // level itself.
    QTest::newRow("platform level") << QStringLiteral("second 1")
                                    << QStringLiteral("PlatformEnvironment already created !");
}

void TestPlatformEnvironment_::secondEnvironmentEndsTheProcess()
{
    QFETCH(QString, caseName);
    QFETCH(QString, message);

    StagedPlatformRoot start(QByteArray(""), QString());
    DeathResult result;
    // The case is run directly and not through run(), because the exact exit code and the output
    // are wanted. The child inherits the variable and finds the staged root through it, so it has
    // to be set first.
    qputenv("ZT_PLATFORM_TEST_ROOT", QFile::encodeName(start.path()));
    result = runDeathCase(caseName);
    // Removed before the checks: a failing QVERIFY returns from the function at once and would
    // leave the variable set for the tests that follow.
    qunsetenv("ZT_PLATFORM_TEST_ROOT");
    QVERIFY(result.finished);
    // The refusal ends with 1; secondCase ends with 0 if the second environment was accepted.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.output.contains(message), qPrintable(result.output));
}

void TestPlatformEnvironment_::paymentInterfaceType_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QString>("type");

    // The types are compared as the numbers of the enumeration: 1 for simulation, 0 for the serial
    // line, 4 for the TCP simulator. Reordering that enumeration would break these rows.
    QTest::newRow("simulation") << QByteArray("") << QStringLiteral("1");
    QTest::newRow("serial line") << QByteArray("PAYMENT_SIMULATION=0\n") << QStringLiteral("0");
    QTest::newRow("TCP simulator") << QByteArray("PAYMENT_SIMULATION=0\nPAYMENT_SIMULATION_TCP=1\n")
                                   << QStringLiteral("4");
    QTest::newRow("TCP wins") << QByteArray("PAYMENT_SIMULATION=1\nPAYMENT_SIMULATION_TCP=1\n") << QStringLiteral("4");
}

void TestPlatformEnvironment_::paymentInterfaceType()
{
    QFETCH(QByteArray, environment);
    QFETCH(QString, type);

    StagedPlatformRoot start(environment, QString());
    QVERIFY2(start.run(QStringLiteral("paytype")), qPrintable(start.output()));
    QCOMPARE(start.tagged(QStringLiteral("PAYTYPE")), QStringList { type });
}

void TestPlatformEnvironment_::phases_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("channels");
    QTest::addColumn<QString>("dump");
    QTest::addColumn<QString>("doors");
    QTest::addColumn<QString>("wiring");
    // A null string means that no COIN line is expected, as there was no route to try. " []" means
    // that a coin was sent but neither credited nor answered by an enable.
    QTest::addColumn<QString>("coin");
    // True for the rows that switch payment simulation off, since their serial path does not open.
    QTest::addColumn<bool>("openFailure");

    // Board inputs present; coin line and enable line wired to the board inputs and the hardware level, then to
    // the Dodivevav client; change giver connected once, a second connection.
    QString const notWired = QStringLiteral("0000010");
    // Under payment simulation nothing is wired, even with board inputs: their coin credits nothing.
    QTest::newRow("desktop defaults") << QByteArray("") << QStringLiteral("phases 1 0 0 0 inputs")
                                      << QStringLiteral("1111") << QStringLiteral("00") << QString()
                                      << QStringLiteral("1000010") << QStringLiteral(" []") << false;
    // Here the dump setting is for the log, the second bit of "01"; the field test row below dumps
    // to a file and expects "10".
    QTest::newRow("no simulated cold products or coffee to go")
        << QByteArray("COLDPRODUCTS_SIMULATION=0\nCOFFEETOGOPRODUCTS_SIMULATION=0\nPAYMENT_DUMP_MDB_TO_LOG=1\n")
        << QStringLiteral("phases 1 0 0") << QStringLiteral("1000") << QStringLiteral("01") << QString() << notWired
        << QString() << false;
    // The fake board and its client exist in this row, but simulated payment leaves them unwired,
    // so phasesCase passes no board on and no coin is tried.
    QTest::newRow("field test dumps to file, Tamber")
        << QByteArray("FIELD_TEST_LOG=1\n") << QStringLiteral("phases 1 0 0 1 tamber") << QStringLiteral("1111")
        << QStringLiteral("10") << QString() << notWired << QString() << false;
    // The board platform with a simulated bus still has to end up with the dummy interface, which
    // phases() checks for every row.
    QTest::newRow("simulated board on the board platform")
        << QByteArray("CANBUS_SIMULATION=1\n") << QStringLiteral("phases 2 0 0") << QStringLiteral("1111")
        << QStringLiteral("00") << QString() << notWired << QString() << false;
    // Without payment simulation the parallel validator's coin line comes from the board inputs and its enable line
    // reaches the hardware level; a serial path that cannot be opened is reported and the set-up goes on.
    QTest::newRow("payment serial line") << QByteArray("PAYMENT_SIMULATION=0\n")
                                         << QStringLiteral("phases 1 0 0 0 inputs") << QStringLiteral("1111")
                                         << QStringLiteral("00") << QString() << QStringLiteral("1110010")
                                         << QStringLiteral("50 [1,0]") << true;
    // The Tamber's validator over the Dodivevav board: its output frames open and close the validator (output
    // off while reading), a pulse on the polled first line credits.
    QTest::newRow("Tamber over the Dodivevav board")
        << QByteArray("PAYMENT_SIMULATION=0\n") << QStringLiteral("phases 1 0 0 1 tamber") << QStringLiteral("1111")
        << QStringLiteral("00") << QString() << QStringLiteral("0001110")
        << QStringLiteral("50 [0000200000000000,0000200000002000]") << true;
    // The on/off key toggles the door; other keys leave it.
    QTest::newRow("buttons without door switch")
        << QByteArray("") << QStringLiteral("phases 1 1 0") << QStringLiteral("1111") << QStringLiteral("00")
        << QStringLiteral("010001") << notWired << QString() << false;
    // With a door switch fitted the on/off key must not move the door, so the six digits stay 0.
    QTest::newRow("buttons with door switch")
        << QByteArray("") << QStringLiteral("phases 1 1 1") << QStringLiteral("1111") << QStringLiteral("00")
        << QStringLiteral("000000") << notWired << QString() << false;
}

void TestPlatformEnvironment_::phases()
{
    QFETCH(QByteArray, environment);
    QFETCH(QString, caseName);
    QFETCH(QString, channels);
    QFETCH(QString, dump);
    QFETCH(QString, doors);
    QFETCH(QString, wiring);
    QFETCH(QString, coin);
    QFETCH(bool, openFailure);

    StagedPlatformRoot start(environment, QString());
    QVERIFY2(start.run(caseName), qPrintable(start.output()));
    QCOMPARE(start.tagged(QStringLiteral("WIRING")), QStringList { wiring });
    // Tests for null and not for empty: a null expectation asks for no COIN line, anything else
    // for exactly that text.
    QCOMPARE(start.tagged(QStringLiteral("COIN")), coin.isNull() ? QStringList() : QStringList { coin });
    QCOMPARE(anyContains(start.logs(LogLevel::Error), QStringLiteral("Failed to open interface on")), openFailure);
    // Also true for the rows whose serial line fails to open: that error is logged and must not
    // stop the set-up.
    QCOMPARE(start.tagged(QStringLiteral("INITIALIZED")), QStringList { QStringLiteral("1") });
    QCOMPARE(start.tagged(QStringLiteral("CANBUS")), QStringList { QStringLiteral("1") });
    QCOMPARE(start.tagged(QStringLiteral("CANINTERFACE")), QStringList { QStringLiteral("11") });
    QCOMPARE(start.tagged(QStringLiteral("CANPROTOCOL")), QStringList { QStringLiteral("1") });
    QCOMPARE(start.tagged(QStringLiteral("CHANNELS")), QStringList { channels });
    QCOMPARE(start.tagged(QStringLiteral("DUMP")), QStringList { dump });
    QCOMPARE(start.tagged(QStringLiteral("DUMPCHANGED")), QStringList { QStringLiteral("11") });
    QCOMPARE(start.tagged(QStringLiteral("CONTEXT")), QStringList { QStringLiteral("1111") });
    QCOMPARE(start.tagged(QStringLiteral("EDITOR")), QStringList { QStringLiteral("1111") });
    QCOMPARE(start.tagged(QStringLiteral("DOORS")), doors.isEmpty() ? QStringList() : QStringList { doors });

    QStringList const info = start.logs(LogLevel::Info);
    int const heading = info.indexOf(QStringLiteral("[Platform modules]----------------------"));
    QVERIFY2(heading >= 0, qPrintable(start.output()));
    // The three lines directly after the heading, in this order. The padding belongs to the text,
    // so a change in the column width fails here too.
    QCOMPARE(info.mid(heading + 1, 3),
        QStringList({ QStringLiteral("          BeverageEditorModule [ ON  ]"),
            QStringLiteral("     ConnectivityManagerModule [ ON  ]"),
            QStringLiteral("                WatchdogModule [ OFF ]") }));
    QVERIFY(start.logs(LogLevel::Warning).filter(QStringLiteral("were not initialised")).isEmpty());
}

void TestPlatformEnvironment_::refusedSetUpsEndTheProcess_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("message");

    QTest::newRow("forced virtual CAN interface")
        << QByteArray("FORCE_VCAN_IFACE=1\n") << QStringLiteral("phases 1 0 0")
        << QStringLiteral("Failed to set CAN interface");
    // The case name has no fourth flag, so there is no Dodivevav client to carry the bus. The same
    // platform with that flag on is accepted in boardCanBusOverTheDodivevavBoard.
    QTest::newRow("board's own CAN interface") << QByteArray("CANBUS_SIMULATION=0\n") << QStringLiteral("phases 2 0 0")
                                               << QStringLiteral("Failed to set CAN interface");
}

void TestPlatformEnvironment_::refusedSetUpsEndTheProcess()
{
    QFETCH(QByteArray, environment);
    QFETCH(QString, caseName);
    QFETCH(QString, message);

    StagedPlatformRoot start(environment, QString());
    // The child has to fail inside the phases. The message shows the reason, and the absent
    // INITIALIZED line shows that phasesCase never got as far as its reports.
    QVERIFY(!start.run(caseName));
    QVERIFY2(start.output().contains(message), qPrintable(start.output()));
    QVERIFY(start.tagged(QStringLiteral("INITIALIZED")).isEmpty());
}

void TestPlatformEnvironment_::buttonsAndDoorMessages_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<int>("doorMessages");

    // The test counts lines of the debug level, so both rows turn all debug output on.
    QTest::newRow("simulated actuator board") << QByteArray("ZT_DEBUG_ALL=1\n") << 1;
    QTest::newRow("real actuator board") << QByteArray("ZT_DEBUG_ALL=1\nCANBUS_SIMULATION=0\n") << 0;
}

void TestPlatformEnvironment_::buttonsAndDoorMessages()
{
    QFETCH(QByteArray, environment);
    QFETCH(int, doorMessages);

    StagedPlatformRoot start(environment, QString());
    QVERIFY2(start.run(QStringLiteral("phases 1 1 0")), qPrintable(start.output()));
    QCOMPARE(start.tagged(QStringLiteral("DOORS")), QStringList { QStringLiteral("010001") });
    QStringList const debug = start.logs(LogLevel::Debug);
    QStringList names;
    // The button's name is the last word of the line; section() with -1 takes what follows the
    // last space.
    for (QString const &line :
        debug.filter(QStringLiteral("void PlatformEnvironment::onButtonPressed(PhysicalButtonId)")))
        names << line.section(QLatin1Char(' '), -1);
    // Each of the five presses has to be logged, including those that leave the door alone.
    QCOMPARE(names,
        QStringList({ QStringLiteral("BUTTON_ON_OFF"), QStringLiteral("BUTTON_ON_OFF"), QStringLiteral("BUTTON_NONE"),
            QStringLiteral("BUTTON_VOLUME_DOWN"), QStringLiteral("BUTTON_ON_OFF") }));
    QCOMPARE(debug.filter(QStringLiteral("void ErogationManager::simulateVirtualDBDoorStateMessage(bool)")).size(),
        doorMessages);
}

void TestPlatformEnvironment_::boardCanBusOverTheDodivevavBoard()
{
    // Without the word "tamber" no fake board is started, so this run shows which interface is
    // chosen and not any traffic over it.
    StagedPlatformRoot start("CANBUS_SIMULATION=0\n", QString());
    QVERIFY2(start.run(QStringLiteral("phases 2 0 0 1")), qPrintable(start.output()));
    QCOMPARE(start.tagged(QStringLiteral("CANDODIVEVAV")), QStringList { QStringLiteral("1") });
    QCOMPARE(start.tagged(QStringLiteral("CANPROTOCOL")), QStringList { QStringLiteral("1") });
    // No loop-back and no simulated actuator board on a real board's channel.
    QCOMPARE(start.tagged(QStringLiteral("CANINTERFACE")), QStringList { QStringLiteral("00") });
}

void TestPlatformEnvironment_::watchdogModuleStopsThePlatformPhase()
{
    StagedPlatformRoot start("DISABLE_WATCHDOG=0\n", QString());
    // The run itself succeeds: a stopped platform phase is reported as INITIALIZED 0 and by a
    // warning, and does not end the process.
    QVERIFY2(start.run(QStringLiteral("phases 1 0 0")), qPrintable(start.output()));
    QCOMPARE(start.tagged(QStringLiteral("INITIALIZED")), QStringList { QStringLiteral("0") });
    // Holds both when the tag is missing, because no bus was created, and when it was printed as
    // 0.
    QVERIFY(start.tagged(QStringLiteral("CANPROTOCOL")) != QStringList { QStringLiteral("1") });
    QCOMPARE(start.tagged(QStringLiteral("CONTEXT")), QStringList { QStringLiteral("0001") });
    QCOMPARE(start.logs(LogLevel::Warning)
                 .filter(QStringLiteral("payment, CAN bus and updater were not initialised"))
                 .size(),
        1);
    QVERIFY(start.logs(LogLevel::Info).contains(QStringLiteral("                WatchdogModule [ ON  ]")));
}

void TestPlatformEnvironment_::loadAll_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<bool>("window");
    QTest::addColumn<bool>("configuration");

    QTest::newRow("with window and configuration") << QStringLiteral("loadall 1 1") << true << true;
    QTest::newRow("without window") << QStringLiteral("loadall 0 1") << false << true;
    QTest::newRow("without configuration") << QStringLiteral("loadall 1 0") << true << false;
    // The layout is the third argument of "loadall"; the other rows leave it out and get the
    // default.
    QTest::newRow("Tamber layout") << QStringLiteral("loadall 1 1 qrc:/qml/AppLayoutTamber.qml") << true << true;
}

void TestPlatformEnvironment_::loadAll()
{
    QFETCH(QString, caseName);
    QFETCH(bool, window);
    QFETCH(bool, configuration);

    StagedPlatformRoot start("PLATFORM_DESKTOP=1\n", QString());
    QVERIFY2(start.run(caseName), qPrintable(start.output()));
    QCOMPARE(start.tagged(QStringLiteral("LOADED")), QStringList { QStringLiteral("1") });
    QCOMPARE(start.tagged(QStringLiteral("DATALOADED")), QStringList { QStringLiteral("1") });
    // One line with empty text: the tag has to be there, which an empty list would not show.
    QCOMPARE(start.tagged(QStringLiteral("QMLWARNINGS")), QStringList { QString() });
    QCOMPARE(
        start.tagged(QStringLiteral("WINDOWS")), QStringList { window ? QStringLiteral("1") : QStringLiteral("0") });
    QCOMPARE(start.tagged(QStringLiteral("MARKER")), QStringList { QStringLiteral("1") });
    // The text written before the start has to survive, so creating the marker must not truncate
    // an existing file.
    QCOMPARE(start.tagged(QStringLiteral("MARKERCONTENT")), QStringList { QStringLiteral("earlier") });
    QCOMPARE(start.tagged(QStringLiteral("STORED")), QStringList { QStringLiteral("1.4.13") });
    QCOMPARE(start.tagged(QStringLiteral("FAILURE")),
        QStringList { configuration ? QStringLiteral("0") : QStringLiteral("1") });
    if (window) {
        // The layout's size; the window's own metrics and the model layout's values.
        QCOMPARE(start.tagged(QStringLiteral("WINDOW")), QStringList { QStringLiteral("1080x1920 1 11 1080x1920") });
        bool const tamber = caseName.contains(QLatin1String("Tamber"));
        QCOMPARE(start.tagged(QStringLiteral("LAYOUT")),
            QStringList {
                QStringLiteral("controlHeight=75 screenSize=0 dialogsWidth=972 keyboardHeight=500 col6=702 "
                               "buttonsRowHeight=90 timeBandComponentHeight=1080 rotationAngle=0 "
                               "imageCatWidth=489 priceVolumeLogoMargins=%1 priceVolumeMargins=%2 "
                               "isVertical=true firstUseFontFactor=1.5")
                    .arg(tamber ? QString() : QStringLiteral("10"), tamber ? QStringLiteral("10") : QString()) });
        // The window was resized to 1920x1080 around 1080x1920 content. The width would allow 1920
        // / 1080, about 1.78, the height 1080 / 1920 = 0.5625, and the smaller one counts.
        QCOMPARE(start.tagged(QStringLiteral("FIT")), QStringList { QStringLiteral("0.5625") });
        QCOMPARE(start.tagged(QStringLiteral("TOAST")), QStringList { QStringLiteral("111") });
        QCOMPARE(start.tagged(QStringLiteral("MASK")), QStringList { QStringLiteral("11") });
    }

    QStringList const info = start.logs(LogLevel::Info);
    QStringList stages;
    for (QString const &line : info) {
        // Keeps the lines framed by equals signs. The version banner has the same frame and is
        // left out by its word "Starting".
        if (line.startsWith(QLatin1Char('=')) && line.endsWith(QLatin1Char('='))
            && !line.contains(QLatin1String("Starting")))
            stages << line;
    }
    // Compares the whole list, so a stage that is missing, repeated or out of order fails.
    QCOMPARE(stages,
        QStringList({ QStringLiteral("=========== Initializing modules ============"),
            QStringLiteral("=============== Loading GUI ================="),
            QStringLiteral("============ Loading databases =============="),
            QStringLiteral("=========== Application started =============") }));
    QStringList const debug = start.logs(LogLevel::Debug);
    int const timing = debug.indexOf(QStringLiteral("Loading time :"));
    QVERIFY2(timing >= 0, qPrintable(start.output()));
    // The durations differ from run to run, so the patterns fix the wording and spacing and accept
    // any number. The three lines have to follow the heading directly.
    QRegularExpression const initialize(QStringLiteral("^       - initialize environment    : \\d+$"));
    QRegularExpression const environment(
        QStringLiteral("^       - load environment          : \\d+  \\|\\| Actual time : \\d+$"));
    QRegularExpression const data(
        QStringLiteral("^       - load data                 : \\d+  \\|\\| Actual time : \\d+$"));
    QVERIFY2(initialize.match(debug.value(timing + 1)).hasMatch(), qPrintable(debug.value(timing + 1)));
    QVERIFY2(environment.match(debug.value(timing + 2)).hasMatch(), qPrintable(debug.value(timing + 2)));
    QVERIFY2(data.match(debug.value(timing + 3)).hasMatch(), qPrintable(debug.value(timing + 3)));
    QStringList const warnings = start.logs(LogLevel::Warning);
    QCOMPARE(
        warnings.filter(QStringLiteral("bool PlatformEnvironment::loadData() : Unable to open configuration !")).size(),
        configuration ? 0 : 1);
}

void TestPlatformEnvironment_::withoutWriteAccess()
{
    StagedPlatformRoot start(QByteArray(""), QString());
    // Ending the loop of the error window ends the process with a failure code, so run() has to
    // return false.
    QVERIFY(!start.run(QStringLiteral("noaccess")));
    QCOMPARE(start.tagged(QStringLiteral("ERRORWINDOW")), QStringList { QStringLiteral("300 1") });
    QCOMPARE(start.tagged(QStringLiteral("ERRORMESSAGE")),
        QStringList {
            QStringLiteral("You need administrator privileges, or write access to the application's folder") });
    QVERIFY(anyContains(start.logs(LogLevel::Error), QStringLiteral("No write access to folders")));
    // Nothing else of the start ran, and the loop's end ended the process.
    QVERIFY(!anyContains(start.logs(LogLevel::Info), QStringLiteral("Initializing modules")));
    QVERIFY(start.tagged(QStringLiteral("RETURNED")).isEmpty());
    QVERIFY2(start.output().contains(QLatin1String("ERRORWINDOW")), qPrintable(start.output()));
}

void TestPlatformEnvironment_::versionChange()
{
    // One root for all three runs: the database and the backup folder written by one are what the
    // next one finds.
    StagedPlatformRoot start(QByteArray(""), QString());
    QVERIFY2(start.run(QStringLiteral("olderversion")), qPrintable(start.output()));
    QVERIFY2(start.run(QStringLiteral("loadall 0 0")), qPrintable(start.output()));
    QCOMPARE(start.tagged(QStringLiteral("STORED")), QStringList { QStringLiteral("1.4.13") });
    // One line with empty text, so the folder "older" with its file is gone.
    QCOMPARE(start.tagged(QStringLiteral("BACKUP")), QStringList { QString() });
    QStringList const events = start.logs(LogLevel::Event);
    QVERIFY2(
        anyContains(events, QStringLiteral("Application changed from 1.4.12 to 1.4.13")), qPrintable(start.output()));
    QVERIFY(anyContains(events, QStringLiteral("Delete config Backup folder content")));
    // The third run finds the current version stored and must neither announce a change nor clear
    // the folder again.
    QVERIFY2(start.run(QStringLiteral("loadall 0 0")), qPrintable(start.output()));
    QVERIFY(!anyContains(start.logs(LogLevel::Event), QStringLiteral("Application changed")));
    QVERIFY(!anyContains(start.logs(LogLevel::Event), QStringLiteral("Delete config Backup folder content")));
}

void TestPlatformEnvironment_::refusedVersionSaveEndsTheStart()
{
    // A plain machine database, so that a trigger can refuse the version's row even when the tests run as root.
    StagedPlatformRoot start("ENCRYPTED_MACHINE=0\n", QString());
    QVERIFY2(start.run(QStringLiteral("olderversion")), qPrintable(start.output()));
    QString const database = start.path() + QStringLiteral("/share/databases/machine/machine.sqlite");
    QVERIFY(QFile::exists(database));
    sqlite3 *raw = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so a wrong path gives an error and not a new, empty
    // database.
    QCOMPARE(sqlite3_open_v2(QFile::encodeName(database).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> connection(raw, sqlite3_close);
    // The trigger is stored in the database file and so also acts in the child's own connection.
    // RAISE(ABORT) makes the INSERT fail and undoes what that statement changed. It fires on
    // inserts into this table whose module name contains "pplication"; other modules are stored as
    // usual.
    char const refusal[] = "CREATE TRIGGER refuse_version_insert BEFORE INSERT ON Json_Persistent_Settings "
                           "WHEN NEW.module LIKE '%pplication%' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    QCOMPARE(sqlite3_exec(connection.get(), refusal, nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the child starts, so that this process no longer holds the database open.
    connection.reset();

    // The run counts as successful because loadAllCase ends with 0 in either case; the refusal
    // shows in LOADED.
    QVERIFY2(start.run(QStringLiteral("loadall 0 0")), qPrintable(start.output()));
    QCOMPARE(start.tagged(QStringLiteral("LOADED")), QStringList { QStringLiteral("0") });
    // The file keeps the older version.
    QString const stored = sqliteshell::run(
        database, QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module LIKE '%pplication%';"));
    // Read from the file and not through the application, so the check covers what was really
    // stored.
    QVERIFY2(stored.contains(QLatin1String("1.4.12")) && !stored.contains(QLatin1String("1.4.13")), qPrintable(stored));
    QVERIFY2(anyContains(start.logs(LogLevel::Error), QStringLiteral("Save application version failed. Aborting")),
        qPrintable(start.output()));
    // The version is saved before the backup folder is cleared. If saving fails, the folder has to
    // stay as it is, and the next start can try the change again.
    QVERIFY(!anyContains(start.logs(LogLevel::Event), QStringLiteral("Delete config Backup folder content")));
}

void TestPlatformEnvironment_::unopenableMachineDatabase()
{
    StagedPlatformRoot start(QByteArray(""), QString());
    // blockedDatabaseCase ends with 4 when loadAll refuses, which makes run() return false.
    QVERIFY(!start.run(QStringLiteral("blockeddatabase")));
    QCOMPARE(start.tagged(QStringLiteral("LOADED")), QStringList { QStringLiteral("0") });
    QCOMPARE(start.tagged(QStringLiteral("DATALOADED")), QStringList { QStringLiteral("0") });
    QStringList const errors = start.logs(LogLevel::Error);
    QVERIFY2(anyContains(errors, QStringLiteral("Unable to open machine database !")), qPrintable(start.output()));
    QVERIFY(anyContains(errors, QStringLiteral("Data load failed. Aborting")));
    // The marker tells the launcher that the application is loaded, so a failed start must not
    // leave one.
    QCOMPARE(start.tagged(QStringLiteral("MARKER")), QStringList { QStringLiteral("0") });
}

// A null QByteArray differs from the empty but non-null QByteArray("") used elsewhere. The braces
// are needed as well: with parentheses, QByteArray() and QString() would make the line the
// declaration of a function.
void TestPlatformEnvironment_::missingLauncherFolder()
{
    // A null environment leaves the launcher folder out.
    StagedPlatformRoot start { QByteArray(), QString() };
    QVERIFY2(start.run(QStringLiteral("loadall 0 0")), qPrintable(start.output()));
    // The missing marker costs a warning and not the start.
    QCOMPARE(start.tagged(QStringLiteral("LOADED")), QStringList { QStringLiteral("1") });
    QCOMPARE(start.tagged(QStringLiteral("MARKER")), QStringList { QStringLiteral("0") });
    QVERIFY2(anyContains(start.logs(LogLevel::Warning), QStringLiteral("Cannot create the launcher's marker")),
        qPrintable(start.output()));
}

void TestPlatformEnvironment_::stopSignalShutsDownInOrder_data()
{
    QTest::addColumn<int>("signalNumber");

    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestPlatformEnvironment_::stopSignalShutsDownInOrder()
{
    QFETCH(int, signalNumber);

    StagedPlatformRoot start(QByteArray(""), QString());
    // The number travels in the case name, for example "stopsignal 15" for SIGTERM on Linux, and
    // dispatch turns it back into an integer.
    QVERIFY2(start.run(QStringLiteral("stopsignal %1").arg(signalNumber)), qPrintable(start.output()));
    // The 0 is the value exec() returned, so the loop was ended by a normal quit. The log line
    // checked next shows that the shutdown code ran as well.
    QCOMPARE(start.tagged(QStringLiteral("STOPPED")), QStringList { QStringLiteral("0") });
    QVERIFY2(
        start.logs(LogLevel::Info).contains(QStringLiteral("Quitting application...")), qPrintable(start.output()));
}

void TestPlatformEnvironment_::updaterLinkThatCannotStart()
{
    StagedPlatformRoot start(QByteArray(""), QString());
    // The child ends normally: a link that cannot start leaves the environment uninitialised but
    // does not end the process.
    QVERIFY2(start.run(QStringLiteral("updaterfails")), qPrintable(start.output()));
    QCOMPARE(start.tagged(QStringLiteral("INITIALIZED")), QStringList { QStringLiteral("0") });
    QCOMPARE(start.tagged(QStringLiteral("CONTEXT")), QStringList { QStringLiteral("00") });
    QStringList const errors = start.logs(LogLevel::Error);
    // Two errors are expected, one from the server with the cause and one from the platform level
    // that gave up on it.
    QVERIFY2(anyContains(errors, QStringLiteral("bool LocalServer::start() : Failed to start local server")),
        qPrintable(start.output()));
    QVERIFY(anyContains(
        errors, QStringLiteral("bool PlatformEnvironment::initializeUpdater() Failed to start local server")));
}

void TestPlatformEnvironment_::backupFolderLinkIsNotFollowed()
{
    StagedPlatformRoot start(QByteArray(""), QString());
    QVERIFY2(start.run(QStringLiteral("backuplink")), qPrintable(start.output()));
    // Clearing the folder is part of a successful start, so the load has to succeed as well as
    // leave the outside file alone.
    QCOMPARE(start.tagged(QStringLiteral("LOADED")), QStringList { QStringLiteral("1") });
    // The link is replaced by an empty folder; the folder it pointed to keeps its file.
    QCOMPARE(start.tagged(QStringLiteral("BACKUPLINK")), QStringList { QStringLiteral("011") });
}

// Ties both halves together in one main(): the test class for the parent, and dispatch for a child
// that was given a case name.
ZT_PLATFORM_DEATH_TEST_MAIN(TestPlatformEnvironment_, dispatch)
#include "tst_platformenvironment.moc"
