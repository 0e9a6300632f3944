#pragma once
// Text entry. Keyboard text reaches the focused field through ui::TextInput, the small feed the
// player's "type" command and the input module call.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace eng {

namespace ui {
enum class TextKey { Backspace, Delete, Return, Escape, Left, Right, Home, End };
class TextInput {
public:
    // Characters typed (UTF-8), delivered to the focused input field.
    static void Type(std::string_view text);
    static void Key(TextKey key);
};
}  // namespace ui

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    TOMO_COMPONENT(InputField)
    enum class ContentType { Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name,
                             EmailAddress, Password, Pin };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0 = none
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }
    void ActivateInputField();
    void DeactivateInputField();

    // The focused field, or null.
    static InputField* focused();
    void Type(std::string_view text);
    void Key(ui::TextKey key);

    // The caret shown in the focused field (null until the field is first focused).
    Image* caret() const { return caretBar_.get(); }

    void OnPointerClick(PointerEventData& d) override;
    void OnSubmit(BaseEventData& d) override;
    void OnDeselect(BaseEventData& d) override;
    std::string DebugState() const override { return "\"" + text_ + "\""; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool Accepts(char32_t c, size_t at) const;
    void Set(std::string value, bool notify);
    void Refresh();
    void ShowCaret();
    void PlaceCaret();
    std::string text_;
    Ref<Image> caretBar_;
    double caretShownAt_ = 0;  // unscaled time of the last edit or focus: the blink restarts there
    int caret_ = 0;  // in characters
    bool focused_ = false;
};
TOMO_ENUM(InputField::ContentType, Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name,
          EmailAddress, Password, Pin)
TOMO_ENUM(InputField::LineType, SingleLine, MultiLineSubmit, MultiLineNewline)

}  // namespace eng
