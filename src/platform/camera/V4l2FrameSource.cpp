/*
 * Runs memory-mapped V4L2 capture from opening a node to closing it. Open() ends an earlier
 * stream, lets StartStreaming() settle the format and queue the mapped buffers, and starts the
 * thread last. CaptureLoop() converts outside the lock and publishes by swapping, so ReadFrame()
 * hands out the newest converted frame and older unread ones are lost. The thread reads the
 * format, size and buffer list without a lock, so they may change only while it is not running.
 */
#include "platform/camera/V4l2FrameSource.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstring>

#include "engine/Debug.h"
#include "platform/camera/FrameConversion.h"
#include "platform/camera/V4l2Ioctl.h"

namespace platform {
namespace {

constexpr unsigned kBufferCount = 4;

}  // namespace

V4l2FrameSource::V4l2FrameSource(std::filesystem::path node, std::uint32_t pixelFormat, std::vector<Resolution> resolutions)
    : m_Node(std::move(node)), m_PixelFormat(pixelFormat), m_Resolutions(std::move(resolutions)) {}

V4l2FrameSource::~V4l2FrameSource() { Close(); }

bool V4l2FrameSource::Open(Resolution size, int frameRate, double now) {
    Close();
    // Non-blocking, so that a dequeue without a finished frame returns EAGAIN and the thread waits
    // in poll(), where it can notice a stop.
    m_Fd = v4l2_open(m_Node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_Fd < 0) {
        engine::Debug::LogError("[V4l2Camera] Cannot open " + m_Node.string() + ": " + std::strerror(errno));
        return false;
    }
    // A failed start may leave some buffers mapped; ReleaseDevice() unmaps those already listed in
    // m_Buffers.
    if (!StartStreaming(size, frameRate)) {
        ReleaseDevice();
        return false;
    }
    m_Stop = false;
    m_Fresh = false;
    m_Thread = std::thread([this] { CaptureLoop(); });
    return true;
}

bool V4l2FrameSource::StartStreaming(Resolution size, int frameRate) {
    // VIDIOC_S_FMT writes back what the driver settled on, which can differ from the request; a
    // pixel format without a converter here is refused.
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = static_cast<std::uint32_t>(size.width);
    format.fmt.pix.height = static_cast<std::uint32_t>(size.height);
    format.fmt.pix.pixelformat = m_PixelFormat;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    if (V4l2Ioctl(m_Fd, VIDIOC_S_FMT, &format) < 0 ||
        (format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV && format.fmt.pix.pixelformat != V4L2_PIX_FMT_MJPEG)) {
        engine::Debug::LogError("[V4l2Camera] " + m_Node.string() + " refused the frame format");
        return false;
    }
    // The driver may pick another size; frames are handed over at the size it chose.
    m_Width = static_cast<int>(format.fmt.pix.width);
    m_Height = static_cast<int>(format.fmt.pix.height);
    m_Format = format.fmt.pix.pixelformat;

    v4l2_streamparm parm{};
    parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // The time per frame is a fraction of a second: a rate of 15 asks for 1/15 s, and 0 or less
    // for 1/30 s.
    parm.parm.capture.timeperframe = {1, static_cast<std::uint32_t>(frameRate > 0 ? frameRate : 30)};
    V4l2Ioctl(m_Fd, VIDIOC_S_PARM, &parm);  // not every driver sets a rate; the default is fine then

    v4l2_requestbuffers request{};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (V4l2Ioctl(m_Fd, VIDIOC_REQBUFS, &request) < 0 || request.count == 0) {
        engine::Debug::LogError("[V4l2Camera] " + m_Node.string() + " gave no capture buffers");
        return false;
    }
    // The driver may grant another number than kBufferCount, so request.count rules. Buffers are
    // listed in driver order, which lets CaptureLoop() use buffer.index as the position in
    // m_Buffers.
    for (unsigned i = 0; i < request.count; ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        if (V4l2Ioctl(m_Fd, VIDIOC_QUERYBUF, &buffer) < 0) return false;
        void* start = v4l2_mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_Fd, buffer.m.offset);
        if (start == MAP_FAILED) return false;
        m_Buffers.push_back({start, buffer.length});
        // Only a queued buffer can be filled. It is already listed, so a failure here still gets
        // it unmapped.
        if (V4l2Ioctl(m_Fd, VIDIOC_QBUF, &buffer) < 0) return false;
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (V4l2Ioctl(m_Fd, VIDIOC_STREAMON, &type) < 0) {
        engine::Debug::LogError("[V4l2Camera] " + m_Node.string() + " would not start streaming");
        return false;
    }
    return true;
}

void V4l2FrameSource::CaptureLoop() {
    while (!m_Stop) {
        pollfd waiting{m_Fd, POLLIN, 0};
        int ready = ::poll(&waiting, 1, 100);  // wakes up now and then to see the stop flag
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        if (V4l2Ioctl(m_Fd, VIDIOC_DQBUF, &buffer) < 0) {
            if (errno == EAGAIN) continue;
            engine::Debug::LogError("[V4l2Camera] " + m_Node.string() + " stopped delivering frames");
            break;
        }
        if (buffer.index < m_Buffers.size()) {
            const auto* data = static_cast<const std::uint8_t*>(m_Buffers[buffer.index].start);
            // The size of an MJPEG frame varies, so bytesused tells where the data ends, held to
            // the mapped length.
            std::size_t used = std::min<std::size_t>(buffer.bytesused, m_Buffers[buffer.index].length);
            bool converted = m_Format == V4L2_PIX_FMT_YUYV ? ConvertYuyv(data, used, m_Width, m_Height, m_Back)
                                                           : ConvertMjpeg(data, used, m_Width, m_Height, m_Back);
            if (converted) {
                std::lock_guard lock(m_Mutex);
                std::swap(m_Front, m_Back);
                m_Fresh = true;
            }
        }
        // Handed back only after the conversion has read it, and also when that failed: buffers
        // kept here would be lost to the driver, which would soon have none left to fill.
        V4l2Ioctl(m_Fd, VIDIOC_QBUF, &buffer);
    }
}

bool V4l2FrameSource::ReadFrame(double now, PixelBuffer& frame) {
    std::lock_guard lock(m_Mutex);
    // The caller's frame stays untouched when nothing new has come.
    if (!m_Fresh) return false;
    // Swapping keeps both buffers allocated: the capture thread gets the old front back later.
    std::swap(frame, m_Front);
    m_Fresh = false;
    return true;
}

void V4l2FrameSource::Close() {
    m_Stop = true;
    // The join comes first because the thread uses m_Fd and the mapped memory.
    if (m_Thread.joinable()) m_Thread.join();
    ReleaseDevice();
}

void V4l2FrameSource::ReleaseDevice() {
    if (m_Fd < 0) return;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // Stopping the stream takes the buffers from the driver before their memory is unmapped.
    V4l2Ioctl(m_Fd, VIDIOC_STREAMOFF, &type);
    for (const Mapped& mapped : m_Buffers) v4l2_munmap(mapped.start, mapped.length);
    m_Buffers.clear();
    v4l2_close(m_Fd);
    m_Fd = -1;
}

}  // namespace platform
