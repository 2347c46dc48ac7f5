/*
 * Plays tweens and sequences, each kept as a Node in a numbered slot that is reused once the tween
 * ends. A handle holds the manager's serial, the slot and a generation, and Find accepts it only
 * while all three still match. Update passes each root's new time to Seek, which captures the
 * start value once the delay is over, then calls Evaluate, or for a sequence SeekSequence, which
 * seeks the children. Callbacks may make or kill tweens, so code that runs them looks nodes up
 * again by slot.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/runtime/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphics.h"

namespace chainfall::platform {
namespace {

enum Kind {
    kCustom,
    kFloat,
    kMove,
    kMoveLocal,
    kPath,
    kScale,
    kPunch,
    kRotate,
    kColor,
    kSequence,
    kCallback
};
constexpr double kEpsilon = 1e-6;  // frame times summed in floating point must still reach 0.35 s

}  // namespace

// One step of a sequence. Start counts seconds from the beginning of a loop. Slot and Generation
// are checked before use, since the child may have been killed on its own and its slot reused;
// Done keeps the step from running again until Rewind clears it.
struct TweenManager::Child {
    float Start;
    uint32_t Slot;
    uint32_t Generation;
    bool Done;
};

struct TweenManager::Node {
    uint32_t Generation = 0;
    bool Alive = false;
    bool InSequence = false;
    // Set when the delay first runs out; From is captured then, and later loops reuse it.
    bool Started = false;
    int Kind = kCustom;
    float Duration = 0;
    float Delay = 0;
    double Elapsed = 0;
    Ease EaseType = Ease::OutQuad;
    int Loops = 1;
    LoopType Loop = LoopType::Restart;
    const void* Target = nullptr;
    // Held by raw pointer and used at each step, so the tween has to be killed before its subject
    // or value goes away.
    Transform* Subject = nullptr;
    float* FloatValue = nullptr;
    Color* ColorValue = nullptr;
    // A float or a rotation uses only x; a punch keeps its strength in To.
    Vec3 From, To;
    Color FromColor, ToColor;
    int Vibrato = 10;
    float Elasticity = 1;
    std::vector<Vec3> Path;
    std::function<void(float)> Progress;
    std::function<void()> Complete;
    std::vector<Child> Children;
    float LastStart = 0;
    int CurrentLoop = 0;
    bool Rooted = false;  // listed in roots (a released slot stays listed until the next sweep)
    // The last ease worked out: a decoration holds each step for several frames.
    float EasedAt = std::numeric_limits<float>::quiet_NaN();
    float Eased = 0;
    double PlayedAt = std::numeric_limits<double>::quiet_NaN(), PlayedOf = 0, InLoop = 0;

    // The time into the loop under way, kept while a decoration holds its step.
    double LoopTime(double played) {
        if (played != PlayedAt || double(Duration) != PlayedOf) {
            PlayedAt = played;
            PlayedOf = Duration;
            InLoop = std::fmod(played, double(Duration));
        }
        return InLoop;
    }
};

// ---- handle ----

TweenManager* Tween::Manager() const {
    return TweenManager::FromSerial(managerSerial);
}

bool Tween::IsActive() const {
    TweenManager* manager = Manager();
    return manager && manager->Find(*this);
}

void Tween::Kill(bool complete) {
    TweenManager* manager = Manager();
    if (manager && manager->Find(*this)) manager->Kill(slot, complete);
}

Tween& Tween::SetEase(Ease ease) {
    TweenManager* manager = Manager();
    if (auto* n = manager ? manager->Find(*this) : nullptr) {
        n->EaseType = ease;
        // NaN equals nothing, so the next Evaluate works the value out with the new ease even if t
        // has not moved.
        n->EasedAt = std::numeric_limits<float>::quiet_NaN();
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenManager* manager = Manager();
    if (auto* n = manager ? manager->Find(*this) : nullptr) n->Delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenManager* manager = Manager();
    if (auto* n = manager ? manager->Find(*this) : nullptr) {
        // Zero loops would give a total time of 0, so it counts as one.
        n->Loops = loops == 0 ? 1 : loops;
        n->Loop = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenManager* manager = Manager();
    if (auto* n = manager ? manager->Find(*this) : nullptr) n->Complete = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    TweenManager* manager = Manager();
    if (auto* n = manager ? manager->Find(*this) : nullptr) n->Target = target;
    return *this;
}

Tween& Tween::Append(Tween tween) {
    TweenManager* manager = Manager();
    // Duration is the sequence's present end: appending steps of 0.2 s and 0.3 s starts them at 0
    // and 0.2 and leaves it at 0.5.
    if (auto* n = manager ? manager->Find(*this) : nullptr; n && n->Kind == kSequence)
        manager->Adopt(*n, tween, n->Duration);
    return *this;
}

Tween& Tween::Join(Tween tween) {
    TweenManager* manager = Manager();
    // Any adoption moves LastStart, so after an Insert the joined step starts at the inserted
    // time.
    if (auto* n = manager ? manager->Find(*this) : nullptr; n && n->Kind == kSequence)
        manager->Adopt(*n, tween, n->LastStart);
    return *this;
}

Tween& Tween::Insert(float at, Tween tween) {
    TweenManager* manager = Manager();
    if (auto* n = manager ? manager->Find(*this) : nullptr; n && n->Kind == kSequence)
        manager->Adopt(*n, tween, std::max(0.f, at));
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    TweenManager* manager = Manager();
    if (auto* n = manager ? manager->Find(*this) : nullptr; n && n->Kind == kSequence)
        n->Duration += std::max(0.f, seconds);
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    TweenManager* manager = Manager();
    if (!manager || !manager->Find(*this)) return *this;
    // Make can grow nodes and move them, so from here only handles are used.
    Tween step = manager->Make(kCallback, 0, nullptr);
    manager->Find(step)->Complete = std::move(callback);
    return Append(step);
}

float Tween::Duration() const {
    TweenManager* manager = Manager();
    const auto* n = manager ? manager->Find(*this) : nullptr;
    return n ? n->Duration : 0;
}

// ---- manager ----

namespace {
std::unordered_map<uint64_t, TweenManager*>& LiveManagers() {
    static std::unordered_map<uint64_t, TweenManager*> live;
    return live;
}
uint64_t nextSerial = 1;
// Nearly every handle belongs to the one manager of the running game.
uint64_t lastSerial = 0;
TweenManager* lastManager = nullptr;
}  // namespace

TweenManager::TweenManager() : serial(nextSerial++) {
    LiveManagers()[serial] = this;
}

TweenManager::~TweenManager() {
    LiveManagers().erase(serial);
    // The cached pointer is about to dangle; FromSerial turns 0 away before it looks at the cache.
    if (lastSerial == serial) lastSerial = 0;
}

TweenManager* TweenManager::FromSerial(uint64_t s) {
    if (s == 0) return nullptr;
    if (s == lastSerial) return lastManager;
    auto it = LiveManagers().find(s);
    if (it == LiveManagers().end()) return nullptr;
    lastSerial = s;
    lastManager = it->second;
    return lastManager;
}

// Any slot may later hold a sequence: room for a short one now, so that reusing the slot for a
// delay or a call does not allocate mid-game.
uint32_t TweenManager::NewSlot() {
    const auto slot = uint32_t(nodes.size());
    nodes.emplace_back().Children.reserve(kChildrenPerSlot);
    return slot;
}

void TweenManager::Reserve(size_t slots) {
    if (nodes.size() >= slots) return;
    nodes.reserve(slots);
    roots.reserve(slots);
    scratch.reserve(slots);
    freeSlots.reserve(slots);
    const size_t first = nodes.size();
    while (nodes.size() < slots) NewSlot();
    // Handed out lowest first, as slots made on demand would be.
    for (size_t slot = slots; slot-- > first;) freeSlots.push_back(uint32_t(slot));
}

// Takes a released slot, or adds one, and resets it for a new tween listed in roots. Adding one
// can move the nodes, so a Node reference must not be held across this call.
Tween TweenManager::Make(int kind, float duration, const void* target) {
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = NewSlot();
    }
    Node& n = nodes[slot];
    // Handles to the slot's earlier tween stop matching in Find once the number goes up.
    const uint32_t generation = n.Generation + 1;
    // The slot may still be listed from its last use; losing the flag would list it twice, and
    // Update would then advance the tween twice a frame.
    const bool rooted = n.Rooted;
    // Both vectors are carried over the reset so that their storage can be reused.
    std::vector<Vec3> path = std::move(n.Path);
    std::vector<Child> children = std::move(n.Children);
    n = Node{};
    n.Generation = generation;
    n.Rooted = rooted;
    n.Path = std::move(path);
    n.Path.clear();
    n.Children = std::move(children);
    n.Children.clear();
    n.Alive = true;
    n.Kind = kind;
    n.Duration = std::max(0.f, duration);
    n.Target = target;
    if (!n.Rooted) {
        roots.push_back(slot);
        n.Rooted = true;
    }
    return Tween(serial, slot, generation);
}

// Null for a handle that no longer matches; the pointer is good only until a slot is next added.
TweenManager::Node* TweenManager::Find(const Tween& h) {
    if (h.managerSerial != serial || h.slot >= nodes.size()) return nullptr;
    Node& n = nodes[h.slot];
    return n.Alive && n.Generation == h.generation ? &n : nullptr;
}

const TweenManager::Node* TweenManager::Find(const Tween& h) const {
    return const_cast<TweenManager*>(this)->Find(h);
}

Tween TweenManager::To(std::function<void(float)> progress, float duration) {
    Tween t = Make(kCustom, duration, nullptr);
    Find(t)->Progress = std::move(progress);
    return t;
}

Tween TweenManager::Float(float& value, float to, float duration) {
    Tween t = Make(kFloat, duration, &value);
    Node& n = *Find(t);
    n.FloatValue = &value;
    n.To.x = to;
    return t;
}

Tween TweenManager::Move(Transform& transform, Vec3 to, float duration) {
    Tween t = Make(kMove, duration, &transform.Owner());
    Node& n = *Find(t);
    n.Subject = &transform;
    n.To = to;
    return t;
}

Tween TweenManager::MoveLocal(Transform& transform, Vec3 to, float duration) {
    Tween t = Move(transform, to, duration);
    // The kind can still change here, because nothing is captured or written until the first Seek.
    Find(t)->Kind = kMoveLocal;
    return t;
}

Tween TweenManager::MovePath(Transform& transform, std::vector<Vec3> path, float duration) {
    Tween t = Make(kPath, duration, &transform.Owner());
    Node& n = *Find(t);
    n.Subject = &transform;
    n.Path = std::move(path);
    n.EaseType = Ease::Linear;
    return t;
}

Tween TweenManager::Scale(Transform& transform, Vec3 to, float duration) {
    Tween t = Move(transform, to, duration);
    Find(t)->Kind = kScale;
    return t;
}

Tween TweenManager::PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato,
                               float elasticity) {
    Tween t = Move(transform, punch, duration);
    Node& n = *Find(t);
    n.Kind = kPunch;
    // Counts half waves over the whole duration; at zero there would be no movement.
    n.Vibrato = std::max(1, vibrato);
    n.Elasticity = std::clamp(elasticity, 0.f, 1.f);
    n.EaseType = Ease::Linear;
    return t;
}

Tween TweenManager::Rotate(Transform& transform, float toDegrees, float duration) {
    Tween t = Move(transform, {toDegrees, 0, 0}, duration);
    Find(t)->Kind = kRotate;
    return t;
}

Tween TweenManager::Fade(Color& color, float toAlpha, float duration) {
    // The target keeps the red, green and blue of this moment, so a colour changed before the fade
    // starts is drawn back to them as it runs.
    Color to = color;
    to.a = toAlpha;
    Tween t = ColorTo(color, to, duration);
    return t;
}

Tween TweenManager::ColorTo(Color& color, Color to, float duration) {
    Tween t = Make(kColor, duration, &color);
    Node& n = *Find(t);
    n.ColorValue = &color;
    n.ToColor = to;
    return t;
}

Tween TweenManager::Fade(SpriteRenderer& r, float a, float d) {
    return Fade(r.color, a, d).SetTarget(&r.Object());
}
Tween TweenManager::Fade(Image& i, float a, float d) {
    return Fade(i.color, a, d).SetTarget(&i.Object());
}
Tween TweenManager::Fade(Text& t, float a, float d) {
    return Fade(t.color, a, d).SetTarget(&t.Object());
}
Tween TweenManager::Fade(CanvasGroup& g, float a, float d) {
    return Float(g.Alpha, a, d).SetTarget(&g.Object());
}

Sequence TweenManager::CreateSequence() {
    return Make(kSequence, 0, nullptr);
}

Sequence TweenManager::Delay(float seconds, std::function<void()> callback) {
    Sequence s = CreateSequence();
    s.AppendInterval(seconds).AppendCallback(std::move(callback));
    return s;
}

// Moves a tween under a sequence, which then drives its time. A dead handle, a tween that already
// has a parent and the sequence itself are ignored.
void TweenManager::Adopt(Node& sequence, Tween child, float start) {
    Node* c = Find(child);
    if (!c || c->InSequence || c == &sequence) return;
    c->InSequence = true;
    const uint32_t childSlot = child.slot;
    std::erase(roots, childSlot);
    c->Rooted = false;
    // `sequence` may be invalidated by nothing here: no node is created.
    sequence.Children.push_back({start, childSlot, child.generation, false});
    sequence.LastStart = start;
    // The child's length is read here, so its delay and loops have to be set before it is added. A
    // child at 0.5 with a delay of 0.1 and three loops of 0.2 ends at 1.2; max keeps a longer
    // sequence as it is.
    sequence.Duration = std::max(sequence.Duration, start + TotalTime(*c));
}

float TweenManager::TotalTime(const Node& n) const {
    if (n.Loops < 0) return 1e9f;
    return n.Delay + n.Duration * float(n.Loops);
}

void TweenManager::Release(uint32_t slot) {
    Node& n = nodes[slot];
    if (!n.Alive) return;
    n.Alive = false;
    n.Progress = nullptr;
    n.Complete = nullptr;
    // Children go with their parent; a slot that has since been reused holds an unrelated tween
    // and is left alone.
    for (const Child& c : n.Children)
        if (c.Slot < nodes.size() && nodes[c.Slot].Alive && nodes[c.Slot].Generation == c.Generation)
            Release(c.Slot);
    n.Children.clear();
    freeSlots.push_back(slot);
}

void TweenManager::Kill(uint32_t slot, bool complete) {
    Node& n = nodes[slot];
    const uint32_t generation = n.Generation;
    if (complete) {
        // An endless tween has no end to jump to, so it is taken to its delay plus one loop.
        Seek(slot, TotalTime(n) >= 1e9f ? n.Delay + n.Duration : TotalTime(n));
        // Callbacks run by Seek may have killed this tween or reused its slot.
        if (!nodes[slot].Alive || nodes[slot].Generation != generation) return;
        std::function<void()> done = std::move(nodes[slot].Complete);
        Release(slot);
        if (done) done();
        return;
    }
    Release(slot);
}

void TweenManager::KillTarget(const void* target, bool complete) {
    // Sequences and custom tweens start with a null target, and null must not match them all.
    if (!target) return;
    for (uint32_t slot = 0; slot < nodes.size(); ++slot)
        if (nodes[slot].Alive && nodes[slot].Target == target) Kill(slot, complete);
}

void TweenManager::KillAll() {
    for (uint32_t slot = 0; slot < nodes.size(); ++slot) {
        if (nodes[slot].Alive) Release(slot);
        // Must agree with roots, emptied below; otherwise Make would not list the slot again.
        nodes[slot].Rooted = false;
    }
    roots.clear();
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (const Node& n : nodes) count += n.Alive && !n.InSequence;
    return count;
}

// Reads the start value from the subject at the moment the delay ends, so a tween made early
// starts from wherever the subject has got to by then.
void TweenManager::Capture(Node& n) {
    switch (n.Kind) {
        case kFloat:
            n.From.x = *n.FloatValue;
            break;
        case kMove:
            n.From = n.Subject->Position();
            break;
        case kMoveLocal:
            n.From = n.Subject->LocalPosition;
            break;
        case kPath:
            n.From = n.Subject->Position();
            break;
        case kScale:
        case kPunch:
            n.From = n.Subject->LocalScale;
            break;
        case kRotate:
            n.From.x = n.Subject->LocalRotation;
            break;
        case kColor:
            n.FromColor = *n.ColorValue;
            break;
        default:
            break;
    }
}

void TweenManager::Evaluate(Node& n, float t) {
    if (t != n.EasedAt) {
        n.EasedAt = t;
        n.Eased = ApplyEase(n.EaseType, t);
    }
    const float e = n.Eased;
    // A finished tween lands exactly on its target: a + (b - a) * 1 can miss b by a rounding step,
    // and a tile that moved must sit exactly on its cell.
    const Vec3 to = t >= 1 ? n.To : Lerp(n.From, n.To, e);
    switch (n.Kind) {
        case kCustom:
            if (n.Progress) n.Progress(e);
            break;
        case kFloat:
            *n.FloatValue = to.x;
            break;
        case kMove:
            n.Subject->SetPosition(to);
            break;
        case kMoveLocal:
            n.Subject->LocalPosition = to;
            break;
        case kScale:
            n.Subject->LocalScale = to;
            break;
        case kRotate:
            n.Subject->LocalRotation = to.x;
            break;
        case kPunch: {
            // A damped oscillation around the start value; exactly the start value at both ends.
            const float decay = 1 - t * n.Elasticity;
            // With Vibrato 10 and Elasticity 1, t = 0.05 is the sine's first peak: 1 * 0.95 * 0.95
            // is about 0.9, so a punch of 0.2 adds about 0.18. Elasticity 0 leaves only the plain
            // (1 - t) fade.
            const float wave = std::sin(t * float(n.Vibrato) * 3.14159265f) * (1 - t) * std::max(decay, 0.f);
            n.Subject->LocalScale = n.From + n.To * wave;
            break;
        }
        case kColor: {
            Color c{Lerp(n.FromColor.r, n.ToColor.r, e), Lerp(n.FromColor.g, n.ToColor.g, e),
                    Lerp(n.FromColor.b, n.ToColor.b, e), Lerp(n.FromColor.a, n.ToColor.a, e)};
            *n.ColorValue = c;
            break;
        }
        case kPath: {
            if (n.Path.empty()) break;
            // Constant speed along the polyline from the start position through every point.
            float total = (n.Path[0] - n.From).Length();
            for (size_t i = 1; i < n.Path.size(); ++i) total += (n.Path[i] - n.Path[i - 1]).Length();
            // With stretches of 3 and 1 and e = 0.9, along is 3.6: the first stretch uses up 3 and
            // the subject stands 0.6 into the second.
            float along = e * total;
            Vec3 prev = n.From;
            for (const Vec3& p : n.Path) {
                const float len = (p - prev).Length();
                // The last point takes whatever is left, so rounding or an overshooting ease stops
                // there.
                if (along <= len || &p == &n.Path.back()) {
                    n.Subject->SetPosition(len > 0 ? Lerp(prev, p, std::min(1.f, along / len)) : p);
                    break;
                }
                along -= len;
                prev = p;
            }
            break;
        }
        default:
            break;
    }
}

// Prepares the children for another loop: they can run again, their time is zeroed, and tweens
// that have started go back to their start value. One that never started has nothing captured to
// go back to.
void TweenManager::Rewind(Node& n) {
    if (n.Kind == kSequence) {
        for (Child& c : n.Children) {
            c.Done = false;
            if (c.Slot < nodes.size() && nodes[c.Slot].Alive && nodes[c.Slot].Generation == c.Generation) {
                Rewind(nodes[c.Slot]);
                nodes[c.Slot].Elapsed = 0;
            }
        }
    } else if (n.Started && n.Kind != kCallback) {
        Evaluate(n, 0);
    }
}

void TweenManager::SeekSequence(Node& n, double local) {
    // Children are visited in order; a callback may kill this very sequence, so re-check it.
    const uint32_t self = uint32_t(&n - nodes.data());
    const uint32_t generation = n.Generation;
    for (size_t i = 0; i < nodes[self].Children.size(); ++i) {
        Child c = nodes[self].Children[i];
        if (c.Done || local + kEpsilon < c.Start) continue;
        const bool alive =
            c.Slot < nodes.size() && nodes[c.Slot].Alive && nodes[c.Slot].Generation == c.Generation;
        bool finished = true;
        std::function<void()> done;
        if (alive) {
            finished = Seek(c.Slot, local - c.Start);
            if (finished) done = nodes[c.Slot].Complete;  // kept: a looping sequence replays it
        }
        if (!nodes[self].Alive || nodes[self].Generation != generation) return;
        if (finished) {
            // Marked before the callback, which may complete this very sequence and so seek it
            // again; the step must not fire twice.
            nodes[self].Children[i].Done = true;
            if (done) done();
            if (!nodes[self].Alive || nodes[self].Generation != generation) return;
        }
    }
}

// Puts a tween at an absolute time, delay included, and returns whether it has finished. Running
// the tween's own Complete is left to the callers: Update, Kill and SeekSequence.
bool TweenManager::Seek(uint32_t slot, double elapsed) {
    Node& n = nodes[slot];
    n.Elapsed = elapsed;
    if (elapsed + kEpsilon < n.Delay) return false;
    if (!n.Started) {
        n.Started = true;
        if (n.Kind != kSequence && n.Kind != kCallback) Capture(n);
    }
    const double local = elapsed - n.Delay;
    const double duration = n.Duration;
    const bool forever = n.Loops < 0;
    const double total = forever ? 0 : duration * n.Loops;
    const bool finished = !forever && local + kEpsilon >= total;

    // A call has no value to set: once its delay is over it is finished, and the caller runs
    // Complete.
    if (n.Kind == kCallback) return true;
    // Without a length there is nothing to divide by, so it goes straight to the end value. Only
    // an endless one stays unfinished.
    if (duration <= 0) {
        if (n.Kind == kSequence)
            SeekSequence(n, 0);
        else
            Evaluate(n, 1);
        return finished || !forever;
    }
    // Most tweens play once: inside the first loop the time is its own remainder. A decoration
    // (looping forever) moves in steps, so a screen where only it moves is seldom drawn.
    const bool decoration = forever && n.Kind != kSequence;
    const double played = decoration ? Engine::DecorationTime(std::max(0.0, local)) : std::max(0.0, local);
    // Three loops of 0.5 at local 1.2 give index 2, loopTime 0.2 and t = 0.4; a finished tween
    // gets the end of its last loop.
    double loopTime = finished ? duration : played < duration ? played : n.LoopTime(played);
    int loopIndex = finished ? std::max(0, n.Loops - 1) : int(played / duration);
    if (!finished && loopTime + kEpsilon >= duration) loopTime = duration;  // snap the loop end
    if (n.Kind == kSequence) {
        if (!finished && loopIndex > n.CurrentLoop) {
            // Play the previous loop out to its end before starting the next one.
            SeekSequence(n, duration);
            if (!nodes[slot].Alive) return true;
            Rewind(nodes[slot]);
            nodes[slot].CurrentLoop = loopIndex;
        }
        SeekSequence(nodes[slot], loopTime);
        return finished;
    }
    float t = float(loopTime / duration);
    // Odd loops run backwards, so two Yoyo loops end at the start value.
    if (n.Loop == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
    Evaluate(n, t);
    return finished;
}

void TweenManager::Update(float deltaTime) {
    // Generations are captured first: a tween made during this update in a reused slot waits
    // for the next frame like any other new tween.
    scratch.clear();
    for (uint32_t slot : roots) scratch.push_back({slot, nodes[slot].Generation});
    for (auto [slot, generation] : scratch) {
        Node& n = nodes[slot];
        // A callback earlier in this update may have killed the tween, put it in a sequence or
        // reused its slot.
        if (!n.Alive || n.InSequence || n.Generation != generation) continue;
        const bool finished = Seek(slot, n.Elapsed + deltaTime);
        if (!finished || !nodes[slot].Alive || nodes[slot].Generation != generation) continue;
        // Taken out before Release clears it, and run last, when the handle is already inactive
        // and the slot free for reuse.
        std::function<void()> done = std::move(nodes[slot].Complete);
        Release(slot);
        if (done) done();
    }
    // Swept after the loop; a slot reused meanwhile is alive and stays listed.
    std::erase_if(roots, [this](uint32_t slot) {
        Node& n = nodes[slot];
        if (n.Alive && !n.InSequence) return false;
        n.Rooted = false;
        return true;
    });
}

// Seconds until a root tween next changes something: 0 means the next frame, Engine::Never that
// nothing but decorations is due. Children are reached through their sequence.
double TweenManager::NextChangeIn() const {
    double next = Engine::Never;
    for (uint32_t slot : roots) {
        const Node& n = nodes[slot];
        if (!n.Alive || n.InSequence) continue;
        const double local = n.Elapsed - n.Delay;
        // Still in its delay: an Elapsed of 0.2 in a delay of 0.5 gives 0.3.
        next = std::min(next, local + kEpsilon < 0 ? -local : NextChangeAt(n, local));
        if (next <= 0) return 0;
    }
    return next;
}

double TweenManager::NextChangeAt(const Node& n, double local) const {
    if (n.Kind == kCallback) return 0;  // fires on the frame it is reached
    // An endless plain tween asks the engine for a wake-up at its next step instead, and so does
    // not shorten the result.
    if (n.Kind != kSequence && n.Loops < 0 && n.Duration > 0) {
        Engine::Current().WakeForDecorationIn(Engine::UntilNextDecorationStep(local));
        return Engine::Never;
    }
    if (n.Kind != kSequence) return 0;
    if (n.Duration <= 0) return 0;
    // Within the loop under way: the soonest of a step starting, a running step, and the loop's end.
    const double loopTime = n.Loops == 1 ? local : std::fmod(std::max(0.0, local), double(n.Duration));
    double next = std::max(0.0, double(n.Duration) - loopTime);
    for (const Child& c : n.Children) {
        if (c.Done || c.Slot >= nodes.size()) continue;
        const Node& child = nodes[c.Slot];
        if (!child.Alive || child.Generation != c.Generation) continue;
        const double childLocal = loopTime - c.Start - child.Delay;
        // A Delay of 2 s that is at 0.5 finds both the loop's end and its callback 1.5 away.
        next = std::min(next, childLocal + kEpsilon < 0 ? -childLocal : NextChangeAt(child, childLocal));
        if (next <= 0) return 0;
    }
    return next;
}

}  // namespace chainfall::platform
