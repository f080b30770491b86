#pragma once

#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace ResourcesManager {

// The app's template factory: a live copy of a catalogued template, named, placed and handed back
// as the component the caller wants. Copies made without a parent go under one holder object.
class PrefabLoader : public engine::Behaviour {
public:
    // The catalogue. A member's name is its template's resource name ("Prefabs/" + name).
    enum class ID {
        None = 0,
        DBlockLayer_Prefab = 1,
        DebugManager_Prefab = 2,
        DebugManagerCanvas_Prefab = 3,
        PresetAnimation_Prefab = 4,
        DButton_Prefab = 5,
        DButton_Icon_Prefab = 6,
        DDialog_Prefab = 7,
        DButtonMenuDynamic_Prefab = 8,
        DButtonMenu_CameraMain_Prefab = 9,
        DBubbleMessage_Prefab = 10,
        DFreeTransformHandler_Prefab = 11,
        DTextObject_Prefab = 12,
        DesignToolbar_Prefab = 13,
        SocialNotes_Prefab = 14,
        LanguagePanel_Prefab = 15,
        SimpleWebView_Prefab = 16,
        Lenscore_SettingPanel_Prefab = 17,
        GifLibrary_Prefab = 18,
        GifToolbar_Prefab = 19,
        Loopkit_Panel_Prefab = 21,
        Loopkit_PreviewAndShare_Prefab = 22,
        LumoraGif_Panel_Prefab = 23,
        LumoraGif_PreviewAndShare_Prefab = 24,
        GIF_MiniMenu_Prefab = 25,
        GifPanel_Prefab = 26,
        SocialShareBar_Prefab = 27,
        GifPlayer_Prefab = 28,
        Lenscore_Prefab = 29,
        TintPickerUGUI_Chroma_AutoFit_Prefab = 30,
        SimpleImageEditor_Prefab = 31,
        LenscoreWebCam_Prefab = 32,
        Lenscore_DScrollView_ImageItem_Prefab = 33,
        WebcamController_Prefab = 34,
        FileBrowser_Mobile_Prefab = 35,
        DrawToolManager_Prefab = 36,
    };

    // The member's name; empty for None and for values outside the catalogue.
    static std::string_view NameOf(ID id);
    // "Prefabs/" + the member's name; empty when NameOf is.
    static std::string PathOf(ID id);
    // Every catalogued identifier but None, in value order.
    static const std::vector<ID>& All();

    // The holder's component, made on first use and again after the holder died with its screen.
    static PrefabLoader* instance();

    // The full form. A null rotation of all zeros stands for no rotation. Null when the template is
    // missing (silently) or could not be copied (logged); null, with the copy left in the scene,
    // when the copy's root carries no T.
    template <class T>
    static T* Load(ID id, engine::Transform* parentT, engine::Vector3 position, engine::Quaternion rotation) {
        engine::GameObject* copy = LoadObject(id, parentT, position, rotation);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Load(ID id) {
        return Load<T>(id, nullptr, engine::Vector3::zero(), engine::Quaternion(0, 0, 0, 0));
    }
    template <class T>
    static T* Load(ID id, engine::Transform* parentT) {
        return Load<T>(id, parentT, engine::Vector3::zero(), engine::Quaternion(0, 0, 0, 0));
    }
    template <class T>
    static T* Load(ID id, engine::Vector3 position) {
        return Load<T>(id, nullptr, position, engine::Quaternion(0, 0, 0, 0));
    }
    template <class T>
    static T* Load(ID id, engine::Vector3 position, engine::Quaternion rotation) {
        return Load<T>(id, nullptr, position, rotation);
    }

    // Stretches a UI object over its parent: both offsets zero.
    static void SetRectTransform(engine::GameObject* target);
    // Maximum offset first, then minimum; nothing without a UI rectangle.
    static void SetRectTransform(engine::GameObject* target, engine::Vector2 offsetMax, engine::Vector2 offsetMin);

    // Registers a bare UI root under every catalogued path that has no template yet, so that screens
    // whose templates are still to come already load something.
    static void RegisterMinimalTemplates();

    // The copy's root object; what every Load form does before taking the component.
    static engine::GameObject* LoadObject(ID id, engine::Transform* parentT, engine::Vector3 position,
                                          engine::Quaternion rotation);

private:
    static inline engine::Ref<PrefabLoader> _instance;
};

}  // namespace ResourcesManager
