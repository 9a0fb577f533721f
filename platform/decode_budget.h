#pragma once
// The memory that the decodes running at once may hold together. A decode reserves what it
// will hold before it allocates it, and waits while the others hold so much that its share
// would pass the budget; it is never kept waiting while nothing else is held, so a picture
// larger than the whole budget still decodes, alone. Reservations are granted in the order
// they were asked for: a large decode is not passed over again and again by small ones.
// A request whose decode is no longer wanted gives up its place in the line.
//
// A thread holds one reservation at a time: one that waits for another while it holds its
// own could wait for ever.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>
#include <stop_token>

namespace platform {

// What the decodes of a show's loads may hold at once: seven workers decoding progressive
// photos of 5000 x 3750 (about 56 MB each) never wait, while pictures at the pixel limit (a
// progressive one without subsampled colours holds about 785 MB) decode one or two at a time.
inline constexpr std::size_t kDecodeBudgetBytes = std::size_t{1} << 30;

class DecodeBudget {
public:
    // The bytes of one decode, given back when it goes.
    class Reservation {
    public:
        Reservation() = default;
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&& other) noexcept;
        ~Reservation();

    private:
        friend class DecodeBudget;
        Reservation(DecodeBudget* budget, std::size_t bytes) : budget_(budget), bytes_(bytes) {}
        void Release();

        DecodeBudget* budget_ = nullptr;
        std::size_t bytes_ = 0;
    };

    explicit DecodeBudget(std::size_t bytes) : bytes_(bytes) {}
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

    // Waits for the turn of this request and until the bytes fit beside those held, or
    // nothing is held. When stop is requested first, the request leaves the line and the
    // reservation holds nothing: the caller tells this by its token.
    [[nodiscard]] Reservation Reserve(std::size_t bytes, std::stop_token stop = {});

    std::size_t Bytes() const { return bytes_; }
    std::size_t Held() const;
    // The most that was held at once.
    std::size_t PeakHeld() const;
    // The requests now waiting.
    std::size_t Waiting() const;

private:
    // Under the lock.
    bool Fits(std::size_t bytes) const { return held_ == 0 || (held_ <= bytes_ && bytes <= bytes_ - held_); }
    void Release(std::size_t bytes);
    // Under the lock: the turn after the one just granted or left, past turns already left.
    void PassTurn();

    const std::size_t bytes_;
    mutable std::mutex mutex_;
    std::condition_variable_any released_;
    std::size_t held_ = 0;
    std::size_t peak_ = 0;
    std::uint64_t asked_ = 0;    // requests made
    std::uint64_t granted_ = 0;  // turns passed: the next in line is the one asked as this
    std::set<std::uint64_t> left_;  // turns still ahead whose requests gave up
};

}  // namespace platform
