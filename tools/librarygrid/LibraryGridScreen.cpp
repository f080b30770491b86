/*
 * Builds a library page on an engine canvas and runs the host's frames until its grid holds the
 * expected GIFs. The constructor readies the shared managers and the canvas first, then creates
 * the page and sets it up. ShowTrending relies on that state: it polls through SettleUntil, with
 * AllShown comparing the page's records with its cells.
 */
#include "librarygrid/LibraryGridScreen.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "foundation/CSVManager.h"
#include "foundation/DPlayerPref.h"
#include "gifrecords/GifDisplayItem.h"
#include "library/giphy/GiphyManager.h"
#include "library/screen/GifLibraryTemplate.h"
#include "library/share/SocialShareBarTemplate.h"
#include "ui/DTopCanvas.h"
#include "ui/UIToolkit.h"

namespace {

engine::Transform* MakeScreenCanvas() {
    auto go = engine::New<engine::GameObject>("Canvas", std::make_unique<engine::RectTransform>());
    go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->referenceResolution({1080, 1920});
    go->AddComponent<engine::GraphicRaycaster>();
    go->AddComponent<DTopCanvas>();
    engine::New<engine::GameObject>("EventSystem")->AddComponent<engine::EventSystem>();
    return go->transform();
}

}  // namespace

LibraryGridScreen::LibraryGridScreen(engine::TestHost& host, bool threads) : m_Host(host) {
    engine::Screen::SetResolution(1080, 1920);
    UIToolkit::Initialize();
    GifLibraryTemplate::Register();
    SocialShareBarTemplate::Register();
    DPlayerPref::UserLanguage(DPlayerPref::Language::ENG);
    CSVManager::Instance()->LoadLocalLabels();
    engine::New<engine::GameObject>("[GiphyManager]")->AddComponent<GiphyManager>();
    engine::Transform* canvas = MakeScreenCanvas();
    m_Host.RunFrames(1);
    m_Library = GifLibrary::Create(canvas, false);
    if (threads) m_Library->decoderMethod = LoopkitPlayerComponent::Decoder::Loopkit_MultiThreaded;
    m_Host.RunFrames(1);
    // 48 cells over 6 columns give 8 rows; the count is put in place before Setup, which is passed
    // only the columns.
    m_Library->m_RowCount = kCells / kColumns;
    m_Library->Setup(720, 1000, kColumns, {});
}

bool LibraryGridScreen::AllShown() const {
    // The loop below indexes both lists up to kCells, so a page that is still filling must answer
    // false here.
    if (static_cast<int>(m_Library->m_GifItemDataList.size()) < kCells ||
        static_cast<int>(m_Library->_rawImages.size()) < kCells)
        return false;
    for (int i = 0; i < kCells; ++i) {
        engine::RawImage* cell = m_Library->_rawImages[static_cast<std::size_t>(i)].Get();
        if (!cell || !cell->gameObject()->activeSelf() || cell->color().r != 1 || cell->color().b != 1) return false;
        auto* item = cell->gameObject()->GetComponent<GifDisplayItem>();
        // Comparing ids catches a cell that is white but still bears the GIF of another record.
        if (!item || item->m_GifId != m_Library->m_GifItemDataList[static_cast<std::size_t>(i)].m_GifId) return false;
    }
    return true;
}

bool LibraryGridScreen::ShowTrending() {
    m_Host.RunFor(2.1f);
    // The search card must be there as well as the cells. On failure the second wait is skipped.
    if (!SettleUntil([&] { return m_Library->lastSearchCard() && AllShown(); })) return false;
    m_Host.RunFor(2.1f);
    return true;
}

bool LibraryGridScreen::SettleUntil(const std::function<bool()>& condition) {
    // The condition is tested before each frame, so one that already holds costs no frame. 3000
    // rounds of 2 ms sleep allow at least 6 seconds of real time.
    for (int frame = 0; frame < 3000; ++frame) {
        if (condition()) return true;
        m_Host.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}
