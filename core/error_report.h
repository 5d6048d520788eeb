// Reporting unexpected errors: the message every handler builds, the error
// log "TarvErr.log" and the boxes that tell the user.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime_error.h"

namespace core {

// "The error message for error number N is: \n\n"<description>"".
std::string UnexpectedErrorMessage(int32_t number);

// The location text followed directly by the step number ("Main" and 18 give Main18).
std::string LocationWithStep(const std::string& location, int step);

// Appends one record to the error log and shows the error; the caller then ends the program.
void ReportError(std::string message, std::string location);

// The whole handler for an error that a procedure does not expect: report it
// under the given location argument, then end the program.
[[noreturn]] void FailUnexpected(const rt::RuntimeError& error, const std::string& location);

// One record of the log, without its line end: the fields joined by "|".
std::string LogRecord(const std::string& message, const std::string& location, const std::string& date,
                      const std::string& time);

}  // namespace core
