// The program's entry point.
#include <windows.h>

#include "core/program_globals.h"
#include "platform/app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    core::VersionText = core::BuildVersionText(rt::App::Major(), rt::App::Minor(), rt::App::Revision());
    return 0;
}
