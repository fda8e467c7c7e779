// A GLSL program, compiled and linked on first use, with cached uniform locations.
#pragma once

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Shader {
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Makes the program current; false (reported once) when it does not compile or link.
    bool Use();
    int Location(const char* uniform);
    // The location of a material property's uniform (see Material::PropertyToID), -1 if unused.
    int PropertyLocation(int propertyId);

    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const glm::mat4& value);

private:
    bool Build();
    void Release();

    std::string name_, vertexSource_, fragmentSource_;
    unsigned program_ = 0;
    uint64_t generation_ = 0;
    bool failed_ = false;
    std::unordered_map<std::string, int> locations_;
    std::vector<int> propertyLocations_; // by property id; -2 = not looked up yet
};

} // namespace engine
