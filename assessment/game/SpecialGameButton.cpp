/*
 * Ties a button to one lifeline method of the game show, picked by the type string, and counts
 * down its uses. A click passes the checks in UseResource before ActuallyUseResource calls the
 * game, lowers the count and refreshes the label and button.
 */
#include "assessment/game/SpecialGameButton.h"

#include <map>

#include "assessment/game/ExamGameShowHandler.h"
#include "engine/core/types/TypeBuilder.h"

namespace tomo {

TOMO_REGISTER(SpecialGameButton, eng::Behaviour, fields(gameHandler, type, resourceCount, myButton, myCountText, allowUse),
              methods(UseResource))

namespace {

using Lifeline = void (ExamGameShowHandler::*)();
const std::map<std::string, Lifeline>& Lifelines() {
    static const std::map<std::string, Lifeline> table{{"skip", &ExamGameShowHandler::UseSkipTool},
                                                       {"time", &ExamGameShowHandler::UseTimeTool},
                                                       {"vote", &ExamGameShowHandler::UseVoteTool},
                                                       {"wheel", &ExamGameShowHandler::UseWheelTool}};
    return table;
}

}  // namespace

void SpecialGameButton::Start() {
    if (auto* b = myButton.get()) b->onClick.AddListener(this, [this] { UseResource(); });
    ShowCount();
}

void SpecialGameButton::Update() {
    // Set again on every update, so a change to allowUse or resourceCount made elsewhere shows
    // without a notification.
    if (auto* b = myButton.get()) b->SetInteractable(allowUse && resourceCount > 0);
}

void SpecialGameButton::UseResource() {
    if (resourceCount <= 0 || !allowUse) return;
    ActuallyUseResource();
}

// Checks neither allowUse nor the count, so callers must do that first. The closing Update greys
// the button at once when the count goes from 1 to 0.
void SpecialGameButton::ActuallyUseResource() {
    auto it = Lifelines().find(type);
    if (ExamGameShowHandler* game = gameHandler.get(); game && it != Lifelines().end()) (game->*it->second)();
    --resourceCount;
    ShowCount();
    Update();
}

void SpecialGameButton::ShowCount() {
    eng::Text* text = myCountText.get();
    if (!text) return;
    text->SetText(std::to_string(resourceCount));
    if (resourceCount <= 0) text->color = eng::Color::red;
}

std::string SpecialGameButton::DebugState() const { return type + " x" + std::to_string(resourceCount); }

}  // namespace tomo
