/*
 * Runs one thread that sleeps until Submit gives it a frame, reads the frame without holding the
 * mutex, and leaves the result for TakeDecoded. All shared fields are guarded by m_Mutex. m_Busy
 * stays set from Submit to the end of the read, so one frame at most is in flight.
 */
#include "camera/qr/QRFrameScanner.h"

#include <utility>

#include "platform/qr/BarcodeReader.h"

// m_Thread is the last member in the class, so the mutex and flags that Run uses are constructed
// before the thread starts.
QRFrameScanner::QRFrameScanner() : m_Thread([this] { Run(); }) {}

QRFrameScanner::~QRFrameScanner() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_one();
    m_Thread.join();
}

bool QRFrameScanner::Submit(platform::PixelBuffer& frame) {
    {
        std::lock_guard lock(m_Mutex);
        if (m_Busy) return false;
        std::swap(m_Frame, frame);
        m_HasFrame = true;
        m_Busy = true;
    }
    m_Wake.notify_one();
    return true;
}

bool QRFrameScanner::IsBusy() const {
    std::lock_guard lock(m_Mutex);
    return m_Busy;
}

std::optional<platform::DecodedCode> QRFrameScanner::TakeDecoded() {
    std::lock_guard lock(m_Mutex);
    return std::exchange(m_Decoded, std::nullopt);
}

void QRFrameScanner::Forget() {
    std::lock_guard lock(m_Mutex);
    ++m_Generation;
    m_Decoded.reset();
}

void QRFrameScanner::Run() {
    std::unique_lock lock(m_Mutex);
    while (true) {
        m_Wake.wait(lock, [this] { return m_Stopping || m_HasFrame; });
        if (m_Stopping) return;
        m_HasFrame = false;
        // If this is 4 and Forget raises m_Generation to 5 during the read, the result is dropped
        // below.
        const std::uint64_t generation = m_Generation;
        platform::PixelBuffer frame = std::move(m_Frame);
        lock.unlock();
        std::optional<platform::DecodedCode> decoded = platform::BarcodeReader::Read(frame);
        lock.lock();
        if (decoded && generation == m_Generation) m_Decoded = std::move(decoded);
        // Hand the buffer back for the next frame, so the owner does not allocate one per frame.
        m_Frame = std::move(frame);
        m_Busy = false;
    }
}
