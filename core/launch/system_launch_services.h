// The launch services of the system: FindExecutable, ShellExecute,
// GetShortPathName, CreateProcess, FindWindow and COM.
#pragma once

#include "core/launch/launch_services.h"

namespace core {

// Holds no fields, so one instance can serve every caller. Window values are HWNDs passed as void
// pointers and cast back inside the methods.
class SystemLaunchServices : public LaunchServices {
public:
    std::string FindAssociatedProgram(const std::string& name, const std::string& directory) override;
    void ShellOpen(Window owner, const std::string& file, const std::string& directory) override;
    std::string ShortPathName(const std::string& path) override;
    void StartCommandLine(const std::string& commandLine) override;
    Window FindTopLevelWindow(const std::string& className) override;
    std::unique_ptr<AutomationObject> CreateObject(const std::string& progId) override;
    void BringWindowToTop(Window window) override;
    Window MainWindow() override;
};

// Built on the first call and kept until the program ends; callers borrow the reference.
LaunchServices& TheSystemLaunchServices();

}  // namespace core
