#include "panels/content/menu/ContentCreatorFromText.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/text/Regex.h"
#include "engine/text/Strings.h"
#include "panels/content/menu/MarkupSpans.h"
#include "shell/language/LanguageManager.h"

namespace tomo {
namespace {

using eng::strings::ReplaceAll;
using eng::strings::StartsWith;

// Escaped characters stand in the text as control characters that no tag, action or rich-text
// rule reads, and are turned back when the rows are finished.
constexpr std::array<std::pair<char, char>, 4> kEscapes{{{'[', '\x01'}, {']', '\x02'}, {'{', '\x03'}, {'}', '\x04'}}};

constexpr std::string_view kActionOpen = "[Action]", kActionClose = "[/Action]";

// The only action span of a text, or nothing when there are none or several.
std::optional<MarkupSpan> UniqueActionSpan(std::string_view text) {
    auto first = FindMarkupSpan(text, kActionOpen, kActionClose);
    if (!first || FindMarkupSpan(text, kActionOpen, kActionClose, first->position + first->length)) return std::nullopt;
    return first;
}

// Takes the link action out of a text: the action, and the text without its span.
std::string TakeAction(std::string& text) {
    auto m = UniqueActionSpan(text);
    if (!m) return {};
    std::string action(m->Inner(text));
    text.erase(m->position, m->length);
    return action;
}

// A block may begin with its action: the span moves to the end so the block's tag leads.
void MoveActionToEnd(std::string& block) {
    auto m = UniqueActionSpan(block);
    if (!m) return;
    std::string span = block.substr(m->position, m->length);
    block.erase(m->position, m->length);
    block += span;
}

std::string Prepare(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r') continue;
        out += c == '{' ? '<' : c == '}' ? '>' : c;
    }
    return out;
}

void Unescape(std::string& text) {
    for (char& c : text) {
        if (c > kEscapes.back().second || c < kEscapes.front().second) continue;
        for (const auto& [plain, code] : kEscapes)
            if (c == code) c = plain;
    }
}

void Unescape(ContentRow& row) {
    for (std::string* s : {&row.templateName, &row.objectName, &row.text, &row.action, &row.imagePath, &row.init})
        Unescape(*s);
    for (auto& cell : row.cells) {
        Unescape(cell.text);
        Unescape(cell.action);
    }
}

ContentRow TextRow(std::string text, const std::string& templateName, const std::string& templateWithAction,
                   std::string objectName) {
    ContentRow row;
    row.action = TakeAction(text);
    row.templateName = row.action.empty() ? templateName : templateWithAction;
    row.text = std::move(text);
    row.objectName = std::move(objectName);
    return row;
}

ContentRow Paragraph(std::string text) {
    return TextRow(std::move(text), "ContentText", "ContentTextWithAction", "ContentText");
}

std::string WithoutTags(std::string_view block, std::string_view open, std::string_view close) {
    return ReplaceAll(ReplaceAll(block, open, ""), close, "");
}

// The parts of a text between the occurrences of `separator`, left to right.
std::vector<std::string_view> SplitViews(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> out;
    size_t last = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, last)) {
        out.push_back(text.substr(last, at - last));
        last = at + separator.size();
    }
    out.push_back(text.substr(last));
    return out;
}

class Reader;

// One entry of the tag table: the prefix that selects it and how its row is made.
struct Tag {
    std::string_view prefix;
    void (*read)(Reader&, const Tag&);
    const char* templateName = "";
    std::string_view open = {}, close = {};
    bool leadingBreak = false;
};

class Reader {
public:
    Reader(std::string_view text, bool requireDoubleLine)
        : text_(Prepare(text)), raw_(SplitViews(text_, requireDoubleLine ? "\n\n" : "\n")) {
        rows_.reserve(raw_.size() / 2 + 1);
    }

    std::vector<ContentRow> Read();

    // The block being read (action span moved to its end) and its trimmed form.
    const std::string& block() const { return block_; }
    std::string_view trimmed() const { return trimmed_; }
    void Emit(ContentRow row) { rows_.push_back(std::move(row)); }
    // The table source: this block as written and every following one up to the first that
    // begins with "[/Table]", which are consumed.
    std::string TakeTableSource();

private:
    void ReadTag();
    void FlushParagraph() {
        if (!pending_.empty()) Emit(Paragraph(std::exchange(pending_, {})));
    }

    std::string text_;                  // the text to read, prepared
    std::vector<std::string_view> raw_;  // its blocks
    size_t index_ = 0;
    std::string block_, pending_;
    std::string_view trimmed_;  // of block_
    std::vector<ContentRow> rows_;
};

void ReadTextTag(Reader& r, const Tag& tag) {
    std::string text = WithoutTags(r.block(), tag.open, tag.close) + "\n";
    if (tag.leadingBreak) text.insert(0, "\n");
    r.Emit(TextRow(std::move(text), tag.templateName, tag.templateName, "ContentText"));
}

// A title row keeps its template's name: the high-contrast colours tell titles from text by it.
void ReadTitle(Reader& r, const Tag& tag) {
    std::string text = WithoutTags(r.block(), tag.open, tag.close) + "\n";
    r.Emit(TextRow(std::move(text), tag.templateName, tag.templateName, tag.templateName));
}

void ReadIndexHeader(Reader& r, const Tag& tag) {
    std::string text = LanguageManager::GetMessage("Default", "INDEX_BTN", "Translation") + "\n";
    r.Emit(TextRow(std::move(text), tag.templateName, tag.templateName, "ContentText"));
}

void ReadIndexStep(Reader& r, const Tag& tag) {
    std::string step = ReplaceAll(ContentCreatorFromText::FindUniqueAction(r.block()), "selectStep:", "");
    std::string text = WithoutTags(r.block(), tag.open, tag.close) + "\n";
    r.Emit(TextRow(std::move(text), tag.templateName, tag.templateName, "ContentIndexStep:" + step));
}

void ReadPageBreak(Reader& r, const Tag& tag) {
    ContentRow row;
    row.kind = ContentRowKind::PageBreak;
    row.templateName = tag.templateName;
    r.Emit(std::move(row));
}

void ReadImage(Reader& r, const Tag& tag) {
    ContentRow row;
    row.kind = ContentRowKind::Image;
    row.templateName = tag.templateName;
    row.objectName = "ContentImage";
    row.imagePath = WithoutTags(r.block(), tag.open, tag.close);
    row.action = ContentCreatorFromText::FindUniqueAction(r.block());
    TakeAction(row.imagePath);
    r.Emit(std::move(row));
    r.Emit(Paragraph("\n"));
}

// The rows that fit a budget of one cell per byte of the table's source, padding counted:
// short rows padded out to one very wide row could otherwise make rows x columns cells of a
// small text. A table whose cells are all written never comes near it.
size_t RowsWithinBudget(size_t rows, int columns, size_t sourceBytes) {
    if (columns <= 0) return rows;
    const size_t fit = sourceBytes / static_cast<size_t>(columns);
    if (fit >= rows) return rows;
    eng::Log::Warning("[ContentCreatorFromText] Table of " + std::to_string(rows) + " rows of " +
                      std::to_string(columns) + " cells is over the limit of " + std::to_string(sourceBytes) +
                      " cells: the rows from " + std::to_string(fit + 1) + " on are left out");
    return fit;
}

void AddTableCells(ContentRow& table, const std::vector<std::vector<std::string>>& rows, size_t count) {
    table.cells.reserve(count * static_cast<size_t>(std::max(table.columns, 0)));
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < table.columns; ++c) {
            std::string text = c < static_cast<int>(rows[i].size()) ? rows[i][c] : std::string();
            ContentTableCell cell;
            cell.action = TakeAction(text);
            cell.text = std::move(text);
            cell.header = i == 0;
            table.cells.push_back(std::move(cell));
        }
    }
}

void ReadTable(Reader& r, const Tag& tag) {
    const std::string source = WithoutTags(r.TakeTableSource(), "[Table]", "[/Table]");
    std::vector<std::vector<std::string>> rows;
    ContentRow table;
    for (const auto& tr : FindMarkupSpans(source, "[tr]", "[/tr]")) {
        auto& cells = rows.emplace_back();
        const std::string_view inner = tr.Inner(source);
        for (const auto& td : FindMarkupSpans(inner, "[td]", "[/td]")) cells.emplace_back(td.Inner(inner));
        table.columns = std::max(table.columns, static_cast<int>(cells.size()));
    }
    table.kind = ContentRowKind::Table;
    table.templateName = tag.templateName;
    table.objectName = "ContentTable";
    AddTableCells(table, rows, RowsWithinBudget(rows.size(), table.columns, source.size()));
    r.Emit(std::move(table));
    r.Emit(Paragraph("\n"));
}

void ReadControl(Reader& r, const Tag& tag) {
    const std::string_view line = r.trimmed();
    const bool slider = tag.prefix == "[Slider";
    ContentRow row;
    row.kind = slider ? ContentRowKind::Slider : ContentRowKind::Checkbox;
    row.templateName = ContentCreatorFromText::GetPrefab(line, tag.templateName);
    row.objectName = ContentCreatorFromText::GetField(line, slider ? "Slider" : "Checkbox");
    // An unnamed control keeps the name it is made with.
    if (row.objectName.empty()) row.objectName = slider ? "SliderInfo" : "CheckInfo";
    row.init = ContentCreatorFromText::GetField(line, "Init");
    if (!slider) row.text = ContentCreatorFromText::GetField(line, "Title");
    r.Emit(std::move(row));
}

// Tried in this order; the first prefix of the trimmed block that matches decides.
constexpr Tag kTags[] = {
    {"[Title]", ReadTitle, "ContentTitle", "[Title]", "[/Title]"},
    {"[IndexHeader", ReadIndexHeader, "ContentIndexHeader"},
    {"[IndexSDName", ReadTextTag, "ContentSDName", "[IndexSDName]", "[/IndexSDName]"},
    {"[IndexLesson", ReadTextTag, "ContentIndexLesson", "[IndexLesson]", "[/IndexLesson]", true},
    {"[IndexPart", ReadTextTag, "ContentIndexPart", "[IndexPart]", "[/IndexPart]"},
    {"[IndexStep", ReadIndexStep, "ContentIndexStep", "[IndexStep]", "[/IndexStep]"},
    {"[PageBreak]", ReadPageBreak, "PageBreak"},
    {"[Image]", ReadImage, "ContentImage", "[Image]", "[/Image]"},
    {"[Table]", ReadTable, "ContentTable"},
    {"[Slider", ReadControl, "MOInfoSlider"},
    {"[Checkbox", ReadControl, "MOInfoCheckbox"},
};

std::string Reader::TakeTableSource() {
    std::string source(raw_[index_]);
    while (++index_ < raw_.size()) {
        source += raw_[index_];
        if (StartsWith(raw_[index_], "[/Table]")) return source;
    }
    eng::Log::Warning("[ContentCreatorFromText] Table without [/Table]: it runs to the end of the text");
    return source;
}

void Reader::ReadTag() {
    FlushParagraph();
    for (const Tag& tag : kTags) {
        if (StartsWith(trimmed_, tag.prefix)) {
            tag.read(*this, tag);
            return;
        }
    }
    eng::Log::Info("[ContentCreatorFromText] Invalid tag found: " + std::string(trimmed_));
}

std::vector<ContentRow> Reader::Read() {
    for (index_ = 0; index_ < raw_.size(); ++index_) {
        block_.assign(raw_[index_]);  // into the kept buffer
        MoveActionToEnd(block_);
        trimmed_ = eng::strings::TrimView(block_);
        if (StartsWith(trimmed_, "["))
            ReadTag();
        else if (!trimmed_.empty())
            pending_.append(trimmed_).push_back('\n');
        else
            FlushParagraph();
    }
    FlushParagraph();
    for (auto& row : rows_) Unescape(row);
    return std::move(rows_);
}

}  // namespace

std::vector<ContentRow> ContentCreatorFromText::ParseRows(std::string_view text, bool requireDoubleLine) {
    return Reader(text, requireDoubleLine).Read();
}

std::string ContentCreatorFromText::FindUniqueAction(std::string_view text) {
    auto m = UniqueActionSpan(text);
    return m ? std::string(m->Inner(text)) : std::string();
}

std::string ContentCreatorFromText::GetField(std::string_view line, std::string_view name) {
    auto re = eng::Regex::Compile("\\[" + std::string(name) + ":(.+?)\\]");
    if (!re) return {};
    auto m = re->Find(line);
    return m ? m->group(1) : std::string();
}

std::string ContentCreatorFromText::GetPrefab(std::string_view line, const std::string& defaultPrefab) {
    if (line.find("[Prefab") == std::string_view::npos) return defaultPrefab;
    std::string prefab = GetField(line, "Prefab");
    return prefab.empty() ? defaultPrefab : prefab;
}

std::string ContentCreatorFromText::GetMessage(std::string_view line) {
    if (line.find("[Message") == std::string_view::npos) return {};
    return GetField(line, "Message");
}

std::string ContentCreatorFromText::Escape(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\n' || c == '\r') c = ' ';
        for (const auto& [plain, code] : kEscapes)
            if (c == plain) c = code;
    }
    return out;
}

}  // namespace tomo
