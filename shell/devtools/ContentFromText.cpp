/*
 * Holds one text table as lines and answers each query by splitting the lines it needs again, so
 * no split fields are kept. Loading replaces the text, its path and the lines together; a missing
 * resource loads as empty text, which still counts as one empty line. The read methods also leave
 * their result in text, while the searches, counts and extremes leave the object unchanged. Quotes
 * have no special meaning: a separator between them still splits.
 */
#include "shell/devtools/ContentFromText.h"

#include <charconv>
#include <cmath>
#include "shell/devtools/FloatText.h"
#include <limits>

#include "engine/core/Log.h"
#include "shell/scenes/QorResources.h"

namespace tomo {
namespace {

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators) {
    std::vector<std::string> out;
    size_t start = 0;
    // Runs one step past the last character so that the end of the text closes the last piece:
    // "a,,b," gives "a", "", "b" and "", and an empty text gives one empty piece.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && separators.find(text[i]) == std::string_view::npos) continue;
        out.emplace_back(text.substr(start, i - start));
        start = i + 1;
    }
    return out;
}

// A whole field read as a number ("12.5", "-3", "1e3"); blanks around it allowed.
bool ParseNumber(std::string_view s, float& out) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    // std::from_chars accepts no leading plus sign, so it is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must fill the whole field, so "12abc" fails. std::from_chars also reads "inf" and
    // "nan"; refusing them keeps NaN free to mean "no number yet" in Extreme.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

std::vector<std::string> ContentFromText::Split(std::string_view line, char separator) {
    return SplitAny(line, std::string_view(&separator, 1));
}

void ContentFromText::SetText(std::string_view content, std::string path) {
    txt = std::string(content);
    currentPath = std::move(path);
    // A line feed at the very end leaves an empty last line, which GetLineCount includes: "a\nb\n"
    // gives three lines.
    lines = SplitAny(txt, "\n");
    // Files saved with CR LF keep no carriage return at the end of their fields.
    for (auto& l : lines)
        if (!l.empty() && l.back() == '\r') l.pop_back();
}

void ContentFromText::Load(const std::string& path) {
    auto content = QorResources::LoadText(path);
    if (!content) eng::Log::Warning("Text table not found: " + path);
    // The path is recorded even when the resource is missing, so GetFieldInFile does not try to
    // load it again for each field.
    SetText(content.value_or(""), path);
}

void ContentFromText::SetFile(const std::string& fileToUse) { Load("TextFiles/" + fileToUse); }

// Lines end at a line feed on every platform, a carriage return before it dropped: splitting at
// each character of "\r\n" would put an empty line between every two.
void ContentFromText::SetFilePath(const std::string& fileToUse) { Load(fileToUse); }

std::string ContentFromText::ReadWholeLine(int desiredLine) {
    if (desiredLine < 0 || desiredLine >= GetLineCount()) {
        eng::Log::Warning("Line " + std::to_string(desiredLine) + " is not in " + currentPath + " (" +
                          std::to_string(GetLineCount()) + " lines)");
        return text = "";
    }
    return text = lines[static_cast<size_t>(desiredLine)];
}

std::string ContentFromText::Field(int linha, int campo, char separator) {
    // ReadWholeLine is called here for its failure path only: it logs the warning, empties text
    // and returns the empty string.
    if (linha < 0 || linha >= GetLineCount()) return ReadWholeLine(linha);
    auto fields = Split(lines[static_cast<size_t>(linha)], separator);
    if (campo < 0 || campo >= static_cast<int>(fields.size())) {
        eng::Log::Warning("Field " + std::to_string(campo) + " is not in line " + std::to_string(linha) + " of " +
                          currentPath);
        return text = "";
    }
    return text = fields[static_cast<size_t>(campo)];
}

std::string ContentFromText::GetField(int linha, int campo) { return Field(linha, campo, ','); }
std::string ContentFromText::ReadAsCSV(int linha, int campo) { return Field(linha, campo, ';'); }

float ContentFromText::GetFieldCountInCSV(int desiredLine) const {
    if (desiredLine < 0 || desiredLine >= GetLineCount()) return 0;
    // An empty line has one empty field and counts 1, so 0 means that the line does not exist.
    return static_cast<float>(Split(lines[static_cast<size_t>(desiredLine)], ';').size());
}

std::string ContentFromText::GetFieldInFile(const std::string& file, int linha, int campo) {
    // Reloads only when the path changes, so reading many fields of one table loads it once. The
    // whole resource path is compared: after SetFile("a"), currentPath is "TextFiles/a", and
    // passing "a" loads a different resource.
    if (file != currentPath) SetFilePath(file);
    return GetField(linha, campo);
}

// Returns the first line with a field equal to content, compared exactly, with case and blanks
// counting. A negative onlyField searches all the fields of a line.
int ContentFromText::FindLine(std::string_view content, char separator, int onlyField) const {
    for (size_t i = 0; i < lines.size(); ++i) {
        auto fields = Split(lines[i], separator);
        for (size_t f = 0; f < fields.size(); ++f)
            if ((onlyField < 0 || static_cast<int>(f) == onlyField) && fields[f] == content) return static_cast<int>(i);
    }
    return -1;
}

int ContentFromText::GetLine(std::string_view content) const { return FindLine(content, ',', -1); }
int ContentFromText::GetLineInCSV(std::string_view content) const { return FindLine(content, ';', -1); }
int ContentFromText::GetLineWithField(std::string_view content, int desiredField) const {
    // FindLine would take a negative field as "any field", so it is answered here as no match.
    return desiredField < 0 ? -1 : FindLine(content, ';', desiredField);
}

float ContentFromText::Extreme(int campo, char separator, bool max) const {
    float best = std::numeric_limits<float>::quiet_NaN();
    for (size_t i = 0; i < lines.size(); ++i) {
        auto fields = Split(lines[i], separator);
        // Lines too short to have the field are passed over without a log line, unlike fields that
        // are not numbers.
        if (campo < 0 || campo >= static_cast<int>(fields.size())) continue;
        float v = 0;
        if (!ParseNumber(fields[static_cast<size_t>(campo)], v)) {
            eng::Log::Info("Skipping line " + std::to_string(i) + " of " + currentPath + ": field " +
                           std::to_string(campo) + " \"" + fields[static_cast<size_t>(campo)] + "\" is not a number");
            continue;
        }
        // NaN compares false with everything, so the first number has to be let in by the isnan
        // test. For a minimum over "3", "x" and "-1", best goes from NaN to 3, skips "x" and ends
        // at -1.
        if (std::isnan(best) || (max ? v > best : v < best)) best = v;
    }
    return best;
}

float ContentFromText::GetMin(int campo) const { return Extreme(campo, ',', false); }
float ContentFromText::GetMax(int campo) const { return Extreme(campo, ',', true); }
float ContentFromText::GetMinInCSV(int campo) const { return Extreme(campo, ';', false); }
float ContentFromText::GetMaxInCSV(int campo) const { return Extreme(campo, ';', true); }

// Leaves the loaded table alone, and a missing template gives an empty string without a warning.
std::string ContentFromText::GetTemplate(const std::string& filename) {
    return QorResources::LoadText("TextFiles/Templates/" + filename).value_or("");
}

void ContentFromText::DebugFieldContent(int desiredLine) const {
    if (desiredLine < 0 || desiredLine >= GetLineCount()) return;
    auto fields = Split(lines[static_cast<size_t>(desiredLine)], ';');
    // The log numbers fields from 1, whereas the queries count them from 0.
    for (size_t f = 0; f < fields.size(); ++f)
        eng::Log::Info("field:" + std::to_string(f + 1) + " / Content:" + fields[f]);
}

// Fields are counted at ';' here, so a line separated by commas alone shows as one field.
void ContentFromText::DebugFieldCount() const {
    for (size_t i = 0; i < lines.size(); ++i) {
        eng::Log::Info("line: " + std::to_string(i) + " / Fields:" +
                       FloatText(GetFieldCountInCSV(static_cast<int>(i))));
        eng::Log::Info("Line: " + std::to_string(i) + " / Content: " + lines[i]);
    }
}

}  // namespace tomo
