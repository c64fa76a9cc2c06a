/*
 * Compiles two shader stages, links them and owns the resulting program. A failed compile or link
 * deletes the objects made so far and throws with the driver's log. Ownership can move but not be
 * copied, and id 0 means that nothing is owned. Uniform locations are cached by name as they are
 * first asked for.
 */
#include "app/GlProgram.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace app {
namespace {

// The compiler's or linker's log of a shader or program.
std::string infoLog(GLuint id, bool program) {
    GLint len = 0;
    if (program) glGetProgramiv(id, GL_INFO_LOG_LENGTH, &len);
    else glGetShaderiv(id, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    if (program) glGetProgramInfoLog(id, len, nullptr, log.data());
    else glGetShaderInfoLog(id, len, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum stage, const char* source, const char* name) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log has to be read before the shader is deleted.
        const std::string log = infoLog(s, false);
        glDeleteShader(s);
        throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not build: " + log);
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, const char* name) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    } catch (...) {
        // A constructor that throws never reaches its destructor, so the vertex shader must be
        // freed here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked here; OpenGL frees them when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(id_, true);
        glDeleteProgram(id_);
        id_ = 0;
        throw std::runtime_error(std::string(name) + " shader program does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

// The source is left with id 0, so its destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& o) noexcept : id_(std::exchange(o.id_, 0)), locations_(std::move(o.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    // Without this check, self-assignment would delete the program being kept.
    if (this != &o) {
        if (id_) glDeleteProgram(id_);
        id_ = std::exchange(o.id_, 0);
        locations_ = std::move(o.locations_);
    }
    return *this;
}

GLint GlProgram::at(const std::string& name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name.c_str());
    // A -1 is stored as well, so a missing uniform is looked up once.
    locations_.emplace(name, loc);
    return loc;
}

}  // namespace app
