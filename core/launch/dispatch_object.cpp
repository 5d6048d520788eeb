/*
 * Creates automation objects by their program name and calls their methods with one text argument.
 * CreateDispatchObject readies COM on the thread, creates the object and hands its dispatch
 * pointer to a DispatchObject, which releases it when destroyed. CallMethod looks the name up and
 * then invokes it. Failures on the way are raised as run-time errors, with DispatchErrorNumber
 * choosing the number for those of a call.
 */
#include "core/launch/dispatch_object.h"

#include <objbase.h>
#include <oleauto.h>

#include "platform/runtime_error.h"

namespace core {

namespace {

std::wstring Wide(const std::string& text) {
    // The conversion call treats a length of 0 as an error, so empty text is answered first.
    if (text.empty()) return {};
    int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// One text argument for the call, freed with the call's end.
class BstrArgument {
public:
    explicit BstrArgument(const std::wstring& text) {
        VariantInit(&value_);
        value_.vt = VT_BSTR;
        value_.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
        // A raise here skips the destructor, but nothing was allocated, so nothing leaks.
        if (!value_.bstrVal) rt::Raise(rt::errOutOfMemory);
    }
    ~BstrArgument() { VariantClear(&value_); }
    BstrArgument(const BstrArgument&) = delete;
    BstrArgument& operator=(const BstrArgument&) = delete;
    VARIANT* Get() { return &value_; }

private:
    VARIANT value_;
};

// Keeps COM initialised on this thread for as long as the program may call objects.
void EnsureComOnThisThread() {
    // COM is initialised per thread, so each thread has its own flag. RPC_E_CHANGED_MODE means the
    // thread already runs COM in another mode, which will do; after other failures the next call
    // tries again.
    static thread_local bool initialised = false;
    if (initialised) return;
    HRESULT hr = CoInitialize(nullptr);
    initialised = SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE;
}

}  // namespace

DispatchObject::~DispatchObject() {
    if (dispatch_) dispatch_->Release();
}

int32_t DispatchErrorNumber(HRESULT result, const EXCEPINFO& exception) {
    switch (result) {
        case DISP_E_UNKNOWNNAME:
        case DISP_E_MEMBERNOTFOUND: return rt::errNotSupported;
        case DISP_E_TYPEMISMATCH: return rt::errTypeMismatch;
        case DISP_E_BADPARAMCOUNT:
        case DISP_E_PARAMNOTOPTIONAL: return 450;  // wrong number of arguments
        case E_OUTOFMEMORY: return rt::errOutOfMemory;
        case DISP_E_EXCEPTION:
            // The object's own code wins when it gives one: a wCode of 1004 is raised as 1004,
            // while 0 falls back to 440.
            if (exception.wCode) return exception.wCode;
            return 440;
        default: return 440;  // automation error
    }
}

void DispatchObject::CallMethod(const std::string& name, const std::string& argument) {
    std::wstring wideName = Wide(name);
    LPOLESTR names[] = {wideName.data()};
    DISPID id = 0;
    // No exception details exist at the name lookup, so an empty record is passed on.
    EXCEPINFO none{};
    HRESULT hr = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) rt::Raise(DispatchErrorNumber(hr, none));

    BstrArgument arg(Wide(argument));
    DISPPARAMS params{};
    // Arguments are passed last first, which makes no difference with just one.
    params.rgvarg = arg.Get();
    params.cArgs = 1;
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    UINT badArgument = 0;
    hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, &exception,
                           &badArgument);
    // The result is not used. It and the three strings belong to the caller and are freed before
    // the raise below, which would skip them; the wCode needed there is a plain number and stays
    // valid.
    VariantClear(&result);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    if (FAILED(hr)) rt::Raise(DispatchErrorNumber(hr, exception));
}

std::unique_ptr<AutomationObject> CreateDispatchObject(const std::string& progId) {
    constexpr int32_t kCannotCreate = 429;
    EnsureComOnThisThread();
    CLSID clsid{};
    std::wstring wideId = Wide(progId);
    if (FAILED(CLSIDFromProgID(wideId.c_str(), &clsid))) rt::Raise(kCannotCreate);
    IUnknown* unknown = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unknown))) ||
        !unknown)
        rt::Raise(kCannotCreate);
    IDispatch* dispatch = nullptr;
    HRESULT hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    // The query took its own reference, so this one is given up whether or not it succeeded.
    unknown->Release();
    if (FAILED(hr) || !dispatch) rt::Raise(kCannotCreate);
    // The new object takes over the reference and releases it in its destructor.
    return std::make_unique<DispatchObject>(dispatch);
}

}  // namespace core
