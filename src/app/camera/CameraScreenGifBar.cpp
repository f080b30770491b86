// The camera screen's GIF progress bar: a thin bar filling from the left over a faint track, and
// the object the quick recording's mini menu is created under.
#include "app/camera/AppManager_ColorPicker.h"
#include "app/camera/CameraScreenParts.h"
#include "app/camera/CameraScreenStyle.h"

namespace S = CameraScreenStyle;
using namespace TemplateParts;

namespace CameraScreenParts {

void BuildGifBar(engine::RectTransform* canvas, AppManager_ColorPicker& manager) {
    engine::RectTransform* track = UIChild(canvas, "GifProgressBar");
    track->anchorMin({0, 0});
    track->anchorMax({1, 0});
    track->pivot({0.5f, 0});
    track->sizeDelta({0, S::kGifBarHeight});
    track->anchoredPosition({0, S::kGifBarY});
    Fill(track, S::kGifBarTrack)->raycastTarget(false);

    engine::RectTransform* fill = UIChild(track, "Img_GifProgress");
    Stretch(fill);
    engine::Image* bar = Fill(fill, AppManager_ColorPicker::_GetColor(AppManager_ColorPicker::GifProgressColor::White));
    bar->raycastTarget(false);
    bar->type(engine::ImageType::Filled);
    bar->fillMethod(engine::FillMethod::Horizontal);
    bar->fillOrigin(0);
    bar->fillAmount(0);
    manager.m_DefaultGifProgreeBarImage = bar;
    manager.m_GifTimerImage = bar;

    engine::RectTransform* anchor = UIChild(track, "GifRecordSlider");
    manager.m_GifRecordSliderGO = anchor->gameObject();
}

}  // namespace CameraScreenParts
