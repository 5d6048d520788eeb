#include "platform/registry/registry_control.h"

namespace rt {

std::string RelativeKeyPath(const std::string& path) {
    size_t start = path.find_first_not_of('\\');
    return start == std::string::npos ? std::string() : path.substr(start);
}

}  // namespace rt
