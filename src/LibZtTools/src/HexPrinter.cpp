#include "HexPrinter.h"

namespace zttools {

HexPrinter hex(bool upperCase, QString const &separator, QString const &labelSeparator, QString const &prefix)
{
    return HexPrinter { upperCase, separator, labelSeparator, prefix };
}

} // namespace zttools
