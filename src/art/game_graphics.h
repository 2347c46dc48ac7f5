#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "art/game_art.h"
#include "platform/render/bitmap.h"
#include "platform/render/font.h"
#include "platform/render/scene_drawer.h"
#include "platform/scene/component.h"

namespace chainfall::platform {
class Renderer;
class Runtime;
}  // namespace chainfall::platform

namespace chainfall {

// What drawing the game needs for one runtime: the painted art (the engine's sprites), the two
// fonts, and for screenshots an offscreen software renderer with its own drawer. It lives on an
// object of the persistent scene, so it goes away with the runtime.
class GameGraphics final : public platform::Component {
public:
    static constexpr const char* ObjectName = "GameGraphics";

    // Paints the art at `density` (screen pixels per reference pixel; 0: from the screen's
    // height) and makes it the engine's sprites. Call before SetUpGame: templates look their
    // pictures up as they are built. A second call returns the graphics already installed.
    // With a cache folder the painted art is kept there for the next start (see AtlasCache).
    // With menuArtLaterIn (a launch straight into that scene, the level's), the pictures only
    // the other screens show are painted after it opens; they are all in before another scene
    // updates or draws.
    static GameGraphics& Install(platform::Runtime& runtime, float density = 0,
                                 const std::filesystem::path& cacheFolder = {},
                                 std::string_view menuArtLaterIn = {});
    static GameGraphics* Of(platform::Runtime& runtime);

    GameArt& Art() { return *art; }
    platform::DrawFonts Fonts() const { return {regular.get(), bold.get()}; }
    // Puts the art and the fonts into this renderer's textures; once per renderer.
    bool Upload(platform::Renderer& renderer);
    // Upload, freeing the painted pages and the fonts' pages as they become textures; the
    // graphics then draw only in that renderer.
    bool UploadAndRelease(platform::Renderer& renderer);

    // Draws the runtime's scenes in a software renderer of the screen's size, as the window
    // would, and returns the pixels; false with a reason when it cannot.
    bool DrawOffscreen(platform::Runtime& runtime, platform::Bitmap& frame, std::string& error);
    // For runs that draw only off screen and at one size (sim, a headless screenshot): each page
    // of the art is freed as soon as it is a texture there, instead of being held twice. Drawing
    // off screen at another size, or uploading to another renderer, is then refused.
    void DrawOnlyOffscreen() { onlyOffscreen = true; }

    GameGraphics(float density, const std::filesystem::path& cacheFolder, std::string_view menuArtLaterIn);
    ~GameGraphics() override;

protected:
    void Update(float deltaTime) override;

private:
    std::string menuArtScene;  // while the menu art is still coming, the scene that may go without
    std::unique_ptr<GameArt> art;
    std::unique_ptr<platform::Font> regular, bold;
    std::unique_ptr<platform::Renderer> offscreen;
    std::unique_ptr<platform::SceneDrawer> offscreenDrawer;
    bool onlyOffscreen = false;
};

}  // namespace chainfall
