/*
 * Lays out, paints and edits a week of time-band states, of which one selected day is shown at a
 * time. geometryChanged turns the item's size and the number of row headers into the rectangles
 * and box sizes that the pixel mappings, the painting and the gestures share. A press or a drag is
 * mapped from pixels to a time and a mode, stored in the selected day's state, and mapped back to
 * a box position by updateStatePosition. Row headers have to be added before a layout can happen,
 * and boxes respond to clicks and drags once setSelectedDay has connected them.
 */
#include "timebandgraph/AbstractTimeBandGraph.h"

#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "timebandgraph/AbstractTimeBandState.h"
#include "timebandgraph/TimeBandDay.h"
#include "translation/Translator.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace timebandgraphlayout {

// The hour scale below the rows.
constexpr int hourScaleHeight = 28;
// Vertical room between two boxes of neighbouring rows.
constexpr int boxSpacing = 6;

} // namespace timebandgraphlayout

AbstractTimeBandGraph::AbstractTimeBandGraph(QQuickPaintedItem *parent)
    : QQuickPaintedItem(parent)
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
        << "AbstractTimeBandGraph::AbstractTimeBandGraph(QQuickPaintedItem*)";
    setAcceptedMouseButtons(Qt::LeftButton);
    // Fills the map for all seven days, so code that has passed isDayIndexValid can dereference
    // the looked-up day without a null check.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        m_week.insert(Qt::DayOfWeek(day), new TimeBandDay(Qt::DayOfWeek(day), this));
    // The graph listens to its own signals: emitting addStateClicked or removeStateClicked, for
    // instance from QML, switches the edition mode.
    connect(this, &AbstractTimeBandGraph::addStateClicked, this, &AbstractTimeBandGraph::onAddStateClicked);
    connect(this, &AbstractTimeBandGraph::removeStateClicked, this, &AbstractTimeBandGraph::onRemoveStateClicked);
    if (gCoreEnv) {
        connect(gCoreEnv, &CoreEnvironment::configurationChanged, this, &AbstractTimeBandGraph::onConfigurationChanged);
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, [this] { update(); });
    }
}

AbstractTimeBandGraph::~AbstractTimeBandGraph() = default;

void AbstractTimeBandGraph::setConnectionsColor(QColor const &color)
{
    // An equal colour neither repaints nor notifies, which keeps a two-way property binding from
    // going round in circles.
    if (color == m_connectionsColor)
        return;
    m_connectionsColor = color;
    update();
    emit connectionsColorChanged();
}

void AbstractTimeBandGraph::setTimeLineColor(QColor const &color)
{
    if (color == m_timeLineColor)
        return;
    m_timeLineColor = color;
    update();
    emit timeLineColorChanged();
}

// Layout and mapping

void AbstractTimeBandGraph::geometryChanged(QRectF const &newGeometry, QRectF const &oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    int const rows = m_headerStates.size();
    // Without row headers there is nothing to divide the height by, so the rectangles keep their
    // earlier values.
    if (rows == 0)
        return;
    int const w = int(newGeometry.width());
    int const h = int(newGeometry.height());
    int const rowsHeight = int(newGeometry.height() - timebandgraphlayout::hourScaleHeight);
    int const headerWidth = m_headerWidth;

    // A QRect built from two points includes both corners, hence the -1 here and the +1 wherever a
    // width is computed from left and right.
    m_headerRect = QRect(QPoint(0, 0), QPoint(headerWidth - 1, rowsHeight - 1));
    m_boxWidth = headerWidth - 2;
    // With a height of 328 and three rows, 300 pixels remain above the hour scale, so a box is
    // (300 - 18) / 3 = 94 high in a row of 100.
    m_boxHeight = (rowsHeight - timebandgraphlayout::boxSpacing * rows) / rows;
    // The margin is two thirds of a box width, more than the half box that sticks out at 00:00. A
    // header width of 85 gives boxes of 83 and a margin of 55, so the plot starts at 139 and a box
    // at midnight still clears the header.
    int const margin = (2 * (headerWidth - 2)) / 3;
    m_canvasRect = QRect(QPoint(headerWidth - 1, 0), QPoint(w, rowsHeight - 1));
    m_plotRect = QRect(QPoint(headerWidth - 1 + margin, 0), QPoint(w - margin, rowsHeight - 1));
    m_hourScaleRect
        = QRect(QPoint(m_plotRect.left(), rowsHeight - 1), QPoint(m_plotRect.right(), rowsHeight - 1 + h - 1));
    // Integer division drops the remainder: a plot 721 pixels wide gives hours of 30 pixels.
    m_hourWidth = (m_plotRect.right() - m_plotRect.left() + 1) / 24;
    m_rowHeight = m_headerRect.height() / rows;

    for (int i = 0; i < rows; ++i) {
        AbstractTimeBandState *header = m_headerStates.at(i);
        header->setWidth(headerWidth);
        header->setHeight(m_rowHeight);
        header->setX(0);
        header->setY(i * m_rowHeight);
    }
    // Boxes of all days are resized, not just the visible ones, so a day selected later already
    // has the right sizes.
    for (TimeBandDay *day : qAsConst(m_week)) {
        for (AbstractTimeBandState *state : day->states())
            applyBoxSize(state);
    }
}

// Stores the width only; the rectangles and box sizes take it up at the next geometryChanged.
void AbstractTimeBandGraph::setWidthStateHeaderRect(int width)
{
    if (width == m_headerWidth)
        return;
    m_headerWidth = width;
    update();
}

// Acts at once on the mapping between modes and pixels, but the next geometryChanged with row
// headers present replaces it by the height computed from the item's size.
void AbstractTimeBandGraph::setStatesHeaderHeight(int height)
{
    if (height == m_rowHeight)
        return;
    m_rowHeight = height;
    update();
}

// Gives the centre line of a box, not its left edge. With the plot at 139 and hours of 30 pixels,
// 02:30 lies at 139 + 75 = 214; seconds are ignored.
int AbstractTimeBandGraph::xFromTime(QTime const &time) const
{
    float const hours = float(time.hour()) + float(time.minute()) / 60.0f;
    return int(float(m_plotRect.left()) + hours * float(m_hourWidth));
}

QTime AbstractTimeBandGraph::timeFromX(int x) const
{
    // Anything left of the plot counts as 00:00.
    int const distance = std::min(std::max(x - m_plotRect.left(), 0), m_plotRect.right());
    double const pixelsPerMinute = double(m_plotRect.right() - m_plotRect.left() + 1) / 1440.0;
    int const minutes = pixelsPerMinute > 0 ? int(double(distance) / pixelsPerMinute) : 0;
    // Rounds down to the step: in a plot 721 pixels wide, a distance of 61 pixels is minute 121,
    // which becomes 120, so 02:00.
    int snapped = minutes - minutes % s_timeStep;
    // Without this cap a position past the right end would reach 1440 minutes, and addSecs would
    // wrap it round to 00:00. It becomes 1425 instead, which is 23:45.
    if (snapped > 1439)
        snapped = 1440 - s_timeStep;
    return QTime(0, 0).addSecs(snapped * 60);
}

// Returns the top edge of the row; callers that want its middle have to add half a row height.
int AbstractTimeBandGraph::yFromEnergyMode(int mode) const { return mode * m_rowHeight + m_plotRect.top(); }

int AbstractTimeBandGraph::energyModeFromY(int y) const
{
    int const row = m_rowHeight > 0 ? (y - m_plotRect.top()) / m_rowHeight : 0;
    // The order of the two limits matters: with no row headers the inner one gives -1, and the
    // outer one lifts it to 0.
    return std::max(0, std::min(row, int(m_headerStates.size()) - 1));
}

void AbstractTimeBandGraph::applyBoxSize(AbstractTimeBandState *state) const
{
    state->setSize(QSizeF(m_boxWidth, m_boxHeight));
}

void AbstractTimeBandGraph::updateStatePosition(AbstractTimeBandState *state, bool repaint)
{
    TimeBandDay *day = selectedDayObject();
    // Boxes of other days are left where they are, because only the selected day is laid out.
    if (!state || !day || !day->states().contains(state))
        return;
    // Centres the box on its time and within its row. With rows of 100 and boxes of 94, mode 1
    // gives 3 + 100 = 103 when the plot starts at 0.
    state->setX(int(double(xFromTime(state->time())) - state->width() / 2));
    state->setY(int((double(m_rowHeight) - state->height()) / 2 + state->mode() * m_rowHeight + m_plotRect.top()));
    if (repaint)
        update();
}

void AbstractTimeBandGraph::updateStatesPosition(bool repaint)
{
    if (TimeBandDay *day = selectedDayObject()) {
        // Each box is moved without a repaint of its own, so the whole day costs one update() at
        // most.
        for (AbstractTimeBandState *state : day->states())
            updateStatePosition(state, false);
    }
    if (repaint)
        update();
    // Emitted on every call, including the one made by paint, so bindings to isInitialState are
    // evaluated again each time.
    emit isInitialStateChanged();
}

// Queries

TimeBandDay *AbstractTimeBandGraph::selectedDayObject() const
{
    // Null until a valid day is selected, which is why the callers test the result.
    return isDayIndexValid(m_selectedDay) ? m_week.value(Qt::DayOfWeek(m_selectedDay)) : nullptr;
}

QList<AbstractTimeBandState *> AbstractTimeBandGraph::statesPerDay(int day) const
{
    return isDayIndexValid(day) ? m_week.value(Qt::DayOfWeek(day))->states() : QList<AbstractTimeBandState *>();
}

int AbstractTimeBandGraph::stateCount() const
{
    int count = 0;
    for (TimeBandDay const *day : m_week)
        count += day->states().size();
    return count;
}

int AbstractTimeBandGraph::stateCountForCurrentDay() const
{
    TimeBandDay const *day = selectedDayObject();
    return day ? day->states().size() : 0;
}

QStringList AbstractTimeBandGraph::daysHeader() const
{
    QStringList names;
    // QMap iterates in key order, so the names run from Monday to Sunday.
    for (TimeBandDay const *day : m_week)
        names << day->readableDay();
    return names;
}

Qt::DayOfWeek AbstractTimeBandGraph::dayBeforeCurrent(int day)
{
    if (!isDayIndexValid(day))
        return static_cast<Qt::DayOfWeek>(-1);
    // Wraps from Monday to Sunday, which lets modeAtDayStart walk back through a whole week.
    return day == Qt::Monday ? Qt::Sunday : Qt::DayOfWeek(day - 1);
}

Qt::DayOfWeek AbstractTimeBandGraph::dayAfterCurrent(int day)
{
    if (!isDayIndexValid(day))
        return static_cast<Qt::DayOfWeek>(-1);
    return day == Qt::Sunday ? Qt::Monday : Qt::DayOfWeek(day + 1);
}

// The position in the list is the row number, and the row number is the mode, so the order of the
// calls decides which mode a row stands for.
void AbstractTimeBandGraph::addHeaderState(AbstractTimeBandState *header)
{
    if (header)
        m_headerStates.append(header);
}

void AbstractTimeBandGraph::placeNewState(AbstractTimeBandState *state, Qt::DayOfWeek day)
{
    if (!state)
        return;
    // geometryChanged sizes only the boxes that exist at that moment, so a new one has to be given
    // the current size here.
    applyBoxSize(state);
    addStateToDay(day, state);
}

// Painting

void AbstractTimeBandGraph::paint(QPainter *painter)
{
    // Saving and restoring keeps the canvas's brush and font away from the lines drawn afterwards.
    painter->save();
    paintCanvas(painter);
    painter->restore();

    // The connection lines are computed from the boxes' x and y, so the boxes must be in place
    // first. False is passed because a repaint requested from within paint would lead to another
    // paint, and so on.
    updateStatesPosition(false);

    TimeBandDay const *day = selectedDayObject();
    if (!day)
        return;
    QList<AbstractTimeBandState *> const &states = day->states();

    QPen markerPen(m_timeLineColor, 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(markerPen);
    // A dashed line drops from the lower edge of each box to the hour scale, to show the exact
    // time it stands for.
    for (AbstractTimeBandState const *state : states) {
        int const x = xFromTime(state->time());
        int const top
            = int((double(m_rowHeight) - state->height()) / 2 + state->mode() * m_rowHeight + m_plotRect.top());
        int const bottom = int(top + state->height());
        painter->drawLine(x, bottom, x, m_plotRect.bottom());
    }

    int const startMode = modeAtDayStart();
    painter->setPen(QPen(m_connectionsColor, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    auto drawSegments = [painter](QVector<QPointF> const &points) {
        for (int i = 0; i + 1 < points.size(); i += 2)
            painter->drawLine(QLineF(points.at(i), points.at(i + 1)));
    };
    // A day without states simply continues the mode carried over from before, as one line across
    // the canvas.
    if (states.isEmpty()) {
        int const y = startMode * m_rowHeight + m_plotRect.top() + m_rowHeight / 2;
        painter->drawLine(m_canvasRect.left(), y, m_canvasRect.right(), y);
        return;
    }
    // The line is built from list neighbours, so it depends on the day's list being in time order:
    // day start to first box, box to box, last box to the right edge.
    drawSegments(dayBeforeConnectionPoints(startMode, states.first()));
    for (int i = 0; i + 1 < states.size(); ++i)
        drawSegments(stateConnectionPoints(states.at(i), states.at(i + 1)));
    AbstractTimeBandState const *last = states.last();
    int const y = int(last->y() + last->height() / 2);
    painter->drawLine(QLineF(last->x() + last->width() - 1, y, m_canvasRect.right(), y));
}

void AbstractTimeBandGraph::paintCanvas(QPainter *painter)
{
    painter->setPen(QPen(m_timeLineColor, 1, Qt::SolidLine));
    painter->setBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
    // drawRect with a one-pixel pen reaches one pixel beyond the right and bottom of its
    // rectangle, so the corner is pulled in by one.
    painter->drawRect(QRect(m_canvasRect.topLeft(), QPoint(m_canvasRect.right() - 1, m_canvasRect.bottom() - 1)));

    for (int i = 0; i < m_headerStates.size(); ++i) {
        int y = int(m_headerStates.at(i)->y() - 1);
        // The first header sits at y 0, which would put its line at -1, outside the item; this
        // moves it to 1.
        if (i == 0)
            y += 2;
        painter->drawLine(m_canvasRect.left(), y, m_canvasRect.right(), y);
    }
    painter->drawLine(m_canvasRect.left(), m_canvasRect.bottom(), m_canvasRect.right(), m_canvasRect.bottom());

    QFont font = painter->font();
    font.setPixelSize(20);
    painter->setFont(font);
    int const scaleTop = m_hourScaleRect.top();
    int const lastHour = xFromTime(QTime(23, 0));
    for (int hour = 0; hour <= 24; ++hour) {
        // QTime has no 24:00, so the last mark is placed one hour width after 23:00.
        int const x = hour < 24 ? xFromTime(QTime(hour, 0)) : lastHour + m_hourWidth;
        painter->drawLine(x, scaleTop, x, scaleTop + 10);
        int const left = hour < 24 ? x - m_hourWidth / 2 : lastHour + m_hourWidth / 2;
        painter->drawText(
            QRect(left, scaleTop + 10, m_hourWidth, 20), Qt::AlignCenter | Qt::TextWordWrap, QString::number(hour));
    }
}

int AbstractTimeBandGraph::modeAtDayStart() const
{
    if (!isDayIndexValid(m_selectedDay))
        return 0;
    Qt::DayOfWeek day = Qt::DayOfWeek(m_selectedDay);
    // Seven steps back end on the selected day itself. If only Monday has states, a selected
    // Monday therefore starts with its own last mode, carried round the week. A week without
    // states gives mode 0.
    for (int i = 0; i < 7; ++i) {
        day = dayBeforeCurrent(day);
        QList<AbstractTimeBandState *> const &states = m_week.value(day)->states();
        if (!states.isEmpty())
            return states.last()->mode();
    }
    return 0;
}

// Lower modes lie higher up, so going from mode 2 to mode 1 leads upwards and enters the second
// box from below. The result is empty, two points for a single straight line, or four for a
// horizontal piece followed by a vertical one.
QVector<QPointF> AbstractTimeBandGraph::stateConnectionPoints(
    AbstractTimeBandState const *first, AbstractTimeBandState const *second) const
{
    if (!first || !second)
        return {};
    double const aRight = first->x() + first->width();
    double const aBottom = first->y() + first->height();
    double const aCy = first->y() + first->height() / 2;
    double const bBottom = second->y() + second->height();
    double const bCx = second->x() + second->width() / 2;

    // Within one row a straight line from the right edge of the first box to the left edge of the
    // second is enough.
    if (first->mode() == second->mode())
        return { QPointF(aRight, int(aCy)), QPointF(second->x(), int(aCy)) };
    bool const upwards = first->mode() > second->mode();
    double const entry = upwards ? bBottom : second->y();
    // If the second centre lies right of the first box, the line goes across and then up or down.
    // Otherwise the boxes overlap in x, leaving no room for a horizontal piece, and a vertical
    // line at the second centre joins them.
    if (bCx > aRight)
        return { QPointF(aRight - 2, aCy), QPointF(bCx, aCy), QPointF(bCx, aCy), QPointF(bCx, entry) };
    return { QPointF(bCx, upwards ? first->y() : aBottom), QPointF(bCx, entry) };
}

QVector<QPointF> AbstractTimeBandGraph::dayBeforeConnectionPoints(int mode, AbstractTimeBandState const *state) const
{
    if (!state)
        return {};
    int const y = m_plotRect.top() + mode * m_rowHeight + m_rowHeight / 2;
    QPointF const start(m_canvasRect.left(), y);
    double const cx = state->x() + state->width() / 2;
    double const bottom = state->y() + state->height();
    // Compares the height of the incoming line with the box: it bends down to the top edge, up to
    // the bottom edge, or runs straight into the left side when the box spans that height.
    if (state->y() > y)
        return { start, QPointF(cx, y), QPointF(cx, y), QPointF(cx, state->y()) };
    if (y > bottom)
        return { start, QPointF(cx, y), QPointF(cx, y), QPointF(cx, bottom) };
    return { start, QPointF(state->x(), y) };
}

// Edition mode

void AbstractTimeBandGraph::setEditionMode(AbstractTimeBandGraph::EditionMode mode)
{
    if (mode == m_editionMode)
        return;
    applyEditionMode(mode);
}

// Unlike setEditionMode, this runs and notifies even when the mode stays the same. The reset comes
// first so that the look given by Removal is undone before a new mode sets its own.
void AbstractTimeBandGraph::applyEditionMode(EditionMode mode)
{
    m_editionMode = mode;
    resetEditionMode();
    if (mode == Removal)
        prepareForStateRemoval();
    emit editionModeChanged();
}

// Restores the look and draggability of the selected day's boxes only; m_editionMode itself is not
// touched.
void AbstractTimeBandGraph::resetEditionMode()
{
    TimeBandDay *day = selectedDayObject();
    if (!day)
        return;
    for (AbstractTimeBandState *state : day->states()) {
        state->setChecked(false);
        state->setOpacity(1);
        state->setDraggable(true);
    }
}

void AbstractTimeBandGraph::prepareForStateRemoval()
{
    TimeBandDay *day = selectedDayObject();
    if (!day)
        return;
    for (AbstractTimeBandState *state : day->states()) {
        state->setChecked(true);
        state->setOpacity(0.7);
        state->setDraggable(false);
    }
}

// A second click on the same button leaves the mode again, and a click on the other button
// switches over directly.
void AbstractTimeBandGraph::onAddStateClicked() { applyEditionMode(m_editionMode == Addition ? None : Addition); }

void AbstractTimeBandGraph::onRemoveStateClicked() { applyEditionMode(m_editionMode == Removal ? None : Removal); }

// Adding and removing

bool AbstractTimeBandGraph::addState(AbstractTimeBandState *state)
{
    if (!state)
        return false;
    bool added = false;
    if (TimeBandDay *day = selectedDayObject()) {
        for (AbstractTimeBandState const *existing : day->states()) {
            // Two states of a day may not share a time. The refusal comes before anything is
            // changed, so the edition mode stays on and the caller still has to dispose of the
            // state.
            if (existing->time() == state->time())
                return false;
        }
        day->addState(state);
        emit onStatesChanged();
        added = true;
    }
    // Adding is a one-shot action: success ends the edition mode, as does a call with no day
    // selected.
    if (m_editionMode != None)
        applyEditionMode(None);
    updateStatesPosition(true);
    return added;
}

// Does not look for a state with the same time, unlike addState, and does not reposition the
// boxes. With an invalid day the state is left to the caller.
void AbstractTimeBandGraph::addStateToDay(Qt::DayOfWeek day, AbstractTimeBandState *state)
{
    if (isDayIndexValid(day))
        m_week.value(day)->addState(state);
}

bool AbstractTimeBandGraph::removeState(int index)
{
    bool removed = false;
    if (TimeBandDay *day = selectedDayObject()) {
        day->removeState(index);
        emit onStatesChanged();
        removed = true;
    }
    if (m_editionMode != None)
        applyEditionMode(None);
    return removed;
}

bool AbstractTimeBandGraph::removeState(AbstractTimeBandState *state)
{
    TimeBandDay *day = selectedDayObject();
    if (!day)
        return false;
    return removeState(day->states().indexOf(state));
}

// Gestures

void AbstractTimeBandGraph::mousePressEvent(QMouseEvent *event)
{
    // The graph takes every press, so nothing below it sees one.
    event->accept();
    if (m_editionMode != Addition)
        return;
    QPoint const position = event->localPos().toPoint();
    // A press on the row headers or the hour scale leaves Addition on, so the user can try again
    // on the canvas.
    if (!m_canvasRect.contains(position))
        return;
    if (selectedDayObject()) {
        AbstractTimeBandState *state = createState(energyModeFromY(position.y()), timeFromX(position.x()), this);
        if (state) {
            applyBoxSize(state);
            // A refused state belongs to no day, so it is disposed of here.
            if (!addState(state))
                state->deleteLater();
        }
    }
    // addState has already left the mode after a success; this covers a taken time or a state that
    // could not be created.
    if (m_editionMode != None)
        applyEditionMode(None);
    update();
    emit graphChanged();
}

void AbstractTimeBandGraph::onStateClicked(QMouseEvent *event)
{
    // The clicked box is known only through sender(), so a direct call of this slot does nothing.
    auto *tapped = qobject_cast<AbstractTimeBandState *>(sender());
    if (!tapped)
        return;
    if (m_editionMode == Removal) {
        removeState(tapped);
    } else if (m_editionMode == Addition) {
        // The event position is relative to the box, and adding the box's x turns it into a graph
        // position. Without an event the left edge of the box is used.
        int const tapX = event ? qRound(event->localPos().x()) : 0;
        AbstractTimeBandState *state = createState(tapped->mode(), timeFromX(int(tapped->x() + tapX)), this);
        if (state) {
            applyBoxSize(state);
            if (!addState(state))
                state->deleteLater();
        }
    }
    update();
    emit graphChanged();
}

void AbstractTimeBandGraph::onStateDragged(AbstractTimeBandState *state, int x, int y)
{
    // The dragged position is the box's top left corner, while time and mode are read at its
    // centre. The x half is added inside setStateTimeFromX, the y half here: y 110 with a box
    // height of 94 gives 157, which is row 1 when rows are 100 high.
    setStateTimeFromX(state, x);
    setStateEnergyModeFromY(state, y + m_boxHeight / 2);
    // Moves the box from where it was dropped to the exact place of its new time and mode.
    updateStatePosition(state, true);
}

void AbstractTimeBandGraph::setStateTimeFromX(AbstractTimeBandState *state, int x)
{
    if (!state)
        return;
    TimeBandDay *day = selectedDayObject();
    if (!day || !day->states().contains(state)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << "void AbstractTimeBandGraph::setStateTimeFromX(AbstractTimeBandState*, int)"
            << "State is not in current day's states";
        return;
    }
    AbstractTimeBandState const *previous = day->previousState(state);
    AbstractTimeBandState const *next = day->nextState(state);

    QTime time = timeFromX(int(x + m_boxWidth / 2.0));
    int const minute = time.minute();
    // Rounds to the nearest quarter, so 8 to 22 give 15. The 60 is valid because addSecs carries
    // it into the next hour. Times from timeFromX are multiples of 15 already and pass unchanged.
    int const quarter = minute <= 7 ? 0 : minute <= 22 ? 15 : minute <= 37 ? 30 : minute <= 52 ? 45 : 60;
    time = QTime(time.hour(), 0).addSecs(quarter * 60);
    // A box cannot be dragged past its neighbours: if the previous one is at 10:00, dragging to
    // 09:30 gives 10:15.
    if (previous && !(previous->time() < time))
        time = previous->time().addSecs(s_timeStep * 60);
    if (next && !(time < next->time()))
        time = next->time().addSecs(-s_timeStep * 60);
    // Between close neighbours the two limits can land on a neighbour's time. With 10:00 before
    // and 10:15 after, the result is 10:00, which is taken, so the state keeps its old time.
    bool const taken = std::any_of(day->states().cbegin(), day->states().cend(),
        [time](AbstractTimeBandState const *other) { return other->time() == time; });
    if (!taken)
        state->setTime(time);
    update();
}

void AbstractTimeBandGraph::setStateEnergyModeFromY(AbstractTimeBandState *state, int y)
{
    if (!state)
        return;
    state->setMode(energyModeFromY(y));
    update();
}

// Day selection

bool AbstractTimeBandGraph::setSelectedDay(int day, bool force)
{
    // With force the same day passes through again, which renews its connections and repeats the
    // signals.
    if (!force && day == m_selectedDay)
        return false;
    if (!isDayIndexValid(day))
        return false;
    // Has to run before m_selectedDay changes, as selectedDayObject still returns the old day
    // here.
    if (TimeBandDay *previous = selectedDayObject())
        disconnectDay(previous);
    m_selectedDay = day;
    TimeBandDay *selected = m_week.value(Qt::DayOfWeek(day));
    // The cast picks the overload without arguments, which finds the day through sender().
    connect(selected, &TimeBandDay::statesChanged, this,
        static_cast<void (AbstractTimeBandGraph::*)()>(&AbstractTimeBandGraph::onSelectedDayStatesChanged),
        Qt::UniqueConnection);
    for (auto it = m_week.cbegin(); it != m_week.cend(); ++it)
        it.value()->setToggled(it.key() == day);
    // Called directly with the day, since there is no signal sender here; it connects the boxes
    // that the day already holds.
    onSelectedDayStatesChanged(selected);
    updateStatesPosition(true);
    emit selectedDayChanged();
    emit onStatesChanged();
    return true;
}

void AbstractTimeBandGraph::disconnectDay(TimeBandDay *day)
{
    // The null signal and slot act as wildcards, so every connection from this day to the graph is
    // dropped.
    disconnect(day, nullptr, this, nullptr);
    for (AbstractTimeBandState *state : day->states())
        disconnect(state, nullptr, this, nullptr);
}

void AbstractTimeBandGraph::onSelectedDayStatesChanged(TimeBandDay *day)
{
    if (!day)
        return;
    // Runs after every change of the list. The unique connection keeps boxes that are already
    // connected from reporting a click or drag twice.
    for (AbstractTimeBandState *state : day->states()) {
        connect(
            state, &AbstractTimeBandState::dragged, this, &AbstractTimeBandGraph::onStateDragged, Qt::UniqueConnection);
        connect(
            state, &AbstractTimeBandState::clicked, this, &AbstractTimeBandGraph::onStateClicked, Qt::UniqueConnection);
    }
    // With the last box gone there is nothing left to remove, so the mode ends by itself.
    if (day->states().isEmpty() && m_editionMode == Removal)
        applyEditionMode(None);
}

void AbstractTimeBandGraph::onSelectedDayStatesChanged()
{
    onSelectedDayStatesChanged(qobject_cast<TimeBandDay *>(sender()));
}

// Copy and paste

bool AbstractTimeBandGraph::onCopyDayClicked()
{
    // Only the day's number is kept, so a later paste takes the states the day has at that time.
    // An invalid selection keeps the earlier copy.
    if (isDayIndexValid(m_selectedDay))
        m_copiedDay = m_selectedDay;
    return false;
}

bool AbstractTimeBandGraph::copyDayClicked(int day)
{
    if (isDayIndexValid(day))
        m_copiedDay = day;
    return false;
}

bool AbstractTimeBandGraph::pasteToDay(int day)
{
    // m_copiedDay starts at 0, which is no valid day, so pasting fails until something has been
    // copied.
    if (!isDayIndexValid(m_copiedDay) || !isDayIndexValid(day))
        return false;
    // The clones are made before the target's states are replaced, so a day can also be pasted
    // onto itself.
    QList<AbstractTimeBandState *> const clones = m_week.value(Qt::DayOfWeek(m_copiedDay))->cloneStates(this);
    m_week.value(Qt::DayOfWeek(day))->setStates(clones);
    updateStatesPosition(true);
    return true;
}

bool AbstractTimeBandGraph::onPasteToAllDaysConfirmed()
{
    bool pasted = false;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        pasted = pasteToDay(Qt::DayOfWeek(day));
        // The days in this loop are valid, so a failure can only come from the copied day and
        // shows up on Monday: either the whole week is pasted or nothing is.
        if (!pasted)
            break;
    }
    return pasted;
}

void AbstractTimeBandGraph::confirmed() { onPasteToAllDaysConfirmed(); }
