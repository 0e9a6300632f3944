#pragma once
// Puts a translated text into an interface text.
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class TextXMLToken : public eng::Behaviour {
    TOMO_COMPONENT(TextXMLToken)
    eng::Ref<eng::Text> targetText;  // the text on the same object when unset
    std::string token;
    std::string tagFileName;  // "" means the file "Default"
    bool autoUpdate = false;

    void UpdateText();
    void SetToken(const std::string& value);
    void Clear();
    void SetNameAsToken();
    virtual std::string GetText();

protected:
    void Awake() override;
    void Update() override;
};

// A token whose text turns [b]...[/b] style brackets into rich-text tags.
class TextXMLTokenRich : public TextXMLToken {
    TOMO_COMPONENT(TextXMLTokenRich)
    std::string GetText() override;
    // "\[" gives "[", "\]" gives "]", other "[" and "]" give "<" and ">".
    static std::string ConvertBrackets(const std::string& text);
};

}  // namespace tomo
