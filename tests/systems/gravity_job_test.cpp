/*
 * Runs the gravity job on small boards drawn as text, without a world or a schedule. JobBoard
 * turns each character into an entity, lets the job rearrange the cell table and draws the result
 * back, so a case is just a picture before and after. Position changes are visible straight after
 * Run, while tags wait in the command buffer until a test plays it back. The last test calls the
 * job's search directly, without executing the job.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_data.h"
#include "platform/ecs/entity_command_buffer.h"
#include "platform/ecs/entity_manager.h"
#include "systems/gravity_system.h"

namespace chainfall {
namespace {

using platform::Entity;

// A bare cell table: 1..6 tiles, S stone, W wood, B a tile held by a Block, # hole, . empty.
class JobBoard {
public:
    // Rows must not be empty and must share one length, because the width comes from the first
    // row. Cells are stored row by row, so (x, y) is at x + y * width.
    explicit JobBoard(const std::vector<std::string>& rows)
        : width(int(rows.front().size())), height(int(rows.size())) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) cells.push_back(Make(rows[size_t(y)][size_t(x)], x, y));
        // The job takes a visual for each cell; these boards have none, so the table has the right
        // size but holds null pointers.
        gos.assign(cells.size(), nullptr);
    }

    // Does not play back the command buffer, so whatever the job recorded there is still pending
    // when this returns.
    void Run(float spriteWidth = 1, float spriteHeight = 1) {
        ApplyGravityJob job{ecb, cells, gos, entities, width, height, spriteWidth, spriteHeight};
        job.Execute();
    }
    std::vector<std::string> Map() {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) row += Char(cells[size_t(x + y * width)]);
            rows.push_back(row);
        }
        return rows;
    }
    Entity At(int x, int y) const { return cells[size_t(x + y * width)]; }

    platform::EntityManager entities;
    platform::EntityCommandBuffer ecb;
    std::vector<Entity> cells;
    std::vector<platform::GameObject*> gos;

private:
    // An empty cell is a null entity, while a hole is a real entity without a position. World y is
    // -y, so a lower row has a smaller world y, and '1' becomes colour value 0.
    Entity Make(char c, int x, int y) {
        if (c == '.') return Entity::Null();
        if (c == '#') return entities.CreateEntity(HoleSlotData{});
        const Entity e = entities.CreateEntity(TilePosition{x, y}, WorldPosition{float(x), float(-y), 0});
        if (c == 'S') entities.AddComponentData(e, BlockerData{BlockerType::Stone});
        if (c == 'W') entities.AddComponentData(e, BlockerData{BlockerType::Wood});
        if (c == 'B') entities.AddComponentData(e, BlockerData{BlockerType::Block});
        if (c >= '1' && c <= '6') entities.AddComponentData(e, TileData{ColorTileType(c - '1')});
        names[e.Index] = c;
        return e;
    }
    // The letter is looked up by entity, not by cell, so it travels with content that moves. That
    // lets Map show which piece went where.
    char Char(Entity e) {
        if (e.IsNull()) return '.';
        if (entities.HasComponent<HoleSlotData>(e)) return '#';
        return names[e.Index];
    }

    int width, height;
    // Indexed by entity index, so a board must keep its entity indices below 256.
    char names[256] = {};
};

struct ResortCase {
    const char* name;
    std::vector<std::string> before, after;
};

// For "1S2" over "3.4", the gap at (1, 1) has 1 and 2 equally near beside the stone, and the right
// one, 2, moves in. With "..2", "1S.", "3.4", the left 1 is in the stone's row while 2 is a row
// higher, so 1 wins and 2 merely drops one row.
const ResortCase kResortCases[] = {
    {"tiles fall straight down keeping their order", {"1", "2", ".", "3", "."}, {".", ".", "1", "2", "3"}},
    {"holes are passed and never filled", {"1", "#", ".", "#", "."}, {".", "#", ".", "#", "1"}},
    {"wood falls like a tile", {"1", "W", "."}, {".", "1", "W"}},
    {"stone stays, the cell under it too when nothing is beside", {"1", "S", "."}, {"1", "S", "."}},
    {"a held tile is a fixed blocker", {"1", "B", "."}, {"1", "B", "."}},
    {"under a stone the right side wins a tie", {"1S2", "3.4"}, {"1S.", "324"}},
    {"under a stone the nearer left side wins", {"..2", "1S.", "3.4"}, {"...", ".S2", "314"}},
    // Nothing beside the stones' row: the rows below it are tried, right first on a tie.
    {"rows below the blocker are tried downward", {"SSS", "1.3", "2.4"}, {"SSS", "1..", "234"}},
    {"a top-row blocker with nothing in reach leaves its cell empty", {"SSS", "1.2"}, {"SSS", "1.2"}},
    {"contents never move sideways on their own row", {"1.2"}, {"1.2"}},
};

TEST(ApplyGravityJob, ResortsTheBoardUntilNothingMoves) {
    for (const ResortCase& c : kResortCases) {
        SCOPED_TRACE(c.name);
        // A fresh board for each case keeps entities and pending commands from leaking into the
        // next one.
        JobBoard board(c.before);
        board.Run();
        EXPECT_EQ(board.Map(), c.after);
    }
}

// A diagonal move carries the entity's cell and world position with it, on the right axes, and
// tags only what moved once the command buffer is played back.
TEST(ApplyGravityJob, MovedContentGetsItsNewCellAndTag) {
    JobBoard board({"1S2", "3.4"});
    const Entity moved = board.At(2, 0);
    const Entity still = board.At(0, 0);
    // Different sprite sizes for the two axes expose a swap: the tile starts at (2, 0) and must
    // end at world (0, -3).
    board.Run(2.0f, 3.0f);

    ASSERT_EQ(board.At(1, 1), moved);
    const TilePosition pos = board.entities.GetComponentData<TilePosition>(moved);
    EXPECT_EQ(pos.X, 1);
    EXPECT_EQ(pos.Y, 1);
    const WorldPosition world = board.entities.GetComponentData<WorldPosition>(moved);
    EXPECT_FLOAT_EQ(world.x, 2.0f - 2.0f * 1);  // one column left
    EXPECT_FLOAT_EQ(world.y, 0.0f - 3.0f * 1);  // one row down

    // The tag is only recorded during the job. Adding it at once would change the entity's
    // components while the job is still working.
    EXPECT_FALSE(board.entities.HasComponent<GravityTag>(moved));
    board.ecb.Playback(board.entities);
    EXPECT_TRUE(board.entities.HasComponent<GravityTag>(moved));
    EXPECT_FALSE(board.entities.HasComponent<GravityTag>(still));
}

TEST(ApplyGravityJob, FindsNothingOutsideTheBoardOrUnderAFixedBlocker) {
    JobBoard board({"1S", ".."});
    ApplyGravityJob job{board.ecb, board.cells, board.gos, board.entities, 2, 2, 1, 1};
    // Off the board on either side the search gives -1 and hands the incoming count, 4, back
    // unchanged.
    EXPECT_EQ(job.FindTileForEmptySlot(-1, 0, 4), (std::pair<int, int>{-1, 4}));
    EXPECT_EQ(job.FindTileForEmptySlot(2, 0, 4), (std::pair<int, int>{-1, 4}));
    EXPECT_EQ(job.FindTileForEmptySlot(1, 0, 4).first, -1);  // the stone itself
    // A cell that already holds a tile is its own answer, so the count stays at 4.
    EXPECT_EQ(job.FindTileForEmptySlot(0, 0, 4), (std::pair<int, int>{0, 4}));
    // Climbing one row to the tile at (0, 0) raises the count from 0 to 2.
    EXPECT_EQ(job.FindTileForEmptySlot(0, 1, 0), (std::pair<int, int>{0, 2}));  // straight above
    EXPECT_EQ(job.FindTileForEmptySlot(1, 1, 0).first, 0);                      // diagonally past the stone
}

}  // namespace
}  // namespace chainfall
