/*
 * Regulates the grinders from measured infusion times: each new time is compared with the target
 * in the espresso settings, and the difference becomes a number of grinder steps. A measurement
 * enters through setInfusionTime(), which checks it, updates the history and average, and hands
 * over to checkRegulation(). That method applies a proportional-integral rule with the gains from
 * setKpKi(), carries fractions of a step to the next round, requests the movement and saves. State
 * is held per grinder in m_values, but the timeout flag is shared. The gains must be computed
 * before regulation can correct anything.
 */
#include "erogation/GrinderRegulation.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

Configuration *configuration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

EspressoSettings *espressoSettings()
{
    Configuration *current = configuration();
    return current ? current->espressoSettings() : nullptr;
}

int targetInfusionTime(EspressoSettings const *settings, GrinderRegulation::GrinderNumber grinder)
{
    return grinder == GrinderRegulation::Grinder2 ? settings->infusionTimeGrinder2() : settings->infusionTimeGrinder1();
}

// The flag is stored per grinder, and checkRegulation() clears it itself when too many movements
// follow each other.
bool autoAdjustment(EspressoSettings const *settings, GrinderRegulation::GrinderNumber grinder)
{
    return grinder == GrinderRegulation::Grinder2 ? settings->hasAutoAdjustementGrinder2()
                                                  : settings->hasAutoAdjustementGrinder1();
}

// Guards the use of the enumerator as an index into m_values; other values must not reach the
// array.
bool isGrinder(GrinderRegulation::GrinderNumber grinder)
{
    return grinder == GrinderRegulation::Grinder1 || grinder == GrinderRegulation::Grinder2;
}

} // namespace

GrinderRegulation::GrinderRegulation(QObject *parent)
    : QObject(parent)
{
}

// Read access that works for any argument: an unknown grinder gets a shared set of defaults. It is
// static, so the returned reference stays valid.
GrinderRegulation::Values const &GrinderRegulation::values(GrinderNumber grinder) const
{
    static Values const none;
    return isGrinder(grinder) ? m_values[grinder] : none;
}

// Write access for the setters. Null means no such grinder, and the warning is logged here, so
// callers simply return.
GrinderRegulation::Values *GrinderRegulation::grinderValues(GrinderNumber grinder)
{
    if (isGrinder(grinder))
        return &m_values[grinder];
    LogFormatter(LogLevel::Warning).log(Log::GrinderRegulation) << Q_FUNC_INFO << "No grinder" << int(grinder);
    return nullptr;
}

void GrinderRegulation::saveValues()
{
    // The regulation goes on from the values in memory: the next save stores them.
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (machine && !machine->saveGrinderRegulation())
        LogFormatter(LogLevel::Error).log(Log::GrinderRegulation)
            << Q_FUNC_INFO << ": the grinder regulation values were not stored";
}

// A time is comparable with the target only if the last brew used the dose and current now in the
// settings. The check goes by m_lastGrinderUsed, so that member must be up to date before
// setInfusionTime() is called. Without settings, or with brewer type 0, there is nothing to
// compare and the time is accepted.
bool GrinderRegulation::isInfusionTimeValid() const
{
    EspressoSettings const *settings = espressoSettings();
    if (!settings || settings->espressoBrewerType() == 0)
        return true;
    bool const second = m_lastGrinderUsed == Grinder2;
    int const dose = second ? settings->infusionPowderDoseGrinder2() : settings->infusionPowderDoseGrinder1();
    int const current = second ? settings->infusionCurrentGrinder2() : settings->infusionCurrentGrinder1();
    if (m_lastPowderDose == dose && m_lastCurrentUsed == current)
        return true;
    LogFormatter(LogLevel::Debug).log(Log::GrinderRegulation)
        << Q_FUNC_INFO << "False " << m_lastPowderDose << dose << m_lastCurrentUsed << current;
    return false;
}

// Takes one measurement through validation, history and regulation. A rejected time changes
// nothing, not even the timeout flag.
void GrinderRegulation::setInfusionTime(GrinderNumber grinder, int time)
{
    if (!isInfusionTimeValid()) {
        LogFormatter(LogLevel::Debug).log(Log::GrinderRegulation) << Q_FUNC_INFO << "isInfusionTimeValid NOT Valid";
        return;
    }
    Values *values = grinderValues(grinder);
    if (!values)
        return;
    LogFormatter(LogLevel::Debug).log(Log::GrinderRegulation) << Q_FUNC_INFO << time << " grinder " << int(grinder);
    EspressoSettings const *settings = espressoSettings();
    // InfusionTimeout is a marker, not a duration. It is replaced by twice the target, so a target
    // of 250 records 500, and m_timeout tells checkRegulation() to use its fixed step.
    if (time == InfusionTimeout) {
        m_timeout = true;
        time = settings ? 2 * targetInfusionTime(settings, grinder) : time;
    } else {
        m_timeout = false;
    }
    // The value moved into the history is the previous time, not the new one; 0 means there was
    // none yet.
    if (values->infusionTime != 0) {
        QList<int> history = values->infusionTimeHistory;
        history.append(values->infusionTime);
        if (history.size() > HistorySize) {
            QList<int> const &stored = values->infusionTimeHistory;
            // The mean covers the stored list, without the value just appended. If a full list
            // held 200, 210 and 220 and 230 were appended, the average would be 630 / 3 = 210 and
            // the list would become 210, 220, 230. The sum is 64-bit so that large times cannot
            // overflow it.
            long long const sum = std::accumulate(stored.begin(), stored.end(), 0LL);
            int const mean = static_cast<int>(sum / stored.size());
            if (mean != 0)
                setAverageInfusionTime(grinder, mean);
            history.removeFirst();
        }
        values->infusionTimeHistory = history;
    }
    values->infusionTime = time;
    emit grinder == Grinder1 ? infusionTimeGrinder1Changed() : infusionTimeGrinder2Changed();
    // Must come last, since the regulation reads the infusion time and timeout flag set above.
    checkRegulation(grinder);
}

void GrinderRegulation::setGrinderTime(GrinderNumber grinder, int time)
{
    Values *values = grinderValues(grinder);
    if (!values)
        return;
    // Running average that gives the newest time half the weight: the first time is taken as it
    // is, then an average of 100 and a time of 120 give 110. A time of 0 is stored but left out of
    // the average.
    if (time != 0)
        setAverageGrinderTime(
            grinder, values->averageGrinderTime == 0 ? time : (time + values->averageGrinderTime) / 2);
    values->grinderTime = time;
    emit grinder == Grinder1 ? grinderTimeGrinder1Changed() : grinderTimeGrinder2Changed();
}

void GrinderRegulation::setGrinderMovement(GrinderNumber grinder, int steps, bool save)
{
    LogFormatter(LogLevel::Debug).log(Log::GrinderRegulation) << Q_FUNC_INFO << steps << " grinder " << int(grinder);
    Values *values = grinderValues(grinder);
    if (!values)
        return;
    values->movement = steps;
    if (save)
        saveValues();
}

// Passes false for saving because checkRegulation() saves once at its end. The signal goes out
// even when the number of steps is unchanged.
void GrinderRegulation::requestGrinderMovement(GrinderNumber grinder, int steps)
{
    setGrinderMovement(grinder, steps, false);
    if (isGrinder(grinder))
        emit requestGrinderMovementChanged(grinder);
}

void GrinderRegulation::setRegulationFailure(GrinderNumber grinder, bool failure)
{
    // The signal is emitted only on a real change, so repeated calls with the same state stay
    // silent.
    Values *values = grinderValues(grinder);
    if (!values || values->regulationFailure == failure)
        return;
    values->regulationFailure = failure;
    emit grinder == Grinder1 ? regulationFailure1Changed() : regulationFailure2Changed();
}

void GrinderRegulation::setMovementHystory(GrinderNumber grinder, int count)
{
    if (Values *values = grinderValues(grinder))
        values->movementHistory = count;
}

void GrinderRegulation::setOldErogationError(GrinderNumber grinder, int error)
{
    if (Values *values = grinderValues(grinder))
        values->oldErogationError = error;
}

void GrinderRegulation::setOldCompensation(GrinderNumber grinder, int compensation)
{
    if (Values *values = grinderValues(grinder))
        values->oldCompensation = compensation;
}

void GrinderRegulation::setAverageGrinderTime(GrinderNumber grinder, int time)
{
    Values *values = grinderValues(grinder);
    if (!values || values->averageGrinderTime == time)
        return;
    values->averageGrinderTime = time;
    emit grinder == Grinder1 ? averageGrinderTimeGrinder1Changed() : averageGrinderTimeGrinder2Changed();
}

void GrinderRegulation::setAverageInfusionTime(GrinderNumber grinder, int time)
{
    Values *values = grinderValues(grinder);
    if (!values || values->averageInfusionTime == time)
        return;
    values->averageInfusionTime = time;
    emit grinder == Grinder1 ? averageInfusionTimeGrinder1Changed() : averageInfusionTimeGrinder2Changed();
}

// Computes the common base of both gains. On false, *term is untouched and the callers keep their
// old gains. Example without Q6100 Horeca: dose 36 and calibration 2000 give 72, half of it less
// 26 is 10, times 3700 is 37000; target 846 gives 84600 / 151 - 375 = 185, so the term is 200.
bool GrinderRegulation::gainTerm(GrinderNumber grinder, int *term) const
{
    Configuration *current = configuration();
    if (!current || !isGrinder(grinder))
        return false;
    EspressoSettings const *settings = current->espressoSettings();
    PhysicalMachine const *physical = current->physicalMachine();
    int const target = targetInfusionTime(settings, grinder);
    int const calibration = physical->calibrationFlowMeter(AbstractPreparationStep::EspressoPreparation);
    // 64-bit throughout: stored doses, calibrations and targets far beyond real ones must not overflow. A dose held
    // within int gives the gains of any larger one: both terms lie far beyond the gains' clamps.
    long long const dose
        = std::clamp((grinder == Grinder2 ? settings->infusionDoseGrinder2() : settings->infusionDoseGrinder1())
                * static_cast<long long>(calibration / 1000),
            static_cast<long long>(std::numeric_limits<int>::min()),
            static_cast<long long>(std::numeric_limits<int>::max()));
    long long numerator = 0;
    long long denominator = 0;
    if (physical->hasQ6100Horeca()) {
        numerator = (dose - 26) * 3700LL;
        denominator = target - 375LL;
    } else {
        numerator = (dose / 2 - 26) * 3700LL;
        denominator = target * 100LL / 151 - 375;
    }
    // Integer division makes this reachable: target 375 with Q6100 Horeca, or 567 without it,
    // since 56700 / 151 is cut to 375.
    if (denominator == 0) {
        LogFormatter(LogLevel::Warning).log(Log::GrinderRegulation)
            << Q_FUNC_INFO << "Gains of grinder" << int(grinder) << "unchanged: target infusion time" << target;
        return false;
    }
    *term
        = static_cast<int>(std::clamp(numerator / denominator, static_cast<long long>(std::numeric_limits<int>::min()),
            static_cast<long long>(std::numeric_limits<int>::max())));
    return true;
}

void GrinderRegulation::setKp(GrinderNumber grinder)
{
    int term = 0;
    // The limits keep the gain usable for any target: a term of 200 gives 50, while a negative
    // term, as from a short target with a positive numerator, gives 19.
    if (gainTerm(grinder, &term))
        m_values[grinder].kp = std::clamp(term / 4, 19, 92);
}

void GrinderRegulation::setKi(GrinderNumber grinder)
{
    int term = 0;
    // Takes 12 percent of the term, so 200 gives 24. The product is 64-bit because the term may be
    // as large as an int can hold.
    if (gainTerm(grinder, &term))
        m_values[grinder].ki = std::clamp(static_cast<int>(term * 12LL / 100), 9, 44);
}

// Has to run again when doses, targets or the flow meter calibration change, because the gains are
// stored and not derived on use. The second grinder's gains are left alone on machines without
// one.
void GrinderRegulation::setKpKi()
{
    setKp(Grinder1);
    setKi(Grinder1);
    Configuration *current = configuration();
    if (current && current->physicalMachine()->has2Grinder()) {
        setKp(Grinder2);
        setKi(Grinder2);
    }
}

// Starts regulation afresh: pending movements, movement counts, failures and the timeout flag are
// dropped before the gains are recomputed.
void GrinderRegulation::onEnableManageChanged()
{
    for (GrinderNumber grinder : { Grinder1, Grinder2 }) {
        m_values[grinder].movement = 0;
        m_values[grinder].movementHistory = 0;
        setRegulationFailure(grinder, false);
    }
    m_timeout = false;
    setKpKi();
}

// One regulation round for one grinder. With automatic adjustment off it returns before touching
// the error, the compensation or the stored values.
void GrinderRegulation::checkRegulation(GrinderNumber grinder)
{
    Configuration *current = configuration();
    if (!current || !isGrinder(grinder))
        return;
    EspressoSettings *settings = current->espressoSettings();
    Values &values = m_values[grinder];
    int const target = targetInfusionTime(settings, grinder);
    int const measured = values.infusionTime;
    LogFormatter(LogLevel::Debug).log(Log::GrinderRegulation) << Q_FUNC_INFO << int(grinder);
    LogFormatter(LogLevel::Debug).log(Log::GrinderRegulation) << Q_FUNC_INFO << "infusiontTime =" << measured;
    if (!autoAdjustment(settings, grinder))
        return;

    int const error = target - measured;
    long long correction = 0;
    // A time of 0 is no measurement, so it adds no correction and the old error is kept for the
    // next real one.
    if (measured != 0) {
        // Incremental form: kp acts on the change of the error and ki on the error itself, scaled
        // by 0.6. With kp 50, ki 24, error 20 and old error 10, this is (74 * 20 - 50 * 10) * 6 /
        // 10 = 588.
        correction = ((values.ki + values.kp) * static_cast<long long>(error)
                         - values.kp * static_cast<long long>(values.oldErogationError))
            * 6 / 10;
        values.oldErogationError = error;
    }
    long long const total = correction + values.oldCompensation;

    // The count is signed by direction, so the absolute value catches a long run either way. Such
    // a run means the target is not being reached: the failure is raised, the request goes to zero
    // and automatic adjustment is switched off.
    if (std::abs(values.movementHistory) > MaxConsecutiveMovements) {
        setRegulationFailure(grinder, true);
        requestGrinderMovement(grinder, 0);
        values.movementHistory = 0;
        auto setAutoAdjustment = [settings, grinder](bool enabled) {
            if (grinder == Grinder1)
                settings->setHasAutoAdjustementGrinder1(enabled);
            else
                settings->setHasAutoAdjustementGrinder2(enabled);
        };
        setAutoAdjustment(false);
        if (!current->saveEspressoSettings()) {
            setAutoAdjustment(true); // memory and file agree again
            LogFormatter(LogLevel::Error).log(Log::GrinderRegulation)
                << Q_FUNC_INFO << ": the end of the automatic adjustment of grinder" << int(grinder)
                << "was not stored";
        }
        QString const text
            = QStringLiteral("AutoGrinder disable after 40 movement without reach target %1").arg(int(grinder));
        LogFormatter(LogLevel::Debug).log(Log::GrinderRegulation).noquote() << Q_FUNC_INFO << text;
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::WarningEvent).noquote() << Q_FUNC_INFO << text;
    }

    if (total >= OneStep || total <= -OneStep || m_timeout) {
        // Only whole steps can be moved; the rest is kept for the next round. Division cuts
        // towards zero, so a total of minus two and a half steps moves -2 and keeps minus half a
        // step.
        values.oldCompensation = static_cast<int>(total - (total / OneStep) * OneStep);
        int step = static_cast<int>(total / OneStep);
        // After a timeout the measured value is only a substitute, so a fixed step replaces the
        // computed one. The flag is used up here so that it acts once.
        if (m_timeout) {
            step = -3;
            m_timeout = false;
        }
        // The step is added to the movement still stored, so a request not yet reset by
        // setGrinderMovement() is extended, not lost.
        int const move = values.movement + step;
        requestGrinderMovement(grinder, move);
        // Counts consecutive movements in one direction. A reversal first returns the count to 0:
        // from 3, a negative movement gives 0 and the next gives -1. A total of zero leaves it
        // unchanged.
        if (move > 0)
            values.movementHistory = values.movementHistory < 0 ? 0 : values.movementHistory + 1;
        else if (move < 0)
            values.movementHistory = values.movementHistory > 0 ? 0 : values.movementHistory - 1;
    } else {
        values.oldCompensation = static_cast<int>(total);
    }

    // One save covers the movement, compensation, error and count changed above, so it must follow
    // them.
    saveValues();
    QString const fields = QStringLiteral("%1;%2;%3;%4;%5;%6;%7")
                               .arg(int(grinder))
                               .arg(measured)
                               .arg(values.movement)
                               .arg(values.oldCompensation)
                               .arg(values.grinderTime)
                               .arg(target)
                               .arg(values.movementHistory);
    LogFormatter(LogLevel::Grinder).log(Log::GrinderRegulation).noquote() << Q_FUNC_INFO << fields;
    LogFormatter(LogLevel::Debug).log(Log::GrinderRegulation) << Q_FUNC_INFO << "move =" << values.movement;
    LogFormatter(LogLevel::Debug).log(Log::GrinderRegulation)
        << Q_FUNC_INFO << "oldCompensation =" << values.oldCompensation;
}
