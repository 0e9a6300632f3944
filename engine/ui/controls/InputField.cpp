#include "engine/ui/controls/InputField.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"

namespace eng {

TOMO_DESCRIBE(InputField, Selectable) {
    b.Field("textComponent", &InputField::textComponent);
    b.Field("placeholder", &InputField::placeholder);
    b.Field("characterLimit", &InputField::characterLimit);
    b.Field("contentType", &InputField::contentType);
    b.Field("lineType", &InputField::lineType);
    b.Field("readOnly", &InputField::readOnly);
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
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (auto& p : v) s += p;
    return s;
}
}  // namespace

void ui::TextInput::Type(std::string_view text) {
    if (InputField* f = InputField::focused()) f->Type(text);
}
void ui::TextInput::Key(TextKey key) {
    if (InputField* f = InputField::focused()) f->Key(key);
}

InputField* InputField::focused() {
    InputField* f = Focus().get();
    return f && f->focused_ && f->isActiveAndEnabled() ? f : nullptr;
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}
void InputField::OnDisable() {
    if (focused_) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

void InputField::Set(std::string value, bool notify) {
    auto chars = Split(value);
    if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit) {
        chars.resize(static_cast<size_t>(characterLimit));
        value = Join(chars);
    }
    if (value == text_) return;
    text_ = std::move(value);
    caret_ = std::min(caret_, static_cast<int>(chars.size()));
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            t->text = std::string(Split(text_).size(), '*');
        else
            t->text = text_;
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
    if (focused_) caretShownAt_ = Time::unscaledTime();
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (InputField* other = Focus().get(); other && other != this && other->focused_) other->DeactivateInputField();
    Focus() = this;
    focused_ = true;
    caret_ = static_cast<int>(Split(text_).size());
    ShowCaret();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (Focus().get() == this) Focus().reset();
    if (Image* c = caretBar_.get()) c->gameObject()->SetActive(false);
    onEndEdit.Invoke(text_);
}

bool InputField::Accepts(char32_t c, size_t at) const {
    auto digit = c >= '0' && c <= '9';
    switch (contentType) {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            return digit || (c == '-' && at == 0 && contentType == ContentType::IntegerNumber &&
                             text_.find('-') == std::string::npos);
        case ContentType::DecimalNumber:
            return digit || (c == '.' && text_.find('.') == std::string::npos) ||
                   (c == '-' && at == 0 && text_.find('-') == std::string::npos);
        case ContentType::Alphanumeric:
            return digit || (c < 128 && std::isalpha(static_cast<int>(c)));
        case ContentType::Name:
            return c >= 128 || std::isalpha(static_cast<int>(c)) || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress:
            return c < 128 && c > ' ' && c != '"' && c != '(' && c != ')' && c != ',' && c != ';';
        default:
            return c >= ' ' || (c == '\n' && lineType == LineType::MultiLineNewline);
    }
}

void InputField::Type(std::string_view input) {
    if (!focused_ || readOnly) return;
    auto chars = Split(text_);
    bool changed = false;
    for (const std::string& piece : Split(std::string(input))) {
        char32_t c = static_cast<unsigned char>(piece[0]);
        if (piece.size() > 1) c = 0x80;  // any non-ASCII character
        if (c == '\n' && lineType != LineType::MultiLineNewline) {
            DeactivateInputField();
            break;
        }
        if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) break;
        if (!Accepts(c, static_cast<size_t>(caret_))) continue;
        chars.insert(chars.begin() + caret_++, piece);
        changed = true;
    }
    if (changed) {
        text_ = Join(chars);
        Refresh();
        onValueChanged.Invoke(text_);
    }
}

void InputField::Key(ui::TextKey key) {
    if (!focused_) return;
    auto chars = Split(text_);
    int n = static_cast<int>(chars.size());
    switch (key) {
        case ui::TextKey::Backspace:
            if (readOnly || caret_ == 0) return;
            chars.erase(chars.begin() + --caret_);
            break;
        case ui::TextKey::Delete:
            if (readOnly || caret_ >= n) return;
            chars.erase(chars.begin() + caret_);
            break;
        case ui::TextKey::Return:
            if (lineType == LineType::MultiLineNewline) return Type("\n");
            return DeactivateInputField();
        case ui::TextKey::Escape:
            return DeactivateInputField();
        case ui::TextKey::Left: caret_ = std::max(0, caret_ - 1); return Refresh();
        case ui::TextKey::Right: caret_ = std::min(n, caret_ + 1); return Refresh();
        case ui::TextKey::Home: caret_ = 0; return Refresh();
        case ui::TextKey::End: caret_ = n; return Refresh();
    }
    text_ = Join(chars);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& d) {
    if (d.button == PointerButton::Left) ActivateInputField();
}
void InputField::OnSubmit(BaseEventData&) { ActivateInputField(); }
void InputField::OnDeselect(BaseEventData& d) {
    DeactivateInputField();
    Selectable::OnDeselect(d);
}

}  // namespace eng
