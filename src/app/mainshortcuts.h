#pragma once

class ZqGlobalShortcuts;

// Registers the project window's and the viewer's shortcuts (scope
// "Main/Viewer"), then the skin editor's. The registry must have read the
// stored bindings first, so that each entry picks up the user's binding.
void registerShortcuts(ZqGlobalShortcuts* shortcuts);
