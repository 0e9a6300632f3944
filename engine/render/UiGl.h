#pragma once
// The interface renderer's GL side: one shader for every interface element, a batch of
// triangles with the state runs they are drawn in, and the textures of the glyph atlas pages.
//
// Colours: textures and vertex colours are straight (not premultiplied) alpha; the fragment
// shader multiplies texture by vertex colour and writes premultiplied colour, blended with
// (ONE, ONE_MINUS_SRC_ALPHA). The colour buffer therefore holds premultiplied colour, and its
// alpha is the coverage of everything drawn ("over").
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gl.h"

namespace eng::render {

class GlyphAtlas;

// How a run of triangles uses the stencil buffer (Mask components nest as stencil levels).
enum class StencilMode {
    Off,     // no mask around it
    Test,    // drawn only where the stencil equals `level`
    Push,    // a mask graphic: where the stencil equals `level`, raise it by one
    Pop,     // the mask graphic again after its children: lower `level + 1` back to `level`
};

struct UiDrawState {
    GLuint texture = 0;
    bool clipped = false;
    Rect clip;                  // RectMask2D, in the canvas's world space
    StencilMode stencil = StencilMode::Off;
    int level = 0;
    bool colorWrite = true;
    bool alphaClip = false;     // drop (nearly) transparent fragments: masks follow the graphic's alpha
    bool operator==(const UiDrawState&) const = default;
};

struct UiVertex {
    Vector3 position;  // the canvas's world space
    Color color;
    Vector2 uv;
};

// Triangles in drawing order, cut into runs of equal state.
class UiBatch {
public:
    struct Run {
        UiDrawState state;
        uint32_t first = 0, count = 0;  // indices
    };
    void Clear();
    // Adds triangles (indices into `vertices`) drawn with `state`.
    void Add(const UiDrawState& state, std::span<const UiVertex> vertices, std::span<const uint32_t> indices);
    // Draws again the triangles of an index range already added, each with its own run's state
    // changed by `change` (a mask graphic closing its stencil level).
    void Repeat(uint32_t first, uint32_t count, const std::function<void(UiDrawState&)>& change);
    uint32_t indexCount() const { return static_cast<uint32_t>(indices_.size()); }
    bool empty() const { return runs_.empty(); }
    const std::vector<Run>& runs() const { return runs_; }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    void Append(const UiDrawState& state, uint32_t first, uint32_t count);
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Run> runs_;
};

// The shader and buffer that draw batches.
class UiPipeline {
public:
    UiPipeline() = default;
    UiPipeline(const UiPipeline&) = delete;
    UiPipeline& operator=(const UiPipeline&) = delete;
    ~UiPipeline();
    bool Init(std::string* error);
    // Draws a batch with `matrix` (canvas world space to clip space); depth-tested (not written)
    // for canvases placed in a 3D scene. Returns the draw calls made.
    int Draw(const UiBatch& batch, const Matrix4x4& matrix, bool depthTest);
    bool ready() const { return program_ != 0; }

private:
    void Apply(const UiDrawState& s);
    GLuint program_ = 0;
    GLint matrix_ = -1, clipOn_ = -1, clip_ = -1, alphaClip_ = -1, texture_ = -1;
    VertexBuffer buffer_;
};

// GL textures of the atlas pages (single channel, read as white with the coverage as alpha),
// uploaded again when a page changed.
class AtlasTextures {
public:
    AtlasTextures() = default;
    AtlasTextures(const AtlasTextures&) = delete;
    AtlasTextures& operator=(const AtlasTextures&) = delete;
    ~AtlasTextures() { Clear(); }
    GLuint Get(const GlyphAtlas& atlas, int page);
    void Clear();
    int uploads() const { return uploads_; }

private:
    struct Entry {
        GLuint name = 0;
        uint64_t version = 0;
        int size = 0;
    };
    std::vector<Entry> pages_;
    int uploads_ = 0;
};

}  // namespace eng::render
