// Compiled only to give its target the precompiled header that other targets reuse.
