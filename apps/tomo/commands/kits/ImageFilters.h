#pragma once
// The image filters that scripts (`filter`) and the sample book's filtered pictures apply by
// name ("Grayscale", "Sepia", "Pixelate"...): each takes the picture and one number (a size, an
// amount; ignored by filters without one) and returns a new picture.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene3d/looks/Texture.h"

namespace tomo::app {

using ImageFilter = std::function<std::shared_ptr<eng::Texture2D>(const std::shared_ptr<eng::Texture2D>&, float)>;

// The filter of that name, or null.
const ImageFilter* FindImageFilter(const std::string& name);

}  // namespace tomo::app
