// The program's registry values: the list-view texts and the named values
// under HKEY_CURRENT_USER "\SOFTWARE\Brenlow\" + RegAppName, and the file
// associations of HKEY_CLASSES_ROOT. Every procedure selects its own root and
// key on the one registry control of Reg_Form before it reads or writes.
#pragma once

#include <cstdint>
#include <string>

namespace core {

extern std::string RegAppName;

void RegDB_WakeUp(const std::string& name);

// "" when the key or the value is missing.
std::string RegDB_ListViewColumns();
std::string RegDB_ListViewAttributes();

// Create the key when it is missing; always 0.
int16_t RegDB_SetVisibleListViewColumns(const std::string& text);
int16_t RegDB_SetListViewAttributes(const std::string& text);

// A named value under "\Constants"; a missing key or value stores the default
// and gives it.
std::string RegDB_GetValue(const std::string& name, const std::string& defaultValue);
int16_t RegDB_SetValue(const std::string& name, const std::string& text);

// HKEY_CLASSES_ROOT lookups; every error gives "" or false.
std::string RegDB_Ext(const std::string& extension);
std::string RegDB_Type(const std::string& type);
bool RegDB_ShellPrint(const std::string& type);

// A registry text cut before its first NUL.
std::string CutBeforeNul(const std::string& text);

}  // namespace core
