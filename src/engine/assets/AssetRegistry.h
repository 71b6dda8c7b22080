#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetOperation.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/AssetStatus.h"
#include "engine/assets/AssetWorker.h"
#include "engine/assets/InstanceHandle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class GameObject;
class Image;
class Runtime;
class Template;
class Transform;

// Maps asset keys to loaders and hands out asynchronous, reference-counted loads.
//
// One registry lives beside the runtime (made after it, dropped before it) and is reachable
// through Current(). Loads complete in the runtime's input step (before Update) of a later
// frame, never inside the call that asked: at the earliest the next frame, after a
// main-thread loader ran, or when a worker job finished, and after any artificial delay.
// A key asked for while it loads joins that load; a loaded key is shared. Each request holds
// one reference to each of its keys; when the last is released the registry forgets the
// asset (holders of its shared pointer keep their copy alive). A failed load is logged, keeps
// nothing, and is tried afresh by the next request.
class AssetRegistry {
public:
    enum class LoadThread { Main, Worker };
    // Filled by a loader on failure (an empty asset without a reason is a failure too).
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(std::string& error)>;

    explicit AssetRegistry(Runtime& runtime);
    ~AssetRegistry();
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    static AssetRegistry* Current();

    // Registering a key again replaces its loader (and forgets a loaded copy). Worker loaders
    // must not touch scene objects or other main-thread state.
    template <class T>
    void Register(const std::string& key, Loader<T> loader, LoadThread thread = LoadThread::Main) {
        RegisterUntyped(key, TypeOf<T>(), Erase<T>(std::move(loader)), thread);
    }
    // A ready-made asset (still delivered a frame later, like any load).
    template <class T>
    void RegisterValue(const std::string& key, std::shared_ptr<T> value) {
        Register<T>(key, [value](std::string&) { return value; });
    }
    void RegisterTemplate(const std::string& key, std::shared_ptr<Template> original);
    // A text resource by name (TextResources); T = std::string.
    void RegisterText(const std::string& key, const std::string& resourceName);
    // A sound file decoded on the worker; T = const AudioClip.
    void RegisterAudioFile(const std::string& key, const std::string& path);
    // A picture drawn by code, turned into a texture; T = Texture.
    void RegisterPicture(const std::string& key, std::function<Image()> draw);
    // A key whose asset is not on the device yet (a download): its loads wait rather than
    // fail, and the first of them, or Prefetch, calls fetch once to bring it. Registering the
    // key with a loader later starts the loads that wait; Unavailable fails them, and the next
    // request calls fetch again.
    template <class T>
    void RegisterAwaited(const std::string& key, std::function<void()> fetch) {
        RegisterAwaitedUntyped(key, TypeOf<T>(), std::move(fetch));
    }
    void Unavailable(const std::string& key, const std::string& reason);
    // Asks an awaited key to be fetched now, before anything loads it; nothing for other keys.
    void Prefetch(const std::string& key);
    bool IsAwaited(const std::string& key) const;
    bool IsRegistered(const std::string& key) const;

    template <class T>
    AssetHandle<T> LoadAssetAsync(const AssetReference& reference) {
        return AssetHandle<T>(Request({reference.key}, TypeOf<T>(), nullptr));
    }
    // One handle for the list: each distinct key loads once; perItem runs for each asset that
    // loads (in completion order), and the handle completes when every key has succeeded or
    // failed, reading Failed if any did (the others stay loaded and in Results()).
    template <class T>
    AssetHandle<T> LoadAssetsAsync(const std::vector<AssetReference>& references,
                                   std::function<void(const std::shared_ptr<T>&)> perItem = nullptr,
                                   MergeMode mode = MergeMode::Union) {
        static_cast<void>(mode); // Union is the only merge the game asks for
        AssetOperation::ItemCallback callback;
        if (perItem) {
            callback = [perItem](const std::shared_ptr<void>& asset) { perItem(std::static_pointer_cast<T>(asset)); };
        }
        return AssetHandle<T>(Request(Union(references), TypeOf<T>(), std::move(callback)));
    }

    // Gives back the request's references; the handle (every copy) reads invalid from now on.
    // Releasing twice is logged and ignored.
    void Release(const std::shared_ptr<AssetOperation>& operation);

    // Builds the loaded template of a handle or key; null (logged) when it is not loaded.
    GameObject* Instantiate(const AssetHandle<Template>& handle, Vector3 position = Vector3::Zero(),
                            Quaternion rotation = Quaternion::Identity(), Transform* parent = nullptr);
    GameObject* Instantiate(const AssetReference& reference, Vector3 position = Vector3::Zero(),
                            Quaternion rotation = Quaternion::Identity(), Transform* parent = nullptr);

    // Loads the template of the key and builds an instance on a later frame (in the active
    // scene, or under parent if that still lives then). A failed load, or a parent destroyed
    // meanwhile, is logged and leaves no object.
    InstanceHandle InstantiateAsync(const AssetReference& reference, Vector3 position = Vector3::Zero(),
                                    Quaternion rotation = Quaternion::Identity(), Transform* parent = nullptr);

    // For tests: hold a key's loads back by seconds of unscaled time and/or frames, or make
    // them fail with the given reason.
    void SetArtificialDelay(const std::string& key, double seconds, int frames = 0);
    void SetArtificialFailure(const std::string& key, std::string reason);
    void ClearArtificialConditions();

    // References held on a key (0 when not loaded or unknown); how often its loader ran.
    int ReferenceCount(const std::string& key) const;
    int LoadCount(const std::string& key) const;
    bool IsLoaded(const std::string& key) const;

private:
    struct Outcome {
        std::shared_ptr<void> asset;
        std::string error;
    };
    using UntypedLoader = std::function<Outcome()>;
    struct WorkerSlot;
    struct Entry;
    struct Condition {
        double seconds = 0.0;
        int frames = 0;
        std::optional<std::string> failure;
    };
    struct Pending {
        std::weak_ptr<AssetOperation> operation;
        std::string key;
        int requestFrame = 0;
        std::string failure; // set: deliver as failed
    };

    template <class T>
    static std::type_index TypeOf() {
        return std::type_index(typeid(T*)); // the pointer keeps const apart from non-const
    }
    template <class T>
    static UntypedLoader Erase(Loader<T> loader) {
        return [loader = std::move(loader)]() {
            Outcome outcome;
            std::shared_ptr<T> asset = loader(outcome.error);
            if (asset) {
                outcome.asset = std::const_pointer_cast<void>(std::static_pointer_cast<const void>(asset));
                outcome.error.clear();
            } else if (outcome.error.empty()) {
                outcome.error = "the loader returned nothing";
            }
            return outcome;
        };
    }
    static std::vector<std::string> Union(const std::vector<AssetReference>& references);

    void RegisterUntyped(const std::string& key, std::type_index type, UntypedLoader loader, LoadThread thread);
    void RegisterAwaitedUntyped(const std::string& key, std::type_index type, std::function<void()> fetch);
    void Fetch(Entry& entry);
    std::shared_ptr<AssetOperation> Request(std::vector<std::string> keys, std::type_index type,
                                            AssetOperation::ItemCallback callback);
    void RequestKey(const std::shared_ptr<AssetOperation>& operation, const std::string& key, std::type_index type);
    void StartLoad(Entry& entry);
    void Tick();
    bool Settle(Entry& entry, int frame, double now);
    void DropReference(const std::string& key);

    std::map<std::string, std::unique_ptr<Entry>> entries;
    std::vector<Pending> pending;
    std::map<std::string, Condition> conditions;
    AssetWorker worker;
    Subscription tick;
    AssetRegistry* previous = nullptr;
};

} // namespace Engine
