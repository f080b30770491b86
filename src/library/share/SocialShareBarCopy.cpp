// The bar's copy-link button: a local GIF is uploaded to the GIF service and looked up first.
#include "library/share/SocialShareBar.h"

#include "engine/core/Time.h"
#include "foundation/Common.h"
#include "foundation/Locale.h"
#include "gifcapture/WebAddress.h"
#include "library/giphy/GiphyManager.h"
#include "platform/Clipboard.h"
#include "ui/AudioPlayer.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"
#include "ui/DTopCanvas.h"

namespace {

constexpr float kToastTime = 3;
constexpr int kToastWidth = 350;
constexpr int kToastOffset = 70;
constexpr float kWaitAnimationTime = 2;

// Dialogs go on the top canvas when there is one; otherwise the bar's own transform stands in, so
// a dialog has a parent either way.
engine::Transform* DialogParent(engine::Transform* fallback) {
    DTopCanvas* top = DTopCanvas::Instance();
    return top ? top->transform() : fallback;
}

std::string Golden(const std::string& text) {
    return Common::ColorText(text, Common::GetCommonColor(Common::CommonColorEnum::GoldYellow));
}

// A link from the service is kept only when it is a web address; anything else counts as none.
std::string WebLinkOrNone(const std::string& link) { return WebAddress::IsHttpOrHttps(link) ? link : std::string(); }

}  // namespace

// A GIF that already has an id or a link goes straight to the link dialog. A local one asks first,
// because copying its link means uploading it. The id that _OnUploaded stores makes _isWebSource
// true, so a later press does not upload the same file again.
void SocialShareBar::Copy() {
    if (_isWebSource()) return _DoCopy();
    DDialog* dialog = DDialog::Create(DialogParent(transform()));
    if (!dialog) return;
    dialog->Setup(Locale::t("LABEL_67"), Locale::t("LABEL_68"));
    // The button's action may run long after this method has returned, so it holds a reference
    // that it tests before using the bar.
    const engine::Ref<SocialShareBar> self(this);
    dialog->AddButton(Locale::t("LABEL_Yes"), DButton::Action([self](DButton*) {
                          if (self) self->_Upload();
                      }));
    dialog->AddButton(Locale::t("LABEL_No"));
    dialog->Show();
}

// First step of the chain _Upload, _OnUploaded, _DoCopy. The wait dialog is built before the
// request starts and handed to both outcomes, which close it or turn it into the failure message.
// Without a dialog nothing is uploaded.
void SocialShareBar::_Upload() {
    _uploadCancelAt = engine::Time::time() + kUploadCancelAfter;
    DDialog* wait = DDialog::Create(DialogParent(transform()));
    if (!wait) return;
    wait->Setup(Locale::t("LABEL_37"), " . . . . . . ");
    const engine::Ref<SocialShareBar> self(this);
    const engine::Ref<DDialog> waitRef(wait);
    wait->TweenMessage(kWaitAnimationTime, 0, 0, engine::LoopMode::PingPong, [self, waitRef] {
        AudioPlayer::Play("di");
        // Cancel is enabled from this callback, so it comes with the first call past the deadline,
        // not at an exact moment. An upload begun at 40 s has its deadline at 55: a call at 55
        // still returns, the next one enables the button. The field then turns negative, so later
        // calls only play the sound.
        if (!self || self->_uploadCancelAt < 0 || engine::Time::time() <= self->_uploadCancelAt) return;
        self->_uploadCancelAt = -1;
        if (waitRef) waitRef->ModifyButton(0, nullptr, DButton::ButtonState::Normal);
    });
    // The dialog's first button, which is the index 0 that the callback above and _UploadFailed
    // pass to ModifyButton. Another button added before it would shift that index.
    wait->AddButton(Locale::t("LABEL_Cancel"), {}, DButton::ButtonState::Disabled);
    wait->Show();

    GiphyManager::Instance()->Upload(
        _gifPath,
        [self, waitRef](const GiphyUpload::Response& reply) {
            if (self) self->_OnUploaded(reply.data ? reply.data->id : std::string(), waitRef);
        },
        {},
        [self, waitRef] {
            if (self) self->_UploadFailed(waitRef);
        },
        this);
}

// Second step: the upload's reply is read only for an id, so the links need a lookup of their own.
// Both links are stored before the share info is written and _DoCopy runs, since _DoCopy reads
// them from the fields. The wait dialog closes before the link dialog opens.
void SocialShareBar::_OnUploaded(const std::string& gifId, const engine::Ref<DDialog>& wait) {
    _gifId = gifId;
    const engine::Ref<SocialShareBar> self(this);
    GiphyManager::Instance()->GetById(
        gifId,
        [self, wait](const GiphyGetById::Response& reply) {
            if (!self) return;
            // An answer without data counts as a failure, just like a request that fails.
            if (!reply.data) return self->_UploadFailed(wait);
            self->_gifUrl = WebLinkOrNone(reply.data->url);
            self->_gifBitlyUrl = WebLinkOrNone(reply.data->bitly_gif_url);
            self->_WriteShareInfo(self->_ShareKey());
            if (wait) wait->Close();
            self->_DoCopy();
        },
        [self, wait] {
            if (self) self->_UploadFailed(wait);
        },
        this);
}

// Turns the waiting dialog into the error message instead of opening a second one. Its button
// leaves the disabled state at once, without waiting out the 15 seconds. If the dialog is already
// gone, nothing is shown.
void SocialShareBar::_UploadFailed(const engine::Ref<DDialog>& wait) {
    if (!wait) return;
    wait->SetTitle(Common::ColorText(Locale::t("LABEL_71"), Common::GetCommonColor(Common::CommonColorEnum::DarkerRed)));
    wait->ModifyButton(0, nullptr, DButton::ButtonState::Highlighted);
}

// Needs at least one link and otherwise shows just a bubble, placed at the parent of the "more"
// button or at the bar when that button is not set. Past this check the dialog has one or two copy
// buttons, followed by Cancel.
void SocialShareBar::_DoCopy() {
    if (_gifBitlyUrl.empty() && _gifUrl.empty()) {
        engine::Transform* at = m_DBtnMore ? m_DBtnMore->transform()->parent() : transform();
        DBubbleMessage::ShowBubble(Locale::t("LABEL_42"), at, kToastTime, kToastWidth, kToastOffset, true);
        return;
    }
    std::string message;
    if (!_gifBitlyUrl.empty()) message += Golden(Locale::t("LABEL_92") + ":") + _gifBitlyUrl;
    // The line break is added only after a short link: with both links the text has two lines,
    // with the long one alone it starts without an empty line.
    if (!_gifUrl.empty()) message += (message.empty() ? "" : "\n") + Golden(Locale::t("LABEL_93") + ":") + _gifUrl;
    DDialog* dialog = DDialog::Create(DialogParent(transform()));
    if (!dialog) return;
    dialog->Setup(Locale::t("LABEL_69"), message, engine::TextAnchor::UpperLeft);
    const engine::Ref<SocialShareBar> self(this);
    // The helper borrows the local dialog by reference because it is called only within this
    // method. The click action inside it outlives the method, so it keeps its own copy of the
    // link.
    auto copyButton = [&](const std::string& labelKey, const std::string& link) {
        dialog->AddButton(Locale::t(labelKey), DButton::Action([self, link](DButton*) {
                              if (auto clipboard = platform::Clipboard::Current()) clipboard->SetText(link);
                              if (self)
                                  DBubbleMessage::ShowBubble(Locale::t("LABEL_41"), self->transform(),
                                                             self->transform()->parent(), kToastTime, kToastWidth,
                                                             kToastOffset, true);
                          }));
    };
    if (!_gifBitlyUrl.empty()) copyButton("LABEL_92", _gifBitlyUrl);
    if (!_gifUrl.empty()) copyButton("LABEL_93", _gifUrl);
    dialog->AddButton(Locale::t("LABEL_Cancel"));
    dialog->Show();
}
