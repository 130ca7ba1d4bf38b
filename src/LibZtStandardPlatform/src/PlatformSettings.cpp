#include "PlatformSettings.h"

PlatformSettings::PlatformSettings() = default;

PlatformSettings::~PlatformSettings() = default;
