/*
 * Drives the drawing board with scripted touches and checks what goes beyond plain drawing:
 * panning and zooming the camera, the sounds of stamps and fills, and the question asked before a
 * page is cleared. Each test builds a DrawingBoardScene, whose host has to run frames before a
 * scripted tap or stroke takes effect, then reads the outcome from objects found by name or type.
 * The first and last tests use the size of the page's history to tell whether a gesture drew or
 * cleared something.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "design/DrawingBoardScene.h"
#include "design/drawing/CameraDrag.h"
#include "design/drawing/CameraZoom.h"
#include "design/drawing/Tool.h"
#include "design/drawing/UIEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/host/ScreenshotFile.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace {

using designtest::DrawingBoardScene;
using engine::Vector2;
using Nimbo::Vellic::Logic::CameraDrag;
using Nimbo::Vellic::Logic::CameraZoom;
using Nimbo::Vellic::Logic::GameManager;
using Nimbo::Vellic::Logic::Tool;
using Nimbo::Vellic::Logic::UIEvents;

class DrawingBoardHandAndExtrasTest : public TempDataFolderTest {};

// Looks the camera up afresh on each call and dereferences the result unchecked, so a
// DrawingBoardScene must be alive.
engine::Camera* DrawCamera() { return engine::GameObject::Find("DrawCamera")->GetComponent<engine::Camera>(); }
CameraDrag* Drag() { return engine::Component::FindObjectOfType<CameraDrag>(); }
Vector2 CameraAt() {
    const engine::Vector3 p = DrawCamera()->transform()->position();
    return {p.x, p.y};
}

// Holds a zoom button down for that many frames, then lets it go.
void HoldButton(DrawingBoardScene& s, const std::string& name, int frames) {
    engine::InputScript::Tap(DrawingBoardScene::Centre(engine::GameObject::Find(name)->transform()), frames);
    // Runs only half of the frames, so control returns in mid-press: after a hold of 60 the caller
    // looks at frame 30 with the button still down, and has to run further frames itself to see
    // the release.
    s.host.RunFrames(frames / 2);
}

// The zoomed and panned drawing is kept as "drawing_board_zoomed.png" in $LUMORA_SCREENSHOT_DIR
// (else the temporary folder) for people to look at.
TEST_F(DrawingBoardHandAndExtrasTest, TheHandPansOnlyAZoomedDrawingWhileZoomButtonsZoom) {
    DrawingBoardScene s;
    // Taken before any zoom: the limits for zooming in, panning and zooming back out are measured
    // against it.
    const float initial = DrawCamera()->orthographicSize();
    s.Stroke({{-4, -1}, {-2.5f, -3.5f}, {-1.5f, -1}, {-0.5f, -3}});
    s.Tap("Hand");
    EXPECT_TRUE(Drag()->panning);
    s.Stroke({{-2, 0}, {2, 0}});
    EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 1) << "the hand draws nothing";
    EXPECT_EQ(CameraAt(), (Vector2{0, 0})) << "nothing to pan before zooming in";

    HoldButton(s, "ZoomInButton", 60);
    EXPECT_FALSE(Drag()->panning) << "a held zoom button stops panning";
    s.host.RunFrames(60);
    EXPECT_TRUE(Drag()->panning) << "letting go gives panning back to the hand";
    const float zoomed = DrawCamera()->orthographicSize();
    EXPECT_LT(zoomed, initial - 1);
    EXPECT_GE(zoomed, initial / 2 - 1e-3f) << "no closer than the zoom's scope";

    // The finger moves right and up: the drawing follows it, so the camera goes left and down, no
    // further than the zoom leaves room for.
    s.Stroke({{-3, -3}, {3, 3}}, 30);
    s.host.RunFrames(60);
    const Vector2 panned = CameraAt();
    // The orthographic size is half the view's height in world units, so this difference is how
    // far the camera can move up or down without leaving the unzoomed view. Sideways it is
    // multiplied by the aspect: zooming from 9.6 to 4.8 would leave 4.8 vertically and, at 1080 /
    // 1920 = 0.5625, 2.7 horizontally.
    const float room = initial - DrawCamera()->orthographicSize();
    EXPECT_LT(panned.x, -0.5f);
    EXPECT_LT(panned.y, -0.5f);
    EXPECT_GE(panned.y, -room - 1e-3f);
    EXPECT_GE(panned.x, -room * DrawCamera()->aspect() - 1e-3f);
    EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 1);
    const char* dir = std::getenv("LUMORA_SCREENSHOT_DIR");
    const std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path().string();
    engine::RenderTexture* screen = engine::ScreenCompositor::ScreenTexture();
    std::vector<engine::Color32> pixels(screen->Pixels().begin(), screen->Pixels().end());
    EXPECT_TRUE(engine::SaveScreenshot(pixels, screen->width(), screen->height(),
                                       (folder / "drawing_board_zoomed.png").string(), "DrawingBoardHandAndExtrasTest"));

    HoldButton(s, "ZoomOutButton", 120);
    s.host.RunFrames(120);
    EXPECT_NEAR(DrawCamera()->orthographicSize(), initial, 0.05f);
    EXPECT_NEAR(CameraAt().x, 0, 0.05f) << "zoomed out, the drawing comes back into place";
    EXPECT_NEAR(CameraAt().y, 0, 0.05f);

    s.Tap("Pencil");
    EXPECT_FALSE(Drag()->panning);
    s.Stroke({{-2, 0}, {2, 0}});
    EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), 2) << "other tools draw again";
}

TEST_F(DrawingBoardHandAndExtrasTest, StampsAndFillsPlayTheirToolsSoundsAndStrokesNone) {
    DrawingBoardScene s;
    s.Stroke({{-2, 0}, {2, 0}});
    EXPECT_EQ(engine::GameObject::Find("one shot audio"), nullptr);
    s.Tap("NextButton");  // the flower page, whose heart a fill can hit
    for (const char* toolName : {"Stamp", "Fill"}) {
        s.Tap(toolName);
        const Tool* tool = engine::GameObject::Find(toolName)->GetComponent<Tool>();
        ASSERT_NE(tool->audioClip, nullptr) << toolName;
        engine::InputScript::Tap(DrawingBoardScene::ScreenOf({0, 1.5f}));
        s.host.RunFrames(2);
        engine::GameObject* sound = engine::GameObject::Find("one shot audio");
        ASSERT_NE(sound, nullptr) << toolName;
        EXPECT_EQ(sound->GetComponent<engine::AudioSource>()->clip(), tool->audioClip.Get());
        // Waits past the clip's end because both passes look for the same object name; a sound
        // left over from the stamp could be found in place of the fill's.
        s.host.RunFor(tool->audioClip->length() + 0.3f);
        EXPECT_EQ(engine::GameObject::Find("one shot audio"), nullptr) << "it goes when its clip ends";
    }
}

// A page-clear question of the kit's own, as a template may carry it: an animated object with a
// yes and a no button.
struct KitDialog {
    KitDialog() {
        dialog = engine::New<engine::GameObject>("TrashConfirmDialog");
        // Records a bool change as its name plus a sign, so On set to false is kept as "On-". The
        // listener holds this, so the dialog must not be copied or moved while its animator can
        // still report.
        dialog->AddComponent<engine::Animator>()->onBoolChanged.Add(
            [this](const std::string& name, bool on) { flags.push_back(name + (on ? "+" : "-")); });
        // The order fixes the indexes: buttons[0] is yes and buttons[1] is no, which the test
        // below relies on.
        for (const char* name : {"YesButton", "NoButton"}) {
            auto button = engine::New<engine::GameObject>(name);
            button->transform()->SetParent(dialog->transform(), false);
            buttons.push_back(button->AddComponent<engine::Button>());
        }
    }
    engine::Ref<engine::GameObject> dialog;
    std::vector<engine::Button*> buttons;
    std::vector<std::string> flags;
};

bool Has(const std::vector<std::string>& flags, const std::string& flag) {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

TEST_F(DrawingBoardHandAndExtrasTest, TheKitsOwnClearQuestionTurnsInputOffAndClearsOnlyOnYes) {
    DrawingBoardScene s;
    s.Stroke({{-2, 0}, {2, 0}});
    KitDialog kit;
    UIEvents* events = engine::Component::FindObjectOfType<UIEvents>();
    // No goes first because yes empties the history: the single stroke must still count 1 after
    // no, then 0 after yes. In the reverse order no would find 0.
    for (engine::Button* answer : {kit.buttons[1], kit.buttons[0]}) {
        GameManager::interactable = true;
        kit.flags.clear();
        events->ShowTrashConfirmDialog();
        EXPECT_FALSE(GameManager::interactable);
        EXPECT_TRUE(Has(kit.flags, "Running+") && Has(kit.flags, "On+") && !Has(kit.flags, "Off+"));
        // Forgets the flags set on opening, so the next checks can be met only by what the answer
        // sets.
        kit.flags.clear();
        events->TrashConfirmDialogEvent(answer);
        EXPECT_TRUE(GameManager::interactable);
        EXPECT_TRUE(Has(kit.flags, "Running-") && Has(kit.flags, "Off+") && Has(kit.flags, "On-"));
        EXPECT_EQ(DrawingBoardScene::History()->GetPoolSize(), answer == kit.buttons[0] ? 0 : 1);
    }
    s.host.RunFrames(1);
    EXPECT_EQ(DrawingBoardScene::Contents()->transform()->childCount(), 0);
}

}  // namespace
