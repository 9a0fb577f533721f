#pragma once
// Decoding ahead: while the show's thread turns one decoded picture after another into a
// texture and a sprite, worker threads decode the next pictures of the same folder or
// list. The results come back in the order of the items, each when the show's thread asks
// for it. A bounded window keeps the memory in hand: a worker starts an item only while
// fewer than `window` items past the one the show's thread waits for are in hand. When the
// load ends early (Escape, or the show ending), the decodes in hand are asked to stop, so
// the show's thread never waits for pictures it will not show.
//
// The decode runs on the workers and must touch nothing the show's thread owns (the show's
// state, the engine, GL, the log, the memory count). Without workers every item is decoded
// on the show's thread when it is asked for, exactly as a plain loop would.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/pixmap.h"
#include "platform/system.h"
#include "show/pictures/picture_load.h"

namespace korvelle {

struct ShowState;

// The workers a load uses when the show leaves the choice to the machine: every core the
// process may run on but the show's own, at least one.
inline int DefaultDecodeWorkers() {
    const int cores = platform::UsableCores();
    return cores > 1 ? cores - 1 : 1;
}

// The workers the show's decodeWorkers setting asks for.
int DecodeWorkers(const ShowState& show);

// Items decoded and waiting, at most, for each worker.
inline constexpr std::size_t kDecodedPerWorker = 2;

// How often a taker waiting for an item is asked whether it gives up: the show's thread
// looks for Escape this often while it waits for a picture. Most pictures are decoded by
// then, and a press that comes while one is still decoding ends the load soon enough.
inline constexpr std::chrono::milliseconds kGiveUpAskPeriod{100};

template <class Result>
class DecodeAhead {
public:
    // The token asks the decode to end early: its result is then dropped unseen.
    using Decode = std::function<Result(std::size_t item, std::stop_token stop)>;

    // count items; workers 0 or less decodes on the asking thread.
    DecodeAhead(std::size_t count, Decode decode, int workers)
        : decode_(std::move(decode)), results_(count) {
        if (workers <= 0 || count == 0) return;
        const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(workers), count);
        window_ = threads * kDecodedPerWorker;
        for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
    }

    // Asks the decodes in the workers' hands to stop and waits for them to end; results not
    // taken are dropped.
    ~DecodeAhead() {
        stop_.request_stop();
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        workers_.clear();  // joins
    }

    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // The threads decoding ahead; 0 when items are decoded as they are asked for.
    std::size_t Workers() const { return workers_.size(); }

    // The result of the item, waiting for it when a worker has not finished it; what the
    // decode threw is thrown here. Items are taken in rising order; one passed over is
    // dropped. While a worker still decodes the item, giveUp (when given) is asked every
    // period, without the lock: when it answers true, the decodes in hand are asked to stop
    // and nothing is given. Without workers the item is decoded here, giveUp never asked.
    std::optional<Result> Take(std::size_t item, const std::function<bool()>& giveUp = {},
                               std::chrono::milliseconds period = kGiveUpAskPeriod) {
        if (workers_.empty()) return decode_(item, stop_.get_token());
        std::unique_lock lock(mutex_);
        wanted_ = std::max(wanted_, item);
        changed_.notify_all();
        const auto done = [&] { return results_[item].done; };
        if (!giveUp) changed_.wait(lock, done);
        while (!changed_.wait_for(lock, period, done)) {
            lock.unlock();
            if (giveUp()) {
                stop_.request_stop();
                return std::nullopt;
            }
            lock.lock();
        }
        Slot slot = std::move(results_[item]);
        results_[item] = Slot{};
        wanted_ = item + 1;
        changed_.notify_all();
        lock.unlock();
        if (slot.failure) std::rethrow_exception(slot.failure);
        return std::move(*slot.result);
    }

private:
    struct Slot {
        bool done = false;
        std::optional<Result> result;
        std::exception_ptr failure;
    };

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return stopping_ || CanStart(); });
            if (stopping_ || next_ >= results_.size()) return;
            const std::size_t item = next_++;
            lock.unlock();
            Slot slot{true, std::nullopt, nullptr};
            try {
                slot.result.emplace(decode_(item, stop_.get_token()));
            } catch (...) {
                slot.failure = std::current_exception();
            }
            lock.lock();
            results_[item] = std::move(slot);
            changed_.notify_all();
        }
    }

    // Called under the lock. Every item left goes when the list ends.
    bool CanStart() const { return next_ >= results_.size() || next_ < wanted_ + window_; }

    Decode decode_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Slot> results_;
    std::size_t next_ = 0;    // the next item a worker starts
    std::size_t wanted_ = 0;  // the item the asking thread takes next
    std::size_t window_ = 0;
    bool stopping_ = false;
    std::stop_source stop_;
    std::vector<std::jthread> workers_;  // last: joined before the rest goes
};

struct ScaledPicture;

// The picture files of one load decoded ahead at one quality. Take gives each picture as
// LoadScaledPixmap would have given it at that point: its lines logged on the show's
// thread, in the order of the files. The decodes reserve their memory from the show's
// decode budget (show.road.decodeBudget), the one thing of the show's they touch.
class PicturesAhead {
public:
    PicturesAhead(ShowState& show, std::vector<std::string> paths, float quality);
    // While a worker still decodes the picture, the show's thread looks for Escape every
    // kGiveUpAskPeriod: a press ends the load as a press after the picture would, only
    // sooner, and the picture is dropped (Escaped() then says so).
    ScaledPicture Take(std::size_t item);
    // Whether Escape was pressed while Take waited: the load ends as on a press after it.
    bool Escaped() const { return escaped_; }
    std::size_t Workers() const { return ahead_.Workers(); }

private:
    ShowState& show_;
    DecodeAhead<DecodedPicture> ahead_;
    bool escaped_ = false;
};

}  // namespace korvelle
