// Building the file-type catalogue at start-up: the built-in rows, then one
// row for every extension that HKEY_CLASSES_ROOT describes and the built-in
// rows do not hold.
#pragma once

namespace core {

// Errors 94, 457 and 30002 are passed over; the first other error of a run
// is reported (the program goes on) and later ones are passed over too.
void Create_Reg_Collection();

}  // namespace core
