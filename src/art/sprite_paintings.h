#pragma once

// The painting of every sprite, one function each, grouped by file: tiles and boosters
// (paint_tiles.cpp), floors and overlays (paint_floors.cpp), blockers (paint_blockers.cpp),
// collectibles (paint_collectibles.cpp), interface pieces (paint_interface.cpp), the
// character (paint_character.cpp), effect pieces (paint_effects.cpp) and the in-level screen
// (paint_hud.cpp). Each paints into a canvas already sized for its sprite.

#include "art/paint_canvas.h"

namespace chainfall::paintings {

// Signed distance of the tile shape of a colour (0..5) in a one-unit cell.
float TileShape(int colorIndex, platform::Vec2 p);
void Tile(PaintCanvas& canvas, int colorIndex);
void TileGlow(PaintCanvas& canvas);
void BoosterMarker(PaintCanvas& canvas);
// A double-headed arrow along direction (dx, dy), y down.
void Arrow(PaintCanvas& canvas, float dx, float dy);
void ArrowCross(PaintCanvas& canvas);
void ArrowStar(PaintCanvas& canvas);

void Ice(PaintCanvas& canvas, int hits);
void Jelly(PaintCanvas& canvas, int hits);
void VinesOverlay(PaintCanvas& canvas);
void CageOverlay(PaintCanvas& canvas);
void JellyOverlay(PaintCanvas& canvas);
void CellBackground(PaintCanvas& canvas, bool light);
void HoleImage(PaintCanvas& canvas);

void Stone(PaintCanvas& canvas, int hits);
void Wood(PaintCanvas& canvas, int hits);
void Jam(PaintCanvas& canvas);

void Cake(PaintCanvas& canvas);
void Cupcake(PaintCanvas& canvas);
void Donut(PaintCanvas& canvas);

void DownArrow(PaintCanvas& canvas);
void Knife(PaintCanvas& canvas);
void Particle(PaintCanvas& canvas);
void Star(PaintCanvas& canvas, bool earned);
void Tick(PaintCanvas& canvas);
void Panel(PaintCanvas& canvas);
void Button(PaintCanvas& canvas);
void BarBack(PaintCanvas& canvas);
void BarFill(PaintCanvas& canvas);

void Character(PaintCanvas& canvas);
// The tutorial's pointing hand (paint_hand.cpp).
void Hand(PaintCanvas& canvas);

// Effect pieces (paint_effects.cpp), white so effects tint them.
void SparkleStar(PaintCanvas& canvas);
void Shard(PaintCanvas& canvas);
void Ring(PaintCanvas& canvas);
void SelectGlow(PaintCanvas& canvas);
void Beam(PaintCanvas& canvas);

// The in-level screen (paint_hud.cpp).
void GameBackground(PaintCanvas& canvas);
void HudPlate(PaintCanvas& canvas);
void MovesBadge(PaintCanvas& canvas);
void GoalSlot(PaintCanvas& canvas);
void LabelPill(PaintCanvas& canvas);
void Cross(PaintCanvas& canvas);
void CharacterBlink(PaintCanvas& canvas);

// The coin and lives counters and the shop (paint_economy.cpp).
void Coin(PaintCanvas& canvas);
void LifeHeart(PaintCanvas& canvas);
void CoinPile(PaintCanvas& canvas, int size);
void ShopItem(PaintCanvas& canvas);
void DiscountBadge(PaintCanvas& canvas);
void RoundButton(PaintCanvas& canvas);

// The popups (paint_popups.cpp).
void Ribbon(PaintCanvas& canvas);
// The button's pill in another body colour.
void ColorButton(PaintCanvas& canvas, platform::Color body);
void VideoIcon(PaintCanvas& canvas);
void MusicSwitch(PaintCanvas& canvas, bool on);
void SoundSwitch(PaintCanvas& canvas, bool on);
void RainCloud(PaintCanvas& canvas);

// The rewards: wheel, gift, daily cards and powerup icons (paint_rewards.cpp).
void Wheel(PaintCanvas& canvas);
void WheelPointer(PaintCanvas& canvas);
void WheelPeg(PaintCanvas& canvas);
void GiftBox(PaintCanvas& canvas);
void DayCard(PaintCanvas& canvas, bool today);
void CheckMark(PaintCanvas& canvas);
void CrusherIcon(PaintCanvas& canvas);
void BombIcon(PaintCanvas& canvas);
void SwapIcon(PaintCanvas& canvas);
void ColorBombIcon(PaintCanvas& canvas);

// The level map (paint_map.cpp): level buttons, path, avatar and scenery.
void LevelPlayedButton(PaintCanvas& canvas);
void LevelCurrentButton(PaintCanvas& canvas);
void LevelLockedButton(PaintCanvas& canvas);
void MapDot(PaintCanvas& canvas);
void MapPatch(PaintCanvas& canvas);
void MapAvatar(PaintCanvas& canvas);
void MapTree(PaintCanvas& canvas);
void MapPine(PaintCanvas& canvas);
void MapCactus(PaintCanvas& canvas);
void MapRock(PaintCanvas& canvas);
void MapFlowers(PaintCanvas& canvas);
void MapCrystal(PaintCanvas& canvas);

}  // namespace chainfall::paintings
