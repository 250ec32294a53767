#pragma once
#include <string>
#include <string_view>

#include "platform/render/GlApi.h"

namespace Platform {

// A linked vertex + fragment shader pair. Sources carry no #version line: the header of
// the context's dialect (desktop 3.3 core or ES 3.0) and the given defines go first.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure `error` holds the compiler's log and the program stays empty.
    bool Build(std::string_view vertex, std::string_view fragment, std::string_view defines, std::string& error);
    void Release();

    GLuint id() const { return m_program; }
    bool valid() const { return m_program != 0; }
    // -1 when the program has no such active uniform.
    GLint Uniform(const char* name) const;

    // "#version 330 core" or "#version 300 es" with the default precisions.
    static std::string Header(bool es);
    static void UseEs(bool es) { s_es = es; }
    static bool es() { return s_es; }

private:
    GLuint m_program = 0;
    static inline bool s_es = false;
};

} // namespace Platform
