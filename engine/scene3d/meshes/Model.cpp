/*
 * Turns glTF bytes into meshes, materials, textures and a node tree, then measures that tree or
 * builds it as scene objects. Load checks size and JSON depth, lets tinygltf parse with its file
 * and image access routed through the callbacks here, and hands the parsed data to Importer. The
 * importer's steps fill one Model in a fixed order, because materials look up textures by index
 * and nodes are checked against the finished meshes. Lists in the Model keep the file's order, so
 * glTF indices stay valid in them. Bounds and scene building later walk the same nodes with the
 * same depth limit.
 */
#include "engine/scene3d/meshes/Model.h"

#include <cstring>
#include <functional>
#include <limits>
#include <map>

#include <tiny_gltf.h>

#include "engine/codec/Bitmap.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/JsonRead.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace eng {
namespace {

// External buffers and images: files beside the model in its own source, by relative path.
struct ExternalFiles {
    std::string folder;  // the model's folder in its source, "" or ending in '/'
    // Points at the reader passed to Load, so this struct must not outlive that call.
    const Model::FileReader* read = nullptr;
    // Keyed by the name without a leading "./"; Exists fills it and the ReadWholeFile callback
    // takes the bytes from it.
    std::map<std::string, std::vector<unsigned char>> found;
    std::string refused;  // the first file named outside the book

    // A path inside the model's folder tree: relative, no "..", no scheme, no backslash.
    static bool Contained(const std::string& file) {
        // The colon test rules out schemes and drive letters in one go, and the slash test rules
        // out absolute paths.
        if (file.empty() || file[0] == '/' || file.find_first_of(":\\") != std::string::npos) return false;
        size_t start = 0;
        // Walks the path segment by segment. For "a/.." the first pass compares "a", the second
        // starts at 2 and compares "..", which refuses it; "a..b" passes because only a whole
        // segment counts. A trailing slash gives one last empty segment, which is harmless.
        while (start <= file.size()) {
            size_t end = std::min(file.find('/', start), file.size());
            if (file.compare(start, end - start, "..") == 0) return false;
            start = end + 1;
        }
        return true;
    }

    // tinygltf asks for the (percent-decoded) name as is and then as "./name".
    bool Exists(const std::string& asked) {
        std::string file = asked.rfind("./", 0) == 0 ? asked.substr(2) : asked;
        if (found.count(file)) return true;
        if (!Contained(file) || !read || !*read) {
            // Only the first refused name is kept, for Load's error message. Having no reader
            // counts as a refusal too, whatever the path.
            if (refused.empty()) refused = file;
            return false;
        }
        // The file is read already here, at the existence question, and kept for the read that
        // follows. A contained file that the reader doesn't have is not marked as refused, so Load
        // then reports the parser's own error instead.
        auto bytes = (*read)(folder + file);
        if (!bytes) return false;
        found[file] = std::move(*bytes);
        return true;
    }
};

// The lambdas capture nothing and reach their state through user_data, so `files` must stay alive
// and in place until parsing is over.
tinygltf::FsCallbacks ExternalFileCallbacks(ExternalFiles& files) {
    tinygltf::FsCallbacks fs{};
    fs.FileExists = [](const std::string& p, void* u) { return static_cast<ExternalFiles*>(u)->Exists(p); };
    // Names pass through unchanged, so the later read asks for the same key that Exists stored.
    fs.ExpandFilePath = [](const std::string& p, void*) { return p; };
    fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err, const std::string& p, void* u) {
        auto& files = *static_cast<ExternalFiles*>(u);
        // Must strip the prefix just as Exists does, or a file found as "./arm.bin" would be
        // missed under its key "arm.bin".
        auto it = files.found.find(p.rfind("./", 0) == 0 ? p.substr(2) : p);
        if (it == files.found.end()) {
            if (err) *err += "not read";
            return false;
        }
        *out = it->second;
        return true;
    };
    // Loading has no need to write, so every write is reported as failed.
    fs.WriteWholeFile = [](std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; };
    fs.user_data = &files;
    return fs;
}

// Converts one stored component to float. Wider types go through memcpy because nothing guarantees
// that the byte pointer is aligned for them. Normalized integers are scaled to 0..1 or -1..1; a
// component type not listed gives 0.
float Component(const unsigned char* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0f : *p;
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            float v = static_cast<float>(static_cast<int8_t>(*p));
            // The signed range has one more negative value than positive: -128 / 127 is about
            // -1.008, so it is clamped to -1. The 16-bit case does the same.
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(v / 32767.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return static_cast<float>(v);
        }
    }
    return 0;
}

// True when buffer view `index` lies inside its buffer (overflow-safe).
bool ViewFits(const tinygltf::Model& m, int index, std::string& error) {
    // The comma sets the message and returns false in a single statement, a form used for errors
    // throughout the importer.
    if (index < 0 || index >= static_cast<int>(m.bufferViews.size())) return error = "bad buffer view index", false;
    const auto& view = m.bufferViews[static_cast<size_t>(index)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return error = "bad buffer index", false;
    size_t size = m.buffers[static_cast<size_t>(view.buffer)].data.size();
    // Compares against what is left after the offset instead of adding offset and length, since
    // that sum could wrap. With a buffer of 100 bytes, offset 90 and length 20, 20 > 10 refuses
    // the view. The first test keeps the subtraction from going below zero.
    if (view.byteOffset > size || view.byteLength > size - view.byteOffset)
        return error = "buffer view " + std::to_string(index) + " runs past its buffer", false;
    return true;
}

// Image decoding, once the image's buffer view is known to fit.
bool LoadImageChecked(tinygltf::Image* image, const int index, std::string* err, std::string* /*warn*/, int /*w*/,
                      int /*h*/,
                      const unsigned char* bytes, int size, void* user) {
    std::string error;
    // `user` is the model that Load is filling, handed over with SetImageLoader. Images that don't
    // come from a buffer view have a negative index here and go straight to decoding.
    if (image->bufferView >= 0 && !ViewFits(*static_cast<const tinygltf::Model*>(user), image->bufferView, error)) {
        if (err) *err += "image " + std::to_string(index) + ": " + error + "\n";
        return false;
    }
    // Through the engine's decoder: PNG and JPEG only, within the book's pixel limit.
    auto decoded = DecodeImage(std::span<const uint8_t>(bytes, static_cast<size_t>(std::max(size, 0))), &error,
                               ImagePixelLimit());
    if (!decoded) {
        if (err) *err += "image " + std::to_string(index) + ": " + error + "\n";
        return false;
    }
    image->width = decoded->width;
    image->height = decoded->height;
    // These fields describe the decoder's RGBA bytes in tinygltf's terms; Importer::Images checks
    // size, component count and bit depth against them before it reads a pixel.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(decoded->rgba);
    return true;
}

// Reads an accessor as `count` rows of `want` floats; false when it does not fit its buffer.
bool ReadAccessor(const tinygltf::Model& m, int index, int want, std::vector<float>& out, std::string& error) {
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) return error = "bad accessor index", false;
    const auto& a = m.accessors[static_cast<size_t>(index)];
    int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    // An accessor may have more components than wanted, and the extra ones are skipped: a
    // four-component colour read with want 3 gives its first three. Fewer than wanted is an error.
    if (comps <= 0 || size <= 0 || comps < want) return error = "accessor has the wrong type", false;
    if (a.bufferView < 0) return error = "accessor without a buffer view", false;
    if (!ViewFits(m, a.bufferView, error)) return false;
    const auto& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const auto& data = m.buffers[static_cast<size_t>(view.buffer)].data;
    // Bytes of one element, for example 3 * 4 = 12 for a vector of three floats.
    size_t row = static_cast<size_t>(comps * size);
    // A stride of 0 means tightly packed rows.
    size_t stride = view.byteStride ? view.byteStride : row;
    if (stride < row) return error = "accessor rows overlap", false;
    // Every row, the last included, must end inside the view: (count - 1) * stride + row <= room.
    size_t room = a.byteOffset <= view.byteLength ? view.byteLength - a.byteOffset : 0;
    // With a view of 100 bytes, offset 4, stride 16 and row 12, room is 96 and (96 - 12) / 16 = 5,
    // so up to 6 rows fit: the sixth ends at 92, a seventh would end at 108. Dividing avoids the
    // overflow that count * stride could cause. A count of 0 fits and yields an empty result.
    bool fits = a.byteOffset <= view.byteLength && (a.count == 0 || (row <= room && a.count - 1 <= (room - row) / stride));
    if (!fits) return error = "accessor " + std::to_string(index) + " runs past its buffer", false;
    size_t start = view.byteOffset + a.byteOffset;
    // Sized only after the fit check, when the count taken from the file is already bounded by the
    // bytes really present.
    out.resize(a.count * static_cast<size_t>(want));
    for (size_t i = 0; i < a.count; ++i)
        for (int c = 0; c < want; ++c)
            out[i * want + c] = Component(&data[start + i * stride + static_cast<size_t>(c * size)], a.componentType, a.normalized);
    return true;
}

// The JSON text of a .glb (its first chunk, clipped to the bytes present) or of a .gltf.
std::pair<const char*, size_t> JsonText(const std::vector<uint8_t>& bytes, bool binary) {
    const char* text = reinterpret_cast<const char*>(bytes.data());
    if (!binary) return {text, bytes.size()};
    // A .glb starts with a 12-byte header and the 8-byte header of its first chunk. Anything
    // shorter gives empty text instead of a read past the end.
    if (bytes.size() < 20) return {text, 0};
    uint32_t length;
    std::memcpy(&length, bytes.data() + 12, 4);
    // The stated length is not relied on: a 50-byte file that claims 1000 bytes of JSON gives the
    // 30 bytes after the headers.
    return {text + 20, std::min<size_t>(length, bytes.size() - 20)};
}

// Converts the parsed file `g` into `model`, holding references to both. Call Images, Materials,
// Meshes and Nodes in that order: Materials needs the texture list, and Nodes drops mesh indices
// past the end of the mesh list.
struct Importer {
    const tinygltf::Model& g;
    Model& model;
    std::string name;

    void Warn(const std::string& text) { Log::Warning(name + ": " + text); }

    // Goes from texture index to its image index to the Texture2D made by Images. A bad index at
    // either step, including -1 for no texture, gives null, and the material then stays
    // untextured.
    std::shared_ptr<Texture2D> TextureFromImage(int textureIndex) {
        if (textureIndex < 0 || textureIndex >= static_cast<int>(g.textures.size())) return nullptr;
        int source = g.textures[static_cast<size_t>(textureIndex)].source;
        if (source < 0 || source >= static_cast<int>(model.textures.size())) return nullptr;
        return model.textures[static_cast<size_t>(source)];
    }

    void Images() {
        for (auto& img : g.images) {
            auto tex = std::make_shared<Texture2D>();
            tex->name = img.name;
            int w = img.width, h = img.height, comps = img.component;
            // The pixel data must cover the whole image before it is indexed. The product starts
            // from a size_t so that it isn't computed in int.
            bool fits = w > 0 && h > 0 && comps >= 1 && comps <= 4 && img.bits == 8 &&
                        img.image.size() >= static_cast<size_t>(w) * h * comps;
            if (fits) {
                tex->Reinitialize(w, h);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        // Rows are read from the bottom up: in an image 4 rows high, y = 0 takes
                        // stored row 3.
                        const unsigned char* p = &img.image[(static_cast<size_t>(h - 1 - y) * w + x) * comps];
                        // A single-component pixel repeats its value in red, green and blue, and a
                        // pixel without alpha becomes opaque.
                        Color32 c{p[0], comps > 1 ? p[1] : p[0], comps > 2 ? p[2] : p[0], comps > 3 ? p[3] : uint8_t(255)};
                        tex->SetPixel(x, y, c);
                    }
            } else {
                Warn("image \"" + img.name + "\" could not be used");
            }
            // Pushed even when the image was unusable, so that a texture's position still equals
            // its glTF image index.
            model.textures.push_back(tex);
        }
    }

    void Materials() {
        for (auto& gm : g.materials) {
            auto mat = std::make_shared<Material>("Standard");
            mat->name = gm.name;
            auto& pbr = gm.pbrMetallicRoughness;
            if (pbr.baseColorFactor.size() == 4)
                mat->SetColor("_Color", Color{static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
                                              static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])});
            mat->SetFloat("_Metallic", static_cast<float>(pbr.metallicFactor));
            // Glossiness is the inverse of roughness: 0.25 becomes 0.75.
            mat->SetFloat("_Glossiness", 1.0f - static_cast<float>(pbr.roughnessFactor));
            if (auto tex = TextureFromImage(pbr.baseColorTexture.index)) mat->SetMainTexture(tex);
            // Other alpha modes leave the render queue as the material set it.
            if (gm.alphaMode == "BLEND") mat->SetRenderQueue(queues::Transparent);
            model.materials.push_back(mat);
        }
    }

    // Appends one primitive to the vertex streams; false (warned) when it is unusable.
    bool Primitive(const tinygltf::Primitive& p, std::vector<Vector3>& v, std::vector<Vector3>& n,
                   std::vector<Vector2>& uv, std::vector<Color>& col, std::vector<int>& tris) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return Warn("only triangle primitives are read"), false;
        auto pos = p.attributes.find("POSITION");
        if (pos == p.attributes.end()) return Warn("primitive without positions"), false;
        std::string error;
        std::vector<float> f;
        if (!ReadAccessor(g, pos->second, 3, f, error)) return Warn(error), false;
        // Indices in the file count from the primitive's own first vertex, while all primitives of
        // a mesh share one vertex list. `base` shifts them: with 100 vertices already there, index
        // 2 becomes 102.
        size_t base = v.size(), count = f.size() / 3;
        for (size_t i = 0; i < count; ++i) v.push_back({-f[i * 3], f[i * 3 + 1], f[i * 3 + 2]});
        // Adds exactly `count` entries for an attribute, whichever way it goes, so the streams
        // stay parallel to the positions. An attribute that is missing, unreadable or of another
        // length is replaced by the fallback value for every vertex, without a warning.
        auto stream = [&](const char* key, int want, auto&& add, auto&& fallback) {
            auto it = p.attributes.find(key);
            std::vector<float> s;
            if (it != p.attributes.end() && ReadAccessor(g, it->second, want, s, error) && s.size() / want == count) {
                for (size_t i = 0; i < count; ++i) add(&s[i * want]);
            } else {
                for (size_t i = 0; i < count; ++i) fallback();
            }
        };
        stream("NORMAL", 3, [&](const float* x) { n.push_back({-x[0], x[1], x[2]}); }, [&] { n.push_back(Vector3::zero); });
        stream("TEXCOORD_0", 2, [&](const float* x) { uv.push_back({x[0], 1 - x[1]}); }, [&] { uv.push_back({0, 0}); });
        // Asks for three components, so colours with and without alpha are both accepted; alpha is
        // set to 1 either way.
        stream("COLOR_0", 3, [&](const float* x) { col.push_back({x[0], x[1], x[2], 1}); }, [&] { col.push_back(Color::white); });
        std::vector<float> idx;
        if (p.indices >= 0) {
            if (!ReadAccessor(g, p.indices, 1, idx, error)) return Warn(error), false;
        } else {
            // Without an index accessor the vertices form triangles in the order they are stored.
            for (size_t i = 0; i < count; ++i) idx.push_back(static_cast<float>(i));
        }
        // One or two indices left over at the end are ignored: 7 indices give 2 triangles.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            size_t a = static_cast<size_t>(idx[i]), b = static_cast<size_t>(idx[i + 1]), c = static_cast<size_t>(idx[i + 2]);
            // By now this primitive's vertices are in the shared streams, so the caller has to cut
            // the streams back when it gets false.
            if (a >= count || b >= count || c >= count) return Warn("index out of range"), false;
            // Mirroring X flips the winding back.
            tris.insert(tris.end(), {static_cast<int>(base + a), static_cast<int>(base + c), static_cast<int>(base + b)});
        }
        return true;
    }

    // Where one read primitive's vertices sit in its mesh.
    struct Span {
        // Points into the parsed tinygltf model, so a span is valid only while that model is alive
        // and unchanged.
        const tinygltf::Primitive* primitive;
        size_t first, count;
    };

    void Meshes() {
        // One budget for the whole model: Targets takes it by reference and each mesh leaves what
        // remains to the next.
        size_t morphBudget = Model::kMaxMorphElements;
        for (size_t index = 0; index < g.meshes.size(); ++index) {
            const auto& gm = g.meshes[index];
            std::vector<Vector3> v, n;
            std::vector<Vector2> uv;
            std::vector<Color> col;
            std::vector<std::vector<int>> subs;
            std::vector<int> mats;
            std::vector<Span> spans;
            bool hasNormals = false;
            for (auto& p : gm.primitives) {
                std::vector<int> tris;
                size_t before = v.size();
                if (!Primitive(p, v, n, uv, col, tris)) {
                    // Undoes what the failed primitive appended. Otherwise the next primitive's
                    // offsets would still be right, but stray vertices would remain in the mesh.
                    v.resize(before), n.resize(before), uv.resize(before), col.resize(before);
                    continue;
                }
                // Normals are computed from the triangles only when no accepted primitive names a
                // NORMAL attribute.
                hasNormals = hasNormals || p.attributes.count("NORMAL");
                // These three lists grow together, so entry i is the same primitive in each. With
                // the second of three primitives skipped, the mesh has two submeshes and the third
                // primitive is submesh 1.
                subs.push_back(std::move(tris));
                mats.push_back(p.material);
                spans.push_back({&p, before, v.size() - before});
            }
            auto mesh = std::make_shared<Mesh>();
            mesh->name = gm.name;
            mesh->SetVertices(std::move(v));
            mesh->SetUVs(std::move(uv));
            mesh->SetColors(std::move(col));
            mesh->SetSubMeshCount(static_cast<int>(subs.size()));
            for (size_t i = 0; i < subs.size(); ++i) mesh->SetTriangles(std::move(subs[i]), static_cast<int>(i));
            if (hasNormals)
                mesh->SetNormals(std::move(n));
            else
                mesh->RecalculateNormals();
            std::string meshName = gm.name.empty() ? "Mesh" + std::to_string(index) : gm.name;
            // Runs once the base mesh is complete, because targets copy its vertices, normals and
            // triangles. All three model lists get one entry per glTF mesh, even one without
            // usable primitives, so a node's mesh index fits each of them.
            model.meshTargets.push_back(Targets(gm, meshName, *mesh, spans, hasNormals, morphBudget));
            model.meshes.push_back(mesh);
            model.meshMaterials.push_back(mats);
        }
    }

    // A target's name from the mesh's extras.targetNames, else "<mesh>#<index>".
    static std::string TargetName(const tinygltf::Mesh& gm, const std::string& meshName, size_t t) {
        if (gm.extras.Has("targetNames")) {
            const tinygltf::Value& names = gm.extras.Get("targetNames");
            if (names.IsArray() && t < names.ArrayLen()) {
                const tinygltf::Value& one = names.Get(static_cast<int>(t));
                // A name that is missing, empty or not a string falls through to the numbered
                // form, such as "Face#2".
                if (one.IsString() && !one.Get<std::string>().empty()) return one.Get<std::string>();
            }
        }
        return meshName + "#" + std::to_string(t);
    }

    // Every target of a mesh as a displaced copy of the base, within the model's budget.
    std::vector<Model::MorphTarget> Targets(const tinygltf::Mesh& gm, const std::string& meshName, const Mesh& base,
                                            const std::vector<Span>& spans, bool hasNormals, size_t& budget) {
        size_t count = 0;
        // Primitives may have different numbers of targets; the largest counts, and Target leaves
        // the primitives with fewer undisplaced.
        for (auto& s : spans) count = std::max(count, s.primitive->targets.size());
        std::vector<Model::MorphTarget> out;
        if (count == 0) return out;
        std::string where = "mesh \"" + meshName + "\": ";
        if (count > Model::kMaxMorphTargets) {
            Warn(where + std::to_string(count) + " morph targets, only the first " +
                 std::to_string(Model::kMaxMorphTargets) + " are read");
            count = Model::kMaxMorphTargets;
        }
        // Every target of a mesh costs the same. With 100000 vertices and 200000 triangles that is
        // 700000, so five targets fit in the full budget of 4194304 and the sixth finds only
        // 694304 left.
        size_t cost = static_cast<size_t>(base.vertexCount()) + static_cast<size_t>(base.triangleCount()) * 3;
        for (size_t t = 0; t < count; ++t) {
            std::string name = TargetName(gm, meshName, t);
            if (cost > budget) {
                Warn(where + "morph targets from \"" + name + "\" on are skipped: the model's targets would hold more than " +
                     std::to_string(Model::kMaxMorphElements) + " vertices and indices");
                // Stops here, since the remaining targets of this mesh cost just as much. A
                // smaller mesh later in the file may still fit.
                break;
            }
            std::string error;
            auto mesh = Target(base, spans, t, hasNormals, error);
            if (!mesh) {
                Warn(where + "morph target \"" + name + "\" skipped: " + error);
                continue;
            }
            // Charged only for targets that were built; a skipped one uses no budget.
            budget -= cost;
            mesh->name = name;
            out.push_back({std::move(name), std::move(mesh)});
        }
        return out;
    }

    // Adds one primitive's displacements of `key` to its span of `out`; false (error set) when
    // the accessor does not fit its buffer or holds another number of vertices.
    bool Displace(const std::map<std::string, int>& target, const char* key, const Span& span, std::vector<Vector3>& out,
                  std::string& error) {
        auto it = target.find(key);
        // A target without this attribute is not an error; it simply leaves the values as they
        // are.
        if (it == target.end()) return true;
        int index = it->second;
        if (index < 0 || index >= static_cast<int>(g.accessors.size())) return error = "bad accessor index", false;
        size_t count = g.accessors[static_cast<size_t>(index)].count;
        // Equal counts guarantee that the loop below stays inside both the displacement data and
        // this primitive's part of `out`.
        if (count != span.count)
            return error = std::string(key) + " has " + std::to_string(count) + " vertices, the mesh has " +
                           std::to_string(span.count), false;
        std::vector<float> d;
        if (!ReadAccessor(g, index, 3, d, error)) return false;
        // The base is already mirrored, so the displacement's X must be negated as well before it
        // is added.
        for (size_t i = 0; i < span.count; ++i) out[span.first + i] += Vector3{-d[i * 3], d[i * 3 + 1], d[i * 3 + 2]};
        return true;
    }

    // The base mesh displaced by target `t` (a primitive without it stays as it is).
    std::shared_ptr<Mesh> Target(const Mesh& base, const std::vector<Span>& spans, size_t t, bool hasNormals,
                                 std::string& error) {
        std::vector<Vector3> v = base.vertices(), n = hasNormals ? base.normals() : std::vector<Vector3>{};
        for (auto& s : spans) {
            if (t >= s.primitive->targets.size()) continue;
            const auto& target = s.primitive->targets[t];
            // An unreadable displacement gives up the whole target. Only the copies are lost; the
            // base mesh isn't touched.
            if (!Displace(target, "POSITION", s, v, error)) return nullptr;
            if (hasNormals && !Displace(target, "NORMAL", s, n, error)) return nullptr;
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(v));
        mesh->SetUVs(base.uv());
        mesh->SetColors(base.colors());
        mesh->SetSubMeshCount(base.subMeshCount());
        for (int i = 0; i < base.subMeshCount(); ++i) mesh->SetTriangles(base.GetTriangles(i), i);
        if (hasNormals) {
            // A unit normal plus a displacement is in general no longer of unit length.
            for (auto& x : n) x = x.normalized();
            mesh->SetNormals(std::move(n));
        } else {
            mesh->RecalculateNormals();
        }
        return mesh;
    }

    // Converts a node's local transform to the mirrored space. A 16-element matrix takes
    // precedence; otherwise each of translation, rotation and scale is used if it has the right
    // size, and keeps its default if not.
    static Model::Node ToNode(const tinygltf::Node& gn) {
        Model::Node node;
        node.name = gn.name;
        node.mesh = gn.mesh;
        node.children = gn.children;
        if (gn.matrix.size() == 16) {
            Matrix4x4 m;
            for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(gn.matrix[static_cast<size_t>(i)]);
            Matrix4x4 mirror = Matrix4x4::Scale({-1, 1, 1});
            // Mirroring on both sides expresses the same transform between two mirrored spaces: a
            // translation of (2, 0, 0) becomes (-2, 0, 0), while a plain scale is unchanged.
            m = mirror * m * mirror;
            node.position = {m(0, 3), m(1, 3), m(2, 3)};
            node.rotation = m.rotation();
            node.scale = m.lossyScale();
            return node;
        }
        auto& t = gn.translation;
        auto& r = gn.rotation;
        auto& s = gn.scale;
        if (t.size() == 3) node.position = {-static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2])};
        // Mirroring X keeps the quaternion's x and w and negates y and z, so a quarter turn about
        // Y, (0, 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
        if (r.size() == 4)
            node.rotation = Quaternion{static_cast<float>(r[0]), -static_cast<float>(r[1]), -static_cast<float>(r[2]),
                                       static_cast<float>(r[3])}.normalized();
        if (s.size() == 3) node.scale = {static_cast<float>(s[0]), static_cast<float>(s[1]), static_cast<float>(s[2])};
        return node;
    }

    // Reads the node tree; false (error set) when a node is placed twice or in a cycle, since
    // walking such a graph as a tree repeats work exponentially.
    bool Nodes(std::string& error) {
        int count = static_cast<int>(g.nodes.size());
        std::vector<bool> isChild(static_cast<size_t>(count));
        for (auto& gn : g.nodes) {
            Model::Node node = ToNode(gn);
            // Later code indexes the mesh list after testing only for a negative value, so an
            // index past the end must become -1 here.
            if (node.mesh >= static_cast<int>(model.meshes.size())) node.mesh = -1;
            // Dropping children out of range lets the tree walks index the node list without
            // checking.
            std::erase_if(node.children, [&](int c) { return c < 0 || c >= count; });
            for (int c : node.children) isChild[static_cast<size_t>(c)] = true;
            model.nodes.push_back(std::move(node));
        }
        // Without a default scene the first one is used. If that index has no scene, the roots are
        // the nodes that no other node lists as a child.
        int scene = g.defaultScene >= 0 ? g.defaultScene : 0;
        if (scene < static_cast<int>(g.scenes.size())) {
            for (int r : g.scenes[static_cast<size_t>(scene)].nodes)
                if (r >= 0 && r < count) model.roots.push_back(r);
        } else {
            for (int i = 0; i < count; ++i)
                if (!isChild[static_cast<size_t>(i)]) model.roots.push_back(i);
        }
        std::vector<bool> placed(static_cast<size_t>(count));
        // Filled in reverse, as are the children below, so that popping from the back visits nodes
        // in file order. An explicit stack keeps deep trees off the call stack.
        std::vector<int> pending(model.roots.rbegin(), model.roots.rend());
        while (!pending.empty()) {
            int i = pending.back();
            pending.pop_back();
            // If nodes 1 and 2 both list node 3, it is popped a second time and the import fails.
            // Nodes that no root reaches are not examined.
            if (placed[static_cast<size_t>(i)]) {
                const std::string& n = model.nodes[static_cast<size_t>(i)].name;
                error = "node " + std::to_string(i) + (n.empty() ? "" : " \"" + n + "\"") + " is placed twice or in a cycle";
                return false;
            }
            placed[static_cast<size_t>(i)] = true;
            auto& children = model.nodes[static_cast<size_t>(i)].children;
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
        return true;
    }
};

// Calls fn for a node and then its descendants, parents first, with each node's matrix in model
// space. Relies on Nodes having checked the child indices and ruled out cycles; depth is 0 at a
// root.
template <class Fn>
void WalkNodes(const Model& m, int index, const Matrix4x4& parent, int depth, Fn&& fn) {
    if (depth >= Model::kMaxNodeDepth) return;
    const auto& n = m.nodes[static_cast<size_t>(index)];
    Matrix4x4 world = parent * Matrix4x4::TRS(n.position, n.rotation, n.scale);
    fn(n, world);
    for (int c : n.children) WalkNodes(m, c, world, depth + 1, fn);
}

}  // namespace

std::shared_ptr<Model> Model::Load(const std::vector<uint8_t>& bytes, const std::string& name, const FileReader& read) {
    auto fail = [&](const std::string& reason) {
        Log::Error(name + ": cannot read glTF model: " + reason);
        return std::shared_ptr<Model>();
    };
    // tinygltf takes the length as an unsigned int, so a larger size would be cut short by the
    // casts below.
    if (bytes.size() > std::numeric_limits<unsigned>::max()) return fail("file too large");
    bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    // The parser recurses per nesting level: deep input would overflow the stack.
    auto [json, jsonSize] = JsonText(bytes, binary);
    if (!JsonDepthWithin(std::string_view(json, jsonSize), kMaxJsonDepth))
        return fail("JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    tinygltf::TinyGLTF loader;
    // The folder is everything up to the last slash: "Models/Robot/arm.gltf" gives
    // "Models/Robot/". Without a slash, npos + 1 wraps to 0 and the folder is empty.
    ExternalFiles files{name.substr(0, name.rfind('/') + 1), &read, {}, {}};
    loader.SetFsCallbacks(ExternalFileCallbacks(files));
    tinygltf::Model g;
    loader.SetImageLoader(LoadImageChecked, &g);
    std::string err, warn;
    // The base directory is left empty because ExternalFiles puts the model's folder in front of
    // the names itself.
    bool ok = binary ? loader.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(), static_cast<unsigned>(bytes.size()), "")
                     : loader.LoadASCIIFromString(&g, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<unsigned>(bytes.size()), "");
    if (!warn.empty()) Log::Warning(name + ": " + warn);
    // Comes before the general failure so that the message names the refused file and not just the
    // parser's complaint.
    if (!ok && !files.refused.empty()) return fail("external file outside the book: \"" + files.refused + "\"");
    if (!ok) return fail(err.empty() ? "unknown error" : err);
    auto model = std::make_shared<Model>();
    model->name = name;
    Importer imp{g, *model, name};
    imp.Images();
    imp.Materials();
    imp.Meshes();
    std::string error;
    // A bad node tree discards the whole model, whereas unusable images, primitives and morph
    // targets only cause warnings.
    if (!imp.Nodes(error)) return fail(error);
    return model;
}

std::shared_ptr<Mesh> Model::FindMorphTarget(std::string_view targetName) const {
    for (auto& targets : meshTargets)
        for (auto& t : targets)
            if (t.name == targetName) return t.mesh;
    return nullptr;
}

// Counts each mesh once however many nodes use it, and leaves out the morph target copies.
int Model::vertexCount() const {
    int n = 0;
    for (auto& m : meshes) n += m->vertexCount();
    return n;
}

Bounds Model::bounds() const {
    Bounds total;
    bool any = false;
    for (int r : roots)
        WalkNodes(*this, r, Matrix4x4::identity, 0, [&](const Node& n, const Matrix4x4& world) {
            if (n.mesh < 0 || meshes[static_cast<size_t>(n.mesh)]->vertexCount() == 0) return;
            Bounds b = TransformBounds(meshes[static_cast<size_t>(n.mesh)]->bounds(), world);
            // The first box replaces the default-constructed one, which would otherwise be part of
            // the result. A model with no placed vertices returns that default box.
            if (any) total.Encapsulate(b); else total = b;
            any = true;
        });
    return total;
}

bool Model::BuildNodes(SceneObject& under, const ObjectMaker& make) const {
    bool whole = true;
    // A std::function, so that the lambda can call itself for the children.
    std::function<void(int, SceneObject&, int)> build = [&](int index, SceneObject& parent, int depth) {
        // The same limit as in WalkNodes, so the bounds cover no nodes that are too deep to be
        // built.
        if (depth >= kMaxNodeDepth) {
            whole = false;
            return;
        }
        const Node& n = nodes[static_cast<size_t>(index)];
        SceneObject* o = make(n.name.empty() ? "Node" + std::to_string(index) : n.name, parent);
        // Only this branch is left out; siblings and other roots are still tried.
        if (!o) {
            whole = false;
            return;
        }
        o->transform()->SetLocalPosition(n.position);
        o->transform()->SetLocalRotation(n.rotation);
        o->transform()->SetLocalScale(n.scale);
        if (n.mesh >= 0) {
            // The mesh is shared with the model and with every other object built from it, not
            // copied.
            o->AddComponent<MeshFilter>()->sharedMesh = meshes[static_cast<size_t>(n.mesh)];
            auto* r = o->AddComponent<MeshRenderer>();
            // One material per submesh, in submesh order, so a missing one needs the default as a
            // placeholder to keep the later ones in place.
            for (int mi : meshMaterials[static_cast<size_t>(n.mesh)])
                r->sharedMaterials.push_back(mi >= 0 && mi < static_cast<int>(materials.size())
                                                 ? materials[static_cast<size_t>(mi)] : Material::defaultMaterial());
        }
        for (int c : n.children) build(c, *o, depth + 1);
    };
    for (int r : roots) build(r, under, 0);
    return whole;
}

SceneObject* Model::Instantiate(SceneObject* parent) const {
    // An extra object above the model's own roots, so that a model with several roots is still
    // handled as one.
    SceneObject* root = SceneObject::Create(name.empty() ? "Model" : name, parent);
    if (!root) return nullptr;
    // The result is not passed on: a partly built tree still returns its root. Callers who must
    // know whether nodes were left out can use BuildNodes directly.
    BuildNodes(*root, [](std::string nodeName, SceneObject& under) { return SceneObject::Create(std::move(nodeName), &under); });
    return root;
}

}  // namespace eng
