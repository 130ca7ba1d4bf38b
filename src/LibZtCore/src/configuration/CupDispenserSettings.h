/*
 * Gives each duration two views of one stored number: whole milliseconds for C++ callers and
 * seconds for the properties. The named accessors are thin wrappers that pass a fixed Duration to
 * seconds() and setSeconds(), so truncation and change detection live in one place. The three
 * switches and the cup constraint are plain members with their own setters. A write that alters
 * nothing emits nothing, which helps keep two-way QML bindings from looping.
 */
#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QtGlobal>

#include <array>

// The cup dispenser and cup carrier timing of a configuration. Durations are held in milliseconds and
// published to QML in seconds; the cup-dispenser load sets every value.
class ZTCORE_EXPORT CupDispenserSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double cupSettlingTime READ cupSettlingTime WRITE setCupSettlingTime NOTIFY cupSettlingTimeChanged)
    Q_PROPERTY(double waitingCupPresenceTime READ waitingCupPresenceTime WRITE setWaitingCupPresenceTime NOTIFY
            waitingCupPresenceTimeChanged)
    Q_PROPERTY(double cup2SettlingTime READ cup2SettlingTime WRITE setCup2SettlingTime NOTIFY cup2SettlingTimeChanged)
    Q_PROPERTY(double cup1CarrierTime READ cup1CarrierTime WRITE setCup1CarrierTime NOTIFY cup1CarrierTimeChanged)
    Q_PROPERTY(double cup2CarrierTime READ cup2CarrierTime WRITE setCup2CarrierTime NOTIFY cup2CarrierTimeChanged)
    Q_PROPERTY(double cup2CarrierDelay READ cup2CarrierDelay WRITE setCup2CarrierDelay NOTIFY cup2CarrierDelayChanged)
    Q_PROPERTY(bool cupSwitch READ cupSwitch WRITE setCupSwitch NOTIFY cupSwitchChanged)
    Q_PROPERTY(
        bool crossContamination READ crossContamination WRITE setCrossContamination NOTIFY crossContaminationChanged)
    Q_PROPERTY(bool chooseWhereDelivery READ chooseWhereDelivery WRITE setChooseWhereDelivery NOTIFY
            chooseWhereDeliveryChanged)
    Q_PROPERTY(CupConstraints cupConstraints READ cupConstraints WRITE setCupConstraints NOTIFY cupConstraintsChanged)

public:
    // None is 0, matching the initial value of the member; the numbers are explicit, so reordering
    // the names does not change them.
    enum CupConstraints
    {
        None = 0,
        OwnCup = 1,
        MachineCup = 2
    };
    Q_ENUM(CupConstraints)

    enum Duration
    {
        // The enumerators index m_milliseconds, so they must stay contiguous from 0.
        CupSettling,
        WaitingCupPresence,
        Cup2Settling,
        Cup1Carrier,
        Cup2Carrier,
        Cup2CarrierDelay,
        // Not a duration: as the last enumerator it equals 6, the array size and the upper bound
        // that setMilliseconds() checks.
        DurationCount
    };

    explicit CupDispenserSettings(QObject *parent = nullptr);

    // A duration in whole milliseconds, as stored.
    qint64 milliseconds(Duration duration) const { return m_milliseconds.at(duration); }
    // Ignores a duration outside 0 to 5, while the two getters use at(), which throws
    // std::out_of_range for one.
    void setMilliseconds(Duration duration, qint64 milliseconds);
    // A duration in seconds; writing truncates to whole milliseconds.
    double seconds(Duration duration) const { return m_milliseconds.at(duration) / 1000.0; }
    // NaN, infinite and huge values leave the stored duration as it was. 1.2345 s is stored as
    // 1234 ms and reads back as 1.234.
    void setSeconds(Duration duration, double seconds);

    // Each pair below must name the same Duration in both directions; otherwise a property would
    // read one slot and write another.
    double cupSettlingTime() const { return seconds(CupSettling); }
    void setCupSettlingTime(double value) { setSeconds(CupSettling, value); }
    double waitingCupPresenceTime() const { return seconds(WaitingCupPresence); }
    void setWaitingCupPresenceTime(double value) { setSeconds(WaitingCupPresence, value); }
    double cup2SettlingTime() const { return seconds(Cup2Settling); }
    void setCup2SettlingTime(double value) { setSeconds(Cup2Settling, value); }
    double cup1CarrierTime() const { return seconds(Cup1Carrier); }
    void setCup1CarrierTime(double value) { setSeconds(Cup1Carrier, value); }
    double cup2CarrierTime() const { return seconds(Cup2Carrier); }
    void setCup2CarrierTime(double value) { setSeconds(Cup2Carrier, value); }
    double cup2CarrierDelay() const { return seconds(Cup2CarrierDelay); }
    void setCup2CarrierDelay(double value) { setSeconds(Cup2CarrierDelay, value); }

    bool cupSwitch() const { return m_cupSwitch; }
    void setCupSwitch(bool on);
    bool crossContamination() const { return m_crossContamination; }
    void setCrossContamination(bool on);
    bool chooseWhereDelivery() const { return m_chooseWhereDelivery; }
    void setChooseWhereDelivery(bool on);
    CupConstraints cupConstraints() const { return m_cupConstraints; }
    void setCupConstraints(CupConstraints constraints);

signals:
    // The signals carry no value; a listener reads the property again. Those for durations are
    // picked in setMilliseconds().
    void cupSettlingTimeChanged();
    void waitingCupPresenceTimeChanged();
    void cup2SettlingTimeChanged();
    void cup1CarrierTimeChanged();
    void cup2CarrierTimeChanged();
    void cup2CarrierDelayChanged();
    void cupSwitchChanged();
    void crossContaminationChanged();
    void chooseWhereDeliveryChanged();
    void cupConstraintsChanged();

private:
    // 0 and false until the cup-dispenser load sets them.
    std::array<qint64, DurationCount> m_milliseconds {};
    bool m_cupSwitch = false;
    bool m_crossContamination = false;
    bool m_chooseWhereDelivery = false;
    CupConstraints m_cupConstraints = None;
};
