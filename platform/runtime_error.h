// Run-time errors: the numbered errors that the program's procedures raise and
// test, with the run time's standard English description of each number.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rt {

// Numbers that handlers test by name.
enum ErrorNumber : int32_t {
    errInvalidCall = 5,
    errOverflow = 6,
    errOutOfMemory = 7,
    errSubscript = 9,
    errDivisionByZero = 11,
    errTypeMismatch = 13,
    errOutOfStringSpace = 14,
    errBadFileName = 52,
    errFileNotFound = 53,
    errDeviceIO = 57,
    errFileExists = 58,
    errDiskFull = 61,
    errDeviceUnavailable = 68,
    errPermissionDenied = 70,
    errDiskNotReady = 71,
    errPathFileAccess = 75,
    errPathNotFound = 76,
    errObjectNotSet = 91,
    errInvalidNull = 94,
    errInvalidFileFormat = 321,
    errObjectUnloaded = 364,
    errInvalidProperty = 380,
    errNotSupported = 438,
    errPrinter = 482,
    errPrinterInfo = 484,
    errNoFonts = 24574,
    errRegistryNotFound = 30002,
    errDialogCancelled = 32755,
};

// The run time's description of an error number; numbers that the run time does
// not know (those raised by controls among them) give the generic text.
const char* ErrorDescription(int32_t number);

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int32_t number);
    RuntimeError(int32_t number, const std::string& description);
    // An error that an object of the program raised itself, with its source.
    RuntimeError(int32_t number, const std::string& description, const std::string& source);
    int32_t Number() const { return number_; }
    // The object that raised it; "" for the run time's own errors.
    const std::string& Source() const { return source_; }

private:
    int32_t number_;
    std::string source_;
};

// The base of the numbers that objects of the program raise (vbObjectError).
constexpr int32_t kObjectErrorBase = static_cast<int32_t>(0x80040000u);

[[noreturn]] void Raise(int32_t number);

}  // namespace rt
