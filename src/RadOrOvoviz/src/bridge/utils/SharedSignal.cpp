#include "bridge/utils/SharedSignal.h"

namespace bridge {

SharedSignal::SharedSignal(QObject *parent)
    : QObject(parent)
{
}

} // namespace bridge
