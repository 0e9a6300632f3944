#pragma once
// The built-in sequence catalogue: text resources of the folder "Sds" whose names start with
// "SDList", one sequence a line as ID "," SDCode "," appID "," serie "," materiaID ("//" lines
// and blank lines skipped). Read on first use, kept for the run (the engine's).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tomo {

struct SD {
    std::string ID;
    std::string SDCode;  // upper case
    std::string appID;
    std::string serie;
    std::string materiaID;
};

class SDReader {
public:
    static const std::vector<SD>& GetAllSDs();
    // The first entry whose code equals the code in upper case.
    static std::optional<SD> GetSDByCode(std::string_view code);
    // The first entry whose ID equals the code in upper case or as given.
    static std::optional<SD> GetSDByID(std::string_view code);
    // Logs one line per entry.
    static void PrintAllSds();
    // Starts a new list from every catalogue resource, in the order the resources list them.
    static void ReadSDFile();
    // Appends the entries of one catalogue text; lines without exactly five fields log
    // "Reading SD file, found strange line: " + line and are skipped.
    static void ReadCatalogue(std::string_view text, std::vector<SD>& into);
    // The log line of an entry.
    static std::string Describe(const SD& sd);
};

}  // namespace tomo
