// The texts a viewer window shows about a picked file: the caption of each
// file kind with its Find rule, and the messages of the control's events.
#pragma once

#include <string>

namespace picking {

struct KindCaption {
    std::string caption;
    bool findable;  // the Find button is offered (unless Hex Mode is ticked)
};

// Kinds 0 to 32; any other kind takes the extension of the shown file's name.
KindCaption CaptionForKind(long kind, const std::string& shownFileName);

std::string LoadErrorMessage(int code);
std::string ViewerNotFoundMessage(int kind);
constexpr const char* kTypeTextPrefix = "   File Type: ";
constexpr const char* kTextNotFound = "Text not found.";

}  // namespace picking
