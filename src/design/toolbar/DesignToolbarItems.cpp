// The toolbar's items: presets dragged in, pictures and GIFs from files and the gallery, the
// background, removing items, and the gizmo that edits them.
#include <algorithm>
#include <filesystem>

#include "design/DFreeTransformTarget.h"
#include "design/toolbar/DesignItemName.h"
#include "design/toolbar/DesignToolbar.h"
#include "design/toolbar/GifLibraryShowing.h"
#include "engine/AsciiCase.h"
#include "engine/codec/Picture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/Locale.h"
#include "gif/Lkp.h"
#include "gifcapture/GifPanel.h"
#include "imaging/files/FilePathName.h"
#include "imaging/texture/ImageResizeAndRotate.h"
#include "media/CommonPermissionHandler.h"
#include "media/Medialoom.h"
#include "ui/DDialog.h"
#include "ui/DImageDisplayHandler.h"
#include "ui/DTopCanvas.h"
#include "ui/RectTransformUtil.h"

namespace {

// A limit for each side on its own: 1200 x 900 is kept as loaded, while 1201 x 10 goes through the
// resize in LoadItemPicture.
constexpr int kLongestPictureSide = 1200;
constexpr float kRecordingHintSeconds = 3;
constexpr engine::Color kDefaultBackground{32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1};
constexpr engine::Color kGreyBehindGif{0.5f, 0.5f, 0.5f, 1};
constexpr float kDarkBackground = 0.2f;
// Lower case and with the dot, because _OnPicked compares them with a lower-cased std::filesystem
// extension, which includes its dot.
const char* const kImportExtensions[] = {".jpg", ".jpeg", ".png", ".gif"};

bool IsGifPath(const std::string& path) { return engine::AsciiCase::ToLower(path).ends_with(".gif"); }

engine::RectTransform* NewItemObject(const std::string& name, engine::Transform* parent) {
    engine::Ref<engine::GameObject> go = engine::New<engine::GameObject>(name, std::make_unique<engine::RectTransform>());
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    if (parent) rt->SetParent(parent, false);
    rt->localScale({1, 1, 1});
    rt->anchoredPosition({0, 0});
    // Only z is reset here. x and y are read back so that the anchored position set just before
    // survives.
    rt->localPosition({rt->localPosition().x, rt->localPosition().y, 0});
    return rt;
}

// A new item with the preset's widget, size and pose; the preset's own drag component stays behind.
engine::RectTransform* CopyPreset(DDraggableUIAdvanced* preset, bool isText, engine::Transform* parent) {
    auto* from = static_cast<engine::RectTransform*>(preset->transform());
    engine::RectTransform* rt = NewItemObject(preset->gameObject()->Name(), parent);
    // The copy joins the preset's current parent before taking over size and pose, so the same
    // numbers mean the same for both. During a drop that parent is the temporary drag area, if one
    // is set. _DropPreset moves the copy to the item layer afterwards.
    rt->SetParent(from->parent(), false);
    rt->sizeDelta(from->sizeDelta());
    rt->position(from->position());
    rt->rotation(from->rotation());
    // The widget is added even if the preset has none of that kind; the copy then keeps the
    // widget's default values.
    if (isText) {
        const auto* text = preset->GetComponent<engine::Text>();
        auto* copy = rt->gameObject()->AddComponent<engine::Text>();
        if (text) {
            copy->font(text->font());
            copy->fontSize(text->fontSize());
            copy->fontStyle(text->fontStyle());
            copy->alignment(text->alignment());
            copy->color(text->color());
            copy->text(text->text());
        }
    } else {
        const auto* image = preset->GetComponent<engine::Image>();
        auto* copy = rt->gameObject()->AddComponent<engine::Image>();
        if (image) {
            copy->sprite(image->sprite());
            copy->color(image->color());
            copy->preserveAspect(image->preserveAspect());
        }
    }
    return rt;
}

void OpenGizmoOn(DFreeTransformHandler* gizmo, engine::RectTransform* item) {
    if (!gizmo || !item) return;
    // Editing of the previous item is closed before the gizmo takes the new one. The three flags
    // that follow allow moving, rotating and scaling, in that order.
    gizmo->FinishEditing(false);
    gizmo->SetFreeTransform(item, true, true, true);
}

void SetLibraryGifDecodeSettings() {
    // The settings are not tied to a named player, so every iPlayGif call in these methods is
    // preceded by this one. A new way of playing a GIF here needs it too.
    Lkp::iSetAdvancedPlayerDecodeSettings(Lkp::Decoder::Loopkit_MultiThreaded, -1,
                                          Lkp::FramePickingMethod::ContinuousFromBeginning, true);
}

void CopyGifDisplayItem(engine::GameObject* item, GifDisplayItem* from) {
    if (!from) return;
    item->AddComponent<GifDisplayItem>()->SetData(from->m_GifId, from->m_PreviewPath, from->m_FullsizePath,
                                                  from->m_BitlyUrl);
}

}  // namespace

void DesignToolbar::_WirePreset(DDraggableUIAdvanced* preset, bool isText) {
    // The callbacks hold Refs and test them on each call, so a drag that ends after the toolbar or
    // the preset is gone does nothing.
    engine::Ref<DesignToolbar> self(this);
    engine::Ref<DDraggableUIAdvanced> ref(preset);
    preset->SetOnDragStartCallback([self, ref] {
        if (self && ref) self->_OnPresetDragStart(ref.Get());
    });
    preset->SetOnDragCompleteCallback([self, ref, isText](bool isDragAndDrop) {
        if (self && ref) self->_OnPresetDragComplete(ref.Get(), isText, isDragAndDrop);
    });
}

void DesignToolbar::_OnPresetDragStart(DDraggableUIAdvanced* preset) {
    // Position and parent must be read before the move to the drag area, or _OnPresetDragComplete
    // would put the preset back in the wrong place. There is one pair of fields for all presets,
    // so they describe one drag at a time.
    _originPos = preset->transform()->localPosition();
    _originParent = preset->transform()->parent();
    if (m_DraggableTempAreaT) preset->transform()->SetParent(m_DraggableTempAreaT.Get(), true);
}

void DesignToolbar::_OnPresetDragComplete(DDraggableUIAdvanced* preset, bool isText, bool isDragAndDrop) {
    // A recording on the camera screen blocks drops, except while a GIF library is showing.
    if (GifPanel::IsGifRecording() && !GifLibraryShowing::Now())
        _ShowBubble(Locale::t("LABEL_19"), kRecordingHintSeconds);
    else if (isDragAndDrop) _DropPreset(preset, isText);
    // The preset goes home whether or not the drop was accepted, since only a copy becomes an
    // item. The parent comes first because the saved position is local to it.
    preset->transform()->SetParent(_originParent.Get(), false);
    preset->transform()->localPosition(_originPos);
}

void DesignToolbar::_DropPreset(DDraggableUIAdvanced* preset, bool isText) {
    // This runs before the checks below, so the callback is also called for a drop that they then
    // reject.
    if (_onBeforeAddScreenItem) _onBeforeAddScreenItem();
    // Get only looks up a gizmo that already exists. Until one of this name has been made, a drop
    // adds nothing.
    DFreeTransformHandler* gizmo = DFreeTransformHandler::Get(m_FreeTransformHandlerName);
    if (!gizmo || !m_OnScreenItemTargetLayerRT) return;
    if (!gizmo->CheckRaycast(m_ValidDragAndDropAreaGO.Get(), false, false)) return;
    engine::RectTransform* item = CopyPreset(preset, isText, nullptr);
    item->SetParent(m_OnScreenItemTargetLayerRT.Get(), true);
    // The pointer decides where the item lands, replacing the position copied from the preset. The
    // scale is set back to 1 after the change of parent, so of the copied pose the rotation is
    // what matters from here on.
    const engine::Vector3 at = RectTransformUtil::MousePointToAnchoredPosition(m_OnScreenItemTargetLayerRT.Get());
    item->anchoredPosition({at.x, at.y});
    item->localScale({1, 1, 1});
    item->gameObject()->Name(DesignItemName::Next(isText ? "Text-" : "Shape-"));
    auto* target = item->gameObject()->AddComponent<DFreeTransformTarget>();
    target->m_FreeTransformHandlerName = m_FreeTransformHandlerName;
    target->m_TextEditable = isText;
    OpenGizmoOn(gizmo, item);
    // Text editing opens at once, but only if the gizmo really took this item. Otherwise the
    // toggle would act on whatever else it is holding.
    if (isText && gizmo->m_ToggleTextEditing && gizmo->m_TargetUIRectT.Get() == item)
        gizmo->m_ToggleTextEditing->SetToggle(true);
}

void DesignToolbar::SetImageByPathOrGifUrl(bool setGifToBG, const std::string& filePath,
                                           GifDisplayItem* gifDisplayItem) {
    if (_onBeforeAddScreenItem) _onBeforeAddScreenItem();
    // The background choice comes first, whatever the file's extension, and gifDisplayItem is used
    // only for a GIF added as an item. The extension test ignores case, so "A.GIF" goes to _AddGif
    // and "a.png" to _AddPicture.
    if (setGifToBG) _PlayOnBackground(filePath);
    else if (IsGifPath(filePath)) _AddGif(filePath, gifDisplayItem);
    else _AddPicture(filePath);
}

void DesignToolbar::_PlayOnBackground(const std::string& filePath) {
    if (!m_ImageBG) return;
    SetLibraryGifDecodeSettings();
    // The background object's own name is the player's key. ResetImageBGToDefault looks the player
    // up by the same name, so renaming the object in between would leave the GIF playing.
    const std::string playerName = m_ImageBG->gameObject()->Name();
    Lkp::iPlayGif(filePath, m_ImageBG.Get(), playerName, Lkp::OnProgress{}, false);
    engine::Ref<engine::Image> bg = m_ImageBG;
    // The frame's width and height are first known here, so fitting the image waits for this
    // callback. The anchors are brought to the centre before the size is set, because sizeDelta is
    // the plain size only when both anchors meet in one point.
    Lkp::Instance().SetPlayerOnFirstFrame(playerName, [bg](const LoopkitPlayerComponent::FirstGifFrame& first) {
        if (!bg) return;
        bg->rectTransform()->anchorMin({0.5f, 0.5f});
        bg->rectTransform()->anchorMax({0.5f, 0.5f});
        if (auto* display = bg->GetComponent<DImageDisplayHandler>())
            display->SetImage(bg.Get(), static_cast<float>(first.width), static_cast<float>(first.height));
        // All three channels must be below 0.2. The default background of 32 / 255, about 0.125,
        // therefore turns to 0.5 grey, while a pure red of (1, 0, 0) keeps its colour.
        const engine::Color c = bg->color();
        if (c.r < kDarkBackground && c.g < kDarkBackground && c.b < kDarkBackground) bg->color(kGreyBehindGif);
    });
}

engine::Ref<engine::Texture2D> DesignToolbar::LoadItemPicture(const std::string& filePath) {
    // Returns null if the file can't be loaded or the resize gives nothing, so callers must test
    // the result. The texture belongs to the caller, who has to destroy it or hand it to an item.
    engine::Ref<engine::Texture2D> texture = FilePathName::Instance().LoadImage(filePath);
    if (texture && (texture->width() > kLongestPictureSide || texture->height() > kLongestPictureSide)) {
        engine::Ref<engine::Texture2D> small =
            Rastel::ImageResizeAndRotate::ResizeAndRotate_GraphicsBlit(texture.Get(), kLongestPictureSide);
        // The full-size texture is no longer needed once the smaller one exists, and nothing else
        // would release it.
        engine::Object::DestroyImmediate(texture.Get());
        texture = small;
    }
    return texture;
}

void DesignToolbar::_AddPicture(const std::string& filePath) {
    engine::Ref<engine::Texture2D> texture = LoadItemPicture(filePath);
    // An unreadable picture leaves no empty item behind; the user hears why instead.
    if (!texture || !m_OnScreenItemTargetLayerRT) {
        // Reached when the picture loaded but there is no item layer: no item will take the
        // texture over, so it is released here.
        if (texture) engine::Object::DestroyImmediate(texture.Get());
        _ShowOkDialog("LABEL_85");
        return;
    }
    // The "Pic-" prefix does more than name the item. RemoveItem destroys the texture only for
    // names that start with it, so a different prefix here would leak the loaded picture.
    engine::RectTransform* item = NewItemObject(DesignItemName::Next("Pic-"), m_OnScreenItemTargetLayerRT.Get());
    auto* raw = item->gameObject()->AddComponent<engine::RawImage>();
    item->gameObject()->AddComponent<DFreeTransformTarget>()->m_FreeTransformHandlerName = m_FreeTransformHandlerName;
    raw->texture(texture.Get());
    raw->SetNativeSize();
    OpenGizmoOn(DFreeTransformHandler::Get(m_FreeTransformHandlerName), item);
}

void DesignToolbar::_AddGif(const std::string& filePath, GifDisplayItem* gifDisplayItem) {
    if (!m_OnScreenItemTargetLayerRT) return;
    engine::RectTransform* item = NewItemObject(DesignItemName::Next("Gif-"), m_OnScreenItemTargetLayerRT.Get());
    auto* raw = item->gameObject()->AddComponent<engine::RawImage>();
    item->gameObject()->AddComponent<DFreeTransformTarget>()->m_FreeTransformHandlerName = m_FreeTransformHandlerName;
    CopyGifDisplayItem(item->gameObject(), gifDisplayItem);
    SetLibraryGifDecodeSettings();
    // The item's name is the key of its player, both for the first-frame callback below and for
    // iClearPlayer in RemoveItem. It must not change while the GIF plays.
    const std::string name = item->gameObject()->Name();
    Lkp::iPlayGif(filePath, raw, name, Lkp::OnProgress{}, false);
    engine::Ref<engine::RawImage> rawRef(raw);
    engine::Ref<DesignToolbar> self(this);
    // The native size depends on the first frame, so the gizmo opens only now, around the final
    // size. It is looked up by name at this point, and without one the item is still added and
    // sized.
    Lkp::Instance().SetPlayerOnFirstFrame(name, [self, rawRef](const LoopkitPlayerComponent::FirstGifFrame&) {
        if (!self || !rawRef) return;
        rawRef->SetNativeSize();
        OpenGizmoOn(DFreeTransformHandler::Get(self->m_FreeTransformHandlerName), rawRef->rectTransform());
    });
}

engine::GameObject* DesignToolbar::AddGifToOnScreenItemLayer(const std::string& gifPath, engine::Vector2 anchoredPosition,
                                                             engine::Vector3 eulerAngles, GifDisplayItem* gifDisplayItem) {
    // freeTransformHandler() may create the gizmo on this call, unlike _AddGif and _DropPreset,
    // which only look for an existing one.
    return AddGifToTargetLayer(gifPath, m_OnScreenItemTargetLayerRT.Get(), anchoredPosition, eulerAngles,
                               freeTransformHandler(), gifDisplayItem);
}

engine::GameObject* DesignToolbar::AddGifToTargetLayer(const std::string& gifPath, engine::Transform* targetLayerT,
                                                       engine::Vector2 anchoredPosition, engine::Vector3 eulerAngles,
                                                       DFreeTransformHandler* fTransformHandler,
                                                       GifDisplayItem* gifDisplayItem) {
    // Closing the current edit at the start lets the first-frame callback below put the gizmo
    // straight on the new item.
    if (fTransformHandler) fTransformHandler->FinishEditing(false);
    engine::RectTransform* item = NewItemObject(DesignItemName::Next("Gif-"), nullptr);
    auto* raw = item->gameObject()->AddComponent<engine::RawImage>();
    CopyGifDisplayItem(item->gameObject(), gifDisplayItem);
    // These items get a button instead of a DFreeTransformTarget: a click on it is what brings the
    // gizmo back to the item later.
    auto* button = item->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic(raw);
    auto* dButton = item->gameObject()->AddComponent<DButton>();
    dButton->m_Button(button);
    dButton->onClickAudioId.clear();
    engine::Ref<DFreeTransformHandler> gizmo(fTransformHandler);
    engine::Ref<engine::RectTransform> itemRef(item);
    dButton->SetOnClickAction(DButton::Action([gizmo, itemRef](DButton*) {
        // A click on the item already being edited is ignored, so its editing isn't closed and
        // started again.
        if (gizmo && itemRef && gizmo->m_TargetUIRectT.Get() != itemRef.Get()) OpenGizmoOn(gizmo.Get(), itemRef.Get());
    }));
    // The parent is set before the pose, since the anchored position is measured within the parent
    // and joining it could disturb values set earlier.
    if (targetLayerT) item->SetParent(targetLayerT, false);
    item->anchoredPosition(anchoredPosition);
    item->eulerAngles(eulerAngles);
    item->localScale({1, 1, 1});
    SetLibraryGifDecodeSettings();
    const std::string name = item->gameObject()->Name();
    Lkp::iPlayGif(gifPath, raw, name, Lkp::OnProgress{}, false);
    engine::Ref<engine::RawImage> rawRef(raw);
    Lkp::Instance().SetPlayerOnFirstFrame(name, [gizmo, rawRef](const LoopkitPlayerComponent::FirstGifFrame&) {
        // The item may have been removed before its first frame arrived. A missing gizmo is no
        // obstacle: the item still gets its native size, just without handles.
        if (!rawRef) return;
        rawRef->SetNativeSize();
        if (gizmo) gizmo->SetFreeTransform(rawRef->rectTransform(), true, true, true);
    });
    // The caller gets the item before the first frame has set its size, so code that needs the
    // GIF's dimensions can't read them from it yet.
    return item->gameObject();
}

void DesignToolbar::RemoveItem(engine::GameObject* item) {
    if (!item) return;
    // The player is cleared while the item still exists and can give its name, which is the
    // player's key. The HasInstance test leaves the player manager alone if there is none.
    if (Lkp::HasInstance()) Lkp::iClearPlayer(item->Name());
    // A picture's texture was loaded for this one item, so it goes with it. Other items are left
    // out: a shape, for example, shares its sprite with the preset it was copied from.
    if (engine::AsciiCase::StartsWith(item->Name(), "Pic-"))
        if (auto* raw = item->GetComponent<engine::RawImage>(); raw && raw->texture())
            Destroy(raw->texture());
    Destroy(item);
}

void DesignToolbar::_ClearAllItems() {
    if (!m_OnScreenItemTargetLayerRT) return;
    engine::GameObject* layer = m_OnScreenItemTargetLayerRT->gameObject();
    engine::GameObject* background = m_ImageBG ? m_ImageBG->gameObject() : nullptr;
    // The walk covers inactive objects and all levels below the layer, so parts nested in an item
    // are visited too. The layer itself and the background, which may sit inside it, are kept, and
    // objects already on their way out are skipped so they aren't removed twice.
    for (engine::Transform* t : layer->GetComponentsInChildren<engine::Transform>(true)) {
        engine::GameObject* go = t->gameObject();
        if (go != layer && go != background && !go->IsDestroying()) RemoveItem(go);
    }
}

DFreeTransformHandler* DesignToolbar::freeTransformHandler() {
    // The gizmo is found or made on first use and then cached. A cached one that has since been
    // destroyed tests as empty, so the search starts again.
    if (_freeTransformHandler) return _freeTransformHandler.Get();
    // A gizmo of the name belongs to whoever made it first (the camera screen makes its own) and
    // keeps that maker's answers.
    if (DFreeTransformHandler* existing = DFreeTransformHandler::Get(m_FreeTransformHandlerName)) {
        _freeTransformHandler = existing;
        return existing;
    }
    DFreeTransformHandler* gizmo = DFreeTransformHandler::Create(m_FreeTransformHandlerName, m_TransformHandlerLayerRT.Get());
    if (!gizmo) return nullptr;
    _freeTransformHandler = gizmo;
    engine::Ref<DesignToolbar> self(this);
    engine::Ref<DFreeTransformHandler> g(gizmo);
    gizmo->SetOnDropInTrashBinCallback([g](engine::GameObject* item) {
        // The gizmo lets go of the item before it is destroyed; in the other order it would finish
        // editing on a dying object.
        if (g) g->FinishEditing(false);
        RemoveItem(item);
    });
    gizmo->SetOnTrashBinButtonClickCallback([self, g] {
        DDialog* dialog = DDialog::Create(DTopCanvas::Instance() ? DTopCanvas::Instance()->transform() : nullptr);
        if (!dialog) return;
        dialog->Setup("", Locale::t("LABEL_124"), engine::TextAnchor::UpperCenter);
        dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([self, g](DButton*) {
                              // As with a single item, editing ends before the items go. The No
                              // button has no action, so it changes nothing.
                              if (g) g->FinishEditing(false);
                              if (self) self->_ClearAllItems();
                          }));
        dialog->AddButton(Locale::t("LABEL_No"));
        dialog->Show();
    });
    gizmo->SetOnSetFreeTransformCallback([g](bool enabled, engine::RectTransform* rectT) {
        // Only an attempt made while the gizmo is disabled brings up the question.
        if (enabled) return;
        DDialog* dialog = DDialog::Create(DTopCanvas::Instance() ? DTopCanvas::Instance()->transform() : nullptr);
        if (!dialog) return;
        dialog->Setup("", Locale::t("LABEL_115"), engine::TextAnchor::UpperCenter);
        engine::Ref<engine::RectTransform> target(rectT);
        dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([g, target](DButton*) {
                              if (!g || !target) return;
                              // Yes switches the gizmo on and repeats the attempt on the same item
                              // with the gizmo's current move, rotate and scale flags. m_Enable
                              // has to be set first, or the repeated call would meet the disabled
                              // gizmo again.
                              g->m_Enable = true;
                              g->SetFreeTransform(target.Get(), g->m_CanMove, g->m_CanRotate, g->m_CanScale);
                          }));
        dialog->AddButton(Locale::t("LABEL_No"));
        dialog->Show();
    });
    gizmo->SetOnFinishEditingCallback([] {});
    gizmo->m_HandleDesignToolbar = m_HandleDesignToolbar;
    // Each entry ties a side button's name to the toolbar field that decides whether it shows. A
    // button that the gizmo lacks is skipped.
    const std::pair<const char*, bool> sideButtons[] = {{"CloneCamPreview", m_ShowCamOnTopButton},
                                                        {"DesignToolbar", m_ShowDesignToolbarButton},
                                                        {"GifToolBar", m_ShowGifToolbarButton}};
    for (const auto& [name, show] : sideButtons)
        if (const DFreeTransformHandler::SideBarButton* side = gizmo->GetSideBarButton(name); side && side->dButton)
            side->dButton->gameObject()->SetActive(show);
    return gizmo;
}

void DesignToolbar::ResetImageBGToDefault() {
    DDialog* dialog = DDialog::Create(DTopCanvas::Instance() ? DTopCanvas::Instance()->transform() : nullptr);
    if (!dialog) return;
    dialog->Setup("", Locale::t("LABEL_152"), engine::TextAnchor::UpperCenter);
    // The dialog may outlive the toolbar, so the action holds a Ref to the background image alone
    // and needs nothing else from the toolbar.
    engine::Ref<engine::Image> bg = m_ImageBG;
    dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([bg](DButton*) {
                          if (!bg) return;
                          const std::string name = bg->gameObject()->Name();
                          // The player is stopped before the sprite is emptied, so no later frame
                          // can land on the restored background. A background that isn't playing a
                          // GIF has no entry under this name and skips the call.
                          if (Lkp::HasInstance() && Lkp::Instance().m_GifPlayerDict.count(name)) Lkp::iClearPlayer(name);
                          if (DTopCanvas* top = DTopCanvas::Instance())
                              bg->rectTransform()->sizeDelta({top->SizeDeltaX(), top->SizeDeltaY()});
                          bg->sprite(nullptr);
                          bg->color(kDefaultBackground);
                      }));
    dialog->AddButton(Locale::t("LABEL_No"));
    dialog->Show();
}

void DesignToolbar::_ShowOkDialog(const std::string& messageLabel) {
    DDialog* dialog = DDialog::Create(DTopCanvas::Instance() ? DTopCanvas::Instance()->transform() : nullptr);
    if (!dialog) return;
    dialog->Setup("", Locale::t(messageLabel), engine::TextAnchor::UpperCenter);
    dialog->AddButton(Locale::t("LABEL_Ok"));
    dialog->Show();
}

void DesignToolbar::ImportImage() {
    CommonPermissionHandler* permissions = CommonPermissionHandler::Instance();
    if (!permissions) return;
    engine::Ref<DesignToolbar> self(this);
    // Import runs in three steps that each finish later: the permission answer, the picker, then
    // _OnPicked. The toolbar can disappear between them, so self is tested in each callback.
    // Limited access is enough to go on.
    permissions->RequestExternalSDPermission(
        true,
        [self](Medialoom::Permission answer) {
            if (!self || (answer != Medialoom::Permission::Granted && answer != Medialoom::Permission::Limited)) return;
            Medialoom::PickImage(
                [self](const std::optional<std::string>& path) {
                    // A picker that returns no path passes an empty string, which _OnPicked
                    // answers with a dialog.
                    if (self) self->_OnPicked(path.value_or(""));
                },
                Locale::t("LABEL_90"), "image/*", false, kTempSuffix, false);
        },
        false);
}

void DesignToolbar::_OnPicked(const std::string& path) {
    // The checks run from cheap to costly, and the first failure ends the import with a message.
    // "Photo.PNG" passes the extension test as ".png", while "notes.txt" stops at LABEL_86 before
    // the disk is touched.
    if (path.empty()) return _ShowOkDialog("LABEL_85");
    const std::string extension = engine::AsciiCase::ToLower(std::filesystem::path(path).extension().string());
    if (std::find(std::begin(kImportExtensions), std::end(kImportExtensions), extension) == std::end(kImportExtensions))
        return _ShowOkDialog("LABEL_86");
    // With an error_code, a file that can't be examined counts as not regular and gets the dialog,
    // where the other overload would throw.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return _ShowOkDialog("LABEL_85");
    // A GIF is only played later, on the decoder's threads: a damaged or oversized one is turned
    // away here, while the user can still be told.
    if (extension == ".gif") {
        const auto info = Lkp::GetGifInfo(path);
        if (!info || info->m_Width <= 0 || info->m_Height <= 0 ||
            !engine::PictureLimits::Fits(info->m_Width, info->m_Height))
            return _ShowOkDialog("LABEL_85");
    }
    // The desktop picker hands out the file itself, not a content address to copy out first.
    SetImageByPathOrGifUrl(false, path, nullptr);
}
