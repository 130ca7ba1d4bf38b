#include "bridge/staticsettings/Display.h"

namespace bridge {
namespace staticsettings {

Display::Display(QObject *parent)
    : kio::staticsettings::Display(parent)
{
}

bool Display::customizationScreenEnabled() const { return true; }

} // namespace staticsettings
} // namespace bridge
