#pragma once

#include "zttools_export.h"

#include <QObject>

namespace zttools {

// Unit conversions for QML.
class ZTTOOLS_EXPORT Dimensions : public QObject
{
    Q_OBJECT

public:
    explicit Dimensions(QObject *parent = nullptr);

    // The process-wide instance, created on first use.
    static Dimensions *get();

    // Rounded to one decimal, halves away from zero.
    Q_INVOKABLE double celsiusToFahrenheit(double celsius) const;
};

} // namespace zttools
