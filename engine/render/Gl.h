#pragma once
// Small OpenGL 3.3 core helpers shared by the scene and interface renderers: programs with their
// logs, vertex buffers with their vertex array, and a cache of uploaded textures. Every function
// here needs a current GL context; functions are loaded through libepoxy.
#include <epoxy/gl.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {
class Texture;
class Texture2D;
class RenderTexture;
}  // namespace eng

namespace eng::render {

// A linked program; 0 when compiling or linking failed, with the driver's log in `error`.
GLuint CompileProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string* error);
// Uniform location by name (-1 when the program has none of that name).
GLint Uniform(GLuint program, const char* name);

// One attribute of an interleaved vertex: location, float components, byte offset.
struct VertexAttribute {
    GLuint location = 0;
    GLint components = 0;
    size_t offset = 0;
};

// A vertex array with one interleaved float vertex buffer and an optional index buffer.
// Move-only; deletes its GL objects when destroyed (the context must still be current).
class VertexBuffer {
public:
    VertexBuffer() = default;
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;
    VertexBuffer(VertexBuffer&& other) noexcept { *this = std::move(other); }
    VertexBuffer& operator=(VertexBuffer&& other) noexcept;
    ~VertexBuffer() { Release(); }

    // Describes the layout once (stride in bytes), creating the GL objects.
    void Define(size_t stride, std::initializer_list<VertexAttribute> attributes);
    // Replaces the contents (usage GL_STATIC_DRAW or GL_DYNAMIC_DRAW).
    void SetVertices(const void* data, size_t bytes, GLenum usage = GL_DYNAMIC_DRAW);
    void SetIndices(const uint32_t* indices, size_t count, GLenum usage = GL_DYNAMIC_DRAW);
    // Draws `count` indices from `first` (or vertices when no indices were set).
    void Draw(GLenum mode, size_t first, size_t count) const;
    size_t vertexCount() const { return stride_ ? vertexBytes_ / stride_ : 0; }
    size_t indexCount() const { return indexCount_; }
    bool defined() const { return vao_ != 0; }
    void Release();

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    size_t stride_ = 0, vertexBytes_ = 0, indexCount_ = 0;
};

// GL textures for engine textures and for any pixel source identified by a key and a version:
// uploaded on first use and again whenever the version moves. Entries of engine textures that
// have been freed are dropped by Sweep().
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache() { Clear(); }

    // An engine texture (Texture2D pixels, or a RenderTexture's colour target). A null texture
    // gives the 1x1 white texture.
    GLuint Get(const std::shared_ptr<Texture>& texture);
    // Any RGBA8 pixels; `bottomRowFirst` tells the row order of `rgba`.
    GLuint Get(const void* key, uint64_t version, int width, int height, const uint8_t* rgba,
               bool bottomRowFirst, bool smooth = true, bool repeat = false);
    GLuint white();
    // A render texture's GL colour texture and framebuffer at its current size (made on use).
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };
    const Target* GetTarget(const std::shared_ptr<RenderTexture>& texture);

    void Forget(const void* key);
    void Sweep();  // drops the entries of freed engine textures
    void Clear();  // deletes everything (the context must be current)
    size_t size() const { return entries_.size(); }
    int uploads() const { return uploads_; }  // total uploads so far, for tests

private:
    struct Entry {
        GLuint name = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        std::weak_ptr<Texture> owner;  // set for engine textures
        bool tracked = false;
        Target target;                 // render textures only
    };
    Entry& Upload(Entry& e, uint64_t version, int width, int height, const uint8_t* rgba,
                  bool bottomRowFirst, bool smooth, bool repeat);
    std::unordered_map<const void*, Entry> entries_;
    GLuint white_ = 0;
    int uploads_ = 0;
};

}  // namespace eng::render
