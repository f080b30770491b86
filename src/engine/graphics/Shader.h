#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector.h"

namespace engine {

class BlitContext;

// A CPU shader: fills destination rows [rowBegin, rowEnd) of a blit. Blits split the rows over
// worker threads, so a kernel reads only the context and writes only its own rows.
using ShaderKernel = std::function<void(const BlitContext& context, int rowBegin, int rowEnd)>;

// Parameters a shader declares, with their defaults; a material made from the shader starts with them.
struct ShaderProperties {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::vector<std::string> textures;
};

// Shaders by name. Built-in: "Hidden/BlitCopy", the plain scaled copy blits use without a material.
// Shaders live for the whole process, so a Shader* never dangles.
class Shader {
public:
    // Null when no shader of that name is registered.
    static Shader* Find(std::string_view name);
    // Registers (or replaces the kernel and properties of) the shader of that name.
    static Shader* Register(std::string name, ShaderKernel kernel, ShaderProperties properties = {});

    const std::string& name() const { return m_Name; }
    const ShaderKernel& Kernel() const { return m_Kernel; }
    const ShaderProperties& Properties() const { return m_Properties; }

    Shader(std::string name, ShaderKernel kernel, ShaderProperties properties);

private:
    std::string m_Name;
    ShaderKernel m_Kernel;
    ShaderProperties m_Properties;
};

}  // namespace engine
