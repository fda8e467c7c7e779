/*
 * Turns a pair of GLSL sources into a linked program when it is first used, and sends uniform
 * values to it. The program and the uniform locations belong to the context generation they were
 * made in, so Use drops them and builds again when the generation has changed. The setters write
 * to whichever program is current, so Use must have succeeded on this shader before them, with no
 * other program made current in between.
 */
#include "engine/render/shader.h"

#include "engine/core/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/material.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Returns 0 on failure, with the compiler's message in `log` and the shader object already
// deleted; on success the caller must delete it.
unsigned Compile(GLenum stage, const std::string& source, std::string& log) {
    const unsigned shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Holds 2047 characters and the terminator; a longer message is cut.
        char buffer[2048] = {};
        glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
        log = buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)) {}

Shader::~Shader() {
    Release();
}

// The program is deleted only in the generation that made it: in a later context the same number
// could name another program.
void Shader::Release() {
    if (program_ && generation_ == GlContext::Generation() && GlContext::Available())
        glDeleteProgram(program_);
    program_ = 0;
    generation_ = 0;
    locations_.clear();
    propertyLocations_.clear();
}

bool Shader::Build() {
    std::string log;
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource_, log);
    // The fragment stage is skipped after a vertex failure, so `log` keeps the message of the
    // stage that failed first.
    const unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource_, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        Log::Error("Shader " + name_ + " does not compile: " + log);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetProgramInfoLog(program_, sizeof buffer, nullptr, buffer);
        Log::Error("Shader " + name_ + " does not link: " + buffer);
        // The name is cleared as well, so that neither Use nor Release takes the deleted program
        // for a live one.
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    generation_ = GlContext::Generation();
    return true;
}

bool Shader::Use() {
    // Names from another generation are forgotten without a delete, since they mean nothing in the
    // present context. Both location caches go too, because a rebuilt program may number its
    // uniforms differently.
    if (generation_ != GlContext::Generation()) {
        program_ = 0;
        generation_ = 0;
        locations_.clear();
        propertyLocations_.clear();
        failed_ = false;
    }
    if (!program_ && !failed_ && !Build()) failed_ = true;
    if (!program_) return false;
    glUseProgram(program_);
    return true;
}

int Shader::Location(const char* uniform) {
    // A -1 for an unknown name is cached like any other location, so OpenGL is asked once per name
    // and program. The program must be built by then.
    if (auto it = locations_.find(uniform); it != locations_.end()) return it->second;
    const int location = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, location);
    return location;
}

int Shader::PropertyLocation(int propertyId) {
    if (propertyId < 0) return -1;
    const auto index = static_cast<size_t>(propertyId);
    // Property ids index the list directly: id 5 on an empty list makes six entries, and only
    // entry 5 is looked up now. The filler cannot be -1, which is a real answer.
    if (index >= propertyLocations_.size()) propertyLocations_.resize(index + 1, -2);
    if (propertyLocations_[index] == -2)
        propertyLocations_[index] =
            glGetUniformLocation(program_, Material::PropertyName(propertyId).c_str());
    return propertyLocations_[index];
}

// Here and in the other overloads, a uniform the program lacks, or that the GLSL compiler dropped
// as unused, is skipped.
void Shader::Set(const char* uniform, int value) {
    if (const int l = Location(uniform); l >= 0) glUniform1i(l, value);
}
void Shader::Set(const char* uniform, float value) {
    if (const int l = Location(uniform); l >= 0) glUniform1f(l, value);
}
void Shader::Set(const char* uniform, const glm::vec2& value) {
    if (const int l = Location(uniform); l >= 0) glUniform2fv(l, 1, glm::value_ptr(value));
}
void Shader::Set(const char* uniform, const glm::vec3& value) {
    if (const int l = Location(uniform); l >= 0) glUniform3fv(l, 1, glm::value_ptr(value));
}
void Shader::Set(const char* uniform, const glm::vec4& value) {
    if (const int l = Location(uniform); l >= 0) glUniform4fv(l, 1, glm::value_ptr(value));
}
// GLM stores matrices by column, as OpenGL reads them, so neither matrix overload transposes.
void Shader::Set(const char* uniform, const glm::mat3& value) {
    if (const int l = Location(uniform); l >= 0) glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(value));
}
void Shader::Set(const char* uniform, const glm::mat4& value) {
    if (const int l = Location(uniform); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace engine
