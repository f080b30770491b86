/*
 * Adds up requested bytes and refuses a request that does not fit, leaving the count as it was.
 */
#include "engine/codec/DecodeBudget.h"

namespace engine {

bool DecodeBudget::Take(std::int64_t bytes, const std::string& what) {
    // Comparing with the remainder avoids overflow in m_Used + bytes.
    if (bytes < 0 || bytes > m_Limit - m_Used) {
        m_Reason = what + " needs " + std::to_string(bytes) + " bytes, beyond the decode budget of " +
                   std::to_string(m_Limit) + " bytes";
        return false;
    }
    m_Used += bytes;
    return true;
}

}  // namespace engine
