#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "board/board_enums.h"
#include "platform/ecs/system_base.h"
#include "platform/scene/math.h"
#include "platform/scene/physics2d.h"
#include "platform/tween/tween.h"

namespace chainfall::platform {
class Collider2D;
class GameObject;
class World;
struct ObjectTemplate;
}  // namespace chainfall::platform

namespace chainfall {

struct BoardCells;
class LevelSession;
class ParticlePools;

// The base of the four tools the player picks on the powerup bar and applies to the board by
// touch instead of a chain. Picking one arms it in the level session and leaves its request
// event; the tool's system takes the request and, while its tool is the armed one, waits for a
// touch. Only a touch on a board at rest counts, and a touch on nothing suitable leaves the tool
// armed. Its use locks board input and ends with a gravity request but no move, so the end of
// that settle fires what the tool caught, judges the level and opens the board again.
class PowerupResolutionSystem : public platform::SystemBase {
public:
    static constexpr const char* tileLayer = "Tile";
    static constexpr const char* slotLayer = "Slot";
    static constexpr const char* blockerLayer = "Blocker";

    // Level start: enables the system and forgets a use of the previous attempt.
    void Initialize();
    PowerupType Tool() const { return tool; }
    bool IsResolvingPowerup() const { return isResolvingPowerup; }

    // The bar's side. Arming makes `tool` the session's armed tool and leaves its request event;
    // disarming (cancel, switch, or the end of a use) arms nothing.
    static void Arm(platform::World& world, PowerupType tool);
    static void Disarm(LevelSession& session);

protected:
    explicit PowerupResolutionSystem(PowerupType tool) : tool(tool) {}

    void OnCreate() override;
    void OnUpdate() final;
    // Destroys this tool's request events; true when there was one.
    virtual bool TakeRequests() = 0;
    // The tool's touch handling, every frame while it is armed and not yet acting.
    virtual void ResolvePowerup(LevelSession& session) = 0;
    virtual void ResetTool() {}

    template <class RequestEvent>
    bool TakeRequestsOf() {
        bool any = false;
        for (platform::Entity e : Entities().template With<RequestEvent>()) {
            CommandBuffer().DestroyEntity(e);
            any = true;
        }
        return any;
    }

    // The touch went down this frame on the board (not on the interface) while the board is at
    // rest and open to the player.
    bool TouchDownOnBoard(const LevelSession& session) const;
    // The visual under the touch on a layer, or null.
    platform::GameObject* Pick(const LevelSession& session, std::string_view layer);
    // The cell of a board visual's entity, or -1.
    int CellOf(const platform::GameObject& visual, const BoardCells& board) const;
    // The touch is taken: the unit is used, the board is locked and the hint goes.
    void BeginUse(LevelSession& session);
    // Runs `step` after `seconds`, unless the attempt ends first.
    void After(LevelSession& session, float seconds, std::function<void()> step);
    // Takes the boosters out of `cells`: the first one is armed to fire at once, the later ones
    // wait in line, one per settle. True when one was armed.
    bool HandOnBoosters(LevelSession& session, std::vector<int>& cells);
    // A copy of an effect picture at `at`, removed when the use ends; null without one.
    platform::GameObject* ShowEffect(const LevelSession& session,
                                     const platform::ObjectTemplate& (ParticlePools::*look)() const,
                                     platform::Vec3 at);
    // Destroys `cells` through the board's destruction rules (boosters among them fire), then ends
    // the use.
    void DestroyCells(LevelSession& session, std::vector<int>& cells);
    void OnResolvedPowerup(LevelSession& session);
    static void Play(const char* sound);

private:
    void RemoveEffect();

    const PowerupType tool;
    bool isResolvingPowerup = false;
    std::function<void()> pendingStep;  // the use's delayed step; small enough to need no heap
    platform::Sequence useTimer;
    platform::GameObject* effect = nullptr;
    platform::Collider2D* raycastResults[platform::Physics2D::kMaxHits] = {};
};

}  // namespace chainfall
