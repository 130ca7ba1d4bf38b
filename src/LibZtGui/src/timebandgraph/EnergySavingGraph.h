#pragma once

#include "timebandgraph/AbstractTimeBandGraph.h"
#include "ztgui_export.h"

class EnergySavingSettings;

// The weekly energy-saving schedule drawn as a graph: one row per energy mode, stored in the current
// configuration's energy-saving settings.
class ZTGUI_EXPORT EnergySavingGraph : public AbstractTimeBandGraph
{
    Q_OBJECT

public:
    explicit EnergySavingGraph(QQuickPaintedItem *parent = nullptr);

public slots:
    AbstractTimeBandState *createState(int mode, QTime time, QQuickPaintedItem *parent) override;
    void clearStates() override;
    void saveState(QTime time, Qt::DayOfWeek day, int mode) override;
    void addDefaultState() override;
    [[nodiscard]] bool saveSettings() override;
    int configurationStateCount() override;
    QList<TimeBandDataSettings *> getStates() override;

signals:
    void headerModeOnClicked();
    void headerModeSoftClicked();
    void headerModeDeepClicked();
    void headerModeSelfLearningClicked();

protected:
    void restoreStates(QList<TimeBandDataSettings *> const &states) override;

private:
    // The current configuration's settings; null without one.
    static EnergySavingSettings *settings();
};
