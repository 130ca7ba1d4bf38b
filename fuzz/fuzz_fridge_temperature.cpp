// links: ZtBridge1 ZtKio1 ZtTools1
// max_len: 64
// A slave's fridge temperature text in tenths of a degree (SlaveMachines::fridgeTenths).
// Checks: a reading comes back exactly when the text without its unit reads as a finite number of at most
// 100000 degrees; it is that number to the nearest tenth, and the same text with the unit gives the same reading.

#include "FuzzSupport.h"

#include "bridge/hardware/SlaveMachines.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    QString const text = QString::fromUtf8(reinterpret_cast<char const *>(data), int(size));
    auto const tenths = bridge::hardware::SlaveMachines::fridgeTenths(text);
    QString bare = text;
    bare.remove(QStringLiteral(" °C"));
    bool ok = false;
    double const degrees = bare.toDouble(&ok);
    bool const reading = ok && std::isfinite(degrees) && std::fabs(degrees) <= 100000.0;
    FUZZ_CHECK(bool(tenths) == reading, "a reading exactly for a finite number in range");
    if (tenths) {
        FUZZ_CHECK(std::fabs(*tenths - degrees * 10) <= 0.5 + 1e-9, "the nearest tenth");
        auto const withUnit = bridge::hardware::SlaveMachines::fridgeTenths(text + QStringLiteral(" °C"));
        FUZZ_CHECK(withUnit && *withUnit == *tenths, "the unit changes nothing");
    }
    return 0;
}
