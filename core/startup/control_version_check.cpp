// The viewer control's version, asked through the two routines its file exports.
#include "core/error_report.h"
#include "core/program_globals.h"
#include "core/startup/startup.h"
#include "core/startup/startup_texts.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/win_handles.h"

namespace core {

namespace {
using VersionOkProc = short(WINAPI*)(short, short, short, short);
using VersionProc = void(WINAPI*)(short*, short*, short*, short*);

// The control's file, loaded once from the program's directory and kept for the run.
HMODULE ControlFile() {
    static rt::ScopedLibrary file(LoadLibraryA(JoinPath(rt::App::Path(), "ZtView32.OCX").c_str()));
    return file.Get();
}

template <typename F>
F ControlRoutine(const char* name) {
    HMODULE file = ControlFile();
    // A routine that cannot be found is error 453, as a missing DLL entry point was.
    FARPROC p = file ? GetProcAddress(file, name) : nullptr;
    if (!p) rt::Raise(file ? 453 : rt::errFileNotFound);
    return reinterpret_cast<F>(reinterpret_cast<void*>(p));
}
}  // namespace

void VersionCtrZentaro() {
    try {
        if (ControlRoutine<VersionOkProc>("ZtViewVersionOk")(2, 0, 0, 51) != 0) return;
        short a = 0, b = 0, c = 0, d = 0;
        ControlRoutine<VersionProc>("ZtViewVersion")(&a, &b, &c, &d);
        rt::MsgBox(OldControlMessage(FoundControlVersionText(a, b, c, d)), rt::vbCritical, "Tarvel 32");
    } catch (const rt::RuntimeError& e) {
        FailUnexpected(e, "VersionCtrZentaro");
    }
}

}  // namespace core
