/*
 * Reads and writes the program's texts in the registry and looks up file associations.
 * RegDB_WakeUp must come first, because it sets the name from which the key paths under
 * HKEY_CURRENT_USER are built. All procedures share one control whose root and key stay selected
 * between calls, so each selects its own before use. Errors take one of three ways: a missing key
 * gets a fallback, errors while creating a key go to the caller, and others go to FailUnexpected.
 * The lookups in HKEY_CLASSES_ROOT instead turn every runtime error into "" or false.
 */
#include "core/registry/regdb.h"

#include "core/error_report.h"
#include "core/registry/reg_form.h"
#include "platform/runtime_error.h"

namespace core {

std::string RegAppName;

namespace {

// An error that goes to the caller's handler rather than to this procedure's.
struct CallerError {
    rt::RuntimeError error;
};

// Built anew at each call, so a later RegDB_WakeUp moves all following reads and writes to the new
// name.
std::string AppKey() { return "\\SOFTWARE\\Brenlow\\" + RegAppName; }

bool IsNotFound(const rt::RuntimeError& e) { return e.Number() == rt::errRegistryNotFound; }

int32_t LengthOf(const std::string& text) { return static_cast<int32_t>(text.size()); }

// A text of blanks only becomes empty: find_last_not_of then gives npos, and everything is erased.
std::string RightTrimmed(std::string text) {
    size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

void CreateKeyForCaller(rt::RegistryControl& reg, const std::string& path) {
    try {
        reg.CreateKey(path);
    } catch (const rt::RuntimeError& e) {
        // Wrapped in another type so that the RuntimeError handler of WriteText does not catch it.
        throw CallerError{e};
    }
}

// Selects a key of HKEY_CURRENT_USER; a key that cannot be selected is
// created and selected once more.
void SelectOrCreate(rt::RegistryControl& reg, const std::string& path) {
    reg.SetRootKey(rt::kHKeyCurrentUser);
    try {
        reg.SetCurrentKey(path);
        return;
    } catch (const rt::RuntimeError& e) {
        // Only a missing key leads to creating it; other errors go on to the handler in WriteText.
        if (!IsNotFound(e)) throw;
    }
    CreateKeyForCaller(reg, path);
    reg.SetRootKey(rt::kHKeyCurrentUser);
    // A failure here is not wrapped, so unlike a failed creation it ends in FailUnexpected.
    reg.SetCurrentKey(path);
}

std::string ReadListViewText(const std::string& location, const std::string& keySuffix, const std::string& name) {
    try {
        rt::RegistryControl& reg = Registry1();
        reg.SetRootKey(rt::kHKeyCurrentUser);
        reg.SetCurrentKey(AppKey() + keySuffix);
        auto value = reg.ReadValue(name, true);
        return value ? CutBeforeNul(*value) : std::string();
    } catch (const rt::RuntimeError& e) {
        // A missing key is normal before the first write and reads as an empty text.
        if (IsNotFound(e)) return "";
        FailUnexpected(e, location);
    }
}

int16_t WriteText(const std::string& location, const std::string& keySuffix, const std::string& name,
                  const std::string& text) {
    try {
        rt::RegistryControl& reg = Registry1();
        SelectOrCreate(reg, AppKey() + keySuffix);
        reg.WriteValue(name, text, rt::kRegString, LengthOf(text));
        return 0;
    } catch (const CallerError& c) {
        // An exception thrown from a handler is not caught by the handlers beside it, so this one
        // leaves the function and does not reach FailUnexpected.
        throw c.error;
    } catch (const rt::RuntimeError& e) {
        FailUnexpected(e, location);
    }
}

// HKEY_CLASSES_ROOT: the default value of a key, "" on any error.
std::string ClassesDefaultValue(const std::string& path) {
    try {
        rt::RegistryControl& reg = Registry1();
        reg.SetRootKey(rt::kHKeyClassesRoot);
        reg.SetCurrentKey(path);
        // The empty name stands for the key's default value.
        auto value = reg.ReadValue("", true);
        return value ? CutBeforeNul(*value) : std::string();
    } catch (const rt::RuntimeError&) {
        return "";
    }
}

}  // namespace

// Without a NUL, find gives npos and substr returns the whole text.
std::string CutBeforeNul(const std::string& text) { return text.substr(0, text.find('\0')); }

void RegDB_WakeUp(const std::string& name) {
    try {
        Registry1().SetRootKey(rt::kHKeyCurrentUser);
        // Set only after the root was selected; if that raises, the former name stays.
        RegAppName = name;
    } catch (const rt::RuntimeError& e) {
        FailUnexpected(e, "RegDB_WakeUp");
    }
}

std::string RegDB_ListViewColumns() {
    // The value is read as "ListView" and written as "Listview". Windows ignores case in value
    // names, so both mean the same one.
    return ReadListViewText("RegDB_ListViewColumns$", "\\Listview", "ListView");
}

std::string RegDB_ListViewAttributes() {
    return ReadListViewText("RegDB_ListViewAttributes$", "\\Listview\\Attributes", "Attributes");
}

int16_t RegDB_SetVisibleListViewColumns(const std::string& text) {
    return WriteText("RegDB_SetVisibleListViewColumns%", "\\Listview", "Listview", text);
}

int16_t RegDB_SetListViewAttributes(const std::string& text) {
    return WriteText("RegDB_SetListViewAttributes%", "\\Listview\\Attributes", "Attributes", text);
}

int16_t RegDB_SetValue(const std::string& name, const std::string& text) {
    return WriteText("RegDB_SetValue" + text + name, "\\Constants", name, text);
}

std::string RegDB_GetValue(const std::string& name, const std::string& defaultValue) {
    const std::string path = AppKey() + "\\Constants";
    // Storing the default: errors here go to the caller's handler.
    auto storeDefault = [&](rt::RegistryControl& reg) {
        try {
            reg.CreateKey(path);
            reg.SetCurrentKey(path);
            reg.WriteValue(name, defaultValue, rt::kRegString, LengthOf(defaultValue));
        } catch (const rt::RuntimeError& e) {
            throw CallerError{e};
        }
    };
    try {
        rt::RegistryControl& reg = Registry1();
        reg.SetRootKey(rt::kHKeyCurrentUser);
        try {
            reg.SetCurrentKey(path);
        } catch (const rt::RuntimeError& e) {
            if (!IsNotFound(e)) throw;
            storeDefault(reg);
        }
        // A read that cannot find its key is answered by storing the default
        // and reading once more; a second such failure gives the default.
        for (int attempt = 0;; ++attempt) {
            try {
                auto value = reg.ReadValue(name, true);
                // The key exists but the value does not: the default is stored and returned
                // without another read.
                if (!value) {
                    storeDefault(reg);
                    return defaultValue;
                }
                // The cut comes first, so blanks that stood before the NUL are at the end and can
                // be trimmed: "False  " followed by NULs gives "False".
                return RightTrimmed(CutBeforeNul(*value));
            } catch (const rt::RuntimeError& e) {
                if (!IsNotFound(e)) throw;
                if (attempt > 0) return defaultValue;
            }
            storeDefault(reg);
        }
    } catch (const CallerError& c) {
        throw c.error;
    } catch (const rt::RuntimeError& e) {
        FailUnexpected(e, "RegDB_GetValue" + name);
    }
}

// The extension comes without its dot: "txt" looks up "\.txt".
std::string RegDB_Ext(const std::string& extension) { return ClassesDefaultValue("\\." + extension); }

std::string RegDB_Type(const std::string& type) { return ClassesDefaultValue("\\" + type); }

// Only selects the key, so true means that a print command key exists, not that it holds a
// command.
bool RegDB_ShellPrint(const std::string& type) {
    try {
        rt::RegistryControl& reg = Registry1();
        reg.SetRootKey(rt::kHKeyClassesRoot);
        reg.SetCurrentKey("\\" + type + "\\shell\\print\\command");
        return true;
    } catch (const rt::RuntimeError&) {
        return false;
    }
}

}  // namespace core
