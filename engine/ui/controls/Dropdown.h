#pragma once
// A choice among options: the value is the chosen index, shown in the caption text. Show()
// marks the list open; the list itself is chosen from with SelectOption (an on-screen list built
// from a template is not made yet).
#include <string>
#include <vector>

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace eng {

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
    TOMO_COMPONENT(Dropdown)
    struct OptionData {
        TOMO_RECORD(OptionData)
        std::string text;
        std::string image;  // sprite path, optional
    };
    Ref<Text> captionText;
    Ref<Image> captionImage;
    std::vector<OptionData> options;
    Event<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();
    bool expanded() const { return expanded_; }
    void Show();
    void Hide();
    // Picks an option as a click in the open list would, and closes it.
    void SelectOption(int index);

    void OnPointerClick(PointerEventData& d) override;
    void OnSubmit(BaseEventData&) override { Show(); }
    void OnCancel(BaseEventData&) override { Hide(); }
    std::string DebugState() const override;

protected:
    void Start() override { RefreshShownValue(); }

private:
    void Set(int v, bool notify);
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace eng
