// A shared class file whose camera or orbit-centre place lies beyond what the camera's math can
// work from: read through the class-file loader into a scene from the scene loader, the state is
// refused with one warning naming the file, and the camera still orbits and zooms within its
// limits. A sane place is restored as saved.
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "annotation/PersistenceManager.h"
#include "annotation/QorClassFileSaver.h"
#include "annotation/XmlManipulator.h"
#include "annotation/files/FileBrowserUtilitary.h"
#include "camera/core/MCam.h"
#include "camera/rig/MCAMoveCentre.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider.h"
#include "shell/scenes/QorSceneManager.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

// The camera at (0, 0, -8) and the planet it orbits, zoom range 2..10 around the planet's centre,
// a child the pan moves inside a box of 4.
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -8]},
   "components": [{"type": "Camera"}, {"type": "MCam"}]},
  {"name": "Planet", "children": [
     {"name": "Centre"},
     {"name": "Limits", "components": [{"type": "BoxCollider", "size": [4, 4, 4]}]}],
   "components": [
     {"type": "PObjectReference", "IdU": "planet"},
     {"type": "MCTControlDistance", "minDistance": 2, "maxDistance": 10, "transformScale": false,
      "center": {"ref": "Planet/Centre", "component": "Transform"}},
     {"type": "MCTRotateAround", "center": {"ref": "Planet/Centre", "component": "Transform"}},
     {"type": "MCAMoveCentre", "resetOnSelect": false,
      "targetCentre": {"ref": "Planet/Centre", "component": "Transform"},
      "limitBox": {"ref": "Planet/Limits", "component": "BoxCollider"}}]}]})";

struct PlaceCase {
    const char* name;
    const char* id;     // the participant whose saved state carries the place
    const char* field;  // the place in that state
    const char* x;      // its x as written in the file
    bool refused;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class SavedCameraFile : public ShellTest, public ::testing::WithParamInterface<PlaceCase> {
protected:
    SavedCameraFile() {
        eng::SceneManager::SetBuildList({"Lesson"}, [](const std::string&, eng::Json& doc, std::string& file) {
            file = "Lesson.json";
            doc = eng::Json::parse(kScene);
            return true;
        });
        QorSceneManager::LoadScene("Lesson");
        Frames(2);
    }

    MCam* Cam() { return MCam::GetInstance(); }
    eng::Vector3 CamAt() { return Cam()->camTransform()->position(); }
    eng::SceneObject* Planet() { return eng::SceneObject::Find("Planet"); }
    eng::Vector3 CentreAt() { return Planet()->FindChild("Centre")->transform()->position(); }
    float Distance() { return eng::Vector3::Distance(CamAt(), CentreAt()); }

    // The class file of this scene with the x of `field` in the state of `id` written as `x`.
    std::string SharedFile(const PlaceCase& c) {
        Cam()->Select(Planet());
        auto data = PersistenceManager::GetData(PersistenceManager::Serialize("7B", ""));
        EXPECT_TRUE(data);
        bool edited = false;
        for (auto& list : data->serialItens)
            for (auto& entry : list) {
                if (*entry.id != c.id) continue;
                std::string& text = *entry.serial;
                const size_t from = text.find("<" + std::string(c.field) + "><x>");
                if (from == std::string::npos) continue;
                const size_t start = from + std::string(c.field).size() + 5;
                text.replace(start, text.find("</x>", start) - start, c.x);
                edited = true;
            }
        EXPECT_TRUE(edited) << c.field;
        std::filesystem::create_directories(FileBrowserUtilitary::BaseFolderPath());
        const std::string path = (FileBrowserUtilitary::BaseFolderPath() / "Shared.xml").generic_string();
        eng::Files::WriteText(path, XmlManipulator::SerializeObject(*data));
        return path;
    }

    int WarningsNaming(const std::string& path) {
        return static_cast<int>(std::count_if(log.entries().begin(), log.entries().end(), [&](const eng::LogEntry& e) {
            return e.level == eng::LogLevel::Warning && e.text.find(path) != std::string::npos;
        }));
    }

    static void ExpectNearPlace(eng::Vector3 a, eng::Vector3 b) {
        EXPECT_LT(eng::Vector3::Distance(a, b), 1e-3f) << a.ToString() << " against " << b.ToString();
    }
    void ExpectInRange(const char* when) {
        EXPECT_GE(Distance(), 2 - 1e-3f) << when;
        EXPECT_LE(Distance(), 10 + 1e-3f) << when;
    }
};

TEST_P(SavedCameraFile, APlaceOutOfReachIsRefusedOnceByNameAndTheCameraStillOrbitsAndZooms) {
    const PlaceCase& c = GetParam();
    const std::string path = SharedFile(c);
    log.Clear();
    ASSERT_TRUE(QorClassFileSaver::LoadAFile(path));
    Frames(20);  // the scene reopens; the camera restores a fifth of a second later
    ASSERT_NE(Cam(), nullptr);

    EXPECT_EQ(WarningsNaming(path), c.refused ? 1 : 0);
    const std::string field = c.field;
    const bool camera = field == "lookingThrough";
    const float x = c.refused ? 0 : 1;
    ExpectNearPlace(CamAt(), camera ? eng::Vector3{x, 0, -8} : eng::Vector3{0, 0, -8});
    ExpectNearPlace(CentreAt(), field == "currentCentre" ? eng::Vector3{x, 0, 0} : eng::Vector3::zero);
    EXPECT_EQ(Cam()->GetSelectedTargetObject(), camera && c.refused ? nullptr : Planet());

    // A step back to the centre's starting place, a selection, an orbit, a zoom.
    Planet()->GetComponent<MCAMoveCentre>()->RestoreIfNeeded();
    ExpectNearPlace(CentreAt(), field == "originalCentre" ? eng::Vector3{x, 0, 0} : eng::Vector3::zero);
    Cam()->Select(Planet());
    ExpectInRange("selected");
    const eng::Vector3 before = CamAt();
    Cam()->RotateBy({30, 0});
    EXPECT_GT(eng::Vector3::Distance(CamAt(), before), 1) << "the orbit moves the camera";
    ExpectInRange("orbited");
    const float far = Distance();
    Cam()->MoveBy((CentreAt() - CamAt()).normalized(), true);
    EXPECT_LT(Distance(), far - 0.1f) << "the zoom brings the camera nearer";
    ExpectInRange("zoomed");
}

INSTANTIATE_TEST_SUITE_P(
    Places, SavedCameraFile,
    ::testing::Values(PlaceCase{"CameraFar", "MCam_00", "lookingThrough", "1E+20", true},
                      PlaceCase{"CameraMostNegative", "MCam_00", "lookingThrough", "-3.4E+38", true},
                      PlaceCase{"CameraMostPositive", "MCam_00", "lookingThrough", "3.4E+38", true},
                      PlaceCase{"CameraNaN", "MCam_00", "lookingThrough", "NaN", true},
                      PlaceCase{"CameraInfinite", "MCam_00", "lookingThrough", "INF", true},
                      PlaceCase{"CameraSane", "MCam_00", "lookingThrough", "1", false},
                      PlaceCase{"CentreFar", "planet", "currentCentre", "1E+20", true},
                      PlaceCase{"CentreNaN", "planet", "currentCentre", "NaN", true},
                      PlaceCase{"CentreSane", "planet", "currentCentre", "1", false},
                      PlaceCase{"StartingCentreMostNegative", "planet", "originalCentre", "-3.4E+38", true},
                      PlaceCase{"StartingCentreSane", "planet", "originalCentre", "1", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tomo::test
