#pragma once
// Text entry. Keyboard text reaches the focused field through ui::TextInput, the small feed the
// player's "type" command and the window call. The field edits as desktop fields do: a selection
// runs from an anchor to the caret (Shift with the arrows, Home or End extends it; select all);
// typing replaces it and Backspace or Delete removes it; copy, cut and paste go through
// eng::Clipboard. Home and End go to the start and end of the caret's line.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace eng {

namespace ui {
enum class TextKey { Backspace, Delete, Return, Escape, Left, Right, Home, End, SelectAll, Copy, Cut, Paste };
class TextInput {
public:
    // Characters typed (UTF-8), delivered to the focused input field.
    static void Type(std::string_view text);
    // An editing key for the focused field; `extend` (Shift held) moves the caret and keeps the
    // selection's anchor. False when no field is focused.
    static bool Key(TextKey key, bool extend = false);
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
    Color selectionColor{0.2f, 0.45f, 0.85f, 0.6f};  // drawn behind the selected characters: a blue that light and dark text both show on
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }
    // The selection, in characters: from its anchor to the caret; empty when they meet.
    int selectionAnchor() const { return anchor_; }
    bool hasSelection() const { return anchor_ != caret_; }
    std::string selectedText() const;
    void SelectAll();
    void ActivateInputField();
    void DeactivateInputField();

    // The focused field, or null.
    static InputField* focused();
    void Type(std::string_view text);
    void Key(ui::TextKey key, bool extend = false);

    // The caret shown in the focused field (null until the field is first focused).
    Image* caret() const { return caretBar_.get(); }
    // The rectangles behind the selected characters, one a line (none without a selection).
    std::vector<Image*> selectionMarks() const;

    void OnPointerClick(PointerEventData& d) override;
    void OnSubmit(BaseEventData& d) override;
    void OnDeselect(BaseEventData& d) override;
    std::string DebugState() const override { return "\"" + text_ + "\""; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool Accepts(char32_t c, size_t at, const std::string& current) const;
    bool hidesText() const;  // shown as stars
    void Set(std::string value, bool notify);
    void Refresh();
    void ShowCaret();
    void PlaceCaret();
    void PlaceSelection();
    void HideSelection();
    // Moves the caret; without `extend` the selection goes.
    void MoveCaret(int to, bool extend);
    // Removes the selected characters from `chars`; false when nothing was selected.
    bool EraseSelection(std::vector<std::string>& chars);
    void Commit(const std::vector<std::string>& chars);
    void Copy() const;
    void Paste();
    std::string text_;
    Ref<Image> caretBar_;
    Ref<SceneObject> selectionHolder_;  // beside the text, drawn just before it
    double caretShownAt_ = 0;  // unscaled time of the last edit or focus: the blink restarts there
    int caret_ = 0;   // in characters
    int anchor_ = 0;  // where the selection started; the caret when there is none
    bool focused_ = false;
};
TOMO_ENUM(InputField::ContentType, Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name,
          EmailAddress, Password, Pin)
TOMO_ENUM(InputField::LineType, SingleLine, MultiLineSubmit, MultiLineNewline)

}  // namespace eng
