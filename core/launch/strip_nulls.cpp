/*
 * Cuts before trimming, so blanks just ahead of the NUL go too.
 */
#include "core/launch/strip_nulls.h"

#include "platform/text.h"

namespace core {

std::string StripNulls(std::string_view text) {
    return rt::TrimEnd(text.substr(0, text.find('\0')));
}

}  // namespace core
