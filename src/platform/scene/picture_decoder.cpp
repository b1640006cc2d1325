/*
 * Runs picture decoding on a worker thread fed by a queue. ask adds a job and wakes the worker,
 * which decodes it and leaves the result for takeDone to collect. One mutex guards the queue, the
 * results and the stop flag.
 */
#include "platform/scene/picture_decoder.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kDecodeOnThread = false;
#else
constexpr bool kDecodeOnThread = true;
#endif
}  // namespace

PictureDecoder::Done PictureDecoder::decode(const Job& job) {
    Done done;
    done.id = job.id;
    const double cpu = Sprite::threadCpuSeconds();
    done.ok = job.renderer->decodePicture(job.raster.file, job.raster.width, job.raster.height, done.image, done.why);
    done.cpuSeconds = Sprite::threadCpuSeconds() - cpu;
    return done;
}

void PictureDecoder::ask(size_t id, const Renderer& renderer, const Sprite::Raster& raster) {
    const Job job{id, &renderer, raster};
    // Without threads the result is ready as soon as ask returns.
    if (!kDecodeOnThread) {
        mDone.push_back(decode(job));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mJobs.push_back(job);
        // A stop leaves the flag set; clearing it lets a new thread start below.
        mStopping = false;
    }
    if (!mThread.joinable()) mThread = std::thread(&PictureDecoder::work, this);
    mWake.notify_one();
}

std::vector<PictureDecoder::Done> PictureDecoder::takeDone() {
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<Done> out;
    out.swap(mDone);
    return out;
}

void PictureDecoder::stop() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
        mJobs.clear();
    }
    mWake.notify_one();
    // Joined without holding the mutex, which the worker needs in order to finish.
    if (mThread.joinable()) mThread.join();
    std::lock_guard<std::mutex> lock(mMutex);
    mDone.clear();
}

void PictureDecoder::work() {
#ifdef __linux__
    // Drawing (the GL driver's own threads, on a CPU renderer) wins the cores;
    // decoding takes what it leaves.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [&] { return mStopping || !mJobs.empty(); });
        if (mStopping) return;
        const Job job = mJobs.front();
        mJobs.pop_front();
        // Unlocked while decoding, so ask and takeDone need not wait for a picture.
        lock.unlock();
        Done done = decode(job);
        lock.lock();
        // A stop during the decode drops its result.
        if (!mStopping) mDone.push_back(std::move(done));
    }
}
