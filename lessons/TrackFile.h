#pragma once
// The reader of track files: plain text with "//" comments (a "//v=N" comment gives the file's
// version), "#" track headers, "@" default-scene lines and indented entries (level 0 a lesson,
// 1 a part, 2 a step; "id@scene" names the element's scene). Problems are logged as warnings
// and the rest of the file is read; nothing here throws.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lessons/Track.h"

namespace tomo {

// Learns the indentation widths of a file: the first indented line fixes the width of level 1,
// the first line indented deeper the width of level 2, and so on.
class IdentationIndexor {
public:
    // Indentation characters tried in order.
    static inline const std::vector<char> identators{'\t', ' '};

    // The level of an entry line; token receives the line without its indentation.
    int IdentationCount(std::string_view line, std::string& token);
    void ResetIndexes() { identationIndexes.clear(); }

    // Element k - 1 is the width of level k.
    std::vector<int> identationIndexes;
};

namespace TrackFile {
// The track that receives entries written before any track header.
inline const std::string defaultTrack = "__DEFAULT__";

// Where a reading's warnings about headers go: with a file name, each begins with its place
// ("Tracks/DefaultSDs.txt:75: ", the line counted from 1); `warn` takes each (the log's warnings
// when empty).
struct Source {
    std::string file;
    std::function<void(const std::string&)> warn;
};

// Parses a file's text into table (new tracks are added; ids already in the table are reported
// as repeated) and returns the file version (0 without a version comment). Each track read gets
// the version. The indentation learner is reset first.
int Read(std::string_view text, TrackTable& table, IdentationIndexor& indexor, const Source& source = {});

// A 32-bit integer with optional blanks around and an optional sign.
std::optional<int> ParseInt32(std::string_view text);

// The version of a file's text as Read would give it, from its comments.
int Version(std::string_view text);
}  // namespace TrackFile

}  // namespace tomo
