#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

// One background thread that runs jobs in the order they were queued: heavy decoding off the
// frame loop. Jobs must not touch scene objects; they hand results back through their own
// synchronised slots, which the main thread collects. The thread starts with the first job and
// is joined on destruction (the running job finishes; queued ones are dropped).
class AssetWorker {
public:
    AssetWorker() = default;
    ~AssetWorker();
    AssetWorker(const AssetWorker&) = delete;
    AssetWorker& operator=(const AssetWorker&) = delete;

    void Submit(std::function<void()> job);

private:
    bool StartThread();
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    bool runInline = false; // no thread could be started: jobs run in Submit
    std::thread thread;
};

} // namespace Engine
