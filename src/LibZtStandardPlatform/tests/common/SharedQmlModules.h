#pragma once

#include <QString>

// The QML modules the build copies into the application folder's plugins/ ("com.zt.controls",
// "com.zt.dialogs", "Zt.ServiceMenu"), staged in a test's application root by linking each top folder of the
// build's plugins/ into the given folder (created when missing). True when every link is in place.
bool stageSharedQmlModules(QString const &pluginsFolder);

// The build's plugins/ folder holding those modules.
QString builtQmlPluginsFolder();
