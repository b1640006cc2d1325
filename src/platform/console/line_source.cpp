/*
 * Hands out lines either by reading the stream directly or from a queue that a background thread
 * fills. In the threaded case the mutex guards the queue and the end flag, and both sides share
 * one State.
 */
#include "platform/console/line_source.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

bool LineSource::open(const std::string& path, bool threaded) {
    State& s = *mState;
    if (path == "-") {
        s.in = &std::cin;
    } else {
        auto file = std::make_unique<std::ifstream>(path);
        if (!*file) return false;
        s.in = file.get();
        s.file = std::move(file);
    }
    mThreaded = threaded;
    if (mThreaded) {
        // The thread holds its own shared pointer to the State, so the stream, queue and mutex
        // stay alive even after the source is gone.
        std::thread([state = mState] {
            std::string line;
            while (std::getline(*state->in, line)) {
                std::lock_guard lock(state->mutex);
                state->queue.push_back(line);
            }
            // Set after the last line is queued; lines may still be waiting, so finished() also
            // checks the queue.
            std::lock_guard lock(state->mutex);
            state->eof = true;
        }).detach();  // standard input may never end; the reader must not hold the process
    }
    return true;
}

bool LineSource::next(std::string& line, bool wait) {
    State& s = *mState;
    if (!mThreaded) {
        if (!s.in || !std::getline(*s.in, line)) {
            s.eof = true;
            return false;
        }
        return true;
    }
    for (;;) {
        {
            std::lock_guard lock(s.mutex);
            if (!s.queue.empty()) {
                line = std::move(s.queue.front());
                s.queue.pop_front();
                return true;
            }
            if (s.eof || !wait) return false;
        }
        // The lock is released before this sleep, so the reader can add a line meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool LineSource::finished() const {
    std::lock_guard lock(mState->mutex);
    return mState->eof && mState->queue.empty();
}
