#pragma once

#include "guimodule/GuiModule.h"
#include "ztgui_export.h"

// Screen module of the start-up screen.
class ZTGUI_EXPORT InitLoadingModule : public GuiModule
{
    Q_OBJECT

public:
    using GuiModule::GuiModule;
};
