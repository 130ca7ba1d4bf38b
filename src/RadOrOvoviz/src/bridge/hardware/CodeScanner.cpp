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

bool CodeScanner::connected() const { utils::abortNotProvided(Q_FUNC_INFO, CodeScannerHeader, 17); }

} // namespace hardware
} // namespace bridge
