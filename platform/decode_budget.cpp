/*
 * Grants memory reservations to decodes in the order they were asked for, with a ticket line:
 * asked_ hands out turns, granted_ names the turn allowed to proceed, and left_ holds later turns
 * whose requests were stopped, so PassTurn skips them. A granted Reservation owns its bytes and
 * gives them back when it is released, moved onto or destroyed, waking every waiter to test its
 * turn and fit again.
 */
#include "platform/decode_budget.h"

#include <algorithm>
#include <utility>

namespace platform {

DecodeBudget::Reservation::Reservation(Reservation&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0)) {}

DecodeBudget::Reservation& DecodeBudget::Reservation::operator=(Reservation&& other) noexcept {
    if (this != &other) {
        Release();
        // Release comes first, so the bytes this one held go back before it takes over the
        // other's.
        budget_ = std::exchange(other.budget_, nullptr);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

DecodeBudget::Reservation::~Reservation() { Release(); }

void DecodeBudget::Reservation::Release() {
    if (budget_) budget_->Release(bytes_);
    budget_ = nullptr;
    bytes_ = 0;
}

DecodeBudget::Reservation DecodeBudget::Reserve(std::size_t bytes, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    const std::uint64_t turn = asked_++;
    // When stop is requested the wait still returns the predicate's value, so a request whose turn
    // has come and that fits is granted anyway.
    if (!released_.wait(lock, stop, [&] { return turn == granted_ && Fits(bytes); })) {
        // A stopped request at the front passes the turn at once; one further back is noted in
        // left_ and skipped when the line reaches it.
        if (turn == granted_) PassTurn();
        else left_.insert(turn);
        lock.unlock();
        // The next in line may be this one's follower.
        released_.notify_all();
        return {};
    }
    PassTurn();
    held_ += bytes;
    peak_ = std::max(peak_, held_);
    lock.unlock();
    // The next in line may fit beside this one.
    released_.notify_all();
    return Reservation(this, bytes);
}

void DecodeBudget::PassTurn() {
    ++granted_;
    while (left_.erase(granted_) != 0) ++granted_;
}

void DecodeBudget::Release(std::size_t bytes) {
    {
        const std::lock_guard lock(mutex_);
        held_ -= bytes;
    }
    released_.notify_all();
}

std::size_t DecodeBudget::Held() const {
    const std::lock_guard lock(mutex_);
    return held_;
}

std::size_t DecodeBudget::PeakHeld() const {
    const std::lock_guard lock(mutex_);
    return peak_;
}

std::size_t DecodeBudget::Waiting() const {
    const std::lock_guard lock(mutex_);
    // Turns not yet granted, less those that left.
    return static_cast<std::size_t>(asked_ - granted_) - left_.size();
}

}  // namespace platform
