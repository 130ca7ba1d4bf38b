/*
 * Shows a time-band graph in a QML page on a software-rendered window and reads back its pixels.
 * The constructor prepares the type, window and engine; open() must succeed before graph(),
 * call(), addState() or grab() are of use, since it creates the page and finds the graph in it.
 * The colour helpers then check a grabbed picture with some tolerance.
 */
#include "TimeBandGraphPage.h"

#include "LogNode.h"
#include "configuration/EnergySavingSettings.h"
#include "timebandgraph/EnergySavingState.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <cmath>

TestTimeBandGraph::TestTimeBandGraph(QQuickPaintedItem *parent)
    : AbstractTimeBandGraph(parent)
{
    // Relies on the modes from OnMode to SelfMode being consecutive numbers; each gives one header
    // row.
    for (int mode = EnergySavingSettings::OnMode; mode <= EnergySavingSettings::SelfMode; ++mode) {
        auto *header = new EnergySavingState(EnergySavingSettings::EnergyMode(mode), this);
        header->setDisplayMode(AbstractTimeBandState::ShowReadableState);
        addHeaderState(header);
    }
}

AbstractTimeBandState *TestTimeBandGraph::createState(int mode, QTime time, QQuickPaintedItem *parent)
{
    return new EnergySavingState(EnergySavingSettings::EnergyMode(mode), time, parent);
}

void TestTimeBandGraph::addDefaultState()
{
    placeNewState(createState(EnergySavingSettings::OnMode, QTime(0, 0), this), Qt::Monday);
}

TimeBandGraphPage::TimeBandGraphPage()
{
    // Once per process: the type, the log node that takes the graph's lines, the software scene graph.
    static bool const registered = [] {
        qmlRegisterType<TestTimeBandGraph>("TimeBandGraphTest", 1, 0, "TestTimeBandGraph");
        LogNode::instance();
        // This has to precede the first window of the process, which is constructed right after.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        return true;
    }();
    Q_UNUSED(registered)
    m_window = std::make_unique<QQuickWindow>();
    m_window->setColor(Qt::white);
    m_engine = std::make_unique<QQmlEngine>();
}

TimeBandGraphPage::~TimeBandGraphPage()
{
    // The page goes before the engine that runs its bindings and before the window whose content
    // item is its visual parent.
    m_root.reset();
    m_engine.reset();
    m_window.reset();
}

bool TimeBandGraphPage::open(qreal width, qreal height, int headerWidth)
{
    QQmlComponent component(m_engine.get(), QUrl::fromLocalFile(QStringLiteral(ZT_TIMEBAND_PAGE_QML)));
    m_root.reset(qobject_cast<QQuickItem *>(component.create()));
    if (!m_root) {
        qWarning("The time-band page does not load: %s", qPrintable(component.errorString()));
        return false;
    }
    // The graph belongs to the page; m_graph only points into it.
    m_graph = m_root->findChild<TestTimeBandGraph *>(QStringLiteral("graph"));
    if (!m_graph) {
        qWarning("The time-band page has no graph");
        return false;
    }
    m_graph->setWidthStateHeaderRect(headerWidth);
    m_root->setParentItem(m_window->contentItem());
    // A window has whole pixels, so a width of 1000.5 gives 1001 and the page, which keeps the
    // exact size, still fits.
    m_window->resize(int(std::ceil(width)), int(std::ceil(height)));
    m_root->setSize(QSizeF(width, height));
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.get());
}

QVariant TimeBandGraphPage::call(char const *function, QVariant const &argument)
{
    QVariant result;
    // An invalid argument means a function without parameters. Untyped QML functions take and
    // return QVariant, and the call is matched by that signature; when it does not match, the
    // result stays invalid.
    if (argument.isValid())
        QMetaObject::invokeMethod(m_root.get(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
    else
        QMetaObject::invokeMethod(m_root.get(), function, Q_RETURN_ARG(QVariant, result));
    return result;
}

AbstractTimeBandState *TimeBandGraphPage::addState(int mode, QTime time)
{
    AbstractTimeBandState *state = m_graph->createState(mode, time, m_graph);
    state->setSize(QSizeF(m_graph->stateBoxWidth(), m_graph->stateBoxHeight()));
    if (!m_graph->addState(state)) {
        // A refused state was already created for the graph, so it is deleted here; the caller
        // gets null and nothing to clean up.
        delete state;
        return nullptr;
    }
    return state;
}

QImage TimeBandGraphPage::grab()
{
    // The window's own grab answers an empty picture on the offscreen software scene graph; the content item's
    // grab renders the same scene. A first frame places the boxes (every paint does), the second shows them.
    QImage picture;
    for (int frame = 0; frame < 2; ++frame) {
        // Null when the grab cannot start, for instance while the window is not visible.
        QSharedPointer<QQuickItemGrabResult> result = m_window->contentItem()->grabToImage();
        if (!result)
            return QImage();
        // The grab completes in a later frame, so a spy made now still sees the signal. The shared
        // pointer keeps the result alive meanwhile.
        QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
        if (!ready.wait(5000))
            return QImage();
        // The content item's grab lacks the window's background colour, so it is painted over a
        // picture filled with it.
        picture = QImage(result->image().size(), QImage::Format_RGB32);
        picture.fill(m_window->color());
        // The temporary painter ends with this statement, before the picture is returned or
        // replaced.
        QPainter(&picture).drawImage(0, 0, result->image());
    }
    return picture;
}

namespace timebandgraphpage {

bool sameColor(QColor const &first, QColor const &second, int tolerance)
{
    // Alpha is not compared. With a tolerance of 3, a red of 100 matches 103 but not 104.
    return std::abs(first.red() - second.red()) <= tolerance && std::abs(first.green() - second.green()) <= tolerance
        && std::abs(first.blue() - second.blue()) <= tolerance;
}

bool hasColorNear(QImage const &image, QPoint point, QColor const &color, int radius, int tolerance)
{
    // A radius of 1 looks at 3 x 3 pixels, a radius of 0 at the point alone. Pixels outside the
    // image are skipped, so a point on the edge can be given.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            QPoint const p = point + QPoint(dx, dy);
            if (image.valid(p) && sameColor(image.pixelColor(p), color, tolerance))
                return true;
        }
    }
    return false;
}

} // namespace timebandgraphpage
