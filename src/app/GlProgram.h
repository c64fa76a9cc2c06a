#pragma once
// An OpenGL shader program built from a vertex and a fragment source, with its uniforms looked up
// by name once. Needs a current OpenGL 3.3 core context.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace app {

class GlProgram {
public:
    GlProgram() = default;
    // Throws std::runtime_error with the compiler's log when a stage does not build.
    GlProgram(const char* vertexSource, const char* fragmentSource, const char* name);
    ~GlProgram();
    GlProgram(GlProgram&& o) noexcept;
    GlProgram& operator=(GlProgram&& o) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    // The uniform's location (-1, which OpenGL ignores, when the program has no such uniform).
    GLint at(const std::string& name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace app
