#pragma once

#include "guimodule/GuiModule.h"
#include "ztgui_export.h"

// Screen module shown while the configuration manager's deferred tasks run: shortly after each
// hidden-to-visible change it runs them all, then reports that it has finished.
class ZTGUI_EXPORT TaskRunnerModule : public GuiModule
{
    Q_OBJECT

public:
    using GuiModule::GuiModule;

    void setVisible(bool visible) override;
    bool hasPendingTasks() const;

signals:
    void finished();

private slots:
    void runTasks();
};
