#include "configuration/CupDispenserSettings.h"

#include "configuration/StoreIfChanged.h"

#include <cmath>

CupDispenserSettings::CupDispenserSettings(QObject *parent)
    : QObject(parent)
{
}

void CupDispenserSettings::setMilliseconds(Duration duration, qint64 milliseconds)
{
    using Signal = void (CupDispenserSettings::*)();
    static Signal const notifiers[DurationCount] = { &CupDispenserSettings::cupSettlingTimeChanged,
        &CupDispenserSettings::waitingCupPresenceTimeChanged, &CupDispenserSettings::cup2SettlingTimeChanged,
        &CupDispenserSettings::cup1CarrierTimeChanged, &CupDispenserSettings::cup2CarrierTimeChanged,
        &CupDispenserSettings::cup2CarrierDelayChanged };
    if (duration < 0 || duration >= DurationCount || !storeIfChanged(m_milliseconds[duration], milliseconds))
        return;
    emit(this->*notifiers[duration])();
}

void CupDispenserSettings::setSeconds(Duration duration, double seconds)
{
    // Truncated to whole milliseconds; the small nudge keeps 2.3 s from reading as 2299.999... ms.
    double const scaled = seconds * 1000.0;
    double const milliseconds = std::trunc(scaled + (scaled < 0 ? -1e-6 : 1e-6));
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) >= 9.2e18)
        return;
    setMilliseconds(duration, static_cast<qint64>(milliseconds));
}

void CupDispenserSettings::setCupSwitch(bool on)
{
    if (storeIfChanged(m_cupSwitch, on))
        emit cupSwitchChanged();
}

void CupDispenserSettings::setCrossContamination(bool on)
{
    if (storeIfChanged(m_crossContamination, on))
        emit crossContaminationChanged();
}

void CupDispenserSettings::setChooseWhereDelivery(bool on)
{
    if (storeIfChanged(m_chooseWhereDelivery, on))
        emit chooseWhereDeliveryChanged();
}

void CupDispenserSettings::setCupConstraints(CupConstraints constraints)
{
    if (storeIfChanged(m_cupConstraints, constraints))
        emit cupConstraintsChanged();
}
