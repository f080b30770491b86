#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace engine {

// The memory one decode of an outside picture or GIF may take. Every decoder counts what it is about
// to allocate for pixels against a budget before it allocates, and refuses the file as an ordinary
// decode failure, with the reason, once the count passes the limit: a few hostile bytes cannot make
// it take gigabytes or spend minutes filling them.
class DecodeBudget {
public:
    static constexpr std::int64_t kDefaultLimit = 1LL << 30;

    // The setting, process-wide: bytes one decode may take.
    static std::int64_t Limit() { return s_Limit.load(std::memory_order_relaxed); }
    static void Limit(std::int64_t bytes) { s_Limit.store(bytes, std::memory_order_relaxed); }

    DecodeBudget() : m_Limit(Limit()) {}

    // Counts bytes about to be taken for `what`; false once the count is past the limit, and the
    // reason is kept for the failure message.
    bool Take(std::int64_t bytes, const std::string& what);
    std::int64_t Used() const { return m_Used; }
    const std::string& Reason() const { return m_Reason; }

private:
    static inline std::atomic<std::int64_t> s_Limit{kDefaultLimit};
    std::int64_t m_Limit;
    std::int64_t m_Used = 0;
    std::string m_Reason;
};

}  // namespace engine
