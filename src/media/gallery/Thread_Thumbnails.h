#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/graphics/Texture2D.h"
#include "media/gallery/ThreadedJob.h"

// A bilinear resize on a worker: the source pixels are read on the main thread when the job is
// made, the result texture is made there in OnFinished. Neighbours past the last source row or
// column are clamped to it, so a source one pixel wide or high resizes too.
class Thread_Thumbnails : public ThreadedJob {
public:
    Thread_Thumbnails(engine::Texture2D* tTextureHigh, int iWidth, int iHeight);
    ~Thread_Thumbnails() override;

    // Stops the worker, destroys the source texture and drops the pixels and the result.
    void Abort() override;
    // The resized texture once finished (owned by the caller of OnFinished's result).
    engine::Ref<engine::Texture2D> _tResult;

    static engine::Color ColorLerpUnclamped(engine::Color c1, engine::Color c2, float value);

protected:
    void ThreadFunction() override;
    void OnFinished() override;

private:
    engine::Ref<engine::Texture2D> _tTextureHigh;
    int _iWidth = 0, _iHeight = 0;
    int _iBaseWidth = 0, _iBaseHeight = 0;
    std::vector<engine::Color> _tTextureBase;
    std::vector<engine::Color> _tTextureResized;
};
