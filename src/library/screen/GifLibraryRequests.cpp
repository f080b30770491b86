// The GIF library's requests: the card of each mode, search, emoji and trending pages with their
// continuations, the two id-list modes and the favourites list.
#include <algorithm>

#include "engine/Debug.h"
#include "foundation/DPlayerPref.h"
#include "foundation/Locale.h"
#include "library/ServiceSetting.h"
#include "library/screen/GifLibrary.h"
#include "platform/SettingsStore.h"
#include "platform/http/Url.h"
#include "ui/DBubbleMessage.h"
#include "ui/DDialog.h"

namespace {

// Each of these characters, typed in the search field, counts as a comma: "cat/dog" becomes
// "cat,dog" and is searched as two keywords.
constexpr const char* kSearchSeparators = ";:'/?><|[]{}()-_+=*&^%$#@!~\"";
// U+FF0C in UTF-8. Its three bytes can't stand in the list above, which is compared byte by byte,
// so it is replaced as a string.
constexpr const char* kFullWidthComma = "\xEF\xBC\x8C";
constexpr std::size_t kQuotedInputLength = 100;

// Goes on searching behind the inserted text, so a replacement holding the pattern is not replaced
// again. One pass turns four spaces into two, which is why Collapse repeats it. The pattern must
// not be empty: find would match everywhere and the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Repeats the replacement until the pattern is gone ("   " and ",,," shrink to one).
void Collapse(std::string& text, const std::string& pair, const std::string& single) {
    while (text.find(pair) != std::string::npos) ReplaceAll(text, pair, single);
}

// Both kinds of comma must be unified before the runs shrink. "cat; dog!!" becomes "cat, dog,,"
// and then "cat, dog,". Cleaning a cleaned text changes nothing, so a follow-up request can pass
// the result through here again.
std::string CleanSearchText(std::string text) {
    // Working on single bytes is fine for UTF-8 input: the separators are ASCII, and the bytes of
    // longer characters are all 0x80 or above.
    for (char& c : text)
        if (std::string_view(kSearchSeparators).find(c) != std::string_view::npos) c = ',';
    ReplaceAll(text, kFullWidthComma, ",");
    Collapse(text, "  ", " ");
    Collapse(text, ",,", ",");
    return text;
}

// "|a|b|" -> a, b; an empty text is an empty list.
std::vector<std::string> SplitIds(const std::string& stored) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= stored.size()) {
        // Without a further '|' find gives npos, which min turns into the end of the text, so a
        // last id with no closing bar is kept as well.
        const std::size_t end = std::min(stored.find('|', start), stored.size());
        // Drops the empty pieces that leading, closing or doubled bars leave.
        if (end > start) ids.push_back(stored.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

// The first count characters (not bytes) of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t count, bool& cut) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted; the first byte of a
        // character is.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Tested before counting, so the cut falls on the first byte of the character after the
        // last one wanted. "añb" with a count of 2 stops at byte 3 and gives "añ"; a text of
        // exactly count characters comes back whole with cut false.
        if (characters == count) {
            cut = true;
            return text.substr(0, i);
        }
        ++characters;
    }
    cut = false;
    return text;
}

// A missing rendition becomes an empty address, which _SetGifUrls takes as the sign to try the
// next one.
template <class Rendition>
std::string UrlOf(const std::optional<Rendition>& rendition) {
    return rendition ? rendition->url : std::string();
}

}  // namespace

// Splits at commas alone, so "funny cat" stays one keyword. The list has at least one entry: when
// no part is usable the whole cleaned text goes in, as with "!!!", which cleans to "," and is
// searched as that.
std::vector<std::string> GifLibrary::SearchKeywords(const std::string& inputText) {
    const std::string cleaned = CleanSearchText(inputText);
    std::vector<std::string> keywords;
    if (cleaned.find(',') != std::string::npos) {
        std::size_t start = 0;
        while (start <= cleaned.size()) {
            const std::size_t end = std::min(cleaned.find(',', start), cleaned.size());
            std::string part = cleaned.substr(start, end - start);
            // A lone space is left between commas by input such as "cat, ,dog"; collapsing does
            // not remove it.
            if (!part.empty() && part != " ") keywords.push_back(std::move(part));
            start = end + 1;
        }
    }
    if (keywords.empty()) keywords.push_back(cleaned);
    return keywords;
}

// Takes a snapshot of the request about to be sent: mode, keyword, limit and offset. It is
// compared with the card of the listed results to spot repeats. Trending and the id lists get an
// empty keyword and ignore displayIndexOffset. Emoji mode counts as stickers whatever the toggle
// says, matching the choice made in _SearchAPI.
GifLibrarySearchCard GifLibrary::_Card(ApiType type, const std::string& keyword, int displayIndexOffset) const {
    GifLibrarySearchCard card;
    card.m_ApiType = type;
    card.m_IsSticker = type == ApiType::Emoji || (m_DToggleSticker && m_DToggleSticker->IsOn());
    const bool searches = type == ApiType::Search || type == ApiType::Emoji;
    card.m_Keyword = searches ? keyword : std::string();
    card.m_ResultLimit = CurrentApiResultLimit();
    card.m_ResultOffset = CurrentApiResultOffset() + (searches ? displayIndexOffset : 0);
    return card;
}

// Returns false when the card equals that of the list already shown, and the caller then sends
// nothing. Continuations skip the offset reset, because the reply handler has just raised the
// offset for them.
bool GifLibrary::_PrepareRequest(GifLibrarySearchCard& card, bool isSubCalls) {
    if (_lastSearchCard && _lastSearchCard->IsEqual(card)) return false;
    if (!isSubCalls && _lastSearchCard && _lastSearchCard->CheckResetSearchOffset(card)) {
        // The card was built with the old offset, so the paging state and the card have to be set
        // to 0 together.
        CurrentApiResultOffset(0);
        card.m_ResultOffset = 0;
    }
    return true;
}

// Marks the results being listed as the current ones. It has to run before the new items are
// added, since it empties the list they are appended to.
void GifLibrary::_SetLastCard(const GifLibrarySearchCard& card, bool replaceList) {
    _lastSearchCard = std::make_unique<GifLibrarySearchCard>(card);
    if (replaceList) m_GifItemDataList.clear();
}

void GifLibrary::SearchEnter(bool) {
    _CallingApiAnimation(m_DBtnSearchEnter.Get());
    _CallingApiAnimation(m_DBtnSearch.Get());
    const std::string text = m_InputField ? m_InputField->text() : std::string();
    if (text.empty()) {
        if (m_InputField)
            DBubbleMessage::ShowBubble(Locale::t("LABEL_95"), m_InputField->transform(),
                                       m_SearchBarGO ? m_SearchBarGO->transform() : transform(), 2, 540);
        // Nothing is requested for an empty text, so the offset goes back to that of the results
        // still listed.
        if (_lastSearchCard) CurrentApiResultOffset(_lastSearchCard->m_ResultOffset);
        return;
    }
    std::string head = text.substr(0, 4);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    if (head == "http") {
        // An address opens one GIF directly and has no further pages, so with this flag set the
        // not-found message comes instead.
        if (_isNextOrPreviousButton)
            _ResultNotFound();
        else
            ShowGif(nullptr, text);
        return;
    }
    _apiType = ApiType::Search;
    _SearchAPI(text, false, 0);
    ResultOffsetSearchBarInOut(true, false);
}

// Starts the request one frame later, by which time the library may be gone, hence the check of
// self. An empty keyword repeats the one kept in _emojiKeyword.
void GifLibrary::SearchEmoji(const std::string& keyword) {
    const engine::Ref<GifLibrary> self(this);
    DrovDemoAnimation::WaitFrames(1, [self, keyword] {
        if (!self) return;
        if (self->_lastClickedEmojiDButton) self->_CallingApiAnimation(self->_lastClickedEmojiDButton.Get());
        self->_apiType = ApiType::Emoji;
        if (!keyword.empty()) self->_emojiKeyword = keyword;
        self->_SearchAPI(self->_emojiKeyword, false, 0);
    });
}

// Sends one search, either the first of a page (isSubCalls false, offset 0) or a continuation that
// fills the places still empty, with displayIndexOffset the number already filled. The reply
// handler calls back in here until the page is full or the results run out.
void GifLibrary::_SearchAPI(const std::string& inputText, bool isSubCalls, int displayIndexOffset) {
    GifLibrarySearchCard card = _Card(_apiType, inputText, displayIndexOffset);
    if (!_PrepareRequest(card, isSubCalls)) return;
    _currToEndCount = 0;
    GiphyManager* client = _GiphyManager();
    if (!client) return;
    const std::string cleanText = CleanSearchText(inputText);
    const std::vector<std::string> keywords = SearchKeywords(inputText);
    _ShowAdBanner();
    _apiCalled = true;
    const engine::Ref<GifLibrary> self(this);
    // The same condition that sets m_IsSticker in _Card. The two must agree, or a stored card
    // would describe the other kind of result.
    if ((m_DToggleSticker && m_DToggleSticker->IsOn()) || _apiType == ApiType::Emoji) {
        client->Search_Sticker(
            keywords,
            [self, card, cleanText, isSubCalls, displayIndexOffset](const GiphyStickerSearch::Response& reply) {
                if (self) self->_OnSearchReply(reply, card, cleanText, isSubCalls, displayIndexOffset);
            },
            [] { engine::Debug::LogWarning("Giphy Search_Sticker API onFail."); }, gameObject());
    } else {
        client->Search(
            keywords,
            [self, card, cleanText, isSubCalls, displayIndexOffset](const GiphySearch::Response& reply) {
                if (self) self->_OnSearchReply(reply, card, cleanText, isSubCalls, displayIndexOffset);
            },
            [] { engine::Debug::LogWarning("Giphy Search API onFail."); }, gameObject());
    }
}

// Serves GIF and sticker replies alike, as both have the same data and pagination fields.
template <class Response>
void GifLibrary::_OnSearchReply(const Response& reply, const GifLibrarySearchCard& card, const std::string& cleanText,
                                bool isSubCalls, int displayIndexOffset) {
    if (!reply.pagination) return;
    const GiphyPagination& page = *reply.pagination;
    SetResultOffsetSliderBar(page.total_count, CurrentApiResultOffset());
    // Places filled so far, counting earlier replies for this page and capped at the page size.
    const int shown = std::min(m_DisplayCount, page.count + displayIndexOffset);
    // Asks for more while the page has gaps and the service has further results. With 30 places
    // and a first reply of 25 out of 100, shown is 25 and a continuation follows; if that brings
    // 25 more, shown is capped at 30 and the asking stops.
    if (!reply.data.empty() && page.count > 0 && shown < m_DisplayCount && page.offset + page.count < page.total_count) {
        // Raised just while the continuation is prepared, then put back, so paging still counts
        // from the start of this page. As shown is a running total, a third request starts at the
        // right place too.
        CurrentApiResultOffset(CurrentApiResultOffset() + shown);
        _SearchAPI(cleanText, true, shown);
        CurrentApiResultOffset(CurrentApiResultOffset() - shown);
    } else {
        _CheckIfBeginOrEndOfApiResult(displayIndexOffset + page.count, _apiType);
    }
    // Leaves before _SetLastCard, so the former list and its card stay as they were.
    if (reply.data.empty()) {
        engine::Debug::Log(card.m_IsSticker ? "Giphy Search_Sticker API error response."
                                            : "Giphy Search API Result Not Found.");
        _ResultNotFound();
        return;
    }
    // The first reply of a page replaces the list; continuations append to it.
    if (!isSubCalls) _SetLastCard(card, true);
    _AddReplyItems(reply.data);
    PlayGifs(m_GifItemDataList, displayIndexOffset);
}

void GifLibrary::_Trending(bool isSubCalls, int displayIndexOffset) {
    _apiType = ApiType::Trending;
    GifLibrarySearchCard card = _Card(ApiType::Trending, "", displayIndexOffset);
    if (!_PrepareRequest(card, isSubCalls)) return;
    _currToEndCount = 0;
    // Comes after the card check, so a tap that asks for the page already listed does not animate
    // the button.
    _CallingApiAnimation(m_DBtnTrending.Get());
    GiphyManager* client = _GiphyManager();
    if (!client) return;
    _ShowAdBanner();
    _apiCalled = true;
    const engine::Ref<GifLibrary> self(this);
    auto onFail = [] { engine::Debug::LogWarning("Giphy Trending API onFail."); };
    if (m_DToggleSticker && m_DToggleSticker->IsOn())
        client->Trending_Sticker(
            [self, card, isSubCalls, displayIndexOffset](const GiphyStickerTrending::Response& reply) {
                if (self) self->_OnTrendingReply(reply, card, isSubCalls, displayIndexOffset);
            },
            onFail, gameObject());
    else
        client->Trending(
            [self, card, isSubCalls, displayIndexOffset](const GiphyTrending::Response& reply) {
                if (self) self->_OnTrendingReply(reply, card, isSubCalls, displayIndexOffset);
            },
            onFail, gameObject());
}

template <class Response>
void GifLibrary::_OnTrendingReply(const Response& reply, const GifLibrarySearchCard& card, bool isSubCalls,
                                  int displayIndexOffset) {
    // Unlike a search, an empty trending reply passes without a message.
    if (reply.data.empty() || !reply.pagination) return;
    const GiphyPagination& page = *reply.pagination;
    int total = page.total_count;
    // A total no larger than the reply itself says nothing about further pages, so the slider gets
    // the stored maximum instead: 25 items with a total_count of 25 do not end the range at 25.
    if (static_cast<int>(reply.data.size()) >= page.total_count) total = DPlayerPref::LumoraGiphyGifTotalCountMax();
    SetResultOffsetSliderBar(total, CurrentApiResultOffset());
    const int reached = displayIndexOffset + page.count;
    // No comparison with the total here, since that figure may be unusable; a reply with a count
    // of 0 ends the continuations.
    if (page.count > 0 && reached < m_DisplayCount) {
        CurrentApiResultOffset(CurrentApiResultOffset() + reached);
        _Trending(true, reached);
        CurrentApiResultOffset(CurrentApiResultOffset() - reached);
    } else {
        _CheckIfBeginOrEndOfApiResult(reached, _apiType);
    }
    if (!isSubCalls) _SetLastCard(card, true);
    _AddReplyItems(reply.data);
    PlayGifs(m_GifItemDataList, displayIndexOffset);
}

// An item without images passes on four empty addresses, and _SetGifUrls then leaves it out.
template <class Item>
void GifLibrary::_AddReplyItems(const std::vector<Item>& items) {
    for (const Item& item : items) {
        std::string small, wide, original, preview;
        if (item.images) {
            small = UrlOf(item.images->fixed_width_small);
            wide = UrlOf(item.images->fixed_width);
            original = UrlOf(item.images->original);
            preview = UrlOf(item.images->preview_gif);
        }
        _SetGifUrls(item.id, small, wide, original, preview, item.bitly_gif_url);
    }
}

// Picks the preview in the order preferred width, other width, preview rendition, and falls back
// to the 200 width for the full size. An item that lacks either one is skipped, so the list can
// end up shorter than the reply.
void GifLibrary::_SetGifUrls(const std::string& gifId, const std::string& urlW100, const std::string& urlW200,
                             const std::string& urlFullsize, const std::string& urlPreview, const std::string& bitlyUrl) {
    std::string preview = m_UseSmallPreview ? urlW100 : urlW200;
    if (preview.empty()) preview = m_UseSmallPreview ? urlW200 : urlW100;
    if (preview.empty()) preview = urlPreview;
    const std::string& fullsize = urlFullsize.empty() ? urlW200 : urlFullsize;
    if (preview.empty() || fullsize.empty()) return;
    m_GifItemDataList.push_back({gifId, preview, fullsize, bitlyUrl});
}

void GifLibrary::MyFavorites() { _RunIdListMode(ApiType::MyFavorites); }

void GifLibrary::EditorSelections() { _RunIdListMode(ApiType::EditorSelections); }

// Pages through a list of ids held on this side and asks the service just for the ids of the
// current page.
void GifLibrary::_RunIdListMode(ApiType type) {
    const bool favorites = type == ApiType::MyFavorites;
    // Both are noted first, because the mode is overwritten below and _PrepareRequest may set the
    // offset to 0.
    const ApiType previousMode = _apiType;
    const int previousOffset = CurrentApiResultOffset();
    _apiType = type;
    GifLibrarySearchCard card = _Card(type, "", 0);
    if (!_PrepareRequest(card, false)) return;

    const std::vector<std::string>& list = favorites ? GetMyFavoriteGifs() : GetEditorSelectionGifs();
    const int size = static_cast<int>(list.size());
    int offset = CurrentApiResultOffset();
    // Ids left after this page. With 70 ids, 30 places and offset 30, 10 remain and take is 30; at
    // offset 60 nothing remains and take is 10.
    _currToEndCount = std::max(0, size - offset - m_DisplayCount);
    int take = std::clamp(m_DisplayCount, 0, std::max(0, size - offset));
    // The list may have shrunk below the offset, for instance when favourites were removed. With
    // 40 ids, 30 places and offset 60 the page moves back to offset 10 and takes 30. The card has
    // to follow, as it was built with the old offset.
    if (size < offset) {
        offset = std::max(0, size - m_DisplayCount);
        CurrentApiResultOffset(offset);
        card.m_ResultOffset = offset;
        take = std::clamp(m_DisplayCount, 0, size - offset);
    }
    // A copy, because the reply handlers use the ids later, when the list itself may have changed.
    // The clamping above keeps the range inside the list.
    const std::vector<std::string> ids(list.begin() + offset, list.begin() + offset + take);
    if (!ids.empty()) {
        SetResultOffsetSliderBar(size, offset);
        _CallingApiAnimation(favorites ? m_DBtnMyFavorites.Get() : m_DBtnEditorSelections.Get());
        _GetGifByIDs(ids, card);
        return;
    }
    _ShowMessage("", Locale::t(favorites ? "LABEL_96" : "LABEL_94"), Locale::t("LABEL_Ok"));
    // An empty favourites page gives the former mode and offset back; the editor's list stays the
    // chosen mode.
    if (favorites) {
        _apiType = previousMode;
        CurrentApiResultOffset(previousOffset);
    }
    _currToEndCount = 0;
}

// Lists the GIFs of the given ids. An empty reply leaves the current list alone, while a partial
// reply or a failed request is filled up with entries built from the ids themselves.
void GifLibrary::_GetGifByIDs(const std::vector<std::string>& ids, const GifLibrarySearchCard& card) {
    GiphyManager* client = _GiphyManager();
    if (!client) return;
    _ShowAdBanner();
    _apiCalled = true;
    const engine::Ref<GifLibrary> self(this);
    client->GetByIds(
        ids,
        [self, ids, card](const GiphyGetByIds::Response& reply) {
            if (!self) return;
            if (reply.data.empty()) {
                engine::Debug::Log("Giphy GetByIds API error response.");
                self->_ResultNotFound();
                return;
            }
            std::vector<std::string> missing;
            if (reply.data.size() != ids.size()) {
                engine::Debug::LogWarning("------> Gif count not match!!!" + std::to_string(ids.size()) + " vs " +
                                          std::to_string(reply.data.size()));
                // The ids left out of the reply are appended after its items: asking for a, b, c
                // and getting a, c lists a, c, b.
                for (const std::string& id : ids)
                    if (std::none_of(reply.data.begin(), reply.data.end(), [&](const auto& item) { return item.id == id; }))
                        missing.push_back(id);
            }
            self->_CheckIfBeginOrEndOfApiResult(reply.pagination ? reply.pagination->count : 0, self->_apiType);
            self->_SetLastCard(card, true);
            self->_AddReplyItems(reply.data);
            for (const std::string& id : missing) self->_AddMediaItem(id);
            self->PlayGifs(self->m_GifItemDataList, 0);
        },
        [self, ids, card] {
            engine::Debug::LogWarning("Giphy GetByIds API onFail: " + std::to_string(ids.size()));
            if (!self || ids.empty()) return;
            // The asked GIFs are still listed, so that their cached copies show.
            self->_CheckIfBeginOrEndOfApiResult(static_cast<int>(ids.size()), self->_apiType);
            // The card is stored despite the failure, so the same page counts as listed and an
            // equal request is not sent again.
            self->_SetLastCard(card, true);
            for (const std::string& id : ids) self->_AddMediaItem(id);
            self->PlayGifs(self->m_GifItemDataList, 0);
        },
        gameObject());
}

void GifLibrary::_AddMediaItem(const std::string& id) {
    // Ids come from stored lists (and the remote configuration): escaped, they stay one path piece.
    const std::string media = ServiceSetting::ReadAddress(GiphyManager::MediaUrlSetting) + "/media/" +
                              platform::Url::EscapeQueryValue(id);
    // Needs no reply from the service: the addresses follow from the id, with the preview width
    // chosen by the same flag as in _SetGifUrls. There is no short link to give.
    m_GifItemDataList.push_back({id, media + (m_UseSmallPreview ? "/100w.gif" : "/200w.gif"), media + "/giphy.gif", ""});
}

// Quotes what the input field holds now, whichever request came back empty. Beyond 100 characters
// it is cut and marked with " ... ...".
void GifLibrary::_ResultNotFound() {
    bool cut = false;
    const std::string typed = FirstCharacters(m_InputField ? m_InputField->text() : std::string(), kQuotedInputLength, cut);
    _ShowMessage(Locale::t("LABEL_94"), "\"" + typed + (cut ? " ... ...\"" : "\""), Locale::t("LABEL_Back"));
}

void GifLibrary::_ShowMessage(const std::string& title, const std::string& message, const std::string& button) {
    DDialog* dialog = DDialog::Create(m_DialogCanvasRT ? m_DialogCanvasRT.Get() : transform());
    dialog->Setup(title, message);
    dialog->AddButton(button);
    dialog->Show();
}

// Read from the settings once and then kept; SetMyFavoriteGifs edits this same list.
const std::vector<std::string>& GifLibrary::GetMyFavoriteGifs() {
    if (!_myFavoriteGiphyGifIds)
        _myFavoriteGiphyGifIds =
            std::make_unique<std::vector<std::string>>(SplitIds(platform::SettingsStore::Instance().GetString(kFavoritesKey)));
    return *_myFavoriteGiphyGifIds;
}

// Read again whenever the preferences flag new data. That replaces the vector, so a reference from
// an earlier call must not be kept.
const std::vector<std::string>& GifLibrary::GetEditorSelectionGifs() {
    if (!_editorSelectionGiphyGifIds || DPlayerPref::HasSetData_EditorSelection)
        _editorSelectionGiphyGifIds =
            std::make_unique<std::vector<std::string>>(SplitIds(DPlayerPref::LumoraGiphyEditorSelectionIds()));
    return *_editorSelectionGiphyGifIds;
}

// Adds the id, or removes it if it is already there, then writes the whole list back. New ids go
// to the front: with a and b stored, c gives "c|a|b|", and a second call with a gives "c|b|".
void GifLibrary::SetMyFavoriteGifs(const std::string& giphyGifId) {
    // Called for its loading, so that the pointer used below is not null.
    GetMyFavoriteGifs();
    std::vector<std::string>& list = *_myFavoriteGiphyGifIds;
    const auto found = std::find(list.begin(), list.end(), giphyGifId);
    if (found != list.end())
        list.erase(found);
    else
        list.insert(list.begin(), giphyGifId);
    std::string stored;
    for (const std::string& id : list)
        if (!id.empty()) stored += id + "|";
    platform::SettingsStore::Instance().SetString(kFavoritesKey, stored);
    _ShowFavoritesCount();
}
