/*
 * Compiles a vertex and a fragment source behind a version header chosen for the live context,
 * links them and hands out cached uniform locations. A build must succeed before use or uniform
 * lookups mean anything, and a current context is needed throughout, including at destruction. A
 * failed step fills the caller's error text and leaves no shader object behind.
 */
#include "GlProgram.h"

#include <algorithm>
#include <vector>

#include "GlApi.h"

namespace yk {

namespace {
unsigned compile(GLenum stage, const std::string& source, std::string& error) {
    const unsigned s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so data() is a valid empty string when the driver gives no
        // log.
        std::vector<char> log(size_t(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string GlProgram::versionHeader() {
    if (isDesktopGl()) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const std::string header = versionHeader();
    const unsigned vs = compile(GL_VERTEX_SHADER, header + vertexSource, error);
    if (!vs) return false;
    const unsigned fs = compile(GL_FRAGMENT_SHADER, header + fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only flagged here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program_);
        // Zero keeps the destructor from deleting the same name again.
        program_ = 0;
        return false;
    }
    return true;
}

void GlProgram::use() const {
    glUseProgram(program_);
}

int GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int loc = glGetUniformLocation(program_, name);
    // Missing names are cached as -1 too, so each is asked for once.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace yk
