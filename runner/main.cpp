/*
 * Turns the command line into options and hands them to the runner, whose result becomes the exit
 * code; bad options give 2, a request for help 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "runner/Options.h"
#include "runner/Runner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Runner::ParseResult parsed = Runner::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "switchback: %s\n%s", parsed.error.c_str(), Runner::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(Runner::Usage().c_str(), stdout);
        return 0;
    }
    return Runner::Run(parsed.options);
}
