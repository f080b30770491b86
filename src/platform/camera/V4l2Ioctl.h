#pragma once

#include <libv4l2.h>

#include <cerrno>

namespace platform {

// A libv4l2 request, repeated when a signal interrupts it.
inline int V4l2Ioctl(int fd, unsigned long request, void* arg) {
    int result;
    do result = v4l2_ioctl(fd, request, arg);
    while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace platform
