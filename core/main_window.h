// The program's main window as start-up hands it to core (StartupWindows,
// core/startup/startup.h). Core asks it for its handle and size; it never
// looks a window up by name and never writes into one.
#pragma once

namespace rt {
class Form;
}

namespace core {

// Tests that need a main window set their own; nullptr takes it away.
void SetMainWindow(rt::Form* window);
// nullptr before start-up has handed it over.
rt::Form* MainWindow();

}  // namespace core
