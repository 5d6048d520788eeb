// An automation object as its dispatch interface: methods called by name
// with one text argument, the failures turned into run-time errors.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <memory>
#include <string>

#include "core/launch/launch_services.h"

namespace core {

class DispatchObject : public AutomationObject {
public:
    // Takes over one reference of the interface.
    explicit DispatchObject(IDispatch* dispatch) : dispatch_(dispatch) {}
    ~DispatchObject() override;
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    // The argument and the name are ANSI texts of the program's code page.
    void CallMethod(const std::string& name, const std::string& argument) override;

private:
    IDispatch* dispatch_;
};

// CreateObject: the class of the program id, created as a server, asked for
// its dispatch interface. Raises 429 when any of it fails.
std::unique_ptr<AutomationObject> CreateDispatchObject(const std::string& progId);

// The run-time error number of a failed dispatch call.
int32_t DispatchErrorNumber(HRESULT result, const EXCEPINFO& exception);

}  // namespace core
