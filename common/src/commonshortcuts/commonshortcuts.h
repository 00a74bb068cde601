#pragma once

class ZqGlobalShortcuts;

// Registers the skin editor's shortcuts (scope "SkinEditor") in the registry,
// after its stored overrides were read, so each picks up its override.
void registerCommonShortcuts(ZqGlobalShortcuts* shortcuts);
