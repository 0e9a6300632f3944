/*
 * Collects interface triangles on the CPU and draws them through one shader. UiBatch appends
 * vertices and indices to shared arrays and records which index range uses which state.
 * UiPipeline::Draw uploads both arrays once, then applies the state of each run and issues one
 * draw call for it. AtlasTextures mirrors the glyph pages as GL textures, whose names end up in
 * the run states. Init must succeed before Draw has an effect, and the GL work needs a current
 * context.
 */
#include "engine/render/UiGl.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/GlyphAtlas.h"

namespace eng::render {

namespace {

// Three position, four colour and two uv floats make 36 bytes. Padding would break this and mean
// the vertex type no longer holds just those floats.
static_assert(sizeof(UiVertex) == 9 * sizeof(float), "interface vertices upload as nine floats");

// vWorld passes on the position before uMatrix is applied, so the fragment shader can compare it
// with a clip rectangle in canvas space whatever the camera or projection.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uMatrix;
out vec4 vColor;
out vec2 vUv;
out vec2 vWorld;
void main() {
    vColor = aColor;
    vUv = aUv;
    vWorld = aPosition.xy;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Straight-alpha inputs, premultiplied output; clipping by a world rectangle; masks drop the
// fragments their graphic leaves transparent.
const char* const kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
in vec2 vWorld;
uniform sampler2D uTexture;
uniform int uClipOn;
uniform vec4 uClip;
uniform float uAlphaClip;
out vec4 fragColor;
void main() {
    if (uClipOn != 0 && (vWorld.x < uClip.x || vWorld.y < uClip.y || vWorld.x >= uClip.z || vWorld.y >= uClip.w))
        discard;
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a < uAlphaClip) discard;
    fragColor = vec4(c.rgb * c.a, c.a);
}
)";

}  // namespace

// --- batch --------------------------------------------------------------------------------------

void UiBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

// Extends the last run or opens a new one. With a last run of first 0 and count 6, adding first 6
// and count 6 in the same state gives one run of 12 indices and saves a draw call.
void UiBatch::Append(const UiDrawState& state, uint32_t first, uint32_t count) {
    // Zero-length runs are kept out, so empty() being false means there are indices to draw.
    if (count == 0) return;
    // Runs merge only when contiguous: a repeated range starts a run of its own.
    if (!runs_.empty() && runs_.back().state == state && runs_.back().first + runs_.back().count == first)
        runs_.back().count += count;
    else
        runs_.push_back({state, first, count});
}

// Indices arrive relative to the given vertices and are moved by the number already stored: with 8
// vertices in the batch, index 2 becomes 10. An index beyond the given vertices is skipped.
void UiBatch::Add(const UiDrawState& state, std::span<const UiVertex> vertices, std::span<const uint32_t> indices) {
    auto base = static_cast<uint32_t>(vertices_.size());
    auto first = static_cast<uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices)
        if (i < vertices.size()) indices_.push_back(base + i);
    // The count comes from what was really stored, as skipped indices make it smaller than
    // indices.size().
    Append(state, first, static_cast<uint32_t>(indices_.size()) - first);
}

// Cuts the range along the run borders. For runs 0 to 12 and 12 to 24, repeating 12 indices from 6
// gives the parts 6 to 12 and 12 to 18, each with its own run's state.
void UiBatch::Repeat(uint32_t first, uint32_t count, const std::function<void(UiDrawState&)>& change) {
    uint32_t end = first + count;
    // The parts are gathered before anything is added, because Append may grow runs_ and
    // invalidate the loop over it.
    std::vector<Run> parts;
    for (const Run& run : runs_) {
        uint32_t a = std::max(first, run.first), b = std::min(end, run.first + run.count);
        if (a < b) parts.push_back({run.state, a, b - a});
    }
    for (Run& part : parts) {
        change(part.state);
        // The indices are copied so that every run stays one contiguous range.
        auto start = static_cast<uint32_t>(indices_.size());
        // The source is looked up by position each time, since push_back can move the storage. The
        // vertices are shared with the first drawing, not copied.
        for (uint32_t i = 0; i < part.count; ++i) indices_.push_back(indices_[part.first + i]);
        Append(part.state, start, part.count);
    }
}

// --- pipeline -----------------------------------------------------------------------------------

UiPipeline::~UiPipeline() {
    if (program_) glDeleteProgram(program_);
}

bool UiPipeline::Init(std::string* error) {
    // A repeated call keeps the existing program and reports success.
    if (program_) return true;
    program_ = CompileProgram(kVertexShader, kFragmentShader, error);
    if (!program_) return false;
    matrix_ = Uniform(program_, "uMatrix");
    clipOn_ = Uniform(program_, "uClipOn");
    clip_ = Uniform(program_, "uClip");
    alphaClip_ = Uniform(program_, "uAlphaClip");
    texture_ = Uniform(program_, "uTexture");
    // The first number of each entry is the attribute location declared in the vertex shader, the
    // second its float count; change them together.
    buffer_.Define(sizeof(UiVertex), {{0, 3, offsetof(UiVertex, position)},
                                      {1, 4, offsetof(UiVertex, color)},
                                      {2, 2, offsetof(UiVertex, uv)}});
    return true;
}

// Sets texture, clip, colour mask and stencil afresh for the run, so nothing carries over from the
// run before.
void UiPipeline::Apply(const UiDrawState& s) {
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glUniform1i(clipOn_, s.clipped ? 1 : 0);
    // The shader keeps the minimum edges and drops the maximum ones, so two rectangles sharing an
    // edge do not both cover it.
    glUniform4f(clip_, s.clip.xMin(), s.clip.yMin(), s.clip.xMax(), s.clip.yMax());
    // A threshold of -1 lets ordinary alpha through, zero included; 0.001 drops fragments that are
    // practically transparent.
    glUniform1f(alphaClip_, s.alphaClip ? 0.001f : -1.0f);
    GLboolean write = s.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(write, write, write, write);
    if (s.stencil == StencilMode::Off) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    switch (s.stencil) {
        case StencilMode::Test:
            glStencilFunc(GL_EQUAL, s.level, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            break;
        // At level 0 this turns 0 into 1 inside the mask. Where the mask's own triangles overlap,
        // the second one finds 1 instead of 0 and fails, so a pixel is raised once. The change
        // happens only where the depth test passes too.
        case StencilMode::Push:
            glStencilFunc(GL_EQUAL, s.level, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            break;
        // The reverse of Push, with the same level: pixels at level + 1 drop to level, and
        // overlapping triangles again count once.
        case StencilMode::Pop:
            glStencilFunc(GL_EQUAL, s.level + 1, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
            break;
        case StencilMode::Off:
            break;
    }
}

int UiPipeline::Draw(const UiBatch& batch, const Matrix4x4& matrix, bool depthTest) {
    if (!program_ || batch.empty()) return 0;
    glUseProgram(program_);
    glUniformMatrix4fv(matrix_, 1, GL_FALSE, &matrix.m[0]);
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Interface quads may be mirrored or seen from behind, so both sides are drawn.
    glDisable(GL_CULL_FACE);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    buffer_.SetVertices(batch.vertices().data(), batch.vertices().size() * sizeof(UiVertex));
    buffer_.SetIndices(batch.indices().data(), batch.indices().size());
    int calls = 0;
    for (const UiBatch::Run& run : batch.runs()) {
        Apply(run.state);
        buffer_.Draw(GL_TRIANGLES, run.first, run.count);
        ++calls;
    }
    // The last run may have switched colour writes off, which would also affect later clears and
    // draws. Blending, stencil test and depth writes are reset as well; culling and the depth test
    // stay as set above.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUseProgram(0);
    return calls;
}

// --- atlas pages --------------------------------------------------------------------------------

GLuint AtlasTextures::Get(const GlyphAtlas& atlas, int page) {
    const auto& pages = atlas.pages();
    // 0 is the answer for a page the atlas does not have.
    if (page < 0 || page >= static_cast<int>(pages.size())) return 0;
    if (pages_.size() < pages.size()) pages_.resize(pages.size());
    const GlyphAtlas::Page& p = pages[size_t(page)];
    Entry& e = pages_[size_t(page)];
    // An unchanged version skips the upload. The texture name survives a new version, so runs
    // already batched with it show the newer pixels when drawn.
    if (e.name && e.version == p.version) return e.name;
    if (!e.name) glGenTextures(1, &e.name);
    glBindTexture(GL_TEXTURE_2D, e.name);
    // Rows are single bytes and may not be a multiple of four long, which the default alignment
    // expects.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (e.size == p.size) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.size, p.size, GL_RED, GL_UNSIGNED_BYTE, p.pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, p.size, p.size, 0, GL_RED, GL_UNSIGNED_BYTE, p.pixels.data());
        // Sampling yields (1, 1, 1, coverage), so the shared fragment shader tints glyphs with the
        // vertex colour like any image.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    e.version = p.version;
    e.size = p.size;
    ++uploads_;
    return e.name;
}

// The upload counter keeps running; a later Get creates the textures anew.
void AtlasTextures::Clear() {
    for (Entry& e : pages_)
        if (e.name) glDeleteTextures(1, &e.name);
    pages_.clear();
}

}  // namespace eng::render
