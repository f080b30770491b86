/*
 * Finds Linux webcams and offers them as the devices of a camera service. Enumerate picks
 * candidate nodes by file name, and Probe opens each one briefly to learn its name, pixel format
 * and frame sizes. The service's callback then builds a device from each node that passed. Nodes
 * that cannot be opened or offer nothing usable are left out, so the result may be empty.
 */
#include "platform/camera/V4l2Camera.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/Debug.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/V4l2FrameSource.h"
#include "platform/camera/V4l2Ioctl.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// Caps the format query as well as the size query, so a driver that never reports the end of its
// list cannot hold the loops forever.
constexpr int kMaxSizes = 64;

// Sizes of a stepwise or continuous range: the usual ones that fall inside it, and its largest.
std::vector<Resolution> SizesInRange(const v4l2_frmsize_stepwise& range) {
    static constexpr Resolution common[] = {{320, 240}, {640, 480}, {800, 600}, {1280, 720}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    std::vector<Resolution> sizes;
    for (Resolution r : common)
        if (r.width >= int(range.min_width) && r.width <= int(range.max_width) && r.height >= int(range.min_height) &&
            r.height <= int(range.max_height))
            sizes.push_back(r);
    // May repeat a usual size, as when the range ends at 1280x720; FrameSizes removes the
    // duplicate.
    sizes.push_back({int(range.max_width), int(range.max_height)});
    return sizes;
}

std::vector<Resolution> FrameSizes(int fd, std::uint32_t pixelFormat) {
    std::vector<Resolution> sizes;
    for (std::uint32_t index = 0; index < kMaxSizes; ++index) {
        v4l2_frmsizeenum size{};
        size.index = index;
        size.pixel_format = pixelFormat;
        // Failure is the normal end of the list: the driver refuses the first index past its last
        // entry.
        if (V4l2Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) < 0) break;
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            sizes.push_back({int(size.discrete.width), int(size.discrete.height)});
        } else {
            // A range describes all the sizes in one entry, so there is nothing further to ask
            // for.
            sizes = SizesInRange(size.stepwise);
            break;
        }
    }
    // Ordering by width and then height puts equal sizes side by side, which std::unique needs
    // because it drops only neighbouring duplicates.
    std::sort(sizes.begin(), sizes.end(), [](Resolution a, Resolution b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    // Odd widths cannot be YUYV frames and zero sizes are driver noise.
    std::erase_if(sizes, [](Resolution r) { return r.width <= 0 || r.height <= 0 || r.width % 2 != 0; });
    SortBySize(sizes);
    return sizes;
}

}  // namespace

std::optional<V4l2Camera::Node> V4l2Camera::Probe(const fs::path& path) {
    // From here on the descriptor must reach v4l2_close below, so the checks nest instead of
    // returning early. O_CLOEXEC keeps it out of programs the process starts.
    int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        engine::Debug::LogWarning("[V4l2Camera] Skipped " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::optional<Node> node;
    v4l2_capability caps{};
    if (V4l2Ioctl(fd, VIDIOC_QUERYCAP, &caps) == 0) {
        // `capabilities` covers the whole physical device, while `device_caps`, when present,
        // covers this node alone. One webcam can expose several nodes, and those that do not
        // capture video are turned away by the next test.
        std::uint32_t deviceCaps = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
        if ((deviceCaps & V4L2_CAP_VIDEO_CAPTURE) && (deviceCaps & V4L2_CAP_STREAMING)) {
            // YUYV is cheaper to convert; MJPEG when that is all the camera sends.
            for (std::uint32_t wanted : {std::uint32_t(V4L2_PIX_FMT_YUYV), std::uint32_t(V4L2_PIX_FMT_MJPEG)}) {
                bool offered = false;
                for (std::uint32_t index = 0; index < kMaxSizes && !offered; ++index) {
                    v4l2_fmtdesc description{};
                    description.index = index;
                    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
                    if (V4l2Ioctl(fd, VIDIOC_ENUM_FMT, &description) < 0) break;
                    // libv4l2 also lists formats it converts to in software and flags them as
                    // emulated. Those are passed over so that the chosen format is one the camera
                    // itself sends.
                    offered = description.pixelformat == wanted && !(description.flags & V4L2_FMT_FLAG_EMULATED);
                }
                if (!offered) continue;
                auto sizes = FrameSizes(fd, wanted);
                // A format without a usable size does not rule out the camera; the next format
                // still gets its turn.
                if (sizes.empty()) continue;
                // `card` is a fixed-size byte field, so strnlen bounds the read even if no
                // terminator is present.
                std::string name(reinterpret_cast<const char*>(caps.card), strnlen(reinterpret_cast<const char*>(caps.card), sizeof caps.card));
                node = Node{path, name.empty() ? path.filename().string() : name, wanted, std::move(sizes)};
                break;
            }
        }
    }
    v4l2_close(fd);
    return node;
}

std::vector<V4l2Camera::Node> V4l2Camera::Enumerate(const fs::path& folder) {
    std::vector<fs::path> candidates;
    std::error_code error;
    // With the error_code form, a folder that does not exist gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        // Accepts "video" followed by digits alone: "video0" passes, while "video" and "video1a"
        // do not.
        if (name.rfind("video", 0) == 0 && name.size() > 5 &&
            std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            candidates.push_back(entry.path());
    }
    std::sort(candidates.begin(), candidates.end(), [](const fs::path& a, const fs::path& b) {
        // Numeric order: video2 before video10.
        std::string x = a.filename().string(), y = b.filename().string();
        // The names share a prefix, so a shorter name has fewer digits, and equal lengths compare
        // correctly as text.
        return x.size() != y.size() ? x.size() < y.size() : x < y;
    });
    std::vector<Node> nodes;
    for (const fs::path& candidate : candidates)
        if (auto node = Probe(candidate)) nodes.push_back(std::move(*node));
    if (nodes.empty()) engine::Debug::Log("[V4l2Camera] No webcam found in " + folder.string());
    return nodes;
}

std::unique_ptr<CameraService> V4l2Camera::CreateService(std::optional<fs::path> onlyNode) {
    return std::make_unique<CameraService>("v4l2", [onlyNode] {
        std::vector<Node> nodes;
        if (onlyNode) {
            // A node named by the caller skips the file name filter but must still pass Probe.
            if (auto node = Probe(*onlyNode)) nodes.push_back(std::move(*node));
        } else {
            nodes = Enumerate();
        }
        std::vector<std::shared_ptr<MediaDevice>> devices;
        for (Node& node : nodes) {
            CameraDeviceSpec spec{node.name, false, false, false, {1, 4}, {-2, 2}, {60, 45}};
            // Probe has already closed its descriptor, so the frame source receives the path
            // together with the format and sizes found.
            devices.push_back(std::make_shared<CameraDevice>(
                spec, std::make_unique<V4l2FrameSource>(node.path, node.pixelFormat, node.resolutions)));
        }
        return devices;
    });
}

}  // namespace platform
