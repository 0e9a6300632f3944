#pragma once
// The line markup of a model object's information text: one widget per non-empty line, its kind
// given by how the line starts and its settings by "[Key:value]" fields anywhere in the line.
// Reading is pure (no scene objects), linear in the text and bounded for texts from outside.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tomo {

enum class InfoLineKind { Button, Image, Slider, Checkbox, Blank, Text };

struct InfoLine {
    InfoLineKind kind = InfoLineKind::Text;
    std::string id;          // empty when the line has none (or repeats an earlier id)
    std::string title;       // caption of buttons, images and checkboxes
    std::string message;     // named message sent when the widget is used; empty for none
    std::string prefab;      // style template of the widget
    std::string sprite;      // image lines: style sprite name, empty for none
    std::string init;        // slider and checkbox lines: the "[Init:" field as written
    float sliderValue = 0;   // slider lines: the start value read from `init`
    bool checkboxOn = false; // checkbox lines: the start value read from `init`
    std::string shown;       // text lines: the text shown
    bool operator==(const InfoLine&) const = default;
};

struct InfoMarkupLimits {
    size_t maxLines = 1000;         // widgets per panel; later lines are dropped
    size_t maxLineBytes = 16 * 1024; // a longer line is dropped
};

class MOInfoMarkup {
public:
    // The widget lines of an information text, in order. Problems (unclosed fields, missing or
    // repeated ids, unreadable start values, template or sprite values that are not plain names,
    // too many or too long lines) are logged with `source` (the panel) and read safely.
    static std::vector<InfoLine> Read(std::string_view text, std::string_view source = {},
                                      const InfoMarkupLimits& limits = {});

    // Clears the message of every line whose message is not in `allowed`, logging each such line
    // once: information texts may come from outside the book, so only listed messages go out.
    static void KeepAllowedMessages(std::vector<InfoLine>& lines, const std::vector<std::string>& allowed,
                                    std::string_view source = {});

    // The value of the first "[key:" field of `line`: one or more characters up to the next "]".
    // Empty when the key is absent; `unclosed` is set when the field has no "]".
    static std::string Field(std::string_view line, std::string_view key, bool* unclosed = nullptr);

    // True for a template or sprite name that names nothing outside the style folder: not
    // empty, without "/", "\" or "..".
    static bool IsPlainName(std::string_view name);
};

}  // namespace tomo
