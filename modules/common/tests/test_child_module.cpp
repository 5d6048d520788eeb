// A child module for the loading test: one export bound by name.
#include <windows.h>

extern "C" __declspec(dllexport) int WINAPI ChildAnswer(int x) { return x * 2 + 1; }
