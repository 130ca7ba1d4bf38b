#pragma once

#include "configuration/EnergySavingSettings.h"
#include "machine/AbstractTimeBandTimer.h"
#include "ztcore_export.h"

#include <QString>
#include <QTimer>

class Machine;

// Follows the energy-saving bands of the current configuration: announces the mode each band asks for (a
// self-learning band resolved hour by hour), brings the machine back to soft mode some minutes after a touch,
// and lets the boilers heat again a configured time before a deep-mode band ends.
class ZTCORE_EXPORT EnergySavingTimer : public AbstractTimeBandTimer
{
    Q_OBJECT
    Q_PROPERTY(QString energySavingStateName READ energySavingStateName NOTIFY energySavingStateNameChanged)
    Q_PROPERTY(QString energySavingWakeUpTime READ energySavingWakeUpTime NOTIFY energySavingWakeUpTimeChanged)
    Q_PROPERTY(QString energySavingEndActualBandTime READ energySavingEndActualBandTime NOTIFY
            energySavingEndActualBandTimeChanged)
    Q_PROPERTY(int mode READ actualMode NOTIFY energySavingStateNameChanged)
    Q_PROPERTY(QString noTimeBandString READ noTimeBandString CONSTANT)

public:
    // Without a machine (as QML makes it) nothing is told to the boilers.
    explicit EnergySavingTimer(QObject *parent = nullptr)
        : EnergySavingTimer(nullptr, parent)
    {
    }
    explicit EnergySavingTimer(Machine *machine, QObject *parent = nullptr);

    // The mode last announced; UndefinedMode until the first.
    int actualMode() const override { return m_mode; }
    // The band list of the current configuration; empty without one.
    QList<TimeBandDataSettings *> getStates() const override;
    bool isEnabled() const override;

    // The first band of the run in force; null before init() and without bands.
    TimeBandDataSettings *currentTimeBand() const { return actualState(); }
    TimeBandDataSettings *nextTimeBand() const { return nextState(); }
    // Set while a deep-mode band lets the boilers heat ahead of its end.
    bool isDeepModeHeating() const { return m_deepModeHeating; }
    bool isBandTimerActive() const { return isTimerActive(); }
    int bandTimerInterval() const { return timerInterval(); }
    bool isSoftModeTimerActive() const { return m_softModeTimer.isActive(); }
    int softModeTimerInterval() const { return m_softModeTimer.interval(); }

    QString energySavingStateName() const;
    QString energySavingWakeUpTime() const { return m_energySavingWakeUpTime; }
    // The end of the current band, "never" when no other mode follows it.
    QString energySavingEndActualBandTime() const;
    QString noTimeBandString() const { return tr("never"); }

    // The wake-up lead of deep mode in milliseconds; 0 without a configuration.
    qint64 getWakeUpFromDeep() const;
    // The start of the first band in normal mode from the band on, "never" when there is none.
    QString getWakeUpTime(TimeBandDataSettings *band) const;
    void setWakeUpTime(TimeBandDataSettings *band);
    void checkDeepMode(TimeBandDataSettings const *band, qint64 msecs);

    // The untranslated name of a mode, for log lines.
    static QString energyModeToString(int mode);

public slots:
    // Starts over from the current configuration: soft-mode timer stopped, heating flag cleared, band worked out.
    void init();
    void timerTick() override;
    void startSoftModeTimer(int minutes);
    void stopSoftModeTimer() { m_softModeTimer.stop(); }
    // Hourly: a self-learning band is resolved again for the new hour.
    void checkTimerForSelfLearningEnergySavingManagement();

signals:
    void energySavingTimeBandChanged(int mode);
    void energySavingStateNameChanged();
    void energySavingWakeUpTimeChanged();
    void energySavingEndActualBandTimeChanged();

private slots:
    void onSoftModeTimerTimeout();

private:
    void baseTimerTick();
    void setActualMode(int mode, bool force);
    int modeOfActualBand() const;
    int selfLearningAnswer() const;

    Machine *m_machine;
    QTimer m_softModeTimer;
    QString m_energySavingWakeUpTime = QStringLiteral("Mon, 00:00");
    bool m_deepModeHeating = false;
    int m_mode = EnergySavingSettings::UndefinedMode;
};
