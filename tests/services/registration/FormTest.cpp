// The registration form from the sample book's template: required fields, submit, the state list,
// reopening filled in, and the Microsoft button.
#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/ui/controls/InputField.h"
#include "services/UserInfoHandler.h"
#include "services/crypto/ServiceSettings.h"
#include "services/registration/UserInfoForm.h"
#include "services/signin/MicrosoftSSO.h"
#include "shell/interface/CanvasManager.h"
#include "shell/interface/StyleManager.h"
#include "shell/messages/UIMHolder.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

// Opens the registration form from the sample book's template and works it as a user would, by
// filling fields and pressing buttons found by their object names. A submit checks the required
// fields, shows an alert for what is missing, or writes the ciphered user file, which the next
// form reads as it opens. The constructor therefore sets the pass phrase before any form exists.
// The server address is cleared so that a submit ends at the file.
class Form : public eng::test::EngineTest {
protected:
    Form() {
        eng::Resources::SetRoot(eng::test::SourceDir() / "books/sample/resources");
        ServiceSettings::Current().passPhrase = "ABCDEFGHIJKLMNOPQRS123456";
        ServiceSettings::Current().serverAddress.clear();  // uploads stay off
    }
    UserInfoForm* Open() {
        // The template comes from the sample book, so the resource root must be set before this.
        auto tmpl = StyleManager::GetTemplate("UserForm");
        EXPECT_TRUE(tmpl);
        eng::SceneObject* o = eng::Instantiate(*tmpl, CanvasManager::GetOverlayCanvasGO(), false);
        // One frame runs so that the form has started before a test touches its fields.
        Frames(1);
        return o ? o->GetComponent<UserInfoForm>() : nullptr;
    }
    static eng::InputField* Field(UserInfoForm* f, const char* name) {
        return f->gameObject()->FindDescendant(name, true, false)->GetComponent<eng::InputField>();
    }
    static void Click(UserInfoForm* f, const char* name) {
        // Pressing the button in code takes the place of a mouse click, so no pointer position is
        // needed.
        f->gameObject()->FindDescendant(name, true, false)->GetComponent<eng::Button>()->Press();
    }
    static void Choose(UserInfoForm* f, const char* occupation) {
        // The toggles are named after the occupations they stand for, and that name is also the
        // value saved.
        f->gameObject()->FindDescendant(occupation, true, false)->GetComponent<eng::Toggle>()->SetIsOn(true);
    }
    static int Alerts() {
        return static_cast<int>(eng::SceneObject::FindObjectsOfType<UIMHolder>(false).size());
    }
};

TEST_F(Form, RequiredFieldsAreCheckedInOrderAndTheFormStaysOpen) {
    UserInfoForm* f = Open();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->shouldLock);
    // The email is filled in and the name is not, so the first alert must be about the name even
    // though the occupation is missing too.
    Field(f, "Email")->SetText("ana@example.org");
    Click(f, "SubmitButton");
    Frames(1);
    EXPECT_EQ(Alerts(), 1);
    // An alert's object is named "UIM_" plus its text, so finding the object also checks the
    // message.
    EXPECT_TRUE(eng::SceneObject::FindIncludingInactive("UIM_Informe o seu nome."));
    EXPECT_FALSE(eng::Files::Exists(UserInfoHandler::filePath()));
    Field(f, "Name")->SetText("Ana");
    Click(f, "SubmitButton");
    Frames(1);
    // With the name given, the check moves on to the occupation. The file must still be absent,
    // because nothing is written until every required field is there.
    EXPECT_TRUE(eng::SceneObject::FindIncludingInactive("UIM_Escolha a sua ocupação."));
    EXPECT_FALSE(eng::Files::Exists(UserInfoHandler::filePath()));
}

TEST_F(Form, ASubmitWritesTheFileAndTheFormReopensFilledIn) {
    UserInfoForm* f = Open();
    ASSERT_TRUE(f);
    Field(f, "Name")->SetText("Ana Lima");
    Field(f, "Email")->SetText("ana@example.org");
    Field(f, "Phone")->SetText("11 9999");
    Field(f, "BirthDate")->SetText("01/02/2003");
    Field(f, "Country")->SetText("Brasil");
    Click(f, "StateButton");
    // The list is kept in the form's dropDown field and is opened by the button just pressed.
    eng::SceneObject* list = f->dropDown.get();
    ASSERT_TRUE(list && list->activeSelf());
    Frames(1);
    list->FindDescendant("RJ", true, false)->GetComponent<eng::Button>()->Press();
    // Choosing a state hides the list at once, without a frame in between.
    EXPECT_FALSE(list->activeSelf());
    EXPECT_EQ(f->estadoInput->text, "RJ");
    // Full opacity of the feedback image marks the chosen entry.
    EXPECT_EQ(f->selected->myFeedback->color.a, 1.0f);
    Choose(f, "Teacher");
    Click(f, "SubmitButton");
    Frames(1);
    // No alert means that the submit passed every check.
    EXPECT_EQ(Alerts(), 0);
    auto lines = UserInfoHandler::GetUserInfoFromFile();
    ASSERT_TRUE(lines);
    // The file holds one "key=value" line for each field in a fixed order. The municipality was
    // left empty but keeps its line, so the places of the later fields do not shift.
    EXPECT_EQ(*lines, (std::vector<std::string>{"name=Ana Lima", "email=ana@example.org", "fone=11 9999",
                                                "nasc=01/02/2003", "country=Brasil", "state=RJ", "muni=",
                                                "occ=Teacher", "tag=LindoraForm"}));
    EXPECT_TRUE(f);  // a required form stays open
    // The form has to be closed by hand, or the fields looked up below could not be told from a
    // form merely left open.
    f->UserClickedToExit();
    Frames(1);
    UserInfoForm* again = Open();
    // The new form takes its values from the file, so what is read here went through ciphering and
    // deciphering.
    EXPECT_EQ(Field(again, "Name")->text(), "Ana Lima");
    EXPECT_EQ(Field(again, "Country")->text(), "Brasil");
    EXPECT_EQ(again->estadoInput->text, "RJ");
    EXPECT_EQ(again->OccupationValue(), "Teacher");
}

TEST_F(Form, EscapeHidesTheStateListInTheLandscapeLayout) {
    UserInfoForm* f = Open();
    Click(f, "StateButton");
    ASSERT_TRUE(f->dropDown->activeSelf());
    eng::Input::Feed().KeyDown("escape");
    Frames(1);
    EXPECT_FALSE(f->dropDown->activeSelf());
    // The key is released before the list is opened again; the rest of the test is about the
    // button alone.
    eng::Input::Feed().KeyUp("escape");
    Frames(1);
    Click(f, "StateButton");
    Click(f, "StateButton");  // the button toggles it
    EXPECT_FALSE(f->dropDown->activeSelf());
}

TEST_F(Form, AnOptionalFormAcceptsEmptyFieldsAndCloses) {
    UserInfoForm* f = Open();
    // Without the lock the empty fields are accepted, and a successful submit closes the form.
    f->shouldLock = false;
    // The form is destroyed during the test, so it is watched through a Ref and the plain pointer
    // is not used after the click.
    eng::Ref<UserInfoForm> ref(f);
    Click(f, "SubmitButton");
    Frames(1);
    EXPECT_FALSE(ref);
    auto lines = UserInfoHandler::GetUserInfoFromFile();
    ASSERT_TRUE(lines);
    // Index 5 is the state, after name, email, phone, birth date and country.
    EXPECT_EQ((*lines)[5], "state=");  // "Select" counts as no state
}

TEST_F(Form, AnUndecipherableFileIsLoggedAndTheMicrosoftButtonStillWorks) {
    // The bad text has to be on disk before the form opens, because that is when the file is read.
    // The failure is only logged, and the form stays usable.
    eng::Files::WriteText(UserInfoHandler::filePath(), "garbage\n");
    UserInfoForm* f = Open();
    EXPECT_TRUE(log.Contains("The user information file does not read"));
    Click(f, "MicrosoftButton");
    Frames(1);
    auto* panel = eng::SceneObject::Find("MicrosoftSSO");
    ASSERT_TRUE(panel);
    // The sign-in panel keeps a link to the form that opened it.
    EXPECT_EQ(panel->GetComponent<MicrosoftSSO>()->userInfoForm.get(), f);
}

}  // namespace
}  // namespace tomo::test
