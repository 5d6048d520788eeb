// Program-wide option that start-up reads from the registry.
#pragma once

namespace core {

// "Show File Information": the viewer windows show their information panel while it is on.
extern bool FileInfo;

}  // namespace core
