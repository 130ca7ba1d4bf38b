// links: ZtBridge1 ZtKio1 ZtTools1
// max_len: 128
// The disk space figures read from the output of the data partition's df pipeline (DiskSpace::parse).
// Checks: figures come back exactly when the output is not empty and holds exactly two blanks; each figure is a
// whole number of 1024-byte blocks; a field of at most 15 decimal digits gives its number of blocks.

#include "FuzzSupport.h"

#include "bridge/hardware/DiskSpace.h"

#include <cstdlib>
#include <string>

namespace {

bool shortNumber(QByteArray const &field)
{
    if (field.isEmpty() || field.size() > 15)
        return false;
    for (char c : field) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

void checkField(QByteArray const &field, std::uint64_t figure)
{
    FUZZ_CHECK(figure % 1024 == 0, "a whole number of blocks");
    if (shortNumber(field))
        FUZZ_CHECK(
            figure == std::strtoull(std::string(field.constData(), size_t(field.size())).c_str(), nullptr, 10) * 1024,
            "a decimal field gives its blocks");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    QByteArray const output(reinterpret_cast<char const *>(data), int(size));
    auto const usage = bridge::hardware::DiskSpace::parse(output);
    bool const wellFormed = !output.isEmpty() && output.count(' ') == 2;
    FUZZ_CHECK(bool(usage) == wellFormed, "figures exactly for three blank-separated fields");
    if (usage) {
        QList<QByteArray> const fields = output.split(' ');
        checkField(fields.at(0), usage->total);
        checkField(fields.at(1), usage->used);
        checkField(fields.at(2), usage->available);
    }
    return 0;
}
