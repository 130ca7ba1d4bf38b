#pragma once

#include "configuration/EnergySavingSettings.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QTimer>

class Machine;
class TimeBandDataSettings;

// Follows the energy-saving bands of the current configuration: announces the mode each band asks for (a
// self-learning band resolved hour by hour), brings the machine back to soft mode some minutes after a touch,
// and lets the boilers heat again a configured time before a deep-mode band ends.
class ZTCORE_EXPORT EnergySavingTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int mode READ actualMode NOTIFY energySavingTimeBandChanged)

public:
    // Band changes are taken this long after the band's start.
    static constexpr int BandChangeDelay = 3000;

    explicit EnergySavingTimer(Machine *machine, QObject *parent = nullptr);

    // The mode last announced; UndefinedMode until the first.
    int actualMode() const { return m_mode; }
    // The first band of the run in force; null before init() and without bands.
    TimeBandDataSettings *currentTimeBand() const { return m_actualState; }
    TimeBandDataSettings *nextTimeBand() const { return m_nextState; }
    // Set while a deep-mode band lets the boilers heat ahead of its end.
    bool isDeepModeHeating() const { return m_deepModeHeating; }
    bool isBandTimerActive() const { return m_bandTimer.isActive(); }
    int bandTimerInterval() const { return m_bandTimer.interval(); }
    bool isSoftModeTimerActive() const { return m_softModeTimer.isActive(); }
    int softModeTimerInterval() const { return m_softModeTimer.interval(); }

    static QString energyModeToString(int mode);

public slots:
    // Starts over from the current configuration: soft-mode timer stopped, heating flag cleared, band worked out.
    void init();
    void timerTick();
    void startSoftModeTimer(int minutes);
    void stopSoftModeTimer() { m_softModeTimer.stop(); }
    // Hourly: a self-learning band is resolved again for the new hour.
    void checkTimerForSelfLearningEnergySavingManagement();

signals:
    void energySavingTimeBandChanged(int mode);

private slots:
    void onSoftModeTimerTimeout();

private:
    QList<TimeBandDataSettings *> states() const;
    bool isEnabled() const;
    void baseTimerTick();
    void checkDeepMode(TimeBandDataSettings const *band, qint64 msecs);
    void setActualMode(int mode, bool force);
    int modeOfActualBand() const;

    Machine *m_machine;
    QTimer m_bandTimer;
    QTimer m_softModeTimer;
    TimeBandDataSettings *m_actualState = nullptr;
    TimeBandDataSettings *m_nextState = nullptr;
    bool m_deepModeHeating = false;
    int m_mode = EnergySavingSettings::UndefinedMode;
};
