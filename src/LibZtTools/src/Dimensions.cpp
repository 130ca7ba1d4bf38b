#include "Dimensions.h"

#include <cmath>

namespace zttools {

Q_GLOBAL_STATIC(Dimensions, s_dimensions)

Dimensions::Dimensions(QObject *parent)
    : QObject(parent)
{
}

Dimensions *Dimensions::get() { return s_dimensions(); }

double Dimensions::celsiusToFahrenheit(double celsius) const
{
    return std::round((celsius * 1.8 + 32.0) * 10.0) / 10.0;
}

} // namespace zttools
