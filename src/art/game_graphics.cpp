/*
 * Gathers what one runtime needs for drawing in a component that is found by its object's name in
 * the persistent scene. Install builds it once and hands the art to the runtime as its sprites;
 * Update then brings in any menu art left for later. A renderer needs one of the upload calls
 * before it draws, and DrawOffscreen makes that call itself for the software renderer it keeps
 * between frames.
 */
#include "art/game_graphics.h"

#include <cmath>
#include <future>
#include <string>

#include "platform/runtime/backend.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/memory_policy.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/log.h"

namespace chainfall {
namespace {

// Density is the screen's height over this: a screen 2400 high gives 1.25.
constexpr float ReferenceScreenHeight = 1920;

// Runs on a thread of its own, so the reason for a failure stays in a local string and is logged
// here. The caller then gets null, which the uploads skip.
std::unique_ptr<platform::Font> LoadFont(platform::FontWeight weight) {
    std::string error;
    auto font = platform::Font::Load(weight, error);
    if (!font) platform::Log::Warning("text will not be drawn: " + error);
    return font;
}

}  // namespace

// The fonts bake on their own threads beside the art: each takes about as long as loading
// the art from the cache.
GameGraphics::GameGraphics(float density, const std::filesystem::path& cacheFolder,
                           std::string_view menuArtLaterIn)
    : menuArtScene(menuArtLaterIn) {
    platform::ShareOneHeapAcrossThreads();
    auto regularFont = std::async(std::launch::async, LoadFont, platform::FontWeight::Regular);
    auto boldFont = std::async(std::launch::async, LoadFont, platform::FontWeight::Bold);
    // An empty folder is passed on as it is: joined with the file name it would become a relative
    // path in the working directory.
    art = std::make_unique<GameArt>(density, cacheFolder.empty() ? cacheFolder : cacheFolder / "atlas.bin",
                                    PaintThreads(),
                                    menuArtScene.empty() ? GameArt::MenuArt::Now : GameArt::MenuArt::Later);
    // get() waits for the bake, so both fonts are in place, or null, before the constructor
    // returns.
    regular = regularFont.get();
    bold = boldFont.get();
}

// Defined here because the header itself only forward-declares platform::Renderer, and unique_ptr
// needs the whole type to delete it.
GameGraphics::~GameGraphics() = default;

GameGraphics& GameGraphics::Install(platform::Runtime& runtime, float density,
                                    const std::filesystem::path& cacheFolder,
                                    std::string_view menuArtLaterIn) {
    // The other arguments are ignored here: the density, cache folder and menu scene of the first
    // call stay in force.
    if (GameGraphics* existing = Of(runtime)) return *existing;
    if (density <= 0) density = runtime.GetEngine().screenSize.y / ReferenceScreenHeight;
    auto& graphics = runtime.PersistentScene()
                         .CreateObject(ObjectName)
                         .AddComponent<GameGraphics>(density, cacheFolder, menuArtLaterIn);
    runtime.SetSprites(graphics.art.get());
    return graphics;
}

// The persistent scene updates before the current one draws, so a scene that needs the menu art
// has all of it from its first frame.
void GameGraphics::Update(float deltaTime) {
    if (!art->MenuArtPending()) {
        Component::Update(deltaTime);  // nothing more to add: no further calls
        return;
    }
    platform::Runtime* runtime = platform::Engine::Current().runtime;
    // In the scene that may go without, or with no runtime to ask, only what is already painted
    // goes in; in any other scene the rest is finished at once.
    if (runtime && runtime->CurrentScene().Name() != menuArtScene)
        art->FinishMenuArt();
    else
        art->AddPaintedMenuArt();
}

GameGraphics* GameGraphics::Of(platform::Runtime& runtime) {
    platform::GameObject* object = runtime.PersistentScene().Find(ObjectName);
    return object ? object->GetComponent<GameGraphics>() : nullptr;
}

bool GameGraphics::Upload(platform::Renderer& renderer) {
    bool ok = art->Upload(renderer);
    // The upload stands before && so that it runs even when an earlier one failed.
    if (regular) ok = regular->Upload(renderer) && ok;
    if (bold) ok = bold->Upload(renderer) && ok;
    return ok;
}

bool GameGraphics::UploadAndRelease(platform::Renderer& renderer) {
    bool ok = art->UploadAndRelease(renderer);
    for (platform::Font* font : {regular.get(), bold.get()}) {
        if (!font) continue;
        ok = font->Upload(renderer) && ok;
        font->ReleasePixels();
    }
    return ok;
}

bool GameGraphics::DrawOffscreen(platform::Runtime& runtime, platform::Bitmap& frame, std::string& error) {
    const platform::Vec2 screen = runtime.GetEngine().screenSize;
    const int width = int(std::lround(screen.x)), height = int(std::lround(screen.y));
    // Both sides are whole pixels, so a screen 1079.6 wide matches a renderer 1080 wide and is not
    // rebuilt each frame.
    if (!offscreen || offscreen->OutputSize() != platform::PixelSize{width, height}) {
        if (offscreen && onlyOffscreen) {
            const platform::PixelSize drawn = offscreen->OutputSize();
            error = "the art was freed once drawn at " + std::to_string(drawn.Width) + " x " +
                    std::to_string(drawn.Height) + " and cannot be drawn at " + std::to_string(width) +
                    " x " + std::to_string(height);
            return false;
        }
        // The new renderer is made before the old one goes, so the art sees a renderer it has
        // not uploaded to and makes fresh textures.
        auto renderer = runtime.GetBackend().CreateOffscreenRenderer(width, height, error);
        // On failure the old renderer and its drawer are still in place.
        if (!renderer) return false;
        offscreen = std::move(renderer);
        // The drawer is bound to one renderer, so it is remade with it.
        offscreenDrawer = std::make_unique<platform::SceneDrawer>(*offscreen, Fonts());
    }
    if (!(onlyOffscreen ? UploadAndRelease(*offscreen) : Upload(*offscreen))) {
        error = "the art does not fit the software renderer's textures";
        return false;
    }
    offscreenDrawer->Draw(runtime.Scenes(), {0, 0, width, height});
    frame = offscreen->ReadPixels();
    if (frame.Pixels.empty()) {
        error = "the software renderer gave no pixels";
        return false;
    }
    return true;
}

}  // namespace chainfall
