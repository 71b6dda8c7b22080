/*
 * Turns asset keys into shared, reference-counted loads whose results reach requests only from a
 * per-frame tick. A request takes a reference on its key and either joins the entry's waiters or,
 * if the asset is already loaded or the key cannot be served, queues a pending item. Tick first
 * settles loads from the main thread or the worker, then delivers them, then delivers pending
 * items from earlier frames. Entries, pending items and conditions are touched on the main thread
 * alone; a worker job shares just its slot. Releasing a request returns its references, and the
 * last one makes the entry forget the asset.
 */
#include "engine/assets/AssetRegistry.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/TextResources.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <mutex>

namespace Engine {

namespace {

// The newest registry. Each one remembers its predecessor, so nested registries restore it as they
// are destroyed.
AssetRegistry* current = nullptr;

} // namespace

// Meeting point of a worker job and the tick. The mutex guards both other fields, and the outcome
// may be read only once ready is true.
struct AssetRegistry::WorkerSlot {
    std::mutex mutex;
    bool ready = false;
    Outcome outcome;
};

// Everything known about one key. While loaded is true, asset is set; while loading is true, the
// tick polls the entry. An awaited entry can have waiters without loading, because no loader
// exists yet.
struct AssetRegistry::Entry {
    std::string key;
    // A placeholder, since type_index has no default constructor; both registration paths
    // overwrite it.
    std::type_index type = std::type_index(typeid(void));
    UntypedLoader loader;
    LoadThread thread = LoadThread::Main;
    // Not on the device yet: loads wait for a loader to be registered.
    bool awaited = false;
    // Keeps several requests for an awaited key from calling fetch more than once. Unavailable
    // clears it so that a later request can try again.
    bool fetchAsked = false;
    std::function<void()> fetch;

    std::shared_ptr<void> asset;
    bool loaded = false;
    bool loading = false;
    // Counts requests still waiting for the load as well as those already served.
    int references = 0;
    int loads = 0;

    // The load in flight.
    int startFrame = 0;
    double startTime = 0.0;
    // Set as soon as the result is known, which can be some frames before an artificial delay lets
    // it be delivered.
    std::optional<Outcome> outcome;
    // Owned jointly with the job, so the job can still write its result after the entry has let
    // go.
    std::shared_ptr<WorkerSlot> slot;
    // Weak, so the registry does not keep a request alive; delivery skips those that have gone.
    std::vector<std::weak_ptr<AssetOperation>> waiters;
};

void ReleaseAssetOperation(const std::shared_ptr<AssetOperation>& operation) {
    if (AssetRegistry* registry = AssetRegistry::Current()) {
        registry->Release(operation);
    }
}

AssetRegistry::AssetRegistry(Runtime& runtime) : previous(current) {
    current = this;
    tick = runtime.InputHook().AddListener([this] { Tick(); });
}

AssetRegistry::~AssetRegistry() {
    if (current == this) {
        current = previous;
    }
}

AssetRegistry* AssetRegistry::Current() { return current; }

void AssetRegistry::RegisterUntyped(const std::string& key, std::type_index type, UntypedLoader loader,
                                    LoadThread thread) {
    // Indexing creates an empty pointer for a new key, which the next lines fill in.
    std::unique_ptr<Entry>& entry = entries[key];
    if (!entry) {
        entry = std::make_unique<Entry>();
        entry->key = key;
    }
    entry->type = type;
    entry->loader = std::move(loader);
    entry->thread = thread;
    // The reference count is left alone: earlier requests still list this key and will give their
    // references back later.
    entry->asset.reset();
    entry->loaded = false;
    // Read before the flag is cleared, because it decides below whether waiting requests need a
    // load started for them.
    const bool arrived = entry->awaited;
    entry->awaited = false;
    entry->fetch = nullptr;
    if (arrived && !entry->waiters.empty() && !entry->loading) {
        StartLoad(*entry);
    }
}

void AssetRegistry::RegisterAwaitedUntyped(const std::string& key, std::type_index type, std::function<void()> fetch) {
    std::unique_ptr<Entry>& entry = entries[key];
    if (!entry) {
        entry = std::make_unique<Entry>();
        entry->key = key;
    }
    entry->type = type;
    entry->loader = nullptr;
    entry->asset.reset();
    entry->loaded = false;
    entry->awaited = true;
    entry->fetchAsked = false;
    entry->fetch = std::move(fetch);
}

void AssetRegistry::Fetch(Entry& entry) {
    if (!entry.awaited || entry.fetchAsked) {
        return;
    }
    // Set before the call, since fetch may report Unavailable at once, which clears the flag
    // again. Setting it afterwards would block the next attempt.
    entry.fetchAsked = true;
    if (entry.fetch) {
        // A copy: a fetch that arrives at once registers the key, which drops the original.
        const std::function<void()> fetch = entry.fetch;
        fetch();
    }
}

void AssetRegistry::Unavailable(const std::string& key, const std::string& reason) {
    const auto found = entries.find(key);
    if (found == entries.end() || !found->second->awaited) {
        return;
    }
    Entry& entry = *found->second;
    // The entry stays awaited. If only Prefetch asked for it, nobody is waiting and clearing this
    // flag is all that is needed.
    entry.fetchAsked = false;
    if (entry.waiters.empty() || entry.loading) {
        return;
    }
    // Delivered like a failed load, in a later tick.
    entry.loading = true;
    entry.startFrame = Time::FrameCount();
    entry.startTime = Time::UnscaledNow();
    entry.slot.reset();
    // With the outcome already present, Settle runs no loader and just waits for the next frame.
    entry.outcome = Outcome{nullptr, reason};
}

void AssetRegistry::Prefetch(const std::string& key) {
    const auto found = entries.find(key);
    if (found != entries.end()) {
        Fetch(*found->second);
    }
}

bool AssetRegistry::IsAwaited(const std::string& key) const {
    const auto found = entries.find(key);
    return found != entries.end() && found->second->awaited;
}

void AssetRegistry::RegisterTemplate(const std::string& key, std::shared_ptr<Template> original) {
    // The loader captures the template, so it outlives the last released reference and a later
    // load hands out the same one.
    RegisterValue<Template>(key, std::move(original));
}

void AssetRegistry::RegisterText(const std::string& key, const std::string& resourceName) {
    // The resource is looked up at each load rather than here, so a missing one shows up as a
    // failed load.
    Register<std::string>(key, [resourceName](std::string& error) -> std::shared_ptr<std::string> {
        std::optional<std::string> text = TextResources::Load(resourceName);
        if (!text) {
            error = "no text resource '" + resourceName + "'";
            return nullptr;
        }
        return std::make_shared<std::string>(std::move(*text));
    });
}

void AssetRegistry::RegisterAudioFile(const std::string& key, const std::string& path) {
    // Settled here, on the main thread, rather than by the worker that loads it.
    const AudioClip::Decoding decoding = AudioSystem::LoadDecoding();
    Register<const AudioClip>(
        key, [path, decoding](std::string& error) { return AudioClip::LoadFile(path, &error, decoding); },
        LoadThread::Worker);
}

void AssetRegistry::RegisterPicture(const std::string& key, std::function<Image()> draw) {
    // Uses the default main-thread loading; draw runs anew for each load, not at registration.
    Register<Texture>(key, [draw](std::string& error) -> std::shared_ptr<Texture> {
        Image image = draw();
        if (image.Empty()) {
            error = "the picture is empty";
            return nullptr;
        }
        return Texture::Create(std::move(image));
    });
}

bool AssetRegistry::IsRegistered(const std::string& key) const { return entries.count(key) != 0; }

// Drops repeated keys but keeps first-seen order, so a, b, a gives a, b. Each request then holds
// one reference per key, and its results line up with this order.
std::vector<std::string> AssetRegistry::Union(const std::vector<AssetReference>& references) {
    std::vector<std::string> keys;
    for (const AssetReference& reference : references) {
        if (std::find(keys.begin(), keys.end(), reference.key) == keys.end()) {
            keys.push_back(reference.key);
        }
    }
    return keys;
}

std::shared_ptr<AssetOperation> AssetRegistry::Request(std::vector<std::string> keys, std::type_index type,
                                                       AssetOperation::ItemCallback callback) {
    auto operation = std::make_shared<AssetOperation>(std::move(keys));
    operation->itemCallback = std::move(callback);
    if (operation->Keys().empty()) {
        // An empty list has no key to complete it, so an item with an empty key makes the tick
        // finish it in a later frame.
        pending.push_back({operation, std::string(), Time::FrameCount(), std::string()});
        return operation;
    }
    for (const std::string& key : operation->Keys()) {
        RequestKey(operation, key, type);
    }
    return operation;
}

void AssetRegistry::RequestKey(const std::shared_ptr<AssetOperation>& operation, const std::string& key,
                               std::type_index type) {
    const int frame = Time::FrameCount();
    const auto found = entries.find(key);
    if (found == entries.end()) {
        // This and the type mismatch below return before a reference is taken, so a request never
        // has to release a key it could not use.
        pending.push_back({operation, key, frame, "no asset is registered under this key"});
        return;
    }
    Entry& entry = *found->second;
    if (entry.type != type) {
        pending.push_back({operation, key, frame, "the asset is of another type than asked for"});
        return;
    }
    ++entry.references;
    // Recorded together with the count above; Release and failed deliveries use this list to
    // return exactly what was taken.
    operation->heldKeys.push_back(key);
    if (entry.loaded) {
        pending.push_back({operation, key, frame, std::string()});
        return;
    }
    // Must come before Fetch: a fetch that registers the key at once starts the load only if it
    // finds a waiter.
    entry.waiters.push_back(operation);
    if (entry.awaited) {
        Fetch(entry);
        return;
    }
    if (!entry.loading) {
        StartLoad(entry);
    }
}

// Marks the entry as in flight and clears what an earlier load left. Callers check that no load is
// running.
void AssetRegistry::StartLoad(Entry& entry) {
    entry.loading = true;
    entry.startFrame = Time::FrameCount();
    entry.startTime = Time::UnscaledNow();
    entry.outcome.reset();
    entry.slot.reset();
    const auto condition = conditions.find(entry.key);
    if (condition != conditions.end() && condition->second.failure) {
        // An artificial failure is fixed when the load starts; the loader is not run and the load
        // is not counted.
        entry.outcome = Outcome{nullptr, *condition->second.failure};
        return;
    }
    ++entry.loads;
    if (entry.thread == LoadThread::Worker) {
        auto slot = std::make_shared<WorkerSlot>();
        entry.slot = slot;
        // The job gets its own copy of the loader and a share of the slot, so it never reads the
        // entry, which the main thread may change meanwhile.
        worker.Submit([slot, loader = entry.loader] {
            // Runs outside the lock, so a tick polling the slot waits at most for the short
            // hand-over below.
            Outcome outcome = loader();
            const std::lock_guard<std::mutex> lock(slot->mutex);
            slot->outcome = std::move(outcome);
            slot->ready = true;
        });
    }
    // Main-thread loaders run in the next frame's tick, so the asking code never waits on one.
}

void AssetRegistry::Tick() {
    const int frame = Time::FrameCount();
    const double now = Time::UnscaledNow();

    struct Finished {
        std::string key;
        Outcome outcome;
        std::vector<std::weak_ptr<AssetOperation>> waiters;
    };
    // Results and waiters are moved out of the entries before any callback runs. A callback asking
    // for the same key then finds it loaded, or starts a fresh load after a failure.
    std::vector<Finished> finished;
    for (auto& [key, entry] : entries) {
        if (entry->loading && Settle(*entry, frame, now)) {
            finished.push_back({key, std::move(*entry->outcome), std::move(entry->waiters)});
            entry->outcome.reset();
            entry->waiters.clear();
        }
    }

    std::vector<Pending> due;
    std::vector<Pending> later;
    // Only items from earlier frames are due: one queued in frame 10 is delivered in frame 11 at
    // the earliest. Those queued by callbacks below land in the new pending list.
    for (Pending& item : pending) {
        (item.requestFrame < frame ? due : later).push_back(std::move(item));
    }
    pending = std::move(later);

    // Callbacks below may ask for more loads; everything they touch is settled above.
    for (Finished& done : finished) {
        if (!done.outcome.asset) {
            Log::Error("Failed to load asset '" + done.key + "': " + done.outcome.error);
        }
        for (const std::weak_ptr<AssetOperation>& waiter : done.waiters) {
            const std::shared_ptr<AssetOperation> operation = waiter.lock();
            if (!operation || operation->Released()) {
                continue;
            }
            if (!done.outcome.asset) {
                // A failed key holds nothing; only the loaded ones need releasing.
                std::vector<std::string>& held = operation->heldKeys;
                const auto place = std::find(held.begin(), held.end(), done.key);
                if (place != held.end()) {
                    // Taken off the list as the reference is dropped, so a later Release of the
                    // request does not return it twice.
                    held.erase(place);
                    DropReference(done.key);
                }
            }
            operation->Deliver(done.key, done.outcome.asset, done.outcome.error);
        }
    }
    for (const Pending& item : due) {
        const std::shared_ptr<AssetOperation> operation = item.operation.lock();
        if (!operation || operation->Released()) {
            continue;
        }
        if (item.key.empty() && operation->Keys().empty()) {
            operation->Finish();
            continue;
        }
        if (!item.failure.empty()) {
            Log::Error("Failed to load asset '" + item.key + "': " + item.failure);
            operation->Deliver(item.key, nullptr, item.failure);
            continue;
        }
        // Looked up again because registering the key anew since the request makes the entry
        // forget its asset.
        const auto found = entries.find(item.key);
        const bool present = found != entries.end() && found->second->loaded;
        operation->Deliver(item.key, present ? found->second->asset : nullptr,
                           present ? std::string() : "the asset was unloaded before it was delivered");
    }
}

// Returns true once the load in flight is over, with its outcome left for the caller to take.
// Until then it can be called each frame: a stored outcome keeps the loader from running twice.
bool AssetRegistry::Settle(Entry& entry, int frame, double now) {
    if (!entry.outcome) {
        if (entry.thread == LoadThread::Main) {
            if (frame <= entry.startFrame) {
                return false;
            }
            entry.outcome = entry.loader ? entry.loader() : Outcome{nullptr, "no loader"};
        } else if (entry.slot) {
            const std::lock_guard<std::mutex> lock(entry.slot->mutex);
            if (!entry.slot->ready) {
                return false;
            }
            entry.outcome = std::move(entry.slot->outcome);
        }
    }
    const auto condition = conditions.find(entry.key);
    // Counted from the start frame, with a minimum of 1: a load started in frame 10 with a delay
    // of 3 frames ends in frame 13 at the earliest, and with 0 in frame 11. Delays are read on
    // each call, so a change affects loads already running.
    const int frames = condition != conditions.end() ? std::max(1, condition->second.frames) : 1;
    const double seconds = condition != conditions.end() ? condition->second.seconds : 0.0;
    // A microsecond of clock rounding is forgiven, as the routine waits do.
    if (frame < entry.startFrame + frames || now + 1e-6 < entry.startTime + seconds) {
        return false;
    }
    entry.loading = false;
    entry.slot.reset();
    // If every request was released during the load, the asset is not kept.
    if (entry.outcome->asset && entry.references > 0) {
        entry.asset = entry.outcome->asset;
        entry.loaded = true;
    }
    return true;
}

void AssetRegistry::DropReference(const std::string& key) {
    const auto found = entries.find(key);
    if (found == entries.end()) {
        return;
    }
    Entry& entry = *found->second;
    // At zero the entry forgets the asset but stays registered, so the next request loads it
    // again.
    entry.references = std::max(0, entry.references - 1);
    if (entry.references == 0) {
        entry.loaded = false;
        entry.asset.reset();
    }
}

void AssetRegistry::Release(const std::shared_ptr<AssetOperation>& operation) {
    if (!operation) {
        return;
    }
    if (operation->released) {
        Log::Warning("Asset handle released twice");
        return;
    }
    operation->released = true;
    // A released request must not keep its assets alive either.
    for (std::shared_ptr<void>& result : operation->results) {
        result.reset();
    }
    // Taken out of the operation first, leaving it with no references to give back.
    const std::vector<std::string> held = std::move(operation->heldKeys);
    operation->heldKeys.clear();
    for (const std::string& key : held) {
        DropReference(key);
    }
}

GameObject* AssetRegistry::Instantiate(const AssetHandle<Template>& handle, Vector3 position, Quaternion rotation,
                                       Transform* parent) {
    const std::shared_ptr<Template> original = handle.Result();
    if (!original) {
        const std::string key = handle.Operation() && !handle.Operation()->Keys().empty()
                                    ? handle.Operation()->Keys().front()
                                    : std::string("(no request)");
        Log::Error("Cannot instantiate asset '" + key + "': it is not loaded");
        return nullptr;
    }
    return &original->Instantiate(position, rotation, parent);
}

GameObject* AssetRegistry::Instantiate(const AssetReference& reference, Vector3 position, Quaternion rotation,
                                       Transform* parent) {
    const auto found = entries.find(reference.key);
    // The type check is what makes the unchecked cast below valid. No reference is taken here, so
    // the caller needs a request that keeps the key loaded.
    if (found == entries.end() || !found->second->loaded || found->second->type != TypeOf<Template>()) {
        Log::Error("Cannot instantiate asset '" + reference.key + "': no template of that key is loaded");
        return nullptr;
    }
    return &std::static_pointer_cast<Template>(found->second->asset)->Instantiate(position, rotation, parent);
}

InstanceHandle AssetRegistry::InstantiateAsync(const AssetReference& reference, Vector3 position,
                                               Quaternion rotation, Transform* parent) {
    auto state = std::make_shared<InstanceHandle::State>();
    AssetHandle<Template> load = LoadAssetAsync<Template>(reference);
    state->load = load.Operation();
    // Remembered separately, because an empty parent handle later could mean either that none was
    // asked for or that it was destroyed.
    const bool parented = parent != nullptr;
    const Handle<GameObject> parentObject = parented ? Handle<GameObject>(parent->GameObject()) : Handle<GameObject>();
    // Weak, so the callback stored in the load does not keep the state alive; if the state is gone
    // when the load completes, nothing is built.
    const std::weak_ptr<InstanceHandle::State> watched = state;
    load.OnCompleted([watched, position, rotation, parented, parentObject, key = reference.key](
                         const AssetHandle<Template>& loaded) {
        const std::shared_ptr<InstanceHandle::State> instance = watched.lock();
        if (!instance || instance->released) {
            return;
        }
        instance->done = true;
        // Assumed failed until the instance exists, so both early returns below leave the right
        // status.
        instance->status = AssetStatus::Failed;
        const std::shared_ptr<Template> original = loaded.Result();
        if (!original) {
            return; // the load failure is logged already
        }
        if (parented && !parentObject) {
            Log::Error("Cannot instantiate asset '" + key + "': its parent was destroyed while it loaded");
            return;
        }
        Transform* under = parented ? &parentObject->Transform() : nullptr;
        instance->instance = original->Instantiate(position, rotation, under);
        instance->status = AssetStatus::Succeeded;
    });
    return InstanceHandle(state);
}

void AssetRegistry::SetArtificialDelay(const std::string& key, double seconds, int frames) {
    // Changes only the delay; an artificial failure set on the same key stays, and is then held
    // back by this delay too.
    conditions[key].seconds = seconds;
    conditions[key].frames = frames;
}

void AssetRegistry::SetArtificialFailure(const std::string& key, std::string reason) {
    conditions[key].failure = reason.empty() ? std::string("artificial failure") : std::move(reason);
}

void AssetRegistry::ClearArtificialConditions() { conditions.clear(); }

int AssetRegistry::ReferenceCount(const std::string& key) const {
    const auto found = entries.find(key);
    return found != entries.end() ? found->second->references : 0;
}

// Counts loads when they start, so a main-thread loader is included a frame before it runs.
int AssetRegistry::LoadCount(const std::string& key) const {
    const auto found = entries.find(key);
    return found != entries.end() ? found->second->loads : 0;
}

bool AssetRegistry::IsLoaded(const std::string& key) const {
    const auto found = entries.find(key);
    return found != entries.end() && found->second->loaded;
}

} // namespace Engine
