/*
 * Owns the coroutine frames of started routines and resumes them in two passes, one per frame and
 * one at the end of the frame. Start runs the first step at once; later, each pass asks Ready
 * whether a wait is over and Step resumes the routine. A frame cannot be destroyed while it
 * executes, so stopping a running routine only marks it, and Finish destroys it after the step.
 * Finished entries keep their place with an empty handle until Compact removes them outside all
 * passes.
 */
#include "engine/core/RoutineScheduler.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Entry {
    std::uint64_t id;
    const Behaviour* key;  // the owner's address, for the count of routines per owner
    Ref<Behaviour> owner;  // a routine that destroys its own owner outlives it until its step ends
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
};

struct SchedulerState {
    // Held by pointer so that an Entry reference survives the vector growing when a step starts
    // another routine.
    std::vector<std::unique_ptr<Entry>> entries;
    // Starts at 1 because Start returns 0 when it was given an empty routine.
    std::uint64_t nextId = 1;
    std::uint64_t endOfFrameTick = 0;
    int passes = 0;
    // Lets StopAll skip the scan for the many owners without routines.
    std::unordered_map<const Behaviour*, int> perOwner;
};

SchedulerState& State() {
    static SchedulerState* state = new SchedulerState;
    return *state;
}

enum class Pass { Frame, EndOfFrame };

bool Ready(RoutineWait& wait, Pass pass) {
    using Kind = RoutineWait::Kind;
    // A wait begun at tick 7 is due in the pass that raises the tick to 8; one begun during that
    // pass notes 8 and waits for 9.
    if (wait.kind == Kind::EndOfFrame) return pass == Pass::EndOfFrame && wait.endOfFrameTick < State().endOfFrameTick;
    // Even a wait of zero seconds begun in frame 20 is not over before frame 21.
    if (pass != Pass::Frame || Time::frameCount() <= wait.frame) return false;
    switch (wait.kind) {
        case Kind::NextFrame: return true;
        case Kind::ScaledSeconds: return Time::timeAsDouble() + Time::kDueTolerance >= wait.until;
        case Kind::RealSeconds: return Time::realtimeAsDouble() + Time::kDueTolerance >= wait.until;
        case Kind::Condition: return wait.done();
        default: return false;
    }
}

// Resumes the innermost awaited routine when its wait is over; true once handle has ended.
bool Step(Routine::Handle handle, Pass pass) {
    RoutineWait& wait = handle.promise().wait;
    if (wait.kind == RoutineWait::Kind::Nested) {
        auto nested = Routine::Handle::from_address(wait.nested.address());
        // When the nested routine ends, control falls through and the awaiting one goes on in the
        // same pass.
        if (!Step(nested, pass)) return false;
    } else if (!Ready(wait, pass)) {
        return false;
    }
    // Reset before resuming, because the routine writes its next wait while it runs; a later reset
    // would wipe that out.
    wait = {};
    handle.resume();
    return handle.done();
}

// Must come before Finish, since the exception lives in the promise and goes with the frame. A
// nested routine's failure gets here only if the routines awaiting it let it through.
void Report(const Entry& entry) {
    std::exception_ptr error = entry.handle.promise().exception;
    if (!error) return;
    std::string owner = entry.owner ? entry.owner->Name() : std::string("a destroyed object");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogError("[Routine] A routine of '" + owner + "' failed: " + e.what());
    } catch (...) {
        Debug::LogError("[Routine] A routine of '" + owner + "' failed");
    }
}

void Finish(Entry& entry) {
    // An empty handle means already finished, so a repeated call neither destroys twice nor lowers
    // the owner's count again.
    if (!entry.handle) return;
    entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
    auto& perOwner = State().perOwner;
    if (auto it = perOwner.find(entry.key); it != perOwner.end() && --it->second <= 0) perOwner.erase(it);
}

void Compact(SchedulerState& state) {
    // Passes walk by index and hold references to entries, so nothing is erased until the
    // outermost one ends.
    if (state.passes > 0) return;
    std::erase_if(state.entries, [](const std::unique_ptr<Entry>& entry) { return !entry->handle; });
}

// Runs one step of an entry, destroying it when it ends or was stopped meanwhile.
void Resume(Entry& entry, Pass pass) {
    entry.running = true;
    bool ended = Step(entry.handle, pass);
    entry.running = false;
    if (ended) Report(entry);
    if (ended || entry.stopped) Finish(entry);
}

void RunPass(Pass pass) {
    SchedulerState& state = State();
    ++state.passes;
    // Routines started during the pass are appended and wait for a later pass.
    std::size_t count = state.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *state.entries[i];
        // The running test keeps a pass begun from inside a routine's step from resuming that same
        // routine.
        if (entry.handle && !entry.running && !entry.stopped) Resume(entry, pass);
    }
    --state.passes;
    Compact(state);
}

Entry* FindEntry(std::uint64_t id) {
    for (auto& entry : State().entries)
        if (entry->id == id) return entry.get();
    return nullptr;
}

}  // namespace

std::uint64_t RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    SchedulerState& state = State();
    auto entry = std::make_unique<Entry>(Entry{state.nextId++, owner, Ref<Behaviour>(owner), routine.Release()});
    // An empty routine is turned away before it is counted or listed.
    if (!entry->handle) return 0;
    Entry& ref = *entry;
    std::uint64_t id = ref.id;
    ++state.perOwner[owner];
    state.entries.push_back(std::move(entry));
    ++state.passes;  // the entry must not go while its first step runs
    ref.running = true;
    ref.handle.resume();
    ref.running = false;
    --state.passes;
    bool ended = ref.handle.done();
    if (ended) Report(ref);
    // The first step may have stopped its own routine; Stop could only mark it then, so it is
    // destroyed here.
    if (ended || ref.stopped) Finish(ref);
    Compact(state);
    return id;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    Entry* entry = FindEntry(id);
    if (!entry || !entry->handle) return;
    entry->stopped = true;
    // A routine that stops itself is destroyed once its step returns.
    if (!entry->running) Finish(*entry);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    // The count drops in Finish, so an owner stays listed until its last frame is destroyed.
    if (!State().perOwner.count(owner)) return;
    for (auto& entry : State().entries) {
        if (entry->key != owner || !entry->handle) continue;
        entry->stopped = true;
        // Finish leaves the entry in the vector, so this loop is not disturbed.
        if (!entry->running) Finish(*entry);
    }
}

bool RoutineScheduler::IsRunning(std::uint64_t id) {
    Entry* entry = FindEntry(id);
    return entry && entry->handle && !entry->stopped;
}

void RoutineScheduler::RunFramePass() { RunPass(Pass::Frame); }

void RoutineScheduler::RunEndOfFramePass() {
    // Raised before the pass, so that waits noted earlier compare as older and come due.
    ++State().endOfFrameTick;
    RunPass(Pass::EndOfFrame);
}

std::uint64_t RoutineScheduler::EndOfFrameTick() { return State().endOfFrameTick; }

// nextId keeps counting, so an id from before the reset cannot name a routine started after it.
void RoutineScheduler::Reset() {
    SchedulerState& state = State();
    for (auto& entry : state.entries) {
        if (!entry->running) Finish(*entry);
    }
    state.entries.clear();
    state.perOwner.clear();
}

}  // namespace engine
