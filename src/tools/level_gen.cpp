/*
 * Builds a level record from a number and a variant, which together seed the one random stream all
 * draws come from. GenerateLevel picks the style of the map, sizes and cuts the board, draws a
 * list of features and lets AddFeature lay them out one after another on the shared board, each
 * adding a goal and an estimate of work to the Draft. The goals are then counted, the work becomes
 * a move limit, and the star scores follow from the moves or the score goal. Adding, removing or
 * moving a draw shifts the ones after it and so changes the levels generated.
 */
#include "tools/level_gen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/level_gen_board.h"
#include "tools/level_gen_curve.h"
#include "tools/level_gen_shapes.h"

namespace chainfall {
namespace {

// What a level asks for; each draws its own pattern on the board.
enum class Feature { Ice, Stone, Wood, Jam, Jelly, Cage, Vines, Collectibles, Tiles, Score };

struct MapStyle {
    std::vector<std::pair<Feature, int>> weights;  // how often each feature is drawn
    int maxLayers;                                 // of ice, stone and wood
    // Repeated entries set the odds: {4, 5, 5, 4, 5} holds five colours in three of its five
    // places.
    std::vector<int> colours;                      // colour counts to draw from
    int shapedPercent;                             // boards with holes
    int extraGoalPercent;                          // chance of each goal past the first
    int maxGoals;
};

const MapStyle& StyleOf(int map) {
    using F = Feature;
    static const MapStyle styles[] = {
        // The elements one at a time, then in pairs.
        {{{F::Ice, 3},
          {F::Stone, 3},
          {F::Jelly, 2},
          {F::Cage, 2},
          {F::Collectibles, 2},
          {F::Wood, 2},
          {F::Jam, 2},
          {F::Vines, 2},
          {F::Tiles, 2},
          {F::Score, 1}},
         2,
         {4, 5, 5, 4, 5},
         30,
         30,
         2},
        // Layered ice, stone and wood.
        {{{F::Ice, 4},
          {F::Stone, 4},
          {F::Wood, 4},
          {F::Tiles, 2},
          {F::Jelly, 1},
          {F::Cage, 1},
          {F::Collectibles, 1},
          {F::Vines, 1},
          {F::Jam, 1}},
         3,
         {5, 5, 4, 5},
         35,
         60,
         2},
        // Collectibles down shaped boards.
        {{{F::Collectibles, 5},
          {F::Ice, 2},
          {F::Stone, 2},
          {F::Vines, 2},
          {F::Wood, 1},
          {F::Tiles, 1},
          {F::Cage, 1}},
         3,
         {5, 5, 4, 6},
         80,
         60,
         2},
        // Spreading jelly and jam.
        {{{F::Jelly, 5},
          {F::Jam, 4},
          {F::Stone, 2},
          {F::Ice, 1},
          {F::Collectibles, 1},
          {F::Tiles, 1},
          {F::Wood, 1}},
         3,
         {5, 5, 6},
         50,
         60,
         3},
        // Covered tiles: vines and cages, with colour goals.
        {{{F::Vines, 4},
          {F::Cage, 4},
          {F::Ice, 2},
          {F::Tiles, 3},
          {F::Collectibles, 1},
          {F::Wood, 1},
          {F::Jelly, 1}},
         3,
         {5, 6, 6},
         55,
         65,
         3},
        // Everything at once.
        {{{F::Ice, 2},
          {F::Stone, 2},
          {F::Wood, 2},
          {F::Jam, 2},
          {F::Jelly, 2},
          {F::Cage, 2},
          {F::Vines, 2},
          {F::Collectibles, 2},
          {F::Tiles, 2},
          {F::Score, 1}},
         3,
         {5, 6, 6},
         65,
         70,
         3},
    };
    // The clamp keeps the index within the six styles above; a new style needs the 5 here and the
    // one in GenerateLevel raised.
    return styles[std::clamp(map, 0, 5)];
}

// The list must not be empty, as there would be no index to draw.
template <class T>
T Pick(GenRandom& random, const std::vector<T>& from) {
    return from[size_t(random.Below(int(from.size())))];
}

// Weighted draw without repeats: features already taken are left out of the total and of the walk.
// With Ice 3 and Stone 3 at the front, a roll of 4 drops to 1 after Ice and to -2 at Stone, so
// Stone is chosen.
Feature PickFeature(GenRandom& random, const MapStyle& style, const std::vector<Feature>& taken) {
    int total = 0;
    for (const auto& [feature, weight] : style.weights)
        if (std::find(taken.begin(), taken.end(), feature) == taken.end()) total += weight;
    int roll = random.Below(total);
    for (const auto& [feature, weight] : style.weights) {
        if (std::find(taken.begin(), taken.end(), feature) != taken.end()) continue;
        if ((roll -= weight) < 0) return feature;
    }
    // Reached only when no weight is left. Each style lists at least seven features and allows at
    // most three goals, so there is always something to draw.
    return Feature::Tiles;
}

// Layer k (1-based) of a stepped kind: the enumerations interleave the layers of two kinds.
template <class Kind>
Kind Layer(Kind first, int layer) {
    // Two kinds alternate in the enumeration, so the next layer of the same kind is two values on:
    // layer 3 is `first` plus 4. The clamp keeps the result within three layers.
    return Kind(int(first) + 2 * (std::clamp(layer, 1, 3) - 1));
}

int PlaceFloor(GenBoard& board, GenRandom& random, SlotType first, int maxLayers) {
    int placed = 0;
    const int pattern = random.Below(4);
    const int inset = random.Between(0, 1);
    const int top = random.Between(1, board.Height / 3);
    // Only the left half is walked, with the middle column when the width is odd: widths 7 and 8
    // both give x from 0 to 3. Mirrored is given each cell and its return value is summed as the
    // count.
    for (int y = 0; y < board.Height; ++y)
        for (int x = 0; x <= (board.Width - 1) / 2; ++x) {
            // Distance to the nearest of the left, top and bottom borders. The right one need not
            // be looked at, since x stays in the left half.
            const int edge = std::min({x, y, board.Height - 1 - y});
            bool on = false;
            // The patterns are a band of four rows, everything below a line, two rings with a
            // one-cell gap between them, and a chequerboard.
            if (pattern == 0) on = x >= inset && y >= top && y < top + 4;
            if (pattern == 1) on = y >= top + 1;
            if (pattern == 2) on = (edge == inset || edge == inset + 2) && y >= 1;
            if (pattern == 3) on = y >= top && (x + y) % 2 == 0;
            if (!on) continue;
            // Layers vary with the position instead of being drawn. With maxLayers 3, x 1 and edge
            // 1 give 2 % 3 = 2 and so layer 3, while x 0 has edge 0 and gives layer 1.
            const int layer = maxLayers <= 1 ? 1 : 1 + std::min(maxLayers - 1, (edge + x) % maxLayers);
            placed += board.Mirrored(x, y, false, [&](LevelTileData& cell) {
                cell.SlotType = first == SlotType::Ice ? Layer(first, layer) : first;
            });
        }
    return placed;
}

int PlaceBlockers(GenBoard& board, GenRandom& random, BlockerType first, int maxLayers, bool fixed) {
    int placed = 0;
    const int pattern = random.Below(3);
    // The inner max keeps the upper bound from falling below 2: a height of 7 gives 7 / 2 - 1 = 2,
    // a height of 10 gives 4.
    const int row = random.Between(2, std::max(2, board.Height / 2 - 1));
    // Jam has a single layer. For the others one thickness is drawn for the whole pattern, and
    // some cells below still use 1.
    const int layered = first == BlockerType::Jam ? 1 : random.Between(1, maxLayers);
    auto put = [&](int x, int y, int layer) {
        placed += board.Mirrored(x, y, fixed, [&](LevelTileData& cell) {
            cell.TileType = TileType::Blocker;
            cell.BlockerType = first == BlockerType::Jam ? first : Layer(first, layer);
        });
    };
    for (int x = 0; x <= (board.Width - 1) / 2; ++x) {
        if (pattern == 0) {
            // Staggered rows: every stone has an open column beside it.
            for (int y = row + x % 2; y < std::min(row + 4, board.Height - 1); y += 2)
                put(x, y, y == row ? layered : 1);
        } else if (pattern == 1) {
            // Two slanting lines three rows apart, on even columns only; the upper one gets the
            // drawn thickness.
            if (x % 2 == 0) {
                put(x, row + x / 2, layered);
                put(x, row + 3 + x / 2, 1);
            }
        } else {
            // Stops before the bottom row, as the staggered pattern does.
            for (int y = row; y < board.Height - 1; ++y)
                if (random.Chance(35)) put(x, y, layered);
        }
    }
    return placed;
}

int PlaceJelly(GenBoard& board, GenRandom& random, int map) {
    const int wanted = random.Between(4, 6 + 2 * map);
    int placed = 0;
    // The try limit ends the loop on a board where too few of the drawn cells can take jelly; the
    // result may then be less than wanted, even 0.
    for (int tries = 0; placed < wanted && tries < 40; ++tries)
        placed += board.Mirrored(random.Below((board.Width + 1) / 2),
                                 random.Between(board.Height / 2, board.Height - 1), true,
                                 [](LevelTileData& cell) { cell.SlotType = SlotType::Jelly; });
    return placed;
}

int PlaceCovers(GenBoard& board, GenRandom& random, SlotType kind) {
    int placed = 0;
    const bool fixed = kind == SlotType::Cage;
    const int rows = random.Between(2, 3);
    // The upper bound leaves room for all the rows: with height 7 and 3 rows the block starts at
    // row 3 or 4.
    const int from = random.Between(board.Height / 2, board.Height - rows);
    const int step = random.Between(1, 2);
    for (int y = from; y < from + rows; ++y)
        for (int x = (y - from) % step; x <= (board.Width - 1) / 2; x += step)
            placed += board.Mirrored(x, y, fixed, [&](LevelTileData& cell) { cell.SlotType = kind; });
    return placed;
}

// Collectibles start near the top, and their columns are kept free of anything that never falls.
std::vector<std::pair<CollectibleType, int>> PlaceCollectibles(GenBoard& board, GenRandom& random, int map) {
    // Later maps widen the choice: one kind on map 0, two on map 1, three from map 2 on.
    std::vector<CollectibleType> kinds{CollectibleType::Cake};
    if (map >= 1) kinds.push_back(CollectibleType::Cupcake);
    if (map >= 2) kinds.push_back(CollectibleType::Donut);
    const CollectibleType kind = Pick(random, kinds);
    const int pairs = random.Between(1, 3);
    int placed = 0;
    for (int i = 0; i < pairs; ++i) {
        const int x = random.Below((board.Width + 1) / 2);
        placed += board.Mirrored(x, random.Below(3), false, [&](LevelTileData& cell) {
            cell.TileType = TileType::Collectible;
            cell.CollectibleType = kind;
        });
        // Marks the column and its mirror image, for width 7 and x 1 the columns 1 and 5. Only
        // pieces placed after this can respect it, which is why GenerateLevel moves collectibles
        // to the front.
        board.KeepClear[size_t(x)] = board.KeepClear[size_t(board.Width - 1 - x)] = true;
    }
    return {{kind, placed}};
}

struct Draft {
    std::vector<LevelGoalData> goals;
    double work = 0;  // moves a greedy player roughly needs for the goals
};

LevelGoalData Goal(GoalType type) {
    LevelGoalData goal;
    goal.Type = type;
    goal.Amount = 1;  // counted from the layout afterwards
    return goal;
}

// Lays out one feature and its goal; false when the board had no room for it.
bool AddFeature(Feature feature, GenBoard& board, GenRandom& random, int map, int colours, Draft& draft) {
    // Each case returns false before the draft is touched, so a feature that placed nothing leaves
    // no goal that could not be met.
    const MapStyle& style = StyleOf(map);
    LevelGoalData goal;
    double work = 0;
    switch (feature) {
        case Feature::Ice: {
            const int n = PlaceFloor(board, random, SlotType::Ice, style.maxLayers);
            goal = Goal(GoalType::CollectSlots);
            goal.SlotType = SlotType::Ice;
            // Thicker styles cost more per cell: 20 cells at maxLayers 3 come to 0.3 * 20 * 2 = 12
            // moves. The style's limit is used, not the layers really placed.
            work = 0.3 * n * (1 + 0.5 * (style.maxLayers - 1));
            if (n == 0) return false;
            break;
        }
        case Feature::Stone:
        case Feature::Wood:
        case Feature::Jam: {
            const BlockerType kind = feature == Feature::Stone  ? BlockerType::Stone
                                     : feature == Feature::Wood ? BlockerType::Wood
                                                                : BlockerType::Jam;
            const int n = PlaceBlockers(board, random, kind, style.maxLayers, feature != Feature::Wood);
            if (n == 0) return false;
            goal = Goal(GoalType::CollectBlockers);
            goal.BlockerType = kind;
            goal.Amount = n;
            // Ten stones at maxLayers 2 come to 0.55 * 10 * 1.5 = 8.25 moves; ten jams, having no
            // layers, to 5.5.
            work = 0.55 * n * (feature == Feature::Jam ? 1 : 1 + 0.5 * (style.maxLayers - 1));
            break;
        }
        case Feature::Jelly:
        case Feature::Cage:
        case Feature::Vines: {
            const SlotType kind = feature == Feature::Jelly  ? SlotType::Jelly
                                  : feature == Feature::Cage ? SlotType::Cage
                                                             : SlotType::Vines;
            const int n =
                feature == Feature::Jelly ? PlaceJelly(board, random, map) : PlaceCovers(board, random, kind);
            if (n == 0) return false;
            goal = Goal(GoalType::CollectSlots);
            goal.SlotType = kind;
            work = (feature == Feature::Jelly ? 0.9 : 0.35) * n;
            break;
        }
        case Feature::Collectibles: {
            for (const auto& [kind, n] : PlaceCollectibles(board, random, map)) {
                if (n == 0) return false;
                goal = Goal(GoalType::CollectCollectibles);
                goal.CollectibleType = kind;
                goal.Amount = n;
                work = 2.5 * n;
            }
            break;
        }
        case Feature::Tiles:
            goal = Goal(GoalType::CollectTiles);
            // Drawn from the first `colours` values, the same ones GenerateLevel puts in
            // AvailableColors, so the goal's colour is among the available ones.
            goal.ColorTileType = ColorTileType(random.Below(colours));
            goal.Amount = 10 * random.Between(4, 8 + map);
            // More colours make each one rarer: 60 tiles among 5 colours give 60 * 5 / 22, about
            // 13.6 moves.
            work = goal.Amount * colours / 22.0;
            break;
        case Feature::Score:
            goal = Goal(GoalType::CollectScores);
            goal.Amount = 1000 * random.Between(3, 6 + map);
            work = goal.Amount / 60.0;
            break;
    }
    draft.goals.push_back(goal);
    draft.work += work;
    return true;
}

// Rounds to the nearest multiple but never below one step: with step 100, 1650 becomes 1700 and 40
// becomes 100.
int RoundTo(int value, int step) {
    return std::max(step, (value + step / 2) / step * step);
}

// Level.Moves must be set before this. A score goal of 5000 gives 5000, 7500 and 10000, so
// reaching the goal is worth the first star; without a score goal, 20 moves give 600, 1100 and
// 1700.
void SetStars(LevelData& level) {
    for (const LevelGoalData& goal : level.Goals)
        if (goal.Type == GoalType::CollectScores) {
            level.Star1Score = goal.Amount;
            level.Star2Score = RoundTo(goal.Amount * 3 / 2, 100);
            level.Star3Score = RoundTo(goal.Amount * 2, 100);
            return;
        }
    level.Star1Score = RoundTo(level.Moves * 30, 100);
    level.Star2Score = RoundTo(level.Moves * 55, 100);
    level.Star3Score = RoundTo(level.Moves * 85, 100);
}

// Needs the tiles and goals already in the level. The jam amount is written after InitGoal, so the
// board's own count is the one that stays.
void CountGoals(LevelData& level, const GenBoard& board) {
    level.InitGoal();
    for (LevelGoalData& goal : level.Goals)
        if (goal.Type == GoalType::CollectBlockers && goal.BlockerType == BlockerType::Jam)
            goal.Amount = board.CountBlockers(BlockerType::Jam);
}

}  // namespace

LevelData GenerateLevel(int number, uint32_t variant) {
    // The ull constants make both products 64 bits wide, so a large number or variant is not cut
    // to 32 bits before the sum.
    GenRandom random(uint64_t(number) * 0x100000001B3ull + variant * 0x9E3779B9ull + 17);
    // Numbers 1 to 100 are map 0, 101 to 200 map 1, and everything from 501 on map 5.
    const int map = std::min((number - 1) / 100, 5);
    const MapStyle& style = StyleOf(map);
    const int colours = Pick(random, style.colours);
    // Widths run from 6 to 8, and to 9 from map 2 on; heights from 7 to 9, and to 10 from map 1
    // on.
    GenBoard board(random.Between(6, 8) + (map >= 2 ? random.Below(2) : 0),
                   random.Between(7, 9) + (map >= 1 ? random.Below(2) : 0));
    if (random.Chance(style.shapedPercent)) CutShape(board, random);

    Draft draft;
    std::vector<Feature> taken;
    // Each further goal needs another success, and the first miss ends it. At 60 percent and three
    // goals at most, that is one goal in 40 percent of levels, two in 24 and three in 36.
    int goals = 1;
    while (goals < style.maxGoals && random.Chance(style.extraGoalPercent)) ++goals;
    for (int i = 0; i < goals; ++i) taken.push_back(PickFeature(random, style, taken));
    // Collectibles go first: the fixed pieces keep out of their columns.
    std::stable_partition(taken.begin(), taken.end(), [](Feature f) { return f == Feature::Collectibles; });
    // The result is not looked at: a feature that found no room is dropped and the level has one
    // goal fewer.
    for (Feature feature : taken) AddFeature(feature, board, random, map, colours, draft);
    // Tiles needs no room on the board and cannot fail, so a level never ends up without a goal.
    if (draft.goals.empty()) AddFeature(Feature::Tiles, board, random, map, colours, draft);

    LevelData level;
    level.Width = board.Width;
    level.Height = board.Height;
    level.Tiles = board.Cells;
    level.Goals = draft.goals;
    for (int c = 0; c < colours; ++c) level.AvailableColors.push_back(ColorTileType(c));
    CountGoals(level, board);
    // One move can serve several goals at once, so with two or more the summed work is cut by a
    // fifth.
    const double parallel = draft.goals.size() > 1 ? 0.8 : 1.0;
    // A greedy player's typical need, stretched for an easy place in the curve, cut for a hard one.
    const double need = 3 + 0.62 * draft.work * parallel;
    // A work of 20 for a single goal needs 3 + 12.4 = 15.4 moves. A target of 0.5 makes the factor
    // 1.0 and gives 15; a target of 0.8 makes it 1.24 and gives 19. The clamp holds the limit
    // between 10 and 40 whatever the estimate.
    level.Moves = std::clamp(int(std::lround(need * (0.6 + 0.8 * TargetBand(number).target))), 10, 40);
    SetStars(level);
    level.IsCrusherAvailable = random.Chance(85);
    level.IsBombAvailable = random.Chance(80);
    level.IsSwapAvailable = random.Chance(50);
    level.IsColorBombAvailable = random.Chance(35);
    // Read from the final goals, not from the features drawn, so a collectible feature that placed
    // nothing does not set it.
    level.IsArrowDown = std::any_of(level.Goals.begin(), level.Goals.end(), [](const LevelGoalData& g) {
        return g.Type == GoalType::CollectCollectibles;
    });
    return level;
}

}  // namespace chainfall
