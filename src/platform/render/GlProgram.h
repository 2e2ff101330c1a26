#pragma once

#include <string>
#include <unordered_map>

namespace yk {

// One linked shader program. Both stages come from one source each, shared by desktop
// OpenGL 3.3 core and OpenGL ES 3.0: only the version line put in front differs.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const;
    unsigned id() const { return program_; }
    // Location of a uniform, -1 when the program has none of that name.
    int uniform(const char* name);

    // "#version 330 core" or "#version 300 es" with its precision line, for the live context.
    static std::string versionHeader();

private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace yk
