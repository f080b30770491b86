/*
 * Builds a cover with default style and no subtitle, then reports readiness to the latest one. The
 * two signals may come in either order, the second starts the exit, and a signal after the cover
 * has gone does nothing.
 */
#include "app/cover/StartGreetingPickCover.h"

#include "app/cover/StartGreetingCover.h"
#include "app/cover/StartGreetingCoverBuild.h"
#include "engine/Application.h"
#include "foundation/Config.h"

void StartGreetingPickCover::Show(engine::Transform* parent) {
    BuildStartGreetingCover(parent, CoverStyle{}, engine::Application::ProductName(), "", Config_Lumora::MakerName);
}

void StartGreetingPickCover::SetLabelsReady() {
    if (StartGreetingCover* cover = StartGreetingCover::Instance()) {
        cover->localeReady = true;
        cover->CheckReadyToStart();
    }
}

void StartGreetingPickCover::SetCameraReady() {
    if (StartGreetingCover* cover = StartGreetingCover::Instance()) {
        cover->deviceComponentReady = true;
        cover->CheckReadyToStart();
    }
}
