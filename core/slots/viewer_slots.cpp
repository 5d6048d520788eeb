#include "core/slots/viewer_slots.h"

#include "core/error_report.h"
#include "platform/app.h"
#include "platform/conversions.h"
#include "platform/msgbox.h"
#include "platform/runtime_error.h"

namespace core {

std::array<std::unique_ptr<rt::Form>, kViewerSlots + 1> FileViewers;
int16_t ActiveViewer = 0;

namespace {

ViewerFactory& Factory() {
    static ViewerFactory factory;
    return factory;
}

bool ValidSlot(int slot) { return slot >= 1 && slot <= kViewerSlots; }

// The 10th character of a tag as a slot number: a digit's value, else 0.
int SlotDigitOf(const std::string& tag) {
    if (tag.size() < 10) return 0;
    char c = tag[9];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

const char* const kOldOcxMessage =
    "Invalid Format Error #321 has occurred.  This is normally caused by the existance of an out of date .OCX "
    "file.";

}  // namespace

ViewerFactory SetViewerFactory(ViewerFactory factory) {
    ViewerFactory previous = std::move(Factory());
    Factory() = std::move(factory);
    return previous;
}

rt::Form* FileViewer(int slot) {
    if (!ValidSlot(slot)) return nullptr;
    rt::Form* f = FileViewers[static_cast<size_t>(slot)].get();
    return f && f->IsLoaded() ? f : nullptr;
}

void EmptyViewerSlot(int slot) {
    if (!ValidSlot(slot)) return;
    rt::KeepUntilCollected(std::move(FileViewers[static_cast<size_t>(slot)]));
}

void MakeNewViewer() {
    int step = 0;
    try {
        step = 1;
        ActiveViewer = FindOpenSlot(kViewerKind);
        step = 2;
        if (ActiveViewer == 0) {
            rt::MsgBox("Maximum of 9 file viewers already displayed", rt::vbInformation, "Tarvel 32");
            return;
        }
        const int slot = ActiveViewer;
        step = 3;
        auto& place = FileViewers[static_cast<size_t>(slot)];
        if (!place || !place->IsLoaded()) {
            if (!Factory()) rt::Raise(rt::errObjectNotSet);
            rt::KeepUntilCollected(std::move(place));
            place = Factory()();
            if (!place) rt::Raise(rt::errObjectNotSet);
        }
        rt::Form* window = place.get();
        window->Load();
        step = 4;
        window->SetEnabled(true);
        window->Tag = kViewerTagPrefix + rt::Format(slot, "0");
        window->Show();
    } catch (const rt::RuntimeError& e) {
        if (e.Number() == rt::errObjectUnloaded) return;
        if (e.Number() == rt::errInvalidFileFormat) {
            ReportError(kOldOcxMessage, "MakeNewViewer");
            rt::End();
        }
        FailUnexpected(e, LocationWithStep("MakeNewViewer", step));
    }
}

int16_t FindOpenSlot(int16_t kind) {
    int step = 1;
    try {
        if (kind != kViewerKind) return 1;
        step = 2;
        std::string flags(kViewerSlots, 'Y');
        step = 3;
        rt::Forms().ForEach([&](rt::Form& f) {
            if (f.Tag.compare(0, kViewerTagPrefix.size(), kViewerTagPrefix) != 0) return;
            int n = SlotDigitOf(f.Tag);
            if (n > 0) flags[static_cast<size_t>(n - 1)] = 'N';
        });
        step = 4;
        size_t free = flags.find('Y');
        return free == std::string::npos ? 0 : static_cast<int16_t>(free + 1);
    } catch (const rt::RuntimeError& e) {
        FailUnexpected(e, LocationWithStep("FindOpenSlot", step));
    }
}

bool IsFormLoaded(const std::string& name) {
    int step = 1;
    try {
        const std::string wanted = name.substr(0, 8);
        step = 2;
        bool found = false;
        rt::Forms().ForEach([&](rt::Form& f) {
            if (found) return;
            std::string tag = f.Tag.substr(0, 8);
            tag.resize(8, ' ');
            if (wanted == tag) found = true;
        });
        step = 6;
        return found;
    } catch (const rt::RuntimeError& e) {
        FailUnexpected(e, LocationWithStep("IsFormLoaded", step));
    }
}

}  // namespace core
