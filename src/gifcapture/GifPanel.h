#pragma once

// The GIF hub of the camera screen. Its busy flags are process-wide and outlive every hub: the
// capture panels write them, and the camera screen, the canvas camera switch and the design
// editor read IsGifRecording to refuse what would disturb a recording. Main thread only.
class GifPanel {
public:
    // The hub is slid in.
    static bool IsShowing;

    // A camera recording is in progress, also while paused.
    static bool IsGifRecording() { return s_IsGifRecording; }
    static void IsGifRecording(bool value) { s_IsGifRecording = value; }
    // A recorded GIF is being encoded.
    static bool IsRecorderEncoding() { return s_IsRecorderEncoding; }
    static void IsRecorderEncoding(bool value) { s_IsRecorderEncoding = value; }
    // A photos-to-GIF series has at least one shot pending.
    static bool IsP2GifPhotoTaking() { return s_IsP2GifPhotoTaking; }
    static void IsP2GifPhotoTaking(bool value) { s_IsP2GifPhotoTaking = value; }
    // A photo series is being encoded.
    static bool IsP2GifEncoding() { return s_IsP2GifEncoding; }
    static void IsP2GifEncoding(bool value) { s_IsP2GifEncoding = value; }

private:
    static bool s_IsGifRecording;
    static bool s_IsRecorderEncoding;
    static bool s_IsP2GifPhotoTaking;
    static bool s_IsP2GifEncoding;
};
