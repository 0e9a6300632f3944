#pragma once
// The quiz panel (style template "QuizUserPanel"): the question, one toggle per alternative,
// the answer, back and next buttons, and the success and fail pop-ups.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assessment/bank/Exam.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace tomo {

class UserQuizGOHandler : public eng::Behaviour {
    TOMO_COMPONENT(UserQuizGOHandler)

    using AlternativeChoosen = std::function<void(const Question::AlternativePtr&)>;
    using UserMovedAwayFromQuiz = std::function<void()>;

    eng::Ref<eng::Text> questionText;
    eng::Ref<eng::ToggleGroup> toggleGroup;
    std::vector<eng::Ref<eng::Toggle>> alternativesToggles;
    std::vector<eng::Ref<eng::Text>> alternativesTexts;
    eng::Ref<eng::Button> answerButton;
    eng::Ref<eng::Button> backButton;
    eng::Ref<eng::Button> nextButton;
    eng::Ref<eng::Image> nextIcon;
    eng::Ref<eng::Image> doneIcon;
    eng::Ref<eng::SceneObject> successPopup;
    eng::Ref<eng::Button> successGoBackBtn;
    eng::Ref<eng::Button> successGoNextBtn;
    eng::Ref<eng::SceneObject> failPopup;
    eng::Ref<eng::Button> failGoBackBtn;
    eng::Ref<eng::Button> failGoNextBtn;
    eng::Ref<eng::SceneObject> incompleteWarning;
    eng::Ref<eng::Button> introMoveOn;

    // Toggle object name to the alternative it shows.
    std::map<std::string, Question::AlternativePtr> alternativesByToggleName;
    AlternativeChoosen answerListener;
    UserMovedAwayFromQuiz backListener;
    UserMovedAwayFromQuiz nextListener;
    UserMovedAwayFromQuiz reviewContentListener;
    UserMovedAwayFromQuiz continueListener;

    // Shows a question with the exam's texts. When there are more alternatives than toggles the
    // extra ones are left out, keeping a correct one.
    void SetupQuestion(const Question& q, const Exam& exam, AlternativeChoosen answer, UserMovedAwayFromQuiz back,
                       UserMovedAwayFromQuiz next);
    void ShowPopup(bool success, bool hasCompletedTest, UserMovedAwayFromQuiz review, UserMovedAwayFromQuiz next);

    void UserClickedOnAnswer();
    void UserClickedOnBack();
    void UserClickedOnNext();
    void UserRequestedBackToContent();
    void UserRequestedContinue();
    void SomeToggleChanged();

    std::string DebugState() const override;

protected:
    void Start() override;

private:
    eng::Routine LayoutOnStart();
    void Bind(const eng::Ref<eng::Button>& button, void (UserQuizGOHandler::*action)());
};

}  // namespace tomo
