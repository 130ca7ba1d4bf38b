// links: ZtGui1
// sources: ../src/LibZtGui/tests/common/TestGuiEnvironment.cpp
// sources: ../src/LibZtGui/tests/common/TestGuiSettings.cpp
// sources: ../src/LibZtHardware/tests/common/TestHardware.cpp
// sources: ../src/LibZtTools/tests/common/LogLineCatcher.cpp
// max_len: 4096
// A touch replay script as the player reads it (EventSimulator::startPlaying, parseNextScriptLine): comment,
// print, delay and touch lines, recorded or hand-written, lines of outside CAN test tools, anything else.
//
// Input: the bytes of the script file, played once on an offscreen main window, with every timer scaled down.
// Checks: every mouse event the player injects reaches the main window and no other object, inside the window,
// each press at the point that the player reported through pressSimulated; the play ends within a number of
// event-loop turns bounded by the script's lines; destroying the player afterwards ends any drag still running.
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the kinds of scripts of the tests) and exits.

#include "FuzzSupport.h"

#include "TestGuiEnvironment.h"
#include "TimerScale.h"
#include "touchsimulator/EventSimulator.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

#include <optional>

namespace {

// Every mouse event delivered anywhere in the application while the player runs.
class MouseWatch : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QEvent::Type const type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove) {
            FUZZ_CHECK(watched == window, "a simulated mouse event reaches only the main window");
            FUZZ_CHECK(
                QRectF(QPointF(), QSizeF(window->size())).contains(static_cast<QMouseEvent *>(event)->localPos()),
                "a simulated mouse event lies inside the main window");
            // A press follows its pressSimulated signal. Moves are not checked: the window system adds a move to
            // the point of a press or release that lands away from the cursor.
            if (type == QEvent::MouseButtonPress) {
                auto const *mouse = static_cast<QMouseEvent *>(event);
                FUZZ_CHECK(reported && mouse->localPos() == QPointF(*reported), "a press at the reported point");
            }
            ++events;
        }
        return false;
    }

    QWindow *window = nullptr;
    std::optional<QPoint> reported;
    int events = 0;
};

struct State
{
    State()
    {
        static int argc = 1;
        static char name[] = "fuzzer";
        static char *argv[] = { name, nullptr };
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Never destroyed: at exit Qt's own statics may already be gone.
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
        fuzz::initialise();
        TimerScale::setFactor(1e-9);
        fixture = std::make_unique<GuiEnvironmentFixture>(false);
        window = std::make_unique<QWindow>();
        window->resize(800, 480);
        window->show();
        fixture->environment()->setMainWindow(window.get());
        watch.window = window.get();
        qApp->installEventFilter(&watch);
        script = fuzz::scratchDir() + QStringLiteral("/script.txt");
    }

    std::unique_ptr<GuiEnvironmentFixture> fixture;
    std::unique_ptr<QWindow> window;
    MouseWatch watch;
    QString script;
};

State *state = nullptr;

void writeSeeds(QString const &folder)
{
    QByteArray const recorded
        = "; TO BE RENAMED IN Test.txt\n"
          "* * PRINT \"RezOriVovovoSimulator script version TestNewFenzo-2024-01-31_14_05_09.txt\"\n"
          "* * PRINT \"Test cycle START\"\n"
          "* * DELAY 500\n"
          "* * DELAY 120\n"
          "* * PRINT \"Click on X:100 Y:100\"\n"
          "0x49B 0x100 TS_SIMULATE_TOUCH_EVENT 1 100 100 0\n"
          "* * DELAY 300\n"
          "* * PRINT \"Pressed on X:50 Y:60\"\n"
          "0x49B 0x100 TS_SIMULATE_TOUCH_EVENT 2 50 60 0\n"
          "* * DELAY 700\n"
          "* * PRINT \"Release on X:52 Y:61\"\n"
          "0x49B 0x100 TS_SIMULATE_TOUCH_EVENT 3 52 61 0\n"
          "* * DELAY 200\n"
          "* * PRINT \"Pressed on X:300 Y:200\"\n"
          "0x49B 0x100 TS_SIMULATE_TOUCH_EVENT 2 300 200 0\n"
          "* * PRINT \"Drag and drop X:-200 Y:50\"\n"
          "0x49B 0x100 TS_SIMULATE_TOUCH_EVENT 4 200 50 1\n"
          "* * DELAY 400\n";
    QByteArray const canTool = "0x49B 0x100 TS_SIMULATE_TOUCH_EVENT 1 120 45 0\r\n"
                               "* * DELAY 10\r\n"
                               "SRC DST TS_SIMULATE_TOUCH_EVENT 4 100 10 0 extra\r\n"
                               "* * DELAY 1000\r\n";
    QByteArray const oddLines = "; comment with DELAY and PRINT\n"
                                "* * PRINT\"quoted DELAY\"\n"
                                "* * delay 100\n"
                                "* * DELAYED 5\n"
                                "* * DELAY -20\n"
                                "* * DELAY x\n"
                                "0x49B 0x100 TS_SIMULATE_TOUCH_EVENT 1  120 45 0\n"
                                "0x49B 0x100 TS_SIMULATE_TOUCH_EVENT 1 120\n"
                                "0x49B 0x100 TS_SIMULATE_TOUCH_EVENT 5 1 1 0\n"
                                "\n"
                                "* * DELAY\n";
    QByteArray noDelays;
    for (int i = 0; i < 100; ++i)
        noDelays += "0x49B 0x100 TS_SIMULATE_TOUCH_EVENT 1 " + QByteArray::number(i * 7 % 800) + " "
            + QByteArray::number(i * 5 % 480) + " 0\n";
    fuzz::writeFile(folder + QStringLiteral("/recorded"), recorded);
    fuzz::writeFile(folder + QStringLiteral("/can_tool"), canTool);
    fuzz::writeFile(folder + QStringLiteral("/odd_lines"), oddLines);
    fuzz::writeFile(folder + QStringLiteral("/no_delays"), noDelays);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::writeSeedsIfAsked(writeSeeds);
    if (!state) {
        state = new State;
        // The environment's QML engine keeps its memory where the leak check cannot see the owner: end it
        // before the process ends, while the application object still lives.
        std::atexit([] {
            delete state;
            state = nullptr;
        });
    }
    QByteArray const bytes(reinterpret_cast<char const *>(data), int(size));
    fuzz::writeFile(state->script, bytes);
    int const lines = bytes.count('\n') + 1;

    {
        EventSimulator player;
        QObject::connect(
            &player, &EventSimulator::pressSimulated, [](int x, int y) { state->watch.reported = QPoint(x, y); });
        int playingChanges = 0;
        QObject::connect(&player, &EventSimulator::isPlayingChanged, [&playingChanges] { ++playingChanges; });
        state->watch.events = 0;
        state->watch.reported.reset();
        player.startPlaying(state->script, 1);
        FUZZ_CHECK(playingChanges >= 1, "a readable script starts playing");
        // Each turn fires the line timer at least every other time (the drag's timer is the only other one), and
        // a turn reads up to a delay line or a fixed number of lines.
        int const budget = 4 * (lines + 2) + 16;
        int turns = 0;
        while (player.isPlaying() && turns < budget) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            ++turns;
        }
        FUZZ_CHECK(!player.isPlaying(), "a script played once ends");
    }
    // The player is gone: nothing it left behind may fire.
    int const events = state->watch.events;
    QCoreApplication::processEvents();
    FUZZ_CHECK(state->watch.events == events, "no event after the player is destroyed");
    return 0;
}
