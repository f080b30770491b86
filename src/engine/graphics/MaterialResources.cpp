/*
 * Pairs each resource path with a maker and the material it last produced. Load runs the maker
 * whenever that reference reads as null, so a maker that returned nothing is tried again on the
 * next call.
 */
#include "engine/graphics/MaterialResources.h"

#include <map>

#include "engine/graphics/Material.h"

namespace engine {
namespace {

struct Entry {
    MaterialResources::Maker maker;
    Ref<Material> made;
};

std::map<std::string, Entry, std::less<>>& Entries() {
    // Never deleted, so the held references are not dropped during static destruction at exit.
    static auto* entries = new std::map<std::string, Entry, std::less<>>;
    return *entries;
}

}  // namespace

void MaterialResources::Register(std::string path, Maker maker) { Entries()[std::move(path)] = Entry{std::move(maker), {}}; }

Ref<Material> MaterialResources::Load(std::string_view path) {
    auto found = Entries().find(path);
    if (found == Entries().end() || !found->second.maker) return nullptr;
    if (!found->second.made) found->second.made = found->second.maker();
    return found->second.made;
}

}  // namespace engine
