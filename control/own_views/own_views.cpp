#include "control/own_views/own_views.h"

#include "control/archive_view/archive_view.h"
#include "control/font_view/font_view.h"
#include "control/icon_view/icon_view.h"
#include "control/metafile_view/metafile_view.h"
#include "control/own_views/own_view.h"
#include "control/picture_view/picture_view.h"
#include "modules/common/file_types.h"

namespace ztview {

namespace {

struct OwnViewRow {
    int kind;
    std::unique_ptr<OwnView> (*make)();
};

template <typename View>
std::unique_ptr<OwnView> Make() {
    return std::make_unique<View>();
}

constexpr OwnViewRow kOwnViews[] = {
    {zt::ztGraphic, &Make<PictureView>},
    {zt::ztIcon, &Make<IconView>},
    {zt::ztZip, &Make<ArchiveView>},
    {zt::ztLzh, &Make<ArchiveView>},
    {zt::ztMetafile, &Make<MetafileView>},
    {zt::ztTrueType, &Make<FontView>},
};

const OwnViewRow* RowFor(int kind) {
    for (const auto& row : kOwnViews)
        if (row.kind == kind) return &row;
    return nullptr;
}

}  // namespace

bool HasOwnView(int kind) { return RowFor(kind) != nullptr; }

std::unique_ptr<KindView> CreateOwnView(ControlServices& services, int kind) {
    const OwnViewRow* row = RowFor(kind);
    if (!row) return nullptr;
    std::unique_ptr<OwnView> view = row->make();
    if (!view || !view->CreateWindowIn(services, kind)) return nullptr;
    return view;
}

bool RegisterOwnViewClasses(HINSTANCE module) {
    for (const auto& row : kOwnViews)
        if (!RegisterOwnViewClass(module, zt::ViewClassName(row.kind))) return false;
    return true;
}

void UnregisterOwnViewClasses(HINSTANCE module) {
    for (const auto& row : kOwnViews) UnregisterOwnViewClass(module, zt::ViewClassName(row.kind));
}

}  // namespace ztview
