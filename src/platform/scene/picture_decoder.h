#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

// Decodes pictures away from drawing, on a thread of its own, one at a time
// in the order asked: a large picture no longer stalls a frame. Where there
// are no threads (a browser), each is decoded when asked.
class PictureDecoder {
public:
    struct Done {
        size_t id = 0;
        bool ok = false;
        PictureImage image;
        std::string why;  // when not ok
        double cpuSeconds = 0;  // the decoding thread's
    };

    PictureDecoder() = default;
    ~PictureDecoder() { stop(); }
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Asks for a picture; `renderer` must outlive the job (see stop).
    void ask(size_t id, const Renderer& renderer, const Sprite::Raster& raster);
    std::vector<Done> takeDone();
    // Waits for the picture at hand and drops the rest.
    void stop();

private:
    struct Job {
        size_t id;
        const Renderer* renderer;
        Sprite::Raster raster;
    };
    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<Job> mJobs;
    std::vector<Done> mDone;
    bool mStopping = false;
    std::thread mThread;

    void work();
    static Done decode(const Job& job);
};
