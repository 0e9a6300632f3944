/*
 * Named matrices of a material; every write raises the version, even with an equal value.
 */
#include "engine/scene3d/looks/Material.h"

namespace eng {

Matrix4x4 Material::GetMatrix(std::string_view property) const {
    auto it = matrices_.find(property);
    return it != matrices_.end() ? it->second : Matrix4x4::identity;
}

void Material::SetMatrix(std::string_view property, const Matrix4x4& m) {
    // Searching by view first builds a std::string only for new names.
    auto it = matrices_.find(property);
    if (it == matrices_.end()) matrices_.emplace(std::string(property), m);
    else it->second = m;
    ++version_;
}

}  // namespace eng
