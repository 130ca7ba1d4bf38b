#pragma once

#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"

// The generic conversions: a board failure number is the failure itself, no motor-error counting, no reset
// messages. A model's converter derives from it.
class ZTCORE_EXPORT BaseFailureManagerAndConverter : public AbstractFailureManagerAndConverter
{
    Q_OBJECT

public:
    explicit BaseFailureManagerAndConverter(QObject *parent = nullptr);

    QList<FailureCommonList::FailureID> convertFromABFailure(
        FailureCommonList::FailureID failure, int detail) const override;
    QList<int> convertToABFailure(FailureCommonList::FailureID failure, int detail) const override;
    bool setMotorError(FailureCommonList::FailureID failure, int value) override;
    void resetMotorError(FailureCommonList::FailureID failure) override;
    QList<CanMessage *> resetFailure(FailureCommonList::FailureID failure) override;
    void resetMotorErrorCounter(FailureCommonList::FailureID failure) override;
    void resetMotorErrorCounter(InputsOutputs::InputsOutputsUUID io) override;
    // True except for the cup, board, cleaning, temperature and capsule failures that let a dispensing end.
    bool failureRaiseSelectionFailed(FailureCommonList::FailureID failure, int value) override;
};
