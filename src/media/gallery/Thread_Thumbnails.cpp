/*
 * Resizes a texture by blending the four source pixels around each target position. The
 * constructor copies the source pixels, ThreadFunction works on plain buffers alone, and
 * OnFinished turns the result into a texture. The buffers have no lock: they rely on the worker
 * having ended before OnFinished or Abort touches them.
 */
#include "media/gallery/Thread_Thumbnails.h"

#include <algorithm>
#include <cmath>

// Negative sizes become 0, which gives an empty target and no result texture.
Thread_Thumbnails::Thread_Thumbnails(engine::Texture2D* tTextureHigh, int iWidth, int iHeight)
    : _tTextureHigh(tTextureHigh), _iWidth(std::max(iWidth, 0)), _iHeight(std::max(iHeight, 0)) {
    if (tTextureHigh) {
        _iBaseWidth = tTextureHigh->width();
        _iBaseHeight = tTextureHigh->height();
        _tTextureBase = tTextureHigh->GetPixels();
    }
    _tTextureResized.resize(static_cast<std::size_t>(_iWidth) * static_cast<std::size_t>(_iHeight));
}

// Only joins the worker; unlike Abort it calls Destroy on neither texture.
Thread_Thumbnails::~Thread_Thumbnails() { ThreadedJob::Abort(); }

engine::Color Thread_Thumbnails::ColorLerpUnclamped(engine::Color c1, engine::Color c2, float value) {
    return {c1.r + (c2.r - c1.r) * value, c1.g + (c2.g - c1.g) * value, c1.b + (c2.b - c1.b) * value,
            c1.a + (c2.a - c1.a) * value};
}

void Thread_Thumbnails::ThreadFunction() {
    if (_iBaseWidth <= 0 || _iBaseHeight <= 0 || _tTextureBase.empty()) return;
    // Source steps per target pixel, so that the last target pixel lands inside the source.
    const float rx = _iWidth > 0 ? static_cast<float>(_iBaseWidth - 1) / static_cast<float>(_iWidth) : 0;
    // A source 3 high and a target 4 high give 2 / 4 = 0.5; the last row, y = 3, reads at 1.5,
    // halfway between source rows 1 and 2.
    const float ry = _iHeight > 0 ? static_cast<float>(_iBaseHeight - 1) / static_cast<float>(_iHeight) : 0;
    const auto at = [this](int row, int column) {
        row = std::min(row, _iBaseHeight - 1);
        column = std::min(column, _iBaseWidth - 1);
        return _tTextureBase[static_cast<std::size_t>(row) * _iBaseWidth + column];
    };
    for (int y = 0; y < _iHeight; ++y) {
        if (StopRequested()) return;
        const int fy = static_cast<int>(std::floor(y * ry));
        const float by = y * ry - fy;
        for (int x = 0; x < _iWidth; ++x) {
            const int fx = static_cast<int>(std::floor(x * rx));
            const float bx = x * rx - fx;
            // Blends along the two source rows first, then between them by the vertical fraction.
            const engine::Color lower = ColorLerpUnclamped(at(fy, fx), at(fy, fx + 1), bx);
            const engine::Color upper = ColorLerpUnclamped(at(fy + 1, fx), at(fy + 1, fx + 1), bx);
            _tTextureResized[static_cast<std::size_t>(y) * _iWidth + x] = ColorLerpUnclamped(lower, upper, by);
        }
    }
}

void Thread_Thumbnails::OnFinished() {
    // Update calls this each time it finds the job done, so an existing result is kept. After
    // Abort the empty buffer stops a new one from being made.
    if (_tResult || _iWidth <= 0 || _iHeight <= 0 || _tTextureResized.empty()) return;
    _tResult = engine::New<engine::Texture2D>(_iWidth, _iHeight);
    _tResult->SetPixels(_tTextureResized);
    _tResult->Apply();
}

void Thread_Thumbnails::Abort() {
    // The join comes first because the worker uses the buffers cleared below.
    ThreadedJob::Abort();
    if (_tTextureHigh) engine::Object::Destroy(_tTextureHigh.Get());
    _tTextureHigh = nullptr;
    _tTextureBase.clear();
    _tTextureResized.clear();
    if (_tResult) engine::Object::Destroy(_tResult.Get());
    _tResult = nullptr;
}
