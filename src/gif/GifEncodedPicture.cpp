/*
 * Hands one encoded stream from the thread that makes it to those waiting for it, under one mutex.
 */
#include "gif/GifEncodedPicture.h"

void GifEncodedPicture::Set(std::shared_ptr<const Stream> blocks) {
    {
        std::lock_guard lock(m_Mutex);
        m_Blocks = std::move(blocks);
        m_Set = true;
    }
    m_Done.notify_all();
}

std::shared_ptr<const GifEncodedPicture::Stream> GifEncodedPicture::Wait() const {
    std::unique_lock lock(m_Mutex);
    // Waits on the flag, not the pointer, since null is a valid result that must also end the
    // wait.
    m_Done.wait(lock, [this] { return m_Set; });
    return m_Blocks;
}

void GifEncodedPicture::Reset() {
    std::lock_guard lock(m_Mutex);
    m_Blocks.reset();
    m_Set = false;
}
