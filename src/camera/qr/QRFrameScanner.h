#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/camera/PixelBuffer.h"
#include "platform/qr/CodeFormat.h"

// The QR reader's worker thread: looks for a code in one camera frame at a time, off the main
// thread. The owner hands a frame over only while the worker is idle and polls for the result once
// per frame; a result found before the last Forget() is dropped, so a reset never reports the code
// of an older frame. Submit, TakeDecoded and Forget are for one (main) thread; the destructor
// stops and joins the worker.
class QRFrameScanner {
public:
    QRFrameScanner();
    ~QRFrameScanner();
    QRFrameScanner(const QRFrameScanner&) = delete;
    QRFrameScanner& operator=(const QRFrameScanner&) = delete;

    // False, and the frame untouched, while the worker still reads the previous one.
    bool Submit(platform::PixelBuffer& frame);
    bool IsBusy() const;
    // The code found since the last call, once.
    std::optional<platform::DecodedCode> TakeDecoded();
    // Drops the result of the frame being read, and any result not yet taken.
    void Forget();

private:
    void Run();

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    platform::PixelBuffer m_Frame;
    bool m_HasFrame = false;
    bool m_Busy = false;
    bool m_Stopping = false;
    std::uint64_t m_Generation = 0;
    std::optional<platform::DecodedCode> m_Decoded;
    std::thread m_Thread;
};
