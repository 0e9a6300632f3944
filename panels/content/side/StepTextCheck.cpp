/*
 * Scans a step text line by line for bracket markup and warns about pictures that cannot be found
 * and links to steps that no track has. CheckStepText numbers the lines and hands those with a
 * bracket to CheckLine, which collects the image and action spans and looks up what each one
 * names. The text is left unchanged and nothing is returned; the findings go out through
 * bookwarnings.
 */
#include "panels/content/side/StepTextCheck.h"

#include "engine/io/Resources.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/text/Strings.h"
#include "lessons/TrackManager.h"
#include "panels/content/menu/MarkupSpans.h"
#include "shell/files/BookWarnings.h"
#include "shell/scenes/QorResources.h"

namespace tomo {
namespace {

constexpr std::string_view kStepLink = "selectStep:";

// The load is tried only when the path lookup finds nothing.
bool PictureExists(const std::string& path) {
    return eng::Resources::ResolveFile(path, eng::Resources::KindOf<eng::Sprite>()) ||
           QorResources::Load<eng::Sprite>(path);
}

// The picture path of an image span: its text without the link it may carry.
std::string PicturePath(std::string_view inner) {
    std::string path(inner);
    if (auto action = FindMarkupSpan(path, "[Action]", "[/Action]")) path.erase(action->position, action->length);
    return eng::strings::Trim(path);
}

void CheckLine(std::string_view line, const std::string& where) {
    for (const MarkupSpan& image : FindMarkupSpans(line, "[Image]", "[/Image]")) {
        const std::string path = PicturePath(image.Inner(line));
        if (!PictureExists(path))
            bookwarnings::Once(where + ": [Image] names the picture \"" + path +
                               "\", which the book does not have: the step shows an empty frame");
    }
    for (const MarkupSpan& action : FindMarkupSpans(line, "[Action]", "[/Action]")) {
        const std::string_view inner = action.Inner(line);
        const size_t at = inner.find(kStepLink);
        // Actions without the step prefix are not checked.
        if (at == std::string_view::npos) continue;
        // Everything after the prefix counts as the step's name, so "selectStep: Intro" looks up
        // "Intro".
        const std::string step = eng::strings::Trim(inner.substr(at + kStepLink.size()));
        if (!TrackManager::instance().HasStepInAnyTrack(step))
            bookwarnings::Once(where + ": the link " + std::string(kStepLink) + step + " names a step of no track: clicking it goes nowhere");
    }
}

}  // namespace

void CheckStepText(std::string_view text, const std::string& file) {
    int number = 0;
    for (const std::string& line : eng::strings::Split(text, "\n")) {
        // Counted before the bracket test, so skipped lines still count and the first line is 1.
        ++number;
        if (line.find('[') == std::string_view::npos) continue;
        CheckLine(line, file + ": line " + std::to_string(number));
    }
}

}  // namespace tomo
