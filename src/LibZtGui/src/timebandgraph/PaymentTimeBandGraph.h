#pragma once

#include "timebandgraph/AbstractTimeBandGraph.h"
#include "ztgui_export.h"

class PaymentSettings;

// The weekly price time-band schedule drawn as a graph: one row per price band, stored in the current
// configuration's payment settings.
class ZTGUI_EXPORT PaymentTimeBandGraph : public AbstractTimeBandGraph
{
    Q_OBJECT

public:
    explicit PaymentTimeBandGraph(QQuickPaintedItem *parent = nullptr);

public slots:
    AbstractTimeBandState *createState(int mode, QTime time, QQuickPaintedItem *parent) override;
    void clearStates() override;
    void saveState(QTime time, Qt::DayOfWeek day, int mode) override;
    void addDefaultState() override;
    [[nodiscard]] bool saveSettings() override;
    int configurationStateCount() override;
    QList<TimeBandDataSettings *> getStates() override;

signals:
    void headerModeStdClicked();
    void headerModeTimeBand1Clicked();
    void headerModeTimeBand2Clicked();
    void headerModeTimeBand3Clicked();

protected:
    void restoreStates(QList<TimeBandDataSettings *> const &states) override;

private:
    // The current configuration's settings; null without one.
    static PaymentSettings *settings();
};
