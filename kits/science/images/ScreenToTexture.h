#pragma once
// Captures the view of the camera on its object once, at creation, into a 512 x 512 picture (a
// texture named "output" and, from a second render, a sprite over it); the camera is off again
// afterwards. SetTextureFromCapture waits for the picture and shows it on its own object.
#include <memory>
#include <string>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/Object.h"
#include "engine/scene3d/looks/Texture.h"

namespace tomo {

class ScreenToTexture : public eng::Behaviour {
    TOMO_COMPONENT(ScreenToTexture)

    static constexpr int kShotSize = 512;

    // Captures again (the camera is enabled for the shots and disabled after them).
    void TakeAShot();
    // A new capture of width x height pixels; the camera's viewport is the same afterwards.
    std::shared_ptr<eng::Texture2D> SetViewToTexture(int width, int height);
    std::shared_ptr<eng::Sprite> SetViewToSprite(int width, int height);
    const std::shared_ptr<eng::Texture2D>& GetTexture() const { return outputTexture_; }
    const std::shared_ptr<eng::Sprite>& GetSprite() const { return outputSprite_; }
    bool gotATexture() const { return gotATexture_; }

protected:
    void Awake() override { TakeAShot(); }

private:
    std::shared_ptr<eng::Texture2D> outputTexture_;
    std::shared_ptr<eng::Sprite> outputSprite_;
    bool gotATexture_ = false;
};

class SetTextureFromCapture : public eng::Behaviour {
    TOMO_COMPONENT(SetTextureFromCapture)

    bool isInterface = false;  // true: the interface image on this object; false: a material copy
    eng::Ref<ScreenToTexture> source;
    std::string targetShaderProperty = "_MainTexture";

    void SetTextureToMaterial();
    void SetTextureToImage();
    bool imageTaken() const { return imageTaken_; }
    const std::shared_ptr<eng::Texture2D>& gottenTexture() const { return gottenTexture_; }

protected:
    void Update() override;

private:
    bool imageTaken_ = false;
    bool warned_ = false;
    std::shared_ptr<eng::Texture2D> gottenTexture_;
    std::shared_ptr<eng::Sprite> gottenSprite_;
};

}  // namespace tomo
