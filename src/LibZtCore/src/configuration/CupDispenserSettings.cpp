/*
 * Stores the dispenser's timings and switches and emits a change signal only when storeIfChanged()
 * returns true. A write in seconds passes through setSeconds() into setMilliseconds(), which picks
 * the one signal that belongs to the duration. The switches and the constraint go straight to
 * their own members.
 */
#include "configuration/CupDispenserSettings.h"

#include "configuration/StoreIfChanged.h"

#include <cmath>

CupDispenserSettings::CupDispenserSettings(QObject *parent)
    : QObject(parent)
{
}

void CupDispenserSettings::setMilliseconds(Duration duration, qint64 milliseconds)
{
    // The range test must come first: short-circuiting then keeps an invalid duration from
    // indexing the array.
    if (duration < 0 || duration >= DurationCount || !storeIfChanged(m_milliseconds[duration], milliseconds))
        return;
    switch (duration) {
    case CupSettling:
        emit cupSettlingTimeChanged();
        break;
    case WaitingCupPresence:
        emit waitingCupPresenceTimeChanged();
        break;
    case Cup2Settling:
        emit cup2SettlingTimeChanged();
        break;
    case Cup1Carrier:
        emit cup1CarrierTimeChanged();
        break;
    case Cup2Carrier:
        emit cup2CarrierTimeChanged();
        break;
    // Only Cup2CarrierDelay arrives here; a new enumerator without its own case would emit this
    // signal too.
    default:
        emit cup2CarrierDelayChanged();
        break;
    }
}

void CupDispenserSettings::setSeconds(Duration duration, double seconds)
{
    // Truncated to whole milliseconds; the small nudge keeps 2.3 s from reading as 2299.999... ms.
    double const scaled = seconds * 1000.0;
    double const milliseconds = std::trunc(scaled + (scaled < 0 ? -1e-6 : 1e-6));
    // Rejects NaN, infinities and anything near the qint64 limit of about 9.22e18, beyond which
    // the cast would be undefined.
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
