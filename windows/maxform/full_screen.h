// Opening the full-screen view and handing it files while it is open.
#pragma once

#include <string>

#include "windows/maxform/max_form.h"

namespace maxform {

// The viewer window's Full Screen command: loads a new full-screen window for
// the owner, makes its control visible, lets pending messages through once,
// gives it the file and shows it modal; returns when it has closed. The
// window object is let go then.
void ShowFullScreen(FullScreenOwner& owner, const std::string& file, const std::string& controlFile = "");

// True while a full-screen window is open.
bool FullScreenOpen();

// The open full-screen window of this owner takes the file; nothing happens
// while none of this owner is open.
void FollowOwner(const FullScreenOwner& owner, const std::string& file);

}  // namespace maxform
