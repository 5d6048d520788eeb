// What the run time's App object told the program: its directory, title and
// version numbers, and End.
#pragma once

#include <functional>
#include <string>

namespace rt {

struct App {
    static constexpr const char* Title = "Tarvel32";
    // The program's directory without a trailing "\" (as App.Path gave it).
    static std::string Path();
    static void SetPath(const std::string& path);  // tests and start-up
    // Version numbers from the program's version resource (0 when it has none).
    static int Major();
    static int Minor();
    static int Revision();
    static void SetVersion(int major, int minor, int revision);
};

// Ends the program at once: no window's unload runs, nothing more is saved.
[[noreturn]] void End();
// Tests replace End with a handler that throws; nullptr restores it.
void SetEndHandler(std::function<void()> handler);

}  // namespace rt
