/*
 * Opens a file in the way its extension calls for: program files start as a command line,
 * shortcuts go to the shell, and the rest are looked up by association, with a detour for Word
 * when its window is already open. LaunchSteps takes these decisions and lets errors fly as
 * run-time error numbers. The launch state it fills lives in Launcher, outside the try block, so
 * AnswerError can still see how far the launch got when it picks the message.
 */
#include "core/launch/launcher.h"

#include <new>

#include "core/error_report.h"
#include "core/launch/command_line.h"
#include "core/launch/strip_nulls.h"
#include "core/path_names.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

namespace core {

namespace {

constexpr const char* kLocation = "Launcher";
// The second name is split because the f's after \xD6 are hex digits and would otherwise be read
// as part of the escape.
constexpr const char* kWordOpenCommands[] = {"FileOpen", "Datei\xD6" "ffnen", "FichierOuvrir", "ArchivoAbrir"};

void ShowNotLaunchable() { rt::MsgBox(kNotLaunchableMessage, rt::vbInformation, kNotLaunchableTitle); }

// Expects the extension in upper case and without its dot; the caller folds it first.
bool IsProgramFile(const std::string& extension) {
    return extension == "BAT" || extension == "EXE" || extension == "COM" || extension == "PIF";
}

// Runs one statement; a member the object does not know (438) is passed over.
template <typename Statement>
void PassingOverUnknownMembers(Statement statement) {
    try {
        statement();
    } catch (const rt::RuntimeError& e) {
        // Other numbers go on to the caller: a 429 from CreateObject leaves OpenInRunningWord and
        // ends in AnswerError.
        if (e.Number() != rt::errNotSupported) throw;
    }
}

// The loop does not stop at a success; it counts on the other names raising 438. Any other error
// skips the remaining names and the raising of the window.
void OpenInRunningWord(LaunchServices& services, LaunchServices::Window word, const std::string& file) {
    std::unique_ptr<AutomationObject> wordBasic;
    PassingOverUnknownMembers([&] { wordBasic = services.CreateObject("Word.Basic"); });
    if (wordBasic) {
        // Only the name in the running Word's language is known to it.
        for (const char* command : kWordOpenCommands)
            PassingOverUnknownMembers([&] { wordBasic->CallMethod(command, file); });
    }
    wordBasic.reset();
    PassingOverUnknownMembers([&] { services.BringWindowToTop(word); });
}

// launchStage turns true just before the shell call or the final start, and selects the wording
// for errors 5 and 76. programText also carries the arguments in the RUNDLL32 case.
struct LaunchState {
    bool launchStage = false;
    std::string programText;
};

// Cases that return have been answered here; those that break fall to FailUnexpected. Error 5
// breaks unless the launch stage was reached, and 438 ends quietly.
void AnswerError(int32_t number, const LaunchState& state, const std::string& file) {
    const std::string path = rt::Trim(file);
    const std::string location = kLocation + file;
    switch (number) {
        case rt::errInvalidCall:
            if (!state.launchStage) break;
            rt::MsgBox("Program " + state.programText + " " + path + " can not be launched at this time",
                       rt::vbOKOnly, rt::App::Title);
            return;
        case rt::errOutOfMemory:
            rt::MsgBox("There is insufficient memory to launch the application.", rt::vbInformation, "Tarvel 32");
            return;
        case rt::errFileNotFound:
            rt::MsgBox("Program associated with " + path + " cannot be found.", rt::vbInformation, "Tarvel 32");
            return;
        case rt::errPathNotFound:
            if (state.launchStage) {
                rt::MsgBox("Program " + state.programText + " using " + path +
                               " as the file to load can not be found.  If you no longer have this application "
                               "then you should reassign the file extension type to the program you are "
                               "currently using.",
                           rt::vbOKOnly, rt::App::Title);
            } else {
                ReportError("", location);
            }
            return;
        case rt::errNotSupported:
            return;
        default:
            break;
    }
    FailUnexpected(rt::RuntimeError(number), location);
}

void LaunchSteps(const std::string& file, LaunchServices& services, LaunchState& state) {
    std::string name, directory, extension;
    // A path that cannot be parsed, or has no extension, ends here without any message.
    if (!ParsePathName(file, name, directory, extension) || extension.empty()) return;
    const std::string path = rt::Trim(file);

    const std::string kind = rt::UCase(extension);
    if (IsProgramFile(kind)) {
        services.StartCommandLine(QuoteArgument(file));
        return;
    }
    if (kind == "LNK") {
        state.launchStage = true;
        services.ShellOpen(services.MainWindow(), services.ShortPathName(path), rt::App::Path());
        return;
    }

    // The buffer holds the program, a NUL, and perhaps arguments. A failed lookup is all NUL, so
    // nul is 0 and programText empty, which the test further down answers.
    const std::string found = services.FindAssociatedProgram(name, directory);
    const size_t nul = found.find('\0');
    if (nul == std::string::npos) {
        ShowNotLaunchable();
        return;
    }
    state.programText = found.substr(0, nul);
    // The command keeps the program as one argument whatever its path holds.
    std::string command = QuoteArgument(state.programText);

    const std::string program = rt::UCase(state.programText);
    // For "RUNDLL32.EXE", NUL, "a.dll,Open", NUL the arguments become "a.dll,Open". Without ".EXE"
    // in the name the command starts at once and the file is not added; with it, the file follows
    // as a last argument.
    if (program.starts_with("RUNDLL32")) {
        const std::string arguments = StripNulls(std::string_view(found).substr(nul + 1));
        state.programText += " " + arguments;
        command += " " + arguments;
        if (!program.starts_with("RUNDLL32.EXE")) {
            services.StartCommandLine(command);
            return;
        }
    }

    if (state.programText.find("WINWORD.EXE") != std::string::npos) {
        // With no such window the document takes the ordinary path below and starts the program.
        if (LaunchServices::Window word = services.FindTopLevelWindow("OpusApp")) {
            OpenInRunningWord(services, word, file);
            return;
        }
    }

    if (state.programText.empty()) {
        ShowNotLaunchable();
        return;
    }
    state.launchStage = true;
    // The file is one argument of its own: its name adds no arguments.
    services.StartCommandLine(command + " " + QuoteArgument(services.ShortPathName(path)));
}

}  // namespace

void Launcher(const std::string& file, LaunchServices& services) {
    LaunchState state;
    int32_t number = 0;
    try {
        LaunchSteps(file, services, state);
        return;
    } catch (const rt::RuntimeError& e) {
        number = e.Number();
    } catch (const std::bad_alloc&) {
        number = rt::errOutOfMemory;
    }
    // Answered after the try block, so whatever the answer itself throws is not caught here.
    AnswerError(number, state, file);
}

}  // namespace core
