// The counts a book sets on the math kits' lines, tubes, trails and plotter pools: a value far
// past its cap, read from a scene file, is cut to the cap with one warning naming the file, the
// object and the field, and what is built stays that size while the scene goes on; the largest
// int and negative values are safe too.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/scene3d/meshes/Mesh.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "kits/math/geometry/ArcRenderer.h"
#include "kits/math/geometry/PathTracer.h"
#include "kits/math/geometry/arcs/DrawArcLine.h"
#include "kits/math/geometry/arcs/DrawArcLineSeq.h"
#include "kits/math/geometry/tube/PreviewTubeMeshFromPoints.h"
#include "kits/math/plotter/draw/Fnc_DesenhadorDeFuncao.h"
#include "kits/math/plotter/draw/Fnc_GeradorDeLinhas.h"
#include "kits/math/plotter/plane/Fnc_ConstrutorDeGradacao.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

constexpr const char* kFile = "Caps.json";

std::string Ref(const char* name) { return std::string(R"({"ref": ")") + name + R"(", "component": "Transform"})"; }

// The scene: points A, B, C, a plane "Plano" and the object under test below "Kit"; the thing's
// text has "@" where the value goes.
std::string Scene(const std::string& thing, const std::string& value) {
    std::string text = thing;
    text.replace(text.find('@'), 1, value);
    return R"({"objects": [
      {"name": "A", "transform": {"localPosition": [0, 0, 0]}},
      {"name": "B", "transform": {"localPosition": [3, 0, 0]}},
      {"name": "C", "transform": {"localPosition": [3, 2, 0]}},
      {"name": "Plano", "components": [{"type": "Fnc_Plano", "addZoomListener": false}]},
      {"name": "Kit", "children": [)" +
           text + "]}]}";
}

eng::SceneObject* Thing() {
    eng::SceneObject* kit = eng::SceneObject::Find("Kit");
    return kit && !kit->children().empty() ? kit->children().front() : nullptr;
}

int TubeVertices(eng::SceneObject* o) {
    auto* tube = o->GetComponent<PreviewTubeMeshFromPoints>();
    eng::SceneObject* built = tube ? tube->oldTube.get() : nullptr;
    auto* filter = built ? built->GetComponent<eng::MeshFilter>() : nullptr;
    return filter && filter->sharedMesh ? filter->sharedMesh->vertexCount() : -1;
}

const char* const kTubePoints =
    R"("children": [{"name": "P0", "transform": {"localPosition": [0, 0, 0]}},
                    {"name": "P1", "transform": {"localPosition": [1, 0.5, 0]}},
                    {"name": "P2", "transform": {"localPosition": [2, 0, 0]}}])";

struct Kit {
    std::string field;  // "Type.field of \"Kit/Name\""
    std::string thing;
    std::string past;   // far past the cap, still small enough to build without it
    int cap;
    int atCap;          // the size built with the value cut to the cap
    int negative;       // the size built for -5
    std::function<int(eng::SceneObject*)> size;
    std::string huge = "2147483647";  // the largest int, or a float past it
};

std::vector<Kit> Kits() {
    const std::string a = Ref("A"), b = Ref("B"), c = Ref("C");
    return {
        {R"(ArcRenderer.segments of "Kit/Arc")",
         R"({"name": "Arc", "components": [{"type": "ArcRenderer", "start": )" + a + R"(, "end": )" + b +
             R"(, "segments": @}]})",
         "100000", 4096, 4097, 2,
         [](eng::SceneObject* o) { return o->GetComponent<ArcRenderer>()->lineRenderer()->positionCount(); }},
        {R"(DrawArcLine.pointCount of "Kit/Curve")",
         R"({"name": "Curve", "components": [{"type": "DrawArcLine", "B": )" + b + R"(, "C": )" + c +
             R"(, "pointCount": @}]})",
         "1000000", 4096, 4097, 2,
         [](eng::SceneObject* o) { return o->GetComponent<DrawArcLine>()->lineRenderer()->positionCount(); }},
        // Two sectors of two pieces each.
        {R"(DrawArcLineSeq.sectorPointCount of "Kit/Guided")",
         R"({"name": "Guided", "components": [{"type": "DrawArcLineSeq", "guides": [)" + a + ", " + b + ", " + c +
             R"(], "sectorPointCount": @}]})",
         "100000", 1024, 2 * 2 * 1024 + 1, 2 * 2 + 1,
         [](eng::SceneObject* o) { return o->GetComponent<DrawArcLineSeq>()->lineRenderer()->positionCount(); }},
        // Eight rings of sides + 1 vertices for three points.
        {R"(PreviewTubeMeshFromPoints.numberOfSides of "Kit/Flight")",
         R"({"name": "Flight", "components": [{"type": "PreviewTubeMeshFromPoints", "numberOfSides": @}], )" +
             std::string(kTubePoints) + "}",
         "100000", 256, 8 * 257, 8 * 4, TubeVertices},
        // One piece of segments + 1 rings of 7 vertices.
        {R"(PreviewTubeMeshFromPoints.segmentsPerPart of "Kit/Flight")",
         R"({"name": "Flight", "components": [{"type": "PreviewTubeMeshFromPoints", "segmentsPerPart": @}], )" +
             std::string(kTubePoints) + "}",
         "100000", 1024, 1025 * 7, 2 * 7, TubeVertices},
        // The pool's lines are objects made at run time, one child each.
        {R"(Fnc_GeradorDeLinhas.tamanhoDaColecao of "Kit/Linhas")",
         R"({"name": "Linhas", "components": [{"type": "Fnc_GeradorDeLinhas", "tamanhoDaColecao": @}]})", "20000",
         1000, 1000, 0, [](eng::SceneObject* o) { return static_cast<int>(o->children().size()); }},
        // Six axis points for each marker on either side.
        {R"(Fnc_ConstrutorDeGradacao.totalDeMarcadores of "Kit/Eixo")",
         R"({"name": "Eixo", "components": [{"type": "Fnc_ConstrutorDeGradacao", "totalDeMarcadores": @}]})", "5000",
         1000, 6 * 2 * 1000, 0,
         [](eng::SceneObject* o) {
             return static_cast<int>(o->GetComponent<Fnc_ConstrutorDeGradacao>()->PontosEixo().size());
         },
         "3000000000"},
        // The samples of the last drawing, with the resolution held.
        {R"(Fnc_DesenhadorDeFuncao.resolucaoAlvo of "Kit/Grafico")",
         R"({"name": "Grafico", "components": [{"type": "Fnc_FPolinomio", "termos": [{"coeficiente": 1, "expoente": 1}]},
            {"type": "Fnc_DesenhadorDeFuncao", "plano": {"ref": "Plano", "component": "Fnc_Plano"},
             "resolucaoDinamica": false, "resolucaoAlvo": @}]})",
         "1000000", 20000, 20000, 2,
         [](eng::SceneObject* o) { return o->GetComponent<Fnc_DesenhadorDeFuncao>()->ultimaResolucaoEfetiva(); }},
        // A trail behind an arm going round a circle of radius 1000, about 601 a frame: two steps
        // are the shortest run longer than the cap, and a longer trail would grow every frame.
        {R"(PathTracer.traceSize of "Kit/Trail")",
         R"({"name": "Trail", "components": [{"type": "PositionCopyBehaviour", "target": {"ref": "Kit/Spin/Arm"}},
                                             {"type": "PathTracer", "traceSize": @}]},
            {"name": "Spin", "components": [{"type": "RotateConstantly", "degreesPerSecond": 2100}],
             "children": [{"name": "Arm", "transform": {"localPosition": [1000, 0, 0]}}]})",
         "100000", 1000, 3, 1, [](eng::SceneObject* o) { return o->GetComponent<PathTracer>()->trail()->count(); },
         "10000000000"},
    };
}

class CountCaps : public eng::test::EngineTest {
protected:
    // Loads the scene with the value, plays a few frames and gives the size built (-1 without
    // the object).
    int Built(const Kit& k, const std::string& value) {
        NewEngine();
        log.Clear();
        eng::SceneLoader::LoadSceneText(Scene(k.thing, value), kFile, engine->activeScene());
        Frames(3);
        eng::SceneObject* o = Thing();
        return o ? k.size(o) : -1;
    }
    int Warnings(const std::string& fragment) const {
        int n = 0;
        for (const auto& e : log.entries())
            n += e.level == eng::LogLevel::Warning && e.text.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(CountCaps, AValueFarPastItsCapIsCutWithOneWarningAndBuildsNoMore) {
    for (const Kit& k : Kits()) {
        for (const std::string& value : {k.past, k.huge}) {
            SCOPED_TRACE(k.field + " = " + value);
            EXPECT_EQ(Built(k, value), k.atCap);
            const std::string cap = std::to_string(k.cap);
            EXPECT_EQ(Warnings(k.field + ": " + value + " is more than its cap of " + cap + ": cut to " + cap), 1);
            EXPECT_EQ(Warnings(std::string(kFile) + ": /objects/4/children/0/components/"), 1);
            EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
            EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
            // The scene goes on, and what was built keeps its size.
            Frames(40);
            ASSERT_NE(Thing(), nullptr);
            EXPECT_EQ(k.size(Thing()), k.atCap);
        }
    }
}

TEST_F(CountCaps, ValuesWithinTheCapAreKeptAndNegativeOnesBuildTheLeast) {
    for (const Kit& k : Kits()) {
        SCOPED_TRACE(k.field);
        EXPECT_EQ(Built(k, std::to_string(k.cap)), k.atCap);
        EXPECT_EQ(Built(k, "-5"), k.negative);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    }
}

}  // namespace
}  // namespace tomo::test
