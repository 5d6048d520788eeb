// The viewer window and its full-screen view: opening it on this window's
// file, and handing it the file this window shows after a step or a delete.
#include "windows/aview/aview.h"
#include "windows/maxform/full_screen.h"

namespace aview {

std::string AView::ShownFileName() { return view_->Created() ? view_->FileName() : std::string(); }

void AView::ShowFullScreen() { maxform::ShowFullScreen(*this, ShownFileName()); }

void AView::PassFileToFullScreen() { maxform::FollowOwner(*this, ShownFileName()); }

}  // namespace aview
