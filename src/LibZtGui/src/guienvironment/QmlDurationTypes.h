#pragma once

// The duration types that QML receives through variants. milliseconds and seconds are declared where the
// tools and the test procedures first carried them.
#include "Monitor.h"
#include "erogation/testprocedures/TestProcedure.h"

#include <QMetaType>

#include <chrono>

Q_DECLARE_METATYPE(std::chrono::minutes)
Q_DECLARE_METATYPE(std::chrono::duration<double>)
