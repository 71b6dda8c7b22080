/*
 * Runs jobs one after another on a background thread, or on the caller's thread when none can be
 * had. Submit queues a job under the mutex and wakes Run, which sleeps until there is work or the
 * destructor sets stopping. After a failed thread start runInline stays set, and later jobs bypass
 * the queue.
 */
#include "engine/assets/AssetWorker.h"

#include "engine/core/Log.h"

#include <system_error>

namespace Engine {

AssetWorker::~AssetWorker() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
}

void AssetWorker::Submit(std::function<void()> job) {
    if (runInline) {
        job();
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(std::move(job));
        if (!thread.joinable() && !StartThread()) {
            // No thread has ever started here, so the job just queued is the only one; it is taken
            // back and run before Submit returns.
            std::function<void()> queued = std::move(jobs.back());
            jobs.pop_back();
            queued();
            return;
        }
    }
    wake.notify_one();
}

bool AssetWorker::StartThread() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A web build without threads: decoding on the main thread is the plan, not a fault.
    runInline = true;
    return false;
#else
    try {
        thread = std::thread([this] { Run(); });
        return true;
    } catch (const std::system_error& failure) {
        // A system out of threads still loads, just on the main thread.
        Log::Warning(std::string("Asset worker unavailable, decoding on the main thread: ") + failure.what());
        runInline = true;
        return false;
    }
#endif
}

void AssetWorker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) {
                return;
            }
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        // Called with the lock released, so Submit can queue more while a long job works.
        job();
    }
}

} // namespace Engine
