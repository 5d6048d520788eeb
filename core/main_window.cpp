/*
 * Keeps one process-wide pointer to the main window, without owning it.
 */
#include "core/main_window.h"

namespace core {

namespace {
rt::Form* g_mainWindow = nullptr;
}

void SetMainWindow(rt::Form* window) { g_mainWindow = window; }

rt::Form* MainWindow() { return g_mainWindow; }

}  // namespace core
