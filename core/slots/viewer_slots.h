// The nine viewer-window slots and the window helpers that find them.
//
// `FileViewers` owns the viewer window objects, one per slot 1 to 9 (index 0
// is never used). Which slots are taken is read from the Tags of the loaded
// windows (rt::Forms()), not from FileViewers: a viewer window carries
// "FileView:" while it loads and "FileView:" with its slot digit once
// MakeNewViewer has shown it.
//
// How the windows layer plugs in
//   core knows nothing of the viewer window class. At start-up the windows
//   layer installs a factory that makes an unloaded viewer window object:
//       core::SetViewerFactory([] { return std::make_unique<AView>(); });
//   AView derives from rt::WinForm with the design Tag "FileView:". Its
//   Form_Load creates the MDI child (hidden), reads its slot from
//   core::ActiveViewer, and builds its controls; its Activate sets
//   ActiveViewer to its slot; its Form_Unload sets ActiveViewer to 0 and calls
//   core::EmptyViewerSlot(its slot), which hands the object to
//   rt::KeepUntilCollected (it may still be running its own handler); the
//   main loop calls rt::CollectUnloadedForms() between messages.
//
// MakeNewViewer: FindOpenSlot(4) into ActiveViewer (0: the "Maximum of 9 file
// viewers already displayed" box), then a new object from the factory into
// that slot, Load() (the whole load handler runs now), then Enabled, Tag
// "FileView:" and the digit, Show() on the window of the slot that it took,
// which it keeps in a local (a window activated meanwhile changes
// ActiveViewer, never the window that is tagged and shown).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/forms.h"

namespace core {

constexpr int kViewerSlots = 9;
constexpr int kViewerKind = 4;  // FindOpenSlot's kind for viewer windows
inline const std::string kViewerTagPrefix = "FileView:";

extern std::array<std::unique_ptr<rt::Form>, kViewerSlots + 1> FileViewers;
extern int16_t ActiveViewer;

using ViewerFactory = std::function<std::unique_ptr<rt::Form>()>;
// Returns the previous factory.
ViewerFactory SetViewerFactory(ViewerFactory factory);

// The viewer window of a slot while it is loaded, else nullptr.
rt::Form* FileViewer(int slot);
template <typename T> T* FileViewerAs(int slot) { return dynamic_cast<T*>(FileViewer(slot)); }

// Lets go of a slot's window object (kept alive until the main loop collects it).
void EmptyViewerSlot(int slot);

void MakeNewViewer();
int16_t FindOpenSlot(int16_t kind);
bool IsFormLoaded(const std::string& name);

}  // namespace core
