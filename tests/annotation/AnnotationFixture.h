#pragma once
// A lesson-like scene for annotations: the sample book's annotation templates and world canvas,
// a main camera with its controller at (0, 0, -10) looking at the origin, and a host object
// "Heart" at the origin selected by the camera.
#include <string>

#include <gtest/gtest.h>

#include "annotation/AnnotationManagerMk2.h"
#include "annotation/anchors/AnnotationAnchor.h"
#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/scene3d/cameras/Camera.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

inline void ExpectNear(eng::Vector3 a, eng::Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class AnnotationTest : public ShellTest {
protected:
    AnnotationTest() {
        for (const char* file : {"Style-Default/WorldCanvas.tpl.json", "Style-Default/PlanoSelecao.tpl.json",
                                 "Style-Default/UIAnnotationTextPanel.tpl.json", "Style-Default/AnnotationMenu.tpl.json",
                                 "Style-Default/AnnotationMenuAnimator.ctrl.json", "Materials/AnnotationSelector.mat.json"})
            FromBook(file);
        camObject = eng::SceneObject::Create("Main Camera");
        camObject->tag = "MainCamera";
        camera = camObject->AddComponent<eng::Camera>();
        camObject->transform()->SetPosition({0, 0, -10});
        cam = camObject->AddComponent<MCam>();
        cam->delayRestore = false;
        host = eng::SceneObject::Create("Heart");
        cam->Select(host);
        Frames(1);
    }
    ~AnnotationTest() override { AnnotationManagerMk2::editing() = false; }

    void FromBook(const std::string& file) {
        Resource(file, eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources" / file).value_or(""));
    }
    AnnotationManagerMk2& Manager() { return *AnnotationManagerMk2::instance(); }
    // Puts the camera at a point, looking at the origin.
    void CamAt(eng::Vector3 p) {
        camObject->transform()->SetPosition(p);
        camObject->transform()->LookAt(eng::Vector3::zero);
    }
    // A straight stroke in the anchor's pen, from a to b with n points.
    void Stroke(AnnotationAnchor* a, eng::Vector3 from, eng::Vector3 to, int n = 11) {
        a->drawer->lines.StartLine(0.1f, a->targetMaterial);
        for (int i = 0; i < n; ++i) a->drawer->lines.AddPoint(from + (to - from) * (static_cast<float>(i) / (n - 1)));
    }
    size_t Strokes(AnnotationAnchor* a) { return a->drawer->lines.lines.size(); }

    eng::SceneObject* camObject = nullptr;
    eng::Camera* camera = nullptr;
    MCam* cam = nullptr;
    eng::SceneObject* host = nullptr;
};

}  // namespace tomo::test
