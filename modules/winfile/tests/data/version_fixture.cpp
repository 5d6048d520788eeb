// A small library with one export and a version resource, listed by the
// executable reader's tests.
#include <windows.h>

extern "C" __declspec(dllexport) int FixtureEntry() { return 42; }
