#pragma once

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

// A colour, named textures and named floats read by whatever draws with it. The main picture
// sits in the slot "_BaseMap"; effects read their own floats ("_Offset", "_RandomX", ...).
class Material {
public:
    static constexpr const char* BaseMap = "_BaseMap";

    Color color = Color::White();

    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(BaseMap); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(BaseMap, std::move(texture)); }

    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    bool HasFloat(const std::string& name) const { return floats.count(name) != 0; }

private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, float, std::less<>> floats;
};

} // namespace Engine
