// links: ZtStandardPlatform1 ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon
// ZtTools1TestCommon Qt5::Quick
#include "BenchMemory.h"
#include "DeathTest.h"
#include "RootWindowFixture.h"

#include <QByteArray>
#include <QQuickItem>
#include <QRegularExpression>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Child processes per pass. With five values the median is the third smallest, so one or two
// outlying starts don't move it.
constexpr int Starts = 5;

// The window frame as it was before the layers and dialogs: the fitted content item, the mask and the toast.
QByteArray const bareFrame = QByteArrayLiteral(R"QML(import QtQuick 2.15
import QtQuick.Window 2.15

// The application's one window: its content item has the layout's size and is fitted into the window.
Window {
    id: window

    property QtObject appLayout: null

    visible: true
    color: "black"
    minimumWidth: 0

    Item {
        id: mainWindow

        objectName: "mainWindow"
        readonly property real fitScale: {
            if (isBoardPlatform || !window.appLayout || window.appLayout.mainWindowWidth <= 0
                    || window.appLayout.mainWindowHeight <= 0)
                return 1
            return Math.min(window.height / window.appLayout.mainWindowHeight,
                            window.width / window.appLayout.mainWindowWidth, 1)
        }

        width: window.appLayout ? window.appLayout.mainWindowWidth : 0
        height: window.appLayout ? window.appLayout.mainWindowHeight : 0
        anchors.centerIn: parent
        transform: [
            Rotation {
                origin.x: window.appLayout ? window.appLayout.rotationOriginX : 0
                origin.y: window.appLayout ? window.appLayout.rotationOriginY : 0
                angle: window.appLayout ? window.appLayout.rotationAngle : 0
            },
            Scale {
                origin.x: mainWindow.width / 2
                origin.y: mainWindow.height / 2
                xScale: mainWindow.fitScale
                yScale: mainWindow.fitScale
            }
        ]

        // Above every dialog but the toast while the GUI manager has a top-most dialog.
        Rectangle {
            id: modalMask

            readonly property QtObject dialog: guiManager ? guiManager.topMostDialog : null

            objectName: "modalMask"
            z: 100
            anchors.fill: parent
            visible: dialog !== null
            color: dialog ? dialog.modalMaskColor : "black"
            opacity: visible && dialog ? dialog.modalMaskOpacity : 0

            Behavior on opacity {
                enabled: modalMask.dialog !== null && modalMask.dialog.animateDialog
                NumberAnimation { duration: 300; easing.type: Easing.OutExpo }
            }

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                preventStealing: true
            }
        }

        Rectangle {
            id: toast

            objectName: "toast"
            z: 200
            visible: guiManager ? guiManager.toastVisible : false
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: parent.height / 10
            width: toastText.implicitWidth + 60
            height: toastText.implicitHeight + 30
            radius: height / 2
            color: "#e0303030"

            Text {
                id: toastText

                anchors.centerIn: parent
                color: "white"
                font.pixelSize: 24
                text: guiManager ? guiManager.toastText : ""
            }
        }
    }

    Component.onCompleted: {
        keyBinder.receiver = window
        gGuiEnv.setMainWindow(window)
        gGuiEnv.setMainItem(mainWindow)
        if (!guiManager || guiManager.layoutFile === "")
            return
        var component = Qt.createComponent(guiManager.layoutFile, Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.error("Layout", guiManager.layoutFile, "not loaded:", component.errorString())
            return
        }
        appLayout = component.createObject(window)
        width = appLayout.mainWindowWidth
        height = appLayout.mainWindowHeight
    }
}
)QML");

// Walks the visual tree depth first and counts the item itself, so a leaf gives 1 and an item with
// two leaves gives 3. The item must not be null.
int itemCount(QQuickItem *item)
{
    int count = 1;
    for (QQuickItem *child : item->childItems())
        count += itemCount(child);
    return count;
}

// In the child: one start with the window given; reports the GUI stage's time, the resident size after the
// start and the number of items of the window.
void startCase(bool bare)
{
    RootWindowOptions options;
    // Without this the options keep their default main QML, which is the full window.
    if (bare)
        options.mainQml = bareFrame;
    // Lives in a child process because the environment can be started just once per process. No
    // path returns from this function: each one ends in std::exit.
    RootWindowFixture root(options);
    if (!root.start()) {
        std::fprintf(stdout, "ERROR %s\n", qPrintable(root.error()));
        // A nonzero code makes measure() drop the whole benchmark instead of taking a median over
        // fewer starts.
        std::exit(2);
    }
    // Picks the milliseconds out of the start's debug log, so the figure depends on the wording of
    // that log line. If several lines match, the last one counts.
    QRegularExpression const number(QStringLiteral("- load environment\\s*:\\s*(\\d+)"));
    QString gui;
    for (QString const &line : root.logs(LogLevel::Debug)) {
        QRegularExpressionMatch const match = number.match(line);
        if (match.hasMatch())
            gui = match.captured(1);
    }
    // measure() splits this line at single spaces and expects exactly four fields in this order:
    // GUI time, current resident size, peak resident size, items. A change here has to be made
    // there too.
    std::fprintf(stdout, "RESULT %s %ld %ld %d\n", qPrintable(gui), statusKiB("VmRSS"), statusKiB("VmHWM"),
        itemCount(root.window()->contentItem()));
    std::fflush(stdout);
    // Ends the process without unwinding, so the fixture's destructor doesn't run and the teardown
    // is not part of the case.
    std::exit(0);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    // Sorts the function's own copy; the caller's samples keep their order.
    std::sort(values.begin(), values.end());
    // The middle element for an odd count, the upper of the two middle ones for an even count:
    // four values give index 2, the third.
    return values[values.size() / 2];
}

// Median of several starts, each in a process of its own (one environment per process).
void measure(benchmark::State &state, char const *caseName)
{
    // Declared outside the loop, so the samples of all passes go into one median.
    std::vector<double> gui;
    std::vector<double> resident;
    std::vector<double> peak;
    std::vector<double> items;
    for (auto _ : state) {
        for (int start = 0; start < Starts; ++start) {
            // The name reaches the child as ZT_DEATH_CASE, which main() reads before it does
            // anything with benchmarks.
            DeathResult const result = runDeathCase(QString::fromLatin1(caseName));
            QStringList fields;
            // The child may print other lines as well, so just the one with the prefix is taken.
            // mid(7) cuts off "RESULT " with its space: "RESULT 800 90000 95000 40" leaves the
            // fields 800, 90000, 95000 and 40.
            for (QString const &line : result.output.split(QLatin1Char('\n'))) {
                if (line.startsWith(QLatin1String("RESULT ")))
                    fields = line.mid(7).split(QLatin1Char(' '));
            }
            // A child that hung, failed or printed an incomplete line spoils the comparison, so no
            // counters are reported at all.
            if (!result.finished || result.exitCode != 0 || fields.size() != 4) {
                state.SkipWithError("the start failed");
                return;
            }
            gui.push_back(fields.at(0).toDouble());
            resident.push_back(fields.at(1).toDouble());
            peak.push_back(fields.at(2).toDouble());
            items.push_back(fields.at(3).toDouble());
        }
    }
    // These counters are the result to read. The benchmark's own time covers five whole process
    // starts, including launch and exit.
    state.counters["load_gui_ms"] = median(gui);
    state.counters["rss_kib"] = median(resident);
    state.counters["peak_kib"] = median(peak);
    state.counters["items"] = median(items);
}

void BM_BareFrame(benchmark::State &state) { measure(state, "bare"); }
// One iteration is enough, as the repetition is the loop over Starts inside measure().
BENCHMARK(BM_BareFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// main() compares the name with "bare" alone, so "full" simply means that the default window is
// kept.
void BM_RootWindow(benchmark::State &state) { measure(state, "full"); }
BENCHMARK(BM_RootWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The same program plays both roles: started plainly it runs the benchmarks, started with
// ZT_DEATH_CASE set it performs a single window start and reports it.
int main(int argc, char **argv)
{
    // Comes before the application object is constructed, in the parent as well as in the child.
    RootWindowFixture::prepareApplication();
    QGuiApplication app(argc, argv);
    // Checked ahead of the benchmark library's initialisation, so a child never runs benchmarks
    // and cannot start children of its own.
    if (qEnvironmentVariableIsSet("ZT_DEATH_CASE")) {
        startCase(qEnvironmentVariable("ZT_DEATH_CASE") == QLatin1String("bare"));
        // Not reached while startCase() exits by itself; if it ever returned, the nonzero code
        // would count as a failed start.
        return 99;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
