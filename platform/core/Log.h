#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Engine log: plain, warning and error lines to stderr and an optional file; debug lines
// (what happened when, for whoever reads the file) reach only the file and captures.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(Level level, std::string_view text);

    // Appends every line to this file as well; returns false when it can't be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Lines below this level are not printed to stderr (they still reach the file and captures).
    static void SetConsoleLevel(Level level);

    // Collects the lines written while it lives (tests); stderr stays quiet meanwhile.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<Line>& lines() const { return m_lines; }
        bool Contains(std::string_view text) const;
        void Clear() { m_lines.clear(); }

    private:
        friend class Log;
        std::vector<Line> m_lines;
        Capture* m_previous;
    };
};

} // namespace Platform
