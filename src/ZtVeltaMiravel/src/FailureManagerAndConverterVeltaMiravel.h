#pragma once

#include "machine/failuremanagerandconverterTamberVelta/FailureManagerAndConverterTamberVelta.h"

// The family's converter of board failures into system failures: every table and rule is its base's.
class FailureManagerAndConverterVeltaMiravel : public FailureManagerAndConverterTamberVelta
{
    Q_OBJECT

public:
    explicit FailureManagerAndConverterVeltaMiravel(QObject *parent = nullptr);
    ~FailureManagerAndConverterVeltaMiravel() override;
};
