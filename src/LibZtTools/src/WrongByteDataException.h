#pragma once

#include "zttools_export.h"

#include <QString>

#include <stdexcept>

// Thrown when a text does not hold hexadecimal bytes.
class ZTTOOLS_EXPORT WrongByteDataException : public std::invalid_argument
{
public:
    explicit WrongByteDataException(QString const &details);
    ~WrongByteDataException() override;
};
