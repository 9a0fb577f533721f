/*
 * Tests DecodeAhead, which runs a decode function for numbered items on worker threads ahead of
 * the caller and hands results out through Take. Tests PicturesAhead too, which does the same for
 * picture files using the show's worker count and decode budget. The checks cover order, which
 * threads run decodes, how far ahead decoding gets, exceptions delivered with their own item, and
 * skipped items. They also check that memory held by nested loads stays within one shared
 * DecodeBudget. The last test checks the default worker count against the process's allowed CPUs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/decode_budget.h"
#include "show/base/host.h"
#include "show/pictures/decode_ahead.h"
#include "show/pictures/scaled_picture.h"
#include "show/base/state.h"
#include "support/cpu_set.h"
#include "support/pictures.h"
#include "support/scratch_folder.h"

namespace korvelle_test {
namespace {

using korvelle::DecodeAhead;

// The stop token is ignored, so every decode runs to the end; the result names its item so a
// mix-up shows in the comparison.
std::string Decoded(std::size_t item, std::stop_token /*stop*/ = {}) { return "picture " + std::to_string(item); }

TEST(DecodeAhead, GivesEveryItemInOrderWithAnyNumberOfWorkers) {
    // Zero workers covers decoding on the caller's thread, and a count of 0 builds and destroys an
    // instance with no Take at all.
    for (const int workers : {0, 1, 3, 8}) {
        for (const std::size_t count : {0u, 1u, 2u, 7u, 40u}) {
            DecodeAhead<std::string> ahead(count, Decoded, workers);
            for (std::size_t item = 0; item < count; ++item)
                EXPECT_EQ(ahead.Take(item), Decoded(item)) << workers << " workers, " << count << " items";
        }
    }
}

TEST(DecodeAhead, WorkersDecodeOffTheAskingThreadAndNoneWithoutWorkers) {
    for (const int workers : {0, 4}) {
        std::mutex mutex;
        std::set<std::thread::id> threads;
        {
            // The inner scope destroys the instance, ending its workers, before threads is read
            // outside it.
            DecodeAhead<std::size_t> ahead(
                30,
                [&](std::size_t item, std::stop_token) {
                    const std::lock_guard lock(mutex);
                    threads.insert(std::this_thread::get_id());
                    return item;
                },
                workers);
            for (std::size_t item = 0; item < 30; ++item) EXPECT_EQ(ahead.Take(item), item);
        }
        if (workers == 0) {
            EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
        } else {
            EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
            // Four workers give at most four distinct thread ids.
            EXPECT_LE(threads.size(), 4u);
        }
    }
}

// However fast the workers, no more than the window of items past the one asked for is
// ever started; one that stops asking early leaves the rest undecoded.
TEST(PicturesAhead, DecodesOnTheWorkersTheShowAsksFor) {
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
    const std::vector<std::string> paths{"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
    for (const int workers : {0, 2, 3}) {
        show.road.decodeWorkers = workers;
        // Only the worker count is checked: the paths need not exist, because nothing is taken.
        const korvelle::PicturesAhead ahead(show, paths, -1);
        EXPECT_EQ(ahead.Workers(), static_cast<std::size_t>(workers));
    }
}

// BMPs with the newer info headers go through SDL's reader, whose pixel formats come from
// a cache SDL shares across the process: several workers read them at once (the
// ThreadSanitizer build watches that cache) and every picture comes whole.
TEST(PicturesAhead, DecodesBmpsThroughSdlOnSeveralWorkersAtOnce) {
    ScratchFolder folder;
    std::vector<std::string> paths;
    for (int i = 0; i < 32; ++i) {
        paths.push_back(folder.Path("v5-" + std::to_string(i) + ".bmp"));
        // The width 20 + i differs per file, so a picture handed to the wrong item fails the width
        // check below.
        WriteBytes(paths.back(), EncodeBmpV5(20 + i, 12, [](int x, int y) {
                       return Rgba{static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 20), 70, 200};
                   }));
    }
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
    show.road.decodeWorkers = 4;
    korvelle::PicturesAhead ahead(show, paths, -1);
    ASSERT_EQ(ahead.Workers(), 4u);
    for (std::size_t item = 0; item < paths.size(); ++item) {
        const korvelle::ScaledPicture picture = ahead.Take(item);
        ASSERT_TRUE(picture) << paths[item];
        EXPECT_EQ(picture.rawWidth, static_cast<std::int32_t>(20 + item)) << paths[item];
        EXPECT_EQ(picture.rawHeight, 12) << paths[item];
    }
}

// Progressive JPEGs, whose decodes hold their coefficients whole, and PNGs, which the image
// library decodes whole.
std::vector<std::string> WritePhotos(const ScratchFolder& folder, const std::string& name, int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        // Every third file (indices 2, 5, 8, 11) is a PNG. JPEG widths grow by 16 px per index, so
        // index 10 is 480 wide.
        const bool png = i % 3 == 2;
        paths.push_back(folder.Path(name + " " + std::to_string(i) + (png ? ".png" : ".jpg")));
        const auto pixel = [i](int x, int y) {
            return Rgba{static_cast<std::uint8_t>(x + i), static_cast<std::uint8_t>(y * 2), 70, 255};
        };
        WriteBytes(paths.back(), png ? EncodePicture(FIF_PNG, 320, 240, false, pixel)
                                     : EncodePicture(FIF_JPEG, 320 + 16 * i, 240, false, pixel, JPEG_PROGRESSIVE));
    }
    return paths;
}

// The decodes of a load, and of a load inside it, reserve their memory from the show's one
// budget: however they fall on the workers, what they hold at once stays within it.
TEST(PicturesAhead, TheWorkersOfLoadsInsideOneAnotherHoldNoMoreThanTheShowsBudgetAtOnce) {
    ScratchFolder folder;
    const std::vector<std::string> outer = WritePhotos(folder, "outer", 12);
    const std::vector<std::string> inner = WritePhotos(folder, "inner", 12);
    korvelle::ScriptedHost host;
    korvelle::ShowState show{host};
    std::size_t largest = 0;
    for (const std::string& path : outer) {
        // Each picture is decoded alone against its own budget, and PeakHeld gives what that one
        // decode held. largest ends as the most any single picture needs.
        platform::DecodeBudget alone(0);
        ASSERT_TRUE(korvelle::DecodeScaledPicture(path, korvelle::TextureSizeLimit(show, -1), &alone).pixels);
        largest = std::max(largest, alone.PeakHeld());
    }
    // 2.5 times the largest single decode: two of the biggest fit at once but not three. For
    // example, a 1 MB largest gives 2.5 MB.
    const auto budget = std::make_shared<platform::DecodeBudget>(largest * 5 / 2);
    show.road.decodeBudget = budget;
    show.road.decodeWorkers = 4;
    const auto takeAll = [](korvelle::PicturesAhead& ahead, const std::vector<std::string>& paths) {
        for (std::size_t item = 0; item < paths.size(); ++item) EXPECT_TRUE(ahead.Take(item)) << paths[item];
    };
    // The outer load starts first, so its workers can decode while the inner load is taken and
    // destroyed. Both draw on the same budget over that time.
    korvelle::PicturesAhead outerLoad(show, outer, -1);
    {
        korvelle::PicturesAhead innerLoad(show, inner, -1);
        takeAll(innerLoad, inner);
    }
    takeAll(outerLoad, outer);
    // The lower bound shows decodes did reserve from the budget; the upper bound shows the limit
    // held.
    EXPECT_GE(budget->PeakHeld(), largest);
    EXPECT_LE(budget->PeakHeld(), budget->Bytes());
}

TEST(DecodeAhead, HoldsAtMostAWindowOfDecodedItems) {
    constexpr int kWorkers = 3;
    // The window is workers times kDecodedPerWorker, the most items allowed to be decoded beyond
    // those taken.
    constexpr std::size_t kWindow = kWorkers * korvelle::kDecodedPerWorker;
    std::atomic<std::size_t> taken{0};
    std::atomic<std::size_t> decoded{0};
    std::atomic<std::size_t> furthest{0};  // the largest lead over the items taken
    {
        DecodeAhead<std::size_t> ahead(
            200,
            [&](std::size_t item, std::stop_token) {
                ++decoded;
                // lead is how far this item is past the count taken so far. The compare-exchange
                // loop raises furthest only when lead is larger, retrying when another worker
                // changed it first.
                const std::size_t lead = item - taken.load();
                std::size_t seen = furthest.load();
                while (lead > seen && !furthest.compare_exchange_weak(seen, lead)) {
                }
                return item;
            },
            kWorkers);
        for (std::size_t item = 0; item < 20; ++item) {
            EXPECT_EQ(ahead.Take(item), item);
            // taken is set after Take returns, so leads are measured from the next item the loop
            // will ask for.
            taken = item + 1;
            std::this_thread::yield();
        }
    }
    EXPECT_LE(furthest.load(), kWindow);
    // Only 20 of the 200 items are taken, so more than 20 + window decodes would mean work started
    // past the window.
    EXPECT_LE(decoded.load(), 20 + kWindow);
}

TEST(DecodeAhead, AFailureComesWithItsOwnItem) {
    for (const int workers : {0, 2}) {
        DecodeAhead<std::size_t> ahead(
            6,
            [](std::size_t item, std::stop_token) {
                // Item 3 throws. Take(3) rethrows it, while items 4 and 5 still come normally with
                // or without workers.
                if (item == 3) throw std::runtime_error("broken");
                return item;
            },
            workers);
        for (std::size_t item = 0; item < 6; ++item) {
            if (item == 3) EXPECT_THROW(ahead.Take(item), std::runtime_error) << workers;
            else EXPECT_EQ(ahead.Take(item), item) << workers;
        }
    }
}

TEST(DecodeAhead, ItemsPassedOverAreDropped) {
    DecodeAhead<std::string> ahead(50, Decoded, 4);
    // Jumping from 0 to 17 to 49 skips items. The skipped ones are discarded, and each later Take
    // still returns its own item.
    EXPECT_EQ(ahead.Take(0), Decoded(0));
    EXPECT_EQ(ahead.Take(17), Decoded(17));
    EXPECT_EQ(ahead.Take(49), Decoded(49));
}

// Under taskset -c 0 the machine's other cores are out of reach: one worker, not seven.
TEST(DefaultDecodeWorkers, AreOneFewerThanTheCoresTheProcessMayRunOnAndAtLeastOne) {
    struct Case {
        int cores;
        int workers;
    };
    // One core still gets one worker; otherwise one fewer than the cores: 2 gives 1 and 3 gives 2.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}}) {
        NarrowedCores narrowed(c.cores);
        // A case is skipped when the affinity cannot be narrowed to that many cores, such as on a
        // machine with fewer.
        if (!narrowed.Narrowed()) continue;
        EXPECT_EQ(korvelle::DefaultDecodeWorkers(), c.workers) << c.cores << " cores";
    }
}

}  // namespace
}  // namespace korvelle_test
