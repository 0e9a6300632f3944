/*
 * Wraps the OpenGL objects that drawing needs: shader programs, vertex buffers and cached
 * textures. CompileProgram builds each stage and links them. A VertexBuffer must be defined before
 * it is filled and drawn. TextureCache keeps one entry per key and uploads again when the version
 * or size differs, with a white texture as the fallback. Entries made from shared textures also
 * watch their owner, so that Sweep can free them after it is gone. All of this calls GL, so the
 * owning context must be current, also when things are released.
 */
#include "engine/render/Gl.h"

#include <algorithm>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene3d/looks/Texture.h"

namespace eng::render {
namespace {

static_assert(sizeof(Color32) == 4, "Color32 uploads as RGBA8");

// The driver's log of a shader or program (the two have the same pair of calls).
template <class GetIv, class GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
    // The reported length includes the terminator and is 0 when there is no log. At least one zero
    // byte is kept, so the c_str() below has an end to stop at.
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, log.data());
    return log.c_str();
}

GLuint CompileStage(GLenum stage, std::string_view source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed along because a string_view need not end in a zero byte.
    GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    if (error)
        *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " +
                 InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// Returns 0 on failure, with the reason in `error` unless that is null. Whatever was created up to
// that point is deleted, and on success the caller owns the program.
GLuint CompileProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string* error) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion and goes away with the program, so both
    // can be given up here whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    if (error) *error = "link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program);
    return 0;
}

GLint Uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Releases its own GL objects first, as overwriting their names would leak them. The source is
// zeroed so that its release does not delete what has moved here, and the self check keeps an
// object from releasing itself.
VertexBuffer& VertexBuffer::operator=(VertexBuffer&& other) noexcept {
    if (this == &other) return *this;
    Release();
    vao_ = other.vao_, vbo_ = other.vbo_, ebo_ = other.ebo_;
    stride_ = other.stride_, vertexBytes_ = other.vertexBytes_, indexCount_ = other.indexCount_;
    other.vao_ = other.vbo_ = other.ebo_ = 0;
    other.stride_ = other.vertexBytes_ = other.indexCount_ = 0;
    return *this;
}

void VertexBuffer::Define(size_t stride, std::initializer_list<VertexAttribute> attributes) {
    Release();
    stride_ = stride;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the buffer must
    // be bound before the attributes are set.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
}

// Needs Define first, which creates the buffer. The vertex array is not bound here, since it does
// not hold the GL_ARRAY_BUFFER binding.
void VertexBuffer::SetVertices(const void* data, size_t bytes, GLenum usage) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, usage);
    vertexBytes_ = bytes;
}

void VertexBuffer::SetIndices(const uint32_t* indices, size_t count, GLenum usage) {
    // The index buffer binding is part of the vertex array's state. The array is bound first so
    // that it remembers the buffer, and unbound afterwards so that later bindings do not change
    // it.
    glBindVertexArray(vao_);
    if (!ebo_) glGenBuffers(1, &ebo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint32_t)), indices, usage);
    glBindVertexArray(0);
    indexCount_ = count;
}

void VertexBuffer::Draw(GLenum mode, size_t first, size_t count) const {
    if (!vao_ || count == 0) return;
    glBindVertexArray(vao_);
    // `first` counts indices when there is an index buffer and vertices otherwise. Starting at
    // index 6 gives a byte offset of 24.
    if (ebo_)
        glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    else
        glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

// Names are zeroed after deletion, so a second call does nothing, and a buffer that was not
// defined makes no GL call at all.
void VertexBuffer::Release() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = ebo_ = 0;
    stride_ = vertexBytes_ = indexCount_ = 0;
}

namespace {

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Repeat: return GL_REPEAT;
        case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
        default: return GL_CLAMP_TO_EDGE;
    }
}

void SetSampling(bool smooth, GLint wrap) {
    // The minifying filter must be one without mipmaps. GL's default expects them, and a texture
    // with level 0 alone would then be incomplete.
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

// Leaves the texture bound, which Get relies on when it sets the wrap mode afterwards.
TextureCache::Entry& TextureCache::Upload(Entry& e, uint64_t version, int width, int height,
                                          const uint8_t* rgba, bool bottomRowFirst, bool smooth,
                                          bool repeat) {
    if (!e.name) glGenTextures(1, &e.name);
    glBindTexture(GL_TEXTURE_2D, e.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's first row is the bottom one.
    std::vector<uint8_t> flipped;
    // Rows are reversed when the source starts at the top: with a height of 3, the first row
    // uploaded is source row 2.
    if (!bottomRowFirst && rgba && height > 1) {
        size_t row = size_t(width) * 4;
        flipped.resize(row * size_t(height));
        for (int y = 0; y < height; ++y)
            std::copy_n(rgba + row * size_t(height - 1 - y), row, flipped.data() + row * size_t(y));
        rgba = flipped.data();
    }
    // Pixels of an unchanged size go into the existing storage. A new size, or no pixels at all,
    // goes through glTexImage2D, which allocates storage anew.
    if (e.width == width && e.height == height && rgba)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    SetSampling(smooth, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    e.version = version;
    e.width = width;
    e.height = height;
    ++uploads_;
    return e;
}

GLuint TextureCache::white() {
    if (!white_) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        SetSampling(false, GL_REPEAT);
    }
    return white_;
}

// Entries made here have no owner to watch, so Sweep passes them by and the caller must call
// Forget when the key goes away.
GLuint TextureCache::Get(const void* key, uint64_t version, int width, int height, const uint8_t* rgba,
                         bool bottomRowFirst, bool smooth, bool repeat) {
    if (!key || width <= 0 || height <= 0) return white();
    auto [it, added] = entries_.try_emplace(key);
    Entry& e = it->second;
    if (added || e.version != version || e.width != width || e.height != height)
        Upload(e, version, width, height, rgba, bottomRowFirst, smooth, repeat);
    return e.name;
}

GLuint TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white();
    if (dynamic_cast<RenderTexture*>(texture.get())) {
        const Target* target = GetTarget(std::static_pointer_cast<RenderTexture>(texture));
        return target ? target->color : white();
    }
    auto* t2 = dynamic_cast<Texture2D*>(texture.get());
    if (!t2 || t2->width() <= 0 || t2->height() <= 0) return white();
    auto [it, added] = entries_.try_emplace(texture.get());
    Entry& e = it->second;
    // A new texture at a freed one's address must not reuse its upload.
    if (!added && e.tracked && e.owner.expired()) added = true;
    e.owner = texture;
    e.tracked = true;
    if (added || e.version != t2->version() || e.width != t2->width() || e.height != t2->height()) {
        const auto& pixels = t2->GetPixels32();
        // A pixel count that does not fit the size gets the white texture, since uploading would
        // read past the end of the array.
        if (pixels.size() != size_t(t2->width()) * size_t(t2->height())) return white();
        Upload(e, t2->version(), t2->width(), t2->height(), reinterpret_cast<const uint8_t*>(pixels.data()),
               true, t2->filterMode != FilterMode::Point, false);
        // Upload knows just repeat and clamp, so the texture's own mode, which may be mirror, is
        // set over it.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(t2->wrapMode));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(t2->wrapMode));
    }
    return e.name;
}

const TextureCache::Target* TextureCache::GetTarget(const std::shared_ptr<RenderTexture>& shared) {
    if (!shared || shared->width() <= 0 || shared->height() <= 0) return nullptr;
    RenderTexture& texture = *shared;
    // An entry whose owner has died belongs to an earlier texture at the same address. It is
    // dropped with its GL objects before the address is used as a key again.
    if (auto it = entries_.find(shared.get()); it != entries_.end() && it->second.owner.expired()) Forget(shared.get());
    Entry& e = entries_[shared.get()];
    e.owner = shared;
    e.tracked = true;
    Target& t = e.target;
    if (t.framebuffer && t.width == texture.width() && t.height == texture.height()) return &t;
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    // A resize gives the same GL names new storage, so a colour texture name handed out earlier
    // stays valid.
    t.width = texture.width();
    t.height = texture.height();
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling(texture.filterMode != FilterMode::Point, WrapOf(texture.wrapMode));
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.width, t.height);
    // The caller may be drawing into another framebuffer, so its binding is saved here and put
    // back after the attachments are made.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete ? &t : nullptr;
}

void TextureCache::Forget(const void* key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    Entry& e = it->second;
    if (e.name) glDeleteTextures(1, &e.name);
    // The framebuffer, colour texture and depth buffer are created together, so one name tells
    // whether all three exist.
    if (e.target.framebuffer) {
        glDeleteFramebuffers(1, &e.target.framebuffer);
        glDeleteTextures(1, &e.target.color);
        glDeleteRenderbuffers(1, &e.target.depth);
    }
    entries_.erase(it);
}

void TextureCache::Sweep() {
    // Keys are gathered first because Forget erases from the map, which would break the loop over
    // it.
    std::vector<const void*> dead;
    for (auto& [key, e] : entries_)
        if (e.tracked && e.owner.expired()) dead.push_back(key);
    for (const void* key : dead) Forget(key);
}

void TextureCache::Clear() {
    while (!entries_.empty()) Forget(entries_.begin()->first);
    if (white_) glDeleteTextures(1, &white_);
    // Zeroed so that white() makes a new texture if the cache is used again.
    white_ = 0;
}

}  // namespace eng::render
