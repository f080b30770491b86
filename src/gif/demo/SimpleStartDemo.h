#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

// Records the camera through the GIF engine manager while its background takes a new colour every
// frame, then stops at 12 s and saves "MyGif", showing the progress; the path goes to the log.
class SimpleStartDemo : public engine::Behaviour {
public:
    static constexpr const char* kSceneName = "SimpleStartDemo";
    static void RegisterScene();
    // Set for runs without a window: the program ends once the GIF is written.
    static inline bool quitWhenSaved = false;

    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Text> m_Text;

protected:
    void Start() override;
    void Update() override;

private:
    void Show(const std::string& text);
    void Saved(const std::string& path);

    bool m_GameOver = false;
    bool m_Saving = false;
};
