#pragma once

#include "QmlWarningCollector.h"
#include "timebandgraph/AbstractTimeBandGraph.h"

#include <QColor>
#include <QImage>
#include <QQmlEngine>
#include <QTime>
#include <QVariant>

#include <memory>

class QQuickItem;
class QQuickWindow;

// The abstract graph with four rows of energy-saving states; its stored week is an empty list in memory.
class TestTimeBandGraph : public AbstractTimeBandGraph
{
    Q_OBJECT

public:
    explicit TestTimeBandGraph(QQuickPaintedItem *parent = nullptr);

public slots:
    AbstractTimeBandState *createState(int mode, QTime time, QQuickPaintedItem *parent) override;
    void clearStates() override { }
    void saveState(QTime, Qt::DayOfWeek, int) override { }
    void addDefaultState() override;
    bool saveSettings() override { return true; }
    int configurationStateCount() override { return 0; }
    QList<TimeBandDataSettings *> getStates() override { return {}; }

protected:
    void restoreStates(QList<TimeBandDataSettings *> const &) override { }
};

// The test page holding a TestTimeBandGraph on an offscreen window of the software scene graph, laid out at a
// chosen size and header width. Every QML warning while it lives is collected.
class TimeBandGraphPage
{
public:
    TimeBandGraphPage();
    ~TimeBandGraphPage();
    TimeBandGraphPage(TimeBandGraphPage const &) = delete;
    TimeBandGraphPage &operator=(TimeBandGraphPage const &) = delete;

    // False with a warning when the page does not load or the window is not exposed.
    bool open(qreal width = 1000, qreal height = 428, int headerWidth = 85);
    TestTimeBandGraph *graph() const { return m_graph; }
    QQuickWindow *window() const { return m_window.get(); }
    // Calls a function of the page, as its buttons do.
    QVariant call(char const *function, QVariant const &argument = QVariant());
    // A state of the mode and time, given the box size, added to the selected day through the graph.
    AbstractTimeBandState *addState(int mode, QTime time);
    // The window as shown, once the boxes have been placed by a paint.
    QImage grab();
    QStringList warnings() const { return m_warnings.warnings(); }

private:
    QmlWarningCollector m_warnings;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickItem> m_root;
    TestTimeBandGraph *m_graph = nullptr;
};

namespace timebandgraphpage {
// True when a pixel within the radius of the point has the colour, each channel within the tolerance.
bool hasColorNear(QImage const &image, QPoint point, QColor const &color, int radius = 1, int tolerance = 3);
bool sameColor(QColor const &first, QColor const &second, int tolerance = 3);
} // namespace timebandgraphpage
