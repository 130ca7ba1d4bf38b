/*
 * Defines a constructor that only passes its parent on, and a defaulted destructor.
 */
#include "FailureManagerAndConverterVeltaMiravel.h"

FailureManagerAndConverterVeltaMiravel::FailureManagerAndConverterVeltaMiravel(QObject *parent)
    : FailureManagerAndConverterTamberVelta(parent)
{
}

FailureManagerAndConverterVeltaMiravel::~FailureManagerAndConverterVeltaMiravel() = default;
