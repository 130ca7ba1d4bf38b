/*
 * Supplies failure handling with no state: both conversions are one-to-one, the motor-error calls
 * record nothing, and only the switch at the end tells one failure from another. The second
 * argument of the methods that take one is ignored throughout.
 */
#include "machine/abstractfailuremanagerandconverter/BaseFailureManagerAndConverter.h"

using FC = FailureCommonList;

BaseFailureManagerAndConverter::BaseFailureManagerAndConverter(QObject *parent)
    : AbstractFailureManagerAndConverter(parent)
{
}

QList<FC::FailureID> BaseFailureManagerAndConverter::convertFromABFailure(FC::FailureID failure, int) const
{
    return { failure };
}

// The enum's numeric value goes out as the board number, in a list of one, so renumbering the enum
// changes what this returns.
QList<int> BaseFailureManagerAndConverter::convertToABFailure(FC::FailureID failure, int) const
{
    return { static_cast<int>(failure) };
}

// Answers true for whatever failure it gets and counts nothing, so the reset methods below have
// nothing to undo.
bool BaseFailureManagerAndConverter::setMotorError(FC::FailureID, int) { return true; }

void BaseFailureManagerAndConverter::resetMotorError(FC::FailureID) { }

QList<CanMessage *> BaseFailureManagerAndConverter::resetFailure(FC::FailureID) { return {}; }

void BaseFailureManagerAndConverter::resetMotorErrorCounter(FC::FailureID) { }

void BaseFailureManagerAndConverter::resetMotorErrorCounter(InputsOutputs::InputsOutputsUUID) { }

bool BaseFailureManagerAndConverter::failureRaiseSelectionFailed(FC::FailureID failure, int)
{
    switch (failure) {
    case FC::FailureNoCups7oz:
    case FC::FailureActuatorBoard:
    case FC::FailureNoCups7ozCheck:
    case FC::FailureNoCups12oz:
    case FC::FailureActuatorBoardWrongVersion:
    case FC::FailureVuotoBic2:
    case FC::FailureMustClean:
    case FC::FailureEsMustClean:
    case FC::FailureInstantMustClean:
    case FC::FailureTeaBrewerMustClean:
    case FC::FailureNeedTabletRinsing:
    case FC::FailureCapsulesDistributor:
    case FC::FailureMilkMustClean:
    case FC::FailureMilkMustCleanComplete:
    case FC::FailureInstantTemperatureLow:
    case FC::FailureEspressoTemperatureLow:
    case FC::FailureBoilerEspresso2TemperatureLow:
    case FC::FailureDaddMicroSwitchPositionError:
    case FC::FailureNoCapsuleTossaniCheck:
    case FC::FailureNoCoffee3:
    case FC::FailureMulticupMustClean:
        return false;
    // A failure without a case above, one newly added to the enum included, fails the selection.
    default:
        return true;
    }
}
