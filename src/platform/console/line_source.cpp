#include "platform/console/line_source.h"

#include <chrono>
#include <iostream>

bool LineSource::open(const std::string& path, bool threaded) {
    if (path == "-") {
        mIn = &std::cin;
    } else {
        mFile = std::make_unique<std::ifstream>(path);
        if (!*mFile) return false;
        mIn = mFile.get();
    }
    mThreaded = threaded;
    if (mThreaded) {
        mReader = std::thread([this] {
            std::string line;
            while (std::getline(*mIn, line)) {
                std::lock_guard lock(mMutex);
                mQueue.push_back(line);
            }
            std::lock_guard lock(mMutex);
            mEof = true;
        });
        // Standard input may never end; the reader must not keep the process alive.
        mReader.detach();
    }
    return true;
}

LineSource::~LineSource() = default;

bool LineSource::next(std::string& line, bool wait) {
    if (!mThreaded) {
        if (!std::getline(*mIn, line)) {
            mEof = true;
            return false;
        }
        return true;
    }
    for (;;) {
        {
            std::lock_guard lock(mMutex);
            if (!mQueue.empty()) {
                line = std::move(mQueue.front());
                mQueue.pop_front();
                return true;
            }
            if (mEof || !wait) return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool LineSource::finished() const {
    std::lock_guard lock(mMutex);
    return mEof && mQueue.empty();
}
