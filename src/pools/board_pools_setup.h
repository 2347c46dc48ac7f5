#pragma once

namespace chainfall::platform {
class Scene;
}

namespace chainfall {

class TilePools;
class ParticlePools;
class TileSpriteList;

// The in-level scene's pool objects with every kind a level can hold. Each is a root object of
// `scene` ("TilePools", "ParticlePools", "TileSpriteList"); the tile pools also own the board's
// outline object ("BorderTerrain").
TilePools& CreateTilePools(platform::Scene& scene);
ParticlePools& CreateParticlePools(platform::Scene& scene);
TileSpriteList& CreateTileSpriteList(platform::Scene& scene);

}  // namespace chainfall
