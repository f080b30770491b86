#include "foundation/ResourcesManager/PrefabLoader.h"

#include <array>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Common.h"

namespace ResourcesManager {

namespace {

using ID = PrefabLoader::ID;

// The one list behind NameOf, PathOf and All. A new identifier needs an entry here and a larger
// array size: too many entries do not compile, while too few leave a trailing None with an empty
// name. Keep the entries in value order, which All passes on. The values skip 20, so 35 entries
// end at 36.
constexpr std::array<std::pair<ID, std::string_view>, 35> kCatalogue{{
    {ID::DBlockLayer_Prefab, "DBlockLayer_Prefab"},
    {ID::DebugManager_Prefab, "DebugManager_Prefab"},
    {ID::DebugManagerCanvas_Prefab, "DebugManagerCanvas_Prefab"},
    {ID::PresetAnimation_Prefab, "PresetAnimation_Prefab"},
    {ID::DButton_Prefab, "DButton_Prefab"},
    {ID::DButton_Icon_Prefab, "DButton_Icon_Prefab"},
    {ID::DDialog_Prefab, "DDialog_Prefab"},
    {ID::DButtonMenuDynamic_Prefab, "DButtonMenuDynamic_Prefab"},
    {ID::DButtonMenu_CameraMain_Prefab, "DButtonMenu_CameraMain_Prefab"},
    {ID::DBubbleMessage_Prefab, "DBubbleMessage_Prefab"},
    {ID::DFreeTransformHandler_Prefab, "DFreeTransformHandler_Prefab"},
    {ID::DTextObject_Prefab, "DTextObject_Prefab"},
    {ID::DesignToolbar_Prefab, "DesignToolbar_Prefab"},
    {ID::SocialNotes_Prefab, "SocialNotes_Prefab"},
    {ID::LanguagePanel_Prefab, "LanguagePanel_Prefab"},
    {ID::SimpleWebView_Prefab, "SimpleWebView_Prefab"},
    {ID::Lenscore_SettingPanel_Prefab, "Lenscore_SettingPanel_Prefab"},
    {ID::GifLibrary_Prefab, "GifLibrary_Prefab"},
    {ID::GifToolbar_Prefab, "GifToolbar_Prefab"},
    {ID::Loopkit_Panel_Prefab, "Loopkit_Panel_Prefab"},
    {ID::Loopkit_PreviewAndShare_Prefab, "Loopkit_PreviewAndShare_Prefab"},
    {ID::LumoraGif_Panel_Prefab, "LumoraGif_Panel_Prefab"},
    {ID::LumoraGif_PreviewAndShare_Prefab, "LumoraGif_PreviewAndShare_Prefab"},
    {ID::GIF_MiniMenu_Prefab, "GIF_MiniMenu_Prefab"},
    {ID::GifPanel_Prefab, "GifPanel_Prefab"},
    {ID::SocialShareBar_Prefab, "SocialShareBar_Prefab"},
    {ID::GifPlayer_Prefab, "GifPlayer_Prefab"},
    {ID::Lenscore_Prefab, "Lenscore_Prefab"},
    {ID::TintPickerUGUI_Chroma_AutoFit_Prefab, "TintPickerUGUI_Chroma_AutoFit_Prefab"},
    {ID::SimpleImageEditor_Prefab, "SimpleImageEditor_Prefab"},
    {ID::LenscoreWebCam_Prefab, "LenscoreWebCam_Prefab"},
    {ID::Lenscore_DScrollView_ImageItem_Prefab, "Lenscore_DScrollView_ImageItem_Prefab"},
    {ID::WebcamController_Prefab, "WebcamController_Prefab"},
    {ID::FileBrowser_Mobile_Prefab, "FileBrowser_Mobile_Prefab"},
    {ID::DrawToolManager_Prefab, "DrawToolManager_Prefab"},
}};

// Four zeros are no valid rotation, so the short Load forms can use them to mean "not given".
bool IsNull(engine::Quaternion q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0; }

}  // namespace

std::string_view PrefabLoader::NameOf(ID id) {
    // The returned view points at a string literal and stays valid for the whole run.
    for (const auto& [member, name] : kCatalogue)
        if (member == id) return name;
    return {};
}

std::string PrefabLoader::PathOf(ID id) {
    const std::string_view name = NameOf(id);
    // The empty path lets LoadObject give up without asking the resources.
    return name.empty() ? std::string() : "Prefabs/" + std::string(name);
}

const std::vector<PrefabLoader::ID>& PrefabLoader::All() {
    // Built on the first call and kept, so the returned reference stays valid and later calls cost
    // no copying.
    static const std::vector<ID> all = [] {
        std::vector<ID> ids;
        for (const auto& entry : kCatalogue) ids.push_back(entry.first);
        return ids;
    }();
    return all;
}

PrefabLoader* PrefabLoader::instance() {
    if (!_instance) _instance = Common::CreateObject<PrefabLoader>("[ResourcesManager.PrefabLoader]");
    return _instance.Get();
}

engine::GameObject* PrefabLoader::LoadObject(ID id, engine::Transform* parentT, engine::Vector3 position,
                                             engine::Quaternion rotation) {
    const std::string path = PathOf(id);
    const engine::Template* original = path.empty() ? nullptr : engine::Resources::Load(path);
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(original).Get();
    if (!copy) {
        engine::Debug::Log("resources object is null!");
        return nullptr;
    }
    // The prefix tells loaded copies apart in the scene, for example "[RM]DButton_Prefab".
    copy->Name("[RM]" + std::string(NameOf(id)));
    // A parent already being destroyed counts as no parent. The holder is requested only in this
    // case, so a load under a live parent does not create it.
    if (!parentT || parentT->IsDestroying()) parentT = instance()->transform();
    engine::Transform* t = copy->transform();
    // The parent comes first because the local scale and position below are measured against it;
    // setting them earlier would place the copy relative to something else.
    t->SetParent(parentT, true);
    t->localScale(engine::Vector3::one());
    t->localPosition(position);
    t->rotation(IsNull(rotation) ? engine::Quaternion::identity() : rotation);
    return copy;
}

void PrefabLoader::RegisterMinimalTemplates() {
    for (ID id : All()) {
        const std::string path = PathOf(id);
        // A path that already loads keeps its template.
        if (engine::Resources::Load(path)) continue;
        // The factory owns its copy of the name, since it runs after this loop has ended. The
        // RectTransform gives the bare object the UI rectangle that SetRectTransform looks for.
        engine::Resources::Register(path, [name = std::string(NameOf(id))] {
            return engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
        });
    }
}

void PrefabLoader::SetRectTransform(engine::GameObject* target) {
    SetRectTransform(target, engine::Vector2::zero(), engine::Vector2::zero());
}

void PrefabLoader::SetRectTransform(engine::GameObject* target, engine::Vector2 offsetMax, engine::Vector2 offsetMin) {
    // A null target and a target with a plain Transform both end up as null here and are passed
    // over.
    auto* rect = target ? dynamic_cast<engine::RectTransform*>(target->transform()) : nullptr;
    if (!rect) return;
    rect->offsetMax(offsetMax);
    rect->offsetMin(offsetMin);
}

}  // namespace ResourcesManager
