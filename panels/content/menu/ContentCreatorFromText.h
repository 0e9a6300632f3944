#pragma once
// The content markup: the bracket-tag line format of the side panel's texts, the pop-up windows
// and the scene indexes. Reading a text gives an ordered list of row descriptions (ParseRows);
// the rows are then made from the current style's templates.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Graphic;
class RectTransform;
class SceneObject;
}  // namespace eng

namespace tomo {

enum class ContentRowKind { Text, PageBreak, Image, Table, Slider, Checkbox };

struct ContentTableCell {
    std::string text;    // shown text, action span removed
    std::string action;  // link action, empty for none
    bool header = false; // cells of the first table row
    bool operator==(const ContentTableCell&) const = default;
};

// One row of rendered markup, before any object exists.
struct ContentRow {
    ContentRowKind kind = ContentRowKind::Text;
    std::string templateName;
    std::string objectName;  // empty: the name the template gives (page breaks)
    std::string text;        // text rows: the shown text; checkbox rows: the title
    std::string action;      // link action, empty for none
    std::string imagePath;   // image rows
    int columns = 0;         // table rows: the column count
    std::vector<ContentTableCell> cells;  // table rows: row by row, padded to `columns`
    std::string init;        // slider and checkbox rows: the Init field as written
    bool operator==(const ContentRow&) const = default;
};

class ContentCreatorFromText {
public:
    using ActionListener = std::function<void(const std::string& action)>;

    // The rows of a markup text made from the current style's templates, in document order, at
    // the root of the active scene: the caller parents them under its holder. A clicked row gives
    // its link action to `actionListener`, or to the step content manager when there is none.
    // Rows whose template is missing are logged and left out.
    static std::vector<eng::RectTransform*> GetContentFromText(std::string_view text, eng::RectTransform* fontSizeRef,
                                                               bool requireDoubleLine,
                                                               const ActionListener& actionListener);
    // One row made from its description (null when its template is missing).
    static eng::RectTransform* CreateRow(const ContentRow& row, eng::RectTransform* fontSizeRef,
                                         const ActionListener& actionListener);
    // Makes `target` a button that gives `action` to the listener (or the step content manager).
    static void AddUniqueActionButton(const std::string& action, eng::SceneObject& target,
                                      eng::Graphic* targetGraphic, const ActionListener& actionListener);

    // The rows of a markup text in document order. `requireDoubleLine` ends blocks at blank lines
    // instead of at every line end. Problems are logged; any text gives rows without failing.
    static std::vector<ContentRow> ParseRows(std::string_view text, bool requireDoubleLine);

    // The link action of a text: the group of its only "[Action]...[/Action]" span, or an empty
    // text when it has none or several.
    static std::string FindUniqueAction(std::string_view text);
    // The template of a slider or checkbox block: its Prefab field, else `defaultPrefab`.
    static std::string GetPrefab(std::string_view line, const std::string& defaultPrefab);
    // The Message field of a block, empty when it has none.
    static std::string GetMessage(std::string_view line);
    // The value of a "[Name:value]" field of a block, empty when absent.
    static std::string GetField(std::string_view line, std::string_view name);

    // Makes a text (a sequence, lesson or step name or id) safe to paste into generated markup:
    // it can neither end its line nor open tags, actions or rich-text tags. ParseRows shows
    // escaped text exactly as it was before escaping.
    static std::string Escape(std::string_view text);
};

}  // namespace tomo
