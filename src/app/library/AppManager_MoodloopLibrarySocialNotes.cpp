// The GIF-library screen's social notes: a design editor over the screen, opened from the library,
// which in turn brings GIFs from the library into it as its background or as new items.
#include "app/library/AppManager_MoodloopLibrary.h"

#include "design/toolbar/DesignToolbar.h"
#include "engine/core/GameObject.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "foundation/ResourcesManager/PrefabLoader.h"
#include "foundation/UM_Wrapper.h"
#include "gifrecords/GifDisplayItem.h"
#include "library/screen/GifLibrary.h"
#include "ui/DButton.h"
#include "ui/DDialog.h"
#include "ui/DTopCanvas.h"

using Self = engine::Ref<AppManager_MoodloopLibrary>;

// The editor is created once and then reused while m_SocialNotes is set, so its close callback and
// button action are attached a single time. Later calls go straight to bringing it in.
void AppManager_MoodloopLibrary::_ShowSocialNotes() {
    if (!m_GifLibrary) return;
    if (!m_SocialNotes) {
        DesignToolbar* notes = DesignToolbar::Create(nullptr, ResourcesManager::PrefabLoader::ID::SocialNotes_Prefab);
        if (!notes) return;
        m_SocialNotes = notes;
        m_GifLibrary->m_SocialNotes = notes;
        DPlayerPref::LumoraShowDesignToolbarTipsAtBegin(false);
        const Self self(this);
        // _BringInSocialNotes switches the library off, so it has to be switched on again before
        // the editor goes; otherwise neither would be on the screen.
        notes->SetOnBeforeCloseOrHide([self] {
            if (self && self->m_GifLibrary) self->m_GifLibrary->gameObject()->SetActive(true);
        });
        if (notes->m_BtnShowGifLibraryToAddGif)
            notes->m_BtnShowGifLibraryToAddGif->AddOnClickAction(DButton::Action([self](DButton*) {
                if (self) self->_ShowAddGifDialog();
            }));
        notes->Setup();
    }
    _BringInSocialNotes(true);
}

// Dereferences m_GifLibrary at once, so callers check it first. The library is switched off only
// in the callback, not before the call, because ShowSocialNotes runs on the library itself. The
// banner is hidden when the editor is opened, but left alone when it returns with a picked GIF.
void AppManager_MoodloopLibrary::_BringInSocialNotes(bool hideBanner) {
    const Self self(this);
    m_GifLibrary->ShowSocialNotes([self, hideBanner] {
        if (!self || !self->m_GifLibrary) return;
        self->m_GifLibrary->gameObject()->SetActive(false);
        if (hideBanner) UM_Wrapper::iHideBanner();
    });
}

void AppManager_MoodloopLibrary::_ShowAddGifDialog() {
    DTopCanvas* top = DTopCanvas::Instance();
    DDialog* dialog = DDialog::Create(top ? top->transform() : nullptr);
    if (!dialog) return;
    dialog->Setup("", Locale::t("LABEL_153", {"@name1", "GIF"}), engine::TextAnchor::UpperCenter);
    const Self self(this);
    // Makes two buttons from one body: true uses the GIF as the background, false adds it as a new
    // item. The flag is captured by value and travels through to SetImageByPathOrGifUrl.
    for (const bool setGifToBG : {true, false})
        dialog->AddButton(Locale::t(setGifToBG ? "LABEL_154" : "LABEL_155"),
                          DButton::Action([self, setGifToBG](DButton*) {
                              // The editor may have gone while the dialog was open, and then there
                              // is nothing to add a GIF to.
                              if (!self || !self->m_SocialNotes) return;
                              self->m_SocialNotes->Hide();
                              self->_ShowGifLibraryToAddGif(setGifToBG);
                          }));
    dialog->Show();
}

// Puts the library into picking mode. A GIF from the gallery comes with its path alone, so the
// item is passed as null; a library cell passes its full-size path and itself. Both routes end in
// _AddGifToSocialNotes.
void AppManager_MoodloopLibrary::_ShowGifLibraryToAddGif(bool setGifToBG) {
    if (!m_GifLibrary) return;
    m_GifLibrary->gameObject()->SetActive(true);
    const Self self(this);
    m_GifLibrary->SetOnGalleryGifSelectCallback([self, setGifToBG](const std::string& path, engine::Transform*) {
        if (self) self->_AddGifToSocialNotes(setGifToBG, path, nullptr);
    });
    m_GifLibrary->SetAddGifToSocialNotesCallback([self, setGifToBG](GifDisplayItem* cell) {
        if (self && cell) self->_AddGifToSocialNotes(setGifToBG, cell->m_FullsizePath, cell);
    });
}

// Ends picking mode; without this a later selection in the library would still be sent to the
// editor.
void AppManager_MoodloopLibrary::_CancelAddGifToSocialNotesCallbacks() {
    if (!m_GifLibrary) return;
    m_GifLibrary->SetOnGalleryGifSelectCallback(nullptr);
    m_GifLibrary->SetAddGifToSocialNotesCallback(nullptr);
}

void AppManager_MoodloopLibrary::_AddGifToSocialNotes(bool setGifToBG, const std::string& gifPath,
                                                      GifDisplayItem* gifDisplayItem) {
    if (!m_GifLibrary || !m_SocialNotes) return;
    // The editor is brought in before the image is set on it. The callbacks are dropped
    // afterwards, so each trip to the library adds one GIF.
    _BringInSocialNotes(false);
    m_SocialNotes->SetImageByPathOrGifUrl(setGifToBG, gifPath, gifDisplayItem);
    _CancelAddGifToSocialNotesCallbacks();
}
