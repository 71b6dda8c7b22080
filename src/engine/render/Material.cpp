/*
 * Looks up textures and floats by name; asking for a missing name adds no entry.
 */
#include "engine/render/Material.h"

namespace Engine {

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    // A null texture clears the slot, so a stored texture is never null.
    if (!texture) {
        textures.erase(name);
        return;
    }
    textures[name] = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    const auto found = textures.find(name);
    return found == textures.end() ? nullptr : found->second;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    const auto found = floats.find(name);
    return found == floats.end() ? fallback : found->second;
}

} // namespace Engine
