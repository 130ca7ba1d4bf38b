#pragma once

#include "ztgui_export.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRect>
#include <QStringList>
#include <QTime>
#include <QVector>

class AbstractTimeBandState;
class Configuration;
class QMouseEvent;
class QPainter;
class TimeBandDataSettings;
class TimeBandDay;

// The painted week of a time-band schedule, edited one day at a time: a column of row headers (one row per
// mode) and a canvas with a time axis from 0 to 24 hours, on which the selected day's states stand as boxes.
// Subclasses supply the rows, the kind of state and the stored schedule.
class ZTGUI_EXPORT AbstractTimeBandGraph : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QColor connectionsColor READ connectionsColor WRITE setConnectionsColor NOTIFY connectionsColorChanged)
    Q_PROPERTY(QColor timeLineColor READ timeLineColor WRITE setTimeLineColor NOTIFY timeLineColorChanged)
    Q_PROPERTY(bool isInitialState READ isInitialState NOTIFY isInitialStateChanged)
    Q_PROPERTY(EditionMode editionMode READ editionMode WRITE setEditionMode NOTIFY editionModeChanged)
    // A number, as a day outside Monday to Sunday (-1 before the first selection) is no Qt::DayOfWeek.
    Q_PROPERTY(int selectedDay READ selectedDayNumber WRITE writeSelectedDay NOTIFY selectedDayChanged)
    Q_PROPERTY(int stateCountForCurrentDay READ stateCountForCurrentDay NOTIFY onStatesChanged)

public:
    enum EditionMode
    {
        None = 0,
        Addition = 1,
        Removal = 2
    };
    Q_ENUM(EditionMode)

    explicit AbstractTimeBandGraph(QQuickPaintedItem *parent = nullptr);
    ~AbstractTimeBandGraph() override;

    QColor connectionsColor() const { return m_connectionsColor; }
    void setConnectionsColor(QColor const &color);
    QColor timeLineColor() const { return m_timeLineColor; }
    void setTimeLineColor(QColor const &color);

    EditionMode editionMode() const { return m_editionMode; }
    void setEditionMode(AbstractTimeBandGraph::EditionMode mode);

    // -1 before the first selection.
    Qt::DayOfWeek selectedDay() const { return static_cast<Qt::DayOfWeek>(m_selectedDay); }
    // Selects the day and shows only its states; false when it is already selected (without force) or invalid.
    bool setSelectedDay(int day, bool force);

    // Layout
    void setWidthStateHeaderRect(int width);
    void setStatesHeaderHeight(int height);
    int widthStateHeaderRect() const { return m_headerWidth; }
    int statesHeaderHeight() const { return m_rowHeight; }
    int stateBoxWidth() const { return m_boxWidth; }
    int stateBoxHeight() const { return m_boxHeight; }
    int hourWidth() const { return m_hourWidth; }
    QRect canvasRect() const { return m_canvasRect; }
    QRect plotRect() const { return m_plotRect; }
    QRect headerRect() const { return m_headerRect; }
    QRect hourScaleRect() const { return m_hourScaleRect; }
    QList<AbstractTimeBandState *> const &headerStates() const { return m_headerStates; }
    int timeStep() const { return s_timeStep; }
    int copiedDay() const { return m_copiedDay; }

    int xFromTime(QTime const &time) const;
    // Snapped to the time step, from 00:00 to 23:45.
    QTime timeFromX(int x) const;
    int yFromEnergyMode(int mode) const;
    // Always a row: 0 to the row count - 1.
    int energyModeFromY(int y) const;

    // Queries
    QList<AbstractTimeBandState *> statesPerDay(int day) const;
    int stateCountForCurrentDay() const;
    QMap<Qt::DayOfWeek, TimeBandDay *> days() const { return m_week; }
    QStringList daysHeader() const;
    static bool isDayIndexValid(int day) { return day >= Qt::Monday && day <= Qt::Sunday; }
    // -1 for a value outside Monday to Sunday.
    static Qt::DayOfWeek dayBeforeCurrent(int day);
    static Qt::DayOfWeek dayAfterCurrent(int day);
    Qt::DayOfWeek dayBeforeCurrent() const { return dayBeforeCurrent(m_selectedDay); }
    Qt::DayOfWeek dayAfterCurrent() const { return dayAfterCurrent(m_selectedDay); }

    // Painting
    void paint(QPainter *painter) override;
    void paintCanvas(QPainter *painter);
    // Successive pairs of points, each pair one segment of the schedule line.
    QVector<QPointF> stateConnectionPoints(
        AbstractTimeBandState const *first, AbstractTimeBandState const *second) const;
    QVector<QPointF> dayBeforeConnectionPoints(int mode, AbstractTimeBandState const *state) const;
    // The mode in force when the selected day starts: the last mode of the nearest earlier day with states.
    int modeAtDayStart() const;

    // Editing
    void addStateToDay(Qt::DayOfWeek day, AbstractTimeBandState *state);
    void setStateEnergyModeFromY(AbstractTimeBandState *state, int y);

    // Loading and saving
    bool isInitialState();
    void loadSettings();
    void loadStates();
    void clearDays();
    bool checkStates(TimeBandDay *day, AbstractTimeBandState *state);

public slots:
    int stateCount() const;

    virtual AbstractTimeBandState *createState(int mode, QTime time, QQuickPaintedItem *parent) = 0;
    virtual void clearStates() = 0;
    virtual void saveState(QTime time, Qt::DayOfWeek day, int mode) = 0;
    virtual void addDefaultState() = 0;
    [[nodiscard]] virtual bool saveSettings() = 0;
    virtual int configurationStateCount() = 0;
    virtual QList<TimeBandDataSettings *> getStates() = 0;

    // Editing
    bool onCopyDayClicked();
    bool copyDayClicked(int day);
    bool pasteToDay(int day);
    bool onPasteToAllDaysConfirmed();
    void confirmed();
    void prepareForStateRemoval();
    void resetEditionMode();
    bool addState(AbstractTimeBandState *state);
    bool removeState(int index);
    bool removeState(AbstractTimeBandState *state);

    // Loading and saving
    void loadSettings_withDaySelected(int day);
    bool reloadSettings();
    [[nodiscard]] int save();
    TimeBandDay *fromStateToDay(AbstractTimeBandState *state);
    AbstractTimeBandState *previousOrnextState(AbstractTimeBandState *state, bool next);
    AbstractTimeBandState *previousState(AbstractTimeBandState *state);
    AbstractTimeBandState *nextState(AbstractTimeBandState *state);
    AbstractTimeBandState *firstDayFromMonday();
    AbstractTimeBandState *firstOfThisModeState(AbstractTimeBandState *state);
    AbstractTimeBandState *skipEqualState(AbstractTimeBandState *state);

signals:
    void connectionsColorChanged();
    void timeLineColorChanged();
    void isInitialStateChanged();
    void editionModeChanged();
    void selectedDayChanged();
    void addStateClicked();
    void removeStateClicked();
    void graphChanged();
    void onStatesChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void geometryChanged(QRectF const &newGeometry, QRectF const &oldGeometry) override;

    // For the subclass constructors: one row header per mode, in row order.
    void addHeaderState(AbstractTimeBandState *header);
    // Gives a new state the box size and puts it into the day.
    void placeNewState(AbstractTimeBandState *state, Qt::DayOfWeek day);

    // Loading and saving
    // Puts the stored entries back after a failed save.
    virtual void restoreStates(QList<TimeBandDataSettings *> const &states) = 0;

private slots:
    void updateStatePosition(AbstractTimeBandState *state, bool repaint);
    void updateStatePosition(AbstractTimeBandState *state) { updateStatePosition(state, true); }
    void updateStatesPosition(bool repaint);
    void updateStatesPosition() { updateStatesPosition(true); }

    void onAddStateClicked();
    void onRemoveStateClicked();
    void onStateClicked(QMouseEvent *event);
    void onStateDragged(AbstractTimeBandState *state, int x, int y);
    void onSelectedDayStatesChanged(TimeBandDay *day);
    void onSelectedDayStatesChanged();
    void setStateTimeFromX(AbstractTimeBandState *state, int x);

    // Loading and saving
    void onConfigurationChanged(Configuration const *configuration);

private:
    // The property's read and write; the write does not force.
    int selectedDayNumber() const { return m_selectedDay; }
    void writeSelectedDay(int day) { setSelectedDay(day, false); }
    void applyEditionMode(EditionMode mode);
    void applyBoxSize(AbstractTimeBandState *state) const;
    TimeBandDay *selectedDayObject() const;
    void disconnectDay(TimeBandDay *day);

    static constexpr int s_timeStep = 15;

    QMap<Qt::DayOfWeek, TimeBandDay *> m_week;
    QList<AbstractTimeBandState *> m_headerStates;
    int m_selectedDay = -1;
    int m_headerWidth = 85;
    int m_rowHeight = 100;
    int m_boxWidth = 75;
    int m_boxHeight = 94;
    int m_hourWidth = 0;
    QRect m_canvasRect;
    QRect m_plotRect;
    QRect m_headerRect;
    QRect m_hourScaleRect;
    EditionMode m_editionMode = None;
    int m_copiedDay = 0;
    QColor m_connectionsColor = QColor(QStringLiteral("darkblue"));
    QColor m_timeLineColor = QColor(QStringLiteral("black"));
};
