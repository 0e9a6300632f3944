/*
 * Reads the text form of tracks into a table. Read passes each line to FileReader::Line, which
 * collects comments, opens a track at "#", sets the scene at "@" and hands other lines to Entry,
 * where the width of the indentation decides between lesson, part and step. The indexor learns
 * those widths as it goes, so lines have to be read in order. The version is worked out last, from
 * the collected comments.
 */
#include "lessons/TrackFile.h"

#include <charconv>
#include <optional>

#include "engine/core/Log.h"
#include "engine/text/Strings.h"
#include "shell/files/BookWarnings.h"

namespace tomo {

namespace {

using eng::strings::StartsWith;
using eng::strings::Trim;

using TrackFile::ParseInt32;

int VersionOf(const std::vector<std::string>& comments);

}  // namespace

// The plus sign is taken off by hand because std::from_chars doesn't accept one. The whole trimmed
// text has to be a number in range: "+12" gives 12, while "", "++1", "12a" and "2147483648" give
// no value.
std::optional<int> TrackFile::ParseInt32(std::string_view text) {
    std::string trimmed = Trim(text);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

namespace {

int VersionOf(const std::vector<std::string>& comments) {
    // The first comment that parses wins; a malformed one is passed over. The text is what follows
    // the slashes, untrimmed, so "//v=3" gives 3 but "// v=3" doesn't count.
    for (const auto& comment : comments) {
        if (!StartsWith(comment, "v=")) continue;
        if (auto version = ParseInt32(std::string_view(comment).substr(2))) return *version;
    }
    return 0;
}

// The state of one file being read.
struct FileReader {
    TrackTable& table;
    IdentationIndexor& indexor;
    const TrackFile::Source& source;
    std::string defaultScene;
    // Null before the first header and after a repeated one; the next entry then goes to the
    // default track.
    TrackPtr current;
    std::vector<std::string> comments;
    // Tracks made from this text, kept apart from those already in table so that only they receive
    // its version.
    std::vector<TrackPtr> created;
    char indentation = 0;  // the character the file's first indented entry starts with
    bool mixWarned = false;

    void CheckIndentation(const std::string& line, int level, int index);

    void Line(const std::string& line, int index);
    void Header(const std::string& line, const std::string& id, int index);
    void Entry(const std::string& line, const std::string& trimmed, int index);
    void UseDefaultTrack(const std::string& line, const std::string& trimmed, int index);
    void Warn(int index, const std::string& text) const {
        const std::string told = source.file.empty() ? text : source.file + ":" + std::to_string(index + 1) + ": " + text;
        if (source.warn) source.warn(told);
        else eng::Log::Warning(told);
    }
    TrackPtr Add(const std::string& id) {
        auto track = Track::Create(id);
        table[id] = track;
        created.push_back(track);
        return track;
    }
};

void FileReader::Line(const std::string& line, int index) {
    // Trimmed to tell the kinds of line apart; Entry also gets the raw line, whose indentation
    // sets the level.
    std::string trimmed = Trim(line);
    if (StartsWith(trimmed, "//"))
        comments.push_back(trimmed.substr(2));
    else if (trimmed.empty())
        return;
    else if (trimmed.front() == '#')
        Header(line, Trim(std::string_view(trimmed).substr(1)), index);
    else if (trimmed.front() == '@')
        defaultScene = Trim(std::string_view(trimmed).substr(1));
    else
        Entry(line, trimmed, index);
}

void FileReader::Header(const std::string& line, const std::string& id, int index) {
    static const std::string prefix = "default_";
    // Set before the test for repeats, so a repeated "default_" header still changes the scene for
    // the entries after it.
    if (StartsWith(id, prefix)) defaultScene = id.substr(prefix.size());
    if (table.count(id) != 0) {
        Warn(index, "Repeted Track! [" + id + "] on line " + std::to_string(index) + " [" + line + "]");
        current = nullptr;
        return;
    }
    current = Add(id);
}

void FileReader::UseDefaultTrack(const std::string& line, const std::string& trimmed, int index) {
    const std::string& id = TrackFile::defaultTrack;
    Warn(index, "No initial Track found! Creating " + id + " [" + trimmed + "] on line " + std::to_string(index) +
                    " [" + line + "]");
    auto it = table.find(id);
    current = it != table.end() ? it->second : Add(id);
}

// Widths are counted in characters, so a file indented with tabs that has a line indented with
// blanks (or the other way round) reads that line at another level than it shows: told once a file.
void FileReader::CheckIndentation(const std::string& line, int level, int index) {
    // A tab counts as 1 and eight blanks as 8: after a part indented with one tab, eight blanks
    // can be learned as level 2, a step.
    const char c = line.empty() ? 0 : line.front();
    if (c != '\t' && c != ' ') return;
    if (!indentation) indentation = c;
    if (c == indentation || mixWarned) return;
    mixWarned = true;
    static const char* const kLevels[] = {"a lesson", "a part", "a step"};
    const std::string reads = level < 3 ? std::string("reads as ") + kLevels[level]
                                        : "reads as level " + std::to_string(level) + ", deeper than a step, and is dropped";
    const char* what = c == ' ' ? "blanks" : "tabs";
    const char* before = c == ' ' ? "tabs" : "blanks";
    bookwarnings::Once(std::string(source.file.empty() ? "<track file>" : source.file) + ": line " + std::to_string(index + 1) +
                      ": indented with " + what + " where the lines before are indented with " + before +
                      "; the levels count characters, so this line " + reads + ": indent every line with " + before);
}

void FileReader::Entry(const std::string& line, const std::string& trimmed, int index) {
    std::string token;
    int level = indexor.IdentationCount(line, token);
    if (token.empty()) return;
    CheckIndentation(line, level, index);
    if (!current) UseDefaultTrack(line, trimmed, index);
    std::string id = token;
    std::string scene = defaultScene;
    // A line "intro@Lab" gives id "intro" and scene "Lab" for this entry alone; defaultScene stays
    // as it is.
    auto pieces = eng::strings::Split(token, "@");
    if (pieces.size() >= 2) {
        id = Trim(pieces[0]);
        scene = Trim(pieces[1]);
    }
    switch (level) {
        case 0: current->AddLesson(id, scene); break;
        case 1: current->AddPart(id, scene); break;
        case 2: current->AddStep(id, scene); break;
        default: break;  // deeper levels carry nothing
    }
}

}  // namespace

// Measures the run of one indentation character at the start of the line and looks its width up in
// identationIndexes, where entry k - 1 holds the width of level k. After a reset, widths 0, 2, 4,
// 2 give levels 0, 1, 2, 1, with 2 and 4 learned on the way.
int IdentationIndexor::IdentationCount(std::string_view line, std::string& token) {
    size_t n = 0;
    for (char c : identators) {
        if (line.empty() || line.front() != c) continue;
        n = line.find_first_not_of(c);
        if (n == std::string_view::npos) n = line.size();
        break;
    }
    token = std::string(line.substr(n));
    if (n == 0) return 0;
    const int width = static_cast<int>(n);
    for (size_t k = 1;; ++k) {
        // A width is appended only when it exceeds each learned one, which keeps the list rising
        // and ends the loop.
        if (k > identationIndexes.size()) {
            identationIndexes.push_back(width);
            return static_cast<int>(k);
        }
        const int learned = identationIndexes[k - 1];
        if (width == learned) return static_cast<int>(k);
        // Between two levels the lower one is taken: with 2 and 4 learned, width 3 gives level 1.
        if (width < learned) {
            const std::string lower = std::to_string(k - 1);
            eng::Log::Warning("Indentation Index missmach! (" + lower + " < " + std::to_string(width) +
                              " < " + std::to_string(k) + "), assuming " + lower + " [" +
                              std::string(line) + "]");
            return static_cast<int>(k - 1);
        }
    }
}

namespace TrackFile {

int Read(std::string_view text, TrackTable& table, IdentationIndexor& indexor, const Source& source) {
    std::string clean = eng::strings::ReplaceAll(text, "\r", "");
    // Widths belong to one text: those left from another could put these lines at wrong levels.
    indexor.ResetIndexes();
    FileReader reader{table, indexor, source, {}, nullptr, {}, {}, 0, false};
    auto lines = eng::strings::Split(clean, "\n");
    for (size_t i = 0; i < lines.size(); ++i) reader.Line(lines[i], static_cast<int>(i));
    const int version = VersionOf(reader.comments);
    // Done after the last line because the version comment may stand anywhere in the text, even
    // below the tracks.
    for (auto& track : reader.created) track->version = version;
    return version;
}

int Version(std::string_view text) {
    std::vector<std::string> comments;
    // Collects comments by the same rule as FileReader::Line, so the result equals what Read
    // returns, without building a track.
    for (const auto& line : eng::strings::Split(eng::strings::ReplaceAll(text, "\r", ""), "\n")) {
        std::string trimmed = Trim(line);
        if (StartsWith(trimmed, "//")) comments.push_back(trimmed.substr(2));
    }
    return VersionOf(comments);
}

}  // namespace TrackFile

}  // namespace tomo
