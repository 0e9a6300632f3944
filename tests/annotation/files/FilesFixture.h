/*
 * Gives the class-file tests a scene with known content and one piece of state to save and load.
 * The constructor sets the book's name and the build list, then opens "Lesson" through Go. The
 * text of note travels as a NoteSS record: Serialize writes it to XML, and Restore reads it back.
 * A test that loads a class file calls Go again, because note must point at the participant of the
 * reopened scene.
 */
#pragma once
// A scene "Lesson" in a build list with a main camera, a participant of the persistence store
// holding a text, and helpers over the class-file base folder.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "annotation/PersistenceManager.h"
#include "annotation/QorSerial.h"
#include "annotation/XmlManipulator.h"
#include "annotation/files/FileBrowser.h"
#include "annotation/files/FileBrowserPropertyPanelManager.h"
#include "annotation/files/FileBrowserUtilitary.h"
#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Files.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/cameras/Screen.h"
#include "shell/GlobalSettings.h"
#include "shell/scenes/QorSceneManager.h"
#include "tests/shell/ShellFixture.h"

namespace tomo {

struct NoteSS {
    TOMO_RECORD(NoteSS)
    std::string text;
};

// A participant whose state is one text.
class NoteHolder : public eng::Behaviour, public QorSerial {
    TOMO_COMPONENT(NoteHolder)
    std::string text;
    std::string Serialize() override { return XmlManipulator::SerializeObject(NoteSS{text}); }
    // Text that does not parse leaves the present text untouched and returns false.
    bool Restore(const std::string& serial) override {
        auto s = XmlManipulator::DeserializeObject<NoteSS>(serial);
        if (!s) return false;
        text = s->text;
        return true;
    }
    bool KeepOnSceneChange() override { return true; }
};

namespace test {

class FilesTest : public ShellTest {
protected:
    FilesTest() {
        GlobalSettings::appDisplayName() = "Physics: Light";
        // Each scene gets an empty document, so it holds no objects of its own from the file.
        eng::SceneManager::SetBuildList({"Menu", "Lesson"}, [](const std::string& name, eng::Json& doc, std::string& file) {
            file = name + ".json";
            doc = eng::Json::parse(R"({"objects": []})");
            return true;
        });
        Go("Lesson");
    }
    // The frame lets the scene change finish before the camera and the note are created, so that
    // they belong to the new scene.
    void Go(const std::string& scene) {
        QorSceneManager::LoadScene(scene);
        Frames(1);
        auto* cam = eng::SceneObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<eng::Camera>();
        note = eng::SceneObject::Create("Note")->AddComponent<NoteHolder>();
        PersistenceManager::Register(note, "note");
    }
    std::filesystem::path base() const { return FileBrowserUtilitary::BaseFolderPath(); }
    void Touch(const std::filesystem::path& p, const std::string& text = "x") { eng::Files::WriteText(p, text); }
    FileBrowser& Browser() { return *FileBrowser::instance(); }
    FileBrowserPropertyPanelManager& Panel() { return *Browser().propertyManager(); }
    // Lets a started listing fill.
    void Listed() { Frames(20); }
    // Builds an entry without a listing, so a test can name paths that the browser would not
    // offer. The name drops the extension: keep.xml gives "keep".
    static FileLoadInformation Entry(const std::filesystem::path& p, bool folder = false) {
        FileLoadInformation f;
        f.path = p.generic_string();
        f.name = p.stem().string();
        f.isFolder = folder;
        return f;
    }
    NoteHolder* note = nullptr;
};

}  // namespace test
}  // namespace tomo
