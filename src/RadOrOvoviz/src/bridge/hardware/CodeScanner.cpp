#include "bridge/hardware/CodeScanner.h"

#include "bridge/utils/Reports.h"

namespace bridge {
namespace hardware {

namespace {

char const *const CodeScannerHeader = "../../../src/RadOrOvoviz/src/bridge/hardware/codescanner";

} // namespace

CodeScanner::CodeScanner(QObject *parent)
    : kio::hardware::CodeScanner(parent)
{
}

bool CodeScanner::connected() const
{
    utils::warnNotProvided(Q_FUNC_INFO, CodeScannerHeader, 17);
    return false;
}

} // namespace hardware
} // namespace bridge
