// tomo: the book player and its command line.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "apps/tomo/Player.h"
#include "apps/tomo/commands/lesson/StepsCommand.h"
#include "apps/tomo/commands/tools/ComponentsCommand.h"

namespace {

// Returns the exit code as well as printing, so a caller can end with `return Usage()`. The text
// goes to the error stream, apart from a book's own output.
int Usage() {
    std::cerr << "usage:\n"
                 "  tomo run BOOK [--frames N] [--script FILE] [--data DIR] [--headless] [--shots DIR] [--dev]\n"
                 "      [--platform Linux|Windows|macOS|Android|iOS]\n"
                 "  tomo steps BOOK SCENE fill|make|purge|order [--write]\n"
                 "  tomo components\n";
    return 2;
}

// Expects the arguments after the word `run`, with the book first. For `tomo run b --frames 5`
// main passes argc 3 and the words b, --frames and 5, so option parsing starts at index 1.
int Run(int argc, char** argv) {
    tomo::app::PlayerOptions options;
    // --headless and --shots can only clear this and nothing sets it again, so the order of the
    // options does not matter.
    options.window = true;  // when a display is available
    if (argc < 1) return Usage();
    options.book = argv[0];
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the word after the option and moves i, captured by reference, onto it, so the loop
        // does not read the value as an option. It returns null when the option is the last word.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--frames") {
            const char* v = value();
            if (!v) return Usage();
            // std::stoi throws for text without a leading number and for a number too large for an
            // int; both end in the usage.
            try {
                options.frames = std::stoi(v);
            } catch (...) {
                return Usage();
            }
        } else if (arg == "--script") {
            const char* v = value();
            if (!v) return Usage();
            options.script = v;
        } else if (arg == "--data") {
            const char* v = value();
            if (!v) return Usage();
            options.dataFolder = v;
        } else if (arg == "--shots") {
            const char* v = value();
            if (!v) return Usage();
            options.shots = v;
            options.window = false;  // shots are drawn off screen
        } else if (arg == "--platform") {
            const char* v = value();
            if (!v) return Usage();
            options.platform = v;
        } else if (arg == "--headless") {
            options.window = false;
        } else if (arg == "--dev") {
            options.development = true;
        } else {
            std::cerr << "unknown option " << arg << "\n";
            return Usage();
        }
    }
    return tomo::app::RunBook(options, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    // Guarantees that argv[1] exists for the comparisons below, and that argc - 2 is not negative.
    if (argc < 2) return Usage();
    if (std::strcmp(argv[1], "run") == 0) return Run(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "steps") == 0)
        return tomo::app::RunSteps(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    if (std::strcmp(argv[1], "components") == 0)
        return tomo::app::RunComponents(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    return Usage();
}
