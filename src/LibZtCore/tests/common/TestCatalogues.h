#pragma once

class CoreEnvironment;

// Copies the compiled test catalogues into the environment's translations folder, so that its translator
// can switch language; false when a copy failed.
bool installTestCatalogues(CoreEnvironment &environment);
