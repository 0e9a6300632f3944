/*
 * Edits a text held as UTF-8, with the caret and selection counted in characters. Keyboard input
 * arrives through ui::TextInput, which passes it to the engine's one focused field. Each edit
 * splits text_ into characters, changes that list and the caret, and hands the list to Commit,
 * which stores it, redraws through Refresh and notifies listeners. Text set from code takes a
 * separate path through Set, which applies the character limit but not the content type.
 * Activation and deactivation keep the shared focus reference and the field's own focused_ flag in
 * step.
 */
#include "engine/ui/controls/InputField.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Clipboard.h"

namespace eng {

TOMO_DESCRIBE(InputField, Selectable) {
    b.Field("textComponent", &InputField::textComponent);
    b.Field("placeholder", &InputField::placeholder);
    b.Field("characterLimit", &InputField::characterLimit);
    b.Field("contentType", &InputField::contentType);
    b.Field("lineType", &InputField::lineType);
    b.Field("readOnly", &InputField::readOnly);
    b.Field("selectionColor", &InputField::selectionColor);
    // Writes through the property do not invoke onValueChanged; SetText does.
    b.Property("text", &InputField::text, &InputField::SetTextWithoutNotify);
    b.Field("onValueChanged", &InputField::onValueChanged);
    b.Field("onEndEdit", &InputField::onEndEdit);
    b.Method("SetText", &InputField::SetText);
    b.Method("ActivateInputField", &InputField::ActivateInputField);
    b.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

namespace {
// The engine's focused field.
struct FocusState {
    Ref<InputField> field;
};
Ref<InputField>& Focus() { return Subsystem<FocusState>().field; }

// Characters as UTF-8 pieces, so the caret and limits count characters, not bytes.
std::vector<std::string> Split(const std::string& s) {
    // A byte of the form 10xxxxxx continues the character before it, so "aé" (three bytes) gives
    // two pieces. No piece is ever empty, which lets Type read piece[0] unchecked.
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
std::string Join(const std::vector<std::string>& v, size_t from = 0, size_t to = std::string::npos) {
    std::string s;
    for (size_t i = from; i < v.size() && i < to; ++i) s += v[i];
    return s;
}

// The start and end of the line (between line breaks) that holds character `at`.
int LineStart(const std::vector<std::string>& chars, int at) {
    while (at > 0 && chars[static_cast<size_t>(at - 1)] != "\n") --at;
    return at;
}
// Stops on the line break itself, not after it. In "ab\ncd", position 1 gives 2, and position 4
// gives 5, the end of the text.
int LineEnd(const std::vector<std::string>& chars, int at) {
    int n = static_cast<int>(chars.size());
    while (at < n && chars[static_cast<size_t>(at)] != "\n") ++at;
    return at;
}
}  // namespace

void ui::TextInput::Type(std::string_view text) {
    if (InputField* f = InputField::focused()) f->Type(text);
}
bool ui::TextInput::Key(TextKey key, bool extend) {
    InputField* f = InputField::focused();
    if (f) f->Key(key, extend);
    // True means that a field had the focus, even if the key changed nothing, as with Backspace in
    // a read-only field.
    return f != nullptr;
}

InputField* InputField::focused() {
    InputField* f = Focus().get();
    // The reference alone is not enough: the field must also hold its own flag and be active and
    // enabled to receive input.
    return f && f->focused_ && f->isActiveAndEnabled() ? f : nullptr;
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}
void InputField::OnDisable() {
    // Ends the edit as a normal loss of focus would, so onEndEdit still fires for a field disabled
    // while in use.
    if (focused_) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

// Cuts the value to the limit before comparing it, so a longer text that shortens to the current
// one counts as no change. With a limit of 3, "hello" becomes "hel" and a caret at 5 moves back to
// 3. The caret and anchor are clamped before Refresh, which places the selection from them.
void InputField::Set(std::string value, bool notify) {
    auto chars = Split(value);
    if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit) {
        chars.resize(static_cast<size_t>(characterLimit));
        value = Join(chars);
    }
    if (value == text_) return;
    text_ = std::move(value);
    caret_ = std::min(caret_, static_cast<int>(chars.size()));
    anchor_ = std::min(anchor_, static_cast<int>(chars.size()));
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        // One star for each character, not each byte, so caret_ counts the same positions in the
        // shown text as in text_.
        if (hidesText())
            t->text = std::string(Split(text_).size(), '*');
        else
            t->text = text_;
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
    // Restarts the blink, so the caret is visible right after an edit or a move.
    if (focused_) caretShownAt_ = Time::unscaledTime();
    PlaceSelection();
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // The previous field ends its edit, and its onEndEdit listeners run, before this one takes the
    // focus.
    if (InputField* other = Focus().get(); other && other != this && other->focused_) other->DeactivateInputField();
    Focus() = this;
    focused_ = true;
    caret_ = anchor_ = static_cast<int>(Split(text_).size());
    HideSelection();
    ShowCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared first, so a listener of onEndEdit that calls this method again returns at once. The
    // event comes last, when the caret, the selection and the shared focus are already settled.
    focused_ = false;
    if (Focus().get() == this) Focus().reset();
    if (Image* c = caretBar_.get()) c->gameObject()->SetActive(false);
    anchor_ = caret_;
    HideSelection();
    onEndEdit.Invoke(text_);
}

// Decides on one character going in at index `at` of `current`, the text with the selection
// already taken out. Replacing a selected "-5" can therefore start with a new minus sign. Typing
// "1.2.3" into an empty decimal field gives "1.23", as the second point is refused.
bool InputField::Accepts(char32_t c, size_t at, const std::string& current) const {
    auto digit = c >= '0' && c <= '9';
    switch (contentType) {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            return digit || (c == '-' && at == 0 && contentType == ContentType::IntegerNumber &&
                             current.find('-') == std::string::npos);
        case ContentType::DecimalNumber:
            return digit || (c == '.' && current.find('.') == std::string::npos) ||
                   (c == '-' && at == 0 && current.find('-') == std::string::npos);
        case ContentType::Alphanumeric:
            return digit || (c < 128 && std::isalpha(static_cast<int>(c)));
        case ContentType::Name:
            // The test for 128 and above comes first because std::isalpha is defined only for
            // unsigned char values and EOF.
            return c >= 128 || std::isalpha(static_cast<int>(c)) || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress:
            return c < 128 && c > ' ' && c != '"' && c != '(' && c != ')' && c != ',' && c != ';';
        default:
            return c >= ' ' || (c == '\n' && lineType == LineType::MultiLineNewline);
    }
}

std::string InputField::selectedText() const {
    auto chars = Split(text_);
    auto [from, to] = std::minmax(anchor_, caret_);
    return Join(chars, static_cast<size_t>(from), static_cast<size_t>(to));
}

void InputField::SelectAll() {
    if (!focused_) return;
    anchor_ = 0;
    caret_ = static_cast<int>(Split(text_).size());
    Refresh();
}

void InputField::MoveCaret(int to, bool extend) {
    caret_ = to;
    if (!extend) anchor_ = caret_;
    Refresh();
}

bool InputField::EraseSelection(std::vector<std::string>& chars) {
    if (!hasSelection()) return false;
    auto [from, to] = std::minmax(anchor_, caret_);
    // std::minmax returns references, so from and to are anchor_ and caret_ themselves. The erase
    // must come before those two are assigned, or the range would collapse.
    chars.erase(chars.begin() + from, chars.begin() + to);
    caret_ = anchor_ = from;
    return true;
}

// The caret and anchor must already fit `chars`, because Refresh places the selection from them
// before the listeners run.
void InputField::Commit(const std::vector<std::string>& chars) {
    text_ = Join(chars);
    Refresh();
    onValueChanged.Invoke(text_);
}

// Typed text goes in at the caret, in place of the selection once a character is taken; a line
// break ends the edit of a field that does not take one.
void InputField::Type(std::string_view input) {
    if (!focused_ || readOnly) return;
    auto chars = Split(text_);
    auto [from, to] = std::minmax(anchor_, caret_);
    std::vector<std::string> edited = chars;
    // The selection is removed from a copy only, so input that is refused entirely leaves the text
    // and the selection as they were.
    edited.erase(edited.begin() + from, edited.begin() + to);
    int at = from;
    bool changed = false, end = false;
    for (const std::string& piece : Split(std::string(input))) {
        char32_t c = static_cast<unsigned char>(piece[0]);
        if (piece.size() > 1) c = 0x80;  // any non-ASCII character
        if (c == '\n' && lineType != LineType::MultiLineNewline) {
            end = true;
            break;
        }
        // The limit counts the text without the selection. With a limit of 5 and "ell" selected in
        // "hello", typing "abcd" starts from "ho" and gives "habco".
        if (characterLimit > 0 && static_cast<int>(edited.size()) >= characterLimit) break;
        // A refused character is skipped and the rest of the input is still tried.
        if (!Accepts(c, static_cast<size_t>(at), Join(edited))) continue;
        edited.insert(edited.begin() + at++, piece);
        changed = true;
    }
    if (changed) {
        caret_ = anchor_ = at;
        Commit(edited);
    }
    // After Commit, so listeners get onValueChanged before onEndEdit.
    if (end) DeactivateInputField();
}

void InputField::Key(ui::TextKey key, bool extend) {
    if (!focused_) return;
    auto chars = Split(text_);
    int n = static_cast<int>(chars.size());
    auto [from, to] = std::minmax(anchor_, caret_);
    switch (key) {
        case ui::TextKey::Backspace:
            if (readOnly) return;
            if (!EraseSelection(chars)) {
                if (caret_ == 0) return;
                // Steps back first, then erases there: in "abc" with the caret at 2, "b" goes and
                // the caret ends at 1.
                chars.erase(chars.begin() + --caret_);
                anchor_ = caret_;
            }
            return Commit(chars);
        case ui::TextKey::Delete:
            if (readOnly) return;
            if (!EraseSelection(chars)) {
                if (caret_ >= n) return;
                // The caret stays in place, and with no selection the anchor already equals it.
                chars.erase(chars.begin() + caret_);
            }
            return Commit(chars);
        case ui::TextKey::Return:
            // Goes through Type so that the read-only flag and the character limit hold for line
            // breaks too.
            if (lineType == LineType::MultiLineNewline) return Type("\n");
            return DeactivateInputField();
        case ui::TextKey::Escape:
            return DeactivateInputField();
        // Without Shift an arrow first ends the selection at its side.
        case ui::TextKey::Left: return MoveCaret(hasSelection() && !extend ? from : std::max(0, caret_ - 1), extend);
        // With characters 2 to 5 selected, Right alone puts the caret at 5, while with Shift it
        // moves one character from where it is.
        case ui::TextKey::Right: return MoveCaret(hasSelection() && !extend ? to : std::min(n, caret_ + 1), extend);
        case ui::TextKey::Home: return MoveCaret(LineStart(chars, caret_), extend);
        case ui::TextKey::End: return MoveCaret(LineEnd(chars, caret_), extend);
        case ui::TextKey::SelectAll: return SelectAll();
        case ui::TextKey::Copy: return Copy();
        case ui::TextKey::Cut:
            if (readOnly || !hasSelection() || hidesText()) return;
            // Copy reads the selection from text_ and the two positions, so it has to run before
            // EraseSelection makes them meet.
            Copy();
            EraseSelection(chars);
            return Commit(chars);
        case ui::TextKey::Paste:
            if (!readOnly) Paste();
            return;
    }
}

// A hidden text (a password, a PIN) is neither copied nor cut.
bool InputField::hidesText() const { return contentType == ContentType::Password || contentType == ContentType::Pin; }

void InputField::Copy() const {
    if (hasSelection() && !hidesText()) Clipboard::SetText(selectedText());
}

// Line breaks pasted into a field of one line become spaces; a clipboard that could not be read
// pastes nothing.
void InputField::Paste() {
    std::optional<std::string> text = Clipboard::Text();
    if (!text || text->empty()) return;
    std::erase(*text, '\r');
    // Left in place, a line break would make Type stop there and end the edit. Since '\r' is
    // already gone, "a\r\nb" becomes "a b" with one space.
    if (lineType != LineType::MultiLineNewline) std::replace(text->begin(), text->end(), '\n', ' ');
    Type(*text);
}

void InputField::OnPointerClick(PointerEventData& d) {
    if (d.button == PointerButton::Left) ActivateInputField();
}
void InputField::OnSubmit(BaseEventData&) { ActivateInputField(); }
void InputField::OnDeselect(BaseEventData& d) {
    // Does nothing when the edit has already ended, for example by Return, so onEndEdit is not
    // invoked twice.
    DeactivateInputField();
    Selectable::OnDeselect(d);
}

}  // namespace eng
