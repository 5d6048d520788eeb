#include "core/catalogue/create_reg_collection.h"

#include <functional>
#include <optional>
#include <vector>

#include "core/catalogue/builtin_types.h"
#include "core/catalogue/reg_collection.h"
#include "core/error_report.h"
#include "core/registry/reg_form.h"
#include "core/registry/regdb.h"
#include "platform/runtime_error.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace core {

namespace {

constexpr int32_t kDuplicateKey = 457;

// The screen's hourglass for the length of the build.
class Hourglass {
public:
    Hourglass() { Show(true); }
    ~Hourglass() { Show(false); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    static void Show([[maybe_unused]] bool busy) {
#ifdef _WIN32
        SetCursor(LoadCursor(nullptr, busy ? IDC_WAIT : IDC_ARROW));
#endif
    }
};

// Runs one statement of the build; false when it failed. The errors the
// build expects are passed over; the first other error is reported once.
class Statements {
public:
    bool Run(const std::function<void()>& statement) {
        try {
            statement();
            return true;
        } catch (const rt::RuntimeError& e) {
            const int32_t n = e.Number();
            if (n != rt::errInvalidNull && n != kDuplicateKey && n != rt::errRegistryNotFound && !reported_) {
                reported_ = true;
                ReportError(UnexpectedErrorMessage(n), "Create_Reg_Collection");
            }
            return false;
        }
    }

private:
    bool reported_ = false;
};

void AddRow(Statements& run, const std::string& description, const std::string& extension) {
    run.Run([&] { Reg_Collection().Add(Class1{description, extension}, extension); });
}

// A value of the current key as text: absent (Null) is empty, NULs cut it.
std::string ReadText(rt::RegistryControl& reg, const std::string& name) {
    std::optional<std::string> value = reg.ReadValue(name, true);
    return value ? CutBeforeNul(*value) : std::string();
}

bool SelectClassesKey(Statements& run, rt::RegistryControl& reg, const std::string& path) {
    return run.Run([&] {
        reg.SetRootKey(rt::kHKeyClassesRoot);
        reg.SetCurrentKey(path);
    });
}

void ScanExtension(Statements& run, rt::RegistryControl& reg, const std::string& name) {
    // An extension key that cannot be selected is passed over: nothing read
    // from some other key may be taken for it.
    if (!SelectClassesKey(run, reg, "\\" + name)) return;
    std::string typeName;
    run.Run([&] { typeName = ReadText(reg, ""); });
    std::string description;
    if (!typeName.empty()) {
        if (SelectClassesKey(run, reg, "\\" + typeName)) run.Run([&] { description = ReadText(reg, ""); });
        if (description.empty()) description = typeName;
    } else {
        run.Run([&] { description = ReadText(reg, "Content Type"); });
        if (description.empty()) return;
    }
    AddRow(run, description, name.substr(1));
}

void ScanRegistry(Statements& run) {
    rt::RegistryControl* reg = nullptr;
    if (!run.Run([&] { reg = &Registry1(); })) return;
    int32_t count = 0;
    if (!SelectClassesKey(run, *reg, "\\")) return;
    run.Run([&] { count = reg->SubKeyCount(); });
    std::vector<std::string> names(static_cast<size_t>(count > 0 ? count : 0));
    for (int32_t i = 0; i < count; ++i) run.Run([&] { names[static_cast<size_t>(i)] = reg->SubKeyName(i); });
    for (const std::string& name : names)
        if (!name.empty() && name[0] == '.') ScanExtension(run, *reg, name);
}

}  // namespace

void Create_Reg_Collection() {
    Hourglass wait;
    Statements run;
    for (const BuiltInType& row : BuiltInTypes) AddRow(run, row.Description, row.Extension);
    ScanRegistry(run);
}

}  // namespace core
