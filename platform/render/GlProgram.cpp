/*
 * Builds an OpenGL program from vertex and fragment source and looks up its uniforms. Build puts
 * the same header and defines before both sources, compiles each stage and links them; when a step
 * fails it returns false with the driver's log in the error string. The old program is released
 * first, so after a failed build none is held and Uniform gives -1. The calls need a current GL
 * context.
 */
#include "platform/render/GlProgram.h"

#include <vector>

namespace Platform {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and is 0 when there is no log; the one zero byte
    // then still makes an empty string.
    std::vector<char> text(size_t(length > 1 ? length : 1), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() { Release(); }

void GlProgram::Release() {
    if (m_program) glDeleteProgram(m_program);
    m_program = 0;
}

std::string GlProgram::Header(bool es) {
    std::string header = es ? "#version 300 es\n" : "#version 330 core\n";
    header += "precision highp float;\nprecision highp int;\n";
    return header;
}

bool GlProgram::Build(std::string_view vertex, std::string_view fragment, std::string_view defines, std::string& error) {
    Release();
    // GLSL allows only blank space and comments ahead of #version, so the defines must follow the
    // header.
    const std::string head = Header(s_es) + std::string(defines) + "\n";
    const GLuint vs = Compile(GL_VERTEX_SHADER, head + std::string(vertex), error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, head + std::string(fragment), error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go with the program, so deleting it
    // on a failed link frees them too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    m_program = program;
    return true;
}

GLint GlProgram::Uniform(const char* name) const { return m_program ? glGetUniformLocation(m_program, name) : -1; }

} // namespace Platform
