/*
 * Fills the registration form from the saved user information, gathers what the user enters and
 * passes it to UserInfoHandler. The texts are read and written through the input fields around the
 * text widgets, while the state comes from the list's label and the occupation from the name of a
 * toggle's object. A clicked list item copies its text to the label, then lets the form unmark the
 * previous item before it marks itself. UserClickedToSubmit checks required fields only when
 * shouldLock is set.
 */
#include "services/registration/UserInfoForm.h"

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/controls/InputField.h"
#include "services/UserInfoHandler.h"
#include "services/crypto/TextCipher.h"
#include "services/signin/MicrosoftSSO.h"
#include "shell/interface/InterfaceHooks.h"
#include "shell/language/LanguageManager.h"
#include "shell/messages/UIMessager.h"

namespace tomo {

TOMO_REGISTER(UserInfoForm, eng::Behaviour,
              fields(selected, dropDown, nameInput, emailInput, foneInput, paisInput, nascimentoInput, estadoInput,
                     ocupacaoToggle, microsoftSSO, shouldLock),
              methods(UserClickedToSubmit, UserClickedToExit, ToggleDropDownSelector, ShutOffDropDown))
TOMO_REGISTER(DropDownItem, eng::Behaviour, fields(dropDownText, myForm, myText, origColor, myFeedback),
              methods(WasClicked))

namespace {

std::string FormMessage(const char* id) { return LanguageManager::GetMessage("UserForm", id, "Translation"); }

// A widget without an input field around it is left as it is.
void Fill(const eng::Ref<eng::Text>& widget, const std::string& value) {
    if (eng::InputField* field = UserInfoForm::FieldOf(widget.get())) field->SetText(value);
}

}  // namespace

// The references point at the text widget inside an input field, so the field is looked for on the
// object one level up.
eng::InputField* UserInfoForm::FieldOf(eng::Text* widget) {
    if (!widget) return nullptr;
    eng::SceneObject* parent = widget->gameObject()->parent();
    return parent ? parent->GetComponent<eng::InputField>() : nullptr;
}

// Prefers the field's text; a widget outside a field gives its own text, and a null reference
// gives "".
std::string UserInfoForm::Read(const eng::Ref<eng::Text>& widget) {
    if (eng::InputField* field = FieldOf(widget.get())) return field->text();
    return widget ? widget->text : std::string();
}

void UserInfoForm::Start() {
    // The button first: a file that does not read must not leave the form without sign-in.
    if (eng::Button* b = microsoftSSO.get()) {
        // The listener tests this reference when the click comes, because the form may have been
        // destroyed by then, for instance through UserClickedToExit.
        eng::Ref<UserInfoForm> self(this);
        b->onClick.AddListener(this, [self] {
            if (self) MicrosoftSSO::CreateLoginPanel(self.get());
        });
    }
    FillFromFile();
}

void UserInfoForm::FillFromFile() {
    std::optional<std::vector<std::string>> lines;
    try {
        lines = UserInfoHandler::GetUserInfoFromFile();
    } catch (const CipherError& e) {
        // An undecipherable file leaves the form empty but usable. Other exceptions are not caught
        // here.
        eng::Log::Warning(std::string("The user information file does not read: ") + e.what());
        return;
    }
    if (!lines) return;
    struct Prefix {
        const char* text;
        eng::Ref<eng::Text> UserInfoForm::*widget;
        bool field;  // an input field to fill, else the state label
    };
    // Member pointers pair each prefix with its widget, so one loop serves all. Lines with other
    // prefixes, such as "muni=" or "tag=", and the "SENT" line match nothing and are skipped.
    const Prefix prefixes[] = {{"name=", &UserInfoForm::nameInput, true},    {"fone=", &UserInfoForm::foneInput, true},
                               {"nasc=", &UserInfoForm::nascimentoInput, true}, {"email=", &UserInfoForm::emailInput, true},
                               {"country=", &UserInfoForm::paisInput, true}, {"state=", &UserInfoForm::estadoInput, false}};
    for (const std::string& line : *lines) {
        bool matched = false;
        for (const Prefix& p : prefixes) {
            const std::string_view prefix = p.text;
            // When a prefix occurs on two lines, the later one overwrites the widget, unlike
            // UserInfo::FromLines, which keeps the first.
            if (line.compare(0, prefix.size(), prefix) != 0) continue;
            const std::string value = line.substr(prefix.size());
            if (p.field)
                Fill(this->*p.widget, value);
            else if (eng::Text* t = (this->*p.widget).get())
                t->SetText(value);
            matched = true;
            break;
        }
        if (matched || line.rfind("occ=", 0) != 0) continue;
        const std::string occupation = line.substr(4);
        // The saved occupation is matched against the names of the toggles' objects, the same
        // names that OccupationValue returns. Renaming such an object means that an older saved
        // value no longer finds its toggle.
        for (auto* toggle : gameObject()->GetComponentsInChildren<eng::Toggle>(false))
            if (toggle->gameObject()->name == occupation) toggle->SetIsOn(true);
    }
}

void UserInfoForm::Update() {
    eng::SceneObject* list = dropDown.get();
    if (list && list->activeSelf() && !interface_hooks::IsVertical() && eng::Input::GetKeyDown(eng::KeyCode::Escape))
        list->SetActive(false);
}

std::string UserInfoForm::NameValue() const { return Read(nameInput); }

std::string UserInfoForm::StateValue() const {
    // The label doubles as the prompt: while it shows the "SELECT" message nothing is chosen, and
    // that text must not be submitted as a state.
    std::string state = estadoInput ? estadoInput->text : std::string();
    return state == FormMessage("SELECT") ? std::string() : state;
}

std::string UserInfoForm::OccupationValue() const {
    std::string occupation;
    // Should several toggles be on, the last one in the group's order wins; with none on, or no
    // group, the result is "".
    if (eng::ToggleGroup* group = ocupacaoToggle.get())
        for (const auto& t : group->toggles())
            if (t && t->isOn()) occupation = t->gameObject()->name;
    return occupation;
}

void UserInfoForm::UserClickedToSubmit() {
    const std::string name = NameValue(), email = Read(emailInput), occupation = OccupationValue();
    // The checks run in the order name, e-mail, occupation, and the first one missing shows its
    // alert and stops the submission. With name and occupation both empty, only NAME_IS_REQUIRED
    // appears.
    if (shouldLock) {
        const std::pair<bool, const char*> checks[] = {{name.empty(), "NAME_IS_REQUIRED"},
                                                       {email.empty(), "EMAIL_IS_REQUIRED"},
                                                       {occupation.empty(), "OCCUPATION_IS_REQUIRED"}};
        for (const auto& [missing, message] : checks)
            if (missing) {
                UIMessager::ShowAlert(FormMessage(message), true);
                return;
            }
    }
    UserInfoHandler::UserSubmitedInformation(name, email, Read(foneInput), Read(nascimentoInput), Read(paisInput),
                                             StateValue(), "", occupation, "LindoraForm", false);
    // A locking form stays open after submitting; otherwise the form destroys itself here, so
    // nothing may use it afterwards.
    if (!shouldLock) UserClickedToExit();
}

void UserInfoForm::UserClickedToExit() { eng::Destroy(gameObject()); }

void UserInfoForm::ToggleDropDownSelector() {
    if (eng::SceneObject* list = dropDown.get()) list->SetActive(!list->activeSelf());
}

void UserInfoForm::ShutOffDropDown() {
    if (eng::SceneObject* list = dropDown.get(); list && list->activeSelf()) list->SetActive(false);
}

void UserInfoForm::DropDownItemClicked(DropDownItem* clicked) {
    // Unmarks before the new item is marked: WasClicked calls SetActive(true) after this method
    // returns, so clicking the item already selected still leaves it marked.
    if (DropDownItem* previous = selected.get()) previous->SetActive(false);
    selected = clicked;
    ShutOffDropDown();
}

void DropDownItem::Start() {
    if (eng::SceneObject* t = gameObject()->FindDescendant("Text", true, true)) myText = t->GetComponent<eng::Text>();
    // Remembered before any selection turns the text white, since SetActive(false) puts this
    // colour back.
    if (eng::Text* t = myText.get()) origColor = t->color;
    if (eng::SceneObject* s = gameObject()->FindDescendant("Selected", true, true))
        myFeedback = s->GetComponent<eng::Image>();
}

void DropDownItem::WasClicked() {
    // StateValue reads the state from a label, so copying the item's text here is what makes the
    // choice count when dropDownText is that label.
    if (eng::Text* label = dropDownText.get(); label && myText) label->SetText(myText->text);
    if (UserInfoForm* form = myForm.get()) form->DropDownItemClicked(this);
    SetActive(true);
}

void DropDownItem::SetActive(bool isActive) {
    // The marker is hidden through its alpha, so its object stays active and its other colour
    // components are untouched.
    if (eng::Image* marker = myFeedback.get()) marker->color.a = isActive ? 1.0f : 0.0f;
    if (eng::Text* t = myText.get()) t->color = isActive ? eng::Color::white : origColor;
}

}  // namespace tomo
