#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {

// The named flags that drive an object's animations. The animations themselves listen to
// onBoolChanged (a flag set to the value it already has raises nothing); a flag never set reads
// false.
class Animator : public Behaviour {
public:
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    Event<const std::string&, bool> onBoolChanged;

private:
    std::map<std::string, bool, std::less<>> m_Bools;
};

}  // namespace engine
