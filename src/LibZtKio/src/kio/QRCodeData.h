#pragma once

#include <QString>

#include <cstdint>

namespace kio {

// One half of the selection QR code's data: the selection's, or the machine's.
struct QRCodeData
{
    std::int32_t id = 0;
    QString url;
};

} // namespace kio
