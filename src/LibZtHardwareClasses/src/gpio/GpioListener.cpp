#include "gpio/GpioListener.h"

GpioListener::GpioListener() = default;
