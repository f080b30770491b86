#pragma once

// Writes composed canvases as raw RGBA, top row first, for the whole-process decode tools: the
// canvases hold the bottom row first, and each one goes out in one gathered write of its rows, not
// a system call per row. Shared by lumora-gif-decode and its peer so that both write the same way.
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <vector>

#include "engine/Color.h"

class RawFrameWriter {
public:
    explicit RawFrameWriter(const char* path) : m_File(::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644)) {}
    ~RawFrameWriter() {
        if (m_File >= 0) ::close(m_File);
    }
    RawFrameWriter(const RawFrameWriter&) = delete;
    RawFrameWriter& operator=(const RawFrameWriter&) = delete;

    bool Ok() const { return m_File >= 0 && m_Ok; }

    void Write(const engine::Color32* canvas, int width, int height) {
        const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(engine::Color32);
        m_Rows.clear();
        for (int y = height - 1; y >= 0; --y)
            m_Rows.push_back({const_cast<engine::Color32*>(canvas + static_cast<std::size_t>(y) * width), rowBytes});
        for (std::size_t at = 0; Ok() && at < m_Rows.size();) {
            const int count = static_cast<int>(std::min<std::size_t>(m_Rows.size() - at, IOV_MAX));
            const ssize_t wrote = ::writev(m_File, m_Rows.data() + at, count);
            if (wrote < 0) {
                m_Ok = errno == EINTR;
                continue;
            }
            // A short write leaves the rest of its rows for the next call.
            for (std::size_t left = static_cast<std::size_t>(wrote); left > 0;) {
                iovec& row = m_Rows[at];
                const std::size_t taken = std::min(left, row.iov_len);
                row.iov_base = static_cast<char*>(row.iov_base) + taken;
                row.iov_len -= taken;
                left -= taken;
                if (row.iov_len == 0) ++at;
            }
            while (at < m_Rows.size() && m_Rows[at].iov_len == 0) ++at;
        }
    }

private:
    int m_File;
    bool m_Ok = true;
    std::vector<iovec> m_Rows;
};
