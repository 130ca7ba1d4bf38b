#pragma once

#include "ztstandardplatform_export.h"

class LocalServer;
class LocalUpdater;
class QQmlContext;

namespace ztstandardplatform {

// The platform's start of the updater link: starts the server, joins it to the updater object and publishes
// both objects ("updater", "updaterStatus") in the context. False, with nothing joined or published, when the
// server does not start.
ZTSTANDARDPLATFORM_EXPORT bool initializeUpdaterLink(LocalServer &server, LocalUpdater &updater, QQmlContext *context);

} // namespace ztstandardplatform
