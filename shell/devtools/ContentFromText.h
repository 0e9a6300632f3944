#pragma once
// A reader of delimited text tables from text resources: lines split at line feeds (a carriage
// return before one dropped), fields at
// "," (GetField, GetLine, GetMin, GetMax) or at ";" (the CSV forms). Lines and fields count
// from 0. A missing line or field reads as empty (with a warning); a search with no match gives
// -1; a minimum or maximum skips fields that are not numbers (with a log line) and is NaN when
// no line has a number there.
#include <string>
#include <string_view>
#include <vector>

namespace tomo {

class ContentFromText {
public:
    std::string txt;          // the text read
    std::string currentPath;  // its resource path
    std::string text;         // the last line or field read
    std::vector<std::string> lines;

    // The resource "TextFiles/" + file.
    void SetFile(const std::string& fileToUse);
    // The resource of that whole path.
    void SetFilePath(const std::string& fileToUse);
    // Splits a text as SetFile does (tests and tools that have the text already).
    void SetText(std::string_view content, std::string path = {});

    int GetLineCount() const { return static_cast<int>(lines.size()); }
    std::string ReadWholeLine(int desiredLine);
    std::string GetField(int linha, int campo);
    std::string ReadAsCSV(int linha, int campo);
    float GetFieldCountInCSV(int desiredLine) const;
    std::string GetFieldInFile(const std::string& file, int linha, int campo);
    int GetLine(std::string_view content) const;
    int GetLineInCSV(std::string_view content) const;
    int GetLineWithField(std::string_view content, int desiredField) const;
    float GetMin(int campo) const;
    float GetMax(int campo) const;
    float GetMinInCSV(int campo) const;
    float GetMaxInCSV(int campo) const;
    static std::string GetTemplate(const std::string& filename);
    void DebugFieldContent(int desiredLine) const;
    void DebugFieldCount() const;

    // The fields of a text split at a separator (empty fields kept).
    static std::vector<std::string> Split(std::string_view line, char separator);

private:
    void Load(const std::string& path);
    std::string Field(int linha, int campo, char separator);
    int FindLine(std::string_view content, char separator, int onlyField) const;
    float Extreme(int campo, char separator, bool max) const;
};

}  // namespace tomo
