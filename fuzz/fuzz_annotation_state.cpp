// Annotation states: any bytes must read (or be refused) without a crash; a state that reads is
// restored into a scene with a camera and a selected object, saved again, and must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "annotation/AnnotationManagerMk2.h"
#include "annotation/XmlManipulator.h"
#include "annotation/anchors/AnnotationRecords.h"
#include "camera/core/MCam.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/cameras/Camera.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEchoToStderr(false);
    std::string text(reinterpret_cast<const char*>(data), size);
    auto state = tomo::XmlManipulator::DeserializeObject<tomo::AnnotationManagerMk2SS>(text);
    if (!state) return 0;

    eng::Engine engine;
    eng::SceneObject* camObject = eng::SceneObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->AddComponent<eng::Camera>();
    camObject->transform()->SetPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<tomo::MCam>();
    cam->Select(eng::SceneObject::Create("Host"));
    tomo::AnnotationManagerMk2* manager = tomo::AnnotationManagerMk2::instance();
    if (!manager->Restore(text)) std::abort();  // it read above, so it must restore
    engine.Frame(1.0f / 60);
    manager->SetZoom(2);
    std::string again = manager->Serialize();
    if (!tomo::XmlManipulator::DeserializeObject<tomo::AnnotationManagerMk2SS>(again)) std::abort();
    return 0;
}
